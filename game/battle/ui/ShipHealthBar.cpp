/*
 * Builds a bar under each new ship, then keeps it placed, cut to length and coloured. An outfitter
 * run for each ship built adds the sprites and two value sliders, and hands those sliders to
 * ShipAI. Enabled bars sit in one shared list, and the first bar to reach LateUpdate in a frame
 * lays out the whole list. Each bar then reads its own sliders and swaps in a fill sprite of the
 * matching length. Sprites are cached, so all bars share the same pictures.
 */
#include "game/battle/ui/ShipHealthBar.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/art/Canvas.h"
#include "game/art/Palette.h"
#include "game/battle/ShipTemplates.h"
#include "game/battle/ShipUnit.h"
#include "game/battle/ui/BarSeparation.h"
#include "game/services/ui/UiSprites.h"
#include "game/turns/ShipAI.h"

namespace game {

namespace {

namespace p = art::palette;

// Over the hulls and their wakes.
constexpr int kBackOrder = 20;
// 96 by 16 pixels at 100 per unit give 0.96 by 0.16 world units, the same as kWidth and kHeight,
// so these must change together.
constexpr float kPixelsPerUnit = 100;
constexpr int kBarPixelsW = 96, kBarPixelsH = 16;

// 0: the dark track, 1: a white fill (tinted), 2: the outline over both.
eng::SpritePtr BarSprite(int kind) {
    static std::map<int, eng::SpritePtr> cache;
    if (auto it = cache.find(kind); it != cache.end()) return it->second;
    const float w = kBarPixelsW, h = kBarPixelsH;
    art::Canvas c(kBarPixelsW, kBarPixelsH);
    const art::Shape bar = art::RoundedRect(1.5f, 1.5f, w - 3, h - 3, (h - 3) / 2);
    if (kind == 0) {
        c.Fill(bar, art::Paint::Vertical(1, h - 1, art::Hex("#253040"), art::Hex("#3A4656")));
    } else if (kind == 1) {
        // Shrunk by 2.5 pixels on each side, and near white so that the renderer's colour tints
        // it.
        c.Fill(art::Inflate(bar, -2.5f),
               art::Paint::Vertical(3, h - 3, p::kWhite, art::Hex("#C5CFDA")));
        c.Fill(art::RoundedRect(6, 4.5f, w - 12, 2.5f, 1.2f), eng::Color(1, 1, 1, 0.7f));
    } else {
        c.Fill(art::Outline(bar, 2.2f), p::kInk);
    }
    // Fills grow from their left end.
    const eng::Vec2 pivot = kind == 1 ? eng::Vec2{0, 0.5f} : eng::Vec2{0.5f, 0.5f};
    return cache[kind] = eng::Sprite::Create(c.ToImage(), kPixelsPerUnit, pivot, {},
                                             "battle/health/" + std::to_string(kind));
}

eng::SpriteRenderer* BarPiece(eng::Transform& parent, const char* name, int kind, float x,
                              int order, eng::Color colour) {
    eng::GameObject* object = eng::GameObject::Create(name, &parent);
    object->transform().setLocalPosition({x, 0, 0});
    auto* sprite = object->AddComponent<eng::SpriteRenderer>();
    sprite->setSprite(BarSprite(kind));
    sprite->setSortingOrder(order);
    sprite->setColor(colour);
    return sprite;
}

// The slider starts full at 1. Whole numbers are off because the value is a share between 0 and 1,
// which rounding would turn into either full or empty.
eng::Slider* ValueHolder(eng::Transform& parent, const char* name) {
    eng::RectTransform* rect = eng::RectTransform::Create(name);
    rect->transform().SetParent(&parent, false);
    auto* slider = rect->gameObject().AddComponent<eng::Slider>();
    slider->setInteractable(false);
    slider->setRange(0, 1);
    slider->setWholeNumbers(false);
    slider->SetValueWithoutNotify(1);
    // Only a value: nothing to draw or to update each frame.
    slider->SetEnabled(false);
    return slider;
}

// Needs both ShipAI and ShipUnit on the root. A ship whose healthGreen is already set is left
// alone, so a second call adds nothing.
void AddHealthBar(eng::GameObject& root, int tier) {
    auto* ai = root.GetComponent<ShipAI>();
    auto* unit = root.GetComponent<ShipUnit>();
    if (!ai || !unit || ai->healthGreen.Get()) return;  // no ship, or bars of its own

    eng::GameObject* holder = eng::GameObject::Create("HealthBar", &root.transform());
    // Under the hull, clear of its stern at every tier.
    const eng::Vec2 rest{0, -(0.62f + 0.08f * std::clamp(tier, 1, 3))};
    // The drop is 0.70 at tier 1, 0.78 at tier 2 and 0.86 at tier 3; tiers outside that range use
    // the nearest one.
    holder->transform().setLocalPosition({rest.x, rest.y, 0});
    auto* bar = holder->AddComponent<ShipHealthBar>();
    bar->unit = unit;
    bar->restOffset = rest;
    eng::Transform& t = holder->transform();
    // The fills have their pivot at the left end, so they are placed at -0.48, while the centred
    // track and outline sit at 0.
    const float left = -ShipHealthBar::kWidth / 2;

    BarPiece(t, "Track", 0, 0, kBackOrder, eng::Color::White());
    // The damage fill lies one order below the health fill, so it shows only where it is longer
    // than the health.
    bar->damageFill = BarPiece(t, "Damage", 1, left, kBackOrder + 1, eng::Color(1, 0.88f, 0.5f, 1));
    bar->healthFill = BarPiece(t, "Health", 1, left, kBackOrder + 2, unit->allyHealthColor);
    BarPiece(t, "Outline", 2, 0, kBackOrder + 3, eng::Color::White());

    for (bool ally : {true, false}) {
        eng::GameObject* badge =
            eng::GameObject::Create(ally ? "AllyBadge" : "EnemyBadge", &holder->transform());
        const float half = ShipHealthBar::kBadgeSize / 2;
        // Badge centre: -0.48 - 0.04 - 0.12 = -0.64. Both badges take this same spot, and the unit
        // is given a reference to each.
        badge->transform().setLocalPosition({left - ShipHealthBar::kBadgeGap - half, 0, 0});
        auto* sprite = badge->AddComponent<eng::SpriteRenderer>();
        sprite->setSprite(UiSprites::Get(ally ? "badge/ally" : "badge/enemy"));
        // Scaled to its set size, which the bars' layout counts on.
        if (const eng::SpritePtr& picture = sprite->sprite(); picture && picture->size().x > 0) {
            // A picture 0.48 units wide gets a scale of 0.5. The check above keeps a missing or
            // zero-width picture from reaching this division.
            const float scale = ShipHealthBar::kBadgeSize / picture->size().x;
            badge->transform().setLocalScale({scale, scale, 1});
        }
        sprite->setSortingOrder(kBackOrder + 4);
        (ally ? unit->allyBadge : unit->enemyBadge) = badge;
    }

    bar->health = ValueHolder(t, "HealthValue");
    bar->damage = ValueHolder(t, "DamageValue");
    // From here on ShipAI and the bar share these two sliders: a value set on them is what
    // LateUpdate draws.
    ai->healthGreen = bar->health;
    ai->healthRed = bar->damage;
}

// The fill cut to a share of its width, in steps of two pixels: a cut picture draws as it is,
// where a squeezed one would be resampled every frame.
eng::SpritePtr FillCut(int pixels) {
    // Keyed by pixel width. Fit passes even widths from 2 to 96, so this holds at most 48 sprites
    // however many ships there are.
    static std::map<int, eng::SpritePtr> cuts;
    if (auto it = cuts.find(pixels); it != cuts.end()) return it->second;
    eng::SpritePtr whole = BarSprite(1);
    const float w = static_cast<float>(pixels);
    return cuts[pixels] = eng::Sprite::Create(whole->texture(), eng::Rect(0, 0, w, kBarPixelsH),
                                              kPixelsPerUnit, {0, 0.5f}, {},
                                              "battle/health/fill/" + std::to_string(pixels));
}

// Rounds the value to an even number of pixels: 0.3 gives 0.3 * 96 / 2 = 14.4, rounded to 14, so
// 28 pixels. Below about 0.01 this comes to 0 and the renderer is switched off, so no zero-width
// sprite is made.
void Fit(eng::SpriteRenderer* fill, float value) {
    if (!fill) return;
    const int pixels =
        2 * static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * kBarPixelsW / 2));
    fill->SetEnabled(pixels > 0);
    if (pixels > 0) fill->setSprite(FillCut(pixels));
}

