/*
 * Adds up battle statistics per side and prints them as a text table. Enable hooks handlers onto
 * BattleEvents; they write to one static tally that Format later turns into rows. Damage is
 * credited through the current launch, a single static record that OnLaunch replaces and OnDamage
 * marks, so a launch must be reported before the damage it causes. Sinkings are counted straight
 * from their own record. The tally runs on across matches until Reset clears it.
 */
#include "game/battle/BattleReport.h"

#include <fmt/format.h>

#include <numeric>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/battle/ShipUnit.h"
#include "game/turns/ShipAI.h"

namespace game {

namespace {

struct ReportState {
    BattleTally tally;
    bool enabled = false;
    eng::Subscriptions subscriptions;
    double matchStart = -1;
};

ReportState& State() {
    static ReportState state;
    return state;
}

// The two flags let a launch count at most once as a ram and once as a weapon hit, however many
// enemies it strikes.
struct Launch {
    eng::Ref<eng::GameObject> ship;
    Team side = Team::None;
    bool rammed = false;
    bool weaponHit = false;
};

Launch& Current() {
    static Launch launch;
    return launch;
}

Team SideOf(const ShipAI* ship) {
    const ShipUnit* unit = ship ? ship->GetComponent<ShipUnit>() : nullptr;
    return unit ? unit->Team() : Team::None;
}

bool IsWeapon(DamageKind kind) {
    return kind == DamageKind::Arrow || kind == DamageKind::Bomb || kind == DamageKind::Cannon ||
           kind == DamageKind::Shockwave;
}

std::string Percent(int part, int whole) {
    // 3 of 8 gives "37.5%"; a whole of 0 gives "-" instead of a division by zero.
    return whole > 0 ? fmt::format("{:.1f}%", 100.0 * part / whole) : std::string("-");
}

std::string Mean(double sum, int count) {
    return count > 0 ? fmt::format("{:.2f}", sum / count) : std::string("-");
}

}  // namespace

int BattleSideTally::TotalDeaths() const {
    return std::accumulate(deaths.begin(), deaths.end(), 0);
}

int BattleSideTally::CliffPushed() const {
    // With 5 cliff deaths in all and 2 by own launch, 3 were pushed. OnSunk raises the total
    // whenever it raises cliffOwnLaunch, so its counts cannot make this negative.
    return deaths[static_cast<size_t>(DamageKind::Cliff)] - cliffOwnLaunch;
}

BattleSideTally* BattleTally::Side(Team team) {
    if (team == Team::Ally) return &player;
    if (team == Team::Enemy) return &computer;
    // Callers must handle null, which is what Team::None yields.
    return nullptr;
}

std::string BattleTally::Format() const {
    std::string out = fmt::format("battle report over {} matches\n", matches);
    auto row = [&out](const std::string& label, const std::string& a, const std::string& b) {
        // The label fills 34 columns from the left and each value 10 from the right; a longer
        // label would push its row out of line.
        out += fmt::format("  {:<34}{:>10}{:>10}\n", label, a, b);
    };
    auto count = [&row](const std::string& label, int a, int b) {
        row(label, std::to_string(a), std::to_string(b));
    };
    const BattleSideTally &p = player, &c = computer;
    row("", "player", "computer");
    count("launches", p.launches, c.launches);
    row("mean launch power (of the largest)", Mean(p.powerSum, p.launches),
        Mean(c.powerSum, c.launches));
    row("rams connecting (of launches)", Percent(p.ramLaunches, p.launches),
        Percent(c.ramLaunches, c.launches));
    row("weapons hitting (of armed launches)", Percent(p.weaponHitLaunches, p.armedLaunches),
        Percent(c.weaponHitLaunches, c.armedLaunches));
    count("ships lost", p.TotalDeaths(), c.TotalDeaths());
    const std::pair<DamageKind, const char*> causes[] = {
        {DamageKind::Ram, "rams"},
        {DamageKind::Arrow, "arrows"},
        {DamageKind::Bomb, "bombs"},
        {DamageKind::Cannon, "cannons"},
        {DamageKind::Shockwave, "shockwaves"},
        {DamageKind::Rock, "rocks"},
    };
    for (const auto& [kind, label] : causes) {
        const auto k = static_cast<size_t>(kind);
        count(std::string("  sunk by ") + label, p.deaths[k], c.deaths[k]);
    }
    count("  sunk by cliffs, own launch", p.cliffOwnLaunch, c.cliffOwnLaunch);
    count("  sunk by cliffs, pushed", p.CliffPushed(), c.CliffPushed());
    const auto unknown = static_cast<size_t>(DamageKind::Unknown);
    if (p.deaths[unknown] + c.deaths[unknown] > 0)
        count("  sunk by other causes", p.deaths[unknown], c.deaths[unknown]);
    out += fmt::format("  {:<34}{:>10}\n", "rounds per match", Mean(rounds, matches));
    out += fmt::format("  {:<34}{:>10}\n", "seconds per match", Mean(seconds, matches));

    // The last line merges both sides and uses two bases: 3 own-launch deaths over 30 launches
    // read 10.0%, while 6 cliff deaths among 12 losses read 50.0%.
    const int launches = p.launches + c.launches;
    const int ownCliff = p.cliffOwnLaunch + c.cliffOwnLaunch;
    const auto cliff = static_cast<size_t>(DamageKind::Cliff);
    const int allCliff = p.deaths[cliff] + c.deaths[cliff];
    const int deaths = p.TotalDeaths() + c.TotalDeaths();
    out += fmt::format("cliff deaths: own launch {} of launches, all {} of deaths\n",
                       Percent(ownCliff, launches), Percent(allCliff, deaths));
    return out;
}

void BattleReport::Enable() {
    ReportState& s = State();
    // Without this a second call would add the handlers again and double the counts.
    if (s.enabled) return;
    s.enabled = true;
    s.subscriptions.Add(BattleEvents::OnLaunch, &OnLaunch);
    s.subscriptions.Add(BattleEvents::OnDamage, &OnDamage);
    s.subscriptions.Add(BattleEvents::OnSunk, &OnSunk);
    s.subscriptions.Add(BattleEvents::OnMatchStarted, [] {
        State().matchStart = eng::Time::time();
        // Damage in the new match must not be credited to the last launch of the previous one.
        Current() = {};
    });
    s.subscriptions.Add(BattleEvents::OnMatchDecided, [](Team, int rounds) {
        ReportState& st = State();
        ++st.tally.matches;
        st.tally.rounds += rounds;
        // A start of -1 means no start was seen, as when the report is enabled mid-match: the
        // match and its rounds count, its seconds do not. A start at 10 and an end at 130 add 120.
        if (st.matchStart >= 0) st.tally.seconds += eng::Time::time() - st.matchStart;
        st.matchStart = -1;
    });
}

void BattleReport::Disable() {
    // The tally stays, so it can still be printed, and a later Enable adds to it.
    State().subscriptions.Clear();
    State().enabled = false;
}

bool BattleReport::Enabled() {
    return State().enabled;
}

const BattleTally& BattleReport::Tally() {
    return State().tally;
}

void BattleReport::Reset() {
    // The handlers and the enabled flag stay as they are; a match under way at this point adds no
    // seconds when it ends.
    State().tally = {};
    State().matchStart = -1;
    Current() = {};
}

void BattleReport::Print(std::ostream& out) {
    out << State().tally.Format();
    out.flush();
}

void BattleReport::OnLaunch(const LaunchRecord& launch) {
    BattleSideTally* side = State().tally.Side(launch.side);
    if (!side || !launch.ship) return;
    ++side->launches;
    side->powerSum += launch.power;
    const bool armed = !launch.ship->shooters.empty();
    if (armed) ++side->armedLaunches;
    // An unarmed ship starts with weaponHit already set, so OnDamage cannot raise
    // weaponHitLaunches past armedLaunches.
    Current() = {&launch.ship->gameObject(), launch.side, false, !armed};
}

void BattleReport::OnDamage(ShipAI* victim, int amount, const DamageSource& source) {
    Launch& launch = Current();
    // Only damage dealt by the launched ship counts; a late hit by an earlier ship is ignored once
    // another has launched.
    if (amount <= 0 || !launch.ship || source.dealerShip.Get() != launch.ship.Get()) return;
    if (SideOf(victim) == launch.side) return;
    BattleSideTally* side = State().tally.Side(launch.side);
    if (!side) return;
    if (source.kind == DamageKind::Ram && !launch.rammed) {
        launch.rammed = true;
        ++side->ramLaunches;
    } else if (IsWeapon(source.kind) && !launch.weaponHit) {
        launch.weaponHit = true;
        ++side->weaponHitLaunches;
    }
}

void BattleReport::OnSunk(const SinkRecord& sink) {
    BattleSideTally* side = State().tally.Side(sink.side);
    if (!side) return;
    ++side->deaths[static_cast<size_t>(sink.cause.kind)];
    if (sink.cause.kind == DamageKind::Cliff && sink.ownLaunch) ++side->cliffOwnLaunch;
}

}  // namespace game
