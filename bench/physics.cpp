// Cost of the physics adapter: one battle-sized scene (12 ships with capsule hulls and weapon
// trigger circles, 20 projectiles, 4 walls) stepped 3,000 times through the engine and through
// raw Box2D with the same bodies, shapes, filters and launches. Prints engine time / raw time,
// from the two scenes stepped in turns (wall and CPU time). With a --benchmark_* flag it runs
// under Google Benchmark instead (--benchmark_filter=Engine or =Raw: one side, for a profiler).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kSteps = 3000;
constexpr int kShips = 12;
constexpr int kProjectiles = 20;
constexpr float kDt = 0.02f;
constexpr int kLaunchEvery = 50;  // steps
constexpr float kLaunchImpulse = 25;

enum Layer { kShip = 8, kWeapon = 9, kProjectile = 10, kWall = 11 };

// Which layers meet: weapons look only for hulls; projectiles hit hulls and walls.
bool Meets(int a, int b) {
    auto pair = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
    return pair(kShip, kShip) || pair(kShip, kWall) || pair(kShip, kProjectile) ||
           pair(kShip, kWeapon) || pair(kProjectile, kWall);
}

struct Spawn {
    float x, y, vx, vy;
};

// The same deterministic layout for both runs.
struct Layout {
    std::vector<Spawn> ships, projectiles;
    Layout() {
        for (int i = 0; i < kShips; ++i)
            ships.push_back({-7.5f + 3.0f * (i % 6), i < 6 ? -9.0f : 9.0f, 0, 0});
        uint32_t seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / 16777216.0f;
        };
        for (int i = 0; i < kProjectiles; ++i) {
            float angle = next() * 6.2831853f, speed = 6 + 6 * next();
            projectiles.push_back({-8 + 16 * next(), -4 + 8 * next(), speed * std::cos(angle),
                                   speed * std::sin(angle)});
        }
    }
};

// Ship k is launched at the ship across the field.
int TargetOf(int k) {
    return (k + 6) % kShips;
}

// ------------------------------------------------------------------------ engine

struct Counter : eng::Component {
    int64_t hits = 0;
    void OnCollisionEnter2D(const eng::Collision2D& c) override { hits += c.contactCount(); }
    void OnTriggerEnter2D(eng::Collider2D&) override { ++hits; }
    void OnTriggerStay2D(eng::Collider2D&) override { ++hits; }
};

struct EngineScene {
    std::vector<eng::Rigidbody2D*> ships;
    std::vector<Counter*> counters;

    EngineScene() {
        const Layout layout;
        for (int a = 0; a < 32; ++a)
            for (int b = a; b < 32; ++b)
                if (a >= kShip && b >= kShip && b <= kWall)
                    eng::Physics2D::IgnoreLayerCollision(a, b, !Meets(a, b));
        for (const Spawn& s : layout.ships) {
            eng::GameObject* ship = eng::GameObject::Create("ship");
            ship->setLayer(kShip);
            ship->transform().setPosition({s.x, s.y, 0});
            auto* rb = ship->AddComponent<eng::Rigidbody2D>();
            rb->setMass(2);
            rb->setLinearDamping(1);
            rb->setAngularDamping(2);
            auto* hull = ship->AddComponent<eng::CapsuleCollider2D>();
            hull->setSize({1, 2.4f});
            hull->setBounciness(0.2f);
            counters.push_back(ship->AddComponent<Counter>());
            eng::GameObject* weapon = eng::GameObject::Create("weapon", &ship->transform());
            weapon->setLayer(kWeapon);
            auto* area = weapon->AddComponent<eng::CircleCollider2D>();
            area->setRadius(3);
            area->setIsTrigger(true);
            counters.push_back(weapon->AddComponent<Counter>());
            ships.push_back(rb);
        }
        for (const Spawn& s : layout.projectiles) {
            eng::GameObject* ball = eng::GameObject::Create("ball");
            ball->setLayer(kProjectile);
            ball->transform().setPosition({s.x, s.y, 0});
            auto* rb = ball->AddComponent<eng::Rigidbody2D>();
            rb->setMass(0.1f);
            rb->setAngularDamping(0);
            rb->setVelocity({s.vx, s.vy});
            auto* c = ball->AddComponent<eng::CircleCollider2D>();
            c->setRadius(0.15f);
            c->setBounciness(1);
            c->setFriction(0);
        }
        const float walls[4][4] = {
            {0, -13, 22, 1}, {0, 13, 22, 1}, {-11, 0, 1, 27}, {11, 0, 1, 27}};
        for (auto& w : walls) {
            eng::GameObject* wall = eng::GameObject::Create("wall");
            wall->setLayer(kWall);
            wall->transform().setPosition({w[0], w[1], 0});
            wall->AddComponent<eng::BoxCollider2D>()->setSize({w[2], w[3]});
        }
    }
    ~EngineScene() { eng::World::Clear(true); }

