/*
 * Builds a backdrop from two objects: a tagged main camera, pulled back to z -10, and one tiled
 * water sprite.
 */
#include "game/scenes/SeaBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/ArtSprites.h"
#include "game/art/Palette.h"

namespace game {

void BuildSeaBackdrop() {
    eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
    cameraObject->setTag(eng::Camera::kMainCameraTag);
    cameraObject->transform().setPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->setOrthographicSize(8);
    camera->setBackgroundColor(art::palette::kSeaDeep);
    auto* sea = eng::GameObject::Create("Sea")->AddComponent<eng::SpriteRenderer>();
    sea->setSprite(art::ArtSprites::Get("water/deep"));
    sea->setDrawMode(eng::SpriteDrawMode::Tiled);
    // With an orthographic size of 8 as half the height, the view is 16 units tall, so 18 leaves a
    // margin.
    sea->setSize({12, 18});
}

}  // namespace game
