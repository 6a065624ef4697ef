/*
 * Builds sprites and turns their pixel rectangle into world units and texture coordinates. Both
 * factories end in the constructor, which repairs odd input instead of rejecting it. The rectangle
 * is clipped to the texture before the borders are clamped, because they are limited by what is
 * left of it.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Create(const Image& image, float pixelsPerUnit, Vec2 pivot,
                                       SpriteBorder border, std::string name) {
    // The size is read back from the texture because a mismatched pixel buffer turns it into an
    // empty picture. The name is copied here since the sprite still takes it below.
    auto texture = Texture::FromImage(image, name);
    Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return std::make_shared<Sprite>(std::move(texture), rect, pixelsPerUnit, pivot, border,
                                    std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, float pixelsPerUnit,
                                       Vec2 pivot, SpriteBorder border, std::string name) {
    if (!texture) {
        Log::Error(fmt::format("Sprite '{}': no texture", name));
        texture = Texture::FromImage(Image(), name);
    }
    return std::make_shared<Sprite>(std::move(texture), rect, pixelsPerUnit, pivot, border,
                                    std::move(name));
}

Sprite::Sprite(TexturePtr texture, Rect rect, float pixelsPerUnit, Vec2 pivot, SpriteBorder border,
               std::string name)
    : texture_(std::move(texture)),
      pixelsPerUnit_(pixelsPerUnit),
      pivot_(pivot),
      border_(border),
      name_(std::move(name)) {
    // Written as a negation so that NaN is caught as well as zero and negatives; size() divides by
    // this value.
    if (!(pixelsPerUnit_ > 0)) {
        Log::Warning(fmt::format("Sprite '{}': pixels per unit must be positive; using {}", name_,
                                 kDefaultPixelsPerUnit));
        pixelsPerUnit_ = kDefaultPixelsPerUnit;
    }
    Rect whole(0, 0, static_cast<float>(texture_ ? texture_->width() : 0),
               static_cast<float>(texture_ ? texture_->height() : 0));
    rect_ = rect.Intersect(whole);
    border_.left = std::clamp(border_.left, 0.0f, rect_.width);
    // Left wins over right, as bottom does over top: on a 10 pixel wide rectangle, left 8 and
    // right 5 become 8 and 2.
    border_.right = std::clamp(border_.right, 0.0f, rect_.width - border_.left);
    border_.bottom = std::clamp(border_.bottom, 0.0f, rect_.height);
    border_.top = std::clamp(border_.top, 0.0f, rect_.height - border_.bottom);
}

Rect Sprite::bounds() const {
    // 200x100 pixels at 100 per unit with a centred pivot give {-1, -0.5, 2, 1}.
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect Sprite::uvRect() const {
    float tw = texture_ && texture_->width() > 0 ? static_cast<float>(texture_->width()) : 1.0f;
    float th = texture_ && texture_->height() > 0 ? static_cast<float>(texture_->height()) : 1.0f;
    return {rect_.x / tw, rect_.y / th, rect_.width / tw, rect_.height / th};
}

}  // namespace eng
