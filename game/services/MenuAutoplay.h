#pragma once
// Menu chores for the autoplay bot: on the menu, before it taps Play, the bot runs every
// registered chore in order. A chore taps at most one real button per call and returns true while
// it still has work (the bot calls it again after a pause), false when it is done. Subsystems
// register theirs when their screen is built (upgrade cards, open chests, buy deals, claim
// milestones); registering a name again replaces the earlier chore of that name.
//
//   MenuAutoplay::Register("open chests", [slots = eng::Ref<ChestSlotsView>(view)] {
//       return slots.Alive() && slots->TapNextReadyChest();
//   });
#include <functional>
#include <string>
#include <vector>

namespace game {

class MenuAutoplay {
  public:
    using Chore = std::function<bool()>;
    struct Entry {
        std::string name;
        Chore chore;
    };

    static void Register(std::string name, Chore chore);
    static void Unregister(const std::string& name);
    static const std::vector<Entry>& Chores();
    static void Clear();
};

}  // namespace game
