#pragma once
// Tweens of a Transform's position, rotation and scale. Each tween has the transform as its
// target (so Tweens::Kill(&transform) stops them) and dies with the transform's object.
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace eng {

// Fast: the shortest way to the end angles (each under 180 degrees). FastBeyond360: the end
// angles exactly as given, so 720 turns twice; use it for relative spins.
enum class RotateMode { Fast, FastBeyond360 };

TweenHandle DoMove(Transform& transform, Vec3 to, float duration);
TweenHandle DoMoveX(Transform& transform, float to, float duration);
TweenHandle DoMoveY(Transform& transform, float to, float duration);
TweenHandle DoMoveZ(Transform& transform, float to, float duration);
TweenHandle DoLocalMove(Transform& transform, Vec3 to, float duration);
TweenHandle DoLocalMoveX(Transform& transform, float to, float duration);
TweenHandle DoLocalMoveY(Transform& transform, float to, float duration);
TweenHandle DoLocalMoveZ(Transform& transform, float to, float duration);

// Local scale.
TweenHandle DoScale(Transform& transform, Vec3 to, float duration);
TweenHandle DoScale(Transform& transform, float uniform, float duration);
TweenHandle DoScaleX(Transform& transform, float to, float duration);
TweenHandle DoScaleY(Transform& transform, float to, float duration);
TweenHandle DoScaleZ(Transform& transform, float to, float duration);

// Euler angles in degrees; the float forms turn about the view (Z) axis only.
TweenHandle DoRotate(Transform& transform, Vec3 to, float duration,
                     RotateMode mode = RotateMode::Fast);
TweenHandle DoRotate(Transform& transform, float zDegrees, float duration,
                     RotateMode mode = RotateMode::Fast);
TweenHandle DoLocalRotate(Transform& transform, Vec3 to, float duration,
                          RotateMode mode = RotateMode::Fast);
TweenHandle DoLocalRotate(Transform& transform, float zDegrees, float duration,
                          RotateMode mode = RotateMode::Fast);

// Punches (see PunchTween.h) of the local position, local scale and local Euler angles.
TweenHandle DoPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
TweenHandle DoPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
TweenHandle DoPunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);

}  // namespace eng
