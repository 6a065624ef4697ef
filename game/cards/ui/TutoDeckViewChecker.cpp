/*
 * Switches the image beside it on or off at each enable, lit for exactly three filled positions
 * and four cards.
 */
#include "game/cards/ui/TutoDeckViewChecker.h"

#include <algorithm>

#include "engine/ui/UIImage.h"
#include "game/cards/DeckManager.h"

namespace game {

bool TutoDeckViewChecker::ShouldHighlight() {
    DeckManager* deck = DeckManager::Instance();
    if (!deck) return false;
    const auto slots = deck->GetAllSelectedInstance();
    const auto filled = std::count_if(slots.begin(), slots.end(),
                                      [](const auto& slot) { return slot.has_value(); });
    return filled == 3 && deck->CardAmount() == 4;
}

void TutoDeckViewChecker::OnEnable() {
    // Only the image is disabled; the object stays active, so later openings check again.
    if (auto* image = GetComponent<eng::UIImage>()) image->SetEnabled(ShouldHighlight());
}

}  // namespace game
