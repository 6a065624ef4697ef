#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class Rarity : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
inline constexpr int kRarityCount = 4;

// The member name ("Common", "Rare", "Epic", "Legendary"), as analytics sends it.
std::string_view RarityName(Rarity rarity);
// Exact member name; nothing for any other text.
std::optional<Rarity> RarityFromName(std::string_view name);

}  // namespace game
