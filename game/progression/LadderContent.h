#pragma once
// content/ladder.json: the crown river's length and its milestone track.
//   {"maxWins": 100, "milestones": [{"id": "crown_10", "requiredWins": 10,
//                                    "card": "iron_ram", "coins": 50}, ...]}
// Checked whole like the other content files: any problem is logged with the entry and field, and
// the built-in track stands in for the whole file.
#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct MilestoneDefinition {
    std::string id;  // suffix of its store key "reward_" + id: never rename a shipped id
    int requiredWins = 10;
    std::string card;  // ship card id, or empty
    int coins = 0;
};

struct LadderContent {
    int maxWins = 100;
    std::vector<MilestoneDefinition> milestones;  // by rising requiredWins
    bool Ok = true;
    bool IsFallback = false;
    std::vector<std::string> Errors;

    // Read from text; `shipIds` are the card ids a reward may name.
    static LadderContent Parse(const std::string& text, const std::vector<std::string>& shipIds);
    // Reads `dir`/ladder.json against the current ship cards (built-in track on any problem).
    static LadderContent LoadFrom(const std::filesystem::path& dir);
    // The game's track: read on first use from the content folder, problems logged.
    static const LadderContent& Current();
    static void Set(LadderContent content);
    static void Reset();
    static const char* FallbackText();
};

}  // namespace game
