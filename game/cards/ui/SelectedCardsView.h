#pragma once
// The fleet row: one slot per deck position, each showing its card (or an empty frame). In
// replace mode the slots pulse and show their selection mark until the mode ends.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/cards/DeckCardInstance.h"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace game {

class AvailableCardSlot;

class SelectedCardSlot : public eng::Component {
  public:
    eng::Ref<game::AvailableCardSlot> AvailableCardSlot;  // the card inside the frame
    eng::Ref<eng::GameObject> SelectionIcon;

    void Refresh(const std::optional<DeckCardInstance>& card);
};

class SelectedCardsView : public eng::Component {
  public:
    static constexpr float kPulseScale = 1.08f;
    static constexpr float kPulseSeconds = 0.2f;

    eng::Ref<eng::RectTransform> LayoutParent;
    std::function<SelectedCardSlot*(eng::RectTransform& parent)> CardTemplate;
    std::vector<eng::Ref<SelectedCardSlot>> SelectedCardSlots;
    // Optional: tells the player what replace mode waits for while it pulses.
    eng::Ref<eng::GameObject> ReplaceHint;

    void Refresh();
    // Starts the replace-mode pulse (stopping one already running).
    void OnSelectingWhileFull();
    // Stops it: every slot back to scale 1 with its mark hidden.
    void KillSequence();
    bool IsPulsing() const { return _sequence.IsActive(); }

  protected:
    void OnDestroy() override { _sequence.Kill(); }

  private:
    eng::SequenceHandle _sequence;
};

}  // namespace game
