/*
 * Shows one piece of chest loot and animates it out of the chest and into its cell.
 * BuildChestLootVisual creates the cell and wires the parts, Setup fills it and shrinks it to
 * nothing, Show makes it grow out of the chest, and Skip sends it to its place in the grid.
 * _currentTween holds the one running animation, which each step ends before going on.
 * _useProgressBar carries from Build to Skip whether the loot is a card and so gets its bar.
 */
#include "game/chests/ui/ChestLootVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/CardFaceArt.h"
#include "game/art/Palette.h"
#include "game/cards/DeckCardExampleConfig.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ui/CardItemView.h"
#include "game/cards/ui/ProgressBarHandler.h"
#include "game/chests/CurrencyItemConfigs.h"
#include "game/chests/ui/ChestUi.h"

namespace game {

namespace {

namespace a = ui::anchor;

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void ChestLootVisual::OnDestroy() {
    _currentTween.Kill();
}

// Can be called again on the same visual for another loot. The position is only stored here; Show
// uses it as the starting point.
void ChestLootVisual::Setup(const ChestLoot::Loot& loot, eng::Vec3 position,
                            const CopiesMap& copies) {
    if (ProgressBarHandler* bar = ProgressBar.Get()) bar->gameObject().SetActive(false);
    _useProgressBar = false;
    // A tween still running would go on moving and scaling the box after the reset below.
    _currentTween.Kill();
    Build(loot, copies);
    _position = position;
    if (eng::RectTransform* moving = MovingObject.Get()) {
        moving->setAnchoredPosition({0, 0});
        moving->transform().setLocalScale({0, 0, 0});
    }
}

// Replaces the previous picture. Both badges go off first, so the early returns below leave them
// hidden.
void ChestLootVisual::Build(const ChestLoot::Loot& loot, const CopiesMap& copies) {
    if (eng::GameObject* old = visual_.Get()) eng::World::Destroy(old);
    visual_.Reset();
    SetActive(NewParent, false);
    SetActive(UpgradeArrow, false);
    eng::RectTransform* parent = CardParent.Get();
    if (!parent) return;

    // A null cast means the loot is not a card and is drawn as currency.
    auto card = std::dynamic_pointer_cast<DeckCardExampleConfig>(loot.Config);
    eng::RectTransform* rect = ui::Fill(*parent, card ? "Card" : "Currency");
    visual_ = &rect->gameObject();
    rect->transform().SetAsFirstSibling();
    eng::Text* amount = TextAmount.Get();
    if (card) {
        CardItemView* view = BuildCardItemView(*rect, 30);
        view->Refresh(*card);
        if (amount) amount->setText("x" + std::to_string(loot.Amount));
        _useProgressBar = true;
        DeckManager* deck = DeckManager::Instance();
        std::optional<DeckCardInstance> instance =
            deck ? deck->GetCardInstance(card->ID) : std::nullopt;
        if (!instance) return;
        // With 12 copies owned now and 5 listed in copies for this card, the bar shows 7.
        auto later = copies.find(card->ID);
        // As it stood before the chests still to come added theirs.
        const int current = instance->Save->Amount() - (later == copies.end() ? 0 : later->second);
        ProgressBarHandler* bar = ProgressBar.Get();
        // A card at its top level has no next target, so the bar gets only the count, and neither
        // badge is shown.
        if (instance->IsLevelMax()) {
            if (bar) bar->SetMaxed(std::to_string(current));
            return;
        }
        const int needed = instance->UpgradeCardsNeeded();
        if (bar) bar->Set(current, needed);
        // New means level 0 with every copy held at that point coming from this loot: 3 held and 3
        // in the loot. With 4 held, some were there before.
        SetActive(NewParent, instance->Save->Level() == 0 && current == loot.Amount);
        SetActive(UpgradeArrow, current >= needed);
        return;
    }
    // Whatever is neither a card nor a HardItemConfig gets the coin picture.
    const bool hard = std::dynamic_pointer_cast<HardItemConfig>(loot.Config) != nullptr;
    ui::Picture(*rect, "Icon", hard ? "icon/gem" : "icon/coins", a::kCenter, {0, 20}, {150, 150});
    if (amount) amount->setText("+" + std::to_string(loot.Amount));
}

void ChestLootVisual::Show() {
    eng::RectTransform* moving = MovingObject.Get();
    if (!moving) return;
    _currentTween.Kill();
    eng::Transform& box = moving->transform();
    // Must come before out is computed: setting the position updates localPosition, from which the
    // target is offset in the parent's space.
    box.setPosition(_position);
    const eng::Vec3 out = box.localPosition() + OutOfChestPosition;
    _currentTween = eng::Tweens::NewSequence();
    // Scale and move are joined, so both run over the same half second, up to double size.
    _currentTween.Append(eng::DoScale(box, 2.0f, 0.5f))
        .Join(eng::DoLocalMove(box, out, 0.5f))
        .SetLink(&gameObject());
}

void ChestLootVisual::Skip() {
    eng::RectTransform* moving = MovingObject.Get();
    if (!moving) return;
    // Jumps to the end of the running animation first, so the next move starts from the popped-out
    // place and size even when the player skips early.
    _currentTween.Complete(true);
    _currentTween.Kill();
    // The callback gets copies of the Ref and the flag, so it needs nothing from this visual when
    // it runs.
    eng::Ref<ProgressBarHandler> bar = ProgressBar;
    const bool useBar = _useProgressBar;
    _currentTween = eng::Tweens::NewSequence();
    // The bar appears only once the item has shrunk back to normal size, and only for cards.
    _currentTween.Append(eng::DoLocalMove(moving->transform(), {0, 0, 0}, 0.5f))
        .Join(eng::DoScale(moving->transform(), 1.0f, 0.5f).OnComplete([bar, useBar] {
            if (ProgressBarHandler* b = bar.Get(); b && useBar) b->gameObject().SetActive(true);
        }))
        .SetLink(&gameObject());
}

// Everything visible hangs under the moving box, not the cell, so the cell keeps its place in the
// grid while its contents fly.
ChestLootVisual* BuildChestLootVisual(eng::RectTransform& grid, eng::Vec2 size) {
    eng::RectTransform* cell = ui::Box(grid, "Loot", a::kCenter, {}, size);
    auto* visual = cell->gameObject().AddComponent<ChestLootVisual>();
    eng::RectTransform* moving = ui::Box(*cell, "Moving", a::kCenter, {}, size);
    visual->MovingObject = moving;
    // The card face keeps its proportions inside the cell, above the amount and the bar.
    const float cardHeight = size.y - 70;
    // A cell 300 high leaves 230 for the card, and the width follows from the face's proportions.
    // The cell must be higher than 70.
    const float cardWidth = cardHeight * art::CardFaceLayout::kWidth / art::CardFaceLayout::kHeight;
    visual->CardParent =
        ui::Box(*moving, "Item", a::kTop, {0, -cardHeight * 0.5f}, {cardWidth, cardHeight});
    ui::TextStyle amount = chest_ui::Style(40, art::palette::kGoldLight, 4);
    visual->TextAmount =
        ui::Label(*moving, "Amount", "", a::kBottom, {0, 50}, {size.x, 44}, amount);
    visual->ProgressBar = BuildProgressBar(*moving, a::kBottom, {0, 16}, {size.x - 20, 38});
    eng::RectTransform* badge = ui::Box(*moving, "New", a::kTopRight, {-20, -12}, {96, 44});
    ui::Picture(*badge, "ui/rounded", art::palette::kEnemy);
    ui::Label(*badge, "Text", "NEW", a::kCenter, {0, 2}, {90, 40}, chest_ui::Style(30));
    visual->NewParent = &badge->gameObject();
    eng::UIImage* arrow = ui::Picture(*moving, "UpgradeArrow", art::kUpgradeBadgeName, a::kTopLeft,
                                      {18, -18}, {56, 56});
    visual->UpgradeArrow = &arrow->gameObject();
    badge->gameObject().SetActive(false);
    arrow->gameObject().SetActive(false);
    // Zero scale keeps the new item out of sight until Show.
    moving->transform().setLocalScale({0, 0, 0});
    return visual;
}

}  // namespace game
