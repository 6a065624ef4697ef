#pragma once
// Base of the visible UI elements (images, text). A graphic draws inside its RectTransform (added
// automatically), in `color` times the selectable tint times the alpha of its canvas groups, and
// is what taps hit: with `raycastTarget` on, it catches taps even where it is fully transparent
// (an invisible full-screen image is the usual tap blocker).
#include <array>

#include "engine/core/Component.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// Maps an element's local rectangle space to screen pixels while its canvas is drawn.
struct UIDrawContext {
    RenderContext& render;
    // Screen pixels per canvas unit at the canvas (used to draw text at its real size).
    float pixelScale = 1;

    // The affine map of `rt`'s local space to the screen.
    struct Mapping {
        Vec2 origin, ax, ay;
        Vec2 operator()(float x, float y) const { return origin + ax * x + ay * y; }
        Vec2 operator()(Vec2 p) const { return (*this)(p.x, p.y); }
    };
    Mapping MapOf(const Transform& t) const;
    // Screen bounds of a local rectangle of `t`.
    Rect ScreenBounds(const Transform& t, const Rect& local) const;
};

class Graphic : public Component, public ILayoutElement {
  public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    void setAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    // Multiplies the colour when drawn, without changing it (pressed and disabled looks).
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }

    RectTransform& rectTransform();
    const RectTransform* rectTransformIfAny() const;

    // Adds the graphic's shapes; `alpha` is the product of its canvas groups.
    virtual void Populate(UIDrawContext& context) = 0;

  protected:
    void Awake() override;
    Color DrawColor(const UIDrawContext& context) const;

  private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace eng
