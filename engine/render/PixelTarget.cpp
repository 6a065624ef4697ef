#include "engine/render/detail/PixelTarget.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#endif

namespace eng::detail {
namespace {

// Pixels are handled as 32-bit words (little-endian: byte 0 lowest, alpha in the top byte), two
// channels at a time in the 0x00FF00FF lanes.
constexpr uint32_t kLanes = 0x00FF00FF;

// x / 255, rounded, for x in 0..255 * 255.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Both lanes of `x` (each 0..255) times m / 255, rounded.
inline uint32_t ScaleLanes(uint32_t x, uint32_t m) {
    x = x * m + 0x00800080;
    return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// Every channel times m / 255.
inline uint32_t ScalePixel(uint32_t p, uint32_t m) {
    return ScaleLanes(p & kLanes, m) | (ScaleLanes((p >> 8) & kLanes, m) << 8);
}

// Premultiplied `s` over `d`.
inline uint32_t Over(uint32_t d, uint32_t s) {
    return s + ScalePixel(d, 255 - (s >> 24));
}

// `s`'s colour added to `d`, each channel capped; `d`'s alpha kept.
inline uint32_t Add(uint32_t d, uint32_t s) {
    uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t v = ((d >> shift) & 0xFF) + ((s >> shift) & 0xFF);
        out |= std::min<uint32_t>(v, 255) << shift;
    }
    return out;
}

// What a tint does to a premultiplied pixel: colour channels times tint colour times tint
// alpha, the alpha channel times tint alpha.
struct Tint {
    uint32_t m[4];
    bool identity;  // white and opaque
    bool uniform;   // every channel scaled alike (a fade)
    explicit Tint(Color8 t) {
        m[0] = Div255(uint32_t{t.r} * t.a);
        m[1] = Div255(uint32_t{t.g} * t.a);
        m[2] = Div255(uint32_t{t.b} * t.a);
        m[3] = t.a;
        identity = t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
        uniform = t.r == 255 && t.g == 255 && t.b == 255;
    }
    uint32_t Apply(uint32_t p) const {
        if (identity) return p;
        if (uniform) return ScalePixel(p, m[3]);
        return Div255((p & 0xFF) * m[0]) | Div255(((p >> 8) & 0xFF) * m[1]) << 8 |
               Div255(((p >> 16) & 0xFF) * m[2]) << 16 | Div255((p >> 24) * m[3]) << 24;
    }
};

inline uint32_t Load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void Store(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

#if defined(__SSE2__)
// Four pixels at a time: each channel widened to 16 bits, so two pixels fit one register.
// x / 255 rounded, as Div255 (for x up to 255 * 255): (y + (y >> 8)) >> 8 with y = x + 128 is
// the high half of y * 257.
inline __m128i Div255x8(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Each pixel's alpha in all four of its 16-bit channels.
inline __m128i SpreadAlpha(__m128i wide) {
    wide = _mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3));
}

// Two widened pixels times a per-channel multiplier (0..255 in each 16-bit lane).
inline __m128i Scale8(__m128i wide, __m128i m) {
    return Div255x8(_mm_mullo_epi16(wide, m));
}

// Premultiplied `s` over `d`, four pixels.
inline __m128i Over4(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    __m128i keepLo = _mm_sub_epi16(full, SpreadAlpha(_mm_unpacklo_epi8(s, zero)));
    __m128i keepHi = _mm_sub_epi16(full, SpreadAlpha(_mm_unpackhi_epi8(s, zero)));
    __m128i lo = Scale8(_mm_unpacklo_epi8(d, zero), keepLo);
    __m128i hi = Scale8(_mm_unpackhi_epi8(d, zero), keepHi);
    return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}

inline __m128i Tint4(__m128i s, __m128i m) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(Scale8(_mm_unpacklo_epi8(s, zero), m),
                            Scale8(_mm_unpackhi_epi8(s, zero), m));
}
#endif

#if defined(__x86_64__) && !defined(__EMSCRIPTEN__) && (defined(__GNUC__) || defined(__clang__))
#define TIDEBREAK_AVX2_BLEND 1
bool HasAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

// Scale8 and SpreadAlpha on eight widened pixels (AVX2).
__attribute__((target("avx2"))) inline __m256i Scale16(__m256i wide, __m256i k) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(wide, k), _mm256_set1_epi16(128)),
                              _mm256_set1_epi16(257));
}
__attribute__((target("avx2"))) inline __m256i Spread16(__m256i wide) {
    wide = _mm256_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm256_shufflehi_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3));
}

