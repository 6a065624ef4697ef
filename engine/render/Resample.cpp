#include "engine/render/detail/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Four premultiplied float channels: a + s * w, channel by channel (SSE2 where there is one; the
// same single-precision sums either way, so copies come out alike on every platform).
#if defined(__SSE2__)
using Px = __m128;
inline Px Zero() {
    return _mm_setzero_ps();
}
inline Px LoadPx(const float* p) {
    return _mm_loadu_ps(p);
}
inline void StorePx(float* p, Px v) {
    _mm_storeu_ps(p, v);
}
inline Px MulAdd(Px a, Px s, float w) {
    return _mm_add_ps(a, _mm_mul_ps(s, _mm_set1_ps(w)));
}
#else
struct Px {
    float c[4];
};
inline Px Zero() {
    return {{0, 0, 0, 0}};
}
inline Px LoadPx(const float* p) {
    return {{p[0], p[1], p[2], p[3]}};
}
inline void StorePx(float* p, Px v) {
    std::copy(v.c, v.c + 4, p);
}
inline Px MulAdd(Px a, Px s, float w) {
    for (int c = 0; c < 4; ++c) a.c[c] += s.c[c] * w;
    return a;
}
#endif

// alpha / 255 for every byte value (the very quotients, looked up instead of divided).
struct Fractions {
    float of[256];
    Fractions() {
        for (int i = 0; i < 256; ++i) of[i] = static_cast<float>(i) / 255.0f;
    }
};
const Fractions kFractions;

// One straight RGBA pixel premultiplied into floats (alpha kept as it is).
inline void Premultiply(const uint8_t* p, float* d) {
    const float a = kFractions.of[p[3]];
#if defined(__SSE2__)
    int bytes;
    std::memcpy(&bytes, p, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide =
        _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero), zero);
    _mm_storeu_ps(d, _mm_mul_ps(_mm_cvtepi32_ps(wide), _mm_setr_ps(a, a, a, 1.0f)));
#else
    d[0] = p[0] * a;
    d[1] = p[1] * a;
    d[2] = p[2] * a;
    d[3] = p[3];
#endif
}

// Rounds a premultiplied float pixel to bytes: alpha to 0..255, colour never above alpha.
inline void ToBytes(Px v, uint8_t* d, bool swapRedBlue) {
#if defined(__SSE2__)
    const __m128 lo = _mm_setzero_ps(), half = _mm_set1_ps(0.5f);
    const __m128 alpha = _mm_min_ps(_mm_max_ps(_mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3)), lo),
                                    _mm_set1_ps(255.0f));
    const __m128 top = _mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_add_ps(alpha, half)));
    __m128 c = _mm_min_ps(_mm_max_ps(v, lo), top);
    if (swapRedBlue) c = _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 0, 1, 2));
    __m128i n = _mm_cvttps_epi32(_mm_add_ps(c, half));
    n = _mm_packs_epi32(n, n);
    n = _mm_packus_epi16(n, n);
    const int bytes = _mm_cvtsi128_si32(n);
    std::memcpy(d, &bytes, 4);
#else
    const float alpha = std::clamp(v.c[3], 0.0f, 255.0f);
    d[3] = static_cast<uint8_t>(alpha + 0.5f);
    for (int c = 0; c < 3; ++c) {
        const float x = std::clamp(v.c[c], 0.0f, static_cast<float>(d[3]));
        d[swapRedBlue ? 2 - c : c] = static_cast<uint8_t>(x + 0.5f);
    }
#endif
}

}  // namespace

