// What a hit and a death look and sound like: damage number, debris, flash, smoke, sinking and
// fading, and the idle rocking of the visual.
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/World.h"
#include "engine/render/FloatingText.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "game/art/Palette.h"
#include "game/battle/InGameManager.h"
#include "game/services/SoundManager.h"
#include "game/turns/ShipAI.h"
#include "game/turns/ShipAITweens.h"

namespace game {

using eng::Ease;
using eng::Log;
using eng::Tweens;

// Shows and sounds hits, idling and sinking, mostly through tweens whose handles sit in one
// TweenSet that tw() creates on first use. Death is a chain: PlayDeathEffects lowers the visual,
// its completion stops the foam and starts a delay, and the delay leads to FadeOutSprites, which
// finally deactivates the ship. Callbacks hold references and test them, because the ship or
// sprite may be gone when they run. The idle tweens are not in the set; they are stopped through
// their target, the visual.
ShipAI::TweenSet& ShipAI::tw() {
    if (!tweens_) tweens_ = eng::pool::MakeShared<TweenSet>();
    return *tweens_;
}

void ShipAI::FindFlashSprite() {
    eng::Transform* flash = visualFlash.Get();
    if (!flash) {
        Log::Warning("[ShipAI] visualFlash no está asignado en {}", gameObject().name());
        return;
    }
    flashSprite_ = flash->gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
    if (!flashSprite_) {
        Log::Warning("[ShipAI] visualFlash no tiene SpriteRenderer en {}", gameObject().name());
        return;
    }
    // The flash overlay stays invisible until a hit raises its alpha. If the search above fails,
    // flashSprite_ stays empty and flashes are skipped.
    flashSprite_->setAlpha(0);
}

void ShipAI::PlayHitSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnHit();
}

void ShipAI::PlayDieSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnDie();
}

void ShipAI::ShowDamageNumber(int amount, const DamageSource& source) {
    eng::Vec3 at = transform().position();
    // The number rises; it must not vanish under the HUD's top bar.
    at.y = std::min(at.y, damageNumberCeiling);
    const std::string text = std::to_string(amount);
    InGameManager* match = InGameManager::Instance();
    if (match && match->numberTemplate) {
        eng::GameObject* number = eng::World::Instantiate(*match->numberTemplate, at);
        if (auto* floating = number->GetComponentInChildren<eng::FloatingText>(true)) {
            // Starts from the template's own style and replaces just the colour, so size and
            // motion stay as set up on the template.
            eng::FloatingTextStyle style = floating->style();
            style.color = DamageNumberColour(source);
            floating->Show(text, style);
        }
        return;
    }
    eng::FloatingTextStyle style;
    style.color = DamageNumberColour(source);
    eng::FloatingText::Spawn(at, text, style);
}

eng::Color ShipAI::DamageNumberColour(const DamageSource& source) {
    // Who dealt it: the player's side in its blue, the rival's in its red, the map in grey.
    switch (source.dealer) {
        case Team::Ally:
            return art::palette::kAllyLight;
        case Team::Enemy:
            return art::palette::kEnemyLight;
        case Team::None:
            break;
    }
    return art::palette::kRockLight;
}

void ShipAI::PlayDebris() {
    if (eng::ParticleSystem* debris = debrishParticleSystem.Get()) debris->Play();
}

void ShipAI::PlayDamageSmoke() {
    eng::ParticleSystem* smoke = shipDamaged.Get();
    // Called on every hit at half health or below, so smoke that is already emitting is left to
    // run on instead of being started again.
    if (smoke && !smoke->isEmitting()) smoke->Play();
}

void ShipAI::Flash() {
    eng::SpriteRenderer* sprite = flashSprite_.Get();
    if (!sprite) return;
    // The fade of an earlier hit must end first, or two tweens would write the same alpha. The new
    // one then falls from 1 to 0 over flashDuration.
    tw().flash.Kill();
    sprite->setAlpha(1);
    eng::Ref<eng::SpriteRenderer> ref = sprite;
    tw().flash = Tweens::To([ref] { return ref ? ref->color().a : 0.0f; },
                            [ref](float a) {
                                if (ref) ref->setAlpha(a);
                            },
                            0.0f, flashDuration)
                     .SetEase(Ease::OutCubic)
                     .SetLink(sprite);
}

void ShipAI::ClearFlash() {
    // Looks at tweens_ directly, since tw() would create a set just to find nothing to kill. The
    // tween goes before the alpha is zeroed, so it cannot write over it.
    if (tweens_) tweens_->flash.Kill();
    if (eng::SpriteRenderer* sprite = flashSprite_.Get()) sprite->setAlpha(0);
}

// --------------------------------------------------------------------------- idle