// BlendRow's loop eight pixels at a time, on processors with AVX2 (asked once): the same
// arithmetic lane for lane, so the same pixels. Returns how many pixels it did.
__attribute__((target("avx2"))) int BlendRowAvx2(uint8_t* d, const uint8_t* s, int count,
                                                 const Tint& tint, BlendMode blend) {
    const int16_t r = static_cast<int16_t>(tint.m[0]), g = static_cast<int16_t>(tint.m[1]);
    const int16_t b = static_cast<int16_t>(tint.m[2]), a = static_cast<int16_t>(tint.m[3]);
    const __m256i m = _mm256_setr_epi16(r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a);
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= count; i += 8, d += 32, s += 32) {
        __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
        const __m256i alpha = _mm256_and_si256(src, alphaMask);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        if (!tint.identity) {
            src = _mm256_packus_epi16(Scale16(_mm256_unpacklo_epi8(src, zero), m),
                                      Scale16(_mm256_unpackhi_epi8(src, zero), m));
        }
        __m256i* out = reinterpret_cast<__m256i*>(d);
        const __m256i dst = _mm256_loadu_si256(out);
        if (blend == BlendMode::Additive) {
            _mm256_storeu_si256(out, _mm256_adds_epu8(dst, _mm256_andnot_si256(alphaMask, src)));
            continue;
        }
        if (tint.identity && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
            _mm256_storeu_si256(out, src);
            continue;
        }
        const __m256i keepLo = _mm256_sub_epi16(full, Spread16(_mm256_unpacklo_epi8(src, zero)));
        const __m256i keepHi = _mm256_sub_epi16(full, Spread16(_mm256_unpackhi_epi8(src, zero)));
        const __m256i lo = Scale16(_mm256_unpacklo_epi8(dst, zero), keepLo);
        const __m256i hi = Scale16(_mm256_unpackhi_epi8(dst, zero), keepHi);
        _mm256_storeu_si256(out, _mm256_add_epi8(src, _mm256_packus_epi16(lo, hi)));
    }
    return i;
}
#endif

// One row of a picture onto one row of the target.
void BlendRow(uint8_t* d, const uint8_t* s, int count, bool opaque, const Tint& tint,
              BlendMode blend) {
    if (blend == BlendMode::Alpha && tint.identity && opaque) {
        std::memcpy(d, s, static_cast<size_t>(count) * 4);
        return;
    }
    int i = 0;
#if defined(TIDEBREAK_AVX2_BLEND)
    if (count >= 8 && HasAvx2()) {
        i = BlendRowAvx2(d, s, count, tint, blend);
        d += i * 4;
        s += i * 4;
    }
#endif
#if defined(__SSE2__)
    const __m128i m =
        _mm_setr_epi16(static_cast<int16_t>(tint.m[0]), static_cast<int16_t>(tint.m[1]),
                       static_cast<int16_t>(tint.m[2]), static_cast<int16_t>(tint.m[3]),
                       static_cast<int16_t>(tint.m[0]), static_cast<int16_t>(tint.m[1]),
                       static_cast<int16_t>(tint.m[2]), static_cast<int16_t>(tint.m[3]));
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4, d += 16, s += 16) {
        __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i alpha = _mm_and_si128(src, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF) continue;
        if (!tint.identity) src = Tint4(src, m);
        __m128i* out = reinterpret_cast<__m128i*>(d);
        if (blend == BlendMode::Additive) {
            // Colour adds with saturation; the target's alpha stays.
            __m128i dst = _mm_loadu_si128(out);
            __m128i sum = _mm_adds_epu8(dst, _mm_andnot_si128(alphaMask, src));
            _mm_storeu_si128(out, sum);
            continue;
        }
        if (tint.identity && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(out, src);
            continue;
        }
        _mm_storeu_si128(out, Over4(_mm_loadu_si128(out), src));
    }
