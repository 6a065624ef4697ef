/*
 * Checks the pictures that the art kit paints by name, mostly by reading their raw RGBA pixels:
 * coverage, colour, outline, seams and stretch borders. Five tests use the shared kit, where a
 * picture stays painted once it has been asked for. Two make a kit of their own, one because it
 * has to see pictures before they are painted and the other to start with nothing registered. The
 * remaining test needs no kit, as it only matches ship names to styles.
 */
#include "game/art/ArtKit.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/art/ShipArt.h"

namespace {

using game::art::ArtKit;
using game::art::ArtSide;

// Alpha is the last of a pixel's four bytes. Nothing is checked here, so callers have to keep x
// and y inside the picture.
int Alpha(const eng::Image& img, int x, int y) {
    return img.At(x, y)[3];
}

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// isn't scanned. A string shorter than the prefix gives false.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Pictures that are meant to fill their whole rectangle (tiles, strips, plain fills).
bool FillsItsRectangle(const std::string& name) {
    // Tabs sit flush on the bar below them.
    for (const char* p : {"water/", "cliff/", "ui/white", "ui/fade", "line/", "ui/tab"}) {
        // A prefix covers a whole family: water/tile and water/foam both match the first one, and
        // a new picture under it is let off the corner check as well.
        if (StartsWith(name, p)) return true;
    }
    return false;
}

// Pixel counts for one picture. Bluish and reddish pixels are among the opaque ones, and none is
// both, since one needs blue well above red and the other the reverse.
struct Coverage {
    int opaque = 0;   // alpha above half
    int bluish = 0;   // clearly more blue than red
    int reddish = 0;  // strongly red (not wood or gold, which are orange-brown)
};

// Classifies each pixel by the gaps between its channels, not by absolute brightness, so shading
// matters less. An orange-brown (200, 120, 60) has red only 80 above green and isn't reddish;
// (200, 60, 50) leads by 140 and 150 and is.
Coverage Measure(const eng::Image& img) {
    Coverage c;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, y);
            // Soft edges and faint shadows are left out, so they can't blur the comparison of
            // sizes or colours.
            if (p[3] < 128) continue;
            ++c.opaque;
            // The bytes are widened to int before the addition, so 250 + 60 is 310 and doesn't
            // wrap round to a small number.
            if (p[2] > p[0] + 60) ++c.bluish;
            if (p[0] > p[1] + 90 && p[0] > p[2] + 90) ++c.reddish;
        }
    }
    return c;
}

TEST(ArtKitTest, EveryPictureIsDrawnAndSitsOnTransparency) {
    ArtKit& kit = ArtKit::Instance();
    // Without this an empty kit would pass, because the loop below would have nothing to check.
    ASSERT_GT(kit.size(), 100u);
    for (const std::string& name : kit.Names()) {
        const game::art::ArtImage* art = kit.Find(name);
        ASSERT_NE(art, nullptr) << name;
        const eng::Image& img = art->image;
        ASSERT_FALSE(img.Empty()) << name;
        // Four bytes a pixel with no padding between rows. This is an ASSERT because the pixel
        // reads below rely on it, and the cast comes first so that the product is worked out in
        // size_t.
        ASSERT_EQ(img.pixels.size(), static_cast<size_t>(img.width) * img.height * 4) << name;
        EXPECT_EQ(art->name, name);
        EXPECT_GT(art->pixelsPerUnit, 0) << name;
        // One pixel in fifty has to be opaque: a picture of 100 by 100 needs more than 200.
        EXPECT_GT(Measure(img).opaque, img.width * img.height / 50) << name << " is nearly empty";
        if (!FillsItsRectangle(name)) {
            // Opaque corners would show as a box around the picture wherever it is placed. The
            // first pair spells out its type so that the plain braces after it can convert to it.
            for (auto [x, y] : {std::pair{0, 0},
                                {img.width - 1, 0},
                                {0, img.height - 1},
                                {img.width - 1, img.height - 1}}) {
                EXPECT_EQ(Alpha(img, x, y), 0) << name << " corner " << x << "," << y;
            }
        }
        const auto& b = art->border;
        // Borders that add up to more than the picture would leave a middle of negative size to
        // stretch. Equal is allowed, and leaves none.
        EXPECT_LE(b.left + b.right, img.width) << name;
        EXPECT_LE(b.top + b.bottom, img.height) << name;
    }
}

