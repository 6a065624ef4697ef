/*
 * Owns the player's collection and deck at run time and is the route by which grants and slot
 * changes reach the save. Awake loads the config tables and then the save; queries afterwards
 * combine the two into short-lived card instances. Slot changes are stored first and then
 * announced through DeckEvents. Grants, upgrades and the collection are reported to analytics, and
 * the finished-game event gets the current deck added to it.
 */
#include "game/cards/DeckManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "game/cards/DeckEvents.h"
#include "game/content/Content.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"
#include "game/wallet/AnalyticsHelper.h"

namespace game {

DeckManager::DeckManager(std::shared_ptr<DeckGlobalConfig> config) : Config(std::move(config)) {}

void DeckManager::Awake() {
    const bool keep = transform().parent() == nullptr;
    // A manager that fails to claim the singleton stops here, with no save loaded and no
    // subscription made.
    if (!eng::Singleton<DeckManager>::Claim(this, keep)) return;
    if (!Config) Config = Content::Current().Deck;
    // Must come before the save is loaded: DeckSave::Load walks AllConfigsDic, which is filled
    // here.
    Config->Load();
    _save = DeckSave::Load(*Config);
    gameFinished_ = eng::Subscription(AnalyticsHelper::GameFinishedEvent,
                                      [this](EventProperties& p) { OnGameFinished(p); });
}

void DeckManager::Start() {
    // Keeps a manager that lost the claim in Awake from reporting its empty collection and using
    // up the once-per-process flag.
    if (eng::Singleton<DeckManager>::Instance() != this) return;
    if (!_collectionTrackingDone) {
        TrackCardCollection();
        _collectionTrackingDone = true;
    }
}

void DeckManager::OnDestroy() {
    // The callback captures this, so the subscription has to end before the object goes away.
    gameFinished_.Reset();
    eng::Singleton<DeckManager>::Release(this);
}

void DeckManager::ResetProcessState() {
    _collectionTrackingDone = false;
    _collectPlacement.clear();
    _collectType.clear();
}

// Needs both a save entry and a config. A card never collected still has a save entry, so it
// yields an instance; an unknown ID yields nothing.
std::optional<DeckCardInstance> DeckManager::GetCardInstance(const std::string& id) {
    if (id.empty()) return std::nullopt;
    auto* save = _save.Cards.Find(id);
    auto config = Config ? Config->Find(id) : nullptr;
    if (!save || !config) return std::nullopt;
    return DeckCardInstance(config, *save, this);
}

std::vector<DeckCardInstance> DeckManager::GetAllInstances() {
    std::vector<DeckCardInstance> out;
    for (const auto& [id, save] : _save.Cards) {
        if (auto instance = GetCardInstance(id)) out.push_back(*instance);
    }
    return out;
}

std::vector<DeckCardInstance> DeckManager::GetAllCollectedCards() {
    std::vector<DeckCardInstance> out;
    for (auto& instance : GetAllInstances()) {
        if (instance.IsUnlocked()) out.push_back(instance);
    }
    return out;
}

// Keeps positions: entry i belongs to slot i, so empty slots are not skipped.
std::vector<std::optional<DeckCardInstance>> DeckManager::GetAllSelectedInstance() {
    std::vector<std::optional<DeckCardInstance>> out;
    for (const auto& id : _save.SelectedItems) out.push_back(GetCardInstance(id));
    return out;
}

DeckManager::CardPtr DeckManager::GetSelectedCard(int index) const {
    auto id = _save.GetSelectedItemID(index);
    if (!id || id->empty()) return nullptr;
    return GetCardConfig(*id);
}

DeckManager::CardPtr DeckManager::GetCardConfig(const std::string& id) const {
    return Config ? Config->Find(id) : nullptr;
}

int DeckManager::CardAmount() const {
    int count = 0;
    for (const auto& [id, save] : _save.Cards) {
        if (save->Level() > 0 || save->Amount() > 0) ++count;
    }
    return count;
}

int DeckManager::GetTotalLevels() const {
    int total = 0;
    for (const auto& [id, save] : _save.Cards) total += save->Level();
    return total;
}

// Looks at the deck alone: an upgradable card outside the slots raises no badge, nor does anything
// while fewer than two cards are owned.
bool DeckManager::ShouldShowNotif() {
    if (CardAmount() < 2) return false;
    for (auto& slot : GetAllSelectedInstance()) {
        if (slot && slot->CanUpgrade()) return true;
    }
    return false;
}

void DeckManager::SetSelectedCard(const std::string& id, int index) {
    _save.SetSelectedItemID(id, index);
    DeckEvents::OnSelectionChanged.Invoke(index);
}

// Fills the lowest empty slot. With slots {"x", "", ""} the card goes to index 1. A full deck
// returns false, with nothing stored or announced.
bool DeckManager::Select(const std::string& id) {
    auto& slots = _save.SelectedItems;
    auto empty = std::find(slots.begin(), slots.end(), std::string{});
    if (empty == slots.end()) return false;
    SetSelectedCard(id, static_cast<int>(empty - slots.begin()));
    return true;
}

void DeckManager::Deselect(const std::string& id) {
    auto& slots = _save.SelectedItems;
    auto found = std::find(slots.begin(), slots.end(), id);
    // Empty text marks a free slot, so without the first test an empty ID would match one and
    // announce a change that did not happen.
    if (id.empty() || found == slots.end()) return;
    SetSelectedCard("", static_cast<int>(found - slots.begin()));
}

void DeckManager::CollectCards(const std::string& id, int amount) {
    auto* save = _save.Cards.Find(id);
    if (!save) return;
    if (amount < 0) {
        // Copies are only taken by upgrades; a negative grant would drive the count below zero.
        eng::Log::Error(fmt::format("Refusing to collect {} copies of {}", amount, id));
        return;
    }
    // Added in 64 bits and capped: 2147483640 owned plus 20 stays at 2147483647 instead of
    // wrapping to a negative count.
    const int64_t total = static_cast<int64_t>((*save)->Amount()) + amount;
    (*save)->SetAmount(static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max())));
}

