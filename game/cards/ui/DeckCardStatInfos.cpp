/*
 * Fills one stat row from a card's stat data, hiding the whole row when the title is empty and
 * skipping any part whose reference is not set.
 */
#include "game/cards/ui/DeckCardStatInfos.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void DeckCardStatInfos::Refresh(const DeckCardExampleConfig::StatInfo& stats, bool useArrow) {
    gameObject().SetActive(!stats.Title.empty());
    if (eng::Text* title = Title.Get()) title->setText(stats.Title);
    if (eng::Text* current = Current.Get()) current->setText(stats.Current);
    // With useArrow set, "12" to "15" shows the arrow and "15"; "12" to "12" shows neither.
    const bool showNext = useArrow && stats.Current != stats.Next;
    if (eng::Text* next = Next.Get()) next->setText(showNext ? stats.Next : std::string());
    if (eng::GameObject* arrow = Arrow.Get()) arrow->SetActive(showNext);
}

}  // namespace game
