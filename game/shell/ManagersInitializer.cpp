/*
 * Merges the shipped manager list with managers added by other subsystems and turns the result
 * into live child objects. Template copies the merged list into a new component, and Awake
 * instantiates from that copy. AddDefaultManager therefore only affects initializers built after
 * the call.
 */
#include "game/shell/ManagersInitializer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/cards/DeckManager.h"
#include "game/chests/ChestsManager.h"
#include "game/chests/ChestsTimerManager.h"
#include "game/progression/EnemyNickManager.h"
#include "game/progression/XPManager.h"
#include "game/services/SoundManager.h"
#include "game/services/nav/NavBarManager.h"
#include "game/shell/SoundSwitches.h"
#include "game/shop/KorvanIAPManager.h"

namespace game {

namespace {

template <class T>
eng::ObjectTemplate ManagerTemplate(const char* name) {
    return {name, [](eng::GameObject& root) { root.AddComponent<T>(); }};
}

// A function-local static is built on first use, so a subsystem may register a manager from its
// own static initializer whatever the link order.
std::vector<eng::ObjectTemplate>& Extra() {
    static std::vector<eng::ObjectTemplate> extra;
    return extra;
}

}  // namespace

std::vector<eng::ObjectTemplate> ManagersInitializer::DefaultManagers() {
    std::vector<eng::ObjectTemplate> list = {
        ManagerTemplate<SoundManager>("SoundManager"),
        ManagerTemplate<DeckManager>("DeckManager"),
        ManagerTemplate<ChestsManager>("ChestsManager"),
        ManagerTemplate<ChestsTimerManager>("ChestsTimerManager"),  // after ChestsManager
        ManagerTemplate<XPManager>("XPManager"),
        ManagerTemplate<NavBarManager>("NavBarManager"),
        ManagerTemplate<EnemyNickManager>("EnemyNickManager"),
        ManagerTemplate<SoundSwitches>("SoundSwitches"),
        // After the wallet and the deck: store payments left from the last run are granted
        // as soon as the store starts.
        ManagerTemplate<KorvanIAPManager>("KorvanIAPManager"),
    };
    // Added managers follow the shipped ones, in the order they were first added.
    for (const auto& extra : Extra()) list.push_back(extra);
    return list;
}

void ManagersInitializer::AddDefaultManager(eng::ObjectTemplate manager) {
    auto& extra = Extra();
    // The search covers the added managers alone. A replacement keeps the slot of the entry it
    // replaces, so the creation order does not shift.
    auto same = std::find_if(extra.begin(), extra.end(),
                             [&](const eng::ObjectTemplate& t) { return t.name == manager.name; });
    if (same != extra.end())
        *same = std::move(manager);
    else
        extra.push_back(std::move(manager));
}

eng::ObjectTemplate ManagersInitializer::Template() {
    return {kTemplateName, [](eng::GameObject& root) {
                // The list is assigned after AddComponent returns, so Awake has to run later than
                // this build function or it would find no managers.
                root.AddComponent<ManagersInitializer>()->Managers = DefaultManagers();
            }};
}

void ManagersInitializer::EnsureManagers() {
    // One missing manager out of these six is enough to create the whole list again; those already
    // running rely on their duplicates removing themselves.
    if (SoundManager::Instance() && DeckManager::Instance() && ChestsManager::Instance() &&
        ChestsTimerManager::Instance() && XPManager::Instance() && NavBarManager::Instance())
        return;
    eng::World::Instantiate(Template());
}

void ManagersInitializer::Awake() {
    for (const eng::ObjectTemplate& manager : Managers) {
        if (!manager.build) continue;
        eng::World::Instantiate(manager, &transform());
    }
    // A duplicate that is removing itself can still be listed as a child, so only children without
    // a pending destroy count. If none is left, this object is not kept across scene loads.
    const auto& children = transform().children();
    const bool any = std::any_of(children.begin(), children.end(), [](eng::Transform* child) {
        return !child->gameObject().IsDestroyPending();
    });
    if (any) eng::World::KeepAcrossScenes(&gameObject());
}

}  // namespace game
