#pragma once
// The layout pass over one tree: sizes and positions from every layout group and size fitter in
// it, then the positions of all elements. The UI runs it on every canvas each frame before
// drawing; call it yourself when code needs the final rectangles right away (after filling a
// list, before scrolling to an item).
namespace eng {

class RectTransform;

class LayoutRebuilder {
  public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace eng
