/*
 * Builds the shop's overlay screens in code: a waiting view, a chest popup and a card popup. Each
 * gets its own canvas with a dimmed backdrop, then its visible parts, then the component that
 * drives them. The builders hand the created texts and images to the popup components, which fill
 * them in when an event opens them. Sorting orders decide which overlay covers which.
 */
#include "game/shop/ui/ShopOverlays.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/Palette.h"
#include "game/cards/ui/CardItemView.h"
#include "game/cards/ui/ProgressBarHandler.h"
#include "game/services/ui/UiBuild.h"
#include "game/shop/ui/ShopPopups.h"
#include "game/shop/ui/ShopWidgets.h"

namespace game {

namespace a = ui::anchor;
namespace p = art::palette;
using eng::Color;

namespace {

// Above the menu's panels, under the store's purchase sheet.
constexpr int kPopupOrder = 700;
// Higher than both popups, at 700 and 710, so the waiting view covers whichever is open.
constexpr int kWaitOrder = 800;

// The backdrop is created first so that later children are drawn over it. As a raycast target it
// catches taps, keeping them from the screens below while the overlay is open.
eng::RectTransform* OverlayCanvas(const char* name, int order) {
    eng::RectTransform* root = eng::RectTransform::Create(name);
    auto* canvas = root->gameObject().AddComponent<eng::Canvas>();
    canvas->setSortingOrder(order);
    canvas->setReferenceResolution({1080, 1920});
    ui::Picture(*ui::Fill(*root, "Dim"), "", Color(0.02f, 0.05f, 0.1f, 0.75f))
        ->setRaycastTarget(true);
    return root;
}

// Text may shrink to 60 percent of its size to fit its box: a size of 52 goes down to 31.2 at the
// least.
ui::TextStyle Style(float size, Color color = Color::White()) {
    ui::TextStyle style;
    style.size = size;
    style.color = color;
    style.outline = 3;
    style.outlineColor = p::kInk;
    style.minSize = size * 0.6f;
    return style;
}

// The face serves both as the area that catches taps and as the graphic the button acts on. No
// action is attached here; the caller adds it to the returned button's onClick.
eng::Button* CloseButton(eng::RectTransform& panel, const char* text) {
    eng::RectTransform* rect = ui::Box(panel, "Close", a::kBottom, {0, 110}, {360, 130});
    eng::UIImage* face = ui::Picture(*rect, "ui/button/green");
    face->setRaycastTarget(true);
    auto* button = rect->gameObject().AddComponent<eng::Button>();
    button->setTargetGraphic(face);
    ui::Label(*rect, "Text", text, a::kCenter, {0, 4}, {320, 100}, Style(52));
    return button;
}

IAPWaitView* BuildWaitView() {
    eng::RectTransform* root = OverlayCanvas("IAPWaitView", kWaitOrder);
    eng::UIImage* spinner =
        ui::Picture(*root, "Spinner", "icon/timer", a::kCenter, {0, 90}, {160, 160});
    spinner->setPreserveAspect(true);
    // A loop is one full turn in 1.2 seconds, so it ends at the angle it began with and repeats
    // without a jump.
    eng::DoRotate(spinner->transform(), -360.0f, 1.2f).SetLoops(-1);
    ui::Label(*root, "Text", "Waiting for the store...", a::kCenter, {0, -60}, {900, 80},
              Style(52));
    return root->gameObject().AddComponent<IAPWaitView>();
}

IAP_ChestPopup* BuildChestPopup() {
    eng::RectTransform* root = OverlayCanvas("IAPChestPopup", kPopupOrder);
    eng::RectTransform* panel = ui::Box(*root, "Panel", a::kCenter, {0, 0}, {900, 1100});
    ui::Picture(*panel, "ui/panel/dark");
    eng::UIImage* chest = ui::Picture(*panel, "Chest", "", a::kTop, {0, -220}, {300, 300});
    chest->setPreserveAspect(true);
    // The references can be filled in after the component is added, because the popup's Awake just
    // subscribes and hides the object without touching them.
    auto* popup = root->gameObject().AddComponent<IAP_ChestPopup>();
    popup->ChestBooster = chest;
    popup->ChestType = ui::Label(*panel, "Type", "", a::kTop, {0, -430}, {820, 70}, Style(44));
    popup->Quantity =
        ui::Label(*panel, "Quantity", "", a::kTop, {0, -520}, {820, 80}, Style(60, p::kGoldLight));
    // One line is enough: Show uses it as the pattern for further lines and places them below it
    // by its height. There must be room under it in the panel.
    popup->Rarities.emplace_back(
        ui::Label(*panel, "Rarity", "", a::kTop, {0, -620}, {820, 60}, Style(38)));
    // The handler holds a reference and checks it at each click, so nothing is called on a popup
    // that no longer exists.
    CloseButton(*panel, "OK")->onClick.Add([ref = eng::Ref<IAP_ChestPopup>(popup)] {
        if (IAP_ChestPopup* p = ref.Get()) p->Hide();
    });
    return popup;
}

SingleCardRewardPopup* BuildCardPopup() {
    // Ten above the chest popup, so a granted card appears over an open chest description.
    eng::RectTransform* root = OverlayCanvas("SingleCardRewardPopup", kPopupOrder + 10);
    eng::RectTransform* panel = ui::Box(*root, "Panel", a::kCenter, {0, 0}, {860, 1150});
    ui::Picture(*panel, "ui/panel/dark");
    ui::Label(*panel, "Title", "NEW CARDS!", a::kTop, {0, -90}, {760, 90},
              Style(66, p::kGoldLight));
    eng::RectTransform* card = ui::Box(*panel, "Card", a::kTop, {0, -430}, {360, 480});
    auto* popup = root->gameObject().AddComponent<SingleCardRewardPopup>();
    popup->CardTemplate = BuildCardItemView(*card, 36);
    popup->TextAmount = ui::Label(*panel, "Amount", "", a::kTop, {0, -720}, {400, 90}, Style(72));
    popup->ProgressBar = BuildProgressBar(*panel, a::kTop, {0, -820}, {420, 60});
    eng::Text* upgrade = ui::Label(*panel, "CanUpgrade", "Ready to upgrade!", a::kTop, {0, -900},
                                   {700, 60}, Style(42, p::kGemLight));
    // The popup gets the whole object rather than the text, since it switches the hint on and off
    // and never changes its words.
    popup->CanUpgradeNotif = &upgrade->gameObject();
    CloseButton(*panel, "GREAT")->onClick.Add([ref = eng::Ref<SingleCardRewardPopup>(popup)] {
        if (SingleCardRewardPopup* p = ref.Get()) p->Hide();
    });
    return popup;
}

}  // namespace

// The two popups hide themselves in Awake and open through ShopEvents, so callers need not show
// them. The returned pointers give direct access to each overlay.
ShopOverlays BuildShopOverlays() {
    ShopOverlays overlays;
    overlays.wait = BuildWaitView();
    overlays.chest = BuildChestPopup();
    overlays.card = BuildCardPopup();
    return overlays;
}

}  // namespace game
