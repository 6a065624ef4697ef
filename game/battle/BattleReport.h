#pragma once
// The balance report of unattended runs (--battle-report): per side, how often ships launch and
// how hard, how often a launch connects, and what sinks ships, gathered from the battle's events
// over every match of the run.
#include <array>
#include <ostream>
#include <string>

#include "game/battle/Team.h"
#include "game/turns/BattleEvents.h"

namespace game {

struct BattleSideTally {
    int launches = 0;
    double powerSum = 0;          // launch power, 0..1 of the largest launch
    int ramLaunches = 0;          // launches whose ship rammed an enemy
    int armedLaunches = 0;        // launches of ships that carry weapons
    int weaponHitLaunches = 0;    // ... whose weapons hurt an enemy during the launch
    std::array<int, 8> deaths{};  // ships of this side sunk, by DamageKind
    int cliffOwnLaunch = 0;       // cliff deaths of the launched ship with nothing pushing it
    int TotalDeaths() const;
    int CliffPushed() const;
};

struct BattleTally {
    BattleSideTally player, computer;
    int matches = 0;
    int rounds = 0;
    double seconds = 0;  // game time from match start to match end, summed

    BattleSideTally* Side(Team team);
    // The report's text; its last line is "cliff deaths: own launch A% of launches, all B% of
    // deaths".
    std::string Format() const;
};

// Listens to BattleEvents while enabled and adds everything up in one tally for the run.
class BattleReport {
  public:
    static void Enable();
    static void Disable();
    static bool Enabled();
    static const BattleTally& Tally();
    static void Reset();
    static void Print(std::ostream& out);

  private:
    static void OnLaunch(const LaunchRecord& launch);
    static void OnDamage(ShipAI* victim, int amount, const DamageSource& source);
    static void OnSunk(const SinkRecord& sink);
};

}  // namespace game
