/*
 * Builds the shop page as a tree of UI objects from the current catalogue and ties each tile to
 * its purchase config. BuildShopTab stacks the sections downwards with a running offset, while the
 * tile helpers create labels, icons and buttons and hand them to a PurchaseElement, which receives
 * the clicks. The finished ShopView is kept in a file-wide reference that CurrentShopView returns
 * and the deal-buying chore reads. Restoring purchases goes through the purchase manager's
 * adapter, so both building and restoring first make sure that the manager exists.
 */
#include "game/shop/ui/ShopTab.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/Palette.h"
#include "game/cards/ui/CardItemView.h"
#include "game/chests/ui/ChestScreens.h"
#include "game/services/MenuAutoplay.h"
#include "game/services/ui/UiBuild.h"
#include "game/services/ui/UiSprites.h"
#include "game/shop/KorvanIAPAdapter.h"
#include "game/shop/KorvanIAPManager.h"
#include "game/shop/ShopContent.h"
#include "game/shop/ui/DailyDeals.h"
#include "game/shop/ui/PurchaseElement.h"
#include "game/shop/ui/ShopNav.h"
#include "game/shop/ui/ShopOverlays.h"
#include "game/shop/ui/ShopPopups.h"
#include "game/shop/ui/ShopView.h"
#include "game/shop/ui/ShopWidgets.h"

