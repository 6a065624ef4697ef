/*
 * Stores each pose relative to the parent and works out world values by walking up the parent
 * chain. World setters convert into the parent's space and go through the local setters, which
 * stamp a new version for pose caches. Reparenting and reordering edit the parent's child list and
 * notify the GameObject.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

// Stamps come from one counter shared by all transforms, so versions of different transforms can
// be compared.
void Transform::Touch() {
    version_ = ++latestVersion_;
}

// With own version 5 and a parent at 9 the result is 9, so moving a parent needs no walk over its
// children.
uint64_t Transform::ChainVersion() const {
    uint64_t v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    return v;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    Touch();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

// Scales, rotates, then translates into the parent's space, and repeats upwards to the root.
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = localPosition_ + localRotation_ * Vec3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes the outermost ancestor first, then this transform's steps in reverse. An axis with zero
// scale yields 0 instead of dividing.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 v = localRotation_.Inverse() * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat q) {
    setLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the walks up the parent chain endless, so it is refused before anything
    // changes.
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Warning("Transform::SetParent: a transform cannot become its own descendant");
            return;
        }
    }
    // Read before relinking, since these values depend on the old parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = gameObject().activeInHierarchy();
    gameObject().NotifyHierarchyChanged();  // where it leaves
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    gameObject().RefreshActiveInHierarchy();
    gameObject().NotifyHierarchyChanged();  // where it arrives
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local 3; a zero parent scale keeps the
        // world value.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        setLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)});
    }
    // Without worldPositionStays no setter has run, yet the world pose may differ, so the version
    // must still advance.
    Touch();
    bool nowActive = gameObject().activeInHierarchy();
    // Runs last, once links and pose are settled.
    if (wasActive != nowActive) gameObject().PropagateActivation(nowActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

// Takes the first child matching each path part; an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after removal: the last of three siblings asks for 3 and gets 2, the end of the
    // shortened list.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    gameObject().NotifyHierarchyChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace eng
