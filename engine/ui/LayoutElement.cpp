/*
 * Answers what size an object wants on an axis by asking the live layout components on it. The
 * size queries share one selection routine and differ in the getter they pass, with axis 0 meaning
 * width and any other value height.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UINode.h"

namespace eng {
namespace {

// The highest priority wins, then the largest value. Priority 0 saying 120 and priority 1 saying
// 80 gives 80; a second priority 1 saying 90 gives 90. With no opinions the result is 0.
template <class Getter>
float Property(const RectTransform& rect, Getter get) {
    float value = 0;
    int best = -1000000;
    const UINode& node = UINode::Of(rect.gameObject());
    for (const auto& e : node.elements) {
        if (!e.live()) continue;
        const ILayoutElement* element = e.part;
        float v = get(*element);
        // Skipped before priorities are compared, so an unset value does not hide one of lower
        // priority.
        if (v < 0) continue;
        int priority = element->layoutPriority();
        if (priority > best) {
            best = priority;
            value = v;
        } else if (priority == best && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.minWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred =
        axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.preferredWidth(); })
                  : Property(rect, [](const ILayoutElement& e) { return e.preferredHeight(); });
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (LayoutElement* e : UINode::Of(rect.gameObject()).layoutElements) {
        // One enabled element asking to be ignored is enough.
        if (!e->IsDestroyPending() && e->enabled() && e->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace eng
