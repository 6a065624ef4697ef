#include "game/cards/ui/AvailableCardSlot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/DeckEvents.h"
#include "game/cards/ui/CardItemView.h"
#include "game/cards/ui/ProgressBarHandler.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* o = object.Get()) o->SetActive(shown);
}

// The slot's rectangle on the screen: lower-left corner and size.
ScreenRect ScreenRectOf(const eng::Component& slot) {
    auto* rect = slot.GetComponent<eng::RectTransform>();
    if (!rect) return {};
    const eng::Rect world = rect->worldRect();
    const eng::Vec2 a = eng::Screen::FromCanvasSpace({world.xMin(), world.yMin()});
    const eng::Vec2 b = eng::Screen::FromCanvasSpace({world.xMax(), world.yMax()});
    const eng::Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
    return {low, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

}  // namespace

void AvailableCardSlot::Refresh(const DeckCardInstance& card) {
    card_ = card;
    if (game::CardItemView* face = CardItemView.Get()) face->Refresh(card);
    const int power = card.GetPowerLevel();
    for (size_t i = 0; i < stars.size(); ++i) Show(stars[i], static_cast<int>(i) < power);
    Show(CanUpgradeNotif, card.CanUpgrade());
    Show(NewNotif, card.Save->IsNew());
    if (ProgressBarHandler* bar = ProgressBar.Get()) {
        if (card.IsLevelMax())
            bar->SetMaxed("MAXED");
        else
            bar->Set(card.Save->Amount(), card.UpgradeCardsNeeded());
    }
}

void AvailableCardSlot::OnCardClicked() {
    if (!card_) return;
    // The page may refresh this slot with another card while it handles the tap (a swap in the
    // fleet), so the tapped card is kept aside.
    const DeckCardInstance tapped = *card_;
    DeckEvents::OnAvailableCardClicked.Invoke(tapped, ScreenRectOf(*this));
    if (tapped.Save->IsNew()) tapped.Save->SetIsNew(false);
    if (card_ && card_->Save == tapped.Save) Show(NewNotif, false);
}

}  // namespace game