#endif
    for (; i < count; ++i, d += 4, s += 4) {
        uint32_t p = Load(s);
        if ((p >> 24) == 0) continue;
        p = tint.Apply(p);
        Store(d, blend == BlendMode::Additive ? Add(Load(d), p) : Over(Load(d), p));
    }
}

#if defined(TIDEBREAK_AVX2_BLEND)
// OverRow's loop eight pixels at a time (AVX2); returns how many pixels it did.
__attribute__((target("avx2"))) int OverRowAvx2(uint8_t* d, uint32_t colour, int count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i src = _mm256_set1_epi32(static_cast<int>(colour));
    const __m256i keep = _mm256_set1_epi16(static_cast<int16_t>(255 - (colour >> 24)));
    int i = 0;
    for (; i + 8 <= count; i += 8, d += 32) {
        __m256i* out = reinterpret_cast<__m256i*>(d);
        const __m256i dst = _mm256_loadu_si256(out);
        const __m256i lo = Scale16(_mm256_unpacklo_epi8(dst, zero), keep);
        const __m256i hi = Scale16(_mm256_unpackhi_epi8(dst, zero), keep);
        _mm256_storeu_si256(out, _mm256_add_epi8(src, _mm256_packus_epi16(lo, hi)));
    }
    return i;
}
#endif

