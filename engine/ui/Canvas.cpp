/*
 * Keeps a registry of canvases and fits a screen-space root to the screen by rewriting its
 * anchors, size, position, rotation and scale. Root status is worked out from the ancestors on
 * each query rather than stored, so reparenting needs no notification here. The fit is recorded
 * after its own writes, and a later call that finds the record unchanged returns early.
 * World-space canvases skip the fit and are drawn through Draw, while the coordinate and text
 * scale queries branch on the same mode.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISystem.h"

namespace eng {

// Registration lasts from construction to destruction, so All() can also list canvases that are
// pending destroy.
Canvas::Canvas() {
    canvases_.push_back(this);
    UISystem::EnsureRenderPass();
}

Canvas::~Canvas() {
    std::erase(canvases_, this);
}

void Canvas::Awake() {
    rectTransform();
    if (isRootCanvas() && !isWorldSpace()) UpdateRootRect();
}

void Canvas::setReferenceResolution(Vec2 r) {
    if (r.x > 0 && r.y > 0) referenceResolution_ = r;
    MarkLayoutDirty();
}

// Blends the two ratios as logarithms, so doubling one axis and halving the other cancel out at
// match 0.5. A 2160x1920 screen against a 1080x1920 reference gives logs 1 and 0, hence 2^0.5,
// about 1.41.
float Canvas::scaleFactor() const {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    float lw = std::log2(sw / referenceResolution_.x), lh = std::log2(sh / referenceResolution_.y);
    return std::exp2(math::LerpUnclamped(lw, lh, match_));
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        // A canvas pending destroy no longer counts, so a canvas under it can become a root before
        // it is gone.
        Canvas* c = UINode::Of(t->gameObject()).canvas;
        if (c && !c->IsDestroyPending()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        Canvas* c = UINode::Of(t->gameObject()).canvas;
        if (c && !c->IsDestroyPending()) root = c;
    }
    return root;
}

bool Canvas::drawsSeparately() const {
    return isRootCanvas() || overrideSorting_;
}

RectTransform& Canvas::rectTransform() {
    if (RectTransform* rt = RectTransform::Of(&transform())) return *rt;
    return *gameObject().AddComponent<RectTransform>();
}

Canvas::Fit Canvas::CurrentFit(const RectTransform& rt) const {
    return {Screen::width(), Screen::height(), referenceResolution_,
            match_,          rt.anchorMin(),   rt.anchorMax(),
            rt.pivot(),      rt.sizeDelta(),   transform().version()};
}

void Canvas::UpdateRootRect() {
    if (isWorldSpace() || !isRootCanvas()) return;
    RectTransform& rt = rectTransform();
    // Nothing it reads has changed since the last fit (which left everything as it wants it),
    // so fitting again would change nothing. Under a parent rectangle, whose size is not in the
    // record, it always fits again.
    if (fit_ && *fit_ == CurrentFit(rt)) return;
    float scale = scaleFactor();
    Vec2 screen = Screen::size();
    if (rt.anchorMin() != Vec2{0.5f, 0.5f} || rt.anchorMax() != Vec2{0.5f, 0.5f}) {
        rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
    Vec2 pivot = rt.pivot();
    // On a 540x960 screen with the 1080x1920 reference the scale is 0.5, so the size stays
    // 1080x1920 units.
    rt.setSizeDelta(screen / scale);
    Transform& t = transform();
    // Whatever the parent does, the canvas covers the screen: lower-left corner at (0, 0).
    Vec3 wanted{screen.x * pivot.x, screen.y * pivot.y, 0};
    if (Vec3::Distance(t.position(), wanted) > 1e-3f) t.setPosition(wanted);
    if (t.rotation() != Quat::Identity()) t.setRotation(Quat::Identity());
    Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3::One();
    // The parent's scale is divided out so the overall scale equals `scale`: 0.5 under a parent
    // scaled by 2 gives 0.25. A near-zero parent scale is replaced by 1 to avoid dividing by it.
    auto safe = [](float s) { return std::fabs(s) > 1e-6f ? s : 1.0f; };
    Vec3 local{scale / safe(parentScale.x), scale / safe(parentScale.y), 1};
    if (Vec3::Distance(t.localScale(), local) > 1e-5f) t.setLocalScale(local);
    rt.Sync();
    if (rt.parentRect()) {
        fit_.reset();
    } else {
        // Taken after the writes above, since they may change the transform version that the
        // record holds.
        fit_ = CurrentFit(rt);
    }
}

std::optional<Vec3> Canvas::ScreenToCanvasWorld(Vec2 screen) const {
    if (!isWorldSpace()) {
        Vec2 c = Screen::ToCanvasSpace(screen);
        return Vec3{c.x, c.y, 0};
    }
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    return camera->ScreenToWorldPoint(screen, transform().position().z);
}

float Canvas::pixelScale() const {
    float s = std::fabs(transform().lossyScale().x);
    if (isWorldSpace()) {
        if (Camera* camera = Camera::main()) s *= camera->pixelsPerUnit();
    }
    // Real pixels, not logical ones: text stays sharp on a big or hi-DPI screen.
    Vec2 target{static_cast<float>(Screen::pixelWidth()),
                static_cast<float>(Screen::pixelHeight())};
    return s * Screen::LetterboxScale(target);
}

void Canvas::Draw(RenderContext& context) {
    if (!isWorldSpace()) return;
    UISystem::DrawCanvas(*this, context);
}

}  // namespace eng
