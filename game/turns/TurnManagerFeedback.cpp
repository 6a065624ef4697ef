// The turn's cues: label, banner, highlight under the active ship, indicator arrow, clock fill and
// the first-match hints.
#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/battle/ShipUnit.h"
#include "game/turns/ShipAI.h"
#include "game/turns/TurnManager.h"

namespace game {

using eng::Ease;
using eng::Tweens;

// Held through a shared pointer so that tween callbacks can keep a weak one: if the manager is
// destroyed first, a late callback finds nothing and does nothing.
struct TurnManager::TweenSet {
    eng::TweenHandle arrowBob;
    eng::TweenHandle banner;
    std::optional<eng::Vec3> highlightScale;  // the marker's own size, pulsed around
    float arrowBobOffset = 0;
};

// Creates the set on first use, so tweens_ is certain to be filled after any call. Code that only
// stops tweens tests tweens_ itself and creates nothing.
TurnManager::TweenSet& TurnManager::tw() {
    if (!tweens_) tweens_ = std::make_shared<TweenSet>();
    return *tweens_;
}

// Label and banner are independent; either may be missing. The banner needs both its image and its
// text.
void TurnManager::ShowTurnFeedback() {
    ShipUnit* ship = currentActiveShip_.Get();
    if (!ship) return;
    const bool ally = ship->Team() == Team::Ally;
    const eng::Color colour = ally ? allyTurnColor : enemyTurnColor;
    if (eng::Text* label = turnIndicatorText.Get()) {
        const auto& list = ally ? allyUnits_ : enemyUnits_;
        // Counted from 1 in the team's list, so the third entry shows 3. Empty entries count too,
        // and a ship not in the list shows 0.
        size_t position = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].Get() == ship) position = i + 1;
        }
        label->setText(fmt::format("Turno de {} {}", ally ? "Aliado" : "Enemigo", position));
        label->setColor(colour);
    }
    eng::UIImage* banner = turnBanner.Get();
    eng::Text* bannerText = turnBannerText.Get();
    if (!banner || !bannerText) return;
    if (twoPlayerMode_) {
        bannerText->setText(ally ? "Player 1 turn" : "Player 2 turn");
    } else {
        bannerText->setText(ally ? "Player turn" : "Enemy turn");
    }
    if (eng::UIImage* tint = turnBannerColor.Get()) tint->setColor(colour);

    eng::Transform& t = banner->transform();
    // The last banner may still be growing, waiting or shrinking. Without stopping it, its final
    // step would switch off the new banner partway through.
    tw().banner.Kill();
    Tweens::Kill(&t);
    banner->gameObject().SetActive(true);
    t.setLocalScale({0, 0, 0});
    // Valid because tw() was called just above; copied earlier, tweens_ could still be empty and
    // the banner would never close.
    std::weak_ptr<TweenSet> set = tweens_;
    eng::Ref<eng::UIImage> ref = banner;
    // Grows for 0.3 seconds, holds for 0.45 and shrinks for 0.2, about 0.95 in all. Each stage
    // stores its own handle in the same field, so killing that one handle stops the chain wherever
    // it is.
    tw().banner = eng::DoScale(t, 1.0f, 0.3f).SetEase(Ease::OutBack).OnComplete([set, ref] {
        auto s = set.lock();
        if (!s || !ref) return;
        // Brief, and gone before anything moves: it sits over the field.
        s->banner = Tweens::DelayedCall(
                        0.45f,
                        [set, ref] {
                            // Checked again, since the manager or the banner may have gone during
                            // the hold.
                            auto s2 = set.lock();
                            if (!s2 || !ref) return;
                            s2->banner =
                                eng::DoScale(ref->transform(), 0.0f, 0.2f).OnComplete([ref] {
                                    if (ref) ref->gameObject().SetActive(false);
                                });
                        },
                        eng::UpdateMode::Unscaled)
                        .SetLink(ref);
    });
}

