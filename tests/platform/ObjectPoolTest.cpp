/*
 * Checks how objects are built from named templates and reused through pools. A template is a
 * factory registered under a name; Instantiate runs it and attaches the result to a parent, and
 * the pools call on the registry when they have no switched-off object to hand out. Probe objects
 * write their lifecycle calls to a shared journal, so the tests can compare the exact order of
 * waking, enabling, disabling and preparing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Templates.h"

namespace Vostrel {
namespace {

using Testing::Journal;
using Testing::Probe;
using Testing::SceneFixture;
using Lines = std::vector<std::string>;

// Carries a value that the preparation step sets, so a test can see whether it was in place when
// OnEnable ran.
class Spark : public Probe {
public:
    Spark(Journal* journal) : Probe("Spark", journal) {}
    int kind = 0;
};

struct PoolFixture : SceneFixture, ::testing::Test {
    TemplateRegistry templates;
    // The SceneFixture base is built before this member, so scene already exists when the node is
    // added.
    GameObject& poolNode = scene.Add<GameObject>("pool");
    PoolFixture() {
        templates.Register("Spark", [this] {
            auto spark = std::make_unique<Spark>(&journal);
            spark->AddChild<GameObject>("glow");
            return spark;
        });
    }
};

TEST_F(PoolFixture, InstantiateBuildsTheTemplateUnderTheParent) {
    Spark* spark = templates.Instantiate<Spark>("Spark", poolNode, Vector3{1.0f, 2.0f, 0.0f});
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->Parent(), &poolNode);
    EXPECT_EQ(spark->LocalPosition(), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_NE(spark->Find("glow"), nullptr);
    EXPECT_EQ(journal.lines, (Lines{"Spark.Awake", "Spark.OnEnable"}));
}

TEST_F(PoolFixture, TemplateMistakesAreLoggedNotCrashed) {
    LogCapture log;
    EXPECT_FALSE(templates.Register("Spark", [] { return std::make_unique<GameObject>(); }));
    EXPECT_EQ(templates.Instantiate("Missing", poolNode), nullptr);
    // The refused second registration left the first in force: a plain GameObject from the later
    // factory would not pass as a Probe.
    EXPECT_EQ(templates.Instantiate<Probe>("Spark", poolNode) != nullptr, true);
    templates.Register("Plain", [] { return std::make_unique<GameObject>("plain"); });
    EXPECT_EQ(templates.Instantiate<Spark>("Plain", poolNode), nullptr);
    EXPECT_EQ(poolNode.Find("plain"), nullptr) << "a wrong type is not attached";
    EXPECT_TRUE(log.Contains("Template \"Spark\" is already registered"));
    EXPECT_TRUE(log.Contains("No template \"Missing\""));
}

TEST_F(PoolFixture, APoolReusesSwitchedOffObjectsAndNeverDestroysThem) {
    ObjectPool<Spark> pool(poolNode, "Spark", templates);
    Spark* first = pool.Get();
    Spark* second = pool.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    pool.Release(*first);
    Frames(1);
    EXPECT_EQ(pool.Get(), first) << "the first switched-off object is reused";
    Spark* third = pool.Get();
    EXPECT_EQ(third, pool.Objects().back()) << "none free: a new one";
    EXPECT_EQ(pool.Size(), 3u);
    // All three objects are now off, so the three Get calls below must reuse them, leaving the
    // size at 3 and Awake at one call per object.
    pool.ReleaseAll();
    for (int i = 0; i < 3; ++i) {
        pool.Get();
    }
    EXPECT_EQ(pool.Size(), 3u);
    EXPECT_EQ(pool.ActiveCount(), 3u);
    EXPECT_EQ(journal.Count("Spark.Awake"), 3);
    EXPECT_EQ(journal.Count("Spark.OnDestroy"), 0);
}

TEST_F(PoolFixture, PreparationHappensWhileTheObjectIsOff) {
    ObjectPool<Spark> pool(poolNode, "Spark", templates);
    int kindSeenOnEnable = -1;
    auto prepare = [&](Spark& s) {
        journal.Add("prepare");
        s.kind = 7;
        // Set during preparation, so the first OnEnable of a new object, which comes earlier, does
        // not run it; the value 7 is seen in the second.
        s.onEnable = [&](Probe& p) { kindSeenOnEnable = static_cast<Spark&>(p).kind; };
    };
    pool.Get(prepare);
    // A new object wakes and is enabled by Instantiate, then is switched off, prepared and
    // switched on again. A reused one is already off, so its journal below holds only the last two
    // steps.
    EXPECT_EQ(journal.lines, (Lines{"Spark.Awake", "Spark.OnEnable", "Spark.OnDisable", "prepare",
                                    "Spark.OnEnable"}));
    EXPECT_EQ(kindSeenOnEnable, 7);
    pool.ReleaseAll();
    journal.Clear();
    pool.Get(prepare);
    EXPECT_EQ(journal.lines, (Lines{"prepare", "Spark.OnEnable"}));
}

TEST_F(PoolFixture, KeyedPoolsKeepTheOrderTheyWereFirstUsed) {
    templates.Register("Ember", [this] { return std::make_unique<Spark>(&journal); });
    KeyedObjectPool<Spark> pools(poolNode, templates);
    pools.Get("Ember");
    pools.Get("Spark");
    pools.Get("Ember");
    ASSERT_EQ(pools.Pools().size(), 2u);
    EXPECT_EQ(pools.Pools()[0].first, "Ember");
    // The first Ember is still switched on at the second request, so its pool grows to 2.
    EXPECT_EQ(pools.Pools()[0].second->Size(), 2u);
    EXPECT_EQ(pools.Find("Spark")->Size(), 1u);
}

}  // namespace
}  // namespace Vostrel
