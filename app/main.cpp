// The tidebreak executable: parses the command line, starts the engine (windowed or headless),
// opens the first scene and runs the frame loop.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLogFile.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/DataDirLock.h"
#include "game/art/AppIcon.h"
#include "game/battle/AutoplayBot.h"
#include "game/battle/BattleReport.h"
#include "game/chests/ChestClock.h"
#include "game/chests/EconomyReport.h"
#include "game/content/Content.h"
#include "game/scenes/GameScenes.h"
#include "game/services/Screenshots.h"
#include "game/services/publisher/PackagePelluxLiteAdapter.h"
#include "game/shell/ShotTable.h"

namespace {

// Turns the command line into one run of the game and an exit code. AddOptions binds the flags to
// a single AppOptions, which main then reads from top to bottom. The two listings that need no
// engine return early; the scene name and picture requests are checked next, then the data folder
// is claimed, and only after that is the Runtime built. Clock, bot and picture settings are in
// place before the first scene loads. Bad arguments and a folder in use exit with 2, while a
// failed clock change or missing pictures exit with 1.
struct AppOptions {
    bool headless = false;
    // 0 means the flag was not given, because the flag itself accepts 1 or more. Picture requests
    // may fill it in later.
    int64_t frames = 0;
    // Optional because 0 is a valid seed, so no number is free to mean "not given".
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string logFile;
    std::string scene;
    bool fullscreen = false;
    bool offscreen = false;
    // One entry for each --screenshot, still unparsed; main turns them into requests with
    // ParseScreenshot.
    std::vector<std::string> screenshotSpecs;  // PATH or PATH@FRAME
    // --- game options ---
    bool economyReport = false;
    bool autoplay = false;      // battle: a bot takes the player's seat
    int matches = 0;            // battle: end the run after N finished matches (0: no limit)
    std::string screenshots;    // battle screens: folder for the pictures of a seeded run
    bool battleReport = false;  // battle: print the balance report after the run
    bool listShots = false;     // print the files of the table of shots, then exit
    bool verbose = false;       // information lines on the console too
    std::optional<double> advanceClock;  // chest timers: minutes added to the save's clock
    double clockSpeed = 1;               // chest timers: wall seconds per game second
    // --- end game options ---
};

// A plain decimal number from `min` to `max`: no sign, so "-1" never wraps round to 2^64 - 1, and
// a number too large for the type is an error rather than a silently cut one.
CLI::Validator WholeNumber(uint64_t min, uint64_t max) {
    // CLI11 reads an empty result as "accepted" and any other text as the error message. The
    // limits are captured by value because the validator outlives this call.
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            // from_chars stops at the first character that is not a digit, so "12x" leaves `rest`
            // short of `end`. A number too big for 64 bits still consumes all its digits and is
            // reported through `ec`, so both results must be checked.
            const auto [rest, ec] = std::from_chars(text.data(), end, value);
            const bool whole = !text.empty() && text[0] != '-' && text[0] != '+' && rest == end;
            if (whole && ec == std::errc{} && value >= min && value <= max) return {};
            // The shorter message is only for a readable number below a minimum of 1: "0" for
            // --frames gets it, while "abc" or an oversized number gets the range message.
            if (whole && ec == std::errc{} && value < min && min == 1) return "must be at least 1";
            return fmt::format("must be a whole number from {} to {}, not '{}'", min, max, text);
        },
        fmt::format("{}..{}", min, max));
}

// Rejects an explicit empty argument such as --data-dir "", which main could not tell from a
// missing flag, since it tests these strings with empty().
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; },
    "not empty");