// One premultiplied colour over a row of the target: what BlendRow does with a row of it,
// without reading one.
void OverRow(uint8_t* d, uint32_t colour, int count) {
    if ((colour >> 24) == 255) {
        for (int i = 0; i < count; ++i, d += 4) Store(d, colour);
        return;
    }
    int i = 0;
#if defined(TIDEBREAK_AVX2_BLEND)
    if (count >= 8 && HasAvx2()) {
        i = OverRowAvx2(d, colour, count);
        d += i * 4;
    }
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i src = _mm_set1_epi32(static_cast<int>(colour));
    const __m128i keep = _mm_set1_epi16(static_cast<int16_t>(255 - (colour >> 24)));
    for (; i + 4 <= count; i += 4, d += 16) {
        __m128i* out = reinterpret_cast<__m128i*>(d);
        const __m128i dst = _mm_loadu_si128(out);
        const __m128i lo = Scale8(_mm_unpacklo_epi8(dst, zero), keep);
        const __m128i hi = Scale8(_mm_unpackhi_epi8(dst, zero), keep);
        _mm_storeu_si128(out, _mm_add_epi8(src, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < count; ++i, d += 4) Store(d, Over(Load(d), colour));
}

// The range of x (from x0 on) where first + step * (x - x0) lies strictly between lo and hi,
// narrowing [from, to).
void Narrow(float first, float step, float lo, float hi, int x0, int& from, int& to) {
    if (step == 0) {
        if (!(first > lo && first < hi)) to = from;
        return;
    }
    float a = (lo - first) / step, b = (hi - first) / step;
    if (a > b) std::swap(a, b);
    from = std::max(from, x0 + static_cast<int>(std::floor(a)));
    to = std::min(to, x0 + static_cast<int>(std::ceil(b)) + 1);
}

}  // namespace

PixelTarget::PixelTarget(uint8_t* pixels, int width, int height, int pitch, bool bgr)
    : pixels_(pixels), width_(width), height_(height), pitch_(pitch), bgr_(bgr) {
    clip_ = {0, 0, width_, height_};
}

PixelTarget::PixelTarget(Image& image)
    : PixelTarget(image.pixels.data(), image.width, image.height, image.width * 4, false) {}

void PixelTarget::SetClip(PixelRect c) {
    int x0 = std::clamp(c.x, 0, width_), y0 = std::clamp(c.y, 0, height_);
    int x1 = std::clamp(c.x + c.w, 0, width_), y1 = std::clamp(c.y + c.h, 0, height_);
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Color8 PixelTarget::Ordered(Color8 c) const {
    return bgr_ ? Color8{c.b, c.g, c.r, c.a} : c;
}

void PixelTarget::Fill(PixelRect rect, Color8 color, BlendMode blend) {
    FillOver(rect, color, blend, nullptr, 0);
}

void PixelTarget::FillOver(PixelRect rect, Color8 color, BlendMode blend, const uint8_t* below,
                           int belowPitch) {
    const int x0 = std::max(rect.x, clip_.x), x1 = std::min(rect.x + rect.w, clip_.x + clip_.w);
    const int y0 = std::max(rect.y, clip_.y), y1 = std::min(rect.y + rect.h, clip_.y + clip_.h);
    if (x1 <= x0 || y1 <= y0 || (color.a == 0 && !below)) return;
    const Color8 c = Ordered(color);
    const uint32_t a = c.a;
    const uint32_t premultiplied =
        Div255(c.r * a) | Div255(c.g * a) << 8 | Div255(c.b * a) << 16 | a << 24;
    const int count = x1 - x0;
    const size_t bytes = static_cast<size_t>(count) * 4;
    auto under = [&](int y) {
        // Copied in row by row, so the blend finds the row in the cache.
        if (below) {
            std::memcpy(Row(y) + x0 * 4, below + static_cast<ptrdiff_t>(y) * belowPitch + x0 * 4,
                        bytes);
        }
    };
    if (a == 0) {
        for (int y = y0; y < y1; ++y) under(y);
        return;
    }
    if (blend == BlendMode::Alpha) {
        for (int y = y0; y < y1; ++y) {
            under(y);
            OverRow(Row(y) + x0 * 4, premultiplied, count);
        }
        return;
    }
    // One row of the colour, blended into every row like a picture (the buffer is kept, so a
    // frame's fills allocate nothing).
    static thread_local std::vector<uint8_t> row;
    row.resize(bytes);
    for (int x = 0; x < count; ++x) Store(&row[static_cast<size_t>(x) * 4], premultiplied);
    const Tint identity(Color8{255, 255, 255, 255});
    for (int y = y0; y < y1; ++y) {
        under(y);
        BlendRow(Row(y) + x0 * 4, row.data(), count, false, identity, blend);
    }
}

void PixelTarget::Blit(const Image& picture, bool opaque, int x, int y, Color8 tint,
                       BlendMode blend, const std::vector<RowSpan>* spans) {
    const int x0 = std::max(x, clip_.x), x1 = std::min(x + picture.width, clip_.x + clip_.w);
    const int y0 = std::max(y, clip_.y), y1 = std::min(y + picture.height, clip_.y + clip_.h);
    if (x1 <= x0 || y1 <= y0 || tint.a == 0) return;
    if (spans && spans->size() != static_cast<size_t>(picture.height)) spans = nullptr;
    const Tint t(Ordered(tint));
    for (int row = y0; row < y1; ++row) {
        int from = x0, to = x1;
        if (spans) {
            // Fully transparent pixels change nothing in any blend: skip them unread.
            const RowSpan& span = (*spans)[static_cast<size_t>(row - y)];
            from = std::max(x0, x + span.from);
            to = std::min(x1, x + span.to);
            if (to <= from) continue;
        }
        BlendRow(Row(row) + from * 4, picture.At(from - x, row - y), to - from, opaque, t, blend);
    }
}

std::vector<RowSpan> PixelTarget::Spans(const Image& picture) {
    std::vector<RowSpan> spans(static_cast<size_t>(std::max(0, picture.height)));
    if (picture.width > 0xFFFF) {
        for (RowSpan& span : spans) span = {0, 0xFFFF};
        return spans;
    }
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.At(0, y);
        int from = 0, to = picture.width;
        while (from < to && row[from * 4 + 3] == 0) ++from;
        while (to > from && row[(to - 1) * 4 + 3] == 0) --to;
        spans[static_cast<size_t>(y)] = {static_cast<uint16_t>(from), static_cast<uint16_t>(to)};
    }
    return spans;
}

namespace {

// Where one target pixel samples along an axis: two neighbouring source pixels and the weight
// (in 128ths) of the second.
struct Tap {
    int first, second;
    uint32_t weight;
};

void MakeTaps(std::vector<Tap>& taps, int from, int to, float start, int targetSize,
              int sourceSize) {
    taps.resize(static_cast<size_t>(std::max(0, to - from)));
    const float scale = static_cast<float>(sourceSize) / static_cast<float>(targetSize);
    for (int i = from; i < to; ++i) {
        float at = (i + 0.5f - start) * scale - 0.5f;
        at = std::clamp(at, 0.0f, static_cast<float>(sourceSize - 1));
        int first = static_cast<int>(at);
        taps[i - from] = {first, std::min(first + 1, sourceSize - 1),
                          static_cast<uint32_t>((at - first) * 128 + 0.5f)};
    }
}

// Four premultiplied pixels mixed by weights in 128ths.
inline uint32_t Bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t wu,
                         uint32_t wv) {
    const uint32_t w00 = (128 - wu) * (128 - wv) >> 7, w10 = wu * (128 - wv) >> 7;
    const uint32_t w01 = (128 - wu) * wv >> 7, w11 = 128 - w00 - w10 - w01;
    const uint32_t rb = (((p00 & kLanes) * w00 + (p10 & kLanes) * w10 + (p01 & kLanes) * w01 +
                          (p11 & kLanes) * w11) >>
                         7) &
                        kLanes;
    const uint32_t ag = ((((p00 >> 8) & kLanes) * w00 + ((p10 >> 8) & kLanes) * w10 +
                          ((p01 >> 8) & kLanes) * w01 + ((p11 >> 8) & kLanes) * w11) >>
                         7) &
                        kLanes;
    return rb | ag << 8;
}

}  // namespace

