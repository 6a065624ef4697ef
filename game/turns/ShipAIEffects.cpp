// What a hit and a death look and sound like: damage number, debris, flash, smoke, health bars,
// sinking and fading, and the idle rocking of the visual.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/FloatingText.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/InGameManager.h"
#include "game/shell/SoundManager.h"
#include "game/turns/ShipAI.h"

namespace game {

using eng::Log;

void ShipAI::FindFlashSprite() {
    eng::Transform* flash = visualFlash.Get();
    if (!flash) {
        Log::Warning("[ShipAI] visualFlash no está asignado en " + gameObject().name());
        return;
    }
    flashSprite_ = flash->gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
    if (!flashSprite_) {
        Log::Warning("[ShipAI] visualFlash no tiene SpriteRenderer en " + gameObject().name());
        return;
    }
    flashSprite_->setAlpha(0);
}

void ShipAI::PlayHitSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnHit();
}

void ShipAI::PlayDieSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnDie();
}
void ShipAI::ShowDamageNumber(int amount) {
    const eng::Vec3 at = transform().position();
    const std::string text = std::to_string(amount);
    InGameManager* match = InGameManager::Instance();
    if (match && match->numberTemplate) {
        eng::GameObject* number = eng::World::Instantiate(*match->numberTemplate, at);
        if (auto* floating = number->GetComponentInChildren<eng::FloatingText>(true)) {
            floating->Show(text, floating->style());
        }
        return;
    }
    eng::FloatingText::Spawn(at, text);
}

void ShipAI::PlayDebris() {
    if (eng::ParticleSystem* debris = debrishParticleSystem.Get()) debris->Play();
}

void ShipAI::PlayDamageSmoke() {
    eng::ParticleSystem* smoke = shipDamaged.Get();
    if (smoke && !smoke->isEmitting()) smoke->Play();
}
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
    for (auto& foam : foamSystems) {
        if (eng::ParticleSystem* system = foam.Get()) system->Stop();
    }
    if (eng::ParticleSystem* smoke = shipDamaged.Get()) smoke->Stop();
    Log::Info("[ShipAI] Sistemas de espuma pausados en " + gameObject().name());
}

void ShipAI::InitHealthBars() {}
void ShipAI::SetFrontBar(float) {}
void ShipAI::RaiseBackBarTo(float) {}
void ShipAI::UpdateHealthBars() {}
void ShipAI::DrainBarsToZero() {}

}  // namespace game