// Sprites and layout are made from a picture's measure long before (or without ever) painting it.
TEST(ArtKitTest, MeasuringAPictureTellsWhatPaintingItGives) {
    // The shared kit won't do here: an earlier test may have painted its pictures already, and
    // Measure would then return them with pixels.
    ArtKit kit;
    kit.Build();
    for (const std::string& name : kit.Names()) {
        const game::art::ArtImage* measured = kit.Measure(name);
        ASSERT_NE(measured, nullptr) << name;
        EXPECT_TRUE(measured->image.pixels.empty()) << name;
        // A copy and not a pointer, so that painting in the next line can't change the figures it
        // is compared with.
        const game::art::ArtImage sized = *measured;
        const game::art::ArtImage* painted = kit.Find(name);
        ASSERT_NE(painted, nullptr) << name;
        EXPECT_EQ(sized.name, name);
        EXPECT_EQ(sized.image.width, painted->image.width) << name;
        EXPECT_EQ(sized.image.height, painted->image.height) << name;
        EXPECT_EQ(sized.pixelsPerUnit, painted->pixelsPerUnit) << name;
        EXPECT_EQ(sized.pivot, painted->pivot) << name;
        EXPECT_TRUE(sized.border.left == painted->border.left &&
                    sized.border.right == painted->border.right &&
                    sized.border.top == painted->border.top &&
                    sized.border.bottom == painted->border.bottom)
            << name;
        EXPECT_EQ(kit.Measure(name), painted) << name;  // once painted, the painted one
    }
    // An unknown name isn't an error in either call: Measure gives null, and PaintPixels gives an
    // image without pixels.
    EXPECT_EQ(kit.Measure("no/such"), nullptr);
    EXPECT_TRUE(kit.PaintPixels("no/such").pixels.empty());
}

TEST(ArtKitTest, TheCatalogueHasWhatTheScreensAskFor) {
    ArtKit& kit = ArtKit::Instance();
    for (const char* name : {"water/tile",
                             "water/foam",
                             "rock/0",
                             "hazard/rock/0",
                             "cliff/edge",
                             "projectile/arrow",
                             "projectile/bomb",
                             "projectile/cannonball",
                             "projectile/shockwave",
                             "fx/explosion/0",
                             "fx/puff",
                             "fx/dot",
                             "crown/earned",
                             "crown/empty",
                             "chest/common/closed",
                             "chest/legendary/open",
                             "card/frame/common",
                             "card/frame/rare",
                             "card/frame/epic",
                             "card/frame/legendary",
                             "icon/coin",
                             "icon/gem",
                             "icon/nav/shop",
                             "icon/nav/deck",
                             "icon/nav/battle",
                             "icon/nav/leaderboard",
                             "icon/nav/settings",
                             "icon/nav/soon",
                             "icon/lock",
                             "ui/button/green",
                             "ui/panel",
                             "ui/bubble_tail",
                             "hp/fill",
                             "marker/turn_arrow",
                             "marker/highlight_ring",
                             "badge/ally",
                             "badge/enemy",
                             "decor/duck"}) {
        // EXPECT and not ASSERT, so one run lists all the missing names.
        EXPECT_TRUE(kit.Has(name)) << name;
    }
    EXPECT_EQ(kit.Find("no/such/picture"), nullptr);
    // Stretchable pieces say where they stretch.
    EXPECT_FALSE(kit.Find("ui/button/green")->border.IsZero());
    // Without a border these would be stretched as a whole, and their corners would be distorted.
    EXPECT_FALSE(kit.Find("ui/panel")->border.IsZero());
}

