// Drag-to-launch: reading the first touch (or the mouse), the drag line, turning the active ship's
// visual to the launch direction, and the launch itself.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/FloatingText.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/art/ArtSprites.h"
#include "game/art/Palette.h"
#include "game/battle/InGameManager.h"
#include "game/battle/ShipUnit.h"
#include "game/services/SoundManager.h"
#include "game/turns/AimPreview.h"
#include "game/turns/BattleEvents.h"
#include "game/turns/EnemyAIMovement.h"
#include "game/turns/LaunchPredictor.h"
#include "game/turns/ShipAI.h"
#include "game/turns/TurnManager.h"

namespace game {

using eng::Log;
using eng::Vec2;

namespace {

// Without any camera, map as the default view would: centred on the origin, 5 units half-height.
Vec2 DefaultScreenToWorld(Vec2 screen) {
    // The view is 10 units high, so on a screen 1000 pixels high one pixel covers 0.01 units.
    // Screen rows count downwards and world y upwards, hence the swapped subtraction: row 0 maps
    // to y = 5.
    const float unitsPerPixel = 10.0f / static_cast<float>(eng::Screen::height());
    return {(screen.x - eng::Screen::width() * 0.5f) * unitsPerPixel,
            (eng::Screen::height() * 0.5f - screen.y) * unitsPerPixel};
}

}  // namespace

// The main camera wins, otherwise the first one in the list is taken. With no camera at all
// camera_ stays empty, and ScreenToWorld asks for the main one again on each call.
void TurnManager::FindCamera() {
    camera_ = eng::Camera::main();
    if (!camera_ && !eng::Camera::all().empty()) camera_ = eng::Camera::all().front();
}

// Creates only what is not already assigned, so an authored line or preview is kept and a repeated
// call adds nothing.
void TurnManager::SetupDragLine() {
    if (!aimPreview) {
        eng::GameObject* object = eng::GameObject::Create("AimPreview", &transform());
        aimPreview = object->AddComponent<AimPreview>();
    }
    if (!dragLine) {
        // Nothing authored: the player still needs to see the pull.
        eng::GameObject* object = eng::GameObject::Create("DragLine", &transform());
        auto* created = object->AddComponent<eng::LineRenderer>();
        created->setSprite(art::ArtSprites::Get("line/soft"));
        created->setStartColor(eng::Color(1, 1, 1, 0.35f));
        created->setEndColor(eng::Color(1, 1, 1, 0.8f));
        created->setSortingOrder(kDragLineOrder);
        dragLine = created;
    }
    // Authored and created lines both get these settings. UpdateDragLine writes points 0 and 1, so
    // the count has to be 2. The line stays disabled until ShowDragLine.
    eng::LineRenderer* line = dragLine.Get();
    line->setStartWidth(0.1f);
    line->setEndWidth(0.05f);
    line->setPositionCount(2);
    line->SetEnabled(false);
}

Vec2 TurnManager::ScreenToWorld(Vec2 screenPosition) const {
    eng::Camera* camera = camera_.Get();
    if (!camera) camera = eng::Camera::main();
    if (!camera) return DefaultScreenToWorld(screenPosition);
    const eng::Vec3 world = camera->ScreenToWorldPoint(screenPosition, 0);
    return {world.x, world.y};
}

// The mouse is read only while there is no touch, and of several touches only the first counts.
// The three steps run in this order because StartDrag sets isDragging_: a press is followed by an
// update in the same frame, and a press and release in one frame make a pull of length zero, which
// EndDrag cancels.
void TurnManager::HandleDragInput() {
    bool pressed = false, released = false;
    Vec2 position;
    if (eng::Input::touchCount() == 0) {
        pressed = eng::Input::GetMouseButtonDown(eng::MouseButton::Left);
        released = eng::Input::GetMouseButtonUp(eng::MouseButton::Left);
        position = eng::Input::mousePosition();
    } else {
        const eng::Touch touch = eng::Input::GetTouch(0);
        pressed = touch.phase == eng::TouchPhase::Began;
        // A touch cancelled by the system ends the drag like a lifted finger, so isDragging_
        // cannot stay set with no finger down.
        released =
            touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled;
        position = touch.position;
    }
    if (pressed && !isDragging_) StartDrag(position);
    if (!released && isDragging_) UpdateDrag(position);
    if (released && isDragging_) EndDrag(position);
}

// Outside a running round the press is ignored before any state changes. Without an InGameManager
// there is no round to ask about and the drag starts.
void TurnManager::StartDrag(Vec2 screenPosition) {
    if (InGameManager* match = InGameManager::Instance();
        match && match->State() != InGameManager::GameState::RoundPlaying) {
        return;
    }
    PlayStartDragSound();
    // Both ends begin at the press point, so the pull is zero until the pointer moves.
    dragStartWorldPos_ = dragEndWorldPos_ = ScreenToWorld(screenPosition);
    isDragging_ = true;
    // Nothing may sit over the field while the player aims; the ring marks the ship.
    HideTurnBanner();
    // Only the picture is switched off here, not the arrow's target. EndDrag then either calls
    // ShowArrow again after a cancelled pull or HideArrow before a launch.
    if (eng::GameObject* arrow = turnIndicatorArrow.Get()) arrow->SetActive(false);
    if (auto* hint = tuto1.Get()) hint->SetActive(false);
    if (auto* hint = tuto2.Get()) hint->SetActive(false);
    if (currentActiveShipAI_) {
        PrepareActiveShipForDrag();
        ShowShadowTargets(true);
    }
    ShowDragLine();
    if (AimPreview* aim = aimPreview.Get())
        aim->ShowCancelRing(dragStartWorldPos_, cancelRingRadius);
}

// The end point is stored first because the lines, the ship's rotation and the preview are all
// worked out from dragStartWorldPos_ - dragEndWorldPos_.
void TurnManager::UpdateDrag(Vec2 screenPosition) {
    dragEndWorldPos_ = ScreenToWorld(screenPosition);
    UpdateDragLine();
    if (currentActiveShipAI_) UpdateActiveShipRotation();
    UpdateAimPreview();
}

void TurnManager::UpdateAimPreview() {
    AimPreview* aim = aimPreview.Get();
    ShipAI* ai = currentActiveShipAI_.Get();
    // The dotted path and the power readout only change the picture; predicting the path every
    // frame of a pull is wasted where nothing is drawn.
    if (!aim || !ai || eng::Renderer::IsHeadless()) return;
    const Vec2 drag = dragStartWorldPos_ - dragEndWorldPos_;
    // EndDrag cancels at this same threshold, so the path disappears just when letting go would
    // not launch. The larger of the two values rules: with a dead zone of 0.3 and a ring of 0.5, a
    // pull of 0.4 shows no path.
    if (drag.Magnitude() < std::max(dragDeadZone, cancelRingRadius)) {
        aim->HidePath();
        return;
    }
    // The same prediction the computer plans its launches with.
    Vec2 impulse = drag * launchForceMultiplier;
    // Same scaling and cap as in ApplyActionToActiveShip; if the two drift apart, the path shown
    // is no longer the one flown. With a multiplier of 2 and a cap of 10, a pull of 6 units gives
    // 12 and is cut to 10 in the same direction.
    if (impulse.Magnitude() > maxLaunchImpulse) impulse = impulse.Normalized() * maxLaunchImpulse;
    // Without an enemyAI there is no border list to take, so the path is predicted on a field with
    // no borders.
    static const std::vector<eng::Ref<eng::Collider2D>> kNoBorders;
    aimPredictor_.SetField(enemyAI ? enemyAI->gameBorders : kNoBorders);
    aimPredictor_.Predict(Vec2(ai->transform().position()), impulse, LaunchPredictor::MotionOf(*ai),
                          aimPath_);
    // The readout stands 0.45 units above the top edge of the cancel ring, clear of the press
    // point.
    aim->ShowPath(aimPath_, DragPower(), dragStartWorldPos_ + Vec2{0, cancelRingRadius + 0.45f});
}

void TurnManager::HideAimPreview() {
    if (AimPreview* aim = aimPreview.Get()) aim->Hide();
}

// Answers a tap on the wrong ship: if the press was near a teammate of the active ship, a text
// appears over the active one. Enemy ships and the active ship itself are passed over, and the
// search stops at the first match, so one tap gives at most one text.
void TurnManager::PointOutActiveShip(Vec2 tappedAt) {
    ShipUnit* active = currentActiveShip_.Get();
    if (!active) return;
    for (const ShipUnit* other : eng::World::FindObjectsOfType<ShipUnit>()) {
        if (other == active || other->Team() != active->Team()) continue;
        if (Vec2::Distance(tappedAt, Vec2(other->transform().position())) > 0.7f) continue;
        eng::FloatingTextStyle style;
        style.fontSize = 0.45f;
        style.lifetime = 1.4f;
        style.rise = 0.5f;
        style.jitter = 0;
        style.color = art::palette::kGoldLight;
        eng::FloatingText::Spawn(active->transform().position() + eng::Vec3{0, 1.0f, 0},
                                 "This ship's turn", style);
        return;
    }
}

// Everything that belongs to aiming is switched off before the length is tested, so a cancelled
// pull and a launch leave the same clean picture.
void TurnManager::EndDrag(Vec2 screenPosition) {
    if (!isDragging_) return;
    PlayReleaseDragSound();
    const Vec2 world = ScreenToWorld(screenPosition);
    dragEndWorldPos_ = world;
    HideDragLine();
    HideAimPreview();
    if (ShipAI* ai = currentActiveShipAI_.Get()) {
        if (auto* line = ai->targetLine.Get()) line->SetActive(false);
        ShowShadowTargets(false);
    }
    isDragging_ = false;
    // Start minus end: the ship flies opposite to the pull, like a slingshot. Pulling from (0, 0)
    // to (-2, 0) gives (2, 0), a launch to the right. The cap is applied later, in
    // ApplyActionToActiveShip.
    const Vec2 dragVector = dragStartWorldPos_ - world;
    if (dragVector.Magnitude() < std::max(dragDeadZone, cancelRingRadius)) {
        Log::Info("[TurnManager] Drag cancelado - muy corto");
        RestoreActiveShipIdleAnimation();
        PointOutActiveShip(dragStartWorldPos_);
        // The arrow comes back only if the turn still waits for input.
        if (ShipUnit* ship = currentActiveShip_.Get(); ship && waitingForInput_)
            ShowArrow(&ship->transform());
        return;
    }
    HideArrow();
    ApplyActionToActiveShip(dragVector);
}

// Drops the pull without a launch or release sound. With isDragging_ cleared, the later release is
// ignored by HandleDragInput.
void TurnManager::CancelHumanDrag() {
    if (!isDragging_) return;
    isDragging_ = false;
    HideDragLine();
    HideAimPreview();
    CleanupActiveShipDragEffects();
    ShowShadowTargets(false);
}

// The line's object must be active before UpdateTargetLine, which returns early for an inactive
// one and would leave the old points showing.
void TurnManager::PrepareActiveShipForDrag() {
    ShipAI* ai = currentActiveShipAI_.Get();
    if (!ai) return;
    ai->StopIdleAnimation();
    if (auto* line = ai->targetLine.Get()) line->SetActive(true);
    UpdateTargetLine();
}

void TurnManager::UpdateActiveShipRotation() {
    ShipAI* ai = currentActiveShipAI_.Get();
    if (!ai) return;
    eng::Transform* visual = ai->Visual();
    if (!visual) return;
    const Vec2 d = dragStartWorldPos_ - dragEndWorldPos_;
    // The limit is on the square, so pulls up to 0.01 units are too short to give a direction and
    // the ship keeps its heading.
    if (d.SqrMagnitude() <= 0.0001f) return;
    // Hull art has its bow along local -Y.
    const float angle = std::atan2(d.y, d.x) * eng::kRad2Deg + 90.0f;
    // For a launch to the right atan2 gives 0, so the angle is 90 degrees, which turns local -Y to
    // +X.
    visual->setLocalEulerAngles({0, 0, angle});
}

void TurnManager::CleanupActiveShipDragEffects() {
    ShipAI* ai = currentActiveShipAI_.Get();
    if (!ai) return;
    if (auto* line = ai->targetLine.Get()) line->SetActive(false);
}

void TurnManager::RestoreActiveShipIdleAnimation() {
    ShipAI* ai = currentActiveShipAI_.Get();
    // A sinking wreck keeps its death animation.
    if (!ai || ai->IsDying()) return;
    ai->StartIdleAnimation();
}

void TurnManager::ShowShadowTargets(bool show) {
    ShipAI* ai = currentActiveShipAI_.Get();
    if (!ai) return;
    for (auto& shooter : ai->shooters) {
        ShipWeapon* weapon = shooter.Get();
        if (!weapon) continue;
        if (auto* marker = weapon->shadowTarget.Get()) marker->SetActive(show);
    }
}

// Enabled first, because UpdateDragLine skips a disabled line and the old points would show for a
// frame.
void TurnManager::ShowDragLine() {
    if (eng::LineRenderer* line = dragLine.Get()) line->SetEnabled(true);
    UpdateDragLine();
}

void TurnManager::UpdateDragLine() {
    // Comes before the checks below, so the ship's own line follows the pull even without a drag
    // line.
    UpdateTargetLine();
    eng::LineRenderer* line = dragLine.Get();
    if (!line || !line->enabled()) return;
    line->SetPosition(0, {dragStartWorldPos_.x, dragStartWorldPos_.y, -1});
    line->SetPosition(1, {dragEndWorldPos_.x, dragEndWorldPos_.y, -1});
}

// Share of the strongest launch, 0 to 1. With a multiplier of 2 and a cap of 10, a pull of 3 gives
// 6 / 10 = 0.6 and a pull of 8 gives 1.6, cut to 1. A cap of zero or less gives 0 instead of a
// division by zero.
float TurnManager::DragPower() const {
    if (maxLaunchImpulse <= 0) return 0;
    const float impulse =
        (dragStartWorldPos_ - dragEndWorldPos_).Magnitude() * launchForceMultiplier;
    return std::clamp(impulse / maxLaunchImpulse, 0.0f, 1.0f);
}

void TurnManager::UpdateTargetLine() {
    ShipAI* ai = currentActiveShipAI_.Get();
    if (!ai || !ai->targetLine) return;
    eng::GameObject& object = *ai->targetLine.Get();
    auto* line = object.GetComponent<eng::LineRenderer>();
    if (!line || !object.activeSelf()) return;
    // From the ship along the launch direction; its length and colour tell the launch's strength.
    const Vec2 from(ai->transform().position());
    const Vec2 d = dragStartWorldPos_ - dragEndWorldPos_;
    const float power = DragPower();
    // At power 0.6 and a targetLineLength of 5 the line is 3 units long. Without a clear direction
    // it shrinks to the ship's position.
    const Vec2 to =
        d.SqrMagnitude() > 0.0001f ? from + d.Normalized() * (power * targetLineLength) : from;
    line->setPositionCount(2);
    line->SetPosition(0, {from.x, from.y, -1});
    line->SetPosition(1, {to.x, to.y, -1});
    const eng::Color weak(1, 1, 1, 0.9f), strong(1, 0.35f, 0.2f, 1);
    const eng::Color tip = eng::Color::Lerp(weak, strong, power);
    line->setStartColor(eng::Color(tip.r, tip.g, tip.b, 0.5f));
    line->setEndColor(tip);
}

void TurnManager::HideDragLine() {
    if (eng::LineRenderer* line = dragLine.Get()) line->SetEnabled(false);
}

void TurnManager::PlayStartDragSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnStartDrag();
}

