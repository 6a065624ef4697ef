// The sea and what is in it: the water tile, foam strips and streaks, rocks, cliff edges and the
// floating decorations (a rubber duck, a buoy, planks).
#include <cmath>
#include <string>
#include <vector>

#include "game/art/ArtKit.h"
#include "game/art/Canvas.h"
#include "game/art/Noise.h"
#include "game/art/Palette.h"
#include "game/art/Toon.h"

namespace game::art {

namespace p = palette;

namespace {

// Seamless water: soft depth variation and bright ripple lines from periodic noise.
ArtImage WaterTile(bool deep) {
    const int size = 128;
    Canvas c(size, size);
    ValueNoise depth(11), ripples(23);
    const Color base = deep ? p::kSeaDeep : p::kSea;
    c.Fill(Everywhere(size, size), Paint([&](Vec2 q, float) {
               float u = q.x / size, v = q.y / size;
               float d = depth.Fractal(u * 4, v * 4, 3, 4);
               Color col = Mix(Darken(base, 0.1f), Lighten(base, 0.08f), d);
               // Ripple lines sit where a second noise crosses its middle.
               float r = ripples.Fractal(u * 5, v * 5, 2, 5);
               float line = 1.0f - std::min(1.0f, std::fabs(r - 0.5f) / 0.04f);
               col = Mix(col, p::kSeaLight, line * line * 0.45f);
               float r2 = ripples.Fractal(u * 3 + 0.37f, v * 3 + 0.61f, 2, 3);
               float line2 = 1.0f - std::min(1.0f, std::fabs(r2 - 0.5f) / 0.03f);
               col = Mix(col, Lighten(p::kSeaLight, 0.3f), line2 * line2 * 0.3f);
               return col;
           }));
    // A few glints, drawn three times across each edge so the tile still repeats.
    for (int i = 0; i < 7; ++i) {
        Vec2 at{Hash01(i, 31) * size, Hash01(i, 32) * size};
        for (float dx : {-1.0f, 0.0f, 1.0f}) {
            for (float dy : {-1.0f, 0.0f, 1.0f}) {
                Vec2 q = at + Vec2(dx * size, dy * size);
                c.Fill(Ellipse(q, 3.0f, 1.1f), p::kFoam, 0.45f);
            }
        }
    }
    return Finish(c, 64);
}

// A strip of foam that repeats left to right: bubbly blobs along a wavy line.
ArtImage FoamStrip() {
    const int w = 256, h = 48;
    Canvas c(w, h);
    std::vector<Shape> blobs;
    const int count = 22;
    for (int i = 0; i < count; ++i) {
        float x = (i + 0.5f) * w / count + (Hash01(i, 1) - 0.5f) * 6.0f;
        float y = h * 0.5f + std::sin(i * 2.0f * eng::kPi * 3 / count) * 5.0f;
        float r = 6.0f + Hash01(i, 2) * 7.0f;
        for (float shift : {-static_cast<float>(w), 0.0f, static_cast<float>(w)})
            blobs.push_back(Circle({x + shift, y}, r));
    }
    Shape foam = Union(blobs);
    c.Fill(Translate(foam, {0, 3}), p::kSeaLight.WithAlpha(0.6f));
    c.Fill(foam, Paint::Vertical(6, h - 6, p::kWhite, Mix(p::kFoam, p::kSeaLight, 0.35f)));
    for (int i = 0; i < 30; ++i) {
        float x = Hash01(i, 5) * w, y = 4 + Hash01(i, 6) * (h - 8);
        float r = 1.2f + Hash01(i, 7) * 2.0f;
        for (float shift : {-static_cast<float>(w), 0.0f, static_cast<float>(w)})
            c.Fill(Ring({x + shift, y}, r, 0.9f), p::kWhite.WithAlpha(0.8f));
    }
    return Finish(c, 64);
}

// A loose streak of foam drifting on open water, repeating left to right: a wavy chain of small
// bubbles, thicker in some places than others. Two variants so neighbouring streaks differ.
ArtImage FoamStreak(uint32_t seed) {
    const int w = 256, h = 40;
    Canvas c(w, h);
    std::vector<Shape> bubbles;
    const int count = 36;
    const float waves = seed == 0 ? 2.0f : 3.0f;  // whole waves per width, so it repeats
    for (int i = 0; i < count; ++i) {
        const float x = (i + Hash01(seed, i, 1)) * w / count;
        const float y = h * 0.5f + std::sin(x / w * 2.0f * eng::kPi * waves + seed) * 7.0f;
        // Thick where a slow swell crosses, thin elsewhere.
        const float swell = 0.5f + 0.5f * std::sin(x / w * 2.0f * eng::kPi * 2 + seed * 1.7f);
        const float r = 1.6f + swell * 3.2f + Hash01(seed, i, 2) * 1.4f;
        for (float shift : {-static_cast<float>(w), 0.0f, static_cast<float>(w)})
            bubbles.push_back(Circle({x + shift, y + (Hash01(seed, i, 3) - 0.5f) * 3}, r));
    }
    Shape streak = Bake(Union(bubbles), {0, 0, float(w), float(h)});
    c.Fill(Inflate(streak, 2.5f), p::kSeaLight, 0.35f);
    c.Fill(streak, p::kFoam, 0.8f);
    for (int i = 0; i < 14; ++i) {  // a few loose bubbles beside the line
        float x = Hash01(seed, i, 5) * w, y = 4 + Hash01(seed, i, 6) * (h - 8);
        for (float shift : {-static_cast<float>(w), 0.0f, static_cast<float>(w)})
            c.Fill(Ring({x + shift, y}, 1.3f + Hash01(seed, i, 7), 0.8f), p::kWhite, 0.7f);
    }
    return Finish(c, 64);
}

Shape RockShape(Vec2 centre, float radius, uint32_t seed, int points) {
    std::vector<Vec2> v;
    for (int i = 0; i < points; ++i) {
        float a = (i + Hash01(seed, i, 1) * 0.4f) / points * 2.0f * eng::kPi;
        float r = radius * (0.75f + Hash01(seed, i, 2) * 0.3f);
        v.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r * 0.85f});
    }
    return Inflate(Polygon(v), radius * 0.08f);
}

