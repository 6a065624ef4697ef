/*
 * Builds tweens that read and write a Transform through a getter and a setter, and leaves running
 * them to Tweens. Each builder's tween passes through Bind, which sets its target and its link.
 * The lambdas hold the transform by reference, so the link matters: Tweens::Step tests it before
 * advancing a tween. End values and flags are captured by copy, since the lambdas outlive the call
 * that made them.
 */
#include "engine/tween/TweenTransform.h"

#include "engine/core/GameObject.h"

namespace eng {
namespace {

// Turns about Z keeping the other two Euler angles. A flat rotation has none, and the same
// rotation comes out without the round trip through Euler angles (idle tilts set it every frame).
void SetLocalTurn(Transform& t, float z) {
    const Quat q = t.localRotation();
    // With x and y both 0 the rotation is purely about Z, so there are no other angles to keep.
    // The test is exact: even a slight tilt takes the Euler path below.
    if (q.x == 0 && q.y == 0) {
        t.setLocalRotation(Quat::AngleAxis(z, Vec3::Forward()).Normalized());
        return;
    }
    Vec3 e = t.localEulerAngles();
    e.z = z;
    t.setLocalEulerAngles(e);
}

// Tweens are matched by target address, so Tweens::Kill needs the Transform's pointer, not its
// game object's. The setters return a reference to the local h, which is copied out on return.
TweenHandle Bind(TweenHandle h, Transform& t) {
    return h.SetTarget(&t).SetLink(Ref<Object>(&t.gameObject()));
}

// Each start angle is moved by whole turns to lie within 180 degrees of its end, so a linear
// tween between them goes the short way.
Vec3 NearestTurn(Vec3 current, Vec3 to) {
    // Axes are shifted independently. From 350 to 10 the difference is 20, so the start becomes
    // -10: the same pose, but 20 degrees away instead of 340.
    return {to.x - math::DeltaAngle(current.x, to.x), to.y - math::DeltaAngle(current.y, to.y),
            to.z - math::DeltaAngle(current.z, to.z)};
}

// From 10 to 350 the difference is -20, so the start becomes 370 and the tween turns down to 350.
float NearestTurn(float current, float to) {
    return to - math::DeltaAngle(current, to);
}

}  // namespace

TweenHandle DoMove(Transform& t, Vec3 to, float d) {
    return Bind(
        Tweens::To([&t] { return t.position(); }, [&t](Vec3 v) { t.setPosition(v); }, to, d), t);
}

TweenHandle DoMoveX(Transform& t, float to, float d) {
    return Bind(Tweens::To([&t] { return t.position().x; },
                           [&t](float v) {
                               // The position is read again on each write, so y and z keep what
                               // other tweens or game code gave them. A DoMoveX and a DoMoveY can
                               // therefore run together, each with its own ease.
                               Vec3 p = t.position();
                               p.x = v;
                               t.setPosition(p);
                           },
                           to, d),
                t);
}

TweenHandle DoMoveY(Transform& t, float to, float d) {
    return Bind(Tweens::To([&t] { return t.position().y; },
                           [&t](float v) {
                               Vec3 p = t.position();
                               p.y = v;
                               t.setPosition(p);
                           },
                           to, d),
                t);
}

TweenHandle DoMoveZ(Transform& t, float to, float d) {
    return Bind(Tweens::To([&t] { return t.position().z; },
                           [&t](float v) {
                               Vec3 p = t.position();
                               p.z = v;
                               t.setPosition(p);
                           },
                           to, d),
                t);
}

// Works in the parent's space, so the object still follows a parent that moves meanwhile. It
// writes all three coordinates: beside a single-axis tween, whichever is advanced later in the
// tick decides that axis.
TweenHandle DoLocalMove(Transform& t, Vec3 to, float d) {
    return Bind(Tweens::To([&t] { return t.localPosition(); },
                           [&t](Vec3 v) { t.setLocalPosition(v); }, to, d),
                t);
}

TweenHandle DoLocalMoveX(Transform& t, float to, float d) {
    return Bind(Tweens::To([&t] { return t.localPosition().x; },
                           [&t](float v) {
                               Vec3 p = t.localPosition();
                               p.x = v;
                               t.setLocalPosition(p);
                           },
                           to, d),
                t);
}

TweenHandle DoLocalMoveY(Transform& t, float to, float d) {
    return Bind(Tweens::To([&t] { return t.localPosition().y; },
                           [&t](float v) {
                               Vec3 p = t.localPosition();
                               p.y = v;
                               t.setLocalPosition(p);
                           },
                           to, d),
                t);
}

TweenHandle DoLocalMoveZ(Transform& t, float to, float d) {
    return Bind(Tweens::To([&t] { return t.localPosition().z; },
                           [&t](float v) {
                               Vec3 p = t.localPosition();
                               p.z = v;
                               t.setLocalPosition(p);
                           },
                           to, d),
                t);
}

TweenHandle DoScale(Transform& t, Vec3 to, float d) {
    return Bind(
        Tweens::To([&t] { return t.localScale(); }, [&t](Vec3 v) { t.setLocalScale(v); }, to, d),
        t);
}

// Axes start from their own values and become equal only at the end: from (1, 3, 1) to 2, an eased
// value of 0.5 gives (1.5, 2.5, 1.5).
TweenHandle DoScale(Transform& t, float uniform, float d) {
    return DoScale(t, Vec3{uniform, uniform, uniform}, d);
}

TweenHandle DoScaleX(Transform& t, float to, float d) {
    return Bind(Tweens::To([&t] { return t.localScale().x; },
                           [&t](float v) {
                               Vec3 s = t.localScale();
                               s.x = v;
                               t.setLocalScale(s);
                           },
                           to, d),
                t);
}

TweenHandle DoScaleY(Transform& t, float to, float d) {
    return Bind(Tweens::To([&t] { return t.localScale().y; },
                           [&t](float v) {
                               Vec3 s = t.localScale();
                               s.y = v;
                               t.setLocalScale(s);
                           },
                           to, d),
                t);
}

TweenHandle DoScaleZ(Transform& t, float to, float d) {
    return Bind(Tweens::To([&t] { return t.localScale().z; },
                           [&t](float v) {
                               Vec3 s = t.localScale();
                               s.z = v;
                               t.setLocalScale(s);
                           },
                           to, d),
                t);
}

TweenHandle DoRotate(Transform& t, Vec3 to, float d, RotateMode mode) {
    const bool fast = mode == RotateMode::Fast;
    return Bind(Tweens::To(
                    [&t, to, fast] {
                        // The shift is worked out when the tween starts, as it depends on the
                        // angles at that moment. The start moves, not the end, so the tween still
                        // finishes on exactly `to`. From 0 to 720, Fast starts at 720 and does not
                        // turn.
                        const Vec3 e = t.eulerAngles();
                        return fast ? NearestTurn(e, to) : e;
                    },
                    [&t](Vec3 v) { t.setEulerAngles(v); }, to, d),
                t);
}

TweenHandle DoLocalRotate(Transform& t, Vec3 to, float d, RotateMode mode) {
    const bool fast = mode == RotateMode::Fast;
    return Bind(Tweens::To(
                    [&t, to, fast] {
                        // The setter may get angles outside 0 to 360, since a shifted start can be
                        // negative or above a full turn.
                        const Vec3 e = t.localEulerAngles();
                        return fast ? NearestTurn(e, to) : e;
                    },
                    [&t](Vec3 v) { t.setLocalEulerAngles(v); }, to, d),
                t);
}

TweenHandle DoRotate(Transform& t, float z, float d, RotateMode mode) {
    const bool fast = mode == RotateMode::Fast;
    return Bind(Tweens::To(
                    [&t, z, fast] {
                        const float e = t.eulerAngles().z;
                        return fast ? NearestTurn(e, z) : e;
                    },
                    [&t](float v) {
                        Vec3 e = t.eulerAngles();
                        e.z = v;
                        t.setEulerAngles(e);
                    },
                    z, d),
                t);
}

// Unlike the world form above, this writes through SetLocalTurn, so a flat object is not set
// through Euler angles.
TweenHandle DoLocalRotate(Transform& t, float z, float d, RotateMode mode) {
    const bool fast = mode == RotateMode::Fast;
    return Bind(Tweens::To(
                    [&t, z, fast] {
                        const float e = t.localEulerAngles().z;
                        return fast ? NearestTurn(e, z) : e;
                    },
                    [&t](float v) { SetLocalTurn(t, v); }, z, d),
                t);
}

// `punch` is an offset from the position at the start, not a destination. A punch started while
// another is swinging takes the displaced position as its centre.
TweenHandle DoPunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Bind(
        Tweens::Punch([&t] { return t.localPosition(); }, [&t](Vec3 v) { t.setLocalPosition(v); },
                      punch, d, vibrato, elasticity),
        t);
}

// The offset is added, not multiplied: 0.2 is the same swing on a scale of 1 or 3.
TweenHandle DoPunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Bind(Tweens::Punch([&t] { return t.localScale(); }, [&t](Vec3 v) { t.setLocalScale(v); },
                              punch, d, vibrato, elasticity),
                t);
}

// Needs no NearestTurn, because the swing is around the starting angles and has no separate end
// angle to reach.
TweenHandle DoPunchRotation(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Bind(
        Tweens::Punch([&t] { return t.localEulerAngles(); },
                      [&t](Vec3 v) { t.setLocalEulerAngles(v); }, punch, d, vibrato, elasticity),
        t);
}

}  // namespace eng
