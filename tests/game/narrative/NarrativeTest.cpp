// Dialogs played on the real frame loop: step order, taps, callbacks, and the file reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/content/Content.h"
#include "game/narrative/NarrativeCharacterView.h"
#include "game/narrative/NarrativeEvents.h"
#include "game/narrative/NarrativeManager.h"
#include "game/narrative/NarrativeScreen.h"
#include "game/narrative/NarrativeSteps.h"
#include "game/narrative/NarrativeTextView.h"
#include "game/narrative/NarrativeView.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::NarrativeStepEnum;

// A parse error fails the test with the first message. The config is returned even then, and it is
// null when the text was refused.
std::shared_ptr<const game::NarrativeGlobalConfig> Parse(const std::string& text) {
    auto result = game::ParseNarrative(text);
    EXPECT_TRUE(result.errors.empty()) << (result.errors.empty() ? "" : result.errors.front());
    return result.config;
}

// Plays dialogs from inline JSON through the real screen and records the kind of each step as it
// begins. The runtime is declared first, so it is set up before the other members and torn down
// after them.
class NarrativeTest : public ::testing::Test {
  protected:
    // The subscription is made before any test calls Play, so played_ holds a dialog from its very
    // first step. The frame stepped at the end lets the new screen settle in first.
    void Build(const std::string& json) {
        screen_ = game::BuildNarrativeScreen(Parse(json));
        steps_ = eng::Subscription(game::NarrativeEvents::OnStep, [this](game::INarrativeStep* s) {
            played_.push_back(s->kind());
        });
        rt_.Step();
    }
    game::NarrativeManager& manager() { return *screen_.manager; }
    game::NarrativeView& view() { return *screen_.view; }
    game::NarrativeTextView& bubble() { return *view().TextView; }
    // Steps frames until the view accepts a tap (a line is up), at most `seconds`.
    bool UntilTappable(double seconds = 3) {
        // Gives false when the time runs out, which is why callers wrap it in an ASSERT before
        // tapping.
        return rt_.RunUntil([this] { return view().canClick(); }, seconds);
    }

    test::TestRuntime rt_;
    game::NarrativeScreen screen_;
    eng::Subscription steps_;
    std::vector<NarrativeStepEnum> played_;
};

// "other" opens with a Shake, a kind that "Intro" does not contain, so a test can tell from the
// recorded steps which dialog is running and that it began at its first step.
constexpr const char* kTwoLines = R"({"dialogs": [
  {"id": "Intro", "steps": [
    {"kind": "SlideIn", "CharacterLeftVisual": "portrait/captain"},
    {"kind": "Flash"},
    {"kind": "Text", "Speech": ["Hello there!", "Second"]},
    {"kind": "SlideOut", "LeftSlideOut": true}]},
  {"id": "other", "steps": [
    {"kind": "Shake", "ShakeLeft": true},
    {"kind": "Text", "Speech": ["Other dialog"]}]}]})";

