#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestRuntime.h"

using namespace eng;

namespace {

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
        ASSERT_TRUE(Renderer::Init(settings));
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->transform().setPosition({0, 0, -10});
        cam->setOrthographicSize(5);
        cam->setBackgroundColor(Color::FromBytes(0, 100, 0));
    }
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
        int x = static_cast<int>(54 + world.x * 19.2f);
        int y = static_cast<int>(96 - world.y * 19.2f);
        return image.At(x, y);
    }

    test::TestRuntime runtime;
};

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
    ExpectColor(Pixel(frame, {0, -3}), 128, 178, 128, 10);  // half white over green
}

TEST_F(ScreenshotTest, SaveScreenshotWritesAPng) {
    Put(SolidSprite(255, 0, 0), {0, 0});
    test::TempDir dir;
    std::string path = (dir.path() / "shot.png").string();
    ASSERT_TRUE(Renderer::SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 108);
    EXPECT_EQ(loaded->h, 192);
    SDL_FreeSurface(loaded);
}

TEST_F(ScreenshotTest, RenderFrameDrawsAndCounts) {
    Put(SolidSprite(1, 2, 3), {0, 0});
    int64_t before = Renderer::framesDrawn();
    EXPECT_TRUE(Renderer::RenderFrame());
    EXPECT_EQ(Renderer::framesDrawn(), before + 1);
    EXPECT_EQ(Renderer::stats().worldRenderers, 1);
    Renderer::SetSuspended(true);
    EXPECT_FALSE(Renderer::RenderFrame()) << "nothing is drawn in the background";
    Renderer::SetSuspended(false);
}

TEST(Screenshot, HeadlessCannotTakeOne) {
    test::TestRuntime runtime;
    Renderer::Init(RenderSettings{});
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
    Vec2 centre = Screen::FromWindowPoint({150, 160});
    EXPECT_NEAR(centre.x, 540, 1);
    EXPECT_NEAR(centre.y, 960, 1);
    Renderer::Init(RenderSettings{});
    EXPECT_FALSE(Window::IsOpen());
}

}  // namespace
