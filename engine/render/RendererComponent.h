#pragma once
// Base of everything drawn in the world: sprites, lines, trails, particles, floating text. The
// renderer draws them by sorting layer, then sorting order, then depth (farther first), then age.
// A renderer somewhere under a UI canvas is drawn by that canvas instead, in the canvas's space.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderContext.h"

namespace eng {

class RendererComponent : public Component {
  public:
    RendererComponent();
    ~RendererComponent() override;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void setSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // Creation order, the last tie-break of the draw order.
    uint64_t serial() const { return serial_; }

    // Adds this renderer's shapes to the context's list.
    virtual void Draw(RenderContext& context) = 0;
    // Depth used for sorting (the object's world z by default).
    virtual float SortDepth() const;

    // Every live renderer (enabled or not), in creation order.
    static const std::vector<RendererComponent*>& All() { return all_; }

  private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    uint64_t serial_;
    static inline std::vector<RendererComponent*> all_;
    static inline uint64_t nextSerial_ = 0;
};

// The root of a UI hierarchy (the UI module's Canvas). The world pass never draws renderers below
// a canvas; it draws a root canvas itself when that canvas lives in world space (health bars over
// ships), sorted among the sprites. Screen-space canvases are drawn by the UI pass on top.
class CanvasRoot : public RendererComponent {
  public:
    virtual bool isWorldSpace() const = 0;
};

}  // namespace eng
