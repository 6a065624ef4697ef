/*
 * Listens for sunk ships and spawns a floating line at the spot that names the cause. The handler
 * builds the text, keeps its height under the damage number ceiling and, when something is drawn,
 * shifts it sideways to stay within the field.
 */
#include "game/battle/ui/SinkCaptions.h"

#include <algorithm>

#include "engine/core/SpareStrings.h"
#include "engine/core/World.h"
#include "engine/render/FloatingText.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "game/battle/BattleFieldLayout.h"
#include "game/turns/BattleEvents.h"
#include "game/turns/ShipAI.h"

namespace game {

// Rocks and cliffs are tested first, so they are named even when the damage also carries a dealer
// name. Without a name the line is just "Sunk".
std::string SinkCaptions::CaptionFor(const DamageSource& cause) {
    switch (cause.kind) {
        case DamageKind::Rock:
            return "Sunk by a rock";
        case DamageKind::Cliff:
            return "Sunk by a cliff";
        default:
            break;
    }
    if (!cause.dealerName.empty()) {
        std::string caption = eng::spare_strings::Take();
        caption.append("Sunk by ").append(cause.dealerName);
        return caption;
    }
    return "Sunk";
}

float SinkCaptions::HalfWidth(const std::string& caption) const {
    // Measured at a large size and scaled: the width grows with the size.
    constexpr float kMeasureSize = 100;
    eng::TextSettings settings;
    settings.fontSize = kMeasureSize;
    settings.bold = true;
    settings.wrap = false;
    // A width of 500 at size 100 becomes 0.5 * 500 / 100 * 0.42 * 1.15, about 1.21 units, with the
    // default sizes.
    const float width = eng::TextLayout::Build(caption, settings, 0).width();
    // It pops in larger than it settles.
    return 0.5f * width / kMeasureSize * fontSize * popScale;
}

float SinkCaptions::InsideField(float x, float halfWidth) {
    // With a field half width of 5 and a caption half width of 1.2, x = 4.5 moves to 3.8. A
    // caption wider than the field is centred, which also keeps clamp from getting a lower bound
    // above its upper one.
    const float room = BattleFieldLayout::kHalfWidth - halfWidth;
    return room <= 0 ? 0.0f : std::clamp(x, -room, room);
}

void SinkCaptions::Awake() {
    eng::Ref<SinkCaptions> self = this;
    sunk_ = eng::Subscription(BattleEvents::OnSunk, [self](const SinkRecord& sink) {
        // The handler holds a Ref rather than a bare pointer, so a call after this component is
        // gone does nothing.
        if (!self.Alive() || !sink.ship) return;
        eng::Vec3 at = sink.ship->transform().position() + eng::Vec3{0, 0.7f, 0};
        at.y = std::min(at.y, ShipAI::damageNumberCeiling);
        std::string caption = CaptionFor(sink.cause);
        // Only a shown line needs room by the walls: a headless run loads no font for it.
        if (!eng::Renderer::IsHeadless()) at.x = InsideField(at.x, self->HalfWidth(caption));
        eng::FloatingTextStyle style;
        style.fontSize = self->fontSize;
        style.lifetime = self->lifetime;
        style.rise = 0.5f;
        style.fadeFrom = 0.7f;
        style.jitter = 0;
        style.popScale = self->popScale;
        style.color = ShipAI::DamageNumberColour(sink.cause);
        style.sortingOrder = 1001;
        // The caption is moved away here, so its width has to be measured before this.
        eng::FloatingText::Spawn(at, std::move(caption), style);
    });
}

void SinkCaptions::OnDestroy() {
    sunk_.Reset();
}

}  // namespace game
