/*
 * Forwards the game's publisher calls to one adapter held in a static shared pointer. Calls made
 * before Init or after Shutdown are dropped rather than queued, so anything that must reach the
 * publisher has to come between the two. The start-up subscription is the exception, as it runs
 * its callback itself when no adapter is present.
 */
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"

#include "engine/core/Log.h"

namespace game {

// The views point at string literals, so they stay valid for the whole run and callers may keep
// them.
std::string_view KorvanPackagesPelluxBridge::ItemTypeName(ItemTypeBridge type) {
    switch (type) {
        case ItemTypeBridge::soft_currency:
            return "soft_currency";
        case ItemTypeBridge::hard_currency:
            return "hard_currency";
        case ItemTypeBridge::consumable:
            return "consumable";
        case ItemTypeBridge::persistent:
            return "persistent";
        case ItemTypeBridge::other:
            return "other";
        case ItemTypeBridge::unknown:
            return "unknown";
    }
    // Reached only by a value cast from outside the enumeration.
    return "unknown";
}

std::string_view KorvanPackagesPelluxBridge::ItemTypeName(int type) {
    // The upper bound relies on unknown being the last member: -1 and 6 are caught here, 5 passes
    // on to the switch. A member added after unknown would be reported as "unknown" until this
    // bound moves.
    if (type < 0 || type > static_cast<int>(ItemTypeBridge::unknown)) return "unknown";
    return ItemTypeName(static_cast<ItemTypeBridge>(type));
}

void KorvanPackagesPelluxBridge::Init(std::shared_ptr<IPackagePelluxAdapter> newAdapter) {
    // Changing adapters needs Shutdown first; until then the installed one keeps receiving the
    // calls.
    if (adapter) {
        eng::Log::Error(
            "You have multiple IPackagePelluxAdapter enabled in your project, please remove the "
            "unused one.");
        return;
    }
    adapter = std::move(newAdapter);
}

void KorvanPackagesPelluxBridge::ShowRewardedVideo(RewardedCallback onComplete,
                                                   const std::string& rewardedType) {
    // Without an adapter onComplete is dropped uncalled, not called with false, so a caller must
    // not block on it. IsRewardedVideoAvailable answers false in that state and can be asked
    // beforehand.
    if (adapter) adapter->ShowRewardedVideo(std::move(onComplete), rewardedType);
}

bool KorvanPackagesPelluxBridge::AreAdsImplemented() {
    // The null test comes first and short-circuits, so a missing adapter is never dereferenced.
    return adapter && adapter->AreAdsImplemented();
}

bool KorvanPackagesPelluxBridge::IsRewardedVideoAvailable() {
    return adapter && adapter->IsRewardedVideoAvailable();
}

void KorvanPackagesPelluxBridge::TrackCustomEvent(const std::string& name,
                                                  const EventProperties& data) {
    if (adapter) adapter->TrackCustomEvent(name, data);
}

void KorvanPackagesPelluxBridge::OnGameFinished(bool levelComplete, float score,
                                                const std::string& levelNumber,
                                                const EventProperties& eventProperties) {
    if (adapter) adapter->OnGameFinished(levelComplete, score, levelNumber, eventProperties);
}

void KorvanPackagesPelluxBridge::OnGameStarted(const std::string& levelNumber,
                                               const EventProperties& eventProperties) {
    if (adapter) adapter->OnGameStarted(levelNumber, eventProperties);
}

void KorvanPackagesPelluxBridge::TrackCurrencyTransaction(int currencyAmount,
                                                          const EnumValue& placement,
                                                          const EnumValue& currencyTransactionType,
                                                          ItemTypeBridge currencyEnum, int balance,
                                                          const std::string& level) {
    // The adapter interface takes the currency as a plain int, so the enumeration is converted
    // here: hard_currency travels as 1. An adapter can turn it back into text with
    // ItemTypeName(int).
    if (adapter)
        adapter->TrackCurrencyTransaction(currencyAmount, placement, currencyTransactionType,
                                          static_cast<int>(currencyEnum), balance, level);
}

void KorvanPackagesPelluxBridge::SubscribeOnRewardedVideoLoaded(int id, LoadedCallback callback) {
    // A subscription made without an adapter is not remembered for one installed later.
    if (adapter) adapter->SubscribeOnRewardedVideoLoaded(id, std::move(callback));
}

void KorvanPackagesPelluxBridge::UnSubscribeOnRewardedVideoLoaded(int id) {
    if (adapter) adapter->UnSubscribeOnRewardedVideoLoaded(id);
}

void KorvanPackagesPelluxBridge::ShowGDPRSettings(Callback onSettingsClosed) {
    // The callback is empty by default, so an adapter must be ready to receive an empty one.
    if (adapter) adapter->ShowGDPRSettings(std::move(onSettingsClosed));
}

void KorvanPackagesPelluxBridge::SubscribeOnInitFinishedEvent(int id, Callback onInitFinished) {
    if (adapter) {
        adapter->SubscribeOnInitFinishedEvent(id, std::move(onInitFinished));
    } else if (onInitFinished) {
        // Runs before this function returns, so whatever the callback uses must be ready before
        // subscribing. The id is not recorded, which leaves nothing to unsubscribe.
        onInitFinished();  // nothing to wait for
    }
}

void KorvanPackagesPelluxBridge::UnSubscribeOnInitFinishedEvent(int id) {
    if (adapter) adapter->UnSubscribeOnInitFinishedEvent(id);
}

void KorvanPackagesPelluxBridge::EnablePremium() {
    if (adapter) adapter->EnablePremium();
}

bool KorvanPackagesPelluxBridge::IsPremium() {
    // Having no adapter reads as not premium; no stored purchase is consulted here.
    return adapter && adapter->IsPremium();
}

void KorvanPackagesPelluxBridge::OnIAPPurchase(const std::string& purchaseCurrency, int price,
                                               const std::string& id,
                                               const std::string& placement) {
    if (adapter) adapter->OnIAPPurchase(purchaseCurrency, price, id, placement);
}

}  // namespace game
