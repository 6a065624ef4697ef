// Icons for the navigation bar, buttons and card stats, all on 64-pixel squares in the kit's
// outlined style.
#include <cmath>
#include <string>

#include "game/art/ArtKit.h"
#include "game/art/Canvas.h"
#include "game/art/Palette.h"
#include "game/art/Toon.h"

namespace game::art {

namespace p = palette;

namespace {

// The drawing functions below use literal coordinates for a 64-pixel square and don't derive them
// from this constant, so changing it alone would resize the canvas but leave the symbols where
// they are.
constexpr int kSize = 64;

// Returned by value, so a caller can adjust its own copy, as StarIcon does with the gloss, without
// touching the other icons. Fields not set here keep the ToonStyle defaults.
ToonStyle IconStyle() {
    ToonStyle t;
    t.outline = 2.8f;
    t.shadowBlur = 2.0f;
    t.shadowOffset = {0, 2.5f};
    return t;
}

// The defaults span nearly the whole icon. A small shape should pass its own top and bottom,
// otherwise it shows only a thin slice of the gradient and looks flat.
Paint Vertical(Color c, float top = 6, float bottom = 58) {
    return Paint::Vertical(top, bottom, Lighten(c, 0.25f), Darken(c, 0.12f));
}

// The coloured disc under the symbol of the round button icons (close, check, info, plus).
Canvas RoundIcon(Color colour) {
    // The canvas goes back before Finish, so the caller can still draw its symbol on the disc and
    // then finish it. The disc is centred at y = 31, and symbols meant to look centred must use
    // that, not 32.
    Canvas c(kSize, kSize);
    ToonFill(c, Circle({32, 31}, 24), Vertical(colour), IconStyle());
    return c;
}

ArtImage Shop() {
    Canvas c(kSize, kSize);
    // A market stall: striped awning over a counter.
    Shape counter = RoundedRect(12, 30, 40, 24, 4);
    // The counter comes first because the awning's scallops hang down to y = 31 and must cover its
    // top edge at y = 30.
    ToonFill(c, counter, Vertical(p::kWoodLight), IconStyle());
    // Four scallops of radius 6, spaced 12 apart, meet edge to edge and span x = 8 to 56, exactly
    // the width of the bar above them.
    Shape awning =
        Union(RoundedRect(8, 12, 48, 12, 4), Union({Circle({14, 25}, 6), Circle({26, 25}, 6),
                                                    Circle({38, 25}, 6), Circle({50, 25}, 6)}));
    ToonFill(c, awning, Paint([](Vec2 q, float) {
                 // Stripes are 12 wide and start at x = 8, so each scallop has a single colour:
                 // its centre at x = 14 gives 0 (red), 26 gives 1 (white), 38 gives 2 (red) and 50
                 // gives 3 (white).
                 return static_cast<int>((q.x - 8) / 12) % 2 ? p::kWhite : p::kRed;
             }),
             IconStyle());
    // The larger ink disc goes under the gold one and leaves a 1.5-pixel rim as its outline.
    c.Fill(Circle({32, 44}, 6), p::kInk);
    c.Fill(Circle({32, 44}, 4.5f), p::kGold);
    return Finish(c, 100);
}

ArtImage Deck() {
    Canvas c(kSize, kSize);
    for (int i = 0; i < 3; ++i) {
        // The angles are -16, 0 and 16 degrees. The pivot lies on the card's centre line (20 + 13
        // = 33), just below its bottom edge at y = 50, so the cards fan out as if held in a hand.
        Shape card = Rotate(RoundedRect(20, 12, 26, 38, 5), (i - 1) * 16.0f, {33, 52});
        Color col = i == 0 ? p::kRare : (i == 1 ? p::kEpic : p::kLegendary);
        ToonFill(c, card, Vertical(col), IconStyle());
        // This must use the card's own angle and pivot to stay on it, and must be drawn before the
        // next card, which covers part of it.
        c.Fill(Rotate(RoundedRect(24, 16, 18, 20, 3), (i - 1) * 16.0f, {33, 52}),
               Color(1, 1, 1, 0.35f));
    }
    return Finish(c, 100);
}

ArtImage Battle() {
    Canvas c(kSize, kSize);
    // Crossed swords over a round shield.
    ToonFill(c, Circle({32, 34}, 17), Vertical(p::kAlly), IconStyle());
    for (int side : {-1, 1}) {
        // For side 1 the sword runs from (15, 52) to (48, 10), for side -1 from (49, 52) to (16,
        // 10). The two are mirror images about x = 32, where they cross.
        Vec2 hilt{32 - side * 17.0f, 52}, tip{32 + side * 16.0f, 10};
        // Measured along the line from hilt to tip, the blade starts at 20% and the grip ends at
        // 18%. The guard is centred at 20%, for side 1 at (21.6, 43.6), and hides the joint.
        Shape blade = Capsule(hilt + (tip - hilt) * 0.2f, tip, 3.2f);
        Shape guard =
            Capsule(hilt + (tip - hilt) * 0.2f + Vec2(-6, -2) * static_cast<float>(side),
                    hilt + (tip - hilt) * 0.2f + Vec2(6, 2) * static_cast<float>(side), 2.4f);
        Shape grip = Capsule(hilt, hilt + (tip - hilt) * 0.18f, 2.6f);
        ToonFill(c, blade, Paint::Vertical(10, 50, p::kWhite, p::kSteel), IconStyle());
        // Guard and grip are united so that they share one outline with no seam, and drawn after
        // the blade to cover its base.
        ToonFill(c, Union(guard, grip), Vertical(p::kGold), IconStyle());
    }
    return Finish(c, 100);
}

ArtImage Leaderboard() {
    Canvas c(kSize, kSize);
    // x is the block's left edge and h its height above the common baseline at y = 56.
    struct Step {
        float x, h;
        Color col;
    };
    // The blocks are 16 wide at x = 8, 24 and 40, so they touch. The middle one is drawn last so
    // that its outline lies over both neighbours.
    for (Step s : {Step{8, 18, p::kSteel}, Step{40, 12, Hex("#D98C4A")}, Step{24, 28, p::kGold}}) {
        Shape block = RoundedRect(s.x, 56 - s.h, 16, s.h, 3);
        // Each block passes its own top, 56 - h, so even the lowest one shows the full range from
        // light to dark.
        ToonFill(c, block, Vertical(s.col, 56 - s.h, 56), IconStyle());
    }
    Shape star = Star({32, 16}, 5, 10, 4.5f);
    ToonFill(c, star, Vertical(p::kGold, 6, 26), IconStyle());
    return Finish(c, 100);
}

ArtImage Soon() {
    Canvas c(kSize, kSize);
    // A compass: what lies beyond the map.
    Vec2 o{32, 32};
    ToonFill(c, Circle(o, 23), Vertical(p::kGold), IconStyle());
    c.Fill(Circle(o, 17), Paint::Vertical(14, 50, p::kWhite, Hex("#DCE4EC")));
    // Both needle halves share the base through the centre and reach 15 pixels, staying inside the
    // dial's radius of 17. The pin drawn last covers the joint.
    Shape north = Polygon({{o.x - 5, o.y}, {o.x, o.y - 15}, {o.x + 5, o.y}});
    Shape south = Polygon({{o.x - 5, o.y}, {o.x, o.y + 15}, {o.x + 5, o.y}});
    c.Fill(north, p::kRed);
    c.Fill(south, p::kIron);
    c.Fill(Circle(o, 2.5f), p::kInk);
    return Finish(c, 100);
}

ArtImage Settings() {
    Canvas c(kSize, kSize);
    Vec2 o{32, 32};
    std::vector<Shape> teeth;
    // The unrotated tooth points up and covers radii 13 to 25 from the centre. The gear's disc has
    // radius 18, so each tooth sinks 5 pixels into it and no gap opens at the root. Eight steps of
    // 45 degrees close the circle.
    for (int i = 0; i < 8; ++i)
        teeth.push_back(Rotate(RoundedRect(o.x - 5, o.y - 25, 10, 12, 2.5f), i * 45.0f, o));
    // The hole is cut after everything is united. Cut from the teeth alone, it would be filled
    // again by the disc.
    Shape gear = Subtract(Union(Union(teeth), Circle(o, 18)), Circle(o, 7.5f));
    ToonFill(c, gear, Vertical(p::kGrey), IconStyle());
    return Finish(c, 100);
}

ArtImage Lock() {
    Canvas c(kSize, kSize);
    Shape shackle =
        Subtract(Intersect(Ring({32, 26}, 11, 6), RoundedRect(14, 8, 36, 20, 0)), Shape());
    // The legs continue the arch straight down: the ring covers 8 to 14 pixels from x = 32, which
    // gives 18 to 24 on the left and 40 to 46 on the right. Change the ring and these must follow.
    Shape legs = Union(RoundedRect(18, 24, 6, 8, 0), RoundedRect(40, 24, 6, 8, 0));
    ToonFill(c, Union(shackle, legs), Vertical(p::kSteel), IconStyle());
    // Drawn after the shackle, so the body's top at y = 28 hides the leg ends, which reach down to
    // y = 32.
    Shape body = RoundedRect(12, 28, 40, 28, 7);
    ToonFill(c, body, Vertical(p::kGold), IconStyle());
    c.Fill(Circle({32, 39}, 4), p::kInk);
    c.Fill(RoundedRect(30.5f, 40, 3, 9, 1.5f), p::kInk);
    return Finish(c, 100);
}

ArtImage Close() {
    Canvas c = RoundIcon(p::kRed);
    // The strokes cross at (32, 31), the centre of the disc.
    Shape x = Union(Capsule({22, 21}, {42, 41}, 4), Capsule({42, 21}, {22, 41}, 4));
    c.Fill(x, p::kWhite);
    return Finish(c, 100);
}

ArtImage Check() {
    Canvas c = RoundIcon(p::kGreen);
    // Both strokes share the point (28, 40), so the round capsule ends form the corner without a
    // gap.
    c.Fill(Union(Capsule({20, 32}, {28, 40}, 4), Capsule({28, 40}, {44, 22}, 4)), p::kWhite);
    return Finish(c, 100);
}

ArtImage ArrowIcon(bool right) {
    Canvas c(kSize, kSize);
    Shape arrow = Union(RoundedRect(10, 25, 28, 14, 4), Polygon({{34, 12}, {56, 32}, {34, 52}}));
    // Inflating after the union grows shaft and head as one shape, so no inner edge appears where
    // they overlap.
    arrow = Inflate(arrow, 1.5f);
    // The arrow is symmetrical about y = 32, so a half turn gives the same shape as a mirror
    // image. Turning the shape and not the finished picture keeps the gradient and shadow the same
    // way up for both directions.
    if (!right) arrow = Rotate(arrow, 180, {32, 32});
    ToonFill(c, arrow, Vertical(p::kGold), IconStyle());
    return Finish(c, 100);
}

ArtImage Info() {
    Canvas c = RoundIcon(p::kBlue);
    c.Fill(Circle({32, 19}, 4), p::kWhite);
    c.Fill(RoundedRect(28, 27, 8, 18, 3), p::kWhite);
    return Finish(c, 100);
}

ArtImage Plus() {
    Canvas c = RoundIcon(p::kGreen);
    c.Fill(Union(Capsule({20, 31}, {44, 31}, 4.5f), Capsule({32, 19}, {32, 43}, 4.5f)), p::kWhite);
    return Finish(c, 100);
}

ArtImage Sound(bool on) {
    Canvas c(kSize, kSize);
    Shape speaker = Polygon({{10, 24}, {20, 24}, {32, 12}, {32, 52}, {20, 40}, {10, 40}});
    ToonFill(c, Inflate(speaker, 1.5f), Vertical(p::kWhite), IconStyle());
    if (on) {
        for (float r : {10.0f, 18.0f}) {
            // The clip starts at x = 34, just right of the inflated speaker's edge at 33.5, and
            // leaves only the right-hand arc of each ring.
            Shape wave = Intersect(Ring({32, 32}, r, 4), RoundedRect(34, 8, 30, 48, 0));
            ToonFill(c, wave, Vertical(p::kWhite), IconStyle());
        }
    } else {
        Shape x = Union(Capsule({40, 24}, {54, 40}, 3.5f), Capsule({54, 24}, {40, 40}, 3.5f));
        ToonFill(c, x, Vertical(p::kRed), IconStyle());
    }
    return Finish(c, 100);
}

ArtImage Music() {
    Canvas c(kSize, kSize);
    // Each stem ends at the height of its head's centre, y = 46 and y = 40, and the slanted beam
    // joins their tops. One union gives the whole note a single outline.
    Shape note =
        Union({Ellipse({20, 46}, 8, 6), Ellipse({44, 40}, 8, 6), RoundedRect(24, 12, 5, 34, 2),
               RoundedRect(48, 8, 5, 32, 2), Polygon({{24, 12}, {53, 6}, {53, 16}, {24, 22}})});
    ToonFill(c, note, Vertical(p::kWhite), IconStyle());
    return Finish(c, 100);
}

ArtImage Timer() {
    Canvas c(kSize, kSize);
    Vec2 o{32, 35};
    // The button on top is united with the case so that one outline runs round both.
    ToonFill(c, Union(Circle(o, 21), RoundedRect(27, 6, 10, 8, 2)), Vertical(p::kSteel),
             IconStyle());
    c.Fill(Circle(o, 16), p::kWhite);
    c.Fill(Sector(o, 14, -90, 30), p::kBlue);
    c.Fill(Circle(o, 2.5f), p::kInk);
    return Finish(c, 100);
}

ArtImage Video() {
    Canvas c(kSize, kSize);
    Shape screen = RoundedRect(8, 14, 48, 36, 8);
    ToonFill(c, screen, Vertical(p::kPurple), IconStyle());
    // The triangle's centroid is at x = (27 + 27 + 41) / 3, about 31.7, so it looks centred on the
    // screen although its bounding box is centred at 34.
    c.Fill(Inflate(Polygon({{27, 23}, {41, 32}, {27, 41}}), 1.5f), p::kWhite);
    return Finish(c, 100);
}

ArtImage Heart() {
    Canvas c(kSize, kSize);
    // The triangle's top corners sit where the circles' sides are at y = 31: the left circle
    // reaches x = 23 - sqrt(144 - 36), about 12.6, against 12.5 here. Moving a circle without
    // these points would leave a notch or a step.
    Shape heart = Union(Union(Circle({23, 25}, 12), Circle({41, 25}, 12)),
                        Polygon({{12.5f, 31}, {51.5f, 31}, {32, 54}}));
    ToonFill(c, Inflate(heart, 0.5f), Vertical(p::kRed), IconStyle());
    return Finish(c, 100);
}

ArtImage Impact() {
    Canvas c(kSize, kSize);
    // A burst: what a ram does.
    Shape burst = Star({32, 32}, 8, 26, 13, -90);
    ToonFill(c, burst, Vertical(p::kOrange), IconStyle());
    // The same centre, point count and angle as the outer star, at 14/26 of its size both for tips
    // and valleys, so the core's points line up with the burst's.
    c.Fill(Star({32, 32}, 8, 14, 7, -90), p::kFireCore);
    return Finish(c, 100);
}

ArtImage CannonIcon() {
    Canvas c(kSize, kSize);
    // The band at the muzzle is joined before the turn so that it tilts with the barrel. The pivot
    // (32, 30) is the barrel's own centre, so it tilts in place.
    Shape barrel =
        Rotate(Union(RoundedRect(12, 22, 40, 16, 8), RoundedRect(46, 19, 8, 22, 3)), -20, {32, 30});
    Shape wheel = Circle({24, 44}, 10);
    ToonFill(c, barrel, Paint::Vertical(10, 50, p::kIronLight, p::kIron), IconStyle());
    ToonFill(c, wheel, Vertical(p::kWoodLight), IconStyle());
    c.Fill(Circle({24, 44}, 3), p::kWoodDark);
    return Finish(c, 100);
}

ArtImage StarIcon(bool filled) {
    Canvas c(kSize, kSize);
    Shape star = Star({32, 33}, 5, 26, 12);
    if (filled) {
        ToonFill(c, star, Vertical(p::kGold), IconStyle());
    } else {
        // Shape and outline match the filled star, so one can replace the other without a visible
        // shift. Only the colour and the gloss differ.
        ToonStyle t = IconStyle();
        t.gloss = 0.05f;
        ToonFill(c, star, Vertical(Hex("#4A5667")), t);
    }
    return Finish(c, 100);
}

}  // namespace

// Hands the kit functions, not images, so nothing is drawn here. The drawing functions are local
// to their file, which makes these keys the way to reach them from elsewhere: renaming a key
// breaks whoever asks for the old name.
void AddIconArt(ArtKit& kit) {
    kit.AddLazy("icon/nav/shop", [] { return Shop(); });
    kit.AddLazy("icon/nav/deck", [] { return Deck(); });
    kit.AddLazy("icon/nav/battle", [] { return Battle(); });
    kit.AddLazy("icon/nav/leaderboard", [] { return Leaderboard(); });
    kit.AddLazy("icon/nav/soon", [] { return Soon(); });
    kit.AddLazy("icon/nav/settings", [] { return Settings(); });
    kit.AddLazy("icon/lock", [] { return Lock(); });
    kit.AddLazy("icon/close", [] { return Close(); });
    kit.AddLazy("icon/check", [] { return Check(); });
    kit.AddLazy("icon/arrow/right", [] { return ArrowIcon(true); });
    kit.AddLazy("icon/arrow/left", [] { return ArrowIcon(false); });
    kit.AddLazy("icon/info", [] { return Info(); });
    kit.AddLazy("icon/plus", [] { return Plus(); });
    kit.AddLazy("icon/sound/on", [] { return Sound(true); });
    kit.AddLazy("icon/sound/off", [] { return Sound(false); });
    kit.AddLazy("icon/music", [] { return Music(); });
    kit.AddLazy("icon/timer", [] { return Timer(); });
    kit.AddLazy("icon/video", [] { return Video(); });
    // The stat keys name what is measured, while the functions name what is drawn, so a stat can
    // get a new symbol without its key changing.
    kit.AddLazy("icon/stat/life", [] { return Heart(); });
    kit.AddLazy("icon/stat/impact", [] { return Impact(); });
    kit.AddLazy("icon/stat/cannon", [] { return CannonIcon(); });
    kit.AddLazy("icon/star", [] { return StarIcon(true); });
    kit.AddLazy("icon/star/empty", [] { return StarIcon(false); });
}

}  // namespace game::art
