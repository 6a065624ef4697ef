/*
 * Keeps the player's win total and shows it as a river that fills up, with one flying crown for
 * each win not yet shown. Two counts drive it: totalWins_ is the real score, displayedWins_ what
 * the river has shown so far. Awake loads both from the store; Start either sends a new player to
 * battle or animates the gap between them. The animation launches crowns one after another, each
 * raising the fill as it lands, and only at the end stores the new displayed count. An interrupted
 * run therefore leaves the old count in place and is shown again.
 */
#include "game/progression/UIManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIImage.h"
#include "game/cards/DeckManager.h"
#include "game/progression/EnemyNickManager.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

bool IsRadial(eng::UIImage::FillMethod method) {
    return method == eng::UIImage::FillMethod::Radial90 ||
           method == eng::UIImage::FillMethod::Radial180 ||
           method == eng::UIImage::FillMethod::Radial360;
}

// The result is clamped, so wins beyond the river's end keep it full: 15 of 60 gives 0.25, 70 of
// 60 gives 1.
float Fraction(int wins, int maxWins) {
    if (maxWins <= 0) return 1;  // a river of no length is full
    return std::clamp(static_cast<float>(wins) / static_cast<float>(maxWins), 0.0f, 1.0f);
}

}  // namespace

UIManager* UIManager::Instance() {
    return eng::Singleton<UIManager>::Instance();
}

void UIManager::Awake() {
    // The river belongs to the menu page it is drawn on, so each menu has its own.
    primary_ = eng::Singleton<UIManager>::Claim(this);
    auto& store = eng::PreferencesStore::Get();
    // The fallback value serves as the sign of a missing key, so the default is written once and
    // later values are left alone. The handicap below works the same way.
    if (store.GetInt(kTotalPlaysKey, -1) == -1) store.SetInt(kTotalPlaysKey, 0);
    if (store.GetInt(kHandicapKey, -9999) == -9999) store.SetInt(kHandicapKey, -4);
    // Loaded here already, so milestones evaluated on their first frame see the score.
    LoadScores();
}

void UIManager::OnDestroy() {
    DestroyActiveCrowns();
    // An instance that failed to claim the singleton must not give up the slot held by another.
    if (primary_) eng::Singleton<UIManager>::Release(this);
}

void UIManager::LoadScores() {
    auto& store = eng::PreferencesStore::Get();
    totalWins_ = std::max(0, store.GetInt(kTotalWinsKey, 0));
    displayedWins_ = std::max(0, store.GetInt(kDisplayedWinsKey, 0));
}

void UIManager::Start() {
    if (!primary_) return;
    // Read again because the stored score may have changed since Awake.
    LoadScores();
    UpdateRiverFillPlain();
    if (sendNewPlayersToBattle && eng::PreferencesStore::Get().GetInt(kTotalPlaysKey, 0) == 0) {
        // A new player's first match comes before the menu, against the tutorial opponent.
        EnemyNickManager::Instance()->ForceTutoEnemyNick();
        eng::SceneManager::LoadScene(kBattleScene);
        // Leaves before any crowns are launched, as the scene is about to change.
        return;
    }
    // A score that went down (an edited or restored save) just shows the new score.
    if (displayedWins_ > totalWins_) {
        displayedWins_ = totalWins_;
        UpdateRiverFillPlain();
    }
    if (displayedWins_ < totalWins_) StartRiverAnimation();
}

// Saves the score without touching displayedWins_. The gap that opens is what makes the next Start
// launch a crown.
void UIManager::AddWin() {
    ++totalWins_;
    SaveTotalWins();
}

void UIManager::SaveTotalWins() {
    auto& store = eng::PreferencesStore::Get();
    store.SetInt(kTotalWinsKey, totalWins_);
    store.Flush();
}

void UIManager::SetMaxWins(int newMaxWins) {
    maxWins = newMaxWins;
    UpdateRiverFillPlain();
}

void UIManager::UnlockCard(const std::string& idCard) {
    if (DeckManager* deck = DeckManager::Instance()) {
        deck->CollectCards(idCard, 1);
    } else {
        eng::Log::Error("[UIManager] No DeckManager to unlock card " + idCard);
    }
}

// Draws the settled count and tells listeners. UpdateRiverFill below draws whatever count it is
// given and leaves the notification to its caller.
void UIManager::UpdateRiverFillPlain() {
    if (eng::UIImage* fill = fillRiver.Get())
        fill->setFillAmount(Fraction(displayedWins_, maxWins));
    if (onShownWinsChanged) onShownWinsChanged(displayedWins_);
}

