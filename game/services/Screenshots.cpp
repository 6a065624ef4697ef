/*
 * Holds the screenshot table with the set of files already taken, and works through them one scene
 * at a time. The static Screenshots functions edit and query one shared state, while the director,
 * kept across scene changes, reads it each frame. For the first untaken entry of the active scene
 * it runs prepare, waits for ready to hold long enough, saves the picture and moves on. When no
 * entry is left it asks the frame loop to quit.
 */
#include "game/services/Screenshots.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace game {

namespace {

struct State {
    std::string folder;
    std::vector<ScreenshotShot> table;
    std::set<std::string> taken;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void Screenshots::Configure(std::string folder) {
    S().folder = std::move(folder);
    // Any change of folder starts the count afresh, while the table keeps its entries.
    S().taken.clear();
}

const std::string& Screenshots::Folder() {
    return S().folder;
}

void Screenshots::Add(ScreenshotShot shot) {
    auto& table = S().table;
    auto same = std::find_if(table.begin(), table.end(),
                             [&](const ScreenshotShot& s) { return s.file == shot.file; });
    if (same != table.end())
        *same = std::move(shot);
    else
        table.push_back(std::move(shot));
}

const std::vector<ScreenshotShot>& Screenshots::Table() {
    return S().table;
}

void Screenshots::ClearTable() {
    S().table.clear();
}

bool Screenshots::Taken(const std::string& file) {
    return S().taken.count(file) > 0;
}

int Screenshots::TakenCount() {
    return static_cast<int>(S().taken.size());
}

bool Screenshots::PendingIn(const std::string& scene) {
    // With pictures turned off nothing counts as pending, so a filled table alone does not keep a
    // caller waiting.
    if (!Enabled()) return false;
    return std::any_of(S().table.begin(), S().table.end(),
                       [&](const ScreenshotShot& s) { return s.scene == scene && !Taken(s.file); });
}

std::vector<std::string> Screenshots::Missing() {
    std::vector<std::string> out;
    for (const auto& shot : S().table) {
        if (!Taken(shot.file)) out.push_back(shot.file);
    }
    return out;
}

void ScreenshotDirector::Awake() {
    eng::World::KeepAcrossScenes(&gameObject());
}

void ScreenshotDirector::Update() {
    State& s = S();
    if (s.folder.empty()) return;
    const std::string& scene = eng::SceneManager::ActiveSceneName();
    // The first entry of this scene without a picture.
    int next = -1;
    for (int i = 0; i < static_cast<int>(s.table.size()); ++i) {
        const ScreenshotShot& shot = s.table[static_cast<size_t>(i)];
        if (shot.scene == scene && !s.taken.count(shot.file)) {
            next = i;
            break;
        }
    }
    // A change of entry, or of scene, resets the progress, so the new one gets its own prepare
    // call and a full hold. The index is -1 when this scene has nothing left.
    if (next != current_) {
        current_ = next;
        prepared_ = false;
        since_ = -1;
    }
    if (next < 0) return;
    const ScreenshotShot& shot = s.table[static_cast<size_t>(next)];
    if (!prepared_) {
        prepared_ = true;
        if (shot.prepare) shot.prepare();
        return;  // what it opened shows from the next frame
    }
    const double now = eng::Time::unscaledTime();
    if (shot.ready && !shot.ready()) {
        // Ready must hold without a break: if it drops out after 0.4 of 0.5 seconds, the wait
        // starts again from zero.
        since_ = -1;
        return;
    }
    // Negative means the hold has not begun. Unscaled time keeps it running when the game's time
    // is slowed or stopped.
    if (since_ < 0) since_ = now;
    if (now - since_ < shot.hold) return;

    // Marked before the write, so a picture that fails to save is logged once and not tried again
    // on every frame.
    s.taken.insert(shot.file);
    std::error_code ec;
    std::filesystem::create_directories(s.folder, ec);
    const std::string path = (std::filesystem::path(s.folder) / shot.file).string();
    if (!eng::Renderer::SaveScreenshot(path))
        eng::Log::Error("[Screenshots] Could not write " + path);
    if (Screenshots::Missing().empty()) {
        eng::Log::Info("[Screenshots] All pictures written, ending the run");
        eng::FrameLoop::RequestQuit();
    }
}

}  // namespace game
