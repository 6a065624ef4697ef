// Frame time of a battle-like scene: a full-screen tiled sea, twelve hulls with a health bar each
// (a small world-space canvas), sixty live particles and three screen canvases (scoreboard, turn
// banner, bottom bar with buttons). Drawn through SDL's software renderer into a 540 x 960
// surface (the default window size), and headless for comparison. Each run reports the median
// and the 99th percentile frame against the 16.7 ms budget of 60 frames per second.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace {

using namespace eng;

// About 16.67 ms. The measured times are divided by this, so a reported ratio of 0.5 means half of
// a frame's time was used.
constexpr double kBudgetMs = 1000.0 / 60.0;
// Serves both as the fixed iteration count of the two benchmarks and as the reserved sample count,
// so the percentiles rest on 300 frames and the vector never grows while timing.
constexpr int kFrames = 300;

// --- Pictures, drawn here so the benchmark needs nothing but the engine ---

uint8_t Byte(float v) {
    // The clamp comes first because a value above 1 would not fit a byte. Rounding gives 0.5 * 255
    // = 127.5, stored as 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Calls colorAt once per pixel, row by row, with u and v taken at the pixel's centre. For w = 128
// the first u is 0.5 / 128 = 0.0039, so u and v stay strictly between 0 and 1 and the picture is
// symmetric about 0.5.
template <typename F>
Image Paint(int w, int h, F colorAt) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color c = colorAt((x + 0.5f) / w, (y + 0.5f) / h);
            uint8_t* p = image.At(x, y);
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = Byte(c.a);
        }
    }
    return image;
}

// Opaque water with ripples, as the sea tiles are.
SpritePtr WaterTile() {
    Image image = Paint(128, 128, [](float u, float v) {
        // The product of sine and cosine lies in -1..1, so ripple lies in 0..1. The factors of u
        // and v are whole numbers of waves per tile, which makes opposite edges match when the
        // tile repeats; a fraction such as 2.5 would show a seam.
        float ripple =
            0.5f + 0.5f * std::sin((u * 3 + v * 2) * 6.2832f) * std::cos((u - v * 2) * 6.2832f);
        return Color(0.10f + 0.05f * ripple, 0.38f + 0.08f * ripple, 0.58f + 0.06f * ripple, 1);
    });
    return Sprite::Create(image, 64);
}

// A hull: an ellipse with a soft rim and a deck stripe.
SpritePtr Hull(Color side) {
    Image image = Paint(96, 192, [side](float u, float v) {
        // d is 0 at the centre and 1 on the ellipse's edge. Alpha stays 1 up to d = 11/12 and then
        // falls to 0 at d = 1, which gives the soft rim.
        float dx = (u - 0.5f) / 0.46f, dy = (v - 0.5f) / 0.48f;
        float d = std::sqrt(dx * dx + dy * dy);
        float alpha = std::clamp((1 - d) * 12, 0.0f, 1.0f);
        Color wood(0.55f, 0.36f, 0.2f, alpha);
        if (std::fabs(u - 0.5f) < 0.18f) wood = Color::Lerp(wood, side, 0.8f);
        // Has to follow the stripe, so that the dark rim also covers the stripe's ends. It also
        // puts the computed alpha back for the fading zone, which lies wholly beyond 0.85, so the
        // stripe's blend can't harden the edge.
        if (d > 0.85f) wood = Color(0.2f, 0.12f, 0.06f, alpha);
        return wood;
    });
    return Sprite::Create(image, 110);
}

SpritePtr Rounded(Color fill, Color rim, int size, float border) {
    Image image = Paint(size, size, [=](float u, float v) {
        float r = 0.3f;
        // qx and qy measure how far the point lies outside an inner square reaching 0.2 from the
        // centre. At the middle of the left edge |u - 0.5| is nearly 0.5, so qx is about 0.3 and d
        // about 1; inside the inner square d is 0.
        float qx = std::max(std::fabs(u - 0.5f) - (0.5f - r), 0.0f);
        float qy = std::max(std::fabs(v - 0.5f) - (0.5f - r), 0.0f);
        float d = std::sqrt(qx * qx + qy * qy) / r;
        float alpha = std::clamp((1 - d) * 10, 0.0f, 1.0f);
        Color c = d > 0.75f ? rim : fill;
        return c.WithAlpha(alpha);
    });
    return Sprite::Create(image, 100, {0.5f, 0.5f}, {border, border, border, border});
}

