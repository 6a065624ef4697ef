/*
 * Reads the five JSON files into one GameContent and keeps the installed copy in `current`. Each
 * file goes through LoadFile, which runs its parser and, if the reader collected any error, runs
 * the same parser on the built-in text instead. The order in LoadFrom matters: the deck and the
 * chests are parsed against the ships, and the timers against the chests. Load and Current hand
 * out references into `current`, so Load, Set and Reset change or end what those references show.
 */
#include "game/content/Content.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "game/chests/ChestRoll.h"
#include "game/chests/ChestsTimerConfig.h"
#include "game/content/ContentBounds.h"
#include "game/content/ContentReader.h"

#ifndef TIDEBREAK_SOURCE_DIR
// Without a definition from the build, the source tree is taken to be the working directory.
#define TIDEBREAK_SOURCE_DIR "."
#endif

namespace game {

namespace {

using json = nlohmann::json;
using namespace bounds;
using ShipList = std::vector<std::shared_ptr<ShipDefinition>>;

// ships.json: the cards, and what each carries into battle.
struct ShipsFile {
    // Cards and weapons come out of one parse, so a fallback replaces both together and their ids
    // still match.
    ShipList ships;
    std::map<std::string, TierLoadouts> weapons;
};

// Empty until the first Load or Set. Assigning over a held value changes it in place, so a
// reference from Current() then shows the new content; after Reset such a reference is dangling.
std::optional<GameContent> current;

// Turns a syntax error into a reader error instead of an exception, so the caller can go on to the
// built-in text. An empty text is a syntax error too.
std::optional<json> Parse(const std::string& text, ContentReader& reader) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        reader.FileError(fmt::format("not valid JSON ({})", e.what()));
        return std::nullopt;
    }
}

std::optional<json> ReadFile(const std::filesystem::path& file, ContentReader& reader) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reader.FileError(fmt::format("cannot be read (looked for {})", file.string()));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto root = Parse(text.str(), reader);
    // The parsers look fields up by name, so a valid JSON array or number at the top is refused
    // here.
    if (root && !root->is_object()) {
        reader.FileError("the top level must be an object");
        return std::nullopt;
    }
    return root;
}

// Problems are gathered in the reader rather than ending the parse, so one run reports as many as
// it can. The returned lists may therefore hold half-read ships, and LoadFile drops them unless
// the reader is Ok.
ShipsFile ParseShips(const json& root, ContentReader& r) {
    ShipsFile file;
    ShipList& ships = file.ships;
    const json* list = r.Array(root, "ships");
    if (!list) return file;
    std::set<std::string> ids;
    bool anyDefault = false;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        // The index labels a problem with the id itself; once the id is known, it joins the label
        // for the remaining fields.
        r.SetEntry(fmt::format("ships[{}]", i));
        auto ship = std::make_shared<ShipDefinition>();
        ship->ID = r.String(entry, "id");
        if (!ship->ID.empty()) {
            r.SetEntry(fmt::format("ships[{}] \"{}\"", i, ship->ID));
            if (!ids.insert(ship->ID).second) r.Error("id", "the same id is used twice");
        }
        ship->Name = r.String(entry, "name");
        ship->Description = r.String(entry, "description", "", true);
        ship->Rarity = r.ReadRarity(entry, "rarity");
        ship->IsDefault = r.Bool(entry, "isDefault", false);
        ship->SetMinLevelRequired(r.Int(entry, "minLevelRequired", 0, 0, 1000));
        ship->RemoveFromChests = r.Bool(entry, "removeFromChests", false);
        ship->Icon = r.String(entry, "icon", "", true);
        ship->ReadBattleFields(entry, r);
        // Keyed by id, so a repeated id would overwrite the earlier ship's weapons; the duplicate
        // error above keeps such a file from being used.
        file.weapons[ship->ID] = ReadTierLoadouts(entry, r);
        anyDefault = anyDefault || ship->IsDefault;
        ships.push_back(std::move(ship));
    }
    // Clears the entry label, so the checks below are not reported against the last ship.
    r.SetEntry("");
    if (list->empty()) r.Error("ships", "must hold at least one ship");
    if (!list->empty() && !anyDefault)
        r.Error("ships", "no ship has \"isDefault\": true, so a new player would own no card");
    return file;
}

