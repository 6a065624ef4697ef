/*
 * Keeps a list of named scene builders and switches between them. LoadScene only stores an index
 * in pending, which ProcessPendingLoad later takes and hands to LoadIndex; LoadSceneNow goes there
 * directly. LoadIndex clears the world, runs the builder and then notifies the listeners, all on
 * the one SceneState that S() creates at first use.
 */
#include "engine/core/Scene.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {
namespace {

struct SceneEntry {
    std::string name;
    SceneManager::Builder builder;
};

struct SceneState {
    std::vector<SceneEntry> scenes;
    std::string active;
    int activeIndex = -1;
    int pending = -1;
    Event<const std::string&> onLoaded;
};

SceneState& S() {
    static SceneState state;
    return state;
}

// index must be valid; the callers check it. The active name and index are set before the builder
// runs, so it already sees its own scene as active.
void LoadIndex(int index) {
    SceneState& s = S();
    World::Clear(false);
    s.active = s.scenes[index].name;
    s.activeIndex = index;
    Log::Info("Scene '{}' loaded", s.active);
    if (auto& build = s.scenes[index].builder) World::Batch(build);
    s.onLoaded.Invoke(s.active);
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
    auto& scenes = S().scenes;
    for (auto& e : scenes) {
        // Replacing the builder in place keeps names unique and the scene's index unchanged.
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    }
    scenes.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::Has(std::string_view name) {
    return IndexOf(name) >= 0;
}

int SceneManager::IndexOf(std::string_view name) {
    auto& scenes = S().scenes;
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int SceneManager::SceneCount() {
    return static_cast<int>(S().scenes.size());
}

std::string SceneManager::NameAt(int index) {
    if (index < 0 || index >= SceneCount()) return {};
    return S().scenes[index].name;
}

void SceneManager::ClearRegistry() {
    SceneState& s = S();
    s.scenes.clear();
    s.active.clear();
    s.activeIndex = -1;
    // A pending index would point into the emptied list. Listeners of onLoaded stay subscribed.
    s.pending = -1;
}

bool SceneManager::LoadScene(std::string_view name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Error("Scene '{}' is not registered", name);
        return false;
    }
    // A later request before the load replaces this one.
    S().pending = index;
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("Scene index {} is out of range", buildIndex);
        return false;
    }
    S().pending = buildIndex;
    return true;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Error("Scene '{}' is not registered", name);
        return false;
    }
    // Drops an earlier deferred request, which would otherwise replace this scene.
    S().pending = -1;
    LoadIndex(index);
    return true;
}

const std::string& SceneManager::ActiveSceneName() {
    return S().active;
}
int SceneManager::ActiveSceneIndex() {
    return S().activeIndex;
}
bool SceneManager::LoadPending() {
    return S().pending >= 0;
}
Event<const std::string&>& SceneManager::OnSceneLoaded() {
    return S().onLoaded;
}

void SceneManager::ProcessPendingLoad() {
    SceneState& s = S();
    if (s.pending < 0) return;
    // Cleared before loading, so a LoadScene call made by the builder survives for the next pass.
    int index = std::exchange(s.pending, -1);
    LoadIndex(index);
}

}  // namespace eng
