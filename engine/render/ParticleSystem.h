#pragma once
// Particles for debris, smoke, foam, explosions and sparkles: a main module (duration, looping,
// start values), emission (a rate per second and timed bursts), an emitter shape, colour, size and
// spin over each particle's life, drawn as sprites (a soft dot when no sprite is set).
//
//   auto* fx = object->AddComponent<ParticleSystem>();
//   fx->main.loop = false;  fx->main.duration = 0.5f;
//   fx->main.startLifetime = {0.4f, 0.8f};  fx->main.startSpeed = {2, 5};
//   fx->emission.rateOverTime = 0;  fx->emission.bursts = {{0, 30}};
//   fx->Play();
//
// States: Play starts (or resumes) it; it emits while `isEmitting`; Stop ends emission (the live
// particles fade out on their own, or vanish with StopEmittingAndClear). `isPlaying` holds from
// Play until Stop, or until a one-shot's last particle has died; `isStopped` is its opposite
// (outside a pause). Play, Stop and Clear act on child systems too unless told otherwise.
#include <vector>

#include "engine/core/Pool.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"

namespace eng {

// A constant (min == max) or a value drawn uniformly between two constants.
struct MinMaxCurve {
    float min = 0, max = 0;
    constexpr MinMaxCurve() = default;
    constexpr MinMaxCurve(float v) : min(v), max(v) {}  // NOLINT: a constant is the common case
    constexpr MinMaxCurve(float a, float b) : min(a), max(b) {}
    float Sample() const;
};

// Colour keys over 0..1 (a particle's life), blended linearly; empty means white.
struct ColorGradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key, pool::Allocator<Key>> keys;  // recycled: a gradient per burst
    ColorGradient() = default;
    ColorGradient(Color start, Color end) : keys{{0, start}, {1, end}} {}
    Color Evaluate(float t) const;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle of the system
    int minCount = 10;
    int maxCount = 10;
    int cycles = 1;  // how often it repeats within one duration; 0 repeats every interval
    float repeatInterval = 0.1f;
    float probability = 1;
    ParticleBurst() = default;
    ParticleBurst(float t, int count) : time(t), minCount(count), maxCount(count) {}
    ParticleBurst(float t, int lo, int hi, int cyc = 1, float interval = 0.1f)
        : time(t), minCount(lo), maxCount(hi), cycles(cyc), repeatInterval(interval) {}
};

struct Particle {
    Vec3 position;  // local or world, by the system's simulation space
    Vec3 velocity;
    float rotation = 0;         // degrees
    float angularVelocity = 0;  // degrees per second
    float startSize = 1;
    Color startColor;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float normalizedAge() const { return 1 - remainingLifetime / startLifetime; }
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Point, Circle, Cone, Edge, Box };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleStopAction { None, Disable, Destroy };

class ParticleSystem : public RendererComponent {
  public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        MinMaxCurve startDelay = 0;
        MinMaxCurve startLifetime = 5;
        MinMaxCurve startSpeed = 5;
        MinMaxCurve startSize = 1;
        MinMaxCurve startRotation = 0;  // degrees
        Color startColor = Color::White();
        Color startColorMax = Color::White();  // each particle picks between the two
        float gravityModifier = 0;             // times 9.81 units/s² downwards
        float drag = 0;                        // fraction of speed lost per second
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleStopAction stopAction = ParticleStopAction::None;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10;                                      // particles per second
        std::vector<ParticleBurst, pool::Allocator<ParticleBurst>> bursts;  // recycled: per hit
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleShape shape = ParticleShape::Cone;  // opens along local +y
        float radius = 1;
        float radiusThickness = 1;  // 0 emits from the rim only
        float angle = 25;           // cone half-angle, degrees
        float arc = 360;            // circle / point directions, degrees from +x
        Vec2 boxSize{1, 1};
        bool randomizeDirection = false;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        ColorGradient color;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1, end = 0;  // multipliers of the start size
    };
    struct RotationOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve angularVelocity = 0;  // degrees per second
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    SpritePtr sprite;
    BlendMode blend = BlendMode::Alpha;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Spawns `count` particles now (also while stopped; they live out their lifetime).
    void Emit(int count);
    // Advances the simulation by `seconds` (Update does this with the frame's time).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    // Copies the live particles into `out` (resized to hold them); returns how many.
    int GetParticles(std::vector<Particle>& out) const;
    // In recycled memory: a burst is made per hit.
    using Particles = std::vector<Particle, pool::Allocator<Particle>>;
    const Particles& particles() const { return particles_; }

    void Draw(RenderContext& context) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    // This system first, then (withChildren) the other systems below it, depth-first.
    template <class F>
    void ForFamily(bool withChildren, F&& fn);
    void EmitInterval(float from, float to);
    void SpawnOne();
    void Finish();

    Particles particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0;
    float delayLeft_ = 0;
    float rateCarry_ = 0;
};

}  // namespace eng
