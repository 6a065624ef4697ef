#include "game/scenes/BattleAmbience.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/BattleFieldLayout.h"
#include "game/effects/AmbienceRest.h"
#include "game/effects/RubberDuckIdle.h"
#include "game/effects/SeaAmbience.h"
#include "game/turns/BattleEvents.h"
#include "game/turns/ShipAI.h"

namespace game {

namespace {

using Dir = CartoonFoamTopFlow::Direction;
using Field = BattleFieldLayout;

// Over the field's water (-99) and under its edge foam (-90); decorations under rocks and hulls.
constexpr int kStreakOrder = -95;
constexpr int kDecorOrder = 2;
// How far an impact's push reaches, in world units.
constexpr float kNudgeRadius = 3.0f;

// How hard each kind of hit shoves the water about.
float ImpactStrength(DamageKind kind) {
    switch (kind) {
        case DamageKind::Shockwave:
            return 1.0f;
        case DamageKind::Bomb:
            return 0.9f;
        case DamageKind::Ram:
            return 0.6f;
        case DamageKind::Cannon:
            return 0.5f;
        case DamageKind::Rock:
        case DamageKind::Unknown:
            return 0.4f;
        case DamageKind::Arrow:
            return 0.2f;
        case DamageKind::Cliff:
            break;  // the ship goes over the edge, away from the water
    }
    return 0;
}

// Listens to the battle and pushes the decorations around every impact; an impact also wakes
// resting ambience.
class ImpactNudges : public eng::Component {
  protected:
    void Awake() override {
        damage_ = eng::Subscription(BattleEvents::OnDamage,
                                    [](ShipAI* victim, int, const DamageSource& source) {
                                        if (victim) Impact(*victim, ImpactStrength(source.kind));
                                    });
        sunk_ = eng::Subscription(BattleEvents::OnSunk, [](const SinkRecord& sunk) {
            if (sunk.ship && sunk.cause.kind != DamageKind::Cliff) Impact(*sunk.ship, 0.6f);
        });
    }
    void OnDestroy() override {
        damage_.Reset();
        sunk_.Reset();
    }

  private:
    static void Impact(ShipAI& ship, float strength) {
        if (strength <= 0) return;
        AmbienceRest::Stir();
        const eng::Vec3 at = ship.transform().position();
        NudgeDecorationsAround({at.x, at.y}, strength, kNudgeRadius);
    }

    eng::Subscription damage_, sunk_;
};

RubberDuckIdle* Decoration(eng::Transform& parent, const char* name, const char* picture,
                           eng::Vec3 at, float scale, float degrees) {
    RubberDuckIdle* duck =
        AddWorldDecoration(parent, name, picture, at, scale, degrees, kDecorOrder);
    duck->maxNudge = 0.45f;  // far enough to read as a shove next to a ship
    return duck;
}

}  // namespace

void BuildBattleAmbience(eng::Transform& field) {
    AmbienceRest::Ensure();
    eng::GameObject* root = eng::GameObject::Create("SeaAmbience", &field);
    eng::Transform& t = root->transform();
    root->AddComponent<ImpactNudges>();

    // Wider than the view (two segments of one width each cover it at every offset).
    const float width = 12.0f;
    AddWorldFoam(t, "FoamNorth", "water/streak/0", {0, 4.1f, 0}, width, Dir::LeftToRight, 15,
                 kStreakOrder);
    AddWorldFoam(t, "FoamMiddle", "water/streak/1", {0, -1.9f, 0}, width, Dir::RightToLeft, 19,
                 kStreakOrder);
    AddWorldFoam(t, "FoamSouth", "water/streak/0", {0, -5.9f, 0}, width, Dir::RightToLeft, 17,
                 kStreakOrder);

    // Floating things along the sides, off the spawn lanes and the rocks.
    const float side = Field::kHalfWidth - 0.65f;
    Decoration(t, "RubberDuck", "decor/duck", {side, -6.1f, 0}, 0.9f, 0);
    Decoration(t, "Buoy", "decor/buoy", {side + 0.05f, 1.3f, 0}, 1.05f, 0);
    Decoration(t, "Plank", "decor/plank/0", {-side, -1.5f, 0}, 1.2f, 24);
    Decoration(t, "Driftwood", "decor/plank/1", {1.4f, 6.4f, 0}, 1.15f, -12);
}

}  // namespace game
