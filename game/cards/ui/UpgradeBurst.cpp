/*
 * Plays a one-shot effect from parts built once and kept hidden between runs: a fading flash,
 * sparks flying outwards and a punch on an optional card. Play can restart it midway because it
 * kills the running tweens and resets each part first. The active flags of the flash and sparks
 * are the only record of whether it is running.
 */
#include "game/cards/ui/UpgradeBurst.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/art/Palette.h"
#include "game/services/ui/UiBuild.h"

namespace game {

void UpgradeBurst::Play() {
    if (eng::UIImage* flash = Flash.Get()) {
        eng::Tweens::Kill(flash);
        flash->gameObject().SetActive(true);
        flash->setAlpha(0.85f);
        eng::DoFade(*flash, 0, kSeconds * 0.5f)
            .SetEase(eng::Ease::OutQuad)
            .OnComplete([ref = eng::Ref<eng::UIImage>(flash)] {
                // The weak reference is checked because the image may be gone by the time the fade
                // ends.
                if (ref) ref->gameObject().SetActive(false);
            });
    }
    const size_t count = Sparks.size();
    for (size_t i = 0; i < count; ++i) {
        eng::UIImage* spark = Sparks[i].Get();
        if (!spark) continue;
        eng::RectTransform& rect = spark->rectTransform();
        // Two kills, as the fade runs on the image and the movement on its rectangle.
        eng::Tweens::Kill(spark);
        eng::Tweens::Kill(&rect);
        spark->gameObject().SetActive(true);
        spark->setAlpha(1);
        rect.setAnchoredPosition({});
        // Evenly round the card, each a little off its line and distance.
        const float angle = (static_cast<float>(i) + eng::Random::Range(-0.3f, 0.3f)) /
                            static_cast<float>(count) * 6.2831853f;
        // With 14 sparks the step is about 25.7 degrees and the shift at most 0.3 of it, about
        // 7.7, so neighbours never swap places. Spark 3 shifted by 0.2 flies at 3.2 / 14 of a
        // turn, about 82 degrees.
        const float reach = eng::Random::Range(230.0f, 360.0f);
        eng::DoAnchorPos(rect, {std::cos(angle) * reach, std::sin(angle) * reach}, kSeconds)
            .SetEase(eng::Ease::OutCubic);
        eng::DoFade(*spark, 0, kSeconds)
            .SetEase(eng::Ease::InQuad)
            .OnComplete([ref = eng::Ref<eng::UIImage>(spark)] {
                if (ref) ref->gameObject().SetActive(false);
            });
    }
    if (eng::Transform* card = Punched.Get()) {
        // Completing the old punch, rather than just stopping it, returns the card to its resting
        // scale, so repeated plays do not build up a wrong size.
        eng::Tweens::Kill(card, true);
        eng::DoPunchScale(*card, {0.12f, 0.12f, 0}, kSeconds * 0.6f, 6, 0.6f);
    }
}

// The flash fades in half the time, 0.35 s, so normally the sparks keep this true until 0.7 s.
bool UpgradeBurst::IsPlaying() const {
    for (const auto& spark : Sparks)
        if (spark && spark->gameObject().activeSelf()) return true;
    return Flash && Flash->gameObject().activeSelf();
}

// Punched is left unset here; the caller assigns it if a card should pop.
UpgradeBurst* BuildUpgradeBurst(eng::RectTransform& area, int sparks) {
    namespace p = art::palette;
    eng::RectTransform* root = ui::Fill(area, "UpgradeFX");
    auto* burst = root->gameObject().AddComponent<UpgradeBurst>();
    eng::UIImage* flash = ui::Picture(*ui::Fill(*root, "Flash", -10), "ui/rounded", p::kWhite);
    flash->gameObject().SetActive(false);
    burst->Flash = flash;
    for (int i = 0; i < sparks; ++i) {
        // Every third spark is large: of 14, five are 54 units and nine are 36.
        const float size = i % 3 == 0 ? 54.0f : 36.0f;
        eng::UIImage* spark = ui::Picture(*root, "Spark" + std::to_string(i + 1), "icon/star",
                                          ui::anchor::kCenter, {}, {size, size}, p::kGoldLight);
        spark->gameObject().SetActive(false);
        burst->Sparks.emplace_back(spark);
    }
    return burst;
}

}  // namespace game
