#pragma once
// A drawable part of a texture: which pixels, how many of them make one world unit, and the pivot
// the sprite is placed and rotated around.
//
//   auto hull = Sprite::Create(image);                 // whole image, 100 px per unit, centred
//   auto icon = Sprite::Create(image, 256, {0.5f, 0});  // pivot at the bottom centre
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace eng {

// Nine-slice borders in texture pixels (the edges that keep their size when a UI image stretches).
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
  public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    // A new texture holding `image`, wholly used by the sprite.
    static std::shared_ptr<Sprite> Create(const Image& image,
                                          float pixelsPerUnit = kDefaultPixelsPerUnit,
                                          Vec2 pivot = {0.5f, 0.5f}, SpriteBorder border = {},
                                          std::string name = {});
    // A part of an existing texture (an atlas). `rect` is in texture pixels, origin top-left;
    // it is clipped to the texture.
    static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect,
                                          float pixelsPerUnit = kDefaultPixelsPerUnit,
                                          Vec2 pivot = {0.5f, 0.5f}, SpriteBorder border = {},
                                          std::string name = {});

    Sprite(TexturePtr texture, Rect rect, float pixelsPerUnit, Vec2 pivot, SpriteBorder border,
           std::string name);

    const TexturePtr& texture() const { return texture_; }
    // Pixels of the texture this sprite shows (origin top-left).
    const Rect& rect() const { return rect_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Normalised, from the bottom-left corner: (0.5, 0.5) is the centre.
    Vec2 pivot() const { return pivot_; }
    const SpriteBorder& border() const { return border_; }
    const std::string& name() const { return name_; }

    // Size in world units at scale 1.
    Vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // Local bounds around the pivot in world units (y up).
    Rect bounds() const;
    // Texture coordinates (0..1) of the sprite's corners.
    Rect uvRect() const;

  private:
    TexturePtr texture_;
    Rect rect_;
    float pixelsPerUnit_;
    Vec2 pivot_;
    SpriteBorder border_;
    std::string name_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace eng
