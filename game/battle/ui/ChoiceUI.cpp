/*
 * Runs the draft overlay: the match raises an offer event, the offers become at most three cards,
 * and those fill the buttons, which grow in one after another. A tap locks the overlay, plays the
 * closing animation and only then reports the choice to the match. The flag `selecting_` spans the
 * time from tap to report and keeps a second tap or the per-frame check from interfering. The slot
 * arrays run parallel to `buttons`, so one index must mean the same card in all of them.
 */
#include "game/battle/ui/ChoiceUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include "game/battle/ShipUnit.h"
#include "game/weapons/WeaponLoadout.h"

#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/cards/ShipDefinition.h"
#include "game/content/Content.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

eng::Vec3 Uniform(float s) {
    return {s, s, s};
}

}  // namespace

// --- subscriptions -----------------------------------------------------------------------

void ChoiceUI::OnEnable() {
    // A manager that is already set is kept. If none is found, Subscribe does nothing and no
    // offers arrive until this runs again.
    if (!manager.Alive()) manager = eng::World::FindObjectOfType<InGameManager>(true);
    Subscribe();
}

void ChoiceUI::OnDisable() {
    Unsubscribe();
}

void ChoiceUI::OnDestroy() {
    // The tap handlers capture `this`, so they have to leave the buttons as well as the match's
    // events.
    Unsubscribe();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (eng::Button* button = buttons[i].Get(); button && tapTokens_[i])
            button->onClick.Remove(tapTokens_[i]);
        tapTokens_[i] = 0;
    }
}

void ChoiceUI::Subscribe() {
    InGameManager* match = manager.Get();
    // Enabling again with the same match returns here, so its handlers are not added twice. A
    // different match first has the old one's handlers removed.
    if (!match || subscribed_.Get() == match) return;
    Unsubscribe();
    subscribed_ = match;
    shipsToken_ = match->OnOfferShips.Add(
        [this](const InGameManager::Definitions& offers) { ShowShipOffers(offers); });
    upgradesToken_ = match->OnOfferUpgrades.Add(
        [this](const std::vector<UpgradeOffer>& offers) { ShowUpgradeOffers(offers); });
}

void ChoiceUI::Unsubscribe() {
    // Runs on disable and again on destroy; the second time `subscribed_` is already reset, so
    // nothing is removed twice.
    if (InGameManager* match = subscribed_.Get()) {
        match->OnOfferShips.Remove(shipsToken_);
        match->OnOfferUpgrades.Remove(upgradesToken_);
    }
    subscribed_.Reset();
    shipsToken_ = upgradesToken_ = 0;
}

// --- showing offers ----------------------------------------------------------------------

void ChoiceUI::ShowShipOffers(const InGameManager::Definitions& offers) {
    std::vector<Card> cards;
    for (const ShipDefinition* ship : offers) {
        if (cards.size() == 3 || !ship) break;  // the first missing offer ends the list
        Card card;
        card.label = ship->displayName;
        card.picture = ship->iconCardAdd;
        card.ship = ship;
        // Since the loop stops at a missing offer and never skips one, this equals the offer's
        // position in `offers`, which ChooseShip is given.
        card.offerIndex = static_cast<int>(cards.size());
        cards.push_back(card);
    }
    Show(OfferKind::Ship, cards);
}

void ChoiceUI::ShowUpgradeOffers(const std::vector<UpgradeOffer>& offers) {
    std::vector<Card> cards;
    for (size_t i = 0; i < offers.size() && cards.size() < 3; ++i) {
        const UpgradeOffer& offer = offers[i];
        const ArmyShip* entry = offer.ship.get();
        const ShipDefinition* ship = entry ? entry->definition : nullptr;
        // An offer without an entry counts as tier 1. It also has no ship, so the repeat check
        // below never drops it.
        const int from = entry ? entry->currentTier : 1;
        // Two entries of one kind and tier make the same upgrade: one card says it.
        const bool repeat = std::any_of(cards.begin(), cards.end(), [&](const Card& c) {
            return ship && c.ship == ship && c.tier == from + 1;
        });
        if (repeat) continue;
        Card card;
        card.label = offer.UpgradeName();
        card.picture = offer.UpgradeIcon();
        card.ship = ship;
        card.tier = std::min(from + 1, 3);
        card.tierLine = fmt::format("Your {}  T{} > T{}", offer.DisplayName(), from, from + 1);
        // The position in `offers`, not among the cards, because that is what ChooseUpgrade is
        // given. If offers 0 and 1 are the same upgrade and 2 is another, the cards carry 0 and 2.
        card.offerIndex = static_cast<int>(i);
        cards.push_back(card);
    }
    Show(OfferKind::Upgrade, cards);
}

