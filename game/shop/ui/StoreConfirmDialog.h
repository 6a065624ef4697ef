#pragma once
// The desktop's stand-in for a phone's purchase sheet: the product, its price, and Buy / Cancel.
// It answers the store exactly once (closing it any other way counts as a cancel) and then goes
// away. With a scripted answer it presses its own button after a short real-time pause.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/PurchaseSheet.h"

namespace eng {
class Button;
}

namespace game {

class StoreConfirmDialog : public eng::Component {
  public:
    static constexpr int kSortingOrder = 900;  // above every panel of the game
    static constexpr float kScriptedPause = 0.6f;

    // Builds the dialog on its own canvas.
    static StoreConfirmDialog* Open(const eng::StoreProduct& product,
                                    eng::PurchaseSheet::AnswerHandler answer,
                                    std::optional<eng::SheetAnswer> scripted);

    void Answer(eng::SheetAnswer answer);
    eng::Ref<eng::Button> BuyButton;
    eng::Ref<eng::Button> CancelButton;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    eng::PurchaseSheet::AnswerHandler answer_;
    std::optional<eng::SheetAnswer> scripted_;
    double openedAt_ = 0;
};

}  // namespace game