// Call this before granting cards. The two texts are static and stay set until the next call, so
// each later card_collected report carries them as well.
void DeckManager::OnCardCollectStart(const std::string& source, const std::string& purchaseType) {
    _collectPlacement = source;
    _collectType = purchaseType;
}

void DeckManager::TrackCardCollected(const DeckCardExampleConfig& card, int amount) {
    auto instance = GetCardInstance(card.ID);
    if (!instance) return;
    EventProperties data = EventProperties::object();
    data["card_name"] = card.ID;
    data["card_type"] = card.TypeToText();
    data["card_rarity"] = RarityName(card.Rarity);
    data["nb_received"] = amount;
    data["placement"] = _collectPlacement;
    data["purchase_type"] = _collectType;
    data["current_balance"] = instance->Save->Amount();
    // Copies spent on past upgrades plus those left: 6 spent and 3 unspent report 9.
    data["total_cards_cumulated"] = instance->TotalCardSpend() + instance->Save->Amount();
    data["current_card_level"] = instance->Save->Level();
    data["can_be_upgraded"] = instance->CanUpgrade();
    KorvanPackagesPelluxBridge::TrackCustomEvent("card_collected", data);
}

// Expects the upgrade to be applied already, since level and remaining copies are read from the
// save as they stand.
void DeckManager::TrackCardUpgrade(const DeckCardInstance& instance) {
    EventProperties data = EventProperties::object();
    data["card_name"] = instance.Config->ID;
    data["card_type"] = instance.Config->TypeToText();
    data["card_rarity"] = RarityName(instance.Config->Rarity);
    data["new_card_level"] = instance.Save->Level();
    data["cards_left_after_update"] = instance.Save->Amount();
    KorvanPackagesPelluxBridge::TrackCustomEvent("card_upgraded", data);
}

void DeckManager::TrackCardCollection() {
    EventProperties data = EventProperties::object();
    for (const auto& [id, save] : _save.Cards) {
        // At most 32 cards are sent. Cards walks in card-list order, so the ones left out are
        // those at the end of the list.
        if (data.size() >= 32) break;
        EventProperties entry = {{"Quantity", save->Amount()}, {"Level", save->Level()}};
        data[id] = entry.dump();
    }
    KorvanPackagesPelluxBridge::TrackCustomEvent("card_collection", data);
}

// The parameters come by reference, so the fields are added to the event's own data.
void DeckManager::OnGameFinished(EventProperties& parameters) {
    auto slots = GetAllSelectedInstance();
    for (size_t i = 0; i < slots.size(); ++i) {
        // Slot 0 becomes "a", slot 1 "b"; after 26 slots the letters start over and would
        // overwrite earlier keys.
        const std::string letter(1, static_cast<char>('a' + (i % 26)));
        if (slots[i]) {
            parameters["skillCard_" + letter] = slots[i]->Config->ID;
            // This is the power level, rarity start included, whereas the card reports send the
            // saved level. An empty slot gets no level field.
            parameters["skillLevel_" + letter] = slots[i]->GetPowerLevel();
        } else {
            parameters["skillCard_" + letter] = "none";
        }
    }
}

}  // namespace game
