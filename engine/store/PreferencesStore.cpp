#include "engine/store/PreferencesStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/MoveAside.h"

namespace eng {
namespace {

// How a value was written; stored next to it so a read can tell the types apart.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

// Another process holding the file (a second copy of the game) must not stall a frame for long.
constexpr int kBusyTimeoutMs = 100;

constexpr const char* kCreateSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

bool IsDamageError(const SQLite::Exception& e) {
    const int code = e.getErrorCode() & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
}

// The check's findings span many lines; a log record is one line.
std::string OneLine(std::string text) {
    constexpr size_t kMaxLength = 160;
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
    return text;
}

// Never checkpoint a file we are about to move aside: that would rewrite it.
void SetCheckpointOnClose(SQLite::Database& db, bool enabled) {
    sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

struct Probe {
    enum class Verdict { Ready, Fresh, Bad, Failed };
    Verdict verdict = Verdict::Failed;
    std::optional<SQLite::Database> db;
    std::string reason;
};

// Reads a file without changing it and decides whether it is one of our stores, an empty file
// to set up, a bad file to move aside, or a file we cannot reach at all.
Probe ProbeFile(const std::string& file) {
    using Verdict = Probe::Verdict;
    Probe probe;
    try {
        probe.db.emplace(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs);
    } catch (const SQLite::Exception& e) {
        probe.verdict = IsDamageError(e) ? Verdict::Bad : Verdict::Failed;
        probe.reason = e.what();
        return probe;
    }
    SQLite::Database& db = *probe.db;
    SetCheckpointOnClose(db, false);
    try {
        {
            SQLite::Statement check(db, "PRAGMA quick_check");
            if (check.executeStep()) {
                std::string first = check.getColumn(0).getString();
                if (first != "ok") {
                    probe.verdict = Verdict::Bad;
                    probe.reason = "damaged: " + OneLine(first);
                    return probe;
                }
            }
        }
        const int version = db.execAndGet("PRAGMA user_version").getInt();
        const int objects = db.execAndGet("SELECT count(*) FROM sqlite_master").getInt();
        if (version == 0 && objects == 0) {
            probe.verdict = Verdict::Fresh;
            return probe;
        }
        if (version != PreferencesStore::kSchemaVersion) {
            probe.verdict = Verdict::Bad;
            probe.reason = fmt::format("layout version {}, this build reads version {}", version,
                                       PreferencesStore::kSchemaVersion);
            return probe;
        }
        std::string columns;
        SQLite::Statement info(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
        while (info.executeStep()) columns += info.getColumn(0).getString() + ",";
        if (columns != "key,kind,value,") {
            probe.verdict = Verdict::Bad;
            probe.reason = "no table of preferences in the expected layout";
            return probe;
        }
        probe.verdict = Verdict::Ready;
    } catch (const SQLite::Exception& e) {
        probe.verdict = IsDamageError(e) ? Verdict::Bad : Verdict::Failed;
        probe.reason = e.what();
    }
    return probe;
}

// Resets a statement when the scope ends so no read stays open between calls (an open read would
// hold back checkpoints).
struct ResetOnExit {
    SQLite::Statement& statement;
    ~ResetOnExit() {
        try {
            statement.reset();
        } catch (const SQLite::Exception&) {
            // The step already reported the error.
        }
    }
};

}  // namespace

class PreferencesStore::Impl {
  public:
    // `db` is set up (schema present, journal configured); `file` is empty for an in-memory store.
    Impl(SQLite::Database db, std::filesystem::path file)
        : db_(std::move(db)), path_(std::move(file)) {}

    ~Impl() {
        // Closing without Close() (process exit): keep the frame's writes, but do not log, since
        // the log may already be gone.
        if (InTransaction()) sqlite3_exec(db_.getHandle(), "COMMIT", nullptr, nullptr, nullptr);
    }

    // Finds `key`; on true the row stays on get_ until `reset` ends.
    bool Find(std::string_view key) {
        get_.reset();
        BindKey(get_, key);
        return get_.executeStep();
    }

    int GetInt(std::string_view key, int defaultValue) {
        try {
            ResetOnExit reset{get_};
            if (!Find(key) || get_.getColumn(0).getInt() != kInt) return defaultValue;
            SQLite::Column value = get_.getColumn(1);
            if (!value.isInteger()) return defaultValue;
            const int64_t v = value.getInt64();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                return defaultValue;
            }
            return static_cast<int>(v);
        } catch (const SQLite::Exception& e) {
            ReportRead(key, e);
            return defaultValue;
        }
    }

    float GetFloat(std::string_view key, float defaultValue) {
        try {
            ResetOnExit reset{get_};
            if (!Find(key)) return defaultValue;
            const int kind = get_.getColumn(0).getInt();
            SQLite::Column value = get_.getColumn(1);
            if (!value.isInteger()) return defaultValue;
            const int64_t v = value.getInt64();
            if (kind == kFloat && v >= 0 && v <= std::numeric_limits<uint32_t>::max()) {
                return std::bit_cast<float>(static_cast<uint32_t>(v));
            }
            if (kind == kInt && v >= std::numeric_limits<int>::min() &&
                v <= std::numeric_limits<int>::max()) {
                return static_cast<float>(static_cast<int>(v));
            }
            return defaultValue;
        } catch (const SQLite::Exception& e) {
            ReportRead(key, e);
            return defaultValue;
        }
    }

    std::string GetString(std::string_view key, std::string_view defaultValue) {
        try {
            ResetOnExit reset{get_};
            if (!Find(key) || get_.getColumn(0).getInt() != kText) {
                return std::string(defaultValue);
            }
            SQLite::Column value = get_.getColumn(1);
            if (!value.isText()) return std::string(defaultValue);
            return value.getString();
        } catch (const SQLite::Exception& e) {
            ReportRead(key, e);
            return std::string(defaultValue);
        }
    }

    bool HasKey(std::string_view key) {
        try {
            ResetOnExit reset{has_};
            has_.reset();
            BindKey(has_, key);
            return has_.executeStep();
        } catch (const SQLite::Exception& e) {
            ReportRead(key, e);
            return false;
        }
    }

    template <typename Bind>
    void Write(std::string_view key, Kind kind, Bind bindValue) {
        try {
            BeginFrameTransaction();
            set_.reset();
            BindKey(set_, key);
            set_.bind(2, static_cast<int>(kind));
            bindValue(set_);
            set_.exec();
        } catch (const SQLite::Exception& e) {
            ReportWrite(key, e);
        }
    }

    void DeleteKey(std::string_view key) {
        try {
            BeginFrameTransaction();
            delete_.reset();
            BindKey(delete_, key);
            delete_.exec();
        } catch (const SQLite::Exception& e) {
            ReportWrite(key, e);
        }
    }

    void DeleteAll() {
        try {
            BeginFrameTransaction();
            deleteAll_.reset();
            deleteAll_.exec();
        } catch (const SQLite::Exception& e) {
            Log::Error(fmt::format("[PreferencesStore] could not delete all keys: {}", e.what()));
        }
    }

    // Commits the open frame transaction, if any. A commit that fails while SQLite keeps the
    // transaction open is retried at the next frame end; one that SQLite rolled back is lost.
    bool Commit() {
        if (!InTransaction()) return true;
        try {
            commit_.reset();
            commit_.exec();
            if (commitFailing_) Log::Info("[PreferencesStore] saving works again");
            commitFailing_ = false;
            return true;
        } catch (const SQLite::Exception& e) {
            if (!commitFailing_) {
                Log::Error(fmt::format("[PreferencesStore] could not save {}: {}{}", Where(),
                                       e.what(),
                                       InTransaction() ? "; retrying at the end of each frame"
                                                       : "; the unsaved changes are lost"));
            }
            commitFailing_ = InTransaction();
            return false;
        }
    }

    void Flush() {
        if (!Commit() || path_.empty()) return;
        // Frame commits reach the write-ahead log without a sync; a full checkpoint syncs the log,
        // copies it into the database file and syncs that too.
        try {
            ResetOnExit reset{checkpoint_};
            checkpoint_.reset();
            if (checkpoint_.executeStep() && checkpoint_.getColumn(0).getInt() != 0) {
                Log::Warning(fmt::format(
                    "[PreferencesStore] another connection holds {}; the flush is not complete",
                    Where()));
            }
        } catch (const SQLite::Exception& e) {
            Log::Error(fmt::format("[PreferencesStore] could not flush {}: {}", Where(), e.what()));
        }
    }

    void EndFrame() { Commit(); }

    const std::filesystem::path& path() const { return path_; }

  private:
    bool InTransaction() { return sqlite3_get_autocommit(db_.getHandle()) == 0; }

    void BeginFrameTransaction() {
        if (!InTransaction()) {
            begin_.reset();
            begin_.exec();
        }
    }

    void BindKey(SQLite::Statement& statement, std::string_view key) {
        key_.assign(key);
        statement.bind(1, key_);
    }

    std::string Where() const {
        return path_.empty() ? std::string("the in-memory store") : path_.string();
    }

    void ReportRead(std::string_view key, const SQLite::Exception& e) {
        Log::Error(fmt::format("[PreferencesStore] could not read \"{}\" from {}: {}", key, Where(),
                               e.what()));
    }
    void ReportWrite(std::string_view key, const SQLite::Exception& e) {
        Log::Error(fmt::format("[PreferencesStore] could not write \"{}\" to {}: {}", key, Where(),
                               e.what()));
    }

    SQLite::Database db_;
    std::filesystem::path path_;
    SQLite::Statement get_{db_, "SELECT kind, value FROM prefs WHERE key = ?1"};
    SQLite::Statement set_{db_,
                           "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"};
    SQLite::Statement has_{db_, "SELECT 1 FROM prefs WHERE key = ?1"};
    SQLite::Statement delete_{db_, "DELETE FROM prefs WHERE key = ?1"};
    SQLite::Statement deleteAll_{db_, "DELETE FROM prefs"};
    SQLite::Statement begin_{db_, "BEGIN IMMEDIATE"};
    SQLite::Statement commit_{db_, "COMMIT"};
    SQLite::Statement checkpoint_{db_, "PRAGMA wal_checkpoint(FULL)"};
    std::string key_;
    bool commitFailing_ = false;
};

namespace {

std::unique_ptr<PreferencesStore>& Current() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

// Turns a probed file into a working store: WAL journal, and the table when the file is new.
std::unique_ptr<PreferencesStore::Impl> SetUp(SQLite::Database db, bool fresh,
                                              std::filesystem::path file) {
    SetCheckpointOnClose(db, true);
    if (!file.empty()) {
        const std::string mode = db.execAndGet("PRAGMA journal_mode=WAL").getString();
        if (mode != "wal") {
            Log::Warning(fmt::format(
                "[PreferencesStore] {} runs without a write-ahead log (journal mode {})",
                file.string(), mode));
        }
        db.exec("PRAGMA synchronous=NORMAL");
    }
    if (fresh) {
        SQLite::Transaction transaction(db);
        db.exec(std::string(kCreateSchema) +
                "; PRAGMA user_version=" + std::to_string(PreferencesStore::kSchemaVersion));
        transaction.commit();
    }
    return std::make_unique<PreferencesStore::Impl>(std::move(db), std::move(file));
}

std::unique_ptr<PreferencesStore::Impl> MakeInMemory() {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    return SetUp(std::move(db), true, {});
}

void ReplaceCurrent(std::unique_ptr<PreferencesStore::Impl> impl) {
    Current() = std::make_unique<PreferencesStore>(std::move(impl));
}

}  // namespace

PreferencesStore& PreferencesStore::Get() {
    if (!Current()) ReplaceCurrent(MakeInMemory());
    return *Current();
}

bool PreferencesStore::Open(const std::filesystem::path& file) {
    using Verdict = Probe::Verdict;
    if (Current()) {
        Current()->Flush();
        Current().reset();
    }
    auto fallBack = [](const std::string& message) {
        Log::Error(fmt::format("[PreferencesStore] {}; running on an in-memory store", message));
        ReplaceCurrent(MakeInMemory());
        return false;
    };

    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    Probe probe = ProbeFile(file.string());
    if (probe.verdict == Verdict::Bad) {
        probe.db.reset();  // close before moving, so nothing is written behind the move
        MoveAsideResult moved = MoveAside(file, WallClock::NowUtcSeconds());
        if (!moved.moved) {
            return fallBack(
                fmt::format("{} is not a readable store ({}) and could not be moved "
                            "aside: {}",
                            file.string(), probe.reason, moved.error));
        }
        Log::Error(fmt::format(
            "[PreferencesStore] {} is not a readable store ({}); moved it to {} and started "
            "with an empty store",
            file.string(), probe.reason, moved.target.string()));
        probe = ProbeFile(file.string());
        if (probe.verdict != Verdict::Fresh) {
            return fallBack(
                fmt::format("cannot create a new store at {}: {}", file.string(),
                            probe.reason.empty() ? "the file came back" : probe.reason));
        }
    }
    if (probe.verdict == Verdict::Failed) {
        return fallBack(fmt::format("cannot open {}: {}", file.string(), probe.reason));
    }
    try {
        ReplaceCurrent(SetUp(std::move(*probe.db), probe.verdict == Verdict::Fresh, file));
    } catch (const SQLite::Exception& e) {
        return fallBack(fmt::format("cannot set up {}: {}", file.string(), e.what()));
    }
    return true;
}

void PreferencesStore::OpenInMemory() {
    if (Current()) Current()->Flush();
    ReplaceCurrent(MakeInMemory());
}

void PreferencesStore::Close() {
    if (!Current()) return;
    Current()->Flush();
    Current().reset();
}

PreferencesStore::PreferencesStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferencesStore::~PreferencesStore() = default;

int PreferencesStore::GetInt(std::string_view key, int defaultValue) {
    return impl_->GetInt(key, defaultValue);
}
void PreferencesStore::SetInt(std::string_view key, int value) {
    impl_->Write(key, kInt, [value](SQLite::Statement& s) { s.bind(3, value); });
}
float PreferencesStore::GetFloat(std::string_view key, float defaultValue) {
    return impl_->GetFloat(key, defaultValue);
}
void PreferencesStore::SetFloat(std::string_view key, float value) {
    const auto bits = static_cast<int64_t>(std::bit_cast<uint32_t>(value));
    impl_->Write(key, kFloat, [bits](SQLite::Statement& s) { s.bind(3, bits); });
}
std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) {
    return impl_->GetString(key, defaultValue);
}
void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    impl_->Write(key, kText,
                 [text = std::string(value)](SQLite::Statement& s) { s.bind(3, text); });
}
bool PreferencesStore::HasKey(std::string_view key) {
    return impl_->HasKey(key);
}
void PreferencesStore::DeleteKey(std::string_view key) {
    impl_->DeleteKey(key);
}
void PreferencesStore::DeleteAll() {
    impl_->DeleteAll();
}
void PreferencesStore::Flush() {
    if (holds_ > 0) {
        flushWanted_ = true;
        return;
    }
    impl_->Flush();
}
void PreferencesStore::EndFrame() {
    if (holds_ > 0) return;
    impl_->EndFrame();
}
void PreferencesStore::HoldCommits() {
    ++holds_;
}
void PreferencesStore::ReleaseCommits() {
    if (holds_ == 0 || --holds_ > 0) return;
    // Without a flush asked for, the writes wait for the frame's own commit as usual.
    if (std::exchange(flushWanted_, false)) impl_->Flush();
}
const std::filesystem::path& PreferencesStore::path() const {
    return impl_->path();
}
bool PreferencesStore::inMemory() const {
    return impl_->path().empty();
}

}  // namespace eng
