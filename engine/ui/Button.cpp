/*
 * Routes pointer clicks through Press, so both ways in share its checks.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsDestroyPending() || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace eng
