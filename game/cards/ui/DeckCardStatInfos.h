#pragma once
// One stat row of a card (title, current value, and the next level's value behind an arrow when
// an upgrade is possible). The deck's card popup and the level-up popup show these.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/cards/DeckCardExampleConfig.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace game {

class DeckCardStatInfos : public eng::Component {
  public:
    eng::Ref<eng::Text> Title;
    eng::Ref<eng::Text> Current;
    eng::Ref<eng::Text> Next;
    eng::Ref<eng::GameObject> Arrow;

    // Hidden when the row has no title; the next value and the arrow only with `useArrow` and a
    // next value that differs from the current one.
    void Refresh(const DeckCardExampleConfig::StatInfo& stats, bool useArrow);
};

}  // namespace game
