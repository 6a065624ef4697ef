#pragma once
// Flies currency or XP icons from a source to a counter: the icons burst out around the source,
// then leave one after the other for the destination, each arrival ticking the counter; a "+ N"
// text rises and fades over the source. Icons and texts come from pools that only grow and are
// reused first in, first out.
//
//   GenericRewardAnimator::Instance()->AnimateCurrency(
//       50, 10, chestRect, coinCounterRect, {80, 80}, true, true,
//       [] { counter->TickUp(); }, [] { counter->Refresh(); }, 0, nullptr, 120, coinSprite);
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class RectTransform;
class Text;
class Transform;
class UIImage;
}  // namespace eng

namespace game {

class GenericRewardAnimator : public eng::Component {
  public:
    struct Item {
        eng::Ref<eng::UIImage> Img;
        eng::Ref<eng::RectTransform> Tr;
    };
    struct TextItem {
        eng::Ref<eng::Text> Text;
        eng::Ref<eng::RectTransform> Tr;
    };
    struct References {
        eng::SpritePtr BaseItemSprite;              // the icon new items show when no icon is given
        eng::Ref<eng::RectTransform> DefaultLayer;  // where idle items rest
        float BaseTextSize = 54;
    };
    References references;

    static GenericRewardAnimator* Instance();

    void AnimateCurrency(int qty, int steps, eng::RectTransform* origin,
                         eng::RectTransform* destination, eng::Vec2 size, bool useText,
                         bool useCurrency, std::function<void()> tickCallback,
                         std::function<void()> finalCallback, float delay, eng::Transform* parent,
                         float circleSize, eng::SpritePtr icon);
    void SetNextOrigin(eng::RectTransform* r);
    void SetNextDestination(eng::RectTransform* r);
    // Stops every flight at once and returns its icons and texts to the pools.
    void Clear();

    size_t ReadyItems() const { return _readyItems.size(); }
    size_t ReadyTexts() const { return _readyTexts.size(); }
    size_t MovingItems() const { return _movingItems.size(); }
    size_t MovingTexts() const { return _movingTexts.size(); }
    size_t PlayingSequences() const { return _playingSequences.size(); }

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Item TakeItem();
    TextItem TakeText();
    eng::Transform* FlightLayer(eng::RectTransform& origin, eng::Transform* parent);
    void Rest(eng::RectTransform& rect);

    std::deque<Item> _readyItems;
    std::deque<TextItem> _readyTexts;
    std::vector<Item> _movingItems;
    std::vector<TextItem> _movingTexts;
    std::vector<eng::SequenceHandle> _playingSequences;
    eng::Ref<eng::RectTransform> _nextOrigin;
    eng::Ref<eng::RectTransform> _nextDestination;
    float _circleSize = 0;
};

}  // namespace game
