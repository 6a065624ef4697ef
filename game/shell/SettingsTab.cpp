/*
 * Builds the settings page: a panel with a banner, three switch rows, two buttons and two text
 * lines. No behaviour is attached here; each control is handed to the GameSettingsView on the
 * screen object. The rows and buttons hang from the panel's top edge at growing negative offsets,
 * so a new one means moving those below it.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "game/art/Palette.h"
#include "game/shell/GameSettingsView.h"
#include "game/shell/MenuTabs.h"
#include "game/shell/MenuWidgets.h"

namespace game {

namespace a = ui::anchor;
namespace p = art::palette;
using eng::Color;

namespace {

// Builds one row, y being its offset from the panel's top, and returns the toggle for the caller
// to pass to the view. Rows are 140 high and the callers step by 160, from -230 to -390 to -550,
// which leaves gaps of 20.
eng::Toggle* SwitchRow(eng::RectTransform& panel, const char* name, const char* label,
                       const char* icon, float y) {
    eng::RectTransform* row = ui::Box(panel, name, a::kTop, {0, y}, {800, 140});
    ui::Picture(*row, "ui/rounded", Color(0.05f, 0.12f, 0.2f, 0.12f));
    ui::Picture(*row, "Icon", icon, a::kLeft, {70, 0}, {90, 90});
    ui::TextStyle s = menu_ui::Style(50, p::kInk);
    s.alignment = eng::TextAnchor::MiddleLeft;
    ui::Label(*row, "Label", label, a::kLeft, {340, 0}, {400, 100}, s);
    eng::RectTransform* box = ui::Box(*row, "Switch", a::kRight, {-110, 0}, {180, 96});
    eng::UIImage* off = ui::Picture(*box, "ui/toggle/off");
    // Lets the switch receive taps through its background picture.
    off->setRaycastTarget(true);
    // Fills the same box as the off picture and lies over it, so showing or hiding this one is
    // enough to change the look.
    eng::RectTransform* onRect = ui::Fill(*box, "On");
    eng::UIImage* on = ui::Picture(*onRect, "ui/toggle/on");
    auto* toggle = box->gameObject().AddComponent<eng::Toggle>();
    toggle->setTargetGraphic(off);
    toggle->setGraphic(on);
    // Sets the starting state without raising the change event, so building the row is not taken
    // for a player's choice.
    toggle->SetIsOnWithoutNotify(true);
    return toggle;
}

}  // namespace

void BuildSettingsTab(eng::World&, eng::GameObject& page) {
    auto* pageRect = page.GetComponent<eng::RectTransform>();
    eng::RectTransform* screen = ui::Fill(*pageRect, "Settings");
    eng::RectTransform* panel = ui::Box(*screen, "Panel", a::kCenter, {0, 0}, {940, 1380});
    ui::Picture(*panel, "ui/panel");
    eng::RectTransform* banner = ui::Box(*panel, "Banner", a::kTop, {0, 0}, {700, 150});
    ui::Picture(*banner, "ui/banner/blue");
    ui::Label(*banner, "Title", "SETTINGS", a::kCenter, {0, 8}, {620, 110},
              menu_ui::Style(64, Color::White(), 5));

    // Added before its controls exist, so the view cannot rely on these fields while it is being
    // added.
    auto* view = screen->gameObject().AddComponent<GameSettingsView>();
    view->MusicToggle = SwitchRow(*panel, "Music", "Music", "icon/music", -230);
    view->SFXToggle = SwitchRow(*panel, "Effects", "Sound effects", "icon/sound/on", -390);
    view->HapticToggle = SwitchRow(*panel, "Haptics", "Vibration", "icon/info", -550);

    auto privacy = menu_ui::MakeButton(*panel, "Privacy", a::kTop, {0, -740}, {640, 140},
                                       "ui/button/blue", "PRIVACY", 48);
    view->PrivacyButton = privacy.button;
    auto restore = menu_ui::MakeButton(*panel, "Restore", a::kTop, {0, -910}, {640, 140},
                                       "ui/button/orange", "RESTORE PURCHASES", 44);
    view->RestoreButton = restore.button;
    view->RestoreStatus = ui::Label(*panel, "RestoreStatus", "", a::kTop, {0, -1020}, {760, 60},
                                    menu_ui::Style(36, p::kInk));
    // Hangs from the bottom edge, unlike the column above, so it keeps its place when rows are
    // moved.
    view->TextVersion = ui::Label(*panel, "Version", "", a::kBottom, {0, 80}, {760, 60},
                                  menu_ui::Style(34, Color(0.2f, 0.25f, 0.32f, 1)));
}

}  // namespace game
