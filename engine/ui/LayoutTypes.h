#pragma once
// The interfaces of the layout system. Elements report minimum, preferred and flexible sizes per
// axis; controllers (layout groups, size fitters) set sizes and positions from them. Before a
// frame is drawn when something changed, and on demand through LayoutRebuilder, a pass runs: all
// horizontal sizes first (bottom-up input, top-down placement), then all vertical ones, so wrapped
// text knows its width before its height is asked.
namespace eng {

class Component;

// Layouts are rebuilt before drawing only when something they depend on changed: the setters of
// sizes, texts and layout settings call this (as do activation, parenting and component changes),
// marking the canvas `component` sits in.
void MarkLayoutDirty(const Component& component);

// Reports sizes. A value below 0 means "no opinion". When several components of one object
// report, the highest layoutPriority wins and, within it, the largest value.
class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

// Places children (layout groups).
class ILayoutGroup {
  public:
    virtual ~ILayoutGroup() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Sizes its own object (content size fitters); runs before the object's layout group.
class ILayoutSelfController {
  public:
    virtual ~ILayoutSelfController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Where content sits inside a box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along an axis (horizontal: from the left; vertical: from the top).
inline float AlignmentOnAxis(TextAnchor anchor, int axis) {
    int i = static_cast<int>(anchor);
    return axis == 0 ? (i % 3) * 0.5f : (i / 3) * 0.5f;
}

}  // namespace eng
