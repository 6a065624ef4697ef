/*
 * Sets the engine's frame rate target once, with vertical sync turned off.
 */
#include "game/shell/FPSLimiter.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace game {

void FPSLimiter::Start() {
    eng::Time::setTargetFrameRate(kTargetFrameRate);
    eng::Renderer::SetVSync(false);
}

}  // namespace game
