/*
 * Flies reward icons from one place on the screen to another, with an optional "+ amount" text
 * rising at the start. AnimateCurrency takes icons and texts from pools, puts them on a common
 * layer and schedules everything in one tween sequence. While in flight they are listed as moving;
 * the sequence's last callback returns them to the pools and then informs the caller. Clear breaks
 * off the running flights and refills the pools itself, which happens on disable and on destroy.
 */
#include "game/chests/ui/GenericRewardAnimator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/chests/ui/ChestUi.h"

namespace game {

namespace {

template <class T>
void Remove(std::vector<T>& list, const eng::RectTransform* rect) {
    // Entries are matched by their rect. It must not be null, or entries whose object is gone
    // would match as well.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [rect](const T& item) { return item.Tr.Get() == rect; }),
               list.end());
}

}  // namespace

GenericRewardAnimator* GenericRewardAnimator::Instance() {
    return eng::Singleton<GenericRewardAnimator>::Instance();
}

void GenericRewardAnimator::Awake() {
    eng::Singleton<GenericRewardAnimator>::Claim(this);
}

void GenericRewardAnimator::OnDisable() {
    Clear();
}

void GenericRewardAnimator::OnDestroy() {
    // Disabling may have cleared already; a second pass over empty lists does no harm.
    Clear();
    eng::Singleton<GenericRewardAnimator>::Release(this);
}

void GenericRewardAnimator::SetNextOrigin(eng::RectTransform* r) {
    // Null selects the animator's own rect. The choice stays in force for later flights until it
    // is set again, and applies only where a call names no origin.
    _nextOrigin = r ? r : eng::RectTransform::Of(&transform());
}

void GenericRewardAnimator::SetNextDestination(eng::RectTransform* r) {
    _nextDestination = r ? r : eng::RectTransform::Of(&transform());
}

// Parks a used object out of sight under the default layer, or under the animator if there is
// none. Adding it to a pool is left to the caller.
void GenericRewardAnimator::Rest(eng::RectTransform& rect) {
    eng::RectTransform* layer = references.DefaultLayer.Get();
    rect.transform().SetParent(layer ? &layer->transform() : &transform(), false);
    rect.gameObject().SetActive(false);
}

// Reuses the oldest pooled icon and drops entries whose objects were destroyed meanwhile, for
// instance with the layer they rested on. A new icon is built when the pool runs out, so the pool
// grows to the largest number in use at once.
GenericRewardAnimator::Item GenericRewardAnimator::TakeItem() {
    while (!_readyItems.empty()) {
        Item item = _readyItems.front();
        _readyItems.pop_front();
        if (item.Tr.Get() && item.Img.Get()) return item;
    }
    eng::RectTransform* rect = ui::Box(*eng::RectTransform::Of(&transform()), "RewardIcon",
                                       ui::anchor::kCenter, {}, {80, 80});
    Item item{ui::Picture(*rect, references.BaseItemSprite), rect};
    rect->transform().setLocalScale({1, 1, 1});
    return item;
}

GenericRewardAnimator::TextItem GenericRewardAnimator::TakeText() {
    while (!_readyTexts.empty()) {
        TextItem item = _readyTexts.front();
        _readyTexts.pop_front();
        if (item.Tr.Get() && item.Text.Get()) return item;
    }
    // The text sits in a child of this box. The pool and the movement use the outer box, while the
    // fade works on the inner text.
    eng::RectTransform* rect = ui::Box(*eng::RectTransform::Of(&transform()), "RewardText",
                                       ui::anchor::kCenter, {}, {200, 80});
    eng::Text* text = ui::Label(*rect, "Text", "", ui::anchor::kCenter, {}, {400, 100},
                                chest_ui::Style(references.BaseTextSize));
    return {text, rect};
}

// An explicit parent wins. Otherwise the root canvas is used, so icons can leave the origin's own
// panel, and an origin without a canvas serves as the layer itself.
eng::Transform* GenericRewardAnimator::FlightLayer(eng::RectTransform& origin,
                                                   eng::Transform* parent) {
    if (parent) return parent;
    eng::Canvas* canvas = origin.canvas();
    if (canvas) canvas = canvas->rootCanvas();
    return canvas ? &canvas->transform() : &origin.transform();
}

