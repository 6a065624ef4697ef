#include "game/narrative/FirstTimeDialogs.h"

#include "engine/store/PreferencesStore.h"
#include "game/cards/DeckEvents.h"
#include "game/chests/ChestEvents.h"
#include "game/narrative/NarrativeManager.h"

namespace game {

namespace {

void PlayOnce(const char* key, const char* dialog) {
    eng::PreferencesStore& store = eng::PreferencesStore::Get();
    if (store.GetInt(key, 0) == 1) return;
    NarrativeManager* manager = NarrativeManager::Instance();
    if (!manager) return;  // no dialog screen here: the moment comes again later
    // Remembered as it starts: seen once is enough, even if the app stops during it.
    store.SetInt(key, 1);
    manager->Play(dialog);
}

}  // namespace

void FirstTimeDialogs::Awake() {
    subscriptions_.Add(ChestEvents::OnChestOpened,
                       [](const std::vector<ChestLoot>&, const std::function<void()>&) {
                           PlayOnce(kFirstChestKey, kFirstChestDialog);
                       });
    subscriptions_.Add(DeckEvents::OnCardUpgraded, [](const DeckCardExampleConfig&) {
        PlayOnce(kFirstUpgradeKey, kFirstUpgradeDialog);
    });
}

void FirstTimeDialogs::OnDestroy() {
    subscriptions_.Clear();
}

}  // namespace game
