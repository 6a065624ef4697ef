/*
 * Draws the aiming aids from sprites and a text label that Awake creates once, hidden, as children
 * of this object; the Show and Hide calls then only move, tint and toggle them. ShowPath walks the
 * predicted polyline and lays pooled dots along it, with pathShown_ recording whether a path is
 * up. The ring is independent of the path: HidePath leaves it standing, Hide takes both away.
 */
#include "game/turns/AimPreview.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/FloatingText.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/ArtSprites.h"
#include "game/art/Palette.h"

namespace game {

using eng::Vec2;

namespace {

// A sprite scaled so its picture spans `size` world units.
void FitTo(eng::SpriteRenderer& sprite, float size) {
    const eng::SpritePtr& picture = sprite.sprite();
    // Without a picture, or with one of zero width, the scale stays as it was; the division below
    // needs a positive width.
    if (!picture || picture->size().x <= 0) return;
    // Fitted by width, with height in proportion: a picture 2 units wide fitted to 0.9 gets scale
    // 0.45.
    const float s = size / picture->size().x;
    sprite.transform().setLocalScale({s, s, 1});
}

eng::FloatingTextStyle ReadoutStyle() {
    // A floating text made to stand still: no rise, no jitter, and a lifetime long enough that
    // only HidePath takes it away.
    eng::FloatingTextStyle style;
    style.fontSize = 0.42f;
    style.rise = 0;
    style.jitter = 0;
    style.popScale = 1;
    style.lifetime = 1e9f;
    style.fadeFrom = 1;
    style.destroyWhenDone = false;
    style.sortingOrder = AimPreview::kOrder + 20;
    return style;
}

}  // namespace

eng::SpriteRenderer* AimPreview::MakeSprite(const char* name, const char* picture, int order) {
    eng::GameObject* object = eng::GameObject::Create(name, &transform());
    auto* sprite = object->AddComponent<eng::SpriteRenderer>();
    sprite->setSprite(art::ArtSprites::Get(picture));
    sprite->setSortingOrder(order);
    object->SetActive(false);
    return sprite;
}

void AimPreview::Awake() {
    // maxDots and dotSize are read only here, so later changes do not touch the pool; dotSpacing
    // is read on every ShowPath.
    for (int i = 0; i < maxDots; ++i) {
        eng::SpriteRenderer* dot = MakeSprite("AimDot", "fx/dot", kOrder);
        FitTo(*dot, dotSize);
        dots_.emplace_back(dot);
    }
    rest_ = MakeSprite("AimRest", "marker/target", kOrder);
    FitTo(*rest_, 0.9f);
    ring_ = MakeSprite("CancelRing", "marker/highlight_ring", kOrder);
    eng::GameObject* label = eng::GameObject::Create("AimPower", &transform());
    readout_ = label->AddComponent<eng::FloatingText>();
    label->SetActive(false);
}

void AimPreview::ShowCancelRing(Vec2 at, float radius) {
    eng::SpriteRenderer* ring = ring_.Get();
    if (!ring) return;
    ring->transform().setPosition({at.x, at.y, -1});
    FitTo(*ring, 2 * radius);
    ring->setColor(eng::Color(1, 1, 1, 0.75f));
    ring->gameObject().SetActive(true);
}

void AimPreview::ShowPath(const PredictedPath& path, float power, Vec2 readoutAt) {
    pathShown_ = true;
    const eng::Color safe(1, 1, 1, 1);
    const eng::Color danger = art::palette::kEnemy;
    // Dots every `dotSpacing` along the path, fading towards its end.
    size_t used = 0;
    // Both are distances from the path's start. With the default spacing dots fall at 0.19, 0.57,
    // 0.95 and so on; nextDot carries over from segment to segment, which keeps the spacing even
    // round corners.
    float travelled = 0, nextDot = dotSpacing * 0.5f;
    bool overEdge = false;
    for (size_t i = 1; i < path.points.size() && used < dots_.size(); ++i) {
        const Vec2 a = path.points[i - 1], b = path.points[i];
        const float step = Vec2::Distance(a, b);
        while (step > 0 && nextDot <= travelled + step && used < dots_.size()) {
            const Vec2 p = Vec2::Lerp(a, b, (nextDot - travelled) / step);
            // The first dot within one spacing of the hazard point turns red, and the flag then
            // holds for the rest of the path.
            if (path.crossesHazard && !overEdge && Vec2::Distance(p, path.hazardPoint) < dotSpacing)
                overEdge = true;
            eng::SpriteRenderer* dot = dots_[used++].Get();
            if (!dot) continue;
            dot->transform().setPosition({p.x, p.y, -1});
            eng::Color c = overEdge ? danger : safe;
            // `used` already counts this dot, so with 48 dots alpha runs from about 0.99 down to
            // 0.65 at the last one.
            c.a *= 1.0f - 0.35f * static_cast<float>(used) / static_cast<float>(dots_.size());
            dot->setColor(c);
            dot->gameObject().SetActive(true);
            nextDot += dotSpacing;
        }
        travelled += step;
    }
    for (size_t i = used; i < dots_.size(); ++i)
        if (eng::SpriteRenderer* dot = dots_[i].Get()) dot->gameObject().SetActive(false);
    if (eng::SpriteRenderer* rest = rest_.Get()) {
        rest->transform().setPosition({path.rest.x, path.rest.y, -1});
        rest->setColor(path.crossesHazard ? danger : eng::Color(1, 1, 1, 0.9f));
        rest->gameObject().SetActive(true);
    }
    if (eng::FloatingText* readout = readout_.Get()) {
        const std::string text = fmt::format("{}%", static_cast<int>(std::lround(power * 100)));
        // ShowPath may run repeatedly during a drag; the text is restarted only when it was hidden
        // or its rounded percentage changed.
        if (!readout->gameObject().activeSelf() || readout->text() != text) {
            readout->gameObject().SetActive(true);
            readout->transform().setPosition({readoutAt.x, readoutAt.y, -1});
            eng::FloatingTextStyle style = ReadoutStyle();
            style.color = path.crossesHazard ? art::palette::kEnemyLight : art::palette::kGoldLight;
            readout->Show(text, style);
        }
    }
}

void AimPreview::HidePath() {
    pathShown_ = false;
    for (auto& dot : dots_)
        if (eng::SpriteRenderer* d = dot.Get()) d->gameObject().SetActive(false);
    if (eng::SpriteRenderer* rest = rest_.Get()) rest->gameObject().SetActive(false);
    if (eng::FloatingText* readout = readout_.Get()) readout->gameObject().SetActive(false);
}

void AimPreview::Hide() {
    HidePath();
    if (eng::SpriteRenderer* ring = ring_.Get()) ring->gameObject().SetActive(false);
}

int AimPreview::VisibleDots() const {
    return static_cast<int>(std::count_if(dots_.begin(), dots_.end(), [](const auto& d) {
        return d && d->gameObject().activeSelf();
    }));
}

const std::string& AimPreview::ReadoutText() const {
    static const std::string none;
    return readout_ ? readout_->text() : none;
}

}  // namespace game
