#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UINode.h"

namespace eng {
namespace {

// Changes made by a rebuild itself are what it is there to make: they mark nothing.
int g_rebuilding = 0;

bool Visible(const GameObject& object) {
    return object.activeSelf() && !object.IsDestroyPending();
}

// Children first: a group's sizes come from its children's.
void CalculateInput(Transform& t, int axis) {
    GameObject& object = t.gameObject();
    if (!Visible(object)) return;
    for (Transform* child : t.children()) CalculateInput(*child, axis);
    UINode& node = UINode::Of(object);
    // By index: a callback may add components (the lists refresh in place).
    for (size_t i = 0; i < node.elements.size(); ++i) {
        const auto& e = node.elements[i];
        if (!e.live()) continue;
        if (axis == 0) {
            e.part->CalculateLayoutInputHorizontal();
        } else {
            e.part->CalculateLayoutInputVertical();
        }
    }
}

// Parents first: children are placed inside their parent's final size.
void Control(Transform& t, int axis) {
    GameObject& object = t.gameObject();
    if (!Visible(object)) return;
    UINode& node = UINode::Of(object);
    for (size_t i = 0; i < node.selfControllers.size(); ++i) {
        const auto& self = node.selfControllers[i];
        if (!self.live()) continue;
        axis == 0 ? self.part->SetLayoutHorizontal() : self.part->SetLayoutVertical();
    }
    for (size_t i = 0; i < node.layoutGroups.size(); ++i) {
        const auto& group = node.layoutGroups[i];
        if (!group.live()) continue;
        axis == 0 ? group.part->SetLayoutHorizontal() : group.part->SetLayoutVertical();
    }
    for (Transform* child : t.children()) Control(*child, axis);
}

void SyncTree(Transform& t) {
    if (!Visible(t.gameObject())) return;
    if (RectTransform* rt = RectTransform::Of(&t)) rt->Sync();
    for (Transform* child : t.children()) SyncTree(*child);
}

// The root canvas above (or on) `object`, or null.
Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        Canvas* c = UINode::Of(t->gameObject()).canvas;
        if (c && !c->IsDestroyPending()) root = c;
    }
    return root;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Transform& t = root.transform();
    ++g_rebuilding;
    CalculateInput(t, 0);
    Control(t, 0);
    CalculateInput(t, 1);
    Control(t, 1);
    SyncTree(t);
    --g_rebuilding;
}

void LayoutRebuilder::MarkLayoutForRebuild(const GameObject& object) {
    if (g_rebuilding) return;
    if (Canvas* canvas = RootCanvasOf(object)) canvas->MarkLayoutDirty();
}

namespace {

bool HasRect(const GameObject& object) {
    // An object is given its node once it is known to be an element; before that, the component
    // just added tells (RectTransform's arrival is what makes one).
    if (object.extension()) return UINode::Of(object).rect != nullptr;
    const auto& components = object.components();
    return !components.empty() && dynamic_cast<RectTransform*>(components.back().get());
}

}  // namespace

void LayoutRebuilder::OnHierarchyChanged(GameObject& object) {
    if (g_rebuilding) return;
    // Only UI elements (or plain objects right under one) are laid out: the world's own
    // objects cost a check here and nothing else.
    if (!HasRect(object)) {
        const Transform* parent = object.transform().parent();
        if (!parent || !HasRect(parent->gameObject())) return;
    }
    MarkLayoutForRebuild(object);
}

void MarkLayoutDirty(const Component& component) {
    LayoutRebuilder::MarkLayoutForRebuild(component.gameObject());
}

}  // namespace eng