// `steps` is the number of icons and `qty` only the number written in the text, so 500 coins can
// fly as 10 icons. The tick callback runs at each landing, the final one once at the end of the
// sequence.
void GenericRewardAnimator::AnimateCurrency(int qty, int steps, eng::RectTransform* origin,
                                            eng::RectTransform* destination, eng::Vec2 size,
                                            bool useText, bool useCurrency,
                                            std::function<void()> tickCallback,
                                            std::function<void()> finalCallback, float delay,
                                            eng::Transform* parent, float circleSize,
                                            eng::SpritePtr icon) {
    // With nothing to show, the final callback runs before this function returns, so callers must
    // be ready for that.
    if (steps <= 0 || qty == 0) {
        if (finalCallback) finalCallback();
        return;
    }
    // The order is the argument, then the preset from SetNextOrigin or SetNextDestination, then
    // the animator's own rect.
    if (!origin) origin = _nextOrigin.Get();
    if (!destination) destination = _nextDestination.Get();
    if (!origin) origin = eng::RectTransform::Of(&transform());
    if (!destination) destination = eng::RectTransform::Of(&transform());
    _circleSize = circleSize;
    eng::Transform* layer = FlightLayer(*origin, parent);

    std::vector<Item> icons;
    if (useCurrency) {
        for (int i = 0; i < steps; ++i) {
            Item item = TakeItem();
            eng::RectTransform* rect = item.Tr.Get();
            icons.push_back(item);
            _movingItems.push_back(item);
            rect->setSizeDelta(size);
            // The icon is centred on the origin first and then moved to the layer with its world
            // position kept. Placing it in the layer directly would need the origin's position
            // converted by hand.
            rect->transform().SetParent(&origin->transform(), false);
            rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->setAnchoredPosition({0, 0});
            rect->transform().setLocalScale({1, 1, 1});
            rect->transform().SetParent(layer, true);
            if (icon) item.Img->setSprite(icon);
        }
    }
    std::optional<TextItem> label;
    if (useText) {
        TextItem item = TakeText();
        eng::RectTransform* rect = item.Tr.Get();
        rect->transform().SetParent(&origin->transform(), false);
        rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->setSizeDelta({circleSize, circleSize});
        rect->transform().setLocalScale({1, 1, 1});
        rect->setAnchoredPosition({0, 100});
        item.Text->setText("+ " + std::to_string(qty));
        // Hidden until its callback below, half a second after the delay.
        rect->gameObject().SetActive(false);
        _movingTexts.push_back(item);
        rect->transform().SetParent(layer, true);
        label = item;
    }

    eng::SequenceHandle sequence = eng::Tweens::NewSequence();
    if (label) {
        eng::Ref<eng::Text> text = label->Text;
        eng::RectTransform* rect = label->Tr.Get();
        sequence.InsertCallback(delay + 0.5f, [text] {
            if (eng::Text* t = text.Get()) {
                // The box was switched off, not the text inside it, so the parent is activated.
                // Alpha returns to 1 because a reused text ended its last flight faded out.
                t->transform().parent()->gameObject().SetActive(true);
                t->setAlpha(1);
            }
        });
        // The rise takes 1 second and the fade 2. With no delay the text appears at 0.5, stops at
        // 1.5 and is gone at 2.5. The height is read now, after the change of layer, as the move
        // is in local coordinates.
        sequence.Insert(
            delay + 0.5f,
            eng::DoLocalMoveY(rect->transform(), rect->transform().localPosition().y + 200, 1.0f));
        sequence.Insert(delay + 0.5f, eng::DoFade(*label->Text.Get(), 0, 2.0f));
    }
    // Keeps a sequence without icons from ending too soon: with no text either, the final callback
    // still waits 1 second.
    if (icons.empty()) sequence.AppendInterval(1.0f);
    // Read once for the whole flight; icons do not follow a destination that moves afterwards.
    const eng::Vec3 target = destination->transform().position();
    // The first icon leaves when the 0.3 second scatter is over.
    float departure = delay + 0.3f;
    for (size_t i = 0; i < icons.size(); ++i) {
        eng::RectTransform* rect = icons[i].Tr.Get();
        eng::Ref<eng::RectTransform> ref = rect;
        rect->gameObject().SetActive(true);
        // A random point in the circle around the origin, which spreads the icons before they
        // leave.
        const eng::Vec2 scatter = eng::Random::insideUnitCircle() * _circleSize;
        sequence.Insert(delay, eng::DoAnchorPos(*rect, rect->anchoredPosition() + scatter, 0.3f)
                                   .SetEase(eng::Ease::OutQuad));
        const float k = static_cast<float>(i);
        // The gaps shrink from 0.1 by 0.005 per icon and reach zero at index 21. With no delay the
        // first three leave at 0.3, 0.4 and 0.495.
        if (i > 0) departure += std::max(0.1f - 0.005f * (k - 1), 0.0f);
        // Later icons also fly faster: 0.7, 0.68, 0.66 seconds and so on, down to 0.1 from index
        // 30. The first three therefore land at 1.0, 1.08 and 1.155.
        const float flight = std::max(0.7f - 0.02f * k, 0.1f);
        sequence.Insert(departure,
                        eng::DoMove(rect->transform(), target, flight).SetEase(eng::Ease::OutQuad));
        // A landed icon is hidden but stays in the moving list until the whole sequence ends. The
        // tick runs even if the icon was destroyed on the way.
        sequence.InsertCallback(departure + flight, [ref, tickCallback] {
            if (eng::RectTransform* r = ref.Get()) r->gameObject().SetActive(false);
            if (tickCallback) tickCallback();
        });
    }

    eng::Ref<GenericRewardAnimator> self(this);
    std::optional<TextItem> text = label;
    auto done = std::make_shared<eng::SequenceHandle>(sequence);
    // Appended after the inserts above, so it runs once the last landing and the fade are over.
    // The Ref guards against an animator destroyed in the meantime; in that case the final
    // callback is not called either.
    sequence.AppendCallback([self, icons, text, finalCallback, done] {
        GenericRewardAnimator* animator = self.Get();
        if (!animator) return;
        for (const Item& item : icons) {
            eng::RectTransform* rect = item.Tr.Get();
            if (!rect) continue;
            Remove(animator->_movingItems, rect);
            animator->Rest(*rect);
            animator->_readyItems.push_back(item);
        }
        if (text && text->Tr.Get()) {
            Remove(animator->_movingTexts, text->Tr.Get());
            animator->Rest(*text->Tr.Get());
            animator->_readyTexts.push_back(*text);
        }
        auto& playing = animator->_playingSequences;
        // Drops this sequence from the running list, found by comparing the handles' targets, so
        // Clear no longer touches it.
        playing.erase(
            std::remove_if(playing.begin(), playing.end(),
                           [&](const eng::SequenceHandle& s) { return s.Get() == done->Get(); }),
            playing.end());
        // Comes last, when the pools are full again, so the callback may start another flight that
        // reuses the same icons.
        if (finalCallback) finalCallback();
    });
    // Clear can only stop sequences that are listed here.
    _playingSequences.push_back(sequence);
}

void GenericRewardAnimator::Clear() {
    // Jump every flight to its end without running its end step; the pools are refilled here.
    std::vector<eng::SequenceHandle> playing = std::move(_playingSequences);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    _playingSequences.clear();
    // Killed before the icons are parked, so that no tween moves them afterwards. Their final
    // callbacks are dropped, and code that waits for one must not count on it after a Clear.
    for (auto& sequence : playing) sequence.Kill(false);
    for (const Item& item : _movingItems) {
        eng::RectTransform* rect = item.Tr.Get();
        // Destroyed icons are passed over here and vanish from the list with the clear below.
        if (!rect) continue;
        rect->transform().setLocalScale({1, 1, 1});
        if (eng::UIImage* image = item.Img.Get()) image->setSprite(references.BaseItemSprite);
        Rest(*rect);
        _readyItems.push_back(item);
    }
    _movingItems.clear();
    for (const TextItem& item : _movingTexts) {
        eng::RectTransform* rect = item.Tr.Get();
        if (!rect) continue;
        // Puts the text box back to normal scale before parking it, as done for the icons.
        rect->transform().setLocalScale({1, 1, 1});
        Rest(*rect);
        _readyTexts.push_back(item);
    }
    _movingTexts.clear();
}

}  // namespace game
