#pragma once
// Builds the game's economy analytics and sends them through the publisher bridge.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"

namespace game {

class AnalyticsHelper {
  public:
    enum class PlacementEnum {
        Default = 0,
        Chest = 1,
        CardUpgrade = 2,
        WinMenu = 3,
        Shop = 4,
        ChestInfoPopup = 5,
        Victory = 6
    };
    enum class CurrencyTransactionType { Gameplay = 0, RV = 1, IAP = 2 };
    using ItemTypeBridge = KorvanPackagesPelluxBridge::ItemTypeBridge;

    static inline eng::Event<> GameStartedEvent;
    // Listeners may add entries to the properties.
    static inline eng::Event<EventProperties&> GameFinishedEvent;

    static std::string_view PlacementName(PlacementEnum placement);
    static std::string_view TransactionTypeName(CurrencyTransactionType type);
    // Case-insensitive match against the member names; false when none matches.
    static bool TryParsePlacement(std::string_view text, PlacementEnum& out);

    // Unknown placement texts are logged and reported as Default.
    static void TrackCurrencyTransaction(int currencyAmount, std::string_view placement,
                                         CurrencyTransactionType currencyTransactionType,
                                         ItemTypeBridge currencyEnum);
    static void TrackCurrencyTransaction(int currencyAmount, PlacementEnum placement,
                                         CurrencyTransactionType currencyTransactionType,
                                         ItemTypeBridge currencyEnum);

    static void OnGameStarted();
    static void OnGameFinished(bool win, int score);
};

}  // namespace game
