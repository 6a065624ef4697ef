#include "game/art/ShipStyle.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "game/art/Palette.h"

namespace game::art {

namespace p = palette;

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

const std::vector<HullStyle>& ShipStyles::Builtin() {
    static const std::vector<HullStyle> styles = [] {
        std::vector<HullStyle> s;
        HullStyle sloop;
        sloop.name = "sloop";
        sloop.length = 0.86f;
        sloop.beam = 0.4f;
        sloop.bowSharpness = 1.25f;
        sloop.sternWidth = 0.6f;
        sloop.weapon = ShipWeapon::Ram;
        sloop.rig = SailRig::Lateen;
        sloop.maxMasts = 2;
        s.push_back(sloop);

        HullStyle archer;
        archer.name = "archer";
        archer.length = 0.9f;
        archer.beam = 0.46f;
        archer.bowSharpness = 0.95f;
        archer.wood = p::FromRgb(0x7A4A2A);
        archer.deck = p::FromRgb(0xE0B47C);
        archer.weapon = ShipWeapon::Archers;
        archer.maxMasts = 2;
        s.push_back(archer);

        HullStyle bomber;
        bomber.name = "bomber";
        bomber.length = 0.88f;
        bomber.beam = 0.54f;
        bomber.bowSharpness = 0.6f;
        bomber.sternWidth = 0.85f;
        bomber.wood = p::FromRgb(0x6A4530);
        bomber.deck = p::FromRgb(0xC79A6B);
        bomber.weapon = ShipWeapon::Mortar;
        bomber.maxMasts = 2;
        s.push_back(bomber);

        HullStyle broadside;
        broadside.name = "broadside";
        broadside.length = 1.0f;
        broadside.beam = 0.5f;
        broadside.bowSharpness = 0.85f;
        broadside.sternWidth = 0.8f;
        broadside.wood = p::FromRgb(0x834B27);
        broadside.weapon = ShipWeapon::Broadside;
        broadside.maxMasts = 3;
        s.push_back(broadside);

        HullStyle sniper;
        sniper.name = "sniper";
        sniper.length = 0.95f;
        sniper.beam = 0.42f;
        sniper.bowSharpness = 1.1f;
        sniper.sternWidth = 0.7f;
        sniper.wood = p::FromRgb(0x5C3A28);
        sniper.deck = p::FromRgb(0xCFA77A);
        sniper.weapon = ShipWeapon::Turret;
        sniper.maxMasts = 2;
        s.push_back(sniper);

        HullStyle shock;
        shock.name = "shockwave";
        shock.length = 0.9f;
        shock.beam = 0.52f;
        shock.bowSharpness = 0.7f;
        shock.sternWidth = 0.8f;
        shock.wood = p::FromRgb(0x4F4660);
        shock.deck = p::FromRgb(0xB9A88E);
        shock.weapon = ShipWeapon::Shockwave;
        shock.maxMasts = 2;
        s.push_back(shock);
        return s;
    }();
    return styles;
}

std::optional<HullStyle> ShipStyles::Find(std::string_view name) {
    for (const auto& s : Builtin()) {
        if (s.name == name) return s;
    }
    return std::nullopt;
}

HullStyle ShipStyles::Guess(std::string_view idOrName) {
    std::string lower(idOrName);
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
    HullStyle style = *ShipStyles::Find("sloop");
    if (!json.is_object()) return style;
    if (auto it = json.find("base"); it != json.end() && it->is_string()) {
        if (auto base = ShipStyles::Find(it->get<std::string>())) style = *base;
    }
    auto number = [&json](const char* key, float& field, float lo, float hi) {
        auto it = json.find(key);
        if (it != json.end() && it->is_number()) field = std::clamp(it->get<float>(), lo, hi);
    };
    auto colour = [&json](const char* key, eng::Color& field) {
        auto it = json.find(key);
        if (it != json.end() && it->is_string())
            field = eng::Color::FromHex(it->get<std::string>(), field);
    };
    if (auto it = json.find("name"); it != json.end() && it->is_string())
        style.name = it->get<std::string>();
    number("length", style.length, 0.4f, 1.0f);
    number("beam", style.beam, 0.2f, 0.6f);
    number("bowSharpness", style.bowSharpness, 0.4f, 1.6f);
    number("sternWidth", style.sternWidth, 0.3f, 1.0f);
    colour("wood", style.wood);
    colour("deck", style.deck);
    if (auto it = json.find("maxMasts"); it != json.end() && it->is_number_integer())
        style.maxMasts = std::clamp(it->get<int>(), 1, 3);
    if (auto it = json.find("weapon"); it != json.end() && it->is_string()) {
        static const std::pair<const char*, ShipWeapon> names[] = {
            {"ram", ShipWeapon::Ram},       {"archers", ShipWeapon::Archers},
            {"mortar", ShipWeapon::Mortar}, {"broadside", ShipWeapon::Broadside},
            {"turret", ShipWeapon::Turret}, {"shockwave", ShipWeapon::Shockwave}};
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
