/*
 * Sprites, textures and draw lists are checked here without a window: small solid images go in,
 * and the resulting rectangles, vertices and batches are compared with numbers worked out by hand.
 * The plain tests build sprites and textures directly and read their sizes, log messages and
 * pixels. The world tests put sprite renderers in front of one camera, let the renderer fill a
 * draw list and read that list back. They share the sorting layers as global state, which is reset
 * after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestRuntime.h"

using namespace eng;

namespace {

// Alpha is fixed at 255, so each pixel is opaque and a later alpha of 0 can't have come from this
// helper.
Image Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
        }
    }
    return image;
}

TEST(Sprite, FromAnImageKeepsItsSize) {
    auto sprite = Sprite::Create(Solid(200, 50, 255, 0, 0), 100);
    EXPECT_EQ(sprite->texture()->width(), 200);
    EXPECT_EQ(sprite->texture()->height(), 50);
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 200, 50));
    EXPECT_FLOAT_EQ(sprite->size().x, 2.0f);
    EXPECT_FLOAT_EQ(sprite->size().y, 0.5f);
    // 200 x 50 pixels at 100 per unit make 2 x 0.5 units. The default pivot is the centre, so the
    // bounds start at half of that below zero: -1 and -0.25.
    EXPECT_EQ(sprite->bounds(), Rect(-1, -0.25f, 2, 0.5f));

    // 64 pixels at 32 per unit are 2 units. The pivot at the middle of the bottom edge leaves x
    // centred, from -1 to 1, but makes y run from 0 to 2.
    auto bottomPivot = Sprite::Create(Solid(64, 64, 0, 0, 255), 32, {0.5f, 0});
    EXPECT_EQ(bottomPivot->bounds(), Rect(-1, 0, 2, 2));
}

TEST(Sprite, AtlasRectsAreClippedAndBadPixelsPerUnitFallsBack) {
    auto texture = Texture::FromImage(Solid(128, 64, 1, 2, 3));
    LogCapture log;
    // The rect asks for x 96 to 160 and y 32 to 96 of a 128 x 64 texture, so only 32 x 32 pixels
    // remain after clipping.
    auto sprite = Sprite::Create(texture, Rect(96, 32, 64, 64), 0);
    EXPECT_EQ(sprite->rect(), Rect(96, 32, 32, 32));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), Sprite::kDefaultPixelsPerUnit);
    EXPECT_TRUE(log.ContainsSubstring("pixels per unit must be positive"));
    // Texture coordinates are fractions of the whole texture and use the clipped rect: 96 / 128 =
    // 0.75 and 32 / 128 = 0.25.
    Rect uv = sprite->uvRect();
    EXPECT_FLOAT_EQ(uv.x, 0.75f);
    EXPECT_FLOAT_EQ(uv.width, 0.25f);
}

TEST(Texture, MismatchedPixelBufferBecomesEmptyInsteadOfOverrunning) {
    // The fields are set one by one to get an image that contradicts itself: 10 x 10 pixels of
    // four bytes need 400 bytes, and the buffer holds 12.
    Image broken;
    broken.width = 10;
    broken.height = 10;
    broken.pixels.resize(12);
    LogCapture log;
    Texture texture(broken, "broken");
    EXPECT_EQ(texture.width(), 0);
    EXPECT_TRUE(log.ContainsSubstring("does not match"));
}

TEST(Texture, ALazyTextureIsPaintedOnceWhenItsPixelsAreFirstNeeded) {
    int painted = 0;
    auto texture = Texture::Lazy(
        4, 2,
        [&painted] {
            ++painted;
            return Solid(4, 2, 9, 8, 7);
        },
        "lazy");
    auto sprite = Sprite::Create(texture, Rect(0, 0, 4, 2), 2);
    // Size, rect and bounds come from the promise; nothing is painted for them.
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 4, 2));
    // 4 x 2 pixels at 2 per unit give 2 x 1 units around the centre.
    EXPECT_EQ(sprite->bounds(), Rect(-1, -0.5f, 2, 1));
    EXPECT_FALSE(texture->painted());
    EXPECT_EQ(painted, 0);
    // This first call to image() runs the painter; the next one reads the stored result, so the
    // count stays at 1.
    EXPECT_EQ(texture->image().At(3, 1)[0], 9);
    EXPECT_EQ(texture->image().At(0, 0)[2], 7);
    EXPECT_TRUE(texture->painted());
    EXPECT_EQ(painted, 1);
    // New pixels replace the painter for good.
    auto replaced = Texture::Lazy(2, 2, [&painted] { return ++painted, Solid(2, 2, 1, 1, 1); });
    // The new image is 3 x 3 although 2 x 2 was promised: an update sets its own size. The count
    // stays at the 1 left by the first texture, so this painter never ran.
    replaced->Update(Solid(3, 3, 5, 5, 5));
    EXPECT_EQ(replaced->image().width, 3);
    EXPECT_EQ(painted, 1);
}

TEST(Texture, ALazyTextureKeepsItsPromisedSizeWhenThePainterBreaksIt) {
    auto texture = Texture::Lazy(
        6, 3, [] { return Solid(5, 3, 255, 255, 255); }, "liar");
    LogCapture log;
    // The painter runs inside this call, so the log capture has to exist before it.
    const Image& image = texture->image();
    EXPECT_TRUE(log.ContainsSubstring("painted 5x3 where 6x3 was promised"));
    ASSERT_EQ(image.width, 6);
    ASSERT_EQ(image.height, 3);
    ASSERT_EQ(image.pixels.size(), 6u * 3 * 4);
    // This pixel lies inside the 5 x 3 area that was painted, so alpha 0 shows that the painted
    // pixels were dropped, not copied into the larger image.
    EXPECT_EQ(image.At(2, 1)[3], 0);  // transparent
}

// Gives each test a running engine, a camera and an empty draw list. The runtime is the first
// member, so it is built before the others and destroyed after them. The camera and renderer
// pointers belong to their game objects, and the tests never delete them.
class WorldDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->transform().setPosition({0, 0, -10});
        cam->setOrthographicSize(5);  // 192 pixels per unit on a 1920-high screen
        camera = cam;
    }
    // Layers are global, so a test that defines its own would otherwise change the draw order in
    // later tests.
    void TearDown() override { SortingLayers::ResetToDefaults(); }

    SpriteRenderer* Add(const SpritePtr& sprite, Vec3 at) {
        auto* r = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        r->transform().setPosition(at);
        r->setSprite(sprite);
        return r;
    }

    test::TestRuntime runtime;
    Camera* camera = nullptr;
    DrawList list;
};

TEST_F(WorldDrawTest, ASpriteLandsWhereTheCameraSeesIt) {
    auto sprite = Sprite::Create(Solid(100, 100, 255, 255, 255), 100);  // 1 x 1 unit
    SpriteRenderer* r = Add(sprite, {1, 0, 0});
    // Only x is stretched, so a mix-up of the two axes would show in the extents below.
    r->transform().setLocalScale({2, 1, 1});
    Renderer::BuildFrame(list);
    ASSERT_EQ(list.vertices().size(), 4u);
    // Centre at x = 540 + 192, two units wide, one high (screen y down).
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // Taking the extremes keeps the check independent of the order of the corners.
    for (const DrawVertex& v : list.vertices()) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // One unit is 192 pixels, so the sprite is 384 wide and 192 high: x runs from 540 to 924 and y
    // from 864 to 1056.
    EXPECT_NEAR(minX, 540 + 192 - 192, 1e-2f);
    EXPECT_NEAR(maxX, 540 + 192 + 192, 1e-2f);
    EXPECT_NEAR(minY, 960 - 96, 1e-2f);
    EXPECT_NEAR(maxY, 960 + 96, 1e-2f);
}

TEST_F(WorldDrawTest, FlipSwapsTextureCoordinatesAndAlphaZeroDrawsNothing) {
    auto sprite = Sprite::Create(Solid(10, 10, 255, 255, 255), 10);
    SpriteRenderer* r = Add(sprite, {});
    r->setFlipX(true);
    Renderer::BuildFrame(list);
    ASSERT_EQ(list.vertices().size(), 4u);
    // The first corner is the top-left one: flipped, it shows the right edge of the texture.
    EXPECT_FLOAT_EQ(list.vertices()[0].u, 1);
    EXPECT_FLOAT_EQ(list.vertices()[1].u, 0);

    r->setAlpha(0);
    // The same list held four vertices a moment ago, so an empty result also shows that BuildFrame
    // starts the list afresh.
    Renderer::BuildFrame(list);
    EXPECT_TRUE(list.Empty());
}

TEST_F(WorldDrawTest, DrawOrderFollowsLayerThenOrderThenDepth) {
    SortingLayers::Define({"Water", "Default", "Ships", "Effects"});
    struct Case {
        const char* layer;
        int order;
        float z;
    };
    // Created in a scrambled order; expected draw order is the index in `expected`.
    const Case cases[] = {{"Effects", 0, 0}, {"Ships", 2, 0}, {"Water", 0, 0},
                          {"Ships", 1, 5},   {"Ships", 1, 0}, {"Unknown", 0, 0}};
    // Water comes first, then the unknown layer, which counts as Default. Among the Ships, order 1
    // goes before order 2, and at equal order z 5 goes before z 0 because it is farther from the
    // camera at z -10. Effects is last.
    const int expected[] = {5, 4, 0, 2, 3, 1};  // draw position of each case
    std::vector<SpritePtr> sprites;
    for (const Case& c : cases) {
        // Each case gets a texture of its own, so no two can merge into one batch and the texture
        // pointer tells which case a batch belongs to.
        sprites.push_back(Sprite::Create(Solid(4, 4, 9, 9, 9), 4));
        SpriteRenderer* r = Add(sprites.back(), {0, 0, c.z});
        r->setSortingLayerName(c.layer);
        r->setSortingOrder(c.order);
    }
    Renderer::BuildFrame(list);
    ASSERT_EQ(list.batches().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(list.batches()[expected[i]].texture, sprites[i]->texture().get())
            << "case " << i << " on " << cases[i].layer;
    }
}

TEST_F(WorldDrawTest, SpritesSharingATextureShareABatch) {
    auto texture = Texture::FromImage(Solid(64, 32, 200, 10, 10));
    auto left = Sprite::Create(texture, Rect(0, 0, 32, 32), 32);
    auto right = Sprite::Create(texture, Rect(32, 0, 32, 32), 32);
    auto other = Sprite::Create(Solid(8, 8, 1, 1, 1), 8);
    // The two sprites alternate, yet they cut their rects from one texture, so ten quads of two
    // triangles fit in one batch.
    for (int i = 0; i < 10; ++i) Add(i % 2 ? left : right, {i * 0.1f, 0, 0});
    Renderer::BuildFrame(list);
    EXPECT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.triangleCount(), 20);

    // The higher order draws this sprite after the ten others, so its texture adds one batch at
    // the end instead of splitting theirs.
    Add(other, {0, 0, 0})->setSortingOrder(1);
    Renderer::BuildFrame(list);
    EXPECT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(Renderer::stats().worldRenderers, 11);
}

TEST_F(WorldDrawTest, OffscreenAndInactiveSpritesAreSkipped) {
    auto sprite = Sprite::Create(Solid(10, 10, 1, 1, 1), 10);
    // The view reaches 540 / 192, about 2.8 units, to each side, so x = 100 is far outside. The
    // other two stand in full view and are skipped only for being inactive or disabled.
    Add(sprite, {100, 0, 0});
    Add(sprite, {0, 0, 0})->gameObject().SetActive(false);
    Add(sprite, {0, 0, 0})->SetEnabled(false);
    Renderer::BuildFrame(list);
    EXPECT_TRUE(list.Empty());
}

TEST(DrawList, ClipsSplitBatchesAndNest) {
    DrawList list;
    list.AddRect({0, 0, 10, 10}, Color::White());
    list.PushClip({0, 0, 100, 100});
    list.AddRect({0, 0, 10, 10}, Color::White());
    list.PushClip({50, 50, 100, 100});
    // A nested clip is cut to the one around it: 50 to 150 meets 0 to 100 and leaves 50 to 100.
    EXPECT_EQ(*list.currentClip(), Rect(50, 50, 50, 50));
    // This rect lies wholly outside the current clip but still makes a batch; the count of four
    // below relies on that.
    list.AddRect({0, 0, 10, 10}, Color::White());
    list.PopClip();
    list.PopClip();
    list.PopClip();  // one too many is harmless
    list.AddRect({0, 0, 10, 10}, Color::White());
    ASSERT_EQ(list.batches().size(), 4u);
    EXPECT_FALSE(list.batches()[0].clip.has_value());
    EXPECT_FALSE(list.batches()[3].clip.has_value());
}

TEST(DrawList, TrianglesWithBadIndicesKeepOnlyWholeTriangles) {
    DrawList list;
    std::vector<DrawVertex> v(3);
    // Index 7 is past the three vertices, so the whole second triangle goes and the first one
    // stays.
    list.AddTriangles(nullptr, v, {0, 1, 2, 0, 7, 1});
    EXPECT_EQ(list.triangleCount(), 1);
}

}  // namespace
