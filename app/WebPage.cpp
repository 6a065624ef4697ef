// What the page (and the browser test) may ask the running game. Only the WebAssembly build
// has this file's body.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/wallet/DataManager.h"

namespace {

std::string g_answer;  // kept until the next question, so the page can read the C string

const char* Answer(const nlohmann::json& value) {
    g_answer = value.dump();
    return g_answer.c_str();
}

}  // namespace

extern "C" {

// {"scene", "name", "coins", "gems"}: enough for the page to tell where the player is.
EMSCRIPTEN_KEEPALIVE const char* tidebreak_state() {
    return Answer({{"scene", eng::SceneManager::ActiveSceneName()},
                   {"name", game::DataManager::Pseudo().Value()},
                   {"coins", game::DataManager::Soft()},
                   {"gems", game::DataManager::Hard()}});
}

// Where the first shown label reading `text` is, as fractions of the window from its top-left
// corner ({"x", "y"} of its centre), or null: lets a test tap a button by what it says.
EMSCRIPTEN_KEEPALIVE const char* tidebreak_find_label(const char* text) {
    for (eng::Text* label : eng::World::FindObjectsOfType<eng::Text>()) {
        if (label->text() != text || !label->gameObject().activeInHierarchy()) continue;
        auto* rect = label->gameObject().GetComponent<eng::RectTransform>();
        eng::Canvas* canvas = rect ? rect->canvas() : nullptr;
        if (!canvas || canvas->isWorldSpace()) continue;
        const eng::Rect box = rect->worldRect();
        const float scale = canvas->scaleFactor();
        // Canvas space counts up from the bottom edge; screen and window count down from the top.
        const eng::Vec2 centre{
            (box.x + box.width / 2) * scale,
            static_cast<float>(eng::Screen::height()) - (box.y + box.height / 2) * scale};
        const eng::Vec2 window = eng::Screen::ToWindowPoint(centre);
        const eng::Vec2 size = eng::Screen::windowSize();
        if (size.x <= 0 || size.y <= 0) continue;
        return Answer({{"x", window.x / size.x}, {"y", window.y / size.y}});
    }
    return Answer(nullptr);
}
}
#endif