// Two premultiplied pixels mixed: `b` weighs `w` 128ths.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t keep = 128 - w;
    const uint32_t rb = (((a & kLanes) * keep + (b & kLanes) * w) >> 7) & kLanes;
    const uint32_t ag = ((((a >> 8) & kLanes) * keep + ((b >> 8) & kLanes) * w) >> 7) & kLanes;
    return rb | ag << 8;
}

namespace {

#if defined(__SSE2__)
// Lerp on four pixels, each with its weight (in 128ths) in every 16-bit channel.
inline __m128i Lerp4(__m128i a, __m128i b, __m128i wLo, __m128i wHi) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(128);
    auto half = [&](__m128i x, __m128i y, __m128i w) {
        const __m128i mixed =
            _mm_add_epi16(_mm_mullo_epi16(x, _mm_sub_epi16(full, w)), _mm_mullo_epi16(y, w));
        return _mm_srli_epi16(mixed, 7);
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wLo),
                            half(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wHi));
}
#endif

// Two rows of premultiplied pixels mixed: `b` weighs `w` 128ths.
void LerpRow(const uint32_t* a, const uint32_t* b, uint32_t w, uint32_t* out, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i weight = _mm_set1_epi16(static_cast<int16_t>(w));
    for (; i + 4 <= count; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Lerp4(x, y, weight, weight));
    }
#endif
    for (; i < count; ++i) out[i] = Lerp(a[i], b[i], w);
}

}  // namespace

void PixelTarget::BlitScaled(const Image& picture, PixelRect rect, Color8 tint, BlendMode blend) {
    const int x0 = std::max(rect.x, clip_.x), x1 = std::min(rect.x + rect.w, clip_.x + clip_.w);
    const int y0 = std::max(rect.y, clip_.y), y1 = std::min(rect.y + rect.h, clip_.y + clip_.h);
    if (x1 <= x0 || y1 <= y0 || tint.a == 0 || picture.Empty()) return;
    static thread_local std::vector<Tap> columns, rows;
    MakeTaps(columns, x0, x1, static_cast<float>(rect.x), rect.w, picture.width);
    MakeTaps(rows, y0, y1, static_cast<float>(rect.y), rect.h, picture.height);
    const Tint t(Ordered(tint));
    // Separable: each source row the target rows need is stretched across once (kept while
    // the next target row uses it too), then two stretched rows are mixed and blended as a
    // picture's row.
    const int count = x1 - x0;
    static thread_local std::vector<uint32_t> upper, lower, mixed;
    upper.resize(static_cast<size_t>(count));
    lower.resize(static_cast<size_t>(count));
    mixed.resize(static_cast<size_t>(count));
    int upperRow = -1, lowerRow = -1;
    auto stretch = [&](int sourceRow, std::vector<uint32_t>& out) {
        const uint8_t* src = picture.At(0, sourceRow);
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= count; i += 4) {
            const Tap* c = &columns[static_cast<size_t>(i)];
            auto at = [&](int k, bool second) {
                return static_cast<int>(Load(src + (second ? c[k].second : c[k].first) * 4));
            };
            const __m128i a =
                _mm_setr_epi32(at(0, false), at(1, false), at(2, false), at(3, false));
            const __m128i b = _mm_setr_epi32(at(0, true), at(1, true), at(2, true), at(3, true));
            auto w = [&](int k) { return static_cast<int16_t>(c[k].weight); };
            const __m128i wLo = _mm_setr_epi16(w(0), w(0), w(0), w(0), w(1), w(1), w(1), w(1));
            const __m128i wHi = _mm_setr_epi16(w(2), w(2), w(2), w(2), w(3), w(3), w(3), w(3));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + i), Lerp4(a, b, wLo, wHi));
        }
