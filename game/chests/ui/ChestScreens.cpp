/*
 * Builds the chest screens entirely in code on one overlay canvas. Each builder lays out the
 * objects, stores those the screen has to change later in its public fields, and connects the
 * buttons to its methods; the screens then run themselves. The popup and the opening view sit on a
 * holder that stays active, and a child root under it is what shows and hides. EnsureChestScreens
 * is the way in for callers that want all of them and may be called again, as it returns the
 * existing screens when the scene has them.
 */
#include "game/chests/ui/ChestScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/Palette.h"
#include "game/chests/ui/ChestInfoPopup.h"
#include "game/chests/ui/ChestOpeningView.h"
#include "game/chests/ui/ChestUi.h"
#include "game/chests/ui/GenericRewardAnimator.h"
#include "game/effects/UIAnimationPresets.h"

namespace game {

namespace {

namespace a = ui::anchor;
namespace p = art::palette;
using eng::Color;

constexpr int kOverlayOrder = 60;  // above the menu's pages, top bar and navigation bar

// A centred text line whose smallest size is 60 percent of the given one: a line of size 50 may go
// down to 30.
eng::Text* Line(eng::RectTransform& parent, const char* name, const char* text, eng::Vec2 position,
                eng::Vec2 size, float fontSize, Color color = Color::White()) {
    ui::TextStyle style = chest_ui::Style(fontSize, color, 3);
    style.minSize = fontSize * 0.6f;
    return ui::Label(parent, name, text, a::kCenter, position, size, style);
}

}  // namespace

ChestInfoPopup* BuildChestInfoPopup(eng::RectTransform& parent) {
    // The popup lives on an object that stays active; what it shows and hides is its root.
    eng::RectTransform* holder = ui::Fill(parent, "ChestInfoPopup");
    auto* popup = holder->gameObject().AddComponent<ChestInfoPopup>();
    eng::RectTransform* root = ui::Fill(*holder, "Root");
    popup->Root = &root->gameObject();
    // A tap beside the panel closes it.
    eng::UIImage* dim = ui::Picture(*ui::Fill(*root, "Dim"), "", Color(0.02f, 0.05f, 0.1f, 0.6f));
    dim->setRaycastTarget(true);
    auto* away = dim->gameObject().AddComponent<eng::Button>();
    away->setTargetGraphic(dim);
    // The handlers keep a Ref and test it on each tap, since the popup may be gone by then. Inside
    // them p is the popup and hides the palette alias of the same name.
    eng::Ref<ChestInfoPopup> self(popup);
    away->onClick.Add([self] {
        if (ChestInfoPopup* p = self.Get()) p->Hide();
    });

    eng::RectTransform* panel = ui::Box(*root, "Panel", a::kCenter, {0, 0}, {920, 1180});
    // The panel has to catch taps itself. Otherwise a tap on an empty part of it would fall
    // through to the dim button behind and close the popup.
    ui::Picture(*panel, "ui/panel")->setRaycastTarget(true);
    eng::RectTransform* banner = ui::Box(*panel, "Banner", a::kTop, {0, -20}, {760, 150});
    ui::Picture(*banner, "ui/banner/blue");
    popup->Title = Line(*banner, "Title", "", {0, 12}, {640, 90}, 64);
    popup->Icon = ui::Picture(*panel, "Icon", "", a::kCenter, {0, 300}, {360, 360});
    popup->Icon->setPreserveAspect(true);
    auto close = chest_ui::MakeButton(*panel, "Close", a::kTopRight, {-30, -30}, {110, 110},
                                      "ui/button/red", "");
    ui::Picture(*close.rect, "X", "icon/close", a::kCenter, {0, 4}, {64, 64});
    close.button->onClick.Add([self] {
        if (ChestInfoPopup* p = self.Get()) p->Hide();
    });
    popup->CloseButton = close.button;

    // The unlock time.
    eng::RectTransform* time = ui::Box(*panel, "Time", a::kCenter, {0, 70}, {420, 90});
    ui::Picture(*time, "ui/panel/dark");
    ui::Picture(*time, "Clock", "icon/timer", a::kLeft, {50, 0}, {60, 60});
    popup->Timer = Line(*time, "Timer", "", {30, 2}, {300, 80}, 52, p::kGoldLight);

    // What it holds.
    eng::RectTransform* contents = ui::Box(*panel, "Contents", a::kCenter, {0, -70}, {800, 130});
    eng::RectTransform* cards = ui::Box(*contents, "Cards", a::kLeft, {190, 0}, {360, 120});
    ui::Picture(*cards, "Icon", "card/back", a::kLeft, {50, 0}, {76, 104});
    popup->CardsCount = Line(*cards, "Count", "0", {40, 22}, {220, 60}, 54);
    Line(*cards, "Label", "cards", {40, -30}, {220, 40}, 32, Color(1, 1, 1, 0.75f));
    eng::RectTransform* coins = ui::Box(*contents, "Soft", a::kRight, {-200, 0}, {380, 120});
    ui::Picture(*coins, "Icon", "icon/coins", a::kLeft, {50, 0}, {100, 100});
    popup->SoftCurrencyQuantity =
        Line(*coins, "Quantity", "", {50, 22}, {260, 60}, 50, p::kGoldLight);
    Line(*coins, "Label", "coins", {50, -30}, {260, 40}, 32, Color(1, 1, 1, 0.75f));
    popup->SoftCurrencyDock = &coins->gameObject();

    popup->Description = Line(*panel, "Description", "", {0, -200}, {840, 70}, 40, p::kInk);
    popup->Description->setOutlineWidth(0);

    // The choices, one row under the other.
    auto unlock = chest_ui::MakeButton(*panel, "Unlock", a::kBottom, {0, 150}, {560, 170},
                                       "ui/button/green", "UNLOCK", 64);
    unlock.button->onClick.Add([self] {
        if (ChestInfoPopup* p = self.Get()) p->OnOpenClicked();
    });
    popup->UnlockButton = &unlock.rect->gameObject();

    // Has the same place and size as Unlock, so the two cover each other and just one of them can
    // be on view at a time.
    auto hard = chest_ui::MakeButton(*panel, "Hard", a::kBottom, {0, 150}, {560, 170},
                                     "ui/button/gold", "");
    Line(*hard.rect, "Label", "OPEN NOW", {0, 32}, {360, 60}, 46);
    ui::Picture(*hard.rect, "Gem", "icon/gem", a::kCenter, {-50, -30}, {62, 62});
    popup->HardCurrencyPrice = Line(*hard.rect, "Price", "0", {40, -28}, {140, 64}, 52);
    hard.button->onClick.Add([self] {
        if (ChestInfoPopup* p = self.Get()) p->OnHardClicked();
    });
    popup->HardCurrencyButton = hard.button;

    auto video = chest_ui::MakeButton(*panel, "Video", a::kBottom, {0, 330}, {560, 150},
                                      "ui/button/blue", "");
    ui::Picture(*video.rect, "Icon", "icon/video", a::kLeft, {70, 4}, {80, 80});
    popup->SpeedUpRVButtonText = Line(*video.rect, "Minutes", "", {60, 30}, {300, 56}, 46);
    popup->SpeedUpRVDefaultText =
        &Line(*video.rect, "SpeedUp", "SPEED UP", {60, -26}, {300, 50}, 38)->gameObject();
    // Lies at height 0, across the lines Minutes at 30 and SpeedUp at -26, so it is an alternative
    // to those two and not a third line.
    popup->SpeedUpRVUnlockText =
        &Line(*video.rect, "UnlockNow", "UNLOCK NOW", {60, 0}, {320, 70}, 48)->gameObject();
    video.button->onClick.Add([self] {
        if (ChestInfoPopup* p = self.Get()) p->OnRVClicked();
    });
    popup->RVButton = &video.rect->gameObject();

    // Comes last, once the root and the fields above are set; the popup is returned hidden.
    popup->Hide();
    return popup;
}

ChestOpeningView* BuildChestOpeningView(eng::RectTransform& parent) {
    eng::RectTransform* holder = ui::Fill(parent, "ChestOpeningView");
    auto* view = holder->gameObject().AddComponent<ChestOpeningView>();
    eng::RectTransform* root = ui::Fill(*holder, "Root");
    view->Root = &root->gameObject();
    eng::Ref<ChestOpeningView> self(view);

    // The whole screen is the skip button: a tap opens the chest or brings the next loot.
    eng::UIImage* back =
        ui::Picture(*ui::Fill(*root, "Back"), "", Color(0.03f, 0.08f, 0.16f, 0.97f));
    back->setRaycastTarget(true);
    auto* skip = back->gameObject().AddComponent<eng::Button>();
    skip->setTargetGraphic(back);
    // A full-screen button must not shrink when pressed, or the menu behind would show at the
    // edges.
    skip->setPressedScale(1);
    // The backdrop keeps its look while taps are held back.
    skip->setColors({Color::White(), Color::White(), Color::White()});
    skip->onClick.Add([self] {
        if (ChestOpeningView* v = self.Get()) v->Skip();
    });
    view->SkipButton = skip;

    eng::RectTransform* chest = ui::Box(*root, "Chest", a::kCenter, {0, -450}, {256, 256});
    // The enlargement sits on the parent because the view animates the icon's own scale from 0 to
    // 1. At scale 1 the icon measures 255.5 x 1.8, about 460.
    chest->transform().setLocalScale({1.8f, 1.8f, 1});
    // Made before the icon, so the flash is drawn behind it.
    eng::UIImage* burst = ui::Picture(*chest, "Burst", "ui/circle", a::kCenter, {0, 0}, {320, 320},
                                      Color(1, 0.9f, 0.5f, 0.9f));
    view->OpenFX.emplace_back(burst->gameObject().AddComponent<ChestBurstFx>());
    // Play switches the flash on; it must not show before the first chest bursts.
    burst->gameObject().SetActive(false);
    // The same size as kChestSize and the full height in StartBounce. Change them together, or the
    // chest jumps in size when the view takes over.
    view->ChestIcon = ui::Picture(*chest, "Icon", "", a::kCenter, {0, 0}, {255.5f, 255.5f});
    view->ChestIcon->setPreserveAspect(true);

    eng::RectTransform* grid = ui::Box(*root, "Grid", a::kCenter, {0, 330}, {1000, 640});
    view->GridLayoutCanvas = grid->gameObject().AddComponent<eng::CanvasGroup>();
    auto* layout = grid->gameObject().AddComponent<eng::GridLayoutGroup>();
    // The loot cells are built later from this same field, so a change to it after this line would
    // leave cells and layout apart.
    layout->setCellSize(view->lootCellSize);
    layout->setSpacing({24, 30});
    layout->setConstraint(eng::GridLayoutGroup::Constraint::FixedColumnCount);
    // Four cells of 200 with gaps of 24 take 872 of the 1000 width; five would need 1096. Two rows
    // of 300 with a gap of 30 take 630 of the 640 height, enough for 8 loots.
    layout->setConstraintCount(4);
    layout->setChildAlignment(eng::TextAnchor::UpperCenter);
    view->GridLayout = grid;

    eng::RectTransform* left = ui::Box(*root, "ItemsLeft", a::kCenter, {250, -260}, {120, 120});
    ui::Picture(*left, "ui/circle", p::kEnemy);
    view->ItemLeftText = Line(*left, "Count", "0", {0, 2}, {100, 90}, 60);
    view->ItemLeftParent = &left->gameObject();

    view->TapToOpenText =
        &Line(*root, "TapToOpen", "Tap to open!", {0, -720}, {800, 90}, 60, p::kGoldLight)
             ->gameObject();

    auto collect = chest_ui::MakeButton(*root, "Collect", a::kCenter, {0, -800}, {560, 170},
                                        "ui/button/green", "COLLECT", 64);
    // Hide also goes on to the next queued chest, so this tap closes the screen after the last
    // one.
    collect.button->onClick.Add([self] {
        if (ChestOpeningView* v = self.Get()) v->Hide();
    });
    view->CollectButton = &collect.rect->gameObject();
    auto more = chest_ui::MakeButton(*root, "More", a::kCenter, {0, -105}, {560, 150},
                                     "ui/button/blue", "");
    ui::Picture(*more.rect, "Icon", "icon/video", a::kLeft, {70, 4}, {80, 80});
    Line(*more.rect, "Text", "OPEN AGAIN", {50, 4}, {380, 80}, 50);
    more.button->onClick.Add([self] {
        if (ChestOpeningView* v = self.Get()) v->OnMoreClicked();
    });
    view->MoreButton = &more.rect->gameObject();

    // Every showing fades in, and the buttons and hints pop as they appear.
    AddFadeIn(root->gameObject());
    AddPunch(*view->TapToOpenText.Get(), 0.5f);
    AddPopIn(collect.rect->gameObject());
    AddPopIn(more.rect->gameObject(), 0.35f, 0.15f);
    AddPopIn(left->gameObject());

    // The view turns these on at its own moments: the counter with the first loot, Collect and
    // More after the last. The root goes off too, so the screen is returned hidden.
    collect.rect->gameObject().SetActive(false);
    more.rect->gameObject().SetActive(false);
    left->gameObject().SetActive(false);
    root->gameObject().SetActive(false);
    return view;
}

// Unlike the other two, the component sits right on the object that fills the parent, with no
// separate root, and nothing is switched off here.
GenericRewardAnimator* BuildGenericRewardAnimator(eng::RectTransform& parent) {
    eng::RectTransform* root = ui::Fill(parent, "GenericRewardAnimator");
    auto* animator = root->gameObject().AddComponent<GenericRewardAnimator>();
    animator->references.BaseItemSprite = chest_ui::Icon("icon/coin");
    animator->references.DefaultLayer = ui::Fill(*root, "Idle");
    return animator;
}

ChestScreens EnsureChestScreens() {
    ChestScreens screens;
    // The opening screen stands for all three. Where it exists the other two are looked up and not
    // built, so it should not be built alone in a scene that needs them.
    if (ChestOpeningView* existing = ChestOpeningView::Instance()) {
        screens.opening = existing;
        screens.popup = ChestInfoPopup::Instance();
        screens.animator = GenericRewardAnimator::Instance();
        return screens;
    }
    // Built from back to front: the popup, the opening screen over it, and the animator over both.
    eng::RectTransform* canvas = chest_ui::OverlayCanvas("ChestScreens", kOverlayOrder);
    screens.popup = BuildChestInfoPopup(*canvas);
    screens.opening = BuildChestOpeningView(*canvas);
    screens.animator = BuildGenericRewardAnimator(*canvas);
    return screens;
}

}  // namespace game
