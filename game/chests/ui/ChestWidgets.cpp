/*
 * Puts the configured currency sprites on images through one shared helper, and keeps the
 * free-chest button hidden by switching its object off.
 */
#include "game/chests/ui/ChestWidgets.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "game/chests/ChestsManager.h"
#include "game/chests/ui/ChestUi.h"

namespace game {

namespace {

void Replace(eng::Component& self, const eng::Ref<eng::UIImage>& assigned, bool hard) {
    eng::UIImage* image = assigned.Get();
    // An assigned image wins over the component's own. If the image, manager, config or sprite is
    // absent, the present picture stays.
    if (!image) image = self.gameObject().GetComponent<eng::UIImage>();
    ChestsManager* chests = ChestsManager::Instance();
    if (!image || !chests || !chests->Config) return;
    const std::string& icon = hard ? chests->Config->HardIcon : chests->Config->SoftIcon;
    if (eng::SpritePtr sprite = chest_ui::Icon(icon)) image->setSprite(sprite);
}

}  // namespace

void HardIconReplacer::Start() {
    Replace(*this, Image, true);
}

void SoftIconReplacer::Start() {
    Replace(*this, Image, false);
}

void FreeChestButton::OnEnable() {
    // Undoes each activation at once, so other code cannot show the button by calling
    // SetActive(true).
    gameObject().SetActive(false);
}

}  // namespace game