    void Step(int step) {
        if (step % kLaunchEvery == 0) {
            int k = (step / kLaunchEvery) % kShips;
            eng::Vec2 d = ships[TargetOf(k)]->position() - ships[k]->position();
            ships[k]->AddForce(d.Normalized() * kLaunchImpulse, eng::ForceMode2D::Impulse);
        }
        eng::Physics2D::Simulate(kDt);
    }
    double Fingerprint() const {
        double f = 0;
        for (auto* rb : ships) f += rb->position().Magnitude();
        return f;
    }
    int64_t Hits() const {
        int64_t n = 0;
        for (auto* c : counters) n += c->hits;
        return n;
    }
};

// ------------------------------------------------------------------------ raw Box2D

uint16 Category(int layer) {
    return static_cast<uint16>(1u << (layer - kShip));
}
uint16 MaskOf(int layer) {
    uint16 mask = 0;
    for (int other = kShip; other <= kWall; ++other)
        if (Meets(layer, other)) mask |= Category(other);
    return mask;
}

// What a game on raw Box2D would keep at the least: a count of begun contacts.
struct RawListener : b2ContactListener {
    int64_t begun = 0;
    void BeginContact(b2Contact*) override { ++begun; }
};

// Built the way the engine builds it (bodies first, then fixtures in the same order, the same
// shapes and mass arithmetic), so both runs simulate exactly the same thing.
struct RawScene {
    b2World world{b2Vec2(0, 0)};
    RawListener listener;
    std::vector<b2Body*> ships;

