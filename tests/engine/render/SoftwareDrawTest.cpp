// The software renderer's own drawing: which quads it recognises as rectangles, how it resizes
// pictures, how it blends them into pixels, and how its resized copies are kept.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/PixelTarget.h"
#include "engine/render/detail/QuadShape.h"
#include "engine/render/detail/Resample.h"
#include "engine/render/detail/SoftwareDrawer.h"

using namespace eng;
using namespace eng::detail;

namespace {

// --- Recognising rectangles ---

struct QuadCase {
    const char* name;
    std::array<Vec2, 4> corners;
    std::array<Vec2, 4> uvs;
    bool recognised;
    bool axisAligned = true;
    float angle = 0;
    bool transpose = false, flipW = false, flipH = false;
};

std::array<Vec2, 4> Box(float x0, float y0, float x1, float y1) {
    return {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
}

std::array<Vec2, 4> Turned(Vec2 c, float w, float h, float degrees) {
    std::array<Vec2, 4> box = Box(-w / 2, -h / 2, w / 2, h / 2);
    for (Vec2& p : box) p = c + p.Rotated(degrees);
    return box;
}

const std::array<Vec2, 4> kUpright = Box(0, 0, 1, 1);

TEST(QuadShape, RecognisesRectanglesAndHowTheTextureLiesInThem) {
    const QuadCase cases[] = {
        {"plain", Box(10, 20, 50, 40), kUpright, true},
        {"mirrored across", Box(10, 20, 50, 40), Box(1, 0, 0, 1), true, true, 0, false, true},
        {"mirrored down", Box(10, 20, 50, 40), Box(0, 1, 1, 0), true, true, 0, false, false, true},
        // Corners listed from another start (a half turn): the same as both mirrors.
        {"half turn",
         {Vec2{50, 40}, Vec2{10, 40}, Vec2{10, 20}, Vec2{50, 20}},
         kUpright,
         true,
         true,
         0,
         false,
         true,
         true},
        // A quarter turn: u runs down the screen, v across it.
        {"quarter turn",
         {Vec2{50, 20}, Vec2{50, 60}, Vec2{10, 60}, Vec2{10, 20}},
         kUpright,
         true,
         true,
         0,
         true,
         true,
         false},
        {"turned 30 degrees", Turned({100, 100}, 40, 20, 30), kUpright, true, false, 30},
        // The middle of a nine-slice picture whose borders meet: one texture row, stretched.
        {"a band one row thin",
         Box(10, 20, 50, 40),
         {Vec2{0, 0.5f}, Vec2{1, 0.5f}, Vec2{1, 0.5f}, Vec2{0, 0.5f}},
         true},
        {"a tapered line", {Vec2{0, 0}, Vec2{40, 5}, Vec2{40, 15}, Vec2{0, 20}}, kUpright, false},
        {"skewed texture",
         Box(10, 20, 50, 40),
         {Vec2{0, 0}, Vec2{1, 0.2f}, Vec2{1, 1.2f}, Vec2{0, 1}},
         false},
    };
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawVertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i] = {c.corners[i].x, c.corners[i].y, 200, 100, 50, 255, c.uvs[i].x, c.uvs[i].y};
        }
        auto shape = RecogniseQuad({&v[0], &v[1], &v[2], &v[3]}, true);
        ASSERT_EQ(shape.has_value(), c.recognised);
        if (!shape) continue;
        EXPECT_EQ(shape->axisAligned, c.axisAligned);
        if (!c.axisAligned) {
            EXPECT_NEAR(shape->angle, c.angle, 0.01f);
        }
        EXPECT_EQ(shape->transpose, c.transpose);
        EXPECT_EQ(shape->flipAlongWidth, c.flipW);
        EXPECT_EQ(shape->flipAlongHeight, c.flipH);
        EXPECT_EQ(shape->color.r, 200);
    }
}

