#pragma once
// One milestone on the crown river: claimable once the win score reaches `requiredWins`, it grants
// a card and/or coins exactly once, then hides for good. The claim and the grant are written in
// the same frame and committed together, so a run that ends right after the tap has either both
// or neither (and then the milestone is still there to claim).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class Button;
class ParticleSystem;
class UIImage;
}  // namespace eng

namespace game {

class MenuRewardItem : public eng::Component {
  public:
    enum class RewardState { Disabled = 0, Active = 1, Used = 2 };

    // --- scene-set ---------------------------------------------------------------------
    std::string rewardId = "reward_001";
    int requiredWins = 10;
    eng::Ref<eng::Button> rewardButton;
    eng::Ref<eng::UIImage> backgroundImage;
    eng::Ref<eng::UIImage> pulseImage;
    eng::Ref<eng::GameObject> particleContainer;
    eng::Ref<eng::ParticleSystem> rewardParticles;
    eng::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    eng::Color activeColor{1, 0.92156863f, 0.015686275f, 1};
    eng::Color usedColor{0, 1, 0, 1};
    float pulseScale = 1.2f;
    float pulseDuration = 1;
    eng::Ease pulseEase = eng::Ease::InOutSine;
    std::string rewardCardId;
    int rewardCoins = 0;

    static std::string StoreKey(const std::string& rewardId) { return "reward_" + rewardId; }

    void UpdateRewardState();
    void ForceUpdateState() { UpdateRewardState(); }
    bool IsUsed() const;
    const std::string& GetRewardId() const { return rewardId; }
    RewardState GetCurrentState() const { return currentState_; }
    bool IsClaiming() const { return claiming_; }
    void ForceActivate();
    void ResetItem();

    // The claim button's action.
    void OnRewardClicked();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ApplyLook(RewardState state);
    void StartPulse();
    void StopPulse();
    void ApplyReward();
    eng::TimedRoutine HandleRewardSequence();
    eng::TimedRoutine RewardClaimedEffect();

    RewardState currentState_ = RewardState::Disabled;
    bool claiming_ = false;
    eng::Vec3 pulseInitialScale_{1, 1, 1};
    eng::SequenceHandle pulse_;
    eng::EventToken click_ = 0;
    eng::Ref<eng::Button> subscribedButton_;
};

}  // namespace game
