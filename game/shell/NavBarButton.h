#pragma once
// One button of the bottom bar. Selecting it raises the icon, grows it and widens the button's
// share of the bar (three 0.25 s OutQuad tweens, or at once when the menu opens); a locked
// button shows its locked look and, when tapped, a tooltip for 3 s of real time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/services/nav/ScrollMenuType.h"

namespace eng {
class GameObject;
class LayoutElement;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class NavBarButton : public eng::Component {
  public:
    static constexpr float kSelectSeconds = 0.25f;
    static constexpr float kTooltipSeconds = 3.0f;

    ScrollMenuType Type = ScrollMenuType::MainMenu;  // the tab it opens
    bool CanBeClickedWhenSelected = false;
    std::string LockedText = "SOON";
    bool LockedByDefault = false;
    float SelectedIconHeight = 0;
    float SelectedIconScaleMultiply = 1;
    float SelectedLayoutWeight = 5;
    eng::Ref<eng::LayoutElement> Layout;
    eng::Ref<eng::GameObject> SelectedPanel, LockedPanel, AvailablePanel, Notification,
        LockedTooltipPanel;
    eng::Ref<eng::RectTransform> Icon;
    eng::Ref<eng::Text> Title;

    // Captures the defaults (title, icon scale and height, layout weight); hides the tooltip.
    void Init();
    void OnScrollFromTo(ScrollMenuType from, ScrollMenuType to);
    void SetSelection(bool selected, bool animated);
    void OnClick();
    void SetLocked(bool locked);
    void SetNotification(bool enable);

    bool IsLocked() const { return locked_; }
    bool IsSelected() const { return selected_; }
    bool IsTooltipShown() const;
    const eng::SequenceHandle& SelectionSequence() const { return sequence_; }

  protected:
    void OnDestroy() override;

  private:
    std::string defaultTitle_;
    float defaultIconScale_ = 1;
    float defaultIconHeight_ = 0;
    float defaultLayoutWeight_ = 1;
    bool locked_ = false;
    bool selected_ = false;
    eng::SequenceHandle sequence_;
    eng::TweenHandle tooltipTimer_;
};

}  // namespace game
