/*
 * Holds the table of built-in hull styles and the ways to get one: by exact name, by guessing from
 * words in an id, or by reading JSON over a base. Find searches the table and returns a copy, so
 * callers can change the result freely. Guess and FromJson both build on Find and dereference some
 * of its results unchecked, so the names they mention must stay in the table.
 */
#include "game/art/ShipStyle.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "game/art/Palette.h"

namespace game::art {

namespace p = palette;

// The result becomes part of the image names built by DrawShip and DrawSideBadge, so changing a
// word here renames those images.
const char* SideName(ArtSide side) {
    switch (side) {
        case ArtSide::Ally:
            return "ally";
        case ArtSide::Enemy:
            return "enemy";
        default:
            return "neutral";
    }
}

// The table is built on the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<HullStyle>& ShipStyles::Builtin() {
    // Fields left out keep HullStyle's defaults.
    static const std::vector<HullStyle> styles = {
        {.name = "sloop",
         .length = 0.86f,
         .beam = 0.4f,
         .bowSharpness = 1.25f,
         .sternWidth = 0.6f,
         .weapon = ShipWeapon::Ram,
         .rig = SailRig::Lateen,
         .maxMasts = 2},
        {.name = "archer",
         .length = 0.9f,
         .beam = 0.46f,
         .bowSharpness = 0.95f,
         .wood = p::FromRgb(0x7A4A2A),
         .deck = p::FromRgb(0xE0B47C),
         .weapon = ShipWeapon::Archers,
         .maxMasts = 2},
        {.name = "bomber",
         .length = 0.88f,
         .beam = 0.54f,
         .bowSharpness = 0.6f,
         .sternWidth = 0.85f,
         .wood = p::FromRgb(0x6A4530),
         .deck = p::FromRgb(0xC79A6B),
         .weapon = ShipWeapon::Mortar,
         .maxMasts = 2},
        {.name = "broadside",
         .length = 1.0f,
         .beam = 0.5f,
         .bowSharpness = 0.85f,
         .sternWidth = 0.8f,
         .wood = p::FromRgb(0x834B27),
         .weapon = ShipWeapon::Broadside,
         .maxMasts = 3},
        {.name = "sniper",
         .length = 0.95f,
         .beam = 0.42f,
         .bowSharpness = 1.1f,
         .sternWidth = 0.7f,
         .wood = p::FromRgb(0x5C3A28),
         .deck = p::FromRgb(0xCFA77A),
         .weapon = ShipWeapon::Turret,
         .maxMasts = 2},
        {.name = "shockwave",
         .length = 0.9f,
         .beam = 0.52f,
         .bowSharpness = 0.7f,
         .sternWidth = 0.8f,
         .wood = p::FromRgb(0x4F4660),
         .deck = p::FromRgb(0xB9A88E),
         .weapon = ShipWeapon::Shockwave,
         .maxMasts = 2},
    };
    return styles;
}

// The match is exact and case-sensitive, and an unknown name gives an empty optional.
std::optional<HullStyle> ShipStyles::Find(std::string_view name) {
    for (const auto& s : Builtin()) {
        if (s.name == name) return s;
    }
    return std::nullopt;
}

HullStyle ShipStyles::Guess(std::string_view idOrName) {
    std::string lower(idOrName);
    // Lets the lowercase hints match any capitalisation. The lambda takes unsigned char because
    // tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Hint {
        const char* word;
        const char* style;
    };
    // Checked in order: "cannon" alone means broadside, a sniper or turret word wins over it.
    static const Hint hints[] = {
        {"shock", "shockwave"},  {"pulse", "shockwave"},   {"wave", "shockwave"},
        {"bomb", "bomber"},      {"mortar", "bomber"},     {"arrow", "archer"},
        {"archer", "archer"},    {"bow", "archer"},        {"sniper", "sniper"},
        {"turret", "sniper"},    {"aim", "sniper"},        {"broad", "broadside"},
        {"cannon", "broadside"}, {"galleon", "broadside"}, {"ram", "sloop"},
    };
    for (const auto& h : hints) {
        if (lower.find(h.word) != std::string::npos) return *Find(h.style);
    }
    return *Find("sloop");
}

HullStyle HullStyle::FromJson(const nlohmann::json& json) {
    // Starting from the sloop, not from a default HullStyle, matters: an empty object yields a
    // lateen rig and two masts, where the struct's defaults are square and three.
    HullStyle style = *ShipStyles::Find("sloop");
    if (!json.is_object()) return style;
    // Has to run before the other fields are read, since it replaces the whole style. An unknown
    // base leaves the sloop in place.
    if (auto it = json.find("base"); it != json.end() && it->is_string()) {
        if (auto base = ShipStyles::Find(it->get<std::string>())) style = *base;
    }
    // A missing or non-numeric value leaves the field alone, and others are clamped: a beam of 0.9
    // becomes 0.6.
    auto number = [&json](const char* key, float& field, float lo, float hi) {
        auto it = json.find(key);
        if (it != json.end() && it->is_number()) field = std::clamp(it->get<float>(), lo, hi);
    };
    auto colour = [&json](const char* key, eng::Color& field) {
        auto it = json.find(key);
        if (it != json.end() && it->is_string())
            field = eng::Color::FromHex(it->get<std::string>(), field);
    };
    // Without a name of its own the style keeps the base's, which DrawShip then uses in the image
    // name.
    if (auto it = json.find("name"); it != json.end() && it->is_string())
        style.name = it->get<std::string>();
    number("length", style.length, 0.4f, 1.0f);
    number("beam", style.beam, 0.2f, 0.6f);
    number("bowSharpness", style.bowSharpness, 0.4f, 1.6f);
    number("sternWidth", style.sternWidth, 0.3f, 1.0f);
    colour("wood", style.wood);
    colour("deck", style.deck);
    // Only whole numbers count: 2.5 is ignored, while 7 becomes 3.
    if (auto it = json.find("maxMasts"); it != json.end() && it->is_number_integer())
        style.maxMasts = std::clamp(it->get<int>(), 1, 3);
    if (auto it = json.find("weapon"); it != json.end() && it->is_string()) {
        static const std::pair<const char*, ShipWeapon> names[] = {
            {"ram", ShipWeapon::Ram},       {"archers", ShipWeapon::Archers},
            {"mortar", ShipWeapon::Mortar}, {"broadside", ShipWeapon::Broadside},
            {"turret", ShipWeapon::Turret}, {"shockwave", ShipWeapon::Shockwave}};
        // These words name weapons, not styles, so "archers" is accepted here and "archer" is not.
        // When nothing matches, the base's weapon stays.
        for (auto& [n, w] : names) {
            if (*it == n) style.weapon = w;
        }
    }
    if (auto it = json.find("rig"); it != json.end() && it->is_string()) {
        if (*it == "square") style.rig = SailRig::Square;
        if (*it == "lateen") style.rig = SailRig::Lateen;
    }
    return style;
}

}  // namespace game::art
