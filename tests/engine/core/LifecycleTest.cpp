/*
 * Pins down when the engine calls component hooks and what happens when objects change in the
 * middle of a frame. Recorder writes each hook call into one shared log; a test builds objects,
 * steps the runtime and compares the log with an exact list, clearing it first so that only the
 * part of interest is seen. The lists show a frame as whole passes over the objects: Start,
 * Update, FixedUpdate when a physics step is due, LateUpdate, and destruction last. The later
 * tests look at references, delayed destruction, templates, singletons and transforms directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/TestRuntime.h"

using namespace eng;

namespace {

// One list for all recorders, so the order between different objects shows as well as the order
// within one.
std::vector<std::string> g_calls;

// Each hook logs itself before it runs its optional callback, so whatever the callback sets off,
// such as another object's Awake, comes after it in the log.
class Recorder : public Component {
  public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;
    std::function<void()> onStart;

  protected:
    void Awake() override { g_calls.push_back(id_ + ":Awake"); }
    void OnEnable() override { g_calls.push_back(id_ + ":OnEnable"); }
    void Start() override {
        g_calls.push_back(id_ + ":Start");
        if (onStart) onStart();
    }
    void Update() override {
        g_calls.push_back(id_ + ":Update");
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override { g_calls.push_back(id_ + ":FixedUpdate"); }
    void LateUpdate() override { g_calls.push_back(id_ + ":LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id_ + ":OnDisable"); }
    void OnDestroy() override {
        g_calls.push_back(id_ + ":OnDestroy");
        if (onDestroy) onDestroy();
    }

  private:
    std::string id_;
};

class Lifecycle : public ::testing::Test {
  protected:
    // The log outlives a test, so entries left by an earlier one are dropped here.
    void SetUp() override { g_calls.clear(); }
    test::TestRuntime rt;
};

}  // namespace

TEST_F(Lifecycle, HooksRunInOrderAcrossFrames) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    g_calls.clear();
    // One 1/60 s frame holds no 0.02 s physics step; the second frame does.
    rt.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
    g_calls.clear();
    rt.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Update", "a:FixedUpdate", "a:LateUpdate"}));
    g_calls.clear();
    World::Destroy(go);
    EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
    rt.Step();
    // Only the last two entries matter here: OnDisable comes before OnDestroy, whatever else the
    // frame logged.
    EXPECT_EQ(g_calls.back(), "a:OnDestroy");
    EXPECT_EQ(g_calls[g_calls.size() - 2], "a:OnDisable");
}

TEST_F(Lifecycle, ActivationCascadesToChildrenButKeepsTheirOwnFlag) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    GameObject* hidden = GameObject::Create("h", &parent->transform());
    hidden->SetActive(false);
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    hidden->AddComponent<Recorder>("h");  // inactive: not awoken yet
    g_calls.clear();

    parent->SetActive(false);
    // The parent is told before its child. The hidden object logs nothing, since it was never
    // enabled.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the object's own flag, which the parent leaves alone; activeInHierarchy also
    // depends on the ancestors.
    EXPECT_TRUE(child->activeSelf());
    g_calls.clear();

    rt.Step();
    EXPECT_TRUE(g_calls.empty()) << "inactive objects get no updates";

    parent->SetActive(true);
    // Awake is not repeated: it runs once, and coming back calls only OnEnable.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
    EXPECT_FALSE(hidden->activeInHierarchy());
    g_calls.clear();
    hidden->SetActive(true);
    // The late Awake comes when the object is first active in the hierarchy, not when the
    // component was added.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"h:Awake", "h:OnEnable"}));
}

TEST_F(Lifecycle, PassesVisitObjectsInCreationOrderEvenWhenAddedToMidPass) {
    // Creating z before a makes creation order differ from name order, so sorting by name would
    // fail the lists below.
    GameObject* z = GameObject::Create("z");
    z->AddComponent<Recorder>("z");
    GameObject* a = GameObject::Create("a");
    auto* ra = a->AddComponent<Recorder>("a");
    // During a's Start: a new object (it sorts after a, so it starts this frame) and a new
    // component on the older z (already passed: it starts next frame, then updates after z's).
    ra->onStart = [&] {
        GameObject::Create("d")->AddComponent<Recorder>("d");
        z->AddComponent<Recorder>("z2");
    };
    g_calls.clear();
    rt.Step();
    // Awake and OnEnable of d and z2 run nested in a's Start, ahead of d's own Start. z2 gets no
    // Update or LateUpdate in this frame because it has not started.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"z:Start", "a:Start", "d:Awake", "d:OnEnable",
                                                 "z2:Awake", "z2:OnEnable", "d:Start", "z:Update",
                                                 "a:Update", "d:Update", "z:LateUpdate",
                                                 "a:LateUpdate", "d:LateUpdate"}));
    g_calls.clear();
    rt.Step();
    // z2 starts before any Update runs, then takes its place right after the older component on z
    // and ahead of a.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"z2:Start", "z:Update", "z2:Update", "a:Update",
                                                 "d:Update", "z:FixedUpdate", "z2:FixedUpdate",
                                                 "a:FixedUpdate", "d:FixedUpdate", "z:LateUpdate",
                                                 "z2:LateUpdate", "a:LateUpdate", "d:LateUpdate"}));
}

TEST_F(Lifecycle, ChangesDuringAPassApplyToLaterObjectsAtOnce) {
    GameObject* a = GameObject::Create("a");
    auto* ra = a->AddComponent<Recorder>("a");
    GameObject* b = GameObject::Create("b");
    auto* rb = b->AddComponent<Recorder>("b");
    GameObject* c = GameObject::Create("c");
    c->AddComponent<Recorder>("c");
    // Two frames get past Start and leave about 0.0133 s of physics time. The next two then hold
    // one 0.02 s step each: 0.0133 + 0.0167 = 0.03, then 0.01 + 0.0167 = 0.0267.
    rt.Step(2);
    // a hides b and destroys its own component; b sees nothing more this frame, c runs on.
    ra->onUpdate = [&] {
        // Hiding acts at once, so b:OnDisable is logged inside a's Update. Destroying waits for
        // the end of the frame, yet the component gets no FixedUpdate or LateUpdate in between.
        b->SetActive(false);
        World::Destroy(ra);
    };
    rb->onUpdate = [] { ADD_FAILURE() << "hidden during the pass, still updated"; };
    g_calls.clear();
    rt.Step();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a:Update", "b:OnDisable", "c:Update", "c:FixedUpdate",
                                        "c:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    g_calls.clear();
    rt.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:Update", "c:FixedUpdate", "c:LateUpdate"}));
}

TEST_F(Lifecycle, ReparentingFollowsTheNewParentsActivation) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* shown = GameObject::Create("shown");
    GameObject* item = GameObject::Create("item", &hidden->transform());
    GameObject* leaf = GameObject::Create("leaf", &item->transform());
    // The leaf is two levels below the hidden object, so activation has to be worked out through
    // the whole chain of parents, not just the nearest one.
    leaf->AddComponent<Recorder>("leaf");
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(g_calls.empty());

    item->transform().SetParent(&shown->transform());
    EXPECT_TRUE(leaf->activeInHierarchy());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"leaf:Awake", "leaf:OnEnable"}));
    // Lets the leaf have its first frame, so the log after the next move holds nothing but the
    // effect of that move.
    rt.Step();
    g_calls.clear();

    item->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(item->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"leaf:OnDisable"}));
    g_calls.clear();
    rt.Step();
    EXPECT_TRUE(g_calls.empty());
    hidden->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    // The leaf was awoken under the other parent, so only OnEnable follows.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"leaf:OnEnable"}));
}

// Components that cannot start yet (object hidden, or disabled, before their first frame) start
// on the first frame they can, in attach order, even when shown from another's Start.
TEST_F(Lifecycle, AComponentHiddenOrDisabledBeforeItsFirstFrameStartsWhenItCan) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>("a");
    auto* d = GameObject::Create("d")->AddComponent<Recorder>("d");
    // The component was awoken and enabled by AddComponent already; disabling it now holds back
    // only its Start.
    d->SetEnabled(false);
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>("b");
    b->SetActive(false);
    // Returns the Start, Update and OnEnable entries logged since the last call and empties the
    // log, so each call covers only the steps before it. The first call just throws away the
    // setup.
    auto startsAndUpdates = [] {
        std::vector<std::string> out;
        for (const std::string& call : g_calls) {
            if (call.ends_with(":Start") || call.ends_with(":Update") ||
                call.ends_with(":OnEnable"))
                out.push_back(call);
        }
        g_calls.clear();
        return out;
    };
    startsAndUpdates();
    rt.Step(3);
    EXPECT_EQ(startsAndUpdates(),
              (std::vector<std::string>{"a:Start", "a:Update", "a:Update", "a:Update"}));

    // b was created after d, so the Start pass has not reached it yet when d shows it, and b still
    // starts and updates in this same frame.
    d->onStart = [&] { b->SetActive(true); };
    d->SetEnabled(true);
    rt.Step();
    EXPECT_EQ(startsAndUpdates(),
              (std::vector<std::string>{"d:OnEnable", "d:Start", "b:OnEnable", "b:Start",
                                        "a:Update", "d:Update", "b:Update"}));
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdatesAndTogglesHooks) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    rt.Step();
    g_calls.clear();
    r->SetEnabled(false);
    rt.Step();
    // The entry comes from SetEnabled itself; the frame that follows adds nothing.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:OnDisable"}));
    g_calls.clear();
    r->SetEnabled(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:OnEnable"}));
}

TEST_F(Lifecycle, DestroyInsideCallbacksIsSafe) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<Recorder>("a");
    auto* rb = b->AddComponent<Recorder>("b");
    // A Ref turns empty once its object is gone, so it can be tested after the step, when the raw
    // pointers a and b dangle.
    Ref<GameObject> refA(a), refB(b);
    // a destroys itself and b during its update; b's destroy hook destroys a third object.
    GameObject* c = GameObject::Create("c");
    Ref<GameObject> refC(c);
    ra->onUpdate = [&] {
        World::Destroy(a);
        World::Destroy(b);
        World::Destroy(a);  // twice is harmless
    };
    // This runs while the frame's destructions are already being carried out, so the engine has to
    // pick up requests that arrive during that work.
    rb->onDestroy = [&] { World::Destroy(refC.Get()); };
    rt.Step();
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refC) << "objects destroyed by destroy hooks go in the same frame";
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a:OnDestroy"), 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "b:Update"), 0)
        << "an object destroyed earlier in the frame is not updated";
}

TEST_F(Lifecycle, DestroyingAParentDestroysChildrenAndEmptiesRefs) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    auto* rc = child->AddComponent<Recorder>("c");
    Ref<Recorder> ref(rc);
    World::Destroy(parent);
    // A Ref converts to true as long as the object exists, while Alive turns false as soon as
    // destruction is asked for, here through the parent.
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_FALSE(ref.Alive());
    rt.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(World::ObjectCount(), 0u);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    World::Destroy(go, 0.5f);
    // The checks fall at 0.45 s and 0.55 s, about three 1/60 s frames either side of the 0.5 s
    // delay, so rounding of frame times cannot decide the result.
    rt.RunSeconds(0.45);
    EXPECT_TRUE(ref);
    rt.RunSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, InstantiateBuildsTheWholeTreeBeforeAwake) {
    struct Finder : Component {
        bool sawSibling = false;
        // Finder is added before Recorder, so it sees its sibling only if Awake is held back until
        // the template's function has finished. With the usual Awake inside AddComponent this
        // would stay false.
        void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
    };
    ObjectTemplate tmpl{"Ship", [](GameObject& root) {
                            root.AddComponent<Finder>();
                            root.AddComponent<Recorder>("r");
                            GameObject::Create("Hull", &root.transform());
                        }};
    GameObject* go = World::Instantiate(tmpl, Vec3{1, 2, 0}, Quat::Euler(0, 0, 90));
    EXPECT_EQ(go->name(), "Ship(Clone)");
    EXPECT_TRUE(go->GetComponent<Finder>()->sawSibling);
    EXPECT_NEAR(go->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(go->transform().eulerAngles().z, 90, 1e-3);
    EXPECT_NE(go->transform().Find("Hull"), nullptr);
}

TEST_F(Lifecycle, SingletonSecondInstanceDestroysItsOwnObject) {
    struct Manager : Component {
        void Awake() override { Singleton<Manager>::Claim(this); }
        void OnDestroy() override { Singleton<Manager>::Release(this); }
    };
    GameObject* first = GameObject::Create("m1");
    auto* m1 = first->AddComponent<Manager>();
    GameObject* second = GameObject::Create("m2");
    second->AddComponent<Manager>();
    Ref<GameObject> secondRef(second);
    // The second Claim happens in Awake, but the object it gives up goes only at the end of a
    // frame.
    rt.Step();
    EXPECT_FALSE(secondRef);
    // The second manager also calls Release as it is destroyed; that must not clear the instance
    // held by the first.
    EXPECT_EQ(Singleton<Manager>::Instance(), m1);
}

TEST(Transform, WorldAndLocalRoundTripThroughAHierarchy) {
    test::TestRuntime rt;
    GameObject* parent = GameObject::Create("p");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 0, 90});
    parent->transform().setLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->transform().setLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), turns 90
    // degrees to (0, 2, 0) and moves to (10, 2, 0).
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    child->transform().setPosition({0, 0, 0});
    // The world origin is (0, 5, 0) in the parent's space; taking it back through the parent must
    // give the origin again.
    Vec3 back = parent->transform().TransformPoint(child->transform().localPosition());
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // Re-parenting keeps the world pose.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
    // With no parent left to supply the factor of 2, the child has to carry it in its own scale.
    EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-4);
}
