/*
 * A capped stack of string buffers: Give pushes a string's storage, and Take pops the latest and
 * clears its text but not its capacity.
 */
#include "engine/core/SpareStrings.h"

#include <cstddef>
#include <vector>

namespace eng::spare_strings {
namespace {

constexpr std::size_t kMaxKept = 256;

// Never destroyed: objects are still destroyed while statics are torn down.
std::vector<std::string>& Kept() {
    static auto* kept = new std::vector<std::string>();
    return *kept;
}

}  // namespace

std::string Take() {
    std::vector<std::string>& kept = Kept();
    if (kept.empty()) return {};
    std::string text = std::move(kept.back());
    kept.pop_back();
    text.clear();
    return text;
}

void Give(std::string&& text) {
    std::vector<std::string>& kept = Kept();
    // Capacity no larger than an empty string's means the text has no heap storage to save.
    if (text.capacity() <= std::string().capacity() || kept.size() >= kMaxKept) return;
    kept.push_back(std::move(text));
}

}  // namespace eng::spare_strings
