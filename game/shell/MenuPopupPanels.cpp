// The menu's popups: settings, level-up and the question before quitting.
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/cards/ui/DeckCardStatInfos.h"
#include "game/effects/UIAnimationPresets.h"
#include "game/progression/ui/LevelUpPopup.h"
#include "game/services/UIPanel.h"
#include "game/shell/MenuPanels.h"
#include "game/shell/MenuWidgets.h"
#include "game/shell/SettingsPopup.h"

namespace game {

namespace a = ui::anchor;
namespace p = art::palette;
using eng::Color;

namespace {

// The popup's content object under the panel root, hidden by the panel until opened.
eng::RectTransform* PopupContent(UIPanel& panel, const char* name) {
    // The content is a child and not the root itself, so hiding it leaves the object that carries
    // the UIPanel active and able to show it again.
    eng::RectTransform* content = ui::Fill(PanelRect(panel), name);
    panel.SetContent(&content->gameObject());
    return content;
}

}  // namespace

// Builds the popup and passes its buttons and pictures to SettingsPopup. No click handler is added
// here: reacting to the buttons is left to that component.
UIPanelTemplate SettingsPopupPanel() {
    UIPanelTemplate t;
    t.type = PanelTypes::SettingPanel;
    t.objectTemplate = {
        "SettingsPopup", [](eng::GameObject& root) {
            UIPanel* panel = MakePanelRoot(root, PanelTypes::SettingPanel, true);
            eng::RectTransform* content = PopupContent(*panel, "Content");
            auto* popup = content->gameObject().AddComponent<SettingsPopup>();
            eng::RectTransform* frame = menu_ui::PopupFrame(*content, {860, 760}, "SETTINGS");

            // Builds one switch: a label on the left and a button on the right. The Ref parameters
            // are taken by reference so that the row writes straight into the popup's fields;
            // passing copies would leave those fields unset.
            auto row = [&](const char* name, const char* label, float y,
                           eng::Ref<eng::Button>& button, eng::Ref<eng::GameObject>& on,
                           eng::Ref<eng::GameObject>& off, const char* onIcon,
                           const char* offIcon) {
                ui::TextStyle s = menu_ui::Style(52, p::kInk);
                s.alignment = eng::TextAnchor::MiddleLeft;
                ui::Label(*frame, std::string(name) + "Label", label, a::kTop, {-120, y},
                          {420, 100}, s);
                // The empty text makes MakeButton skip the label, leaving the face free for the
                // two pictures.
                auto parts = menu_ui::MakeButton(*frame, name, a::kTop, {230, y}, {200, 150},
                                                 "ui/button/blue", "");
                button = parts.button;
                // The on and off pictures share one place on the button. Both are created visible,
                // and it is up to SettingsPopup to show the one that fits the setting.
                eng::RectTransform* onImage =
                    ui::Box(*parts.rect, "Active", a::kCenter, {0, 6}, {100, 100});
                ui::Picture(*onImage, onIcon);
                eng::RectTransform* offImage =
                    ui::Box(*parts.rect, "Inactive", a::kCenter, {0, 6}, {100, 100});
                // Drawn at 55 % opacity, so the off state differs by more than its icon.
                ui::Picture(*offImage, offIcon, Color(1, 1, 1, 0.55f));
                on = &onImage->gameObject();
                off = &offImage->gameObject();
            };
            row("Music", "Music", -240, popup->musicButton, popup->musicActiveImage,
                popup->musicInactiveImage, "icon/music", "icon/sound/off");
            // Rows are 180 apart and their buttons 150 high, which leaves 30 between them. A
            // further row would go at -600 and need a taller frame, as the close button sits at
            // the bottom.
            row("Effects", "Sound effects", -420, popup->fxButton, popup->fxActiveImage,
                popup->fxInactiveImage, "icon/sound/on", "icon/sound/off");
            auto close = menu_ui::MakeButton(*frame, "Close", a::kBottom, {0, 110}, {400, 140},
                                             "ui/button/green", "OK");
            popup->closeButton = close.button;
            eng::Ref<SettingsPopup> self(popup);
            // Back goes through the popup's own Hide and not straight to the panel's, so whatever
            // the popup does on closing is not bypassed.
            panel->onBack = [self] {
                if (SettingsPopup* p = self.Get()) p->Hide();
            };
        }};
    return t;
}

// Shows the new level on a star, with a row below for a value before and after. LevelUpPopup gets
// the level text and the row; the frame and the star are also animated.
UIPanelTemplate LevelUpPopupPanel() {
    UIPanelTemplate t;
    t.type = PanelTypes::LevelUpPopup;
    t.objectTemplate = {
        "LevelUpPopup", [](eng::GameObject& root) {
            UIPanel* panel = MakePanelRoot(root, PanelTypes::LevelUpPopup, true);
            eng::RectTransform* content = PopupContent(*panel, "Content");
            auto* popup = content->gameObject().AddComponent<LevelUpPopup>();
            eng::RectTransform* frame = menu_ui::PopupFrame(*content, {820, 900}, "LEVEL UP!");
            eng::RectTransform* star = ui::Box(*frame, "Star", a::kTop, {0, -360}, {340, 340});
            ui::Picture(*star, "icon/star");
            popup->LevelText = ui::Label(*star, "Level", "2", a::kCenter, {0, -10}, {240, 160},
                                         menu_ui::Style(120, p::kInk));

            eng::RectTransform* row = ui::Box(*frame, "LevelRow", a::kTop, {0, -610}, {700, 90});
            ui::Picture(*row, "ui/rounded", Color(0.05f, 0.12f, 0.2f, 0.15f));
            // Reuses the stat row of the deck cards. Its texts start empty, so the row says
            // nothing until the component is given its values.
            auto* stats = row->gameObject().AddComponent<DeckCardStatInfos>();
            ui::TextStyle left = menu_ui::Style(40, p::kInk);
            left.alignment = eng::TextAnchor::MiddleLeft;
            stats->Title = ui::Label(*row, "Title", "", a::kLeft, {170, 0}, {320, 80}, left);
            stats->Current = ui::Label(*row, "Current", "", a::kRight, {-250, 0}, {80, 80},
                                       menu_ui::Style(44, p::kInk));
            eng::RectTransform* arrow = ui::Box(*row, "Arrow", a::kRight, {-170, 0}, {60, 60});
            ui::Picture(*arrow, "icon/arrow/right");
            stats->Arrow = &arrow->gameObject();
            stats->Next = ui::Label(*row, "Next", "", a::kRight, {-90, 0}, {80, 80},
                                    menu_ui::Style(44, p::kGreen));
            popup->LevelRow = stats;

            auto close = menu_ui::MakeButton(*frame, "Close", a::kBottom, {0, 110}, {420, 140},
                                             "ui/button/green", "GREAT!");
            eng::Ref<LevelUpPopup> self(popup);
            // The button and the back action both call OnCloseClicked, so the popup closes by the
            // same path either way. Work added to closing belongs in that method, not in one of
            // these handlers.
            close.button->onClick.Add([self] {
                if (LevelUpPopup* p = self.Get()) p->OnCloseClicked();
            });
            panel->onBack = [self] {
                if (LevelUpPopup* p = self.Get()) p->OnCloseClicked();
            };
            // Each new level pops the frame in and then punches the star.
            AddPopIn(frame->gameObject());
            // Punches the star, a child of the frame, so its own movement comes on top of the
            // frame's pop-in.
            AddPunch(star->gameObject(), 0.35f, 0.25f);
        }};
    return t;
}

// Needs no component of its own: one button hides the panel and the other ends the game. Unlike
// the other two popups it sets no onBack; MenuBackButton hides the panel it holds as quitPanel by
// itself.
UIPanelTemplate QuitPopupPanel() {
    UIPanelTemplate t;
    // The quit question goes by the type OwnSettings, so code that looks it up or opens it by type
    // has to use that value.
    t.type = PanelTypes::OwnSettings;
    t.objectTemplate = {
        "QuitPopup", [](eng::GameObject& root) {
            UIPanel* panel = MakePanelRoot(root, PanelTypes::OwnSettings, true);
            eng::RectTransform* content = PopupContent(*panel, "Content");
            // Switched off during the build, so the question is not on screen before it is asked
            // for.
            content->gameObject().SetActive(false);
            eng::RectTransform* frame = menu_ui::PopupFrame(*content, {820, 560}, "QUIT?");
            ui::Label(*frame, "Question", "Leave Tidebreak now?", a::kTop, {0, -220}, {720, 100},
                      menu_ui::Style(48, p::kInk));
            // The buttons mirror each other around the middle: centres 380 apart and 320 wide,
            // they leave a gap of 60.
            auto stay = menu_ui::MakeButton(*frame, "Stay", a::kBottom, {-190, 110}, {320, 140},
                                            "ui/button/green", "STAY");
            auto quit = menu_ui::MakeButton(*frame, "Quit", a::kBottom, {190, 110}, {320, 140},
                                            "ui/button/red", "QUIT");
            eng::Ref<UIPanel> self(panel);
            stay.button->onClick.Add([self] {
                if (UIPanel* p = self.Get()) p->Hide();
            });
            // Only requests the quit from the frame loop. It captures nothing, so unlike the
            // handler above it has no reference to test.
            quit.button->onClick.Add([] { eng::FrameLoop::RequestQuit(); });
        }};
    return t;
}

}  // namespace game
