/*
 * Keeps typed key/value preferences in SQLite, with new writes held in a map until a commit.
 * Setters touch only that map; reads look there first and then in the database, so a value is
 * visible at once. EndFrame and Flush write the whole map as one transaction, and a failed attempt
 * leaves it intact for a later one. Open decides whether the single current store works on its
 * file, on memory only, or on memory while it waits for the file to become usable.
 */
#include "engine/store/PreferencesStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/compat/Numbers.h"
#include "engine/store/MoveAside.h"
#include "engine/store/StoreFile.h"

namespace eng {
namespace {

// Shared by every store instance. Commit calls it after a transaction has gone into the file;
// commits to memory and the late attach to a file do not call it.
void (*g_commitListener)() = nullptr;

using store::Connection;
using store::Kind;
using store::Probe;
using Verdict = Probe::Verdict;

// A stored value as it sits in a row: its kind and either a number or a text.
struct Stored {
    // Says how to read the other two fields: an integer and a float both use `number`, the float
    // as its raw bits, and a text uses `text`.
    int kind = store::kInt;
    std::optional<int64_t> number;
    std::optional<std::string> text;
};

// Resets a statement when the scope ends so no read stays open between calls (an open read would
// hold back checkpoints).
struct ResetOnExit {
    // SQLite's reset reports the last step's error again, here as an exception, and one escaping a
    // destructor would end the process.
    SQLite::Statement& statement;
    ~ResetOnExit() {
        try {
            statement.reset();
        } catch (const SQLite::Exception&) {
            // The step already reported the error.
        }
    }
};

// While the disk refuses writes, retries back off from every frame to about once a second.
constexpr int kMaxRetryDelayFrames = 64;

}  // namespace

// Holds the pending writes, the connection and the retry state. What conn_ means depends on mode_:
// the database file itself in Mode::File, otherwise a memory database that takes the commits
// instead.
class PreferencesStore::Impl {
  public:
    using ValueKind = PreferencesStore::ValueKind;

    Impl(std::unique_ptr<Connection> connection, std::filesystem::path file, Mode mode)
        : conn_(std::move(connection)), file_(std::move(file)), mode_(mode) {}

    ~Impl() {
        // Closing without Close() (process exit): try to keep the writes, but do not log, since
        // the log may already be gone.
        if (mode_ == Mode::File && HasPending()) {
            try {
                WritePending(*conn_);
            } catch (const SQLite::Exception&) {
            }
        }
    }

    // A missing key, another kind or a number outside int gives the default. A stored float is not
    // converted, and 3000000000 yields the default instead of a wrapped value.
    int GetInt(std::string_view key, int defaultValue) {
        const auto v = Lookup(key);
        if (!v || v->kind != store::kInt || !v->number) return defaultValue;
        if (*v->number < std::numeric_limits<int>::min() ||
            *v->number > std::numeric_limits<int>::max()) {
            return defaultValue;
        }
        return static_cast<int>(*v->number);
    }

    // Floats are stored as their 32-bit pattern, so 1.0f sits in the row as 1065353216 and is
    // turned back bit for bit. An integer row is accepted too and converted by value: 7 reads as
    // 7.0f.
    float GetFloat(std::string_view key, float defaultValue) {
        const auto v = Lookup(key);
        if (!v || !v->number) return defaultValue;
        const int64_t n = *v->number;
        if (v->kind == store::kFloat && n >= 0 && n <= std::numeric_limits<uint32_t>::max()) {
            return BitCast<float>(static_cast<uint32_t>(n));
        }
        if (v->kind == store::kInt && n >= std::numeric_limits<int>::min() &&
            n <= std::numeric_limits<int>::max()) {
            return static_cast<float>(static_cast<int>(n));
        }
        return defaultValue;
    }

    std::string GetString(std::string_view key, std::string_view defaultValue) {
        const auto v = Lookup(key);
        if (!v || v->kind != store::kText || !v->text) return std::string(defaultValue);
        return *v->text;
    }

