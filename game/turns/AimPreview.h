#pragma once
// What the player sees while pulling a ship back: a dotted path to where the ship will come to
// rest (red from where it would go over a cliff edge), a marker at the rest point, the launch
// power as a number, and the ring around the drag's start point inside which letting go cancels.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/turns/LaunchPredictor.h"

namespace eng {
class SpriteRenderer;
class FloatingText;
}  // namespace eng

namespace game {

class AimPreview : public eng::Component {
  public:
    static constexpr int kOrder = 29;  // under the drag line
    float dotSpacing = 0.38f;          // world units along the path
    int maxDots = 48;
    float dotSize = 0.22f;

    // The ring at the drag's start, `radius` world units across its middle.
    void ShowCancelRing(eng::Vec2 at, float radius);
    // The path and the power readout (0..1 of the largest launch) near the drag's start.
    void ShowPath(const PredictedPath& path, float power, eng::Vec2 readoutAt);
    // Only the ring (a pull still inside it).
    void HidePath();
    void Hide();
    bool PathShown() const { return pathShown_; }
    int VisibleDots() const;
    const std::string& ReadoutText() const;

  protected:
    void Awake() override;

  private:
    eng::SpriteRenderer* MakeSprite(const char* name, const char* picture, int order);

    std::vector<eng::Ref<eng::SpriteRenderer>> dots_;
    eng::Ref<eng::SpriteRenderer> rest_;
    eng::Ref<eng::SpriteRenderer> ring_;
    eng::Ref<eng::FloatingText> readout_;
    bool pathShown_ = false;
};

}  // namespace game
