/*
 * Plays the opening of a batch of chests on one screen, one chest at a time. Show takes the first
 * chest and queues the rest, and Skip is the single step forward, made by a tap or by the
 * countdown in Update: closed chest, then the loots in turn, then the buttons. Hide goes on to the
 * next queued chest, or closes the screen and runs the callback of the batch. The loot cells are
 * reused between chests, and one delayed call, pending_, serves both the bounce start and the
 * first reveal, so setting up either cancels the other.
 */
#include "game/chests/ui/ChestOpeningView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/cards/DeckManager.h"
#include "game/chests/ChestConfig.h"
#include "game/chests/ChestEvents.h"
#include "game/chests/ChestsManager.h"
#include "game/chests/ui/ChestUi.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"

namespace game {

namespace {

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.Get()) o->SetActive(active);
}

constexpr float kSkipDelay = 0.2f;
// Just above zero, because Update takes zero as no countdown at all; a normal chest gets that zero
// and waits for the tap.
constexpr float kAutoOpenVeryFast = 0.01f;
constexpr float kAutoRevealVeryFast = 0.05f;
constexpr float kAutoReveal = 0.5f;
constexpr float kRevealDelay = 0.75f;        // real time, from the tap to the burst
const eng::Vec2 kChestSize{255.5f, 255.5f};  // the bounce squashes it from this height

}  // namespace

// Stops a burst still running and starts from the same small, opaque state. The image ends at
// alpha 0, but its object stays active.
void ChestBurstFx::Play() {
    ++plays_;
    auto* image = gameObject().GetComponent<eng::UIImage>();
    gameObject().SetActive(true);
    burst_.Kill();
    transform().setLocalScale({0.3f, 0.3f, 1});
    if (image) image->setAlpha(1);
    burst_ = eng::Tweens::NewSequence();
    burst_.Append(eng::DoScale(transform(), 1.9f, 0.6f).SetEase(eng::Ease::OutCubic));
    if (image) burst_.Join(eng::DoFade(*image, 0, 0.6f).SetEase(eng::Ease::InQuad));
    burst_.SetLink(&gameObject());
}

ChestOpeningView* ChestOpeningView::Instance() {
    return eng::World::FindObjectOfType<ChestOpeningView>(true);
}

void ChestOpeningView::Start() {
    // Switches off the child root and not this object, which has to stay active to go on getting
    // Update.
    if (eng::GameObject* root = Root.Get()) root->SetActive(false);
    opened_ = eng::Subscription(
        ChestEvents::OnChestOpened,
        [this](const std::vector<ChestLoot>& chests, std::function<void()> callback) {
            Show(chests, std::move(callback));
        });
}

void ChestOpeningView::OnDestroy() {
    opened_.Reset();
    _bounceAnim.Kill();
    openAnim_.Kill();
    pending_.Kill();
}

bool ChestOpeningView::IsShown() const {
    const eng::GameObject* root = Root.Get();
    return root && root->activeSelf();
}

