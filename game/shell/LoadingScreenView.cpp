/*
 * Reads the loading controller's progress and sets it as the bar's fill amount, doing nothing when
 * either reference is empty.
 */
#include "game/shell/LoadingScreenView.h"

#include "engine/ui/UIImage.h"
#include "game/shell/LoadingController.h"

namespace game {

void LoadingScreenView::Update() {
    if (LoadingController* c = controller.Get()) UpdateTimer(c->LoadingProgress());
}

void LoadingScreenView::UpdateTimer(float progress) {
    if (eng::UIImage* bar = loadingBar.Get()) bar->setFillAmount(progress);
}

}  // namespace game
