#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace eng {
namespace {

int g_passId = 0;
int g_inputHook = 0;

bool Live(const Component& c) {
    return !c.IsDestroyPending() && c.isActiveAndEnabled();
}

bool SeparateNested(const GameObject& object) {
    auto* c = object.GetComponent<Canvas>();
    return c && c->enabled() && !c->isRootCanvas() && c->overrideSorting();
}

void DrawNode(Transform& t, RenderContext& ctx, UIDrawContext& ui, float alpha, bool isRoot) {
    GameObject& object = t.gameObject();
    if (!object.activeSelf() || object.IsDestroyPending()) return;
    if (!isRoot && SeparateNested(object)) return;
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
    }
    if (alpha <= 0.001f) return;
    bool masked = false;
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (auto* rt = RectTransform::Of(&t)) {
            ctx.list.PushClip(ui.ScreenBounds(t, rt->rect()));
            masked = true;
        }
    }
    float saved = ctx.alpha;
    ctx.alpha = alpha;
    for (const auto& component : object.components()) {
        if (component->IsDestroyPending() || !component->enabled()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            graphic->Populate(ui);
        } else if (auto* r = dynamic_cast<RendererComponent*>(component.get())) {
            if (!dynamic_cast<CanvasRoot*>(r)) r->Draw(ctx);
        }
    }
    // Copy: drawing never reparents, but a child list can grow while a label measures.
    auto children = t.children();
    for (Transform* child : children) DrawNode(*child, ctx, ui, alpha, false);
    ctx.alpha = saved;
    if (masked) ctx.list.PopClip();
}

void CollectGraphics(Transform& t, std::vector<Graphic*>& out, bool isRoot) {
    GameObject& object = t.gameObject();
    if (!object.activeSelf() || object.IsDestroyPending()) return;
    if (!isRoot && SeparateNested(object)) return;
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->enabled()) out.push_back(g);
    }
    for (Transform* child : t.children()) CollectGraphics(*child, out, false);
}

// Inside every mask between the graphic and its canvas.
bool InsideMasks(const Graphic& g, Vec3 point, const Canvas& canvas) {
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
            if (auto* rt = RectTransform::Of(t); rt && !rt->ContainsWorldPoint(point)) return false;
        }
        if (&object == &canvas.gameObject()) break;
    }
    return true;
}

std::vector<Canvas*> OverlayCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Canvas::All()) {
        if (!Live(*c) || !c->drawsSeparately()) continue;
        if (c->rootCanvas()->isWorldSpace()) continue;
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->serial() < b->serial();
    });
    return out;
}

}  // namespace

void UISystem::EnsureRenderPass() {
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
    EventSystem::Reset();
}

void UISystem::Prepare() {
    // Copy: layout callbacks may create canvases.
    auto canvases = Canvas::All();
    for (Canvas* canvas : canvases) {
        if (!Live(*canvas) || !canvas->isRootCanvas()) continue;
        canvas->UpdateRootRect();
        LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
    }
}

void UISystem::DrawCanvas(Canvas& canvas, RenderContext& context) {
    UIDrawContext ui{context, canvas.pixelScale()};
    float alpha = context.alpha;
    if (!canvas.isRootCanvas()) {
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

std::vector<Canvas*> UISystem::RaycastOrder() {
    std::vector<Canvas*> order = OverlayCanvases();
    std::reverse(order.begin(), order.end());
    std::vector<Canvas*> world;
    for (Canvas* c : Canvas::All()) {
        if (Live(*c) && c->isRootCanvas() && c->isWorldSpace()) world.push_back(c);
    }
    std::stable_sort(world.begin(), world.end(), [](Canvas* a, Canvas* b) {
        int la = SortingLayers::Order(a->sortingLayerName());
        int lb = SortingLayers::Order(b->sortingLayerName());
        if (la != lb) return la > lb;
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() > b->sortingOrder();
        return a->serial() > b->serial();
    });
    order.insert(order.end(), world.begin(), world.end());
    return order;
}

std::vector<Graphic*> UISystem::GraphicsOf(Canvas& canvas) {
    std::vector<Graphic*> out;
    CollectGraphics(canvas.transform(), out, true);
    return out;
}

std::optional<UIHit> UISystem::Raycast(Vec2 screen) {
    for (Canvas* canvas : RaycastOrder()) {
        auto point = canvas->ScreenToCanvasWorld(screen);
        if (!point) continue;
        std::vector<Graphic*> graphics = GraphicsOf(*canvas);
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
