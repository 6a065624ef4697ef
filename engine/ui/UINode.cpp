/*
 * Sorts one object's components into typed lists and hands the same lists out until its components
 * change. Of keeps the node in the object's extension slot, makes it on first use and compares
 * versions; on a mismatch Refresh rebuilds every list in one walk. Disabled and dying components
 * are listed too, so readers must test for them at the moment of use.
 */
#include "engine/ui/UINode.h"

#include "engine/render/RendererComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/RectTransform.h"

namespace eng {

UINode& UINode::Of(const GameObject& object) {
    auto* node = static_cast<UINode*>(object.extension());
    if (!node) {
        auto made = std::make_unique<UINode>();
        node = made.get();
        object.setExtension(std::move(made));
    }
    // A new node holds version ~0u, so its first call normally mismatches and fills the lists.
    if (node->version != object.componentsVersion()) node->Refresh(object);
    return *node;
}

void UINode::Refresh(const GameObject& object) {
    version = object.componentsVersion();
    rect = nullptr;
    canvas = nullptr;
    mask = nullptr;
    groups.clear();
    elements.clear();
    selfControllers.clear();
    layoutGroups.clear();
    layoutElements.clear();
    graphics.clear();
    drawables.clear();
    // The first of each single kind counts, as GetComponent would find it.
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        if (!rect) rect = dynamic_cast<RectTransform*>(c);
        if (auto* found = dynamic_cast<Canvas*>(c); found && !canvas) canvas = found;
        if (auto* found = dynamic_cast<RectMask2D*>(c); found && !mask) mask = found;
        if (auto* group = dynamic_cast<CanvasGroup*>(c)) groups.push_back(group);
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) elements.push_back({c, e});
        if (auto* s = dynamic_cast<ILayoutSelfController*>(c)) selfControllers.push_back({c, s});
        if (auto* g = dynamic_cast<ILayoutGroup*>(c)) layoutGroups.push_back({c, g});
        if (auto* le = dynamic_cast<LayoutElement*>(c)) layoutElements.push_back(le);
        // A component that is both a graphic and a renderer is listed once, as a graphic, so it
        // cannot draw twice.
        if (auto* graphic = dynamic_cast<Graphic*>(c)) {
            graphics.push_back(graphic);
            drawables.push_back({c, graphic, nullptr});
        } else if (auto* r = dynamic_cast<RendererComponent*>(c)) {
            // DrawNode calls Draw on whatever renderer is listed here, so canvas roots must stay
            // out.
            if (!dynamic_cast<CanvasRoot*>(r)) drawables.push_back({c, nullptr, r});
        }
    }
}

}  // namespace eng