    // Applies the same range and type checks as the getters. A row whose value does not fit its
    // declared kind is Other, not Missing, so a caller can tell it from an absent key.
    ValueKind KindOf(std::string_view key) {
        const auto v = Lookup(key);
        if (!v) return ValueKind::Missing;
        switch (v->kind) {
            case store::kInt:
                return v->number && *v->number >= std::numeric_limits<int>::min() &&
                               *v->number <= std::numeric_limits<int>::max()
                           ? ValueKind::Integer
                           : ValueKind::Other;
            case store::kFloat:
                return v->number && *v->number >= 0 &&
                               *v->number <= std::numeric_limits<uint32_t>::max()
                           ? ValueKind::Float
                           : ValueKind::Other;
            case store::kText:
                return v->text ? ValueKind::Text : ValueKind::Other;
            default:
                return ValueKind::Other;
        }
    }

    bool HasKey(std::string_view key) {
        // A pending deletion is an entry without a value, so it answers false here even though the
        // row is still in the database.
        if (auto it = pending_.find(key); it != pending_.end()) return it->second.has_value();
        if (clearAll_) return false;
        try {
            ResetOnExit reset{conn_->has};
            conn_->has.reset();
            BindKey(conn_->has, key);
            return conn_->has.executeStep();
        } catch (const SQLite::Exception& e) {
            ReportRead(key, e);
            return false;
        }
    }

    // The last write to a key replaces earlier ones, so a value changed many times in a frame
    // costs one row at commit.
    void Write(std::string_view key, Stored value) {
        pending_.insert_or_assign(std::string(key), std::move(value));
    }
    void DeleteKey(std::string_view key) {
        pending_.insert_or_assign(std::string(key), std::nullopt);
    }
    void DeleteAll() {
        // Earlier writes are dropped, later ones collect in the emptied map. Set a, DeleteAll, set
        // b therefore leaves only b after the commit.
        pending_.clear();
        clearAll_ = true;
    }

    // Commits every pending write as one transaction. On a refusing disk they stay pending and
    // the commit is retried at later frame ends (at once when `now`).
    bool Commit(bool now) {
        if (mode_ == Mode::Memory) return CommitToMemory();
        if (mode_ == Mode::WaitingForFile) {
            // The writes go into the memory copy first because TryAttach copies that database's
            // rows to the file and does not look at pending_.
            CommitToMemory();
            return DueForRetry(now) && TryAttach();
        }
        // With nothing to write this succeeds without touching the disk, even while earlier saves
        // were failing.
        if (!HasPending()) return true;
        if (!DueForRetry(now)) return false;
        try {
            WritePending(*conn_);
            // Clearing comes after the transaction succeeded; if WritePending throws, the map
            // still holds everything for the next attempt. The listener runs last, when the store
            // already counts as saved.
            ClearPending();
            SavingWorks();
            if (g_commitListener) g_commitListener();
            return true;
        } catch (const SQLite::Exception& e) {
            SavingFails(e.what());
            return false;
        }
    }

    void Flush() {
        // Passing true skips the retry delay. The mode is tested after the commit because that
        // commit may just have attached a waiting store to its file, which then needs the
        // checkpoint as well.
        if (!Commit(true) || mode_ != Mode::File) return;
        // Frame commits reach the write-ahead log without a sync; a full checkpoint syncs the log,
        // copies it into the database file and syncs that too.
        try {
            SQLite::Statement checkpoint(conn_->db, "PRAGMA wal_checkpoint(FULL)");
            if (checkpoint.executeStep() && checkpoint.getColumn(0).getInt() != 0) {
                Log::Warning(fmt::format(
                    "[PreferencesStore] another connection holds {}; the flush is not complete",
                    Where()));
            }
        } catch (const SQLite::Exception& e) {
            Log::Error(fmt::format("[PreferencesStore] could not flush {}: {}", Where(), e.what()));
        }
    }

    // The result can be ignored because a failed commit keeps its writes and sets its own retry
    // delay.
    void EndFrame() { Commit(false); }

