/*
 * Works out a UI element's rectangle from its parent's and keeps the Transform's local position in
 * step with it. Setters follow one order: Adopt takes in a move made straight on the Transform,
 * the field changes, then Changed writes the position back and, for a size change, goes on to the
 * children. The written fields hold the last write, so Adopt can tell an outside move from its
 * own. Nothing is cached: rect() climbs the parent chain on each call.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/UINode.h"

namespace eng {
namespace {
// The tolerance keeps rounding noise from being taken for a move of the Transform, and spares
// writes for differences that small.
bool Near(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f &&
           std::fabs(a.z - b.z) < 1e-4f;
}
float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
}  // namespace

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    GameObject* object =
        GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
    if (parent) object->setLayer(parent->gameObject().layer());
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const Transform* transform) {
    if (!transform) return nullptr;
    RectTransform* rect = UINode::Of(transform->gameObject()).rect;
    return rect && !rect->IsDestroyPending() ? rect : nullptr;
}

RectTransform* RectTransform::parentRect() const {
    return Of(transform().parent());
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Canvas* c = UINode::Of(t->gameObject()).canvas;
        if (c && !c->IsDestroyPending()) return c;
    }
    return nullptr;
}

// Runs from the first Adopt, so a Transform placed before then keeps its position: the anchored
// position is derived from it, not the other way round.
void RectTransform::EnsureInit() const {
    if (initialized_) return;
    initialized_ = true;
    // Whatever the Transform holds now becomes the anchored position.
    writtenParent_ = transform().parent();
    writtenReference_ = AnchorReference();
    writtenLocal_ = transform().localPosition();
    anchoredPosition_ = Vec2(writtenLocal_) - writtenReference_;
}

void RectTransform::Adopt() const {
    EnsureInit();
    const Transform& t = transform();
    // Under a new parent the old reference means nothing, so it is measured again while the local
    // position stays as it is.
    if (t.parent() != writtenParent_) {
        writtenParent_ = t.parent();
        writtenReference_ = AnchorReference();
        writtenLocal_ = t.localPosition();
        anchoredPosition_ = Vec2(writtenLocal_) - writtenReference_;
        return;
    }
    Vec3 local = t.localPosition();
    // Uses the reference of the last write, because a fresh one would mix a parent's resize into
    // the move. With reference 50 and local x moved from 60 to 80, the anchored x goes from 10 to
    // 30; Write applies the new reference later.
    if (!Near(local, writtenLocal_)) {
        anchoredPosition_ = Vec2(local) - writtenReference_;
        writtenLocal_ = local;
    }
}

// The point in the parent's space that the pivot is measured from, lying the pivot's fraction of
// the way between the anchors. With anchors 0 and 1, pivot 0.5 and a parent spanning -200 to 200,
// it is 0. Without a parent rectangle it is the origin.
Vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = parentRect();
    if (!parent) return {};
    Rect pr = parent->rect();
    Vec2 a{math::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
           math::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::Write() {
    Vec2 reference = AnchorReference();
    Vec3 local = transform().localPosition();
    Vec3 wanted{reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, local.z};
    if (!Near(wanted, local)) transform().setLocalPosition(wanted);
    writtenParent_ = transform().parent();
    writtenReference_ = reference;
    writtenLocal_ = wanted;
}

void RectTransform::Sync() {
    Adopt();
    Write();
}

// Goes down only through children with a RectTransform. An element directly below a plain
// Transform has no parent rectangle, so a size change up here leaves its reference alone.
void RectTransform::SyncChildren() {
    for (Transform* child : transform().children()) {
        if (RectTransform* rt = Of(child)) {
            rt->Sync();
            rt->SyncChildren();
        }
    }
}

void RectTransform::Changed(bool sizeChanged) {
    Write();
    if (!sizeChanged) return;  // where an element sits changes no one's layout
    SyncChildren();
    MarkLayoutDirty(*this);
}

Vec2 RectTransform::anchoredPosition() const {
    Adopt();
    return anchoredPosition_;
}

void RectTransform::setAnchorMin(Vec2 v) {
    Adopt();
    anchorMin_ = v;
    Changed(true);
}

void RectTransform::setAnchorMax(Vec2 v) {
    Adopt();
    anchorMax_ = v;
    Changed(true);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    Adopt();
    anchorMin_ = min;
    anchorMax_ = max;
    Changed(true);
}

void RectTransform::setPivot(Vec2 v) {
    Adopt();
    pivot_ = v;
    Changed(true);
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    Adopt();
    anchoredPosition_ = v;
    Changed(false);
}

void RectTransform::setSizeDelta(Vec2 v) {
    Adopt();
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Changed(true);
}

void RectTransform::StretchToParent() {
    Adopt();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    Changed(true);
}

Vec2 RectTransform::offsetMin() const {
    Vec2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 offset = v - offsetMin();
    Adopt();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vec2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
    Changed(true);
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    Adopt();
    sizeDelta_ += offset;
    anchoredPosition_ += Vec2{offset.x * pivot_.x, offset.y * pivot_.y};
    Changed(true);
}

// A parent 400 wide, anchors 0 to 1 and a size delta of -20 give w = 380, and pivot 0.5 puts the
// left edge at -190. Without a parent rectangle the size is just sizeDelta_.
Rect RectTransform::rect() const {
    Vec2 parentSize;
    if (RectTransform* parent = parentRect()) parentSize = parent->rect().size();
    float w = parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    int a = static_cast<int>(axis);
    Vec2 parentSize;
    if (RectTransform* parent = parentRect()) parentSize = parent->rect().size();
    Vec2 delta = sizeDelta_;
    // Solves the size formula of rect() for the delta: 300 wide in a parent of 400 with anchors
    // 0.25 and 0.75 needs 300 - 200 = 100.
    SetAxis(delta, a, size - Axis(parentSize, a) * (Axis(anchorMax_, a) - Axis(anchorMin_, a)));
    setSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    Adopt();
    int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    SetAxis(anchorMin_, axis, anchor);
    SetAxis(anchorMax_, axis, anchor);
    SetAxis(sizeDelta_, axis, size);
    float p = Axis(pivot_, axis);
    // The position is the pivot's, so the part of the size between it and the edge counts too:
    // inset 10, size 100 and pivot 0.5 give 60 from the left edge, -60 from the right.
    SetAxis(anchoredPosition_, axis, fromEnd ? -inset - size * (1 - p) : inset + size * p);
    Changed(true);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::worldRect() const {
    return Rect::Bounding(GetWorldCorners());
}

Vec2 RectTransform::WorldToLocal(Vec3 world) const {
    // Onto the element's own plane first, so a tilted world canvas still hits right.
    Vec3 local = transform().InverseTransformPoint(world);
    return {local.x, local.y};
}

bool RectTransform::ContainsWorldPoint(Vec3 world) const {
    return rect().Contains(WorldToLocal(world));
}

}  // namespace eng
