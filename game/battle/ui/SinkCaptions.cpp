#include "game/battle/ui/SinkCaptions.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/FloatingText.h"
#include "game/turns/BattleEvents.h"
#include "game/turns/ShipAI.h"

namespace game {

std::string SinkCaptions::CaptionFor(const DamageSource& cause) {
    switch (cause.kind) {
        case DamageKind::Rock:
            return "Sunk by a rock";
        case DamageKind::Cliff:
            return "Sunk by a cliff";
        default:
            break;
    }
    if (!cause.dealerName.empty()) return "Sunk by " + cause.dealerName;
    return "Sunk";
}

void SinkCaptions::Awake() {
    eng::Ref<SinkCaptions> self = this;
    sunk_ = eng::Subscription(BattleEvents::OnSunk, [self](const SinkRecord& sink) {
        if (!self.Alive() || !sink.ship) return;
        eng::Vec3 at = sink.ship->transform().position() + eng::Vec3{0, 0.7f, 0};
        at.y = std::min(at.y, ShipAI::damageNumberCeiling);
        eng::FloatingTextStyle style;
        style.fontSize = self->fontSize;
        style.lifetime = self->lifetime;
        style.rise = 0.5f;
        style.fadeFrom = 0.7f;
        style.jitter = 0;
        style.popScale = 1.15f;
        style.color = ShipAI::DamageNumberColour(sink.cause);
        style.sortingOrder = 1001;
        eng::FloatingText::Spawn(at, CaptionFor(sink.cause), style);
    });
}

void SinkCaptions::OnDestroy() {
    sunk_.Reset();
}

}  // namespace game