namespace game {

namespace a = ui::anchor;
namespace p = art::palette;
using eng::Color;
using eng::Vec2;

namespace {

// Replaced by each successful BuildShopTab call, so the newest page wins. Readers must check for
// null.
eng::Ref<ShopView> currentShop;

// Used between tiles and sections, and again as the margin at the top and bottom of the scrolled
// content.
constexpr float kGap = 30;
// The viewport's top is lowered by this same amount, so the scrolled content starts right below
// the header.
constexpr float kHeaderHeight = 120;
// Space each section keeps for its title. Tile offsets and section heights both start from it, so
// they stay in step.
constexpr float kSectionTitleHeight = 110;
constexpr Color kPanelText = Color(1, 1, 1, 1);
constexpr Color kOldPriceColor = Color(0.78f, 0.82f, 0.88f, 1);

// The minimum size follows the requested size at 60%, so a style of size 50 gets a floor of 30.
ui::TextStyle Style(float size, Color color = kPanelText, float outline = 3) {
    ui::TextStyle style;
    style.size = size;
    style.color = color;
    style.outline = outline;
    style.outlineColor = p::kInk;
    style.minSize = size * 0.6f;
    return style;
}

// The face doubles as the button's target graphic and has to be a raycast target, or taps would
// not reach the button.
eng::Button* MakeButton(eng::RectTransform& rect, const std::string& face) {
    eng::UIImage* image = ui::Picture(rect, face);
    image->setRaycastTarget(true);
    auto* button = rect.gameObject().AddComponent<eng::Button>();
    button->setTargetGraphic(image);
    return button;
}

// A section's title band; returns the section's rectangle (its top at `top` below the content's).
eng::RectTransform* Section(eng::RectTransform& content, const std::string& name,
                            const std::string& title, float top, float height) {
    // Anchored along the content's whole top edge with the pivot at the top centre, so a width
    // delta of 0 means full width and y is simply minus `top`. ShopView::CategoryScrollY reads
    // that y back to find the section.
    eng::RectTransform* section = eng::RectTransform::Create(name, &content);
    section->setAnchors({0, 1}, {1, 1});
    section->setPivot({0.5f, 1});
    section->setSizeDelta({0, height});
    section->setAnchoredPosition({0, -top});
    // The band is 94 high and centred 55 below the section's top, which leaves 8 units free above
    // and below it.
    eng::RectTransform* band = ui::Box(*section, "Title", a::kTop, {0, -kSectionTitleHeight / 2},
                                       {760, kSectionTitleHeight - 16});
    ui::Picture(*band, "ui/banner/blue");
    ui::Label(*band, "Text", title, a::kCenter, {0, 4}, {680, 80}, Style(52));
    return section;
}

// The price button of a tile with the currency icon before the price text.
void PriceButton(PurchaseElement& tile, eng::RectTransform& parent, Vec2 position, Vec2 size) {
    // Hangs from the parent's bottom edge, so `position` is measured upwards from there.
    eng::RectTransform* rect = ui::Box(parent, "Buy", a::kBottom, position, size);
    eng::Button* button = MakeButton(*rect, "ui/button/green");
    // The callback keeps a Ref and not the bare pointer, so a click that comes after the tile is
    // gone does nothing.
    button->onClick.Add([self = eng::Ref<PurchaseElement>(&tile)] {
        if (PurchaseElement* t = self.Get()) t->OnClick();
    });
    tile.PurchaseButton = button;
    // The icon starts without a sprite. For a 270 by 100 button its centre is 54 from the left
    // edge, and the price label is 160 wide and moved 28 to the right to make room for it.
    eng::UIImage* icon =
        ui::Picture(*rect, "Currency", "", a::kLeft, {size.y * 0.5f + 4, 4}, {64, 64});
    icon->setPreserveAspect(true);
    tile.CurrencyIcon = icon;
    tile.Price =
        ui::Label(*rect, "Price", "", a::kCenter, {28, 4}, {size.x - 110, size.y - 24}, Style(46));
    // The counterpart of PurchasedParent, to which SoldMark adds its text: one list is for the
    // unbought state, the other for the bought one.
    tile.NonPurchasedParent.emplace_back(&rect->gameObject());
}

// "-20%" badge and the crossed-out price above the button; left out without a discount.
void Discount(PurchaseElement& tile, eng::RectTransform& parent, const PurchaseConfig& config,
              Vec2 oldPricePosition) {
    // On this path the tile's PercentOff and OldPrice references stay unset, so whatever fills
    // them in has to allow for null.
    if (config.PercentOff <= 0) return;
    eng::RectTransform* badge = ui::Box(parent, "Badge", a::kTopRight, {-62, -50}, {130, 76});
    ui::Picture(*badge, "ui/button/red");
    tile.PercentOff = ui::Label(*badge, "Text", "", a::kCenter, {0, 3}, {116, 60}, Style(38));
    tile.OldPrice = ui::Label(parent, "OldPrice", "", a::kBottom, oldPricePosition, {260, 44},
                              Style(34, kOldPriceColor, 2));
    // The strike through the old price.
    ui::Picture(*tile.OldPrice->gameObject().GetComponent<eng::RectTransform>(), "Strike", "",
                a::kCenter, {0, 2}, {150, 5}, Color(0.95f, 0.3f, 0.25f, 0.9f));
}

// The mark shown over a bought only-once offer.
void SoldMark(PurchaseElement& tile, eng::RectTransform& parent, Vec2 position, const char* text) {
    // Callers pass the same position as for the price button, so the mark takes the button's
    // place. It starts inactive for that reason.
    eng::Text* sold =
        ui::Label(parent, "Sold", text, a::kBottom, position, {300, 90}, Style(50, p::kGoldLight));
    sold->gameObject().SetActive(false);
    tile.PurchasedParent.emplace_back(&sold->gameObject());
}

// The element is returned without a Config. Each caller creates its labels and buttons first and
// assigns Config afterwards, so nothing that runs while the component is being added can count on
// it.
PurchaseElement* Tile(eng::RectTransform& parent, const std::string& name, Vec2 anchorPoint,
                      Vec2 position, Vec2 size, const char* panel) {
    eng::RectTransform* rect = ui::Box(parent, name, anchorPoint, position, size);
    ui::Picture(*rect, panel);
    return rect->gameObject().AddComponent<PurchaseElement>();
}

// `config` must not be null, as Discount gets it dereferenced. `column` runs from 0 to 2, with 1
// in the middle.
PurchaseElement* DealTile(eng::RectTransform& section, const PurchasePtr& config, int column) {
    const Vec2 size{320, 560};
    // Columns 0, 1 and 2 land at x -350, 0 and 350. The centre is 470 below the section's top: 110
    // for the title, 80 for the timer line and half the tile's height of 560.
    PurchaseElement* tile =
        Tile(section, "Deal" + std::to_string(column + 1), a::kTop,
             {(column - 1) * (size.x + kGap), -kSectionTitleHeight - 80 - size.y / 2}, size,
             "ui/panel/dark");
    auto* rect = tile->gameObject().GetComponent<eng::RectTransform>();
    eng::RectTransform* card = ui::Box(*rect, "Card", a::kTop, {0, -170}, {210, 280});
    tile->CardItemView_ = BuildCardItemView(*card, 26);
    tile->CardAmount = ui::Label(*rect, "Copies", "", a::kTop, {0, -345}, {260, 60}, Style(48));
    Discount(*tile, *rect, *config, {0, 150});
    PriceButton(*tile, *rect, {0, 70}, {270, 100});
    SoldMark(*tile, *rect, {0, 70}, "SOLD");
    tile->Config = config;
    return tile;
}

// `top` is the distance from the section's top to the tile's upper edge; half the height is added
// because the box is placed by its centre.
PurchaseElement* SpecialTile(eng::RectTransform& section, const ShopOffer& offer, float top) {
    const Vec2 size{1000, 360};
    PurchaseElement* tile =
        Tile(section, offer.Config->ID, a::kTop, {0, -top - size.y / 2}, size, "ui/panel/sea");
    auto* rect = tile->gameObject().GetComponent<eng::RectTransform>();
    eng::UIImage* icon = ui::Picture(*rect, "Icon", "", a::kLeft, {150, 0}, {230, 230});
    icon->setPreserveAspect(true);
    tile->Icon.emplace_back(icon);
    ui::TextStyle title = Style(54, p::kGoldLight);
    title.alignment = eng::TextAnchor::MiddleLeft;
    tile->Title = ui::Label(*rect, "Title", "", a::kTopLeft, {530, -60}, {420, 70}, title);
    ui::TextStyle line = Style(42);
    line.alignment = eng::TextAnchor::MiddleLeft;
    // Each grant on its own line, with the currency's picture before it.
    const PurchaseConfig& config = *offer.Config;
    // Height of the next grant line. grantLine captures it by reference and moves it 62 down per
    // call, so skipped grants leave no hole: with coins and a chest but no gems, the coins sit at
    // -135 and the chest at -197.
    float y = -135;
    auto grantLine = [&](const char* name, const std::string& icon) {
        // The text keeps the same x with or without a picture, so all lines stay aligned.
        eng::Text* text = ui::Label(*rect, name, "", a::kTopLeft, {600, y}, {360, 56}, line);
        if (!icon.empty()) {
            eng::UIImage* image = ui::Picture(*rect, std::string(name) + "Icon", icon, a::kTopLeft,
                                              {385, y}, {54, 54});
            image->setPreserveAspect(true);
        }
        y -= 62;
        return text;
    };
    if (config.SoftQuantity > 0)
        tile->SoftCurrencyQuantity = grantLine("Coins", KorvanIAPManager::SoftIcon());
    if (config.HardQuantity > 0)
        tile->HardCurrencyQuantity = grantLine("Gems", KorvanIAPManager::HardIcon());
    if (config.Chest) tile->ChestName = grantLine("Chest", "");
    // The other lines start empty and are handed to the tile. This one has no field there, so its
    // text is set on the spot.
    if (config.HasNoAds) grantLine("NoAds", "")->setText("No adverts, ever");
    Discount(*tile, *rect, *offer.Config, {820, 150});
    // The price sits on the right, under the badge.
    eng::RectTransform* buy = ui::Box(*rect, "BuyArea", Vec2{1, 0}, {-170, 0}, {0, 0});
    // BuyArea has no size and serves as a point 170 in from the tile's right edge. The button and
    // the sold mark are centred on it, so the 280 wide button ends 30 short of that edge.
    PriceButton(*tile, *buy, {0, 70}, {280, 100});
    SoldMark(*tile, *buy, {0, 70}, "PURCHASED");
    tile->Config = offer.Config;
    tile->BackToShopWhenNotEnough = offer.BackToShopWhenNotEnough;
    // Offers that can be bought only once also take their whole tile away: HideWhenPurchased
    // checks when it is enabled and again at each bought deal.
    if (offer.Config->OnlyOnce)
        tile->gameObject().AddComponent<HideWhenPurchased>(std::vector<PurchasePtr>{offer.Config});
    return tile;
}

PurchaseElement* GridTile(eng::RectTransform& section, const ShopOffer& offer, int index,
                          float top) {
    const Vec2 size{320, 520};
    // Three tiles to a row. Index 4 gives column 1 and row 1, which with a `top` of 110 puts the
    // tile's centre at x 0 and y -920 (110 + 550 + 260).
    const int column = index % 3, row = index / 3;
    PurchaseElement* tile =
        Tile(section, offer.Config->ID, a::kTop,
             {(column - 1) * (size.x + kGap), -top - row * (size.y + kGap) - size.y / 2}, size,
             "ui/panel/dark");
    auto* rect = tile->gameObject().GetComponent<eng::RectTransform>();
    eng::UIImage* icon = ui::Picture(*rect, "Icon", "", a::kTop, {0, -130}, {200, 200});
    icon->setPreserveAspect(true);
    tile->Icon.emplace_back(icon);
    tile->Title = ui::Label(*rect, "Title", "", a::kTop, {0, -262}, {290, 56}, Style(38));
    if (offer.Config->Chest) {
        // A chest's name is its title, so one label serves both fields.
        tile->ChestName = tile->Title;
        tile->ChestContent =
            ui::Label(*rect, "Contents", "", a::kTop, {0, -318}, {290, 48}, Style(32));
        eng::RectTransform* info = ui::Box(*rect, "Info", a::kTopLeft, {50, -50}, {72, 72});
        // As with the price button, the Ref turns a late click on a destroyed tile into a no-op.
        MakeButton(*info, "icon/info")->onClick.Add([self = eng::Ref<PurchaseElement>(tile)] {
            if (PurchaseElement* t = self.Get()) t->OnInfoClicked();
        });
    } else {
        // One label for whichever currency the pack grants.
        eng::Text* amount =
            ui::Label(*rect, "Amount", "", a::kTop, {0, -320}, {290, 64}, Style(50, p::kGoldLight));
        tile->SoftCurrencyQuantity = amount;
        tile->HardCurrencyQuantity = amount;
    }
    Discount(*tile, *rect, *offer.Config, {0, 150});
    PriceButton(*tile, *rect, {0, 70}, {270, 100});
    tile->Config = offer.Config;
    tile->BackToShopWhenNotEnough = offer.BackToShopWhenNotEnough;
    return tile;
}

// Attached to the screen and not to the scrolled content, so it stays in place while the sections
// move beneath it.
void Header(eng::RectTransform& screen) {
    eng::RectTransform* header = eng::RectTransform::Create("Header", &screen);
    header->setAnchors({0, 1}, {1, 1});
    header->setPivot({0.5f, 1});
    header->setSizeDelta({0, kHeaderHeight});
    header->setAnchoredPosition({0, 0});
    ui::Picture(*header, "", Color(0.04f, 0.18f, 0.3f, 0.92f));
    ui::TextStyle title = Style(70, p::kGoldLight, 4);
    title.alignment = eng::TextAnchor::MiddleLeft;
    ui::Label(*header, "Title", "SHOP", a::kLeft, {170, 0}, {300, 100}, title);
    // The day's clock: offers and deals turn over at midnight.
    auto* clock = header->gameObject().AddComponent<FakeDayTimer>();
    ui::TextStyle small = Style(34, p::kFoam, 2);
    small.alignment = eng::TextAnchor::MiddleRight;
    ui::Label(*header, "DayLabel", "Day ends in", a::kRight, {-345, 0}, {300, 50}, small);
    clock->Label = ui::Label(*header, "DayTimer", "", a::kRight, {-100, 0}, {170, 56}, Style(40));
}

}  // namespace

ShopView* CurrentShopView() {
    return currentShop.Get();
}

void EnsurePurchaseManager() {
    // This check makes repeated calls harmless. It relies on the new component making itself known
    // through Instance(), because the created object is not kept here.
    if (KorvanIAPManager::Instance()) return;
    eng::GameObject::Create("KorvanIAPManager")->AddComponent<KorvanIAPManager>();
}

void BuildShopTab(eng::World&, eng::GameObject& page) {
    // Comes before any tile is made, so the manager is already there when the purchase elements
    // are created.
    EnsurePurchaseManager();
    const ShopCatalogue& catalogue = ShopContent::Current();
    auto* pageRect = page.GetComponent<eng::RectTransform>();
    // A page without a rectangle cannot hold the shop. The manager exists by now, but the view,
    // the overlays and the bot's chore are not set up, and the current shop stays as it was.
    if (!pageRect) return;

    eng::RectTransform* screen = ui::Fill(*pageRect, "ShopScreen");
    ui::Picture(*screen, "ui/panel/sea", Color(0.55f, 0.7f, 0.8f, 1));
    eng::RectTransform* viewport = ui::Fill(*screen, "Viewport");
    viewport->setOffsetMax({0, -kHeaderHeight});
    viewport->gameObject().AddComponent<eng::RectMask2D>();
    ui::Picture(*viewport, "", Color(0, 0, 0, 0.001f))->setRaycastTarget(true);  // drag anywhere
    eng::RectTransform* content = eng::RectTransform::Create("Content", viewport);
    // With anchor and pivot at the top, a larger height grows the content downwards and a positive
    // y scrolls it up. The positions worked out in ShopView depend on this.
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    auto* scroll = viewport->gameObject().AddComponent<eng::ScrollRect>();
    scroll->setContent(content);
    scroll->setHorizontal(false);
    scroll->setMovementType(eng::ScrollRect::MovementType::Elastic);
    Header(*screen);

    auto* view = screen->gameObject().AddComponent<ShopView>();
    // This field takes the content rectangle, not the ScrollRect, because the content is what
    // ShopView moves.
    view->Scroll = content;
    currentShop = view;

    // Distance from the content's top to the next section. Each section that gets built adds its
    // own height.
    float top = kGap;
    // Daily deals.
    {
        // Comes to 780. The 80 is the strip for the timer and the 560 is the tile height in
        // DealTile, so a change there has to be made here too.
        const float height = kSectionTitleHeight + 80 + 560 + kGap;
        eng::RectTransform* section = Section(*content, "DailyDeals", "DAILY DEALS", top, height);
        auto* deals = section->gameObject().AddComponent<DailyDealsView>();
        deals->Timer = ui::Label(*section, "Timer", "", a::kTop, {0, -kSectionTitleHeight - 30},
                                 {900, 50}, Style(36, p::kFoam, 2));
        // DealTile has room for three columns, so further deals in the catalogue are not shown.
        // With fewer deals the right-hand columns stay empty.
        for (size_t i = 0; i < catalogue.DailyDeals.size() && i < 3; ++i)
            deals->Purchases.emplace_back(
                DealTile(*section, catalogue.DailyDeals[i], static_cast<int>(i)));
        // ShopView::Start initialises the deals through this reference, so it has to be set during
        // the build.
        view->DailyDealsView_ = deals;
        top += height;
    }
    // Keeps the catalogue's order and returns pointers into its offer list, which must therefore
    // not change while the page is being built.
    auto offersOf = [&](ShopCategory category) {
        std::vector<const ShopOffer*> out;
        for (const auto& offer : catalogue.Offers)
            if (offer.Category == category) out.push_back(&offer);
        return out;
    };
    // Special offers, one wide tile each; the day's clock in the title band.
    if (auto specials = offersOf(ShopCategory::SpecialOffer); !specials.empty()) {
        // 360 is the tile height in SpecialTile. Two offers give 110 + 2 * 390 = 890.
        const float height = kSectionTitleHeight + specials.size() * (360 + kGap);
        eng::RectTransform* section =
            Section(*content, "SpecialOffers", "SPECIAL OFFERS", top, height);
        float y = kSectionTitleHeight;
        for (const ShopOffer* offer : specials) {
            SpecialTile(*section, *offer, y);
            y += 360 + kGap;
        }
        top += height;
    }
    struct Grid {
        ShopCategory category;
        const char* name;
        const char* title;
        eng::Ref<eng::RectTransform>* marker;
    };
    // The marker is the ShopView reference to fill with the section, so that a scroll request can
    // find it. Chests have none, and an empty category leaves its marker unset; CategoryScrollY
    // answers 0, the top, for both.
    const Grid grids[] = {{ShopCategory::Chests, "Chests", "CHESTS", nullptr},
                          {ShopCategory::Hard, "Gems", "GEMS", &view->HardCurrencyCategory},
                          {ShopCategory::Soft, "Coins", "COINS", &view->SoftCurrencyCategory}};
    for (const Grid& grid : grids) {
        auto offers = offersOf(grid.category);
        if (offers.empty()) continue;
        // Rounds up to whole rows: 3 offers need one row, 4 need two. Two rows make a section 110
        // + 2 * 550 = 1210 high.
        const int rows = static_cast<int>((offers.size() + 2) / 3);
        const float height = kSectionTitleHeight + rows * (520 + kGap);
        eng::RectTransform* section = Section(*content, grid.name, grid.title, top, height);
        if (grid.marker) *grid.marker = section;
        for (size_t i = 0; i < offers.size(); ++i)
            GridTile(*section, *offers[i], static_cast<int>(i), kSectionTitleHeight);
        top += height;
    }
    // The height is known only after the last section. The width delta stays 0, so the content
    // keeps the viewport's width.
    content->setSizeDelta({0, top + kGap});
    content->setAnchoredPosition({0, 0});

    BuildShopOverlays();
    MenuAutoplay::Register("buy daily deals", BuyAffordableDailyDeal);
    EnsureChestScreens();  // a chest bought here opens on the chests' own screen
}

void RestoreStorePurchases(std::function<void(const std::string&)> report) {
    EnsurePurchaseManager();
    KorvanIAPManager* manager = KorvanIAPManager::Instance();
    // Covers both a missing manager and one that has no adapter yet. The player still gets a line
    // instead of silence.
    if (!manager || !manager->Adapter()) {
        if (report) report("Restore failed");
        return;
    }
    // `report` is captured by value because the answer may come after this function has returned.
    // An empty `report` does not stop the restore; it only drops the message.
    manager->Adapter()->RestorePurchase([report](bool ok, int granted) {
        if (!report) return;
        if (!ok)
            report("Restore failed: the store is not ready");
        else
            report(granted > 0 ? "Purchases restored" : "Nothing to restore");
    });
}

// Each call takes one step, and true means a step was taken, not that a deal was bought. With the
// shop closed, one call opens it, the next presses a buy button, and a later one closes the reward
// popup if it is up.
bool BuyAffordableDailyDeal() {
    // The new card's popup from the last deal goes first.
    if (auto* popup = eng::World::FindObjectOfType<SingleCardRewardPopup>()) {
        popup->Hide();
        return true;
    }
    ShopView* view = CurrentShopView();
    DailyDealsView* deals = view ? view->DailyDealsView_.Get() : nullptr;
    if (!deals || !deals->gameObject().activeSelf()) return false;
    for (auto& ref : deals->Purchases) {
        PurchaseElement* tile = ref.Get();
        if (!tile || !tile->Config) continue;
        // Coins only: a thrifty player keeps gems for chests.
        if (!dynamic_cast<SoftPurchaseConfig*>(tile->Config.get())) continue;
        // A deal that fails either test is passed over, and the loop goes on to the next one.
        if (!tile->Config->CanRepeatPurchase() || !tile->Config->CanPurchase()) continue;
        // Reached only with a deal worth buying, so the bot does not open the shop for nothing.
        // The purchase itself waits for a later call.
        if (!view->IsShown()) {
            OpenShopTab();
            return true;
        }
        eng::Button* button = tile->PurchaseButton.Get();
        // Pressing takes the same route as a player's tap, so a button the player could not use is
        // skipped too.
        if (!button || !button->interactable() || !button->isActiveAndEnabled()) continue;
        button->Press();
        return true;
    }
    return false;
}

}  // namespace game
