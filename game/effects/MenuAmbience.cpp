#include "game/effects/MenuAmbience.h"

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/AmbienceRest.h"
#include "game/effects/RubberDuckIdle.h"
#include "game/effects/SeaAmbience.h"
#include "game/services/nav/NavBarEvents.h"
#include "game/services/ui/UiBuild.h"

namespace game {

namespace {

using Dir = CartoonFoamTopFlow::Direction;

// A tap on the page pushes the floating things near it away (canvas units).
constexpr float kTapReach = 280;
constexpr float kTapStrength = 320;

// Holds the page's ambience still while another tab is shown (the page has slid away), and lets
// a tap on the water push the floating things about.
class MenuAmbienceGate : public eng::Component {
  public:
    std::vector<eng::Ref<CartoonFoamTopFlow>> foams;
    std::vector<eng::Ref<RubberDuckIdle>> decorations;

  protected:
    void Update() override {
        if (offscreen_) return;
        const eng::PointerState pointer = eng::Input::primaryPointer();
        if (!pointer.pressed) return;
        auto* root = GetComponent<eng::RectTransform>();
        eng::Canvas* canvas = root ? root->canvas() : nullptr;
        const auto world = canvas ? canvas->ScreenToCanvasWorld(pointer.position) : std::nullopt;
        if (!world) return;
        // Decorations sit at anchored positions from the page's middle, as the tap does here.
        const eng::Vec2 tap = root->WorldToLocal(*world);
        for (auto& duck : decorations) {
            RubberDuckIdle* d = duck.Get();
            auto* rect = d ? eng::RectTransform::Of(&d->transform()) : nullptr;
            if (!rect) continue;
            d->Nudge(NudgeImpulse(rect->anchoredPosition(), tap, kTapStrength, kTapReach));
        }
    }

    void Awake() override {
        tabs_ = eng::Subscription(
            NavBarEvents::OnScrollFromTo, [this](ScrollMenuType from, ScrollMenuType to) {
                const int shown = TabScreenRule(ScrollMenuType::MainMenu, from, to);
                if (shown >= 0) SetOffscreen(shown == 0);
            });
    }
    void OnDestroy() override { tabs_.Reset(); }

  private:
    void SetOffscreen(bool offscreen) {
        offscreen_ = offscreen;
        for (auto& foam : foams) {
            if (CartoonFoamTopFlow* f = foam.Get()) f->SetOffscreen(offscreen);
        }
        for (auto& duck : decorations) {
            if (RubberDuckIdle* d = duck.Get()) d->SetOffscreen(offscreen);
        }
    }

    eng::Subscription tabs_;
    bool offscreen_ = false;
};

}  // namespace

void BuildMenuAmbience(eng::RectTransform& page) {
    AmbienceRest::Ensure();
    eng::RectTransform* root = ui::Fill(page, "Ambience");
    root->transform().SetAsFirstSibling();
    // The strips are wider than the page: held to it, so a swipe does not carry them onto the
    // neighbouring tab.
    root->gameObject().AddComponent<eng::RectMask2D>();
    auto* gate = root->gameObject().AddComponent<MenuAmbienceGate>();

    // Streaks across the open water above and below the flagship (the page's middle).
    gate->foams.emplace_back(
        AddUiFoam(*root, "FoamHigh", "water/streak/0", 130, 64, 3, Dir::LeftToRight, 16));
    gate->foams.emplace_back(
        AddUiFoam(*root, "FoamLow", "water/streak/1", -130, 56, 3, Dir::RightToLeft, 20));

    // Floating things at the sides, clear of the river, the chest row and the buttons.
    gate->decorations.emplace_back(
        AddUiDecoration(*root, "RubberDuck", "decor/duck", {-390, 40}, {130, 130}, 0));
    gate->decorations.emplace_back(
        AddUiDecoration(*root, "Buoy", "decor/buoy", {400, 150}, {130, 130}, 0));
    gate->decorations.emplace_back(
        AddUiDecoration(*root, "Plank", "decor/plank/0", {360, -110}, {200, 72}, -14));
    gate->decorations.emplace_back(
        AddUiDecoration(*root, "Driftwood", "decor/plank/1", {-330, -170}, {160, 58}, 18));
}

}  // namespace game
