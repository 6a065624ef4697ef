#pragma once
// A bar of current over needed copies with its "a b" text and a mark shown once it is full; the
// deck's card slots and the chest opening's loot cards both show one.
//
//   ProgressBarHandler* bar = BuildProgressBar(*slot, {0.5f, 0}, {0, 24}, {220, 44});
//   bar->Set(3, 4);          // "3/4", three quarters full, no mark
//   bar->SetMaxed("MAXED");  // the text, full, with the mark
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class RectTransform;
class Slider;
class Text;
}  // namespace eng

namespace game {

class ProgressBarHandler : public eng::Component {
  public:
    eng::Ref<eng::Text> ProgressText;
    eng::Ref<eng::Slider> Slider;            // 0 to 1
    eng::Ref<eng::GameObject> ProgressFull;  // optional

    // current + "/" + needed, filled to current / needed (full when nothing is needed), the mark
    // shown when current >= needed.
    void Set(int current, int needed);
    void SetMaxed(const std::string& s);
};

// The bar as the menus draw it: a dark track with a blue fill that turns green, with an upgrade
// badge at its left end, once full. `size` in canvas units; the badge hangs a little outside.
ProgressBarHandler* BuildProgressBar(eng::RectTransform& parent, eng::Vec2 anchorPoint,
                                     eng::Vec2 position, eng::Vec2 size);

}  // namespace game
