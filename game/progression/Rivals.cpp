/*
 * Holds the fixed rival table behind one accessor. RankManager copies it when it wakes, adds the
 * player and sorts by wins, so the table itself need not be sorted and its first entry has 0 wins.
 * Position matters only between equal scores, where the earlier entry ranks higher.
 */
#include "game/progression/RivalData.h"

namespace game {

// The table is a function-local static, built on the first call and kept until the program ends,
// so the returned reference stays valid for callers. Tempest_Tom25 and Leeward.Luke both have 85
// wins; Tom stands first here and so ranks directly above Luke. Swapping such a pair would swap
// their places on the ladder.
const std::vector<RivalData>& LadderRivals() {
    // Scores never change; the order decides ties, so keep it.
    static const std::vector<RivalData> rivals = {
        {"zero_tide", 0},         {"RustySkiff", 11},     {"NoobHarbor", 11},
        {"AFK.Buoy", 31},         {"TinySquall", 11},     {"minnow_matt", 22},
        {"dockside.dan", 2},      {"LilKeel_01", 2},      {"SeagullSteve", 3},
        {"BareHull", 13},         {"Rookie_Rig", 53},     {"PaddlePete", 74},
        {"FaintRipple", 54},      {"harbor_henry", 35},   {"EbbFlow03", 5},
        {"SoggyBoots", 5},        {"MildGust!", 6},       {"Deckhand.Dev", 6},
        {"lowtide_liz", 16},      {"TinAnchor4", 27},     {"FiveKnots", 7},
        {"Wobble_Whale", 7},      {"PierSide.Pam", 8},    {"RopeBurn5", 8},
        {"Harpoon_Hank", 18},     {"BarnacleBoy6", 29},   {"Slipway_Sue", 39},
        {"PatchworkProw", 9},     {"Portside_Paul", 10},  {"SeaSpray07", 10},
        {"DinghyDave", 10},       {"CrabTrap-07", 23},    {"BuoyBuddy8", 54},
        {"GullWing_08", 80},      {"SaltyJen", 22},       {"FoamTrail-8", 67},
        {"WindwardWill", 12},     {"NineFathoms", 63},    {"Riptide.Rick", 35},
        {"Davey_Jones9", 56},     {"TideRunner10", 44},   {"HarborKid", 18},
        {"Starboard_Stan", 20},   {"KnottyNell", 16},     {"SaltySam_11", 16},
        {"GaleWatcher", 17},      {"Compass.Kate11", 17}, {"BilgeRat-Ben", 18},
        {"HarborJack12", 19},     {"Rigging.Rae", 20},    {"PortPete_12", 21},
        {"SeaWolfish", 21},       {"GaleForce13", 22},    {"LuckyLighthouse", 22},
        {"SirenSong_13", 23},     {"DockMaster-D", 23},   {"MinnowMike14", 24},
        {"Keel_Natalie", 24},     {"FocsleFred", 25},     {"WakeBreaker14", 28},
        {"KrakenSnack15", 29},    {"Charted.Chad", 30},   {"Mast.Marty", 30},
        {"CinderSail-15", 32},    {"Deckhand-Dan16", 32}, {"Skipper_Scotty", 35},
        {"RustAnchorX", 35},      {"PortSidePete17", 36}, {"ReefRunner", 37},
        {"BoomVangBob", 39},      {"Riptide_Ray18", 40},  {"WindChaserX", 42},
        {"Gunnel-Gary", 43},      {"CompassCasey19", 45}, {"SeaFoam_Frank", 48},
        {"Trawler_Ted", 50},      {"HorizonHen", 52},     {"BowSprit_Bill", 55},
        {"StarboardStu21", 57},   {"ReelSteel!", 58},     {"TempestTim", 61},
        {"SeaWolf_22", 62},       {"Helm.Hunter", 65},    {"GunwaleGrace", 67},
        {"xX_CoralReef_Xx", 69},  {"CrowsNestNate", 70},  {"Wake_Slasher23", 72},
        {"MaelstromMax24", 76},   {"Cutwater_Kay", 78},   {"SteelHull_24", 82},
        {"Tempest_Tom25", 85},    {"Leeward.Luke", 85},   {"Stormrider_25", 87},
        {"LeviathanX26", 92},     {"DeepCurrent", 96},    {"Vortex.Vince", 97},
        {"PoseidonPrime27", 101}, {"Captain.Aria", 107},  {"KrakenKris_27", 112},
    };
    // Handed out as a const reference: callers share this one table and must copy it before
    // sorting or changing anything.
    return rivals;
}

}  // namespace game
