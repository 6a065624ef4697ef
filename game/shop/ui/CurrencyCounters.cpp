/*
 * Writes a wallet balance into a text and sends icons flying to the counter's icon when an
 * animation event fires. The shared base class does all the work, while the derived counters just
 * choose which wallet value and which two events it uses. The balance is followed from Awake to
 * OnDestroy, so the text stays right even while the object is disabled; animations are heard
 * between OnEnable and OnDisable. AttachCounter turns an existing text into such a counter.
 */
#include "game/shop/ui/CurrencyCounters.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/chests/ui/GenericRewardAnimator.h"
#include "game/shop/ShopEvents.h"
#include "game/wallet/DataManager.h"

namespace game {

namespace {

// The walk goes on to the topmost parent and overwrites root at each canvas, so with nested
// canvases the outermost one wins. Null when no ancestor has a canvas.
eng::RectTransform* RootCanvasRect(eng::Transform& from) {
    eng::RectTransform* root = nullptr;
    for (eng::Transform* t = &from; t; t = t->parent()) {
        if (t->gameObject().GetComponent<eng::Canvas>())
            root = t->gameObject().GetComponent<eng::RectTransform>();
    }
    return root;
}

}  // namespace

void CurrencyCounter::Awake() {
    balance_ = eng::Subscription(BalanceChanged(), [this] { Refresh(); });
    Refresh();
}

// RegisterAnim is read just here, so changing it on an enabled counter takes effect at the next
// enable.
void CurrencyCounter::OnEnable() {
    if (RegisterAnim) anim_ = eng::Subscription(AnimEvent(), [this](int count) { Animate(count); });
}

void CurrencyCounter::OnDisable() {
    anim_.Reset();
}

void CurrencyCounter::OnDestroy() {
    balance_.Reset();
    anim_.Reset();
}

void CurrencyCounter::Refresh() {
    if (eng::Text* text = QuantityText.Get()) text->setText(std::to_string(Balance()));
}

void CurrencyCounter::Animate(int count) {
    GenericRewardAnimator* animator = GenericRewardAnimator::Instance();
    eng::UIImage* destination = AnimDestination.Get();
    if (!animator || !destination || count <= 0) return;
    eng::RectTransform* root = RootCanvasRect(destination->transform());
    auto* target = destination->gameObject().GetComponent<eng::RectTransform>();
    if (!root || !target) return;
    animator->AnimateCurrency(count, count, root, target, {kIconSize, kIconSize}, false, true, {},
                              {}, 0, nullptr, kSpreadCircle, destination->sprite());
}

int SoftCounter::Balance() const {
    return DataManager::Soft();
}
eng::Event<>& SoftCounter::BalanceChanged() const {
    return DataManager::OnSoftChanged;
}
eng::Event<int>& SoftCounter::AnimEvent() const {
    return ShopEvents::OnSoftAnim;
}

int HardCounter::Balance() const {
    return DataManager::Hard();
}
eng::Event<>& HardCounter::BalanceChanged() const {
    return DataManager::OnHardChanged;
}
eng::Event<int>& HardCounter::AnimEvent() const {
    return ShopEvents::OnHardAnim;
}

template <class Counter>
Counter* AttachCounter(eng::Text& quantity, eng::UIImage* icon) {
    // Disabled while it is set up, so enabling it sees the whole setup.
    eng::GameObject& object = quantity.gameObject();
    const bool wasActive = object.activeSelf();
    object.SetActive(false);
    auto* counter = object.AddComponent<Counter>();
    counter->QuantityText = &quantity;
    counter->RegisterAnim = icon != nullptr;
    counter->AnimDestination = icon;
    object.SetActive(wasActive);
    // Writes the balance at once, which also covers a text whose object was inactive and stays so.
    counter->Refresh();
    return counter;
}

// These match the extern declarations in the header; a new counter type needs a line in both
// places.
template SoftCounter* AttachCounter<SoftCounter>(eng::Text&, eng::UIImage*);
template HardCounter* AttachCounter<HardCounter>(eng::Text&, eng::UIImage*);

}  // namespace game
