#pragma once
// Input from SDL's event queue: fingers, the mouse (without the copies SDL makes of touches), keys,
// text, and window and app lifecycle events. The video subsystem must be initialised.
//
// It drains the whole queue, so anyone else who needs SDL events (the window code watching size
// changes) subscribes with AddRawListener instead of polling on their own.
#include <functional>
#include <vector>

#include <SDL.h>

#include "engine/input/InputEvent.h"

namespace eng {

Key KeyFromSdl(SDL_Keycode code);

class SdlInputSource : public InputSource {
  public:
    // Finger events carry coordinates normalised to the window; they are scaled by the size of
    // `window` (or of the window named in the event when none is given).
    explicit SdlInputSource(SDL_Window* window = nullptr);

    void Pump(std::vector<InputEvent>& out) override;
    bool HasTouchScreen() const override { return touchScreen_; }

    // Maps window coordinates (SDL's points) to the game's screen pixels, e.g. for hi-DPI
    // scaling or a letterboxed view. Identity by default.
    void setPointMapper(std::function<Vec2(Vec2)> mapper) { mapper_ = std::move(mapper); }
    void setWindow(SDL_Window* window) { window_ = window; }
    // Every SDL event, before it is translated.
    int AddRawListener(std::function<void(const SDL_Event&)> listener);
    void RemoveRawListener(int id);

    // Translates one event (public for tests that build SDL events by hand).
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

  private:
    Vec2 Map(Vec2 windowPoint) const { return mapper_ ? mapper_(windowPoint) : windowPoint; }
    Vec2 FingerPoint(const SDL_TouchFingerEvent& finger) const;

    SDL_Window* window_ = nullptr;
    bool touchScreen_ = false;
    std::function<Vec2(Vec2)> mapper_;
    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> listeners_;
    int lastListener_ = 0;
};

}  // namespace eng
