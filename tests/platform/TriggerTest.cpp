#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace Vostrel {
namespace {

using Testing::Journal;
using Testing::Probe;
using Testing::SceneFixture;
using Lines = std::vector<std::string>;

struct TriggerFixture : SceneFixture, ::testing::Test {
    // The contact lines only, without the enable and disable lines around them.
    Lines Contacts() const {
        Lines out;
        for (const auto& line : journal.lines) {
            if (line.find("OnTrigger") != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }
    Probe* player = nullptr;
    Probe* arrow = nullptr;
    void Build() {
        player = &scene.Add<Probe>("player", &journal);
        player->SetTag("Player");
        player->AddTriggerBox({1.0f, 1.0f});
        arrow = &scene.Add<Probe>("arrow", &journal);
        arrow->AddTriggerCircle(0.25f);
        arrow->SetLocalPosition({5.0f, 0.0f, 0.0f});
        Frames(1);
        journal.Clear();
    }
};

TEST_F(TriggerFixture, EnterFiresOncePerContactAndAgainAfterPartingAndMeeting) {
    Build();
    arrow->SetLocalPosition({0.6f, 0.0f, 0.0f});  // touches the box's edge zone
    Frames(5);
    EXPECT_EQ(journal.lines,
              (Lines{"player.OnTriggerEnter(arrow)", "arrow.OnTriggerEnter(player)"}));

    journal.Clear();
    arrow->SetLocalPosition({3.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(journal.lines, (Lines{"player.OnTriggerExit(arrow)", "arrow.OnTriggerExit(player)"}));

    journal.Clear();
    arrow->SetLocalPosition({0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(journal.Count("player.OnTriggerEnter(arrow)"), 1);
}

TEST_F(TriggerFixture, OnlyActiveObjectsWithEnabledVolumesTakePart) {
    Build();
    arrow->SetActive(false);
    arrow->SetLocalPosition({0.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_TRUE(Contacts().empty());

    arrow->SetActive(true);
    arrow->Triggers()[0].enabled = false;
    Frames(3);
    EXPECT_TRUE(Contacts().empty());

    arrow->Triggers()[0].enabled = true;
    Frames(1);
    EXPECT_EQ(journal.Count("arrow.OnTriggerEnter(player)"), 1);
}

TEST_F(TriggerFixture, SwitchingOffEndsTheContactSoAPooledObjectMeetsAfresh) {
    Build();
    arrow->SetLocalPosition({0.0f, 0.0f, 0.0f});
    Frames(1);
    journal.Clear();
    arrow->SetActive(false);
    Frames(1);
    EXPECT_EQ(Contacts(), (Lines{"player.OnTriggerExit(arrow)"}))
        << "only the side still taking part is told";
    arrow->SetActive(true);
    Frames(1);
    EXPECT_EQ(journal.Count("arrow.OnTriggerEnter(player)"), 1);
}

TEST_F(TriggerFixture, AnObjectDestroyedOnContactLeavesItsPartnerAnExitBeforeItIsFreed) {
    Build();
    arrow->onTriggerEnter = [](Probe& self, GameObject& other) {
        if (other.CompareTag("Player")) {
            Destroy(&self);
        }
    };
    arrow->SetLocalPosition({0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(journal.lines,
              (Lines{"player.OnTriggerEnter(arrow)", "arrow.OnTriggerEnter(player)",
                     "arrow.OnDisable", "arrow.OnDestroy", "player.OnTriggerExit(arrow)"}));
    EXPECT_EQ(scene.ContactCount(), 0u);
    Frames(2);  // nothing refers to the freed arrow
}

// Contacts kept in the order they began, which is not the objects' order: in one step some
// end and others begin, and a handler switches an object off in the middle of the step. Every
// exit is told before any enter, exits in the order the contacts began, enters in the objects'
// order; a side switched off meanwhile is told nothing.
TEST_F(TriggerFixture, EndsAndBeginsInOneStepKeepTheirOrder) {
    std::vector<Probe*> row;
    for (const char* name : {"a", "b", "c", "d"}) {
        Probe& p = scene.Add<Probe>(name, &journal);
        p.AddTriggerCircle(0.5f);
        p.SetLocalPosition({100.0f * static_cast<float>(row.size() + 1), 0.0f, 0.0f});
        row.push_back(&p);
    }
    Probe& a = *row[0];
    Probe& b = *row[1];
    Probe& c = *row[2];
    Probe& d = *row[3];
    const auto at = [](Probe& p, float x) { p.SetLocalPosition({x, 0.0f, 0.0f}); };
    const auto step = [&] {
        journal.Clear();
        Frames(1);
        return Contacts();
    };
    step();
    ASSERT_TRUE(Contacts().empty());

    at(c, 10.0f);
    at(d, 10.5f);
    EXPECT_EQ(step(), (Lines{"c.OnTriggerEnter(d)", "d.OnTriggerEnter(c)"}));
    at(a, 0.0f);
    at(b, 0.5f);
    EXPECT_EQ(step(), (Lines{"a.OnTriggerEnter(b)", "b.OnTriggerEnter(a)"}));

    // (c, d) stays; (a, b) ends; (b, c) and (b, d) begin.
    at(b, 10.25f);
    EXPECT_EQ(step(), (Lines{"a.OnTriggerExit(b)", "b.OnTriggerExit(a)", "b.OnTriggerEnter(c)",
                             "c.OnTriggerEnter(b)", "b.OnTriggerEnter(d)", "d.OnTriggerEnter(b)"}));

    // (c, d) and (b, c) end, (c, d) first as the older contact; c's exit switches d off, so d
    // hears neither that exit nor the enter of (a, d) that begins in the same step.
    c.onTriggerExit = [&](Probe&, GameObject& other) {
        if (&other == &d) {
            d.SetActive(false);
        }
    };
    at(c, 200.0f);
    at(a, 10.25f);
    EXPECT_EQ(step(), (Lines{"c.OnTriggerExit(d)", "b.OnTriggerExit(c)", "c.OnTriggerExit(b)",
                             "a.OnTriggerEnter(b)", "b.OnTriggerEnter(a)", "a.OnTriggerEnter(d)"}));
    EXPECT_EQ(scene.ContactCount(), 3u);

    // d no longer takes part: its contacts, (b, d) older than (a, d), end.
    EXPECT_EQ(step(), (Lines{"b.OnTriggerExit(d)", "a.OnTriggerExit(d)"}));
    EXPECT_EQ(scene.ContactCount(), 1u);
    EXPECT_TRUE(step().empty());
}

// Volumes stand where Position and LossyScale put their objects, to the bit, below holders
// that move, scale, mirror and turn: a point on the edge of each box touches it, the next
// float beyond does not.
TEST_F(TriggerFixture, VolumesStandWherePositionAndLossyScaleSay) {
    struct Chain {
        const char* what;
        Vector3 move;
        Vector3 scale;
        float turn;
        bool nested;  // under a second, moved and scaled holder
    };
    const Chain chains[] = {
        {"moved", {3.1f, -7.3f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, false},
        {"scaled", {0.0f, 0.0f, 0.0f}, {1.7f, 0.3f, 1.0f}, 0.0f, false},
        {"mirrored", {-2.5f, 1.25f, 0.0f}, {-2.0f, 1.0f, 1.0f}, 0.0f, false},
        {"turned", {0.7f, 0.2f, 0.0f}, {1.0f, 1.0f, 1.0f}, 37.0f, false},
        {"all, twice", {11.3f, -0.9f, 0.0f}, {0.6f, -1.4f, 1.0f}, 123.0f, true},
    };
    for (const Chain& chain : chains) {
        SCOPED_TRACE(chain.what);
        Journal journal;
        GameClock clock;
        Scene scene("Chain", clock);
        GameObject* holder = &scene.Add<GameObject>("holder");
        if (chain.nested) {
            holder->SetLocalPosition({-4.2f, 6.6f, 0.0f});
            holder->SetLocalScale({1.3f, 0.9f, 1.0f});
            holder = &holder->AddChild<GameObject>("inner");
        }
        holder->SetLocalPosition(chain.move);
        holder->SetLocalScale(chain.scale);
        holder->SetLocalRotation(chain.turn);
        Probe& box = holder->AddChild<Probe>("box", &journal);
        box.SetLocalPosition({0.35f, -1.15f, 0.0f});
        box.AddTriggerBox({0.8f, 0.6f});
        Probe& onEdge = scene.Add<Probe>("onEdge", &journal);
        onEdge.AddTriggerCircle(0.0f);
        Probe& beyond = scene.Add<Probe>("beyond", &journal);
        beyond.AddTriggerCircle(0.0f);
        const Vector3 center = box.Position();
        const float right = center.x + 0.4f * std::fabs(box.LossyScale().x);
        onEdge.SetLocalPosition({right, center.y, 0.0f});
        beyond.SetLocalPosition(
            {std::nextafter(right, std::numeric_limits<float>::infinity()), center.y, 0.0f});
        scene.Tick(0.02f);
        EXPECT_EQ(journal.Count("box.OnTriggerEnter(onEdge)"), 1);
        EXPECT_EQ(journal.Count("box.OnTriggerEnter(beyond)"), 0);
    }
}

struct OverlapCase {
    const char* what;
    PlacedVolume a;
    PlacedVolume b;
    bool overlaps;
};

PlacedVolume Box(float x, float y, float hx, float hy) {
    return PlacedVolume{TriggerShape::Box, {x, y}, {hx, hy}, 0.0f};
}
PlacedVolume Circle(float x, float y, float r) {
    return PlacedVolume{TriggerShape::Circle, {x, y}, {}, r};
}

TEST(Overlaps, BoxesAndCircles) {
    const OverlapCase cases[] = {
        {"boxes sharing an edge", Box(0, 0, 1, 1), Box(2, 0, 1, 1), true},
        {"boxes apart", Box(0, 0, 1, 1), Box(2.1f, 0, 1, 1), false},
        {"circles touching", Circle(0, 0, 1), Circle(2, 0, 1), true},
        {"circles apart", Circle(0, 0, 1), Circle(1.5f, 1.5f, 1), false},
        {"circle near a box corner but outside", Box(0, 0, 1, 1), Circle(1.8f, 1.8f, 1), false},
        {"circle over a box side", Circle(1.5f, 0, 0.6f), Box(0, 0, 1, 1), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps) << c.what;
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << c.what << " (swapped)";
    }
}

TEST_F(TriggerFixture, VolumesFollowTheWorldScaleAndOffset) {
    GameObject& holder = scene.Add<GameObject>("holder");
    holder.SetLocalScale(3.0f);
    Probe& wide = holder.AddChild<Probe>("wide", &journal);
    wide.AddTriggerBox({1.0f, 1.0f}, {1.0f, 0.0f});  // at x = 3, 3 wide
    Probe& dot = scene.Add<Probe>("dot", &journal);
    dot.AddTriggerCircle(0.1f);
    dot.SetLocalPosition({4.4f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(journal.Count("dot.OnTriggerEnter(wide)"), 1);
}

// Many objects with volumes (past the count from which the scene sweeps across them instead of
// testing every pair) meet in the same pairs and the same order as every pair tested with
// Overlaps would tell: boxes and circles on a coarse grid far from the origin, so that edges
// touch to the bit, with a zero, a negative and a mirrored extent among them.
TEST(TriggerSwarm, SweptContactsEqualEveryPairTested) {
    for (const int count : {6, 30, 60}) {
        SCOPED_TRACE(count);
        Journal journal;
        GameClock clock;
        Scene scene("Swarm", clock);
        Random draws(static_cast<std::uint64_t>(count));
        GameObject& holder = scene.Add<GameObject>("holder");
        std::vector<Probe*> probes;
        for (int i = 0; i < count; ++i) {
            Probe& p = holder.AddChild<Probe>("p" + std::to_string(i), &journal);
            const float extent = 0.25f * static_cast<float>(draws.Range(-1, 5));
            if (draws.Range(0, 2) == 0) {
                p.AddTriggerBox({extent, 0.5f * static_cast<float>(draws.Range(0, 4))});
            } else {
                p.AddTriggerCircle(extent);
            }
            if (i % 7 == 0) {
                p.SetLocalScale({-1.0f, 1.0f, 1.0f});
            }
            probes.push_back(&p);
        }
        const auto scatter = [&] {
            for (Probe* p : probes) {
                p->SetLocalPosition({1000.0f + 0.25f * static_cast<float>(draws.Range(0, 24)),
                                     -3000.0f + 0.25f * static_cast<float>(draws.Range(0, 24)),
                                     0.0f});
            }
        };
        // Every pair that overlaps now, earlier object first, as the contacts must begin.
        const auto expectedEnters = [&](const std::vector<std::pair<int, int>>& known) {
            Lines lines;
            std::vector<PlacedVolume> placed;
            for (Probe* p : probes) {
                const TriggerVolume& v = p->Triggers()[0];
                const Vector2 scale{std::fabs(p->LossyScale().x), std::fabs(p->LossyScale().y)};
                PlacedVolume pv;
                pv.shape = v.shape;
                pv.center = p->Position().XY();
                pv.halfSize = Vostrel::Scale(v.size * 0.5f, scale);
                pv.radius = v.radius * std::max(scale.x, scale.y);
                placed.push_back(pv);
            }
            std::vector<std::pair<int, int>> touching;
            for (int i = 0; i < count; ++i) {
                for (int j = i + 1; j < count; ++j) {
                    if (Overlaps(placed[static_cast<std::size_t>(i)],
                                 placed[static_cast<std::size_t>(j)])) {
                        touching.emplace_back(i, j);
                        if (std::find(known.begin(), known.end(), std::pair{i, j}) == known.end()) {
                            lines.push_back("p" + std::to_string(i) + ".OnTriggerEnter(p" +
                                            std::to_string(j) + ")");
                            lines.push_back("p" + std::to_string(j) + ".OnTriggerEnter(p" +
                                            std::to_string(i) + ")");
                        }
                    }
                }
            }
            return std::pair{lines, touching};
        };
        std::vector<std::pair<int, int>> known;
        int contacts = 0;
        for (int round = 0; round < 4; ++round) {
            scatter();
            auto [enters, touching] = expectedEnters(known);
            journal.Clear();
            clock.AdvanceFrame(RealTime::FromSeconds(0.02f));
            scene.RunFrame();
            Lines seen;
            for (const auto& line : journal.lines) {
                if (line.find("OnTriggerEnter") != std::string::npos) {
                    seen.push_back(line);
                }
            }
            EXPECT_EQ(seen, enters) << "round " << round;
            EXPECT_EQ(scene.ContactCount(), touching.size());
            contacts += static_cast<int>(touching.size());
            known = touching;
        }
        EXPECT_GT(contacts, 0) << "the swarm must meet somewhere";
    }
}

TEST(Body, GravityDragAndForcesIntegratePerFixedStep) {
    Testing::SceneFixture f;
    GameObject& piece = f.scene.Add<GameObject>("piece");
    Body& body = piece.AddBody();
    body.gravityScale = 1.5f;
    f.scene.SetGravity({0.0f, -10.0f, 0.0f});
    f.Frames(1);  // one step: v = -15 * 0.02 = -0.3, moved -0.006
    EXPECT_NEAR(body.velocity.y, -0.3f, 1e-6f);
    EXPECT_NEAR(piece.Position().y, -0.006f, 1e-6f);

    body.Stop();
    body.gravityScale = 0.0f;
    body.AddForce({0.0f, 250.0f, 0.0f});  // spread over one step
    f.Frames(1);
    EXPECT_NEAR(body.velocity.y, 5.0f, 1e-5f);
    body.AddForce({100.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(body.velocity.x, 100.0f) << "an impulse acts at once";

    body.Stop();
    body.drag = 50.0f;
    body.velocity = {1.0f, 0.0f, 0.0f};
    f.Frames(1);
    EXPECT_NEAR(body.velocity.x, 0.5f, 1e-6f);

    piece.SetActive(false);
    const Vector3 before = piece.Position();
    f.Frames(3);
    EXPECT_EQ(piece.Position(), before) << "a switched-off body stays put";
}

TEST(Body, ExplosionsPushAwayAndFadeWithDistance) {
    Body near, far, outside;
    near.AddExplosionForce(10.0f, {1.0f, 0.0f, 0.0f}, {}, 4.0f, 0.0f, ForceMode::Impulse);
    far.AddExplosionForce(10.0f, {3.0f, 0.0f, 0.0f}, {}, 4.0f, 0.0f, ForceMode::Impulse);
    outside.AddExplosionForce(10.0f, {5.0f, 0.0f, 0.0f}, {}, 4.0f, 0.0f, ForceMode::Impulse);
    EXPECT_NEAR(near.velocity.x, 7.5f, 1e-5f);
    EXPECT_NEAR(far.velocity.x, 2.5f, 1e-5f);
    EXPECT_EQ(outside.velocity, Vector3::Zero());

    Body lifted;
    lifted.AddExplosionForce(10.0f, {1.0f, 0.0f, 0.0f}, {}, 4.0f, 1.0f, ForceMode::Impulse);
    EXPECT_GT(lifted.velocity.y, 0.0f) << "the upward modifier lifts pieces";
}

}  // namespace
}  // namespace Vostrel
