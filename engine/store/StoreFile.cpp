/*
 * Judges what a store file holds before it is used, then builds the connection or the in-memory
 * copy the store runs on. ProbeFile opens the file and lets CheckLayout set the verdict; a usable
 * database is then meant to move from the probe into SetUp, which turns closing checkpoints back
 * on, sets the journal and makes the table if needed. ReadSnapshot applies the same check through
 * read-only opens and copies the rows into a database from MakeInMemory. HeaderLayoutVersion and
 * PlaceWritable answer their questions without opening a database.
 */
#include "engine/store/StoreFile.h"

#include <fmt/format.h>

#include <array>
#include <fstream>
#include <system_error>

#include "engine/store/PreferencesStore.h"

namespace eng::store {
namespace {

// The value column has no declared type, so SQLite converts nothing on insert: text "12" stays
// text and an integer stays an integer.
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

// Extended codes keep the primary code in their low byte, so 779 (a corrupt index) masks to 11,
// SQLITE_CORRUPT.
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

// Decides whether an open database is one of our stores. Reads only.
void CheckLayout(SQLite::Database& db, Probe& probe) {
    using Verdict = Probe::Verdict;
    {
        // One row reading "ok" means no damage; otherwise the first finding is enough. The block
        // finalizes the statement so that its read does not stay open during the later queries.
        SQLite::Statement check(db, "PRAGMA quick_check");
        if (check.executeStep()) {
            std::string first = check.getColumn(0).getString();
            if (first != "ok") {
                probe.verdict = Verdict::Bad;
                probe.reason = "damaged: " + OneLine(first);
                return;
            }
        }
    }
    const int version = db.execAndGet("PRAGMA user_version").getInt();
    const int objects = db.execAndGet("SELECT count(*) FROM sqlite_master").getInt();
    // SQLite reports version 0 for a database nobody has stamped. Without any objects it is an
    // empty file to set up; with a table in it, it falls through to Bad below.
    if (version == 0 && objects == 0) {
        probe.verdict = Verdict::Fresh;
        return;
    }
    // Must come before the inequality test: with a schema version of 1, version 2 is Newer and
    // left alone, while 0 or -1 ends as Bad.
    if (version > PreferencesStore::kSchemaVersion) {
        probe.verdict = Verdict::Newer;
        probe.reason = fmt::format("layout version {}, this build reads up to version {}", version,
                                   PreferencesStore::kSchemaVersion);
        return;
    }
    if (version != PreferencesStore::kSchemaVersion) {
        probe.verdict = Verdict::Bad;
        probe.reason = fmt::format("layout version {}, this build reads version {}", version,
                                   PreferencesStore::kSchemaVersion);
        return;
    }
    // Without the key as primary key a key could hold two rows, and a read would pick either.
    std::string columns;
    SQLite::Statement info(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
    while (info.executeStep()) {
        columns += info.getColumn(0).getString() + ":" + info.getColumn(1).getString() + ",";
    }
    // pk is a column's 1-based place in the primary key, or 0 outside it. The string mirrors
    // kCreateSchema, so a changed column there needs a change here. A missing table gives no rows,
    // hence an empty string and Bad.
    if (columns != "key:1,kind:0,value:0,") {
        probe.verdict = Verdict::Bad;
        probe.reason = "no table of preferences in the expected layout";
        return;
    }
    probe.verdict = Verdict::Ready;
}

// Only damage codes may give Bad, since that verdict gets a file moved aside. A busy or full disk
// gives Failed instead.
void Classify(const SQLite::Exception& e, Probe& probe) {
    probe.verdict = IsDamageError(e) ? Probe::Verdict::Bad : Probe::Verdict::Failed;
    probe.reason = e.what();
}

// "file:" URI of a path, for opening with parameters.
std::string FileUri(const std::filesystem::path& file, const char* parameters) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        // In a URI these characters would start an escape, the parameters or a fragment. A file
        // named "a#1.db" becomes "a%231.db".
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?" + parameters;
}

bool CanReadWrite(const std::string& path) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    int result = 0;
    if (!vfs || vfs->xAccess(vfs, path.c_str(), SQLITE_ACCESS_READWRITE, &result) != SQLITE_OK) {
        return true;  // cannot tell: let the open decide
    }
    return result != 0;
}

// When the file layer gives no answer this says absent, so PlaceWritable skips its access test and
// does not refuse the place.
bool Exists(const std::string& path) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    int result = 0;
    if (!vfs || vfs->xAccess(vfs, path.c_str(), SQLITE_ACCESS_EXISTS, &result) != SQLITE_OK) {
        return false;
    }
    return result != 0;
}

}  // namespace

