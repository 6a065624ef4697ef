#pragma once
// Scenes are registered builders. Loading one happens at the end of the frame: every object not
// kept across scenes is destroyed, then the builder runs.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace eng {

class SceneManager {
  public:
    using Builder = std::function<void()>;
    // Build index = registration order unless given.
    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    static int IndexOf(std::string_view name);  // -1 when unknown
    static int SceneCount();
    static std::string NameAt(int index);
    static void ClearRegistry();

    // Deferred to the end of the frame; false (with an error log) for an unknown scene.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    // Loads right away; for start-up and tests, never from inside a component callback.
    static bool LoadSceneNow(std::string_view name);
    static const std::string& ActiveSceneName();
    static int ActiveSceneIndex();
    static bool LoadPending();

    static Event<const std::string&>& OnSceneLoaded();

    // Frame loop only.
    static void ProcessPendingLoad();
};

}  // namespace eng