// The colours that mark what sinks a ship: a warning red with a light edge.
constexpr Color kDanger = p::FromRgb(0xD9362B);
constexpr Color kDangerLight = p::FromRgb(0xFF7A5C);
constexpr Color kDangerDark = p::FromRgb(0x8E1A14);

// A ring of sharp red points around a rock's foot, like a reef breaking the surface: the rock
// reads as something that hurts, not as an island.
void DangerSpikes(Canvas& c, Vec2 o, float r) {
    const int points = 13;
    std::vector<Vec2> v;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = (static_cast<float>(i) + 0.5f) / (2.0f * points) * 2.0f * eng::kPi;
        const float reach = i % 2 == 0 ? r + 13 : r * 0.85f;
        v.push_back({o.x + std::cos(a) * reach, o.y + std::sin(a) * reach * 0.9f});
    }
    const Shape spikes = Polygon(v);
    c.Glow(spikes, 6, kDanger.WithAlpha(0.35f));
    c.Fill(Inflate(spikes, 1.8f), p::kInk);
    c.Fill(spikes,
           Paint::Radial(o, r + 13, {{0.7f, kDangerDark}, {0.85f, kDanger}, {1.0f, kDangerLight}}));
}

ArtImage Rock(uint32_t seed, bool danger) {
    const int size = 112;
    Canvas c(size, size);
    Vec2 o{size * 0.5f, size * 0.5f};
    float r = 30 + Hash01(seed, 9) * 10;
    Shape rock = Bake(RockShape(o, r, seed, 9), {0, 0, float(size), float(size)});
    // Surf around the base (or the danger ring), then the stone with a lit top face and cracks.
    if (danger) {
        DangerSpikes(c, o, r);
    } else {
        c.Fill(Inflate(rock, 9), p::kFoam.WithAlpha(0.35f));
        c.Fill(Outline(Inflate(rock, 5), 3.0f), p::kFoam.WithAlpha(0.85f));
    }
    c.Shadow(rock, {3, 5}, 4, p::kInk.WithAlpha(0.35f));
    c.Fill(Inflate(rock, 2.5f), p::kInk);
    c.Fill(rock, Paint::Vertical(o.y - r, o.y + r, p::kRock, p::kRockDark));
    Shape top = Intersect(Inflate(rock, -6), Translate(Inflate(rock, -6), {-3, -7}));
    c.Fill(top, Paint::Vertical(o.y - r, o.y + r * 0.5f, p::kRockLight, p::kRock));
    Gloss(c, top, 0.25f, 2);
    ValueNoise moss(seed * 7 + 1);
    c.Fill(Intersect(top, Shape([&](Vec2 q) { return (0.38f - moss.At(q.x / 12, q.y / 12)) * 30; },
                                top.bounds())),
           p::kMoss.WithAlpha(0.85f));
    for (int i = 0; i < 3; ++i) {
        Vec2 a = o + Vec2((Hash01(seed, i, 3) - 0.5f) * r, (Hash01(seed, i, 4) - 0.5f) * r);
        Vec2 b = a + Vec2((Hash01(seed, i, 5) - 0.5f) * 14, 6 + Hash01(seed, i, 6) * 8);
        c.Fill(Intersect(Capsule(a, b, 0.9f), Inflate(rock, -3)), p::kRockDark);
    }
    return Finish(c, 100);
}

