/*
 * Animates a short caption from elapsed time and draws it as one textured rectangle. Show stores
 * the text and style and fixes the starting point; Step advances the clock and places the object,
 * and Draw reads the current scale and alpha from the same clock. The rasterised text is kept
 * between frames, so popping and fading alter only the rectangle and its tint.
 */
#include "engine/render/FloatingText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SpareStrings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/TextLayout.h"

namespace eng {

FloatingText* FloatingText::Spawn(Vec3 position, std::string text, const FloatingTextStyle& style) {
    GameObject* object = GameObject::Create("FloatingText");
    // Must precede Show, which reads the position as the starting point.
    object->transform().setPosition(position);
    auto* floating = object->AddComponent<FloatingText>();
    floating->Show(std::move(text), style);
    return floating;
}

// Captions are made per sinking: their storage goes to the next one.
FloatingText::~FloatingText() {
    spare_strings::Give(std::move(text_));
}

void FloatingText::Show(std::string text, const FloatingTextStyle& style) {
    text_ = std::move(text);
    style_ = style;
    // The lower limit keeps the divisions by lifetime in currentRise and currentAlpha away from
    // zero.
    style_.lifetime = std::max(0.05f, style_.lifetime);
    setSortingLayerName(style_.sortingLayer);
    setSortingOrder(style_.sortingOrder);
    elapsed_ = 0;
    Vec3 p = transform().position();
    if (style_.jitter > 0) p.x += Random::Range(-style_.jitter, style_.jitter);
    // Only recorded here; the object itself moves to the jittered point at the next Step.
    origin_ = p;
    placed_ = true;
}

float FloatingText::currentRise() const {
    float t = math::Clamp01(elapsed_ / style_.lifetime);
    // Halfway through the lifetime this is 0.75 of the rise: 0.825 units for a rise of 1.1.
    return style_.rise * (1 - (1 - t) * (1 - t));  // fast at first, easing out
}

float FloatingText::currentScale() const {
    // Also keeps a popTime of zero from reaching the division below.
    if (style_.popTime <= 0 || elapsed_ >= style_.popTime) return 1;
    return math::Lerp(style_.popScale, 1, elapsed_ / style_.popTime);
}

float FloatingText::currentAlpha() const {
    float t = math::Clamp01(elapsed_ / style_.lifetime);
    // A fadeFrom of 1 or more always returns here, so the fade range below is never empty.
    if (t <= style_.fadeFrom) return 1;
    return 1 - math::InverseLerp(style_.fadeFrom, 1, t);
}

void FloatingText::Step(float seconds) {
    // Covers a component added without a call to Show, which then starts from its current text and
    // style.
    if (!placed_) Show(text_, style_);
    elapsed_ += std::max(0.0f, seconds);
    // Computed from origin_ rather than added up, so a position set from elsewhere is overwritten
    // at the next step.
    transform().setPosition(origin_ + Vec3{0, currentRise(), 0});
    if (finished() && style_.destroyWhenDone) World::Destroy(&gameObject());
}

void FloatingText::Update() {
    Step(style_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void FloatingText::Draw(RenderContext& context) {
    if (text_.empty() || finished()) return;
    // Rasterise at the size it appears on screen, again only when that size changes noticeably.
    int px = std::max(4, static_cast<int>(std::lround(style_.fontSize * context.pixelsPerUnit)));
    // The tolerance is an eighth of the rasterised size in whole pixels: a texture made at 40 is
    // kept up to 45 and redone at 46. Below 8 it is zero, so any change of size redoes it.
    if (!texture_ || rasterText_ != text_ || std::abs(px - rasterSize_) > rasterSize_ / 8) {
        TextSettings settings;
        settings.fontSize = static_cast<float>(px);
        settings.bold = style_.bold;
        settings.wrap = false;
        settings.richText = true;
        settings.alignH = TextAlignH::Center;
        settings.outlineWidth = style_.outlineFraction * px;
        settings.outlineColor = style_.outlineColor;
        settings.color = style_.color;
        TextLayout layout = TextLayout::Build(text_, settings, 0);
        baked_ = layout.hasOwnColors();
        Image image = layout.Rasterize(settings, baked_);
        if (texture_) {
            texture_->Update(std::move(image));
        } else {
            texture_ = Texture::FromImage(std::move(image), "floating-text");
        }
        rasterSize_ = px;
        rasterText_ = text_;
    }
    if (texture_->width() <= 0) return;
    // Stretches the kept texture to the size wanted now: one made at 40 and needed at 44 is drawn
    // at 1.1 times its size, before the pop scale.
    float scale = currentScale() * static_cast<float>(px) / rasterSize_;
    Vec2 c = context.ToScreen(transform().position());
    float hw = texture_->width() * 0.5f * scale, hh = texture_->height() * 0.5f * scale;
    // Colours baked into the pixels are not tinted a second time.
    Color tint =
        (baked_ ? Color::White() : style_.color).WithAlpha(style_.color.a * currentAlpha());
    context.list.AddRect({c.x - hw, c.y - hh, 2 * hw, 2 * hh}, context.Faded(tint), texture_.get());
}

}  // namespace eng
