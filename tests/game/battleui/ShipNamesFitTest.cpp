// Every ship of the game's content on the real draft cards: its name on the plate, the upgrade's
// next-tier name and "Your ... T1 > T2" line, and its description under the card all fit the
// space they are given (text that does not fit spills over the card's edges).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/ArmyShip.h"
#include "game/battle/UpgradeOffer.h"
#include "game/battle/ui/BattleScreenParts.h"
#include "game/battle/ui/ChoiceUI.h"
#include "game/content/Content.h"
#include "tests/game/battleui/ScreensTestSupport.h"

namespace screenstest {
namespace {

class ShipNamesFit : public ScreensTest {};

// The text's width at the size it is drawn, against its box (the outline may spill a little).
void ExpectFitsWidth(eng::Text* text, const std::string& what) {
    ASSERT_NE(text, nullptr) << what;
    const float box = text->rectTransform().rect().width;
    EXPECT_LE(text->Layout(0).width(), box + 2)
        << what << ": \"" << text->text() << "\" at " << text->effectiveFontSize();
}

TEST_F(ShipNamesFit, EveryNameTierLineAndDescriptionFitsItsCard) {
    const game::GameContent content = game::Content::LoadFrom(game::Content::SourceContentDir());
    ASSERT_FALSE(content.Ships.empty());
    MakeManager();
    eng::RectTransform* canvas = eng::RectTransform::Create("Screens");
    canvas->gameObject().AddComponent<eng::Canvas>()->setReferenceResolution({1080, 1920});
    game::BattleScreenParts parts;
    game::battle_screens::BuildDraftScreen(*canvas, *manager, parts);
    ASSERT_NE(parts.choice, nullptr);
    game::ChoiceUI& choice = *parts.choice;
    runtime.Step();

    for (const auto& ship : content.Ships) {
        choice.ShowShipOffers({ship.get()});
        runtime.Step();
        ExpectFitsWidth(choice.labels[0].Get(), ship->id + " name");
        eng::Text* description = choice.details[0].description.Get();
        ASSERT_NE(description, nullptr);
        EXPECT_LE(description->Layout(description->rectTransform().rect().width).height(),
                  description->rectTransform().rect().height + 2)
            << ship->id << ": \"" << description->text() << "\"";
        for (int from : {1, 2}) {
            auto army = std::make_shared<game::ArmyShip>(ship.get(), from);
            choice.ShowUpgradeOffers({game::UpgradeOffer(army, 0)});
            runtime.Step();
            const std::string what = ship->id + " T" + std::to_string(from) + " upgrade";
            ExpectFitsWidth(choice.labels[0].Get(), what + " name");
            ExpectFitsWidth(choice.details[0].tier.Get(), what + " tier line");
        }
    }
}

}  // namespace
}  // namespace screenstest
