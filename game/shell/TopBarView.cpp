/*
 * Copies the two wallet balances into their labels, at start and on each currency event, skipping
 * a missing label.
 */
#include "game/shell/TopBarView.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/wallet/DataManager.h"

namespace game {

void TopBarView::Awake() {
    subscriptions_.Add(DataManager::OnSoftChanged, [this] { Refresh(); });
    subscriptions_.Add(DataManager::OnHardChanged, [this] { Refresh(); });
}

void TopBarView::Start() {
    Refresh();
}

// The handlers capture this, so they are dropped with the view.
void TopBarView::OnDestroy() {
    subscriptions_.Clear();
}

void TopBarView::Refresh() {
    if (eng::Text* coins = CoinsText.Get()) coins->setText(std::to_string(DataManager::Soft()));
    if (eng::Text* gems = GemsText.Get()) gems->setText(std::to_string(DataManager::Hard()));
}

}  // namespace game
