/*
 * Checks how screen pixels, world positions and window points map onto each other, and which
 * camera counts as the main one. The parameterized test sends a pixel to the world and back, and
 * the corner test pins that mapping to known world positions. Camera tests each hold a runtime
 * that must exist before their objects are created. The letterbox test needs none, but changes the
 * shared window size and has to put it back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/TestRuntime.h"

using namespace eng;

namespace {

struct CameraCase {
    Vec3 position;
    float size;
    Vec2 screen;
};

class CameraTest : public ::testing::TestWithParam<CameraCase> {
  protected:
    test::TestRuntime runtime;
};

TEST_P(CameraTest, ScreenToWorldAndBackRoundTrips) {
    const CameraCase& c = GetParam();
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform().setPosition(c.position);
    camera->setOrthographicSize(c.size);

    Vec3 world = camera->ScreenToWorldPoint(c.screen);
    EXPECT_FLOAT_EQ(world.z, 0) << "touches land on the play plane";
    Vec3 back = camera->WorldToScreenPoint(world);
    // Single precision: a hundredth of a pixel is far below what a touch can resolve.
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
}

// The last case is the tightest. A size of 0.5 shows one world unit over the 1920 pixel height,
// and floats near y = 40 are about 0.000004 apart, which is roughly 0.007 pixels, just inside the
// tolerance.
INSTANTIATE_TEST_SUITE_P(Cases, CameraTest,
                         ::testing::Values(CameraCase{{0, 0, -10}, 5, {540, 960}},
                                           CameraCase{{0, 0, -10}, 5, {0, 0}},
                                           CameraCase{{3, -2, -10}, 7.5f, {1080, 1920}},
                                           CameraCase{{-12, 40, 0}, 0.5f, {123.5f, 1700}}));

TEST(Camera, MapsScreenCornersToTheViewEdges) {
    test::TestRuntime runtime;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform().setPosition({2, 1, -10});
    camera->setOrthographicSize(8);
    // The orthographic size is half the view's height, so the half width follows from the screen's
    // shape: 8 * 1080 / 1920 = 4.5.
    float halfWidth = 8.0f * Screen::width() / Screen::height();

    Vec3 centre = camera->ScreenToWorldPoint({Screen::width() / 2.0f, Screen::height() / 2.0f});
    EXPECT_NEAR(centre.x, 2, 1e-4f);
    EXPECT_NEAR(centre.y, 1, 1e-4f);
    // Screen y points down: the top-left corner is up and to the left in the world.
    Vec3 topLeft = camera->ScreenToWorldPoint({0, 0});
    EXPECT_NEAR(topLeft.x, 2 - halfWidth, 1e-4f);
    EXPECT_NEAR(topLeft.y, 1 + 8, 1e-4f);
    EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), Screen::height() / 16.0f);
}

TEST(Camera, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    test::TestRuntime runtime;
    auto* first = GameObject::Create("A")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    auto* tagged = GameObject::Create("B");
    tagged->setTag(Camera::kMainCameraTag);
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    // Switches off the whole object, while the next step disables just the component; either must
    // take a camera out of the choice.
    tagged->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, RejectsANonPositiveSize) {
    test::TestRuntime runtime;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->setOrthographicSize(0);
    camera->setOrthographicSize(-3);
    // 5 is the size a new camera starts with, so both calls must have left it alone.
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5);
}

TEST(Screen, WindowPointsMapIntoTheLetterboxedArea) {
    // A window twice as wide as the game's shape: bars left and right.
    Screen::SetWindowSize(1080, 960);
    Vec2 centre = Screen::FromWindowPoint({540, 480});
    EXPECT_NEAR(centre.x, Screen::width() / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, Screen::height() / 2.0f, 1e-3f);
    // The game area starts 270 points in and is shown at half size.
    Vec2 corner = Screen::FromWindowPoint({270, 0});
    EXPECT_NEAR(corner.x, 0, 1e-3f);
    EXPECT_NEAR(corner.y, 0, 1e-3f);
    // The bar gives negative x instead of being clamped to the edge: (10 - 270) / 0.5 = -520.
    EXPECT_LT(Screen::FromWindowPoint({10, 10}).x, 0) << "a point in the bar is off-screen";
    Vec2 back = Screen::ToWindowPoint(Screen::FromWindowPoint({700, 333}));
    EXPECT_NEAR(back.x, 700, 1e-3f);
    EXPECT_NEAR(back.y, 333, 1e-3f);
    // The window size is static and outlives the test. The checks above are EXPECTs, which carry
    // on after a failure, so this line still runs.
    Screen::SetWindowSize(static_cast<float>(Screen::width()),
                          static_cast<float>(Screen::height()));
}

}  // namespace
