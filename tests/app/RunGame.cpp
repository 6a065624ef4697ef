/*
 * Runs the game as a child process with its output and error streams sent to two scratch files,
 * waits for it to end and reads both back. Files take any amount of output while the parent only
 * waits, where a full pipe would block the child.
 */
#include "tests/app/RunGame.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "tests/support/TestRuntime.h"

extern char** environ;

namespace apptest {
namespace {

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

RunResult RunGame(const std::vector<std::string>& args) {
    test::TempDir scratch;
    const auto outFile = scratch.path() / "out.txt";
    const auto errFile = scratch.path() / "err.txt";
    std::vector<std::string> all = {TIDEBREAK_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    // These point into the strings of `all`, which must not change from here until the spawn.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    RunResult result;
    pid_t pid = 0;
    // If the spawn fails, exitCode stays -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A death by signal is reported the shell's way: SIGKILL, 9, gives 137.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = Slurp(outFile);
    result.err = Slurp(errFile);
    return result;
}

}  // namespace apptest
