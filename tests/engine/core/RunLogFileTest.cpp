// The run's log file: the previous run's file is kept beside it, and the file stops at its size
// limit with a last line saying so.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RunLogFile.h"
#include "tests/support/TestRuntime.h"

namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RunLogFile, KeepsThePreviousRunAndStopsAtItsLimit) {
    test::TempDir dir;
    const auto path = dir.path() / "logs" / "tidebreak.log";
    eng::Log::SetConsoleEnabled(false);
    {
        eng::RunLogFile first(path);
        ASSERT_TRUE(first.IsOpen());
        eng::Log::Info("first run");
    }
    {
        eng::RunLogFile second(path, 60);
        eng::Log::Warning("second run");
        for (int i = 0; i < 10; ++i) eng::Log::Info("a line that does not fit any more");
        EXPECT_LE(second.BytesWritten(), 60u);
    }
    eng::Log::SetConsoleEnabled(true);
    EXPECT_NE(Read(eng::RunLogFile::PreviousPath(path)).find("info first run\n"),
              std::string::npos);
    const std::string now = Read(path);
    EXPECT_EQ(now.find("first run"), std::string::npos);
    EXPECT_NE(now.find("warning second run\n"), std::string::npos);
    EXPECT_NE(now.find("log reached its size limit"), std::string::npos);
    // Whole lines only: the text ends with a line break.
    EXPECT_EQ(now.back(), '\n');
}

}  // namespace
