#pragma once
// The card face shared by every card slot and the card popup: the card's art, its name, and one
// background per rarity of which exactly one shows.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
class UIImage;
}  // namespace eng

namespace game {

class DeckCardExampleConfig;
class DeckCardInstance;

class CardItemView : public eng::Component {
  public:
    eng::Ref<eng::UIImage> Icon;
    eng::Ref<eng::Text> NameText;
    std::vector<eng::Ref<eng::GameObject>> RaritiesBG;  // in rarity order

    void Refresh(const DeckCardExampleConfig& config);
    void Refresh(const DeckCardInstance& card);
};

// The picture of a card's art: the kit's picture named by the card's Icon, painted from the
// card's ship (tier 1, the look it sails out with) the first time it is asked for.
eng::SpritePtr CardArtSprite(const DeckCardExampleConfig& config);

// A rectangle of `parent` covering the part of the card face given in the face's pixels (x, y
// from its top-left corner), so it scales with the card.
eng::RectTransform* CardFaceArea(eng::RectTransform& parent, std::string name, float x, float y,
                                 float width, float height);

// Builds the face on `rect` (any size of the face's proportions); `nameSize` is the largest size
// of the name, which shrinks to fit its plate.
CardItemView* BuildCardItemView(eng::RectTransform& rect, float nameSize = 30);

}  // namespace game
