/*
 * Builds the dialog screen in code and wires its parts together. The manager, the view and the
 * optional auto tapper sit on the canvas root, while what the player sees hangs under a Screen
 * object that starts switched off. A tap on the dim goes to the view's OnClick; the Skip button
 * goes straight to the manager's Hide. PlayOnStart adds a small component to the root that starts
 * the dialog from its Start.
 */
#include "game/narrative/NarrativeScreen.h"

#include "engine/core/GameObject.h"
#include "engine/routine/TimedRoutine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/art/Palette.h"
#include "game/narrative/NarrativeCharacterView.h"
#include "game/narrative/NarrativeManager.h"
#include "game/narrative/NarrativeTextView.h"
#include "game/narrative/NarrativeView.h"
#include "game/services/ui/UiBuild.h"

namespace game {
namespace {

namespace a = ui::anchor;

// Taps the dialog's tap area every half second of real time while a dialog shows.
class NarrativeAutoTapper : public eng::Component {
  public:
    eng::Ref<NarrativeView> view;

  protected:
    void Start() override { StartRoutine(Tap()); }

  private:
    eng::TimedRoutine Tap() {
        for (;;) {
            // Real time keeps the taps coming while game time is paused.
            co_await eng::WaitForSecondsRealtime(0.5f);
            // Fetched anew after each wait, since the view may be gone by then.
            NarrativeView* v = view.Get();
            if (v && v->shown() && v->TapArea.Alive()) v->TapArea->Press();
        }
    }
};

// Fades the flash picture out each time it is switched on.
class FlashFade : public eng::Component {
  protected:
    // Switching the object off and on replays the fade, which is how Flash::Trigger uses it. The
    // alpha is set first because the last fade took it to 0.
    void OnEnable() override {
        if (auto* image = gameObject().GetComponent<eng::UIImage>()) {
            image->setAlpha(0.85f);
            eng::DoFade(*image, 0, 0.35f).SetUpdate(eng::UpdateMode::Unscaled).SetLink(this);
        }
    }
};

// Holds a dialog's id and callback until Start, so that Play is not called in the middle of
// building the scene.
class NarrativeStarter : public eng::Component {
  public:
    std::string id;
    std::function<void()> callback;

