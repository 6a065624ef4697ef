// The executable as a player starts it: bad values on the command line are refused with a clear
// message, a screenshot that cannot be written fails the run, the table of shots can be listed,
// and a second copy of the game on the same data folder is refused, also after the first copy was
// killed (it leaves no lock).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/DataDirLock.h"
#include "tests/app/RunGame.h"
#include "tests/support/TestRuntime.h"

// POSIX leaves this declaration to the program. It is passed on so that the spawned game gets the
// test's own environment.
extern char** environ;

namespace {

using apptest::RunGame;
using eng::DataDirLock;

// A file that doesn't exist yet reads as empty text, which lets the lock test poll for it without
// a separate check.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One refused flag: `args` holds the flag and its value, both of which the trace message reads by
// index, and `says` is a piece of the expected error text.
struct BadFlag {
    std::vector<std::string> args;
    std::string says;
};

TEST(CommandLine, BadValuesAreRefusedWithExitCode2) {
    // The large values sit one past the top of their range: 18446744073709551616 is 2^64,
    // 9223372036854775808 is 2^63 and 2147483648 is 2^31. Zero and negative numbers are separate
    // cases because they get different messages.
    const std::vector<BadFlag> cases = {
        {{"--seed", "-1"}, "--seed: must be a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "not '18446744073709551616'"},
        {{"--seed", "+5"}, "--seed: must be a whole number"},
        {{"--seed", "7x"}, "--seed: must be a whole number"},
        {{"--frames", "0"}, "--frames: must be at least 1"},
        {{"--frames", "-3"}, "--frames: must be a whole number from 1 to 9223372036854775807"},
        {{"--frames", "9223372036854775808"}, "--frames: must be a whole number"},
        {{"--data-dir", ""}, "--data-dir: must not be empty"},
        {{"--matches", "0"}, "--matches: must be at least 1"},
        {{"--matches", "2147483648"}, "--matches: must be a whole number from 1 to 2147483647"},
    };
    test::TempDir dir;
    for (const BadFlag& c : cases) {
        std::vector<std::string> args = {"--headless", "--data-dir", dir.path().string()};
        // The case's flags go last, so the empty --data-dir comes after a good one and must still
        // be refused.
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args[0] + " '" + c.args[1] + "'");
        const auto result = RunGame(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
}

// Counterpart of the 2^64 case above: one less still fits. Two frames let the run end by itself.
TEST(CommandLine, LargestSeedIsAccepted) {
    test::TempDir dir;
    const auto result = RunGame({"--headless", "--frames", "2", "--data-dir", dir.path().string(),
                                 "--seed", "18446744073709551615"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(CommandLine, ScreenshotThatCannotBeWrittenEndsWithExitCode1) {
    test::TempDir dir;
    const auto result =
        RunGame({"--headless", "--frames", "2", "--data-dir", dir.path().string(), "--screenshot",
                 (dir.path() / "no-such-folder" / "shot.png").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("could not be written"), std::string::npos) << result.err;
}

// Options name what they take in words, never the parser's types and ranges.
TEST(CommandLine, HelpNamesValuesInWords) {
    const auto result = RunGame({"--help"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Looks for the type names and range notation of the parser, and for the largest 64-bit
    // number, which would show a range printed in full.
    for (const char* parserText : {"INT", "UINT", "FLOAT", "TEXT", " in [", "9223372036854775807"})
        EXPECT_EQ(result.out.find(parserText), std::string::npos) << parserText << "\n"
                                                                  << result.out;
    for (const char* named : {"--frames N", "--advance-clock MINUTES", "--clock-speed X"})
        EXPECT_NE(result.out.find(named), std::string::npos) << named;
}

// scripts/screenshots checks every picture of this list after a run.
TEST(CommandLine, ListShotsPrintsEveryPictureOfTheTableOnce) {
    const auto result = RunGame({"--list-shots"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> files;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) files.push_back(line);
    for (const char* screen : {"loading.png", "menu-main.png", "menu-settings.png",
                               "settings-popup.png", "level-up-popup.png", "match-end.png"})
        EXPECT_EQ(std::count(files.begin(), files.end(), screen), 1) << screen;
    for (const std::string& file : files) {
        EXPECT_EQ(std::count(files.begin(), files.end(), file), 1) << file;
        // The length is checked first because `size() - 4` would wrap around for a shorter name;
        // it also turns down a bare ".png".
        EXPECT_TRUE(file.size() > 4 && file.substr(file.size() - 4) == ".png") << file;
    }
}

TEST(OneGamePerDataDir, SecondCopyIsRefusedAndExitsWith2) {
    test::TempDir dir;
    // The test process takes the lock itself and plays the first copy, which is why the message
    // must name the pid of getpid().
    ASSERT_EQ(DataDirLock::Acquire(dir.path()).outcome, DataDirLock::Outcome::Acquired);
    const std::vector<std::string> args = {"--headless", "--frames", "2", "--data-dir",
                                           dir.path().string()};
    const auto refused = RunGame(args);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("another copy of the game is already running on the data folder " +
                               dir.path().string() + " (pid " + std::to_string(getpid()) + ")"),
              std::string::npos)
        << refused.err;

    // The same arguments must work once the lock is free, which shows that the lock alone caused
    // the refusal.
    DataDirLock::Release();
    EXPECT_EQ(RunGame(args).exitCode, 0);
}

// Starts a real copy, waits until it holds the folder, kills it without a chance to clean up and
// expects the next run to start normally.
TEST(OneGamePerDataDir, KilledCopyLeavesNoLockBehind) {
    test::TempDir dir;
    std::string binary = TIDEBREAK_BINARY;
    std::string headless = "--headless", flag = "--data-dir", folder = dir.path().string();
    // Without --frames the copy is not told to end, so it is still there to be killed. The
    // pointers lead into the strings above, which must outlive the spawn call.
    char* argv[] = {binary.data(), headless.data(), flag.data(), folder.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);

    // Wait until the running copy has written its name into the lock it holds.
    const auto lockFile = dir.path() / DataDirLock::kFileName;
    const std::string name = "pid " + std::to_string(pid);
    // Gives up after 500 waits of 20 ms, about ten seconds. The search from position 0 accepts the
    // pid only at the very start of the file.
    for (int i = 0; i < 500 && ReadText(lockFile).rfind(name, 0) != 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The result is kept and asserted only after the kill: a failed ASSERT leaves the test at once
    // and would leave the copy running.
    const bool held =
        DataDirLock::Acquire(dir.path()).outcome == DataDirLock::Outcome::HeldByAnother;
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the killed process is really gone before the folder is tried again.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(held) << "the first copy never took the data folder";
    // Confirms that the signal ended the copy and that it hadn't exited on its own.
    ASSERT_TRUE(WIFSIGNALED(status));

    const auto next = RunGame({"--headless", "--frames", "2", "--data-dir", folder});
    EXPECT_EQ(next.exitCode, 0) << next.err;
}

}  // namespace
