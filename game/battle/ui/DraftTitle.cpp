/*
 * Keeps the overlay's two text lines in step with the match: OnEnable hooks one handler per kind
 * of offer, both write through Set, and OnDisable unhooks them.
 */
#include "game/battle/ui/DraftTitle.h"

#include "engine/ui/Text.h"
#include "game/battle/InGameManager.h"

namespace game {

void DraftTitle::OnEnable() {
    InGameManager* match = manager.Get();
    if (!match) return;
    // Kept apart from the public manager field, so OnDisable hands the tokens back to the match
    // that issued them even if manager has been reassigned meanwhile.
    subscribed_ = match;
    ships_ = match->OnOfferShips.Add([this](const InGameManager::Definitions&) {
        Set("CHOOSE A SHIP", "It joins your fleet for the rest of the match");
    });
    upgrades_ = match->OnOfferUpgrades.Add([this](const std::vector<UpgradeOffer>&) {
        Set("UPGRADE A SHIP", "Stronger hull, harder hits, more guns");
    });
}

void DraftTitle::OnDisable() {
    if (InGameManager* match = subscribed_.Get()) {
        match->OnOfferShips.Remove(ships_);
        match->OnOfferUpgrades.Remove(upgrades_);
    }
    subscribed_.Reset();
}

void DraftTitle::Set(const char* text, const char* line) {
    if (eng::Text* label = title.Get()) label->setText(text);
    if (eng::Text* label = subtitle.Get()) label->setText(line);
}

}  // namespace game
