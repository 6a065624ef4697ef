#pragma once
// The player's global values: the two currencies, what was spent, levels, the default pseudonym
// and the on/off preferences. Each is a saved value written to the store the moment it changes.
//
// Balances change only through AddSoft/AddHard, which never leave a balance below zero and report
// every change to analytics. Most of the game goes through ChestsManager's pass-throughs.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/store/PreferencesStore.h"
#include "game/wallet/AnalyticsHelper.h"
#include "game/wallet/SavedBool.h"
#include "game/wallet/SavedInt.h"
#include "game/wallet/SavedString.h"

namespace game {

class DataManager {
  public:
    using CurrencyTransactionType = AnalyticsHelper::CurrencyTransactionType;

    static inline eng::Event<> OnSoftChanged;
    static inline eng::Event<> OnHardChanged;
    static inline eng::Event<> OnGameplayLevelChanged;
    static inline eng::Event<> OnPlayerLevelChanged;
    static inline eng::Event<> OnEnableMusicChanged;
    static inline eng::Event<> OnEnableSFXChanged;
    static inline eng::Event<> OnEnableHapticChanged;

    static constexpr const char* kSoftKey = "OB_Cur_Soft";
    static constexpr const char* kHardKey = "OB_Cur_Hard";

    static int Soft() { return F().soft.Value(); }
    static int Hard() { return F().hard.Value(); }
    // `amount` > 0 earns, < 0 spends; a spend beyond the balance takes the whole balance.
    static void AddSoft(int amount, const std::string& source, CurrencyTransactionType type);
    static void AddHard(int amount, const std::string& source, CurrencyTransactionType type);

    static SavedInt& SpentSoft() { return F().spentSoft; }
    static SavedInt& SpentHard() { return F().spentHard; }
    static SavedInt& GameplayLevel() { return F().gameplayLevel; }
    static SavedInt& PlayerLevel() { return F().playerLevel; }
    static SavedString& Pseudo() { return F().pseudo; }
    static SavedBool& EnableMusic() { return F().enableMusic; }
    static SavedBool& EnableSFX() { return F().enableSFX; }
    static SavedBool& EnableHaptic() { return F().enableHaptic; }

    // Forgets every cached value so the next read goes to the store again (after the store was
    // reopened, and between tests). Listeners of the events stay.
    static void Reset() { fields_.reset(); }

  private:
    struct Fields {
        Fields();
        SavedInt soft;
        SavedInt hard;
        SavedInt spentSoft;
        SavedInt spentHard;
        SavedInt gameplayLevel;
        SavedInt playerLevel;
        SavedString pseudo;
        SavedBool enableMusic;
        SavedBool enableSFX;
        SavedBool enableHaptic;
    };
    // The cache belongs to the store it was read from: under another store (a new run in the
    // same process) it starts again, or one save's balances would be written into another.
    static Fields& F() {
        const uint64_t generation = eng::PreferencesStore::Generation();
        if (!fields_ || fieldsGeneration_ != generation) {
            fields_.reset();
            fields_ = std::make_unique<Fields>();
            fieldsGeneration_ = generation;
        }
        return *fields_;
    }
    static void AddCurrency(SavedInt& balance, SavedInt& spent, int amount,
                            const std::string& source, CurrencyTransactionType type,
                            AnalyticsHelper::ItemTypeBridge currency);

    static inline std::unique_ptr<Fields> fields_;
    static inline uint64_t fieldsGeneration_ = 0;
};

}  // namespace game