    static b2Fixture* Add(b2Body* body, const b2Shape& shape, int layer, float density,
                          float friction, float restitution, bool sensor) {
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = density;
        fd.friction = friction;
        fd.restitution = restitution;
        fd.isSensor = sensor;
        fd.filter.categoryBits = Category(layer);
        fd.filter.maskBits = MaskOf(layer);
        return body->CreateFixture(&fd);
    }
    static b2PolygonShape Box(float hx, float hy) {
        b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        b2PolygonShape box;
        box.Set(corners, 4);
        return box;
    }
    // A set mass with the shapes' distribution.
    static void SetMass(b2Body* body, float mass) {
        float m = 0, inertia = 0;
        b2Vec2 center(0, 0);
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetDensity() <= 0) continue;
            b2MassData md;
            f->GetMassData(&md);
            m += md.mass;
            center += md.mass * md.center;
            inertia += md.I;
        }
        center *= 1.0f / m;
        float aboutCenter = inertia - m * b2Dot(center, center);
        b2MassData out{mass, center, aboutCenter * (mass / m) + mass * b2Dot(center, center)};
        body->SetMassData(&out);
    }

    RawScene() {
        world.SetContactListener(&listener);
        const Layout layout;
        for (const Spawn& s : layout.ships) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(s.x, s.y);
            def.linearDamping = 1;
            def.angularDamping = 2;
            ships.push_back(world.CreateBody(&def));
        }
        std::vector<b2Body*> balls;
        for (const Spawn& s : layout.projectiles) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(s.x, s.y);
            def.linearVelocity.Set(s.vx, s.vy);
            balls.push_back(world.CreateBody(&def));
        }
        for (b2Body* body : ships) {
            const float radius = 0.5f, half = 2.4f * 0.5f - radius;
            b2CircleShape end;
            end.m_radius = radius;
            end.m_p.Set(0, half);
            Add(body, end, kShip, 1, 0.4f, 0.2f, false);
            end.m_p.Set(0, -half);
            Add(body, end, kShip, 1, 0.4f, 0.2f, false);
            Add(body, Box(radius, half), kShip, 1, 0.4f, 0.2f, false);
            b2CircleShape area;
            area.m_radius = 3;
            Add(body, area, kWeapon, 0, 0.4f, 0, true);
        }
        for (b2Body* body : balls) {
            b2CircleShape ball;
            ball.m_radius = 0.15f;
            Add(body, ball, kProjectile, 1, 0, 1, false);
        }
        const float walls[4][4] = {
            {0, -13, 22, 1}, {0, 13, 22, 1}, {-11, 0, 1, 27}, {11, 0, 1, 27}};
        for (auto& w : walls) {
            b2BodyDef def;
            def.position.Set(w[0], w[1]);
            Add(world.CreateBody(&def), Box(w[2] * 0.5f, w[3] * 0.5f), kWall, 1, 0.4f, 0, false);
        }
        for (b2Body* body : ships) SetMass(body, 2);
        for (b2Body* body : balls) SetMass(body, 0.1f);
    }

    void Step(int step) {
        if (step % kLaunchEvery == 0) {
            int k = (step / kLaunchEvery) % kShips;
            const b2Vec2 &to = ships[TargetOf(k)]->GetPosition(), &from = ships[k]->GetPosition();
            eng::Vec2 d = eng::Vec2{to.x, to.y} - eng::Vec2{from.x, from.y};
            eng::Vec2 impulse = d.Normalized() * kLaunchImpulse;
            ships[k]->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
        }
        world.Step(kDt, 8, 3);
    }
    // Sum of the ships' distances from the origin: equal in both runs when they simulate alike.
    double Fingerprint() const {
        double f = 0;
        for (b2Body* b : ships) f += b->GetPosition().Length();
        return f;
    }
};

// --------------------------------------------------------------------- measurement

