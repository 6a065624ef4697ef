#pragma once
// The dialog screen of a scene: the dialog player, two portrait slots sliding in from the sides,
// the speech bubble with its tails, a white flash, a tap-anywhere area and a Skip button, on a
// canvas above everything else of the scene.
#include <functional>
#include <memory>
#include <string>

#include "game/narrative/NarrativeConfig.h"

namespace game {

class NarrativeManager;
class NarrativeView;

struct NarrativeScreen {
    NarrativeManager* manager = nullptr;
    NarrativeView* view = nullptr;

    // Plays the dialog once the scene being built is up (its screen listens from then on).
    void PlayOnStart(std::string id, std::function<void()> callback = {}) const;
};

// `autoTap`: taps through every dialog by itself (the autoplay bot's seat), through the same tap
// area a player uses.
NarrativeScreen BuildNarrativeScreen(std::shared_ptr<const NarrativeGlobalConfig> config,
                                     bool autoTap = false);

}  // namespace game