SpritePtr Disc(Color fill) {
    Image image = Paint(96, 96, [=](float u, float v) {
        // Doubling the distance makes d = 1 on the circle that touches the picture's sides, so the
        // corners come out fully transparent.
        float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
        return fill.WithAlpha(std::clamp((1 - d) * 12, 0.0f, 1.0f));
    });
    return Sprite::Create(image);
}

// The member initialisers paint every picture when an Art is constructed. BuildBattle then shares
// these sprites among the ships, bars and canvases instead of painting one for each.
struct Art {
    SpritePtr water = WaterTile();
    SpritePtr allyHull = Hull(Color(0.2f, 0.45f, 0.95f));
    SpritePtr enemyHull = Hull(Color(0.9f, 0.25f, 0.2f));
    SpritePtr barBack = Rounded(Color(0.1f, 0.1f, 0.12f), Color(0.02f, 0.02f, 0.03f), 32, 10);
    SpritePtr barFill = Rounded(Color(0.3f, 0.9f, 0.35f), Color(0.2f, 0.6f, 0.25f), 32, 10);
    SpritePtr panel = Rounded(Color(0.12f, 0.2f, 0.32f, 0.92f), Color(0.9f, 0.75f, 0.35f), 96, 30);
    SpritePtr button = Rounded(Color(0.95f, 0.65f, 0.15f), Color(0.6f, 0.35f, 0.05f), 96, 30);
    SpritePtr portrait = Disc(Color(0.95f, 0.85f, 0.6f));
    SpritePtr icon = Disc(Color(1.0f, 0.8f, 0.2f));
};

// --- The scene ---

RectTransform* Element(RectTransform& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size) {
    RectTransform* rt = RectTransform::Create(name, &parent);
    // The same point is given for both anchors, so the element hangs from one spot of its parent
    // and size is its own size, not an amount added to a stretched area.
    rt->setAnchors(anchor, anchor);
    rt->setAnchoredPosition(at);
    rt->setSizeDelta(size);
    return rt;
}

UIImage* Picture(RectTransform& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size,
                 const SpritePtr& sprite, UIImage::Type type = UIImage::Type::Simple) {
    auto* image = Element(parent, name, anchor, at, size)->gameObject().AddComponent<UIImage>();
    image->setSprite(sprite);
    image->setType(type);
    return image;
}

Text* Label(RectTransform& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size,
            const std::string& text, float fontSize) {
    auto* label = Element(parent, name, anchor, at, size)->gameObject().AddComponent<Text>();
    label->setText(text);
    label->setFontSize(fontSize);
    label->setAlignment(TextAnchor::MiddleCenter);
    label->setOutlineWidth(3);
    return label;
}

// Leaves the render mode at its default, unlike the health bar canvases, which switch to world
// space.
Canvas* ScreenCanvas(const char* name, int order) {
    auto* canvas = GameObject::Create(name)->AddComponent<Canvas>();
    canvas->setSortingOrder(order);
    return canvas;
}

// Moves ships, counts the clock down and refreshes the labels every frame, as a battle does.
struct BattleMotion : Component {
    // BuildBattle fills both lists and both label pointers. Update uses the labels without a null
    // check, so they have to be set before the first runtime step.
    std::vector<Transform*> ships;
    std::vector<UIImage*> healthFills;
    Text* clock = nullptr;
    Text* score = nullptr;
    void Update() override {
        float t = Time::time();
        for (size_t i = 0; i < ships.size(); ++i) {
            Vec3 p = ships[i]->position();
            // Adds a small offset to the current position each frame, so the motion accumulates.
            // The index shifts the phase to keep the ships from swaying in step, and the health
            // bars follow as children.
            p.x += std::sin(t * 0.7f + static_cast<float>(i)) * 0.01f;
            ships[i]->setPosition(p);
        }
        for (size_t i = 0; i < healthFills.size(); ++i) {
            // Cycles through four levels by index: 0.35, 0.55, 0.75 and 0.95. The values stay the
            // same from frame to frame, but the setter is still called each time.
            healthFills[i]->setFillAmount(0.35f + 0.6f * static_cast<float>(i % 4) / 3);
        }
        // Runs from 45 down to 1 and starts over: t = 44.9 gives 1 and t = 45 gives 45 again, so 0
        // is never shown. The format pads 5 to "0:05".
        int seconds = 45 - static_cast<int>(t) % 45;
        clock->setText(fmt::format("0:{:02}", seconds));
        score->setText("2 - 1");
    }
};

