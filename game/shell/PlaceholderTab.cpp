/*
 * Builds a tab page holding only a panel with a banner, an icon and a line of text, then leaves
 * showing and hiding it to a PlaceholderNavBarScreen.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/shell/MenuTabs.h"
#include "game/shell/MenuWidgets.h"
#include "game/shell/PlaceholderNavBarScreen.h"

namespace game {

namespace a = ui::anchor;
namespace p = art::palette;

void BuildPlaceholderTab(eng::World&, eng::GameObject& page, ScrollMenuType type,
                         const std::string& title, const std::string& text) {
    auto* pageRect = page.GetComponent<eng::RectTransform>();
    // A child that fills the page, so the component added below switches this child and not the
    // page itself.
    eng::RectTransform* screen = ui::Fill(*pageRect, "Placeholder");
    eng::RectTransform* panel = ui::Box(*screen, "Panel", a::kCenter, {0, 40}, {900, 700});
    ui::Picture(*panel, "ui/panel");
    eng::RectTransform* banner = ui::Box(*panel, "Banner", a::kTop, {0, 0}, {700, 150});
    ui::Picture(*banner, "ui/banner/gold");
    ui::Label(*banner, "Title", title, a::kCenter, {0, 8}, {620, 110},
              menu_ui::Style(64, eng::Color::White(), 5));
    ui::Picture(*panel, "Icon", "icon/timer", a::kCenter, {0, 40}, {200, 200});
    ui::TextStyle body = menu_ui::Style(44, p::kInk);
    body.minSize = 28;
    eng::Text* line = ui::Label(*panel, "Text", text, a::kBottom, {0, 140}, {800, 160}, body);
    line->setWrap(true);
    // Setting Type after AddComponent is soon enough: Awake only stores a handler, which reads
    // Type when a tab change arrives.
    screen->gameObject().AddComponent<PlaceholderNavBarScreen>()->Type = type;
}

}  // namespace game
