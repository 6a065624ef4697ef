/*
 * Checks shapes and the canvas that paints them. A shape is called with a point and returns a
 * signed distance, negative inside and positive outside. Combining, rotating or baking gives
 * another shape, probed here at chosen points. Fill and Erase apply a shape to pixels, read back
 * as bytes through ToImage or as floats through Pixel.
 */
#include "game/art/Canvas.h"

#include <gtest/gtest.h>

namespace {

using namespace game::art;

TEST(CanvasTest, ShapesAreAntiAliasedAtTheirEdge) {
    Canvas c(40, 40);
    c.Fill(Circle({20, 20}, 10), eng::Color(1, 0, 0, 1));
    eng::Image img = c.ToImage();
    EXPECT_EQ(img.At(20, 20)[3], 255);
    EXPECT_EQ(img.At(20, 20)[0], 255);
    EXPECT_EQ(img.At(2, 2)[3], 0);
    // A pixel straddling the edge is partly covered.
    int partial = 0;
    for (int x = 0; x < 40; ++x) {
        int a = img.At(x, 20)[3];
        partial += a > 0 && a < 255;
    }
    // The row cuts the circle once on the left and once on the right, hence two.
    EXPECT_GE(partial, 2);
    // Transparent pixels next to the shape take its colour, so filtering never pulls in black.
    EXPECT_EQ(img.At(20, 9)[3], 0);
    EXPECT_GT(img.At(20, 9)[0], 200);
}

TEST(CanvasTest, PolygonsWorkInEitherWindingAndBakingKeepsDistances) {
    std::vector<Vec2> square = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    std::vector<Vec2> reversed(square.rbegin(), square.rend());
    Shape a = Polygon(square), b = Polygon(reversed);
    for (Vec2 p : {Vec2{20, 20}, Vec2{5, 20}, Vec2{30, 35}, Vec2{12, 29}}) {
        EXPECT_FLOAT_EQ(a(p), b(p));
    }
    // The centre is 10 from each side of the square; x = 35 is 5 past the side at x = 30.
    EXPECT_FLOAT_EQ(a({20, 20}), -10.0f);
    EXPECT_FLOAT_EQ(a({35, 20}), 5.0f);
    Shape baked = Bake(a, {0, 0, 40, 40});
    for (float x = 2; x < 38; x += 1.7f) {
        for (float y = 2; y < 38; y += 2.3f) EXPECT_NEAR(baked({x, y}), a({x, y}), 0.75f);
    }
}

TEST(CanvasTest, CombinationsAndCompositing) {
    Shape ring = Subtract(Circle({20, 20}, 10), Circle({20, 20}, 5));
    EXPECT_GT(ring({20, 20}), 0);  // the hole is outside
    EXPECT_LT(ring({27, 20}), 0);  // the band is inside
    Shape both = Union(Circle({10, 10}, 3), Circle({30, 30}, 3));
    EXPECT_LT(both({30, 30}), 0);
    EXPECT_GT(Intersect(Circle({10, 10}, 3), Circle({30, 30}, 3))({10, 10}), 0);
    // The bar covers x 10 to 30 and y 18 to 22; a quarter turn about its centre swaps the two
    // ranges.
    Shape moved = Rotate(RoundedRect(10, 18, 20, 4, 0), 90, {20, 20});
    EXPECT_LT(moved({20, 12}), 0);  // now vertical
    EXPECT_GT(moved({12, 20}), 0);

    Canvas c(4, 4);
    Shape all = RoundedRect(-2, -2, 8, 8, 0);
    c.Fill(all, eng::Color(0, 0, 1, 1));
    c.Fill(all, eng::Color(1, 0, 0, 0.5f));
    // Half-opaque red over opaque blue leaves half of each colour, and alpha 0.5 + 0.5 * 1 = 1.
    eng::Color px = c.Pixel(1, 1);
    EXPECT_NEAR(px.r, 0.5f, 1e-4f);
    EXPECT_NEAR(px.b, 0.5f, 1e-4f);
    EXPECT_NEAR(px.a, 1.0f, 1e-4f);
    c.Erase(all);
    EXPECT_EQ(c.Pixel(1, 1).a, 0.0f);
}

}  // namespace