// Cuts the banner off at once, with no shrinking, for the start of a drag. The pending hold is
// killed as well as any scaling.
void TurnManager::HideTurnBanner() {
    eng::UIImage* banner = turnBanner.Get();
    if (!banner || !banner->gameObject().activeSelf()) return;
    if (tweens_) tweens_->banner.Kill();
    Tweens::Kill(&banner->transform());
    banner->gameObject().SetActive(false);
}

void TurnManager::SetHighlight(bool on) {
    eng::GameObject* highlight = activeShipHighlight.Get();
    if (!on) {
        if (highlight) {
            Tweens::Kill(&highlight->transform());
            highlight->SetActive(false);
            // Back under the turn system: the ship it marked is destroyed when its round ends and
            // would take the marker with it.
            highlight->transform().SetParent(&transform(), false);
        }
        HideArrow();
        return;
    }
    ShipUnit* ship = currentActiveShip_.Get();
    if (!ship) return;
    if (highlight) {
        // As a child of the ship the marker follows it without any work per frame.
        highlight->transform().SetParent(&ship->transform(), false);
        highlight->transform().setLocalPosition({0, 0, 0});
        highlight->SetActive(true);
        Tweens::Kill(&highlight->transform());
        // Pulse from the marker's own size, wherever the last pulse was cut off.
        if (!tw().highlightScale) tw().highlightScale = highlight->transform().localScale();
        // The size is recorded once and reused. Reading it afresh would take a half-finished pulse
        // as the base: a marker of size 1 cut off at 1.1 would next swell to 1.32 instead of 1.2.
        highlight->transform().setLocalScale(*tw().highlightScale);
        // The pulse only shows: where nothing is drawn the marker keeps its size.
        if (!eng::Renderer::IsHeadless()) {
            // Loops without end; the kill at the top of either branch is what stops it.
            eng::DoScale(highlight->transform(), *tw().highlightScale * 1.2f, 0.5f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, eng::LoopType::Yoyo);
        }
    }
    if (!isReplayingAction_) ShowArrow(&ship->transform());
}

// Target and flag are stored even when there is no arrow object to show.
void TurnManager::ShowArrow(eng::Transform* target) {
    arrowTargetShip_ = target;
    isArrowActive_ = true;
    eng::GameObject* arrow = turnIndicatorArrow.Get();
    if (!arrow || !target) return;
    // Kept under the turn system, not the ship, so the ship's rotation and scale do not affect it.
    arrow->transform().SetParent(&transform(), true);
    arrow->SetActive(true);
    // The bob is an offset on top of the follow position, which is set every frame.
    tw().arrowBob.Kill();
    tw().arrowBobOffset = 0;
    // Decided once per showing, so the arrow does not jump from side to side while it follows the
    // ship.
    arrowBelow_ = ArrowGoesBelow(*target);
    // The bob only moves the arrow's picture: where nothing is drawn it stays at offset 0.
    if (!eng::Renderer::IsHeadless()) {
        std::weak_ptr<TweenSet> set = tweens_;
        tw().arrowBob =
            Tweens::To([set] { return set.expired() ? 0.0f : set.lock()->arrowBobOffset; },
                       [set](float y) {
                           if (auto s = set.lock()) s->arrowBobOffset = y;
                       },
                       kArrowBobRange, 0.5f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, eng::LoopType::Yoyo)
                .SetLink(arrow);
    }
    PlaceArrow(*arrow, *target);
}