    const std::filesystem::path& path() const {
        static const std::filesystem::path kNone;
        return mode_ == Mode::Memory ? kNone : file_;
    }
    Mode mode() const { return mode_; }
    bool hasUnsavedWrites() const {
        // A waiting store counts as unsaved even with an empty map, since its rows exist only in
        // memory. Mode::Memory answers false because it has no file to catch up with.
        return mode_ == Mode::WaitingForFile || (mode_ == Mode::File && HasPending());
    }

    // The store was opened without its file: say so once (the caller's message) and retry.
    void StartWaiting(const std::string& message) {
        // Setting this first keeps SavingFails from logging a second error and lets SavingWorks
        // announce the recovery. The frame counter is still 0, so the first frame end already
        // tries the file.
        failing_ = true;
        Log::Error(message);
    }

  private:
    // Looks in three layers, newest first: a pending write or deletion, then a pending DeleteAll,
    // then the row itself. A read error is logged and treated as a missing key, so getters fall
    // back to their default.
    std::optional<Stored> Lookup(std::string_view key) {
        if (auto it = pending_.find(key); it != pending_.end()) return it->second;
        // The old rows stay in the database until the commit, so they must be hidden here.
        if (clearAll_) return std::nullopt;
        try {
            SQLite::Statement& get = conn_->get;
            ResetOnExit reset{get};
            // SQLite refuses to bind a parameter on a statement that has been stepped and not
            // reset.
            get.reset();
            BindKey(get, key);
            if (!get.executeStep()) return std::nullopt;
            Stored v;
            v.kind = get.getColumn(0).getInt();
            SQLite::Column value = get.getColumn(1);
            // A value of any other column type leaves both fields empty, which the getters and
            // KindOf treat as unusable.
            if (value.isInteger()) v.number = value.getInt64();
            if (value.isText()) v.text = value.getString();
            return v;
        } catch (const SQLite::Exception& e) {
            ReportRead(key, e);
            return std::nullopt;
        }
    }

    bool HasPending() const { return clearAll_ || !pending_.empty(); }
    void ClearPending() {
        pending_.clear();
        clearAll_ = false;
    }

