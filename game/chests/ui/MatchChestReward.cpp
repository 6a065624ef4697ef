/*
 * Collects the chest a won match brings and plays its arrival on the match-end panel.
 * CollectMatchChest stores the chest through the timer manager and describes the outcome in a
 * MatchChest, which Show then turns into a miniature slot row, a caption and a flight. Show reads
 * the slots live, so it expects the collection to have happened already and keeps the new chest's
 * icon hidden until the flight lands. The flight lives in flight_, which Show, Hide and OnDestroy
 * kill, so two flights do not run over the same crate.
 */
#include "game/chests/ui/MatchChestReward.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/art/Palette.h"
#include "game/chests/ChestsTimerManager.h"
#include "game/chests/ui/ChestUi.h"

namespace game {

namespace {

namespace a = ui::anchor;
constexpr float kSlotSize = 72;
// Distance between slot centres: frames are 72 + 14 = 86 wide, which leaves 10 between neighbours.
constexpr float kSlotGap = 96;
constexpr int kDefaultSlots = 4;

}  // namespace

MatchChest CollectMatchChest() {
    MatchChest result;
    ChestsTimerManager* timers = ChestsTimerManager::Instance();
    if (!timers) return result;
    // Slot and chest are noted before collecting, because CollectNewChest's result is used only as
    // a success test and these are the values reported.
    std::shared_ptr<ChestConfig> next = timers->GetNextChestConfig();
    const int slot = timers->FirstEmptySlot();
    if (slot < 0 || !next) {
        // A free slot with no next chest leaves the default result, which Show answers by hiding
        // the strip.
        result.slotsFull = slot < 0;
        if (result.slotsFull) eng::Log::Info("Match won with every chest slot full: no chest");
        return result;
    }
    if (!timers->CollectNewChest()) return result;
    result.slot = slot;
    result.chest = next;
    eng::Log::Info(fmt::format("Match won: {} chest into slot {}", next->ID, slot));
    return result;
}

void MatchChestReward::OnDestroy() {
    flight_.Kill();
}

void MatchChestReward::Hide() {
    flight_.Kill();
    gameObject().SetActive(false);
}

void MatchChestReward::Show(const MatchChest& result) {
    ChestsTimerManager* timers = ChestsTimerManager::Instance();
    if (!timers || (!result.chest && !result.slotsFull)) {
        Hide();
        return;
    }
    gameObject().SetActive(true);
    flight_.Kill();

    // The row in miniature, as it is now (the new chest's slot stays empty until it lands).
    const int slots = timers->SlotCount() > 0 ? timers->SlotCount() : kDefaultSlots;
    auto* rect = gameObject().GetComponent<eng::RectTransform>();
    // Frames are added only when the row grows; later calls reuse them, and the loop below
    // switches off those beyond the current slot count.
    while (static_cast<int>(SlotIcons.size()) < slots) {
        const int i = static_cast<int>(SlotIcons.size());
        eng::RectTransform* frame = ui::Box(*rect, fmt::format("Slot{}", i), a::kBottom, {},
                                            {kSlotSize + 14, kSlotSize + 14});
        ui::Picture(*frame, "ui/slot");
        SlotIcons.emplace_back(
            ui::Picture(*frame, "Chest", "", a::kCenter, {0, 0}, {kSlotSize, kSlotSize}));
    }
    for (int i = 0; i < static_cast<int>(SlotIcons.size()); ++i) {
        eng::UIImage* icon = SlotIcons[static_cast<size_t>(i)].Get();
        if (!icon) continue;
        auto* frame = eng::RectTransform::Of(icon->transform().parent());
        frame->gameObject().SetActive(i < slots);
        // Centres the row: with 4 slots the x positions are -144, -48, 48 and 144.
        frame->setAnchoredPosition({(i - (slots - 1) * 0.5f) * kSlotGap, 48});
        std::shared_ptr<ChestConfig> chest = timers->GetCollectedChest(i);
        // The landing icon gets its sprite now but stays inactive, so the callback only has to
        // switch it on. A slot of -1 matches no icon.
        const bool landing = i == result.slot;
        icon->setSprite(chest ? chest_ui::Icon(chest->IconClosed) : nullptr);
        icon->gameObject().SetActive(chest && !landing);
        // The landing punch is a separate tween outside flight_, so killing the flight does not
        // undo a scale it has changed.
        icon->transform().setLocalScale({1, 1, 1});
    }

    eng::Text* caption = Caption.Get();
    eng::UIImage* flying = FlyingChest.Get();
    if (result.slotsFull || !result.chest) {
        if (caption) caption->setText(kSlotsFullText);
        if (flying) flying->gameObject().SetActive(false);
        return;
    }
    if (caption) caption->setText(result.chest->Name + " Crate won!");
    if (!flying) return;
    // Only the upper bound is tested, since CollectMatchChest sets a chest only together with a
    // slot of 0 or more.
    eng::UIImage* target = result.slot < static_cast<int>(SlotIcons.size())
                               ? SlotIcons[static_cast<size_t>(result.slot)].Get()
                               : nullptr;

    flying->gameObject().SetActive(true);
    flying->setSprite(chest_ui::Icon(result.chest->IconClosed));
    eng::Transform& box = flying->transform();
    auto* flyRect = eng::RectTransform::Of(&box);
    flyRect->setAnchoredPosition({0, 170});
    box.SetAsLastSibling();
    box.setLocalScale({0, 0, 0});
    // Without a target icon the crate shrinks where it stands. The position is read after the
    // crate has been placed at its start.
    const eng::Vec3 landing = target ? target->transform().position() : box.position();
    // Shrinks the crate to icon size: 72 / 170, about 0.42, at the size the builder gives it.
    const float landScale = kSlotSize / flyRect->sizeDelta().x;
    // The callback holds Refs and tests them again, as either image may be gone by the time the
    // flight ends.
    eng::Ref<eng::UIImage> icon = target;
    eng::Ref<eng::UIImage> self = flying;
    flight_ = eng::Tweens::NewSequence();
    // Pops up for 0.35 s, holds for 0.45 s, then moves and shrinks together for 0.55 s, so the
    // landing comes after 1.35 s.
    flight_.Append(eng::DoScale(box, 1.0f, 0.35f).SetEase(eng::Ease::OutBack))
        .AppendInterval(0.45f)
        .Append(eng::DoMove(box, landing, 0.55f).SetEase(eng::Ease::InOutQuad))
        .Join(eng::DoScale(box, landScale, 0.55f).SetEase(eng::Ease::InOutQuad))
        .AppendCallback([icon, self] {
            if (eng::UIImage* landed = icon.Get()) {
                landed->gameObject().SetActive(true);
                eng::DoPunchScale(landed->transform(), {0.3f, 0.3f, 0}, 0.35f)
                    .SetLink(&landed->gameObject());
            }
            if (eng::UIImage* chest = self.Get()) chest->gameObject().SetActive(false);
        })
        .SetLink(&gameObject());
}

MatchChestReward* BuildMatchChestReward(eng::RectTransform& parent, eng::Vec2 position) {
    eng::RectTransform* rect = ui::Box(parent, "MatchChest", a::kCenter, position, {860, 150});
    auto* reward = rect->gameObject().AddComponent<MatchChestReward>();
    ui::TextStyle style = chest_ui::Style(36, art::palette::kGoldLight, 3);
    style.minSize = 24;
    reward->Caption = ui::Label(*rect, "Caption", "", a::kTop, {0, -24}, {840, 48}, style);
    reward->FlyingChest = ui::Picture(*rect, "FlyingChest", "", a::kCenter, {0, 0}, {170, 170});
    reward->FlyingChest->gameObject().SetActive(false);
    rect->gameObject().SetActive(false);
    return reward;
}

}  // namespace game
