// What the page (and the browser test) may ask the running game. Only the WebAssembly build
// has this file's body.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/ui/ManagePlayerName.h"
#include "game/wallet/DataManager.h"

namespace {

std::string g_answer;  // kept until the next question, so the page can read the C string

const char* Answer(const nlohmann::json& value) {
    g_answer = value.dump();
    return g_answer.c_str();
}

// Where a shown label is, as fractions of the window from its top-left corner (its centre).
std::optional<eng::Vec2> LabelCentre(eng::Text& label) {
    if (!label.gameObject().activeInHierarchy() || label.text().empty()) return std::nullopt;
    auto* rect = label.gameObject().GetComponent<eng::RectTransform>();
    eng::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas || canvas->isWorldSpace()) return std::nullopt;
    const eng::Rect box = rect->worldRect();
    const float scale = canvas->scaleFactor();
    // Canvas space counts up from the bottom edge; screen and window count down from the top.
    const eng::Vec2 centre{
        (box.x + box.width / 2) * scale,
        static_cast<float>(eng::Screen::height()) - (box.y + box.height / 2) * scale};
    const eng::Vec2 window = eng::Screen::ToWindowPoint(centre);
    const eng::Vec2 size = eng::Screen::windowSize();
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    return eng::Vec2{window.x / size.x, window.y / size.y};
}

}  // namespace

extern "C" {

// {"scene", "name", "coins", "gems"}: enough for the page to tell where the player is.
EMSCRIPTEN_KEEPALIVE const char* tidebreak_state() {
    return Answer(
        {{"scene", eng::SceneManager::ActiveSceneName()},
         {"name", eng::PreferencesStore::Get().GetString(game::ManagePlayerName::kPlayerNameKey)},
         {"coins", game::DataManager::Soft()},
         {"gems", game::DataManager::Hard()}});
}

// Every label on screen as {"text", "x", "y"} (see LabelCentre): lets a test tap a button by
// what it says, as a player reads it.
EMSCRIPTEN_KEEPALIVE const char* tidebreak_labels() {
    nlohmann::json labels = nlohmann::json::array();
    for (eng::Text* label : eng::World::FindObjectsOfType<eng::Text>()) {
        if (auto at = LabelCentre(*label))
            labels.push_back({{"text", label->text()}, {"x", at->x}, {"y", at->y}});
    }
    return Answer(labels);
}
}
#endif
