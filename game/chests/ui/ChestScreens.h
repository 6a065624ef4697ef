#pragma once
// The chest screens over the menu: the details popup, the opening screen and the flying-reward
// animator, on one overlay canvas per scene.
namespace eng {
class RectTransform;
}

namespace game {

class ChestInfoPopup;
class ChestOpeningView;
class GenericRewardAnimator;

struct ChestScreens {
    ChestInfoPopup* popup = nullptr;
    ChestOpeningView* opening = nullptr;
    GenericRewardAnimator* animator = nullptr;
};

// Builds the overlay unless the scene already has the opening screen.
ChestScreens EnsureChestScreens();

// Each screen filling `parent` (hidden until shown).
ChestInfoPopup* BuildChestInfoPopup(eng::RectTransform& parent);
ChestOpeningView* BuildChestOpeningView(eng::RectTransform& parent);
GenericRewardAnimator* BuildGenericRewardAnimator(eng::RectTransform& parent);

}  // namespace game
