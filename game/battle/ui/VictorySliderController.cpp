/*
 * Drives one slider from the health both fleets have left, each measured against its own starting
 * maximum. Match state changes steer it: a draft resets the bar, round play copies the fleets and
 * starts a timed loop, and the end of a round or match stops that loop. Each pass of the loop
 * computes a target and glides the bar to it. The starting maxima stay fixed while monitoring, so
 * lost ships pull their side's share down.
 */
#include "game/battle/ui/VictorySliderController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITweens.h"
#include "game/battle/ShipUnit.h"
#include "game/turns/ShipAI.h"

namespace game {

namespace {

// Null when the ship is gone or has no ShipAI; the sums below then skip it.
ShipAI* AiOf(const eng::Ref<ShipUnit>& unit) {
    ShipUnit* ship = unit.Get();
    return ship ? ship->GetComponent<ShipAI>() : nullptr;
}

int SumMaxHealth(const VictorySliderController::Units& units) {
    int total = 0;
    for (const auto& unit : units) {
        if (ShipAI* ai = AiOf(unit)) total += ai->maxHealth;
    }
    return total;
}

// The tolerance grows with the values: around 0.5 it is 5e-7. Close to zero only the tiny fixed
// part remains, so there the two must be practically equal.
bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(1e-6f * scale, 8 * std::numeric_limits<float>::denorm_min());
}

}  // namespace

void VictorySliderController::Awake() {
    if (!victorySlider.Alive()) victorySlider = GetComponent<eng::Slider>();
    eng::Slider* bar = victorySlider.Get();
    if (!bar) {
        eng::Log::Error(
            "[VictorySliderController] No se encontró un Slider. Asigna uno en el Inspector.");
        return;
    }
    bar->setRange(0, 1);
    bar->setWholeNumbers(false);
    bar->setValue(0.5f);
}

void VictorySliderController::Start() {
    InGameManager* manager = InGameManager::Instance();
    if (!manager) return;
    manager_ = manager;
    // The callback captures a bare this, so the token is kept and OnDestroy must remove it while
    // the manager still exists.
    stateToken_ =
        manager->OnStateChanged.Add([this](InGameManager::GameState s) { OnStateChanged(s); });
}

void VictorySliderController::OnDestroy() {
    if (InGameManager* manager = manager_.Get()) manager->OnStateChanged.Remove(stateToken_);
    manager_.Reset();
    isActive_ = false;
    if (updateRoutine_) StopRoutine(updateRoutine_);
    tween_.Kill();
}

void VictorySliderController::OnStateChanged(InGameManager::GameState state) {
    using S = InGameManager::GameState;
    switch (state) {
        case S::DraftUnits:
            ResetSlider();
            break;
        case S::RoundPlaying: {
            InGameManager* manager = manager_.Get();
            if (!manager) {
                eng::Log::Warning(
                    "[VictorySliderController] No se pudieron obtener las listas de unidades del "
                    "InGameManager");
                break;
            }
            StartMonitoring(&manager->allyUnits(), &manager->enemyUnits());
            break;
        }
        case S::RoundEnd:
        case S::MatchEnd:
            StopMonitoring();
            break;
        default:
            break;
    }
}

void VictorySliderController::ResetSlider() {
    // The tween goes first, or it would write over the middle value set next. With both maxima at
    // 0, TargetValue is empty, so a loop that is still running leaves the bar at half.
    tween_.Kill();
    if (eng::Slider* bar = victorySlider.Get()) bar->setValue(0.5f);
    initialAllyMaxHealth_ = 0;
    initialEnemyMaxHealth_ = 0;
}

void VictorySliderController::StartMonitoring(const Units* allyUnits, const Units* enemyUnits) {
    if (!allyUnits || !enemyUnits) {
        eng::Log::Warning(
            "[VictorySliderController] Listas de unidades nulas. No se puede iniciar monitoreo.");
        return;
    }
    // A snapshot of the fleets as play starts: ships joining later do not count.
    cachedAllyUnits_ = *allyUnits;
    cachedEnemyUnits_ = *enemyUnits;
    initialAllyMaxHealth_ = SumMaxHealth(cachedAllyUnits_);
    initialEnemyMaxHealth_ = SumMaxHealth(cachedEnemyUnits_);
    // Any earlier loop is stopped first, so a repeated call never leaves two loops driving the
    // bar.
    if (updateRoutine_) StopRoutine(updateRoutine_);
    updateRoutine_ = {};
    isActive_ = true;
    if (isActiveAndEnabled()) updateRoutine_ = StartRoutine(UpdateLoop());
}

// Leaves the tween alone, so a glide already under way can finish; the snapshot and its maxima
// stay as well.
void VictorySliderController::StopMonitoring() {
    isActive_ = false;
    if (updateRoutine_) StopRoutine(updateRoutine_);
    updateRoutine_ = {};
    if (enableDebugLogs) eng::Log::Info("[VictorySliderController] Monitoreo detenido");
}

eng::TimedRoutine VictorySliderController::UpdateLoop() {
    while (isActive_) {
        // Updates before it waits, so the bar reacts at the start of a round and not one interval
        // later.
        UpdateSlider();
        co_await eng::WaitForSeconds(updateInterval);
    }
}

// Drops ships that no longer exist from the cached list itself, not from the manager's. The
// starting maximum is not lowered with them.
int VictorySliderController::SumCurrentHealth(Units& units) {
    units.erase(
        std::remove_if(units.begin(), units.end(), [](const auto& u) { return !u.Alive(); }),
        units.end());
    int total = 0;
    for (const auto& unit : units) {
        if (ShipAI* ai = AiOf(unit)) total += ai->CurrentHealth();
    }
    return total;
}

// Compares shares, not raw health: 150 of 200 against 100 of 400 is 0.75 against 0.25, so the bar
// goes to 0.75, although the raw sums would give 0.6. A side that started with no health gives the
// bar to the other.
std::optional<float> VictorySliderController::TargetValue() {
    if (!victorySlider.Get()) return std::nullopt;
    if (initialAllyMaxHealth_ <= 0 && initialEnemyMaxHealth_ <= 0) return std::nullopt;
    const int allyCurrent = SumCurrentHealth(cachedAllyUnits_);
    const int enemyCurrent = SumCurrentHealth(cachedEnemyUnits_);
    if (initialAllyMaxHealth_ <= 0) return 0.0f;
    if (initialEnemyMaxHealth_ <= 0) return 1.0f;
    const float a = static_cast<float>(allyCurrent) / static_cast<float>(initialAllyMaxHealth_);
    const float e = static_cast<float>(enemyCurrent) / static_cast<float>(initialEnemyMaxHealth_);
    // Both fleets at zero health would mean dividing by zero; the bar goes to the middle instead.
    if (a + e <= 0) return 0.5f;
    return a / (a + e);
}

void VictorySliderController::UpdateSlider() {
    if (std::optional<float> target = TargetValue()) AnimateTo(*target);
}

void VictorySliderController::AnimateTo(float value) {
    eng::Slider* bar = victorySlider.Get();
    if (!bar) return;
    value = std::clamp(value, 0.0f, 1.0f);
    // Without a real change no new tween is started.
    if (Approximately(value, bar->value())) return;
    // The old tween is ended so that two never write to the bar at once; the new one starts from
    // wherever the bar stands.
    tween_.Kill();
    tween_ = eng::DoValue(*bar, value, sliderAnimationDuration)
                 .SetEase(sliderEaseType)
                 .SetLink(&gameObject());
}

}  // namespace game
