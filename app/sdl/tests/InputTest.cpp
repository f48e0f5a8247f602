/*
 * Feeds hand-made SDL events, stick readings and script text into the input code and checks the
 * game actions, pointer events and swipes that come out. KeyBindings turns scancodes into actions
 * and can be read from stored text. InputRouter needs a layout before it handles events, then
 * reports through an InputSink, here a Recorder that keeps what it receives in order. StickGuard
 * and ParseScript are tested on their own, without a router.
 */
#include "Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "App.h"

namespace Vostrel::Front {
namespace {

// Keeps the three kinds of input in separate lists, so a test can show that a gesture arrived as
// one kind and not as another. The order between lists is not recorded.
struct Recorder : InputSink {
    std::vector<InputAction> actions;
    std::vector<PointerEvent> pointers;
    std::vector<SwipeDirection> swipes;
    void OnAction(InputAction a) override { actions.push_back(a); }
    void OnPointer(const PointerEvent& e) override { pointers.push_back(e); }
    void OnSwipe(SwipeDirection d) override { swipes.push_back(d); }
};

// Sets the scancode but no keycode, so these tests pass only while keys are matched by physical
// position and not by the letter they print.
SDL_Event Key(SDL_Scancode code, int repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the member that is filled in must be the one that belongs to the
    // type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

TEST(KeyBindingsTest, DefaultsUseArrowsAndTheLeftHandRow) {
    const KeyBindings b = KeyBindings::Defaults();
    // Stays uninitialised until a Lookup succeeds, which is why the lookups before each comparison
    // are ASSERT_TRUE: a failure ends the test before the value is read.
    InputAction a;
    ASSERT_TRUE(b.Lookup(SDL_SCANCODE_A, a));
    EXPECT_EQ(a, InputAction::MoveLeft);
    ASSERT_TRUE(b.Lookup(SDL_SCANCODE_S, a));
    EXPECT_EQ(a, InputAction::MoveDown);
    ASSERT_TRUE(b.Lookup(SDL_SCANCODE_D, a));
    EXPECT_EQ(a, InputAction::MoveRight);
    ASSERT_TRUE(b.Lookup(SDL_SCANCODE_BACKSPACE, a));
    EXPECT_EQ(a, InputAction::Back);
    ASSERT_TRUE(b.Lookup(SDL_SCANCODE_UP, a));  // walks a window's focus, digs nothing
    EXPECT_EQ(a, InputAction::MoveUp);
}

TEST(KeyBindingsTest, StoredTextOverridesOnlyTheActionsItNames) {
    std::vector<std::string> problems;
    // Blanks around names, keys and separators are dropped, but the one inside "Keypad 4" belongs
    // to the key name and must survive. Commas separate keys of one action, semicolons separate
    // actions.
    const KeyBindings b = KeyBindings::Parse(" MoveLeft = J , Keypad 4 ; Back=Q", problems);
    EXPECT_TRUE(problems.empty());
    InputAction a;
    ASSERT_TRUE(b.Lookup(SDL_SCANCODE_KP_4, a));
    EXPECT_EQ(a, InputAction::MoveLeft);
    EXPECT_FALSE(b.Lookup(SDL_SCANCODE_A, a));  // replaced, not added to
    ASSERT_TRUE(b.Lookup(SDL_SCANCODE_Q, a));
    EXPECT_EQ(a, InputAction::Back);
    ASSERT_TRUE(b.Lookup(SDL_SCANCODE_S, a));  // untouched actions keep their defaults
    EXPECT_EQ(a, InputAction::MoveDown);
    // What is written is what is read back.
    std::vector<std::string> again;
    const KeyBindings round = KeyBindings::Parse(b.ToString(), again);
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(round.ToString(), b.ToString());
}

TEST(KeyBindingsTest, BadEntriesAreReportedAndKeepTheDefaults) {
    std::vector<std::string> problems;
    const KeyBindings b =
        KeyBindings::Parse("MoveLeft=NoSuchKey;Jump=Space;MoveDown;MoveRight=", problems);
    // One problem for each of the four entries, in the order they were written. The count is
    // asserted first because the lines below index into the list.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0], "unknown key \"NoSuchKey\" for MoveLeft");
    // The message lists the known actions, so adding or reordering one means changing this text
    // too.
    EXPECT_EQ(problems[1],
              "unknown action \"Jump\" (MoveDown, MoveLeft, MoveRight, MoveUp, Back, Confirm)");
    EXPECT_EQ(problems[2], "\"MoveDown\" is not Action=Key,Key");
    EXPECT_EQ(problems[3], "MoveRight has no keys");
    EXPECT_EQ(b.ToString(), KeyBindings::Defaults().ToString());
}

class InputRouterTest : public testing::Test {
protected:
    // The layout is in drawable pixels, and the factors of 2 take window coordinates to them, so
    // the window measures 270 x 480. The canvas is 1080 x 1920 units, which makes one window unit
    // 4 canvas units.
    void SetUp() override { router.SetLayout(ComputeLayout(540, 960), 2.0f, 2.0f); }
    InputRouter router;
    Recorder rec;
};

TEST_F(InputRouterTest, KeysBecomeActionsOncePerPress) {
    router.Handle(Key(SDL_SCANCODE_LEFT), rec);
    router.Handle(Key(SDL_SCANCODE_LEFT, 1), rec);  // auto-repeat of a held key
    router.Handle(Key(SDL_SCANCODE_ESCAPE), rec);
    router.Handle(Key(SDL_SCANCODE_F5), rec);  // unbound
    ASSERT_EQ(rec.actions.size(), 2u);
    EXPECT_EQ(rec.actions[0], InputAction::MoveLeft);
    EXPECT_EQ(rec.actions[1], InputAction::Back);
}

TEST_F(InputRouterTest, FullScreenKeysGoToTheWindowNotTheGame) {
    int toggles = 0;
    router.onToggleFullscreen = [&] { ++toggles; };
    router.Handle(Key(SDL_SCANCODE_F11), rec);
    // Return with Alt held must be caught before the bindings are looked up, or it would also
    // arrive as Confirm and the single recorded action below would become two.
    router.Handle(Key(SDL_SCANCODE_RETURN, 0, KMOD_LALT), rec);
    router.Handle(Key(SDL_SCANCODE_RETURN), rec);  // plain Return is Confirm
    EXPECT_EQ(toggles, 2);
    ASSERT_EQ(rec.actions.size(), 1u);
    EXPECT_EQ(rec.actions[0], InputAction::Confirm);
}

TEST_F(InputRouterTest, MouseMapsThroughHighDpiToCanvasUnits) {
    // Window coordinates are half the drawable pixels here; (135, 240) is the centre.
    router.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 135, 240), rec);
    router.Handle(Mouse(SDL_MOUSEBUTTONUP, 135, 240), rec);
    ASSERT_EQ(rec.pointers.size(), 2u);
    EXPECT_EQ(rec.pointers[0].kind, PointerEvent::Kind::Down);
    // 135 in the window is 270 in drawable pixels and 540 on the canvas; 240 becomes 480 and then
    // 960. Being the exact centre, the point reads the same whichever way the y axis runs; the
    // touch test below settles that direction.
    EXPECT_NEAR(rec.pointers[0].canvas.x, 540.0f, 0.01f);
    EXPECT_NEAR(rec.pointers[0].canvas.y, 960.0f, 0.01f);
    EXPECT_EQ(rec.pointers[1].kind, PointerEvent::Kind::Up);
    EXPECT_TRUE(rec.swipes.empty());
}

TEST_F(InputRouterTest, AHorizontalDragIsASwipeAndNotATap) {
    // The drag runs from x 200 to 60, 140 window units to the left, and drifts only 10 in y, so it
    // counts as horizontal.
    router.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 200, 240), rec);
    router.Handle(Mouse(SDL_MOUSEMOTION, 120, 250), rec);
    router.Handle(Mouse(SDL_MOUSEBUTTONUP, 60, 250), rec);
    ASSERT_EQ(rec.swipes.size(), 1u);
    EXPECT_EQ(rec.swipes[0], SwipeDirection::Left);
    // The release cancels the press, so the button under the finger does not fire.
    EXPECT_EQ(rec.pointers.back().kind, PointerEvent::Kind::Cancel);

    // A short or mostly vertical drag stays a tap.
    Recorder other;
    // Moves 30 across and 200 down. The same router is used again, so this also needs the first
    // gesture to have ended completely at its release.
    router.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), other);
    router.Handle(Mouse(SDL_MOUSEBUTTONUP, 130, 300), other);
    EXPECT_TRUE(other.swipes.empty());
    EXPECT_EQ(other.pointers.back().kind, PointerEvent::Kind::Up);
}

