#include "game/progression/ui/CrownRiver.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/Palette.h"
#include "game/progression/LadderContent.h"
#include "game/progression/MenuRewardItem.h"
#include "game/progression/UIManager.h"
#include "game/services/MenuAutoplay.h"
#include "game/services/ui/UiBuild.h"

namespace game {

namespace {

namespace p = art::palette;
namespace a = ui::anchor;
using eng::RectTransform;

constexpr float kRiverInset = 70;  // from each side of the parent
constexpr float kRiverHeight = 54;
constexpr float kRiverY = 80;         // centre above the parent's bottom
constexpr float kMilestoneSize = 78;  // a milestone badge, standing above the river

eng::ObjectTemplate CrownTemplate() {
    return {"FlyingCrown", [](eng::GameObject& root) {
                auto* rect = root.AddComponent<RectTransform>();
                rect->setSizeDelta({64, 64});
                ui::Picture(*rect, "crown/earned");
            }};
}

// A point of the fill image's rectangle that moves with it.
eng::Transform* Point(RectTransform& on, const char* name, eng::Vec2 anchorPoint) {
    RectTransform* point = ui::Box(on, name, anchorPoint, {0, 0}, {2, 2});
    return &point->transform();
}

void BuildMilestone(RectTransform& river, const MilestoneDefinition& m, int maxWins) {
    const float f =
        std::clamp(static_cast<float>(m.requiredWins) / static_cast<float>(maxWins), 0.0f, 1.0f);
    // A tick on the river where the milestone's score lies.
    ui::Picture(river, "Tick_" + m.id, "ui/rounded", {f, 0.5f}, {0, 0}, {6, kRiverHeight - 8},
                p::FromRgb(0xF4E8CF, 0.8f));
    ui::Label(river, "Wins_" + m.id, std::to_string(m.requiredWins), {f, 0}, {0, -26}, {100, 40},
              {.size = 30, .color = p::kWhite, .outline = 3});

    RectTransform* item = ui::Box(river, "Milestone_" + m.id, {f, 1},
                                  {0, kMilestoneSize * 0.5f + 8}, {kMilestoneSize, kMilestoneSize});
    eng::UIImage* pulse = ui::Picture(*item, "Pulse", "fx/glow", a::kCenter, {0, 0}, {132, 132},
                                      p::FromRgb(0xFFE88F, 0.9f));
    eng::UIImage* background = ui::Picture(*item, "ui/circle");
    background->setRaycastTarget(true);
    auto* button = item->gameObject().AddComponent<eng::Button>();
    button->setTargetGraphic(background);
    const bool card = !m.card.empty();
    ui::Picture(*item, "Icon", card ? "card/back" : "icon/coins", a::kCenter, {0, 2},
                card ? eng::Vec2{42, 56} : eng::Vec2{54, 54});
    if (card && m.coins > 0)
        ui::Picture(*item, "CoinBadge", "icon/coin", a::kCenter, {25, -22}, {32, 32});

    auto* reward = item->gameObject().AddComponent<MenuRewardItem>();
    reward->rewardId = m.id;
    reward->requiredWins = m.requiredWins;
    reward->rewardCardId = m.card;
    reward->rewardCoins = m.coins;
    reward->rewardButton = button;
    reward->backgroundImage = background;
    reward->pulseImage = pulse;
    reward->disabledColor = p::kGrey;
    reward->activeColor = p::kGold;
    reward->usedColor = p::kGreen;
    // Until its score is reached it looks out of reach: no glow, grey, not tappable.
    background->setColor(reward->disabledColor);
    button->setInteractable(false);
    // The glow pulses, and shows only while the milestone can be claimed.
    reward->particleContainer = &pulse->gameObject();
    pulse->gameObject().SetActive(false);
}

}  // namespace

bool ClaimNextMilestone(UIManager& river) {
    // Milestones reached by crowns still in flight become claimable when the river has settled.
    if (river.IsAnimating()) return true;
    MenuRewardItem* next = nullptr;
    for (MenuRewardItem* item : river.gameObject().GetComponentsInChildren<MenuRewardItem>()) {
        if (item->IsClaiming()) return true;  // wait for its reward sequence
        if (!next && item->GetCurrentState() == MenuRewardItem::RewardState::Active) next = item;
    }
    if (!next) return false;
    if (eng::Button* button = next->rewardButton.Get()) button->Press();
    return true;
}

void BuildCrownRiver(eng::World&, eng::GameObject& parent) {
    RectTransform* root = parent.GetComponent<RectTransform>();
    if (!root) return;
    const LadderContent& content = LadderContent::Current();
    RectTransform* area = ui::Fill(*root, "CrownRiver");

    // The river: a track with a fill that grows from its left end.
    RectTransform* river = RectTransform::Create("River", area);
    river->setAnchors({0, 0}, {1, 0});
    river->setPivot({0.5f, 0.5f});
    river->setSizeDelta({-2 * kRiverInset, kRiverHeight});
    river->setAnchoredPosition({0, kRiverY});
    ui::Picture(*river, "ui/bar/back");
    RectTransform* fillRect = ui::Fill(*river, "Fill", 7);
    eng::UIImage* fill = ui::Picture(*fillRect, "ui/bar/fill", p::kSeaLight);
    fill->setType(eng::UIImage::Type::Filled);
    fill->setFillMethod(eng::UIImage::FillMethod::Horizontal);
    fill->setFillOrigin(0);
    fill->setFillAmount(0);
    eng::Transform* start = Point(*fillRect, "RiverStart", {0, 0.5f});
    eng::Transform* end = Point(*fillRect, "RiverEnd", {1, 0.5f});

    // The counter the crowns fly from (after the river, so they fly over it).
    RectTransform* badge = ui::Box(*area, "CrownCounter", a::kTop, {0, -48}, {280, 90});
    ui::Picture(*badge, "ui/panel/dark");
    ui::Picture(*badge, "CrownIcon", "crown/earned", a::kLeft, {56, 3}, {72, 72});
    eng::Text* counter = ui::Label(*badge, "Count", "0", a::kLeft, {176, 0}, {170, 80},
                                   {.size = 44, .color = p::kGoldLight, .outline = 4});
    eng::Transform* spawn = &badge->transform().Find("CrownIcon")->gameObject().transform();

    auto* manager = area->gameObject().AddComponent<UIManager>();
    manager->maxWins = content.maxWins;
    manager->fillRiver = fill;
    manager->crownTemplate = CrownTemplate();
    manager->crownSpawnPoint = spawn;
    manager->riverStartPoint = start;
    manager->riverEndPoint = end;
    manager->crownArcHeight = {0, 90, 0};
    const int maxWins = content.maxWins;
    eng::Ref<eng::Text> counterRef(counter);
    manager->onShownWinsChanged = [counterRef, maxWins](int shown) {
        if (eng::Text* text = counterRef.Get())
            text->setText(shown >= maxWins ? std::to_string(shown)
                                           : fmt::format("{}/{}", shown, maxWins));
    };

    for (const MilestoneDefinition& m : content.milestones) BuildMilestone(*river, m, maxWins);

    // The menu bot claims what the river offers, one milestone per tap, as a player would.
    MenuAutoplay::Register("claim milestones", [manager = eng::Ref<UIManager>(manager)] {
        return manager.Alive() && ClaimNextMilestone(*manager);
    });
}

}  // namespace game
