#pragma once
// One loot of an opened chest on the opening screen: a card with its copies and progress bar, or
// coins or gems. It flies out of the chest big (Show) and settles into its grid cell (Skip).
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/chests/ChestLoot.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class ProgressBarHandler;

class ChestLootVisual : public eng::Component {
  public:
    // Copies of each item ID still to be revealed by chests queued after this one.
    using CopiesMap = std::map<std::string, int>;

    eng::Ref<eng::RectTransform> MovingObject;  // the part that flies out
    eng::Ref<eng::RectTransform> CardParent;    // where the visual of the item is built
    eng::Vec3 OutOfChestPosition{0, 400, 0};
    eng::Ref<eng::Text> TextAmount;
    eng::Ref<eng::GameObject> NewParent;     // the new-card badge
    eng::Ref<eng::GameObject> UpgradeArrow;  // an upgrade is ready
    eng::Ref<ProgressBarHandler> ProgressBar;

    void Setup(const ChestLoot::Loot& loot, eng::Vec3 position, const CopiesMap& copies);
    void Show();
    void Skip();

    bool UsesProgressBar() const { return _useProgressBar; }
    eng::GameObject* CurrentVisual() const { return visual_.Get(); }

  protected:
    void OnDestroy() override;

  private:
    void Build(const ChestLoot::Loot& loot, const CopiesMap& copies);

    eng::Ref<eng::GameObject> visual_;
    bool _useProgressBar = false;
    eng::SequenceHandle _currentTween;
    eng::Vec3 _position{};
};

// A loot cell of `size` under `grid` (its layout places the cell).
ChestLootVisual* BuildChestLootVisual(eng::RectTransform& grid, eng::Vec2 size);

}  // namespace game
