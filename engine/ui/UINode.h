#pragma once
// What the UI needs to know about one object's components, cached next to the object and
// refreshed only when its component list changes: the layout, drawing and tap passes read these
// lists instead of casting every component of every node every frame.
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutElement;
class ILayoutGroup;
class ILayoutSelfController;
class LayoutElement;
class RectMask2D;
class RectTransform;
class RendererComponent;

// A component seen through one of the UI's interfaces (the component, for enabled and pending
// checks, and the interface).
template <class I>
struct UIPart {
    Component* component;
    I* part;
    bool live() const { return !component->IsDestroyPending() && component->enabled(); }
};

struct UINode : ObjectExtension {
    uint32_t version = ~0u;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    RectMask2D* mask = nullptr;
    std::vector<CanvasGroup*> groups;
    std::vector<UIPart<ILayoutElement>> elements;
    std::vector<UIPart<ILayoutSelfController>> selfControllers;
    std::vector<UIPart<ILayoutGroup>> layoutGroups;
    std::vector<LayoutElement*> layoutElements;
    std::vector<Graphic*> graphics;
    // Graphics and other renderers (not canvases) in component order, as they draw.
    struct Drawable {
        Component* component;
        Graphic* graphic;
        RendererComponent* renderer;
    };
    std::vector<Drawable> drawables;

    // The node of `object`, made or refreshed when its components changed. Index the lists
    // (callbacks may add components, which refreshes them in place).
    static UINode& Of(const GameObject& object);

  private:
    void Refresh(const GameObject& object);
};

}  // namespace eng
