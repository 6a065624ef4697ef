#pragma once
// Creates the long-lived managers: every non-empty template of `Managers`, in list order, as a
// child of this object; with at least one of them alive it survives scene loads. Each manager
// keeps itself single (a duplicate removes itself), so a second initializer adds nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace game {

class ManagersInitializer : public eng::Component {
  public:
    std::vector<eng::ObjectTemplate> Managers;

    // The list the game ships: sound, deck, chests (wallet), XP, navigation and the opponent
    // names, plus whatever other subsystems add with AddDefaultManager.
    static std::vector<eng::ObjectTemplate> DefaultManagers();
    // Appends a manager to the shipped list (a later one of the same name replaces it).
    static void AddDefaultManager(eng::ObjectTemplate manager);
    static constexpr const char* kTemplateName = "ManagersInitializer";
    static eng::ObjectTemplate Template();
    // Creates an initializer with the shipped list unless the managers already run (a scene
    // started on its own from the command line, tests).
    static void EnsureManagers();

  protected:
    void Awake() override;
};

}  // namespace game
