#include "game/scenes/SampleScene.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/store/PreferencesStore.h"
#include "game/art/ArtKit.h"
#include "game/art/ArtSprites.h"
#include "game/art/ShipStyle.h"
#include "game/battle/AutoplayBot.h"
#include "game/battle/InGameManager.h"
#include "game/battle/ShipTemplates.h"
#include "game/battle/ui/BattleScreens.h"
#include "game/cards/ShipDefinition.h"
#include "game/content/Content.h"
#include "game/narrative/NarrativeManager.h"
#include "game/narrative/NarrativeScreen.h"
#include "game/scenes/BattleAmbience.h"
#include "game/scenes/ShipDebris.h"
#include "game/shell/BattlePausePanel.h"
#include "game/shell/ManagersInitializer.h"
#include "game/turns/EnemyAIMovement.h"
#include "game/turns/LimitBouncer.h"
#include "game/turns/TurnManager.h"
#include "game/weapons/MapHazards.h"

namespace game {

namespace {

using L = SampleSceneLayout;

void BuildCamera() {
    eng::GameObject* object = eng::GameObject::Create("Main Camera");
    object->setTag(eng::Camera::kMainCameraTag);
    object->transform().setPosition({0, 0, -10});
    auto* camera = object->AddComponent<eng::Camera>();
    camera->setOrthographicSize(L::kHalfHeight + 1.0f);
}

// Six points per side in authored order: the front row left to right, then the back row. The
// player's sit below the middle, the computer's above it; turn order follows this order.
std::vector<InGameManager::SpawnPoint> BuildSpawns(eng::Transform& parent, const char* prefix,
                                                   float sign) {
    std::vector<InGameManager::SpawnPoint> points;
    int index = 0;
    for (float rowY : {L::kFrontRowY, L::kBackRowY}) {
        for (float x : {-L::kColumnX, 0.0f, L::kColumnX}) {
            eng::GameObject* point =
                eng::GameObject::Create(fmt::format("{}{}", prefix, index++), &parent);
            point->transform().setPosition({x, sign * rowY, 0});
            points.emplace_back(&point->transform());
        }
    }
    return points;
}

// Four walls just outside the field; a ship that reaches one bounces back into play.
std::vector<eng::Ref<eng::Collider2D>> BuildWalls(eng::Transform& parent) {
    std::vector<eng::Ref<eng::Collider2D>> walls;
    const float t = L::kWallThickness;
    struct Wall {
        const char* name;
        eng::Vec2 center, size;
    };
    const Wall layout[] = {
        {"WallTop", {0, L::kHalfHeight + t / 2}, {2 * (L::kHalfWidth + t), t}},
        {"WallBottom", {0, -L::kHalfHeight - t / 2}, {2 * (L::kHalfWidth + t), t}},
        {"WallLeft", {-L::kHalfWidth - t / 2, 0}, {t, 2 * L::kHalfHeight}},
        {"WallRight", {L::kHalfWidth + t / 2, 0}, {t, 2 * L::kHalfHeight}},
    };
    for (const Wall& w : layout) {
        eng::GameObject* wall = eng::GameObject::Create(w.name, &parent);
        wall->transform().setPosition(w.center);
        auto* box = wall->AddComponent<eng::BoxCollider2D>();
        box->setSize(w.size);
        wall->AddComponent<LimitBouncer>();
        walls.emplace_back(box);
    }
    return walls;
}

// Paints, as the battle starts, the hulls either side may field (every tier, both colours, the
// hit flash), the hazards, hit effects and markers, and every picture the scene has asked for so
// far: painted on first sight, each hull would stall a frame of play by several milliseconds. It
// waits for Start because the draft pools are read in the manager's Awake. Headless runs draw
// nothing and get no painter.
class BattleArtPainter : public eng::Component {
  public:
    void Start() override {
        const InGameManager* manager = GetComponent<InGameManager>();
        if (!manager) return;
        for (const InGameManager::Definitions* pool : {&manager->shipPool, &manager->shipPoolAI}) {
            for (const ShipDefinition* ship : *pool) {
                if (ship) PaintHulls(*ship);
            }
        }
        // Hazards that appear in later rounds, the effects of hits and the turn markers.
        for (const std::string& name : art::ArtKit::Instance().Names()) {
            if (name.starts_with("fx/") || name.starts_with("hazard/") ||
                name.starts_with("marker/"))
                art::ArtSprites::Get(name);
        }
        art::ArtSprites::PaintPending();
    }

