/*
 * Runs the timed chest slots on top of ChestsTimerSave, which holds the slot contents, the cycle
 * position and the running unlock. CollectNewChest fills a slot, StartChestTimer notes the slot
 * and start time, and CheckUnlockFinished, called each frame, marks the chest ready once its time
 * is up. OpenChestIndex then empties the slot and has ChestsManager grant the loot. Gems and
 * videos take the same route: they set the ready mark or move the start time back, then call
 * OpenChestIndex.
 */
#include "game/chests/ChestsTimerManager.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/cards/DeckManager.h"
#include "game/chests/ChestEvents.h"
#include "game/chests/ChestsManager.h"
#include "game/chests/ChestsTimerEvents.h"
#include "game/content/Content.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"

namespace game {

namespace {

int64_t Now() {
    return eng::WallClock::NowUtcSeconds();
}

// GetChestCycle returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<ChestsTimerManager::ChestPtr> kNoCycle;

}  // namespace

ChestsTimerManager::ChestsTimerManager(std::shared_ptr<ChestsTimerConfig> config)
    : Config(std::move(config)) {}

void ChestsTimerManager::Awake() {
    const bool keep = transform().parent() == nullptr;
    if (!eng::Singleton<ChestsTimerManager>::Claim(this, keep)) return;
    if (!Config) Config = Content::Current().ChestTimers;
    if (!Config) Config = std::make_shared<ChestsTimerConfig>();
    // ChestsManager loads its config in its own Awake, so sharing it here needs no second Load;
    // the fallback branch has to load the content's chests itself.
    if (ChestsManager* manager = ChestsManager::Instance(); manager && manager->Config) {
        chests_ = manager->Config;
    } else {
        eng::Log::Error(
            "ChestsTimerManager needs a ChestsManager first; using the content's chests");
        chests_ = Content::Current().Chests;
        if (chests_) chests_->Load();
    }
    if (!chests_) chests_ = std::make_shared<ChestsGlobalConfig>();
    // The order matters: cycles resolve against loaded chests, and the save is read against both
    // configs.
    Config->Load(*chests_);
    _save.Load(*Config, *chests_);
    // An unlock that ran out while the game was closed is ready on the first frame.
    CheckUnlockFinished();
}

void ChestsTimerManager::OnDestroy() {
    eng::Singleton<ChestsTimerManager>::Release(this);
}

void ChestsTimerManager::Update() {
    CheckUnlockFinished();
}

const ChestsGlobalConfig* ChestsTimerManager::Chests() const {
    return chests_.get();
}

// --- cycle ----------------------------------------------------------------------------------

const std::vector<ChestsTimerManager::ChestPtr>& ChestsTimerManager::GetChestCycle() const {
    if (!Config) return kNoCycle;
    return _save.IsInInitialCycle() ? Config->InitialCycle : Config->RecurringCycle;
}

ChestsTimerManager::ChestPtr ChestsTimerManager::GetNextChestConfig() const {
    const auto& cycle = GetChestCycle();
    const int index = _save.CurrentCycleIdx();
    // The index comes from the save and the cycle from the config, so it is checked against the
    // cycle's present length.
    if (index < 0 || static_cast<size_t>(index) >= cycle.size()) return nullptr;
    return cycle[static_cast<size_t>(index)];
}

int ChestsTimerManager::FirstEmptySlot() const {
    for (int i = 0; i < SlotCount(); ++i) {
        if (_save.ChestID(i).empty()) return i;
    }
    return -1;
}

bool ChestsTimerManager::CollectNewChest() {
    ChestPtr next = GetNextChestConfig();
    if (!next || next->ID.empty()) {
        eng::Log::Error("No chest to collect: the chest cycle is empty");
        return false;
    }
    const int slot = FirstEmptySlot();
    // Returns before the cycle moves, so a chest that finds no room is offered again next time.
    if (slot < 0) return false;

    _save.SetChestID(slot, next->ID);
    const int following = _save.CurrentCycleIdx() + 1;
    // The length must be read before the initial-cycle flag changes, as the flag selects the
    // cycle. For an initial cycle of 3, index 2 leads to 3, which resets the index to 0 and
    // switches to the recurring cycle; that one then wraps onto itself.
    if (static_cast<size_t>(following) >= GetChestCycle().size()) {
        _save.SetCurrentCycleIdx(0);
        if (_save.IsInInitialCycle()) _save.SetIsInInitialCycle(false);
    } else {
        _save.SetCurrentCycleIdx(following);
    }
    // A chest without a duration is ready at once and never takes up the single unlock.
    if (next->Duration <= 0) _save.SetChestUnlocked(slot, true);
    ChestsTimerEvents::OnChestLoot.Invoke(slot);
    return true;
}

// --- unlocking ------------------------------------------------------------------------------

void ChestsTimerManager::StartChestTimer(int index) {
    // A negative CurrentUnlock means that no slot is unlocking.
    if (_save.CurrentUnlock() >= 0) {
        eng::Log::Error("another chest is unlocking");
        return;
    }
    if (index >= SlotCount() || index < 0) {
        eng::Log::Error("trying to unlock wrong index");
        return;
    }
    // Only a waiting chest has something to unlock; an empty or ready slot would hold the one
    // unlock the row has.
    if (_save.ChestID(index).empty() || _save.IsUnlocked(index)) {
        eng::Log::Error(fmt::format("slot {} has no locked chest to unlock", index));
        return;
    }
    _save.SetCurrentUnlock(index);
    // Only the start is stored; the time left is worked out from it on each query, so no countdown
    // has to be saved.
    _save.SetUnlockStartDate(Now());
    ChestsTimerEvents::OnChestTimerStart.Invoke(index);
}

ChestsTimerManager::TimeSpan ChestsTimerManager::DurationOf(const ChestConfig& chest) const {
    // Duration is in minutes: 1.5 becomes 90 s, and fractions of a second are cut off.
    return TimeSpan(static_cast<int64_t>(static_cast<double>(chest.Duration) * 60.0));
}

ChestsTimerManager::TimeSpan ChestsTimerManager::TimeBeforeUnlockIsReady() const {
    const int index = _save.CurrentUnlock();
    ChestPtr chest = GetCollectedChest(index);
    // An unlocking slot whose chest ID no longer resolves also gives 0, which CheckUnlockFinished
    // takes as finished.
    if (index < 0 || !chest) return TimeSpan(0);
    // A clock set back before the start counts as no time passed, never as extra time to wait.
    const int64_t elapsed = std::max<int64_t>(Now() - _save.UnlockStartDate(), 0);
    return DurationOf(*chest) - TimeSpan(elapsed);
}

void ChestsTimerManager::CheckUnlockFinished() {
    const int index = _save.CurrentUnlock();
    if (index < 0) return;
    const int64_t now = Now();
    if (now < _save.UnlockStartDate()) {
        eng::Log::Warning(fmt::format(
            "The clock is {} s before the start of the chest unlock; the unlock restarts now",
            _save.UnlockStartDate() - now));
        // Without a new start, no time would count until the clock had caught up with the old one.
        // The progress made before the clock change is given up.
        _save.SetUnlockStartDate(now);
    }
    if (TimeBeforeUnlockIsReady().count() <= 0) _save.SetChestUnlocked(index, true);
}

void ChestsTimerManager::OnRVTimerTaken() {
    if (!Config) return;
    // Moving the start back makes more time count as elapsed: 30 minutes skipped puts it 1800 s
    // earlier. The cast comes before the multiplication so that it is done in 64 bits.
    _save.SetUnlockStartDate(_save.UnlockStartDate() -
                             static_cast<int64_t>(Config->RVMinutesSkipped) * 60);
}

void ChestsTimerManager::SetChestUnlocked(int index, bool unlocked) {
    _save.SetChestUnlocked(index, unlocked);
}

// --- queries --------------------------------------------------------------------------------

bool ChestsTimerManager::IsReady(int index) const {
    return _save.IsUnlocked(index);
}

ChestsTimerManager::SlotState ChestsTimerManager::GetSlotState(int index) const {
    if (_save.ChestID(index).empty()) return SlotState::Empty;
    // Tested before the running unlock, so a slot marked ready reads as Ready even if it is still
    // the current one.
    if (_save.IsUnlocked(index)) return SlotState::Ready;
    if (index == _save.CurrentUnlock()) return SlotState::Unlocking;
    return SlotState::Waiting;
}

ChestsTimerManager::ChestPtr ChestsTimerManager::GetCollectedChest(int index) const {
    const std::string& id = _save.ChestID(index);
    if (id.empty() || !Chests()) return nullptr;
    auto it = Chests()->Configs.find(ToLower(id));
    return it == Chests()->Configs.end() ? nullptr : it->second;
}

int ChestsTimerManager::GetHardPriceForIndex(int index) const {
    if (!Config || index >= SlotCount() || index < 0) return 0;
    const bool unlocking = index == _save.CurrentUnlock();
    ChestPtr chest = GetCollectedChest(index);
    if (!chest) return 0;
    double minutes = static_cast<double>(chest->Duration);
    // An unlocking chest is charged for the time left, a waiting one for its full duration. At 10
    // gems an hour, a waiting 90-minute chest costs 15; with 59 minutes left it costs ceil(9.83) =
    // 10. The lower bound of 0 keeps an overdue unlock from giving a negative price.
    if (unlocking) minutes = std::max<double>(TimeBeforeUnlockIsReady().count(), 0) / 60.0;
    return static_cast<int>(std::ceil(minutes * Config->HardCurrencyPerHour / 60.0));
}

// --- opening --------------------------------------------------------------------------------

void ChestsTimerManager::OpenChestIndex(int index, int playerLevel) {
    // All checks come before the first write, so a refused opening leaves the chest in its slot.
    if (!_save.IsUnlocked(index)) {
        eng::Log::Error("trying to open not ready chest");
        return;
    }
    ChestPtr chest = GetCollectedChest(index);
    ChestsManager* manager = ChestsManager::Instance();
    if (!chest) {
        eng::Log::Error("Getting a wrong chestID for opening");
        return;
    }
    if (!manager) {
        eng::Log::Error("No ChestsManager to open the chest of slot " + std::to_string(index));
        return;
    }
    // The slot is emptied before the loot is granted and the event raised, so listeners already
    // see it free and a repeated call is refused. The chest pointer fetched above stays valid
    // after the ID is gone.
    _save.SetChestUnlocked(index, false);
    _save.SetChestID(index, "");
    DeckManager::OnCardCollectStart("DefaultChest", "gameplay");
    ChestLoot loot = manager->OpenChest(chest, playerLevel);
    if (!ChestEvents::OnChestOpened.Empty()) ChestEvents::OnChestOpened.Invoke({loot}, nullptr);
}

bool ChestsTimerManager::FinishWithHardCurrency(int index) {
    if (!Config || Config->HardCurrencyPerHour <= 0) return false;
    if (_save.ChestID(index).empty() || _save.IsUnlocked(index)) return false;
    // Taken before the ready mark is set, while the slot still counts as waiting or unlocking. A
    // price of 0 skips the spend but still opens the chest.
    const int price = GetHardPriceForIndex(index);
    if (ChestsManager::GetHard() < price) return false;
    // Everything below happens in this frame with no flush in between, so the store commits the
    // spend and the opening together: a crash keeps both or neither.
    if (price > 0)
        ChestsManager::SpendHard(price, kHardSource,
                                 ChestsManager::CurrencyTransactionType::Gameplay);
    // OpenChestIndex refuses a slot that is not marked ready.
    _save.SetChestUnlocked(index, true);
    OpenChestIndex(index, ChestsManager::GetPlayerLevel());
    return true;
}

bool ChestsTimerManager::CanSpeedUpWithVideo(int index) const {
    if (!Config || Config->RVMinutesSkipped <= 0) return false;
    if (!KorvanPackagesPelluxBridge::AreAdsImplemented()) return false;
    switch (GetSlotState(index)) {
        case SlotState::Unlocking:
            return true;
        case SlotState::Waiting: {
            ChestPtr chest = GetCollectedChest(index);
            // The comparison is strict: with 30 minutes skipped, a waiting 20-minute chest gets
            // the offer and a 30-minute one does not.
            return chest && chest->Duration < static_cast<float>(Config->RVMinutesSkipped);
        }
        default:
            return false;
    }
}

void ChestsTimerManager::SpeedUpWithVideo(int index, std::function<void(bool)> done) {
    if (!CanSpeedUpWithVideo(index)) {
        if (done) done(false);
        return;
    }
    // The callback may run after this component is gone, so it holds a Ref and tests it instead of
    // using a bare this.
    eng::Ref<ChestsTimerManager> self(this);
    KorvanPackagesPelluxBridge::ShowRewardedVideo(
        [self, index, done = std::move(done)](bool success) {
            ChestsTimerManager* manager = self.Get();
            // The video may end frames later; the slot is judged as it is then.
            if (success && manager) {
                // If the unlock ran out during the video, the slot is Ready and neither branch
                // applies: the chest stays there for the player to open.
                const SlotState state = manager->GetSlotState(index);
                if (state == SlotState::Unlocking) {
                    manager->OnRVTimerTaken();
                    // A video that takes off all that was left finishes the unlock, as the
                    // popup's "unlock" label promises.
                    if (manager->TimeBeforeUnlockIsReady().count() <= 0) {
                        // Sets the ready mark that OpenChestIndex asks for, without waiting for
                        // the next Update.
                        manager->CheckUnlockFinished();
                        manager->OpenChestIndex(index, ChestsManager::GetPlayerLevel());
                    }
                } else if (state == SlotState::Waiting) {
                    manager->SetChestUnlocked(index, true);
                    manager->OpenChestIndex(index, ChestsManager::GetPlayerLevel());
                }
            }
            // Runs last, so the caller sees the slot as the video left it. It gets the video's
            // result, which does not tell whether a chest was opened.
            if (done) done(success);
        },
        kVideoPlacement);
}

}  // namespace game
