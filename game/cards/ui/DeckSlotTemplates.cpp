/*
 * Builds the deck page's card cells from nested rectangles and stores the parts that change later
 * on the slot component, which fills them in. The cells share one face layout: an owned card adds
 * stars, badges, a copies bar and a tap button, while a locked one is dimmed and carries two
 * bottom lines. A fleet slot wraps a whole owned cell in a frame. Placing the finished cell is
 * left to the parent's layout, except for the cell inside a fleet slot.
 */
#include "game/cards/ui/DeckSlotTemplates.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/CardFaceArt.h"
#include "game/art/Palette.h"
#include "game/cards/ui/AvailableCardSlot.h"
#include "game/cards/ui/CardItemView.h"
#include "game/cards/ui/LockedCardsGrid.h"
#include "game/cards/ui/ProgressBarHandler.h"
#include "game/cards/ui/SelectedCardsView.h"
#include "game/services/ui/UiBuild.h"

namespace game {

namespace {

namespace p = art::palette;
using eng::Vec2;
using Face = art::CardFaceLayout;
using L = DeckSlotLayout;

// The card face at the top of a cell.
eng::RectTransform* FaceArea(eng::RectTransform& cell) {
    // The offset is half the face's height, 160 of 320, which puts the centre of the box that far
    // below the cell's top edge and so lines up the two top edges.
    return ui::Box(cell, "Card", ui::anchor::kTop, {0, -L::kFace.y * 0.5f}, L::kFace);
}

// Level stars along the face's top band, in up to two rows of seven.
std::vector<eng::Ref<eng::GameObject>> Stars(eng::RectTransform& face, int count) {
    std::vector<eng::Ref<eng::GameObject>> stars;
    if (count <= 0) return stars;
    // The band is inset by 14 face pixels on both sides, hence the width less 28.
    eng::RectTransform* band =
        CardFaceArea(face, "Stars", 14, Face::kStarsTop, Face::kWidth - 28, Face::kStarsHeight);
    const int perRow = std::min(count, 7);
    // Rounds up: 10 stars at 7 per row give (10 + 6) / 7 = 2 rows, while 5 stars give perRow 5 and
    // (5 + 4) / 5 = 1 row.
    const int rows = (count + perRow - 1) / perRow;
    const float size = rows > 1 ? 17.0f : 24.0f;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, column = i % perRow;
        // The last row may be shorter and is centred on its own count. With 10 stars, i = 7 is row
        // 1, column 0 of 3, so x is (0 - 1) * 20 = -20 and y is -9.
        const int inRow = std::min(perRow, count - row * perRow);
        const Vec2 at{(column - (inRow - 1) * 0.5f) * (size + 3),
                      rows > 1 ? (row == 0 ? 9.0f : -9.0f) : 0.0f};
        eng::UIImage* star = ui::Picture(*band, "Star" + std::to_string(i + 1), "icon/star",
                                         ui::anchor::kCenter, at, {size, size});
        // Kept in order, so index i holds the star numbered i + 1.
        stars.emplace_back(&star->gameObject());
    }
    return stars;
}

eng::GameObject* NewBadge(eng::RectTransform& face) {
    // Over the lower corner of the sea window, clear of the stars.
    eng::UIImage* pill = ui::Picture(face, "NewNotif", "ui/rounded", ui::anchor::kTopLeft,
                                     {58, -208}, {88, 40}, p::kRed);
    ui::TextStyle style;
    style.size = 26;
    style.outline = 2;
    ui::Label(pill->rectTransform(), "Text", "NEW", ui::anchor::kCenter, {0, 1}, {84, 40}, style);
    return &pill->gameObject();
}

}  // namespace

AvailableCardSlot* BuildAvailableCardSlot(eng::RectTransform& parent, int starCount) {
    eng::RectTransform* cell = eng::RectTransform::Create("AvailableCardSlot", &parent);
    cell->setSizeDelta(L::kOwnedCell);
    // Takes the taps of the whole cell (the pictures inside let them through).
    ui::Picture(*cell, std::string(), eng::Color(1, 1, 1, 0))->setRaycastTarget(true);
    // The component is added before its parts are built, so that they can be stored on it as they
    // are made.
    auto* slot = cell->gameObject().AddComponent<AvailableCardSlot>();

    eng::RectTransform* face = FaceArea(*cell);
    slot->CardItemView = BuildCardItemView(*face);
    slot->stars = Stars(*face, starCount);
    slot->NewNotif = NewBadge(*face);
    slot->CanUpgradeNotif = &ui::Picture(*face, "CanUpgradeNotif", art::kUpgradeBadgeName,
                                         ui::anchor::kTopRight, {-8, -8}, {64, 64})
                                 ->gameObject();
    // The face takes 320 of the cell's 384, which leaves 64 at the bottom for this bar of height
    // 40.
    slot->ProgressBar = BuildProgressBar(*cell, ui::anchor::kBottom, {10, 26}, {206, 40});

    auto* button = cell->gameObject().AddComponent<eng::Button>();
    // The handler keeps a Ref and tests it on each click, so it does not hold a bare pointer to
    // the slot.
    button->onClick.Add([ref = eng::Ref<AvailableCardSlot>(slot)] {
        if (ref) ref->OnCardClicked();
    });
    return slot;
}