TEST_F(NarrativeTest, StepsRunInOrderAndTheCallbackComesOnceAtTheEnd) {
    Build(kTwoLines);
    int calls = 0;
    manager().Play("intro", [&] { ++calls; });  // ids match whatever their letter case
    ASSERT_TRUE(view().shown());
    // Waits out the slide-in and the flash, which take no taps, until the first line of the Text
    // step is up.
    ASSERT_TRUE(UntilTappable());
    EXPECT_EQ(view().TextView->line(), "Hello there!");
    view().OnClick();  // finish the line
    view().OnClick();  // next line
    EXPECT_EQ(bubble().line(), "Second");
    view().OnClick();
    view().OnClick();  // after the last line: the next step
    // The tap that leaves the last line closes the view to taps at once, with no frame in between,
    // so a quick extra tap cannot skip the slide-out.
    EXPECT_FALSE(view().canClick());
    rt_.RunSeconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(view().shown());
    // The kinds are recorded per step and not per line: Text appears once although it spoke two
    // lines.
    EXPECT_EQ(played_, (std::vector{NarrativeStepEnum::SlideIn, NarrativeStepEnum::Flash,
                                    NarrativeStepEnum::Text, NarrativeStepEnum::SlideOut}));
    // A second wait after the dialog has closed catches a callback that would fire again on a
    // later frame.
    rt_.RunSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(NarrativeTest, TypingTapsFinishTheLineThenMoveOnAndNonTextStepsIgnoreTaps) {
    Build(kTwoLines);
    manager().Play("intro");
    // During the slide-in and the flash a tap does nothing.
    rt_.Step(3);
    view().OnClick();
    // Still one recorded step, the SlideIn: the tap neither ended it nor started the next.
    EXPECT_EQ(played_.size(), 1u);
    ASSERT_TRUE(UntilTappable());
    bubble().DelayBetweenLetters = 0.1f;
    bubble().PlayText("Twelve chars");  // 12 characters: whole after 1.2 s of real time
    rt_.RunSeconds(1.1);
    EXPECT_TRUE(bubble().IsPlaying());
    // Total typing time is now 1.25 s, just past the 1.2 s that twelve letters at 0.1 s need; at
    // 1.1 s the line was still unfinished.
    rt_.RunSeconds(0.15);
    EXPECT_FALSE(bubble().IsPlaying());

    // Calling the bubble directly does not move the view's own place in the Text step, which is
    // still at the first line. That is why the second tap below leads to "Second".
    bubble().PlayText("Hello there!");
    // Two frames are far shorter than the 0.1 s between letters, so the line is surely still
    // typing when the tap comes.
    rt_.Step(2);
    view().OnClick();  // shows the whole line, stays on it
    EXPECT_FALSE(bubble().IsPlaying());
    view().OnClick();  // the next line
    EXPECT_EQ(bubble().line(), "Second");
    EXPECT_TRUE(bubble().IsPlaying());

    // A delay of 0 or less shows a line at once rather than never.
    bubble().DelayBetweenLetters = 0;
    bubble().PlayText("At once");
    EXPECT_FALSE(bubble().IsPlaying());
}

TEST_F(NarrativeTest, ASecondDialogTakesOverFromItsFirstStepAndDropsTheFirstCallback) {
    Build(kTwoLines);
    int first = 0, second = 0;
    manager().Play("intro", [&] { ++first; });
    ASSERT_TRUE(UntilTappable());
    // Emptied so that the front of the list is the first step of the second dialog and not the
    // SlideIn of the first.
    played_.clear();
    manager().Play("other", [&] { ++second; });
    ASSERT_TRUE(UntilTappable());
    EXPECT_EQ(played_.front(), NarrativeStepEnum::Shake);
    // "other" has a single line: this tap completes it, and the next one leaves the Text step and
    // ends the dialog.
    view().OnClick();
    view().OnClick();
    rt_.RunSeconds(0.5);
    // The replaced dialog's callback is dropped for good; it runs neither at the takeover nor when
    // the second dialog ends.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A missing dialog is an error that still calls back at once.
    int missing = 0;
    manager().Play("nope", [&] { ++missing; });
    // Checked without stepping a frame, so the callback has to run inside Play itself. Code that
    // waits for a dialog to end is therefore not left hanging by a wrong id.
    EXPECT_EQ(missing, 1);
}

TEST_F(NarrativeTest, SlideBothMovesOnlyTheSideThatChanges) {
    Build(R"({"dialogs": [{"id": "swap", "steps": [
      {"kind": "SlideIn", "CharacterLeftVisual": "portrait/captain",
       "CharacterRightVisual": "portrait/captain", "Duration": 0.5},
      {"kind": "SlideBoth", "CharacterLeftVisual": "portrait/captain",
       "CharacterRightVisual": "portrait/rival"},
      {"kind": "Text", "Speech": ["done"]}]}]})");
    manager().Play("swap");
    auto& left = *view().CharacterLeft;
    auto& right = *view().CharacterRight;
    // Two recorded steps mean that SlideBoth has just begun, so the left side's position and the
    // clock are read at its start.
    ASSERT_TRUE(rt_.RunUntil([&] { return played_.size() == 2; }, 2));
    const eng::Vec2 leftAt = left.TemplateParent->anchoredPosition();
    const double start = eng::Time::unscaledTime();
    rt_.RunSeconds(0.05);
    EXPECT_EQ(right.CurrentCharacter(), "portrait/captain");  // still sliding out
    // Now 0.15 s into the step. The right side's picture has to change between 0.05 s and this
    // point, after the old character has had time to slide out.
    rt_.RunSeconds(0.1);
    EXPECT_EQ(right.CurrentCharacter(), "portrait/rival");
    ASSERT_TRUE(rt_.RunUntil([&] { return played_.size() == 3; }, 2));
    // The SlideBoth step in the JSON names no Duration, so the 0.5 s measured here comes from its
    // defaults.
    EXPECT_NEAR(eng::Time::unscaledTime() - start, 0.5, 0.05);
    EXPECT_EQ(left.TemplateParent->anchoredPosition(), leftAt);  // the unchanged side never moved
    EXPECT_EQ(left.CurrentCharacter(), "portrait/captain");
}