void ShipAI::StartIdleAnimation() {
    eng::Transform* v = visual.Get();
    // A wreck keeps sinking.
    if (!v || dying_) return;
    // The loops below have no end of their own, so a second start without this would stack another
    // pair on the visual.
    Tweens::Kill(v);
    // Taken once, on the first start. Later starts may find the visual stopped halfway through a
    // bob, and reading the height again would let it drift.
    if (!bobBaseY_) bobBaseY_ = v->localPosition().y;
    // The rocking only moves the picture, and a headless run draws nothing.
    if (eng::Renderer::IsHeadless()) return;
    // Each start rocks around the current heading, so a ship keeps the one of its last drag.
    float z0 = v->localEulerAngles().z;
    // Brings the angle into -180 to 180: 350 becomes -10, and the default tilt of 3 then swings
    // between -13 and -7.
    if (z0 > 180.0f) z0 -= 360.0f;
    // Begins at one end of the swing, so that the back-and-forth loop is centred on z0.
    v->setLocalEulerAngles({0, 0, z0 - idleTiltDegrees});
    eng::DoLocalRotate(*v, z0 + idleTiltDegrees, idleTiltTime)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::Yoyo);
    if (idleBobOffset > 0) {
        // Bob from the resting height, not from wherever the last bob was stopped.
        eng::Vec3 p = v->localPosition();
        p.y = *bobBaseY_;
        v->setLocalPosition(p);
        eng::DoLocalMoveY(*v, *bobBaseY_ + idleBobOffset, idleTiltTime)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, eng::LoopType::Yoyo);
    }
}

void ShipAI::StopIdleAnimation() {
    if (eng::Transform* v = visual.Get()) Tweens::Kill(v);
}

void ShipAI::CompleteVisualTweens() {
    // Goes further than StopIdleAnimation: tweens on the ship's own transform are ended too, not
    // just those on the visual.
    if (eng::Transform* v = visual.Get()) Tweens::Kill(v, true);
    Tweens::Kill(&transform(), true);
}

// --------------------------------------------------------------------------- death

void ShipAI::PlayDeathEffects() {
    eng::Transform* v = visual.Get();
    // With no visual there is nothing to sink or fade, so the ship is switched off straight away.
    if (!v) {
        gameObject().SetActive(false);
        return;
    }
    const eng::Vec3 p = v->localPosition();
    eng::Ref<ShipAI> self = this;
    // Only depth changes; x and y stay as they are. Die stops the idle bob beforehand, which would
    // otherwise write to the same local position. With the default times the ship is gone after
    // about 4 seconds: 2 sinking, 1 waiting and 1 fading.
    tw().sink = eng::DoLocalMove(*v, {p.x, p.y, 4.0f}, sinkDuration)
                    .SetEase(Ease::OutCubic)
                    .OnComplete([self] {
                        if (!self) return;
                        self->PauseFoamSystems();
                        // Unscaled time keeps this one-second wait the same when game time is
                        // slowed. The handle is stored so that StopBarAndDeathTweens can break the
                        // chain between the two stages.
                        self->tw().fadeDelay = Tweens::DelayedCall(
                                                   1.0f,
                                                   [self] {
                                                       if (self) self->FadeOutSprites();
                                                   },
                                                   eng::UpdateMode::Unscaled)
                                                   .SetLink(self);
                    });
}

void ShipAI::FadeOutSprites() {
    eng::Transform* v = visual.Get();
    std::vector<eng::SpriteRenderer*> sprites;
    if (v) sprites = v->gameObject().GetComponentsInChildren<eng::SpriteRenderer>(true);
    Log::Info("[ShipAI] Iniciando fade out de {} sprites en {}", sprites.size(),
              gameObject().name());
    eng::Ref<ShipAI> self = this;
    // Shared by both ways out, so the ship is deactivated whether or not it has sprites to fade.
    auto finish = [self] {
        if (!self) return;
        Log::Info("[ShipAI] {} completamente destruido y desactivado", self->gameObject().name());
        self->gameObject().SetActive(false);
    };
    if (sprites.empty()) {
        finish();
        return;
    }
    eng::SequenceHandle fade = Tweens::NewSequence();
    for (eng::SpriteRenderer* sprite : sprites) {
        eng::Ref<eng::SpriteRenderer> ref = sprite;
        // Joined tweens run side by side, so the fade lasts fadeOutDuration however many sprites
        // there are.
        fade.Join(Tweens::To([ref] { return ref ? ref->color().a : 0.0f; },
                             [ref](float a) {
                                 if (ref) ref->setAlpha(a);
                             },
                             0.0f, fadeOutDuration)
                      .SetEase(Ease::OutQuad));
    }
    fade.OnComplete(finish).SetLink(self);
    tw().fade = fade;
}

void ShipAI::StopBarAndDeathTweens() {
    // No set means that no tween was ever stored. The flash is not handled here; OnDisable clears
    // it separately.
    if (!tweens_) return;
    tweens_->backBar.Kill();
    tweens_->sink.Kill();
    tweens_->fadeDelay.Kill();
    tweens_->fade.Kill();
}

void ShipAI::PauseFoamSystems() {
    for (auto& foam : foamSystems) {
        if (eng::ParticleSystem* system = foam.Get()) system->Stop();
    }
    // The damage smoke goes along with the foam, as the killing hit may have only just started it.
    if (eng::ParticleSystem* smoke = shipDamaged.Get()) smoke->Stop();
    Log::Info("[ShipAI] Sistemas de espuma pausados en {}", gameObject().name());
}

}  // namespace game
