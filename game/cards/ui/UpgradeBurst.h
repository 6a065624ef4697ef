#pragma once
// The upgrade effect of the card popup: a flash over the card and gold sparks flying out of it,
// with the card itself punched bigger for a moment. Drawn by the UI, so it shows above the menu.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
class Transform;
class UIImage;
}  // namespace eng

namespace game {

class UpgradeBurst : public eng::Component {
  public:
    static constexpr float kSeconds = 0.7f;

    eng::Ref<eng::UIImage> Flash;
    std::vector<eng::Ref<eng::UIImage>> Sparks;
    eng::Ref<eng::Transform> Punched;  // optional: the card that pops

    void Play();
    bool IsPlaying() const;
};

// The effect over `area` (the card's rectangle): a flash the size of the card and `sparks` sparks.
UpgradeBurst* BuildUpgradeBurst(eng::RectTransform& area, int sparks = 14);

}  // namespace game