void BuildBattle(const Art& art) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform().setPosition({0, 0.25f, -10});
    // Taking the size as half the view's height, a 540 x 960 picture spans 10.125 x 18 units, from
    // y = -8.75 to 9.25 around this camera. The 11 x 19 sea has to stay larger than that if either
    // is changed.
    camera->setOrthographicSize(9);
    camera->setBackgroundColor(Color::FromBytes(10, 40, 70));

    // The sea under the whole view.
    auto* sea = GameObject::Create("Sea")->AddComponent<SpriteRenderer>();
    sea->setSprite(art.water);
    sea->setDrawMode(SpriteDrawMode::Tiled);
    sea->setSize({11, 19});
    sea->setSortingOrder(-100);

    auto* motion = GameObject::Create("Motion")->AddComponent<BattleMotion>();
    // Six ships a side in two rows; some turned by a hit, most facing the other side.
    for (int i = 0; i < 12; ++i) {
        bool ally = i < 6;
        // Ships 0 to 5 are allies at y = -3 and -5, ships 6 to 11 enemies at y = 3 and 5. Ship 7,
        // for example, has column 1 and row 0 and lands at (0, 3).
        int column = i % 3, row = (i / 3) % 2;
        float x = (column - 1) * 2.6f;
        float y = (ally ? -1.0f : 1.0f) * (row ? 5.0f : 3.0f);
        auto* ship = GameObject::Create("Ship");
        ship->transform().setPosition({x, y, 0});
        // Only ships 1, 5 and 9 are turned, by 12.5, 37.5 and -12.5 degrees. The added 0.5 keeps
        // the middle column from getting a turn of zero.
        float turn = (i % 4 == 1) ? 25.0f * (i % 3 - 1 + 0.5f) : 0.0f;
        ship->transform().setLocalEulerAngles({0, 0, (ally ? 0.0f : 180.0f) + turn});
        auto* hull = ship->AddComponent<SpriteRenderer>();
        hull->setSprite(ally ? art.allyHull : art.enemyHull);

        // The health bar, a child of the ship, floats above the hull and does not turn with it.
        auto* barRoot = GameObject::Create("HealthBar", &ship->transform());
        // Position and rotation are set in world terms after parenting, which cancels the ship's
        // own turn. As a local offset, the 1.1 would put the bar below an enemy hull, since that
        // is rotated by 180 degrees.
        barRoot->transform().setPosition({x, y + 1.1f, 0});
        barRoot->transform().setRotation(Quat::Identity());
        auto* barCanvas = barRoot->AddComponent<Canvas>();
        barCanvas->setRenderMode(CanvasRenderMode::WorldSpace);
        barRoot->transform().setLocalScale(
            {0.01f, 0.01f, 1});  // 110 x 18 canvas units: 1.1 x 0.18 world units
        barCanvas->setSortingOrder(10);
        barCanvas->rectTransform().setSizeDelta({110, 18});
        RectTransform& bar = barCanvas->rectTransform();
        Picture(bar, "Back", {0.5f, 0.5f}, {}, {110, 18}, art.barBack, UIImage::Type::Sliced);
        // At 104 x 12 inside 110 x 18, the fill leaves a margin of 3 canvas units on every side.
        UIImage* fill =
            Picture(bar, "Fill", {0.5f, 0.5f}, {}, {104, 12}, art.barFill, UIImage::Type::Filled);
        fill->setFillMethod(UIImage::FillMethod::Horizontal);
        motion->healthFills.push_back(fill);
        motion->ships.push_back(&ship->transform());
    }

    // Smoke over a hit ship and foam behind another: sixty live particles between them.
    auto* smokeObject = GameObject::Create("Smoke");
    smokeObject->transform().setPosition({-2.6f, 3, 0});
    auto* smoke = smokeObject->AddComponent<ParticleSystem>();
    // The live count settles at rate times lifetime: 20 * 2 = 40 for the smoke and 20 * 1 = 20 for
    // the foam. Changing either value changes the sixty particles this scene is meant to carry.
    smoke->main.startLifetime = 2;
    smoke->main.startSpeed = {0.5f, 1.2f};
    smoke->main.startSize = {0.4f, 0.8f};
    smoke->main.startColor = Color(0.3f, 0.3f, 0.3f, 0.7f);
    smoke->emission.rateOverTime = 20;
    smoke->sizeOverLifetime.enabled = true;
    smoke->sizeOverLifetime.start = 0.6f;
    smoke->sizeOverLifetime.end = 1.4f;
    auto* foamObject = GameObject::Create("Foam");
    // The position of ship 2, as the smoke's is that of ship 6. Neither emitter is a child of its
    // ship, so they stay put while the ships sway.
    foamObject->transform().setPosition({2.6f, -3, 0});
    auto* foam = foamObject->AddComponent<ParticleSystem>();
    foam->main.startLifetime = 1;
    foam->main.startSpeed = {0.2f, 0.8f};
    foam->main.startSize = {0.2f, 0.4f};
    foam->main.startColor = Color(0.9f, 0.95f, 1, 0.8f);
    foam->emission.rateOverTime = 20;
    foam->shape.shape = ParticleShape::Circle;
    foam->blend = BlendMode::Additive;

    // Scoreboard: a panel with both captains, names, the score and the clock.
    RectTransform& top = ScreenCanvas("Scoreboard", 10)->rectTransform();
    // Anchored to the middle of the top edge, so negative y values go down into the screen.
    Picture(top, "Panel", {0.5f, 1}, {0, -110}, {1000, 190}, art.panel, UIImage::Type::Sliced);
    Picture(top, "PlayerPortrait", {0.5f, 1}, {-400, -110}, {140, 140}, art.portrait);
    Picture(top, "RivalPortrait", {0.5f, 1}, {400, -110}, {140, 140}, art.portrait);
    Label(top, "PlayerName", {0.5f, 1}, {-230, -80}, {220, 50}, "Captain", 34);
    Label(top, "RivalName", {0.5f, 1}, {230, -80}, {220, 50}, "SaltyDog", 34);
    motion->score = Label(top, "Score", {0.5f, 1}, {0, -90}, {240, 80}, "2 - 1", 64);
    motion->clock = Label(top, "Clock", {0.5f, 1}, {0, -160}, {200, 50}, "0:45", 36);

    // The turn banner across the middle.
    RectTransform& middle = ScreenCanvas("TurnBanner", 20)->rectTransform();
    Picture(middle, "Banner", {0.5f, 0.5f}, {0, 420}, {760, 120}, art.panel, UIImage::Type::Sliced);
    Label(middle, "BannerText", {0.5f, 0.5f}, {0, 420}, {700, 100}, "Your turn!", 56);
    Picture(middle, "StarLeft", {0.5f, 0.5f}, {-330, 420}, {70, 70}, art.icon);
    Picture(middle, "StarRight", {0.5f, 0.5f}, {330, 420}, {70, 70}, art.icon);

    // Bottom bar: three buttons with labels and a coin counter.
    RectTransform& bottom = ScreenCanvas("BottomBar", 30)->rectTransform();
    Picture(bottom, "Bar", {0.5f, 0}, {0, 110}, {1040, 200}, art.panel, UIImage::Type::Sliced);
    const char* buttons[] = {"Skip", "Fire!", "Menu"};
    for (int i = 0; i < 3; ++i) {
        // The centres sit at x = -330, 0 and 330, and a width of 290 leaves gaps of 40. The label
        // is made a child of the face, so its position is relative to the button.
        UIImage* face = Picture(bottom, buttons[i], {0.5f, 0}, {(i - 1) * 330.0f, 110}, {290, 130},
                                art.button, UIImage::Type::Sliced);
        face->gameObject().AddComponent<Button>();
        Label(face->rectTransform(), "Label", {0.5f, 0.5f}, {}, {270, 110}, buttons[i], 44);
    }
    Picture(bottom, "Coin", {0, 0}, {80, 260}, {70, 70}, art.icon);
    Label(bottom, "Coins", {0, 0}, {190, 260}, {160, 60}, "1,250", 38);
}

