#pragma once
// The XP bar: level, "xp/needed" and a fill. A gain replays itself after 1 s: a punch of the bar
// and the number counting up over 0.5 s; a gain that crossed a level fills to the end, punches
// again, waits 1 s and then shows the new level with the carried-over XP.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class Slider;
class Text;
class UIImage;
}  // namespace eng

namespace game {

class XPManager;

class XPBarView : public eng::Component {
  public:
    static constexpr float kAnimationDelay = 1.0f;
    static constexpr float kCountSeconds = 0.5f;

    eng::Ref<eng::Text> LevelText;
    eng::Ref<eng::Text> ProgressText;
    eng::Ref<eng::Slider> Slider;  // range 0..1
    bool RegisterAnim = true;
    eng::Ref<eng::UIImage> XPIcon;

    // Flies `amount` XP icons to the bar when RegisterAnim is set; the reward animator installs it.
    static inline std::function<void(XPBarView& bar, int amount)> FlyIcons;

    void RefreshWithoutAnimation();
    void AddXP(int amount);
    void PlayAnimationSequence(int levelFrom, int xpFrom, int xpTo, int objective, bool levelUp);
    bool IsAnimating() const { return sequence_.IsActive(); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowProgress(int xp, int objective);
    eng::Subscription xpChanged_;
    eng::Ref<XPManager> manager_;
    eng::SequenceHandle sequence_;
};

}  // namespace game