// Bars enter in OnEnable and leave in OnDisable, so the raw pointers here belong to enabled bars
// and a disabled one takes up no room in the layout.
std::vector<ShipHealthBar*>& LiveBars() {
    static std::vector<ShipHealthBar*> bars;
    return bars;
}

int nudged = 0;

}  // namespace

void ShipHealthBar::OnEnable() {
    LiveBars().push_back(this);
}

void ShipHealthBar::OnDisable() {
    auto& bars = LiveBars();
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
}

// Works in three steps: collect where each bar wants to be, let BarSeparation place them all, then
// write the results back. The three lists are matched by index, so their order must stay the same
// throughout.
void ShipHealthBar::LayOutAll() {
    static BarSeparation separation(kExtent, kSpacing);
    static std::vector<eng::Vec2> wanted;
    const auto& bars = LiveBars();
    wanted.clear();
    for (const ShipHealthBar* bar : bars) {
        const eng::Transform* ship = bar->transform().parent();
        const eng::Vec3 at = ship ? ship->position() : eng::Vec3{};
        // The point handed over is the middle of badge and bar together, 0.14 left of the bar's
        // own centre; the same shift is taken off again when the position is written.
        wanted.push_back({at.x + bar->restOffset.x + kExtentCentreX, at.y + bar->restOffset.y});
    }
    // The floor is raised by half the height, 0.12, because the points are centres. With lowestY
    // still at minus infinity there is no floor.
    const std::vector<eng::Vec2>& placed = separation.Place(wanted, lowestY + kExtent.y / 2);
    nudged = 0;
    for (size_t i = 0; i < bars.size(); ++i) {
        // An exact comparison, which counts vertical moves only.
        nudged += placed[i].y != wanted[i].y ? 1 : 0;
        eng::Transform& t = bars[i]->transform();
        t.setPosition({placed[i].x - kExtentCentreX, placed[i].y, t.position().z});
    }
}

