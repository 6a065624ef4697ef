/*
 * Measures a string, optionally fits its size to the rectangle, and draws it as one textured quad.
 * Measuring works in canvas units through LayoutAt, while Populate builds a second layout at
 * screen scale for the pixels and divides by that scale when placing the quad. The fitted size,
 * the last layout and the texture are each cached with the inputs they were made from, and are
 * rebuilt when a comparison fails. Anything new that affects the result must therefore be part of
 * those comparisons.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace eng {

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    MarkLayoutDirty(*this);
}

void Text::setAutoSize(bool on, float minSize, float maxSize) {
    autoSize_ = on;
    // Swapped bounds collapse to the smaller one: (40, 20) gives 20..20. The lower bound is at
    // least 1, and the upper is never below it.
    autoMin_ = std::max(1.0f, std::min(minSize, maxSize));
    autoMax_ = std::max(autoMin_, maxSize);
    MarkLayoutDirty(*this);
}

TextSettings Text::Settings(float size) const {
    TextSettings s;
    s.fontSize = size;
    s.bold = bold_;
    s.italic = italic_;
    s.color = color();
    float h = AlignmentOnAxis(alignment_, 0);
    s.alignH = h == 0 ? TextAlignH::Left : (h == 1 ? TextAlignH::Right : TextAlignH::Center);
    s.wrap = wrap_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.outlineWidth = 0;  // outline only changes pixels, never the layout
    return s;
}

// Only one layout is kept, so the returned reference shows different contents after a later call
// with another size or width. Use it before asking for the next one.
const TextLayout& Text::LayoutAt(float size, float maxWidth) const {
    TextSettings s = Settings(size);
    s.color = Color::White();  // colour does not change the layout
    if (!layoutValid_ || !(s == layoutSettings_) || maxWidth != layoutWidth_ ||
        text_ != layoutText_) {
        layout_ = TextLayout::Build(text_, s, maxWidth);
        layoutSettings_ = s;
        layoutWidth_ = maxWidth;
        layoutText_ = text_;
        layoutValid_ = true;
    }
    return layout_;
}

float Text::effectiveFontSize() const {
    if (!autoSize_) return fontSize_;
    const RectTransform* rt = rectTransformIfAny();
    if (!rt) return fontSize_;
    Rect r = rt->rect();
    if (r.Empty()) return autoMin_;
    // Fitting takes several layouts; do it again only when something it depends on changed.
    TextSettings key = Settings(0);
    key.color = Color::White();
    Vec2 bounds{autoMin_, autoMax_};
    // The result starts at -1, which forces the first fit.
    if (autoResult_ > 0 && autoText_ == text_ && autoBox_ == r.size() && key == autoSettings_ &&
        autoBounds_ == bounds) {
        return autoResult_;
    }
    autoText_ = text_;
    autoBox_ = r.size();
    autoSettings_ = key;
    autoBounds_ = bounds;
    autoResult_ = Fit(r);
    return autoResult_;
}

float Text::Fit(const Rect& r) const {
    auto fits = [&](float size) {
        // Trial layouts are built directly instead of through LayoutAt, so the search does not
        // displace the cached layout. The half unit of slack below absorbs small measuring
        // differences.
        TextLayout l = TextLayout::Build(text_, Settings(size), wrap_ ? r.width : 0);
        return l.width() <= r.width + 0.5f && l.height() <= r.height + 0.5f;
    };
    // Largest whole size that fits, by bisection.
    int lo = static_cast<int>(std::floor(autoMin_)), hi = static_cast<int>(std::floor(autoMax_));
    // When even the lower bound is too large it is returned anyway, and the text overflows.
    if (!fits(static_cast<float>(lo))) return static_cast<float>(lo);
    while (lo < hi) {
        // Rounding up keeps mid above lo, so `lo = mid` always advances; with 18..19, rounding
        // down would repeat 18 forever. From 18..72 the first trial is 45, leaving 45..72 or
        // 18..44.
        int mid = (lo + hi + 1) / 2;
        if (fits(static_cast<float>(mid))) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return static_cast<float>(lo);
}

const TextLayout& Text::Layout(float maxWidth) const {
    return LayoutAt(effectiveFontSize(), maxWidth);
}

float Text::preferredWidth() const {
    return LayoutAt(effectiveFontSize(), 0).width();
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransformIfAny();
    float width = (wrap_ && rt) ? rt->rect().width : 0;
    return LayoutAt(effectiveFontSize(), width).height();
}

int Text::lineCount() const {
    const RectTransform* rt = rectTransformIfAny();
    return Layout(wrap_ && rt ? rt->rect().width : 0).lineCount();
}

void Text::Populate(UIDrawContext& context) {
    if (text_.empty()) return;
    Rect r = rectTransform().rect();
    float size = effectiveFontSize();
    // A wrap width of 0 means no wrapping, so a rectangle without width still wraps at 1.
    float wrapWidth = wrap_ ? std::max(1.0f, r.width) : 0;
    // Raster at the size the text has on screen, so it stays sharp on scaled canvases.
    float scale = std::max(0.05f, context.pixelScale);
    TextSettings raster = Settings(size * scale);
    raster.outlineWidth = outlineWidth_ * scale;
    raster.outlineColor = outlineColor_;
    float rasterWrap = wrapWidth * scale;
    const TextLayout& layout = LayoutAt(size, wrapWidth);
    bool bake = layout.hasOwnColors();
    // Without colours of its own the text is rastered white and tinted when drawn, so a colour
    // change needs no new pixels. Otherwise the colours are baked in and the tint carries only
    // alpha.
    if (!bake) raster.color = Color::White();
    raster.color.a = 1;  // alpha is applied when drawing
    if (!texture_ || !(raster == rasterSettings_) || rasterText_ != text_ ||
        rasterWidth_ != rasterWrap || rasterBaked_ != bake) {
        TextLayout scaled = TextLayout::Build(text_, raster, rasterWrap);
        Image image = scaled.Rasterize(raster, bake);
        rasterHeight_ = std::ceil(scaled.height());
        if (texture_) {
            texture_->Update(std::move(image));
        } else {
            texture_ = Texture::FromImage(std::move(image), "text");
        }
        rasterSettings_ = raster;
        rasterText_ = text_;
        rasterWidth_ = rasterWrap;
        rasterBaked_ = bake;
    }
    if (texture_->width() <= 0) return;
    // The block in canvas units, aligned in the rectangle; the outline pads it on every side.
    float w = texture_->width() / scale, h = texture_->height() / scale;
    // The padding is worked out in pixels and brought back to canvas units: an outline of 2 at
    // scale 1.5 is 3 pixels, so 2 units.
    float pad =
        raster.outlineWidth > 0 ? std::max(1.0f, std::round(raster.outlineWidth)) / scale : 0;
    float blockW = w - 2 * pad, blockH = std::min(h - 2 * pad, rasterHeight_ / scale);
    // The free space is shared out by the alignment factor: a 120 wide block in a width of 200
    // starts 40 in when centred. Stepping back by the padding aligns the letters rather than the
    // outline.
    float x = r.xMin() + (r.width - blockW) * AlignmentOnAxis(alignment_, 0) - pad;
    float top = r.yMax() - (r.height - blockH) * AlignmentOnAxis(alignment_, 1) + pad;
    auto map = context.MapOf(transform());
    Color tint = bake ? Color::White().WithAlpha(color().a) : color();
    tint = context.render.Faded(tint * this->tint());
    context.render.list.AddQuad(
        texture_.get(), {map(x, top), map(x + w, top), map(x + w, top - h), map(x, top - h)},
        {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}, tint);
}

}  // namespace eng
