// Writes contact sheets of the art kit when TIDEBREAK_ART_SHEET names a folder, so a person can
// look at the art: TIDEBREAK_ART_SHEET=/tmp/art ./test_game_art --gtest_filter=ContactSheet*
// Without the variable it only checks that a sheet can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "game/art/ArtKit.h"

namespace {

TEST(ContactSheet, ShowsEveryPictureOfAGroup) {
    auto& kit = game::art::ArtKit::Instance();
    const char* folder = std::getenv("TIDEBREAK_ART_SHEET");
    for (const char* prefix : {"ship/", "", "ui/", "icon/", "fx/"}) {
        eng::Image sheet = kit.ContactSheet(prefix);
        ASSERT_FALSE(sheet.Empty());
        if (!folder) continue;
        std::string name = prefix[0] ? std::string(prefix, std::string(prefix).size() - 1) : "all";
        std::string path = std::string(folder) + "/" + name + ".png";
        EXPECT_NE(stbi_write_png(path.c_str(), sheet.width, sheet.height, 4, sheet.pixels.data(),
                                 sheet.width * 4),
                  0)
            << path;
    }
}

}  // namespace