// Builds a cell with no button of its own, unlike the owned card's. Both bottom lines are built
// here and left active; the slot holds their parents so that it can switch them.
LockedCardSlot* BuildLockedCardSlot(eng::RectTransform& parent) {
    eng::RectTransform* cell = eng::RectTransform::Create("LockedCardSlot", &parent);
    cell->setSizeDelta(L::kLockedCell);
    auto* slot = cell->gameObject().AddComponent<LockedCardSlot>();

    eng::RectTransform* face = FaceArea(*cell);
    CardItemView* view = BuildCardItemView(*face);
    slot->CardItemView = view;
    // Not owned yet: the face is dimmed.
    const eng::Color dim{0.5f, 0.52f, 0.58f, 1};
    // Every rarity background is dimmed, not just one, because which of them shows is settled
    // later, when the face is filled in.
    for (auto& bg : view->RaritiesBG)
        if (auto* image = bg->GetComponent<eng::UIImage>()) image->setColor(dim);
    view->Icon->setColor(dim);

    ui::TextStyle text;
    text.size = 28;
    text.outline = 2;
    text.minSize = 18;

    // This parent and CanBeLootedParent both fill the cell, and their texts sit on the same bottom
    // line, so they are meant as alternatives. Grouping the lock with its text lets both be
    // switched by one object.
    eng::RectTransform* locked = ui::Fill(*cell, "LockedLevelParent");
    slot->LockedLevelParent = &locked->gameObject();
    // 45 percent of the face's height is 144, which puts the lock slightly above the face's middle
    // at 160.
    ui::Picture(*locked, "Lock", "icon/lock", ui::anchor::kTop, {0, -L::kFace.y * 0.45f}, {96, 96});
    slot->LockedLevelText =
        ui::Label(*locked, "LockedLevelText", "", ui::anchor::kBottom, {0, 28}, {236, 44}, text);

    eng::RectTransform* lootable = ui::Fill(*cell, "CanBeLootedParent");
    slot->CanBeLootedParent = &lootable->gameObject();
    ui::Picture(*lootable, "Chest", "chest/rare/closed", ui::anchor::kBottom, {-78, 30}, {64, 60});
    ui::TextStyle found = text;
    found.color = p::kGoldLight;
    ui::Label(*lootable, "InChests", "In chests", ui::anchor::kBottom, {30, 28}, {160, 44}, found);
    return slot;
}

SelectedCardSlot* BuildSelectedCardSlot(eng::RectTransform& parent, int stars) {
    eng::RectTransform* frame = eng::RectTransform::Create("SelectedCardSlot", &parent);
    frame->setSizeDelta(L::kFleetSlot);
    auto* slot = frame->gameObject().AddComponent<SelectedCardSlot>();
    ui::Picture(*frame, "ui/slot", eng::Color(1, 1, 1, 0.85f));
    // The plus is created before the card holder, so a card in the slot lies over it and an empty
    // slot lets it show.
    ui::Picture(*frame, "Empty", "icon/plus", ui::anchor::kCenter, {0, 20}, {90, 90},
                eng::Color(1, 1, 1, 0.35f));

    // The mark is 18 larger than the frame in both directions, 310 by 448, so a rim of 9 stands
    // out around it. It starts switched off.
    eng::UIImage* mark = ui::Picture(*frame, "SelectionIcon", "ui/rounded", ui::anchor::kCenter, {},
                                     L::kFleetSlot + Vec2{18, 18}, p::kGoldLight.WithAlpha(0.75f));
    slot->SelectionIcon = &mark->gameObject();
    mark->gameObject().SetActive(false);

    // The holder has the size of an owned cell, 240 by 384, leaving 26 at the sides and 23 above
    // and below inside the 292 by 430 frame.
    eng::RectTransform* holder =
        ui::Box(*frame, "Card", ui::anchor::kCenter, {0, 0}, L::kOwnedCell);
    AvailableCardSlot* inner = BuildAvailableCardSlot(*holder, stars);
    // Clears any offset the cell was created with, so that it sits on the holder's anchor point.
    inner->GetComponent<eng::RectTransform>()->setAnchoredPosition({});
    slot->AvailableCardSlot = inner;
    return slot;
}

}  // namespace game
