// Frames on the software renderer draw only the tiles whose shapes changed. Two guards: the
// damage tracker's answers on plain draw lists, and a busy scene whose every frame, drawn in part
// over the frame before, must equal the same frame drawn whole.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Damage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/support/TestRuntime.h"

using namespace eng;
using detail::Damage;
using detail::PixelRect;

namespace {

// --- The tracker on its own: a 320 x 320 target, drawn at scale 1 ---

bool Covers(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects) {
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    }
    return false;
}

struct Scene {
    std::shared_ptr<Texture> texture = Texture::FromImage(Image(4, 4));
    Rect box{40, 40, 20, 20};
    Color color = Color::White();
    bool clipped = false;
    bool textured = true;
    void Draw(DrawList& list) const {
        list.Clear();
        list.AddRect({0, 0, 320, 320}, Color::FromBytes(0, 0, 80));  // background
        if (clipped) list.PushClip({0, 0, 50, 320});
        list.AddRect(box, color, textured ? texture.get() : nullptr);
        if (clipped) list.PopClip();
        list.AddRect({250, 250, 30, 30}, Color::FromBytes(200, 0, 0));  // never changes
    }
};

TEST(Damage, RedrawsExactlyWhereTheListChanged) {
    struct Case {
        const char* name;
        void (*change)(Scene&);
        bool oldPlaceDirty, newPlaceDirty;
        Vec2 newPlace;
    };
    const Case cases[] = {
        {"nothing changes", [](Scene&) {}, false, false, {50, 50}},
        {"moved", [](Scene& s) { s.box.x = 150; }, true, true, {160, 50}},
        {"moved a fraction of a pixel", [](Scene& s) { s.box.x += 0.01f; }, true, true, {50, 50}},
        {"recoloured",
         [](Scene& s) { s.color = Color::FromBytes(0, 255, 0); },
         true,
         true,
         {50, 50}},
        {"texture pixels changed",
         [](Scene& s) { s.texture->Update(Image(4, 4)); },
         true,
         true,
         {50, 50}},
        {"now plain colour", [](Scene& s) { s.textured = false; }, true, true, {50, 50}},
        {"clipped", [](Scene& s) { s.clipped = true; }, true, true, {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Damage damage;
        Scene scene;
        DrawList list;
        scene.Draw(list);
        const auto& first = damage.Update(list, 1, {}, 320, 320, 7);
        ASSERT_EQ(first.size(), 1u);  // a first frame is drawn whole
        EXPECT_TRUE(damage.whole());
        c.change(scene);
        scene.Draw(list);
        const auto& rects = damage.Update(list, 1, {}, 320, 320, 7);
        EXPECT_EQ(Covers(rects, 50, 50), c.oldPlaceDirty);
        EXPECT_EQ(Covers(rects, static_cast<int>(c.newPlace.x), static_cast<int>(c.newPlace.y)),
                  c.newPlaceDirty);
        EXPECT_FALSE(Covers(rects, 265, 265));  // the still square and the empty sea
        EXPECT_FALSE(Covers(rects, 100, 200));
        EXPECT_FALSE(damage.whole());
        // Unchanged again: nothing to draw.
        EXPECT_TRUE(damage.Update(list, 1, {}, 320, 320, 7).empty());
    }
}

TEST(Damage, TellsWhatLiesUnderTheTopmostCover) {
    Scene scene;
    DrawList list;
    auto draw = [&](uint8_t shade) {
        scene.Draw(list);
        list.AddRect({0, 0, 320, 300}, Color::FromBytes(0, 0, 0, shade));     // the dimming cover
        list.AddRect({10, 10, 30, 30}, Color::White(), scene.texture.get());  // above it
    };
    Damage damage;
    draw(100);
    damage.Update(list, 1, {}, 320, 320, 7);
    const Damage::Cover cover = damage.cover();
    EXPECT_EQ(cover.batch, 2);  // background, box, then the cover's batch (with the red square)
    EXPECT_EQ(cover.index, list.batches()[2].firstIndex + 6);
    const std::vector<uint64_t> under = damage.underHashes();

    // The cover fades: every tile changes, nothing under it does.
    draw(140);
    damage.Update(list, 1, {}, 320, 320, 7);
    EXPECT_TRUE(damage.whole());
    EXPECT_EQ(damage.underHashes(), under);

    // The box under it moves: its old and new tiles change under the cover, and no other.
    scene.box.x = 150;
    draw(140);
    damage.Update(list, 1, {}, 320, 320, 7);
    const std::vector<uint64_t>& moved = damage.underHashes();
    ASSERT_EQ(moved.size(), under.size());
    const int columns = damage.columns();
    auto tile = [&](int x, int y) {
        return static_cast<size_t>(y / Damage::kTile * columns + x / Damage::kTile);
    };
    EXPECT_NE(moved[tile(50, 50)], under[tile(50, 50)]);
    EXPECT_NE(moved[tile(160, 50)], under[tile(160, 50)]);
    EXPECT_EQ(moved[tile(265, 265)], under[tile(265, 265)]);
    EXPECT_EQ(moved[tile(100, 200)], under[tile(100, 200)]);

    // No shape covers most of the target: no cover.
    list.Clear();
    list.AddRect({0, 0, 100, 100}, Color::White());
    damage.Update(list, 1, {}, 320, 320, 7);
    EXPECT_LT(damage.cover().batch, 0);
}

// The scene's first frame drawn; then `Again` draws the same list.
struct Tracked {
    Damage damage;
    Scene scene;
    DrawList list;
    Tracked() {
        scene.Draw(list);
        damage.Update(list, 1, {}, 320, 320, 7);
    }
    const std::vector<PixelRect>& Again(float scale, int height, uint64_t frame) {
        return damage.Update(list, scale, {}, 320, height, frame);
    }
};

TEST(Damage, DrawsEverythingWhenTheFrameAroundTheListChanges) {
    Tracked t;
    t.Again(1, 320, 8);  // another background colour
    EXPECT_TRUE(t.damage.whole());
    t.Again(1, 300, 8);  // another target size
    EXPECT_TRUE(t.damage.whole());
    t.Again(0.5f, 300, 8);  // another scale
    EXPECT_TRUE(t.damage.whole());
    t.damage.Invalidate();
    t.Again(0.5f, 300, 8);
    EXPECT_TRUE(t.damage.whole());
    EXPECT_TRUE(t.Again(0.5f, 300, 8).empty());
}

TEST(Damage, RoughlyDrawnPartsAreDrawnAgainNextFrame) {
    Tracked t;
    t.damage.Redo({100, 100, 10, 10});
    const auto& rects = t.Again(1, 320, 7);
    EXPECT_TRUE(Covers(rects, 105, 105));
    EXPECT_FALSE(Covers(rects, 50, 50));
    EXPECT_TRUE(t.Again(1, 320, 7).empty());
}

// --- The whole renderer: drawn in part equals drawn whole ---

SpritePtr Painted(int w, int h, uint8_t r, uint8_t g, uint8_t b, bool round) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.At(x, y);
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            const bool inside = !round || dx * dx + dy * dy < 0.25f;
            p[0] = static_cast<uint8_t>(r ^ (x * 7));
            p[1] = static_cast<uint8_t>(g ^ (y * 5));
            p[2] = b;
            p[3] = inside ? 255 : 0;
        }
    }
    return Sprite::Create(image, 32);
}

