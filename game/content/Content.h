#pragma once
// The authored content the game ships with, read from content/*.json at start-up:
//   ships.json  - every ship card (card fields, then the battle's fields)
//   deck.json   - the card economy (deck size, per-level coins, cards and XP, start levels)
//   chests.json - the chest kinds and the shared loot settings
//   xp.json     - the XP needed for each player level
//   chest_timers.json - the timed chest slots: slot count, chest cycles, gem and video rates
//
// Each file is checked whole. A file with any problem is not used at all: its built-in defaults
// stand in, and every problem is logged as an error naming the file, the entry and the field, so
// the game never runs on half a file. Loading reads content only; it never writes saved progress.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/cards/DeckGlobalConfig.h"
#include "game/cards/ShipDefinition.h"
#include "game/chests/ChestsGlobalConfig.h"
#include "game/chests/ChestsTimerConfig.h"
#include "game/progression/XPGlobalConfig.h"
#include "game/weapons/WeaponLoadout.h"

namespace game {

struct GameContent {
    std::vector<std::shared_ptr<ShipDefinition>> Ships;  // file order = card-list order
    // What each ship carries, by card id, read from the same ships.json entries: the cards
    // themselves hold no battle data.
    std::map<std::string, TierLoadouts> Weapons;
    std::shared_ptr<DeckGlobalConfig> Deck;
    std::shared_ptr<ChestsGlobalConfig> Chests;
    std::shared_ptr<XPGlobalConfig> XP;
    std::shared_ptr<ChestsTimerConfig> ChestTimers;

    bool Ok = true;                          // every file read without a problem
    std::vector<std::string> Errors;         // one line per problem
    std::vector<std::string> FallbackFiles;  // files replaced by built-in defaults

    std::shared_ptr<ShipDefinition> FindShip(const std::string& id) const;
    // The weapons of `ship` at `tier`; empty (ram only) for a ship these files do not describe.
    const WeaponLoadout& WeaponsFor(const ShipDefinition& ship, int tier) const;
};

class Content {
  public:
    // TIDEBREAK_CONTENT_DIR, else <executable dir>/../content, else the source tree's content/.
    static std::filesystem::path ResolveDir();
    // The content/ folder of the checkout this build came from (tests read the shipped files).
    static std::filesystem::path SourceContentDir();

    // Reads every file of `dir` (not installed as the current content).
    static GameContent LoadFrom(const std::filesystem::path& dir);
    // Reads `dir` (ResolveDir() when empty), logs the problems and makes it the current content.
    static const GameContent& Load(const std::filesystem::path& dir = {});
    // The current content; loads it from ResolveDir() on first use.
    static const GameContent& Current();
    static void Set(GameContent content);
    static void Reset();

    // The built-in defaults of each file, as JSON text.
    static const char* FallbackText(const std::string& fileName);
};

}  // namespace game
