/*
 * Sets the previous log aside, opens a new file and registers a sink that formats each record and
 * passes it to WriteLine. WriteLine flushes every line and counts its bytes until the limit closes
 * the log for good.
 */
#include "engine/core/RunLogFile.h"

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

std::filesystem::path RunLogFile::PreviousPath(const std::filesystem::path& path) {
    return std::filesystem::path(path.string() + ".1");
}

RunLogFile::RunLogFile(const std::filesystem::path& path, uint64_t maxBytes) : maxBytes_(maxBytes) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::rename(path, PreviousPath(path), ec);
        if (ec) std::filesystem::remove(path, ec);
    }
    file_ = std::fopen(path.string().c_str(), "w");
    if (!file_) {
        Log::Warning("Cannot write the log file '{}'", path.string());
        return;
    }
    sinkId_ = Log::AddSink([this](const LogRecord& r) {
        fmt::basic_memory_buffer<char, 512> line;
        fmt::format_to(std::back_inserter(line), "{} {} {}\n", r.frame, LogLevelName(r.level),
                       r.message);
        WriteLine(std::string_view(line.data(), line.size()));
    });
}

RunLogFile::~RunLogFile() {
    // The sink goes first because it captures this and writes through file_, which must still be
    // open.
    if (sinkId_ >= 0) Log::RemoveSink(sinkId_);
    if (file_) std::fclose(file_);
}

void RunLogFile::WriteLine(std::string_view line) {
    if (!file_ || full_) return;
    // Tested before writing, so a line that doesn't fit is left out whole: at 90 of 100 bytes, a
    // 20-byte line ends the log. The closing note goes beyond the limit and isn't counted.
    if (written_ + line.size() > maxBytes_) {
        full_ = true;
        const std::string last = "log reached its size limit; later lines are not kept\n";
        std::fwrite(last.data(), 1, last.size(), file_);
        std::fflush(file_);
        return;
    }
    // One write per whole line, so nothing else can land in the middle of it.
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
    written_ += line.size();
}

}  // namespace eng
