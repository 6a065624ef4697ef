/*
 * Flips an on/off state, shows it through a graphic and keeps the toggles of a group exclusive.
 * Set changes the state first, then has the group switch the others off, and raises its own event
 * last. Toggle and group hold raw pointers to each other, so both destructors must unlink.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace eng {

Toggle::~Toggle() {
    if (group_) group_->Unregister(this);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->Unregister(this);
    group_ = group;
    if (group_) {
        group_->Register(this);
        // A toggle that joins while on wins over the members already on.
        if (isOn_) group_->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // The last toggle on in a group that must keep one on stays on.
    if (!on && group_ && !group_->allowSwitchOff() && group_->AnyTogglesOn() &&
        group_->ActiveToggles().size() == 1) {
        return;
    }
    // Stored before the group is told, so listeners of the toggles being switched off already see
    // this one on.
    isOn_ = on;
    ShowGraphic();
    if (on && group_) group_->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsDestroyPending() || !isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (Toggle* t : toggles_) {
        if (t == on || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_) {
        if (t->isOn()) out.push_back(t);
    }
    return out;
}

// Writes the flags directly, since Set would refuse to switch off the last toggle of a group that
// must keep one on.
void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : toggles_) {
        if (!t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

}  // namespace eng
