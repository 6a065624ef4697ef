/*
 * Checks the sprite cache that sits in front of the art kit. Asking again for a picture, a ship or
 * a silhouette returns the same sprite, and getting one doesn't paint it; the pixels are made when
 * the texture's image is first read. Both tests clear the cache first, because it is shared by the
 * whole process.
 */
#include "game/art/ArtSprites.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/art/ArtKit.h"

namespace {

using game::art::ArtSprites;

TEST(ArtSpritesTest, SpritesAreSharedAndKeepSizeAndBorders) {
    ArtSprites::Clear();
    eng::SpritePtr button = ArtSprites::Get("ui/button/green");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(ArtSprites::Get("ui/button/green"), button);  // one texture per picture
    EXPECT_FALSE(button->border().IsZero());
    EXPECT_EQ(button->name(), "ui/button/green");

    eng::SpritePtr hull =
        ArtSprites::Ship(*game::art::ShipStyles::Find("sniper"), game::art::ArtSide::Ally, 2);
    ASSERT_NE(hull, nullptr);
    // A ship asked for by style, side and tier and one asked for by its full name share one cache
    // entry.
    EXPECT_EQ(hull, ArtSprites::Get("ship/sniper/ally/t2"));
    // The size is in units, not pixels: 168 / 128 = 1.3125.
    EXPECT_NEAR(hull->size().y, 168.0f / 128.0f, 1e-4f);

    // Capture starts after the successful requests, so the single record can come only from the
    // unknown name.
    eng::LogCapture log;
    EXPECT_EQ(ArtSprites::Get("no/such"), nullptr);
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].level, eng::LogLevel::Warning);
}

TEST(ArtSpritesTest, SpritesArePaintedWhenFirstDrawnWithTheKitsPixels) {
    ArtSprites::Clear();
    const game::art::HullStyle& style = *game::art::ShipStyles::Find("bomber");
    eng::SpritePtr hull = ArtSprites::Ship(style, game::art::ArtSide::Enemy, 3);
    eng::SpritePtr flash = ArtSprites::Silhouette(hull);
    eng::SpritePtr button = ArtSprites::Get("ui/button/blue");
    ASSERT_TRUE(hull && flash && button);
    // This has to run before any call to image(), which paints. The silhouette must not paint
    // either, nor make its hull do so.
    for (const eng::SpritePtr& sprite : {hull, flash, button}) {
        EXPECT_FALSE(sprite->texture()->painted()) << sprite->name();
    }
    EXPECT_EQ(flash, ArtSprites::Silhouette(hull));
    EXPECT_EQ(flash->rect(), hull->rect());
    EXPECT_EQ(flash->pivot(), hull->pivot());

    game::art::ArtKit& kit = game::art::ArtKit::Instance();
    const eng::Image& hullPixels = hull->texture()->image();
    // Reading the image above painted it on demand, and the result must match the kit's picture
    // byte for byte.
    EXPECT_EQ(hullPixels.pixels, kit.Ship(style, game::art::ArtSide::Enemy, 3).image.pixels);
    EXPECT_EQ(button->texture()->image().pixels, kit.Find("ui/button/blue")->image.pixels);
    // The flash is the hull in white with the hull's own alpha.
    const eng::Image& white = flash->texture()->image();
    ASSERT_EQ(white.pixels.size(), hullPixels.pixels.size());
    bool sawOpaque = false;
    // Steps through whole pixels, with alpha at i + 3. The colour is checked only where alpha is
    // above 0, as it can't be seen elsewhere.
    for (size_t i = 0; i < white.pixels.size(); i += 4) {
        EXPECT_EQ(white.pixels[i + 3], hullPixels.pixels[i + 3]);
        if (white.pixels[i + 3] > 0) {
            sawOpaque = true;
            ASSERT_EQ(white.pixels[i], 255);
        }
    }
    // Guards against a blank silhouette, which would pass the loop without one colour check.
    EXPECT_TRUE(sawOpaque);
}

}  // namespace
