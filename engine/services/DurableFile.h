#pragma once
// Small files that must survive the process being killed at any instant: a write replaces the
// whole file or nothing (written beside it, synced, renamed over it, folder synced).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class DurableFile {
  public:
    // The file's contents; nullopt when it does not exist or cannot be read (`error` says which).
    static std::optional<std::string> Read(const std::filesystem::path& file,
                                           std::string* error = nullptr);
    // Replaces the file with `contents` and makes it durable. False (and `error`) on failure, in
    // which case the previous contents are still in place.
    static bool Write(const std::filesystem::path& file, std::string_view contents,
                      std::string* error = nullptr);
    // Renames a damaged file to "<file>.corrupt-<utc seconds>" (never over another file).
    static std::filesystem::path MoveAside(const std::filesystem::path& file);
};

}  // namespace eng
