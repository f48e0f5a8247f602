/*
 * Compares the kinds of single-instance base classes by moving a world between scenes and asking
 * Instance() after each move. A persistent instance survives scene changes and turns later copies
 * into duplicates, while a scene instance is known only as long as its scene lives. The two lazy
 * kinds find or create their object on demand and differ in where a created one is put: under the
 * persistent root or under the current scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/SingleInstance.h"
#include "framework/Singleton.h"
#include "platform/Log.h"
#include "run/Game_PopUpManagement.h"
#include "shell/ShellWorld.h"

namespace Vostrel {
namespace {

class Keeper : public PersistentInstance<Keeper> {
public:
    Keeper() : PersistentInstance("Keeper") {}
    // Shared by the whole process and not reset between tests, so a test that counts must zero it
    // first.
    static inline int awakened = 0;

protected:
    void AwakeInstance() override { ++awakened; }
};

class RunManager : public SceneInstance<RunManager> {
public:
    RunManager() : SceneInstance("RunManager") {}
};

class Lazy : public Singleton<Lazy> {};
class LazyNamed : public Singleton<LazyNamed> {
public:
    // When present, this name replaces the type's own in the created object's name, giving "Named
    // (Singleton)".
    static constexpr const char* ClassName() { return "Named"; }
};
class SceneLazy : public SuperSimpleSingleTon<SceneLazy> {};

TEST(SingleInstances, TheFirstProcessWideCopyWinsAndOutlivesEveryScene) {
    Testing::ShellWorld world;
    Keeper::awakened = 0;
    Keeper* first = nullptr;
    Keeper* second = nullptr;
    world.builders["Title"] = [&](GameObject& root) { first = &root.AddChild<Keeper>(); };
    world.builders["Main"] = [&](GameObject& root) { second = &root.AddChild<Keeper>(); };

    world.Enter("Title");
    ASSERT_EQ(Keeper::Instance(), first);
    world.Enter("Main");
    EXPECT_EQ(Keeper::Instance(), first);
    // The duplicate is already destroyed but can still be read, so these checks have to come
    // before the next scene is entered.
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsDuplicate()) << "its memory lasts until the end of the next frame";
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(Keeper::awakened, 1) << "only the surviving instance starts up";
    // It was built under the Title scene's root, so it must have been moved here to outlive that
    // scene.
    EXPECT_EQ(first->Parent(), &world.scenes.PersistentRoot());
    EXPECT_TRUE(first->ActiveInHierarchy());
    world.Enter("Game");
    EXPECT_EQ(Keeper::Instance(), first);
}

TEST(SingleInstances, SceneManagersArePublishedWhileTheyLive) {
    Testing::ShellWorld world;
    RunManager* manager = nullptr;
    world.builders["Game"] = [&](GameObject& root) { manager = &root.AddChild<RunManager>(); };
    world.Enter("Game");
    EXPECT_EQ(RunManager::Instance(), manager);
    // The builder overwrites the manager pointer at the restart, so the handle is what still
    // refers to the first one.
    ObjectHandle<RunManager> old(manager);
    world.Enter("Game");  // a restart: the new run's manager replaces the old one
    EXPECT_FALSE(old.IsAlive());
    EXPECT_EQ(RunManager::Instance(), manager);
    world.Enter("Main");
    EXPECT_EQ(RunManager::Instance(), nullptr);
}

TEST(SingleInstances, LazySingletonsFindOrCreateAndAnswerNullOnceQuitting) {
    Testing::ShellWorld world;
    Lazy* placed = nullptr;
    world.builders["Title"] = [&](GameObject& root) { placed = &root.AddChild<Lazy>(); };
    world.Enter("Title");
    EXPECT_EQ(Lazy::Instance(), placed) << "the scene's own object is found first";

    ObjectHandle<Lazy> placedHandle(placed);
    world.Enter("Main");
    ASSERT_FALSE(placedHandle.IsAlive()) << "found, but not kept across scenes";
    // The placed object is gone, so this call has to create one. Unlike the placed one it goes
    // under the persistent root, and it is therefore still there after the next scene change.
    Lazy* made = Lazy::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Lazy (Singleton)");
    EXPECT_EQ(made->Parent(), &world.scenes.PersistentRoot());
    EXPECT_EQ(LazyNamed::Instance()->Name(), "Named (Singleton)");

    SceneLazy* local = SceneLazy::Instance();
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->Name(), "SceneLazy (Singleton)");
    EXPECT_EQ(local->Parent(), world.scenes.CurrentSceneRoot());

    ObjectHandle<SceneLazy> localHandle(local);
    world.Enter("Game");
    EXPECT_EQ(Lazy::Instance(), made);
    EXPECT_FALSE(localHandle.IsAlive());
    SceneLazy* again = SceneLazy::Instance();
    EXPECT_NE(again, nullptr);
    EXPECT_FALSE(again->IsDestroyed());

    // From here on Instance() must not create anything. Each refused call answers null and logs
    // one line.
    world.scenes.Shutdown();
    LogCapture log;
    EXPECT_EQ(Lazy::Instance(), nullptr);
    EXPECT_EQ(SceneLazy::Instance(), nullptr);
    EXPECT_EQ(log.Count("[Singleton] Instance 'Lazy' already destroyed. Returning null."), 1);
    EXPECT_EQ(log.Count("[Singleton] Instance 'SceneLazy' already destroyed. Returning null."), 1);
}

}  // namespace
}  // namespace Vostrel
