#pragma once
// A short text in the world (damage numbers, "+5"), popping in at a point, rising and fading,
// then removing its object.
//
//   FloatingText::Spawn(ship->transform().position(), "12");
//   FloatingTextStyle crit;  crit.color = Color::Yellow();  crit.fontSize = 0.9f;
//   FloatingText::Spawn(pos, "24", crit);
#include <string>

#include "engine/render/RendererComponent.h"
#include "engine/render/Texture.h"

namespace eng {

struct FloatingTextStyle {
    float fontSize = 0.6f;  // world units (the height of a line)
    bool bold = true;
    Color color = Color::White();
    Color outlineColor = Color::FromBytes(20, 24, 40);
    float outlineFraction = 0.09f;  // outline width relative to the font size; 0 for none
    float lifetime = 0.9f;          // seconds
    float rise = 1.1f;              // world units over the lifetime
    float fadeFrom = 0.55f;         // fraction of the lifetime at which the fade begins
    float popScale = 1.35f;         // starts this big and settles to 1
    float popTime = 0.12f;
    float jitter = 0.25f;  // random sideways start offset, world units
    bool useUnscaledTime = false;
    bool destroyWhenDone = true;
    std::string sortingLayer = "Default";
    int sortingOrder = 1000;
};

class FloatingText : public RendererComponent {
  public:
    ~FloatingText() override;
    // A new object at `position` showing `text`.
    static FloatingText* Spawn(Vec3 position, std::string text,
                               const FloatingTextStyle& style = {});

    void Show(std::string text, const FloatingTextStyle& style);
    const std::string& text() const { return text_; }
    const FloatingTextStyle& style() const { return style_; }
    float elapsed() const { return elapsed_; }
    bool finished() const { return elapsed_ >= style_.lifetime; }
    // Current offset above the start point, scale and alpha.
    float currentRise() const;
    float currentScale() const;
    float currentAlpha() const;

    // Advances by `seconds` (Update does this with the frame's time).
    void Step(float seconds);
    void Draw(RenderContext& context) override;

  protected:
    void Update() override;

  private:
    std::string text_;
    FloatingTextStyle style_;
    Vec3 origin_;
    float elapsed_ = 0;
    bool placed_ = false;
    TexturePtr texture_;
    int rasterSize_ = 0;
    bool baked_ = false;
    std::string rasterText_;
};

}  // namespace eng