// CLI11 keeps references to the fields of `o` and writes them during parse, so `o` must stay alive
// and in place until parsing is over.
void AddOptions(CLI::App& app, AppOptions& o) {
    app.set_version_flag("--version", std::string("tidebreak ") + TIDEBREAK_VERSION);
    app.add_flag("--headless", o.headless,
                 "Run without a window or audio device, as fast as possible");
    // The upper limit matches the signed 64-bit field, so a value that passes the check also fits
    // the field.
    app.add_option("--frames", o.frames, "Stop after N frames")
        ->check(WholeNumber(1, INT64_MAX))
        ->option_text("N");
    app.add_option("--seed", o.seed, "Seed every random source so a run is reproducible")
        ->check(WholeNumber(0, UINT64_MAX))
        ->option_text("SEED");
    app.add_option("--data-dir", o.dataDir,
                   "Folder where saves live (default: per-user data folder)")
        ->check(kNotEmpty)
        ->option_text("DIR");
    app.add_flag("--verbose", o.verbose,
                 "Also print information lines on the console (by default it shows warnings and "
                 "errors; the full log is in tidebreak.log in the data folder)");
    app.add_option("--log-file", o.logFile,
                   "Write the full log to FILE instead of the data folder's tidebreak.log "
                   "(frame, level, message per line)")
        ->check(kNotEmpty)
        ->option_text("FILE");
    // Built from the scenes registered so far, so RegisterGameScenes has to run before this
    // function or the help text would list none. The separator goes before every name but the
    // first.
    std::string scenes;
    for (int i = 0; i < eng::SceneManager::SceneCount(); ++i)
        scenes += (i ? ", " : "") + eng::SceneManager::NameAt(i);
    // No validator here: main checks the name after parsing, where it can also apply the default
    // and print the list of scenes.
    app.add_option("--scene", o.scene, "Open the scene NAME first (" + scenes + ")")
        ->option_text("NAME");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    app.add_flag("--offscreen", o.offscreen,
                 "With --headless: draw into memory with the software renderer (screenshots)");
    // --- screenshots ---
    app.add_option("--screenshot", o.screenshotSpecs,
                   "Write what the screen shows as a PNG: PATH@FRAME once frame FRAME is drawn, "
                   "plain PATH after the last frame (--frames N). Repeatable. With --headless "
                   "it draws offscreen; without --frames the run ends after the last picture "
                   "(plain PATH alone: after 60 frames)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->option_text("PATH[@FRAME]");
    // --- end screenshots ---
    // --- game option flags ---
    app.add_flag(
        "--economy-report", o.economyReport,
        "Print the mean contents of every chest kind over 10,000 seeded openings, then exit");
    app.add_flag("--autoplay", o.autoplay,
                 "A bot takes the player's seat in battles: drafts, launches, continues, replays");
    // Limited to the 32-bit range because the field is an int; 0 is refused here and stays the
    // mark for "no limit".
    app.add_option("--matches", o.matches, "End the run after N finished matches")
        ->check(WholeNumber(1, INT32_MAX))
        ->option_text("N");
    app.add_option_function<std::string>(
           "--screenshots",
           [&o](const std::string& folder) {
               // Pictures need pixels and a battle that plays itself.
               o.screenshots = folder;
               o.headless = o.offscreen = o.autoplay = true;
           },
           "Play through the game headless and write a PNG of every screen in the table of shots "
           "(loading, menu tabs, popups, a battle's draft, turn, round result and match end) into "
           "DIR, then exit (implies --headless --offscreen --autoplay)")
        ->option_text("DIR");
    app.add_flag("--list-shots", o.listShots,
                 "Print the file of every entry of the table of shots, one a line, then exit");
    // --- battle report ---
    app.add_flag("--battle-report", o.battleReport,
                 "After the run, print per side launches, launch power, hit rates and what sank "
                 "the ships (use with --headless --autoplay --matches N)");
    // --- end battle report ---
    app.add_option("--advance-clock", o.advanceClock,
                   "Move the save folder's wall clock on by MINUTES (kept for later runs), as if "
                   "the device's clock were set forward; chest unlocks see the time pass")
        ->check(CLI::Range(-1.0e7, 1.0e7))
        ->option_text("MINUTES");
    app.add_option("--clock-speed", o.clockSpeed,
                   "Run the wall clock X times as fast as the game (long headless runs see chests "
                   "unlock)")
        ->check(CLI::Range(0.0, 1.0e6))
        ->option_text("X");
    // --- end game option flags ---
}

// --- screenshots ---
// "shots/a.png@120" is frame 120; a plain path (or one whose "@..." is not a frame number) is
// taken at the end.
std::optional<eng::ScreenshotRequest> ParseScreenshot(const std::string& spec) {
    // Starts as the plain form: the whole text is the path, and frame 0 stands for "after the last
    // frame".
    eng::ScreenshotRequest shot{spec, 0};
    const size_t at = spec.rfind('@');
    if (at != std::string::npos && at + 1 < spec.size() &&
        spec.find_first_not_of("0123456789", at + 1) == std::string::npos) {
        shot.path = spec.substr(0, at);
        try {
            // The text is known to be digits only, so the exception left to expect is a number too
            // large for long long.
            shot.frame = std::stoll(spec.substr(at + 1));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // "a.png@0" is refused, since 0 would otherwise turn silently into a picture at the end of
        // the run.
        if (shot.frame <= 0) return std::nullopt;
    }
    // Catches both an empty argument and one like "@5", where nothing is left in front of the
    // frame number.
    if (shot.path.empty()) return std::nullopt;
    return shot;
}
// --- end screenshots ---

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tidebreak - a naval card battler", "tidebreak"};
    AppOptions options;
    RegisterGameScenes();  // --help lists them
    AddOptions(app, options);
    try {
        // CLI11 reports --help and --version by throwing, and both types derive from ParseError.
        // Their handlers must come first, or asking for help would print an error and return 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "tidebreak: " << e.what() << "\nRun with --help for the options.\n";
        return 2;
    }

    if (options.listShots) {
        game::RegisterAllShots();
        for (const auto& shot : game::Screenshots::Table()) std::cout << shot.file << '\n';
        return 0;
    }

    if (options.economyReport) {
        eng::Log::SetConsoleMinimumLevel(eng::LogLevel::Warning);
        // Without --seed the report uses seed 1, so repeated runs draw from the same seed.
        return game::RunEconomyReport(std::cout, options.seed.value_or(1));
    }

    // The default name may be empty too; then the check below is skipped and no scene is loaded
    // before the frame loop.
    std::string scene = options.scene.empty() ? DefaultSceneName() : options.scene;
    if (!scene.empty() && !eng::SceneManager::Has(scene)) {
        std::cerr << "tidebreak: unknown scene '" << scene << "'";
        if (eng::SceneManager::SceneCount() > 0) {
            std::cerr << " (scenes:";
            for (int i = 0; i < eng::SceneManager::SceneCount(); ++i)
                std::cerr << ' ' << eng::SceneManager::NameAt(i);
            std::cerr << ')';
        }
        std::cerr << '\n';
        return 2;
    }

    // --- screenshots ---
    std::vector<eng::ScreenshotRequest> shots;
    // All requests are parsed before the folder is claimed or the engine starts, so one bad
    // argument ends the run without side effects there.
    for (const std::string& spec : options.screenshotSpecs) {
        auto shot = ParseScreenshot(spec);
        if (!shot) {
            std::cerr << "tidebreak: --screenshot wants PATH or PATH@FRAME (FRAME from 1), not '"
                      << spec << "'\n";
            return 2;
        }
        shots.push_back(*shot);
    }
    if (!shots.empty()) {
        if (options.headless) options.offscreen = true;  // pictures need pixels
        // Only a missing --frames is filled in; an explicit count is kept even if a picture asks
        // for a later frame. The run lasts until the latest request, a plain path counting as 60:
        // "a.png@30" alone gives 30 frames, adding plain "b.png" gives 60, and adding "c.png@120"
        // gives 120.
        if (options.frames == 0) {
            for (const auto& shot : shots) {
                options.frames = std::max(options.frames, shot.frame > 0 ? shot.frame : 60);
            }
        }
    }
    // --- end screenshots ---

    // One game per data folder: a second copy would write over the first one's progress.
    const std::filesystem::path dataDir = options.dataDir.empty()
                                              ? eng::Runtime::DefaultDataDir()
                                              : std::filesystem::path(options.dataDir);
    // Only the outcome HeldByAnother stops the start; with any other outcome the run goes on.
    if (const auto lock = eng::DataDirLock::Acquire(dataDir);
        lock.outcome == eng::DataDirLock::Outcome::HeldByAnother) {
        std::cerr << "tidebreak: another copy of the game is already running on the data folder "
                  << dataDir.string() << (lock.holder.empty() ? "" : " (" + lock.holder + ")")
                  << "; only one copy may use a data folder at a time\n";
        return 2;
    }

    eng::RuntimeOptions runtimeOptions;
    runtimeOptions.headless = options.headless;
    runtimeOptions.seed = options.seed;
    runtimeOptions.dataDir = dataDir;
    runtimeOptions.logFile = options.logFile;
    runtimeOptions.fullscreen = options.fullscreen;
    runtimeOptions.offscreen = options.offscreen;
    runtimeOptions.screenshots = shots;
    // The console is for people: warnings and errors. Everything goes to the log file: the data
    // folder's tidebreak.log (bounded, the previous run's kept as tidebreak.log.1) unless a file
    // is named.
    eng::Log::SetConsoleMinimumLevel(options.verbose ? eng::LogLevel::Info
                                                     : eng::LogLevel::Warning);
    // Declared before the runtime, so it is destroyed after it and still exists while the engine
    // shuts down. It stays empty when --log-file names a file, which reaches the engine through
    // runtimeOptions instead.
    std::optional<eng::RunLogFile> runLog;
    if (options.logFile.empty()) runLog.emplace(dataDir / "tidebreak.log");

    // Lives until main returns, so the game set-up, the frame loop and the reports below all run
    // while the engine exists.
    eng::Runtime runtime(runtimeOptions);
    // --- game start-up ---
    // Only a window shows the icon: other runs do not paint it.
    if (eng::Renderer::mode() == eng::RenderMode::Window)
        eng::Window::SetIcon(game::art::AppIcon());
    game::PackagePelluxLiteAdapter::Register();
    game::Content::Load();
    game::AutoplayBot::Configure({options.autoplay, options.matches});
    game::Screenshots::Configure(options.screenshots);
    // These are the pictures from the table of shots (--screenshots DIR), kept apart from the
    // single requests in `shots`; each kind has its own check after the run.
    if (game::Screenshots::Enabled()) {
        game::RegisterAllShots();
        eng::GameObject::Create("Screenshots")->AddComponent<game::ScreenshotDirector>();
    }
    if (options.battleReport) game::BattleReport::Enable();
    {
        const std::filesystem::path saves = options.dataDir.empty()
                                                ? eng::Runtime::DefaultDataDir()
                                                : std::filesystem::path(options.dataDir);
        // The clock is moved before Install is called on the same folder. Advance runs only when
        // the flag was given, and its failure ends the program before a scene is loaded.
        if (options.advanceClock && !game::ChestClock::Advance(saves, *options.advanceClock))
            return 1;
        game::ChestClock::Install(saves, options.clockSpeed);
    }
    // --- end game start-up ---
    if (!scene.empty()) eng::SceneManager::LoadSceneNow(scene);
#ifdef __EMSCRIPTEN__
    runtime.RunInBrowser();
#endif
    eng::RunSummary summary = runtime.Run(options.frames);
    int exitCode = 0;
    if (game::Screenshots::Enabled()) {
        // Pictures that were taken are listed on standard output and missing ones on standard
        // error. A missing one sets the exit code but does not return, so the summary and battle
        // report still print.
        for (const auto& shot : game::Screenshots::Table()) {
            if (game::Screenshots::Taken(shot.file))
                fmt::print("{}\n",
                           (std::filesystem::path(options.screenshots) / shot.file).string());
        }
        for (const std::string& file : game::Screenshots::Missing()) {
            fmt::print(stderr, "missing: {}\n",
                       (std::filesystem::path(options.screenshots) / file).string());
            exitCode = 1;
        }
    }
    if (options.headless) {
        fmt::print("frames {}, simulated {:.2f} s, wall {:.3f} s\n", summary.frames,
                   summary.simulatedSeconds, summary.wallSeconds);
    }
    if (options.battleReport) game::BattleReport::Print(std::cout);
    // Covers only the --screenshot requests: with 3 requested and 1 written it prints "2 of 3".
    // With none requested the comparison is 0 < 0 and nothing is reported.
    if (summary.screenshotsWritten < static_cast<int>(shots.size())) {
        std::cerr << "tidebreak: " << shots.size() - summary.screenshotsWritten << " of "
                  << shots.size() << " screenshots could not be written\n";
        return 1;
    }
    return exitCode;
}
