#pragma once
// A map that walks its entries in the order their keys were first inserted; setting an existing
// key replaces the value in place.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class V>
class InsertionOrderedMap {
  public:
    using Entry = std::pair<std::string, V>;

    void Set(const std::string& key, V value) {
        if (auto it = index_.find(key); it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    // Null when missing.
    const V* Find(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* Find(const std::string& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace game
