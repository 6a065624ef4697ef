/*
 * Builds the list of opponent names once per manager and keeps the chosen name in the preferences
 * store. The object itself holds no current choice: refreshing or forcing the tutorial name writes
 * the store, and GetActiveEnemyNick reads it back, so a choice does not depend on this manager
 * staying alive. Awake and OnDestroy tie the component to the singleton slot that Instance looks
 * in first.
 */
#include "game/progression/EnemyNickManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"

namespace game {

namespace {

// Ten of the pool look like untouched default names, the way real players' often do.
constexpr const char* kPlayerNumbers[] = {"2842", "1057", "7731", "4410", "9083",
                                          "3369", "6120", "5598", "8264", "1975"};

// Names can be added or removed here without touching other code, since the constructor and the
// draw both go by the size of the list. Each entry has the same chance, so a name listed twice
// would come up twice as often. The order within this table has no meaning.
constexpr const char* kHandles[] = {
    "GG_EzPz",      "Respawn",      "LagBot",       "NoScope",      "Tryhard",      "OneTap",
    "Kraken",       "Sk1pper",      "Mutiny",       "Bilge",        "AFK_Andy",     "Pwnd",
    "Noobert",      "ClutchKid",    "TideLord",     "Salty",        "Wavey",        "xXSharkXx",
    "Reefer",       "Gale",         "PingGod",      "Nerfed",       "Buffed",       "ez4u",
    "Rekt",         "Camper",       "Toxic_Tom",    "QuickSail",    "FragBoat",     "HullBreak",
    "TheBlitz",     "SquidMaster!", "MrMast",       "EelBoy",       "TheHook",      "Cod_Jr",
    "MrPanda",      "DGal9",        "EelRage",      "DreadRider!",  "TheRum",       "MrGold",
    "Dash_Cat",     "Iron_Tide",    "MrCod",        "CBlast8",      "panda_zone",   "xXPirateXx",
    "nova.cat",     "OrcaFan!",     "ultra_time",   "Frag_Master",  "LuckyBite97",  "pro_maker",
    "TRider1",      "Zap609",       "Ultra_Strike", "hook_gg",      "xXCodXx",      "TheNinja",
    "noob_bane",    "MrBoss",       "HelmBlast",    "PearlMain95",  "TheNova",      "ViperGG56",
    "Ping700",      "FoxGal11",     "ice.maker",    "ghost_lord",   "xXFireXx",     "TheStorm",
    "MrSoggy",      "ZapBreaker!",  "SStrike8",     "TheHawk",      "hawk_diver",   "viper.slayer",
    "cod_boy",      "Fog616",       "SquidDiver",   "Salt629",      "reef.master",  "FMaker4",
    "noob_tide",    "deck_runner",  "rogue_shot",   "DashHunter14", "pro_xd",       "fog.bane",
    "SaltyTide89",  "GrumpyBane!",  "xXRushXx",     "SneakyTide46", "DTime3",       "TheIron",
    "GhostDog!",    "UltraWave",    "reef_gg",      "MrByte",       "Noob978",      "king.hunter",
    "keel_gal",     "rust.time",    "hyper_lord",   "NHunter1",     "bear_dog",     "IFang5",
    "hook_rage",    "SailBane76",   "MrRogue",      "TurboWave71",  "SailBane",     "TheKeel",
    "IronBoy",      "xXPixelXx",    "MrChill",      "BlitzXD!",     "TigerBreaker", "BStrike9",
    "SneakyBite!",  "SailMaker!",   "lucky_bane",   "FireLord23",   "Deck699",      "Sneaky_Shot",
    "eel.jr",       "Ping_Rider",   "ChillClaw!",   "reef_master",  "xXBlitzXx",    "NinjaShot!",
    "NovaXD!",      "RustClaw54",   "deck_rage",    "ZMaster3",     "panda.master", "RushRunner92",
    "xXKingXx",     "rum.strike",   "mast_rage",    "FogGal91",     "Moose432",     "Rust95",
    "King568",      "PirateClaw",   "BearTime!",    "Loot_Master",  "Ghost_Diver",  "ByteGG",
    "FireGG55",     "ByteRage69",   "Lucky92",      "PingSlayer55", "CrabGG",       "Hook_XD",
    "xXDreadXx",    "DeckStrike",   "xXProXx",      "SailRider!",   "VoidRunner34", "squid.cat",
    "DashFan!",     "coral_main",   "xXChillXx",    "xXNoobXx",     "SharkLord",    "ChillDog!",
    "turbo_jr",     "KFang7",       "GrumpyRage!",  "dash.boy",     "PDog2",        "ViperWave",
    "Sail_Lord",    "PixelFang8",   "OrcaFury!",    "xXFragXx",     "GullStrike21", "LagClaw",
    "Byte996",      "BlitzJr",      "Dash188",      "xXOrcaXx",     "chill.dog",    "Chill_Lord",
    "ByteHunter52", "GullRage",     "RFan3",        "OMaker9",      "bear_zone",    "MrSalt",
    "GoldRider!",   "CBane9",       "GhostHunter",  "GBreaker5",    "keel_fury",    "SBane8",
    "xXNovaXx",     "Storm_Strike", "CHunter8",     "crab.xd",      "CGal7",        "Ultra_Fury",
    "HyperMain",    "MrRust",       "xXGoldXx",     "RushBreaker",  "hyper_slayer", "lag.diver",
    "MegaMain!",    "frag_strike",  "RogueRunner!", "Rust_Fan",     "xXTurboXx",    "Coral_Boy",
    "HookMaker!",   "ByteTide78",   "Lucky_GG",     "king_gal",     "MegaRage",     "fog_lord",
    "xXNinjaXx",    "Gold386",      "Zap2",         "DeckDog",      "Loot67",       "MrHawk",
    "TheCrab",      "xXPingXx",     "KSlayer4",     "xXSaltXx",     "moose.zone",   "WolfFang",
    "Viper_Boy",    "squid_bite",   "rum_main",     "xXTigerXx",    "RXD4",         "xXViperXx",
    "Hyper_Rage",   "Mist_Bot",     "CoralBlast!",  "Dread778",     "NinjaFang71",  "Iron_Jr",
    "IceTime!",     "hook.zone",    "MrWolf",       "TheRust",      "BearBite!",    "xXCoralXx",
    "pro_slayer",   "PingTide88",   "Chill_Boy",    "TheLag",       "TheViper",     "DashBane5",
    "Mega_Lord",    "hawk_strike",  "nova.diver",   "SaltMaker!",   "Keel_Strike",  "GullLord30",
    "SharkFan81",   "Pixel_Fang",   "xXMastXx",     "TheSalty",     "StormLord!",   "zap_jr",
    "SaltyJr!",     "DashSlayer",   "IBlast6",      "orca.xd",      "panda.tide",   "Ultra736",
    "TTide6",       "xXRustXx",     "chill.master", "xXUltraXx",    "iron_gal",     "MrKeel",
    "fire_gal",     "MrTiger",      "GoldRage",     "MrPearl",      "GoldBite",     "TheEel",
    "Ninja_Zone",   "Orca196",
};

}  // namespace

// Fills the pool in a fixed order: the tutorial name, the numbered names, then the handles. Only
// the first place matters to the other methods.
EnemyNickManager::EnemyNickManager() {
    // Room for the whole pool is taken at once, so the vector does not have to grow while it is
    // filled. The 1 stands for the tutorial name.
    enemyNicks_.reserve(1 + std::size(kPlayerNumbers) + std::size(kHandles));
    // Must stay the first entry: RefreshActiveEnemyNick starts its draw at index 1 to leave it
    // out, and ForceTutoEnemyNick takes the front of the list.
    enemyNicks_.emplace_back(kTutorNick);
    // The digits are joined to a fixed prefix, so "2842" becomes "Player2842".
    for (const char* digits : kPlayerNumbers) enemyNicks_.push_back(std::string("Player") + digits);
    for (const char* handle : kHandles) enemyNicks_.emplace_back(handle);
}

// Has a side effect when no manager is live: it makes a new game object. Code that only wants to
// know whether one exists should ask HasInstance.
EnemyNickManager* EnemyNickManager::Instance() {
    if (EnemyNickManager* live = eng::Singleton<EnemyNickManager>::Instance()) return live;
    eng::GameObject* object = eng::GameObject::Create("EnemyNickManager");
    // Awake claims the instance and keeps the object across scenes.
    return object->AddComponent<EnemyNickManager>();
}

bool EnemyNickManager::HasInstance() {
    return eng::Singleton<EnemyNickManager>::Instance() != nullptr;
}

void EnemyNickManager::Awake() {
    eng::Singleton<EnemyNickManager>::Claim(this, true);
}

// Gives back the slot claimed in Awake, so that Instance does not go on handing out a destroyed
// component.
void EnemyNickManager::OnDestroy() {
    eng::Singleton<EnemyNickManager>::Release(this);
}

// Draws only when the key is absent. A name already stored, the tutorial one included, comes back
// unchanged however often this is called. The result is read from the store even after a fresh
// draw, so the first call and later ones return the same name.
std::string EnemyNickManager::GetActiveEnemyNick() {
    auto& store = eng::PreferencesStore::Get();
    if (!store.HasKey(ActiveEnemyNickKey)) RefreshActiveEnemyNick();
    return store.GetString(ActiveEnemyNickKey);
}

// Overwrites whatever name is active, including the tutorial one. The previous name is not
// excluded, so the same opponent name can come up twice in a row.
void EnemyNickManager::RefreshActiveEnemyNick() {
    const int count = static_cast<int>(enemyNicks_.size());
    // Starting at 1 skips the tutorial name at index 0. The code relies on Range leaving out its
    // upper bound: in a pool of 301 the last valid index is 300, and count itself would be past
    // the end.
    const int index = eng::Random::Range(1, count);
    // The name is stored, not its index, so reordering or shortening the pool does not change an
    // opponent already chosen.
    eng::PreferencesStore::Get().SetString(ActiveEnemyNickKey,
                                           enemyNicks_[static_cast<size_t>(index)]);
}

// The name stays active until RefreshActiveEnemyNick replaces it, because GetActiveEnemyNick does
// not draw while the key exists.
void EnemyNickManager::ForceTutoEnemyNick() {
    eng::PreferencesStore::Get().SetString(ActiveEnemyNickKey, enemyNicks_.front());
}

}  // namespace game
