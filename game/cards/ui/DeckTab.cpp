/*
 * Builds the deck page in code and connects it to the menu. BuildDeckPage stacks the headers, the
 * fleet row and two card grids in one scrolling column, gives the views their templates and
 * references, and hands back the DeckFrayView that runs them. The card popup comes from one of two
 * places: the spawner's panel, when the spawner has a template for it, or a canvas made along with
 * the page. FindCardInfosPopup hides that difference from its callers. BuildDeckTab also registers
 * the bot's deck chore.
 */
#include "game/cards/ui/DeckTab.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/Palette.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ui/AvailableCardsGrid.h"
#include "game/cards/ui/CardInfosPopup.h"
#include "game/cards/ui/DeckAutoplay.h"
#include "game/cards/ui/DeckFrayView.h"
#include "game/cards/ui/DeckSlotTemplates.h"
#include "game/cards/ui/LockedCardsGrid.h"
#include "game/cards/ui/SelectedCardsView.h"
#include "game/cards/ui/TutoDeckViewChecker.h"
#include "game/services/MenuAutoplay.h"
#include "game/services/UIPanel.h"
#include "game/services/UISpawner.h"
#include "game/services/nav/NavBarManager.h"
#include "game/services/ui/UiBuild.h"

namespace game {

namespace {

namespace p = art::palette;
using eng::Vec2;

// Used both as the column's side padding and in Grid's spacing sum, so the two stay in agreement.
constexpr float kPadding = 24;
constexpr int kColumns = 4;
constexpr int kPopupSortingOrder = 40;

// A row of the scrolling column with a fixed height.
eng::RectTransform* Row(eng::RectTransform& content, std::string name, float height) {
    eng::RectTransform* row = eng::RectTransform::Create(std::move(name), &content);
    // The width can stay 0 because the column controls and expands the width of its children. The
    // height is given again through the LayoutElement, which is what the column's layout reads.
    row->setSizeDelta({0, height});
    auto* element = row->gameObject().AddComponent<eng::LayoutElement>();
    element->setPreferredHeight(height);
    element->setMinHeight(height);
    return row;
}

ui::TextStyle HeaderStyle() {
    ui::TextStyle style;
    style.size = 46;
    style.outline = 3;
    style.alignment = eng::TextAnchor::MiddleLeft;
    return style;
}

eng::RectTransform* Header(eng::RectTransform& content, std::string name,
                           const std::string& title) {
    eng::RectTransform* row = Row(content, std::move(name), 84);
    ui::Label(*row, "Title", title, ui::anchor::kLeft, {230, 0}, {440, 80}, HeaderStyle());
    return row;
}

// A grid of card cells that grows with its cards (the column's layout reads its height).
eng::RectTransform* Grid(eng::RectTransform& content, std::string name, Vec2 cell) {
    eng::RectTransform* grid = eng::RectTransform::Create(std::move(name), &content);
    auto* layout = grid->gameObject().AddComponent<eng::GridLayoutGroup>();
    layout->setCellSize(cell);
    // The gap shares out what the columns leave of the 1080 width: for cells 240 wide, (1080 - 48
    // - 960) / 3 = 24. A wider cell or another column shrinks it, and it turns negative once the
    // cells no longer fit.
    layout->setSpacing({(1080 - 2 * kPadding - kColumns * cell.x) / (kColumns - 1), 26});
    layout->setConstraint(eng::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->setConstraintCount(kColumns);
    layout->setChildAlignment(eng::TextAnchor::UpperLeft);
    return grid;
}

// A picture with a button on it and a centred text. The label pointer is optional: pass null when
// the text will not change later.
eng::Button* TextButton(eng::RectTransform& parent, std::string name, const std::string& sprite,
                        const std::string& text, Vec2 anchorPoint, Vec2 position, Vec2 size,
                        eng::Text** label) {
    eng::UIImage* image = ui::Picture(parent, std::move(name), sprite, anchorPoint, position, size);
    image->setRaycastTarget(true);
    auto* button = image->gameObject().AddComponent<eng::Button>();
    ui::TextStyle style;
    // The text follows the button's height: 76 gives a size of about 32, and a long text may
    // shrink to 18 to fit the box.
    style.size = size.y * 0.42f;
    style.outline = 2.5f;
    style.minSize = 18;
    eng::Text* t = ui::Label(image->rectTransform(), "Text", text, ui::anchor::kCenter, {0, 3},
                             size - Vec2{24, 10}, style);
    if (label) *label = t;
    return button;
}

int StarCount() {
    DeckManager* deck = DeckManager::Instance();
    const int levels = deck && deck->Config ? static_cast<int>(deck->Config->Levels.size()) : 0;
    // At least one star even with no deck or no levels, and at most 14, which is what the two rows
    // of seven on a card face hold. So 0 levels give 1 star and 20 give 14.
    return std::clamp(levels, 1, 14);
}

// The popup covers the whole screen, top and bottom bars included, so it sits on a canvas of
// its own above the menu's; it goes when the page goes.
CardInfosPopup* BuildPopupCanvas(DeckFrayView& view) {
    // The canvas is created outside the page's hierarchy, so destroying the page would not take it
    // along. Listing it in OwnedObjects makes the view's OnDestroy do that.
    eng::GameObject* object = eng::GameObject::Create("CardInfosPopupCanvas");
    auto* canvas = object->AddComponent<eng::Canvas>();
    canvas->setSortingOrder(kPopupSortingOrder);
    view.OwnedObjects.emplace_back(object);
    return BuildCardInfosPopup(canvas->rectTransform());
}

// Checked before making a popup with the page, so that the scene does not end up with two.
bool SpawnerMakesThePopup() {
    UISpawner* spawner = UISpawner::Instance();
    if (!spawner) return false;
    return std::any_of(
        spawner->PanelTemplates.begin(), spawner->PanelTemplates.end(),
        [](const UIPanelTemplate& t) { return t.type == PanelTypes::CardsInfoPopup; });
}

}  // namespace

DeckPage BuildDeckPage(eng::GameObject& page) {
    DeckFrayView* view = nullptr;
    CardInfosPopup* popup = nullptr;
    // The lambda fills view and popup by reference, and they are read after the batch returns. The
    // popup stays null when the spawner is the one to make it.
    eng::World::Batch([&] {
        auto* pageRect = page.GetComponent<eng::RectTransform>();
        // The page object may come without a RectTransform, and the parts below need one as their
        // parent.
        if (!pageRect) pageRect = page.AddComponent<eng::RectTransform>();
        view = page.AddComponent<DeckFrayView>();
        const int stars = StarCount();

        eng::RectTransform* root = ui::Fill(*pageRect, "DeckRoot");
        view->Page = &root->gameObject();

        // The scroll view; a tap on its empty background leaves replace mode.
        eng::RectTransform* viewport = ui::Fill(*root, "Viewport");
        eng::UIImage* background =
            ui::Picture(*viewport, "ui/fade", p::kPanelDark.WithAlpha(0.55f));
        // The background has to catch raycasts, or the button added to the same object below would
        // get no taps.
        background->setRaycastTarget(true);
        viewport->gameObject().AddComponent<eng::RectMask2D>();
        auto* scroll = viewport->gameObject().AddComponent<eng::ScrollRect>();
        scroll->setHorizontal(false);
        scroll->setMovementType(eng::ScrollRect::MovementType::Elastic);
        auto* backgroundButton = viewport->gameObject().AddComponent<eng::Button>();
        // The button sits on the viewport, which holds the entire page. A pressed scale of 1 and
        // white pressed and disabled colours keep the page from shrinking or changing tint under a
        // tap.
        backgroundButton->setPressedScale(1);
        eng::ColorBlock flat;
        flat.pressed = flat.disabled = eng::Color::White();
        backgroundButton->setColors(flat);
        backgroundButton->onClick.Add([ref = eng::Ref<DeckFrayView>(view)] {
            if (ref) ref->OnBackgroundClicked();
        });

        eng::RectTransform* content = eng::RectTransform::Create("Content", viewport);
        // Stretched along the viewport's top edge with the pivot at the top, so the content grows
        // downwards and an anchored y of 0 means scrolled to the top. DeckFrayView::ScrollToTop
        // depends on this.
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, 0});
        content->setAnchoredPosition({0, 0});
        auto* column = content->gameObject().AddComponent<eng::VerticalLayoutGroup>();
        column->setPadding({kPadding, kPadding, 20, 60});
        column->setSpacing(14);
        column->setChildControlWidth(true);
        column->setChildControlHeight(true);
        column->setChildForceExpandWidth(true);
        // Rows keep their own preferred heights instead of sharing out spare room, as the fitter
        // below sizes the content to their sum.
        column->setChildForceExpandHeight(false);
        auto* fitter = content->gameObject().AddComponent<eng::ContentSizeFitter>();
        // Lets the content's height follow the column, so the scroll range grows as cards are
        // added to the grids.
        fitter->setVerticalFit(eng::ContentSizeFitter::FitMode::PreferredSize);
        scroll->setContent(content);
        // Despite the field's name this is the moving content, not the ScrollRect component: the
        // view lays it out again and scrolls it.
        view->ScrollRect = content;

        // The fleet.
        eng::RectTransform* fleetHeader = Header(*content, "FleetHeader", "FLEET");
        ui::TextStyle hintStyle = HeaderStyle();
        hintStyle.size = 34;
        hintStyle.color = p::kGoldLight;
        hintStyle.alignment = eng::TextAnchor::MiddleRight;
        eng::Text* replaceHint = ui::Label(*fleetHeader, "ReplaceHint", "Tap a ship to swap it out",
                                           ui::anchor::kRight, {-300, 0}, {600, 70}, hintStyle);
        // Off until a swap is waiting; the fleet row receives the object below as its ReplaceHint.
        replaceHint->gameObject().SetActive(false);
        // The slot's height of 430 plus 24 leaves some room around the frames for the selection
        // mark, which is 448 tall.
        eng::RectTransform* fleet = Row(*content, "Fleet", DeckSlotLayout::kFleetSlot.y + 24);
        auto* fleetLayout = fleet->gameObject().AddComponent<eng::HorizontalLayoutGroup>();
        fleetLayout->setSpacing(30);
        fleetLayout->setChildAlignment(eng::TextAnchor::MiddleCenter);
        fleetLayout->setChildForceExpandWidth(false);
        fleetLayout->setChildForceExpandHeight(false);
        auto* row = fleet->gameObject().AddComponent<SelectedCardsView>();
        row->LayoutParent = fleet;
        row->ReplaceHint = &replaceHint->gameObject();
        // The star count is captured by value because the row keeps this function and may call it
        // after the build has returned.
        row->CardTemplate = [stars](eng::RectTransform& parent) {
            return BuildSelectedCardSlot(parent, stars);
        };
        view->SelectedCardsView = row;

        // The collection, with its count and order button.
        eng::RectTransform* header = Header(*content, "CollectionHeader", "COLLECTION");
        ui::TextStyle count = HeaderStyle();
        count.color = p::kGoldLight;
        count.size = 40;
        eng::Text* unlocked =
            ui::Label(*header, "UnlockedText", "", ui::anchor::kLeft, {560, 0}, {200, 80}, count);
        eng::Text* orderLabel = nullptr;
        // The label is fetched as well as the button, because the grid is given it as
        // OrderButtonText; "Unlock" is merely its first text.
        eng::Button* order = TextButton(*header, "OrderButton", "ui/button/blue", "Unlock",
                                        ui::anchor::kRight, {-130, 0}, {250, 76}, &orderLabel);
        eng::RectTransform* owned = Grid(*content, "AvailableCards", DeckSlotLayout::kOwnedCell);
        auto* grid = owned->gameObject().AddComponent<AvailableCardsGrid>();
        grid->LayoutParent = owned;
        grid->UnlockedText = unlocked;
        grid->OrderButtonText = orderLabel;
        grid->CardTemplate = [stars](eng::RectTransform& parent) {
            return BuildAvailableCardSlot(parent, stars);
        };
        order->onClick.Add([ref = eng::Ref<AvailableCardsGrid>(grid)] {
            if (ref) ref->OnOrderButtonClicked();
        });
        view->availableCardsGrid = grid;

        // The first swap's hint: lit over the collection while it is the thing to do.
        eng::UIImage* hint =
            ui::Picture(*header, "TutoHighlight", "ui/rounded", ui::anchor::kCenter, {0, 0},
                        {1040, 92}, p::kGoldLight.WithAlpha(0.35f));
        hint->gameObject().AddComponent<TutoDeckViewChecker>();
        // Moved behind the header's other children, so that the title, the count and the order
        // button stay readable on top of the highlight.
        hint->transform().SetAsFirstSibling();

        // The cards still to find.
        Header(*content, "LockedHeader", "TO DISCOVER");
        // Locked cells are as wide as owned ones, so both grids get the same gap of 24 and their
        // columns line up.
        eng::RectTransform* lockedRect = Grid(*content, "LockedCards", DeckSlotLayout::kLockedCell);
        auto* locked = lockedRect->gameObject().AddComponent<LockedCardsGrid>();
        locked->LayoutParent = lockedRect;
        locked->CardTemplate = [](eng::RectTransform& parent) {
            return BuildLockedCardSlot(parent);
        };
        view->LockedCardsGrid = locked;

        // In the menu the panel spawner makes the popup (RegisterDeckPanels).
        if (!SpawnerMakesThePopup()) popup = BuildPopupCanvas(*view);
    });
    return {view, popup};
}

