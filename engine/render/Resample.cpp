#include "engine/render/detail/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::detail {
namespace {

// Which source samples make one result sample along an axis, and how much each counts.
struct Taps {
    std::vector<int> first;      // per result sample
    std::vector<int> count;      // per result sample
    std::vector<float> weights;  // `count` of them per result sample, in order
    std::vector<int> offset;     // where a result sample's weights start
};

Taps MakeTaps(int from, int to) {
    Taps taps;
    taps.first.resize(to);
    taps.count.resize(to);
    taps.offset.resize(to);
    const float scale = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        taps.offset[i] = static_cast<int>(taps.weights.size());
        if (scale > 1) {
            // Shrinking: the exact share of every source pixel under this result pixel.
            float lo = i * scale, hi = (i + 1) * scale;
            int a = static_cast<int>(std::floor(lo));
            int b = std::min(from, static_cast<int>(std::ceil(hi)));
            taps.first[i] = a;
            for (int s = a; s < b; ++s) {
                float cover = std::min(hi, s + 1.0f) - std::max(lo, static_cast<float>(s));
                taps.weights.push_back(cover / scale);
            }
            taps.count[i] = b - a;
        } else {
            // Growing (or the same size): between the two nearest source pixel centres.
            float centre = (i + 0.5f) * scale - 0.5f;
            int a = static_cast<int>(std::floor(centre));
            float f = centre - a;
            int lo = std::clamp(a, 0, from - 1), hi = std::clamp(a + 1, 0, from - 1);
            taps.first[i] = lo;
            if (lo == hi || f <= 0) {
                taps.weights.push_back(1);
                taps.count[i] = 1;
            } else {
                taps.weights.insert(taps.weights.end(), {1 - f, f});
                taps.count[i] = 2;
            }
        }
    }
    return taps;
}

}  // namespace

Image Resample(const Image& source, PixelRect part, Orientation o, int width, int height,
               bool swapRedBlue) {
    int x0 = std::clamp(part.x, 0, source.width), y0 = std::clamp(part.y, 0, source.height);
    int x1 = std::clamp(part.x + part.w, 0, source.width);
    int y1 = std::clamp(part.y + part.h, 0, source.height);
    if (x1 <= x0 || y1 <= y0 || width <= 0 || height <= 0) return Image();
    const int sw = x1 - x0, sh = y1 - y0;
    if (!o.transpose && !o.flipAlongWidth && !o.flipAlongHeight && width == sw && height == sh) {
        // Its own size (text rasterised at its size on screen): premultiplied, nothing else.
        Image out(width, height);
        for (int y = 0; y < sh; ++y) {
            const uint8_t* p = source.At(x0, y0 + y);
            uint8_t* d = out.At(0, y);
            for (int x = 0; x < sw; ++x, p += 4, d += 4) {
                const uint32_t a = p[3];
                const auto r = static_cast<uint8_t>((p[0] * a + 127) / 255);
                const auto b = static_cast<uint8_t>((p[2] * a + 127) / 255);
                d[0] = swapRedBlue ? b : r;
                d[1] = static_cast<uint8_t>((p[1] * a + 127) / 255);
                d[2] = swapRedBlue ? r : b;
                d[3] = static_cast<uint8_t>(a);
            }
        }
        return out;
    }
    // The part turned and mirrored into the result's orientation, premultiplied.
    const int ow = o.transpose ? sh : sw, oh = o.transpose ? sw : sh;
    std::vector<float> turned(static_cast<size_t>(ow) * oh * 4);
    for (int y = 0; y < oh; ++y) {
        for (int x = 0; x < ow; ++x) {
            int along = o.flipAlongWidth ? ow - 1 - x : x;
            int across = o.flipAlongHeight ? oh - 1 - y : y;
            int sx = o.transpose ? across : along, sy = o.transpose ? along : across;
            const uint8_t* p = source.At(x0 + sx, y0 + sy);
            float a = p[3] / 255.0f;
            float* d = &turned[(static_cast<size_t>(y) * ow + x) * 4];
            d[0] = p[0] * a;
            d[1] = p[1] * a;
            d[2] = p[2] * a;
            d[3] = p[3];
        }
    }
    // Across, then down.
    const Taps tx = MakeTaps(ow, width), ty = MakeTaps(oh, height);
    std::vector<float> rows(static_cast<size_t>(width) * oh * 4, 0.0f);
    for (int y = 0; y < oh; ++y) {
        const float* src = &turned[static_cast<size_t>(y) * ow * 4];
        float* dst = &rows[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            const float* w = &tx.weights[tx.offset[x]];
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < tx.count[x]; ++k) {
                const float* s = src + (tx.first[x] + k) * 4;
                for (int c = 0; c < 4; ++c) acc[c] += s[c] * w[k];
            }
            std::copy(acc, acc + 4, dst + x * 4);
        }
    }
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const float* w = &ty.weights[ty.offset[y]];
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < ty.count[y]; ++k) {
                const float* s = &rows[(static_cast<size_t>(ty.first[y] + k) * width + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += s[c] * w[k];
            }
            uint8_t* d = out.At(x, y);
            const float alpha = std::clamp(acc[3], 0.0f, 255.0f);
            d[3] = static_cast<uint8_t>(alpha + 0.5f);
            for (int c = 0; c < 3; ++c) {
                // Premultiplied colour never exceeds its alpha.
                float v = std::clamp(acc[c], 0.0f, static_cast<float>(d[3]));
                d[swapRedBlue ? 2 - c : c] = static_cast<uint8_t>(v + 0.5f);
            }
        }
    }
    return out;
}

}  // namespace eng::detail
