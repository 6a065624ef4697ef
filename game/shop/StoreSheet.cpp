/*
 * Supplies the sheet for store purchases: it opens the confirm dialog and passes on the answer
 * handler together with the scripted answer, if one is set.
 */
#include "game/shop/StoreSheet.h"

#include "game/shop/ui/StoreConfirmDialog.h"

namespace game {

namespace {

std::optional<eng::SheetAnswer> scriptedAnswer;

class DialogSheet : public eng::PurchaseSheet {
  public:
    void Show(const eng::StoreProduct& product, AnswerHandler answer) override {
        // The scripted answer is read at each Show, so one set after the sheet was made still
        // applies.
        StoreConfirmDialog::Open(product, std::move(answer), scriptedAnswer);
    }
};

}  // namespace

std::shared_ptr<eng::PurchaseSheet> MakeDefaultStoreSheet() {
    return std::make_shared<DialogSheet>();
}

void SetScriptedStoreAnswer(std::optional<eng::SheetAnswer> answer) {
    scriptedAnswer = answer;
}

std::optional<eng::SheetAnswer> ScriptedStoreAnswer() {
    return scriptedAnswer;
}

}  // namespace game