#endif
        for (; i < count; ++i) {
            const Tap& c = columns[static_cast<size_t>(i)];
            out[static_cast<size_t>(i)] =
                Lerp(Load(src + c.first * 4), Load(src + c.second * 4), c.weight);
        }
    };
    for (int y = y0; y < y1; ++y) {
        const Tap& row = rows[static_cast<size_t>(y - y0)];
        if (row.first != upperRow) {
            if (row.first == lowerRow) {
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            } else {
                stretch(row.first, upper);
                upperRow = row.first;
            }
        }
        if (row.second != lowerRow) {
            stretch(row.second, lower);
            lowerRow = row.second;
        }
        LerpRow(upper.data(), lower.data(), row.weight, mixed.data(), count);
        BlendRow(Row(y) + x0 * 4, reinterpret_cast<const uint8_t*>(mixed.data()), count, false, t,
                 blend);
    }
}

Image PixelTarget::Padded(const Image& picture) {
    Image out(picture.width + 2, picture.height + 2);
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(out.At(1, y + 1), picture.At(0, y), static_cast<size_t>(picture.width) * 4);
    }
    return out;
}

void PixelTarget::BlitTransformed(const Image& picture, Vec2 center, float width, float height,
                                  float angle, Color8 tint, BlendMode blend) {
    // The drawn picture is the inside of `picture`, whose one-pixel transparent rim lets the
    // bilinear taps run over the edges without checks and fade them smoothly.
    const int pw = picture.width - 2, ph = picture.height - 2;
    if (pw <= 0 || ph <= 0 || !(width > 0) || !(height > 0) || tint.a == 0) return;
    const float rad = angle * kDeg2Rad;
    const Vec2 ux{std::cos(rad), std::sin(rad)}, uy{-ux.y, ux.x};
    // The screen box around the turned rectangle.
    const Vec2 hx = ux * (width * 0.5f), hy = uy * (height * 0.5f);
    const float ex = std::fabs(hx.x) + std::fabs(hy.x), ey = std::fabs(hx.y) + std::fabs(hy.y);
    // Every pixel's source position is worked out from the box's own left edge, never from
    // where the clip starts, so a picture drawn in pieces (parts of the frame redrawn) comes
    // out exactly as drawn whole.
    const int boxX0 = static_cast<int>(std::floor(center.x - ex));
    const int x0 = std::max(clip_.x, boxX0);
    const int x1 = std::min(clip_.x + clip_.w, static_cast<int>(std::ceil(center.x + ex)));
    const int y0 = std::max(clip_.y, static_cast<int>(std::floor(center.y - ey)));
    const int y1 = std::min(clip_.y + clip_.h, static_cast<int>(std::ceil(center.y + ey)));
    if (x1 <= x0 || y1 <= y0) return;

    const Tint t(Ordered(tint));
    const float su = pw / width, sv = ph / height;  // source pixels per target pixel
    const float du = ux.x * su, dv = uy.x * sv;
    // Padded source coordinates of pixel centres stay inside (0, pw + 1) x (0, ph + 1).
    const float hiU = pw + 1.0f, hiV = ph + 1.0f;
    const int stride = picture.width;
    const uint8_t* base = picture.pixels.data();
    // Fixed point (16 fractional bits): the source position steps evenly along a row.
    const int32_t stepU = static_cast<int32_t>(du * 65536.0f);
    const int32_t stepV = static_cast<int32_t>(dv * 65536.0f);
#if defined(__SSE2__)
    const __m128i tintLanes = _mm_setr_epi16(int16_t(t.m[0]), int16_t(t.m[1]), int16_t(t.m[2]),
                                             int16_t(t.m[3]), 0, 0, 0, 0);
#endif
    for (int y = y0; y < y1; ++y) {
        const Vec2 start = Vec2{boxX0 + 0.5f, y + 0.5f} - center;
        // Source position (padded, in pixel centres) of this row's first pixel in the box.
        const float u0 = (Vec2::Dot(start, ux) + width * 0.5f) * su + 0.5f;
        const float v0 = (Vec2::Dot(start, uy) + height * 0.5f) * sv + 0.5f;
        int from = boxX0, to = x1;
        Narrow(u0, du, 0, hiU, boxX0, from, to);
        Narrow(v0, dv, 0, hiV, boxX0, from, to);
        from = std::max(from, x0);
        if (from >= to) continue;
        const int32_t rowU = static_cast<int32_t>(u0 * 65536.0f);
        const int32_t rowV = static_cast<int32_t>(v0 * 65536.0f);
        const int64_t skipped = from - boxX0;
        int32_t fu = static_cast<int32_t>(rowU + int64_t{stepU} * skipped);
        int32_t fv = static_cast<int32_t>(rowV + int64_t{stepV} * skipped);
        const int32_t maxU = pw << 16, maxV = ph << 16;  // last left / top tap: pw, ph
        uint8_t* d = Row(y) + from * 4;
        for (int x = from; x < to; ++x, d += 4, fu += stepU, fv += stepV) {
            if (fu < 0 || fv < 0 || fu >= maxU + 65536 || fv >= maxV + 65536) continue;
            const int iu = std::min(fu >> 16, pw), iv = std::min(fv >> 16, ph);
            const uint8_t* p = base + (static_cast<size_t>(iv) * stride + iu) * 4;
            const uint32_t p00 = Load(p), p10 = Load(p + 4);
            const uint32_t p01 = Load(p + stride * 4), p11 = Load(p + stride * 4 + 4);
            if ((p00 | p10 | p01 | p11) == 0) continue;  // outside the shape
            // Weights in 128ths, so four weighted lanes of 255 still fit 16 bits.
            const uint32_t wu = (static_cast<uint32_t>(fu) >> 9) & 127;
            const uint32_t wv = (static_cast<uint32_t>(fv) >> 9) & 127;
#if defined(__SSE2__)
            // The two texel pairs side by side in 16-bit lanes: mixed down, then across.
            const __m128i zero = _mm_setzero_si128();
            const __m128i top = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(p10), int(p00)), zero);
            const __m128i bottom = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(p11), int(p01)), zero);
            const __m128i down = _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(int16_t(128 - wv))),
                              _mm_mullo_epi16(bottom, _mm_set1_epi16(int16_t(wv)))),
                7);
            __m128i mixed = _mm_srli_epi16(
                _mm_add_epi16(
                    _mm_mullo_epi16(down, _mm_set1_epi16(int16_t(128 - wu))),
                    _mm_mullo_epi16(_mm_srli_si128(down, 8), _mm_set1_epi16(int16_t(wu)))),
                7);
            if (!t.identity) mixed = Scale8(mixed, tintLanes);
            const uint32_t src =
                static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero)));
            if ((src >> 24) == 0) continue;
            if (blend == BlendMode::Additive) {
                Store(d, Add(Load(d), src));
                continue;
            }
            const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(Load(d))), zero);
            const __m128i keep = _mm_set1_epi16(int16_t(255 - (src >> 24)));
            const __m128i over = _mm_add_epi16(mixed, Div255x8(_mm_mullo_epi16(dst, keep)));
            Store(d, static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(over, zero))));
#else
            const uint32_t mixed = Bilinear(p00, p10, p01, p11, wu, wv);
            const uint32_t src = t.Apply(mixed);
            if ((src >> 24) == 0) continue;
            Store(d, blend == BlendMode::Additive ? Add(Load(d), src) : Over(Load(d), src));
#endif
        }
    }
}

}  // namespace eng::detail
