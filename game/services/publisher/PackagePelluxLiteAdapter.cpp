/*
 * Implements the publisher interface by passing analytics to PublisherServices, keeping the
 * premium flag in the preferences store and answering rewarded videos with immediate success.
 * Register installs an instance in the bridge, through which the game's calls then arrive. The
 * adapter's main state is a map from each caller's subscription id to the handle the service
 * returned, needed to cancel that subscription later.
 */
#include "game/services/publisher/PackagePelluxLiteAdapter.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"

namespace game {

void PackagePelluxLiteAdapter::Register() {
    eng::Log::Info("Initialise packages with PelluxLite adapter");
    // If the bridge already holds an adapter, Init refuses this one and the new instance is
    // destroyed.
    KorvanPackagesPelluxBridge::Init(std::make_shared<PackagePelluxLiteAdapter>());
}

const std::vector<eng::AnalyticsBackend>& PackagePelluxLiteAdapter::Providers() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const std::vector<eng::AnalyticsBackend> providers = {
        eng::AnalyticsBackend::AnalyticsService, eng::AnalyticsBackend::Publisher};
    return providers;
}

void PackagePelluxLiteAdapter::ShowRewardedVideo(RewardedCallback onComplete, const std::string&) {
    eng::Log::Info("Playing video and calling callback as true");
    // The callback runs inside this call, so the caller must finish its own preparation before
    // asking for the video.
    if (onComplete) onComplete(true);
}

void PackagePelluxLiteAdapter::TrackCustomEvent(const std::string& name,
                                                const EventProperties& data) {
    eng::PublisherServices::TrackCustomEvent(name, data, "custom", Providers());
}

void PackagePelluxLiteAdapter::OnGameFinished(bool levelComplete, float score,
                                              const std::string& levelNumber,
                                              const EventProperties& eventProperties) {
    eng::PublisherServices::TrackGameFinished(levelComplete, score, levelNumber, eventProperties);
}

void PackagePelluxLiteAdapter::OnGameStarted(const std::string& levelNumber,
                                             const EventProperties&) {
    // Unlike OnGameFinished, the caller's properties are not passed on.
    eng::PublisherServices::TrackGameStarted(levelNumber, nullptr);
}

void PackagePelluxLiteAdapter::TrackCurrencyTransaction(int currencyAmount,
                                                        const EnumValue& placement,
                                                        const EnumValue& currencyTransactionType,
                                                        int currencyEnum, int, const std::string&) {
    const auto currency = KorvanPackagesPelluxBridge::ItemTypeName(currencyEnum);
    // The sign picks the direction, and zero counts as taken. The amount keeps its sign: -30 goes
    // to TrackCurrencyTaken as -30, while 50 goes to TrackCurrencyGiven. Balance and level are not
    // reported.
    if (currencyAmount <= 0) {
        eng::PublisherServices::TrackCurrencyTaken(currency, currencyAmount,
                                                   currencyTransactionType.Name, placement.Name);
    } else {
        eng::PublisherServices::TrackCurrencyGiven(currency, currencyAmount,
                                                   currencyTransactionType.Name, placement.Name);
    }
}

void PackagePelluxLiteAdapter::SubscribeOnInitFinishedEvent(int id, Callback onInitFinished) {
    // A later subscription with the same id replaces the earlier one.
    if (auto it = subscriptions.find(id); it != subscriptions.end())
        eng::PublisherServices::UnsubscribeInitFinished(it->second);
    // The service's two flags are discarded because the interface's callback takes no arguments.
    // The callback is moved into the lambda, which therefore owns it after this method returns.
    subscriptions[id] =
        eng::PublisherServices::SubscribeInitFinished([cb = std::move(onInitFinished)](bool, bool) {
            if (cb) cb();
        });
}

void PackagePelluxLiteAdapter::UnSubscribeOnInitFinishedEvent(int id) {
    if (auto it = subscriptions.find(id); it != subscriptions.end())
        eng::PublisherServices::UnsubscribeInitFinished(it->second);
}

void PackagePelluxLiteAdapter::EnablePremium() {
    // Bought with real money: made durable at once rather than at the end of the frame.
    auto& store = eng::PreferencesStore::Get();
    store.SetInt(kPremiumKey, 1);
    store.Flush();
}

bool PackagePelluxLiteAdapter::IsPremium() {
    // A missing key reads as 0, so the player is not premium until EnablePremium has stored 1; any
    // other value also counts as not premium.
    return eng::PreferencesStore::Get().GetInt(kPremiumKey, 0) == 1;
}

void PackagePelluxLiteAdapter::OnIAPPurchase(const std::string& purchaseCurrency, int price,
                                             const std::string& id, const std::string& placement) {
    // The interface carries a single id, so it fills both the third and fourth arguments.
    eng::PublisherServices::TrackPurchase(purchaseCurrency, price, id, id, placement);
}

}  // namespace game