std::shared_ptr<DeckGlobalConfig> ParseDeck(const json& root, const ShipList& ships,
                                            ContentReader& r) {
    auto deck = std::make_shared<DeckGlobalConfig>();
    deck->MaxSelectedCards = r.Int(root, "maxSelectedCards", 3, 1, 8);
    deck->MaxLevel = r.Int(root, "maxLevel", std::nullopt, 1, 100);
    deck->_levelsCost = r.IntList(root, "levelsCost", 0, kMaxCoinsPerStep);
    deck->_levelsCards = r.IntList(root, "levelsCards", 1, kMaxCardsPerStep);
    deck->_levelsXPGiven = r.IntList(root, "levelsXPGiven", 0, kMaxXPPerStep);
    // The upper limit is the maxLevel read above, so that field has to come first: with maxLevel
    // 10, a start level of 11 is an error.
    deck->_startLevelPerRarity = r.IntList(root, "startLevelPerRarity", 0, deck->MaxLevel);
    deck->CardsRVReduction = r.Float(root, "cardsRVReduction", 0.75f, 0, 1);
    deck->SoftRVReduction = r.Float(root, "softRVReduction", 0.75f, 0, 1);
    // Copies the pointers, not the ships, so the deck and GameContent::Ships share the same card
    // objects.
    deck->_configs.assign(ships.begin(), ships.end());
    return deck;
}

// Reads one chest kind. Forced loot is resolved against the two currencies and the ship list, so
// both must be read before any chest; `global` must already hold its currency configs, as their
// ids are compared without a null check.
std::shared_ptr<ChestConfig> ParseChest(const json& entry, const ChestsGlobalConfig& global,
                                        const ShipList& ships, ContentReader& r) {
    auto chest = std::make_shared<ChestConfig>();
    chest->ID = r.String(entry, "id");
    chest->Name = r.String(entry, "name");
    chest->CanIncreaseRarity = r.Bool(entry, "canIncreaseRarity", true);

    if (const json* forced = r.Array(entry, "forcedLoot", false)) {
        for (size_t i = 0; i < forced->size(); ++i) {
            const json& loot = (*forced)[i];
            const std::string field = fmt::format("forcedLoot[{}]", i);
            ChestLoot::Loot item;
            const std::string id = r.String(loot, "item");
            item.Amount = r.Int(loot, "amount", std::nullopt, 1, kMaxLootAmount);
            // Currencies are tried before ships, so a ship sharing a currency's id could not be
            // given as loot. The match is exact, unlike chest ids, which ignore letter case.
            if (id == global.SoftConfig->ID) {
                item.Config = global.SoftConfig;
            } else if (id == global.HardConfig->ID) {
                item.Config = global.HardConfig;
            } else {
                for (const auto& ship : ships) {
                    if (ship->ID == id) item.Config = ship;
                }
                if (!item.Config && !id.empty())
                    r.Error(field, fmt::format("\"{}\" is neither a currency nor a ship id", id));
            }
            // The cast gives null for a currency or an unknown id. A card's rarity thus defaults
            // to its own, anything else to Common.
            auto card = std::dynamic_pointer_cast<DeckCardExampleConfig>(item.Config);
            item.Rarity = r.ReadRarity(loot, "rarity", card ? card->Rarity : Rarity::Common);
            if (item.Config) chest->ForcedLoot.push_back(std::move(item));
        }
    }
    // Judged by the loot that resolved, not by the field being present: an empty forcedLoot list
    // still leaves the chest rolling, so its curves are required.
    const bool rolled = chest->ForcedLoot.empty();
    // A chest with forced loot rolls nothing, so its curves may be left out.
    if (rolled || entry.contains("cardAmountCurve"))
        chest->CardAmountCurve =
            r.ReadCurve(entry, "cardAmountCurve", kMaxCurveLevel, 0, kMaxCardsPerChest);
    if (rolled || entry.contains("softAmountCurve"))
        chest->SoftAmountCurve =
            r.ReadCurve(entry, "softAmountCurve", kMaxCurveLevel, 0, kMaxCoinsPerChest);
    // Equal values are accepted and give a fixed amount. Since both default to 0, a minHard of 5
    // with maxHard left out is reported as 0 below 5.
    chest->MinHard = r.Int(entry, "minHard", 0, 0, kMaxGemsPerChest);
    chest->MaxHard = r.Int(entry, "maxHard", 0, 0, kMaxGemsPerChest);
    if (chest->MaxHard < chest->MinHard)
        r.Error("maxHard", fmt::format("{} is below minHard {}", chest->MaxHard, chest->MinHard));
    chest->DifferentCardsCount =
        r.Int(entry, "differentCardsCount", 0, 0, static_cast<int>(kMaxLootsPerChest));
    bool givesCards = false;
    // One curve key of 1 or more is enough to count as giving cards; a curve whose keys all stay
    // below 1, such as 0 and 0.5, does not require a card count.
    for (const auto& key : chest->CardAmountCurve.Keys()) givesCards = givesCards || key.Value >= 1;
    if (rolled && givesCards && chest->DifferentCardsCount < 1)
        r.Error("differentCardsCount", "must be at least 1 for a chest that gives cards");
    chest->IconClosed = r.String(entry, "iconClosed", "", true);
    chest->IconOpened = r.String(entry, "iconOpened", "", true);
    if (const json* forced = r.Array(entry, "forcedRarities", false)) {
        for (const auto& share : *forced) {
            ChestConfig::ForcedRarity item;
            item.Rarity = r.ReadRarity(share, "rarity");
            // A fraction from 0 to 1 in spite of the name: a quarter is written 0.25, and 25 is
            // refused.
            item.percent = r.Float(share, "percent", std::nullopt, 0, 1);
            chest->ForcedRarities.push_back(item);
        }
    }
    chest->CanRVMore = r.Bool(entry, "canRVMore", false);
    chest->Duration = r.Float(entry, "duration", 0, 0, kMaxChestMinutes);
    return chest;
}

