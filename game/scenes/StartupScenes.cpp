/*
 * Builds the loading screen, whose parts meet in a LoadingScreenView. The builder creates the
 * frame limiter, a full-screen canvas with the title, a LoadingController holding the managers
 * template, and a bar that starts empty. The view is added last because it needs both the bar's
 * fill image and the controller.
 */
#include "game/scenes/StartupScenes.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/art/Palette.h"
#include "game/shell/FPSLimiter.h"
#include "game/shell/LoadingController.h"
#include "game/shell/LoadingScreenView.h"
#include "game/shell/ManagersInitializer.h"
#include "game/shell/MenuWidgets.h"

namespace game {

namespace a = ui::anchor;
namespace p = art::palette;
using eng::Color;

namespace {

// Returns the root that carries the canvas. The sea picture is added first, so whatever callers
// add to the root later draws over it.
eng::RectTransform* ScreenCanvas(const char* name) {
    eng::RectTransform* root = eng::RectTransform::Create(name);
    auto* canvas = root->gameObject().AddComponent<eng::Canvas>();
    canvas->setReferenceResolution({1080, 1920});
    ui::Picture(*ui::Fill(*root, "Sea"), "ui/panel/sea");
    return root;
}

void Title(eng::RectTransform& root) {
    ui::Label(root, "Title", "TIDEBREAK", a::kCenter, {0, 420}, {1000, 220},
              menu_ui::Style(150, p::kGoldLight, 10));
    ui::Picture(root, "Ship", "ship/broadside/ally/t3", a::kCenter, {0, 40}, {420, 420});
}

}  // namespace

void BuildLoadingScene() {
    eng::GameObject::Create("FPSLimiter")->AddComponent<FPSLimiter>();
    eng::RectTransform* root = ScreenCanvas("LoadingScreen");
    Title(*root);

    eng::GameObject* object = eng::GameObject::Create("LoadingController");
    auto* controller = object->AddComponent<LoadingController>();
    // The controller is handed the template through this field, as it does not look it up here.
    controller->ManagerInitializer = ManagersInitializer::Template();

    eng::RectTransform* bar = ui::Box(*root, "LoadingBar", a::kBottom, {0, 420}, {800, 70});
    ui::Picture(*bar, "ui/bar/back");
    eng::RectTransform* fillRect = ui::Fill(*bar, "Fill", 8);
    eng::UIImage* fill = ui::Picture(*fillRect, "ui/bar/fill", p::kGold);
    // A filled image shows a share of itself set by the fill amount, so progress can move without
    // resizing the rectangle.
    fill->setType(eng::UIImage::Type::Filled);
    fill->setFillMethod(eng::UIImage::FillMethod::Horizontal);
    fill->setFillOrigin(0);
    // Starts empty, so a full bar never flashes before the first progress arrives.
    fill->setFillAmount(0);
    ui::Label(*root, "Loading", "Loading...", a::kBottom, {0, 520}, {600, 80},
              menu_ui::Style(48, Color::White(), 4));
    auto* view = root->gameObject().AddComponent<LoadingScreenView>();
    view->loadingBar = fill;
    view->controller = controller;
}

}  // namespace game
