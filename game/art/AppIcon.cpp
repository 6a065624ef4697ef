/*
 * Returns the art kit's kept ally badge, or an empty static image if it is not found.
 */
#include "game/art/AppIcon.h"

#include "game/art/ArtKit.h"

namespace game::art {

const eng::Image& AppIcon() {
    static const eng::Image kNone;
    ArtKit& kit = ArtKit::Instance();
    kit.Build();
    const ArtImage* badge = kit.Find("badge/ally");
    return badge ? badge->image : kNone;
}

}  // namespace game::art