// Moves, turns, fades, grows, counts and fills something every frame, as a battle does, and
// now and then fades a dimming overlay in and out over it all.
struct Busy : Component {
    Transform* mover = nullptr;
    Transform* turner = nullptr;
    Transform* grower = nullptr;
    Transform* popper = nullptr;  // a big picture popping in and resting, as a drafted card
    SpriteRenderer* fader = nullptr;
    UIImage* dim = nullptr;  // a screen-wide overlay, as the draft screen's
    UIImage* fill = nullptr;
    Text* label = nullptr;
    int frame = 0;
    void Update() override {
        ++frame;
        const float t = static_cast<float>(frame);
        mover->setPosition({-3 + 0.07f * t, std::sin(t * 0.1f), 0});
        turner->setLocalEulerAngles({0, 0, t * 3.7f});
        grower->setLocalScale({1 + 0.02f * (frame % 40), 1 + 0.02f * (frame % 40), 1});
        // Grows for 16 frames, rests for 14, then grows on: never back to a size it had.
        const float pop =
            0.25f + 0.006f * static_cast<float>(std::min(frame % 30, 16) + 16 * (frame / 30));
        popper->setLocalScale({pop, pop, 1});
        fader->setColor(Color(1, 1, 1, 0.5f + 0.5f * std::cos(t * 0.2f)));
        fill->setFillAmount(0.1f + 0.9f * static_cast<float>(frame % 30) / 30);
        // Fades in, holds, fades out, then stays away while everything under it moves on.
        const int phase = frame % 50;
        dim->gameObject().SetActive(phase < 36);
        const float shade = phase < 10 ? phase / 10.0f : phase < 26 ? 1 : (36 - phase) / 10.0f;
        dim->setColor(Color(0.02f, 0.06f, 0.12f, 0.7f * shade));
        if (frame % 7 == 0) label->setText("Turn " + std::to_string(frame / 7));
    }
};

