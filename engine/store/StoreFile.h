#pragma once
// The store's SQLite file: one connection with its prepared statements, and the checks made before
// a file is used (is it ours, is it newer, can it be written), without changing the file.
#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace eng::store {

// How a value was written; stored next to it so a read can tell the types apart.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

// Another process holding the file must not stall a frame for long.
constexpr int kBusyTimeoutMs = 100;

// A connection to a store database (a file or ":memory:") whose table exists.
struct Connection {
    explicit Connection(SQLite::Database database) : db(std::move(database)) {}
    bool InTransaction() { return sqlite3_get_autocommit(db.getHandle()) == 0; }

    SQLite::Database db;
    SQLite::Statement get{db, "SELECT kind, value FROM prefs WHERE key = ?1"};
    SQLite::Statement set{db,
                          "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"};
    SQLite::Statement has{db, "SELECT 1 FROM prefs WHERE key = ?1"};
    SQLite::Statement remove{db, "DELETE FROM prefs WHERE key = ?1"};
    SQLite::Statement removeAll{db, "DELETE FROM prefs"};
    SQLite::Statement begin{db, "BEGIN IMMEDIATE"};
    SQLite::Statement commit{db, "COMMIT"};
};

struct Probe {
    enum class Verdict {
        Ready,   // one of our stores, usable
        Fresh,   // an empty file to set up
        Newer,   // a store from a newer version of the game: leave it alone
        Bad,     // not a readable store: move it aside
        Failed,  // could not be reached at all (full disk, permissions, a folder in the way)
    };
    Verdict verdict = Verdict::Failed;
    std::optional<SQLite::Database> db;
    std::string reason;
};

// Opens a file read-write without changing its content and says what it is.
Probe ProbeFile(const std::string& file);

// The layout version in a database file's header, read without SQLite, so a newer save is
// recognised before anything opens it. Empty when the file is missing or not an SQLite file.
std::optional<int> HeaderLayoutVersion(const std::filesystem::path& file);

// False when the folder of `file`, or `file` itself, cannot be written (read-only place). Asked
// through SQLite's file layer, so a test layer can stand in for the filesystem.
bool PlaceWritable(const std::filesystem::path& file);

// A new in-memory store database.
std::unique_ptr<Connection> MakeInMemory();
// Turns a probed file into a working connection: WAL journal, and the table when the file is new.
std::unique_ptr<Connection> SetUp(SQLite::Database db, bool fresh,
                                  const std::filesystem::path& file);

struct Snapshot {
    std::unique_ptr<Connection> memory;  // null when the file could not be read
    Probe::Verdict verdict = Probe::Verdict::Failed;
    std::string reason;
};
// Copies a store file into memory, opening it read-only (no write of any kind to the file).
Snapshot ReadSnapshot(const std::filesystem::path& file);

// Replaces every row of `to` with the rows of `from`, in one transaction of `to`.
void CopyAllRows(Connection& from, Connection& to);

// Never checkpoint a file we are about to move aside: that would rewrite it.
void SetCheckpointOnClose(SQLite::Database& db, bool enabled);

}  // namespace eng::store
