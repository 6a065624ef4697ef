#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

bool Visible(const GameObject& object) {
    return object.activeSelf() && !object.IsDestroyPending();
}

template <class Fn>
void ForEachComponent(GameObject& object, Fn fn) {
    // By index: a callback may add components (a graphic adding its RectTransform), and this runs
    // for every node several times a frame, so no copy of the list.
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsDestroyPending() && c->enabled()) fn(c);
    }
}

// Children first: a group's sizes come from its children's.
void CalculateInput(Transform& t, int axis) {
    if (!Visible(t.gameObject())) return;
    for (Transform* child : t.children()) CalculateInput(*child, axis);
    ForEachComponent(t.gameObject(), [axis](Component* c) {
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) {
            if (axis == 0) {
                e->CalculateLayoutInputHorizontal();
            } else {
                e->CalculateLayoutInputVertical();
            }
        }
    });
}

// Parents first: children are placed inside their parent's final size.
void Control(Transform& t, int axis) {
    if (!Visible(t.gameObject())) return;
    ForEachComponent(t.gameObject(), [axis](Component* c) {
        if (auto* self = dynamic_cast<ILayoutSelfController*>(c)) {
            axis == 0 ? self->SetLayoutHorizontal() : self->SetLayoutVertical();
        }
    });
    ForEachComponent(t.gameObject(), [axis](Component* c) {
        if (auto* group = dynamic_cast<ILayoutGroup*>(c)) {
            axis == 0 ? group->SetLayoutHorizontal() : group->SetLayoutVertical();
        }
    });
    for (Transform* child : t.children()) Control(*child, axis);
}

void SyncTree(Transform& t) {
    if (!Visible(t.gameObject())) return;
    if (auto* rt = RectTransform::Of(&t)) rt->Sync();
    for (Transform* child : t.children()) SyncTree(*child);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Transform& t = root.transform();
    CalculateInput(t, 0);
    Control(t, 0);
    CalculateInput(t, 1);
    Control(t, 1);
    SyncTree(t);
}

}  // namespace eng
