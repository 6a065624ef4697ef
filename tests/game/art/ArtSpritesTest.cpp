#include "game/art/ArtSprites.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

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
    EXPECT_EQ(hull, ArtSprites::Get("ship/sniper/ally/t2"));
    EXPECT_NEAR(hull->size().y, 168.0f / 128.0f, 1e-4f);

    eng::LogCapture log;
    EXPECT_EQ(ArtSprites::Get("no/such"), nullptr);
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].level, eng::LogLevel::Warning);
}

}  // namespace
