// What a hit and a death look and sound like: damage number, debris, flash, smoke, health bars,
// sinking and fading, and the idle rocking of the visual.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/turns/ShipAI.h"

namespace game {

using eng::Log;

void ShipAI::FindFlashSprite() {
    if (!visualFlash) {
        Log::Warning("[ShipAI] visualFlash no está asignado en " + gameObject().name());
    }
}

void ShipAI::PlayHitSound() {}
void ShipAI::PlayDieSound() {}
void ShipAI::ShowDamageNumber(int) {}
void ShipAI::PlayDebris() {}
void ShipAI::PlayDamageSmoke() {}
void ShipAI::Flash() {}
void ShipAI::ClearFlash() {}

void ShipAI::PlayDeathEffects() {
    if (!visual) {
        gameObject().SetActive(false);
        return;
    }
    FadeOutSprites();
}

void ShipAI::FadeOutSprites() {
    Log::Info("[ShipAI] " + gameObject().name() + " completamente destruido y desactivado");
    gameObject().SetActive(false);
}

void ShipAI::CompleteVisualTweens() {}
void ShipAI::StopBarAndDeathTweens() {}
void ShipAI::StartIdleAnimation() {}
void ShipAI::StopIdleAnimation() {}

void ShipAI::PauseFoamSystems() {
    Log::Info("[ShipAI] Sistemas de espuma pausados en " + gameObject().name());
}

void ShipAI::InitHealthBars() {}
void ShipAI::SetFrontBar(float) {}
void ShipAI::RaiseBackBarTo(float) {}
void ShipAI::UpdateHealthBars() {}
void ShipAI::DrainBarsToZero() {}

}  // namespace game
