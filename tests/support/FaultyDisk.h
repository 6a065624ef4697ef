#pragma once
// A disk that fails on request, for SQLite: while an object lives it is SQLite's default file
// layer, passing everything to the real one except what it is told to refuse.
//
// - FailWritesAfter(n): n more bytes are written, then every write fails as on a full disk
//   (a write that crosses the limit is written in part, as a real full disk does), and syncs fail.
// - RefuseNewFiles(): creating a file fails, as on a disk with no room for one.
// - SetReadOnly(): the filesystem is read-only (nothing can be created, opened for writing or
//   deleted, and access checks say so) — also for a test run as root.
// - Recover(): a healthy disk again.
#include <cstdint>

struct sqlite3_vfs;

namespace test {

class FaultyDisk {
  public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void FailWritesAfter(int64_t bytes);
    void RefuseNewFiles(bool refuse = true);
    void SetReadOnly(bool readOnly = true);
    void Recover();

    // Writes (and creations) refused so far.
    int64_t refused() const;
    // Bytes written through this layer so far.
    int64_t bytesWritten() const;
};

}  // namespace test