Image Resample(const Image& source, PixelRect part, Orientation o, int width, int height,
               bool swapRedBlue) {
    int x0 = std::clamp(part.x, 0, source.width), y0 = std::clamp(part.y, 0, source.height);
    int x1 = std::clamp(part.x + part.w, 0, source.width);
    int y1 = std::clamp(part.y + part.h, 0, source.height);
    if (x1 <= x0 || y1 <= y0 || width <= 0 || height <= 0) return Image();
    const int sw = x1 - x0, sh = y1 - y0;
    const bool upright = !o.transpose && !o.flipAlongWidth && !o.flipAlongHeight;
    if (upright && width == sw && height == sh) {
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
    // The part turned and mirrored into the result's orientation: row y of it, premultiplied.
    const int ow = o.transpose ? sh : sw, oh = o.transpose ? sw : sh;
    std::vector<float> line(static_cast<size_t>(ow) * 4);
    auto fetch = [&](int y) {
        if (upright) {
            const uint8_t* p = source.At(x0, y0 + y);
            int x = 0;
#if defined(__SSE2__)
            // Four pixels a load; the same products as Premultiply.
            const __m128i zero = _mm_setzero_si128();
            for (; x + 4 <= ow; x += 4) {
                const uint8_t* q = p + x * 4;
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
                const __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
                const __m128i wide[4] = {_mm_unpacklo_epi16(lo, zero), _mm_unpackhi_epi16(lo, zero),
                                         _mm_unpacklo_epi16(hi, zero),
                                         _mm_unpackhi_epi16(hi, zero)};
                float* d = &line[static_cast<size_t>(x) * 4];
                for (int k = 0; k < 4; ++k) {
                    const float a = kFractions.of[q[k * 4 + 3]];
                    _mm_storeu_ps(d + k * 4,
                                  _mm_mul_ps(_mm_cvtepi32_ps(wide[k]), _mm_setr_ps(a, a, a, 1.0f)));
                }
            }
#endif
            for (; x < ow; ++x) Premultiply(p + x * 4, &line[static_cast<size_t>(x) * 4]);
            return;
        }
        for (int x = 0; x < ow; ++x) {
            int along = o.flipAlongWidth ? ow - 1 - x : x;
            int across = o.flipAlongHeight ? oh - 1 - y : y;
            int sx = o.transpose ? across : along, sy = o.transpose ? along : across;
            Premultiply(source.At(x0 + sx, y0 + sy), &line[static_cast<size_t>(x) * 4]);
        }
    };
    // Across, then down. Each result row needs a few consecutive source rows stretched across;
    // those are kept in a small ring (rows run forward), not all of them.
    const Taps tx = MakeTaps(ow, width), ty = MakeTaps(oh, height);
    const int ring = std::max(1, *std::max_element(ty.count.begin(), ty.count.end()));
    const size_t stride = static_cast<size_t>(width) * 4;
    static thread_local std::vector<float> rows;
    static thread_local std::vector<const float*> at;  // a result row's source rows
    rows.resize(stride * static_cast<size_t>(ring));
    at.resize(static_cast<size_t>(ring));
    auto across = [&](int y) {
        fetch(y);
        float* dst = &rows[static_cast<size_t>(y % ring) * stride];
        for (int x = 0; x < width; ++x) {
            const float* w = &tx.weights[tx.offset[x]];
            const float* s = &line[static_cast<size_t>(tx.first[x]) * 4];
            Px acc = Zero();
            for (int k = 0; k < tx.count[x]; ++k) acc = MulAdd(acc, LoadPx(s + k * 4), w[k]);
            StorePx(dst + x * 4, acc);
        }
    };
    Image out(width, height);
    int done = 0;  // source rows stretched so far
    for (int y = 0; y < height; ++y) {
        const float* w = &ty.weights[ty.offset[y]];
        const int first = ty.first[y], count = ty.count[y];
        for (int r = std::max(done, first); r < first + count; ++r) across(r);
        done = std::max(done, first + count);
        for (int k = 0; k < count; ++k) {
            at[static_cast<size_t>(k)] = &rows[static_cast<size_t>((first + k) % ring) * stride];
        }
        uint8_t* d = out.At(0, y);
        for (int x = 0; x < width; ++x, d += 4) {
            Px acc = Zero();
            for (int k = 0; k < count; ++k) {
                acc = MulAdd(acc, LoadPx(at[static_cast<size_t>(k)] + x * 4), w[k]);
            }
            ToBytes(acc, d, swapRedBlue);
        }
    }
    return out;
}

}  // namespace eng::detail
