/*
 * Gives the deck tests one fixture that sets up a collection, changes it and taps through the
 * page. A test calls Build first, because the other helpers use the deck, view and popup that it
 * fills in. Own writes to a card's save without redrawing, so tests refresh the view or popup when
 * they need to see the change, while Coins goes through the chest manager's earning and spending.
 * TapOn sends a press and release through the event system and then runs a frame, so the checks
 * after it see the result.
 */
#pragma once
// The deck page built for real on a full-screen canvas over a small collection of ten cards (the
// first three are the starters), with the deck, chest and XP managers and a sound manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/cards/ui/AvailableCardSlot.h"
#include "game/cards/ui/AvailableCardsGrid.h"
#include "game/cards/ui/CardInfosPopup.h"
#include "game/cards/ui/DeckFrayView.h"
#include "game/cards/ui/DeckTab.h"
#include "game/cards/ui/LockedCardsGrid.h"
#include "game/cards/ui/SelectedCardsView.h"
#include "game/services/SoundManager.h"
#include "tests/game/wallet/EconomyTestSupport.h"

namespace decktest {

class DeckScreenTest : public econtest::EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // The event system's state is shared between tests, so it is cleared on both sides of each
        // one. A press left unfinished can't reach the next test's page.
        eng::EventSystem::Reset();
    }
    void TearDown() override {
        eng::EventSystem::Reset();
        EconomyTest::TearDown();
    }

    // Ten cards: c0..c2 starters, required levels rising by one every two cards.
    static std::vector<std::shared_ptr<game::ShipDefinition>> TenCards() {
        std::vector<std::shared_ptr<game::ShipDefinition>> cards;
        for (int i = 0; i < 10; ++i) {
            // Cards 0 to 2 are starters. The required level is i / 2 in whole numbers: c0 and c1
            // get 0, c2 and c3 get 1, up to c9 with 4. New definitions are made on each call, so a
            // test may edit them before Build.
            auto card =
                econtest::MakeCard("c" + std::to_string(i), game::Rarity::Common, i < 3, i / 2);
            card->Description = "Card number " + std::to_string(i);
            cards.push_back(card);
        }
        return cards;
    }

    // Managers over `cards`, then the page, shown.
    void Build(std::vector<std::shared_ptr<game::ShipDefinition>> cards, int maxLevel = 5,
               std::vector<int> startLevels = {0}) {
        // The managers come first because the page shows their data as soon as it is built.
        CreateManagers(econtest::MakeDeck(std::move(cards), maxLevel, std::move(startLevels)),
                       econtest::MakeChests({}), econtest::MakeXP({10, 20, 30, 40}));
        soundObject = eng::GameObject::Create("SoundManager");
        soundObject->AddComponent<game::SoundManager>();
        auto* canvas = eng::GameObject::Create("MenuCanvas")->AddComponent<eng::Canvas>();
        eng::RectTransform* page = eng::RectTransform::Create("DeckPage", &canvas->rectTransform());
        page->StretchToParent();
        const game::DeckPage built = game::BuildDeckPage(page->gameObject());
        view = built.view;
        popup = built.popup;
        // A failed ASSERT in a helper returns from the helper and not from the test that called
        // it.
        ASSERT_NE(view, nullptr);
        ASSERT_NE(popup, nullptr);
        // The first flag means leaving the deck tab and the second entering it, so (false, true)
        // shows the page and (true, false) hides it.
        view->PageChanged(false, true);
        runtime.Step();
    }

    // Sets both values outright, so a level left out puts the card back to 0. Zero copies at level
    // 0 makes a card unowned.
    void Own(const std::string& id, int amount, int level = 0) {
        auto card = deck->GetCardInstance(id);
        ASSERT_TRUE(card) << id;
        card->Save->SetAmount(amount);
        card->Save->SetLevel(level);
    }
    void Coins(int amount) {
        // The balance is read once and the difference is earned or spent: from 15, Coins(20) earns
        // 5 and Coins(9) spends 6. An equal amount does nothing.
        const int now = game::DataManager::Soft();
        const auto type = game::AnalyticsHelper::CurrencyTransactionType::Gameplay;
        if (amount > now) game::ChestsManager::EarnSoft(amount - now, "Test", type);
        if (amount < now) game::ChestsManager::SpendSoft(now - amount, "Test", type);
    }

    // Opens the popup of a card through the page, as a tap does.
    void DeckCardPopup(const std::string& id) {
        auto card = deck->GetCardInstance(id);
        ASSERT_TRUE(card) << id;
        view->AvailableCardClicked(*card, {});
        ASSERT_TRUE(popup->IsShown());
    }

    game::AvailableCardsGrid& Grid() { return *view->availableCardsGrid; }
    game::LockedCardsGrid& Locked() { return *view->LockedCardsGrid; }
    game::SelectedCardsView& Fleet() { return *view->SelectedCardsView; }

    // The owned cards the grid shows, in its order.
    std::vector<std::string> GridIds() {
        std::vector<std::string> ids;
        // Slots not in use stay in the list switched off, and are left out here.
        for (auto& slot : Grid().CardVisuals)
            if (slot->gameObject().activeSelf()) ids.push_back(slot->Card()->Config->ID);
        return ids;
    }
    // Gives null when the grid doesn't show the card, for instance because it is in the fleet or
    // not owned. Tests that use the result directly must own the card and refresh first.
    game::AvailableCardSlot* GridSlot(const std::string& id) {
        for (auto& slot : Grid().CardVisuals)
            if (slot->gameObject().activeSelf() && slot->Card()->Config->ID == id)
                return slot.Get();
        return nullptr;
    }
    game::AvailableCardSlot* FleetCard(int index) {
        return Fleet().SelectedCardSlots.at(index)->AvailableCardSlot.Get();
    }
    // Ids in slot order, read from the deck's save and not from what the fleet row draws.
    std::vector<std::string> FleetIds() { return deck->Save().SelectedItems; }

    // A finger tap on the middle of an element, through the event system.
    void TapOn(const eng::Component& element) {
        // Brings the layout up to date before the rectangle is read, so the tap lands where the
        // element is now.
        eng::UISystem::Prepare();
        const eng::Rect r = element.GetComponent<eng::RectTransform>()->worldRect();
        // The rectangle is in canvas units while pointer positions are in screen units, hence the
        // conversion.
        const eng::Vec2 at = eng::Screen::FromCanvasSpace(r.center());
        eng::PointerState down;
        down.position = at;
        down.pressed = down.held = true;
        eng::EventSystem::ProcessPointer(down);
        eng::PointerState up;
        up.position = at;
        up.released = true;
        eng::EventSystem::ProcessPointer(up);
        runtime.Step();
    }

    // Null until Build has run.
    eng::GameObject* soundObject = nullptr;
    game::DeckFrayView* view = nullptr;
    game::CardInfosPopup* popup = nullptr;
};

}  // namespace decktest
