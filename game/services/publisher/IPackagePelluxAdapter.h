#pragma once
// What the game needs from the publisher's services: rewarded videos, analytics, the consent
// screen, start-up completion and the no-adverts flag.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace game {

// Properties of an analytics event, kept in the order they were added.
using EventProperties = nlohmann::ordered_json;

// An enumeration member as analytics sees it: its number and its name (the name is what is sent).
struct EnumValue {
    int Value = 0;
    std::string Name;
};

class IPackagePelluxAdapter {
  public:
    using RewardedCallback = std::function<void(bool success)>;
    using LoadedCallback = std::function<void(bool loaded)>;
    using Callback = std::function<void()>;

    virtual ~IPackagePelluxAdapter() = default;

    virtual void ShowRewardedVideo(RewardedCallback onComplete,
                                   const std::string& rewardedType) = 0;
    virtual bool AreAdsImplemented() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void TrackCustomEvent(const std::string& name, const EventProperties& data) = 0;
    virtual void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                                const EventProperties& eventProperties) = 0;
    virtual void OnGameStarted(const std::string& levelNumber,
                               const EventProperties& eventProperties) = 0;
    virtual void TrackCurrencyTransaction(int currencyAmount, const EnumValue& placement,
                                          const EnumValue& currencyTransactionType,
                                          int currencyEnum, int balance,
                                          const std::string& level) = 0;
    // Callbacks are told apart by the id the caller gives with them, since std::function values
    // cannot be compared.
    virtual void SubscribeOnRewardedVideoLoaded(int id, LoadedCallback callback) = 0;
    virtual void UnSubscribeOnRewardedVideoLoaded(int id) = 0;
    virtual void ShowGDPRSettings(Callback onSettingsClosed) = 0;
    virtual void SubscribeOnInitFinishedEvent(int id, Callback onInitFinished) = 0;
    virtual void UnSubscribeOnInitFinishedEvent(int id) = 0;
    virtual void EnablePremium() = 0;
    virtual bool IsPremium() = 0;
    virtual void OnIAPPurchase(const std::string& purchaseCurrency, int price,
                               const std::string& id, const std::string& placement) = 0;
};

}  // namespace game
