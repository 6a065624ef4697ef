#pragma once
// A panel spawned by UISpawner: the root of a canvas of one PanelTypes kind. Popups mark
// themselves `closesOnBack`, so the back button (Escape on desktop) closes the topmost one.
//
// A subsystem adds a panel to a scene by registering a template for its type
// (UISpawner::RegisterTemplate) before the scene's spawner is created; the template's build
// makes the root a panel with MakePanelRoot and puts the panel's content under it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/PanelTypes.h"

namespace eng {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace eng

namespace game {

class UIPanel : public eng::Component {
  public:
    PanelTypes PanelType = PanelTypes::MainPanel;
    // Closed by the back button while shown (popups); full screens leave it false.
    bool closesOnBack = false;
    // What closing by the back button does; empty: Hide().
    std::function<void()> onBack;

    // The panel's content is the object of this component unless set.
    void SetContent(eng::GameObject* content);
    eng::GameObject& Content() const;
    bool IsShown() const;
    void Show();
    void Hide();
    // Back button: onBack, else Hide().
    void Close();

    eng::Canvas* canvas() const;
    int sortingOrder() const;

    eng::Event<> onShown;
    eng::Event<> onHidden;

  private:
    eng::GameObject* content_ = nullptr;
};

// Makes `root` a full-screen canvas (1080 × 1920 reference, portrait) with a UIPanel of `type`.
UIPanel* MakePanelRoot(eng::GameObject& root, PanelTypes type, bool closesOnBack = false);
eng::RectTransform& PanelRect(UIPanel& panel);

}  // namespace game