TEST(PartialRedraw, EveryFrameEqualsTheSameFrameDrawnWhole) {
    test::TestRuntime runtime;
    RenderSettings settings;
    settings.mode = RenderMode::Offscreen;
    settings.offscreenWidth = 216;
    settings.offscreenHeight = 384;
    ASSERT_TRUE(Renderer::Init(settings));

    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform().setPosition({0, 0, -10});
    camera->setOrthographicSize(5);
    auto* sea = GameObject::Create("Sea")->AddComponent<SpriteRenderer>();
    sea->setSprite(Painted(32, 32, 20, 80, 140, false));
    sea->setDrawMode(SpriteDrawMode::Tiled);
    sea->setSize({8, 12});
    sea->setSortingOrder(-10);

    auto* busy = GameObject::Create("Busy")->AddComponent<Busy>();
    auto put = [](const char* name, SpritePtr sprite, Vec3 at) {
        auto* r = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        r->setSprite(std::move(sprite));
        r->transform().setPosition(at);
        return r;
    };
    busy->mover = &put("Mover", Painted(40, 24, 200, 40, 40, true), {})->transform();
    busy->turner = &put("Turner", Painted(48, 20, 40, 200, 40, false), {1.5f, 2, 0})->transform();
    busy->grower =
        &put("Grower", Painted(24, 24, 220, 220, 40, true), {-1.5f, -2.5f, 0})->transform();
    busy->fader = put("Fader", Painted(32, 32, 250, 250, 250, true), {2, -1, 0});
    busy->popper = &put("Popper", Painted(400, 400, 90, 30, 160, true), {0, 1, 0})->transform();

    auto* smoke = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    smoke->transform().setPosition({-1, 3, 0});
    smoke->main.startLifetime = 1.5f;
    smoke->main.startSpeed = {0.5f, 1.5f};
    smoke->main.startSize = {0.3f, 0.7f};
    smoke->emission.rateOverTime = 25;
    smoke->sizeOverLifetime.enabled = true;
    smoke->sizeOverLifetime.end = 2;

    auto* canvas = GameObject::Create("Hud")->AddComponent<Canvas>();
    RectTransform& root = canvas->rectTransform();
    // Under the bar and the label, over the whole world.
    auto* dimRect = RectTransform::Create("Dim", &root);
    dimRect->StretchToParent();
    busy->dim = dimRect->gameObject().AddComponent<UIImage>();
    auto* barRect = RectTransform::Create("Bar", &root);
    barRect->setAnchors({0.5f, 1}, {0.5f, 1});
    barRect->setAnchoredPosition({0, -200});
    barRect->setSizeDelta({600, 60});
    busy->fill = barRect->gameObject().AddComponent<UIImage>();
    busy->fill->setSprite(Painted(64, 16, 60, 220, 90, false));
    busy->fill->setType(UIImage::Type::Filled);
    busy->fill->setFillMethod(UIImage::FillMethod::Horizontal);
    auto* labelRect = RectTransform::Create("Label", &root);
    labelRect->setAnchors({0.5f, 0}, {0.5f, 0});
    labelRect->setAnchoredPosition({0, 300});
    labelRect->setSizeDelta({700, 120});
    busy->label = labelRect->gameObject().AddComponent<Text>();
    busy->label->setText("Turn 0");
    busy->label->setFontSize(80);

    int framesWithDifferences = 0;
    for (int frame = 0; frame < 200; ++frame) {
        runtime.Step();
        Image partial, whole;
        ASSERT_TRUE(Renderer::ReadShown(partial));
        ASSERT_TRUE(Renderer::Capture(whole));
        ASSERT_EQ(partial.pixels.size(), whole.pixels.size());
        if (partial.pixels != whole.pixels) {
            ++framesWithDifferences;
            ADD_FAILURE() << "frame " << frame << " drawn in part differs from drawn whole";
            if (framesWithDifferences > 3) break;
        }
    }
    Renderer::Init(RenderSettings{});
}

}  // namespace
