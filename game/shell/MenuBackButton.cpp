/*
 * Polls the back keys and turns one press into one step back. Press tries its steps from the
 * topmost layer down and returns after the first that applies, so a single press never does two of
 * them.
 */
#include "game/shell/MenuBackButton.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "game/services/UIPanel.h"
#include "game/services/UISpawner.h"
#include "game/services/nav/NavBarManager.h"

namespace game {

void MenuBackButton::Update() {
    if (!eng::Input::GetKeyDown(eng::Key::Escape) && !eng::Input::GetKeyDown(eng::Key::AcBack))
        return;
    // Escape while typing a name only ends the typing.
    for (eng::InputField* field : eng::World::FindObjectsOfType<eng::InputField>()) {
        if (field->isFocused()) return;
    }
    Press();
}

MenuBackButton* MenuBackButton::Instance() {
    return eng::World::FindObjectOfType<MenuBackButton>();
}

void MenuBackButton::Press() {
    UIPanel* quit = quitPanel.Get();
    // Checked first, so a second press takes the quit question away again.
    if (quit && quit->IsShown()) {
        quit->Hide();
        return;
    }
    UISpawner* spawner = UISpawner::Instance();
    if (spawner && spawner->CloseTopmostPopup()) return;
    NavBarManager* nav = NavBarManager::Instance();
    // With None there is no tab to leave, so the press falls through to the quit question.
    if (nav && nav->CurrentMenuType != ScrollMenuType::MainMenu &&
        nav->CurrentMenuType != ScrollMenuType::None) {
        nav->OpenMenu(ScrollMenuType::MainMenu);
        return;
    }
    if (quit) quit->Show();
}

}  // namespace game
