#include "game/battle/ui/HudArt.h"

#include "game/art/Canvas.h"
#include "game/art/Palette.h"

namespace game::hud_art {

namespace {

namespace p = art::palette;

eng::SpritePtr Make(const art::Canvas& canvas, const char* name, eng::SpriteBorder border = {}) {
    return eng::Sprite::Create(canvas.ToImage(), 100, {0.5f, 0.5f}, border, name);
}

}  // namespace

eng::SpritePtr TrimmedBar(bool trimAtBottom) {
    static eng::SpritePtr bars[2];
    eng::SpritePtr& cached = bars[trimAtBottom ? 1 : 0];
    if (cached) return cached;
    art::Canvas c(32, 32);
    c.Fill(art::RoundedRect(-2, -2, 36, 36, 0), p::kPanelDark);
    const float y = trimAtBottom ? 26 : 0;
    c.Fill(art::RoundedRect(-2, y, 36, 6, 0), p::kPanelEdge);
    c.Fill(art::RoundedRect(-2, trimAtBottom ? y - 2 : y + 6, 36, 2, 0), p::kInk.WithAlpha(0.6f));
    // Slices keep the trim's thickness however the bar stretches.
    const eng::SpriteBorder border =
        trimAtBottom ? eng::SpriteBorder{2, 10, 2, 2} : eng::SpriteBorder{2, 2, 2, 10};
    return cached = Make(c, trimAtBottom ? "battle/hud/bar_top" : "battle/hud/bar_bottom", border);
}

eng::SpritePtr ScorePlate() {
    static eng::SpritePtr plate;
    if (plate) return plate;
    const float w = 230, h = 124;
    art::Canvas c(230, 124);
    const art::Shape box = art::RoundedRect(3, 3, w - 6, h - 6, 18);
    c.Fill(art::Inflate(box, 2), p::kInk);
    c.Fill(box, art::Paint::Vertical(3, h - 3, p::kSeaLight, p::kSeaDeep));
    c.InnerShade(box, 10, p::kInk.WithAlpha(0.45f));
    const art::Shape dash = art::Capsule({w / 2 - 11, h / 2 + 2}, {w / 2 + 11, h / 2 + 2}, 5);
    c.Fill(art::Inflate(dash, 3), p::kInk);
    c.Fill(dash, p::kWhite);
    return plate = Make(c, "battle/hud/score_plate");
}

eng::SpritePtr ClockFace() {
    static eng::SpritePtr face;
    if (face) return face;
    art::Canvas c(104, 104);
    const eng::Vec2 o{52, 52};
    c.Shadow(art::Circle(o, 48), {0, 3}, 4, eng::Color(0, 0, 0, 0.35f));
    c.Fill(art::Circle(o, 51), p::kInk);
    c.Fill(art::Circle(o, 46), p::kPanelDark);
    c.Fill(art::Ring(o, 37, 13), art::Darken(p::kPanelDark, 0.3f));
    return face = Make(c, "battle/hud/clock_face");
}

eng::SpritePtr ClockRing() {
    static eng::SpritePtr ring;
    if (ring) return ring;
    art::Canvas c(104, 104);
    c.Fill(art::Ring({52, 52}, 37.5f, 12), p::kWhite);
    return ring = Make(c, "battle/hud/clock_ring");
}

}  // namespace game::hud_art