TEST_F(NarrativeTest, RotateSwapsAtHalfTheFlipAndAddsNoWaitWhenTheDurationIsShort) {
    Build(R"({"dialogs": [{"id": "flip", "steps": [
      {"kind": "Rotate", "CharacterLeftVisual": "portrait/rival", "Duration": 0.2,
       "AnimSpeed": 0.4},
      {"kind": "Text", "Speech": ["done"]}]}]})");
    manager().Play("flip");
    const double start = eng::Time::unscaledTime();
    ASSERT_TRUE(rt_.RunUntil([&] { return played_.size() == 2; }, 2));
    // Half of the 0.4 s flip is 0.2 s, the same as Duration, so Text follows after 0.2 s. Adding
    // the two together, or waiting for the whole flip, would take at least 0.4 s and miss the 0.05
    // s tolerance.
    EXPECT_NEAR(eng::Time::unscaledTime() - start, 0.2, 0.05);
    EXPECT_EQ(view().CharacterLeft->CurrentCharacter(), "portrait/rival");
}

TEST(NarrativeFile, BadDialogsAreRefusedNamingDialogAndStep) {
    struct Case {
        const char* json;
        const char* expected;  // part of the first error
    };
    // Each entry breaks one rule. Steps are counted from 0, so the misspelt field in the second
    // step is reported as step 1, and "a" and "A" collide because ids ignore letter case.
    const Case cases[] = {
        {R"({"dialogs": [{"id": "intro", "steps": [{"kind": "Dance"}]}]})",
         "dialog \"intro\" step 0: kind \"Dance\" is not one of"},
        {R"({"dialogs": [{"id": "intro", "steps": [{"Speech": ["x"]}]}]})",
         "dialog \"intro\" step 0: wants a text \"kind\""},
        {R"({"dialogs": [{"id": "a", "steps": [{"kind": "Text"}, {"kind": "Flash", "Duraton": 1}]}]})",
         "dialog \"a\" step 1: field \"Duraton\" is not a field of this step"},
        {R"({"dialogs": [{"id": "a", "steps": [{"kind": "Shake", "Duration": -1}]}]})",
         "field \"Duration\" wants a number of seconds"},
        {R"({"dialogs": [{"id": "a", "steps": [{"kind": "SlideIn", "CharacterLeftVisual": "nobody"}]}]})",
         "\"nobody\" is not a picture of the art kit"},
        {R"({"dialogs": [{"id": "a", "steps": [{"kind": "FX", "FXLeft": "fireworks"}]}]})",
         "\"fireworks\" is not an effect"},
        {R"({"dialogs": [{"id": "a", "steps": []}, {"id": "A", "steps": []}]})",
         "a second dialog with this id"},
        {R"([1, 2])", "not a JSON object with a list \"dialogs\""},
    };
    for (const Case& c : cases) {
        auto result = game::ParseNarrative(c.json);
        // One bad dialog refuses the whole text: no partial config comes back with the errors.
        EXPECT_EQ(result.config, nullptr) << c.json;
        // Must be an ASSERT, since calling front() on an empty list is undefined behaviour.
        ASSERT_FALSE(result.errors.empty()) << c.json;
        EXPECT_NE(result.errors.front().find(c.expected), std::string::npos)
            << result.errors.front();
    }
}

TEST(NarrativeFile, TheShippedDialogsLoadWithDefaultsKept) {
    test::TestRuntime rt;
    auto config = game::LoadNarrative(game::Content::SourceContentDir());
    ASSERT_NE(config->Find("INTRO"), nullptr);
    EXPECT_NE(config->Find("first_chest"), nullptr);
    auto parsed = game::ParseNarrative(R"({"dialogs": [{"id": "d", "steps": [{"kind": "FX"}]}]})");
    ASSERT_NE(parsed.config, nullptr);
    // The cast relies on the parser having built a game::FX for kind "FX". The step sets nothing
    // else, so the values checked below are the defaults of the type.
    const auto& fx = static_cast<const game::FX&>(*parsed.config->Dialogs[0].NarrativeSteps[0]);
    EXPECT_FLOAT_EQ(fx.Duration, 0.1f);
    EXPECT_FLOAT_EQ(fx.DestroyAfterSeconds, 2.f);
    EXPECT_EQ(fx.Name, "FX");
}

}  // namespace

namespace {

TEST_F(NarrativeTest, TheTapAreaTakesTapsWhileADialogShows) {
    Build(kTwoLines);
    manager().Play("intro");
    rt_.Step(2);
    // Aims at the middle of the screen. The topmost graphic there has to be "Dim", so a tap away
    // from the bubble still reaches the dialog and not what lies beneath it.
    auto hit = eng::UISystem::Raycast(eng::Screen::size() * 0.5f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->graphic->gameObject().name(), "Dim");
}

}  // namespace
