/*
 * Registers the dialog picture: one function puts a fixed dialog on screen, the other reports when
 * the picture can be taken. The dialog is a JSON literal that goes through the same parser as the
 * game's own file.
 */
#include "game/narrative/NarrativeScreenshots.h"

#include "engine/core/World.h"
#include "game/narrative/NarrativeCharacterView.h"
#include "game/narrative/NarrativeScreen.h"
#include "game/narrative/NarrativeTextView.h"
#include "game/narrative/NarrativeView.h"
#include "game/services/Screenshots.h"

namespace game {

namespace {

// Both speakers in, then a line that types out: nobody taps during the picture.
constexpr const char* kShotDialog = R"({"dialogs": [{"id": "shot", "steps": [
  {"kind": "SlideIn", "CharacterLeftVisual": "portrait/captain",
   "CharacterRightVisual": "portrait/rival", "Duration": 0.5},
  {"kind": "Text", "RightIsTalking": true,
   "Speech": ["Tutor Bot here. Show me what you've got, admiral!"]}]}]})";

}  // namespace

void RegisterNarrativeShots() {
    Screenshots::Add(
        {"dialog.png", "SampleScene",
         [] {
             // A scene that already has a dialog view keeps it; no second screen is built.
             if (eng::World::FindObjectOfType<NarrativeView>()) return;
             BuildNarrativeScreen(ParseNarrative(kShotDialog).config, false).PlayOnStart("shot");
         },
         [] {
             NarrativeView* view = eng::World::FindObjectOfType<NarrativeView>();
             if (!view || !view->shown() || !view->TextView.Alive()) return false;
             const NarrativeTextView& bubble = *view->TextView;
             // The line has 49 characters, so 24 is about halfway; IsPlaying rules out a finished
             // line.
             return bubble.IsPlaying() && bubble.revealed() >= 24;
         },
         0});
}

}  // namespace game
