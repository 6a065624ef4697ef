#pragma once
// The adapter shipped with the game: forwards to the local publisher services (engine/services).
// There are no adverts: AreAdsImplemented and IsRewardedVideoAvailable answer false, and a
// rewarded video reports success at once without showing anything.
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/PublisherServices.h"
#include "game/services/publisher/IPackagePelluxAdapter.h"

namespace game {

class PackagePelluxLiteAdapter : public IPackagePelluxAdapter {
  public:
    // Before the first scene: creates the adapter and registers it with the bridge.
    static void Register();

    // Analytics back-ends that custom events go to.
    static const std::vector<eng::AnalyticsBackend>& Providers();

    void ShowRewardedVideo(RewardedCallback onComplete, const std::string& rewardedType) override;
    bool AreAdsImplemented() override { return false; }
    bool IsRewardedVideoAvailable() override { return false; }
    void TrackCustomEvent(const std::string& name, const EventProperties& data) override;
    void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                        const EventProperties& eventProperties) override;
    void OnGameStarted(const std::string& levelNumber,
                       const EventProperties& eventProperties) override;
    void TrackCurrencyTransaction(int currencyAmount, const EnumValue& placement,
                                  const EnumValue& currencyTransactionType, int currencyEnum,
                                  int balance, const std::string& level) override;
    void SubscribeOnRewardedVideoLoaded(int, LoadedCallback) override {}
    void UnSubscribeOnRewardedVideoLoaded(int) override {}
    void ShowGDPRSettings(Callback) override {}
    void SubscribeOnInitFinishedEvent(int id, Callback onInitFinished) override;
    void UnSubscribeOnInitFinishedEvent(int id) override;
    void EnablePremium() override;
    bool IsPremium() override;
    void OnIAPPurchase(const std::string& purchaseCurrency, int price, const std::string& id,
                       const std::string& placement) override;

    static constexpr const char* kPremiumKey = "OrbaltPellux.Premium";

  private:
    // Caller's id -> the SDK subscription of the wrapper made for it.
    std::map<int, eng::EventToken> subscriptions;
};

}  // namespace game