// Under Google Benchmark (any --benchmark_* flag): one side alone, e.g. for a profiler.
void BM_EngineScene(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    int64_t hits = 0;
    double fingerprint = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::Physics2D::Install();  // a fresh world each time, as raw Box2D gets
        auto* scene = new EngineScene();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) scene->Step(s);
        state.PauseTiming();
        hits = scene->Hits();
        fingerprint = scene->Fingerprint();
        delete scene;
        state.ResumeTiming();
    }
    state.counters["hooks"] = static_cast<double>(hits);
    state.counters["fingerprint"] = fingerprint;
}
BENCHMARK(BM_EngineScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RawBox2DScene(benchmark::State& state) {
    int64_t begun = 0;
    double fingerprint = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* scene = new RawScene();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) scene->Step(s);
        state.PauseTiming();
        begun = scene->listener.begun;
        fingerprint = scene->Fingerprint();
        delete scene;
        state.ResumeTiming();
    }
    state.counters["begun"] = static_cast<double>(begun);
    state.counters["fingerprint"] = fingerprint;
}
BENCHMARK(BM_RawBox2DScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The default run: both scenes are built side by side and stepped in turns, a short run of
// steps each, so that whatever else this shared machine does falls on both sides alike.
constexpr int kRounds = 15;
constexpr int kChunk = 50;  // steps of one side before the other takes its turn

double Now(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Pass {
    double wall = 0, cpu = 0;  // seconds for the 3,000 steps, building and teardown left out
    double fingerprint = 0;
};

// Steps [from, to) of a scene under both clocks, added to the pass.
template <class Scene>
void Run(Scene& scene, int from, int to, Pass& pass) {
    const double wall0 = Now(CLOCK_MONOTONIC), cpu0 = Now(CLOCK_THREAD_CPUTIME_ID);
    for (int s = from; s < to; ++s) scene.Step(s);
    pass.wall += Now(CLOCK_MONOTONIC) - wall0;
    pass.cpu += Now(CLOCK_THREAD_CPUTIME_ID) - cpu0;
}

// One round: 3,000 steps of each scene, in turns of kChunk steps, the first turn alternating.
std::pair<Pass, Pass> Round() {
    eng::Physics2D::Install();  // a fresh world each time, as raw Box2D gets
    auto* engine = new EngineScene();
    auto* raw = new RawScene();
    Pass e, r;
    for (int from = 0, turn = 0; from < kSteps; from += kChunk, ++turn) {
        const int to = std::min(from + kChunk, kSteps);
        if (turn % 2 == 0) {
            Run(*engine, from, to, e);
            Run(*raw, from, to, r);
        } else {
            Run(*raw, from, to, r);
            Run(*engine, from, to, e);
        }
    }
    e.fingerprint = engine->Fingerprint();
    r.fingerprint = raw->Fingerprint();
    delete raw;
    delete engine;
    return {e, r};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

int RunInterleaved() {
    eng::Log::SetConsoleEnabled(false);
    Round();  // warm-up, not counted
    std::vector<double> engineWall, rawWall, engineCpu, rawCpu, pairedWall, pairedCpu;
    bool sameWork = true;
    for (int round = 0; round < kRounds; ++round) {
        auto [e, w] = Round();
        sameWork = sameWork && e.fingerprint == w.fingerprint;
        engineWall.push_back(e.wall);
        rawWall.push_back(w.wall);
        engineCpu.push_back(e.cpu);
        rawCpu.push_back(w.cpu);
        pairedWall.push_back(e.wall / w.wall);
        pairedCpu.push_back(e.cpu / w.cpu);
    }
    std::printf("%d steps of each side per round, %d rounds, in turns of %d steps (ms per round)\n",
                kSteps, kRounds, kChunk);
    std::printf("%-10s %9s %9s %9s %9s\n", "", "wall min", "wall med", "cpu min", "cpu med");
    std::printf("%-10s %9.2f %9.2f %9.2f %9.2f\n", "engine", 1e3 * Min(engineWall),
                1e3 * Median(engineWall), 1e3 * Min(engineCpu), 1e3 * Median(engineCpu));
    std::printf("%-10s %9.2f %9.2f %9.2f %9.2f\n", "raw Box2D", 1e3 * Min(rawWall),
                1e3 * Median(rawWall), 1e3 * Min(rawCpu), 1e3 * Median(rawCpu));
    const double minRatio = Min(engineWall) / Min(rawWall);
    const double pairedRatio = Median(pairedWall);
    std::printf(
        "engine / raw: wall %.3f (minimums), %.3f (median of rounds); cpu %.3f "
        "(minimums), %.3f (median of rounds)\n",
        minRatio, pairedRatio, Min(engineCpu) / Min(rawCpu), Median(pairedCpu));
    if (!sameWork) {
        std::printf("the two sides did not end in the same state: the comparison is void\n");
        return 1;
    }
    // Noise only ever adds time, so the minimums are the fairest figure; the median of the
    // rounds must agree, or the run was too disturbed to say.
    const double ratio = std::max(minRatio, pairedRatio);
    std::printf("engine / raw Box2D time for %d steps: %.3f (target at most 1.10): %s\n", kSteps,
                ratio, ratio <= 1.10 ? "met" : "NOT met");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool benchmarkFlags = false;
    for (int i = 1; i < argc; ++i) benchmarkFlags |= std::strncmp(argv[i], "--benchmark", 11) == 0;
    if (!benchmarkFlags) return RunInterleaved();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
