// The captain's word at the first chest and the first upgrade: each plays once, is remembered in
// the save, and plays no more after a restart.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "game/cards/DeckCardExampleConfig.h"
#include "game/cards/DeckEvents.h"
#include "game/chests/ChestEvents.h"
#include "game/narrative/FirstTimeDialogs.h"
#include "game/narrative/NarrativeManager.h"
#include "game/narrative/NarrativeScreen.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::FirstTimeDialogs;

// One text step per dialog is enough: the dialog stays up waiting for taps, so the tests can read
// which one is current.
constexpr const char* kDialogs = R"({"dialogs": [
  {"id": "first_chest", "steps": [{"kind": "Text", "Speech": ["A chest!"]}]},
  {"id": "first_upgrade", "steps": [{"kind": "Text", "Speech": ["Upgraded!"]}]}
]})";

// The parse check is an EXPECT because gtest's ASSERT macros only work in functions that return
// void. Callers step a frame after this, before they raise any event.
game::NarrativeManager* BuildScene() {
    auto parsed = game::ParseNarrative(kDialogs);
    EXPECT_TRUE(parsed.errors.empty());
    game::NarrativeScreen screen = game::BuildNarrativeScreen(parsed.config);
    screen.manager->gameObject().AddComponent<FirstTimeDialogs>();
    return screen.manager;
}

// Raises the event directly, with one default loot entry, so no chest screen is needed; whichever
// FirstTimeDialogs is listening reacts to it.
void OpenChest() {
    game::ChestEvents::OnChestOpened.Invoke({game::ChestLoot{}}, nullptr);
}

void UpgradeCard() {
    game::DeckCardExampleConfig card;
    game::DeckEvents::OnCardUpgraded.Invoke(card);
}

// Returns an empty string when nothing plays, so a test can compare for "no dialog" without
// handling a null pointer.
std::string Playing(game::NarrativeManager* manager) {
    const auto* dialog = manager->currentDialog();
    return dialog ? dialog->ID : "";
}

TEST(FirstTimeDialogsTest, EachPlaysOnceAndNotAgainAfterARestart) {
    test::TestRuntime runtime;
    game::NarrativeManager* manager = BuildScene();
    runtime.Step();

    struct Case {
        void (*first)();
        const char* dialog;
        const char* key;
    };
    const Case cases[] = {
        {OpenChest, FirstTimeDialogs::kFirstChestDialog, FirstTimeDialogs::kFirstChestKey},
        {UpgradeCard, FirstTimeDialogs::kFirstUpgradeDialog, FirstTimeDialogs::kFirstUpgradeKey},
    };
    for (const Case& c : cases) {
        c.first();
        EXPECT_EQ(Playing(manager), c.dialog);
        // The flag is already 1 while the dialog is still on screen, so a player who quits halfway
        // through has used up the first time.
        EXPECT_EQ(eng::PreferencesStore::Get().GetInt(c.key, 0), 1);
        // Without hiding it, the first showing would still be current and the next check could not
        // tell it from a second one.
        manager->Hide();  // the player skips it
        c.first();
        EXPECT_EQ(Playing(manager), "") << c.dialog << " played a second time";
    }

    // A restart: a new scene over the store as it was saved.
    eng::PreferencesStore::Close();
    ASSERT_TRUE(eng::PreferencesStore::Open(eng::Runtime::StoreFile(runtime.dataDir())));
    eng::World::Clear(true);
    manager = BuildScene();
    runtime.Step();
    for (const Case& c : cases) {
        c.first();
        EXPECT_EQ(Playing(manager), "") << c.dialog << " played again after a restart";
    }
}

TEST(FirstTimeDialogsTest, AMomentWithoutADialogScreenComesAgain) {
    test::TestRuntime runtime;
    auto* lone = eng::GameObject::Create("Lone")->AddComponent<FirstTimeDialogs>();
    // This listener has no narrative manager beside it, so the chest event cannot start a dialog.
    // The flag must stay 0, or the player would lose the dialog without having seen it.
    OpenChest();
    EXPECT_EQ(eng::PreferencesStore::Get().GetInt(FirstTimeDialogs::kFirstChestKey, 0), 0);
    // The lone listener is removed, and a frame stepped, before the full scene is built, so that
    // the second chest is answered by the new scene alone.
    eng::World::Destroy(&lone->gameObject());
    runtime.Step();

    game::NarrativeManager* manager = BuildScene();
    runtime.Step();
    OpenChest();
    EXPECT_EQ(Playing(manager), FirstTimeDialogs::kFirstChestDialog);
}

}  // namespace
