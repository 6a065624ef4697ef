// Projectiles, explosions, particles and battle markers. Projectiles point right (+X), the angle
// 0 of atan2, so they turn to their velocity without an offset. White pieces are meant to be
// tinted by the sprite colour.
#include <cmath>
#include <string>

#include "game/art/ArtKit.h"
#include "game/art/Canvas.h"
#include "game/art/Noise.h"
#include "game/art/Palette.h"
#include "game/art/Toon.h"

namespace game::art {

namespace p = palette;

namespace {

ArtImage Arrow() {
    Canvas c(64, 16);
    // The rounded end of the shaft reaches x = 51.6, just past the notch of the head at 51, so no
    // gap shows between them.
    Shape shaft = Capsule({12, 8}, {50, 8}, 1.6f);
    Shape head = Polygon({{48, 3}, {62, 8}, {48, 13}, {51, 8}});
    Shape fletch = Union(Polygon({{4, 2.5f}, {16, 6.5f}, {19, 6.5f}, {10, 2.5f}}),
                         Polygon({{4, 13.5f}, {16, 9.5f}, {19, 9.5f}, {10, 13.5f}}));
    // Outlining the union gives one ink line around the whole arrow; the parts painted over it
    // have no lines between them.
    Shape all = Union(Union(shaft, head), fletch);
    c.Fill(Inflate(all, 1.6f), p::kInk);
    c.Fill(shaft, p::kWoodLight);
    c.Fill(head, Paint::Vertical(3, 13, p::kSteel, p::kIronLight));
    c.Fill(fletch, Paint::Vertical(2, 14, p::kWhite, Hex("#E4ECF2")));
    return Finish(c, 128);
}

ArtImage Bomb() {
    Canvas c(48, 52);
    // The centre lies below the middle of the canvas to leave room for the cap and fuse above.
    Vec2 o{24, 30};
    Shape ball = Circle(o, 16);
    Shape cap = RoundedRect(18, 9, 12, 7, 2);
    c.Shadow(ball, {2, 3}, 3, p::kInk.WithAlpha(0.3f));
    c.Fill(Inflate(Union(ball, cap), 2.2f), p::kInk);
    // The gradient is centred up and to the left at (18, 24), so the darkest tone falls on the
    // lower right. The white glint below sits near the same point, which keeps the light
    // consistent.
    c.Fill(ball, Paint::Radial(o - Vec2(6, 6), 24, {{0, Hex("#5C6675")}, {1, Hex("#1E242C")}}));
    c.Fill(cap, Paint::Vertical(9, 16, p::kIronLight, p::kIron));
    Gloss(c, ball, 0.22f, 3);
    c.Fill(Ellipse(o - Vec2(6, 7), 4, 2.5f), Color(1, 1, 1, 0.55f));
    Shape fuse = Capsule({24, 9}, {29, 3}, 1.4f);
    c.Fill(Inflate(fuse, 1), p::kInk);
    c.Fill(fuse, p::kWoodLight);
    // Glow before star: the glow is solid inside its own shape and would cover part of the star if
    // it came later.
    c.Glow(Circle({30, 3}, 1.5f), 5, p::kFire.WithAlpha(0.9f));
    c.Fill(Star({30, 3}, 4, 4.5f, 1.5f, 45), p::kFireCore);
    return Finish(c, 128);
}

ArtImage CannonBall() {
    Canvas c(24, 24);
    Vec2 o{12, 12};
    // Ink of radius 9.5 under a ball of radius 8 leaves a rim 1.5 pixels wide.
    c.Fill(Circle(o, 9.5f), p::kInk);
    c.Fill(Circle(o, 8), Paint::Radial(o - Vec2(3, 3), 12, Hex("#707B8A"), Hex("#1F252D")));
    c.Fill(Ellipse(o - Vec2(3, 3.5f), 2.5f, 1.6f), Color(1, 1, 1, 0.6f));
    return Finish(c, 128);
}

// A ring of force, white so it can be tinted and faded as it grows.
ArtImage ShockRing() {
    const int size = 128;
    Canvas c(size, size);
    Vec2 o{64, 64};
    c.Glow(Ring(o, 52, 6), 10, Color(1, 1, 1, 0.45f));
    // Stops are fractions of 58, so full white falls at 0.9 * 58 = 52.2, close to the ring's 52,
    // and both sides of the band are fainter.
    c.Fill(Ring(o, 52, 7),
           Paint::Radial(
               o, 58,
               {{0.8f, Color(1, 1, 1, 0.6f)}, {0.9f, p::kWhite}, {1.0f, Color(1, 1, 1, 0.7f)}}));
    // A faint film inside the ring, clear at the centre and strongest near the band.
    c.Fill(Circle(o, 46), Paint::Radial(o, 46, Color(1, 1, 1, 0), Color(1, 1, 1, 0.22f)));
    return Finish(c, 100);
}

// One frame of the explosion: a fireball that swells, then breaks into smoke.
ArtImage Explosion(int frame, int frames) {
    const int size = 96;
    Canvas c(size, size);
    Vec2 o{48, 50};
    // Needs at least two frames, or this divides by zero. Six frames give t = 0, 0.2, 0.4, 0.6,
    // 0.8 and 1.
    const float t = static_cast<float>(frame) / (frames - 1);  // 0..1
    // Burns out at t = 1 / 1.4, about 0.71. Of six frames the first four still have fire, the
    // fourth only 0.16 of it.
    const float fire = std::max(0.0f, 1.0f - t * 1.4f);
    // The square root makes the burst fast at first: 16 at the start, about 27.6 at t = 0.2 and 42
    // at the end.
    const float grow = 16 + 26 * std::sqrt(t);
    // Smoke puffs around the fireball, thickening as the fire dies.
    for (int i = 0; i < 7; ++i) {
        float a = i / 7.0f * 2 * eng::kPi + 0.4f;
        float d = grow * (0.55f + 0.25f * t);
        Vec2 at = o + Vec2(std::cos(a), std::sin(a)) * d;
        // The variation depends on the puff's index and not on the frame, so a puff keeps its
        // relative size through the animation.
        float r = grow * (0.35f + 0.1f * Hash01(i, 3)) * (0.6f + 0.6f * t);
        // Smoke thickens, then thins: the value is 0.3 at t = 0, about 0.76 at 0.6 and 0.3 again
        // at 1. The last frame therefore still shows some smoke.
        float alpha = std::min(1.0f, 0.3f + t) * (1.0f - 0.7f * std::pow(t, 3.0f));
        c.Fill(Circle(at, r), Mix(p::kSmoke, Lighten(p::kSmoke, 0.4f), t), alpha * 0.9f);
    }
    // Smoke at the centre fades in from t = 0.25, so of six frames the third is the first to have
    // it. It is painted before the fireball and stays beneath it while the fire lasts.
    if (t > 0.25f) {
        float alpha = std::min(1.0f, (t - 0.25f) * 3) * (1.0f - 0.7f * std::pow(t, 3.0f));
        c.Fill(Circle(o, grow * 0.75f), Mix(p::kSmoke, Lighten(p::kSmoke, 0.35f), t),
               alpha * 0.85f);
    }
    if (fire > 0) {
        Shape ball = Circle(o, grow * (0.7f + 0.2f * fire));
        c.Glow(ball, 10, p::kFire.WithAlpha(0.5f * fire));
        // The ball stays opaque while fire is at least 2/3, then fades: at t = 0.4 fire is 0.44
        // and the opacity 0.66.
        c.Fill(ball,
               Paint::Radial(o - Vec2(0, 3), grow,
                             {{0, p::kFireCore}, {0.45f, p::kFire}, {1, p::kFireDark}}),
               std::min(1.0f, fire * 1.5f));
        // Turning the star 11 degrees per frame keeps the core from looking like one picture being
        // scaled.
        c.Fill(Star(o, 8, grow * 0.75f * fire + 4, grow * 0.35f * fire + 2, frame * 11.0f),
               p::kFireCore, fire);
    }
    // Sparks flying out early on.
    if (t < 0.6f) {
        for (int i = 0; i < 8; ++i) {
            float a = (i / 8.0f + Hash01(i, 8) * 0.1f) * 2 * eng::kPi;
            Vec2 at = o + Vec2(std::cos(a), std::sin(a)) * (grow + 6 + t * 20);
            c.Fill(Circle(at, 2.2f * (1 - t)), p::kFireCore);
        }
    }
    return Finish(c, 100);
}

// Soft white shapes for particles (tinted by the particle system).
ArtImage SoftDot(int size, float hardness) {
    Canvas c(size, size);
    float r = size * 0.5f;
    Vec2 o{r, r};
    // `hardness` is the part of the radius that stays fully white. Size 16 with 0.35 is solid to
    // 2.8 pixels and fades out at 8; with 0 the fade starts at the centre.
    c.Fill(Circle(o, r - 0.5f),
           Paint::Radial(o, r, {{0, p::kWhite}, {hardness, p::kWhite}, {1, Color(1, 1, 1, 0)}}));
    return Finish(c, 100);
}

ArtImage Puff() {
    Canvas c(64, 64);
    // Joining the circles first lets the shading below treat the cloud as one shape instead of
    // four.
    Shape cloud = Union(Union(Circle({26, 36}, 16), Circle({40, 34}, 14)),
                        Union(Circle({33, 24}, 14), Circle({20, 26}, 10)));
    c.Fill(cloud, Paint::Vertical(8, 56, p::kWhite, Hex("#D3DAE2")));
    c.InnerShade(cloud, 6, Hex("#AEB8C4").WithAlpha(0.6f));
    Gloss(c, cloud, 0.5f, 3);
    return Finish(c, 100);
}

ArtImage Spark() {
    Canvas c(32, 32);
    Vec2 o{16, 16};
    c.Glow(Circle(o, 2.5f), 9, Color(1, 1, 1, 0.55f));
    // The points reach 15 pixels from the centre of a 32-pixel canvas, which leaves a pixel for
    // the soft edge.
    c.Fill(Star(o, 4, 15, 3.2f, 0), p::kWhite);
    return Finish(c, 100);
}

ArtImage Splash() {
    Canvas c(80, 80);
    Vec2 o{40, 42};
    c.Fill(Ring(o, 26, 5), p::kFoam.WithAlpha(0.8f));
    c.Fill(Ring(o, 17, 3), p::kSeaLight.WithAlpha(0.7f));
    for (int i = 0; i < 9; ++i) {
        float a = i / 9.0f * 2 * eng::kPi;
        // Drops stand 40 degrees apart. Different second arguments to Hash01 let distance and size
        // vary separately.
        Vec2 at = o + Vec2(std::cos(a), std::sin(a)) * (30 + Hash01(i, 2) * 6);
        Shape drop = Circle(at, 2.5f + Hash01(i, 3) * 2.5f);
        c.Fill(Inflate(drop, 1.2f), p::kSeaDeep.WithAlpha(0.6f));
        c.Fill(drop, p::kFoam);
    }
    return Finish(c, 100);
}

ArtImage Debris(int kind) {
    Canvas c(40, 24);
    Shape piece;
    // The kinds are a plank, an irregular splinter and a shorter block; AddEffectArt registers
    // exactly 0 to 2.
    if (kind == 0) piece = Rotate(RoundedRect(6, 8, 28, 8, 2), -12, {20, 12});
    if (kind == 1) piece = Polygon({{5, 14}, {18, 6}, {34, 9}, {30, 17}, {12, 19}});
    if (kind == 2) piece = Rotate(RoundedRect(10, 6, 20, 12, 3), 20, {20, 12});
    ToonStyle t;
    t.outline = 1.8f;
    t.shadowAlpha = 0.2f;
    ToonFill(c, piece, Paint::Vertical(4, 20, p::kWoodLight, p::kWood), t);
    // The grain line runs nearly the full width of the canvas, and the intersection trims it to
    // whichever piece was chosen.
    c.Fill(Intersect(piece, Capsule({4, 12}, {36, 11}, 0.6f)), p::kWoodDark);
    return Finish(c, 128);
}

// The aiming marker under a weapon's target point.
ArtImage TargetMarker() {
    Canvas c(64, 64);
    Vec2 o{32, 32};
    // Faint ink goes under the white so the marker stays readable over bright water.
    c.Fill(Ring(o, 24, 7), p::kInk.WithAlpha(0.35f));
    c.Fill(Ring(o, 24, 4), p::kWhite);
    for (int i = 0; i < 4; ++i) {
        Vec2 d = Vec2(1, 0).Rotated(i * 90.0f);
        // Each tick starts 14 pixels from the centre, and its rounded end reaches 24, which joins
        // it to the ring.
        Shape tick = Capsule(o + d * 14, o + d * 22, 2);
        c.Fill(Inflate(tick, 1.3f), p::kInk.WithAlpha(0.35f));
        c.Fill(tick, p::kWhite);
    }
    c.Fill(Circle(o, 3), p::kWhite);
    return Finish(c, 100);
}

// The bouncing arrow over the ship whose turn it is, pointing down at it.
ArtImage TurnArrow() {
    Canvas c(56, 64);
    // The shaft ends at y = 32, below the top of the triangle at 28, so the union has no seam.
    Shape arrow = Union(RoundedRect(18, 6, 20, 26, 5), Polygon({{6, 28}, {50, 28}, {28, 58}}));
    // Enlarged before ToonFill, so the outline follows the final shape.
    arrow = Inflate(arrow, 1.5f);
    ToonStyle t;
    t.outline = 3;
    ToonFill(c, arrow, Paint::Vertical(4, 60, p::kGoldLight, p::kGold), t);
    return Finish(c, 100);
}

ArtImage HighlightRing() {
    Canvas c(128, 128);
    Vec2 o{64, 64};
    c.Glow(Ring(o, 54, 4), 8, Color(1, 1, 1, 0.4f));
    c.Fill(Ring(o, 54, 5), p::kWhite);
    for (int i = 0; i < 12; ++i) {  // dashes around it for a sense of motion when it spins
        float a = i * 30.0f;
        Vec2 d = Vec2(1, 0).Rotated(a);
        // Each dash joins two points 12 degrees apart on a circle of radius 44, leaving 18 degrees
        // of gap before the next.
        c.Fill(Capsule(o + d * 44, o + d.Rotated(12) * 44, 2), Color(1, 1, 1, 0.8f));
    }
    return Finish(c, 100);
}

ArtImage LineTexture() {
    // Soft across, full along: a line renderer stretches it.
    Canvas c(32, 16);
    // The rectangle spans the full width. The first pixel centre is half a pixel inside its side,
    // which already gives full coverage, so the ends of a stretched line do not fade.
    c.Fill(
        RoundedRect(0, 3, 32, 10, 0),
        Paint::Linear({0, 3}, {0, 13},
                      {{0, Color(1, 1, 1, 0.3f)}, {0.5f, p::kWhite}, {1, Color(1, 1, 1, 0.3f)}}));
    return Finish(c, 100);
}

ArtImage HealthPiece(int kind) {
    // 0: back, 1: fill (white, tinted by side), 2: frame
    Canvas c(64, 16);
    // All three pieces start from this one bar, so they line up when stacked.
    Shape bar = RoundedRect(2, 2, 60, 12, 6);
    if (kind == 0) {
        c.Fill(Inflate(bar, 1), p::kInk);
        c.Fill(bar, Paint::Vertical(2, 14, Hex("#2B3645"), Hex("#3E4B5C")));
    } else if (kind == 1) {
        // Two pixels smaller all round, so a rim of the back shows around the fill.
        c.Fill(Inflate(bar, -2), Paint::Vertical(4, 12, p::kWhite, Hex("#C9D3DD")));
        c.Fill(RoundedRect(6, 5, 52, 2.5f, 1.2f), Color(1, 1, 1, 0.7f));
    } else {
        // Cutting out the middle leaves a band from 1.5 pixels outside the edge to 1 inside, and
        // the fill shows through.
        c.Fill(Subtract(Inflate(bar, 1.5f), Inflate(bar, -1.0f)), p::kInk);
    }
    // The 8-pixel borders cover the 2-pixel margin plus the 6-pixel corner radius, so stretching
    // keeps the ends round. Across, 48 pixels are left to stretch; down, the borders take up all
    // 16.
    return Finish(c, 100, {8, 8, 8, 8});
}

}  // namespace

// Only names and painters are registered here; no picture is drawn yet. These names are the ones
// to pass to ArtSprites::Get.
void AddEffectArt(ArtKit& kit) {
    kit.AddLazy("projectile/arrow", [] { return Arrow(); });
    kit.AddLazy("projectile/bomb", [] { return Bomb(); });
    kit.AddLazy("projectile/cannonball", [] { return CannonBall(); });
    kit.AddLazy("projectile/shockwave", [] { return ShockRing(); });
    // A constant, so the painters can use it without capturing it. The loop index has to be
    // captured by value because they run after the loop is over.
    const int frames = 6;
    for (int i = 0; i < frames; ++i)
        kit.AddLazy("fx/explosion/" + std::to_string(i), [i] { return Explosion(i, frames); });
    kit.AddLazy("fx/dot", [] { return SoftDot(16, 0.35f); });
    // Hardness 0 gives a glow with no solid core, unlike the dot above.
    kit.AddLazy("fx/glow", [] { return SoftDot(64, 0.0f); });
    kit.AddLazy("fx/puff", [] { return Puff(); });
    kit.AddLazy("fx/spark", [] { return Spark(); });
    kit.AddLazy("fx/splash", [] { return Splash(); });
    for (int i = 0; i < 3; ++i)
        kit.AddLazy("fx/debris/" + std::to_string(i), [i] { return Debris(i); });
    kit.AddLazy("marker/target", [] { return TargetMarker(); });
    kit.AddLazy("marker/turn_arrow", [] { return TurnArrow(); });
    kit.AddLazy("marker/highlight_ring", [] { return HighlightRing(); });
    kit.AddLazy("line/soft", [] { return LineTexture(); });
    kit.AddLazy("hp/back", [] { return HealthPiece(0); });
    kit.AddLazy("hp/fill", [] { return HealthPiece(1); });
    kit.AddLazy("hp/frame", [] { return HealthPiece(2); });
}

}  // namespace game::art