std::shared_ptr<ChestsGlobalConfig> ParseChests(const json& root, const ShipList& ships,
                                                ContentReader& r) {
    auto chests = std::make_shared<ChestsGlobalConfig>();
    // Both configs exist before anything is read, so the id checks and ParseChest can use them
    // even when softItem or hardItem is missing.
    chests->SoftConfig = std::make_shared<SoftItemConfig>();
    chests->HardConfig = std::make_shared<HardItemConfig>();
    r.SetEntry("softItem");
    if (const json* soft = r.Object(root, "softItem")) {
        chests->SoftConfig->ID = r.String(*soft, "id");
        chests->SoftConfig->Name = r.String(*soft, "name");
        chests->SoftConfig->Icon = r.String(*soft, "icon", "", true);
    }
    r.SetEntry("hardItem");
    if (const json* hard = r.Object(root, "hardItem")) {
        chests->HardConfig->ID = r.String(*hard, "id");
        chests->HardConfig->Name = r.String(*hard, "name");
        chests->HardConfig->Icon = r.String(*hard, "icon", "", true);
    }
    r.SetEntry("");
    // ParseChest tells the currencies apart by id and tests the soft one first, so with equal ids
    // hard currency could not be reached.
    if (!chests->SoftConfig->ID.empty() && chests->SoftConfig->ID == chests->HardConfig->ID)
        r.Error("hardItem", "the two currencies need different ids");
    chests->SoftIcon = chests->SoftConfig->Icon;
    chests->HardIcon = chests->HardConfig->Icon;
    chests->_lootUpgradePercent = r.Float(root, "lootUpgradePercent", std::nullopt, 0, 1);
    chests->_chestDelay = r.Int(root, "chestDelay", 2, 0, 100000);
    chests->_firstChestLevel = r.Int(root, "firstChestLevel", 7, 0, 100000);

    std::set<std::string> ids;
    if (const json* list = r.Array(root, "chests")) {
        for (size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            r.SetEntry(fmt::format("chests[{}]", i));
            // The label is wanted before ParseChest reads the id, so the raw value is tested
            // first: operator[] on a const json must not be given a missing key, and get would
            // throw on a value that is not a string.
            if (entry.is_object() && entry.contains("id") && entry["id"].is_string())
                r.SetEntry(fmt::format("chests[{}] \"{}\"", i, entry["id"].get<std::string>()));
            auto chest = ParseChest(entry, *chests, ships, r);
            // The set holds lower-case ids, so "Gold" and "gold" clash here just as they would be
            // the same chest to findChest.
            if (!chest->ID.empty() && !ids.insert(ToLower(chest->ID)).second)
                r.Error("id", "the same id is used twice (ids ignore letter case)");
            chests->_configs.push_back(std::move(chest));
        }
        r.SetEntry("");
        if (list->empty()) r.Error("chests", "must hold at least one chest");
    }
    // Resolves a root field to a chest already in the list, so it runs after the loop above. An
    // unknown id is reported and gives null.
    auto findChest = [&](const char* field) -> std::shared_ptr<ChestConfig> {
        const std::string id = r.String(root, field);
        for (const auto& chest : chests->_configs) {
            if (ToLower(chest->ID) == ToLower(id)) return chest;
        }
        if (!id.empty()) r.Error(field, fmt::format("no chest has the id \"{}\"", id));
        return nullptr;
    };
    chests->_defaultChest = findChest("defaultChest");
    chests->_freeChest = findChest("freeChest");
    return chests;
}

