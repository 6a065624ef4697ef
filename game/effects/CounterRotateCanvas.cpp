/*
 * Sets this object's world angles each LateUpdate to the negated world angles of parentReference,
 * with 0 on axes that are switched off. Start fills an empty reference from the transform's own
 * parent, unless autoFindParent is off.
 */
#include "game/effects/CounterRotateCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

void CounterRotateCanvas::Start() {
    if (!autoFindParent || parentReference) return;
    if (eng::Transform* parent = transform().parent()) {
        parentReference = parent;
    } else {
        eng::Log::Warning("[CounterRotateCanvas] No se encontró objeto padre para " + name());
    }
}

void CounterRotateCanvas::LateUpdate() {
    eng::Transform* parent = parentReference.Get();
    // Without a reference the rotation is left untouched.
    if (!parent) return;
    const eng::Vec3 p = parent->eulerAngles();
    transform().setEulerAngles(
        {counterRotateX ? -p.x : 0.0f, counterRotateY ? -p.y : 0.0f, counterRotateZ ? -p.z : 0.0f});
}

}  // namespace game