void ChestOpeningView::Show(std::vector<ChestLoot> chests, std::function<void()> callback) {
    if (chests.empty()) {
        if (callback) callback();
        return;
    }
    _callback = std::move(callback);
    // Three or more chests turn the fast mode on, and a smaller count does not turn it off: a
    // batch of 3 comes back through Hide as 2, then 1, and stays fast.
    if (chests.size() > 2) _veryFastChest = true;
    _loot = std::move(chests.front());
    chests.erase(chests.begin());
    _incomingChests = std::move(chests);
    _currentState = State::ChestOpen;
    _currentIndex = 0;
    _isOpening = true;
    _skipTiming = kSkipDelay;
    _autoSkipTiming = _veryFastChest ? kAutoOpenVeryFast : 0;
    pending_.Kill();
    openAnim_.Kill();

    eng::UIImage* chest = ChestIcon.Get();
    if (chest && _loot.Config) chest->setSprite(chest_ui::Icon(_loot.Config->IconClosed));
    const int loots = static_cast<int>(_loot.Loots.size());
    if (eng::Text* left = ItemLeftText.Get()) left->setText(std::to_string(loots));
    SetActive(TapToOpenText, true);
    SetActive(ItemLeftParent, false);
    SetActive(CollectButton, false);
    SetActive(MoreButton, false);
    if (eng::Button* skip = SkipButton.Get()) skip->setInteractable(false);
    if (eng::GameObject* root = Root.Get()) root->SetActive(true);
    // The fade of the last opening has the grid as its target, so it can be stopped here before it
    // lifts the alpha again.
    if (eng::CanvasGroup* grid = GridLayoutCanvas.Get()) {
        eng::Tweens::Kill(grid);
        grid->setAlpha(0);
    }

    // Card progress is shown as it was before the copies the queued chests bring.
    ChestLootVisual::CopiesMap copies;
    // Adds up by item ID: queued chests with 3 and 5 copies of one card give 8. The chest on
    // screen has left the queue and is not counted.
    for (const ChestLoot& queued : _incomingChests) {
        for (const auto& loot : queued.Loots) {
            if (loot.Config) copies[loot.Config->ID] += loot.Amount;
        }
    }
    eng::Vec3 chestPosition = chest ? chest->transform().position() : eng::Vec3{};
    for (int i = 0; i < loots; ++i) {
        // The pool grows to the largest chest so far. Without a grid it stays shorter than the
        // loots, so RevealLoot checks its index.
        if (static_cast<int>(_lootVisuals.size()) <= i) {
            eng::RectTransform* grid = GridLayout.Get();
            if (!grid) break;
            _lootVisuals.push_back(BuildChestLootVisual(*grid, lootCellSize));
        }
        ChestLootVisual* visual = _lootVisuals[static_cast<size_t>(i)];
        visual->gameObject().SetActive(true);
        visual->Setup(_loot.Loots[static_cast<size_t>(i)], chestPosition, copies);
    }
    // Cells left over from a bigger chest: after one with 6 loots, a chest of 4 switches off cells
    // 4 and 5.
    for (size_t i = static_cast<size_t>(std::max(loots, 0)); i < _lootVisuals.size(); ++i)
        _lootVisuals[i]->gameObject().SetActive(false);

    if (chest) {
        _bounceAnim.Kill();
        eng::Transform& box = chest->transform();
        eng::Tweens::Kill(&box);
        box.setLocalRotation(eng::Quat::Identity());
        eng::RectTransform::Of(&box)->setSizeDelta(kChestSize);
        box.setLocalScale({0, 0, 0});
        eng::DoScale(box, 1.0f, 0.4f)
            .SetEase(eng::Ease::OutBack)
            .SetTarget(&box)
            .SetLink(&gameObject());
        eng::Ref<ChestOpeningView> self(this);
        // The bounce waits 0.9 s, well past the 0.4 s in which the chest grows to full size.
        pending_ = eng::Tweens::DelayedCall(
            0.9f,
            [self] {
                if (ChestOpeningView* view = self.Get()) view->StartBounce();
            },
            eng::UpdateMode::Unscaled);
    }
}

void ChestOpeningView::StartBounce() {
    eng::UIImage* chest = ChestIcon.Get();
    if (!chest || _currentState != State::ChestOpen) return;
    eng::Transform& box = chest->transform();
    auto* rect = eng::RectTransform::Of(&box);
    const float width = rect->sizeDelta().x;
    // A rocking squash on the spot, then a rest; all of it looping until the tap.
    _bounceAnim.Kill();
    _bounceAnim = eng::Tweens::NewSequence();
    _bounceAnim.Insert(0.0f, eng::DoLocalRotate(box, -15.0f, 0.4f))
        .Insert(0.4f, eng::DoLocalRotate(box, 15.0f, 0.4f))
        .Insert(0.8f, eng::DoLocalRotate(box, 0.0f, 0.4f));
    // Six steps of 0.2 s fill the same 1.2 s as the three turns of 0.4 s; with the rest, one round
    // takes 2.2 s. The chest then rests at the last height, 235.5.
    const float heights[] = {255.5f, 240.5f, 255.5f, 240.5f, 255.5f, 235.5f};
    for (int i = 0; i < 6; ++i)
        _bounceAnim.Insert(0.2f * static_cast<float>(i),
                           eng::DoSizeDelta(*rect, {width, heights[i]}, 0.2f));
    _bounceAnim.AppendInterval(1.0f)
        .SetEase(eng::Ease::OutQuad)
        .SetLoops(-1)
        .SetLink(&gameObject());
}

