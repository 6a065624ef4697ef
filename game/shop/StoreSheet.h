#pragma once
// The purchase sheet of the game's store purchases: on the desktop a confirm dialog stands in
// for the phone's sheet. A scripted answer (tests, --autoplay) makes the dialog answer by itself
// a moment after it opens, by pressing its own button, so bots go through the same screen.
#include <memory>
#include <optional>

#include "engine/services/PurchaseSheet.h"

namespace game {

std::shared_ptr<eng::PurchaseSheet> MakeDefaultStoreSheet();

// nullopt: the player answers (the default).
void SetScriptedStoreAnswer(std::optional<eng::SheetAnswer> answer);
std::optional<eng::SheetAnswer> ScriptedStoreAnswer();

}  // namespace game
