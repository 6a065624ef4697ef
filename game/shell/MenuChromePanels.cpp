// The menu's frame: the pages with their tabs, the top bar and the bottom bar.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/Palette.h"
#include "game/progression/ui/XPBarView.h"
#include "game/services/UIPanel.h"
#include "game/shell/MenuLayout.h"
#include "game/shell/MenuPanels.h"
#include "game/shell/MenuWidgets.h"
#include "game/shell/NavBarButton.h"
#include "game/shell/NavBarView.h"
#include "game/shell/TabPager.h"
#include "game/shell/TopBarView.h"
#include "game/shop/ui/CurrencyCounters.h"

namespace game {

namespace a = ui::anchor;
namespace L = menu_layout;
namespace p = art::palette;
using eng::Color;
using eng::Vec2;

// The builder is captured by value because the template's build function runs later, after this
// call has returned and its parameter is gone.
UIPanelTemplate MenuPagesPanel(TabPagesBuilder buildTabs) {
    UIPanelTemplate t;
    t.type = PanelTypes::MainPanel;
    t.objectTemplate = {"MenuPages", [buildTabs](eng::GameObject& root) {
                            UIPanel* panel = MakePanelRoot(root, PanelTypes::MainPanel);
                            eng::RectTransform& canvas = PanelRect(*panel);
                            // The view between the bars; the pages slide inside it.
                            eng::RectTransform* view =
                                eng::RectTransform::Create("PagesView", &canvas);
                            view->StretchToParent();
                            // The insets leave room for both bars: on a canvas 1920 high the view
                            // gets 1920 - 230 - 170 = 1520, the same as kPageHeight.
                            view->setOffsetMin({0, L::kNavBarHeight});
                            view->setOffsetMax({0, -L::kTopBarHeight});
                            // All pages exist side by side at once; the mask cuts off those lying
                            // left or right of the view.
                            view->gameObject().AddComponent<eng::RectMask2D>();
                            auto* pager = view->gameObject().AddComponent<TabPager>();
                            // Must equal the step between pages used in the loop below, or the
                            // pager would stop between two pages.
                            pager->pageWidth = L::kWidth;
                            eng::RectTransform* strip = eng::RectTransform::Create("Strip", view);
                            // Both x anchors sit on the left edge, so the x of the size delta is
                            // the real width, while the y anchors stretch the strip to the view's
                            // height. With the pivot on the left, the strip's x is simply how far
                            // it has been slid.
                            strip->setAnchors({0, 0}, {0, 1});
                            strip->setPivot({0, 0.5f});
                            strip->setSizeDelta({L::kWidth * kScrollMenuTypeCount, 0});
                            // Starts two pages to the left, at -2160. The page with index 2 lies
                            // at 2160 inside the strip, so its left edge meets the left edge of
                            // the view.
                            strip->setAnchoredPosition({-L::kWidth * 2, 0});
                            pager->strip = strip;
                            std::array<eng::GameObject*, kScrollMenuTypeCount> pages{};
                            // The index serves as enum value, slot in the array and position on
                            // the strip, so the ScrollMenuType values in use must run from 0
                            // without gaps. Page 3, for example, starts at 3 * 1080 = 3240.
                            for (int i = 0; i < kScrollMenuTypeCount; ++i) {
                                const auto type = static_cast<ScrollMenuType>(i);
                                eng::RectTransform* page = eng::RectTransform::Create(
                                    ScrollMenuTypeName(type) + "Page", strip);
                                page->setAnchors({0, 0}, {0, 1});
                                page->setPivot({0, 0.5f});
                                page->setSizeDelta({L::kWidth, 0});
                                page->setAnchoredPosition({L::kWidth * static_cast<float>(i), 0});
                                pages[static_cast<size_t>(i)] = &page->gameObject();
                            }
                            // The world and the page array are locals of this build, so a builder
                            // must not keep a reference to either. The page objects themselves
                            // live on under the strip.
                            eng::World world;
                            // Calling an empty std::function would throw; without a builder the
                            // pages just stay blank.
                            if (buildTabs) buildTabs(world, pages.data());
                        }};
    return t;
}

// Builds the bar together with its view and fills the view's references as the widgets are made.
// The currency counters come last because they attach to texts created just before them.
UIPanelTemplate TopBarPanel() {
    UIPanelTemplate t;
    t.type = PanelTypes::TopBar;
    t.objectTemplate = {
        "TopBar", [](eng::GameObject& root) {
            UIPanel* panel = MakePanelRoot(root, PanelTypes::TopBar);
            eng::RectTransform& canvas = PanelRect(*panel);
            eng::RectTransform* bar = eng::RectTransform::Create("Bar", &canvas);
            // Anchored across the whole top edge, so a width delta of 0 means the full canvas
            // width and only the height is a fixed size.
            bar->setAnchors({0, 1}, {1, 1});
            bar->setPivot({0.5f, 1});
            bar->setSizeDelta({0, L::kTopBarHeight});
            bar->setAnchoredPosition({0, 0});
            ui::Picture(*bar, "ui/panel/dark", Color(1, 1, 1, 0.96f));
            auto* view = bar->gameObject().AddComponent<TopBarView>();

            // Level badge with the XP bar beside it.
            eng::RectTransform* xp = ui::Box(*bar, "XPBar", a::kLeft, {260, -4}, {380, 110});
            auto* xpView = xp->gameObject().AddComponent<XPBarView>();
            ui::BarStyle style;
            style.fillColor = p::kAllyLight;
            style.filled = true;
            xpView->Slider = ui::Bar(*xp, "Slider", a::kCenter, {30, 0}, {320, 60}, style);
            xpView->ProgressText = ui::Label(*xp, "Progress", "0/0", a::kCenter, {30, 0}, {300, 56},
                                             menu_ui::Style(34, Color::White(), 3));
            eng::RectTransform* badge = ui::Box(*xp, "Badge", a::kLeft, {40, 0}, {110, 110});
            xpView->XPIcon = ui::Picture(*badge, "icon/star");
            xpView->LevelText = ui::Label(*badge, "Level", "1", a::kCenter, {0, -2}, {90, 70},
                                          menu_ui::Style(44, p::kInk));
            view->XPBar = xpView;

            // Makes one currency box and returns its amount label, the only part the view needs. x
            // is measured from the bar's right edge, so more negative is further left: boxes 260
            // wide at -170 and -460 are 290 apart, which leaves a gap of 30.
            auto pill = [&](const char* name, const char* icon, float x, Color tint) {
                eng::RectTransform* box = ui::Box(*bar, name, a::kRight, {x, -4}, {260, 90});
                ui::Picture(*box, "ui/rounded", Color(0.04f, 0.1f, 0.18f, 0.75f));
                ui::Picture(*box, "Icon", icon, a::kLeft, {10, 0}, {90, 90});
                ui::TextStyle s = menu_ui::Style(44, tint, 3);
                // Right alignment keeps the last digit in place while the amount grows towards the
                // icon.
                s.alignment = eng::TextAnchor::MiddleRight;
                return ui::Label(*box, "Amount", "0", a::kCenter, {20, 0}, {180, 80}, s);
            };
            view->GemsText = pill("Gems", "icon/gem", -170, p::kGemLight);
            view->CoinsText = pill("Coins", "icon/coin", -460, p::kGoldLight);
            // The shop's counters: purchased coins and gems fly onto these icons.
            auto icon = [](eng::Text* amount) {
                // Goes from the label up to its box and down to the picture, so the name must
                // match the one given in pill. With another name the lookup yields null and the
                // counter gets no icon.
                eng::Transform* found = amount->transform().parent()->Find("Icon");
                return found ? found->gameObject().GetComponent<eng::UIImage>() : nullptr;
            };
            AttachCounter<HardCounter>(*view->GemsText, icon(view->GemsText.Get()));
            AttachCounter<SoftCounter>(*view->CoinsText, icon(view->CoinsText.Get()));
        }};
    return t;
}

namespace {

// What sets one tab button apart from the others; everything else about a button is the same and
// lives in BuildNavButton.
struct TabLook {
    ScrollMenuType type;
    const char* icon;
    const char* title;
    bool lockedByDefault;
};

// The order here is the order of the buttons from left to right. It is independent of the page
// order, which follows the enum values, because each button carries its own type.
constexpr TabLook kTabs[] = {
    {ScrollMenuType::Shop, "icon/nav/shop", "Shop", false},
    {ScrollMenuType::Deck, "icon/nav/deck", "Deck", false},
    {ScrollMenuType::MainMenu, "icon/nav/battle", "Battle", false},
    {ScrollMenuType::Leaderboard, "icon/nav/leaderboard", "Ranks", false},
    {ScrollMenuType::ComingSoon, "icon/nav/soon", "Soon", true},
    {ScrollMenuType::Settings, "icon/nav/settings", "Settings", false},
};

// Creates every state of a tab button up front (selected backing, available and locked faces,
// notification dot, tooltip) and hands the pieces to NavBarButton as references. Changing state is
// then a matter of switching objects on and off, not of building them.
NavBarButton* BuildNavButton(eng::RectTransform& row, const TabLook& look) {
    eng::RectTransform* rect = eng::RectTransform::Create(std::string(look.title) + "Button", &row);
    auto* layout = rect->gameObject().AddComponent<eng::LayoutElement>();
    // Equal weights give equal shares of the row. If the selected button takes the weight 1.8 set
    // below while the other five keep 1, it gets 1.8 / 6.8, about 26 % of the shared width, and
    // each other one about 15 %.
    layout->setFlexibleWidth(1);
    // Fully transparent, there only to give the whole button area something that receives taps,
    // including the gaps around the icon.
    eng::UIImage* hit = ui::Picture(*rect, "ui/white", Color(1, 1, 1, 0));
    hit->setRaycastTarget(true);
    auto* button = rect->gameObject().AddComponent<eng::Button>();
    button->setTargetGraphic(hit);
    // A scale of 1 means no shrinking while pressed.
    button->setPressedScale(1);
    auto* nav = rect->gameObject().AddComponent<NavBarButton>();
    nav->Type = look.type;
    nav->LockedByDefault = look.lockedByDefault;
    nav->Layout = layout;
    nav->SelectedIconHeight = 44;
    nav->SelectedIconScaleMultiply = 1.3f;
    nav->SelectedLayoutWeight = 1.8f;

    eng::RectTransform* selected = ui::Fill(*rect, "Selected", 6);
    ui::Picture(*selected, "ui/tab/selected");
    nav->SelectedPanel = &selected->gameObject();
    // Selection, the locked face and the dot are switched off here, so a new button shows its
    // available face until its state is set.
    selected->gameObject().SetActive(false);

    eng::RectTransform* available = ui::Fill(*rect, "Available");
    nav->AvailablePanel = &available->gameObject();
    eng::RectTransform* icon = ui::Box(*available, "Icon", a::kCenter, {0, 16}, {120, 120});
    ui::Picture(*icon, look.icon);
    nav->Icon = icon;

    eng::RectTransform* locked = ui::Fill(*rect, "Locked");
    // The locked face has its own greyed copy of the icon, so the available face never needs
    // recolouring.
    ui::Picture(*locked, "Icon", look.icon, a::kCenter, {0, 16}, {110, 110},
                Color(0.5f, 0.55f, 0.6f, 0.7f));
    ui::Picture(*locked, "Lock", "icon/lock", a::kCenter, {34, -8}, {64, 64});
    nav->LockedPanel = &locked->gameObject();
    locked->gameObject().SetActive(false);

    nav->Title = ui::Label(*rect, "Title", look.title, a::kBottom, {0, 34}, {170, 48},
                           menu_ui::Style(30, Color::White(), 3));

    eng::RectTransform* dot = ui::Box(*rect, "Notification", a::kTopRight, {-30, -30}, {44, 44});
    ui::Picture(*dot, "ui/dot");
    nav->Notification = &dot->gameObject();
    dot->gameObject().SetActive(false);

    // Hung 70 above the button's top edge, so that it rises out of the bar instead of covering the
    // icon.
    eng::RectTransform* tip = ui::Box(*rect, "LockedTooltip", a::kTop, {0, 70}, {300, 90});
    ui::Picture(*tip, "ui/panel/dark");
    ui::Label(*tip, "Text", "Coming soon!", a::kCenter, {}, {280, 70},
              menu_ui::Style(34, p::kGoldLight));
    nav->LockedTooltipPanel = &tip->gameObject();

    // The handler keeps a Ref and tests it on each press, so it does nothing once the component
    // can no longer be reached. A raw pointer would give no such sign.
    eng::Ref<NavBarButton> self(nav);
    button->onClick.Add([self] {
        if (NavBarButton* b = self.Get()) b->OnClick();
    });
    return nav;
}

}  // namespace

// The bar is anchored along the bottom edge as the top bar is along the top, and its height is the
// same constant the pages view leaves free.
UIPanelTemplate NavBarPanel() {
    UIPanelTemplate t;
    t.type = PanelTypes::NavBar;
    t.objectTemplate = {"NavBar", [](eng::GameObject& root) {
                            UIPanel* panel = MakePanelRoot(root, PanelTypes::NavBar);
                            eng::RectTransform& canvas = PanelRect(*panel);
                            eng::RectTransform* bar = eng::RectTransform::Create("Bar", &canvas);
                            bar->setAnchors({0, 0}, {1, 0});
                            bar->setPivot({0.5f, 0});
                            bar->setSizeDelta({0, L::kNavBarHeight});
                            bar->setAnchoredPosition({0, 0});
                            ui::Picture(*bar, "ui/panel/dark");
                            eng::RectTransform* row = ui::Fill(*bar, "Buttons", 8);
                            auto* group =
                                row->gameObject().AddComponent<eng::HorizontalLayoutGroup>();
                            // The group has to control the widths for the buttons' layout weights
                            // to count. Forced expansion stays off so that those weights alone
                            // decide how the spare width is shared.
                            group->setChildControlWidth(true);
                            group->setChildControlHeight(true);
                            group->setChildForceExpandWidth(false);
                            group->setSpacing(4);
                            auto* view = bar->gameObject().AddComponent<NavBarView>();
                            // The buttons enter the row and the view's list in the same order, so
                            // an index in Buttons is also a place on the bar.
                            for (const TabLook& look : kTabs)
                                view->Buttons.emplace_back(BuildNavButton(*row, look));
                        }};
    return t;
}

}  // namespace game
