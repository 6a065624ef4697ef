#pragma once
// The settings tab: haptics, music and effects switches (stored preferences; music and effects
// also silence their sounds), the publisher's privacy screen, restoring purchases and the
// game's version.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Text;
class Toggle;
}  // namespace eng

namespace game {

class GameSettingsView : public eng::Component {
  public:
    static inline eng::Event<> OnGameSettingsView;
    // Restores the store's purchases and reports what came back in a line for the player; the
    // shop sets it. Until then restoring finds nothing.
    static inline std::function<void(std::function<void(const std::string&)> report)>
        RestorePurchases;
    static constexpr const char* kNothingToRestore = "Nothing to restore";

    eng::Ref<eng::Toggle> HapticToggle, MusicToggle, SFXToggle;
    eng::Ref<eng::Text> TextVersion;
    eng::Ref<eng::Button> PrivacyButton, RestoreButton;
    eng::Ref<eng::Text> RestoreStatus;

    void OnPrivacyClicked();
    void OnRestoreClicked();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowView();
    eng::Subscriptions subscriptions_;
};

}  // namespace game
