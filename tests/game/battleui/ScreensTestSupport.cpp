/*
 * Builds the scene pieces of the battle screens in code and wires each one twice: into the fields
 * of the screen component under test, and into a struct returned to the test. A test can then
 * drive the component and read the outcome off the same texts, sliders and objects. The order of
 * calls matters: ships are added first, because the manager's pools are filled from them once, and
 * the manager is made before the draft screen, which copies the pointer it finds.
 */
#include "tests/game/battleui/ScreensTestSupport.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/ShipTemplates.h"

namespace screenstest {

eng::Text* MakeText(eng::Transform& parent, const std::string& name) {
    auto* rect = eng::RectTransform::Create(name);
    rect->transform().SetParent(&parent, false);
    return rect->gameObject().AddComponent<eng::Text>();
}

eng::Slider* MakeSlider(eng::Transform& parent, const std::string& name) {
    auto* rect = eng::RectTransform::Create(name);
    rect->transform().SetParent(&parent, false);
    return rect->gameObject().AddComponent<eng::Slider>();
}

// The 4 by 4 image gets no pixels drawn here, so the name is what tells one test sprite from
// another.
eng::SpritePtr TestSprite(const std::string& name) {
    eng::Image image(4, 4);
    return eng::Sprite::Create(image, 100, {0.5f, 0.5f}, {}, name);
}

// The body runs after the runtime member is built and before any SetUp or test, so each screen a
// test builds finds this stored count.
ScreensTest::ScreensTest() {
    eng::PreferencesStore::Get().SetInt("totalPlays", 4);
}

// Derives every string from the id, so a test can predict what a screen should show or ask for.
// With the id "ram", the names are "ram I", "ram II" and "ram III", the tier 2 picture is
// "offer_ram_t2" and its template is "ram_T2".
std::shared_ptr<game::ShipDefinition> ScreensTest::AddShip(const std::string& id) {
    auto ship = std::make_shared<game::ShipDefinition>();
    ship->ID = ship->id = ship->Name = id;
    ship->maxLife = 100;
    ship->meleeAttack = 20;
    ship->displayName = id + " I";
    ship->displayNameTier2 = id + " II";
    ship->displayNameTier3 = id + " III";
    ship->iconCardAdd = "offer_" + id + "_t1";
    ship->iconCardUpgradeTier2 = "offer_" + id + "_t2";
    ship->iconCardUpgradeTier3 = "offer_" + id + "_t3";
    ship->tier1Template = id + "_T1";
    ship->tier2Template = id + "_T2";
    ship->tier3Template = id + "_T3";
    game::ShipTemplates::Register(ship);
    ships.push_back(ship);
    return ship;
}

// Fills both pools from the ships added so far. A ship added later is missing from them, and with
// no ships added both pools stay empty.
game::InGameManager* ScreensTest::MakeManager() {
    eng::GameObject* object = eng::GameObject::Create("InGameManager");
    manager = object->AddComponent<game::InGameManager>();
    // Both flags are set before the function returns, so the first runtime step a test makes
    // already sees them.
    manager->autoStart = false;
    manager->useRandomSeed = false;
    for (const auto& ship : ships) {
        // The pools are given raw pointers; the owning ones stay in the fixture's list.
        manager->shipPool.push_back(ship.get());
        manager->shipPoolAI.push_back(ship.get());
    }
    return manager;
}

// Builds a draft screen with three card slots. Index i means the same card in the buttons, icons
// and labels, both in the struct and in the component.
ChoiceScreen ScreensTest::BuildChoice(bool withGroup) {
    ChoiceScreen s;
    eng::World::Batch([&] {
        auto* root = eng::RectTransform::Create("ChoiceUI");
        s.ui = root->gameObject().AddComponent<game::ChoiceUI>();
        auto* panel = eng::RectTransform::Create("Panel", root);
        s.panel = &panel->gameObject();
        // Without a group the pointer stays null and is passed on as null below, which lets a test
        // run the screen on a panel that has no canvas group.
        if (withGroup) s.group = s.panel->AddComponent<eng::CanvasGroup>();
        s.hint = &eng::RectTransform::Create("ChooseCard", panel)->gameObject();
        s.hint->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            auto* card = eng::RectTransform::Create(fmt::format("Card{}", i), panel);
            card->gameObject().AddComponent<eng::UIImage>();
            s.buttons[i] = card->gameObject().AddComponent<eng::Button>();
            s.icons[i] =
                eng::RectTransform::Create("Icon", card)->gameObject().AddComponent<eng::UIImage>();
            s.labels[i] = MakeText(card->transform(), "Label");
            s.ui->buttons[i] = s.buttons[i];
            s.ui->icons[i] = s.icons[i];
            s.ui->labels[i] = s.labels[i];
        }
        s.ui->panel = s.panel;
        s.ui->panelCg = s.group;
        s.ui->chooseCard = s.hint;
        // Copied as it is at this moment: null unless MakeManager has run before.
        s.ui->manager = manager;
        // The panel starts hidden, so a test that finds it active knows the screen opened it.
        s.panel->SetActive(false);
    });
    // Notes each requested name in order and answers with a sprite of that name, so no picture
    // counts as missing. The lambda captures the fixture, and the list is not cleared between
    // screens.
    s.ui->pictureLookup = [this](const std::string& name) {
        picturesAsked.push_back(name);
        return TestSprite(name);
    };
    return s;
}

