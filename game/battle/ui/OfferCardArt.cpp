#include "game/battle/ui/OfferCardArt.h"

#include <algorithm>
#include <cmath>

#include "game/art/ArtKit.h"
#include "game/art/Canvas.h"
#include "game/art/Palette.h"
#include "game/art/ShipArt.h"
#include "game/art/ShipStyle.h"
#include "game/art/Toon.h"
#include "game/cards/ShipDefinition.h"

namespace game {

namespace {

namespace p = art::palette;
using art::Canvas;
using art::Paint;
using art::Shape;
using eng::Color;
using eng::Vec2;

struct RarityColours {
    Color main, light, dark;
};

RarityColours ColoursOf(game::Rarity rarity) {
    Color main = p::kCommon;
    switch (rarity) {
        case game::Rarity::Rare:
            main = p::kRare;
            break;
        case game::Rarity::Epic:
            main = p::kEpic;
            break;
        case game::Rarity::Legendary:
            main = p::kLegendary;
            break;
        default:
            break;
    }
    return {main, art::Lighten(main, 0.45f), art::Darken(main, 0.4f)};
}

// Copies `image` into `box` of the canvas, bilinear, upside down when `flipY` (the hull art points
// its bow down; on a card it sails up).
void Blit(Canvas& canvas, const eng::Image& image, float x, float y, float width, float height,
          bool flipY) {
    if (image.Empty() || width <= 0 || height <= 0) return;
    const float sx = static_cast<float>(image.width) / width;
    const float sy = static_cast<float>(image.height) / height;
    auto texel = [&image](int px, int py) {
        px = std::clamp(px, 0, image.width - 1);
        py = std::clamp(py, 0, image.height - 1);
        const uint8_t* t = image.At(px, py);
        return Color(t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, t[3] / 255.0f);
    };
    Shape area([](Vec2) { return -1.0f; }, {x, y, x + width, y + height});
    canvas.Fill(area, Paint([=](Vec2 q, float) {
                    float u = (q.x - x) * sx - 0.5f;
                    float v = (q.y - y) * sy - 0.5f;
                    if (flipY) v = static_cast<float>(image.height) - 1 - v;
                    const int u0 = static_cast<int>(std::floor(u));
                    const int v0 = static_cast<int>(std::floor(v));
                    const float fu = u - u0, fv = v - v0;
                    auto lerp = [](Color a, Color b, float t) {
                        // Blend in premultiplied form so transparent edges do not darken.
                        const float a1 = a.a * (1 - t), a2 = b.a * t, alpha = a1 + a2;
                        if (alpha <= 0) return Color(0, 0, 0, 0);
                        return Color((a.r * a1 + b.r * a2) / alpha, (a.g * a1 + b.g * a2) / alpha,
                                     (a.b * a1 + b.b * a2) / alpha, alpha);
                    };
                    const Color top = lerp(texel(u0, v0), texel(u0 + 1, v0), fu);
                    const Color bottom = lerp(texel(u0, v0 + 1), texel(u0 + 1, v0 + 1), fu);
                    return lerp(top, bottom, fv);
                }));
}

void UpgradeBadge(Canvas& c, Vec2 o) {
    art::ToonStyle t;
    t.outline = 3;
    art::ToonFill(c, art::Circle(o, 27),
                  Paint::Vertical(o.y - 27, o.y + 27, art::Lighten(p::kGreen, 0.3f),
                                  art::Darken(p::kGreen, 0.2f)),
                  t);
    const Shape arrow =
        art::Union(art::Polygon({{o.x, o.y - 17}, {o.x + 15, o.y - 1}, {o.x - 15, o.y - 1}}),
                   art::RoundedRect(o.x - 6, o.y - 4, 12, 20, 2));
    c.Fill(art::Inflate(arrow, 2), p::kInk);
    c.Fill(arrow, p::kWhite);
}

}  // namespace

art::ArtImage DrawOfferCard(const game::ShipDefinition& ship, int tier) {
    tier = std::clamp(tier, 1, 3);
    using L = OfferCardLayout;
    const float w = static_cast<float>(L::kWidth), h = static_cast<float>(L::kHeight);
    Canvas c(L::kWidth, L::kHeight);
    const RarityColours r = ColoursOf(ship.Rarity);

    art::ToonStyle t;
    t.outline = 4;
    t.shadowOffset = {0, 5};
    t.shadowBlur = 5;
    const Shape card = art::RoundedRect(8, 8, w - 16, h - 20, 26);
    art::ToonFill(c, card, Paint::Vertical(8, h - 12, r.light, r.dark), t);
    c.Fill(art::Outline(art::RoundedRect(16, 16, w - 32, h - 36, 20), 3), r.light, 0.6f);

    // The sea window with the hull, bow up.
    const float plateTop = h - L::kPlateBottom - L::kPlateHeight;
    const Shape window = art::RoundedRect(26, 62, w - 52, plateTop - 62 - 12, 16);
    c.Fill(art::Inflate(window, 3), p::kInk);
    c.Fill(window,
           Paint::Radial({w * 0.5f, 150}, 260, art::Lighten(p::kSeaLight, 0.25f), p::kSeaDeep));
    for (int i = 0; i < 5; ++i) {  // a few wave crests
        const float y = 100 + i * 52.0f, x = (i % 2 ? 70.0f : 150.0f);
        c.Fill(art::Intersect(window, art::Capsule({x, y}, {x + 56, y}, 3)), p::kFoam, 0.35f);
    }
    const art::HullStyle style = art::ShipStyles::Guess(ship.id + " " + ship.Name);
    const art::ArtImage hull = art::DrawShip(style, art::ArtSide::Ally, tier);
    const float boxH = plateTop - 62 - 12 - 20;
    const float scale = std::min((w - 80) / static_cast<float>(hull.image.width),
                                 boxH / static_cast<float>(hull.image.height));
    const float hw = hull.image.width * scale, hh = hull.image.height * scale;
    c.Shadow(art::Ellipse({w * 0.5f, 62 + 10 + boxH * 0.5f + 8}, hw * 0.32f, hh * 0.45f), {0, 0},
             14, Color(0, 0.05f, 0.15f, 0.45f));
    Blit(c, hull.image, (w - hw) * 0.5f, 62 + 10 + (boxH - hh) * 0.5f, hw, hh, true);
    c.InnerShade(window, 12, p::kInk.WithAlpha(0.4f));

    // One star per tier across the top edge.
    for (int i = 0; i < tier; ++i) {
        const Vec2 o{w * 0.5f + (i - (tier - 1) * 0.5f) * 46, 36};
        const Shape star = art::Star(o, 5, 20, 9);
        c.Fill(art::Inflate(star, 2.5f), p::kInk);
        c.Fill(star, Paint::Vertical(o.y - 20, o.y + 14, p::kGoldLight, p::kGold));
    }

    // The name plate (the text is the screen's).
    const Shape plate = art::RoundedRect(20, plateTop, w - 40, L::kPlateHeight, 16);
    c.Fill(art::Inflate(plate, 3), p::kInk);
    c.Fill(plate, Paint::Vertical(plateTop, plateTop + L::kPlateHeight, art::Lighten(r.dark, 0.1f),
                                  art::Darken(r.dark, 0.35f)));
    art::Gloss(c, plate, 0.2f);

    if (tier >= 2) UpgradeBadge(c, {w - 46, 74});

    art::ArtImage out;
    out.image = c.ToImage();
    out.pixelsPerUnit = 100;
    return out;
}

void RegisterOfferCards(const std::vector<std::shared_ptr<game::ShipDefinition>>& ships) {
    art::ArtKit& kit = art::ArtKit::Instance();
    kit.Build();
    // By name only: asking the kit for a picture would paint it.
    const std::vector<std::string> known = kit.Names();
    for (const auto& ship : ships) {
        if (!ship) continue;
        for (int tier = 1; tier <= 3; ++tier) {
            const std::string& name = ship->GetIconCardForTier(tier);
            if (name.empty() || std::binary_search(known.begin(), known.end(), name)) continue;
            std::shared_ptr<const game::ShipDefinition> held = ship;
            kit.AddLazy(name, [held, tier] { return DrawOfferCard(*held, tier); });
        }
    }
}

}  // namespace game
