#pragma once
// The cards not owned yet, by the player level from which chests start to drop them.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class CardItemView;
class DeckCardExampleConfig;

class LockedCardSlot : public eng::Component {
  public:
    eng::Ref<game::CardItemView> CardItemView;
    eng::Ref<eng::Text> LockedLevelText;
    eng::Ref<eng::GameObject> LockedLevelParent;  // below the level: "Unlock at level r"
    eng::Ref<eng::GameObject> CanBeLootedParent;  // from the level on: chests may drop it

    void Refresh(const DeckCardExampleConfig& config);
};

class LockedCardsGrid : public eng::Component {
  public:
    eng::Ref<eng::RectTransform> LayoutParent;
    std::function<LockedCardSlot*(eng::RectTransform& parent)> CardTemplate;
    std::vector<eng::Ref<LockedCardSlot>> CardVisuals;

    void Refresh();
};

}  // namespace game