TEST_F(InputRouterTest, TouchesCountOnceAndOnlyTheFirstFinger) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    // The finger id ties the release to its press: 7 owns the gesture from here until its own
    // finger-up, and the press by finger 8 in between is dropped.
    down.tfinger.fingerId = 7;
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.25f;
    router.Handle(down, rec);
    // SDL also reports the touch as a mouse click; that copy is ignored.
    router.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 135, 120, SDL_TOUCH_MOUSEID), rec);
    SDL_Event second = down;
    second.tfinger.fingerId = 8;
    router.Handle(second, rec);
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    router.Handle(up, rec);
    ASSERT_EQ(rec.pointers.size(), 2u);
    EXPECT_NEAR(rec.pointers[0].canvas.x, 540.0f, 0.01f);
    // SDL gives touches as fractions measured from the top, while canvas y grows upwards: 0.25
    // down leaves 0.75 of 1920, which is 1440.
    EXPECT_NEAR(rec.pointers[0].canvas.y, 1440.0f, 0.01f);
    EXPECT_EQ(rec.pointers[1].kind, PointerEvent::Kind::Up);
}

TEST(StickGuardTest, OnePushIsOneMove) {
    StickGuard stick;
    InputAction move;
    EXPECT_FALSE(stick.Update(0.5f, 0.0f, move));  // inside the dead zone
    // A push fires once and then disarms the guard until the stick comes back near the centre. The
    // calls below are one continuous sequence, so their order matters.
    ASSERT_TRUE(stick.Update(-0.9f, 0.1f, move));
    EXPECT_EQ(move, InputAction::MoveLeft);
    EXPECT_FALSE(stick.Update(-1.0f, 0.0f, move));  // held: no repeat
    EXPECT_FALSE(stick.Update(-0.4f, 0.0f, move));  // not back far enough to re-arm
    EXPECT_FALSE(stick.Update(-0.7f, 0.0f, move));
    EXPECT_FALSE(stick.Update(0.1f, 0.1f, move));  // re-armed
    // The larger axis decides: 0.8 in y beats 0.2 in x, and positive y is down, as SDL reports
    // sticks.
    ASSERT_TRUE(stick.Update(0.2f, 0.8f, move));
    EXPECT_EQ(move, InputAction::MoveDown);
    EXPECT_FALSE(stick.Update(0.0f, 0.0f, move));
    ASSERT_TRUE(stick.Update(0.1f, -0.9f, move));  // up
    EXPECT_EQ(move, InputAction::MoveUp);
    // x has swung to 0.9, but the stick never returned to the centre after the move up, so a
    // change of direction alone does not fire.
    EXPECT_FALSE(stick.Update(0.9f, -0.95f, move));  // still the same push
}

