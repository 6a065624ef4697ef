/*
 * Builds a purchase sheet on a canvas of its own and passes one answer to the handler it was
 * given. The answer comes from a tapped button, from a scripted choice that Update plays after a
 * pause, or from OnDestroy as a cancel. All three use the stored handler, which is emptied on
 * first use so that it cannot be called twice.
 */
#include "game/shop/ui/StoreConfirmDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/services/ui/UiBuild.h"

namespace game {

namespace a = ui::anchor;
using eng::Color;

namespace {

eng::Button* DialogButton(eng::RectTransform& parent, const char* name, const char* sprite,
                          const char* text, eng::Vec2 position) {
    eng::RectTransform* rect = ui::Box(parent, name, a::kBottom, position, {380, 150});
    eng::UIImage* face = ui::Picture(*rect, sprite);
    face->setRaycastTarget(true);
    auto* button = rect->gameObject().AddComponent<eng::Button>();
    button->setTargetGraphic(face);
    ui::TextStyle style;
    style.size = 54;
    style.outline = 4;
    ui::Label(*rect, "Text", text, a::kCenter, {0, 6}, {340, 110}, style);
    return button;
}

}  // namespace

StoreConfirmDialog* StoreConfirmDialog::Open(const eng::StoreProduct& product,
                                             eng::PurchaseSheet::AnswerHandler answer,
                                             std::optional<eng::SheetAnswer> scripted) {
    eng::RectTransform* root = eng::RectTransform::Create("StoreConfirmDialog");
    auto* canvas = root->gameObject().AddComponent<eng::Canvas>();
    canvas->setSortingOrder(kSortingOrder);
    canvas->setReferenceResolution({1080, 1920});

    // Nothing behind the sheet can be tapped while it is open.
    ui::Picture(*ui::Fill(*root, "Dim"), "", Color(0.02f, 0.05f, 0.1f, 0.78f))
        ->setRaycastTarget(true);
    eng::RectTransform* sheet = ui::Box(*root, "Sheet", a::kBottom, {0, 380}, {1000, 760});
    ui::Picture(*sheet, "ui/panel");

    ui::TextStyle heading;
    heading.size = 46;
    heading.color = Color(0.12f, 0.16f, 0.22f, 1);
    ui::Label(*sheet, "Store", "Local Store", a::kTop, {0, -70}, {900, 70}, heading);
    ui::TextStyle title = heading;
    title.size = 64;
    title.minSize = 36;
    ui::Label(*sheet, "Product", product.title, a::kTop, {0, -190}, {900, 100}, title);
    ui::TextStyle price = heading;
    price.size = 92;
    price.color = Color(0.1f, 0.45f, 0.2f, 1);
    ui::Label(*sheet, "Price", product.localizedPriceString, a::kTop, {0, -330}, {900, 130}, price);
    ui::TextStyle note = heading;
    note.size = 30;
    note.bold = false;
    ui::Label(*sheet, "Note", "Test purchase: no money is charged on this device", a::kTop,
              {0, -440}, {900, 50}, note);

    auto* dialog = root->gameObject().AddComponent<StoreConfirmDialog>();
    dialog->answer_ = std::move(answer);
    dialog->scripted_ = scripted;
    // Unscaled time, so a paused or slowed game does not hold up a scripted answer.
    dialog->openedAt_ = eng::Time::unscaledTime();
    eng::Button* buy = DialogButton(*sheet, "Buy", "ui/button/green", "BUY", {220, 140});
    eng::Button* cancel = DialogButton(*sheet, "Cancel", "ui/button/grey", "CANCEL", {-220, 140});
    // The bare pointer is enough here: the buttons sit below the dialog's own object and go away
    // with it.
    buy->onClick.Add([dialog] { dialog->Answer(eng::SheetAnswer::Confirm); });
    cancel->onClick.Add([dialog] { dialog->Answer(eng::SheetAnswer::Cancel); });
    dialog->BuyButton = buy;
    dialog->CancelButton = cancel;
    return dialog;
}

void StoreConfirmDialog::Answer(eng::SheetAnswer answer) {
    // A second tap finds no handler and is ignored.
    if (!answer_) return;
    // The handler is moved out before the object is destroyed, or OnDestroy would find it and send
    // a cancel as well. It is called last and from a local, so nothing of the dialog is needed
    // once it runs.
    auto handler = std::exchange(answer_, {});
    eng::World::Destroy(&gameObject());
    handler(answer);
}

void StoreConfirmDialog::Update() {
    // Without a scripted answer the dialog simply waits for the player.
    if (!scripted_ || eng::Time::unscaledTime() - openedAt_ < kScriptedPause) return;
    // Emptied as it is read, so later frames do not press again.
    const eng::SheetAnswer answer = *std::exchange(scripted_, std::nullopt);
    // Through the real buttons, as a player's tap would go.
    eng::Button* button = answer == eng::SheetAnswer::Confirm  ? BuyButton.Get()
                          : answer == eng::SheetAnswer::Cancel ? CancelButton.Get()
                                                               : nullptr;
    // An answer that is neither confirm nor cancel has no button and goes straight to Answer.
    if (button) {
        button->Press();
    } else {
        Answer(answer);
    }
}

// After a normal answer the handler is already empty, so the cancel is sent only for a dialog that
// closed unanswered.
void StoreConfirmDialog::OnDestroy() {
    // Closed by a scene change or teardown: the store must still hear an answer.
    if (answer_) std::exchange(answer_, {})(eng::SheetAnswer::Cancel);
}

}  // namespace game
