/*
 * Draws small scenes, reads the pixels back and compares them with colours worked out by hand. The
 * fixture uses the offscreen renderer and a fixed camera, so a world point maps to a known pixel;
 * separate tests cover a headless renderer, a real window with bars, and a whole run that writes
 * pictures at chosen frames. The renderer is reached through static calls and keeps its mode
 * between them, so the fixture and the window test go back to default settings when they finish.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/TestRuntime.h"

using namespace eng;

namespace {

// Alpha is given straight, not multiplied into the colour: half-transparent white is 255, 255,
// 255, 128.
SpritePtr SolidSprite(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    Image image(16, 16);
    for (int i = 0; i < 16 * 16; ++i) {
        image.pixels[i * 4 + 0] = r;
        image.pixels[i * 4 + 1] = g;
        image.pixels[i * 4 + 2] = b;
        image.pixels[i * 4 + 3] = a;
    }
    return Sprite::Create(image, 16);  // one world unit
}

// The offscreen renderer draws a tenth of the logical size: 108 x 192 real pixels, 19.2 of them
// per world unit with the camera below.
class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RenderSettings settings;
        settings.mode = RenderMode::Offscreen;
        settings.offscreenWidth = 108;
        settings.offscreenHeight = 192;
        // A fatal failure here makes gtest skip the test body, so no test reads pixels from a
        // renderer that did not start.
        ASSERT_TRUE(Renderer::Init(settings));
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->transform().setPosition({0, 0, -10});
        // Half the view's height in world units: 192 pixels over 10 units give the 19.2 that Pixel
        // uses.
        cam->setOrthographicSize(5);
        cam->setBackgroundColor(Color::FromBytes(0, 100, 0));
    }
    // Runs before the fixture's members are destroyed, so the renderer is switched back while the
    // test runtime still exists.
    void TearDown() override { Renderer::Init(RenderSettings{}); }

    SpriteRenderer* Put(const SpritePtr& sprite, Vec2 at, int order = 0) {
        auto* r = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        r->transform().setPosition(at);
        r->setSprite(sprite);
        r->setSortingOrder(order);
        return r;
    }
    // World point to the captured image's pixel.
    static const uint8_t* Pixel(const Image& image, Vec2 world) {
        // The camera looks at the world origin, which is the image centre (54, 96); y is
        // subtracted because rows run downwards. {-1.5, 0} gives 25.2, so column 25 of row 96.
        // Points must stay within about 2.8 units across and 5 up or down, as nothing is clamped
        // here.
        int x = static_cast<int>(54 + world.x * 19.2f);
        int y = static_cast<int>(96 - world.y * 19.2f);
        return image.At(x, y);
    }

    test::TestRuntime runtime;
};

// Alpha is left out of the comparison; the tolerance takes up rounding in blending and scaling.
void ExpectColor(const uint8_t* p, int r, int g, int b, int tolerance = 6) {
    EXPECT_NEAR(p[0], r, tolerance);
    EXPECT_NEAR(p[1], g, tolerance);
    EXPECT_NEAR(p[2], b, tolerance);
}

TEST_F(ScreenshotTest, SpritesAppearInPlaceOverTheBackground) {
    auto red = SolidSprite(255, 0, 0), blue = SolidSprite(0, 0, 255);
    auto yellow = SolidSprite(255, 255, 0), ghost = SolidSprite(255, 255, 255, 128);
    Put(red, {-1.5f, 0});
    Put(blue, {1.5f, 2});
    // Both sit at the same place, so the sorting order decides. Yellow reaches 0.2 units from the
    // centre and red 0.5, so the sample 0.3 to the left below finds red.
    Put(yellow, {-1.5f, 0}, 1)->transform().setLocalScale({0.4f, 0.4f, 1});  // on top of red
    Put(ghost, {0, -3});

    Image frame;
    ASSERT_TRUE(Renderer::Capture(frame));
    ASSERT_EQ(frame.width, 108);
    ASSERT_EQ(frame.height, 192);
    ExpectColor(Pixel(frame, {-1.5f, 0}), 255, 255, 0);    // yellow centre over red
    ExpectColor(Pixel(frame, {-1.8f, 0.35f}), 255, 0, 0);  // red around it
    ExpectColor(Pixel(frame, {1.5f, 2}), 0, 0, 255);
    ExpectColor(Pixel(frame, {0, 4}), 0, 100, 0);           // background
    // Alpha 128 keeps about half of the green 100: 128 + 50 is 178, while red and blue get 128
    // from the white alone.
    ExpectColor(Pixel(frame, {0, -3}), 128, 178, 128, 10);  // half white over green
}

// Left half red, right half blue: shows mirroring and turning.
SpritePtr TwoToneSprite() {
    Image image(32, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = image.At(x, y);
            // Byte 0 is red and byte 2 is blue; the other colour bytes are not written and count
            // on a new Image being zeroed.
            p[x < 16 ? 0 : 2] = 255;
            p[3] = 255;
        }
    }
    return Sprite::Create(image, 16);  // two units wide, one high
}

// Plain triangles, which no blit can draw.
struct Triangle : RendererComponent {
    // Turns three world corners into screen points and adds them to the frame's list without a
    // texture, so the texture coordinates stay 0. The shape is two units wide and one high,
    // pointing up.
    void Draw(RenderContext& context) override {
        Vec3 at = transform().position();
        Vec2 a = context.ToScreen(at + Vec3{-1, -0.5f, 0}),
             b = context.ToScreen(at + Vec3{1, -0.5f, 0});
        Vec2 c = context.ToScreen(at + Vec3{0, 0.5f, 0});
        context.list.AddTriangles(nullptr,
                                  {{a.x, a.y, 255, 255, 0, 255, 0, 0},
                                   {b.x, b.y, 255, 255, 0, 255, 0, 0},
                                   {c.x, c.y, 255, 255, 0, 255, 0, 0}},
                                  {0, 1, 2});
    }
};

TEST_F(ScreenshotTest, MirroredTurnedTiledAndFreeShapesLandWhereTheyShould) {
    auto twoTone = TwoToneSprite();
    Put(twoTone, {-2, 3})->setFlipX(true);
    // A positive angle turns counterclockwise with y up, which carries the blue right half to the
    // top.
    Put(twoTone, {2, 3})->transform().setLocalEulerAngles({0, 0, 90});  // right half on top
    Put(twoTone, {0, 0})->transform().setLocalEulerAngles({0, 0, 30});
    // Tiles of 19.2 screen pixels meet at fractions of a pixel; no seam may show.
    SpriteRenderer* sea = Put(SolidSprite(0, 0, 160), {0, -3});
    sea->setDrawMode(SpriteDrawMode::Tiled);
    // Five tiles of one unit are 96 pixels wide, columns 6 to 101, just the range the seam loop
    // walks. Tile edges fall at 25.2, 44.4 and so on.
    sea->setSize({5, 1});
    GameObject::Create("Triangle")
        ->AddComponent<Triangle>()
        ->transform()
        .setPosition({0, -4.4f, 0});

    Image frame;
    ASSERT_TRUE(Renderer::Capture(frame));
    ExpectColor(Pixel(frame, {-2.6f, 3}), 0, 0, 255);  // mirrored: blue on the left
    ExpectColor(Pixel(frame, {-1.4f, 3}), 255, 0, 0);
    ExpectColor(Pixel(frame, {2, 3.6f}), 0, 0, 255);  // turned a quarter: blue above
    ExpectColor(Pixel(frame, {2, 2.4f}), 255, 0, 0);
    // Turned 30 degrees: half a unit along the turned axis each side of the centre.
    ExpectColor(Pixel(frame, Vec2{-0.5f, 0}.Rotated(30)), 255, 0, 0);
    // {0.5, 0} turned by 30 degrees is about {0.43, 0.25}, which lands on pixel (62, 91).
    ExpectColor(Pixel(frame, Vec2{0.5f, 0}.Rotated(30)), 0, 0, 255);
    for (int x = 6; x < 102; ++x) {
        // Row 153 runs through the middle of the tiles. Background showing through a seam would
        // lower blue from 160 and raise green from 0, so both are checked; ASSERT stops at the
        // first bad column.
        const uint8_t* p = frame.At(x, static_cast<int>(96 + 3 * 19.2f));
        ASSERT_NEAR(p[2], 160, 2) << "seam at x " << x;
        ASSERT_NEAR(p[1], 0, 2) << "seam at x " << x;
    }
    ExpectColor(Pixel(frame, {0, -4.4f}), 255, 255, 0);  // the triangle
}

TEST_F(ScreenshotTest, SaveScreenshotWritesAPng) {
    Put(SolidSprite(255, 0, 0), {0, 0});
    test::TempDir dir;
    std::string path = (dir.path() / "shot.png").string();
    ASSERT_TRUE(Renderer::SaveScreenshot(path));
    // Loading the file back shows that it holds a decodable picture of the right size, not just
    // that something was written. The surface belongs to the caller and has to be freed.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 108);
    EXPECT_EQ(loaded->h, 192);
    SDL_FreeSurface(loaded);
}

TEST_F(ScreenshotTest, RenderFrameDrawsAndCounts) {
    Put(SolidSprite(1, 2, 3), {0, 0});
    // The counter is not reset per test, so only its growth is compared.
    int64_t before = Renderer::framesDrawn();
    EXPECT_TRUE(Renderer::RenderFrame());
    EXPECT_EQ(Renderer::framesDrawn(), before + 1);
    EXPECT_EQ(Renderer::stats().worldRenderers, 1);
    Renderer::SetSuspended(true);
    EXPECT_FALSE(Renderer::RenderFrame()) << "nothing is drawn in the background";
    // Suspension is renderer-wide state and is lifted again for whatever draws next.
    Renderer::SetSuspended(false);
}

TEST(Screenshot, HeadlessCannotTakeOne) {
    test::TestRuntime runtime;
    Renderer::Init(RenderSettings{});
    // Must exist before the call whose message it is to catch.
    LogCapture log;
    EXPECT_FALSE(Renderer::SaveScreenshot("/tmp/never-written.png"));
    EXPECT_TRUE(log.ContainsSubstring("needs a window or the offscreen renderer"));
    EXPECT_FALSE(Renderer::RenderFrame());
}

}  // namespace

namespace {

// A real window through SDL's display-less "offscreen" video driver: the same code path as on a
// desktop, letterboxing included.
TEST(WindowRenderer, LetterboxesIntoAWindowAndCapturesTheGameArea) {
    test::TestRuntime runtime;
    // SDL reads the variable when its video starts, so it is set just around Init and removed
    // before the possible skip, which leaves the test early.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RenderSettings settings;
    settings.mode = RenderMode::Window;
    settings.windowWidth = 300;  // wider than 9:16: bars left and right
    settings.windowHeight = 320;
    settings.vsync = false;
    bool opened = Renderer::Init(settings);
    unsetenv("SDL_VIDEODRIVER");
    if (!opened) GTEST_SKIP() << "no offscreen video driver in this SDL build";
    EXPECT_TRUE(Window::IsOpen());
    EXPECT_FALSE(Window::IsMinimized());
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->setBackgroundColor(Color::FromBytes(10, 20, 200));
    EXPECT_TRUE(Renderer::RenderFrame());
    Image frame;
    ASSERT_TRUE(Renderer::Capture(frame));
    EXPECT_EQ(frame.height, 320);
    EXPECT_EQ(frame.width, 180) << "9:16 of the window's height";
    EXPECT_NEAR(frame.At(90, 160)[2], 200, 2);
    // The game area is 320 * 9 / 16 = 180 pixels wide, leaving bars of 60 on each side. Window x
    // 150 is therefore 90 of 180, half of the logical width of 1080, and y 160 of 320 is half of
    // 1920.
    Vec2 centre = Screen::FromWindowPoint({150, 160});
    EXPECT_NEAR(centre.x, 540, 1);
    EXPECT_NEAR(centre.y, 960, 1);
    Renderer::Init(RenderSettings{});
    EXPECT_FALSE(Window::IsOpen());
}

}  // namespace

namespace {

// A run asked for pictures writes them after the frames it names, and after its last frame.
TEST(RunScreenshots, WrittenAtTheirFramesAndAtTheEnd) {
    test::TempDir dir;
    eng::RuntimeOptions options;
    // Headless and offscreen together give a run without a window that still has pixels to save.
    options.headless = true;
    options.offscreen = true;
    options.dataDir = dir.path() / "data";
    auto shot = [&](const char* name) { return (dir.path() / name).string(); };
    // The number is the frame after which the picture is written, and 0 means after the last one.
    // The run has 4 frames, so the one asked for at 9 is never taken: it is logged and left out of
    // the count.
    options.screenshots = {{shot("second.png"), 2}, {shot("end.png"), 0}, {shot("late.png"), 9}};
    eng::Runtime runtime(options);
    LogCapture log;
    eng::RunSummary summary = runtime.Run(4);
    EXPECT_EQ(summary.screenshotsWritten, 2);
    EXPECT_TRUE(std::filesystem::exists(shot("second.png")));
    EXPECT_TRUE(std::filesystem::exists(shot("end.png")));
    EXPECT_FALSE(std::filesystem::exists(shot("late.png")));
    EXPECT_TRUE(log.ContainsSubstring("late.png not taken"));
}

}  // namespace
