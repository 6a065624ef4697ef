/*
 * Lays every picture of the art kit out on pages that turn by themselves or on a tap. PlanGallery
 * works on names alone: it deals each one to a single group through Claims, so the order of the
 * claims decides where a picture lands. BuildGalleryScene then measures the planned groups, packs
 * them into rows and has BuildGroup and Cell draw them from the same measures, while one page is
 * filled with live controls instead. GalleryPager holds the built pages and dots and shows one
 * page at a time.
 */
#include "game/scenes/GalleryScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "game/art/ArtKit.h"
#include "game/art/ArtSprites.h"
#include "game/art/Palette.h"
#include "game/art/ShipStyle.h"
#include "game/scenes/SeaBackdrop.h"

namespace game {
namespace {

namespace p = art::palette;
using eng::Color;
using eng::RectTransform;
using eng::Vec2;

// --- Planning: which pictures go on which page ---

bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr stops at the end of a shorter string, so a name shorter than the prefix simply fails
    // to match. An empty prefix matches everything, which Rest relies on.
    return s.substr(0, prefix.size()) == prefix;
}

// Pictures are taken from `pool` as groups claim them, so each shows once.
class Claims {
  public:
    // The set drops duplicate names and sorts the rest, so the order in which the kit lists its
    // pictures has no effect on the plan.
    explicit Claims(const std::vector<std::string>& names) : pool_(names.begin(), names.end()) {}
    // The named pictures still unclaimed, in the order asked.
    std::vector<std::string> Take(const std::vector<std::string>& wanted) {
        std::vector<std::string> out;
        for (const std::string& name : wanted) {
            // erase returns 0 for a name the kit lacks or an earlier group already took. Such
            // names are passed over, so a list may ask for pictures that do not exist.
            if (pool_.erase(name)) out.push_back(name);
        }
        return out;
    }
    // Every unclaimed picture whose name starts with `prefix`, in name order.
    std::vector<std::string> TakePrefix(std::string_view prefix) {
        std::vector<std::string> out;
        for (auto it = pool_.begin(); it != pool_.end();) {
            if (StartsWith(*it, prefix)) {
                out.push_back(*it);
                // Erasing invalidates the iterator, so the loop goes on from the one erase returns
                // and steps forward itself only when nothing was taken.
                it = pool_.erase(it);
            } else {
                ++it;
            }
        }
        return out;
    }
    std::vector<std::string> Rest() { return TakePrefix(""); }

