/*
 * Keeps the bot's chores in one process-wide list, in order of registration. Names act as keys,
 * found by a linear search.
 */
#include "game/services/MenuAutoplay.h"

#include <algorithm>

namespace game {

namespace {

std::vector<MenuAutoplay::Entry>& All() {
    static std::vector<MenuAutoplay::Entry> chores;
    return chores;
}

}  // namespace

void MenuAutoplay::Register(std::string name, Chore chore) {
    auto& all = All();
    auto same =
        std::find_if(all.begin(), all.end(), [&](const Entry& e) { return e.name == name; });
    // A replaced chore keeps its old place in the order; a new name goes to the end.
    if (same != all.end())
        same->chore = std::move(chore);
    else
        all.push_back({std::move(name), std::move(chore)});
}

void MenuAutoplay::Unregister(const std::string& name) {
    auto& all = All();
    all.erase(
        std::remove_if(all.begin(), all.end(), [&](const Entry& e) { return e.name == name; }),
        all.end());
}

// This is the live list, not a copy: registering or unregistering while looping over it can
// invalidate the iterators.
const std::vector<MenuAutoplay::Entry>& MenuAutoplay::Chores() {
    return All();
}

void MenuAutoplay::Clear() {
    All().clear();
}

}  // namespace game
