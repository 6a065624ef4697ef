#pragma once
// The one door from the game to the publisher's services. Without a registered adapter every call
// does nothing, queries answer false, and a start-up subscription fires at once so start-up never
// waits for a missing service.
#include <memory>
#include <string>
#include <string_view>

#include "game/services/publisher/IPackagePelluxAdapter.h"

namespace game {

class KorvanPackagesPelluxBridge {
  public:
    enum class ItemTypeBridge {
        soft_currency = 0,
        hard_currency = 1,
        consumable = 2,
        persistent = 3,
        other = 4,
        unknown = 5
    };
    static std::string_view ItemTypeName(ItemTypeBridge type);
    static std::string_view ItemTypeName(int type);  // "unknown" outside the enumeration

    // The first adapter stays; a second one is refused with an error.
    static void Init(std::shared_ptr<IPackagePelluxAdapter> adapter);
    static IPackagePelluxAdapter* Adapter() { return adapter.get(); }
    // Drops the adapter (process shutdown, tests).
    static void Shutdown() { adapter.reset(); }

    using RewardedCallback = IPackagePelluxAdapter::RewardedCallback;
    using LoadedCallback = IPackagePelluxAdapter::LoadedCallback;
    using Callback = IPackagePelluxAdapter::Callback;

    static void ShowRewardedVideo(RewardedCallback onComplete, const std::string& rewardedType);
    static bool AreAdsImplemented();
    static bool IsRewardedVideoAvailable();
    static void TrackCustomEvent(const std::string& name, const EventProperties& data);
    static void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                               const EventProperties& eventProperties);
    static void OnGameStarted(const std::string& levelNumber,
                              const EventProperties& eventProperties);
    static void TrackCurrencyTransaction(int currencyAmount, const EnumValue& placement,
                                         const EnumValue& currencyTransactionType,
                                         ItemTypeBridge currencyEnum, int balance,
                                         const std::string& level);
    static void SubscribeOnRewardedVideoLoaded(int id, LoadedCallback callback);
    static void UnSubscribeOnRewardedVideoLoaded(int id);
    static void ShowGDPRSettings(Callback onSettingsClosed = {});
    static void SubscribeOnInitFinishedEvent(int id, Callback onInitFinished);
    static void UnSubscribeOnInitFinishedEvent(int id);
    static void EnablePremium();
    static bool IsPremium();
    static void OnIAPPurchase(const std::string& purchaseCurrency, int price, const std::string& id,
                              const std::string& placement);

  private:
    static inline std::shared_ptr<IPackagePelluxAdapter> adapter;
};

}  // namespace game
