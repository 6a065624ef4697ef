#pragma once
// The chest a won match brings, on the match-end panel: the crate pops up and sails into the
// slot of the chest row that took it, or the panel says every slot is full.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
class UIImage;
}  // namespace eng

namespace game {

class ChestConfig;

// What a won match did to the chest slots.
struct MatchChest {
    int slot = -1;                       // the slot that took it; -1 when none did
    std::shared_ptr<ChestConfig> chest;  // the chest collected (none when the slots were full)
    bool slotsFull = false;
};

// Collects the next chest of the cycle for a won match (nothing without the timed-slot manager).
MatchChest CollectMatchChest();

class MatchChestReward : public eng::Component {
  public:
    static constexpr const char* kSlotsFullText = "Chest slots full! Open a crate to make room.";

    eng::Ref<eng::UIImage> FlyingChest;
    eng::Ref<eng::Text> Caption;
    std::vector<eng::Ref<eng::UIImage>> SlotIcons;  // the row in miniature, one per slot

    void Show(const MatchChest& result);
    void Hide();

  protected:
    void OnDestroy() override;

  private:
    eng::SequenceHandle flight_;
};

// Builds the reward strip (hidden) into `parent`, sized for the match-end panel.
MatchChestReward* BuildMatchChestReward(eng::RectTransform& parent, eng::Vec2 position);

}  // namespace game