// SQLite's switch is a negative one ("no checkpoint on close"), hence 0 for enabled.
void SetCheckpointOnClose(SQLite::Database& db, bool enabled) {
    sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

// SQLite errors become a verdict here rather than reaching the caller. If the open throws, db
// stays empty; if the check throws, db stays open, so a filled db does not mean the file is
// usable.
Probe ProbeFile(const std::string& file) {
    Probe probe;
    try {
        probe.db.emplace(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs);
    } catch (const SQLite::Exception& e) {
        Classify(e, probe);
        return probe;
    }
    // Set before the check, because the caller may drop the probe after any verdict.
    SetCheckpointOnClose(*probe.db, false);
    try {
        CheckLayout(*probe.db, probe);
    } catch (const SQLite::Exception& e) {
        Classify(e, probe);
    }
    return probe;
}

std::optional<int> HeaderLayoutVersion(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 64> header{};
    // The version field ends at byte 63, so 64 bytes suffice. An empty or shorter file fails this
    // read and gives no version.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
    for (size_t i = 0; i < sizeof kMagic; ++i) {
        if (header[i] != static_cast<unsigned char>(kMagic[i])) return std::nullopt;
    }
    // user_version: four bytes, big-endian, at offset 60.
    const uint32_t v = (uint32_t{header[60]} << 24) | (uint32_t{header[61]} << 16) |
                       (uint32_t{header[62]} << 8) | uint32_t{header[63]};
    // Bytes 0, 0, 1, 2 give 258.
    return static_cast<int>(v);
}

// The folder counts too, since SQLite creates its log and shared-memory files beside the database.
// A folder or file that does not exist yet is not refused, so it can still be created.
bool PlaceWritable(const std::filesystem::path& file) {
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (Exists(folder.string()) && !CanReadWrite(folder.string())) return false;
    if (Exists(file.string()) && !CanReadWrite(file.string())) return false;
    return true;
}

std::unique_ptr<Connection> SetUp(SQLite::Database db, bool fresh,
                                  const std::filesystem::path& file) {
    SetCheckpointOnClose(db, true);
    if (!file.empty()) {
        // A fresh file holds nothing yet, so making it (the switch to the write-ahead log and the
        // tables) need not wait for the disk: a first launch starts without half a dozen syncs.
        // What is saved after it is as safe as ever: the first checkpoint syncs log and file,
        // and a file broken before that held nothing (it is set aside and made again).
        db.exec(fresh ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL");
        // SQLite refuses to switch to the write-ahead log inside a transaction, so this precedes
        // the one below.
        db.exec("PRAGMA journal_mode=WAL");
    }
    if (fresh) {
        // Table and version appear together or not at all. A table left with version 0 would be
        // judged Bad at the next start.
        SQLite::Transaction transaction(db);
        db.exec(std::string(kCreateSchema) +
                "; PRAGMA user_version=" + std::to_string(PreferencesStore::kSchemaVersion));
        transaction.commit();
        // Waits for the commit because SQLite does not allow this setting to change inside a
        // transaction.
        if (!file.empty()) db.exec("PRAGMA synchronous=NORMAL");
    }
    // Comes last because Connection prepares its statements while being built, which fails without
    // the prefs table.
    return std::make_unique<Connection>(std::move(db));
}

std::unique_ptr<Connection> MakeInMemory() {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    return SetUp(std::move(db), true, {});
}

Snapshot ReadSnapshot(const std::filesystem::path& file) {
    Snapshot snapshot;
    // A plain read-only open sees a write-ahead log left by a crash; an immutable one works where
    // the shared-memory file cannot be made (a read-only folder without it).
    const std::array<std::string, 2> uris = {FileUri(file, "mode=ro"),
                                             FileUri(file, "immutable=1")};
    // Only an exception leads to the second URI; a verdict, even Bad, returns at once. The
    // immutable open ignores a leftover log, so it must come second. If both throw, the second
    // error is reported.
    for (const std::string& uri : uris) {
        try {
            SQLite::Database db(uri, SQLite::OPEN_READONLY | SQLite::OPEN_URI, kBusyTimeoutMs);
            Probe probe;
            CheckLayout(db, probe);
            snapshot.verdict = probe.verdict;
            snapshot.reason = probe.reason;
            if (probe.verdict == Probe::Verdict::Fresh) {
                snapshot.memory = MakeInMemory();
            } else if (probe.verdict == Probe::Verdict::Ready) {
                auto source = std::make_unique<Connection>(std::move(db));
                snapshot.memory = MakeInMemory();
                CopyAllRows(*source, *snapshot.memory);
            }
            return snapshot;
        } catch (const SQLite::Exception& e) {
            snapshot.verdict = IsDamageError(e) ? Probe::Verdict::Bad : Probe::Verdict::Failed;
            snapshot.reason = e.what();
            // Drops a store whose copy failed, so that memory is filled only for Fresh and Ready.
            snapshot.memory.reset();
        }
    }
    return snapshot;
}

void CopyAllRows(Connection& from, Connection& to) {
    SQLite::Statement rows(from.db, "SELECT key, kind, value FROM prefs");
    // Statements are reused, so each is reset before it runs again. The begin stays outside the
    // try: if it throws, there is nothing of ours to roll back.
    to.begin.reset();
    to.begin.exec();
    try {
        to.removeAll.reset();
        to.removeAll.exec();
        while (rows.executeStep()) {
            to.set.reset();
            to.set.bind(1, rows.getColumn(0).getString());
            to.set.bind(2, rows.getColumn(1).getInt());
            SQLite::Column value = rows.getColumn(2);
            // Branches on the stored type, not on kind, so that even a value that disagrees with
            // its kind is copied unchanged. Integers go through 64 bits to keep those beyond 32.
            if (value.isInteger()) {
                to.set.bind(3, value.getInt64());
            } else if (value.isText()) {
                to.set.bind(3, value.getString());
            } else if (value.isFloat()) {
                to.set.bind(3, value.getDouble());
            } else if (value.isBlob()) {
                to.set.bind(3, value.getBlob(), value.getBytes());
            } else {
                to.set.bind(3);
            }
            to.set.exec();
        }
        to.commit.reset();
        to.commit.exec();
    } catch (const SQLite::Exception&) {
        // SQLite may already have rolled back by itself after some errors. The plain C call does
        // not throw, so the original exception is the one passed on.
        if (to.InTransaction())
            sqlite3_exec(to.db.getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace eng::store
