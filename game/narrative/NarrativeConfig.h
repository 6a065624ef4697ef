#pragma once
// Dialogs as authored data (content/narrative.json): each dialog an id and its ordered steps.
//
//   {"dialogs": [{"id": "intro", "steps": [
//       {"kind": "SlideIn", "CharacterLeftVisual": "portrait/captain"},
//       {"kind": "Text", "Speech": ["Ahoy!", "Drag back from anywhere and let go."]}]}]}
//
// Step kinds: Text, SlideIn, SlideOut, SlideBoth, Shake, Rotate, Flash, FX; a field left out
// keeps its default. Reading is strict: an unknown kind, an unknown or mistyped field, a negative
// time, a portrait the art kit does not have or an unknown effect is an error naming the dialog and
// the step, and the whole file is refused.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/narrative/NarrativeSteps.h"

namespace game {

struct NarrativeDialogConfig {
    std::string ID;
    std::vector<std::unique_ptr<INarrativeStep>> NarrativeSteps;
};

struct NarrativeGlobalConfig {
    std::vector<NarrativeDialogConfig> Dialogs;
    // The first dialog whose id matches, ignoring letter case; null when none does.
    const NarrativeDialogConfig* Find(std::string_view id) const;
};

struct NarrativeLoadResult {
    std::shared_ptr<NarrativeGlobalConfig> config;  // null when the text was refused
    std::vector<std::string> errors;
};

// `file` names the source in the messages.
NarrativeLoadResult ParseNarrative(std::string_view text, std::string_view file = "narrative.json");
// content/narrative.json of the game's content folder; an empty config (with the errors logged)
// when it is missing or refused, so no dialog ever blocks the game.
std::shared_ptr<const NarrativeGlobalConfig> LoadNarrative(const std::filesystem::path& dir);

}  // namespace game