// Stores a recipe rather than a popup: the function inside builds the panel and its content when
// it is called with a root object. Once the spawner has this template, BuildDeckPage leaves the
// popup to it.
void RegisterDeckPanels() {
    UIPanelTemplate t;
    t.type = PanelTypes::CardsInfoPopup;
    t.objectTemplate = {"CardInfosPopup", [](eng::GameObject& root) {
                            UIPanel* panel = MakePanelRoot(root, PanelTypes::CardsInfoPopup, true);
                            CardInfosPopup* popup = BuildCardInfosPopup(PanelRect(*panel));
                            panel->SetContent(&popup->gameObject());
                            // Going back runs the popup's own close handler, so the popup can do
                            // its closing steps instead of the panel just vanishing.
                            panel->onBack = [ref = eng::Ref<CardInfosPopup>(popup)] {
                                if (ref) ref->OnCloseClicked();
                            };
                        }};
    UISpawner::RegisterTemplate(std::move(t));
}

CardInfosPopup* FindCardInfosPopup() {
    // The spawner's panel is asked first. With no spawner, or no such panel at the moment, the
    // world is searched, which finds the popup on the page's own canvas. The result may be null,
    // so callers have to check it.
    if (UISpawner* spawner = UISpawner::Instance()) {
        if (UIPanel* panel = spawner->Find(PanelTypes::CardsInfoPopup))
            return panel->Content().GetComponent<CardInfosPopup>();
    }
    return eng::World::FindObjectOfType<CardInfosPopup>(true);
}

void BuildDeckTab(eng::World&, eng::GameObject& page) {
    const DeckPage built = BuildDeckPage(page);
    // The registered function outlives this call, so it holds a Ref to the view and tests it on
    // each run.
    const eng::Ref<DeckFrayView> view(built.view);
    MenuAutoplay::Register("upgrade cards", [view] {
        // Looked up anew on each run, since the spawner may make the popup later than the page or
        // replace it.
        CardInfosPopup* popup = FindCardInfosPopup();
        // With the view or the popup missing there is nothing to press, so the chore reports that
        // it has no more to do.
        if (!view || !popup) return false;
        return DeckAutoplay::Step(*view, *popup, [] {
            if (NavBarManager* nav = NavBarManager::Instance()) nav->OpenMenu(ScrollMenuType::Deck);
        });
    });
}

}  // namespace game
