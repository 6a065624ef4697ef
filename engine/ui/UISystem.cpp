/*
 * Runs the UI's share of a frame and answers hit tests. The render pass calls Prepare, which fits
 * root canvases and rebuilds dirty layouts, and DrawOverlay, which walks each overlay canvas tree
 * depth first. Raycast collects graphics in that same depth-first order and reads them backwards,
 * so what is drawn last is hit first; the two walks must skip the same subtrees to stay in step.
 * Both read component lists through UINode. Canvas order and the raycast lists live in static
 * buffers that the next call overwrites.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/StableSort.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UINode.h"

namespace eng {
namespace {

// Zero means not registered, for both ids.
int g_passId = 0;
int g_inputHook = 0;

bool Live(const Component& c) {
    return !c.IsDestroyPending() && c.isActiveAndEnabled();
}

// Looks only at the component's own flag and accepts null. The tree walks have already turned back
// at inactive objects, whereas Live, used on the flat canvas list, must ask about the object as
// well.
bool Enabled(const Component* c) {
    return c && !c->IsDestroyPending() && c->enabled();
}

// A nested canvas that overrides sorting is cut out of its parent's walk, so that it takes its own
// place in the canvas order. Walks that start at such a canvas pass isRoot to get past this test.
bool SeparateNested(const UINode& node) {
    const Canvas* c = node.canvas;
    return Enabled(c) && !c->isRootCanvas() && c->overrideSorting();
}

void DrawNode(Transform& t, RenderContext& ctx, UIDrawContext& ui, float alpha, bool isRoot) {
    GameObject& object = t.gameObject();
    if (!object.activeSelf() || object.IsDestroyPending()) return;
    UINode& node = UINode::Of(object);
    if (!isRoot && SeparateNested(node)) return;
    for (CanvasGroup* group : node.groups) {
        if (!Enabled(group)) continue;
        // Groups multiply down the tree: 0.5 inherited and a group of 0.4 give 0.2. A group that
        // ignores its parents restarts from its own 0.4.
        alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
    }
    // Leaves before the clip and the context alpha are touched, so there is nothing to undo.
    if (alpha <= 0.001f) return;
    bool masked = false;
    if (Enabled(node.mask)) {
        if (auto* rt = RectTransform::Of(&t)) {
            // The clip covers this node's own drawables and all its children. The masked flag, not
            // the mask's later state, decides on the pop, so pushes and pops stay paired even if
            // drawing disables the mask.
            ctx.list.PushClip(ui.ScreenBounds(t, rt->rect()));
            masked = true;
        }
    }
    float saved = ctx.alpha;
    ctx.alpha = alpha;
    // By index: a graphic may add a component while it draws (the list refreshes in place).
    for (size_t i = 0; i < node.drawables.size(); ++i) {
        // Copied rather than referenced, because a refresh during Populate may reallocate the
        // list.
        const UINode::Drawable d = node.drawables[i];
        if (!Enabled(d.component)) continue;
        if (d.graphic) {
            d.graphic->Populate(ui);
        } else {
            d.renderer->Draw(ctx);
        }
    }
    // By index: drawing never reparents, but a child list can grow while a label measures.
    const auto& children = t.children();
    for (size_t i = 0; i < children.size(); ++i) DrawNode(*children[i], ctx, ui, alpha, false);
    // Siblings share this context, so the alpha must be put back before returning.
    ctx.alpha = saved;
    if (masked) ctx.list.PopClip();
}

// Appends parents before children and earlier siblings before later ones, as DrawNode paints them.
// It never clears the list; that is up to the caller.
void CollectGraphics(Transform& t, std::vector<Graphic*>& out, bool isRoot) {
    GameObject& object = t.gameObject();
    if (!object.activeSelf() || object.IsDestroyPending()) return;
    const UINode& node = UINode::Of(object);
    if (!isRoot && SeparateNested(node)) return;
    for (Graphic* g : node.graphics) {
        if (Enabled(g)) out.push_back(g);
    }
    for (Transform* child : t.children()) CollectGraphics(*child, out, false);
}

// Inside every mask between the graphic and its canvas.
bool InsideMasks(const Graphic& g, Vec3 point, const Canvas& canvas) {
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        if (Enabled(UINode::Of(object).mask)) {
            if (auto* rt = RectTransform::Of(t); rt && !rt->ContainsWorldPoint(point)) return false;
        }
        // Tested after the mask check, so a mask on the canvas object itself still counts while
        // those above it do not.
        if (&object == &canvas.gameObject()) break;
    }
    return true;
}

// The drawing order of the screen canvases, in a buffer kept across frames.
const std::vector<Canvas*>& OverlayCanvases() {
    static std::vector<Canvas*> out;
    out.clear();
    for (Canvas* c : Canvas::All()) {
        if (!Live(*c) || !c->drawsSeparately()) continue;
        if (c->rootCanvas()->isWorldSpace()) continue;
        out.push_back(c);
    }
    // Lowest order first, so higher canvases paint over it. Equal orders fall back to the serial
    // number, which keeps the result independent of the order of Canvas::All().
    eng::StableSort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->serial() < b->serial();
    });
    return out;
}

}  // namespace

void UISystem::EnsureRenderPass() {
    // Set before the early return, so each call puts the listener back even when the pass already
    // exists.
    GameObject::SetHierarchyListener(&LayoutRebuilder::OnHierarchyChanged);
    if (g_passId) return;
    g_passId = Renderer::AddPass(
        100, [] { Prepare(); }, [](DrawList& list) { DrawOverlay(list); });
}

void UISystem::Install() {
    EnsureRenderPass();
    // Hook ids are never reused, so dropping the old one is safe even after the frame loop
    // cleared its hooks (a new runtime); the UI then runs exactly once per frame.
    if (g_inputHook) FrameLoop::RemoveHook(g_inputHook);
    g_inputHook = FrameLoop::AddHook(FrameStage::Input, [] { EventSystem::Process(); });
}

void UISystem::Uninstall() {
    if (g_passId) Renderer::RemovePass(g_passId);
    if (g_inputHook) FrameLoop::RemoveHook(g_inputHook);
    g_passId = 0;
    g_inputHook = 0;
    GameObject::SetHierarchyListener(nullptr);
    EventSystem::Reset();
}

void UISystem::Prepare() {
    // By index: layout callbacks may create canvases (they are appended).
    const std::vector<Canvas*>& canvases = Canvas::All();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* canvas = canvases[i];
        if (!Live(*canvas) || !canvas->isRootCanvas()) continue;
        canvas->UpdateRootRect();  // marks the layout when the screen changed
        if (canvas->TakeLayoutDirty()) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
        }
    }
}

void UISystem::DrawCanvas(Canvas& canvas, RenderContext& context) {
    UIDrawContext ui{context, canvas.pixelScale()};
    float alpha = context.alpha;
    if (!canvas.isRootCanvas()) {
        // The walk starts at this canvas and would miss the groups above it, so their combined
        // alpha is multiplied in first. Groups on the canvas object itself are left to DrawNode;
        // adding them here would apply them twice.
        alpha *= CanvasGroup::Combined(canvas.transform().parent()->gameObject()).alpha;
    }
    DrawNode(canvas.transform(), context, ui, alpha, true);
}

void UISystem::DrawOverlay(DrawList& list) {
    Vec2 screen = Screen::size();
    for (Canvas* canvas : OverlayCanvases()) {
        RenderContext context{list, screen * 0.5f, 1.0f, screen};
        context.canvasSpace = true;
        DrawCanvas(*canvas, context);
    }
}

namespace {

// Into kept lists: a tap raycasts every canvas.
void FillRaycastOrder(std::vector<Canvas*>& order) {
    static std::vector<Canvas*> world;
    const std::vector<Canvas*>& overlay = OverlayCanvases();
    // The overlay list runs bottom to top for drawing; a tap needs the top canvas first.
    order.assign(overlay.rbegin(), overlay.rend());
    world.clear();
    for (Canvas* c : Canvas::All()) {
        if (Live(*c) && c->isRootCanvas() && c->isWorldSpace()) world.push_back(c);
    }
    // Each comparison is reversed against the overlay sort, so the front canvas leads: sorting
    // layer first, then order, then serial. With equal layers, order 5 comes before order 2.
    eng::StableSort(world.begin(), world.end(), [](Canvas* a, Canvas* b) {
        int la = SortingLayers::Order(a->sortingLayerName());
        int lb = SortingLayers::Order(b->sortingLayerName());
        if (la != lb) return la > lb;
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() > b->sortingOrder();
        return a->serial() > b->serial();
    });
    order.insert(order.end(), world.begin(), world.end());
}

}  // namespace

std::vector<Canvas*> UISystem::RaycastOrder() {
    std::vector<Canvas*> order;
    FillRaycastOrder(order);
    return order;
}

std::vector<Graphic*> UISystem::GraphicsOf(Canvas& canvas) {
    std::vector<Graphic*> out;
    CollectGraphics(canvas.transform(), out, true);
    return out;
}

std::optional<UIHit> UISystem::Raycast(Vec2 screen) {
    static std::vector<Canvas*> order;
    static std::vector<Graphic*> graphics;
    FillRaycastOrder(order);
    for (Canvas* canvas : order) {
        auto point = canvas->ScreenToCanvasWorld(screen);
        if (!point) continue;
        graphics.clear();
        CollectGraphics(canvas->transform(), graphics, true);
        // A graphic that fails a test is passed over, not treated as a blocker, so one beneath it
        // can still take the hit. The flag and rectangle tests come first and spare most graphics
        // the climb through parents in InsideMasks.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            if (!g->raycastTarget()) continue;
            const RectTransform* rt = g->rectTransformIfAny();
            if (!rt || !rt->ContainsWorldPoint(*point)) continue;
            if (!CanvasGroup::Combined(g->gameObject()).blocksRaycasts) continue;
            if (!InsideMasks(*g, *point, *canvas)) continue;
            return UIHit{g, canvas};
        }
    }
    return std::nullopt;
}

}  // namespace eng
