/*
 * Shows the player's level and XP and animates each gain. XPManager's event reaches AddXP after
 * the totals have changed, so AddXP works backwards from the new totals to where the bar stood,
 * and PlayAnimationSequence replays the way from there. RefreshWithoutAnimation shows the current
 * totals at once, both at the start and when a level-up replay ends.
 */
#include "game/progression/ui/XPBarView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progression/XPManager.h"

namespace game {

namespace {

float Fill(float xp, int objective) {
    // At the top level nothing more is needed: the bar shows full.
    if (objective <= 0) return 1.0f;
    return xp / static_cast<float>(objective);
}

}  // namespace

void XPBarView::Awake() {
    eng::Ref<XPBarView> self(this);
    xpChanged_ = eng::Subscription(XPManager::OnXPChanged, [self](int amount) {
        if (XPBarView* bar = self.Get()) bar->AddXP(amount);
    });
}

void XPBarView::Start() {
    manager_ = XPManager::Instance();
    RefreshWithoutAnimation();
}

void XPBarView::OnDestroy() {
    xpChanged_.Reset();
    sequence_.Kill();
}

void XPBarView::ShowProgress(int xp, int objective) {
    if (eng::Text* text = ProgressText.Get())
        text->setText(std::to_string(xp) + "/" + std::to_string(objective));
    if (eng::Slider* slider = Slider.Get())
        slider->setValue(Fill(static_cast<float>(xp), objective));
}

void XPBarView::RefreshWithoutAnimation() {
    XPManager* manager = manager_.Get() ? manager_.Get() : XPManager::Instance();
    if (!manager) return;
    if (eng::Text* text = LevelText.Get())
        text->setText(std::to_string(manager->CurrentLevel() + 1));
    ShowProgress(manager->CurrentXp(), manager->TotalXPForNextLevel());
}

void XPBarView::AddXP(int amount) {
    // The event is subscribed in Awake but manager_ is set in Start, so a gain that comes in
    // between has to look the manager up itself.
    XPManager* manager = manager_.Get() ? manager_.Get() : XPManager::Instance();
    if (!manager) return;
    manager_ = manager;
    int levelFrom = manager->CurrentLevel();
    int objective = manager->TotalXPForNextLevel();
    int xpTo = manager->CurrentXp();
    // Subtracting the gain from the new XP gives the old XP; a negative result means a level was
    // crossed. With 30 XP left after a gain of 50, d is -20: if the level just finished needed
    // 100, the bar runs from 80 to 100 out of 100.
    const int d = xpTo - amount;
    int xpFrom = d;
    const bool levelUp = d < 0;
    if (levelUp) {
        levelFrom -= 1;
        const auto& table = manager->Config->XPForNextLevel;
        xpTo = levelFrom >= 0 && levelFrom < static_cast<int>(table.size())
                   ? table[static_cast<size_t>(levelFrom)]
                   : 0;
        objective = xpTo;
        // A gain larger than the whole finished level would start below zero, so the replay then
        // starts from an empty bar.
        xpFrom = std::max(0, d + xpTo);
    }
    PlayAnimationSequence(levelFrom, xpFrom, xpTo, objective, levelUp);
    if (RegisterAnim && FlyIcons) FlyIcons(*this, amount);
}

void XPBarView::PlayAnimationSequence(int levelFrom, int xpFrom, int xpTo, int objective,
                                      bool levelUp) {
    // A new gain replaces a replay still running. That replay may have been stopped in the middle
    // of a punch, so the scale is put back to 1 before the next punch builds on it.
    sequence_.Kill();
    eng::Transform& bar = transform();
    bar.setLocalScale({1, 1, 1});
    if (eng::Text* text = LevelText.Get()) text->setText(std::to_string(levelFrom + 1));
    if (eng::Text* text = ProgressText.Get())
        text->setText(std::to_string(xpFrom) + "/" + std::to_string(objective));

    sequence_ = eng::Tweens::NewSequence();
    sequence_.Insert(kAnimationDelay, eng::DoPunchScale(bar, {0.1f, 0.1f, 0.1f}, 0.5f, 10, 1.0f));
    auto count = std::make_shared<float>(static_cast<float>(xpFrom));
    eng::Ref<XPBarView> self(this);
    sequence_.Insert(kAnimationDelay,
                     eng::Tweens::FromTo(
                         [count, self, objective](float value) {
                             *count = value;
                             XPBarView* view = self.Get();
                             if (!view) return;
                             if (eng::Text* text = view->ProgressText.Get())
                                 text->setText(std::to_string(static_cast<int>(std::trunc(value))) +
                                               "/" + std::to_string(objective));
                             if (eng::Slider* slider = view->Slider.Get())
                                 slider->setValue(Fill(value, objective));
                         },
                         static_cast<float>(xpFrom), static_cast<float>(xpTo), kCountSeconds)
                         .SetEase(eng::Ease::Linear));
    if (levelUp) {
        // Appended steps follow the count, which ends at 1.5 s: the second punch runs to 1.9 s and
        // the refresh comes at 2.9 s, when the carried-over XP replaces the full bar.
        sequence_.Append(eng::DoPunchScale(bar, {0.2f, 0.2f, 0.2f}, 0.4f, 10, 1.0f));
        sequence_.AppendInterval(1.0f);
        sequence_.AppendCallback([self] {
            if (XPBarView* view = self.Get()) view->RefreshWithoutAnimation();
        });
    }
    sequence_.SetLink(this);
}

}  // namespace game
