// A drawn battle paints the hulls its draft pools can field, and the hit effects, as it starts,
// so no ship stalls a frame of play the first time it is seen; a headless battle paints none.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferencesStore.h"
#include "game/art/ArtSprites.h"
#include "game/art/ShipStyle.h"
#include "game/battle/AutoplayBot.h"
#include "game/battle/InGameManager.h"
#include "game/cards/ShipDefinition.h"
#include "game/content/Content.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::art::ArtSide;
using game::art::ArtSprites;

TEST(BattleArtPainting, ADrawnBattlePaintsItsHullsAndEffectsBeforePlayAndAHeadlessOneNone) {
    // Both modes run the same checks, and drawn itself is the expected answer for each painted()
    // below.
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "headless");
        // Sprites outlive a battle, so without this the headless round would find textures that
        // the drawn round had painted.
        ArtSprites::Clear();
        eng::FrameLoop::ResetQuit();
        test::TestRuntime rt{21, drawn};
        RegisterGameScenes();
        game::Content::Load();
        eng::PreferencesStore::Get().SetInt("totalPlays", 3);
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("SampleScene"));
        rt.Step(1);

        const game::InGameManager* manager = game::InGameManager::Instance();
        ASSERT_NE(manager, nullptr);
        // An empty pool would leave the loops below with nothing to check.
        ASSERT_FALSE(manager->shipPool.empty());
        ASSERT_FALSE(manager->shipPoolAI.empty());
        int hulls = 0;
        for (const auto* pool : {&manager->shipPool, &manager->shipPoolAI}) {
            for (const game::ShipDefinition* ship : *pool) {
                // The id and the name are joined, so a known word in either one decides the style.
                const auto style = game::art::ShipStyles::Guess(ship->id + " " + ship->Name);
                for (int tier = 1; tier <= 3; ++tier) {
                    // An empty template name means the ship has no such tier, so no hull is
                    // expected for it.
                    if (ship->GetTemplateNameForTier(tier).empty()) continue;
                    for (const ArtSide side : {ArtSide::Ally, ArtSide::Enemy}) {
                        // Asking for a sprite doesn't paint it, so painted() still tells what the
                        // start of the battle did.
                        const eng::SpritePtr hull = ArtSprites::Ship(style, side, tier);
                        EXPECT_EQ(hull->texture()->painted(), drawn) << hull->name();
                    }
                    // The flash is checked for the ally side alone, while hulls are checked for
                    // both.
                    const eng::SpritePtr flash =
                        ArtSprites::Silhouette(ArtSprites::Ship(style, ArtSide::Ally, tier));
                    EXPECT_EQ(flash->texture()->painted(), drawn) << flash->name();
                    ++hulls;
                }
            }
        }
        // Fails if each tier was skipped, when no painted() check on a hull would have run.
        EXPECT_GT(hulls, 0);
        for (const char* name : {"fx/glow", "fx/puff", "hazard/rock/2", "marker/target"}) {
            EXPECT_EQ(ArtSprites::Get(name)->texture()->painted(), drawn) << name;
        }
    }
    // Leaves no sprites from these battles behind for later tests in the same process.
    ArtSprites::Clear();
}

}  // namespace