// Weighs the two places for the arrow and returns true only if below is strictly better; a tie
// leaves it above. Leaving the visible field costs 2 and covering a ship 1, so below with a ship
// in the way still beats above off the field.
bool TurnManager::ArrowGoesBelow(const eng::Transform& target) const {
    const eng::Vec3 ship = target.position();
    // The arrow's whole bob range, above and below the ship.
    const float nearGap = arrowOffset.y - arrowHalfSize.y;
    const float farGap = arrowOffset.y + kArrowBobRange + arrowHalfSize.y;
    // With the ship at y = 3, an offset of 1, a half height of 0.3 and a bob of 0.2, the gaps are
    // 0.7 and 1.5: above spans 3.7 to 4.5, below 1.5 to 2.3.
    const float aboveLow = ship.y + nearGap, aboveHigh = ship.y + farGap;
    const float belowLow = ship.y - farGap, belowHigh = ship.y - nearGap;

    int aboveCost = 0, belowCost = 0;
    if (eng::Camera* camera = camera_.Get() ? camera_.Get() : eng::Camera::main()) {
        const float half = camera->orthographicSize();
        const float centre = camera->transform().position().y;
        // The reserves are shares of the full view height. A half height of 5 centred on 0 with a
        // top reserve of 0.1 puts the limit at 4.
        const float top = centre + half - 2 * half * arrowTopReserve;
        const float bottom = centre - half + 2 * half * arrowBottomReserve;
        // Out of the visible field is worse than touching another ship.
        if (aboveHigh > top) aboveCost += 2;
        if (belowLow < bottom) belowCost += 2;
    }
    // True if a ship other than the target overlaps the given band. Ships count as squares of half
    // size arrowShipRadius, and inactive ones are ignored.
    auto covers = [&](float low, float high) {
        for (const auto* list : {&allyUnits_, &enemyUnits_}) {
            for (const auto& ref : *list) {
                const ShipUnit* other = ref.Get();
                if (!other || &other->transform() == &target ||
                    !other->gameObject().activeInHierarchy()) {
                    continue;
                }
                const eng::Vec3 at = other->transform().position();
                if (std::abs(at.x - ship.x - arrowOffset.x) < arrowHalfSize.x + arrowShipRadius &&
                    at.y + arrowShipRadius > low && at.y - arrowShipRadius < high) {
                    return true;
                }
            }
        }
        return false;
    };
    if (covers(aboveLow, aboveHigh)) aboveCost += 1;
    if (covers(belowLow, belowHigh)) belowCost += 1;
    return belowCost < aboveCost;
}

void TurnManager::PlaceArrow(eng::GameObject& arrow, const eng::Transform& target) {
    const float bob = tweens_ ? tweens_->arrowBobOffset : 0.0f;
    const bool below = arrowBelow_;
    // Below the ship the arrow turns round so it still points at it, and bobs away from it.
    const float side = below ? -1.0f : 1.0f;
    // The bob is added to the offset before the sign is applied, so it moves away from the ship on
    // both sides.
    arrow.transform().setPosition(
        target.position() + eng::Vec3{arrowOffset.x, side * (arrowOffset.y + bob), arrowOffset.z});
    arrow.transform().setLocalEulerAngles({0, 0, below ? 180.0f : 0.0f});
}

// Also clears the target and the flag, so UpdateArrow stays idle until the next ShowArrow.
void TurnManager::HideArrow() {
    arrowTargetShip_.Reset();
    isArrowActive_ = false;
    if (tweens_) tweens_->arrowBob.Kill();
    if (eng::GameObject* arrow = turnIndicatorArrow.Get()) arrow->SetActive(false);
}

// Follows the ship while the turn waits for input. It hides the arrow during a launch or when the
// target is gone, but never switches it back on; that is left to ShowArrow.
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
    PlaceArrow(*arrow, *target);
}

// Each hint has its own flag and so appears once, however often this is called. The first also
// hides the clock; the second waits until the turn count is exactly 2.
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

// With 12 seconds left of 30 the fill is 0.4. Without a time limit the image is left alone, which
// also avoids dividing by zero.
void TurnManager::RefreshClockFill() {
    eng::UIImage* fill = turnTimeFillImage.Get();
    if (!fill || turnTimeLimit <= 0) return;
    fill->setFillAmount(currentTurnTimeRemaining_ / turnTimeLimit);
}

}  // namespace game
