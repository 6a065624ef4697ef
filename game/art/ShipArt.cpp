/*
 * Paints a ship seen from above, and a small side badge, by filling signed-distance shapes onto a
 * Canvas from back to front. DrawShip turns a HullStyle and a tier into a Hull, a frame in pixels
 * that the helpers use to place guns, masts and trim by a fraction t of the ship's length. Later
 * fills cover earlier ones, so the order of calls is the stacking order: shadow, hull, deck,
 * cabin, weapon, sails, then flag. Dark ink edges come from filling a slightly inflated copy of a
 * shape just before the shape itself. Finish then turns the canvas into the returned image.
 */
#include "game/art/ShipArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/art/Canvas.h"
#include "game/art/Noise.h"
#include "game/art/Palette.h"
#include "game/art/Toon.h"

namespace game::art {

namespace p = palette;

namespace {

// The three shades that sails, flags, trim and badges are painted with, so one drawing routine
// serves each side.
struct TeamColours {
    Color main, light, dark;
};

TeamColours Team(ArtSide side) {
    switch (side) {
        case ArtSide::Ally:
            return {p::kAlly, p::kAllyLight, p::kAllyDark};
        case ArtSide::Enemy:
            return {p::kEnemy, p::kEnemyLight, p::kEnemyDark};
        // Neutral has a single palette entry, so its light and dark shades are derived from it,
        // 0.4 either way.
        default:
            return {p::kNeutral, Lighten(p::kNeutral, 0.4f), Darken(p::kNeutral, 0.4f)};
    }
}

// The hull's frame: where things sit along it. t runs from the stern (0, top) to the bow (1).
struct Hull {
    float cx, top, length, beam;
    // Borrowed, not owned: DrawShip points it at its own parameter, so a Hull must not outlive
    // that call. It has to be set before HalfWidth or Outline is used.
    const HullStyle* style;
    float Y(float t) const { return top + t * length; }
    // Half-width of the hull at t, in pixels.
    float HalfWidth(float t) const {
        // The profile has three parts that meet at full width: the stern widens up to 0.18, the
        // middle is parallel, and the bow narrows from 0.46 to a point. Moving either limit also
        // shifts the width that guns, archers and the cabin are placed by.
        const float sternEnd = 0.18f, bowStart = 0.46f;
        float w;
        if (t < sternEnd) {
            // u runs from 1 at the stern edge to 0 at sternEnd, which traces a quarter ellipse
            // from sternWidth to 1. With sternWidth 0.8 and t 0.09, u is 0.5 and w is 0.8 + 0.2 *
            // 0.866 = 0.973. A negative t would make the root's argument negative, so t must start
            // at 0.
            float u = 1.0f - t / sternEnd;
            w = style->sternWidth + (1.0f - style->sternWidth) * std::sqrt(1.0f - u * u);
        } else if (t <= bowStart) {
            w = 1.0f;
        } else {
            float u = (t - bowStart) / (1.0f - bowStart);
            // A larger exponent thins the bow sooner. Halfway along it (u = 0.5) sharpness 0.6
            // gives 0.75^0.75 = 0.81 and sharpness 1.0 gives 0.75^0.95 = 0.76. The max keeps
            // rounding near t = 1 from passing pow a negative base, which would yield NaN.
            w = std::pow(std::max(0.0f, 1.0f - u * u), 0.45f + 0.5f * style->bowSharpness);
        }
        return beam * 0.5f * w;
    }
    // Samples HalfWidth at 31 points down the right side and mirrors them back up the left, giving
    // one closed polygon whose last edge is the flat stern. A positive inset shrinks the result,
    // hence the sign change for Inflate.
    Shape Outline(float inset = 0) const {
        std::vector<Vec2> right, left;
        const int steps = 30;
        for (int i = 0; i <= steps; ++i) {
            float t = static_cast<float>(i) / steps;
            float w = HalfWidth(t);
            right.push_back({cx + w, Y(t)});
        }
        std::vector<Vec2> pts = right;
        // Walking the left side from bow to stern keeps the points in order around the hull; going
        // stern to bow here would make the polygon cross itself.
        for (int i = steps; i >= 0; --i) pts.push_back({2 * cx - right[i].x, right[i].y});
        Shape s = Polygon(std::move(pts));
        return inset != 0 ? Inflate(s, -inset) : s;
    }
};

void DrawPlanks(Canvas& c, const Shape& deck, const Hull& hull, Color deckColour, uint32_t seed) {
    const float plank = 7.0f;
    const float cx = hull.cx;
    // The paint captures by value, so it holds its own copies of the colour, seed and centre and
    // does not depend on this function's locals.
    c.Fill(deck, Paint([=](Vec2 q, float) {
               // The added 0.5 centres plank 0 on the ship's centre line, covering cx - 3.5 to cx
               // + 3.5, so the planking is symmetric about it.
               float u = (q.x - cx) / plank + 0.5f;
               // floor, not a plain cast: truncating towards zero would merge the planks numbered
               // -1 and 0 into one of double width.
               int index = static_cast<int>(std::floor(u));
               float f = u - std::floor(u);
               // Each plank a little lighter or darker, with staggered butt joints.
               float tone = (Hash01(static_cast<uint32_t>(index + 50), seed) - 0.5f) * 0.12f;
               // The tone is signed, while the shade functions are given a positive amount, so the
               // sign picks the function.
               Color col = tone > 0 ? Lighten(deckColour, tone) : Darken(deckColour, -tone);
               // f is the position across the plank from 0 to 1, so this is the distance in pixels
               // to the nearer edge. At f = 0.05 it is 0.35, and the seam darkens the colour by
               // 0.28 * (1 - 0.4375) = 0.16, fading to nothing at 0.8 pixels.
               float seam = std::min(f, 1.0f - f) * plank;  // pixels to the nearest seam
               if (seam < 0.8f) col = Darken(col, 0.28f * (1.0f - seam / 0.8f));
               float joint = std::fmod(q.y + index * 23.0f, 38.0f);
               if (joint < 0.9f) col = Darken(col, 0.2f);
               return col;
           }));
}

void DrawCannon(Canvas& c, Vec2 from, Vec2 to, float radius) {
    Shape barrel = Capsule(from, to, radius);
    c.Fill(Inflate(barrel, 1.6f), p::kInk);
    Vec2 dir = (to - from).Normalized();
    // The gradient runs across the barrel, along the perpendicular of its direction, so the
    // shading makes it look round whichever way the gun points.
    c.Fill(barrel, Paint::Linear(from + Vec2(-dir.y, dir.x) * radius,
                                 from - Vec2(-dir.y, dir.x) * radius, p::kIronLight, p::kIron));
    // The dark bore is centred on the end point, and the capsule's round cap reaches a full radius
    // past it, so a rim of metal stays visible.
    c.Fill(Circle(to, radius * 0.55f), Darken(p::kIron, 0.5f));
}

// The gradient's centre is moved up and to the left, which puts the highlight there; the turret
// and mortar discs use the same trick.
void DrawBall(Canvas& c, Vec2 at, float r) {
    c.Fill(Circle(at, r + 1.2f), p::kInk);
    c.Fill(Circle(at, r), Paint::Radial(at - Vec2(r * 0.35f, r * 0.35f), r * 1.4f, p::kIronLight,
                                        Darken(p::kIron, 0.4f)));
}

// Draws the style's weapon on top of the finished deck. DrawShip calls it before the sails, so
// these parts may be partly covered by canvas. The tier must already be clamped, as it sets counts
// and sizes.
void DrawWeapon(Canvas& c, const Hull& hull, const TeamColours& team, int tier) {
    const float cx = hull.cx;
    switch (hull.style->weapon) {
        case ShipWeapon::Ram: {
            // An iron ram beyond the bow and a reinforced prow.
            float tipY = hull.Y(1.0f);
            float w = hull.beam * 0.16f;
            // The base of the ram starts 10 pixels inside the bow, so it overlaps the narrowing
            // hull and no gap shows; the tip reaches 9 pixels beyond.
            Shape ram = Polygon({{cx - w, tipY - 10}, {cx + w, tipY - 10}, {cx, tipY + 9}});
            c.Fill(Inflate(ram, 1.8f), p::kInk);
            c.Fill(ram, Paint::Linear({cx - w, 0}, {cx + w, 0}, p::kSteel, p::kIronLight));
            c.Fill(Capsule({cx - w * 1.6f, tipY - 12}, {cx + w * 1.6f, tipY - 12}, 1.8f), p::kIron);
            break;
        }
        case ShipWeapon::Broadside: {
            int perSide = 1 + tier;
            for (int i = 0; i < perSide; ++i) {
                float t =
                    0.28f + 0.4f * (perSide == 1 ? 0.5f : static_cast<float>(i) / (perSide - 1));
                // Each pair takes the hull's width at its own t, so the guns follow the curve. The
                // barrels run from 9 pixels inboard to 4 pixels past the side. With three guns a
                // side, t is 0.28, 0.48 and 0.68, the last already on the narrowing bow.
                float y = hull.Y(t), half = hull.HalfWidth(t);
                float r = 2.6f + 0.3f * tier;
                DrawCannon(c, {cx + half - 9, y}, {cx + half + 4, y}, r);
                DrawCannon(c, {cx - half + 9, y}, {cx - half - 4, y}, r);
            }
            break;
        }
        case ShipWeapon::Turret: {
            Vec2 base{cx, hull.Y(0.66f)};
            float r = hull.beam * (0.22f + 0.02f * tier);
            // The barrel goes first so that the turret discs hide its inner end. At tier 3 it is
            // 0.31 of the hull's length, which puts the muzzle at 0.66 + 0.31 = 0.97, just short
            // of the bow.
            DrawCannon(c, base, {cx, base.y + hull.length * (0.22f + 0.03f * tier)},
                       2.8f + 0.6f * tier);
            c.Fill(Circle(base, r + 2), p::kInk);
            c.Fill(Circle(base, r),
                   Paint::Radial(base - Vec2(r * 0.3f, r * 0.3f), r * 1.3f, p::kSteel, p::kIron));
            c.Fill(Ring(base, r * 0.62f, 1.5f), team.main);
            c.Fill(Circle(base, r * 0.3f), p::kIron);
            break;
        }
        case ShipWeapon::Mortar: {
            Vec2 m{cx, hull.Y(0.5f)};
            float r = hull.beam * (0.25f + 0.02f * tier);
            c.Fill(Circle(m, r + 2.2f), p::kInk);
            c.Fill(Circle(m, r),
                   Paint::Radial(m - Vec2(r * 0.4f, r * 0.4f), r * 1.5f, p::kSteel, p::kIron));
            // The bore's gradient is darkest slightly down and to the right, opposite to the
            // highlight on the rim, so the disc reads as a hollow and not as a dome.
            c.Fill(Circle(m, r * 0.62f),
                   Paint::Radial(m + Vec2(r * 0.15f, r * 0.15f), r * 0.62f, Darken(p::kIron, 0.75f),
                                 Darken(p::kIron, 0.45f)));
            c.Fill(Ring(m, r * 0.82f, 1.4f), team.main);
            // A stack of bombs near the stern.
            int bombs = 1 + tier;
            for (int i = 0; i < bombs; ++i) {
                // Centres the row on the ship whatever its count: two bombs sit at -4 and 4, three
                // at -8, 0 and 8. Odd ones are 3 pixels lower to look stacked.
                float ox = (i - (bombs - 1) * 0.5f) * 8.0f;
                Vec2 at{cx + ox, hull.Y(0.27f) + (i % 2) * 3.0f};
                DrawBall(c, at, 3.6f);
                c.Fill(Capsule(at - Vec2(0, 3.5f), at - Vec2(-1.5f, 6.5f), 0.9f), p::kWoodLight);
            }
            break;
        }
        case ShipWeapon::Archers: {
            int platforms = tier >= 3 ? 3 : 2;
            for (int i = 0; i < platforms; ++i) {
                // Two platforms stand at 0.34 and 0.64, three at 0.3, 0.5 and 0.7. They alternate
                // between left and right, starting on the left.
                float t = platforms == 2 ? 0.34f + 0.3f * i : 0.3f + 0.2f * i;
                float side = (i % 2 == 0) ? -1.0f : 1.0f;
                float half = hull.HalfWidth(t);
                Vec2 at{cx + side * half * 0.42f, hull.Y(t)};
                float r = hull.beam * 0.15f;
                c.Fill(Circle(at, r + 2), p::kInk);
                c.Fill(Circle(at, r), p::kWoodLight);
                c.Fill(Ring(at, r - 1.2f, 1.6f), p::kWoodDark);
                // The archer: a hooded head with a bow drawn towards the bow of the ship.
                c.Fill(Circle(at, r * 0.5f + 1.2f), p::kInk);
                c.Fill(Circle(at, r * 0.5f),
                       Paint::Radial(at - Vec2(1, 1), r * 0.6f, team.light, team.main));
                // The rectangle starts just below the archer's centre, so it keeps the ring's
                // lower arc alone, the part facing the ship's bow.
                Shape bow = Intersect(Ring(at + Vec2(0, -r * 0.2f), r * 0.85f, 1.6f),
                                      RoundedRect(at.x - r, at.y + r * 0.1f, r * 2, r, 0));
                c.Fill(Inflate(bow, 0.8f), p::kInk);
                c.Fill(bow, p::kWoodLight);
                c.Fill(Capsule(at, at + Vec2(0, r * 1.1f), 0.7f), p::kSteel);
            }
            break;
        }
        case ShipWeapon::Shockwave: {
            Vec2 o{cx, hull.Y(0.5f)};
            float r = hull.beam * (0.2f + 0.02f * tier);
            // The glow has to come before the orb, which then covers its middle and leaves the
            // halo.
            c.Glow(Circle(o, r * 0.6f), r * 1.3f, Color(0.45f, 0.95f, 1.0f, 0.55f));
            c.Fill(Ring(o, r * 1.25f, 1.5f), Color(0.6f, 1.0f, 1.0f, 0.7f));
            c.Fill(Circle(o, r + 2), p::kInk);
            c.Fill(Circle(o, r), Paint::Radial(o, r,
                                               {{0, p::kWhite},
                                                {0.35f, Color(0.62f, 1.0f, 1.0f, 1)},
                                                {1, Color(0.1f, 0.6f, 0.85f, 1)}}));
            Shape crystal = Polygon({{o.x, o.y - r * 0.7f},
                                     {o.x + r * 0.4f, o.y},
                                     {o.x, o.y + r * 0.7f},
                                     {o.x - r * 0.4f, o.y}});
            c.Fill(crystal, Color(1, 1, 1, 0.85f));
            for (int k = 0; k < tier; ++k) {
                // One gold stud per tier, 120 degrees apart, so at tier 3 they are evenly spaced
                // round the orb.
                float a = (k * 120.0f + 30.0f) * eng::kDeg2Rad;
                Vec2 nub = o + Vec2(std::cos(a), std::sin(a)) * (r + 4.0f);
                c.Fill(Circle(nub, 2.6f), p::kInk);
                c.Fill(Circle(nub, 1.7f), p::kGold);
            }
            break;
        }
    }
}

// Paints one sail and its mast top at fraction t. The square and lateen branches only build the
// shape; shadow, ink, shading and gloss are then shared. For a lateen sail, widthScale has no
// effect on the shape and no emblem is drawn.
void DrawSail(Canvas& c, const Hull& hull, float t, float widthScale, const TeamColours& team,
              ArtSide side, bool emblem, bool lateen) {
    const float cx = hull.cx;
    const float y = hull.Y(t);
    const float halfW = hull.beam * 0.68f * widthScale;
    const float depth = hull.length * 0.1f;
    Vec2 mast{cx, y};
    Shape sail;
    if (lateen) {
        // A fore-and-aft sail: long and slim, swung out to one side.
        Shape body = Ellipse({cx, y + depth}, hull.beam * 0.2f, hull.length * 0.2f);
        // Subtracting a copy moved left by the ellipse's own half-width leaves a crescent, which
        // is then turned about the mast.
        sail = Rotate(Subtract(body, Translate(body, {-hull.beam * 0.2f, 0})), -18, mast);
    } else {
        // Seen from above a square sail is a half-disc: flat along the yard, bellied towards
        // the bow by the wind from astern.
        sail = Intersect(Ellipse({cx, y}, halfW, depth * 1.35f),
                         RoundedRect(cx - halfW - 1, y, halfW * 2 + 2, depth * 1.4f, 0));
    }
    c.Shadow(sail, {2.5f, 3.5f}, 3.0f, p::kInk.WithAlpha(0.35f));
    c.Fill(Inflate(sail, 2.0f), p::kInk);
    // The shading spans the sail's own bounds, so it runs dark, light, dark from edge to edge for
    // either rig.
    Box b = sail.bounds();
    c.Fill(sail, Paint::Linear({b.minX, 0}, {b.maxX, 0},
                               {{0, team.dark},
                                {0.3f, team.main},
                                {0.5f, team.light},
                                {0.7f, team.main},
                                {1, team.dark}}));
    // Stripes: white on the player's sails, dark on the opponent's.
    Color stripe = side == ArtSide::Enemy ? team.dark.WithAlpha(0.9f) : Color(1, 1, 1, 0.85f);
    if (!lateen) {
        for (float sx : {-0.55f, 0.55f}) {
            c.Fill(
                Intersect(sail, RoundedRect(cx + sx * halfW - 2.5f, b.minY, 5, b.maxY - b.minY, 0)),
                stripe);
        }
    } else {
        c.Fill(Intersect(sail, Translate(sail, {hull.beam * 0.09f, 0})), stripe, 0.35f);
    }
    Gloss(c, sail, 0.25f, 1.5f);
    if (emblem && !lateen) {
        Vec2 e{cx, y + depth * 0.62f};
        // The smaller of the two limits keeps the emblem within both the sail's depth and its
        // width. For a hull 146 pixels long, depth is 14.6 and the first limit is 8.0.
        float r = std::min(depth * 0.55f, halfW * 0.22f);
        if (side == ArtSide::Enemy) {
            Shape cross = Union(Capsule(e - Vec2(r, r), e + Vec2(r, r), r * 0.28f),
                                Capsule(e + Vec2(-r, r), e + Vec2(r, -r), r * 0.28f));
            c.Fill(Inflate(cross, 1.0f), p::kInk);
            c.Fill(cross, p::kWhite);
        } else {
            Shape star = Star(e, 5, r * 1.15f, r * 0.5f);
            c.Fill(Inflate(star, 1.0f), p::kInk);
            c.Fill(star, p::kWhite);
        }
    }
    // Yard and mast top.
    c.Fill(Capsule({cx - halfW * (lateen ? 0.0f : 0.92f), y},
                   {cx + halfW * (lateen ? 0.0f : 0.92f), y}, 1.8f),
           p::kWoodDark);
    // Covers the middle of the yard. For a lateen sail the yard's half-length is multiplied by 0,
    // leaving a dot of radius 1.8 that this disc hides entirely.
    c.Fill(Circle(mast, 4.2f), p::kInk);
    c.Fill(Circle(mast, 3.0f), p::kWoodLight);
    c.Fill(Circle(mast - Vec2(0.8f, 0.8f), 1.1f), Lighten(p::kWoodLight, 0.5f));
}

void DrawFlag(Canvas& c, Vec2 at, const TeamColours& team, ArtSide side) {
    // A pennant streaming aft (up the picture): swallowtail for the player, a plain point for
    // the opponent.
    std::vector<Vec2> pts;
    if (side == ArtSide::Enemy) {
        pts = {{at.x - 3.5f, at.y}, {at.x + 3.5f, at.y}, {at.x + 1.0f, at.y - 22}};
    } else {
        // The fourth point, 14 pixels up between two tips at 20, cuts the notch of the
        // swallowtail.
        pts = {{at.x - 3.5f, at.y},
               {at.x + 3.5f, at.y},
               {at.x + 4.0f, at.y - 20},
               {at.x + 0.5f, at.y - 14},
               {at.x - 3.0f, at.y - 20}};
    }
    Shape flag = Polygon(pts);
    c.Fill(Inflate(flag, 1.4f), p::kInk);
    c.Fill(flag, Paint::Vertical(at.y - 22, at.y, team.light, team.main));
}

}  // namespace

ArtImage DrawShip(const HullStyle& style, ArtSide side, int tier) {
    // Must come first: tier - 1 indexes tierScale below, and the clamped value also goes into the
    // image name, so tier 9 draws and is named as tier 3.
    tier = std::clamp(tier, 1, 3);
    const TeamColours team = Team(side);
    Canvas c(kShipWidth, kShipHeight);
    const float tierScale[] = {0.8f, 0.9f, 1.0f};
    Hull hull;
    hull.style = &style;
    hull.cx = kShipWidth * 0.5f;
    hull.length =
        (kShipHeight - 22.0f) * std::clamp(style.length, 0.4f, 1.0f) * tierScale[tier - 1];
    // Depends on the length just computed. The built-in broadside is 116.8 by 58.4 pixels at tier
    // 1 and 146 by 78.8 at tier 3. The cap of 80 leaves 20 pixels on either side of the hull.
    hull.beam =
        std::min(hull.length * style.beam * (1.0f + 0.04f * (tier - 1)), kShipWidth - 40.0f);
    // Centred, then raised 2 pixels. The longest hull runs from y = 9 to 155, leaving 13 pixels
    // below the bow, enough for the ram's 9.
    hull.top = (kShipHeight - hull.length) * 0.5f - 2.0f;

    // Nearly every hull layer below is derived from this shape, so it is sampled once over the
    // whole canvas instead of measuring the polygon's edges again for each fill.
    const Shape outer = Bake(hull.Outline(), {0, 0, kShipWidth * 1.0f, kShipHeight * 1.0f});
    // Shadow on the water, then the ink outline and the hull's side planking.
    c.Shadow(outer, {3.0f, 5.0f}, 5.0f, p::kInk.WithAlpha(0.32f));
    c.Fill(Inflate(outer, 2.6f), p::kInk);
    const Color wood = style.wood;
    c.Fill(outer, Paint::Linear({hull.cx - hull.beam * 0.5f, 0}, {hull.cx + hull.beam * 0.5f, 0},
                                {{0, Darken(wood, 0.25f)},
                                 {0.25f, wood},
                                 {0.5f, Lighten(wood, 0.15f)},
                                 {0.75f, wood},
                                 {1, Darken(wood, 0.25f)}}));
    // The team's colour runs along the hull at every tier (thicker higher up); gold at tier 3.
    const float band = 2.0f + 1.0f * tier;
    // Subtracting a smaller copy from a larger one leaves a band that starts 1 pixel inside the
    // hull's edge: 3 pixels wide at tier 1, 5 at tier 3.
    c.Fill(Subtract(Inflate(outer, -1.0f), Inflate(outer, -1.0f - band)), team.main);
    if (tier >= 3) c.Fill(Outline(Inflate(outer, -0.6f), 1.3f), p::kGold);
    // Tied to the band so that a thicker stripe pushes the deck inwards: the deck begins 3.5
    // pixels inside the band at each tier.
    const float rail = 4.5f + band;
    const Shape deck = Inflate(outer, -rail);
    c.Fill(Inflate(deck, 1.2f), Darken(wood, 0.45f));
    // The seed comes from the tier and the length of the name, so a sloop at tier 2 uses 14 + 5 =
    // 19 and nothing random enters the picture.
    DrawPlanks(c, deck, hull, style.deck, static_cast<uint32_t>(tier * 7 + style.name.size()));
    c.InnerShade(deck, 6.0f, p::kInk.WithAlpha(0.35f));

    // Stern cabin from tier 2: a raised deck with windows looking aft.
    if (tier >= 2) {
        // HalfWidth is half the hull, so 1.25 times it makes the cabin 62.5 percent of the full
        // width there.
        float cw = hull.HalfWidth(0.12f) * 1.25f, ch = hull.length * 0.11f;
        Shape cabin = RoundedRect(hull.cx - cw * 0.5f, hull.Y(0.05f), cw, ch, 4);
        c.Fill(Inflate(cabin, 1.6f), p::kInk);
        c.Fill(cabin,
               Paint::Vertical(hull.Y(0.05f), hull.Y(0.05f) + ch, Lighten(wood, 0.25f), wood));
        Gloss(c, cabin, 0.25f, 1.5f);
        for (int i = -1; i <= 1; ++i) {
            Vec2 w{hull.cx + i * cw * 0.28f, hull.Y(0.05f) + 3.2f};
            c.Fill(RoundedRect(w.x - 2.2f, w.y - 1.6f, 4.4f, 3.2f, 1.0f),
                   tier >= 3 ? p::kGoldLight : Lighten(p::kSeaLight, 0.3f));
        }
    }
    // Bow ornament and stern lantern at tier 3.
    if (tier >= 3) {
        Vec2 bow{hull.cx, hull.Y(0.955f)};
        c.Fill(Circle(bow, 3.6f), p::kInk);
        c.Fill(Circle(bow, 2.5f), p::kGold);
        Vec2 lamp{hull.cx, hull.Y(0.015f)};
        c.Glow(Circle(lamp, 2.0f), 7.0f, Color(1.0f, 0.85f, 0.4f, 0.5f));
        c.Fill(Circle(lamp, 2.2f), p::kGoldLight);
    }

    DrawWeapon(c, hull, team, tier);

    // Rigging: one mast per tier up to the style's maximum.
    const int masts = std::clamp(std::min(tier, style.maxMasts), 1, 3);
    const bool lateen = style.rig == SailRig::Lateen;
    std::vector<float> positions;
    if (masts == 1) positions = {lateen ? 0.45f : 0.42f};
    if (masts == 2) positions = {0.3f, 0.6f};
    if (masts == 3) positions = {0.22f, 0.45f, 0.68f};
    // Weapons in the middle of the deck push the masts fore and aft.
    if (style.weapon == ShipWeapon::Mortar || style.weapon == ShipWeapon::Shockwave) {
        // These weapons sit at 0.5, so with two masts the forward one moves from 0.6 to 0.74.
        if (masts == 1) positions = {0.3f};
        if (masts == 2) positions = {0.3f, 0.74f};
        if (masts == 3) positions = {0.22f, 0.72f, 0.84f};
    }
    // The turret sits at 0.66 and fires over the bow, so its masts all stay at 0.5 or further aft.
    if (style.weapon == ShipWeapon::Turret) {
        if (masts == 1) positions = {0.36f};
        if (masts == 2) positions = {0.24f, 0.45f};
        if (masts == 3) positions = {0.18f, 0.34f, 0.5f};
    }
    for (size_t i = 0; i < positions.size(); ++i) {
        // The sail nearest the bow is smaller when there are several, and the middle one of three
        // is the largest.
        float widthScale = (i + 1 == positions.size() && masts > 1) ? 0.82f : 1.0f;
        if (masts == 3 && i == 1) widthScale = 1.08f;
        // Exactly one sail carries the emblem: the first of one or two, the middle of three.
        bool emblem = i == (positions.size() - 1) / 2;
        DrawSail(c, hull, positions[i], widthScale * (0.9f + 0.05f * tier), team, side, emblem,
                 lateen);
    }
    // Flown from the mast nearest the stern and drawn after the sails, so none of them covers it.
    if (tier >= 2) DrawFlag(c, {hull.cx, hull.Y(positions.front()) - 3.0f}, team, side);

    ArtImage out = Finish(c, kShipPixelsPerUnit);
    out.name = "ship/" + style.name + "/" + SideName(side) + "/t" + std::to_string(tier);
    return out;
}

ArtImage DrawSideBadge(ArtSide side) {
    const int size = 48;
    Canvas c(size, size);
    const TeamColours team = Team(side);
    Vec2 o{size * 0.5f, size * 0.5f - 1};
    ToonStyle style;
    // All shield and skull coordinates are fixed for the 48 pixel canvas and mirrored about x =
    // 24, so changing the size means redoing them.
    if (side == ArtSide::Enemy) {
        // A pirate's shield with a skull: nothing like the round cross of a close button.
        Shape shield = Inflate(Polygon({{9, 7},
                                        {39, 7},
                                        {39, 21},
                                        {36.5f, 30},
                                        {31, 37},
                                        {24, 42},
                                        {17, 37},
                                        {11.5f, 30},
                                        {9, 21}}),
                               1.5f);
        ToonFill(c, shield, Paint::Vertical(5, 43, team.light, team.dark), style);
        const Vec2 head{24, 20.5f};
        // The circle is the cranium and the rounded box the jaw. Joining them first gives a single
        // ink outline with no line where they meet.
        Shape skull = Union(Circle(head, 8.5f), RoundedRect(19, 23, 10, 9, 2.5f));
        c.Fill(Inflate(skull, 1.5f), p::kInk);
        c.Fill(skull, p::kWhite);
        for (float dx : {-3.6f, 3.6f}) c.Fill(Circle(head + Vec2(dx, 0.8f), 2.6f), p::kInk);
        c.Fill(Polygon({{24, 23.6f}, {22.6f, 26.4f}, {25.4f, 26.4f}}), p::kInk);
        for (float x : {22.0f, 24.0f, 26.0f})
            c.Fill(Capsule({x, 28.6f}, {x, 31.2f}, 0.55f), p::kInk);
    } else {
        // Neutral takes this branch too, with its own colours, because only Enemy is tested.
        Shape disc = Circle(o, 18);
        ToonFill(c, disc, Paint::Vertical(o.y - 18, o.y + 18, team.light, team.dark), style);
        Shape star = Star(o, 5, 11, 5);
        c.Fill(Inflate(star, 1.5f), p::kInk);
        c.Fill(star, p::kWhite);
    }
    ArtImage out = Finish(c, 128);
    out.name = std::string("badge/") + SideName(side);
    return out;
}

}  // namespace game::art