// --- Measuring ---

struct FrameTimes {
    double median = 0;
    double p99 = 0;
};

// Takes its own copy to sort, leaving the caller's samples in frame order. It needs at least one
// sample.
FrameTimes Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        // Nearest-rank percentile: the rank is rounded up, then made zero-based. With 300 samples
        // the median is index 149 and the 99th percentile index 296, so only three frames rank
        // above it.
        size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(ms.size()))) - 1;
        return ms[std::min(i, ms.size() - 1)];
    };
    return {at(0.5), at(0.99)};
}

// Carries the figures from the benchmark functions to main, keyed by label. A repeated run
// overwrites the earlier entry for its label.
std::map<std::string, FrameTimes>& Results() {
    static std::map<std::string, FrameTimes> results;
    return results;
}

void RunBattleFrames(benchmark::State& state, bool draw, const char* label) {
    Log::SetConsoleEnabled(false);
    RuntimeOptions options;
    // Set for both runs; only offscreen differs, so the gap between the two results is the cost of
    // drawing. The fixed seed keeps the random part of the scene alike.
    options.headless = true;
    options.offscreen = draw;
    options.seed = 7;
    options.dataDir = std::filesystem::temp_directory_path() / "tidebreak-bench-render";
    Runtime runtime(options);
    // Without this check a run that fell back to no drawing would be reported as a fast renderer.
    // Returning here also leaves no entry in Results, so main prints no line for it.
    if (draw && Renderer::mode() != RenderMode::Offscreen) {
        state.SkipWithError("the software renderer is not available");
        return;
    }
    // Declared after the runtime, so the sprites held here are released before the runtime is
    // destroyed.
    Art art;
    BuildBattle(art);
    runtime.Step(120);  // particles reach their steady count, textures are uploaded

    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    ms.reserve(kFrames);
    for (auto _ : state) {
        auto start = Clock::now();
        runtime.Step();
        // Each frame is timed separately because the benchmark library's own timing gives an
        // average, which hides slow frames. The clock is read before push_back runs, so storing
        // the sample isn't counted.
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    FrameTimes t = Summarise(ms);
    Results()[label] = t;
    state.counters["median_ms"] = t.median;
    state.counters["p99_ms"] = t.p99;
    state.counters["median_of_budget"] = t.median / kBudgetMs;
    state.counters["p99_of_budget"] = t.p99 / kBudgetMs;
    if (draw) state.counters["batches"] = static_cast<double>(Renderer::stats().batches);
}

void BM_BattleFrameSoftwareRenderer(benchmark::State& state) {
    RunBattleFrames(state, true, "software renderer 540x960");
}
// The fixed iteration count stops the library from choosing its own, which would change how many
// samples the percentiles rest on.
BENCHMARK(BM_BattleFrameSoftwareRenderer)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_BattleFrameHeadless(benchmark::State& state) {
    RunBattleFrames(state, false, "headless (no drawing)");
}
BENCHMARK(BM_BattleFrameHeadless)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out instead of using BENCHMARK_MAIN so that the summary can be printed after the runs.
// Benchmarks left out by a filter have no entry in Results and are skipped.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [label, t] : Results()) {
        fmt::print(
            "battle frame, {}: median {:.2f} ms ({:.2f} of the {:.1f} ms budget), p99 {:.2f} ms "
            "({:.2f} of budget)\n",
            label, t.median, t.median / kBudgetMs, kBudgetMs, t.p99, t.p99 / kBudgetMs);
    }
    return 0;
}