void UIManager::UpdateRiverFill(int currentWins) {
    if (eng::UIImage* fill = fillRiver.Get()) fill->setFillAmount(Fraction(currentWins, maxWins));
    eng::ParticleSystem* particles = riverProgressParticles.Get();
    // The emission rate grows with progress: 30 of 60 wins give 30/60 * 20 = 10. The maxWins test
    // guards the division.
    if (particles && particles->isPlaying() && maxWins > 0)
        particles->emission.rateOverTime =
            static_cast<float>(currentWins) / static_cast<float>(maxWins) * 20.0f;
}

void UIManager::DestroyActiveCrowns() {
    for (auto& crown : activeCrowns_) {
        if (eng::GameObject* object = crown.Get()) eng::World::Destroy(object);
    }
    activeCrowns_.clear();
}

void UIManager::StartRiverAnimation() {
    // A restart has to stop the launcher and the crowns in flight, or old crowns would land and
    // set the fill back to earlier counts. Fades are not tracked here; FadeCrown ends by itself
    // when its crown is gone.
    if (riverRoutine_ && eng::Routines::IsRunning(riverRoutine_)) {
        StopRoutine(riverRoutine_);
        for (auto handle : crownRoutines_) StopRoutine(handle);
        DestroyActiveCrowns();
    }
    crownRoutines_.clear();
    riverRoutine_ = StartRoutine(AnimateRiverWithCrowns());
}

// Moves the displayed count back and runs the normal animation: with 12 wins and a count of 3 it
// goes back to 9 and launches crowns 10, 11 and 12. A count above the total starts from 0, and a
// negative one replays nothing.
void UIManager::ReplayLastCrowns(int count) {
    displayedWins_ = std::max(0, totalWins_ - std::max(0, count));
    UpdateRiverFillPlain();
    StartRiverAnimation();
}

eng::TimedRoutine UIManager::AnimateRiverWithCrowns() {
    isAnimating_ = true;
    const int start = displayedWins_;
    // Fixed at the start, so a win added during the animation is not part of this run.
    const int target = totalWins_;
    const int count = target - start;
    eng::Log::Info(fmt::format("[UIManager] Animando río de {} a {} victorias con {} coronas",
                               start, target, count));
    if (count <= 0) {
        isAnimating_ = false;
        co_return;
    }
    if (riverProgressParticles) {
        co_await eng::WaitForSeconds(particleDelay);
        if (eng::ParticleSystem* particles = riverProgressParticles.Get()) particles->Play();
    }
    for (int i = 0; i < count; ++i) {
        crownRoutines_.push_back(StartRoutine(AnimateSingleCrown(start + i + 1)));
        co_await eng::WaitForSeconds(delayBetweenCrowns);
    }
    // Gives the last crown time to land before the final count is set.
    co_await eng::WaitForSeconds(crownFlyDuration);
    displayedWins_ = target;
    // Set once more from the target, since AnimateSingleCrown returns without touching the fill
    // when its references are missing.
    UpdateRiverFill(target);
    if (onShownWinsChanged) onShownWinsChanged(target);
    auto& store = eng::PreferencesStore::Get();
    // Stored only now, after the whole run, so the next menu does not replay these crowns.
    store.SetInt(kDisplayedWinsKey, displayedWins_);
    store.Flush();
    if (riverProgressParticles) {
        co_await eng::WaitForSeconds(0.5f);
        if (eng::ParticleSystem* particles = riverProgressParticles.Get()) particles->Stop();
    }
    isAnimating_ = false;
    // Removes crowns that are still fading at this point.
    DestroyActiveCrowns();
    eng::Log::Info(
        fmt::format("[UIManager] Animación del río completada en {} victorias", displayedWins_));
}

