#pragma once
// Pictures of the game's screens for people to look at (--screenshots DIR). The table holds one
// entry per screen state: the scene it is taken in, how to get there (`prepare`, run once when
// the entry's turn comes and its scene is up) and when the screen shows it (`ready`, held for
// `hold` seconds of real time). Within a scene entries are taken in table order; the run ends when
// every entry has its picture. The autoplay bots wait on the menu while it has pictures to take.
//
//   Screenshots::Add({"menu-shop.png", "ExampleMenuScene",
//                     [] { NavBarManager::Instance()->OpenMenu(ScrollMenuType::Shop); },
//                     [] { return !ShopIsAnimating(); }, 0.6});
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

struct ScreenshotShot {
    std::string file;
    std::string scene;
    std::function<void()> prepare;
    std::function<bool()> ready;  // empty: at once
    double hold = 0.5;
};

class Screenshots {
  public:
    // Empty turns the pictures off and forgets what was taken.
    static void Configure(std::string folder);
    static const std::string& Folder();
    static bool Enabled() { return !Folder().empty(); }

    // Appends an entry; one with the same file replaces the earlier one in place.
    static void Add(ScreenshotShot shot);
    static const std::vector<ScreenshotShot>& Table();
    static void ClearTable();

    static bool Taken(const std::string& file);
    static int TakenCount();
    // An entry of `scene` still waits for its picture.
    static bool PendingIn(const std::string& scene);
    // The files of the table not taken (for the run's end report).
    static std::vector<std::string> Missing();
};

// Takes the table's pictures; one lives for the whole run (created by Configure's caller).
class ScreenshotDirector : public eng::Component {
  protected:
    void Awake() override;
    void Update() override;

  private:
    int current_ = -1;
    bool prepared_ = false;
    double since_ = -1;
};

}  // namespace game
