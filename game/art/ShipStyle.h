#pragma once
// How a ship looks, as data: hull proportions, wood, the kind of weapon on deck and the rigging.
// Any ship card can get art from a style; the built-in ones cover the fleet's kinds, and content
// can describe its own in JSON ({"base": "broadside", "beam": 0.5, ...}).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game::art {

enum class ShipWeapon { Ram, Archers, Mortar, Broadside, Turret, Shockwave };
enum class SailRig { Square, Lateen };
enum class ArtSide { Ally, Enemy, Neutral };

const char* SideName(ArtSide side);  // "ally", "enemy", "neutral"

struct HullStyle {
    std::string name = "sloop";
    float length = 1.0f;        // of the picture's height at tier 3
    float beam = 0.36f;         // width over length
    float bowSharpness = 1.0f;  // 0.5 round … 1.4 needle
    float sternWidth = 0.72f;   // stern width over beam
    eng::Color wood{0.56f, 0.33f, 0.19f, 1};
    eng::Color deck{0.85f, 0.64f, 0.42f, 1};
    ShipWeapon weapon = ShipWeapon::Ram;
    SailRig rig = SailRig::Square;
    int maxMasts = 3;  // masts at tier 3; fewer at lower tiers

    // Reads the fields present in `json` over `base` (the built-in style named by "base", or the
    // sloop). Unknown weapon or rig names keep the base's. Never throws.
    static HullStyle FromJson(const nlohmann::json& json);
};

class ShipStyles {
  public:
    // The built-in kinds: "sloop" (rammer), "archer", "bomber", "broadside", "sniper" (aimed
    // cannon), "shockwave".
    static const std::vector<HullStyle>& Builtin();
    static std::optional<HullStyle> Find(std::string_view name);
    // Picks a built-in style for a ship from words in its id or name ("cannon", "bomb", "arrow",
    // ...), so a new card gets fitting art without an art entry; the sloop otherwise.
    static HullStyle Guess(std::string_view idOrName);
};

}  // namespace game::art
