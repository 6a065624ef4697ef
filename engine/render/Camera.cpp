/*
 * Maps between world units and logical screen pixels for an orthographic view, and picks the
 * camera to draw with. Both point conversions take their factor from pixelsPerUnit and flip y, so
 * they undo each other in x and y. The constructor and destructor keep the static cameras_ list in
 * step with the live cameras, and main() searches it.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace eng {

Camera::Camera() {
    cameras_.push_back(this);
}

Camera::~Camera() {
    std::erase(cameras_, this);
}

void Camera::setOrthographicSize(float size) {
    // Written as a negation so that NaN is refused too; pixelsPerUnit divides by this value.
    if (!(size > 0)) {
        Log::Warning(fmt::format("Camera: orthographic size must be positive (got {})", size));
        return;
    }
    orthographicSize_ = size;
}

float Camera::pixelsPerUnit() const {
    // The size is half the view's height: 720 pixels at size 5 give 72 pixels per unit.
    return Screen::height() / (2.0f * orthographicSize_);
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Rect Camera::worldRect() const {
    Vec3 c = transform().position();
    float h = orthographicSize_, w = orthographicSize_ * aspect();
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, float depth) const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    return {c.x + (screen.x - Screen::width() * 0.5f) / ppu,
            c.y - (screen.y - Screen::height() * 0.5f) / ppu, depth};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    return {Screen::width() * 0.5f + (world.x - c.x) * ppu,
            Screen::height() * 0.5f - (world.y - c.y) * ppu, world.z - c.z};
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* camera : cameras_) {
        if (camera->IsDestroyPending() || !camera->isActiveAndEnabled()) continue;
        if (camera->CompareTag(kMainCameraTag)) return camera;
        // Kept only as a fallback, since a tagged camera may come later in the list.
        if (!first) first = camera;
    }
    return first;
}

}  // namespace eng
