#pragma once
// Ready-made entrances for screens and popups, each a UIAnimation on the element, so they play
// again every time the element is shown. They run on real time: a paused game still pops them.
namespace eng {
class GameObject;
}

namespace game {

class UIAnimation;

// Grows from 60 % of its size to its size with an overshoot.
UIAnimation* AddPopIn(eng::GameObject& element, float seconds = 0.35f, float delay = 0);
// Fades the element and everything below it in (through an alpha group, added if missing).
UIAnimation* AddFadeIn(eng::GameObject& element, float seconds = 0.25f);
// A short punch of its scale after `delay`, to draw the eye to it.
UIAnimation* AddPunch(eng::GameObject& element, float delay, float amount = 0.18f);

}  // namespace game
