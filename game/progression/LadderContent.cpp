/*
 * Loads the milestone track from JSON and keeps one copy for the game. Current fills that copy on
 * first use through LoadFrom, which reads the file and passes its text to Parse; a ContentReader
 * gathers the problems on the way. One error is enough to discard the whole file in favour of the
 * built-in text, which goes through the same parser.
 */
#include "game/progression/LadderContent.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "game/content/Content.h"
#include "game/content/ContentReader.h"

namespace game {

namespace {

using json = nlohmann::json;
constexpr const char* kFile = "ladder.json";

std::optional<LadderContent> current;

// Only starter cards, so the track works even when ships.json itself fell back.
const char* kFallback = R"({
  "maxWins": 100,
  "milestones": [
    {"id": "crown_10", "requiredWins": 10, "coins": 100},
    {"id": "crown_25", "requiredWins": 25, "coins": 200},
    {"id": "crown_50", "requiredWins": 50, "coins": 400},
    {"id": "crown_75", "requiredWins": 75, "coins": 600},
    {"id": "crown_100", "requiredWins": 100, "coins": 1000}
  ]
})";

// Goes on after a bad entry, so one pass can report problems from the whole list.
void Read(const json& root, const std::vector<std::string>& shipIds, ContentReader& r,
          LadderContent& out) {
    // Read before the milestones because it is the upper limit for each requiredWins.
    out.maxWins = r.Int(root, "maxWins", std::nullopt, 1, 100000);
    const json* list = r.Array(root, "milestones");
    if (!list) return;
    std::set<std::string> ids;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        // The index alone labels the entry until its id is known; after that, messages show both.
        r.SetEntry(fmt::format("milestones[{}]", i));
        MilestoneDefinition m;
        m.id = r.String(entry, "id");
        if (!m.id.empty()) {
            r.SetEntry(fmt::format("milestones[{}] \"{}\"", i, m.id));
            if (!ids.insert(m.id).second) r.Error("id", "the same id is used twice");
        }
        m.requiredWins = r.Int(entry, "requiredWins", std::nullopt, 1, out.maxWins);
        m.card = r.String(entry, "card", "", true);
        if (!m.card.empty() && std::find(shipIds.begin(), shipIds.end(), m.card) == shipIds.end())
            r.Error("card", fmt::format("\"{}\" is not a ship card id", m.card));
        m.coins = r.Int(entry, "coins", 0, 0, 1000000);
        // Coins default to 0, so an entry that leaves out both card and coins ends up here.
        if (m.card.empty() && m.coins == 0) r.Error("", "grants neither a card nor coins");
        // Equal values pass: 10 followed by 10 is accepted, 25 followed by 10 is an error.
        if (!out.milestones.empty() && m.requiredWins < out.milestones.back().requiredWins)
            r.Error("requiredWins", "must not be lower than the milestone before it");
        out.milestones.push_back(std::move(m));
    }
    r.SetEntry("");
}

// Problems go into the reader, not into the result, so an early return gives a default track that
// looks fine by itself. Parse copies the reader's errors and verdict over it.
LadderContent ParseChecked(const std::string& text, const std::vector<std::string>& shipIds,
                           ContentReader& r) {
    LadderContent out;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        r.FileError(fmt::format("not valid JSON ({})", e.what()));
        return out;
    }
    if (!root.is_object()) {
        r.FileError("the top level must be an object");
        return out;
    }
    Read(root, shipIds, r, out);
    return out;
}

}  // namespace

const char* LadderContent::FallbackText() {
    return kFallback;
}

LadderContent LadderContent::Parse(const std::string& text,
                                   const std::vector<std::string>& shipIds) {
    ContentReader reader(kFile);
    LadderContent out = ParseChecked(text, shipIds, reader);
    out.Errors = reader.Errors();
    out.Ok = reader.Ok();
    return out;
}

LadderContent LadderContent::LoadFrom(const std::filesystem::path& dir) {
    std::vector<std::string> shipIds;
    for (const auto& ship : Content::Current().Ships) shipIds.push_back(ship->ID);
    std::string text;
    std::vector<std::string> errors;
    std::ifstream in(dir / kFile, std::ios::binary);
    if (in) {
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    } else {
        errors.push_back(
            fmt::format("{}: cannot be read (looked for {})", kFile, (dir / kFile).string()));
    }
    LadderContent read = errors.empty() ? Parse(text, shipIds) : LadderContent{};
    errors.insert(errors.end(), read.Errors.begin(), read.Errors.end());
    if (errors.empty()) return read;
    // The built-in track names no cards, so it does not depend on which ship ids are loaded.
    LadderContent fallback = Parse(kFallback, shipIds);
    // Parse has just set Ok from the built-in text. It is turned off again, and the file's own
    // errors are put in, so the caller can tell that the file was rejected.
    fallback.Ok = false;
    fallback.IsFallback = true;
    fallback.Errors = std::move(errors);
    return fallback;
}

// The reference points into the shared copy. Set changes what it shows and Reset ends its life, so
// do not hold it across either call.
const LadderContent& LadderContent::Current() {
    if (!current) {
        LadderContent loaded = LoadFrom(Content::ResolveDir());
        for (const auto& error : loaded.Errors) eng::Log::Error("Content: " + error);
        if (loaded.IsFallback)
            eng::Log::Error(
                fmt::format("Content: {} was not used; its built-in defaults stand in", kFile));
        current = std::move(loaded);
    }
    return *current;
}

// Takes the content as given, without checks, and keeps Current from reading the file.
void LadderContent::Set(LadderContent content) {
    current = std::move(content);
}

// The next call to Current loads the file again and logs its problems anew.
void LadderContent::Reset() {
    current.reset();
}

}  // namespace game
