#pragma once
// The game's screen: a fixed logical resolution that the window is letterboxed into, so layout and
// input never depend on the window's real size.
//
// Screen coordinates are logical pixels with the origin at the top-left corner and y pointing
// down (the convention of engine/input's touches and mouse). UI canvases work in "canvas space":
// the same pixels with the origin at the bottom-left and y pointing up; ToCanvasSpace converts.
//
// With a window, SDL reports the mouse in window points and fingers normalised to the window;
// FromWindowPoint maps a window point (a finger: normalised x and y times the window size) into
// screen pixels, undoing the letterbox. Points in the bars land outside 0..width / 0..height.
#include "engine/core/Math.h"

namespace eng {

class Screen {
  public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width() { return width_; }
    static int height() { return height_; }
    static Vec2 size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Size of the drawable area in real pixels (window size times the hi-DPI factor); equals
    // the logical size when headless.
    static int pixelWidth() { return pixelWidth_; }
    static int pixelHeight() { return pixelHeight_; }

    // A window point (SDL's window coordinates, top-left origin) to screen pixels.
    static Vec2 FromWindowPoint(Vec2 windowPoint);
    // Screen pixels to the window point they are shown at.
    static Vec2 ToWindowPoint(Vec2 screen);
    // Window size in points (the logical size when there is no window).
    static Vec2 windowSize() { return windowSize_; }
    // Screen pixels (y down) to canvas space (y up) and back; the mapping is its own inverse.
    static Vec2 ToCanvasSpace(Vec2 screen) { return {screen.x, height_ - screen.y}; }
    static Vec2 FromCanvasSpace(Vec2 canvas) { return {canvas.x, height_ - canvas.y}; }

    // Render module only (and tests that want another shape); sizes below 1 are ignored.
    static void SetLogicalSize(int width, int height);
    static void SetPixelSize(int width, int height);
    static void SetWindowSize(float width, float height);
    // Where the game area sits in a target of `targetSize` (scale and offset of the letterbox).
    static float LetterboxScale(Vec2 targetSize);
    static Vec2 LetterboxOffset(Vec2 targetSize);

  private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline int pixelWidth_ = kDefaultWidth;
    static inline int pixelHeight_ = kDefaultHeight;
    static inline Vec2 windowSize_{kDefaultWidth, kDefaultHeight};
};

}  // namespace eng