// The timed chest slots; every chest of the two cycles must be a chest kind of chests.json.
std::shared_ptr<ChestsTimerConfig> ParseChestTimers(const json& root,
                                                    const ChestsGlobalConfig& chests,
                                                    ContentReader& r) {
    auto timers = std::make_shared<ChestsTimerConfig>();
    timers->_maxChests = r.Int(root, "maxChests", std::nullopt, 1, 12);
    timers->_hardCurrencyPerHour = r.Int(root, "hardCurrencyPerHour", 0, 0, 100000);
    timers->_rvMinutesSkipped = r.Int(root, "rvMinutesSkipped", 0, 0, 100000);
    // Reads a list of chest ids in file order and keeps repeats, so a cycle may name one chest
    // several times. An element that is not a non-empty string is reported and skipped; an unknown
    // id is reported but still added, which does no harm as the error already rules the file out.
    auto readCycle = [&](const char* field, bool required) {
        std::vector<std::string> ids;
        const json* list = r.Array(root, field, required);
        if (!list) return ids;
        for (size_t i = 0; i < list->size(); ++i) {
            const json& id = (*list)[i];
            const std::string where = fmt::format("{}[{}]", field, i);
            if (!id.is_string() || id.get<std::string>().empty()) {
                r.Error(where, "must be a chest id");
                continue;
            }
            bool known = false;
            for (const auto& chest : chests._configs)
                known = known || (chest && ToLower(chest->ID) == ToLower(id.get<std::string>()));
            if (!known)
                r.Error(where, fmt::format("no chest of chests.json has the id \"{}\"",
                                           id.get<std::string>()));
            ids.push_back(id.get<std::string>());
        }
        return ids;
    };
    timers->_initialCycle = readCycle("initialCycle", false);
    timers->_recurringCycle = readCycle("recurringCycle", true);
    // Also catches a list whose elements were all skipped, not just one written as empty.
    if (timers->_recurringCycle.empty()) r.Error("recurringCycle", "must name at least one chest");
    return timers;
}

std::shared_ptr<XPGlobalConfig> ParseXP(const json& root, ContentReader& r) {
    auto xp = std::make_shared<XPGlobalConfig>();
    // The lower limit of 1 refuses a level that needs no XP.
    xp->_xpForNextLevel = r.IntList(root, "xpForNextLevel", 1, kMaxXPPerLevel);
    return xp;
}

// Reads one file with `parse`; on any problem the built-in text stands in for the whole file.
template <class Parser>
auto LoadFile(const std::filesystem::path& dir, const std::string& name, GameContent& content,
              Parser parse) {
    // Each attempt has its own reader, so errors in the authored file do not count against the
    // built-in text.
    ContentReader reader(name);
    auto root = ReadFile(dir / name, reader);
    if (root) {
        auto result = parse(*root, reader);
        // The result is used only if the whole parse was free of errors; otherwise it is dropped,
        // even if a single field was wrong.
        if (reader.Ok()) return result;
    }

    // Ok, Errors and FallbackFiles are shared by all the LoadFile calls on this content, so they
    // add up over the files.
    content.Ok = false;
    for (const auto& error : reader.Errors()) content.Errors.push_back(error);
    content.FallbackFiles.push_back(name);
    ContentReader builtIn(name + " (built-in)");
    auto fallbackRoot = Parse(Content::FallbackText(name), builtIn);
    // If even the built-in text does not parse, an empty object goes through the parser. The
    // pointer-returning parsers create their object first, so callers can use the result without a
    // null check.
    auto fallback = parse(fallbackRoot ? *fallbackRoot : json::object(), builtIn);
    for (const auto& error : builtIn.Errors()) content.Errors.push_back(error);
    return fallback;
}

}  // namespace

