/*
 * Shows an element's state through its graphic's tint and, while pressed, a changed scale. Pointer
 * and enable changes update the flags first and then call ApplyLook, which derives the tint from
 * them.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

void Selectable::Awake() {
    if (!target_) target_ = GetComponent<Graphic>();
    ApplyLook();
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::setInteractable(bool i) {
    interactable_ = i;
    if (!i) Release();
    ApplyLook();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::Combined(gameObject()).interactable;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    // scaled_ lets the factor be applied once per press, so a second pointer going down does not
    // shrink the element again.
    if (!scaled_ && pressedScale_ != 1) {
        transform().setLocalScale(transform().localScale() * pressedScale_);
        scaled_ = true;
    }
    ApplyLook();
}

// Does not ask IsInteractable, so a press ends properly even if the element was disabled in the
// meantime.
void Selectable::OnPointerUp(const PointerEventData&) {
    Release();
    ApplyLook();
}

void Selectable::Release() {
    pressed_ = false;
    if (scaled_) {
        // Undo our own factor only, so a scale animation running meanwhile is kept.
        transform().setLocalScale(transform().localScale() * (1 / pressedScale_));
        scaled_ = false;
    }
}

void Selectable::OnDisable() {
    Release();
    ApplyLook();
}

void Selectable::ApplyLook() {
    Graphic* g = targetGraphic();
    if (!g) return;
    // Disabled wins over pressed.
    Color tint =
        !IsInteractable() ? colors_.disabled : (pressed_ ? colors_.pressed : colors_.normal);
    if (!(g->tint() == tint)) g->setTint(tint);
}

}  // namespace eng
