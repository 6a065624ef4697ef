/*
 * Shows the settings page when the navigation scrolls to it and hides it when it scrolls away.
 * Awake does the wiring and then hides the page; ShowView reloads the controls from the saved
 * flags on each showing. Toggle changes go straight to DataManager's flags, so there is no
 * separate apply step.
 */
#include "game/shell/GameSettingsView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/services/SoundManager.h"
#include "game/services/nav/NavBarEvents.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"
#include "game/wallet/DataManager.h"

namespace game {

void GameSettingsView::Awake() {
    subscriptions_.Add(
        NavBarEvents::OnScrollFromTo, [this](ScrollMenuType from, ScrollMenuType to) {
            // A scroll from Settings to Settings matches neither branch and leaves the page as it
            // is.
            if (to == ScrollMenuType::Settings && from != ScrollMenuType::Settings) {
                ShowView();
                OnGameSettingsView.Invoke();
            } else if (from == ScrollMenuType::Settings && to != ScrollMenuType::Settings) {
                gameObject().SetActive(false);
            }
        });
    // The controls live under this view and die with it, so their handlers need no removal.
    auto bind = [](eng::Ref<eng::Toggle>& toggle, SavedBool& (*flag)()) {
        // The handler keeps the accessor function, not the view, and asks for the flag when the
        // switch changes.
        if (eng::Toggle* t = toggle.Get())
            t->onValueChanged.Add([flag](bool on) { flag().SetValue(on); });
    };
    bind(HapticToggle, &DataManager::EnableHaptic);
    bind(MusicToggle, &DataManager::EnableMusic);
    bind(SFXToggle, &DataManager::EnableSFX);
    eng::Ref<GameSettingsView> self(this);
    if (eng::Button* b = PrivacyButton.Get())
        b->onClick.Add([self] {
            if (GameSettingsView* view = self.Get()) view->OnPrivacyClicked();
        });
    if (eng::Button* b = RestoreButton.Get())
        b->onClick.Add([self] {
            if (GameSettingsView* view = self.Get()) view->OnRestoreClicked();
        });
    // Hidden last, once the scroll subscription exists, since that handler is what shows the page
    // again.
    gameObject().SetActive(false);
}

void GameSettingsView::OnDestroy() {
    // The scroll handler holds a plain `this`, so it must be gone before the view is.
    subscriptions_.Clear();
}

void GameSettingsView::ShowView() {
    gameObject().SetActive(true);
    if (eng::Toggle* t = HapticToggle.Get())
        t->SetIsOnWithoutNotify(DataManager::EnableHaptic().Value());
    if (eng::Toggle* t = MusicToggle.Get())
        t->SetIsOnWithoutNotify(DataManager::EnableMusic().Value());
    if (eng::Toggle* t = SFXToggle.Get()) t->SetIsOnWithoutNotify(DataManager::EnableSFX().Value());
    if (eng::Text* version = TextVersion.Get())
        version->setText(std::string("Game Version: ") + TIDEBREAK_VERSION);
    // Clears the result of an earlier restore.
    if (eng::Text* status = RestoreStatus.Get()) status->setText("");
}

void GameSettingsView::OnPrivacyClicked() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    KorvanPackagesPelluxBridge::ShowGDPRSettings();
}

void GameSettingsView::OnRestoreClicked() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    // The report holds a weak reference to the label, so an answer that arrives after the page is
    // gone is dropped.
    eng::Ref<eng::Text> status = RestoreStatus;
    auto report = [status](const std::string& line) {
        if (eng::Text* text = status.Get()) text->setText(line);
    };
    if (RestorePurchases)
        RestorePurchases(report);
    else
        report(kNothingToRestore);
}

}  // namespace game