  private:
    std::set<std::string> pool_;
};

// How a group is laid out, apart from its pictures. Callers name just the fields that differ from
// these defaults, and designated initialisers must keep the order of declaration.
struct Look {
    int columns = 6;
    // Height of one whole cell in canvas units, caption included.
    float cellHeight = 170;
    // Draws pictures that have nine-slice borders stretched across their well; the others in the
    // group are still fitted whole.
    bool stretched = false;
    // Puts the heading in a column left of the pictures instead of a title line above them, which
    // saves height when a group has a single row.
    bool sideHeading = false;
    bool onWater = false;
    // Part of the page width the group takes. Neighbouring groups whose shares add up to no more
    // than 1 are placed side by side.
    float share = 1;
};

// The prefix selects nothing: it is printed beside or below the heading and cut from the captions.
// Groups that mix several families pass an empty one, so their captions keep the full names.
GalleryPlan::Group MakeGroup(std::string heading, std::string prefix,
                             std::vector<std::string> names, Look look) {
    GalleryPlan::Group g;
    g.heading = std::move(heading);
    g.prefix = std::move(prefix);
    g.names = std::move(names);
    g.columns = look.columns;
    g.cellHeight = look.cellHeight;
    g.stretched = look.stretched;
    g.sideHeading = look.sideHeading;
    g.onWater = look.onWater;
    g.share = look.share;
    return g;
}

void AddIfAny(GalleryPlan::Page& page, GalleryPlan::Group group) {
    // A group without pictures is dropped here, so a family missing from the kit leaves no empty
    // panel behind.
    if (!group.names.empty()) page.groups.push_back(std::move(group));
}

std::string Capitalised(std::string s) {
    // Changes an ASCII lower-case first letter only; an empty string or any other first byte comes
    // back as it was.
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

}  // namespace

// Within a family the exact lists and longer prefixes must be claimed before the shorter prefix
// that covers them, or the broad group would take everything first. The seven fixed pages are
// added even when they end up without groups; an eighth appears only for leftovers.
GalleryPlan PlanGallery(const std::vector<std::string>& names) {
    Claims claims(names);
    GalleryPlan plan;

    // Fleet: one row per hull style, the player's side then the rival's, tiers in order.
    GalleryPlan::Page fleet{"Fleet  ·  hulls by style, side and tier", {}};
    // Six columns hold two sides of three tiers, so a complete style fills exactly one row. A
    // missing hull leaves no hole: those after it move one place to the left.
    const Look hullRow{.columns = 6, .cellHeight = 200, .sideHeading = true, .onWater = true};
    for (const auto& style : art::ShipStyles::Builtin()) {
        std::string prefix = "ship/" + style.name + "/";
        std::vector<std::string> wanted;
        for (const char* side : {"ally", "enemy"}) {
            for (int tier = 1; tier <= 3; ++tier) {
                wanted.push_back(prefix + side + "/t" + std::to_string(tier));
            }
        }
        AddIfAny(fleet, MakeGroup(Capitalised(style.name), prefix, claims.Take(wanted), hullRow));
    }
    // Takes the hulls the loop did not ask for, such as those of a style that is not built in or
    // of a fourth tier.
    AddIfAny(fleet, MakeGroup("More hulls", "ship/", claims.TakePrefix("ship/"),
                              {.columns = 6, .cellHeight = 200, .onWater = true}));
    plan.pages.push_back(std::move(fleet));

    // Ship cards: every style's offer card per tier, then the frames per rarity.
    GalleryPlan::Page cards{"Ship cards  ·  offers per tier, frames per rarity", {}};
    std::vector<std::string> offers;
    // With the tier as the outer loop, all first-tier cards come before the second tier, whatever
    // the number of styles.
    for (int tier = 1; tier <= 3; ++tier) {
        for (const auto& style : art::ShipStyles::Builtin()) {
            offers.push_back("card/offer/" + style.name + "/t" + std::to_string(tier));
        }
    }
    const Look cardGrid{.columns = 6, .cellHeight = 290};
    AddIfAny(cards, MakeGroup("Offer cards", "card/offer/", claims.Take(offers), cardGrid));
    AddIfAny(cards, MakeGroup("More offer cards", "card/offer/", claims.TakePrefix("card/offer/"),
                              cardGrid));
    // Both offer groups have already claimed their cards, so this shorter prefix finds only the
    // other card pictures.
    AddIfAny(cards, MakeGroup("Frames & back", "card/", claims.TakePrefix("card/"),
                              {.columns = 5, .cellHeight = 310}));
    plan.pages.push_back(std::move(cards));

    // The sea, the world on it and what flies over it in a battle.
    GalleryPlan::Page sea{"Sea & world  ·  battle effects", {}};
    // Four families share this group. Each is in name order by itself, and they follow one another
    // as water, rock, cliff and decor.
    std::vector<std::string> world = claims.TakePrefix("water/");
    for (auto* prefix : {"rock/", "cliff/", "decor/"}) {
        auto more = claims.TakePrefix(prefix);
        world.insert(world.end(), more.begin(), more.end());
    }
    AddIfAny(sea, MakeGroup("Sea & world", "", world, {.columns = 5, .cellHeight = 186}));
    // The shares 0.57 and 0.43 add up to 1, so projectiles and markers stand in one row. Divided
    // into 4 and 3 columns they give cells about 135 and 133 units wide, which look alike; a
    // change to either share or column count should keep that balance.
    AddIfAny(sea, MakeGroup("Projectiles", "projectile/", claims.TakePrefix("projectile/"),
                            {.columns = 4, .cellHeight = 150, .onWater = true, .share = 0.57f}));
    AddIfAny(sea, MakeGroup("Markers", "marker/", claims.TakePrefix("marker/"),
                            {.columns = 3, .cellHeight = 150, .onWater = true, .share = 0.43f}));
    // Claimed ahead of the general effects below, whose prefix would otherwise take the explosion
    // frames too.
    AddIfAny(sea, MakeGroup("Explosion frames", "fx/explosion/", claims.TakePrefix("fx/explosion/"),
                            {.columns = 6, .cellHeight = 150, .onWater = true}));
    AddIfAny(sea, MakeGroup("Particles & debris", "fx/", claims.TakePrefix("fx/"),
                            {.columns = 8, .cellHeight = 150, .onWater = true}));
    std::vector<std::string> bars = claims.TakePrefix("hp/");
    auto lines = claims.TakePrefix("line/");
    bars.insert(bars.end(), lines.begin(), lines.end());
    AddIfAny(sea, MakeGroup("Health bar & lines", "", bars,
                            {.columns = 4, .cellHeight = 130, .onWater = true}));
    plan.pages.push_back(std::move(sea));

    // Rewards: chests closed and open per rarity, crowns and the currencies.
    GalleryPlan::Page rewards{"Rewards  ·  chests, crowns, currencies", {}};
    std::vector<std::string> chests;
    // Closed and open follow each other for each rarity, so a row of four columns shows two
    // rarities as pairs and the eight chests fill two rows.
    for (int rarity = 0; rarity < 4; ++rarity) {
        for (const char* state : {"closed", "open"}) {
            chests.push_back(std::string("chest/") + art::RarityName(rarity) + "/" + state);
        }
    }
    AddIfAny(rewards,
             MakeGroup("Chests", "chest/", claims.Take(chests), {.columns = 4, .cellHeight = 300}));
    AddIfAny(rewards, MakeGroup("More chests", "chest/", claims.TakePrefix("chest/"),
                                {.columns = 4, .cellHeight = 300}));
    std::vector<std::string> treasure = claims.TakePrefix("crown/");
    // Claiming these four by name here keeps them out of the Icons group, which is planned later
    // and sweeps up everything left under "icon/".
    auto currencies = claims.Take({"icon/coin", "icon/coins", "icon/gem", "icon/xp"});
    treasure.insert(treasure.end(), currencies.begin(), currencies.end());
    AddIfAny(rewards,
             MakeGroup("Crowns & currencies", "", treasure, {.columns = 3, .cellHeight = 230}));
    plan.pages.push_back(std::move(rewards));

    // Icons: navigation tabs first, then the rest, and the side badges.
    GalleryPlan::Page icons{"Icons  ·  navigation, actions, stats, sides", {}};
    // Must come before the general icon group, since "icon/" also matches every navigation icon.
    AddIfAny(icons, MakeGroup("Navigation tabs", "icon/nav/", claims.TakePrefix("icon/nav/"),
                              {.columns = 6, .cellHeight = 200}));
    AddIfAny(icons, MakeGroup("Icons", "icon/", claims.TakePrefix("icon/"),
                              {.columns = 6, .cellHeight = 200}));
    // Half a page each, so the badges and the portraits after them share a row. If one of the two
    // is empty, the other keeps its half width at the left.
    AddIfAny(icons, MakeGroup("Side badges", "badge/", claims.TakePrefix("badge/"),
                              {.columns = 2, .cellHeight = 200, .share = 0.5f}));
    AddIfAny(icons, MakeGroup("Portraits", "portrait/", claims.TakePrefix("portrait/"),
                              {.columns = 2, .cellHeight = 200, .share = 0.5f}));
    plan.pages.push_back(std::move(icons));

    // Interface: the stretchable pieces shown stretched, the small ones as they are.
    GalleryPlan::Page ui{"Interface  ·  buttons, panels, controls", {}};
    AddIfAny(ui,
             MakeGroup("Buttons, normal and pressed", "ui/button/", claims.TakePrefix("ui/button/"),
                       {.columns = 4, .cellHeight = 100, .stretched = true}));
    // Only pieces meant to be seen stretched are listed. What is left under "ui/" goes to the next
    // group and is fitted whole, so a new stretchable piece has to be added to this list to be
    // shown that way.
    std::vector<std::string> frames = claims.Take(
        {"ui/panel", "ui/panel/dark", "ui/panel/sea", "ui/banner/gold", "ui/banner/blue",
         "ui/banner/red", "ui/tab", "ui/tab/selected", "ui/slot", "ui/bar/back", "ui/bar/fill"});
    AddIfAny(ui, MakeGroup("Panels, banners, tabs, bars", "ui/", frames,
                           {.columns = 4, .cellHeight = 110, .stretched = true}));
    AddIfAny(ui, MakeGroup("Controls & shapes", "ui/", claims.TakePrefix("ui/"),
                           {.columns = 6, .cellHeight = 132}));
    plan.pages.push_back(std::move(ui));
    // Has no groups and claims no pictures; its flag makes BuildGalleryScene fill the page through
    // BuildWidgetsPage.
    plan.pages.push_back({"Widgets & type  ·  try them", {}, true});

    // Whatever the kit gains later still shows.
    std::vector<std::string> rest = claims.Rest();
    // Names that match no rule above end up here, so a new family is visible before anyone plans a
    // place for it.
    if (!rest.empty()) {
        GalleryPlan::Page more{"More of the kit", {}};
        more.groups.push_back(
            MakeGroup("Other pictures", "", rest, {.columns = 6, .cellHeight = 190}));
        plan.pages.push_back(std::move(more));
    }
    return plan;
}

namespace {

// --- Building the pages ---

constexpr float kWidth = 1080, kHeight = 1920;
// These sizes are in units of the 1080 by 1920 reference canvas. A margin on both sides leaves
// 1012 units of page width for the panels.
constexpr float kMargin = 34;
// The space above the first panel, which holds the banner and the page title. With the footer
// taken off as well, 1920 - 250 - 96 leaves 1574 units for the groups.
constexpr float kHeaderHeight = 250;
constexpr float kFooterHeight = 96;
constexpr float kGroupTitle = 46;
// Inner space at the edges of a panel. GroupHeight counts it twice and BuildGroup starts its cells
// after it, so both must use the same value.
constexpr float kGroupPad = 14;
constexpr float kGroupGap = 16;
// Height of the caption strip at the bottom of a cell; Cell takes it from the cell's height before
// sizing the picture.
constexpr float kLabelHeight = 30;

const Color kPageInk = p::kInk;
const Color kLabelInk = p::FromRgb(0x5B4632);
const Color kTitleInk = p::FromRgb(0x3A2614);

// An element at (x, y) from its parent's top-left corner, y down, in canvas units.
RectTransform* Box(RectTransform& parent, const std::string& name, float x, float y, float w,
                   float h) {
    // Anchor and pivot both sit at the top left, so the position is the element's own corner.
    // Canvas y grows upwards, hence the sign change: y = 34 is stored as -34.
    RectTransform* rt = RectTransform::Create(name, &parent);
    rt->setAnchors({0, 1}, {0, 1});
    rt->setPivot({0, 1});
    rt->setAnchoredPosition({x, -y});
    rt->setSizeDelta({w, h});
    return rt;
}

eng::UIImage* Picture(RectTransform& rt, const std::string& sprite, bool sliced = false) {
    auto* image = rt.gameObject().AddComponent<eng::UIImage>();
    image->setSprite(art::ArtSprites::Get(sprite));
    // Pictures let taps through to the page-turning button behind them. A picture that belongs to
    // a control has to switch this on again, as the button, slider and toggle builders do.
    image->setRaycastTarget(false);
    if (sliced) {
        image->setType(eng::UIImage::Type::Sliced);
    } else {
        image->setPreserveAspect(true);
    }
    return image;
}

eng::Text* Label(RectTransform& rt, const std::string& text, float size, Color color,
                 eng::TextAnchor align = eng::TextAnchor::MiddleCenter, bool bold = false) {
    auto* label = rt.gameObject().AddComponent<eng::Text>();
    label->setText(text);
    label->setFontSize(size);
    label->setColor(color);
    label->setAlignment(align);
    label->setBold(bold);
    // Text stays on one line, so it may run past its box, and preferredWidth gives the length of
    // that line to callers that place something after it.
    label->setWrap(false);
    label->setRaycastTarget(false);
    return label;
}

// A label that shrinks to fit its box.
eng::Text* FittedLabel(RectTransform& rt, const std::string& text, float maxSize, Color color) {
    eng::Text* label = Label(rt, text, maxSize, color);
    label->setAutoSize(true, 14, maxSize);
    return label;
}

constexpr float kSideHeading = 180;  // width of a heading left of its row

// A parchment panel with a soft shadow under it.
RectTransform* Framed(RectTransform& page, const std::string& name, float x, float y, float w,
                      float h) {
    // Created before the panel so that it is drawn underneath. It sticks out 6 units on the left
    // and right and 18 below the panel, and starts 4 below its top edge. Contents go into the
    // returned panel, not the shadow.
    RectTransform* shadow = Box(page, name + " Shadow", x - 6, y + 4, w + 12, h + 14);
    Picture(*shadow, "ui/shadow", true)->setColor(Color(1, 1, 1, 0.7f));
    RectTransform* panel = Box(page, name, x, y, w, h);
    Picture(*panel, "ui/panel", true);
    return panel;
}

// The panel's width for a group: its share of the page, less the gap to a neighbour.
float PanelWidth(const GalleryPlan::Group& g) {
    // Each partial group gives up half a gap: two halves are 506 - 8 = 498 units each, and with
    // the 16 between them they fill the 1012 exactly. This sum is made for two groups in a row;
    // three would need room for two gaps but give up only one and a half.
    const float page = kWidth - 2 * kMargin;
    return g.share >= 1 ? page : page * g.share - kGroupGap / 2;
}

float CellWidth(const GalleryPlan::Group& g) {
    // A side heading takes the place of the left padding. For a hull row that leaves 1012 - 180 -
    // 14 = 818 units, or about 136 for each of six cells. The column count must not be zero.
    const float inside = PanelWidth(g) - (g.sideHeading ? kSideHeading : kGroupPad) - kGroupPad;
    return inside / static_cast<float>(g.columns);
}

int Rows(const GalleryPlan::Group& g) {
    // Integer division rounded up: with 6 columns, 6 names give 11 / 6 = 1 row and 7 names give 12
    // / 6 = 2.
    return (static_cast<int>(g.names.size()) + g.columns - 1) / g.columns;
}

float GroupHeight(const GalleryPlan::Group& g) {
    // Has to match what BuildGroup draws, title line included. One row of 150-unit cells under a
    // title needs 46 + 150 + 28 = 224 units; a side heading adds no height.
    return (g.sideHeading ? 0 : kGroupTitle) + Rows(g) * g.cellHeight + kGroupPad * 2;
}

// The name under a picture, without the group's shared start.
std::string Printed(const GalleryPlan::Group& group, const std::string& name) {
    // A name equal to the prefix is printed in full, as cutting it would leave an empty caption.
    // Under "icon/nav/", "icon/nav/shop" becomes "shop".
    return StartsWith(name, group.prefix) && name.size() > group.prefix.size()
               ? name.substr(group.prefix.size())
               : name;
}

// One picture in its well, its name below: stretched pictures (nine-slice) wide, the rest
// fitted whole.
void Cell(RectTransform& parent, const GalleryPlan::Group& group, const std::string& name, float x,
          float y, float w, float h) {
    RectTransform* cell = Box(parent, name, x, y, w, h);
    // The 8 units are spare space around the well and caption. In a cell 200 high the well is 162
    // tall and runs from 4 to 166, and the caption from 168 to 198.
    const float pictureHeight = h - kLabelHeight - 8;
    RectTransform* slot = Box(*cell, "Well", 5, 4, w - 10, pictureHeight);
    if (group.onWater) {
        Picture(*slot, "ui/panel/sea", true)->setPixelsPerUnitMultiplier(2.2f);
    } else {
        Picture(*slot, "ui/slot", true)->setColor(Color(1, 1, 1, 0.28f));
    }
    const art::ArtImage* image = art::ArtKit::Instance().Find(name);
    // Find may give no image, and a picture without borders cannot be nine-sliced; both cases fall
    // through to the fitted drawing below, even in a stretched group.
    const bool slices = image && !image->border.IsZero();
    if (group.stretched && slices) {
        // Stretched across the well, at a height that keeps its borders whole.
        float borderH = (image->border.top + image->border.bottom) * 100 / image->pixelsPerUnit;
        // Borders of 10 + 10 pixels at 100 pixels per unit make 20 units, so the picture is 44
        // high. std::clamp needs its lower bound to be no greater than the upper one, so stretched
        // groups need cells at least 94 high; the present ones use 100 and 110.
        float ph = std::clamp(borderH + 24, 40.0f, pictureHeight - 16);
        RectTransform* shown = Box(*slot, "Picture", 12, (pictureHeight - ph) / 2, w - 34, ph);
        Picture(*shown, name, true);
    } else {
        RectTransform* shown = Box(*slot, "Picture", 10, 10, w - 30, pictureHeight - 20);
        Picture(*shown, name);
    }
    RectTransform* caption = Box(*cell, "Name", 2, h - kLabelHeight - 2, w - 4, kLabelHeight);
    FittedLabel(*caption, Printed(group, name), 22, kLabelInk);
}

// The height is that of the tallest group in the row, so neighbouring panels end level. A group
// that needs less keeps its cells at the top and has empty space below them.
void BuildGroup(RectTransform& page, const GalleryPlan::Group& g, float x, float y, float height) {
    const float width = PanelWidth(g);
    RectTransform* panel = Framed(page, g.heading, x, y, width, height);
    float left = kGroupPad, top = kGroupPad;
    if (g.sideHeading) {
        // The heading, and its name prefix in small print, on the left of the row.
        eng::Text* heading =
            FittedLabel(*Box(*panel, "Heading", 26, height / 2 - 40, kSideHeading - 30, 46),
                        g.heading, 32, kTitleInk);
        heading->setAlignment(eng::TextAnchor::MiddleLeft);
        heading->setBold(true);
        FittedLabel(*Box(*panel, "Prefix", 26, height / 2 + 4, kSideHeading - 30, 30), g.prefix, 20,
                    kLabelInk)
            ->setAlignment(eng::TextAnchor::MiddleLeft);
        left = kSideHeading;
    } else {
        eng::Text* heading = Label(*Box(*panel, "Heading", 28, 10, width - 56, kGroupTitle - 8),
                                   g.heading, 28, kTitleInk, eng::TextAnchor::MiddleLeft, true);
        // The small print follows the heading at a distance of 12 units, so the heading must
        // already have its text, size and weight when its width is measured.
        if (!g.prefix.empty()) {
            Label(*Box(*panel, "Prefix", 40 + heading->preferredWidth(), 12,
                       width - 80 - heading->preferredWidth(), kGroupTitle - 10),
                  g.prefix, 22, kLabelInk, eng::TextAnchor::MiddleLeft);
        }
        top += kGroupTitle;
    }
    const float cellWidth = CellWidth(g);
    for (size_t i = 0; i < g.names.size(); ++i) {
        // Cells fill row by row: with 6 columns, picture 7 lands in column 1 of row 1, both
        // counted from zero.
        int col = static_cast<int>(i) % g.columns, row = static_cast<int>(i) / g.columns;
        Cell(*panel, g, g.names[i], left + col * cellWidth, top + row * g.cellHeight, cellWidth,
             g.cellHeight);
    }
}

// --- The widgets page: every control live, the bars and clocks, and the type ---

RectTransform* WidgetPanel(RectTransform& page, const std::string& heading, float y, float height) {
    // Each panel of this page spans the full width. Positions inside it count from the panel's own
    // corner, and the heading takes up the top 46 units or so, which is why the controls start at
    // about 60.
    const float width = kWidth - 2 * kMargin;
    RectTransform* panel = Framed(page, heading, kMargin, y, width, height);
    Label(*Box(*panel, "Heading", 28, 10, width - 56, kGroupTitle - 8), heading, 28, kTitleInk,
          eng::TextAnchor::MiddleLeft, true);
    return panel;
}

// A caption under a widget, in the pictures' small print.
void Caption(RectTransform& panel, const std::string& text, float x, float y, float w) {
    FittedLabel(*Box(panel, "Caption", x, y, w, kLabelHeight), text, 22, kLabelInk);
}

eng::Button* ButtonWidget(RectTransform& panel, const std::string& colour, const std::string& text,
                          const std::string& icon, float x, float y) {
    RectTransform* rt = Box(panel, text, x, y, 280, 100);
    // Picture switches raycasts off, so they are switched on again here for the button to receive
    // its taps.
    Picture(*rt, "ui/button/" + colour, true)->setRaycastTarget(true);
    auto* button = rt->gameObject().AddComponent<eng::Button>();
    float textX = 0;
    if (!icon.empty()) {
        Picture(*Box(*rt, "Icon", 22, 14, 64, 64), icon);
        // With an icon the label is centred in the 220 units to its right; without one it is
        // centred across all 280.
        textX = 60;
    }
    eng::Text* label = Label(*Box(*rt, "Label", textX, 0, 280 - textX, 90), text, 40, p::kWhite,
                             eng::TextAnchor::MiddleCenter, true);
    label->setOutlineWidth(3);
    label->setOutlineColor(Color(0, 0, 0, 0.35f));
    return button;
}

// Bar, fill and handle; the value shows in `readout`.
eng::Slider* SliderWidget(RectTransform& panel, float x, float y, float w, eng::Text* readout,
                          bool wholeNumbers) {
    RectTransform* rt = Box(panel, "Slider", x, y, w, 44);
    // The bar itself takes the touches, while fill and handle are only drawn. The fill's area is
    // inset by 6 units on every side to keep it inside the bar's edge, and the handle is created
    // last so that it lies on top.
    Picture(*rt, "ui/bar/back", true)->setRaycastTarget(true);
    auto* slider = rt->gameObject().AddComponent<eng::Slider>();
    RectTransform* fillArea = RectTransform::Create("Fill Area", rt);
    fillArea->StretchToParent();
    fillArea->setOffsetMin({6, 6});
    fillArea->setOffsetMax({-6, -6});
    RectTransform* fill = RectTransform::Create("Fill", fillArea);
    fill->StretchToParent();
    Picture(*fill, "ui/bar/fill", true);
    RectTransform* handleArea = RectTransform::Create("Handle Area", rt);
    handleArea->StretchToParent();
    RectTransform* handle = RectTransform::Create("Handle", handleArea);
    handle->setSizeDelta({64, 26});
    Picture(*handle, "ui/slider/handle");
    slider->setFillRect(fill);
    slider->setHandleRect(handle);
    if (wholeNumbers) {
        slider->setRange(0, 10);
        slider->setWholeNumbers(true);
    }
    // Attached before the slider is returned, so the value a caller sets next also fills the
    // readout, which starts out empty: 0.65 prints "65%" and 7 prints "7 of 10". The readout is
    // held as a plain pointer, so it must exist as long as the slider can change.
    slider->onValueChanged.Add([readout, wholeNumbers](float v) {
        readout->setText(wholeNumbers ? fmt::format("{:.0f} of 10", v)
                                      : fmt::format("{:.0f}%", v * 100));
    });
    return slider;
}

// The switch or check box off, its "on" picture over it while on.
eng::Toggle* ToggleWidget(RectTransform& panel, const std::string& off, const std::string& on,
                          float x, float y, float w, float h) {
    RectTransform* rt = Box(panel, off, x, y, w, h);
    Picture(*rt, off)->setRaycastTarget(true);
    auto* toggle = rt->gameObject().AddComponent<eng::Toggle>();
    RectTransform* shown = RectTransform::Create("On", rt);
    shown->StretchToParent();
    // The toggle shows this picture only while it is on. The off picture underneath is always
    // drawn and is the one that takes the taps.
    toggle->setGraphic(Picture(*shown, on));
    return toggle;
}

// Like the other panel builders, returns the height it used so that BuildWidgetsPage can place the
// next panel. The same number stands in that function's sum, so the two have to be changed
// together.
float ButtonsPanel(RectTransform& page, float y) {
    RectTransform* panel = WidgetPanel(page, "Buttons", y, 200);
    eng::Button* play = ButtonWidget(*panel, "green", "Play", "", 40, 62);
    eng::Text* playLabel = play->gameObject().GetComponentInChildren<eng::Text>();
    int taps = 0;
    // The lambda owns its own copy of the counter, and mutable lets that copy grow from tap to
    // tap. The local variable stays at 0 and may go out of scope.
    play->onClick.Add(
        [playLabel, taps]() mutable { playLabel->setText(fmt::format("Tap {}", ++taps)); });
    ButtonWidget(*panel, "blue", "Shop", "icon/coin", 366, 62);
    ButtonWidget(*panel, "grey", "Locked", "icon/lock", 692, 62)->setInteractable(false);
    return 200;
}

float ControlsPanel(RectTransform& page, float y) {
    RectTransform* panel = WidgetPanel(page, "Sliders, toggles, tabs", y, 300);
    eng::Text* percent = Label(*Box(*panel, "Percent", 420, 64, 120, 44), "", 30, kTitleInk,
                               eng::TextAnchor::MiddleLeft, true);
    SliderWidget(*panel, 40, 64, 360, percent, false)->setValue(0.65f);
    eng::Text* count = Label(*Box(*panel, "Count", 420, 128, 160, 44), "", 30, kTitleInk,
                             eng::TextAnchor::MiddleLeft, true);
    SliderWidget(*panel, 40, 128, 360, count, true)->setValue(7);
    Caption(*panel, "continuous  ·  whole numbers", 40, 178, 360);

    ToggleWidget(*panel, "ui/toggle/off", "ui/toggle/on", 620, 62, 150, 70)->setIsOn(true);
    ToggleWidget(*panel, "ui/toggle/off", "ui/toggle/on", 800, 62, 150, 70)->setIsOn(false);
    ToggleWidget(*panel, "ui/checkbox/off", "ui/checkbox/on", 640, 140, 64, 64)->setIsOn(true);
    Label(*Box(*panel, "Sound", 716, 140, 120, 64), "Sound", 30, kTitleInk,
          eng::TextAnchor::MiddleLeft);
    ToggleWidget(*panel, "ui/checkbox/off", "ui/checkbox/on", 816, 140, 64, 64);
    Label(*Box(*panel, "Music", 892, 140, 100, 64), "Music", 30, kTitleInk,
          eng::TextAnchor::MiddleLeft);

    // Tabs as radio buttons: one toggle group, the selected tab drawn over the plain one.
    auto* group = panel->gameObject().AddComponent<eng::ToggleGroup>();
    const char* tabs[] = {"Ships", "Cards", "Chests"};
    for (int i = 0; i < 3; ++i) {
        RectTransform* tab = Box(*panel, tabs[i], 40 + i * 200.0f, 216, 190, 66);
        Picture(*tab, "ui/tab", true)->setRaycastTarget(true);
        auto* toggle = tab->gameObject().AddComponent<eng::Toggle>();
        RectTransform* selected = RectTransform::Create("Selected", tab);
        selected->StretchToParent();
        toggle->setGraphic(Picture(*selected, "ui/tab/selected", true));
        toggle->setGroup(group);
        // Each tab is set once it belongs to the group: on for the first and off for the other
        // two, so the page opens with Ships selected.
        toggle->setIsOn(i == 0);
        Label(*Box(*tab, "Label", 0, 4, 190, 58), tabs[i], 30, p::kWhite,
              eng::TextAnchor::MiddleCenter, true)
            ->setOutlineWidth(2);
    }
    return 300;
}

// A picture filled part way: bars across, clocks round.
eng::UIImage* Filled(RectTransform& panel, const std::string& sprite, float x, float y, float w,
                     float h, eng::UIImage::FillMethod method, float amount) {
    eng::UIImage* image = Picture(*Box(panel, sprite, x, y, w, h), sprite);
    // Picture keeps the aspect ratio by default, which would shrink a wide bar inside its box.
    // Here the sprite has to cover the whole box so that the amount is a fraction of the box's
    // width or circle.
    image->setPreserveAspect(false);
    image->setType(eng::UIImage::Type::Filled);
    image->setFillMethod(method);
    image->setFillOrigin(method == eng::UIImage::FillMethod::Radial360 ? 2 : 0);
    image->setFillAmount(amount);
    return image;
}

float BarsPanel(RectTransform& page, float y) {
    using Method = eng::UIImage::FillMethod;
    RectTransform* panel = WidgetPanel(page, "Bars & clocks", y, 230);
    // A ship's health bar: back, fill, frame.
    Picture(*Box(*panel, "HpBack", 40, 84, 300, 40), "hp/back", true);
    // Drawn between back and frame, so the frame's edge covers the end of the fill. The bar shows
    // its 70% by cutting the picture off, not by resizing it.
    Filled(*panel, "hp/fill", 40, 84, 300, 40, Method::Horizontal, 0.7f)->setColor(p::kHealth);
    Picture(*Box(*panel, "HpFrame", 40, 84, 300, 40), "hp/frame", true);
    Caption(*panel, "health 70%", 40, 136, 300);
    // A progress bar.
    Picture(*Box(*panel, "BarBack", 380, 84, 280, 40), "ui/bar/back", true);
    // This bar is shortened instead: inset by 6 units on each side, it has 268 to fill, and 45% of
    // that is 120.6. As a nine-slice it keeps its right-hand border at that width.
    Picture(*Box(*panel, "BarFill", 386, 90, 268 * 0.45f, 28), "ui/bar/fill", true)
        ->setColor(p::kGold);
    Caption(*panel, "progress 45%", 380, 136, 280);
    // Turn clocks: round fills over a dim disc.
    // Turn clocks: round fills over a dim disc, one running each way.
    const struct {
        float amount;
        bool clockwise;
        Color colour;
        const char* caption;
    } clocks[] = {{0.62f, true, p::kGold, "turn clock"}, {0.3f, false, p::kAlly, "cooldown"}};
    float x = 700;
    for (const auto& clock : clocks) {
        Picture(*Box(*panel, "Dial", x, 60, 110, 110), "ui/circle")
            ->setColor(Color(0.1f, 0.15f, 0.2f, 0.35f));
        eng::UIImage* fill =
            Filled(*panel, "ui/circle", x, 60, 110, 110, Method::Radial360, clock.amount);
        fill->setColor(clock.colour);
        fill->setFillClockwise(clock.clockwise);
        Caption(*panel, clock.caption, x - 10, 176, 130);
        // The dials are 110 wide and their captions 130, so a step of 150 leaves 20 units between
        // one caption and the next.
        x += 150;
    }
    return 230;
}

float FieldAndListPanel(RectTransform& page, float y) {
    RectTransform* panel = WidgetPanel(page, "Text field & a list to drag", y, 330);
    // A name field with its placeholder.
    RectTransform* fieldRt = Box(*panel, "Field", 40, 70, 440, 90);
    Picture(*fieldRt, "ui/slot", true)->setRaycastTarget(true);
    auto* field = fieldRt->gameObject().AddComponent<eng::InputField>();
    eng::Text* typed = Label(*Box(*fieldRt, "Text", 24, 0, 400, 90), "", 34, p::kWhite,
                             eng::TextAnchor::MiddleLeft);
    eng::Text* hint = Label(*Box(*fieldRt, "Placeholder", 24, 0, 400, 90), "Captain's name", 34,
                            Color(1, 1, 1, 0.45f), eng::TextAnchor::MiddleLeft);
    hint->setItalic(true);
    // Both texts lie in the same place; telling the field which is which lets it show the
    // placeholder only while nothing has been typed.
    field->setTextComponent(typed);
    field->setPlaceholder(hint);
    field->setCharacterLimit(16);
    Caption(*panel, "tap to type  ·  placeholder while empty", 40, 170, 440);

    // A list that scrolls inside a masked viewport.
    RectTransform* viewport = Box(*panel, "Viewport", 520, 62, 452, 250);
    Picture(*viewport, "ui/slot", true)->setColor(Color(1, 1, 1, 0.35f));
    viewport->gameObject().AddComponent<eng::RectMask2D>();
    auto* scroll = viewport->gameObject().AddComponent<eng::ScrollRect>();
    // Eight rows at a pitch of 74 and 10 units at the top make 602, against a viewport of 250, so
    // 352 units can be scrolled. The 8 has to follow the number of rows in the table below.
    RectTransform* content = Box(*viewport, "Content", 0, 0, 452, 8 * 74 + 10);
    const char* rows[][2] = {{"icon/nav/battle", "Battle"},     {"icon/nav/deck", "Deck"},
                             {"icon/nav/shop", "Shop"},         {"icon/nav/leaderboard", "Ranks"},
                             {"icon/nav/settings", "Settings"}, {"icon/gem", "Gems"},
                             {"icon/coins", "Coins"},           {"icon/xp", "Experience"}};
    for (int i = 0; i < 8; ++i) {
        RectTransform* row = Box(*content, rows[i][1], 10, 10 + i * 74.0f, 432, 66);
        Picture(*row, i % 2 ? "ui/panel/dark" : "ui/panel/sea", true)
            ->setPixelsPerUnitMultiplier(2);
        Picture(*Box(*row, "Icon", 12, 6, 54, 54), rows[i][0]);
        Label(*Box(*row, "Label", 82, 0, 330, 66), rows[i][1], 30, p::kWhite,
              eng::TextAnchor::MiddleLeft, true);
    }
    scroll->setContent(content);
    scroll->setHorizontal(false);
    scroll->setMovementType(eng::ScrollRect::MovementType::Elastic);
    return 330;
}

float TypePanel(RectTransform& page, float y) {
    RectTransform* panel = WidgetPanel(page, "Type  ·  DejaVu Sans", y, 330);
    float x = 40;
    // The samples stand in boxes of one height and are aligned to the bottom, so all sizes rest at
    // the same level; those from 44 up are bold. Each sample starts 34 units after the measured
    // end of the one before.
    for (int size : {20, 26, 34, 44, 56, 72}) {
        eng::Text* t = Label(*Box(*panel, fmt::format("Size{}", size), x, 60, 400, 100),
                             fmt::format("Aa{}", size), static_cast<float>(size), kTitleInk,
                             eng::TextAnchor::LowerLeft, size >= 44);
        x += t->preferredWidth() + 34;
    }
    const struct {
        const char* text;
        bool bold, italic, outlined;
    } styles[] = {{"Regular", false, false, false},
                  {"Bold", true, false, false},
                  {"Italic", false, true, false},
                  {"Outlined", true, false, true}};
    x = 40;
    for (const auto& style : styles) {
        eng::Text* t =
            Label(*Box(*panel, style.text, x, 176, 300, 60), style.text, 38,
                  style.outlined ? p::kWhite : kTitleInk, eng::TextAnchor::MiddleLeft, style.bold);
        t->setItalic(style.italic);
        // White letters would hardly show on the parchment, so this sample gets a dark outline.
        if (style.outlined) {
            t->setOutlineWidth(4);
            t->setOutlineColor(kPageInk);
        }
        x += t->preferredWidth() + 46;
    }
    eng::Text* rich = Label(*Box(*panel, "Rich", 40, 246, 940, 60),
                            "Rich text: <color=#2F8FEA><b>your fleet</b></color> against "
                            "<color=#E5533A><b>the rival</b></color>, <size=70%>small</size> "
                            "and <i>slanted</i>",
                            32, kTitleInk, eng::TextAnchor::MiddleLeft);
    rich->setRichText(true);
    return 330;
}

void BuildWidgetsPage(RectTransform& page) {
    // The five panel heights make 1390 and the four gaps 64, together 1454. The room is 1574, so
    // the first panel starts 60 below the header, at y = 310. Should the panels outgrow the room,
    // they start right under the header instead of rising into it.
    const float heights = 200 + 300 + 230 + 330 + 330 + 4 * kGroupGap;
    const float room = kHeight - kHeaderHeight - kFooterHeight;
    float y = kHeaderHeight + std::max(0.0f, (room - heights) / 2);
    y += ButtonsPanel(page, y) + kGroupGap;
    y += ControlsPanel(page, y) + kGroupGap;
    y += BarsPanel(page, y) + kGroupGap;
    y += FieldAndListPanel(page, y) + kGroupGap;
    TypePanel(page, y);
}

// Turns the pages: every few seconds, or at once on a tap anywhere that is not a widget.
class GalleryPager : public eng::Component {
  public:
    // Pages and dots are in the same order, one dot for each page. Both are plain pointers to
    // objects of the same scene, filled in by BuildGalleryScene.
    std::vector<eng::GameObject*> pages;
    std::vector<eng::UIImage*> dots;
    eng::Text* counter = nullptr;