void TurnManager::PlayReleaseDragSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnReleaseDrag();
}

// The attacker is one value shared by all ships; passing null clears it without a log entry.
void TurnManager::SetCurrentAttacker(ShipAI* ship) {
    ShipAI::currentAttacker = ship;
    if (ship) Log::Info("[TurnManager] {} marcado como atacante actual", ship->gameObject().name());
}

// Human and simulated drags both end here. Without an active ship it returns before touching the
// turn's state.
void TurnManager::ApplyActionToActiveShip(Vec2 dragVector) {
    ShipUnit* ship = currentActiveShip_.Get();
    if (!ship) return;
    waitingForInput_ = false;
    isTurnTimerActive_ = false;
    // The timeout is stopped and its handle emptied, so it cannot strike while the ship is in
    // flight.
    if (timeoutRoutine_) {
        StopRoutine(timeoutRoutine_);
        timeoutRoutine_ = {};
        Log::Info("[TurnManager] Corrutina de timeout detenida al ejecutar lanzamiento");
    }
    if (ship->Team() == Team::Ally) HideHints();
    // SetHighlight and UpdateArrow read this flag to keep the arrow away during the flight.
    isReplayingAction_ = true;
    lastLaunchVector_ = dragVector;
    // Reset first, so that without a ShipAI the previous launch's impulse does not remain.
    lastLaunchImpulse_ = {};
    if (ShipAI* ai = currentActiveShipAI_.Get()) {
        // Marked before the impulse, so the attacker is known by the time the ship starts to move.
        SetCurrentAttacker(ai);
        Vec2 impulse = dragVector * launchForceMultiplier;
        if (impulse.SqrMagnitude() > maxLaunchImpulse * maxLaunchImpulse) {
            impulse = impulse.Normalized() * maxLaunchImpulse;
        }
        lastLaunchImpulse_ = impulse;
        ai->NoteLaunched();
        ai->ApplyImpulse(impulse);
        ai->EnableAttacksForThisLaunch(ai->attackWindowSeconds);
        LaunchRecord record;
        record.ship = ai;
        record.side = ship->Team();
        // Taken after the cap, so the recorded power is that of the launch as flown, not of the
        // pull.
        record.impulse = impulse.Magnitude();
        record.power = maxLaunchImpulse > 0 ? record.impulse / maxLaunchImpulse : 0;
        BattleEvents::OnLaunch.Invoke(record);
    }
    // An older wait is stopped first, so two routines never wait for the same field to settle.
    if (waitForActionReplay_) StopRoutine(waitForActionReplay_);
    waitForActionReplay_ = StartRoutine(WaitForPhysicsToSettle());
}

}  // namespace game