  protected:
    void Start() override {
        if (NarrativeManager* manager = NarrativeManager::Instance())
            manager->Play(id, std::move(callback));
    }
};

// On the 1080-wide reference the half width is 540. At x = 900 the inner edge of the 420-wide
// portrait is at 900 - 210 = 690, out of sight; at x = 300 its outer edge is at 510, 30 inside the
// screen.
NarrativeCharacterView* BuildSlot(eng::RectTransform& screen, const char* name, bool left) {
    const float side = left ? -1.f : 1.f;
    eng::RectTransform* anchorBox = ui::Box(screen, name, a::kCenter, {0, -80}, {1080, 440});
    auto* slot = anchorBox->gameObject().AddComponent<NarrativeCharacterView>();
    eng::RectTransform* container =
        ui::Box(*anchorBox, "TemplateParent", a::kCenter, {side * 900, 0}, {420, 420});
    slot->TemplateParent = container;
    slot->SlideStart = {side * 900, 0};  // beyond the screen's edge
    slot->SlideEnd = {side * 300, 0};
    return slot;
}

}  // namespace

void NarrativeScreen::PlayOnStart(std::string id, std::function<void()> callback) const {
    // Without a manager nothing is scheduled and the callback is dropped.
    if (!manager) return;
    auto* starter = manager->gameObject().AddComponent<NarrativeStarter>();
    starter->id = std::move(id);
    starter->callback = std::move(callback);
}

NarrativeScreen BuildNarrativeScreen(std::shared_ptr<const NarrativeGlobalConfig> config,
                                     bool autoTap) {
    NarrativeScreen out;
    eng::RectTransform* root = eng::RectTransform::Create("NarrativeCanvas");
    auto* canvas = root->gameObject().AddComponent<eng::Canvas>();
    canvas->setSortingOrder(900);
    canvas->setReferenceResolution({1080, 1920});

    out.manager = root->gameObject().AddComponent<NarrativeManager>();
    out.manager->Config = std::move(config);

    eng::RectTransform* screen = ui::Fill(*root, "Screen");
    // A dim over the scene that takes every tap: the dialog's "next" control.
    auto* dim = ui::Picture(*ui::Fill(*screen, "Dim"), "", eng::Color{0.02f, 0.06f, 0.1f, 0.55f});
    dim->setRaycastTarget(true);  // pictures let taps through unless asked
    auto* tap = dim->gameObject().AddComponent<eng::Button>();

    NarrativeCharacterView* left = BuildSlot(*screen, "CharacterLeft", true);
    NarrativeCharacterView* right = BuildSlot(*screen, "CharacterRight", false);

    // The bubble grows from its own centre, above the portraits.
    eng::RectTransform* bubble = ui::Box(*screen, "SpeechBubble", a::kCenter, {0, 420}, {960, 380});
    ui::Picture(*bubble, "ui/panel");
    auto* textView = bubble->gameObject().AddComponent<NarrativeTextView>();
    ui::TextStyle style;
    style.size = 50;
    style.color = art::palette::kInk;
    style.bold = false;
    style.alignment = eng::TextAnchor::MiddleCenter;
    eng::Text* label = ui::Label(*bubble, "Text", "", a::kCenter, {0, 0}, {860, 300}, style);
    label->setWrap(true);  // the builder's labels stay on one line; a speech wraps
    textView->Text = label;
    textView->DelayBetweenLetters = 0.03f;
    // The tail points at whoever speaks; its top overlaps the bubble's edge so the two join.
    textView->LeftArrow =
        &ui::Picture(*bubble, "LeftArrow", "ui/bubble_tail", a::kBottom, {-300, -30}, {96, 84})
             ->gameObject();
    // The tails' x of 300 to either side equals the portraits' on-stage x, which puts each tail
    // above its speaker.
    textView->RightArrow =
        &ui::Picture(*bubble, "RightArrow", "ui/bubble_tail", a::kBottom, {300, -30}, {96, 84})
             ->gameObject();

    auto* flash = ui::Picture(*ui::Fill(*screen, "Flash"), "", eng::Color::White());
    // The flash covers the whole screen, so it must let taps through to the dim.
    flash->setRaycastTarget(false);
    flash->gameObject().AddComponent<FlashFade>();

    ui::TextStyle hint;
    hint.size = 40;
    hint.color = eng::Color{1, 1, 1, 0.8f};
    ui::Label(*screen, "Hint", "Tap to continue", a::kBottom, {0, 220}, {800, 80}, hint);

    // Dialogs are short and always skippable.
    eng::RectTransform* skip = ui::Box(*screen, "Skip", a::kTopRight, {-150, -230}, {220, 100});
    // Must take taps itself: otherwise a tap on Skip would reach the dim behind it and only
    // advance the dialog.
    ui::Picture(*skip, "ui/button/blue")->setRaycastTarget(true);
    ui::Label(*skip, "Label", "SKIP", a::kCenter, {0, 0}, {200, 90}, ui::TextStyle{44});
    auto* skipButton = skip->gameObject().AddComponent<eng::Button>();

    auto* view = root->gameObject().AddComponent<NarrativeView>();
    view->CharacterLeft = left;
    view->CharacterRight = right;
    view->TextView = textView;
    view->FlashObject = &flash->gameObject();
    view->Screen = &screen->gameObject();
    view->TapArea = tap;
    // Captures a Ref and not a plain pointer, so a tap after the view is destroyed does nothing.
    tap->onClick.Add([v = eng::Ref<NarrativeView>(view)] {
        if (NarrativeView* live = v.Get()) live->OnClick();
    });
    // Hide runs the dialog's callback, so skipping calls back just as playing to the end does.
    skipButton->onClick.Add([m = eng::Ref<NarrativeManager>(out.manager)] {
        if (NarrativeManager* live = m.Get()) live->Hide();
    });
    if (autoTap) root->gameObject().AddComponent<NarrativeAutoTapper>()->view = view;
    // The root stays active, so the manager and the view on it can still answer a Play.
    screen->gameObject().SetActive(false);  // until a dialog plays
    out.view = view;
    return out;
}

}  // namespace game