    void Show(int index) {
        if (pages.empty()) return;
        // Wraps round at both ends; the second modulo is for negative numbers, whose remainder is
        // negative in C++. With 7 pages, 7 becomes 0 and -1 becomes 6.
        current_ = (index % static_cast<int>(pages.size()) + static_cast<int>(pages.size())) %
                   static_cast<int>(pages.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            pages[i]->SetActive(static_cast<int>(i) == current_);
        }
        for (size_t i = 0; i < dots.size(); ++i) {
            bool here = static_cast<int>(i) == current_;
            dots[i]->setColor(here ? p::kGold : Color(1, 1, 1, 0.45f));
            dots[i]->rectTransform().setSizeDelta(here ? Vec2{30, 30} : Vec2{20, 20});
        }
        if (counter) {
            counter->setText(
                fmt::format("page {} of {}  ·  tap for the next", current_ + 1, pages.size()));
        }
        // Every change of page restarts the clock, so a page reached by a tap gets its full time
        // as well.
        shownFor_ = 0;
    }
    void Next() { Show(current_ + 1); }

  protected:
    // Until this runs, all the built pages are active on top of one another; it hides all but the
    // first and writes the counter's first text.
    void Start() override { Show(0); }
    void Update() override {
        // Unscaled time keeps the pages turning even when the game's time scale is slowed or
        // stopped.
        shownFor_ += eng::Time::unscaledDeltaTime();
        if (shownFor_ >= kGallerySecondsPerPage) Next();
    }

