// The turn's cues: label, banner, highlight under the active ship, indicator arrow, clock fill and
// the first-match hints.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/battle/ShipUnit.h"
#include "game/turns/ShipAI.h"
#include "game/turns/TurnManager.h"

namespace game {

void TurnManager::ShowTurnFeedback() {}

void TurnManager::SetHighlight(bool on) {
    eng::GameObject* highlight = activeShipHighlight.Get();
    if (!on) {
        if (highlight) highlight->SetActive(false);
        HideArrow();
        return;
    }
    ShipUnit* ship = currentActiveShip_.Get();
    if (!ship) return;
    if (highlight) {
        highlight->transform().SetParent(&ship->transform(), false);
        highlight->transform().setLocalPosition({0, 0, 0});
        highlight->SetActive(true);
    }
    if (!isReplayingAction_) ShowArrow(&ship->transform());
}

void TurnManager::ShowArrow(eng::Transform* target) {
    arrowTargetShip_ = target;
    isArrowActive_ = true;
    eng::GameObject* arrow = turnIndicatorArrow.Get();
    if (!arrow || !target) return;
    arrow->transform().SetParent(&transform(), true);
    arrow->transform().setPosition(target->position() + arrowOffset);
    arrow->SetActive(true);
}

void TurnManager::HideArrow() {
    arrowTargetShip_.Reset();
    isArrowActive_ = false;
    if (eng::GameObject* arrow = turnIndicatorArrow.Get()) arrow->SetActive(false);
}

void TurnManager::UpdateArrow() {
    if (!isArrowActive_) return;
    eng::GameObject* arrow = turnIndicatorArrow.Get();
    if (isReplayingAction_) {
        if (arrow) arrow->SetActive(false);
        return;
    }
    if (!waitingForInput_) return;
    eng::Transform* target = arrowTargetShip_.Get();
    if (!arrow) return;
    if (!target || !target->gameObject().activeInHierarchy()) {
        arrow->SetActive(false);
        return;
    }
    arrow->transform().setPosition(target->position() + arrowOffset);
}

void TurnManager::CheckFirstMatchHints() {
    if (!firstMatchEver_) return;
    if (isFirstPlayerTurn_ && !hasActivatedTuto1_) {
        if (auto* clock = Clock.Get()) clock->SetActive(false);
        if (auto* hint = tuto1.Get()) hint->SetActive(true);
        hasActivatedTuto1_ = true;
    }
    if (playerTurnCount_ == 2 && !hasActivatedTuto2_) {
        if (auto* hint = tuto2.Get()) hint->SetActive(true);
        hasActivatedTuto2_ = true;
    }
}

void TurnManager::HideHints() {
    if (auto* hint = tuto1.Get(); hint && hint->activeSelf()) hint->SetActive(false);
    if (auto* hint = tuto2.Get(); hint && hint->activeSelf()) hint->SetActive(false);
}

void TurnManager::RefreshClockFill() {}

}  // namespace game
