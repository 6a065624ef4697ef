/*
 * Builds screen elements in code from a few layers. Box and Fill create a child rectangle under a
 * parent, Picture and Label put a graphic on one, and Bar combines them all into a slider.
 * Pictures and labels are created with raycasts off, so a caller that wants taps must turn them on
 * for that graphic. Picture names are resolved through UiSprites.
 */
#include "game/services/ui/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/services/ui/UiSprites.h"

namespace game::ui {

// Both anchors sit on one point, so the size delta is the real size, and the centred pivot makes
// `position` lead to the centre. At the top right, {-90, -80} with size 130 × 130 spans 25 to 155
// units in from the right edge.
eng::RectTransform* Box(eng::RectTransform& parent, std::string name, Vec2 anchorPoint,
                        Vec2 position, Vec2 size) {
    eng::RectTransform* rect = eng::RectTransform::Create(std::move(name), &parent);
    rect->setAnchors(anchorPoint, anchorPoint);
    rect->setPivot({0.5f, 0.5f});
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(position);
    return rect;
}

eng::RectTransform* Fill(eng::RectTransform& parent, std::string name, float inset) {
    eng::RectTransform* rect = eng::RectTransform::Create(std::move(name), &parent);
    rect->StretchToParent();
    // The two corners move in opposite directions, hence the signs: an inset of 6 turns a 500 × 40
    // parent into 488 × 28.
    rect->setOffsetMin({inset, inset});
    rect->setOffsetMax({-inset, -inset});
    return rect;
}

eng::UIImage* Picture(eng::RectTransform& rect, const std::string& sprite, Color color) {
    auto* image = rect.gameObject().AddComponent<eng::UIImage>();
    if (!sprite.empty()) {
        eng::SpritePtr picture = UiSprites::Get(sprite);
        image->setSprite(picture);
        // The lookup gives null for an unknown name, so the sprite is tested before its border is
        // read.
        if (picture && !picture->border().IsZero()) image->setType(eng::UIImage::Type::Sliced);
    }
    image->setColor(color);
    image->setRaycastTarget(false);
    return image;
}

eng::UIImage* Picture(eng::RectTransform& rect, eng::SpritePtr sprite, Color color) {
    auto* image = rect.gameObject().AddComponent<eng::UIImage>();
    // The border has to be read before the next line moves the sprite away.
    if (sprite && !sprite->border().IsZero()) image->setType(eng::UIImage::Type::Sliced);
    image->setSprite(std::move(sprite));
    image->setColor(color);
    image->setRaycastTarget(false);
    return image;
}

eng::UIImage* Picture(eng::RectTransform& parent, std::string name, const std::string& sprite,
                      Vec2 anchorPoint, Vec2 position, Vec2 size, Color color) {
    return Picture(*Box(parent, std::move(name), anchorPoint, position, size), sprite, color);
}

eng::Text* Label(eng::RectTransform& parent, std::string name, const std::string& text,
                 Vec2 anchorPoint, Vec2 position, Vec2 size, const TextStyle& style) {
    eng::RectTransform* rect = Box(parent, std::move(name), anchorPoint, position, size);
    auto* label = rect->gameObject().AddComponent<eng::Text>();
    label->setText(text);
    label->setFontSize(style.size);
    label->setColor(style.color);
    label->setBold(style.bold);
    label->setAlignment(style.alignment);
    label->setWrap(false);
    label->setRaycastTarget(false);
    if (style.outline > 0) {
        label->setOutlineWidth(style.outline);
        label->setOutlineColor(style.outlineColor);
    }
    // The range runs from minSize up to the normal size: size 38 with minSize 26 may shrink to 26
    // but never grows past 38.
    if (style.minSize > 0) label->setAutoSize(true, style.minSize, style.size);
    return label;
}

// The track sits on the bar's own rectangle, with the fill and the optional handle as children.
// The slider is given its parts only once they exist.
eng::Slider* Bar(eng::RectTransform& parent, std::string name, Vec2 anchorPoint, Vec2 position,
                 Vec2 size, const BarStyle& style) {
    eng::RectTransform* rect = Box(parent, std::move(name), anchorPoint, position, size);
    eng::UIImage* track = Picture(*rect, style.track, style.trackColor);
    eng::RectTransform* fill = nullptr;
    if (style.filled) {
        fill = Fill(*rect, "Fill", style.padding);
        eng::UIImage* image = Picture(*fill, style.fill, style.fillColor);
        // Set after Picture, which may have chosen Sliced for a sprite with borders; the
        // horizontal fill needs Filled.
        image->setType(eng::UIImage::Type::Filled);
        image->setFillMethod(eng::UIImage::FillMethod::Horizontal);
        image->setFillOrigin(0);
    } else {
        // The padding belongs to the outer area, so the inner fill starts flush with it and is the
        // part that stretches with the value.
        eng::RectTransform* area = Fill(*rect, "Fill Area", style.padding);
        fill = Fill(*area, "Fill");
        Picture(*fill, style.fill, style.fillColor);
    }

    auto* bar = rect->gameObject().AddComponent<eng::Slider>();
    bar->setTargetGraphic(track);
    // Shown, never dragged: no disabled tint.
    eng::ColorBlock colours;
    colours.pressed = colours.disabled = Color::White();
    bar->setColors(colours);
    bar->setInteractable(false);
    bar->setFillRect(fill);
    if (!style.handle.empty()) {
        eng::RectTransform* slideArea = Fill(*rect, "Handle Slide Area", style.padding);
        eng::RectTransform* handle = Box(*slideArea, "Handle", {0, 0.5f}, {}, style.handleSize);
        Picture(*handle, style.handle);
        bar->setHandleRect(handle);
    }
    bar->setRange(0, 1);
    bar->setWholeNumbers(false);
    return bar;
}

}  // namespace game::ui