void ChoiceUI::Show(OfferKind kind, const std::vector<Card>& cards) {
    ApplyTheme(kind == OfferKind::Upgrade ? upgradeTheme : shipTheme);
    PrepareOverlay();
    // Must come before the loop below: it takes the previous offer's tap handlers off the buttons,
    // which would otherwise answer a tap along with the new ones.
    ClearCards();
    selecting_ = false;

    for (size_t i = 0; i < cards.size() && i < buttons.size(); ++i) {
        eng::Button* button = buttons[i].Get();
        if (!button) continue;
        button->gameObject().SetActive(true);
        shown_[i] = true;
        if (eng::Text* label = labels[i].Get()) label->setText(cards[i].label);
        FillDetails(i, cards[i]);
        if (eng::UIImage* icon = icons[i].Get()) {
            icon->setSprite(pictureLookup && !cards[i].picture.empty()
                                ? pictureLookup(cards[i].picture)
                                : nullptr);
        }
        button->transform().setLocalScale(Uniform(0));
        // Copied out of the card, since `cards` is the caller's local list and is gone by the time
        // the button is tapped.
        const int index = cards[i].offerIndex;
        tapTokens_[i] = button->onClick.Add([this, kind, index] { OnCardTapped(kind, index); });
    }

    // The texts and the set of active buttons have just changed, so the layout is brought up to
    // date before the cards start to grow.
    if (eng::GameObject* root = panel.Get()) {
        if (eng::RectTransform* rect = root->GetComponent<eng::RectTransform>())
            eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    AnimateIn();
}

void ChoiceUI::FillDetails(size_t slot, const Card& card) {
    const CardDetails& d = details[slot];
    auto set = [](const eng::Ref<eng::Text>& text, const std::string& value) {
        if (eng::Text* t = text.Get()) t->setText(value);
    };
    // ClearCards passes an empty card to blank the slot. The tier line is still written here, so
    // an upgrade whose ship is missing keeps its line.
    if (!card.ship) {
        for (const auto* t : {&d.life, &d.attack, &d.weapon, &d.weaponName, &d.description})
            set(*t, "");
        set(d.tier, card.tierLine);
        return;
    }
    // These are the stats at the card's own tier, so an upgrade from T1 to T2 shows the T2
    // numbers, not the current ones.
    const ShipUnit::Stats stats = ShipUnit::PlayerStats(card.ship, card.tier);
    set(d.life, std::to_string(stats.life));
    set(d.attack, std::to_string(stats.melee));
    const WeaponLoadout& loadout = Content::Current().WeaponsFor(*card.ship, card.tier);
    std::string weapon = "Ram only";
    if (!loadout.mounts.empty()) {
        // The first mount decides which weapon is named, and only that kind is counted; other
        // kinds aboard are not mentioned. A count of 2 adds " x2", a count of 1 adds nothing.
        const WeaponKind kind = loadout.mounts.front().kind;
        const int count = loadout.Count(kind);
        weapon = WeaponKindName(kind);
        if (!weapon.empty()) weapon[0] = static_cast<char>(std::toupper(weapon[0]));
        if (count > 1) weapon += fmt::format(" x{}", count);
    }
    set(d.weapon, loadout.mounts.empty() ? "-" : std::to_string(stats.distance));
    set(d.weaponName, weapon);
    set(d.description, card.ship->Description);
    set(d.tier, card.tierLine);
}

void ChoiceUI::ApplyTheme(const ChoiceTheme& theme) {
    for (auto& image : listBannerImage) {
        if (eng::UIImage* banner = image.Get()) banner->setSprite(theme.bannerSprite);
    }
    for (auto& image : listGradientImage) {
        eng::UIImage* gradient = image.Get();
        if (!gradient) continue;
        // A theme without a gradient picture leaves the one already there and only recolours it.
        // The banner above has no such check and takes whatever the theme holds.
        if (theme.gradientSprite) gradient->setSprite(theme.gradientSprite);
        gradient->setColor(theme.gradientTop);
    }
}

void ChoiceUI::PrepareOverlay() {
    if (eng::PreferencesStore::Get().GetInt("totalPlays", 0) == 0) {
        if (eng::GameObject* hint = chooseCard.Get()) hint->SetActive(true);
    }
    if (eng::GameObject* root = panel.Get()) root->SetActive(true);
    if (eng::CanvasGroup* group = panelCg.Get()) {
        // A fade still running from an earlier showing would go on changing the alpha set below.
        eng::Tweens::Kill(group);
        group->setAlpha(0);
        // Input was switched off when the last choice was made. It comes back at once, before the
        // fade ends, so a card can be tapped while the overlay is still appearing.
        group->setBlocksRaycasts(true);
        group->setInteractable(true);
        eng::DoFade(*group, 1, panelFadeDuration);
    }
}

void ChoiceUI::ClearCards() {
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Reset before the null check, so that a slot whose button is gone does not stay marked as
        // shown.
        shown_[i] = false;
        eng::Button* button = buttons[i].Get();
        if (!button) continue;
        eng::Tweens::Kill(&button->transform(), true);
        // A token of 0 stands for no handler, here and in OnDestroy.
        if (tapTokens_[i]) button->onClick.Remove(tapTokens_[i]);
        tapTokens_[i] = 0;
        button->setInteractable(true);
        if (eng::UIImage* icon = icons[i].Get()) icon->setSprite(nullptr);
        if (eng::Text* label = labels[i].Get()) label->setText("");
        FillDetails(i, Card{});
        button->gameObject().SetActive(false);
    }
}

