/*
 * Moves one tab button between its resting and selected looks and between its open and locked
 * looks. Init has to run first, because SetSelection and SetLocked both return to the values it
 * captured. Tab changes come in through OnScrollFromTo and end in SetSelection, while a tap goes
 * out through OnClick to the manager's OpenMenu and leaves the selected look alone.
 */
#include "game/shell/NavBarButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/services/nav/NavBarManager.h"

namespace game {

void NavBarButton::Init() {
    // Read before SetLocked has replaced the title; a later capture on a locked button would keep
    // LockedText as the default.
    if (eng::Text* title = Title.Get()) defaultTitle_ = title->text();
    if (eng::RectTransform* icon = Icon.Get()) {
        // Only x is kept, and SetSelection writes it to both x and y, so the icon is taken to be
        // scaled evenly.
        defaultIconScale_ = icon->transform().localScale().x;
        defaultIconHeight_ = icon->anchoredPosition().y;
    }
    // A flexible width of zero or less counts as not set and becomes 1.
    if (eng::LayoutElement* layout = Layout.Get())
        defaultLayoutWeight_ = layout->flexibleWidth() > 0 ? layout->flexibleWidth() : 1;
    if (eng::GameObject* tooltip = LockedTooltipPanel.Get()) tooltip->SetActive(false);
}

void NavBarButton::OnScrollFromTo(ScrollMenuType from, ScrollMenuType to) {
    // Coming from None means the bar has just opened, so the look is set at once. When both types
    // are equal this branch wins and the button stays selected.
    if (to == Type)
        SetSelection(true, from != ScrollMenuType::None);
    else if (from == Type)
        SetSelection(false, true);
}

void NavBarButton::SetSelection(bool selected, bool animated) {
    // A sequence still running would go on writing the same height, scale and weight, so it is
    // stopped before new targets are set.
    sequence_.Kill();
    selected_ = selected;
    if (eng::GameObject* panel = SelectedPanel.Get()) panel->SetActive(selected);
    const float height = selected ? SelectedIconHeight : defaultIconHeight_;
    // Both scales come from the captured one, not the current one, so repeated selection cannot
    // drift: 0.8 with a multiplier of 1.25 gives 1.0, then 0.8 again.
    const float scale =
        selected ? defaultIconScale_ * SelectedIconScaleMultiply : defaultIconScale_;
    const float weight = selected ? SelectedLayoutWeight : defaultLayoutWeight_;
    eng::RectTransform* icon = Icon.Get();
    eng::LayoutElement* layout = Layout.Get();
    if (!animated) {
        if (icon) {
            icon->setAnchoredPosition({icon->anchoredPosition().x, height});
            icon->transform().setLocalScale({scale, scale, 1});
        }
        if (layout) layout->setFlexibleWidth(weight);
        return;
    }
    sequence_ = eng::Tweens::NewSequence();
    bool first = true;
    auto add = [&](eng::TweenHandle tween) {
        tween.SetEase(eng::Ease::OutQuad);
        // The first tween opens the sequence and the others join it, so they run together. The
        // flag is needed because the icon, and with it the first two tweens, may be absent.
        if (first)
            sequence_.Append(tween);
        else
            sequence_.Join(tween);
        first = false;
    };
    if (icon) {
        add(eng::DoAnchorPosY(*icon, height, kSelectSeconds));
        add(eng::DoScale(icon->transform(), eng::Vec3{scale, scale, 1}, kSelectSeconds));
    }
    if (layout) add(eng::DoFlexibleSize(*layout, {weight, 1}, kSelectSeconds));
    sequence_.SetLink(this);
}

void NavBarButton::OnClick() {
    NavBarManager* manager = NavBarManager::Instance();
    if (!locked_) {
        if (!manager) return;
        if (manager->CurrentMenuType == Type && !CanBeClickedWhenSelected) return;
        manager->OpenMenu(Type);
        return;
    }
    eng::GameObject* tooltip = LockedTooltipPanel.Get();
    if (!tooltip) return;
    // Hidden and shown again, so its appearance restarts.
    tooltip->SetActive(false);
    tooltip->SetActive(true);
    // Without this, a second tap after 2 s would have its tooltip hidden 1 s later by the first
    // timer.
    tooltipTimer_.Kill();
    eng::Ref<eng::GameObject> panel(tooltip);
    tooltipTimer_ = eng::Tweens::DelayedCall(
        kTooltipSeconds,
        [panel] {
            if (eng::GameObject* p = panel.Get()) p->SetActive(false);
        },
        eng::UpdateMode::Unscaled);
}

bool NavBarButton::IsTooltipShown() const {
    const eng::GameObject* tooltip = LockedTooltipPanel.Get();
    return tooltip && tooltip->activeSelf();
}

void NavBarButton::SetLocked(bool locked) {
    // LockedByDefault wins, so SetLocked(false) cannot open such a button.
    locked_ = LockedByDefault || locked;
    if (eng::GameObject* p = LockedPanel.Get()) p->SetActive(locked_);
    if (eng::GameObject* p = AvailablePanel.Get()) p->SetActive(!locked_);
    if (eng::Text* title = Title.Get()) title->setText(locked_ ? LockedText : defaultTitle_);
}

void NavBarButton::SetNotification(bool enable) {
    if (eng::GameObject* dot = Notification.Get()) dot->SetActive(enable);
}

void NavBarButton::OnDestroy() {
    sequence_.Kill();
    tooltipTimer_.Kill();
}

}  // namespace game
