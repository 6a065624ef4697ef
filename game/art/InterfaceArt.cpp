// Interface pieces, all nine-slice friendly: buttons (raised, with a pressed state), panels,
// banners, tabs, slots, bars, slider and toggle parts, and plain white shapes for tinting.
#include <string>

#include "game/art/ArtKit.h"
#include "game/art/Canvas.h"
#include "game/art/Palette.h"
#include "game/art/Toon.h"

namespace game::art {

namespace p = palette;

namespace {

// A chunky raised button: a darker lip under a glossy face. Pressed, the face sits on the lip.
ArtImage Button(Color colour, bool pressed) {
    const int w = 96, h = 72;
    Canvas c(w, h);
    // The base always ends at y = 65, and the face keeps its height of 52 in both states: it
    // covers 6 to 58 when raised and 11 to 63 when pressed. Swapping the images therefore moves
    // the face down by 5 pixels without resizing it. Lip and top must change together, by opposite
    // amounts, to keep this.
    const float lip = pressed ? 2.0f : 7.0f;
    const float top = pressed ? 11.0f : 6.0f;
    Shape base = RoundedRect(5, top, w - 10, h - top - 7, 18);
    Shape face = RoundedRect(5, top, w - 10, h - top - 7 - lip, 18);
    // Drawn from back to front: shadow, ink outline, dark base, then the face. What stays visible
    // of the base under the face is the lip.
    c.Shadow(base, {0, 3}, 3, p::kInk.WithAlpha(0.35f));
    c.Fill(Inflate(base, 2.5f), p::kInk);
    c.Fill(base, Darken(colour, 0.35f));
    c.Fill(face, Paint::Vertical(top, h - 7 - lip, Lighten(colour, 0.2f), colour));
    c.InnerShade(face, 5, Darken(colour, 0.25f).WithAlpha(0.6f));
    // Its height is 59 * 0.28, about 16.5, in both states, because top + lip is 13 either way. The
    // highlight moves down with the face.
    Shape shine = RoundedRect(14, top + 5, w - 28, (h - top - lip) * 0.28f, 8);
    c.Fill(shine, Color(1, 1, 1, 0.35f));
    // The insets must contain the rounded corners, which end 5 + 18 = 23 pixels in, so that
    // stretching the button doesn't distort them.
    return Finish(c, 100, {26, 26, 26, 26});
}

ArtImage Panel(int kind) {
    const int size = 96;
    Canvas c(size, size);
    // The corners end 4 + 20 = 24 pixels in, inside the 30-pixel insets passed to Finish. A larger
    // radius would need larger insets. Any kind other than 0 and 1 gives the sea panel.
    Shape outer = RoundedRect(4, 4, size - 8, size - 8, 20);
    ToonStyle t;
    t.outline = 3;
    t.gloss = 0;
    if (kind == 0) {  // cream parchment with a wooden edge
        ToonFill(
            c, outer,
            Paint::Vertical(4, size - 4, Lighten(p::kPanelEdge, 0.1f), Darken(p::kPanelEdge, 0.2f)),
            t);
        Shape inner = RoundedRect(12, 12, size - 24, size - 24, 13);
        // A darker copy, 1.5 pixels larger, goes under the parchment and shows as a thin groove
        // between it and the wooden edge.
        c.Fill(Inflate(inner, 1.5f), Darken(p::kPanelEdge, 0.45f));
        c.Fill(inner, Paint::Vertical(12, size - 12, Lighten(p::kPanel, 0.4f), p::kPanel));
        c.InnerShade(inner, 6, p::kPanelEdge.WithAlpha(0.5f));
    } else if (kind == 1) {  // dark translucent
        c.Fill(Inflate(outer, 2.5f), p::kInk.WithAlpha(0.9f));
        c.Fill(outer, Paint::Vertical(4, size - 4, p::kPanelDark.WithAlpha(0.92f),
                                      Darken(p::kPanelDark, 0.3f).WithAlpha(0.92f)));
        // A negative amount shrinks the shape, so this faint line runs 4 pixels inside the panel's
        // edge and follows its corners.
        c.Stroke(Inflate(outer, -4), 1.5f, Color(1, 1, 1, 0.12f));
    } else {  // sea blue for in-battle popups
        ToonFill(c, outer, Paint::Vertical(4, size - 4, p::kSeaLight, p::kSeaDeep), t);
        c.Stroke(Inflate(outer, -5), 2, Color(1, 1, 1, 0.3f));
    }
    return Finish(c, 100, {30, 30, 30, 30});
}

// The speech bubble's tail: the parchment panel's edge and fill, pointing down at the speaker.
// Its top is open (no edge) so it joins the bubble it overlaps.
ArtImage BubbleTail() {
    const int w = 64, h = 56;
    Canvas c(w, h);
    // The colours are those at the bottom of the parchment panel's two gradients, so the tail
    // blends in when it hangs from the bubble's lower edge. Change the panel's colours and these
    // must follow.
    c.Fill(Polygon({{2, 0}, {w - 2.f, 0}, {w / 2.f, h - 2.f}}), Darken(p::kPanelEdge, 0.2f));
    // Both triangles start at y = 0, which leaves the top without an edge. The inner tip stops at
    // y = 42 and the outer at 54, so the edge narrows to a point below the fill.
    c.Fill(Polygon({{12, 0}, {w - 12.f, 0}, {w / 2.f, h - 14.f}}), p::kPanel);
    return Finish(c, 100);
}

ArtImage Banner(Color colour) {
    const int w = 256, h = 72;
    Canvas c(w, h);
    ToonStyle t;
    t.outline = 3;
    // Ribbon tails behind, then the band.
    for (int side : {-1, 1}) {
        // x is the tail's outer end and in its inner end. The inner end lies 12 pixels under the
        // band, which starts at x = 28, so no gap shows between them.
        float x = side < 0 ? 6.0f : w - 6.0f;
        float in = side < 0 ? 40.0f : w - 40.0f;
        // The middle point is the notch, 10 pixels towards the centre on either side: x = 16 on
        // the left and 240 on the right.
        Shape tail = Polygon({{in, 22}, {x, 22}, {x + side * -10.0f, 40}, {x, 58}, {in, 58}});
        ToonFill(c, tail, Darken(colour, 0.3f), t);
    }
    Shape band = RoundedRect(28, 10, w - 56, 44, 10);
    ToonFill(c, band, Paint::Vertical(10, 54, Lighten(colour, 0.2f), Darken(colour, 0.1f)), t);
    c.Stroke(Inflate(band, -5), 1.5f, Color(1, 1, 1, 0.35f));
    // The side insets of 48 hold the whole tail, up to x = 40, and the band's corner, up to 38, so
    // a wider banner stretches only the plain band.
    return Finish(c, 100, {48, 20, 48, 20});
}

ArtImage Tab(bool selected) {
    const int w = 96, h = 96;
    Canvas c(w, h);
    // The height is the full canvas although the top starts lower, so the shape ends at y = 100 or
    // 110, past the canvas at 96. The bottom edge is cut off and the tab can stand on whatever is
    // below it. The selected tab rises 10 pixels higher.
    Shape tab = RoundedRect(4, selected ? 4.0f : 14.0f, w - 8, h, 16);
    Color col = selected ? p::kGold : p::kPanelDark;
    ToonStyle t;
    // Without outline and shadow an unselected tab stays flat, and the selected one seems to stand
    // in front of it.
    t.outline = selected ? 3.0f : 0.0f;
    t.shadowAlpha = selected ? 0.3f : 0.0f;
    ToonFill(c, tab, Paint::Vertical(4, h, Lighten(col, 0.15f), Darken(col, 0.2f)), t);
    return Finish(c, 100, {24, 8, 24, 24});
}

ArtImage Slot() {
    const int size = 96;
    Canvas c(size, size);
    Shape slot = RoundedRect(6, 6, size - 12, size - 12, 16);
    // The light rim goes first, 2 pixels larger than the slot. The slot's fill is translucent, so
    // a little of this white also shows through it.
    c.Fill(Inflate(slot, 2), Color(1, 1, 1, 0.25f));
    c.Fill(slot, Darken(p::kPanelDark, 0.2f).WithAlpha(0.85f));
    c.InnerShade(slot, 10, p::kInk.WithAlpha(0.7f));
    return Finish(c, 100, {26, 26, 26, 26});
}

ArtImage Bar(bool fill) {
    const int w = 96, h = 28;
    Canvas c(w, h);
    // Both parts start from the same shape, canvas and insets, so a fill laid over a back of the
    // same size lines up with it. The corners end at 3 + 11 = 14, exactly the side inset.
    Shape bar = RoundedRect(3, 3, w - 6, h - 6, 11);
    if (fill) {
        // The fill is 3 pixels smaller on each side, which leaves the back visible as a frame. It
        // stays near white so that a tint can give it its colour.
        c.Fill(Inflate(bar, -3), Paint::Vertical(6, h - 6, p::kWhite, Hex("#C8D2DC")));
        c.Fill(RoundedRect(10, 8, w - 20, 4, 2), Color(1, 1, 1, 0.8f));
    } else {
        c.Fill(Inflate(bar, 2.5f), p::kInk);
        c.Fill(bar, Paint::Vertical(3, h - 3, Hex("#1B2533"), Hex("#334155")));
    }
    return Finish(c, 100, {14, 12, 14, 12});
}

ArtImage SliderHandle() {
    Canvas c(48, 48);
    ToonStyle t;
    // The gradient runs from 6 to 40, the circle's own top and bottom (23 - 17 and 23 + 17). Move
    // or resize the circle and these bounds must follow.
    ToonFill(c, Circle({24, 23}, 17), Paint::Vertical(6, 40, p::kWhite, Hex("#C5CFDA")), t);
    c.Fill(Circle({24, 23}, 7), p::kBlue);
    return Finish(c, 100);
}

ArtImage Toggle(bool on) {
    const int w = 96, h = 52;
    Canvas c(w, h);
    // The radius is half the track's height, 40 * 0.5 = 20, which makes the ends full half
    // circles.
    Shape track = RoundedRect(4, 6, w - 8, h - 12, (h - 12) * 0.5f);
    ToonStyle t;
    t.gloss = 0.15f;
    ToonFill(c, track, on ? Paint(p::kGreen) : Paint(Hex("#5E6B7A")), t);
    // The knob's centre is 26 pixels from the right edge when on and from the left when off, x =
    // 70 or 26, so the two states mirror each other.
    Vec2 knob{on ? w - 26.0f : 26.0f, h * 0.5f - 1};
    ToonStyle k;
    k.outline = 2.5f;
    ToonFill(c, Circle(knob, 16),
             Paint::Vertical(knob.y - 16, knob.y + 16, p::kWhite, Hex("#D0D8E2")), k);
    return Finish(c, 100);
}

ArtImage Checkbox(bool checked) {
    Canvas c(48, 48);
    Shape box = RoundedRect(6, 6, 36, 36, 9);
    ToonStyle t;
    ToonFill(c, box, Paint::Vertical(6, 42, p::kWhite, Hex("#D5DDE6")), t);
    if (checked) {
        Shape tick = Union(Capsule({14, 25}, {21, 32}, 3.2f), Capsule({21, 32}, {35, 15}, 3.2f));
        // The larger ink tick goes under the green one as its outline. In the other order it would
        // hide the green completely.
        c.Fill(Inflate(tick, 1.5f), p::kInk);
        c.Fill(tick, p::kGreen);
    }
    return Finish(c, 100);
}

ArtImage NotificationDot() {
    Canvas c(32, 32);
    ToonStyle t;
    t.outline = 2.5f;
    ToonFill(c, Circle({16, 15}, 11), Paint::Vertical(4, 26, Lighten(p::kRed, 0.2f), p::kRed), t);
    // With its round ends the bar covers y = 7 to 17 and the dot 18 to 22, so a single pixel keeps
    // the two parts of the exclamation mark apart.
    c.Fill(Capsule({16, 9}, {16, 15}, 2), p::kWhite);
    c.Fill(Circle({16, 20}, 2), p::kWhite);
    return Finish(c, 100);
}

// Plain white pieces: solid squares, circles, rounded rectangles and a fade, for tinting.
ArtImage White(int kind) {
    if (kind == 0) {
        Canvas c(8, 8);
        // The rectangle reaches a pixel past the canvas on each side, so its soft edges fall
        // outside and every pixel is solid white. A fill of exactly 8 by 8 could leave pale
        // borders that show when the image is stretched.
        c.Fill(RoundedRect(-1, -1, 10, 10, 0), p::kWhite);
        return Finish(c, 100, {3, 3, 3, 3});
    }
    if (kind == 1) {
        Canvas c(64, 64);
        // Radius 31 leaves a clear pixel around the circle, so its smooth edge isn't cut off by
        // the canvas.
        c.Fill(Circle({32, 32}, 31), p::kWhite);
        return Finish(c, 100);
    }
    if (kind == 2) {
        Canvas c(64, 64);
        c.Fill(RoundedRect(1, 1, 62, 62, 16), p::kWhite);
        return Finish(c, 100, {20, 20, 20, 20});
    }
    Canvas c(8, 64);  // top opaque to bottom clear
    // The lower end is white with zero alpha, not transparent black, so only the opacity fades and
    // a tint keeps its hue all the way down.
    c.Fill(RoundedRect(-1, -1, 10, 66, 0), Paint::Vertical(0, 64, p::kWhite, Color(1, 1, 1, 0)));
    return Finish(c, 100);
}

// A soft shadow to put under cards and panels.
ArtImage SoftShadow() {
    Canvas c(96, 96);
    // Only the shadow is drawn, never the shape that casts it. The 16-pixel margin gives the blur
    // room to fade, and the zero offset keeps it even on all sides, so whoever places it decides
    // how far it drops.
    c.Shadow(RoundedRect(16, 16, 64, 64, 14), {0, 0}, 12, Color(0, 0, 0, 0.5f));
    return Finish(c, 100, {32, 32, 32, 32});
}

// Portrait frame for the narrative dialogs.
ArtImage PortraitFrame() {
    Canvas c(128, 128);
    Vec2 o{64, 64};
    ToonStyle t;
    t.outline = 3;
    ToonFill(c, Circle(o, 58), Paint::Vertical(6, 122, p::kGoldLight, p::kGoldDark), t);
    // The gradient's radius of 60 is larger than the disc's 49, so the rim stops short of the
    // deepest blue and the inner shade darkens it further. The disc is filled, so a portrait has
    // to be drawn over this frame, not under it.
    c.Fill(Circle(o, 49), Paint::Radial(o, 60, p::kSeaLight, p::kSeaDeep));
    c.InnerShade(Circle(o, 49), 8, p::kInk.WithAlpha(0.5f));
    return Finish(c, 100);
}

// Faces for the narrative dialogs: the player's friendly captain and the rival pirate.
ArtImage Portrait(bool rival) {
    Canvas c(128, 128);
    // The centre of the face. Head, eyes and nose are placed from it, but the coat, the hat and
    // parts of the clipping boxes use fixed coordinates, so moving this point alone would pull the
    // figure apart.
    Vec2 o{64, 70};
    const Color skin = rival ? Hex("#E0A77C") : Hex("#F2C49B");
    ToonStyle t;
    t.outline = 3;
    // Shoulders and coat.
    Shape coat = RoundedRect(22, 100, 84, 40, 22);
    ToonFill(c, coat,
             Paint::Vertical(100, 128, rival ? p::kEnemy : p::kAlly,
                             rival ? p::kEnemyDark : p::kAllyDark),
             t);
    Shape head = Ellipse(o, 30, 33);
    ToonFill(c, head, Paint::Vertical(o.y - 33, o.y + 33, Lighten(skin, 0.1f), Darken(skin, 0.1f)),
             t);
    // Beard for the rival, a friendly smile for the captain.
    if (rival) {
        // The ellipse spans y = 58 to 106, and the box removes everything above 74, so the beard
        // covers the jaw but not the eyes.
        Shape beard =
            Intersect(Ellipse(o + Vec2(0, 12), 30, 24), RoundedRect(30, o.y + 4, 68, 40, 0));
        c.Fill(Inflate(beard, 2), p::kInk);
        c.Fill(beard, Paint::Vertical(o.y, o.y + 36, Hex("#5A3A26"), Hex("#3A2418")));
        c.Fill(Ellipse(o + Vec2(0, 14), 9, 3), Hex("#8A3B2E"));
    } else {
        // The clip keeps the part of the ring below y = 78, and that lower arc is the smile.
        Shape smile = Intersect(Ring(o + Vec2(0, 6), 12, 3), RoundedRect(40, o.y + 8, 48, 20, 0));
        c.Fill(smile, p::kInk);
        c.Fill(Ellipse(o + Vec2(-17, 9), 5, 3), Hex("#F59A8B"), 0.6f);
        c.Fill(Ellipse(o + Vec2(17, 9), 5, 3), Hex("#F59A8B"), 0.6f);
    }
    // Eyes (an eye patch for the rival) and brows.
    for (int side : {-1, 1}) {
        Vec2 eye = o + Vec2(side * 11.0f, -6);
        if (rival && side < 0) {
            c.Fill(Capsule(o + Vec2(-30, -22), o + Vec2(28, 2), 1.6f), p::kInk);
            c.Fill(Ellipse(eye, 8, 7), p::kInk);
        } else {
            c.Fill(Ellipse(eye, 4, 5), p::kInk);
            // The glint has the same offset in every eye and is not mirrored by side, so the light
            // seems to come from one direction, the upper left.
            c.Fill(Circle(eye + Vec2(-1.2f, -1.6f), 1.4f), p::kWhite);
        }
        c.Fill(Capsule(eye + Vec2(-6, rival ? -7.0f - side * 2.0f : -10.0f),
                       eye + Vec2(6, rival ? -7.0f + side * 2.0f : -11.0f), 2),
               rival ? Hex("#3A2418") : Hex("#6B4226"));
    }
    // Drawn after the beard, since the nose reaches down to y = 78 and the beard starts at 74.
    c.Fill(Ellipse(o + Vec2(0, 3), 4, 5), Darken(skin, 0.15f));
    // Hat: a tricorn, blue with gold trim for the captain, a red bandana for the rival.
    if (rival) {
        // Cutting the ellipse at y = 52 gives the bandana a straight lower edge above the eyes.
        // What remains spans y = 28 to 52, the same bounds as its gradient.
        Shape bandana =
            Intersect(Ellipse(o + Vec2(0, -20), 33, 22), RoundedRect(20, 20, 88, 32, 0));
        ToonFill(c, bandana, Paint::Vertical(28, 52, p::kEnemyLight, p::kEnemy), t);
        for (int i = 0; i < 4; ++i) c.Fill(Circle(o + Vec2(-18.0f + i * 12, -28), 2.2f), p::kWhite);
        Shape knot = Polygon({{92, 44}, {112, 36}, {108, 56}});
        ToonFill(c, knot, p::kEnemy, t);
    } else {
        Shape hat = Inflate(Polygon({{14, 44}, {64, 14}, {114, 44}, {64, 52}}), 3);
        ToonFill(c, hat, Paint::Vertical(12, 54, p::kAllyLight, p::kAllyDark), t);
        // The trim follows the polygon before it was inflated, so the gold line runs about 3
        // pixels inside the edge of the hat and leaves a blue border outside it. The points repeat
        // those of the hat and must be changed together with them.
        c.Fill(Outline(Inflate(Polygon({{14, 44}, {64, 14}, {114, 44}, {64, 52}}), 0), 2.5f),
               p::kGold);
        Shape badge = Star({64, 36}, 5, 8, 3.8f);
        c.Fill(Inflate(badge, 1.4f), p::kInk);
        c.Fill(badge, p::kGold);
    }
    return Finish(c, 100);
}

}  // namespace

void AddInterfaceArt(ArtKit& kit) {
    // One row here gives two images, so a new colour needs no other change: "green" becomes
    // "ui/button/green" and "ui/button/green/pressed".
    const std::pair<const char*, Color> colours[] = {
        {"green", p::kGreen}, {"blue", p::kBlue},     {"orange", p::kOrange}, {"red", p::kRed},
        {"grey", p::kGrey},   {"purple", p::kPurple}, {"gold", p::kGold}};
    for (const auto& [name, colour] : colours) {
        // The lambdas capture this copy by value because they can run after the function has
        // returned, when the table is gone and a reference into it would dangle.
        Color c = colour;
        kit.AddLazy(std::string("ui/button/") + name, [c] { return Button(c, false); });
        kit.AddLazy(std::string("ui/button/") + name + "/pressed", [c] { return Button(c, true); });
    }
    kit.AddLazy("ui/panel", [] { return Panel(0); });
    kit.AddLazy("ui/panel/dark", [] { return Panel(1); });
    kit.AddLazy("ui/panel/sea", [] { return Panel(2); });
    kit.AddLazy("ui/bubble_tail", [] { return BubbleTail(); });
    kit.AddLazy("ui/banner/gold", [] { return Banner(p::kGold); });
    // The blue and red banners take the ally and enemy colours, not the blue and red of the
    // buttons, so they follow the two sides if those colours change.
    kit.AddLazy("ui/banner/blue", [] { return Banner(p::kAlly); });
    kit.AddLazy("ui/banner/red", [] { return Banner(p::kEnemy); });
    kit.AddLazy("ui/tab", [] { return Tab(false); });
    kit.AddLazy("ui/tab/selected", [] { return Tab(true); });
    kit.AddLazy("ui/slot", [] { return Slot(); });
    kit.AddLazy("ui/bar/back", [] { return Bar(false); });
    kit.AddLazy("ui/bar/fill", [] { return Bar(true); });
    kit.AddLazy("ui/slider/handle", [] { return SliderHandle(); });
    kit.AddLazy("ui/toggle/on", [] { return Toggle(true); });
    kit.AddLazy("ui/toggle/off", [] { return Toggle(false); });
    kit.AddLazy("ui/checkbox/on", [] { return Checkbox(true); });
    kit.AddLazy("ui/checkbox/off", [] { return Checkbox(false); });
    kit.AddLazy("ui/dot", [] { return NotificationDot(); });
    // The numbers are the kinds White tests for. It treats any value other than 0, 1 and 2 as the
    // fade, so a new kind needs its own branch there before it gets a key here.
    kit.AddLazy("ui/white", [] { return White(0); });
    kit.AddLazy("ui/circle", [] { return White(1); });
    kit.AddLazy("ui/rounded", [] { return White(2); });
    kit.AddLazy("ui/fade", [] { return White(3); });
    kit.AddLazy("ui/shadow", [] { return SoftShadow(); });
    kit.AddLazy("ui/portrait_frame", [] { return PortraitFrame(); });
    kit.AddLazy("portrait/captain", [] { return Portrait(false); });
    kit.AddLazy("portrait/rival", [] { return Portrait(true); });
}

}  // namespace game::art