// The edge of a cliff seen from above, repeating left to right: grass at the top, a lip of
// boulders, then the drop with foam where the sea meets it.
ArtImage CliffEdge() {
    const int w = 128, h = 72;
    Canvas c(w, h);
    ValueNoise n(5);
    auto edgeY = [&](float x) { return 34 + (n.At(x / 16, 0.5f, 8) - 0.5f) * 10; };
    Shape land([&](Vec2 q) { return q.y - edgeY(q.x); }, {0, 0, float(w), float(h)});
    c.Fill(Translate(land, {0, 15}), p::kFoam.WithAlpha(0.45f));
    c.Fill(Translate(land, {0, 10}), p::kFoam);
    c.Fill(Translate(land, {0, 7}), p::kSeaDeep.WithAlpha(0.8f));
    c.Fill(Inflate(land, 2.5f), p::kInk);
    c.Fill(land, Paint::Vertical(0, 34, Hex("#7DBE5A"), Hex("#5E9E47")));
    // Boulders along the lip, each copied one width left and right so the strip repeats.
    const int stones = 9;
    for (int i = 0; i < stones; ++i) {
        float x = (i + 0.5f) * w / stones;
        float r = 8.0f + Hash01(i, 41) * 4.0f;
        for (float shift : {-static_cast<float>(w), 0.0f, static_cast<float>(w)}) {
            Vec2 at{x + shift, edgeY(x) - r * 0.45f};
            Shape stone = Ellipse(at, r * 1.05f, r * 0.8f);
            c.Fill(Inflate(stone, 2.0f), p::kInk);
            c.Fill(stone, Paint::Vertical(at.y - r, at.y + r, p::kRockLight, p::kRockDark));
            Gloss(c, stone, 0.3f, 1.5f);
        }
    }
    // Warning stripes along the foot of the lip and a red wash over the water in front of it:
    // where a ship goes over. Eight stripes to the width, so the strip still repeats.
    const float period = w / 4.0f;
    Shape band([&](Vec2 q) { return std::max(edgeY(q.x) + 3 - q.y, q.y - edgeY(q.x) - 12); },
               {0, 0, float(w), float(h)});
    Shape stripes(
        [period](Vec2 q) {
            const float t = std::fmod(q.x + q.y + 100 * period, period);
            const float half = period / 2;
            const float edge = t < half ? -std::min(t, half - t) : std::min(t - half, period - t);
            return edge * 0.7071f;
        },
        {0, 0, float(w), float(h)});
    const Shape wash = Subtract(Translate(land, {0, 26}), Translate(land, {0, 10}));
    c.Fill(wash, Paint::Vertical(42, 62, kDanger.WithAlpha(0.6f), kDanger.WithAlpha(0)));
    c.Fill(Inflate(band, 1.5f), p::kInk);
    c.Fill(band, Hex("#FFF4E0"));
    c.Fill(Intersect(band, stripes), kDanger);
    for (int i = 0; i < 14; ++i) {  // tufts of grass
        Vec2 at{Hash01(i, 51) * w, 4 + Hash01(i, 52) * 14};
        c.Fill(Ellipse(at, 3, 1.4f), Hex("#9BD56C"), 0.8f);
    }
    return Finish(c, 64);
}

ArtImage RubberDuck() {
    const int size = 72;
    Canvas c(size, size);
    Vec2 o{36, 40};
    Shape body = Ellipse(o, 22, 16);
    Shape head = Circle(o + Vec2(8, -16), 11);
    Shape tail = Polygon({{o.x - 18, o.y - 4}, {o.x - 27, o.y - 15}, {o.x - 12, o.y - 10}});
    Shape duck = Union(Union(body, head), Inflate(tail, 2));
    c.Fill(Outline(Ellipse(o + Vec2(0, 10), 26, 8), 2.5f), p::kFoam.WithAlpha(0.8f));
    ToonStyle t;
    ToonFill(c, duck, Paint::Vertical(o.y - 28, o.y + 16, Hex("#FFE66B"), Hex("#F6B71E")), t);
    Shape beak = Ellipse(o + Vec2(19, -13), 7, 3.5f);
    c.Fill(Inflate(beak, 2), p::kInk);
    c.Fill(beak, Hex("#FF8A2B"));
    c.Fill(Circle(o + Vec2(11, -19), 2.6f), p::kInk);
    c.Fill(Circle(o + Vec2(11.8f, -19.8f), 0.9f), p::kWhite);
    Shape wing = Ellipse(o + Vec2(-3, 2), 10, 6);
    c.Fill(wing, Darken(Hex("#F6B71E"), 0.08f));
    c.Stroke(wing, 1.2f, Darken(Hex("#F6B71E"), 0.3f));
    return Finish(c, 100);
}

