#pragma once
// What a renderer component needs to draw itself: the list to add to and how its positions map
// to screen pixels. World renderers get the main camera's mapping; renderers under a UI canvas
// get canvas space (pixels, y up) and the canvas group's alpha.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

namespace eng {

struct RenderContext {
    DrawList& list;
    Vec2 center;          // the world point at the middle of the screen
    float pixelsPerUnit;  // screen pixels per unit of the space being drawn
    Vec2 screenSize;
    float alpha = 1;  // multiplies every colour's alpha
    bool canvasSpace = false;

    Vec2 ToScreen(Vec3 p) const {
        return {screenSize.x * 0.5f + (p.x - center.x) * pixelsPerUnit,
                screenSize.y * 0.5f - (p.y - center.y) * pixelsPerUnit};
    }
    // The visible part of the drawn space, for culling.
    Rect visibleRect() const {
        float hw = screenSize.x * 0.5f / pixelsPerUnit, hh = screenSize.y * 0.5f / pixelsPerUnit;
        return {center.x - hw, center.y - hh, 2 * hw, 2 * hh};
    }
    Color Faded(Color c) const { return c.WithAlpha(c.a * alpha); }
};

}  // namespace eng