TEST(QuadShape, SizeCentreAndTexturePartOfARectangle) {
    DrawVertex v[4];
    const auto corners = Turned({100, 50}, 40, 20, 90);
    const auto uvs = Box(0.25f, 0.5f, 0.75f, 1.0f);
    for (int i = 0; i < 4; ++i) v[i] = {corners[i].x, corners[i].y, 9, 9, 9, 9, uvs[i].x, uvs[i].y};
    auto shape = RecogniseQuad({&v[0], &v[1], &v[2], &v[3]}, true);
    ASSERT_TRUE(shape);
    EXPECT_NEAR(shape->center.x, 100, 1e-3f);
    EXPECT_NEAR(shape->center.y, 50, 1e-3f);
    // Turned a quarter, the rectangle's sides are swapped on screen.
    EXPECT_NEAR(shape->width, 20, 1e-3f);
    EXPECT_NEAR(shape->height, 40, 1e-3f);
    EXPECT_FLOAT_EQ(shape->u0, 0.25f);
    EXPECT_FLOAT_EQ(shape->u1, 0.75f);
    EXPECT_FLOAT_EQ(shape->v0, 0.5f);
    EXPECT_FLOAT_EQ(shape->v1, 1.0f);
}

TEST(QuadShape, CornersOfDifferentColoursAreNotOneRectangle) {
    DrawVertex v[4];
    const auto corners = Box(0, 0, 10, 10);
    for (int i = 0; i < 4; ++i) v[i] = {corners[i].x, corners[i].y, 255, 255, 255, 255, 0, 0};
    v[2].g = 0;  // a gradient
    EXPECT_FALSE(RecogniseQuad({&v[0], &v[1], &v[2], &v[3]}, false));
    v[2].g = 255;
    EXPECT_TRUE(RecogniseQuad({&v[0], &v[1], &v[2], &v[3]}, false)) << "plain colour, no uvs";
}

// --- Resizing ---

Image Pixels(int w, int h, std::initializer_list<std::array<uint8_t, 4>> values) {
    Image image(w, h);
    size_t i = 0;
    for (const auto& p : values) {
        std::copy(p.begin(), p.end(), image.pixels.begin() + static_cast<std::ptrdiff_t>(i));
        i += 4;
    }
    return image;
}

TEST(Resample, ShrinkingAveragesTheAreaInPremultipliedAlpha) {
    // Opaque red next to fully transparent (black) pixels: the average is half-transparent red,
    // not a darkened red.
    Image image = Pixels(2, 2, {{255, 0, 0, 255}, {0, 0, 0, 0}, {255, 0, 0, 255}, {0, 0, 0, 0}});
    Image half = Resample(image, {0, 0, 2, 2}, {}, 1, 1);
    ASSERT_EQ(half.width, 1);
    const uint8_t* p = half.At(0, 0);
    EXPECT_NEAR(p[3], 128, 1);
    EXPECT_NEAR(p[0], p[3], 1) << "premultiplied: red equals alpha for pure red";
    EXPECT_EQ(p[1], 0);

    // A 4 x 1 ramp shrunk to 2 x 1 averages neighbours.
    Image ramp =
        Pixels(4, 1, {{0, 0, 0, 255}, {100, 0, 0, 255}, {200, 0, 0, 255}, {250, 0, 0, 255}});
    Image two = Resample(ramp, {0, 0, 4, 1}, {}, 2, 1);
    EXPECT_NEAR(two.At(0, 0)[0], 50, 1);
    EXPECT_NEAR(two.At(1, 0)[0], 225, 1);
}

TEST(Resample, TurnsMirrorsAndCutsOutParts) {
    // 2 x 3, every pixel its own red value.
    Image image(2, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = static_cast<uint8_t>(10 * (y * 2 + x) + 10);
            p[3] = 255;
        }
    }
    auto red = [](const Image& i, int x, int y) { return i.At(x, y)[0]; };
    Image same = Resample(image, {0, 0, 2, 3}, {}, 2, 3);
    EXPECT_EQ(red(same, 1, 2), 60);
    Image across = Resample(image, {0, 0, 2, 3}, {false, true, false}, 2, 3);
    EXPECT_EQ(red(across, 0, 0), 20);
    Image down = Resample(image, {0, 0, 2, 3}, {false, false, true}, 2, 3);
    EXPECT_EQ(red(down, 0, 0), 50);
    // Transposed, the result is 3 wide and 2 high: its width runs down the source.
    Image turned = Resample(image, {0, 0, 2, 3}, {true, false, false}, 3, 2);
    EXPECT_EQ(red(turned, 2, 0), 50);
    EXPECT_EQ(red(turned, 0, 1), 20);
    Image part = Resample(image, {1, 1, 1, 2}, {}, 1, 2);
    EXPECT_EQ(red(part, 0, 0), 40);
    EXPECT_EQ(red(part, 0, 1), 60);
    Image swapped = Resample(image, {0, 0, 1, 1}, {}, 1, 1, true);
    EXPECT_EQ(swapped.At(0, 0)[2], 10) << "red goes to the third byte";
    EXPECT_TRUE(Resample(image, {5, 5, 2, 2}, {}, 4, 4).Empty()) << "nothing of the part left";
}

