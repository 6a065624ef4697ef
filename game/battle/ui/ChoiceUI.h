#pragma once
// The draft overlay: shows up to three offer cards (ships to add, or tier upgrades), animates them
// in, and when the player taps one plays a short selection effect, hides itself and only then
// reports the choice to the match. It holds no game state of its own.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "game/battle/InGameManager.h"
#include "game/battle/UpgradeOffer.h"

namespace eng {
class Button;
class CanvasGroup;
class Text;
class UIImage;
}  // namespace eng

namespace game {

class ShipDefinition;

class ChoiceUI : public eng::Component {
  public:
    enum class OfferKind { Ship = 0, Event = 1, Upgrade = 2 };

    // The look of one kind of offer. Only the banner, the gradient picture and its top colour are
    // applied; the rest is kept for the designers.
    struct ChoiceTheme {
        eng::SpritePtr bannerSprite;
        eng::SpritePtr gradientSprite;
        eng::Color gradientTop = eng::Color::White();
        eng::Color gradientBottom = eng::Color::White();
        eng::Color labelColor = eng::Color::White();
        eng::Color iconTint = eng::Color::White();
    };

    std::vector<eng::Ref<eng::UIImage>> listBannerImage;
    std::vector<eng::Ref<eng::UIImage>> listGradientImage;
    ChoiceTheme shipTheme;
    ChoiceTheme upgradeTheme;
    eng::Ref<InGameManager> manager;  // found in the scene when not set
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::CanvasGroup> panelCg;
    std::array<eng::Ref<eng::Button>, 3> buttons;
    std::array<eng::Ref<eng::UIImage>, 3> icons;
    std::array<eng::Ref<eng::Text>, 3> labels;
    // What each card tells about its ship: life, ram damage and weapon with their numbers, a
    // line of description, and on upgrade cards which ship it raises from which tier to which.
    struct CardDetails {
        eng::Ref<eng::Text> life, attack, weapon, weaponName, description, tier;
    };
    std::array<CardDetails, 3> details;
    eng::Ref<eng::GameObject> chooseCard;  // hint during the player's first match
    float targetScale = 0.7f;
    float appearDuration = 0.35f;
    float appearStagger = 0.06f;
    eng::Ease appearEase = eng::Ease::OutBack;
    float panelFadeDuration = 0.15f;
    float selectScaleUp = 0.82f;
    float selectUpDuration = 0.12f;
    float selectShrinkDuration = 0.18f;
    eng::Ease selectEaseUp = eng::Ease::OutQuad;
    eng::Ease selectEaseDown = eng::Ease::InQuad;
    float othersShrinkDelay = 0.05f;
    float hideFadeDuration = 0.12f;

    // Turns a card picture name (a ship's offer card) into a sprite; null for none. Without one,
    // icons get no picture.
    std::function<eng::SpritePtr(const std::string&)> pictureLookup;

    void ShowShipOffers(const InGameManager::Definitions& offers);
    void ShowUpgradeOffers(const std::vector<UpgradeOffer>& offers);

    // Whether a tapped card's selection effect is running.
    bool IsSelecting() const { return selecting_; }
    // Taps card `index` the way a finger does (the autoplay bot); false when that card is not
    // on screen.
    bool TapCard(int index);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    struct Card {
        std::string label;
        std::string picture;
        const ShipDefinition* ship = nullptr;
        int tier = 1;
        std::string tierLine;  // upgrade cards only
        int offerIndex = 0;    // the offer a tap on the card chooses
    };
    void FillDetails(size_t slot, const Card& card);
    void Show(OfferKind kind, const std::vector<Card>& cards);
    void ApplyTheme(const ChoiceTheme& theme);
    void PrepareOverlay();
    void ClearCards();
    void AnimateIn();
    void OnCardTapped(OfferKind kind, int index);
    void Report(OfferKind kind, int index);
    void Subscribe();
    void Unsubscribe();

    eng::Ref<InGameManager> subscribed_;
    eng::EventToken shipsToken_ = 0;
    eng::EventToken upgradesToken_ = 0;
    std::array<eng::EventToken, 3> tapTokens_{};
    std::array<bool, 3> shown_{};
    bool selecting_ = false;
};

}  // namespace game