TEST(ArtKitTest, TiersGrowAndSidesShowTheirColours) {
    ArtKit& kit = ArtKit::Instance();
    for (const auto& style : game::art::ShipStyles::Builtin()) {
        for (const char* side : {"ally", "enemy"}) {
            // The base lacks just the tier digit: for the sloop it is ship/sloop/ally/t, and
            // adding 1 gives the full name.
            std::string base = "ship/" + style.name + "/" + side + "/t";
            Coverage t1 = Measure(kit.Find(base + "1")->image);
            Coverage t2 = Measure(kit.Find(base + "2")->image);
            Coverage t3 = Measure(kit.Find(base + "3")->image);
            // Growth is judged by opaque pixels and not by picture size, so a larger canvas around
            // the same hull wouldn't pass.
            EXPECT_LT(t1.opaque, t2.opaque) << base;
            EXPECT_LT(t2.opaque, t3.opaque) << base;
            for (const Coverage& c : {t1, t2, t3}) {
                if (std::string(side) == "ally") {
                    // The side's colour has to outnumber the other more than three to one: 900
                    // bluish pixels pass against 250 reddish ones, as 900 > 750. The comparison is
                    // strict, so a hull with neither colour fails.
                    EXPECT_GT(c.bluish, 3 * c.reddish) << base;
                } else {
                    EXPECT_GT(c.reddish, 3 * c.bluish) << base;
                }
            }
        }
    }
    // The two sides differ in shape too, not only in colour: the badges' silhouettes.
    const eng::Image& ally = kit.Find("badge/ally")->image;
    const eng::Image& enemy = kit.Find("badge/enemy")->image;
    // Counts the pixels that are solid in one badge and not in the other. Both are read at the
    // same coordinates, so the badges must have the same size. More than a twentieth has to
    // differ, which is over 500 pixels in a picture of 100 by 100.
    int differing = 0;
    for (int y = 0; y < ally.height; ++y) {
        for (int x = 0; x < ally.width; ++x)
            differing += (Alpha(ally, x, y) > 128) != (Alpha(enemy, x, y) > 128);
    }
    EXPECT_GT(differing, ally.width * ally.height / 20);
}

TEST(ArtKitTest, ShipsPointTheirBowDownThePicture) {
    // The bow is the narrow end: the hull's opaque width near the bottom is smaller than near
    // the top (the stern), for every built-in style.
    ArtKit& kit = ArtKit::Instance();
    for (const auto& style : game::art::ShipStyles::Builtin()) {
        const eng::Image& img = kit.Find("ship/" + style.name + "/ally/t1")->image;
        // Counts the solid pixels in one row, with the fraction measured down from the top. In a
        // picture 200 pixels high, 0.82 and 0.22 are rows near 164 and 44. Gaps inside the hull
        // aren't counted as width.
        auto widthAt = [&img](float fraction) {
            int y = static_cast<int>(img.height * fraction), n = 0;
            for (int x = 0; x < img.width; ++x) n += Alpha(img, x, y) > 128;
            return n;
        };
        EXPECT_LT(widthAt(0.82f), widthAt(0.22f)) << style.name;
    }
}

TEST(ArtKitTest, TilesRepeatWithoutSeams) {
    ArtKit& kit = ArtKit::Instance();
    for (const char* name : {"water/tile", "water/foam", "cliff/edge"}) {
        const eng::Image& img = kit.Find(name)->image;
        // The step from the last column to the first (across the seam) is no bigger than the
        // largest step between neighbouring columns inside the picture.
        auto columnStep = [&img](int a, int b) {
            // Adds up the absolute differences of all four channels, row by row, so opposite
            // changes can't cancel out. Alpha is included, since a jump in transparency shows as a
            // seam too.
            long sum = 0;
            for (int y = 0; y < img.height; ++y) {
                for (int ch = 0; ch < 4; ++ch) sum += std::abs(img.At(a, y)[ch] - img.At(b, y)[ch]);
            }
            return sum;
        };
        long largestInside = 0;
        // The picture sets its own limit: a busy tile may have a bigger step at the seam than a
        // calm one. A tile of one colour has steps of 0 throughout and passes with 0 <= 0.
        for (int x = 0; x + 1 < img.width; ++x)
            largestInside = std::max(largestInside, columnStep(x, x + 1));
        EXPECT_LE(columnStep(img.width - 1, 0), largestInside) << name;
    }
    const eng::Image& water = kit.Find("water/tile")->image;
    // The water has to meet from top to bottom as well. The step from the last row to the first is
    // compared with the one between rows 10 and 11, which stands for an ordinary step inside the
    // tile.
    long seam = 0, inside = 0;
    for (int x = 0; x < water.width; ++x) {
        for (int ch = 0; ch < 3; ++ch) {
            seam += std::abs(water.At(x, water.height - 1)[ch] - water.At(x, 0)[ch]);
            inside += std::abs(water.At(x, 10)[ch] - water.At(x, 11)[ch]);
        }
    }
    // Looser than the column check, because a single pair of rows may be unusually calm. Beyond
    // three times that step it allows one level per channel and pixel: for a width of 256 and an
    // inside sum of 1000 the limit is 3000 + 768 = 3768.
    EXPECT_LE(seam, inside * 3 + water.width * 3);  // top and bottom meet too
}

