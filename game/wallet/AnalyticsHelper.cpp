/*
 * Turns game events into analytics calls, filling in balances and levels from DataManager so that
 * callers pass only what is special to the event. Currency changes arrive with a placement as text
 * or as an enum; the text form is parsed and handed to the enum form, which sends it on with both
 * number and name. Game start and finish go to the bridge and also to the game's own listeners.
 * Nothing is stored here between calls.
 */
#include "game/wallet/AnalyticsHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Log.h"
#include "game/wallet/DataManager.h"

namespace game {

namespace {

// Positions must match the enum values, as both lookup and parsing cast between index and enum. A
// new placement needs its name at the same position.
constexpr std::array<std::string_view, 7> kPlacementNames = {
    "Default", "Chest", "CardUpgrade", "WinMenu", "Shop", "ChestInfoPopup", "Victory"};
constexpr std::array<std::string_view, 3> kTransactionNames = {"Gameplay", "RV", "IAP"};

// Sizes are compared first, so the second text is never read past its end. The casts matter
// because tolower is undefined for negative char values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// A value outside the table, even a negative one, becomes a large index and gives "Default".
std::string_view AnalyticsHelper::PlacementName(PlacementEnum placement) {
    const auto i = static_cast<size_t>(placement);
    return i < kPlacementNames.size() ? kPlacementNames[i] : "Default";
}

std::string_view AnalyticsHelper::TransactionTypeName(CurrencyTransactionType type) {
    const auto i = static_cast<size_t>(type);
    return i < kTransactionNames.size() ? kTransactionNames[i] : "Gameplay";
}

// On failure the output is left untouched.
bool AnalyticsHelper::TryParsePlacement(std::string_view text, PlacementEnum& out) {
    for (size_t i = 0; i < kPlacementNames.size(); ++i) {
        if (EqualsIgnoreCase(text, kPlacementNames[i])) {
            out = static_cast<PlacementEnum>(i);
            return true;
        }
    }
    return false;
}

void AnalyticsHelper::TrackCurrencyTransaction(int currencyAmount, std::string_view placement,
                                               CurrencyTransactionType currencyTransactionType,
                                               ItemTypeBridge currencyEnum) {
    PlacementEnum parsed = PlacementEnum::Default;
    if (!TryParsePlacement(placement, parsed)) {
        // An unknown name is logged but the transaction is still sent, under Default.
        eng::Log::Error(fmt::format("string {} doesn't exist in Placement list", placement));
        parsed = PlacementEnum::Default;
    }
    TrackCurrencyTransaction(currencyAmount, parsed, currencyTransactionType, currencyEnum);
}

void AnalyticsHelper::TrackCurrencyTransaction(int currencyAmount, PlacementEnum placement,
                                               CurrencyTransactionType currencyTransactionType,
                                               ItemTypeBridge currencyEnum) {
    // Any currency other than hard_currency reports the soft balance, as it stands at the time of
    // the call.
    const int balance =
        currencyEnum == ItemTypeBridge::hard_currency ? DataManager::Hard() : DataManager::Soft();
    const std::string level = std::to_string(DataManager::PlayerLevel().Value());
    KorvanPackagesPelluxBridge::TrackCurrencyTransaction(
        currencyAmount,
        EnumValue{static_cast<int>(placement), std::string(PlacementName(placement))},
        EnumValue{static_cast<int>(currencyTransactionType),
                  std::string(TransactionTypeName(currencyTransactionType))},
        currencyEnum, balance, level);
}

void AnalyticsHelper::OnGameStarted() {
    KorvanPackagesPelluxBridge::OnGameStarted(std::to_string(DataManager::GameplayLevel().Value()),
                                              nullptr);
    GameStartedEvent.Invoke();
}

void AnalyticsHelper::OnGameFinished(bool win, int score) {
    EventProperties properties = EventProperties::object();
    properties["level_number"] = DataManager::GameplayLevel().Value();
    properties["player_level"] = DataManager::PlayerLevel().Value();
    properties["soft"] = DataManager::Soft();
    properties["hard"] = DataManager::Hard();
    properties["spentSoft"] = DataManager::SpentSoft().Value();
    properties["spentHard"] = DataManager::SpentHard().Value();
    // Listeners are called before the bridge.
    GameFinishedEvent.Invoke(properties);
    // Only logs: a set of 32 or more properties is still sent. Six are filled in above.
    if (properties.size() >= 32) eng::Log::Error("Too much parameters in GameFinished event !");
    KorvanPackagesPelluxBridge::OnGameFinished(win, static_cast<float>(score),
                                               std::to_string(DataManager::GameplayLevel().Value()),
                                               properties);
}

}  // namespace game
