/*
 * Sends each log line to the console and then to the registered sinks, which include the file
 * writer and the in-memory capture defined here. The formatted calls build their text in a buffer
 * and join the plain ones in Write. Settings, sinks and reusable delivery storage sit in one
 * shared state without a lock. Both sink classes register a callback that holds their own address,
 * so they must unregister before they go away.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>

#include "engine/core/Time.h"

namespace eng {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

// What one Write hands to the sinks, kept so the next line reuses its storage. A sink that logs
// writes at the next depth.
struct Delivery {
    LogRecord record;
    std::vector<SinkEntry> sinks;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    // Indexed by nesting depth. Held by pointer, so a Delivery in use stays put when a nested
    // Write grows the list.
    std::vector<std::unique_ptr<Delivery>> deliveries;
    size_t depth = 0;
    int lastId = 0;
    bool console = true;
    LogLevel consoleMin = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // The minimum level limits the console only; sinks get lines of every level.
    if (state.console && level >= state.consoleMin) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        fmt::print(out, "[{}] {}\n", LogLevelName(level), message);
    }
    if (state.sinks.empty()) return;
    if (state.depth == state.deliveries.size()) {
        state.deliveries.push_back(std::make_unique<Delivery>());
    }
    Delivery& d = *state.deliveries[state.depth];
    // Lowers the depth on every way out, including an exception from a sink, so the next line gets
    // the right slot.
    struct Depth {
        size_t& depth;
        ~Depth() { --depth; }
    } depth{++state.depth};
    d.record.frame = Time::frameCount();
    d.record.level = level;
    d.record.message.assign(message);
    // A copy: a sink may add or remove sinks while it runs.
    d.sinks.assign(state.sinks.begin(), state.sinks.end());
    for (auto& entry : d.sinks) entry.sink(d.record);
    // Drops the copied callbacks and what they captured, but keeps the vector's capacity for the
    // next line.
    d.sinks.clear();
}

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args) {
    // Lines up to 512 characters stay in the buffer's inline storage; longer ones move to the
    // heap.
    fmt::basic_memory_buffer<char, 512> line;
    fmt::vformat_to(std::back_inserter(line), format, args);
    Write(level, std::string_view(line.data(), line.size()));
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    // Ids start at 1, so the -1 in the sink classes can mean "not registered".
    state.sinks.push_back({++state.lastId, std::move(sink)});
    return state.lastId;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](auto& e) { return e.id == id; }),
                sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}
void Log::SetConsoleMinimumLevel(LogLevel level) {
    State().consoleMin = level;
}

FileLogSink::FileLogSink(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        // No sink is registered on this path, so the callback below can count on an open file_.
        Log::Error("Cannot open log file '{}'", path);
        return;
    }
    sinkId_ = Log::AddSink([this](const LogRecord& r) {
        fmt::print(file_, "{} {} {}\n", r.frame, LogLevelName(r.level), r.message);
        // Flushed after each line, so what was logged has left the process's buffer if it ends
        // abruptly.
        std::fflush(file_);
    });
}

FileLogSink::~FileLogSink() {
    // The sink goes first, because its callback writes to file_.
    if (sinkId_ >= 0) Log::RemoveSink(sinkId_);
    if (file_) std::fclose(file_);
}

LogCapture::LogCapture() {
    sinkId_ = Log::AddSink([this](const LogRecord& r) { records_.push_back(r); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

bool LogCapture::Contains(std::string_view message) const {
    return Count(message) > 0;
}

bool LogCapture::ContainsSubstring(std::string_view fragment) const {
    return std::any_of(records_.begin(), records_.end(), [&](const LogRecord& r) {
        return r.message.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(std::string_view message) const {
    return static_cast<int>(
        std::count_if(records_.begin(), records_.end(),
                      [&](const LogRecord& r) { return r.message == message; }));
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& r : records_) {
        if (r.level == level) out.push_back(r.message);
    }
    return out;
}

}  // namespace eng