TEST(ScriptTest, ParsesMovesTapsSwipesAndPauses) {
    std::vector<ScriptedInput> in;
    std::string error;
    // Nine tokens split at blanks, indexed from 0 below. Single letters work in either case, and a
    // full action name such as MoveDown is accepted as well.
    ASSERT_TRUE(ParseScript("D l R b A . tap:540,300 swipe:Left MoveDown", in, error)) << error;
    ASSERT_EQ(in.size(), 9u);
    EXPECT_EQ(in[1].action, InputAction::MoveLeft);
    EXPECT_EQ(in[3].action, InputAction::Back);
    EXPECT_EQ(in[5].kind, ScriptedInput::Kind::Idle);
    EXPECT_EQ(in[6].kind, ScriptedInput::Kind::Tap);
    EXPECT_FLOAT_EQ(in[6].canvas.y, 300.0f);
    EXPECT_EQ(in[7].swipe, SwipeDirection::Left);
    EXPECT_EQ(in[8].action, InputAction::MoveDown);

    ASSERT_TRUE(ParseScript("swipe:up swipe:DOWN U", in, error)) << error;
    // The vector still held nine entries from the first script, so a size of 3 shows that parsing
    // replaces the old contents and does not append.
    ASSERT_EQ(in.size(), 3u);
    EXPECT_EQ(in[2].action, InputAction::MoveUp);
    EXPECT_EQ(in[0].swipe, SwipeDirection::Up);
    EXPECT_EQ(in[1].swipe, SwipeDirection::Down);

    EXPECT_FALSE(ParseScript("D X", in, error));
    EXPECT_EQ(error,
              "bad --press token \"X\" (use D, L, R, U, B, A, tap:X,Y, swipe:left|right|up|down "
              "or .)");
    // The form is right but x is out of range: 2000 lies beyond the canvas width of 1080.
    EXPECT_FALSE(ParseScript("tap:2000,3", in, error));
}

}  // namespace
}  // namespace Vostrel::Front
