/*
 * Fills an offer tile from its purchase definition and carries a tap through to payment and
 * rewards. Refresh rewrites the whole tile from Config and can be repeated at will; it runs on a
 * new definition, on balance changes while enabled, and after a purchase. OnClick hands two
 * callbacks to the definition: OnPurchaseDone grants the rewards here, while OnSingleRVDone just
 * updates the tile. Definitions that register for a store answer also get a temporary
 * subscription, which PlayFX ends. Widget references may be unset, and those parts are then
 * skipped.
 */
#include "game/shop/ui/PurchaseElement.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ui/CardItemView.h"
#include "game/chests/ChestConfig.h"
#include "game/services/ui/UiSprites.h"
#include "game/shop/KorvanIAPManager.h"
#include "game/shop/PurchaseKinds.h"
#include "game/shop/ShopEvents.h"
#include "game/shop/ShopIcons.h"
#include "game/shop/ui/ShopNav.h"
#include "game/wallet/DataManager.h"

namespace game {

namespace {

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (eng::Text* t = label.Get()) t->setText(text);
}

// An empty name gives no sprite, which Refresh uses to hide the currency icon.
eng::SpritePtr Sprite(const std::string& name) {
    return name.empty() ? nullptr : UiSprites::Get(name);
}

}  // namespace

// A space goes in wherever the number of digits left is a multiple of three: for 12500, three
// remain at index 2, giving "12 500". Widening before the negation keeps the smallest int from
// overflowing.
std::string PurchaseElement::FormatQuantity(int quantity) {
    std::string digits = std::to_string(quantity < 0 ? -static_cast<long long>(quantity)
                                                     : static_cast<long long>(quantity));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return quantity < 0 ? "-" + out : out;
}

// The label's own colour is remembered before RefreshPrice can paint it red, so it can be put back
// when the offer becomes affordable. Its alpha is forced to opaque.
void PurchaseElement::Awake() {
    if (eng::Text* price = Price.Get()) {
        priceColor_ = price->color();
        priceColor_.a = 1;
    }
    // Held until OnDestroy rather than OnDisable, so prices that arrive while the tile is hidden
    // are still taken over.
    iapLoaded_ = eng::Subscription(ShopEvents::OnIAPLoaded, [this] { RefreshPrice(); });
}

// Affordability depends on both balances, so a change in either refreshes the tile. OnDisable
// drops these again.
void PurchaseElement::OnEnable() {
    balance_.Add(DataManager::OnSoftChanged, [this] { Refresh(); });
    balance_.Add(DataManager::OnHardChanged, [this] { Refresh(); });
}

void PurchaseElement::Start() {
    Refresh();
}

void PurchaseElement::OnDisable() {
    balance_.Clear();
}

void PurchaseElement::OnDestroy() {
    iapLoaded_.Reset();
    iapDone_.Reset();
}

void PurchaseElement::SetConfig(PurchasePtr config) {
    Config = std::move(config);
    Refresh();
}

