/*
 * Pins down the life cycle, tree, look-up and transform rules of scene objects. The life cycle
 * tests use Probe objects, whose callbacks land as lines such as "a.OnDisable" in a shared
 * journal; comparing the whole journal catches extra and misplaced calls as well as missing ones.
 * Waking and switching take effect at once, while Start, updates and the freeing of destroyed
 * objects wait for Frames or FlushDestroyed. The transform tests use plain objects in a scene of
 * their own and compare world values with ones worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Vostrel {
namespace {

using Testing::Journal;
using Testing::Probe;
using Testing::SceneFixture;
using Lines = std::vector<std::string>;

// The pointers only observe: the scene owns the tree. Once a destroyed object has been flushed,
// its pointer here dangles and must not be followed.
struct GameObjectFixture : SceneFixture, ::testing::Test {
    // parent
    //   a
    //     a1
    //   b
    Probe* parent = nullptr;
    Probe* a = nullptr;
    Probe* a1 = nullptr;
    Probe* b = nullptr;
    void BuildTree() {
        parent = &scene.Add<Probe>("parent", &journal);
        a = &parent->AddChild<Probe>("a", &journal);
        a1 = &a->AddChild<Probe>("a1", &journal);
        b = &parent->AddChild<Probe>("b", &journal);
        // Building the tree already wakes and enables all four objects. Clearing last lets a test
        // see only the calls it causes itself.
        journal.Clear();
    }
};

TEST_F(GameObjectFixture, CreationInASceneWakesAndEnablesAtOnce) {
    scene.Add<Probe>("p", &journal);
    EXPECT_EQ(journal.lines, (Lines{"p.Awake", "p.OnEnable"}));
    Frames(1);
    EXPECT_EQ(journal.lines, (Lines{"p.Awake", "p.OnEnable", "p.Start"}));
}

TEST_F(GameObjectFixture, ADetachedSubtreeComesAliveWhenAttachedParentFirst) {
    auto root = std::make_unique<Probe>("root", &journal);
    root->AddChild<Probe>("child", &journal);
    EXPECT_TRUE(journal.lines.empty()) << "nothing runs outside a scene";
    EXPECT_FALSE(root->ActiveInHierarchy());
    // Ownership passes to the scene here, and the whole subtree wakes within this call. Each
    // object gets both Awake and OnEnable before its child gets either.
    scene.Root().AdoptChild(std::move(root));
    EXPECT_EQ(journal.lines,
              (Lines{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(GameObjectFixture, SwitchingOffAndOnCallsTheSubtreeParentFirstBothWays) {
    BuildTree();
    b->SetActive(false);  // already off: not told again when its parent goes
    journal.Clear();

    parent->SetActive(false);
    EXPECT_EQ(journal.lines, (Lines{"parent.OnDisable", "a.OnDisable", "a1.OnDisable"}));
    EXPECT_FALSE(a1->ActiveInHierarchy());
    // Switching the parent leaves the children's own flags alone. That is how the next activation
    // knows to bring a and a1 back but not b, whose own flag is off.
    EXPECT_TRUE(a1->ActiveSelf());

    journal.Clear();
    parent->SetActive(true);
    EXPECT_EQ(journal.lines, (Lines{"parent.OnEnable", "a.OnEnable", "a1.OnEnable"}));
    EXPECT_FALSE(b->ActiveInHierarchy());
}

TEST_F(GameObjectFixture, HandlersSeeTheWholeSubtreeAlreadySwitched) {
    BuildTree();
    // Starts as the failing value, so the test also fails if the handler is never called.
    bool childActiveDuringParentDisable = true;
    parent->onDisable = [&](Probe&) { childActiveDuringParentDisable = a1->ActiveInHierarchy(); };
    parent->SetActive(false);
    EXPECT_FALSE(childActiveDuringParentDisable);
}

TEST_F(GameObjectFixture, AnObjectCreatedInactiveWakesAtItsFirstActivation) {
    auto made = std::make_unique<Probe>("late", &journal);
    // Switched off while still detached, so that adoption finds it inactive and must put off
    // Awake. Later activations bring OnEnable alone.
    made->SetActive(false);
    Probe& late = scene.Root().AdoptChild(std::move(made));
    EXPECT_TRUE(journal.lines.empty());
    late.SetActive(true);
    late.SetActive(false);
    late.SetActive(true);
    EXPECT_EQ(journal.lines,
              (Lines{"late.Awake", "late.OnEnable", "late.OnDisable", "late.OnEnable"}));
}

TEST_F(GameObjectFixture, StartRunsOnceBeforeTheFirstUpdateEvenAcrossReactivation) {
    Probe& p = scene.Add<Probe>("p", &journal, true);
    p.SetActive(false);
    Frames(2);
    EXPECT_EQ(journal.Count("p.Start"), 0) << "a switched-off object does not start";
    p.SetActive(true);
    Frames(1);
    p.SetActive(false);
    p.SetActive(true);
    Frames(1);
    EXPECT_EQ(journal.Count("p.Start"), 1);
    // Of the four frames run, the first two passed while p was off, which leaves two updates.
    // Switching off and on between frames costs none.
    EXPECT_EQ(p.updates, 2);
}

TEST_F(GameObjectFixture, DestroyIsDeferredButSwitchesOffAndKillsHandlesAtOnce) {
    BuildTree();
    ObjectHandle<Probe> handle = a;
    ObjectHandle<GameObject> childHandle = a1;
    // Only a is passed, yet a1 is switched off and its handle dies too, since the whole subtree
    // goes. The parent still counts a as a child until the frame has run.
    Destroy(a);
    EXPECT_EQ(journal.lines, (Lines{"a.OnDisable", "a1.OnDisable"}));
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_EQ(handle.GetIncludingDestroyed(), a) << "memory stays valid until the frame ends";
    EXPECT_EQ(a->Name(), "a");
    EXPECT_EQ(parent->ChildCount(), 2u);

    Frames(1);
    EXPECT_EQ(journal.Count("a.OnDestroy"), 1);
    EXPECT_EQ(journal.Count("a1.OnDestroy"), 1);
    EXPECT_EQ(handle.GetIncludingDestroyed(), nullptr);
    EXPECT_EQ(parent->ChildCount(), 1u);
    EXPECT_EQ(parent->GetChild(0), b);
}

TEST_F(GameObjectFixture, DestroyingAChildAndItsParentInOneFrameFreesEachOnce) {
    BuildTree();
    // The child is queued on its own and is also part of the subtree queued next. The flush must
    // not free it a second time through its parent.
    Destroy(a1);
    Destroy(a);
    Destroy(a);  // twice is harmless
    scene.FlushDestroyed();
    EXPECT_EQ(journal.Count("a.OnDestroy"), 1);
    EXPECT_EQ(journal.Count("a1.OnDestroy"), 1);
    EXPECT_EQ(parent->ChildCount(), 1u);
}

TEST_F(GameObjectFixture, ObjectsMadeUnderADestroyedParentGoWithIt) {
    BuildTree();
    Destroy(a);
    // The new object counts as destroyed from the moment it is added, so it is never woken.
    // OnDestroy is owed only to objects that had Awake. The reference dangles after the flush.
    Probe& orphan = a->AddChild<Probe>("orphan", &journal);
    EXPECT_TRUE(orphan.IsDestroyed());
    EXPECT_EQ(journal.Count("orphan.Awake"), 0);
    scene.FlushDestroyed();
    EXPECT_EQ(journal.Count("orphan.OnDestroy"), 0) << "it never woke";
}

TEST_F(GameObjectFixture, ADelayedDestroyWaitsInGameTimeEvenWhenSwitchedOff) {
    Probe& p = scene.Add<Probe>("p", &journal);
    ObjectHandle<Probe> handle = p;
    Destroy(&p, 0.1f);
    p.SetActive(false);
    // The delay of 0.1 s must run out on the fifth frame and not before. These counts depend on
    // the frame length that Frames uses, so a change there needs new counts here.
    Frames(4);
    EXPECT_TRUE(handle.IsAlive());
    Frames(1);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(journal.Count("p.OnDestroy"), 1);
}

TEST_F(GameObjectFixture, TheRootAndDetachedObjectsCannotBeDestroyed) {
    LogCapture log;
    Destroy(&scene.Root());
    // This object lives on the stack, so a scene that took it for deletion would free memory it
    // does not own. Each of the two refusals leaves one log line.
    GameObject loose("loose");
    Destroy(&loose);
    EXPECT_FALSE(loose.IsDestroyed());
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(GameObjectFixture, SceneTeardownDisablesThenDestroysEveryObjectThatWoke) {
    // A second scene, on the heap, so that it can be torn down in the middle of the test. Its
    // probes write to this test's own journal, which outlives it.
    auto fixture = std::make_unique<SceneFixture>();
    Probe& p = fixture->scene.Add<Probe>("p", &journal);
    auto sleeper = std::make_unique<Probe>("c", &journal);
    sleeper->SetActive(false);
    p.AdoptChild(std::move(sleeper));
    journal.Clear();
    fixture.reset();
    // The child c was inactive from the start and never woke, so it is absent from both steps.
    EXPECT_EQ(journal.lines, (Lines{"p.OnDisable", "p.OnDestroy"}));
}

TEST(Transform, WorldValuesGoThroughScaleTurnAndMoveOfEveryParent) {
    GameClock clock;
    Scene scene("T", clock);
    GameObject& parent = scene.Add<GameObject>("parent");
    parent.SetLocalPosition({10.0f, 0.0f, 1.0f});
    parent.SetLocalScale({2.0f, 2.0f, 1.0f});
    parent.SetLocalRotation(90.0f);
    GameObject& child = parent.AddChild<GameObject>("child");
    child.SetLocalPosition({1.0f, 0.0f, 0.0f});

    // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2), then moved by (10,
    // 0) to (10, 2). Any other order of these steps gives a different result.
    const Vector3 world = child.Position();
    EXPECT_NEAR(world.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.y, 2.0f, 1e-5f);
    EXPECT_NEAR(world.z, 1.0f, 1e-5f);
    EXPECT_EQ(child.LossyScale(), (Vector3{2.0f, 2.0f, 1.0f}));
    EXPECT_FLOAT_EQ(child.Rotation(), 90.0f);

    // The way back undoes the steps in reverse: (8, 0) less (10, 0) is (-2, 0), turned by -90
    // degrees it is (0, 2), and halved it is (0, 1).
    child.SetPosition({8.0f, 0.0f, 1.0f});
    EXPECT_NEAR(child.LocalPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(child.LocalPosition().y, 1.0f, 1e-5f);
}

// World values are kept for objects below holders only (at the origin, unscaled, unturned);
// every change above an object that was read before must show in what it reads next.
TEST(Transform, WorldValuesFollowEveryChangeAboveAnObjectAlreadyRead) {
    GameClock clock;
    Scene scene("T", clock);
    GameObject& outer = scene.Add<GameObject>("outer");
    GameObject& inner = outer.AddChild<GameObject>("inner");
    GameObject& mover = scene.Add<GameObject>("mover");
    mover.SetLocalPosition({5.0f, 5.0f, 0.0f});
    GameObject& leaf = inner.AddChild<GameObject>("leaf");
    leaf.SetLocalPosition({1.0f, 2.0f, 0.0f});
    auto box = std::make_unique<GameObject>("box");
    GameObject& boxed = box->AddChild<GameObject>("boxed");
    boxed.SetLocalPosition({1.0f, 1.0f, 0.0f});

    struct Step {
        const char* what;
        std::function<void()> change;
        GameObject* object;
        Vector3 position;
        Vector3 scale;
        float rotation;
    };
    // The steps build on one another: each starts from the tree the previous one left and has
    // read, so they cannot be reordered or run alone. The expected position, scale and rotation
    // are world values.
    const Step steps[] = {
        {"below holders only", [] {}, &leaf, {1, 2, 0}, {1, 1, 1}, 0},
        {"the inner holder moves",
         [&] {
             inner.SetLocalPosition({10.0f, 0.0f, 0.0f});
         },
         &leaf,
         {11, 2, 0},
         {1, 1, 1},
         0},
        {"and comes back", [&] { inner.SetLocalPosition({}); }, &leaf, {1, 2, 0}, {1, 1, 1}, 0},
        {"the outer holder scales",
         [&] { outer.SetLocalScale(2.0f); },
         &leaf,
         {2, 4, 0},
         {2, 2, 2},
         0},
        {"and turns instead",
         [&] {
             // The scale goes back to 1 first, so this step shows the turn alone: (1, 2) turned by
             // 180 degrees is (-1, -2).
             outer.SetLocalScale(1.0f);
             outer.SetLocalRotation(180.0f);
         },
         &leaf,
         {-1, -2, 0},
         {1, 1, 1},
         180},
        {"the leaf moves under a moved object",
         [&] {
             outer.SetLocalRotation(0.0f);
             // Without the second argument SetParent keeps the local position, so the leaf jumps
             // in the world: (1, 2) under a parent at (5, 5) reads (6, 7).
             leaf.SetParent(&mover);
         },
         &leaf,
         {6, 7, 0},
         {1, 1, 1},
         0},
        {"an object read in a detached subtree", [] {}, &boxed, {1, 1, 0}, {1, 1, 1}, 0},
        {"which is then attached under the moved object",
         [&] { mover.AdoptChild(std::move(box)); },
         &boxed,
         {6, 6, 0},
         {1, 1, 1},
         0},
        {"its holder moves back to the origin",
         [&] { mover.SetLocalPosition({}); },
         &boxed,
         {1, 1, 0},
         {1, 1, 1},
         0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const Vector3 at = step.object->Position();
        EXPECT_NEAR(at.x, step.position.x, 1e-5f);
        EXPECT_NEAR(at.y, step.position.y, 1e-5f);
        EXPECT_NEAR(at.z, step.position.z, 1e-5f);
        EXPECT_EQ(step.object->LossyScale(), step.scale);
        EXPECT_FLOAT_EQ(step.object->Rotation(), step.rotation);
        // Parent() must not be null here; in each step the object read has one. Taking the world
        // position back through the parent must give the local position again, which checks the
        // inverse on the same tree.
        const Vector3 back = step.object->Parent()->InverseTransformPoint(at);
        EXPECT_NEAR(back.x, step.object->LocalPosition().x, 1e-5f);
        EXPECT_NEAR(back.y, step.object->LocalPosition().y, 1e-5f);
    }

    // A -0 below holders reads +0, as going through each holder adds +0; an object with no
    // parent keeps it.
    boxed.SetLocalPosition({-0.0f, 1.0f, 0.0f});
    // Only signbit can tell the two zeros apart, as -0 == +0 holds in a plain comparison.
    EXPECT_FALSE(std::signbit(boxed.Position().x));
    GameObject detached("detached");
    detached.SetLocalPosition({-0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(std::signbit(detached.Position().x));
    // All parents of boxed are at the origin, unscaled and unturned by now, so world and local
    // position agree exactly and no tolerance is needed.
    boxed.SetPosition({3.0f, 4.0f, 0.0f});
    EXPECT_EQ(boxed.LocalPosition(), (Vector3{3.0f, 4.0f, 0.0f}));
}

TEST(Transform, ReparentingCanKeepTheWorldPlacement) {
    GameClock clock;
    Scene scene("T", clock);
    GameObject& from = scene.Add<GameObject>("from");
    from.SetLocalPosition({3.0f, 4.0f, 0.0f});
    GameObject& to = scene.Add<GameObject>("to");
    to.SetLocalPosition({-1.0f, 1.0f, 0.0f});
    to.SetLocalScale(0.5f);
    GameObject& moving = from.AddChild<GameObject>("moving");
    moving.SetLocalPosition({1.0f, 1.0f, 0.0f});

    // The world position to keep is (3, 4) + (1, 1) = (4, 5). Under a parent at (-1, 1) with scale
    // 0.5 this takes a local position of (10, 8) and a local scale of 2.
    ASSERT_TRUE(moving.SetParent(&to, true));
    EXPECT_EQ(moving.Parent(), &to);
    EXPECT_NEAR(moving.Position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(moving.Position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(moving.LossyScale().x, 1.0f, 1e-5f);

    EXPECT_FALSE(from.SetParent(&from)) << "nothing goes under itself";
    // After the move above, moving is a child of to, so this would close a loop in the tree.
    EXPECT_FALSE(to.SetParent(&moving)) << "nor under its own subtree";
}

TEST_F(GameObjectFixture, ReparentingUnderAnInactiveParentSwitchesOffAndBack) {
    BuildTree();
    b->SetActive(false);
    journal.Clear();
    // Both objects keep their own flags on; it is the inactive new parent that switches them off,
    // with the same calls and order as a direct SetActive(false).
    ASSERT_TRUE(a->SetParent(b));
    EXPECT_EQ(journal.lines, (Lines{"a.OnDisable", "a1.OnDisable"}));
}

TEST_F(GameObjectFixture, ObjectsLeaveASceneOnlyByDestroy) {
    BuildTree();
    LogCapture log;
    GameObject loose("loose");
    EXPECT_FALSE(a->SetParent(&loose)) << "a detached tree may be freed while a frame holds it";
    Destroy(a1);
    // Here a itself is not destroyed and b is in the same scene. The child a1 waiting to be freed
    // is enough to hold its whole branch in place.
    EXPECT_FALSE(a->SetParent(b)) << "a destroyed object stays where its scene will free it";
    EXPECT_EQ(a->Parent(), parent);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(GameObjectFixture, FindWalksNamesAndPaths) {
    BuildTree();
    EXPECT_EQ(parent->Find("a/a1"), a1);
    EXPECT_EQ(parent->Find("a1"), nullptr) << "Find looks at children, not deeper";
    EXPECT_EQ(parent->FindInDescendants("a1"), a1);
    // Switching off a makes a1 inactive as well, though its own flag stays on. The scene look-ups
    // go by the state in the hierarchy, so both drop out of the type search below.
    a->SetActive(false);
    EXPECT_EQ(scene.Find("a1"), nullptr) << "the scene look-up skips inactive objects";
    EXPECT_EQ(scene.Find("a1", true), a1);
    b->SetTag("Enemy");
    EXPECT_EQ(scene.FindWithTag("Enemy"), b);
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 2u);  // parent and b
}

TEST_F(GameObjectFixture, SiblingOrderCanBeChanged) {
    BuildTree();
    b->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), b);
    // The order is now b, a; moving b last restores a, b.
    EXPECT_EQ(a->SiblingIndex(), 1u);
    b->SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(1), b);
}

TEST(ObjectHandle, OutlivesItsObjectAndConvertsToItsBase) {
    ObjectHandle<GameObject> base;
    {
        // This object never enters a scene, so neither Destroy nor a frame is involved. Its plain
        // deletion at the end of the block must be enough to clear the handle copied outside.
        auto owned = std::make_unique<Probe>("p", nullptr);
        ObjectHandle<Probe> handle = *owned;
        base = handle;
        EXPECT_EQ(base.Get(), owned.get());
    }
    EXPECT_FALSE(base.IsAlive());
    EXPECT_EQ(base.Get(), nullptr);
}

}  // namespace
}  // namespace Vostrel
