/*
 * Each function builds a tween from a getter, a setter, an end value and a duration, then passes
 * it through Bind. The lambdas hold the component by reference and go through its public setters,
 * so clamping, notifications and other setter effects happen on each step as they would for a
 * direct call.
 */
#include "engine/ui/UITweens.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"

namespace eng {
namespace {

// The target is the component, so tweens can be killed per component; the link is its game object,
// which bounds the tween's life. Every tween here must pass through this, since its lambdas refer
// to the component without owning it.
TweenHandle Bind(TweenHandle h, Component& c) {
    return h.SetTarget(&c).SetLink(Ref<Object>(&c.gameObject()));
}

}  // namespace

TweenHandle DoColor(SpriteRenderer& s, Color to, float d) {
    return Bind(Tweens::To([&s] { return s.color(); }, [&s](Color c) { s.setColor(c); }, to, d), s);
}

// Animates the alpha as a single float, so a fade carries no target for the other channels.
TweenHandle DoFade(SpriteRenderer& s, float alpha, float d) {
    return Bind(
        Tweens::To([&s] { return s.color().a; }, [&s](float a) { s.setAlpha(a); }, alpha, d), s);
}

TweenHandle DoColor(Graphic& g, Color to, float d) {
    return Bind(Tweens::To([&g] { return g.color(); }, [&g](Color c) { g.setColor(c); }, to, d), g);
}

TweenHandle DoFade(Graphic& g, float alpha, float d) {
    return Bind(
        Tweens::To([&g] { return g.color().a; }, [&g](float a) { g.setAlpha(a); }, alpha, d), g);
}

TweenHandle DoFade(CanvasGroup& g, float alpha, float d) {
    return Bind(Tweens::To([&g] { return g.alpha(); }, [&g](float a) { g.setAlpha(a); }, alpha, d),
                g);
}

// The end is clamped because the setter clamps too. Going linearly from 0 to an unclamped 2, the
// bar would be full at half the duration and then stand still.
TweenHandle DoFillAmount(UIImage& image, float to, float d) {
    return Bind(Tweens::To([&image] { return image.fillAmount(); },
                           [&image](float v) { image.setFillAmount(v); }, math::Clamp01(to), d),
                image);
}

// The end value is passed on as given; any limiting is left to the slider's setter.
TweenHandle DoValue(Slider& slider, float to, float d) {
    return Bind(Tweens::To([&slider] { return slider.value(); },
                           [&slider](float v) { slider.setValue(v); }, to, d),
                slider);
}

TweenHandle DoAnchorPos(RectTransform& r, Vec2 to, float d) {
    return Bind(Tweens::To([&r] { return r.anchoredPosition(); },
                           [&r](Vec2 v) { r.setAnchoredPosition(v); }, to, d),
                r);
}

// Reads the whole position again on each step and replaces only x, so a y tween or a direct move
// in y can run at the same time. DoAnchorPos writes both axes and would overwrite such changes.
TweenHandle DoAnchorPosX(RectTransform& r, float to, float d) {
    return Bind(Tweens::To([&r] { return r.anchoredPosition().x; },
                           [&r](float v) {
                               Vec2 p = r.anchoredPosition();
                               p.x = v;
                               r.setAnchoredPosition(p);
                           },
                           to, d),
                r);
}

// The counterpart for y: x is taken fresh on each step and written back unchanged.
TweenHandle DoAnchorPosY(RectTransform& r, float to, float d) {
    return Bind(Tweens::To([&r] { return r.anchoredPosition().y; },
                           [&r](float v) {
                               Vec2 p = r.anchoredPosition();
                               p.y = v;
                               r.setAnchoredPosition(p);
                           },
                           to, d),
                r);
}

TweenHandle DoSizeDelta(RectTransform& r, Vec2 to, float d) {
    return Bind(
        Tweens::To([&r] { return r.sizeDelta(); }, [&r](Vec2 v) { r.setSizeDelta(v); }, to, d), r);
}

// Packs two separate floats into one Vec2 so they share a single tween and stay in step. Both are
// written each time; to animate one, pass the other's current value.
TweenHandle DoFlexibleSize(LayoutElement& e, Vec2 to, float d) {
    return Bind(Tweens::To(
                    [&e] {
                        return Vec2{e.flexibleWidth(), e.flexibleHeight()};
                    },
                    [&e](Vec2 v) {
                        e.setFlexibleWidth(v.x);
                        e.setFlexibleHeight(v.y);
                    },
                    to, d),
                e);
}

}  // namespace eng
