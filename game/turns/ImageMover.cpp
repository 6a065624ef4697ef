/*
 * Moves an image with an endlessly restarting tween held in slide_. StartMovement builds the tween
 * from the two end points and the speed; pausing, resuming and the queries act only while that
 * tween is active.
 */
#include "game/turns/ImageMover.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/TweenTransform.h"
#include "engine/ui/UIImage.h"

namespace game {

struct ImageMover::Slide {
    eng::TweenHandle tween;
    bool paused = false;
};

void ImageMover::Start() {
    if (startOnCreation) StartMovement();
}

void ImageMover::OnDestroy() {
    StopMovement();
}

void ImageMover::StartMovement() {
    eng::UIImage* image = targetImage.Get();
    eng::Transform* from = initTransform.Get();
    eng::Transform* to = endTransform.Get();
    if (!image || !from || !to) {
        eng::Log::Warning("[ImageMover] Faltan referencias requeridas");
        return;
    }
    // Kill the old tween before the new one starts, or two would move the same transform.
    StopMovement();
    if (speed <= 0) speed = 1;
    eng::Transform& moved = image->transform();
    const eng::Vec3 start = from->position();
    const eng::Vec3 end = to->position();
    moved.setPosition(start);
    // The tween wants a duration, so speed becomes one here: 10 units at speed 5 take 2 s.
    const float distance = eng::Vec3::Distance(start, end);
    const float duration = distance / speed;
    slide_ = std::make_shared<Slide>();
    slide_->tween =
        eng::DoMove(moved, end, duration).SetEase(easeType).SetLoops(-1, eng::LoopType::Restart);
    eng::Log::Info(
        "[ImageMover] Movimiento iniciado - Distancia: {:.2f}, Duración: "
        "{:.2f}s",
        distance, duration);
}

void ImageMover::StopMovement() {
    if (!slide_) return;
    slide_->tween.Kill();
    slide_.reset();
}

void ImageMover::PauseMovement() {
    if (!IsMoving()) return;
    slide_->tween.Pause();
    slide_->paused = true;
}

void ImageMover::ResumeMovement() {
    if (!IsMoving()) return;
    slide_->tween.Play();
    slide_->paused = false;
}

void ImageMover::ChangeSpeed(float newSpeed) {
    speed = newSpeed > 0 ? newSpeed : 1.0f;
    // The duration is fixed when the tween is made, so a new speed needs a new slide: it begins
    // again at initTransform, and a paused one runs again.
    if (IsMoving()) StartMovement();
}

bool ImageMover::IsMoving() const {
    return slide_ && slide_->tween.IsActive();
}

bool ImageMover::IsPaused() const {
    return IsMoving() && slide_->paused;
}

}  // namespace game