  private:
    static void PaintHulls(const ShipDefinition& ship) {
        // The look ShipTemplates gives the ship.
        const art::HullStyle style = art::ShipStyles::Guess(ship.id + " " + ship.Name);
        for (int tier = 1; tier <= 3; ++tier) {
            if (ship.GetTemplateNameForTier(tier).empty()) continue;
            art::ArtSprites::Ship(style, art::ArtSide::Enemy, tier);
            art::ArtSprites::Silhouette(art::ArtSprites::Ship(style, art::ArtSide::Ally, tier));
        }
    }
};

constexpr const char* kIntroSeenKey = "NarrativeIntroSeen";

}  // namespace

void BuildSampleScene() {
    // Started on its own (not through the loading scene), the battle still needs the long-lived
    // managers it reads from; a second copy of any of them removes itself.
    ManagersInitializer::EnsureManagers();
    const game::GameContent& content = game::Content::Current();
    ShipTemplates::RegisterAll(content.Ships);
    InstallShipDebris();

    BuildCamera();
    eng::GameObject* field = eng::GameObject::Create("SeaField");
    // Rocks, cliff edges and the ornament; also arms the ship templates with their weapons.
    BuildMapHazards(field->transform());
    // Foam streaks and floating things that impacts push about.
    BuildBattleAmbience(field->transform());

    eng::GameObject* spawns = eng::GameObject::Create("SpawnPoints");
    auto playerSpawns = BuildSpawns(spawns->transform(), "PlayerSpawn_", -1.0f);
    auto aiSpawns = BuildSpawns(spawns->transform(), "EnemySpawn_", 1.0f);

    eng::GameObject* turnObject = eng::GameObject::Create("TurnManager");
    auto* turns = turnObject->AddComponent<TurnManager>();

    eng::GameObject* managerObject = eng::GameObject::Create("InGameManager");
    auto* enemyAI = managerObject->AddComponent<EnemyAIMovement>();
    enemyAI->gameBorders = BuildWalls(field->transform());
    enemyAI->validGameArea.center = {0, 0, 0};
    enemyAI->validGameArea.size = {L::kHalfWidth * 2, L::kHalfHeight * 2, 1};
    // The computer's aimed launch as a drag of 7 units: an impulse of 35 of the player's 50, so its
    // rams reach their targets across this field (a unit-length drag barely moves a ship).
    enemyAI->movementForceMultiplier = 7.0f;
    turns->enemyAI = enemyAI;

    auto* manager = managerObject->AddComponent<InGameManager>();
    if (!eng::Renderer::IsHeadless()) managerObject->AddComponent<BattleArtPainter>();
    manager->victoriesNeeded = 2;
    manager->playerDraftSpawns = std::move(playerSpawns);
    manager->aiDraftSpawns = std::move(aiSpawns);
    // The tutorial opponent fields the gunless sloop: easy to read, easy to beat.
    if (auto tuto = content.FindShip("ram_sloop"))
        manager->tutoCard = tuto.get();
    else if (!content.Ships.empty())
        manager->tutoCard = content.Ships.front().get();

    // The battle's screens, HUD and look (game/battle/ui).
    BuildBattleScreens(*manager, turns);

    // Back or the app leaving the screen pauses the match.
    BattlePausePanel::Build();

    if (AutoplayBot::Enabled()) eng::GameObject::Create("Autoplay")->AddComponent<AutoplayBot>();

    // The captain welcomes a new player before the very first match (once, skippable).
    eng::PreferencesStore& store = eng::PreferencesStore::Get();
    if (store.GetInt("totalPlays", 0) == 0 && store.GetInt(kIntroSeenKey, 0) == 0) {
        NarrativeScreen dialog =
            BuildNarrativeScreen(LoadNarrative(Content::ResolveDir()), AutoplayBot::Enabled());
        dialog.PlayOnStart("intro", [] { eng::PreferencesStore::Get().SetInt(kIntroSeenKey, 1); });
    }
}

}  // namespace game
