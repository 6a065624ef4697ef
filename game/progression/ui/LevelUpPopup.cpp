/*
 * Drives a popup that stays inactive until a level is gained: Awake subscribes it to the level-up
 * event, Show fills it in, and the close button hides it again.
 */
#include "game/progression/ui/LevelUpPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/cards/ui/DeckCardStatInfos.h"
#include "game/progression/XPManager.h"
#include "game/services/SoundManager.h"
#include "game/wallet/DataManager.h"

namespace game {

LevelUpPopup* LevelUpPopup::Instance() {
    return eng::World::FindObjectOfType<LevelUpPopup>(true);
}

void LevelUpPopup::Awake() {
    eng::Ref<LevelUpPopup> self(this);
    levelUp_ = eng::Subscription(XPManager::OnLevelUp, [self] {
        if (LevelUpPopup* popup = self.Get()) popup->Show();
    });
    gameObject().SetActive(false);
}

void LevelUpPopup::OnDestroy() {
    levelUp_.Reset();
}

void LevelUpPopup::Show() {
    gameObject().SetActive(true);
    XPManager* xp = XPManager::Instance();
    // The level counts from zero and has already been raised here: at 4 the title says 5 and the
    // row goes from 4 to 5. Without an XPManager the level kept by DataManager is used.
    const int level = xp ? xp->CurrentLevel() : DataManager::PlayerLevel().Value();
    if (eng::Text* text = LevelText.Get()) text->setText(std::to_string(level + 1));
    if (DeckCardStatInfos* row = LevelRow.Get())
        row->Refresh({"Player level", std::to_string(level), std::to_string(level + 1)}, true);
}

void LevelUpPopup::OnCloseClicked() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    gameObject().SetActive(false);
}

bool LevelUpPopup::IsShown() const {
    return gameObject().activeInHierarchy();
}

}  // namespace game
