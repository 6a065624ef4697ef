/*
 * Maps local rectangles to the screen for drawing, gives a graphic a RectTransform when it has
 * none, and combines its color and tint with the render context's fading.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace eng {

// Three transformed points fix the affine map: the origin, plus the steps for one unit of x and of
// y.
UIDrawContext::Mapping UIDrawContext::MapOf(const Transform& t) const {
    Vec2 o = render.ToScreen(t.TransformPoint({0, 0, 0}));
    Vec2 x = render.ToScreen(t.TransformPoint({1, 0, 0}));
    Vec2 y = render.ToScreen(t.TransformPoint({0, 1, 0}));
    return {o, x - o, y - o};
}

Rect UIDrawContext::ScreenBounds(const Transform& t, const Rect& local) const {
    Mapping m = MapOf(t);
    Vec2 c[4] = {m(local.xMin(), local.yMin()), m(local.xMax(), local.yMin()),
                 m(local.xMax(), local.yMax()), m(local.xMin(), local.yMax())};
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    // Under rotation any corner can be the extreme one, so all four are compared.
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

void Graphic::Awake() {
    rectTransform();
}

RectTransform& Graphic::rectTransform() {
    if (auto* rt = RectTransform::Of(&transform())) return *rt;
    return *gameObject().AddComponent<RectTransform>();
}

const RectTransform* Graphic::rectTransformIfAny() const {
    return RectTransform::Of(&transform());
}

Color Graphic::DrawColor(const UIDrawContext& context) const {
    return context.render.Faded(color_ * tint_);
}

}  // namespace eng
