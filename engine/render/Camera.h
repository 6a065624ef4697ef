#pragma once
// An orthographic 2D camera looking at the play plane (depth 0) from the front. Its object's
// position is the centre of the view; `orthographicSize` is half the view's height in world
// units. Screen points are logical pixels, origin top-left, y down (see Screen.h).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace eng {

class Camera : public Component {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();
    ~Camera() override;

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size);
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color c) { backgroundColor_ = c; }

    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    float aspect() const;
    // The part of the play plane in view.
    Rect worldRect() const;

    // Onto the plane at `depth` (0 is the play plane).
    Vec3 ScreenToWorldPoint(Vec2 screen, float depth = 0) const;
    // x, y in screen pixels; z is the point's depth in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();
    static const std::vector<Camera*>& all() { return cameras_; }

  private:
    float orthographicSize_ = 5;
    Color backgroundColor_ = Color::FromBytes(24, 64, 96);
    static inline std::vector<Camera*> cameras_;
};

}  // namespace eng
