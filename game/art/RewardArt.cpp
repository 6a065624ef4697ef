// Treasure: chests per rarity (closed and open), crowns, coins, gems, XP stars, card frames and
// card backs.
#include <cmath>
#include <string>

#include "game/art/ArtKit.h"
#include "game/art/Canvas.h"
#include "game/art/Noise.h"
#include "game/art/Palette.h"
#include "game/art/ShipArt.h"
#include "game/art/Toon.h"

namespace game::art {

namespace p = palette;

namespace {

struct RarityLook {
    const char* name;
    Color main, light, dark;
    Color wood;
};

// The row index is the rarity number used throughout, and the names become part of the art keys.
// Hex runs at start-up, so the table must not be read from another source file's static
// initialisers, whose order is not fixed.
const RarityLook kRarities[] = {
    {"common", p::kCommon, Lighten(p::kCommon, 0.45f), Darken(p::kCommon, 0.35f), p::kWood},
    {"rare", p::kRare, Lighten(p::kRare, 0.45f), Darken(p::kRare, 0.4f), Hex("#7A4A2E")},
    {"epic", p::kEpic, Lighten(p::kEpic, 0.45f), Darken(p::kEpic, 0.4f), Hex("#5B3A5E")},
    {"legendary", p::kLegendary, p::kGoldLight, p::kGoldDark, Hex("#6B2E24")},
};

// Paints back to front: for an open chest the rays, lid, interior and loot come first, then the
// body hides their lower parts. A closed lid is painted after the body instead, because it
// overlaps the body's top edge.
ArtImage Chest(const RarityLook& r, int rarity, bool open) {
    const int w = 128, h = 120;
    Canvas c(w, h);
    ToonStyle t;
    t.outline = 3;
    t.shadowOffset = {0, 4};
    // Body: wooden box with metal bands in the rarity's colour.
    Shape body = RoundedRect(16, 56, 96, 52, 8);
    if (open) {
        // The lid thrown back, and light pouring out.
        Shape inside = RoundedRect(20, 46, 88, 18, 6);
        // Seven wedges, each 12 degrees wide and 22 apart, run from -156 to -24 degrees. Since y
        // grows downwards, -90 points straight up.
        for (int i = 0; i < 7; ++i) {  // rays of light out of the chest
            float a = -90.0f + (i - 3) * 22.0f;
            c.Fill(Sector({64, 56}, 62, a - 6, a + 6), Lighten(r.light, 0.5f), 0.35f);
        }
        c.Glow(Ellipse({64, 52}, 30, 10), 22, Lighten(r.light, 0.3f).WithAlpha(0.7f));
        // The lid thrown back: seen from the front it shows its underside, narrower at the hinge.
        Shape lid = Inflate(Polygon({{22, 16}, {106, 16}, {98, 46}, {30, 46}}), 4);
        ToonFill(c, lid, Paint::Vertical(14, 48, Lighten(r.wood, 0.1f), Darken(r.wood, 0.25f)), t);
        c.Fill(Inflate(Polygon({{30, 22}, {98, 22}, {93, 41}, {35, 41}}), 2), Darken(r.wood, 0.5f));
        for (float x : {34.0f, 94.0f}) {
            // The lower corners shift towards the centre line to follow the lid's taper: the band
            // at x 34 has its middle at 34 on top and at 37 below, the one at 94 goes to 91.
            Shape band = Polygon({{x - 6, 13},
                                  {x + 6, 13},
                                  {x + 5 - (x - 64) * 0.1f, 49},
                                  {x - 5 - (x - 64) * 0.1f, 49}});
            c.Fill(Inflate(band, 1.8f), p::kInk);
            c.Fill(band, Paint::Vertical(13, 49, r.light, r.dark));
        }
        // Has to follow the lid and its bands, whose lower ends it covers. Its own lowest 8 pixels
        // disappear behind the body, which starts at y 56.
        c.Fill(inside, Darken(r.wood, 0.6f));
        c.Fill(Ellipse({64, 54}, 34, 8), Lighten(r.light, 0.4f), 0.9f);
        // Loot peeking out.
        for (int i = 0; i < 5; ++i) {
            // The coins alternate between y 52 and 48. With their ink they reach down to 58.5 or
            // 54.5, so the lower ones are cut off by the body and seem to sit inside.
            Vec2 at{40 + i * 12.0f, 52 - (i % 2) * 4.0f};
            c.Fill(Circle(at, 6.5f), p::kInk);
            c.Fill(Circle(at, 5), Paint::Vertical(at.y - 5, at.y + 5, p::kGoldLight, p::kGold));
        }
    }
    ToonFill(c, body, Paint::Vertical(56, 108, Lighten(r.wood, 0.15f), Darken(r.wood, 0.25f)), t);
    for (float x : {40.0f, 88.0f}) c.Fill(RoundedRect(x - 1, 58, 2, 48, 1), Darken(r.wood, 0.4f));
    for (float x : {26.0f, 102.0f}) {
        Shape band = RoundedRect(x - 6, 54, 12, 56, 3);
        c.Fill(Inflate(band, 1.8f), p::kInk);
        c.Fill(band, Paint::Vertical(54, 110, r.light, r.dark));
    }
    if (!open) {
        // The taller rectangle gives the domed top corners, the second one squares off the bottom
        // corners that the radius of 14 would otherwise round away.
        Shape lid = Union(RoundedRect(14, 26, 100, 38, 14), RoundedRect(14, 44, 100, 20, 4));
        ToonFill(c, lid, Paint::Vertical(26, 64, Lighten(r.wood, 0.25f), r.wood), t);
        for (float x : {26.0f, 102.0f}) {
            Shape band = RoundedRect(x - 6, 26, 12, 38, 4);
            c.Fill(Inflate(band, 1.8f), p::kInk);
            c.Fill(band, Paint::Vertical(26, 64, r.light, r.main));
        }
        // Painted over the lid and its bands, so the dark seam between lid and body runs unbroken
        // across the chest.
        c.Fill(RoundedRect(14, 60, 100, 5, 2), p::kInk);
    }
    // Lock plate.
    Shape plate = RoundedRect(52, open ? 60 : 52, 24, 26, 6);
    c.Fill(Inflate(plate, 2), p::kInk);
    c.Fill(plate, Paint::Vertical(52, 86, p::kGoldLight, p::kGold));
    Vec2 hole{64, open ? 71.0f : 63.0f};
    c.Fill(Circle(hole, 3.5f), p::kInk);
    c.Fill(RoundedRect(hole.x - 1.5f, hole.y, 3, 8, 1), p::kInk);
    // Higher rarities sparkle.
    for (int i = 0; i < rarity; ++i) {
        // Hashing the sparkle index with the rarity puts the stars in the same places on each run,
        // yet differently per rarity. The third argument separates x from y; without it both would
        // come from the same number.
        Vec2 at{18 + Hash01(i, rarity, 1) * 92, 18 + Hash01(i, rarity, 2) * 30};
        c.Fill(Star(at, 4, 7, 1.8f, 0), p::kWhite, 0.9f);
    }
    return Finish(c, 100);
}

// Seven points trace the base and three tips around `o`, and the inflation rounds the outward
// corners. The margin scales with `s`, so the proportions hold at any size.
Shape CrownShape(Vec2 o, float s) {
    std::vector<Vec2> v = {{o.x - 24 * s, o.y + 14 * s}, {o.x - 28 * s, o.y - 14 * s},
                           {o.x - 13 * s, o.y - 2 * s},  {o.x, o.y - 22 * s},
                           {o.x + 13 * s, o.y - 2 * s},  {o.x + 28 * s, o.y - 14 * s},
                           {o.x + 24 * s, o.y + 14 * s}};
    return Inflate(Polygon(v), 2.5f * s);
}

ArtImage Crown(bool earned) {
    Canvas c(72, 64);
    Vec2 o{36, 34};
    Shape crown = CrownShape(o, 1.0f);
    ToonStyle t;
    if (earned) {
        ToonFill(c, crown, Paint::Vertical(10, 52, p::kGoldLight, p::kGoldDark), t);
        c.Fill(RoundedRect(14, 43, 44, 6, 3), p::kGoldDark);
        for (float x : {-13.0f, 0.0f, 13.0f}) {
            Vec2 g{o.x + x, o.y + 4};
            c.Fill(Circle(g, 4.2f), p::kInk);
            c.Fill(Circle(g, 3), x == 0 ? p::kEnemy : p::kAlly);
        }
        // These are the three tips of CrownShape for the centre (36, 34) and scale 1, for example
        // 36 - 28 = 8 and 34 - 14 = 20. They must be changed together with the centre or the
        // outline.
        for (Vec2 tip : {Vec2{8, 20}, Vec2{36, 12}, Vec2{64, 20}}) {
            c.Fill(Circle(tip, 3.6f), p::kInk);
            c.Fill(Circle(tip, 2.5f), p::kGoldLight);
        }
    } else {
        t.gloss = 0.1f;
        ToonFill(c, crown, Paint::Vertical(10, 52, Hex("#8E99A6"), Hex("#5D6875")), t);
    }
    return Finish(c, 100);
}

ArtImage Coin() {
    Canvas c(48, 48);
    Vec2 o{24, 24};
    ToonStyle t;
    t.outline = 2.2f;
    ToonFill(c, Circle(o, 19), Paint::Vertical(5, 43, p::kGoldLight, p::kGoldDark), t);
    c.Fill(Ring(o, 13.5f, 2), p::kGoldDark);
    // The disc's radius of 12.5 is the inner edge of the ring, which covers 12.5 to 14.5, so the
    // two meet without a gap.
    c.Fill(Circle(o, 12.5f), Paint::Vertical(11, 37, p::kGold, Hex("#E9A92B")));
    Shape mark = Star(o, 5, 8, 3.6f);
    // The same star one pixel lower, painted first, leaves a dark lower rim that makes the mark
    // look raised.
    c.Fill(Translate(mark, {0, 1}), p::kGoldDark);
    c.Fill(mark, p::kGoldLight);
    return Finish(c, 100);
}

ArtImage CoinStack() {
    Canvas c(72, 64);
    ToonStyle t;
    t.outline = 2;
    t.gloss = 0.15f;
    // Runs from the bottom coin at y 50 up to the top one at y 26, so each coin overlaps the one
    // beneath it.
    for (int i = 0; i < 4; ++i) {
        float y = 50 - i * 8.0f;
        Shape coin = Ellipse({36, y}, 22, 8);
        // The rectangle is as wide as the ellipse and extends below its widest line, which gives
        // the flat face a visible rim.
        ToonFill(c, Union(coin, RoundedRect(14, y - 1, 44, 5, 2)),
                 Paint::Vertical(y - 8, y + 6, p::kGoldLight, p::kGoldDark), t);
        c.Fill(Ellipse({36, y - 1}, 15, 4.5f), p::kGold);
    }
    return Finish(c, 100);
}

Shape GemShape(Vec2 o, float s) {
    return Polygon({{o.x - 16 * s, o.y - 6 * s},
                    {o.x - 9 * s, o.y - 15 * s},
                    {o.x + 9 * s, o.y - 15 * s},
                    {o.x + 16 * s, o.y - 6 * s},
                    {o.x, o.y + 17 * s}});
}

ArtImage Gem() {
    Canvas c(48, 48);
    Vec2 o{24, 24};
    Shape gem = Inflate(GemShape(o, 1.0f), 1.5f);
    ToonStyle t;
    t.gloss = 0;
    ToonFill(c, gem, Paint::Vertical(8, 42, p::kGemLight, p::kGemDark), t);
    // Facets.
    c.Fill(
        Polygon({{o.x - 9, o.y - 15}, {o.x + 9, o.y - 15}, {o.x + 5, o.y - 6}, {o.x - 5, o.y - 6}}),
        Lighten(p::kGemLight, 0.4f), 0.8f);
    c.Fill(Polygon({{o.x - 5, o.y - 6}, {o.x + 5, o.y - 6}, {o.x, o.y + 17}}), p::kGem, 0.8f);
    c.Fill(Polygon({{o.x - 16, o.y - 6}, {o.x - 5, o.y - 6}, {o.x, o.y + 17}}),
           Lighten(p::kGem, 0.2f), 0.6f);
    c.Fill(Star({o.x - 6, o.y - 10}, 4, 5, 1.2f, 0), p::kWhite);
    return Finish(c, 100);
}

ArtImage XpStar() {
    Canvas c(48, 48);
    Vec2 o{24, 25};
    Shape star = Star(o, 5, 20, 9.5f);
    ToonStyle t;
    ToonFill(c, star, Paint::Vertical(5, 45, Hex("#9BE7FF"), Hex("#2F8FEA")), t);
    c.Fill(Star(o, 5, 10, 4.8f), Color(1, 1, 1, 0.35f));
    return Finish(c, 100);
}

// The card that frames, backs and offers are painted on: an outlined rounded body shaded from
// `top` to `bottom`.
Canvas CardBody(Color top, Color bottom) {
    const int w = 160, h = 216;
    Canvas c(w, h);
    ToonStyle t;
    t.outline = 3;
    ToonFill(c, RoundedRect(6, 6, w - 12, h - 12, 16), Paint::Vertical(6, h - 6, top, bottom), t);
    return c;
}

// The inked window for the art near the top of a card, `shorter` pixels less tall than the card.
Shape CardWindow(Canvas& c, float shorter, const Paint& sea) {
    // On a card 216 tall, `shorter` of 70 ends the window at y 164, above the frame's plate at
    // 170; with 56 it ends at 178, exactly where the offer's plate begins.
    Shape window = RoundedRect(18, 18, c.width() - 36, c.height() - shorter, 10);
    c.Fill(Inflate(window, 2.5f), p::kInk);
    c.Fill(window, sea);
    return window;
}

// A card frame: a coloured border with a darker window for the art and a name plate; nine-slice
// borders keep the corners when it stretches.
ArtImage CardFrame(const RarityLook& r, int rarity) {
    Canvas c = CardBody(r.light, r.dark);
    const int w = c.width(), h = c.height();
    Shape window = CardWindow(
        c, 70, Paint::Radial({w * 0.5f, 70}, 120, Lighten(p::kSeaLight, 0.2f), p::kSeaDeep));
    c.InnerShade(window, 10, p::kInk.WithAlpha(0.45f));
    Shape plate = RoundedRect(14, h - 46, w - 28, 30, 9);
    c.Fill(Inflate(plate, 2.5f), p::kInk);
    c.Fill(plate, Paint::Vertical(h - 46, h - 16, Lighten(r.main, 0.15f), r.dark));
    Gloss(c, plate, 0.25f);
    // Rarity gems on the top edge: one per step of rarity.
    for (int i = 0; i <= rarity; ++i) {
        // Centres the row whatever its length: rarity 1 puts two gems at x 73 and 87, rarity 3
        // puts four from 59 to 101.
        Vec2 g{w * 0.5f + (i - rarity * 0.5f) * 14, 12};
        Shape d = Rotate(RoundedRect(g.x - 5, g.y - 5, 10, 10, 2), 45, g);
        c.Fill(Inflate(d, 1.8f), p::kInk);
        c.Fill(d, Paint::Vertical(g.y - 6, g.y + 6, r.light, r.main));
    }
    return Finish(c, 100, {28, 52, 28, 28});
}

ArtImage CardBack() {
    Canvas c = CardBody(p::kAlly, p::kAllyDark);
    const int w = c.width(), h = c.height();
    c.Fill(Outline(RoundedRect(16, 16, w - 32, h - 32, 10), 3), p::kGold);
    Vec2 o{w * 0.5f, h * 0.5f};
    // A ship's wheel emblem.
    c.Fill(Ring(o, 34, 7), p::kGold);
    for (int i = 0; i < 8; ++i) {
        Vec2 d = Vec2(1, 0).Rotated(i * 45.0f);
        // The spokes run past the rim, whose outer edge is at 37.5, to form the handles. Their
        // inner ends start at radius 12 and are covered by the hub painted afterwards.
        c.Fill(Capsule(o + d * 12, o + d * 46, 3.5f), p::kGold);
        c.Fill(Circle(o + d * 47, 5), p::kGoldLight);
    }
    c.Fill(Circle(o, 12), p::kGold);
    c.Fill(Circle(o, 6), p::kGoldDark);
    return Finish(c, 100, {28, 28, 28, 28});
}

// The card a ship is offered with in a draft: the ship on the sea inside a frame whose colour
// and stars tell the tier (teal, silver, gold).
ArtImage OfferCard(const HullStyle& style, int tier) {
    const RarityLook looks[] = {
        {"t1", Hex("#36B7A8"), Hex("#8FF0E2"), Hex("#1D7268"), p::kWood},
        {"t2", p::kSteel, Lighten(p::kSteel, 0.5f), Darken(p::kSteel, 0.45f), p::kWood},
        {"t3", p::kGold, p::kGoldLight, p::kGoldDark, p::kWood}};
    // Only the frame's colours use the clamped tier; DrawShip and the star count below receive the
    // tier as passed in.
    const RarityLook& r = looks[std::clamp(tier, 1, 3) - 1];
    Canvas c = CardBody(r.light, r.dark);
    const int w = c.width(), h = c.height();
    Shape window = CardWindow(c, 56, Paint::Radial({w * 0.5f, 80}, 110, p::kSeaLight, p::kSeaDeep));
    // The ship, turned to sail up the card and scaled into the window.
    const eng::Image ship = DrawShip(style, ArtSide::Ally, tier).image;
    eng::Image turned(ship.width, ship.height);
    // Flipping both axes is a half turn and not a mirror image, so the ship's left and right
    // details keep their sides. When HasPixels is false the copy is skipped, while the image's
    // size still decides the layout below.
    for (int y = 0; HasPixels(ship) && y < ship.height; ++y) {
        for (int x = 0; x < ship.width; ++x) {
            const uint8_t* src = ship.At(ship.width - 1 - x, ship.height - 1 - y);
            std::copy(src, src + 4, turned.At(x, y));
        }
    }
    // The smaller ratio fits the ship into 120 by 154 pixels without distortion. A 240 by 200
    // image gets scale 0.5 and lands at (20, 48), which centres it on the window's middle at y 98.
    const float scale = std::min((w - 40.0f) / ship.width, (h - 62.0f) / ship.height);
    c.DrawImage(turned,
                {(w - ship.width * scale) * 0.5f, 20 + (h - 60 - ship.height * scale) * 0.5f},
                scale);
    // Comes after the ship, so that the shade at the window's rim falls on the ship as well.
    c.InnerShade(window, 10, p::kInk.WithAlpha(0.45f));
    // Tier stars on the bottom plate.
    Shape plate = RoundedRect(30, h - 38, w - 60, 26, 12);
    c.Fill(Inflate(plate, 2.5f), p::kInk);
    c.Fill(plate, Paint::Vertical(h - 38, h - 12, Lighten(r.main, 0.1f), r.dark));
    for (int i = 0; i < 3; ++i) {
        Vec2 at{w * 0.5f + (i - 1) * 24.0f, h - 25.0f};
        Shape star = Star(at, 5, 9, 4.2f);
        c.Fill(Inflate(star, 1.5f), p::kInk);
        // Three stars are painted for each tier and the first `tier` of them are lit: tier 2 gives
        // two gold and one grey.
        c.Fill(star, i < tier ? p::kGoldLight : Hex("#4A5667"));
    }
    return Finish(c, 100, {28, 44, 28, 28});
}

}  // namespace

// Out-of-range numbers take the nearest rarity, so -1 gives "common" and 9 gives "legendary". The
// limit of 3 and the loop in AddRewardArt must both grow with the table.
const char* RarityName(int rarity) {
    return kRarities[std::clamp(rarity, 0, 3)].name;
}

void AddRewardArt(ArtKit& kit) {
    for (int i = 0; i < 4; ++i) {
        const RarityLook& r = kRarities[i];
        std::string n = r.name;
        // Holding `r` by reference is valid after this function returns because it refers to a row
        // of the static table, not to a local.
        kit.AddLazy("chest/" + n + "/closed", [&r, i] { return Chest(r, i, false); });
        kit.AddLazy("chest/" + n + "/open", [&r, i] { return Chest(r, i, true); });
        kit.AddLazy("card/frame/" + n, [&r, i] { return CardFrame(r, i); });
    }
    kit.AddLazy("card/back", [] { return CardBack(); });
    for (const auto& style : ShipStyles::Builtin()) {
        for (int tier = 1; tier <= 3; ++tier) {
            // Keys end in the tier, such as "/t2". The lambda copies the style, so it does not
            // depend on the list being looped over still existing when it runs.
            kit.AddLazy("card/offer/" + style.name + "/t" + std::to_string(tier),
                        [style, tier] { return OfferCard(style, tier); });
        }
    }
    kit.AddLazy("crown/earned", [] { return Crown(true); });
    kit.AddLazy("crown/empty", [] { return Crown(false); });
    kit.AddLazy("icon/coin", [] { return Coin(); });
    kit.AddLazy("icon/coins", [] { return CoinStack(); });
    kit.AddLazy("icon/gem", [] { return Gem(); });
    kit.AddLazy("icon/xp", [] { return XpStar(); });
}

}  // namespace game::art
