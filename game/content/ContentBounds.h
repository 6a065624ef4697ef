#pragma once
// The ranges the content loader accepts for its numbers (content/README.md lists them). They keep
// every sum and product the game makes from content far inside 32 bits, and every loop it runs
// over content short: a value outside is an error naming file, entry and field.
namespace game::bounds {

// deck.json
constexpr int kMaxCoinsPerStep = 10'000'000;  // levelsCost
constexpr int kMaxCardsPerStep = 100'000;     // levelsCards
constexpr int kMaxXPPerStep = 1'000'000;      // levelsXPGiven
// xp.json
constexpr int kMaxXPPerLevel = 10'000'000;  // xpForNextLevel
// chests.json
constexpr float kMaxCurveLevel = 1000;          // player level keys of the amount curves
constexpr float kMaxCardsPerChest = 1000;       // cardAmountCurve values
constexpr float kMaxCoinsPerChest = 1'000'000;  // softAmountCurve values
constexpr int kMaxGemsPerChest = 100'000;       // minHard, maxHard
constexpr int kMaxLootAmount = 1'000'000;       // forcedLoot amounts
constexpr float kMaxChestMinutes = 10'080;      // duration: a week
// ships.json
constexpr int kMaxShipStat = 100'000;  // maxLife, meleeAttack, distanceAttack
constexpr int kMaxDraftWeight = 1000;  // rarityWeight
constexpr float kMaxMountOffset = 10;  // weapon "at" coordinates, in ship units either way

}  // namespace game::bounds