    // Takes the connection to write to and leaves pending_ alone; callers clear it after success.
    // Any SQLite error is passed on once the transaction has been undone, so the target holds
    // either all the pending changes or none.
    void WritePending(Connection& c) {
        if (!HasPending()) return;
        try {
            c.begin.reset();
            c.begin.exec();
            // This has to run before the loop: the map holds only what was written after
            // DeleteAll, and clearing later would remove those rows again.
            if (clearAll_) {
                c.removeAll.reset();
                c.removeAll.exec();
            }
            for (const auto& [key, value] : pending_) {
                if (!value) {
                    c.remove.reset();
                    c.remove.bind(1, key);
                    c.remove.exec();
                    continue;
                }
                c.set.reset();
                c.set.bind(1, key);
                c.set.bind(2, value->kind);
                // Text and numbers share the third parameter, and the kind bound above tells a
                // later read which one to expect.
                if (value->text) {
                    c.set.bind(3, *value->text);
                } else {
                    c.set.bind(3, value->number.value_or(0));
                }
                c.set.exec();
            }
            c.commit.reset();
            c.commit.exec();
        } catch (const SQLite::Exception&) {
            // Nothing of this attempt stays in the file; the writes stay pending.
            if (c.InTransaction()) {
                // SQLite rolls back by itself after some errors, such as a full disk, so this runs
                // only if the transaction is still open. The C call returns a code instead of
                // throwing, which lets the original exception continue.
                sqlite3_exec(c.db.getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
            }
            throw;
        }
    }

    // Serves both the memory-only and the waiting store, whose conn_ is a memory database in
    // either case.
    bool CommitToMemory() {
        try {
            WritePending(*conn_);
            ClearPending();
            return true;
        } catch (const SQLite::Exception& e) {
            // Memory only fails when memory runs out; keep the writes and say so once.
            SavingFails(e.what());
            return false;
        }
    }

    // Opens the file the store is waiting for and writes everything held in memory into it.
    bool TryAttach() {
        std::error_code ec;  // the folder itself may not have fitted on the disk at start-up
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        Probe probe = store::ProbeFile(file_.string());
        // Trying again would not make such a file usable, so the store gives up on it for good.
        // Switching to Mode::Memory stops further attempts and keeps the file from being written,
        // while the rows in conn_ stay readable.
        if (probe.verdict == Verdict::Bad || probe.verdict == Verdict::Newer) {
            mode_ = Mode::Memory;
            Log::Error(fmt::format(
                "[PreferencesStore] {} appeared but is not a store this build can use ({}); "
                "progress of this run will not be saved",
                file_.string(), probe.reason));
            return false;
        }
        // The file still cannot be reached, so the mode stays WaitingForFile and the next attempt
        // comes after a longer pause.
        if (probe.verdict == Verdict::Failed) {
            Backoff();
            return false;
        }
        try {
            auto fileConnection =
                store::SetUp(std::move(*probe.db), probe.verdict == Verdict::Fresh, file_);
            store::CopyAllRows(*conn_, *fileConnection);
            // The memory copy is replaced only after all its rows are in the file. If SetUp or the
            // copy throws, conn_ is unchanged and nothing held in memory is lost.
            conn_ = std::move(fileConnection);
            mode_ = Mode::File;
            SavingWorks();
            return true;
        } catch (const SQLite::Exception&) {
            Backoff();
            return false;
        }
    }

    // Each call while saving fails uses up one frame of the delay, so it should be asked once per
    // commit attempt. With a delay of 2, two calls return false and the third lets the attempt
    // through.
    bool DueForRetry(bool now) {
        if (now || !failing_) return true;
        if (framesUntilRetry_ > 0) {
            --framesUntilRetry_;
            return false;
        }
        return true;
    }
    void Backoff() {
        // Uses the current delay and doubles the next one: successive failures wait 1, 2, 4, 8,
        // 16, 32 and then 64 frames, staying at 64.
        framesUntilRetry_ = retryDelay_;
        retryDelay_ = std::min(retryDelay_ * 2, kMaxRetryDelayFrames);
    }

    void SavingFails(const char* reason) {
        // Only the first failure in a row is logged; otherwise a full disk would fill the log with
        // the same line.
        if (!failing_) {
            Log::Error(fmt::format(
                "[PreferencesStore] saving to {} fails ({}); progress is kept in memory and "
                "saved as soon as the disk takes it",
                Where(), reason));
        }
        failing_ = true;
        Backoff();
    }
    void SavingWorks() {
        if (failing_)
            Log::Info(fmt::format("[PreferencesStore] saving to {} works again", Where()));
        // Putting the delay back to 1 makes the next outage start again with quick retries.
        failing_ = false;
        framesUntilRetry_ = 0;
        retryDelay_ = 1;
    }

    void BindKey(SQLite::Statement& statement, std::string_view key) {
        // The statement takes a std::string, and assigning to this member reuses its buffer across
        // reads instead of building a new string each time.
        key_.assign(key);
        statement.bind(1, key_);
    }

    std::string Where() const {
        return mode_ == Mode::Memory ? std::string("the in-memory store") : file_.string();
    }

    void ReportRead(std::string_view key, const SQLite::Exception& e) {
        Log::Error(fmt::format("[PreferencesStore] could not read \"{}\" from {}: {}", key, Where(),
                               e.what()));
    }

    std::unique_ptr<Connection> conn_;  // the file (Mode::File) or the in-memory copy
    std::filesystem::path file_;
    // Changes only in TryAttach, from WaitingForFile to either File or Memory.
    Mode mode_;
    // Writes not yet in conn_: a key maps to its new value, or to nothing when deleted.
    std::map<std::string, std::optional<Stored>, std::less<>> pending_;
    bool clearAll_ = false;  // DeleteAll() since the last commit
    // Set while saving does not work; it turns on the retry delay and keeps the log to one message
    // per outage.
    bool failing_ = false;
    int framesUntilRetry_ = 0;
    // The length of the next pause, while framesUntilRetry_ counts down the present one.
    int retryDelay_ = 1;
    std::string key_;
};

namespace {

// A function-local static is built on first use, so the order of static initialisation does not
// matter. A store still open at process exit is destroyed with it, which runs Impl's last attempt
// to write.
std::unique_ptr<PreferencesStore>& Current() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

// Goes up when a store is opened or closed, so a caller can compare numbers to notice that the
// store was replaced. The store that Get creates on demand does not change it.
uint64_t generation = 0;

void ReplaceCurrent(std::unique_ptr<PreferencesStore::Impl> impl) {
    Current() = std::make_unique<PreferencesStore>(std::move(impl));
}

// Without a connection the store starts empty; a snapshot's connection passed in brings its rows
// along.
std::unique_ptr<PreferencesStore::Impl> InMemory(std::unique_ptr<Connection> connection = {}) {
    if (!connection) connection = store::MakeInMemory();
    return std::make_unique<PreferencesStore::Impl>(std::move(connection), std::filesystem::path{},
                                                    PreferencesStore::Mode::Memory);
}

bool RunInMemory(const std::string& message, std::unique_ptr<Connection> connection = {}) {
    Log::Error(message);
    ReplaceCurrent(InMemory(std::move(connection)));
    // The false is what Open hands to its own caller: the store is usable but is not working on
    // its file.
    return false;
}

bool IsEmptyOrMissing(const std::filesystem::path& file) {
    std::error_code ec;
    // The link itself is examined, so a dangling link is neither missing nor an empty regular file
    // and gives false.
    const auto status = std::filesystem::symlink_status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return true;
    return std::filesystem::is_regular_file(status) && std::filesystem::file_size(file, ec) == 0 &&
           !ec;
}

std::string NewerSaveMessage(const std::filesystem::path& file, const std::string& reason) {
    return fmt::format(
        "[PreferencesStore] {} is a save from a newer version of the game ({}); it is left "
        "untouched and this run plays on an in-memory store whose progress will not be saved",
        file.string(), reason);
}

// A place that cannot be written: use what it holds, write nothing.
bool OpenReadOnly(const std::filesystem::path& file) {
    if (IsEmptyOrMissing(file)) {
        return RunInMemory(fmt::format(
            "[PreferencesStore] {} cannot be written (read-only); progress will not be saved",
            file.string()));
    }
    store::Snapshot snapshot = store::ReadSnapshot(file);
    if (snapshot.verdict == Verdict::Newer) {
        return RunInMemory(NewerSaveMessage(file, snapshot.reason));
    }
    // No memory copy means that the file could not be read, so the run starts empty and the file
    // is left as it is.
    if (!snapshot.memory) {
        return RunInMemory(fmt::format(
            "[PreferencesStore] {} cannot be written (read-only) and cannot be read ({}); "
            "running on an in-memory store, progress will not be saved",
            file.string(), snapshot.reason));
    }
    return RunInMemory(fmt::format("[PreferencesStore] {} cannot be written (read-only): the saved "
                                   "progress is shown, but progress will not be saved",
                                   file.string()),
                       std::move(snapshot.memory));
}

// The file cannot be reached now (full disk, I/O error): keep what it holds in memory and retry.
bool WaitForFile(const std::filesystem::path& file, const std::string& reason) {
    std::unique_ptr<Connection> base;
    // There is nothing to lose in an absent or empty file, so waiting can start from an empty
    // memory database.
    if (IsEmptyOrMissing(file)) {
        base = store::MakeInMemory();
    } else {
        store::Snapshot snapshot = store::ReadSnapshot(file);
        if (snapshot.verdict == Verdict::Newer) {
            // Waiting would end in writing to the file, which must not happen to a newer save.
            return RunInMemory(NewerSaveMessage(file, snapshot.reason));
        }
        if (!snapshot.memory || snapshot.verdict != Verdict::Ready) {
            // Writing over a file we could not read would lose what it holds.
            return RunInMemory(
                fmt::format("[PreferencesStore] cannot open {}: {}; running on an in-memory store",
                            file.string(), reason));
        }
        base = std::move(snapshot.memory);
    }
    auto impl = std::make_unique<PreferencesStore::Impl>(std::move(base), file,
                                                         PreferencesStore::Mode::WaitingForFile);
    impl->StartWaiting(fmt::format(
        "[PreferencesStore] cannot open {} ({}); progress is kept in memory and saved as soon "
        "as the disk takes it",
        file.string(), reason));
    ReplaceCurrent(std::move(impl));
    return false;
}

}  // namespace

PreferencesStore& PreferencesStore::Get() {
    // Callers get a store even before Open, but one whose writes stay in memory. The returned
    // reference ends with that store, so it must not be kept across Open, OpenInMemory or Close.
    if (!Current()) ReplaceCurrent(InMemory());
    return *Current();
}

uint64_t PreferencesStore::Generation() {
    return generation;
}

// Returns true only when the store works directly on its file. Every other path still installs a
// usable store and returns false, so callers may read and write either way.
bool PreferencesStore::Open(const std::filesystem::path& file) {
    ++generation;
    if (Current()) {
        // The old store is saved and closed before the new path is examined, because both may be
        // the same file and a connection left open would get in the way of moving it.
        Current()->Flush();
        Current().reset();
    }
    std::error_code ec;
    // An error is not handled here; the checks below meet the missing folder and choose the
    // fallback.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    // A newer save is recognised from its header before anything opens it.
    if (auto version = store::HeaderLayoutVersion(file); version && *version > kSchemaVersion) {
        return RunInMemory(NewerSaveMessage(
            file, fmt::format("layout version {}, this build reads up to version {}", *version,
                              kSchemaVersion)));
    }
    // This comes before the probe so that a read-only place takes the path that only reads.
    if (!store::PlaceWritable(file)) return OpenReadOnly(file);

    Probe probe = store::ProbeFile(file.string());
    if (probe.verdict == Verdict::Newer) {
        probe.db.reset();
        return RunInMemory(NewerSaveMessage(file, probe.reason));
    }
    if (probe.verdict == Verdict::Bad) {
        probe.db.reset();  // close before moving, so nothing is written behind the move
        MoveAsideResult moved = MoveAside(file, WallClock::NowUtcSeconds());
        if (!moved.moved) {
            return RunInMemory(
                fmt::format("[PreferencesStore] {} is not a readable store ({}) and could not be "
                            "moved aside: {}; running on an in-memory store",
                            file.string(), probe.reason, moved.error));
        }
        Log::Error(fmt::format(
            "[PreferencesStore] {} is not a readable store ({}); moved it to {} and started "
            "with an empty store",
            file.string(), probe.reason, moved.target.string()));
        // After the move the path should be empty, so Fresh is expected, and Failed goes on to the
        // waiting path below. Any other verdict means a file has appeared there again, and it is
        // not moved a second time.
        probe = store::ProbeFile(file.string());
        if (probe.verdict != Verdict::Fresh && probe.verdict != Verdict::Failed) {
            return RunInMemory(fmt::format(
                "[PreferencesStore] cannot create a new store at {}: the file came back; running "
                "on an in-memory store",
                file.string()));
        }
    }
    if (probe.verdict == Verdict::Failed) {
        // The probe's connection is closed first, since WaitForFile reads the same file through a
        // snapshot of its own.
        probe.db.reset();
        return WaitForFile(file, probe.reason);
    }
    // Only Fresh and Ready get this far. If SetUp throws, ReplaceCurrent has not run, so
    // WaitForFile can install its own store.
    try {
        ReplaceCurrent(std::make_unique<Impl>(
            store::SetUp(std::move(*probe.db), probe.verdict == Verdict::Fresh, file), file,
            Mode::File));
    } catch (const SQLite::Exception& e) {
        // Setting up a new file needs the disk; a full one is waited for.
        return WaitForFile(file, e.what());
    }
    return true;
}

void PreferencesStore::OpenInMemory() {
    ++generation;
    if (Current()) Current()->Flush();
    ReplaceCurrent(InMemory());
}

// Does nothing without a store. Afterwards Get would create an empty memory store, so values read
// after Close are defaults.
void PreferencesStore::Close() {
    if (!Current()) return;
    ++generation;
    Current()->Flush();
    // Flush reports no result, so this is how a refused final save is noticed.
    if (Current()->hasUnsavedWrites()) {
        Log::Error(fmt::format(
            "[PreferencesStore] the disk still refuses {}: the progress since saving last worked "
            "is lost",
            Current()->path().string()));
    }
    Current().reset();
}

PreferencesStore::PreferencesStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferencesStore::~PreferencesStore() = default;

int PreferencesStore::GetInt(std::string_view key, int defaultValue) {
    return impl_->GetInt(key, defaultValue);
}
void PreferencesStore::SetInt(std::string_view key, int value) {
    impl_->Write(key, {store::kInt, value, std::nullopt});
}
float PreferencesStore::GetFloat(std::string_view key, float defaultValue) {
    return impl_->GetFloat(key, defaultValue);
}
void PreferencesStore::SetFloat(std::string_view key, float value) {
    // Going through uint32_t keeps the number non-negative, as GetFloat requires: -2.0f has the
    // bits 0xC0000000 and is stored as 3221225472. Copying bits also preserves values that a
    // decimal text might round.
    const auto bits = static_cast<int64_t>(BitCast<uint32_t>(value));
    impl_->Write(key, {store::kFloat, bits, std::nullopt});
}
std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) {
    return impl_->GetString(key, defaultValue);
}
void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    impl_->Write(key, {store::kText, std::nullopt, std::string(value)});
}
bool PreferencesStore::HasKey(std::string_view key) {
    return impl_->HasKey(key);
}
PreferencesStore::ValueKind PreferencesStore::KindOf(std::string_view key) {
    return impl_->KindOf(key);
}
void PreferencesStore::DeleteKey(std::string_view key) {
    impl_->DeleteKey(key);
}
void PreferencesStore::DeleteAll() {
    impl_->DeleteAll();
}
// Passing null removes the listener.
void PreferencesStore::SetCommitListener(void (*listener)()) {
    g_commitListener = listener;
}

