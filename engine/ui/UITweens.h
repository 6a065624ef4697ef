#pragma once
// Tweens of the visual components: colours and fades of sprites, UI graphics and canvas groups,
// fill amounts, slider values, anchored positions, sizes and flexible layout sizes. Each tween has
// the component as its target (Tweens::Kill(&image) stops it) and dies with the component's
// object.
#include "engine/tween/Tweens.h"

namespace eng {

class SpriteRenderer;
class Graphic;
class CanvasGroup;
class UIImage;
class Slider;
class RectTransform;
class LayoutElement;

TweenHandle DoColor(SpriteRenderer& sprite, Color to, float duration);
TweenHandle DoFade(SpriteRenderer& sprite, float alpha, float duration);
TweenHandle DoColor(Graphic& graphic, Color to, float duration);
TweenHandle DoFade(Graphic& graphic, float alpha, float duration);
TweenHandle DoFade(CanvasGroup& group, float alpha, float duration);
TweenHandle DoFillAmount(UIImage& image, float to, float duration);
// Sets the value (notifying listeners) on every step.
TweenHandle DoValue(Slider& slider, float to, float duration);
TweenHandle DoAnchorPos(RectTransform& rect, Vec2 to, float duration);
TweenHandle DoAnchorPosX(RectTransform& rect, float to, float duration);
TweenHandle DoAnchorPosY(RectTransform& rect, float to, float duration);
TweenHandle DoSizeDelta(RectTransform& rect, Vec2 to, float duration);
// x: flexible width, y: flexible height.
TweenHandle DoFlexibleSize(LayoutElement& element, Vec2 to, float duration);

}  // namespace eng
