#pragma once
// The root of a UI tree. Screen-space canvases cover the screen (their units are screen pixels,
// scaled from a reference resolution) and draw over the world, ordered by `sortingOrder`;
// world-space canvases sit in the scene like sprites (health bars over ships) and sort among
// them by sorting layer and order. Inside a canvas, elements draw in hierarchy order: parents
// before children, siblings first to last. A nested canvas with `overrideSorting` draws (and
// takes taps) by its own sorting order.
//
//   auto* root = GameObject::Create("HUD");
//   auto* canvas = root->AddComponent<Canvas>();
//   canvas->setSortingOrder(10);
//   auto* button = RectTransform::Create("Play", &canvas->rectTransform());
//   button->setSizeDelta({400, 140});
//   auto* image = button->gameObject().AddComponent<UIImage>();
//   button->gameObject().AddComponent<Button>()->onClick.Add([] { ... });
#include <optional>
#include <vector>

#include "engine/render/RendererComponent.h"
#include "engine/ui/RectTransform.h"

namespace eng {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public CanvasRoot {
  public:
    Canvas();
    ~Canvas() override;

    CanvasRenderMode renderMode() const { return renderMode_; }
    void setRenderMode(CanvasRenderMode mode) {
        renderMode_ = mode;
        MarkLayoutDirty();
    }
    bool isWorldSpace() const override { return renderMode_ == CanvasRenderMode::WorldSpace; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool o) { overrideSorting_ = o; }

    // Screen-space scaling: the canvas is laid out at the reference resolution and scaled to
    // the screen, matching width (0), height (1) or a blend.
    Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vec2 r);
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) {
        match_ = math::Clamp01(m);
        MarkLayoutDirty();
    }
    // Screen pixels per canvas unit (screen-space canvases).
    float scaleFactor() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Drawn on its own: a root canvas, or a nested one with overrideSorting.
    bool drawsSeparately() const;
    RectTransform& rectTransform();

    // Where a screen point lies in this canvas's world (canvas space for screen-space
    // canvases); empty when a world-space canvas has no camera to look through.
    std::optional<Vec3> ScreenToCanvasWorld(Vec2 screen) const;
    // Real pixels per canvas unit as drawn (for crisp text).
    float pixelScale() const;

    // Fits a screen-space root canvas to the screen.
    void UpdateRootRect();
    // The world pass draws root world-space canvases through this.
    void Draw(RenderContext& context) override;

    static const std::vector<Canvas*>& All() { return canvases_; }

    // Something in this canvas's tree changed its layout: it is laid out again before drawing.
    void MarkLayoutDirty() { layoutDirty_ = 2; }
    // Whether to lay out now; a change is laid out on two frames in a row, so layouts that
    // read what the previous pass wrote settle as they did when every frame was laid out.
    bool TakeLayoutDirty() {
        if (layoutDirty_ == 0) return false;
        --layoutDirty_;
        return true;
    }

  protected:
    void Awake() override;

  private:
    // What fitting to the screen reads, as it stood after the last fit.
    struct Fit {
        int width, height;
        Vec2 reference;
        float match;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta;
        uint64_t transformVersion;
        bool operator==(const Fit&) const = default;
    };
    Fit CurrentFit(const RectTransform& rt) const;

    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    std::optional<Fit> fit_;
    bool overrideSorting_ = false;
    Vec2 referenceResolution_{1080, 1920};
    float match_ = 0.5f;
    int layoutDirty_ = 2;
    static inline std::vector<Canvas*> canvases_;
};

}  // namespace eng
