#pragma once
// One stored key, read lazily on first use, cached, and written through on every change.
//
// `Traits` says how the value goes in and out of the store and how "not read yet" is marked:
// integer and float caches use a sentinel value, the others a separate flag. A value equal to the
// sentinel can therefore never stay cached: setting it makes the next read go to the store again.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/store/PreferencesStore.h"
#include "game/wallet/SaveChecks.h"

namespace game {

template <class Traits>
class SavedValue {
  public:
    using ValueType = typename Traits::ValueType;
    using Callback = std::function<void()>;

    SavedValue(std::string saveString, ValueType defaultValue, bool saveOnChange = true,
               Callback onChange = {})
        : _saveString(std::move(saveString)),
          _currentValue(Traits::NotLoaded()),
          _defaultValue(std::move(defaultValue)),
          _saveOnChange(saveOnChange),
          _onChanged(std::move(onChange)) {}

    const ValueType& Value() {
        if (!IsLoaded()) {
            auto& store = eng::PreferencesStore::Get();
            // A stored value of the wrong type is reset by the read itself.
            _currentValue = Traits::Read(store, _saveString, _defaultValue);
            if (_validRange &&
                (_currentValue < _validRange->first || _currentValue > _validRange->second)) {
                ReportSavedValueReset(_saveString,
                                      "holds " + Traits::Text(_currentValue) + ", outside " +
                                          Traits::Text(_validRange->first) + ".." +
                                          Traits::Text(_validRange->second),
                                      Traits::Text(_defaultValue));
                _currentValue = _defaultValue;
                Traits::Write(store, _saveString, _currentValue);
            }
            MarkLoaded();
        }
        return _currentValue;
    }

    // A value found outside [min, max] at the first read is logged and reset to the default.
    void SetValidRange(ValueType min, ValueType max) {
        _validRange.emplace(std::move(min), std::move(max));
    }

    // Stores the value (when built to save on change) and calls the change callback, even when the
    // value is unchanged.
    void SetValue(ValueType value) {
        _currentValue = std::move(value);
        MarkLoaded();
        if (_saveOnChange) Traits::Write(eng::PreferencesStore::Get(), _saveString, _currentValue);
        if (_onChanged) _onChanged();
    }

    void Save() { Traits::Write(eng::PreferencesStore::Get(), _saveString, Value()); }

    std::string ToString() { return Traits::Text(Value()); }

    const std::string& Key() const { return _saveString; }
    const ValueType& DefaultValue() const { return _defaultValue; }
    bool IsLoaded() const {
        if constexpr (Traits::kUsesSentinel) {
            return !(_currentValue == Traits::NotLoaded());
        } else {
            return Initialised;
        }
    }

  protected:
    void MarkLoaded() {
        if constexpr (!Traits::kUsesSentinel) Initialised = true;
    }

  private:
    std::string _saveString;
    ValueType _currentValue;
    ValueType _defaultValue;
    bool _saveOnChange;
    Callback _onChanged;
    bool Initialised = false;  // only for values without a sentinel
    std::optional<std::pair<ValueType, ValueType>> _validRange;
};

}  // namespace game
