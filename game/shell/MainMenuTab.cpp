/*
 * Builds the main menu page in code and hands its parts to the components that run them.
 * MainMenuView is attached to a rectangle filling the page and receives the level label and the
 * play button. The crown river and the chest slots get an empty rectangle each, which their own
 * builders fill. The name field and the settings button carry separate components.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/Palette.h"
#include "game/chests/ui/ChestSlotsRow.h"
#include "game/effects/MenuAmbience.h"
#include "game/progression/ui/CrownRiver.h"
#include "game/progression/ui/ManagePlayerName.h"
#include "game/shell/MainMenuView.h"
#include "game/shell/MenuTabs.h"
#include "game/shell/MenuWidgets.h"
#include "game/shell/SettingsPopup.h"

namespace game {

namespace a = ui::anchor;
namespace p = art::palette;
using eng::Color;

namespace {

// The player's name on a banner; a tap opens the field for typing.
void BuildNameField(eng::RectTransform& screen) {
    // The box spans 50 to 610 units from the left edge; the level label below it also starts at 50
    // (200 minus half of 300).
    eng::RectTransform* box = ui::Box(screen, "PlayerName", a::kTopLeft, {330, -80}, {560, 110});
    eng::UIImage* face = ui::Picture(*box, "ui/rounded", Color(0.04f, 0.1f, 0.18f, 0.7f));
    // Picture switches raycasts off, and the field needs them on its background to receive the
    // tap.
    face->setRaycastTarget(true);
    ui::Picture(*box, "Portrait", "portrait/captain", a::kLeft, {50, 0}, {100, 100});
    auto* field = box->gameObject().AddComponent<eng::InputField>();
    field->setTargetGraphic(face);
    field->setCharacterLimit(ManagePlayerName::kMaxCharacters);
    ui::TextStyle style = menu_ui::Style(48, Color::White(), 3);
    style.alignment = eng::TextAnchor::MiddleLeft;
    field->setTextComponent(ui::Label(*box, "Text", "", a::kCenter, {60, 0}, {400, 90}, style));
    // The placeholder reuses the text's style and rectangle at half opacity, so typed text appears
    // just where the hint stood.
    style.color = Color(1, 1, 1, 0.5f);
    field->setPlaceholder(
        ui::Label(*box, "Placeholder", "Your name", a::kCenter, {60, 0}, {400, 90}, style));
    auto* names = box->gameObject().AddComponent<ManagePlayerName>();
    names->playerNameInputField = field;
}

}  // namespace

// The page must already have a RectTransform, because it is used without a check.
void BuildMainMenuTab(eng::World& world, eng::GameObject& page) {
    auto* pageRect = page.GetComponent<eng::RectTransform>();
    eng::RectTransform* screen = ui::Fill(*pageRect, "MainMenu");
    auto* view = screen->gameObject().AddComponent<MainMenuView>();
    // The water under the page moves (under everything else the page shows).
    BuildMenuAmbience(*screen);

    BuildNameField(*screen);
    // "Level 1" is only a starting text; MainMenuView::RefreshLevel replaces it with the stored
    // level.
    view->LevelText = ui::Label(*screen, "Level", "Level 1", a::kTopLeft, {200, -175}, {300, 60},
                                menu_ui::Style(40, p::kGoldLight, 3));

    // The button gets no caption, as the icon added next takes its place.
    auto gear = menu_ui::MakeButton(*screen, "SettingsButton", a::kTopRight, {-90, -80}, {130, 130},
                                    "ui/button/blue", "");
    ui::Picture(*gear.rect, "Icon", "icon/nav/settings", a::kCenter, {0, 4}, {90, 90});
    auto* settings = gear.rect->gameObject().AddComponent<GameSettingsButton>();
    // The handler keeps a weak reference, so a click after the component is gone does nothing.
    gear.button->onClick.Add([settings = eng::Ref<GameSettingsButton>(settings)] {
        if (GameSettingsButton* b = settings.Get()) b->OnClick();
    });

    // The crown river with its milestones (the ladder builds it into this rectangle).
    eng::RectTransform* river = ui::Box(*screen, "CrownRiver", a::kTop, {0, -400}, {1000, 300});
    // The rectangle is centred 400 below the top and 300 high, so the river has the band from 250
    // to 550.
    BuildCrownRiver(world, river->gameObject());

    // The fleet's flagship, to give the menu a centre.
    ui::Picture(*screen, "Flagship", "ship/broadside/ally/t3", a::kCenter, {0, 40}, {360, 360});

    // The chest slots (the chests build them into this rectangle).
    eng::RectTransform* chests =
        ui::Box(*screen, "ChestSlotsRow", a::kBottom, {0, 440}, {1040, 280});
    // The row covers 300 to 580 above the bottom edge. The play button below covers 55 to 245,
    // which leaves 55 units between them.
    BuildChestSlotsRow(world, chests->gameObject());

    auto play = menu_ui::MakeButton(*screen, "Play", a::kBottom, {0, 150}, {560, 190},
                                    "ui/button/gold", "PLAY", 88);
    view->PlayButton = play.button;
}

}  // namespace game
