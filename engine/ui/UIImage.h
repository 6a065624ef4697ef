#pragma once
// A picture in the UI: a sprite (or a plain colour without one) stretched over the element,
// nine-sliced for panels and buttons, or partly filled for bars and clocks. Named UIImage so it
// does not clash with eng::Image, the in-memory picture that sprites are made from.
//
//   auto* bar = RectTransform::Create("Bar", panel)->gameObject().AddComponent<UIImage>();
//   bar->setSprite(art.barFill);
//   bar->setType(UIImage::Type::Filled);
//   bar->setFillMethod(UIImage::FillMethod::Horizontal);
//   bar->setFillAmount(0.4f);
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

class UIImage : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    // Numbered as the editors of this kind of UI number them.
    enum class FillMethod {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };
    // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom-left,
    // 1 top-left, 2 top-right, 3 bottom-right; Radial180 and Radial360 0 bottom, 1 left / right
    // (180 / 360), 2 top, 3 right / left.
    static constexpr float kReferencePixelsPerUnit = 100;

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr sprite) {
        sprite_ = std::move(sprite);
        MarkLayoutDirty(*this);
    }
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool p) { preserveAspect_ = p; }
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool f) { fillCenter_ = f; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    // Clamped to 0..1 (a NaN reads as 0).
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = std::clamp(origin, 0, 3); }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool cw) { fillClockwise_ = cw; }
    // Scales the sliced borders down (values above 1 make them thinner).
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void setPixelsPerUnitMultiplier(float m) {
        pixelsPerUnitMultiplier_ = m > 0 ? m : 1;
        MarkLayoutDirty(*this);
    }

    // The element's size becomes the sprite's size.
    void SetNativeSize();
    // Sprite size in canvas units (0 without a sprite).
    Vec2 nativeSize() const;

    void Populate(UIDrawContext& context) override;
    float preferredWidth() const override { return nativeSize().x; }
    float preferredHeight() const override { return nativeSize().y; }

  private:
    void DrawSimple(UIDrawContext& context, Rect r);
    // The sliced layout over `r`, only the part inside `clip` (both local).
    void DrawSliced(UIDrawContext& context, Rect r, Rect clip);
    void DrawFilled(UIDrawContext& context, Rect r);

    SpritePtr sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float pixelsPerUnitMultiplier_ = 1;
};

// The polygon (a fan around its first point) that a radial fill covers, in the unit square
// (0..1, y up). Empty when nothing is filled. Exposed for tests.
std::vector<Vec2> RadialFillPolygon(UIImage::FillMethod method, int origin, bool clockwise,
                                    float amount);

}  // namespace eng
