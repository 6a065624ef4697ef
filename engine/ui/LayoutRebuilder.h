#pragma once
// The layout pass over one tree: sizes and positions from every layout group and size fitter in
// it, then the positions of all elements. The UI runs it on a canvas before drawing when
// something in it changed (see MarkLayoutDirty); call it yourself when code needs the final
// rectangles right away (after filling a list, before scrolling to an item).
namespace eng {

class GameObject;
class RectTransform;

class LayoutRebuilder {
  public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Rebuilds the canvas `object` is in before the next frame is drawn.
    static void MarkLayoutForRebuild(const GameObject& object);
    // The object tree's listener (activation, parenting, components): the UI installs it.
    static void OnHierarchyChanged(GameObject& object);
};

}  // namespace eng