// A channel buoy seen from above at a slant: a red float with a white band and a little lamp.
ArtImage Buoy() {
    const int size = 72;
    Canvas c(size, size);
    Vec2 o{36, 42};
    c.Fill(Outline(Ellipse(o + Vec2(0, 8), 24, 8), 2.5f), p::kFoam.WithAlpha(0.8f));
    Shape flt = Ellipse(o, 19, 15);
    ToonStyle t;
    ToonFill(c, flt,
             Paint::Vertical(o.y - 15, o.y + 15, Lighten(p::kRed, 0.15f), Darken(p::kRed, 0.2f)),
             t);
    Shape band = Intersect(flt, RoundedRect(o.x - 20, o.y - 4, 40, 8, 2));
    c.Fill(band, p::kWhite);
    Shape mast = RoundedRect(o.x - 3, o.y - 30, 6, 20, 2);
    c.Fill(Inflate(mast, 1.5f), p::kInk);
    c.Fill(mast, p::kRockLight);
    Shape lamp = Circle(o + Vec2(0, -31), 5);
    c.Fill(Inflate(lamp, 1.5f), p::kInk);
    c.Fill(lamp, Hex("#FFE66B"));
    c.Fill(Circle(o + Vec2(-1.5f, -32.5f), 1.6f), p::kWhite);
    return Finish(c, 100);
}

// A floating plank, broken at one end, with its grain and two nails.
ArtImage Plank(uint32_t seed) {
    const int w = 112, h = 40;
    Canvas c(w, h);
    const float len = seed == 0 ? 92.0f : 74.0f;
    const float x0 = (w - len) / 2, y0 = 12;
    std::vector<Vec2> v{
        {x0, y0}, {x0 + len, y0 + 1}, {x0 + len - 6, y0 + 8}, {x0 + len, y0 + 16}, {x0, y0 + 16}};
    Shape board = Polygon(v);
    c.Fill(Outline(Inflate(board, 4), 2.0f), p::kFoam, 0.7f);
    c.Fill(Inflate(board, 2), p::kInk);
    c.Fill(board, Paint::Vertical(y0, y0 + 16, p::kWoodLight, p::kWood));
    for (int i = 0; i < 3; ++i) {
        float y = y0 + 4 + i * 4 + Hash01(seed, i, 1);
        c.Fill(Intersect(Capsule({x0 + 4, y}, {x0 + len - 10, y + 0.5f}, 0.5f), board),
               p::kWoodDark, 0.6f);
    }
    for (float nx : {x0 + 7, x0 + len * 0.55f}) c.Fill(Circle({nx, y0 + 8}, 1.6f), p::kRock);
    return Finish(c, 100);
}

}  // namespace

void AddWorldArt(ArtKit& kit) {
    kit.AddLazy("water/tile", [] { return WaterTile(false); });
    kit.AddLazy("water/deep", [] { return WaterTile(true); });
    kit.AddLazy("water/foam", [] { return FoamStrip(); });
    for (uint32_t i = 0; i < 4; ++i) {
        kit.AddLazy("rock/" + std::to_string(i), [i] { return Rock(i + 3, false); });
        // The same stones where they sink ships, marked.
        kit.AddLazy("hazard/rock/" + std::to_string(i), [i] { return Rock(i + 3, true); });
    }
    kit.AddLazy("cliff/edge", [] { return CliffEdge(); });
    kit.AddLazy("decor/duck", [] { return RubberDuck(); });
    kit.AddLazy("decor/buoy", [] { return Buoy(); });
    for (uint32_t i = 0; i < 2; ++i) {
        kit.AddLazy("water/streak/" + std::to_string(i), [i] { return FoamStreak(i); });
        kit.AddLazy("decor/plank/" + std::to_string(i), [i] { return Plank(i); });
    }
}

}  // namespace game::art