void ChestOpeningView::Update() {
    if (!_isOpening) return;
    const float dt = eng::Time::deltaTime();
    if (_skipTiming > 0) {
        _skipTiming -= dt;
        if (_skipTiming <= 0) {
            if (eng::Button* skip = SkipButton.Get()) skip->setInteractable(true);
        }
    }
    if (_autoSkipTiming > 0) {
        _autoSkipTiming -= dt;
        if (_autoSkipTiming <= 0) Skip();
    }
}

// Called after a reveal. A normal loot can be tapped away after 0.2 s and gives way by itself
// after 0.5 s; in fast mode the 0.05 s step comes before the lock ends.
void ChestOpeningView::SetSkipTimings() {
    _skipTiming = kSkipDelay;
    _autoSkipTiming = _veryFastChest ? kAutoRevealVeryFast : kAutoReveal;
}

void ChestOpeningView::Skip() {
    SetActive(TapToOpenText, false);
    if (eng::Button* skip = SkipButton.Get()) skip->setInteractable(false);
    switch (_currentState) {
        case State::ChestOpen: {
            _currentState = State::CardOpen;
            _autoSkipTiming = 0;
            PlayOpenAnimation();
            eng::Ref<ChestOpeningView> self(this);
            pending_.Kill();
            pending_ = eng::Tweens::DelayedCall(
                kRevealDelay,
                [self] {
                    if (ChestOpeningView* view = self.Get()) view->RevealFirstLoot();
                },
                eng::UpdateMode::Unscaled);
            break;
        }
        case State::CardOpen: {
            if (_currentIndex < static_cast<int>(_lootVisuals.size()))
                _lootVisuals[static_cast<size_t>(_currentIndex)]->Skip();
            // With 3 loots the index goes 0, 1, 2; the step from the last one makes it 3, which
            // brings the buttons instead of another loot.
            ++_currentIndex;
            const int loots = static_cast<int>(_loot.Loots.size());
            if (_currentIndex < loots) {
                RevealLoot(_currentIndex);
                SetSkipTimings();
            } else {
                _autoSkipTiming = 0;
                SetActive(CollectButton, true);
                // The second opening is offered on the last chest of a batch, if there are ads and
                // the config allows it. The repeated chest gets here with _doubleDone at 1, so it
                // is offered once.
                const bool more = KorvanPackagesPelluxBridge::AreAdsImplemented() &&
                                  _doubleDone <= 0 && _incomingChests.empty() && _loot.Config &&
                                  _loot.Config->CanRVMore;
                SetActive(MoreButton, more);
                _currentState = State::Resume;
                SetActive(ItemLeftParent, false);
            }
            break;
        }
        // In fast mode the 0.2 s lock outlasts the last 0.05 s step, so the button can come back
        // to life in this state; a tap then does nothing.
        case State::Resume:
            break;
    }
}

void ChestOpeningView::RevealFirstLoot() {
    for (const auto& fx : OpenFX) {
        if (ChestBurstFx* burst = fx.Get()) burst->Play();
    }
    if (eng::UIImage* chest = ChestIcon.Get(); chest && _loot.Config)
        chest->setSprite(chest_ui::Icon(_loot.Config->IconOpened));
    if (_loot.Loots.empty()) {
        // Nothing inside: straight to the collect button.
        _currentIndex = -1;
        Skip();
        return;
    }
    RevealLoot(0);
    SetActive(ItemLeftParent, true);
    SetSkipTimings();
}

void ChestOpeningView::RevealLoot(int index) {
    if (index < static_cast<int>(_lootVisuals.size()))
        _lootVisuals[static_cast<size_t>(index)]->Show();
    // The loot just shown still counts as left: of 5 loots, the first shows 5 and the last shows
    // 1.
    if (eng::Text* left = ItemLeftText.Get())
        left->setText(std::to_string(static_cast<int>(_loot.Loots.size()) - index));
}

