/*
 * Holds the logical, pixel and window sizes as shared state and maps points between window and
 * logical pixels with one letterbox scale and a centring offset.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace eng {

void Screen::SetLogicalSize(int width, int height) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
}

void Screen::SetPixelSize(int width, int height) {
    if (width < 1 || height < 1) return;
    pixelWidth_ = width;
    pixelHeight_ = height;
}

void Screen::SetWindowSize(float width, float height) {
    // The negated test refuses NaN too.
    if (!(width > 0) || !(height > 0)) return;
    windowSize_ = {width, height};
}

float Screen::LetterboxScale(Vec2 target) {
    if (!(target.x > 0) || !(target.y > 0)) return 1;
    // The tighter axis wins, so the whole game area fits: 1080x1920 in a 1000x960 target gives
    // 0.5, and LetterboxOffset then leaves 230 on either side.
    return std::min(target.x / width_, target.y / height_);
}

Vec2 Screen::LetterboxOffset(Vec2 target) {
    float s = LetterboxScale(target);
    return {(target.x - width_ * s) * 0.5f, (target.y - height_ * s) * 0.5f};
}

Vec2 Screen::FromWindowPoint(Vec2 p) {
    float s = LetterboxScale(windowSize_);
    Vec2 o = LetterboxOffset(windowSize_);
    return {(p.x - o.x) / s, (p.y - o.y) / s};
}

Vec2 Screen::ToWindowPoint(Vec2 screen) {
    float s = LetterboxScale(windowSize_);
    Vec2 o = LetterboxOffset(windowSize_);
    return {screen.x * s + o.x, screen.y * s + o.y};
}

}  // namespace eng