void PreferencesStore::Flush() {
    if (holds_ > 0) {
        // The request is remembered rather than dropped, and the matching ReleaseCommits carries
        // it out.
        flushWanted_ = true;
        return;
    }
    impl_->Flush();
}
void PreferencesStore::EndFrame() {
    // While held, no frame commit runs, so a group of related writes cannot be split between two
    // transactions.
    if (holds_ > 0) return;
    impl_->EndFrame();
}
void PreferencesStore::HoldCommits() {
    ++holds_;
}
void PreferencesStore::ReleaseCommits() {
    // Holds nest. After two HoldCommits and a Flush, the first release goes from 2 to 1 and
    // returns, and the second reaches 0 and flushes. A release without a hold is ignored, so the
    // count never goes below zero.
    if (holds_ == 0 || --holds_ > 0) return;
    // Without a flush asked for, the writes wait for the frame's own commit as usual.
    if (std::exchange(flushWanted_, false)) impl_->Flush();
}
const std::filesystem::path& PreferencesStore::path() const {
    return impl_->path();
}
bool PreferencesStore::inMemory() const {
    return impl_->mode() == Mode::Memory;
}
PreferencesStore::Mode PreferencesStore::mode() const {
    return impl_->mode();
}
bool PreferencesStore::hasUnsavedWrites() const {
    return impl_->hasUnsavedWrites();
}

}  // namespace eng
