#pragma once
// Position, rotation and scale of a GameObject, relative to its parent, and the object hierarchy.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Pool.h"

namespace eng {

class Transform : public Component {
  public:
    using ChildList = std::vector<Transform*, pool::Allocator<Transform*>>;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::Euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::Euler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    void Translate(Vec3 delta) { setPosition(position() + delta); }
    void Rotate(Vec3 eulerDegrees) { setLocalRotation(localRotation_ * Quat::Euler(eulerDegrees)); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as editors do.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const ChildList& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view childName) const;  // direct children, "a/b" paths allowed
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Bumped on every change of this transform or an ancestor's, so others can cache poses.
    uint64_t version() const { return parent_ ? ChainVersion() : version_; }
    // The newest version of any transform: while it stays the same, no transform changed.
    static uint64_t latestVersion() { return latestVersion_; }

  private:
    friend class GameObject;
    friend class World;
    void Touch();
    uint64_t ChainVersion() const;  // the newest of this one's and its ancestors'
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    ChildList children_;
    uint64_t version_ = 1;
    static inline uint64_t latestVersion_ = 1;
};

}  // namespace eng