void ChoiceUI::AnimateIn() {
    if (auto* sound = SoundManager::Instance()) sound->PlayCardShowUp();
    for (size_t i = 0; i < buttons.size(); ++i) {
        eng::Button* button = buttons[i].Get();
        if (!button || !shown_[i]) continue;
        eng::Transform& card = button->transform();
        eng::Tweens::Kill(&card);
        card.setLocalScale(Uniform(0));
        // The delay grows with the slot: with a stagger of 0.1 the slots start at 0, 0.1 and 0.2
        // seconds. A slot that is not shown leaves its pause in place.
        eng::DoScale(card, eng::Vec3{targetScale, targetScale, 1}, appearDuration)
            .SetDelay(appearStagger * static_cast<float>(i))
            .SetEase(appearEase);
    }
}

// --- choosing ------------------------------------------------------------------------------

bool ChoiceUI::TapCard(int index) {
    // `index` is a button slot, not a position in the offers.
    if (index < 0 || index >= static_cast<int>(buttons.size())) return false;
    eng::Button* button = buttons[static_cast<size_t>(index)].Get();
    if (!button || !shown_[static_cast<size_t>(index)] || !button->isActiveAndEnabled())
        return false;
    // Goes through the button itself, so it takes the same path as a real tap. True means the
    // press was sent; OnCardTapped still ignores it if a choice is already under way.
    button->Press();
    return true;
}

void ChoiceUI::Update() {
    // A choice made without the overlay (the debug keys) leaves nothing to choose: close it.
    eng::GameObject* root = panel.Get();
    InGameManager* match = manager.Get();
    // While `selecting_` is set, the closing animation is running and Report will hide the
    // overlay, so it is left alone here.
    if (!root || !root->activeSelf() || selecting_ || !match) return;
    if (match->IsWaitingShipPick() || match->IsWaitingUpgradePick()) return;
    if (eng::CanvasGroup* group = panelCg.Get()) {
        group->setInteractable(false);
        group->setBlocksRaycasts(false);
    }
    root->SetActive(false);
}

void ChoiceUI::OnCardTapped(OfferKind kind, int selected) {
    // The overlay's group locks input below; this also covers a screen built without one.
    if (selecting_) return;
    // Stays set until Report clears it or a new offer is shown.
    selecting_ = true;
    eng::CanvasGroup* group = panelCg.Get();
    if (group) {
        group->setInteractable(false);
        group->setBlocksRaycasts(false);
    }
    if (auto* sound = SoundManager::Instance()) sound->PlayChooseCard();

    eng::Button* chosen = buttons[static_cast<size_t>(selected)].Get();
    eng::SequenceHandle sequence = eng::Tweens::NewSequence();
    if (chosen) {
        eng::Transform& card = chosen->transform();
        eng::Tweens::Kill(&card);
        sequence.Append(eng::DoScale(card, selectScaleUp, selectUpDuration).SetEase(selectEaseUp));
        sequence.Append(eng::DoScale(card, 0.0f, selectShrinkDuration).SetEase(selectEaseDown));
    } else {
        // With no button to animate, two pauses of the same lengths keep the sequence as long, so
        // the match hears of the choice after the same delay.
        sequence.AppendInterval(selectUpDuration);
        sequence.AppendInterval(selectShrinkDuration);
    }
    if (group) sequence.Join(eng::DoFade(*group, 0, hideFadeDuration));

    for (size_t i = 0; i < buttons.size(); ++i) {
        eng::Button* other = buttons[i].Get();
        if (static_cast<int>(i) == selected || !other || !shown_[i]) continue;
        if (!other->gameObject().activeSelf()) continue;
        eng::Tweens::Kill(&other->transform());
        eng::DoScale(other->transform(), 0.0f, selectShrinkDuration)
            .SetDelay(othersShrinkDelay)
            .SetEase(selectEaseDown);
    }

    // The match learns of the choice only when the sequence completes. The callback captures
    // `this`, which is why the sequence is linked to this object.
    sequence.SetLink(&gameObject()).OnComplete([this, kind, selected] { Report(kind, selected); });
}

void ChoiceUI::Report(OfferKind kind, int index) {
    if (eng::CanvasGroup* group = panelCg.Get()) {
        group->setInteractable(false);
        group->setBlocksRaycasts(false);
    }
    // The overlay is hidden and the flag cleared before the match is told. If the choice leads
    // straight to another offer, Show runs inside the call below, and closing afterwards would
    // hide the new cards.
    if (eng::GameObject* root = panel.Get()) root->SetActive(false);
    selecting_ = false;
    InGameManager* match = manager.Get();
    // Without a match the overlay still closes, but the choice goes nowhere.
    if (!match) return;
    if (kind == OfferKind::Upgrade)
        match->ChooseUpgrade(index);
    else
        match->ChooseShip(index);
}

}  // namespace game