void PurchaseElement::Refresh() {
    if (!Config) return;
    if (Config->TransactionType() == 1) {
        gameObject().SetActive(false);  // rewarded-video offers are not sold from a tile
        return;
    }
    SetText(Title, Config->Title);

    // Both quantities may point to the same label. A zero quantity must then leave the text alone:
    // with 100 hard and 0 soft, clearing for soft would wipe the "+100" just written.
    const bool sharedLabel =
        HardCurrencyQuantity.Get() && HardCurrencyQuantity.Get() == SoftCurrencyQuantity.Get();
    if (eng::Text* hard = HardCurrencyQuantity.Get()) {
        if (Config->HardQuantity > 0)
            hard->setText("+" + FormatQuantity(Config->HardQuantity));
        else if (!sharedLabel)
            hard->setText("");
    }
    if (eng::Text* soft = SoftCurrencyQuantity.Get()) {
        if (Config->SoftQuantity > 0)
            soft->setText("+" + FormatQuantity(Config->SoftQuantity));
        else if (!sharedLabel)
            soft->setText("");
    }

    SetText(ChestName, "");
    // The count appears from two chests up, so a single chest shows its bare name.
    if (const auto& chest = Config->Chest) {
        SetText(ChestName, (Config->ChestAmount >= 2 ? std::to_string(Config->ChestAmount) + " "
                                                     : std::string()) +
                               chest->Name);
        // The curve is read at the player's current level and the fraction is cut off: 12.9
        // becomes 12 cards.
        const int cards = static_cast<int>(chest->CardAmountCurve.Evaluate(
            static_cast<float>(KorvanIAPManager::GetCurrentLevel())));
        SetText(ChestContent, "Contains " + std::to_string(cards) + " cards");
        for (auto& icon : Icon)
            if (eng::UIImage* image = icon.Get()) image->setSprite(Sprite(ChestIconName(*chest)));
    } else {
        for (auto& icon : Icon)
            if (eng::UIImage* image = icon.Get()) image->setSprite(Sprite(Config->Icon));
    }

    SetText(PercentOff, "-" + std::to_string(Config->PercentOff) + "%");
    SetText(CardAmount, "x" + std::to_string(Config->CardAmount));
    RefreshPrice();

    // With BackToShopWhenNotEnough the button stays active even when the price is out of reach,
    // because OnClick then leads to the right shop instead of buying.
    if (eng::Button* button = PurchaseButton.Get())
        button->setInteractable(BackToShopWhenNotEnough || Config->CanPurchase());

    if (CardItemView* view = CardItemView_.Get(); view && Config->CardConfig()) {
        if (DeckManager* deck = DeckManager::Instance()) {
            if (auto instance = deck->GetCardInstance(Config->CardConfig()->ID))
                view->Refresh(*instance);
        }
    }

    if (eng::UIImage* currency = CurrencyIcon.Get()) {
        eng::SpritePtr icon = Sprite(Config->GetPriceIcon());
        currency->setSprite(icon);
        currency->gameObject().SetActive(icon != nullptr);
    }

    // Runs after the button was set above, so a bought one-time offer ends up disabled whatever
    // the balance says. For repeatable offers both object groups are left as they are.
    if (Config->OnlyOnce) {
        const bool bought = Config->AlreadyBought();
        for (auto& object : PurchasedParent)
            if (eng::GameObject* o = object.Get()) o->SetActive(bought);
        for (auto& object : NonPurchasedParent)
            if (eng::GameObject* o = object.Get()) o->SetActive(!bought);
        if (eng::Button* button = PurchaseButton.Get(); button && bought)
            button->setInteractable(false);
    }
}

// Kept apart from Refresh so that loaded store prices can update the price labels without
// rebuilding the tile.
void PurchaseElement::RefreshPrice() {
    if (!Config) return;
    if (eng::Text* price = Price.Get()) {
        price->setText(Config->GetPrice());
        price->setColor(Config->CanPurchase() ? priceColor_ : eng::Color(1, 0, 0, 1));
    }
    SetText(OldPrice, Config->GetOldPrice());
}

void PurchaseElement::OnClick() {
    if (!Config) return;
    if (Config->CanPurchase()) {
        // Subscribed before DoPurchase, so an answer that comes during that call is heard too. The
        // assignment replaces a subscription left from an earlier tap.
        if (Config->RegisterOnIAP()) {
            iapDone_ = eng::Subscription(ShopEvents::IAPDone, [this](bool ok) { PlayFX(ok); });
        }
        Config->DoPurchase([this] { OnPurchaseDone(); }, [this] { OnSingleRVDone(); }, Placement);
    } else if (BackToShopWhenNotEnough) {
        Config->BackToCorrectShop();
    }
}

// The offer is marked as bought before the rewards are given, so a refresh set off by a changing
// balance already shows it as sold. The final Refresh covers rewards that change no balance.
void PurchaseElement::OnPurchaseDone() {
    if (!Config) return;
    if (Config->OnlyOnce) {
        Config->SetAlreadyBought(true);
        // Buying a free one-time offer also clears the shop's dot.
        if (dynamic_cast<FreePurchaseConfig*>(Config.get())) SetShopNotification(false);
    }
    PlayFX(true);
    if (KorvanIAPManager* manager = KorvanIAPManager::Instance()) {
        manager->SetPlacement(Placement);
        manager->GiveRewards(*Config);
    }
    Refresh();
}

// Gives no rewards itself; it plays the effect and brings the tile up to date.
void PurchaseElement::OnSingleRVDone() {
    PlayFX(true);
    Refresh();
}

// Success or failure, the store subscription ends here, so later store answers, such as those for
// another tile, do not touch this one until its next tap.
void PurchaseElement::PlayFX(bool success) {
    if (success) {
        if (eng::ParticleSystem* fx = FX.Get()) fx->Play();
    }
    iapDone_.Reset();
}

// Needs both a chest and a listener; otherwise the tap does nothing.
void PurchaseElement::OnInfoClicked() {
    if (Config && Config->Chest && !ShopEvents::OnIAPChestPopup.Empty())
        ShopEvents::OnIAPChestPopup.Invoke(Config->Chest);
}

}  // namespace game
