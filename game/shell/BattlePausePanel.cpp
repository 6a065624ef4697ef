/*
 * Stops the match by setting the engine's time scale to 0 and puts the earlier scale back on
 * resume, on leaving or on destruction. The back key, the app pause event and the two buttons all
 * end in Pause, Resume or LeaveMatch. `paused_` tells whether the saved scale is owed back, and
 * `left_` blocks any further pause or second leave.
 */
#include "game/shell/BattlePausePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/AppEvents.h"
#include "engine/input/Input.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Palette.h"
#include "game/battle/ui/EndGameResults.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"
#include "game/shell/MenuWidgets.h"

namespace game {

namespace a = ui::anchor;
namespace p = art::palette;

BattlePausePanel* BattlePausePanel::Instance() {
    return eng::Singleton<BattlePausePanel>::Instance();
}

void BattlePausePanel::Awake() {
    // An instance that fails the claim returns before subscribing, so it doesn't react to the app
    // being paused.
    if (!eng::Singleton<BattlePausePanel>::Claim(this)) return;
    eng::Ref<BattlePausePanel> self(this);
    appPause_ = eng::Subscription(eng::AppEvents::OnApplicationPause(), [self](bool pausing) {
        // Only the pausing signal is acted on. When the app comes back the match stays paused
        // until the player resumes it.
        if (BattlePausePanel* pause = self.Get(); pause && pausing) pause->Pause();
    });
}

void BattlePausePanel::OnDestroy() {
    appPause_.Reset();
    // The time scale is global and outlives this panel, so a scene torn down while paused would
    // otherwise leave the next one frozen.
    if (paused_) eng::Time::setTimeScale(savedTimeScale_);
    eng::Singleton<BattlePausePanel>::Release(this);
}

void BattlePausePanel::Update() {
    if (!eng::Input::GetKeyDown(eng::Key::Escape) && !eng::Input::GetKeyDown(eng::Key::AcBack))
        return;
    // Once the match is over, back leaves through the results.
    if (EndGameResults* end = EndGameResults::Instance(); end && end->IsPanelShown()) {
        end->TapClose();
        return;
    }
    if (paused_)
        Resume();
    else
        Pause();
}

void BattlePausePanel::Pause() {
    // A second pause must not get through: it would save the scale of 0, and Resume would then
    // restore 0.
    if (paused_ || left_) return;
    if (EndGameResults* end = EndGameResults::Instance(); end && end->IsPanelShown()) return;
    paused_ = true;
    savedTimeScale_ = eng::Time::timeScale();
    eng::Time::setTimeScale(0);
    if (eng::GameObject* p = panel.Get()) p->SetActive(true);
    eng::Log::Info("[Pause] Match paused");
}

void BattlePausePanel::Resume() {
    if (!paused_) return;
    paused_ = false;
    eng::Time::setTimeScale(savedTimeScale_);
    if (eng::GameObject* p = panel.Get()) p->SetActive(false);
    eng::Log::Info("[Pause] Match resumed");
}

void BattlePausePanel::LeaveMatch() {
    // Books the loss once, even if the button is tapped again before the menu has loaded.
    if (left_) return;
    left_ = true;
    auto& store = eng::PreferencesStore::Get();
    const int plays = store.GetInt(EndGameResults::kTotalPlaysKey, 0);
    // The event carries the number of the play being finished: with 4 plays stored it reports "5",
    // and 5 is then stored.
    KorvanPackagesPelluxBridge::OnGameFinished(false, 0, std::to_string(plays + 1), {});
    store.SetInt(EndGameResults::kTotalPlaysKey, plays + 1);
    // Each match left lowers the handicap by one step, and the clamp holds it at kMinHandicap.
    const int handicap = store.GetInt(EndGameResults::kHandicapKey, 0) - 1;
    store.SetInt(EndGameResults::kHandicapKey,
                 std::clamp(handicap, EndGameResults::kMinHandicap, EndGameResults::kMaxHandicap));
    eng::Log::Info("[Pause] Match left: booked as lost, no reward");
    if (paused_) {
        // Clearing the flag along with restoring the scale keeps OnDestroy from setting the scale
        // again during the scene change.
        paused_ = false;
        eng::Time::setTimeScale(savedTimeScale_);
    }
    eng::SceneManager::LoadScene(kMenuScene);
}

BattlePausePanel* BattlePausePanel::Build() {
    eng::RectTransform* root = eng::RectTransform::Create("PauseCanvas");
    auto* canvas = root->gameObject().AddComponent<eng::Canvas>();
    canvas->setReferenceResolution({1080, 1920});
    canvas->setSortingOrder(60);
    auto* pause = root->gameObject().AddComponent<BattlePausePanel>();

    eng::RectTransform* content = ui::Fill(*root, "Pause");
    eng::RectTransform* frame = menu_ui::PopupFrame(*content, {860, 760}, "PAUSED");
    ui::TextStyle note = menu_ui::Style(38, p::kInk);
    note.minSize = 26;
    ui::Label(*frame, "Note", "Leaving counts as a lost match, with no reward.", a::kTop, {0, -200},
              {780, 80}, note);
    auto resume = menu_ui::MakeButton(*frame, "Resume", a::kTop, {0, -360}, {560, 150},
                                      "ui/button/green", "RESUME");
    auto leave = menu_ui::MakeButton(*frame, "Leave", a::kBottom, {0, 120}, {560, 150},
                                     "ui/button/red", "LEAVE MATCH");
    eng::Ref<BattlePausePanel> self(pause);
    resume.button->onClick.Add([self] {
        if (BattlePausePanel* p = self.Get()) p->Resume();
    });
    leave.button->onClick.Add([self] {
        if (BattlePausePanel* p = self.Get()) p->LeaveMatch();
    });
    // The panel is the content under the canvas, not the canvas object that carries this
    // component. Hiding it leaves the component active, so Update still sees the back key.
    pause->panel = &content->gameObject();
    content->gameObject().SetActive(false);
    return pause;
}

}  // namespace game