eng::TimedRoutine UIManager::AnimateSingleCrown(int crownNumber) {
    if (!crownTemplate || !crownSpawnPoint) {
        eng::Log::Warning("[UIManager] Faltan referencias para animar coronas");
        co_return;
    }
    eng::Transform* spawn = crownSpawnPoint.Get();
    eng::GameObject* crown =
        eng::World::Instantiate(*crownTemplate, spawn->position(), spawn->rotation(), spawn);
    // The crown can be destroyed while this routine sleeps, so each frame looks it up through the
    // Ref and stops when it is gone.
    eng::Ref<eng::GameObject> crownRef(crown);
    activeCrowns_.push_back(crownRef);
    if (onCrownLaunched) onCrownLaunched(crownNumber);

    // The arc is flown in the crown's parent space, so a crown in flight moves with its page when
    // the page slides (a swipe between tabs) instead of hanging where it was launched.
    const eng::Transform* space = crown->transform().parent();
    const auto local = [space](eng::Vec3 world) {
        return space ? space->InverseTransformPoint(world) : world;
    };
    const eng::Vec3 fromWorld = spawn->position();
    const eng::Vec3 toWorld = CalculateRiverTargetPosition(crownNumber);
    const eng::Vec3 from = local(fromWorld);
    const eng::Vec3 to = local(toWorld);
    // The peak is the midpoint raised by the arc height, worked out in world space and converted
    // afterwards, so the height does not depend on the parent's rotation or scale.
    const eng::Vec3 peak = local((fromWorld + toWorld) * 0.5f + crownArcHeight);
    float elapsed = 0;
    // Time is added before the move, so the last step reaches or passes the full duration and the
    // clamp in CalculateArcPosition keeps it from overshooting. A duration of 0 skips the loop,
    // and the division with it.
    while (elapsed < crownFlyDuration) {
        eng::GameObject* live = crownRef.Get();
        if (!live) co_return;
        elapsed += eng::Time::deltaTime();
        const float s =
            crownFlyCurve ? crownFlyCurve(elapsed / crownFlyDuration) : elapsed / crownFlyDuration;
        live->transform().setLocalPosition(CalculateArcPosition(from, peak, to, s));
        live->transform().Rotate({0, 0, eng::Time::deltaTime() * 360.0f});
        co_await eng::NextFrame();
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFillUpTrophy();
    UpdateRiverFill(crownNumber);
    if (onShownWinsChanged) onShownWinsChanged(crownNumber);
    eng::ParticleSystem* particles = riverProgressParticles.Get();
    if (particles && particles->isPlaying()) particles->emission.bursts = {{0, 10}};
    StartRoutine(FadeCrown(crownRef));
}

eng::TimedRoutine UIManager::FadeCrown(eng::Ref<eng::GameObject> crown) {
    if (!crown) co_return;
    const eng::Vec3 initialScale = crown->transform().localScale();
    constexpr float kFade = 0.3f;
    float elapsed = 0;
    // The body runs at least once. Scale and alpha follow the same clock: 0.15 s into the 0.3 s
    // fade both stand at one half, scale relative to its starting size.
    do {
        eng::GameObject* live = crown.Get();
        if (!live) co_return;
        elapsed += eng::Time::deltaTime();
        const float c = std::clamp(elapsed / kFade, 0.0f, 1.0f);
        live->transform().setLocalScale(eng::Vec3::Lerp(initialScale, {0, 0, 0}, c));
        for (eng::Graphic* graphic : live->GetComponentsInChildren<eng::Graphic>()) {
            eng::Color color = graphic->color();
            color.a = std::max(0.0f, 1.0f - elapsed / kFade);
            graphic->setColor(color);
        }
        co_await eng::NextFrame();
    } while (elapsed < kFade);
    // Drops the crown from the shared list, which then holds only crowns still flying or fading.
    activeCrowns_.erase(std::remove(activeCrowns_.begin(), activeCrowns_.end(), crown),
                        activeCrowns_.end());
    if (eng::GameObject* live = crown.Get()) eng::World::Destroy(live);
}

// A quadratic Bezier curve that is pulled toward the peak without reaching it. At t = 0.5 it is a
// quarter start, half peak and a quarter end, so with the peak 100 above the midpoint the crown
// tops out 50 above it.
eng::Vec3 UIManager::CalculateArcPosition(eng::Vec3 start, eng::Vec3 peak, eng::Vec3 end, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return eng::Vec3::Lerp(eng::Vec3::Lerp(start, peak, t), eng::Vec3::Lerp(peak, end, t), t);
}

eng::Vec3 UIManager::CalculateRiverTargetPosition(int targetWins) const {
    eng::Transform* startPoint = riverStartPoint.Get();
    eng::Transform* endPoint = riverEndPoint.Get();
    eng::UIImage* fill = fillRiver.Get();
    if (!startPoint || !endPoint || !fill) {
        eng::Log::Warning("[UIManager] Faltan referencias de río para calcular posición objetivo");
        return endPoint ? endPoint->position() : eng::Vec3{0, 0, 0};
    }
    const float f = Fraction(targetWins, maxWins);
    eng::Vec3 a = startPoint->position();
    eng::Vec3 b = endPoint->position();
    eng::Vec3 result;
    // A radial fill has no straight front to aim at, so its crowns all fly to the midpoint
    // whatever their number.
    if (IsRadial(fill->fillMethod())) {
        result = (a + b) * 0.5f;
    } else {
        // A non-zero origin fills from the other end, so the ends trade places. With start at x =
        // 0, end at x = 600 and a fraction of 0.25, the target is 150 for origin 0 and 450
        // otherwise.
        if (fill->fillOrigin() != 0) std::swap(a, b);
        result = a + (b - a) * f;
    }
    eng::Log::Info(
        fmt::format("[UIManager] Corona #{} -> Fill: {:.2f} | Method: {} | Origin: {} -> "
                    "({:.2f}, {:.2f}, {:.2f})",
                    targetWins, f, static_cast<int>(fill->fillMethod()), fill->fillOrigin(),
                    result.x, result.y, result.z));
    return result;
}

}  // namespace game
