/*
 * Builds a scene's panels once, when the spawner that wins the singleton claim awakes, then
 * answers lookups from the references it kept. Spawn reads the spawner's own PanelTemplates, while
 * the process-wide registry is a separate list that the static functions manage. Sorting orders
 * given at spawning later decide which popup closes first.
 */
#include "game/services/UISpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/services/UIPanel.h"

namespace game {

namespace {

// A function-local static is built on first use, so registration works even from another file's
// static initialiser.
std::vector<UIPanelTemplate>& Registered() {
    static std::vector<UIPanelTemplate> templates;
    return templates;
}

}  // namespace

UISpawner* UISpawner::Instance() {
    return eng::Singleton<UISpawner>::Instance();
}

void UISpawner::Awake() {
    const bool persist = ShouldPersist && transform().parent() == nullptr;
    // A spawner whose claim fails must stop here, or the scene would get a second set of panels.
    if (!eng::Singleton<UISpawner>::Claim(this, persist)) return;
    Spawn();
}

void UISpawner::OnDestroy() {
    eng::Singleton<UISpawner>::Release(this);
}

void UISpawner::Spawn() {
    int order = 0;
    for (PanelTypes type : PanelOrder) {
        auto found = std::find_if(PanelTemplates.begin(), PanelTemplates.end(),
                                  [type](const UIPanelTemplate& t) { return t.type == type; });
        if (found == PanelTemplates.end()) {
            eng::Log::Error("UISpawner: Panel type " + PanelTypeName(type) +
                            " is missing skipping this panel.");
            continue;
        }
        eng::GameObject* root = eng::World::Instantiate(found->objectTemplate, &transform());
        if (!root) continue;
        // Raised only after a successful creation, so skipped types leave no gap: with OrderGap 2
        // and the second of three types missing, the panels get 2 and 4.
        order += OrderGap;
        if (auto* canvas = root->GetComponent<eng::Canvas>()) canvas->setSortingOrder(order);
        if (auto* panel = root->GetComponent<UIPanel>()) panels_.emplace_back(panel);
    }
}

UIPanel* UISpawner::Find(PanelTypes type) const {
    for (const auto& panel : panels_) {
        // A panel destroyed since spawning is passed over; among live ones of the same type, the
        // first spawned wins.
        if (panel.Alive() && panel->PanelType == type) return panel.Get();
    }
    return nullptr;
}

bool UISpawner::Open(PanelTypes type) {
    UIPanel* panel = Find(type);
    if (!panel) return false;
    panel->Show();
    return true;
}

UIPanel* UISpawner::TopmostPopup() const {
    UIPanel* top = nullptr;
    for (const auto& ref : panels_) {
        UIPanel* panel = ref.Get();
        if (!panel || !panel->closesOnBack || !panel->IsShown()) continue;
        // On equal orders the later-spawned panel wins; one without a canvas counts as 0.
        if (!top || panel->sortingOrder() >= top->sortingOrder()) top = panel;
    }
    return top;
}

bool UISpawner::CloseTopmostPopup() {
    UIPanel* top = TopmostPopup();
    if (!top) return false;
    top->Close();
    return true;
}

void UISpawner::RegisterTemplate(UIPanelTemplate panelTemplate) {
    auto& all = Registered();
    auto same = std::find_if(all.begin(), all.end(), [&](const UIPanelTemplate& t) {
        return t.type == panelTemplate.type &&
               t.objectTemplate.name == panelTemplate.objectTemplate.name;
    });
    // Replacing in place keeps the entry's position; the same type under another name is appended.
    if (same != all.end())
        *same = std::move(panelTemplate);
    else
        all.push_back(std::move(panelTemplate));
}

const std::vector<UIPanelTemplate>& UISpawner::RegisteredTemplates() {
    return Registered();
}

void UISpawner::ClearRegisteredTemplates() {
    Registered().clear();
}

}  // namespace game