ResultScreens ScreensTest::BuildResults(int markers) {
    ResultScreens s;
    // Made ahead of the tree because the round screen and the returned struct share this one
    // sprite, so a test can compare a marker's picture with it.
    s.reachedSprite = TestSprite("step/reached");
    eng::World::Batch([&] {
        auto* endRoot = eng::RectTransform::Create("EndGameResults");
        s.end = endRoot->gameObject().AddComponent<game::EndGameResults>();
        auto* panel = eng::RectTransform::Create("Panel", endRoot);
        s.panel = &panel->gameObject();
        s.winInfo = &eng::RectTransform::Create("WinInfo", panel)->gameObject();
        s.defeatedInfo = &eng::RectTransform::Create("DefeatedInfo", panel)->gameObject();
        s.tuto3 = &eng::RectTransform::Create("Tuto3", panel)->gameObject();
        s.tuto3->SetActive(false);
        s.winReward = MakeText(s.winInfo->transform(), "Message");
        s.resultWin = MakeText(s.winInfo->transform(), "Score");
        s.resultDefeated = MakeText(s.defeatedInfo->transform(), "Score");
        s.coins = MakeText(panel->transform(), "Coins");
        for (int i = 0; i < 3; ++i) {
            // Trophies hang under the win side rather than directly under the panel, so they
            // belong to that branch of the tree.
            s.trophies[i] =
                &eng::RectTransform::Create(fmt::format("Trophy{}", i),
                                            s.winInfo->GetComponent<eng::RectTransform>())
                     ->gameObject();
            s.end->trophyObjects[i] = s.trophies[i];
        }
        s.end->endGamePanel = s.panel;
        s.end->winInfo = s.winInfo;
        s.end->defeatedInfo = s.defeatedInfo;
        s.end->winRewardText = s.winReward;
        s.end->resultTextWin = s.resultWin;
        s.end->resultTextDefeated = s.resultDefeated;
        s.end->coinsText = s.coins;
        s.end->tuto3 = s.tuto3;

        auto* roundRoot = eng::RectTransform::Create("RoundResultUI");
        s.round = roundRoot->gameObject().AddComponent<game::RoundResultUI>();
        s.result = MakeText(roundRoot->transform(), "Result");
        s.scorePlayer = MakeText(roundRoot->transform(), "ScorePlayer");
        s.scoreEnemy = MakeText(roundRoot->transform(), "ScoreEnemy");
        s.nickPlayer = MakeText(roundRoot->transform(), "NickPlayer");
        s.nickAI = MakeText(roundRoot->transform(), "NickAI");
        s.slide = MakeSlider(roundRoot->transform(), "Slide");
        s.boatPlayer = MakeSlider(roundRoot->transform(), "BoatPlayer");
        s.boatEnemy = MakeSlider(roundRoot->transform(), "BoatEnemy");
        for (int i = 0; i < markers; ++i) {
            // Names count from 1 while the lists count from 0: with three markers, "Step1" is
            // markers[0] and "Step3" is markers[2].
            auto* marker = eng::RectTransform::Create(fmt::format("Step{}", i + 1), roundRoot);
            // The picture sits on a child, as the markers are drawn.
            auto* image = eng::RectTransform::Create("Picture", marker)
                              ->gameObject()
                              .AddComponent<eng::UIImage>();
            s.markers.push_back(&marker->gameObject());
            s.markerImages.push_back(image);
            s.round->stepObjects.emplace_back(&marker->gameObject());
        }
        s.round->result = s.result;
        s.round->scorePlayer = s.scorePlayer;
        s.round->scoreEnemy = s.scoreEnemy;
        s.round->nickPlayer = s.nickPlayer;
        s.round->nickAI = s.nickAI;
        s.round->slide = s.slide;
        s.round->boatPlayer = s.boatPlayer;
        s.round->boatEnemy = s.boatEnemy;
        s.round->stepActivatedSprite = s.reachedSprite;
        // Switched off last, once everything is wired. The end screen's panel, by contrast, is
        // left active.
        roundRoot->gameObject().SetActive(false);
    });
    return s;
}

}  // namespace screenstest