// Exact, case-sensitive search in file order; null when no ship has the id.
std::shared_ptr<ShipDefinition> GameContent::FindShip(const std::string& id) const {
    for (const auto& ship : Ships) {
        if (ship->ID == id) return ship;
    }
    return nullptr;
}

const WeaponLoadout& GameContent::WeaponsFor(const ShipDefinition& ship, int tier) const {
    // Lives for the whole program, so the empty loadout can be returned by reference. The other
    // references point into Weapons and last only as long as this content does.
    static const WeaponLoadout kNone;
    const auto it = Weapons.find(ship.ID);
    return it == Weapons.end() ? kNone : it->second.ForTier(tier);
}

std::filesystem::path Content::ResolveDir() {
    // A variable set to an empty string counts as unset. Any other value is taken as it is,
    // without testing that the folder exists; a wrong path shows up as files that cannot be read.
    if (const char* env = std::getenv("TIDEBREAK_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    // This link exists on Linux; where it cannot be read, ec is set and the source tree is used.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Goes up twice, from the executable to its folder and on to that folder's parent:
        // /opt/game/bin/game looks for /opt/game/content.
        const auto beside = exe.parent_path().parent_path() / "content";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return SourceContentDir();
}

std::filesystem::path Content::SourceContentDir() {
    return std::filesystem::path(TIDEBREAK_SOURCE_DIR) / "content";
}

GameContent Content::LoadFrom(const std::filesystem::path& dir) {
    GameContent content;
    ShipsFile ships = LoadFile(dir, "ships.json", content, ParseShips);
    // Must be in place before the next loads, whose lambdas read content.Ships. If ships.json fell
    // back, the other files are checked against the built-in ships, so forced loot naming an
    // authored ship may then fail too.
    content.Ships = std::move(ships.ships);
    content.Weapons = std::move(ships.weapons);
    content.Deck = LoadFile(dir, "deck.json", content, [&](const json& root, ContentReader& r) {
        return ParseDeck(root, content.Ships, r);
    });
    // Cards or their economy from the built-in defaults: the deck must not rewrite stored slots.
    content.Deck->IsFallback = !content.FallbackFiles.empty();
    // Loaded after IsFallback is set, because that flag tests the whole FallbackFiles list and
    // should reflect only ships.json and deck.json. Moving the line above further down would let a
    // bad chests.json or xp.json mark the deck as well.
    content.Chests = LoadFile(dir, "chests.json", content, [&](const json& root, ContentReader& r) {
        return ParseChests(root, content.Ships, r);
    });
    content.XP = LoadFile(dir, "xp.json", content, ParseXP);
    // The ids are checked against the chests actually in use, so when chests.json fell back, a
    // cycle naming an authored chest can push this file to its defaults too.
    content.ChestTimers =
        LoadFile(dir, "chest_timers.json", content, [&](const json& root, ContentReader& r) {
            return ParseChestTimers(root, *content.Chests, r);
        });
    return content;
}

const GameContent& Content::Load(const std::filesystem::path& dir) {
    const auto from = dir.empty() ? ResolveDir() : dir;
    // Built in a local first, so `current` keeps the earlier content until the new one is
    // complete.
    GameContent content = LoadFrom(from);
    // Logged even when files fell back; the error lines that follow tell which ones.
    eng::Log::Info(fmt::format("Content read from {}", from.string()));
    for (const auto& error : content.Errors) eng::Log::Error("Content: " + error);
    for (const auto& file : content.FallbackFiles)
        eng::Log::Error(
            fmt::format("Content: {} was not used; its built-in defaults stand in", file));
    current = std::move(content);
    return *current;
}

const GameContent& Content::Current() {
    // Reads from disk on first use and again after a Reset; content installed through Set is
    // returned without touching any file.
    if (!current) Load();
    return *current;
}

// Installs content as given, without checking it or logging its Errors.
void Content::Set(GameContent content) {
    current = std::move(content);
}

// The next Current() loads afresh. Objects held elsewhere through their shared_ptr live on, but
// plain references into the old content do not.
void Content::Reset() {
    current.reset();
}

}  // namespace game
