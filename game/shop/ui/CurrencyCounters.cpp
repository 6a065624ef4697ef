#include "game/shop/ui/CurrencyCounters.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/TweenTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/shop/ShopEvents.h"
#include "game/wallet/DataManager.h"

namespace game {

namespace {

constexpr float kBurstSeconds = 0.3f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kGapSeconds = 0.025f;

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
    eng::UIImage* destination = AnimDestination.Get();
    eng::RectTransform* root = destination ? RootCanvasRect(destination->transform()) : nullptr;
    if (!root || count <= 0) return;
    auto* destinationRect = destination->gameObject().GetComponent<eng::RectTransform>();
    if (!destinationRect) return;
    const eng::Vec2 from = root->worldRect().center();
    const eng::Vec2 to = destinationRect->worldRect().center();
    const eng::Vec3 origin{from.x, from.y, 0};
    const eng::Vec3 target{to.x, to.y, 0};
    eng::Ref<CurrencyCounter> self(this);
    for (int i = 0; i < count; ++i) {
        eng::RectTransform* icon = eng::RectTransform::Create("FlyingIcon", root);
        icon->setSizeDelta({kIconSize, kIconSize});
        auto* image = icon->gameObject().AddComponent<eng::UIImage>();
        image->setSprite(destination->sprite());
        image->setRaycastTarget(false);
        icon->transform().setPosition(origin);
        const eng::Vec2 spread = eng::Random::insideUnitCircle() * (kSpreadCircle * 0.5f);
        ++flying_;
        eng::GameObject* object = &icon->gameObject();
        eng::DoMove(icon->transform(), origin + eng::Vec3{spread.x, spread.y, 0}, kBurstSeconds)
            .SetEase(eng::Ease::OutCubic)
            .OnComplete([object, icon, target, i, self] {
                eng::DoMove(icon->transform(), target, kFlightSeconds)
                    .SetEase(eng::Ease::InCubic)
                    .SetDelay(kGapSeconds * static_cast<float>(i))
                    .OnComplete([object, self] {
                        if (CurrencyCounter* counter = self.Get()) --counter->flying_;
                        eng::World::Destroy(object);
                    });
            });
    }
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

}  // namespace game
