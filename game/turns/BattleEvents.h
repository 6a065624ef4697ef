#pragma once
// What happens on the water, announced for whoever watches the battle as a whole (the balance
// report, the "sunk by" captions). Raising an event nobody listens to does nothing.
#include "engine/core/Event.h"
#include "game/battle/Team.h"
#include "game/turns/Damageable.h"

namespace game {

class ShipAI;

struct LaunchRecord {
    ShipAI* ship = nullptr;
    Team side = Team::None;
    float impulse = 0;  // after the cap
    float power = 0;    // 0..1 of the largest launch
};

struct SinkRecord {
    ShipAI* ship = nullptr;
    Team side = Team::None;
    DamageSource cause;
    // A cliff death of the ship that was launched this turn with nothing pushing it since.
    bool ownLaunch = false;
};

struct BattleEvents {
    static inline eng::Event<const LaunchRecord&> OnLaunch;
    // victim, health taken, where it came from
    static inline eng::Event<ShipAI*, int, const DamageSource&> OnDamage;
    static inline eng::Event<const SinkRecord&> OnSunk;
    // The match flow: a match starts, a round is decided (its winner; None for a draw), the
    // match is decided (its winner and the number of rounds played).
    static inline eng::Event<> OnMatchStarted;
    static inline eng::Event<Team> OnRoundDecided;
    static inline eng::Event<Team, int> OnMatchDecided;
};

}  // namespace game
