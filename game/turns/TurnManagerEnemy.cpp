// The enemy's turn: a thinking pause, then a drag acted out like a person's (eased, with a slight
// hand tremor and hesitations) that ends in a launch with exactly the targeting's vector.
#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>
#undef STB_PERLIN_IMPLEMENTATION

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/ShipUnit.h"
#include "game/turns/EnemyAIMovement.h"
#include "game/turns/ShipAI.h"
#include "game/turns/TurnManager.h"

namespace game {

using eng::Log;
using eng::Random;
using eng::Vec2;

namespace {

// Smooth 2D gradient noise in 0..1.
float Noise01(float x, float y) {
    // The noise runs roughly from -1 to 1, so it is halved and shifted: -0.4 becomes 0.3. The
    // clamp catches values slightly outside that range.
    return std::clamp(stb_perlin_noise3(x, y, 0.0f, 0, 0, 0) * 0.5f + 0.5f, 0.0f, 1.0f);
}

std::string FormatVector(Vec2 v) {
    return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
}

}  // namespace

// Smoothstep: slow at both ends, fastest in the middle. 0.25 gives 0.0625 * 2.5 = 0.156, 0.5 stays
// 0.5 and 1 stays 1.
float TurnManager::GetSmoothHumanProgress(float progress) {
    return progress * progress * (3.0f - 2.0f * progress);
}

// Each noise value less 0.5 lies within half a unit either way and the x weights add up to 1, so
// the offset stays within 0.04 units in x and 0.03 in y. Slow noise has the most weight, which
// makes it drift more than jitter. The second argument shifts where the noise is sampled.
Vec2 TurnManager::GetSmoothTremor(float time, float b) {
    const float x = 0.08f * (0.6f * (Noise01(0.8f * time + b, 0) - 0.5f) +
                             0.3f * (Noise01(b, 2.0f * time) - 0.5f) +
                             0.1f * (Noise01(4.0f * time, 3.0f * time + b) - 0.5f));
    const float y = 0.06f * (Noise01(b + 50.0f, 1.2f * time) - 0.5f);
    return {x, y};
}

eng::TimedRoutine TurnManager::HandleEnemyTurn() {
    ShipAI* ai = currentActiveShipAI_.Get();
    if (!currentActiveShip_.Alive() || !ai) {
        Log::Warning("[TurnManager] No hay barco enemigo activo válido");
        // The handle is emptied before the turn ends, so EndCurrentTurn finds no enemy routine
        // recorded.
        enemyTurnRoutine_ = {};
        EndCurrentTurn();
        co_return;
    }
    if (turnTimeLimit > 0) {
        // Shown running down, but an enemy turn never times out.
        currentTurnTimeRemaining_ = turnTimeLimit;
        isTurnTimerActive_ = true;
        RefreshClockFill();
    }
    Log::Info("[TurnManager] IA calculando movimiento para {}...", ai->gameObject().name());
    co_await eng::WaitForSeconds(Random::Range(enemyThinkingTimeMin, enemyThinkingTimeMax));

    // The ship may have gone during the pause, so it is fetched again instead of using the pointer
    // from before the wait.
    ai = currentActiveShipAI_.Get();
    if (!ai) co_return;
    Vec2 vector;
    if (EnemyAIMovement* targeting = enemyAI.Get()) {
        vector = targeting->CalculateMovementVector(ai);
    } else {
        Log::Warning("[TurnManager] EnemyAI no está asignado! Usando movimiento aleatorio.");
        vector = Random::onUnitCircle() * 5.0f;
    }
    // A vector this short, zero included, has no usable direction. The replacement is random and
    // twice the dead zone long: 0.6 for a dead zone of 0.3.
    if (vector.Magnitude() < dragDeadZone) {
        Log::Info("[TurnManager] Vector de IA muy pequeño, usando fallback");
        vector = Random::onUnitCircle() * (2.0f * dragDeadZone);
    }
    co_await SimulateHumanDragBehavior(vector);
}

// Drives the same drag fields and lines as a human pull, but shows no cancel ring or predicted
// path. Ship references are checked again after the waits, since the ship can disappear meanwhile.
eng::TimedRoutine TurnManager::SimulateHumanDragBehavior(Vec2 finalVector) {
    HideTurnBanner();
    PlayStartDragSound();
    const float total = Random::Range(1.2f, 1.8f);
    ShipAI* ai = currentActiveShipAI_.Get();
    const Vec2 shipPosition = ai ? Vec2(ai->transform().position()) : Vec2{};
    // The imagined finger goes down at most 2 units from the ship, or from the origin if there is
    // none.
    const Vec2 start = shipPosition + Random::insideUnitCircle() * Random::Range(1.0f, 2.0f);
    dragStartWorldPos_ = dragEndWorldPos_ = start;
    isDragging_ = true;
    if (ai) PrepareActiveShipForDrag();
    ShowDragLine();
    Log::Info(
        "[TurnManager] Iniciando simulación de drag - Vector final: {}, "
        "Tiempo: {}s",
        FormatVector(finalVector), total);

    float elapsed = 0;
    // A launch is start minus end, so the end lies opposite the wanted vector: start (1, 1) and
    // vector (3, 0) end at (-2, 1).
    const Vec2 end = start - finalVector;
    Vec2 smoothed = start;
    // A random place in the noise, so the tremor differs from one drag to the next.
    const float noiseBase = Random::Range(0.0f, 100.0f);
    while (elapsed < total) {
        const float t = elapsed / total;
        const float progress = std::clamp(GetSmoothHumanProgress(t), 0.0f, 1.0f);
        const Vec2 ideal = start + (end - start) * progress;
        // The tremor fades from full strength to about a fifth as the hand settles on its aim.
        const Vec2 tremor = GetSmoothTremor(elapsed, noiseBase) * (1.0f - 0.8f * t);
        // The finger lags behind the ideal path.
        smoothed = smoothed + (ideal + tremor - smoothed) * 0.3f;
        dragEndWorldPos_ = smoothed;
        UpdateDragLine();
        if (currentActiveShipAI_) UpdateActiveShipRotation();

        const float r = Random::value();
        // A 5% chance per frame, but not in the last fifth of the drag, where the aim closes in.
        if (t < 0.8f && r < 0.05f) {
            // A hesitation; the pause itself does not count towards the drag's time.
            co_await eng::WaitForSeconds(Random::Range(0.03f, 0.08f));
        }
        elapsed += eng::Time::deltaTime();
        co_await eng::NextFrame();
    }

    // The smoothed point still trails behind when the time is up, so the end is set exactly and
    // held for a moment before release.
    dragEndWorldPos_ = end;
    UpdateDragLine();
    if (currentActiveShipAI_) UpdateActiveShipRotation();
    co_await eng::WaitForSeconds(Random::Range(0.1f, 0.3f));

    isDragging_ = false;
    HideDragLine();
    if (currentActiveShipAI_) CleanupActiveShipDragEffects();
    Log::Info("[TurnManager] Simulación de drag completada - Vector final: {}",
              FormatVector(finalVector));
    PlayReleaseDragSound();
    // Launch with the chosen vector itself: start - end re-computed in floats could differ from
    // it in the last bit.
    ApplyActionToActiveShip(finalVector);
}

}  // namespace game
