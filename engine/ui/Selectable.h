#pragma once
// Base of the controls (Button, Toggle, Slider): an `interactable` switch combined with the
// canvas groups above, a pressed / disabled tint of its target graphic (the graphic on its own
// object unless set) and an optional press-in scale.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {

struct ColorBlock {
    Color normal = Color::White();
    Color pressed = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabled = Color(0.7f, 0.7f, 0.7f, 0.6f);
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool i);
    // Own switch and every canvas group above allow interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g) { target_ = g; }
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& c) { colors_ = c; }
    // Scale while pressed (1 for none).
    float pressedScale() const { return pressedScale_; }
    void setPressedScale(float s) { pressedScale_ = s > 0 ? s : 1; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

  protected:
    void Awake() override;
    void Update() override { ApplyLook(); }
    void OnDisable() override;
    void ApplyLook();

  private:
    void Release();
    bool interactable_ = true;
    bool pressed_ = false;
    bool scaled_ = false;
    float pressedScale_ = 0.95f;
    Ref<Graphic> target_;
    ColorBlock colors_;
};

}  // namespace eng