TEST(ArtKitTest, AnyStyleGetsArtAndJsonIsReadSafely) {
    ArtKit kit;  // a private kit: nothing registered
    // The base names the style to start from, and the other fields replace its values one by one.
    // The braces become a JSON object because each element is a pair that starts with a string.
    nlohmann::json json = {{"base", "bomber"},  {"name", "kraken"},   {"beam", 9.0},
                           {"wood", "#203040"}, {"weapon", "turret"}, {"rig", "nonsense"}};
    game::art::HullStyle style = game::art::HullStyle::FromJson(json);
    EXPECT_EQ(style.name, "kraken");
    EXPECT_EQ(style.weapon, game::art::ShipWeapon::Turret);
    EXPECT_EQ(style.rig, game::art::ShipStyles::Find("bomber")->rig);  // unknown rig: kept
    EXPECT_FLOAT_EQ(style.beam, 0.6f);                                 // clamped
    // The last two hex digits are blue: 0x40 is 64, and 64 / 255 is about 0.251.
    EXPECT_NEAR(style.wood.b, 0x40 / 255.0f, 1e-3f);

    const auto& art = kit.Ship(style, ArtSide::Enemy, 7);  // tier clamped to 3
    EXPECT_EQ(art.name, "ship/kraken/enemy/t3");
    // The addresses are compared, not the contents. Tiers 7 and 3 end up as one cache entry, so
    // the clamping has to happen before the lookup.
    EXPECT_EQ(&kit.Ship(style, ArtSide::Enemy, 3), &art);  // drawn once, then cached
    EXPECT_TRUE(kit.Has("ship/kraken/enemy/t3"));

    // Null, a number, an array and an object with fields of the wrong type must all be read
    // without throwing. A base that isn't text falls back to the sloop, and a beam that isn't a
    // number leaves the sloop's own beam in place.
    for (const nlohmann::json& bad :
         {nlohmann::json(), nlohmann::json(42), nlohmann::json::array({1, 2}),
          nlohmann::json{{"beam", "wide"}, {"base", 3}, {"maxMasts", "x"}}}) {
        game::art::HullStyle fallback = game::art::HullStyle::FromJson(bad);
        EXPECT_EQ(fallback.name, "sloop");
        EXPECT_FLOAT_EQ(fallback.beam, game::art::ShipStyles::Find("sloop")->beam);
    }
}

TEST(ArtKitTest, GuessesAStyleFromTheShipsName) {
    struct Case {
        const char* id;
        const char* style;
    };
    // The mixed name shows two rules at once: sniper beats cannon, which alone means broadside,
    // and capitals don't matter, or only cannon would have matched. A name with no known word, or
    // an empty one, gets the sloop.
    for (Case c : {Case{"ship_bomber", "bomber"}, Case{"Arrow Boat", "archer"},
                   Case{"ship_cannon", "broadside"}, Case{"SNIPER_cannon", "sniper"},
                   Case{"pulse_ship", "shockwave"}, Case{"ship_x", "sloop"}, Case{"", "sloop"}}) {
        EXPECT_EQ(game::art::ShipStyles::Guess(c.id).name, c.style) << c.id;
    }
}

}  // namespace
