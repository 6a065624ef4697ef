#pragma once
// The state of the timed chest slots, written through to the store on every change and read
// back at start-up. Damaged or stale stored values are repaired in memory when loading (nothing
// is written back by loading).
//
// The unlock start is kept as an instant (UTC seconds), so a time-zone or daylight-saving change
// on the device moves no timer. It is stored as the decimal text of a signed 64-bit number: bit 63
// set (taken in local time) and the low 62 bits the instant in UTC as 100-nanosecond ticks since
// 1 January of year 1.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ChestsTimerConfig;
class ChestsGlobalConfig;

class ChestsTimerSave {
  public:
    static constexpr const char* kUnlockIndexKey = "OB_ChestSave_Unlock_Index";
    static constexpr const char* kDateKey = "OB_ChestSave_Date";
    static constexpr const char* kCycleIndexKey = "OB_ChestSave_Cycle_Index";
    static constexpr const char* kInInitialCycleKey = "OB_ChestSave_Amount";
    static constexpr const char* kChestIdKeyPrefix = "OB_ChestSave_Chest_ID_";
    static constexpr const char* kChestUnlockedKeyPrefix = "OB_ChestSave_Chest_Unlocked_";

    static std::string ChestIdKey(int slot);
    static std::string ChestUnlockedKey(int slot);

    // The stored text of an instant, and back (none when the text is not such a number).
    static std::string DateToText(int64_t utcSeconds);
    static std::optional<int64_t> TextToDate(std::string_view text);

    // Reads every field; the global config tells which chest IDs are registered.
    void Load(const ChestsTimerConfig& config, const ChestsGlobalConfig& chests);

    int CurrentUnlock() const { return currentUnlock_; }
    int64_t UnlockStartDate() const { return unlockStartDate_; }  // UTC seconds
    int CurrentCycleIdx() const { return currentCycleIdx_; }
    bool IsInInitialCycle() const { return isInInitialCycle_; }
    int SlotCount() const { return static_cast<int>(slots_.size()); }
    // Empty for an empty slot or an index outside the slots.
    const std::string& ChestID(int slot) const;
    bool IsUnlocked(int slot) const;

    void SetCurrentUnlock(int slot);
    void SetUnlockStartDate(int64_t utcSeconds);
    void SetCurrentCycleIdx(int index);
    void SetIsInInitialCycle(bool initial);
    void SetChestID(int slot, const std::string& id);
    // Ignored outside the slots; ends the unlock of that slot when it was the one unlocking.
    void SetChestUnlocked(int slot, bool unlocked);

  private:
    struct Slot {
        std::string id;
        bool unlocked = false;
    };
    bool InRange(int slot) const { return slot >= 0 && slot < SlotCount(); }

    int currentUnlock_ = -1;
    int64_t unlockStartDate_ = 0;
    int currentCycleIdx_ = 0;
    bool isInInitialCycle_ = true;
    std::vector<Slot> slots_;
};

}  // namespace game
