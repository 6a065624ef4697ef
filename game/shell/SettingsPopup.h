#pragma once
// The settings popup: a music and an effects button, each switching its stored volume between
// on (music 0.15, effects 1) and off (0). The sound manager reloads the volumes at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace game {

class SettingsPopup : public eng::Component {
  public:
    static constexpr float kMusicOnVolume = 0.15f;
    static constexpr float kFxOnVolume = 1.0f;

    eng::Ref<eng::Button> musicButton;
    eng::Ref<eng::GameObject> musicActiveImage, musicInactiveImage;
    eng::Ref<eng::Button> fxButton;
    eng::Ref<eng::GameObject> fxActiveImage, fxInactiveImage;
    eng::Ref<eng::Button> closeButton;
    bool isMusicEnabled = true;
    bool isFxEnabled = true;

    static SettingsPopup* Instance();
    void Show();
    void Hide();
    void Refresh();
    void ToggleMusic();
    void ToggleFX();
    bool IsShown() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void LoadStates();
    void UpdateImages();
    int musicToken_ = 0, fxToken_ = 0, closeToken_ = 0;
    bool wired_ = false;
};

// Opens the settings popup (the gear on the menu).
class GameSettingsButton : public eng::Component {
  public:
    void OnClick();
};

}  // namespace game
