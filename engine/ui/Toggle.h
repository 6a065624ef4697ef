#pragma once
// An on/off control. A tap flips it; `graphic` (the check mark) shows while on. Toggles in one
// ToggleGroup behave as radio buttons: turning one on turns the others off.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    ~Toggle() override;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Graphic* graphic() const { return graphic_.Get(); }
    void setGraphic(Graphic* g);
    ToggleGroup* group() const { return group_; }
    void setGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& data) override;

  protected:
    void Awake() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Ref<Graphic> graphic_;
    ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Component {
  public:
    ~ToggleGroup() override;
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool a) { allowSwitchOff_ = a; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

  private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify);
    std::vector<Toggle*> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace eng
