#pragma once
// Keeps a canvas (a health bar, a label) upright while its parent turns: after every frame's
// updates its world rotation is set against the parent's, on the chosen axes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CounterRotateCanvas : public eng::Component {
  public:
    eng::Ref<eng::Transform> parentReference;
    bool autoFindParent = true;
    bool counterRotateX = true;
    bool counterRotateY = true;
    bool counterRotateZ = true;

    void SetParentReference(eng::Transform* parent) { parentReference = parent; }
    void SetCounterRotationAxes(bool x, bool y, bool z) {
        counterRotateX = x;
        counterRotateY = y;
        counterRotateZ = z;
    }

  protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
