/*
 * Keeps the chest slots, the cycle position and the running unlock in memory and mirrors them in
 * the preferences store. Load must run first: it sizes slots_ from the config, and until then the
 * per-slot getters answer as for empty slots and the per-slot setters do nothing. Afterwards reads
 * come from memory alone, while setters change memory first and then write the matching key. An
 * unlock index of -1 means that nothing is unlocking.
 */
#include "game/chests/ChestsTimerSave.h"

#include <charconv>

#include "engine/core/Time.h"
#include "engine/store/PreferencesStore.h"
#include "game/chests/ChestsGlobalConfig.h"
#include "game/chests/ChestsTimerConfig.h"
#include "game/wallet/SaveChecks.h"

namespace game {

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 from 0001-01-01
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;      // the last tick of year 9999
constexpr uint64_t kLocalKindBit = uint64_t{1} << 63;
// The low 62 bits. This is wider than kMaxTicks needs, so a masked value can still lie past year
// 9999 and has to be checked separately.
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

eng::PreferencesStore& Store() {
    return eng::PreferencesStore::Get();
}

// Lives as long as the program, so ChestID can return a reference to it for a bad index.
const std::string kNoChest;

}  // namespace

std::string ChestsTimerSave::ChestIdKey(int slot) {
    return kChestIdKeyPrefix + std::to_string(slot);
}

std::string ChestsTimerSave::ChestUnlockedKey(int slot) {
    return kChestUnlockedKeyPrefix + std::to_string(slot);
}

// Bit 63 makes the signed number negative: utcSeconds 0 gives 621355968000000000 ticks and the
// text "-8602016068854775808".
std::string ChestsTimerSave::DateToText(int64_t utcSeconds) {
    const int64_t ticks = utcSeconds * kTicksPerSecond + kUnixEpochTicks;
    const uint64_t bits = (static_cast<uint64_t>(ticks) & kTicksMask) | kLocalKindBit;
    return std::to_string(static_cast<int64_t>(bits));
}

std::optional<int64_t> ChestsTimerSave::TextToDate(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12x" parses as 12 and only the ptr
    // check rejects it. A number beyond 64 bits is reported through ec.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    // The kind bits only say how the instant was taken; the low bits are the instant in UTC.
    const auto ticks = static_cast<int64_t>(static_cast<uint64_t>(value) & kTicksMask);
    if (ticks > kMaxTicks) return std::nullopt;
    const int64_t sinceEpoch = ticks - kUnixEpochTicks;
    // Whole seconds, rounded down also before 1970.
    int64_t seconds = sinceEpoch / kTicksPerSecond;
    // Division truncates towards zero, so half a second before 1970 (-5000000 ticks) gives 0 with
    // a negative remainder, and this makes it -1.
    if (sinceEpoch % kTicksPerSecond < 0) --seconds;
    return seconds;
}

void ChestsTimerSave::Load(const ChestsTimerConfig& config, const ChestsGlobalConfig& chests) {
    auto& store = Store();
    // Read before the index, because the flag selects which cycle's length limits that index.
    isInInitialCycle_ = ReadCheckedFlag(store, kInInitialCycleKey, true);
    currentCycleIdx_ = ReadCheckedInt(store, kCycleIndexKey, 0);
    const size_t cycleSize =
        isInInitialCycle_ ? config.InitialCycle.size() : config.RecurringCycle.size();
    if (currentCycleIdx_ < 0 || static_cast<size_t>(currentCycleIdx_) >= cycleSize)
        currentCycleIdx_ = 0;

    // Missing or unreadable text makes the unlock start at the moment of loading.
    unlockStartDate_ = TextToDate(ReadCheckedString(store, kDateKey, ""))
                           .value_or(eng::WallClock::NowUtcSeconds());

    // A negative MaxChests must become 0 before the cast, or it would turn into a huge size. The
    // loop and InRange below depend on this new size.
    slots_.assign(static_cast<size_t>(std::max(config.MaxChests, 0)), Slot{});
    for (int i = 0; i < SlotCount(); ++i) {
        Slot& slot = slots_[static_cast<size_t>(i)];
        slot.id = ReadCheckedString(store, ChestIdKey(i), "");
        // The lookup uses the lower-case ID, but the slot keeps the stored spelling. An
        // unregistered ID leaves the slot empty.
        if (!slot.id.empty() && !chests.Configs.count(ToLower(slot.id))) slot.id.clear();
        // A leftover flag of an empty slot is not even read, so an empty slot is never ready after
        // loading.
        slot.unlocked = !slot.id.empty() && ReadCheckedFlag(store, ChestUnlockedKey(i), false);
    }

    currentUnlock_ = ReadCheckedInt(store, kUnlockIndexKey, -1);
    // A ready slot has finished unlocking, so it cannot be the one unlocking either.
    if (!InRange(currentUnlock_) || ChestID(currentUnlock_).empty() || IsUnlocked(currentUnlock_))
        currentUnlock_ = -1;
}

const std::string& ChestsTimerSave::ChestID(int slot) const {
    return InRange(slot) ? slots_[static_cast<size_t>(slot)].id : kNoChest;
}

bool ChestsTimerSave::IsUnlocked(int slot) const {
    return InRange(slot) && slots_[static_cast<size_t>(slot)].unlocked;
}

// The index is stored unchecked, so callers pass a valid slot or -1.
void ChestsTimerSave::SetCurrentUnlock(int slot) {
    currentUnlock_ = slot;
    Store().SetInt(kUnlockIndexKey, slot);
}

void ChestsTimerSave::SetUnlockStartDate(int64_t utcSeconds) {
    unlockStartDate_ = utcSeconds;
    Store().SetString(kDateKey, DateToText(utcSeconds));
}

void ChestsTimerSave::SetCurrentCycleIdx(int index) {
    currentCycleIdx_ = index;
    Store().SetInt(kCycleIndexKey, index);
}

void ChestsTimerSave::SetIsInInitialCycle(bool initial) {
    isInInitialCycle_ = initial;
    Store().SetInt(kInInitialCycleKey, initial ? 1 : 0);
}

// Leaves the unlocked flag as it was; a caller that reuses a slot sets that separately.
void ChestsTimerSave::SetChestID(int slot, const std::string& id) {
    if (!InRange(slot)) return;
    slots_[static_cast<size_t>(slot)].id = id;
    Store().SetString(ChestIdKey(slot), id);
}

void ChestsTimerSave::SetChestUnlocked(int slot, bool unlocked) {
    if (!InRange(slot)) return;
    slots_[static_cast<size_t>(slot)].unlocked = unlocked;
    Store().SetInt(ChestUnlockedKey(slot), unlocked ? 1 : 0);
    // Runs for either value of unlocked, so clearing the flag of the unlocking slot also ends its
    // unlock.
    if (slot == currentUnlock_) SetCurrentUnlock(-1);
}

}  // namespace game
