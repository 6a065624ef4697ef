/*
 * Shows and hides a panel by switching its content object, raising an event as it does. Close lets
 * an optional handler stand in for plain hiding, and MakePanelRoot prepares an object to serve as
 * a panel.
 */
#include "game/services/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIPanel::SetContent(eng::GameObject* content) {
    content_ = content;
}

eng::GameObject& UIPanel::Content() const {
    return content_ ? *content_ : gameObject();
}

bool UIPanel::IsShown() const {
    return Content().activeInHierarchy();
}

void UIPanel::Show() {
    // The root goes on first: content beneath an inactive parent would stay invisible even after
    // its own flag is set.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (IsShown()) return;
    Content().SetActive(true);
    onShown.Invoke();
}

void UIPanel::Hide() {
    // Tests the content's own flag, so a repeated Hide raises no second onHidden.
    if (!Content().activeSelf()) return;
    Content().SetActive(false);
    onHidden.Invoke();
}

// With onBack set, the panel stays shown unless that handler hides it.
void UIPanel::Close() {
    if (onBack)
        onBack();
    else
        Hide();
}

eng::Canvas* UIPanel::canvas() const {
    return gameObject().GetComponent<eng::Canvas>();
}

int UIPanel::sortingOrder() const {
    eng::Canvas* c = canvas();
    return c ? c->sortingOrder() : 0;
}

UIPanel* MakePanelRoot(eng::GameObject& root, PanelTypes type, bool closesOnBack) {
    if (!root.GetComponent<eng::RectTransform>()) root.AddComponent<eng::RectTransform>();
    // A canvas already on the root keeps its own reference resolution.
    if (!root.GetComponent<eng::Canvas>()) {
        auto* canvas = root.AddComponent<eng::Canvas>();
        canvas->setReferenceResolution({1080, 1920});
    }
    auto* panel = root.AddComponent<UIPanel>();
    panel->PanelType = type;
    panel->closesOnBack = closesOnBack;
    return panel;
}

eng::RectTransform& PanelRect(UIPanel& panel) {
    return *panel.GetComponent<eng::RectTransform>();
}

}  // namespace game