void ChestOpeningView::PlayOpenAnimation() {
    _bounceAnim.Kill();
    eng::UIImage* chest = ChestIcon.Get();
    if (chest) eng::RectTransform::Of(&chest->transform())->setSizeDelta(kChestSize);
    // The delay equals kRevealDelay, so the grid fades in as the first loot flies out.
    if (eng::CanvasGroup* grid = GridLayoutCanvas.Get())
        eng::DoFade(*grid, 1, 0.25f).SetDelay(0.75f).SetTarget(grid).SetLink(&gameObject());
    if (!chest) return;
    eng::Transform& box = chest->transform();
    // A tap is accepted after 0.2 s while the chest grows for 0.4 s, so that tween may still run
    // and would overwrite the scale set below.
    eng::Tweens::Kill(&box);
    box.setLocalRotation(eng::Quat::Identity());
    box.setLocalScale({1, 1, 1});
    using E = eng::Ease;
    openAnim_.Kill();
    openAnim_ = eng::Tweens::NewSequence();
    // Width and height swing against each other, wide while low and narrow while tall. Both reach
    // 0.8 at 0.75 s, as the chest bursts, and the last step swells it evenly to 1.15.
    openAnim_.Insert(0.0f, eng::DoScaleY(box, 0.6f, 0.25f).SetEase(E::InOutBack))
        .Insert(0.0f, eng::DoScaleX(box, 1.2f, 0.15f).SetEase(E::InOutBack))
        .Insert(0.15f, eng::DoScaleX(box, 0.8f, 0.25f).SetEase(E::OutBack))
        .Insert(0.25f, eng::DoScaleY(box, 1.2f, 0.25f).SetEase(E::OutBack))
        .Insert(0.4f, eng::DoScaleX(box, 1.2f, 0.25f).SetEase(E::OutBack))
        .Insert(0.5f, eng::DoScaleY(box, 0.8f, 0.25f).SetEase(E::OutBack))
        .Insert(0.65f, eng::DoScaleX(box, 0.8f, 0.1f).SetEase(E::OutBack))
        .Insert(0.75f, eng::DoScale(box, 1.15f, 0.3f).SetEase(E::OutBack))
        .SetLink(&gameObject());
}

// While chests are queued this shows the next one and hands the callback on, so the callback runs
// once, after the last chest.
void ChestOpeningView::Hide() {
    if (!_incomingChests.empty()) {
        std::vector<ChestLoot> queue = std::move(_incomingChests);
        _incomingChests.clear();
        Show(std::move(queue), std::move(_callback));
        return;
    }
    // Reset at the end of the batch and not in Show, which also runs between its chests and for
    // the second opening.
    _veryFastChest = false;
    _doubleDone = 0;
    _isOpening = false;
    _bounceAnim.Kill();
    openAnim_.Kill();
    pending_.Kill();
    if (eng::GameObject* root = Root.Get()) root->SetActive(false);
    // Taken out of the field before the call, so a callback that shows another batch keeps the one
    // set there.
    std::function<void()> callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

void ChestOpeningView::OnMoreClicked() {
    eng::Ref<ChestOpeningView> self(this);
    KorvanPackagesPelluxBridge::ShowRewardedVideo(
        [self](bool success) {
            ChestOpeningView* view = self.Get();
            ChestsManager* chests = ChestsManager::Instance();
            if (!success || !view || !chests || !view->_loot.Config) return;
            ++view->_doubleDone;
            DeckManager::OnCardCollectStart("RVChest", "RV");
            ChestLoot again =
                chests->OpenChest(view->_loot.Config, ChestsManager::GetPlayerLevel());
            ChestEvents::OnChestOpened.Invoke({again}, view->_callback);
            // Show has put the repeated chest on screen closed, so this step opens it without
            // another tap.
            view->Skip();
        },
        kMorePlacement);
}

}  // namespace game
