/*
 * Builds the row of chest slots: it divides the parent's width into equal boxes, fills each with
 * the object tree of a ChestTimerVisual and stores references to the parts in that view. The
 * builders create each dock and state strip once; the view's Refresh then decides which of them
 * are visible. BuildChestSlotsRow is the entry for a whole menu: it builds the slots, ensures the
 * chest screens exist and registers the bot's chore. The parent needs its final size before the
 * call, since widths are computed once.
 */
#include "game/chests/ui/ChestSlotsRow.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/Palette.h"
#include "game/chests/ChestsTimerManager.h"
#include "game/chests/ui/ChestScreens.h"
#include "game/chests/ui/ChestTimerVisual.h"
#include "game/chests/ui/ChestUi.h"
#include "game/chests/ui/ChestsAutoplay.h"
#include "game/services/MenuAutoplay.h"

namespace game {

namespace {

namespace a = ui::anchor;
namespace p = art::palette;
using eng::Color;

constexpr int kDefaultSlots = 4;
constexpr float kGap = 16;

// A strip along the bottom of the slot with a label on it; the strip's object is returned.
eng::GameObject* Strip(eng::RectTransform& slot, float slotWidth, const char* name, float height,
                       Color color, eng::Text** label, const std::string& text, float size,
                       Color textColor) {
    // Half the height plus 10 places the strip just above the slot's bottom edge: a height of 58
    // gives 29 + 10 = 39. The width leaves 12 units free on either side.
    eng::RectTransform* strip =
        ui::Box(slot, name, a::kBottom, {0, height * 0.5f + 10}, {slotWidth - 24, height});
    ui::Picture(*strip, "ui/rounded", color);
    ui::TextStyle style = chest_ui::Style(size, textColor, 3);
    // Long texts may shrink to 60% of the wanted size, so 38 can go down to 22.8.
    style.minSize = size * 0.6f;
    eng::Text* t = ui::Label(*strip, "Text", text, a::kCenter, {0, 2},
                             {strip->sizeDelta().x - 16, height - 6}, style);
    // A caller with a fixed text passes null for `label`, as the ready strip does.
    if (label) *label = t;
    return &strip->gameObject();
}

}  // namespace

// Wires the view before its first Refresh: index, click handler, then the parts of each state.
// `rect` needs its size set beforehand, because the children are measured from it.
ChestTimerVisual* BuildChestTimerVisual(eng::RectTransform& rect, int index) {
    auto* view = rect.gameObject().AddComponent<ChestTimerVisual>();
    view->ChestIndex = index;
    eng::UIImage* face = ui::Picture(rect, "ui/slot");
    face->setRaycastTarget(true);
    auto* button = rect.gameObject().AddComponent<eng::Button>();
    button->setTargetGraphic(face);
    // The handler holds a Ref instead of the raw pointer, so a click after the view is destroyed
    // does nothing.
    button->onClick.Add([v = eng::Ref<ChestTimerVisual>(view)] {
        if (ChestTimerVisual* slot = v.Get()) slot->OnClicked();
    });
    // This is the size given to the box, which BuildChestSlots anchors at a single point. With
    // stretched anchors sizeDelta would be a difference from the parent's size, and the measures
    // below would be wrong.
    const eng::Vec2 size = rect.sizeDelta();

    // Empty.
    eng::RectTransform* empty = ui::Fill(rect, "EmptyDock");
    ui::TextStyle faded = chest_ui::Style(34, Color(1, 1, 1, 0.55f), 0);
    faded.minSize = 22;
    ui::Label(*empty, "Text", "EMPTY", a::kCenter, {0, 12}, {size.x - 30, 50}, faded);
    faded.size = 24;
    faded.minSize = 16;
    ui::Label(*empty, "Hint", "Win a match", a::kCenter, {0, -30}, {size.x - 30, 36}, faded);
    view->EmptyDock = &empty->gameObject();

    // A chest.
    eng::RectTransform* dock = ui::Fill(rect, "ChestDock");
    view->ChestDock = &dock->gameObject();
    // The glow is created before the icon so that it is drawn behind it. It joins the ready
    // elements together with the OPEN! strip, and Refresh switches both at once.
    eng::UIImage* glow =
        ui::Picture(*dock, "Glow", "ui/circle", a::kCenter, {0, 24},
                    {size.x * 0.95f, size.x * 0.95f}, Color(1, 0.86f, 0.35f, 0.45f));
    view->ReadyStateElements.emplace_back(&glow->gameObject());
    // The square icon takes the tighter of the two limits, keeping room for the strip and the
    // price: a slot of 238 by 300 gives min(198, 210) = 198.
    const float icon = std::min(size.x - 40, size.y - 90);
    view->Icon = ui::Picture(*dock, "Icon", "", a::kCenter, {0, 26}, {icon, icon});
    view->Icon->setPreserveAspect(true);

    // Locked: the unlock time on a dark strip, with a clock.
    eng::Text* total = nullptr;
    eng::GameObject* locked = Strip(*dock, size.x, "Locked", 58, Color(0.05f, 0.1f, 0.18f, 0.85f),
                                    &total, "", 38, Color::White());
    ui::Picture(*eng::RectTransform::Of(&locked->transform()), "Clock", "icon/timer", a::kLeft,
                {26, 0}, {40, 40});
    view->TotalTime = total;
    view->LockedStateElements.emplace_back(locked);

    // Unlocking: the countdown, and the gem price at the top.
    eng::Text* timer = nullptr;
    eng::GameObject* counting = Strip(*dock, size.x, "Timer", 58, Color(0.1f, 0.32f, 0.6f, 0.92f),
                                      &timer, "", 36, p::kGoldLight);
    view->Timer = timer;
    view->TimerStateElements.emplace_back(counting);
    eng::RectTransform* price = ui::Box(*dock, "HardPrice", a::kTop, {0, -28}, {150, 48});
    ui::Picture(*price, "ui/rounded", Color(0.05f, 0.1f, 0.18f, 0.8f));
    ui::Picture(*price, "Gem", "icon/gem", a::kLeft, {26, 0}, {38, 38});
    ui::TextStyle priceStyle = chest_ui::Style(34, Color::White(), 3);
    view->HardCurrencyPrice =
        ui::Label(*price, "Price", "0", a::kCenter, {16, 2}, {100, 44}, priceStyle);
    // The price is kept out of TimerStateElements because an unlocking chest shows it only when
    // the config sets a gem price per hour.
    view->HardCurrencyParent = &price->gameObject();

    // Ready.
    eng::GameObject* ready = Strip(*dock, size.x, "Ready", 58, Color(0.16f, 0.62f, 0.3f, 0.95f),
                                   nullptr, "OPEN!", 40, Color::White());
    view->ReadyStateElements.emplace_back(ready);
    // The pulse loops without end, 0.8 seconds each way. The link ends it with the glow object;
    // otherwise the tween would outlive its target.
    eng::DoScale(glow->transform(), 1.12f, 0.8f)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetLink(&glow->gameObject());

    // Runs last, when the references are set, so the slot already looks right before the view's
    // Start.
    view->Refresh();
    return view;
}

std::vector<ChestTimerVisual*> BuildChestSlots(eng::RectTransform& parent) {
    ChestsTimerManager* timers = ChestsTimerManager::Instance();
    // No manager and a manager with zero slots both fall back to 4, which also keeps the division
    // below from dividing by zero.
    const int count = timers && timers->SlotCount() > 0 ? timers->SlotCount() : kDefaultSlots;
    const eng::Vec2 area = parent.rect().size();
    // The gaps come off first and the rest is shared out: 4 slots in 1000 units give (1000 - 48) /
    // 4 = 238 each.
    const float width = (area.x - kGap * static_cast<float>(count - 1)) / static_cast<float>(count);
    std::vector<ChestTimerVisual*> views;
    for (int i = 0; i < count; ++i) {
        // Positions are slot centres measured from the parent's centre. In the same example they
        // are -381, -127, 127 and 381, so the outer edges meet -500 and 500.
        const float x = -area.x * 0.5f + width * 0.5f + static_cast<float>(i) * (width + kGap);
        eng::RectTransform* slot =
            ui::Box(parent, fmt::format("ChestSlot{}", i), a::kCenter, {x, 0}, {width, area.y});
        views.push_back(BuildChestTimerVisual(*slot, i));
    }
    return views;
}

void BuildChestSlotsRow(eng::World&, eng::GameObject& parent) {
    auto* rect = parent.GetComponent<eng::RectTransform>();
    if (!rect) {
        eng::Log::Error("BuildChestSlotsRow needs a RectTransform parent");
        return;
    }
    std::vector<ChestTimerVisual*> slots = BuildChestSlots(*rect);
    EnsureChestScreens();
    // The menu bot opens chests through these slots before it taps Play.
    std::vector<eng::Ref<ChestTimerVisual>> refs(slots.begin(), slots.end());
    // The lambda keeps its own copy of the references, as the local vectors end with this
    // function. Slots destroyed later read as null, and the chore skips them.
    MenuAutoplay::Register("open chests", [refs] { return RunChestChore(refs); });
}

}  // namespace game
