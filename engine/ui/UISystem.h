#pragma once
// The UI's frame work: before drawing, every canvas is fitted to the screen and laid out when it
// changed; then screen-space canvases are drawn over the world by sorting order. Also answers
// which element a screen point hits. Install() also runs the EventSystem in the frame's input
// stage; call it after the input module's own input-stage hook so the UI sees this frame's touches.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"

namespace eng {

class Canvas;
class Graphic;
class GameObject;

struct UIHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class UISystem {
  public:
    // Render pass plus the EventSystem input hook; calling it again (a new runtime) re-adds the
    // hook rather than doubling it.
    static void Install();
    static void Uninstall();
    // Only the render pass (canvases add it on creation).
    static void EnsureRenderPass();

    // Fits every root canvas to the screen and lays out the ones whose layout changed (run
    // each frame by the render pass, also headless).
    static void Prepare();
    // Draws the screen-space canvases into `list`.
    static void DrawOverlay(DrawList& list);
    // Draws one canvas tree with `context` (canvas space or world).
    static void DrawCanvas(Canvas& canvas, RenderContext& context);

    // The top-most element hit by a screen point: canvases by sorting order (screen space
    // first, then world space), within a canvas the last drawn first. Elements under a group
    // that does not block raycasts, outside a mask, or without raycastTarget are skipped.
    static std::optional<UIHit> Raycast(Vec2 screen);
    // Canvases in tap order (top first).
    static std::vector<Canvas*> RaycastOrder();
    // Graphics of one canvas tree in draw order (active and enabled ones).
    static std::vector<Graphic*> GraphicsOf(Canvas& canvas);
};

}  // namespace eng