  private:
    int current_ = 0;
    float shownFor_ = 0;
};

}  // namespace

void BuildGalleryScene() {
    BuildSeaBackdrop();
    const GalleryPlan plan = PlanGallery(art::ArtKit::Instance().Names());

    auto* canvas = eng::GameObject::Create("Gallery")->AddComponent<eng::Canvas>();
    canvas->setReferenceResolution({kWidth, kHeight});
    RectTransform& root = canvas->rectTransform();

    // A tap on the page (not on a widget) turns it.
    RectTransform* catcher = RectTransform::Create("TapToTurn", &root);
    // Made before the banner, pages and dots, so it lies behind them all. Only taps that no
    // control above takes reach it, and its faint black also dims the sea behind the pages.
    catcher->StretchToParent();
    auto* catcherImage = catcher->gameObject().AddComponent<eng::UIImage>();
    catcherImage->setColor(Color(0, 0, 0, 0.18f));
    auto* turn = catcher->gameObject().AddComponent<eng::Button>();

    // Header: the kit's banner and the page's title.
    RectTransform* banner = Box(root, "Banner", 150, 34, kWidth - 300, 136);
    Picture(*banner, "ui/banner/gold", true);
    eng::Text* heading =
        Label(*Box(*banner, "Heading", 0, 6, kWidth - 300, 110), "TIDEBREAK  ART KIT", 58,
              p::kWhite, eng::TextAnchor::MiddleCenter, true);
    heading->setOutlineWidth(4);
    heading->setOutlineColor(p::kGoldDark);

    // Added while its lists are still empty: they are filled below, before Start shows the first
    // page. It sits on the same object as the button, so the pointer held by the click handler
    // lives as long as the button does.
    auto* pager = catcher->gameObject().AddComponent<GalleryPager>();
    turn->onClick.Add([pager] { pager->Next(); });
    for (size_t i = 0; i < plan.pages.size(); ++i) {
        const GalleryPlan::Page& page = plan.pages[i];
        RectTransform* pageRt = RectTransform::Create(fmt::format("Page{}", i + 1), &root);
        pageRt->StretchToParent();
        eng::Text* title = Label(*Box(*pageRt, "Title", kMargin, 176, kWidth - 2 * kMargin, 60),
                                 page.title, 38, p::kWhite, eng::TextAnchor::MiddleCenter, true);
        title->setOutlineWidth(3);
        title->setOutlineColor(kPageInk);
        // Groups that fit side by side share a row (as tall as its tallest); the rows are
        // centred in the room between header and footer.
        std::vector<std::vector<const GalleryPlan::Group*>> rows;
        // Starts above 1 so that the first group opens a row, and rows.back() is never called on
        // an empty list.
        float share = 2;
        for (const GalleryPlan::Group& group : page.groups) {
            // The small allowance absorbs rounding when shares are meant to add up to exactly 1.
            // For shares 0.57, 0.43 and 1, the first opens a row, the second brings it to 1.0 and
            // stays, and the third would make 2 and opens the next.
            if (share + group.share > 1.001f) {
                rows.emplace_back();
                share = 0;
            }
            // Points into the plan, which is local to this function and is not changed while the
            // pages are built.
            rows.back().push_back(&group);
            share += group.share;
        }
        auto rowHeight = [](const std::vector<const GalleryPlan::Group*>& row) {
            float h = 0;
            for (const auto* group : row) h = std::max(h, GroupHeight(*group));
            return h;
        };
        float used = 0;
        for (const auto& row : rows) used += rowHeight(row) + kGroupGap;
        const float room = kHeight - kHeaderHeight - kFooterHeight;
        // A page with more content than room starts right under the header and runs over at the
        // bottom, where the check below reports it.
        float y = kHeaderHeight + std::max(0.0f, (room - used) / 2);
        for (const auto& row : rows) {
            const float h = rowHeight(row);
            float x = kMargin;
            for (const auto* group : row) {
                BuildGroup(*pageRt, *group, x, y, h);
                x += PanelWidth(*group) + kGroupGap;
            }
            y += h + kGroupGap;
        }
        if (page.widgets) BuildWidgetsPage(*pageRt);
        // The loop leaves y one gap past the last row, so that gap is taken off first. Only the
        // planned groups are measured here, not the controls of the widgets page.
        if (y - kGroupGap > kHeight - kFooterHeight) {
            eng::Log::Warning(fmt::format("Gallery: page {} runs {} units past its footer", i + 1,
                                          y - kGroupGap - (kHeight - kFooterHeight)));
        }
        // Still active at this point; the pager does the hiding once it starts.
        pager->pages.push_back(&pageRt->gameObject());
    }

    // Footer: a dot per page and where we are.
    const float dotsWidth = static_cast<float>(plan.pages.size()) * 44;
    for (size_t i = 0; i < plan.pages.size(); ++i) {
        RectTransform* dot =
            Box(root, fmt::format("Dot{}", i + 1),
                (kWidth - dotsWidth) / 2 + static_cast<float>(i) * 44 + 7, kHeight - 88, 30, 30);
        // The pager resizes the dots, and with the pivot in the middle they grow and shrink in
        // place. Moving the pivot alone would shift the dot, so half its size of 30 is added back,
        // downwards being negative.
        dot->setPivot({0.5f, 0.5f});
        dot->setAnchoredPosition(dot->anchoredPosition() + Vec2{15, -15});
        pager->dots.push_back(Picture(*dot, "ui/circle"));
    }
    pager->counter =
        Label(*Box(root, "Counter", 0, kHeight - 58, kWidth, 44), "", 26, Color(1, 1, 1, 0.85f));

    eng::Log::Info(fmt::format("Gallery: {} pages, the next every {} s or on a tap",
                               plan.pages.size(), kGallerySecondsPerPage));
}

}  // namespace game
