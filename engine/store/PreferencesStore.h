#pragma once
// The persistent key-value store of the player's progress: integers, floats and text under
// case-sensitive text keys, on an embedded SQLite database in the data folder.
//
// Writes are visible to reads at once. They are kept in memory and committed together when the
// frame ends (EndFrame), so after a crash the store holds every completed frame and never half of
// one; Flush() commits at once and syncs to the device.
//
// A write the disk refuses (full, I/O error, locked) is never dropped: it stays in memory, reads
// keep seeing it, and it is committed whole, with the frames after it, as soon as the disk takes
// it again. The log says once when saving fails and once when it works again. The same holds when
// the file cannot even be created at start-up: the store runs in memory, retries, and writes
// everything made meanwhile into the file once it can.
//
// A file that is not a readable store is moved aside under a dated name (logged as an error) and
// the game starts with an empty store. A save from a newer version of the game is never touched:
// the game runs on an empty in-memory store. A save in a place that cannot be written (read-only
// folder or file) is read into memory and used, and nothing is written back.
//
// Every value keeps the type it was written with. An integer read as a float converts to the
// nearest float; any other mismatch (a float read as an integer, text read as a number, a number
// read as text) reads as the default, as a missing key does. Floats come back bit for bit (NaN
// payloads and negative zero included).
//
// Errors never escape: a failed read returns the default and a failed write or commit is logged.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class PreferencesStore {
  public:
    // The layout version of the store file (SQLite user_version).
    static constexpr int kSchemaVersion = 1;

    enum class Mode {
        File,            // the store file is open; writes reach it at each frame end
        WaitingForFile,  // the file could not be opened or created yet: kept in memory, retried
        Memory,          // in memory only; nothing this run does is saved
    };

    // The store the game uses. Until Open() succeeds this is an in-memory store; what is written
    // there is not carried into the file that Open() brings in.
    static PreferencesStore& Get();
    // Opens (creating if needed) the store file; the previous store is flushed and closed.
    // Returns true when the file is open. Otherwise the game runs in memory, either waiting for
    // the file (a disk that refuses it for now) or for good (newer save, read-only place, a file
    // that cannot be reached); each case is logged.
    static bool Open(const std::filesystem::path& file);
    static void OpenInMemory();
    static void Close();  // flushes; Get() then returns a fresh in-memory store
    // Changes each time Open, OpenInMemory or Close hands the game another store, so that what was
    // cached from the old one can be told apart and read again.
    static uint64_t Generation();

    int GetInt(std::string_view key, int defaultValue = 0);
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    // What a key holds: so a reader can tell a value of the wrong type from a missing one.
    // `Other` is anything no typed read returns (an integer beyond 32 bits, a stray blob).
    enum class ValueKind { Missing, Integer, Float, Text, Other };
    ValueKind KindOf(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Called after every commit that wrote to the store file, so a platform that keeps files in
    // memory (the browser) can copy them to lasting storage. One listener; null removes it.
    static void SetCommitListener(void (*listener)());

    // Commits pending writes and makes them durable now (also retries a refusing disk at once).
    void Flush();
    // Frame loop: commits the writes made during the frame as one transaction.
    void EndFrame();

    // Writes that must reach the file together or not at all (a purchase's grant and the record
    // that it was granted): while a hold is active, Flush() and EndFrame() commit nothing; the
    // last release flushes when a flush was asked for meanwhile (else the frame end commits).
    void HoldCommits();
    void ReleaseCommits();
    bool CommitsHeld() const { return holds_ > 0; }
    class CommitHold {
      public:
        explicit CommitHold(PreferencesStore& store) : store_(store) { store_.HoldCommits(); }
        ~CommitHold() { store_.ReleaseCommits(); }
        CommitHold(const CommitHold&) = delete;
        CommitHold& operator=(const CommitHold&) = delete;

      private:
        PreferencesStore& store_;
    };

    // The store file; empty when the store is in memory for good.
    const std::filesystem::path& path() const;
    bool inMemory() const;
    Mode mode() const;
    // True while writes are waiting for a disk that refuses them.
    bool hasUnsavedWrites() const;

    class Impl;
    explicit PreferencesStore(std::unique_ptr<Impl> impl);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

  private:
    std::unique_ptr<Impl> impl_;
    int holds_ = 0;
    bool flushWanted_ = false;
};

}  // namespace eng
