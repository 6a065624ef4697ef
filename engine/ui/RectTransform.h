#pragma once
// The rectangle of a UI element, placed relative to its parent's rectangle. It sits next to the
// object's Transform and drives its local position: the pivot lands at the anchor reference point
// plus `anchoredPosition`, so rotation and scale still come from the Transform and nested
// elements compose as usual. Moving the Transform directly (a position tween, re-parenting) is
// picked up: the anchored position follows.
//
// Sizes: with anchors together (anchorMin == anchorMax) `sizeDelta` is the size; with anchors
// apart the rectangle stretches with the parent and `sizeDelta` is added to the anchors' span.
// Units are canvas units (screen pixels at scale 1), y up.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace eng {

class Canvas;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Component {
  public:
    // A new object with a RectTransform under `parent` (which may be null).
    static RectTransform* Create(std::string name, RectTransform* parent = nullptr);
    // The RectTransform on the object of `transform`, or null.
    static RectTransform* Of(const Transform* transform);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v);
    // Stretches over the whole parent (anchors 0..1, no size delta, centred).
    void StretchToParent();
    // Offsets of the corners from their anchors (as in editors' Left/Bottom and Right/Top).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    // The rectangle in its own space, relative to the pivot.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Keeps the anchors and sets the size along one axis.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Puts both anchors of the axis on a parent edge, `inset` from it, with `size`.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Corners in world space (canvas space for screen canvases): bottom-left, top-left,
    // top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    // Axis-aligned bounds of the world corners.
    Rect worldRect() const;
    // A world-space point in this element's local space, relative to the pivot.
    Vec2 WorldToLocal(Vec3 world) const;
    bool ContainsWorldPoint(Vec3 world) const;

    RectTransform* parentRect() const;
    Canvas* canvas() const;  // nearest canvas above (or on) this object

    // Writes the Transform's local position from the anchors (after adopting any direct move
    // of the Transform); the layout pass runs it for every element.
    void Sync();
    // Sync of every element below, after this one's size changed.
    void SyncChildren();

  private:
    void EnsureInit() const;
    void Adopt() const;
    Vec2 AnchorReference() const;
    void Write();
    void Changed(bool sizeChanged);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    // What was last written into the Transform, to notice direct moves of it.
    mutable bool initialized_ = false;
    mutable Vec3 writtenLocal_{};
    mutable Vec2 writtenReference_{};
    mutable const Transform* writtenParent_ = nullptr;
};

}  // namespace eng