// --- Blending ---

Image Filled(int w, int h, std::array<uint8_t, 4> p) {
    Image image(w, h);
    for (int i = 0; i < w * h; ++i) std::copy(p.begin(), p.end(), image.pixels.begin() + i * 4);
    return image;
}

void ExpectPixel(const Image& image, int x, int y, std::array<int, 4> want, int tolerance = 1) {
    const uint8_t* p = image.At(x, y);
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(p[c], want[c], tolerance) << "channel " << c << " at " << x << "," << y;
    }
}

TEST(PixelTarget, BlendsAsSdlDoes) {
    struct Case {
        const char* name;
        std::array<uint8_t, 4> source;  // premultiplied
        Color8 tint;
        BlendMode blend;
        std::array<int, 4> want;  // over opaque (0, 100, 200)
    };
    const Case cases[] = {
        {"opaque replaces",
         {255, 0, 0, 255},
         {255, 255, 255, 255},
         BlendMode::Alpha,
         {255, 0, 0, 255}},
        {"half over",
         {128, 0, 0, 128},
         {255, 255, 255, 255},
         BlendMode::Alpha,
         {128, 50, 100, 255}},
        {"faded by the tint",
         {255, 0, 0, 255},
         {255, 255, 255, 128},
         BlendMode::Alpha,
         {128, 50, 100, 255}},
        {"coloured by the tint",
         {255, 255, 255, 255},
         {0, 255, 0, 255},
         BlendMode::Alpha,
         {0, 255, 0, 255}},
        {"additive saturates",
         {200, 200, 200, 255},
         {255, 255, 255, 255},
         BlendMode::Additive,
         {200, 255, 255, 255}},
        {"transparent leaves it",
         {0, 0, 0, 0},
         {255, 255, 255, 255},
         BlendMode::Alpha,
         {0, 100, 200, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wide enough for the four-at-a-time path and its leftovers.
        Image frame = Filled(7, 2, {0, 100, 200, 255});
        PixelTarget target(frame);
        target.Blit(Filled(7, 2, c.source), c.source[3] == 255, 0, 0, c.tint, c.blend);
        for (int x : {0, 3, 6}) ExpectPixel(frame, x, 1, c.want);
    }
}

TEST(PixelTarget, SkippingTransparentEndsOfRowsChangesNoPixel) {
    // A disc with transparent corners and an empty row, drawn with and without its row spans:
    // every blend, tint and clip must give the same bytes.
    Image disc(23, 17);
    for (int y = 0; y < disc.height; ++y) {
        for (int x = 0; x < disc.width; ++x) {
            const float dx = x - 11.0f, dy = y - 8.0f;
            const bool inside = y != 3 && dx * dx + dy * dy < 64;
            const auto a = static_cast<uint8_t>(inside ? 40 + 9 * x : 0);
            uint8_t* p = disc.At(x, y);
            p[0] = static_cast<uint8_t>(a * (y % 5) / 4);
            p[1] = static_cast<uint8_t>(a / 2);
            p[2] = a;
            p[3] = a;
        }
    }
    const std::vector<RowSpan> spans = PixelTarget::Spans(disc);
    EXPECT_EQ(spans[3].from, spans[3].to) << "the empty row";
    EXPECT_GT(spans[8].from, 0);
    struct Case {
        Color8 tint;
        BlendMode blend;
        PixelRect clip;
    };
    const Case cases[] = {
        {{255, 255, 255, 255}, BlendMode::Alpha, {0, 0, 40, 30}},
        {{90, 200, 255, 160}, BlendMode::Alpha, {9, 4, 11, 20}},
        {{255, 255, 255, 255}, BlendMode::Additive, {0, 0, 40, 30}},
        {{255, 120, 30, 200}, BlendMode::Additive, {12, 0, 5, 30}},
    };
    for (const Case& c : cases) {
        Image plain = Filled(40, 30, {30, 90, 160, 255}), skipped = plain;
        PixelTarget a(plain), b(skipped);
        a.SetClip(c.clip);
        b.SetClip(c.clip);
        a.Blit(disc, false, 5, 6, c.tint, c.blend);
        b.Blit(disc, false, 5, 6, c.tint, c.blend, &spans);
        EXPECT_EQ(plain.pixels, skipped.pixels) << "clip at " << c.clip.x << "," << c.clip.y;
    }
}

TEST(PixelTarget, StaysInsideTheClipAndTheTarget) {
    Image frame = Filled(10, 10, {0, 0, 0, 255});
    PixelTarget target(frame);
    target.SetClip({2, 2, 5, 5});
    target.Fill({-5, -5, 100, 100}, {255, 255, 255, 255}, BlendMode::Alpha);
    ExpectPixel(frame, 1, 1, {0, 0, 0, 255});
    ExpectPixel(frame, 2, 2, {255, 255, 255, 255});
    ExpectPixel(frame, 6, 6, {255, 255, 255, 255});
    ExpectPixel(frame, 7, 7, {0, 0, 0, 255});
    target.SetClip({0, 0, 10, 10});
    target.Blit(Filled(4, 4, {0, 0, 255, 255}), true, 8, -2, {255, 255, 255, 255},
                BlendMode::Alpha);  // hangs over two edges
    ExpectPixel(frame, 9, 0, {0, 0, 255, 255});
    ExpectPixel(frame, 9, 2, {0, 0, 0, 255});
}

TEST(PixelTarget, TransformedBlitsPlaceAndTurnThePicture) {
    // A 4 x 2 picture: left half red, right half green.
    Image picture(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = picture.At(x, y);
            p[x < 2 ? 0 : 1] = 255;
            p[3] = 255;
        }
    }
    const Image padded = PixelTarget::Padded(picture);
    ASSERT_EQ(padded.width, 6);
    ASSERT_EQ(padded.At(0, 0)[3], 0);

    Image frame = Filled(40, 40, {0, 0, 0, 255});
    PixelTarget target(frame);
    // Stretched to 20 x 10 around (20, 20): red on the left, green on the right.
    target.BlitTransformed(padded, {20, 20}, 20, 10, 0, {255, 255, 255, 255}, BlendMode::Alpha);
    ExpectPixel(frame, 13, 20, {255, 0, 0, 255}, 2);
    ExpectPixel(frame, 27, 20, {0, 255, 0, 255}, 2);
    ExpectPixel(frame, 20, 10, {0, 0, 0, 255});

    // A quarter turn clockwise (screen y down): the left (red) half ends up on top.
    frame = Filled(40, 40, {0, 0, 0, 255});
    PixelTarget turned(frame);
    turned.BlitTransformed(padded, {20, 20}, 20, 10, 90, {255, 255, 255, 255}, BlendMode::Alpha);
    ExpectPixel(frame, 20, 13, {255, 0, 0, 255}, 2);
    ExpectPixel(frame, 20, 27, {0, 255, 0, 255}, 2);
    ExpectPixel(frame, 10, 20, {0, 0, 0, 255});
}

TEST(PixelTarget, ScaledBlitsRepeatTheirEdgesSoNeighboursMeet) {
    Image picture = Pixels(2, 1, {{255, 0, 0, 255}, {0, 0, 255, 255}});
    Image frame = Filled(12, 2, {0, 0, 0, 255});
    PixelTarget target(frame);
    target.BlitScaled(picture, {1, 0, 10, 2}, {255, 255, 255, 255}, BlendMode::Alpha);
    ExpectPixel(frame, 0, 0, {0, 0, 0, 255});  // outside
    ExpectPixel(frame, 1, 0, {255, 0, 0, 255});
    ExpectPixel(frame, 10, 1, {0, 0, 255, 255});
    ExpectPixel(frame, 11, 1, {0, 0, 0, 255});
    const uint8_t* middle = frame.At(6, 0);  // between the two
    EXPECT_GT(middle[0], 60);
    EXPECT_GT(middle[2], 60);
    EXPECT_EQ(middle[3], 255) << "no transparent fringe inside the rectangle";
}

// --- The drawer and its copies ---

class SoftwareDrawerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        drawer.Clear();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // One frame drawing `texture` as an upright rectangle at (x, y), w x h.
    void Frame(Texture& texture, float x, float y, float w, float h) {
        ASSERT_TRUE(drawer.BeginFrame(renderer, surface));
        drawer.SetClip({0, 0, 64, 64});
        DrawList list;
        list.AddRect({x, y, w, h}, Color::White(), &texture);
        std::vector<SDL_Vertex> vertices;
        for (const DrawVertex& v : list.vertices()) {
            vertices.push_back({{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
        }
        drawer.Draw(&texture, BlendMode::Alpha, vertices.data(), static_cast<int>(vertices.size()),
                    list.indices().data(), static_cast<int>(list.indices().size()));
        drawer.EndFrame();
    }
    const uint8_t* At(int x, int y) const {
        return static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SoftwareDrawer drawer;
};

TEST_F(SoftwareDrawerTest, DrawsIntoTheSurfaceAndKeepsOneCopyPerSize) {
    Texture texture(Filled(16, 16, {250, 10, 10, 255}));
    for (int i = 0; i < 5; ++i) Frame(texture, 4, 4, 8, 8);
    EXPECT_EQ(At(6, 6)[0], 250);
    EXPECT_EQ(drawer.copyCount(), 1) << "the same size reuses its copy";
    Frame(texture, 4, 4, 12, 12);
    EXPECT_EQ(drawer.copyCount(), 2);
    // The first size is no longer drawn: its copy goes after a couple of seconds.
    for (int i = 0; i < 200; ++i) Frame(texture, 4, 4, 12, 12);
    EXPECT_EQ(drawer.copyCount(), 1);
}

TEST_F(SoftwareDrawerTest, APictureGrowingEveryFrameDoesNotPileUpCopies) {
    Texture texture(Filled(32, 32, {10, 250, 10, 255}));
    for (int i = 0; i < 240; ++i) {
        float size = 6 + 0.7f * i;  // a new size nearly every frame, as a growing particle
        Frame(texture, 2, 2, size, size);
    }
    EXPECT_LT(drawer.copyCount(), 40);
    EXPECT_EQ(At(4, 4)[1], 250) << "still drawn";
}

TEST_F(SoftwareDrawerTest, APictureComingBackToItsSizesKeepsItsCopies) {
    // A pulse (a marker breathing, a tween played again) passes through the same sizes over and
    // over: after the first round every size is found ready, and it stays drawn from exact copies.
    Texture pulsing(Filled(32, 32, {10, 10, 250, 255}));
    constexpr int kSizes = 12;
    int copies = 0;
    for (int i = 0; i < 400; ++i) {
        const int size = 20 + i % kSizes;  // each size once a round, a round longer than judging
        Frame(pulsing, 2, 2, static_cast<float>(size), static_cast<float>(size));
        if (i == 300) copies = drawer.copyCount();
        if (i >= 300) {
            ASSERT_EQ(drawer.SizingSalt(pulsing), 0u) << "drawn from exact copies, frame " << i;
        }
    }
    EXPECT_EQ(drawer.copyCount(), copies) << "every size found ready, none made again";
    EXPECT_EQ(copies, kSizes);

    // One that never comes back (a growing particle) still leaves exact copies for scaling.
    Texture growing(Filled(32, 32, {10, 250, 10, 255}));
    for (int i = 0; i < 60; ++i) Frame(growing, 2, 2, 6 + 0.7f * i, 6 + 0.7f * i);
    EXPECT_NE(drawer.SizingSalt(growing), 0u);
}

TEST_F(SoftwareDrawerTest, ANewRevisionOfTheTextureIsDrawnNotTheOldCopy) {
    Texture texture(Filled(8, 8, {250, 0, 0, 255}));
    Frame(texture, 0, 0, 4, 4);
    texture.Update(Filled(8, 8, {0, 0, 250, 255}));
    Frame(texture, 0, 0, 4, 4);
    EXPECT_EQ(At(1, 1)[2], 250);
    EXPECT_EQ(At(1, 1)[0], 0);
}

}  // namespace
