#pragma once
// The single spawner of a scene's UI panels. At creation it creates, for each type of
// `PanelOrder` in order, the first template of that type from `PanelTemplates` as its child, and
// gives the panel's canvas the next sorting order of OrderGap, 2 × OrderGap, … A type without a
// template is logged and skipped (it takes no sorting value). A second spawner destroys itself.
//
// Any subsystem may find a spawned panel by type and open it:
//   if (auto* spawner = UISpawner::Instance()) spawner->Open(PanelTypes::LevelUpPopup);
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "game/services/PanelTypes.h"

namespace game {

class UIPanel;

struct UIPanelTemplate {
    PanelTypes type = PanelTypes::MainPanel;
    eng::ObjectTemplate objectTemplate;  // its build must call MakePanelRoot on the root
};

class UISpawner : public eng::Component {
  public:
    std::vector<UIPanelTemplate> PanelTemplates;
    std::vector<UIPanelTemplate> ABTestTemplates;  // kept with the spawner, never spawned
    std::vector<PanelTypes> PanelOrder;
    int OrderGap = 2;
    bool ShouldPersist = false;

    static UISpawner* Instance();

    // Spawned panels, in spawning order.
    const std::vector<eng::Ref<UIPanel>>& Panels() const { return panels_; }
    UIPanel* Find(PanelTypes type) const;
    // Shows the panel of `type`; false when this scene has none.
    bool Open(PanelTypes type);
    // The shown panel with `closesOnBack` and the highest sorting order; null when none.
    UIPanel* TopmostPopup() const;
    // Closes TopmostPopup(); false when there was none.
    bool CloseTopmostPopup();

    // --- templates other subsystems contribute (process-wide, by type; a later one replaces an
    // earlier one of the same type and name) ---
    static void RegisterTemplate(UIPanelTemplate panelTemplate);
    static const std::vector<UIPanelTemplate>& RegisteredTemplates();
    static void ClearRegisteredTemplates();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Spawn();
    std::vector<eng::Ref<UIPanel>> panels_;
};

}  // namespace game
