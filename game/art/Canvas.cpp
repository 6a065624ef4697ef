/*
 * Rasterises distance-based shapes into a float buffer and converts it to 8-bit straight alpha at
 * the end. Painting calls visit the pixels near a shape through ForEach, turn the distance at each
 * centre into coverage and composite through Blend, while Erase scales the stored values down
 * instead. Each call lands over the earlier ones, so call order is layer order. A canvas built in
 * sizes-only mode has an empty buffer, and the painting calls then do nothing.
 */
#include "game/art/Canvas.h"

#include <algorithm>
#include <cmath>

namespace game::art {

namespace {

float SmoothStep01(float t) {
    // Flat at both ends, so a shadow built on it starts and stops without a visible line: 0.25
    // gives about 0.16, 0.5 gives 0.5.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Coverage of a pixel whose centre is `d` pixels from the edge (a one-pixel ramp).
float Coverage(float d) {
    // Distance is negative inside a shape: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace

// The buffer size is computed from width_ and height_, so those members must stay declared before
// px_. The mode is read once here, and a canvas keeps it after the scope ends.
Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      px_(sizesOnly() ? 0 : static_cast<size_t>(width_) * height_ * 4, 0.0f) {}

template <class F>
void Canvas::ForEach(const Box& box, F&& f) {
    // Besides saving work, this keeps the callbacks from indexing an empty buffer.
    if (px_.empty()) return;
    // One extra pixel on each side leaves room for the anti-aliased ramp, and the limits clip to
    // the canvas. A box wholly outside gives x0 > x1 or y0 > y1, so the loops do not run.
    int x0 = std::max(0, static_cast<int>(std::floor(box.minX - 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(box.minY - 1)));
    int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(box.maxX + 1)));
    int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(box.maxY + 1)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) f(x, y, Vec2{x + 0.5f, y + 0.5f});
    }
}

// Source-over compositing. The colour comes in straight and is premultiplied here:
// half-transparent white over opaque black stores 0.5 in each colour and 1 in alpha. There is no
// bounds check, so callers must clip x and y first.
void Canvas::Blend(int x, int y, Color c, float coverage) {
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    float keep = 1.0f - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
    if (!shape.valid()) return;
    ForEach(shape.bounds(), [&](int x, int y, Vec2 p) {
        float d = shape(p);
        float c = Coverage(d) * opacity;
        if (c > 0) Blend(x, y, paint(p, d), c);
    });
}

void Canvas::Stroke(const Shape& shape, float width, const Paint& paint, float opacity) {
    Fill(Outline(shape, width), paint, opacity);
}

void Canvas::Shadow(const Shape& shape, Vec2 offset, float blur, Color color) {
    if (!shape.valid()) return;
    // The floor keeps the division below away from zero.
    blur = std::max(blur, 0.5f);
    Shape moved = Translate(shape, offset);
    ForEach(moved.bounds().Expanded(blur), [&](int x, int y, Vec2 p) {
        // The fade is centred on the edge. With blur 4, a pixel 4 inside gets full strength, one
        // on the edge (4 / 8) gets half and one 4 outside gets none.
        float c = SmoothStep01((blur - moved(p)) / (2.0f * blur));
        if (c > 0) Blend(x, y, color, c);
    });
}

void Canvas::Glow(const Shape& shape, float radius, Color color) {
    if (!shape.valid()) return;
    radius = std::max(radius, 0.5f);
    ForEach(shape.bounds().Expanded(radius), [&](int x, int y, Vec2 p) {
        float d = shape(p);
        // Squared falloff outside, solid inside: with radius 10, a pixel 5 away gets 0.25.
        float c = d <= 0 ? 1.0f : std::pow(std::clamp(1.0f - d / radius, 0.0f, 1.0f), 2.0f);
        if (c > 0) Blend(x, y, color, c);
    });
}

void Canvas::InnerShade(const Shape& shape, float width, Color color) {
    if (!shape.valid()) return;
    width = std::max(width, 0.5f);
    ForEach(shape.bounds(), [&](int x, int y, Vec2 p) {
        float d = shape(p);
        float edge = Coverage(d);
        if (edge <= 0) return;
        // Strongest at the edge and gone `width` pixels inside: with width 10, a pixel 5 deep has
        // t = 0.5 and gets a quarter of the colour. `edge` keeps the outer rim anti-aliased.
        float t = std::clamp(1.0f + d / width, 0.0f, 1.0f);
        Blend(x, y, color, edge * t * t);
    });
}

void Canvas::Erase(const Shape& shape) {
    if (!shape.valid()) return;
    ForEach(shape.bounds(), [&](int x, int y, Vec2 p) {
        // Scaling all four premultiplied channels together lowers alpha without changing the
        // straight colour. Blend could not do this, since it never lowers alpha.
        float keep = 1.0f - Coverage(shape(p));
        float* px = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
        for (int i = 0; i < 4; ++i) px[i] *= keep;
    });
}

Color Canvas::Pixel(int x, int y) const {
    // Out-of-range coordinates count as clear, which lets ToImage read neighbours past the border
    // without checks of its own.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || px_.empty()) return Color::Clear();
    const float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    if (p[3] <= 1e-6f) return Color::Clear();
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Canvas::Draw(const Canvas& other, int ox, int oy, float opacity) {
    if (px_.empty() || other.px_.empty()) return;
    for (int y = 0; y < other.height_; ++y) {
        int ty = y + oy;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < other.width_; ++x) {
            int tx = x + ox;
            if (tx < 0 || tx >= width_) continue;
            Color c = other.Pixel(x, y);
            if (c.a > 0) Blend(tx, ty, c, opacity);
        }
    }
}

void Canvas::DrawImage(const eng::Image& image, Vec2 at, float scale, float opacity) {
    if (image.Empty() || scale <= 0 || !HasPixels(image)) return;
    // Premultiplied texel at integer coordinates (clamped to the picture).
    auto texel = [&image](int x, int y, float* out) {
        x = std::clamp(x, 0, image.width - 1);
        y = std::clamp(y, 0, image.height - 1);
        const uint8_t* p = image.At(x, y);
        float a = p[3] / 255.0f;
        out[0] = p[0] / 255.0f * a;
        out[1] = p[1] / 255.0f * a;
        out[2] = p[2] / 255.0f * a;
        out[3] = a;
    };
    Box box{at.x, at.y, at.x + image.width * scale, at.y + image.height * scale};
    ForEach(box, [&](int x, int y, Vec2 p) {
        // Maps the pixel centre to texel coordinates where whole numbers are texel centres. At
        // scale 2 from 0, pixel 0 gives 0.5 / 2 - 0.5 = -0.25; floor makes that texel -1, which
        // texel() clamps to 0.
        float u = (p.x - at.x) / scale - 0.5f, v = (p.y - at.y) / scale - 0.5f;
        if (u < -0.5f || v < -0.5f || u > image.width - 0.5f || v > image.height - 0.5f) return;
        int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        float fx = u - x0, fy = v - y0;
        float a[4], b[4], c[4], d[4], m[4];
        texel(x0, y0, a);
        texel(x0 + 1, y0, b);
        texel(x0, y0 + 1, c);
        texel(x0 + 1, y0 + 1, d);
        // Mixing premultiplied values keeps the colour of transparent texels out of the result;
        // Blend wants straight colour, hence the division by alpha below.
        for (int i = 0; i < 4; ++i) {
            float top = a[i] + (b[i] - a[i]) * fx, bottom = c[i] + (d[i] - c[i]) * fx;
            m[i] = top + (bottom - top) * fy;
        }
        if (m[3] <= 1e-4f) return;
        Blend(x, y, Color(m[0] / m[3], m[1] / m[3], m[2] / m[3], m[3]), opacity);
    });
}

eng::Image Canvas::ToImage() const {
    if (px_.empty()) {
        eng::Image sized;
        sized.width = width_;
        sized.height = height_;
        return sized;
    }
    eng::Image image(width_, height_);
    auto toByte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Color c = Pixel(x, y);
            uint8_t* out = image.At(x, y);
            out[3] = toByte(c.a);
            // Tests the rounded byte, so a faint alpha such as 0.001 counts as invisible too.
            if (out[3] == 0) {
                // Invisible pixels take their neighbours' colour so filtering at an edge does not
                // pull in black.
                float r = 0, g = 0, b = 0, w = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        Color n = Pixel(x + dx, y + dy);
                        if (n.a <= 0) continue;
                        r += n.r * n.a;
                        g += n.g * n.a;
                        b += n.b * n.a;
                        w += n.a;
                    }
                }
                // Neighbours are weighted by alpha, so the more solid ones decide the colour.
                // Alpha itself stays 0.
                if (w > 0)
                    c = {r / w, g / w, b / w, 0};
                else
                    c = Color::Clear();
            }
            out[0] = toByte(c.r);
            out[1] = toByte(c.g);
            out[2] = toByte(c.b);
        }
    }
    return image;
}

ArtImage Finish(const Canvas& canvas, float pixelsPerUnit, NineSlice border) {
    ArtImage out;
    out.image = canvas.ToImage();
    out.pixelsPerUnit = pixelsPerUnit;
    out.border = border;
    return out;
}

}  // namespace game::art