int ShipHealthBar::NudgedCount() {
    return nudged;
}

void ShipHealthBar::LateUpdate() {
    if (eng::Renderer::IsHeadless()) {
        // Placing and filling the bars only changes the picture, and a headless run draws
        // nothing: the base LateUpdate takes this out of the pass for good.
        eng::Component::LateUpdate();
        return;
    }
    static int64_t laidOutFrame = -1;
    // The frame number is shared by all bars, so only the first one in a frame passes this test.
    if (eng::Time::frameCount() != laidOutFrame) {
        laidOutFrame = eng::Time::frameCount();
        LayOutAll();
    }
    if (eng::Slider* value = health.Get()) Fit(healthFill.Get(), value->value());
    if (eng::Slider* value = damage.Get()) Fit(damageFill.Get(), value->value());
    ShipUnit* ship = unit.Get();
    if (eng::SpriteRenderer* fill = healthFill.Get(); fill && ship) {
        // The team is read again each frame, so the fill follows a ship that changes side.
        const bool ally = ship->Team() == Team::Ally;
        fill->setColor(ally ? ship->allyHealthColor : ship->enemyHealthColor);
    }
}

void InstallShipHealthBars() {
    static bool installed = false;
    if (installed) return;
    // The flag keeps a second call from registering another outfitter.
    installed = true;
    ShipTemplates::AddOutfitter(
        [](eng::GameObject& root, const ShipDefinition&, int tier) { AddHealthBar(root, tier); });
}

}  // namespace game
