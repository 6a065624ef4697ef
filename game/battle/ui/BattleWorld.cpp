// The world side of the battle's look: the camera's framing, the sea inside and outside the
// field, foam along the field's edges, a few rocks on the shore corners, and the markers of the
// ship whose turn it is.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/ArtKit.h"
#include "game/art/ArtSprites.h"
#include "game/art/Canvas.h"
#include "game/battle/BattleFieldLayout.h"
#include "game/battle/ui/BattleScreenParts.h"
#include "game/battle/ui/ShipHealthBar.h"
#include "game/services/ui/UiSprites.h"
#include "game/turns/ShipAI.h"
#include "game/turns/TurnManager.h"

namespace game::battle_screens {

namespace {

using Field = BattleFieldLayout;

// Behind everything else in the world.
constexpr int kSeaOrder = -100;
constexpr int kFieldOrder = -99;
constexpr int kEdgeOrder = -90;
constexpr int kShoreOrder = -80;
// Under the hulls (which start at 0), over the sea.
constexpr int kHighlightOrder = -5;
constexpr int kArrowOrder = 40;
// The foam strip's own thickness (its picture's height in world units).
constexpr float kFoamThickness = 0.75f;

eng::SpriteRenderer* Sprite(eng::Transform& parent, const char* name, const std::string& picture,
                            eng::Vec3 position, int order) {
    eng::GameObject* object = eng::GameObject::Create(name, &parent);
    object->transform().setLocalPosition(position);
    auto* sprite = object->AddComponent<eng::SpriteRenderer>();
    sprite->setSprite(UiSprites::Get(picture));
    sprite->setSortingOrder(order);
    return sprite;
}

eng::SpriteRenderer* Tiled(eng::Transform& parent, const char* name, const std::string& picture,
                           eng::Vec2 centre, eng::Vec2 size, int order) {
    eng::SpriteRenderer* sprite = Sprite(parent, name, picture, {centre.x, centre.y, 0}, order);
    sprite->setDrawMode(eng::SpriteDrawMode::Tiled);
    sprite->setSize(size);
    return sprite;
}

// The foam strip turned a quarter (for the side edges), so it draws without a per-pixel turn.
eng::SpritePtr TurnedFoam(bool counterClockwise) {
    static eng::SpritePtr turned[2];
    eng::SpritePtr& cached = turned[counterClockwise ? 1 : 0];
    if (cached) return cached;
    const art::ArtImage* picture = art::ArtKit::Instance().Measure("water/foam");
    if (!picture) return nullptr;
    // Painted when first drawn, from the strip's own pixels.
    auto turn = [counterClockwise] {
        const eng::Image from = art::ArtKit::Instance().PaintPixels("water/foam");
        eng::Image to(from.height, from.width);
        if (!art::HasPixels(from)) return to;
        for (int y = 0; y < to.height; ++y) {
            for (int x = 0; x < to.width; ++x) {
                // On screen (y down) a quarter turn counter-clockwise takes (x, y) to
                // (y, W - 1 - x).
                const int sx = counterClockwise ? from.width - 1 - y : y;
                const int sy = counterClockwise ? x : from.height - 1 - x;
                std::copy_n(from.At(sx, sy), 4, to.At(x, y));
            }
        }
        return to;
    };
    art::ArtImage sized;
    sized.name = counterClockwise ? "water/foam/left" : "water/foam/right";
    sized.image.width = picture->image.height;
    sized.image.height = picture->image.width;
    sized.pixelsPerUnit = picture->pixelsPerUnit;
    return cached = art::ArtSprites::Make(sized, turn);
}

void FoamEdge(eng::Transform& parent, const char* name, eng::Vec2 centre, float length,
              float degrees) {
    eng::SpriteRenderer* foam;
    if (degrees == 90 || degrees == -90) {
        foam = Tiled(parent, name, "water/foam", centre, {kFoamThickness, length}, kEdgeOrder);
        foam->setSprite(TurnedFoam(degrees > 0));
    } else {
        foam = Tiled(parent, name, "water/foam", centre, {length, kFoamThickness}, kEdgeOrder);
        foam->setFlipX(degrees == 180);
        foam->setFlipY(degrees == 180);
    }
    foam->setColor(eng::Color(1, 1, 1, 0.85f));
}

}  // namespace

void FrameCamera() {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    camera->setOrthographicSize(Layout::kCameraHalfHeight);
    eng::Vec3 at = camera->transform().position();
    at.y = Layout::kCameraY;
    camera->transform().setPosition(at);
    camera->setBackgroundColor(palette::kSeaDeep);
    // Damage numbers and captions start low enough to rise and fade under the top bar (1920
    // logical pixels span the camera's full height).
    const float topBar = Layout::kTopBarHeight / 1920.0f * 2 * Layout::kCameraHalfHeight;
    ShipAI::damageNumberCeiling = Layout::kCameraY + Layout::kCameraHalfHeight - topBar - 1.9f;
    // Health bars stay above the bottom bar.
    const float bottomBar = Layout::kBottomBarHeight / 1920.0f * 2 * Layout::kCameraHalfHeight;
    ShipHealthBar::lowestY = Layout::kCameraY - Layout::kCameraHalfHeight + bottomBar;
}

void BuildBackdrop() {
    eng::GameObject* root = eng::GameObject::Create("SeaBackdrop");
    eng::Transform& t = root->transform();
    const float w = Field::kHalfWidth, h = Field::kHalfHeight;

    // Deep water all round, the lighter playing water inside the walls.
    Tiled(t, "OpenSea", "water/deep", {0, 0}, {2 * w + 8, 2 * h + 8}, kSeaOrder);
    Tiled(t, "FieldWater", "water/tile", {0, 0}, {2 * w, 2 * h}, kFieldOrder);

    // Foam where the field's water meets the walls.
    FoamEdge(t, "FoamTop", {0, h}, 2 * w + 0.4f, 0);
    FoamEdge(t, "FoamBottom", {0, -h}, 2 * w + 0.4f, 180);
    FoamEdge(t, "FoamLeft", {-w, 0}, 2 * h + 0.4f, 90);
    FoamEdge(t, "FoamRight", {w, 0}, 2 * h + 0.4f, -90);

    // Rocks on the corners of the field, where no ship is ever placed.
    const struct {
        const char* name;
        eng::Vec2 at;
        int picture;
        float scale;
    } rocks[] = {{"ShoreNW", {-w - 0.15f, h + 0.2f}, 0, 0.9f},
                 {"ShoreNE", {w + 0.2f, h + 0.1f}, 2, 1.0f},
                 {"ShoreSW", {-w - 0.1f, -h - 0.15f}, 1, 1.0f},
                 {"ShoreSE", {w + 0.15f, -h - 0.2f}, 3, 0.85f}};
    for (const auto& rock : rocks) {
        eng::SpriteRenderer* sprite = Sprite(t, rock.name, "rock/" + std::to_string(rock.picture),
                                             {rock.at.x, rock.at.y, 0}, kShoreOrder);
        sprite->transform().setLocalScale({rock.scale, rock.scale, 1});
    }
}

void BuildShipMarkers(TurnManager& turns) {
    if (!turns.activeShipHighlight.Alive()) {
        eng::SpriteRenderer* ring = Sprite(turns.transform(), "ActiveShipHighlight",
                                           "marker/highlight_ring", {}, kHighlightOrder);
        ring->setColor(eng::Color(1, 0.95f, 0.6f, 0.9f));
        ring->gameObject().SetActive(false);
        turns.activeShipHighlight = &ring->gameObject();
    }
    if (!turns.turnIndicatorArrow.Alive()) {
        eng::SpriteRenderer* arrow =
            Sprite(turns.transform(), "TurnIndicatorArrow", "marker/turn_arrow", {}, kArrowOrder);
        arrow->transform().setLocalScale({0.8f, 0.8f, 1});
        arrow->gameObject().SetActive(false);
        turns.turnIndicatorArrow = &arrow->gameObject();
    }
    turns.arrowOffset = {0, 1.3f, 0};
}

}  // namespace game::battle_screens
