#pragma once
// The row of timed chest slots. A won match puts the next chest of the cycle into the first empty
// slot; the player starts its unlock (one slot at a time), which runs on the wall clock, so it
// goes on while the game is closed; a ready chest opens through ChestsManager. Gems finish an
// unlock early, and a rewarded video takes minutes off it.
//
// Clock safety: the unlock start is an instant, so time zones move nothing; a clock set back never
// makes the time left exceed the chest's duration (the unlock restarts from the new "now"); a
// clock set forward finishes the unlock.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/chests/ChestConfig.h"
#include "game/chests/ChestsTimerConfig.h"
#include "game/chests/ChestsTimerSave.h"

namespace game {

class ChestsGlobalConfig;

class ChestsTimerManager : public eng::Component {
  public:
    using ChestPtr = std::shared_ptr<ChestConfig>;
    using TimeSpan = std::chrono::seconds;

    enum class SlotState { Empty, Waiting, Unlocking, Ready };

    static constexpr const char* kHardSource = "ChestInfoPopup";
    static constexpr const char* kVideoPlacement = "ChestFasterUnlock";

    // Without a config the loaded content's timed-slot config is used.
    explicit ChestsTimerManager(std::shared_ptr<ChestsTimerConfig> config = nullptr);

    static ChestsTimerManager* Instance() { return eng::Singleton<ChestsTimerManager>::Instance(); }

    std::shared_ptr<ChestsTimerConfig> Config;
    const ChestsTimerSave& Save() const { return _save; }

    // Puts the next chest of the cycle into the first empty slot; false (and nothing changes)
    // when every slot holds a chest.
    bool CollectNewChest();
    void StartChestTimer(int index);
    // Finishes an unlock whose time is up (run every frame, and by the video reward).
    void CheckUnlockFinished();
    void OnRVTimerTaken();
    void OpenChestIndex(int index, int playerLevel);
    void SetChestUnlocked(int index, bool unlocked);

    bool IsReady(int index) const;
    SlotState GetSlotState(int index) const;
    int SlotCount() const { return _save.SlotCount(); }
    int FirstEmptySlot() const;  // -1 when all are full
    ChestPtr GetCollectedChest(int index) const;
    int GetCurrentUnlockChestIndex() const { return _save.CurrentUnlock(); }
    // Zero when nothing unlocks; negative once the time is up.
    TimeSpan TimeBeforeUnlockIsReady() const;
    int GetHardPriceForIndex(int index) const;
    const std::vector<ChestPtr>& GetChestCycle() const;
    ChestPtr GetNextChestConfig() const;

    // Finishing early. Gems: pays the price and opens the chest (false when the price cannot be
    // paid or paying is off). The spend and the opening are one store commit.
    bool FinishWithHardCurrency(int index);
    // Whether a video is offered for the slot now: on the unlocking slot, or on a waiting one whose
    // whole duration is less than a video takes off; never without adverts.
    bool CanSpeedUpWithVideo(int index) const;
    // Plays a rewarded video; on success takes minutes off (the unlocking slot) or finishes the
    // chest (a short waiting one), opening it when it is then ready. `done` hears the video result.
    void SpeedUpWithVideo(int index, std::function<void(bool)> done = {});

    // Timer texts: "1h" / "1h 05min", "1d" / "2d 03h", "59s". Negative spans read as 0 s.
    static std::string SingleValueTimerString(float minutes);
    static std::string SingleValueTimerString(TimeSpan t);
    static std::string DoubleValueTimerString(float minutes);
    static std::string DoubleValueTimerString(TimeSpan t);
    static TimeSpan MinutesToSpan(float minutes);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool InRange(int index) const { return index >= 0 && index < SlotCount(); }
    TimeSpan DurationOf(const ChestConfig& chest) const;
    const ChestsGlobalConfig* Chests() const;

    ChestsTimerSave _save;
    std::shared_ptr<ChestsGlobalConfig> chests_;
};

}  // namespace game
