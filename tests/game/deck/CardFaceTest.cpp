// The pieces other screens share: the progress bar and the card face.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/ArtKit.h"
#include "game/art/CardFaceArt.h"
#include "game/cards/DeckCardExampleConfig.h"
#include "game/cards/ui/CardItemView.h"
#include "game/cards/ui/ProgressBarHandler.h"
#include "tests/support/TestRuntime.h"

namespace {

// Supplies a bare canvas to parent widgets to, with no deck managers and no page, so the tests
// here drive the shared pieces directly.
class CardFaceTest : public ::testing::Test {
  protected:
    CardFaceTest() {
        auto* canvas = eng::GameObject::Create("Canvas")->AddComponent<eng::Canvas>();
        root = &canvas->rectTransform();
    }
    // Declared as a member so that it is constructed before the constructor body runs, and the
    // canvas is created inside a runtime that already exists.
    test::TestRuntime runtime;
    eng::RectTransform* root = nullptr;
};

TEST_F(CardFaceTest, ProgressBarShowsCurrentOverNeededAndItsMarkOnceFull) {
    game::ProgressBarHandler* bar = game::BuildProgressBar(*root, {0.5f, 0.5f}, {}, {220, 40});
    struct Case {
        int current, needed;
        std::string text;
        float fill;
        bool mark;
    };
    // The text keeps the raw numbers while the fill stops at 1: 9 of 4 reads "9/4" on a full bar.
    // A need of 0 counts as full, so 0 of 0 gives fill 1 and the mark.
    for (const Case& c :
         {Case{3, 4, "3/4", 0.75f, false}, Case{0, 2, "0/2", 0, false}, Case{4, 4, "4/4", 1, true},
          Case{9, 4, "9/4", 1, true}, Case{0, 0, "0/0", 1, true}}) {
        bar->Set(c.current, c.needed);
        EXPECT_EQ(bar->ProgressText->text(), c.text);
        EXPECT_FLOAT_EQ(bar->Slider->value(), c.fill) << c.text;
        EXPECT_EQ(bar->ProgressFull->activeSelf(), c.mark) << c.text;
    }
    // Drops the bar to a quarter with the mark off first, so the checks below prove that SetMaxed
    // itself sets the text, the fill and the mark.
    bar->Set(1, 4);
    bar->SetMaxed("MAXED");
    EXPECT_EQ(bar->ProgressText->text(), "MAXED");
    EXPECT_FLOAT_EQ(bar->Slider->value(), 1);
    EXPECT_TRUE(bar->ProgressFull->activeSelf());
}

TEST_F(CardFaceTest, FaceShowsNameArtAndExactlyOneRarityBackground) {
    eng::RectTransform* rect = eng::RectTransform::Create("Card", root);
    rect->setSizeDelta({240, 320});
    game::CardItemView* view = game::BuildCardItemView(*rect);
    ASSERT_EQ(view->RaritiesBG.size(), 4u);

    game::DeckCardExampleConfig card;
    card.ID = "bomb_ketch";
    card.Name = "Bomb Ketch";
    card.Icon = "card_test_bomb_ketch";  // not in the kit yet: painted from the ship
    // Two rarities on the same view: the second Refresh has to switch the Epic background off
    // again as well as light the Common one.
    for (game::Rarity rarity : {game::Rarity::Epic, game::Rarity::Common}) {
        card.Rarity = rarity;
        view->Refresh(card);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(view->RaritiesBG[i]->activeSelf(), i == static_cast<int>(rarity)) << i;
    }
    EXPECT_EQ(view->NameText->text(), "Bomb Ketch");
    ASSERT_NE(view->Icon->sprite(), nullptr);
    // The painted picture is registered in the kit under the card's icon name, so a later lookup
    // of that name finds it.
    EXPECT_TRUE(game::art::ArtKit::Instance().Has("card_test_bomb_ketch"));

    // With fewer backgrounds than rarities the last one stands in for the rest.
    view->RaritiesBG.pop_back();
    card.Rarity = game::Rarity::Legendary;
    view->Refresh(card);
    EXPECT_TRUE(view->RaritiesBG[2]->activeSelf());
    // Background 0 was lit by the Common pass of the loop, so this shows that the fallback also
    // clears the earlier one.
    EXPECT_FALSE(view->RaritiesBG[0]->activeSelf());
}

TEST(CardFaceArtTest, ArtCoversTheWindowAndRaritiesDiffer) {
    using L = game::art::CardFaceLayout;
    const game::art::ArtImage art =
        game::art::DrawCardArt(*game::art::ShipStyles::Find("broadside"), 1);
    EXPECT_EQ(art.image.width, L::kWindowWidth);
    EXPECT_EQ(art.image.height, L::kWindowHeight);
    // Opaque in the middle (sea and ship), clear in the rounded corners.
    EXPECT_EQ(art.image.At(art.image.width / 2, art.image.height / 2)[3], 255);
    EXPECT_EQ(art.image.At(0, 0)[3], 0);

    const eng::Image common = game::art::DrawCardBackground(0).image;
    const eng::Image epic = game::art::DrawCardBackground(2).image;
    ASSERT_EQ(common.width, L::kWidth);
    ASSERT_EQ(common.height, L::kHeight);
    // The border colour tells the rarity.
    const uint8_t* a = common.At(14, L::kHeight / 2);
    const uint8_t* b = epic.At(14, L::kHeight / 2);
    // Compares the three colour bytes and leaves out the fourth, alpha. Building the strings from
    // pointer ranges keeps zero bytes, which a plain C string would stop at.
    EXPECT_NE(std::string(a, a + 3), std::string(b, b + 3));
}

}  // namespace
