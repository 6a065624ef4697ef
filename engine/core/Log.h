#pragma once
// The engine's log: three levels, any number of sinks (console, file, tests). Every record carries
// the frame number it was written in, never a wall-clock stamp, so a seeded run logs identically.
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogRecord {
    int64_t frame = 0;
    LogLevel level = LogLevel::Info;
    std::string message;
};

class Log {
  public:
    using Sink = std::function<void(const LogRecord&)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Formats as fmt::format does, into a buffer on the stack: a line logged every turn costs no
    // heap call.
    template <class A, class... Args>
    static void Info(fmt::format_string<A, Args...> format, A&& a, Args&&... args) {
        WriteFormatted(LogLevel::Info, format, fmt::make_format_args(a, args...));
    }
    template <class A, class... Args>
    static void Warning(fmt::format_string<A, Args...> format, A&& a, Args&&... args) {
        WriteFormatted(LogLevel::Warning, format, fmt::make_format_args(a, args...));
    }
    template <class A, class... Args>
    static void Error(fmt::format_string<A, Args...> format, A&& a, Args&&... args) {
        WriteFormatted(LogLevel::Error, format, fmt::make_format_args(a, args...));
    }
    static void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Console output is on by default; tests and headless benchmarks turn it off.
    static void SetConsoleEnabled(bool enabled);
    static void SetConsoleMinimumLevel(LogLevel level);
};

// Writes "frame level message" lines to a file; closes on destruction.
class FileLogSink {
  public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink();
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    bool IsOpen() const { return file_ != nullptr; }

  private:
    std::FILE* file_ = nullptr;
    int sinkId_ = -1;
};

// Collects every record while alive; tests assert on the exact messages.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& Records() const { return records_; }
    bool Contains(std::string_view message) const;
    bool ContainsSubstring(std::string_view fragment) const;
    int Count(std::string_view message) const;
    std::vector<std::string> Messages(LogLevel level) const;
    void Clear() { records_.clear(); }

  private:
    std::vector<LogRecord> records_;
    int sinkId_ = -1;
};

}  // namespace eng
