// The analytics file takes whole lines only: a torn last line from an interrupted run is cut off
// at the next start, and a line the disk cuts short is taken back and written later.
#include "engine/services/JsonLinesFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TestRuntime.h"

namespace {

using eng::JsonLinesFile;
using eng::LogCapture;
using eng::LogLevel;

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(JsonLinesFile, TornLastLineIsCutOffAtStartAndNeverMergedInto) {
    struct Case {
        const char* name;
        std::string before;
        std::string kept;
        bool torn;
    };
    const std::string whole = "{\"frame\":1}\n{\"frame\":2}\n";
    const std::vector<Case> cases = {
        {"torn after whole lines", whole + "{\"frame\":3,\"ev", whole, true},
        {"only a torn line", "{\"frame\":1,", "", true},
        {"torn line longer than a read block", whole + std::string(9000, 'x'), whole, true},
        {"whole lines only", whole, whole, false},
        {"empty file", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir.path() / "analytics.jsonl";
        Write(file, c.before);
        LogCapture log;
        {
            JsonLinesFile lines(file);
            lines.Append("{\"frame\":9}");
        }
        EXPECT_EQ(Read(file), c.kept + "{\"frame\":9}\n");
        EXPECT_EQ(log.Messages(LogLevel::Warning).size(), c.torn ? 1u : 0u);
        EXPECT_EQ(log.ContainsSubstring("torn last line"), c.torn);
    }
}

// A file-size limit is a disk that fills after a given number of bytes: a write that crosses it
// goes in partly and then fails.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { Lift(); }
    void Lift() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit saved_{};
    sighandler_t previousHandler_ = SIG_DFL;
};

TEST(JsonLinesFile, LineTheDiskCutsShortIsTakenBackAndWrittenOnceThereIsRoom) {
    test::TempDir dir;
    const auto file = dir.path() / "analytics.jsonl";
    LogCapture log;
    JsonLinesFile lines(file);
    lines.Append("{\"n\":1}");
    const size_t full = Read(file).size() + 10;  // room for a part of the next line only
    {
        FileSizeLimit limit(full);
        lines.Append("{\"n\":2,\"padding\":\"" + std::string(40, 'p') + "\"}");
        lines.Append("{\"n\":3}");
        EXPECT_EQ(Read(file), "{\"n\":1}\n") << "no part of a line stays in the file";
        EXPECT_EQ(lines.waiting(), 2u);
        limit.Lift();
        lines.Append("{\"n\":4}");
    }
    EXPECT_EQ(lines.waiting(), 0u);
    EXPECT_EQ(Read(file), "{\"n\":1}\n{\"n\":2,\"padding\":\"" + std::string(40, 'p') +
                              "\"}\n{\"n\":3}\n{\"n\":4}\n");
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u) << "said once";
    EXPECT_TRUE(log.ContainsSubstring("are written to"));
}

}  // namespace
