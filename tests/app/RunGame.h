#pragma once
// Runs the game's executable with arguments and collects its exit code and output.
#include <string>
#include <vector>

namespace apptest {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

RunResult RunGame(const std::vector<std::string>& args);

}  // namespace apptest
