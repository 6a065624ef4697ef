/*
 * Looks up an effect by name in a fixed table and builds its animated pictures over a portrait.
 * The name check used by the config reader and the spawning share that table, so one new row
 * serves both.
 */
#include "game/narrative/NarrativeEffects.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenTransform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/services/ui/UiBuild.h"

namespace game {
namespace {

struct EffectLook {
    std::string_view name;
    const char* picture;
    eng::Color color;
};

constexpr std::array<EffectLook, 3> kEffects{{
    {"sparkle", "fx/spark", {1, 0.9f, 0.45f, 1}},
    {"splash", "fx/splash", {0.75f, 0.9f, 1, 0.9f}},
    {"smoke", "fx/puff", {0.55f, 0.55f, 0.6f, 0.8f}},
}};

const EffectLook* Find(std::string_view name) {
    for (const EffectLook& look : kEffects)
        if (look.name == name) return &look;
    return nullptr;
}

}  // namespace

bool IsNarrativeEffect(std::string_view name) {
    return Find(name) != nullptr;
}

// The group is not destroyed here: the caller must do so, as FX::Trigger does after
// DestroyAfterSeconds.
eng::GameObject* SpawnNarrativeEffect(const std::string& name, eng::RectTransform& portrait) {
    const EffectLook* look = Find(name);
    if (!look) return nullptr;
    eng::RectTransform* root = ui::Fill(portrait, "FX_" + name);
    // Eight bits fly out from the portrait's centre, grow, and fade.
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees in radians: i = 2 gives about 1.571, so that bit flies to about (0,
        // 260).
        const float angle = static_cast<float>(i) * 0.785398f;
        eng::UIImage* bit = ui::Picture(*root, "Bit", look->picture, ui::anchor::kCenter, {0, 0},
                                        {70, 70}, look->color);
        eng::RectTransform& rect = *bit->gameObject().GetComponent<eng::RectTransform>();
        eng::DoAnchorPos(rect, {std::cos(angle) * 260, std::sin(angle) * 260}, 0.6f)
            .SetEase(eng::Ease::OutQuad)
            .SetLink(&bit->gameObject());
        // The fade ends 0.2 s after the move, so the group needs 0.8 s to play out.
        eng::DoFade(*bit, 0, 0.8f).SetEase(eng::Ease::InQuad).SetLink(&bit->gameObject());
    }
    return &root->gameObject();
}

}  // namespace game
