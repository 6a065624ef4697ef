/*
 * Simulates and draws short-lived particles in a flat list owned by each system. Update scales the
 * frame time and passes it to Simulate, which ages and moves the living, then walks the emission
 * clock through EmitInterval, Emit and SpawnOne. Draw turns each survivor into a textured quad,
 * applying size and colour over life without changing the particle. The playing, emitting and
 * paused flags steer this: emission can end while particles live on, and Finish runs once a
 * playing system has neither emission nor particles left.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {
namespace {

constexpr float kGravity = 9.81f;
// Floor for the cycle length. With a looping duration of 0, Simulate would take steps of zero
// length and its loop would not end.
constexpr float kMinDuration = 0.05f;

// A soft round dot, the look of a particle without a sprite. Made once and never freed, so it
// outlives every renderer at exit.
Texture* DefaultParticleTexture() {
    static Texture* texture = [] {
        constexpr int kSize = 64;
        Image image(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Samples at pixel centres, mapped to -1..1: x = 0 gives -0.984 and x = 63 gives
                // 0.984, so the dot is symmetric.
                float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Corner pixels lie about 1.39 from the centre, so their alpha clamps to 0 and the
                // square's edges do not show.
                float a = math::Clamp01(1 - d);
                a = a * a * (3 - 2 * a);  // smooth falloff towards the rim
                uint8_t* p = image.At(x, y);
                // White, so the particle's own colour comes through as the tint.
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255));
            }
        }
        return new Texture(std::move(image), "particle-dot");
    }();
    return texture;
}

}  // namespace

float MinMaxCurve::Sample() const {
    // A constant draws no random number, so it leaves the random sequence as it was.
    return min == max ? min : Random::Range(min, max);
}

Color ColorGradient::Evaluate(float t) const {
    // Keys must be in ascending time. Outside their range the nearest end colour holds; with keys
    // at 0.2 and 0.6, t = 0.3 blends a quarter of the way.
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return Color::Lerp(keys[i - 1].color, keys[i].color, f);
        }
    }
    return keys.back().color;
}

namespace {

// The systems on `object` and below, depth-first, the way GetComponentsInChildren lists them.
template <class F>
void VisitSystemsBelow(GameObject& object, F& fn) {
    for (auto& c : object.components()) {
        auto* ps = dynamic_cast<ParticleSystem*>(c.get());
        // Whether the object is active is not tested here, so a call with children can also reach
        // systems on inactive objects.
        if (ps && !ps->IsDestroyPending()) fn(ps);
    }
    for (Transform* child : object.transform().children())
        VisitSystemsBelow(child->gameObject(), fn);
}

}  // namespace

// With children: this one, unless it comes first anyway, then every system below in order.
template <class F>
void ParticleSystem::ForFamily(bool withChildren, F&& fn) {
    if (!withChildren) {
        fn(this);
        return;
    }
    ParticleSystem* first = nullptr;
    auto findFirst = [&first](ParticleSystem* ps) {
        if (!first) first = ps;
    };
    VisitSystemsBelow(gameObject(), findFirst);
    if (first != this) fn(this);
    VisitSystemsBelow(gameObject(), fn);
}

void ParticleSystem::Play(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem* ps) {
        // Resuming keeps the clock, carry and remaining delay. A system paused with particles left
        // after Stop just lets them go on; it does not start emitting.
        if (ps->paused_) {
            ps->paused_ = false;
            return;
        }
        // No restart while playing, even if a one-shot has ended emission and waits for its last
        // particles; Stop it first to begin again.
        if (ps->playing_) return;
        ps->playing_ = true;
        ps->emitting_ = true;
        ps->time_ = 0;
        ps->rateCarry_ = 0;
        ps->delayLeft_ = std::max(0.0f, ps->main.startDelay.Sample());
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForFamily(withChildren, [behavior](ParticleSystem* ps) {
        // With playing_ off, Simulate does not reach Finish, so a system stopped by hand does not
        // take its stopAction. Particles left alive still age and move.
        ps->playing_ = false;
        ps->emitting_ = false;
        ps->paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps->particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem* ps) {
        if (ps->playing_ || !ps->particles_.empty()) ps->paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem* ps) { ps->particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        // Spawns beyond the cap are dropped, not saved for later.
        if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) break;
        SpawnOne();
    }
}

void ParticleSystem::SpawnOne() {
    Vec2 pos, dir{0, 1};
    if (shape.enabled) {
        // The square root spreads particles evenly over the area rather than crowding the centre.
        // A radiusThickness of 0.5 draws from 0.25..1, so r runs from half the radius to the full
        // radius; 0 gives the rim.
        float r =
            shape.radius * std::sqrt(Random::Range(
                               std::pow(1 - math::Clamp01(shape.radiusThickness), 2.0f), 1.0f));
        switch (shape.shape) {
            case ParticleShape::Point:
            case ParticleShape::Circle: {
                float a = Random::Range(0.0f, std::clamp(shape.arc, 0.0f, 360.0f)) * kDeg2Rad;
                dir = {std::cos(a), std::sin(a)};
                if (shape.shape == ParticleShape::Circle) pos = dir * r;
                break;
            }
            case ParticleShape::Cone: {
                float half = std::clamp(shape.angle, 0.0f, 90.0f);
                float across = Random::Range(-1.0f, 1.0f);
                pos = {across * r, 0};
                // Particles from the rim lean out by the full angle, from the middle not at all,
                // as from the mouth of a cone.
                float lean =
                    shape.radius > 0 ? across * r / shape.radius : Random::Range(-1.0f, 1.0f);
                dir = Vec2{0, 1}.Rotated(-lean * half);
                break;
            }
            case ParticleShape::Edge:
                pos = {Random::Range(-shape.radius, shape.radius), 0};
                break;
            case ParticleShape::Box:
                pos = {Random::Range(-0.5f, 0.5f) * shape.boxSize.x,
                       Random::Range(-0.5f, 0.5f) * shape.boxSize.y};
                break;
        }
        if (shape.randomizeDirection) dir = Random::onUnitCircle();
    }
    Particle p;
    float speed = main.startSpeed.Sample();
    // World particles take the transform once, here, and do not follow the object afterwards;
    // local ones are transformed at each Draw.
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(Vec3(pos));
        p.velocity = t.TransformDirection(Vec3(dir)) * speed;
    } else {
        p.position = Vec3(pos);
        p.velocity = Vec3(dir) * speed;
    }
    p.rotation = main.startRotation.Sample();
    p.angularVelocity =
        rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.Sample() : 0;
    p.startSize = std::max(0.0f, main.startSize.Sample());
    p.startColor = Color::Lerp(main.startColor, main.startColorMax, Random::value());
    // Kept above zero because normalizedAge divides by it.
    p.startLifetime = std::max(0.001f, main.startLifetime.Sample());
    p.remainingLifetime = p.startLifetime;
    particles_.push_back(p);
}

void ParticleSystem::EmitInterval(float from, float to) {
    if (!emission.enabled) return;
    float rate = std::max(0.0f, emission.rateOverTime.Sample());
    // The fraction carries over so that low rates still emit: 10 per second over steps of 0.016 s
    // adds 0.16 each time, and the seventh step reaches 1.12, spawns one and keeps 0.12.
    rateCarry_ += rate * (to - from);
    int count = static_cast<int>(rateCarry_);
    rateCarry_ -= count;
    Emit(count);
    float duration = std::max(kMinDuration, main.duration);
    for (const ParticleBurst& burst : emission.bursts) {
        // The floor keeps time advancing, so a burst with cycles of 0 reaches the break below.
        float interval = std::max(0.001f, burst.repeatInterval);
        for (int k = 0; burst.cycles <= 0 || k < burst.cycles; ++k) {
            float at = burst.time + k * interval;
            // The interval includes from but not to, so a burst on the border between two steps
            // belongs to the later one. A burst at or after the duration does not fire.
            if (at >= duration || at >= to) break;
            if (at < from) continue;
            // Rolled separately for each repetition.
            if (burst.probability < 1 && Random::value() > burst.probability) continue;
            int lo = std::max(0, burst.minCount), hi = std::max(lo, burst.maxCount);
            Emit(lo == hi ? lo : Random::Range(lo, hi + 1));
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (paused_ || !(seconds > 0)) return;
    // Age and move the living.
    const float pull = -kGravity * main.gravityModifier * seconds;
    // Dividing keeps the factor above 0 however long the step, so drag cannot reverse a particle:
    // drag 2 over 0.5 s halves the speed.
    const float keep = main.drag > 0 ? 1.0f / (1.0f + main.drag * seconds) : 1.0f;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.remainingLifetime -= seconds;
        if (p.remainingLifetime <= 0) {
            // The last particle fills the gap and i stays put, so the moved one is aged next. This
            // makes removal cheap but changes the order, so an index does not identify a particle.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y += pull;
        p.velocity *= keep;
        p.position += p.velocity * seconds;
        p.rotation += p.angularVelocity * seconds;
        ++i;
    }
    // Emit over the interval, cycle by cycle.
    float left = seconds;
    // Only the rest of the step after the delay emits: 0.1 s of delay in a 0.16 s step leaves 0.06
    // s.
    if (emitting_ && delayLeft_ > 0) {
        float used = std::min(delayLeft_, left);
        delayLeft_ -= used;
        left -= used;
    }
    const float duration = std::max(kMinDuration, main.duration);
    while (emitting_ && left > 0) {
        // Steps stop at the end of the cycle. With duration 1, time_ 0.9 and 0.25 s left, it emits
        // over 0.9..1, wraps to 0, then emits over 0..0.15.
        float step = std::min(left, duration - time_);
        EmitInterval(time_, time_ + step);
        time_ += step;
        left -= step;
        // The small tolerance absorbs rounding, so no sliver of a cycle is left over.
        if (time_ >= duration - 1e-6f) {
            if (main.loop) {
                time_ = 0;
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    // Comes last because the stop action may deactivate or destroy the object.
    if (playing_ && !emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    playing_ = false;
    switch (main.stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            World::Destroy(&gameObject());
            break;
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(particles_.begin(), particles_.end());
    return static_cast<int>(out.size());
}

void ParticleSystem::OnEnable() {
    // Leaves children out, so each child system's own playOnAwake decides for it.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Simulate(dt * std::max(0.0f, main.simulationSpeed));
}

void ParticleSystem::Draw(RenderContext& context) {
    if (particles_.empty()) return;
    Texture* texture = sprite ? sprite->texture().get() : DefaultParticleTexture();
    Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    // Sprites keep their aspect; the start size is the particle's height.
    float aspect = 1;
    if (sprite && sprite->rect().height > 0) aspect = sprite->rect().width / sprite->rect().height;
    const Transform& t = transform();
    const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    // Size follows the x scale alone, in world space too; the absolute value keeps mirrored
    // objects visible.
    const float scale = std::fabs(t.lossyScale().x);
    const Rect visible = context.visibleRect();
    for (const Particle& p : particles_) {
        float age = p.normalizedAge();
        float size = p.startSize * scale;
        if (sizeOverLifetime.enabled) {
            size *= math::LerpUnclamped(sizeOverLifetime.start, sizeOverLifetime.end, age);
        }
        if (size <= 0) continue;
        Color color = p.startColor;
        if (colorOverLifetime.enabled) color = color * colorOverLifetime.color.Evaluate(age);
        color = context.Faded(color);
        if (color.a <= 0) continue;
        Vec3 world = local ? t.TransformPoint(p.position) : p.position;
        // The box reaches a full size each way, while a square particle's corner is only about
        // 0.71 of it from the centre, so any rotation fits.
        if (!visible.Overlaps({world.x - size, world.y - size, 2 * size, 2 * size})) continue;
        Vec2 center = context.ToScreen(world);
        float hh = size * 0.5f * context.pixelsPerUnit, hw = hh * aspect;
        // Screen y points down, so a positive (counter-clockwise) angle turns the other way.
        Vec2 ax = Vec2{hw, 0}.Rotated(-p.rotation), ay = Vec2{0, hh}.Rotated(-p.rotation);
        // Corners and texture coordinates run in the same order, clockwise from the top left
        // before rotation; changing one list alone would twist the picture.
        context.list.AddQuad(
            texture, {center - ax - ay, center + ax - ay, center + ax + ay, center - ax + ay},
            {Vec2{uv.xMin(), uv.yMin()}, Vec2{uv.xMax(), uv.yMin()}, Vec2{uv.xMax(), uv.yMax()},
             Vec2{uv.xMin(), uv.yMax()}},
            color, blend);
    }
}

}  // namespace eng
