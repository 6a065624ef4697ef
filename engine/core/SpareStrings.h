#pragma once
// Strings with room to reuse: names and texts of objects made per shot ("ArrowImpact(Clone)",
// "Sunk by Bomb Ketch") are longer than a string keeps inside, so the storage of those that go
// away is kept for the next ones. Main thread only.
#include <string>

namespace eng::spare_strings {

// An empty string, with the room of one given back if there is one.
std::string Take();
// Keeps `text`'s storage (a short string has none worth keeping).
void Give(std::string&& text);

}  // namespace eng::spare_strings
