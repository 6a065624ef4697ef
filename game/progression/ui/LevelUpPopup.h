#pragma once
// Opens on every level gained and shows the new level (from 1); closed by its button or the
// back button.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class DeckCardStatInfos;

class LevelUpPopup : public eng::Component {
  public:
    eng::Ref<eng::Text> LevelText;
    eng::Ref<DeckCardStatInfos> LevelRow;  // "Player level: old → new"

    static LevelUpPopup* Instance();
    void Show();
    void OnCloseClicked();
    bool IsShown() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Subscription levelUp_;
};

}  // namespace game
