/*
 * Checks where UI nodes are laid out on the canvas and which button a press there reaches. Layout
 * tests build nodes and compare their canvas rectangles, with y growing upwards and a 1080 by 1920
 * canvas unless the screen shape is changed. Input tests put nodes on a canvas in a scene, send
 * pointer events at canvas points and read the names that the button listeners logged. The screen
 * shape is shared by the tests, so one that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameClock.h"
#include "platform/Scene.h"
#include "platform/UiCanvas.h"
#include "platform/UiNode.h"

namespace Vostrel {
namespace {

// x and y are the lower-left corner.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST(RectTransform, RectanglesFollowAnchorsPivotAndPosition) {
    struct Case {
        const char* what;
        RectTransform rect;
        Rect expected;  // in a parent covering (0,0)-(1080,1920)
    };
    auto make = [](Vector2 amin, Vector2 amax, Vector2 pivot, Vector2 pos, Vector2 size) {
        RectTransform r;
        r.AnchorMin = amin;
        r.AnchorMax = amax;
        r.Pivot = pivot;
        r.AnchoredPosition = pos;
        r.SizeDelta = size;
        return r;
    };
    // A rectangle spans its anchors, grows by the size delta about the pivot and moves by the
    // position. The upper-right case starts at (1080, 1920), moves to (1060, 1890) and, hanging
    // from its upper-right pivot, begins at (860, 1790). The bottom quarter spans 0.25 * 1920 =
    // 480 and is lifted by 5. The last case is 1080 - 80 = 1000 wide and begins at 960 - 150 =
    // 810.
    const Case cases[] = {
        {"centred",
         make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}),
         {440, 910, 200, 100}},
        {"pivot at the lower-left corner",
         make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {}, {200, 100}),
         {540, 960, 200, 100}},
        {"upper-right anchor, pivot upper-right, moved in",
         make({1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}),
         {860, 1790, 200, 100}},
        {"stretched with an inset", RectTransform::Stretch(10.0f), {10, 10, 1060, 1900}},
        {"stretched across the bottom quarter, fixed height",
         make({0, 0}, {1, 0.25f}, {0.5f, 0.0f}, {0, 5}, {0, 0}),
         {0, 5, 1080, 480}},
        {"horizontal stretch, shrunk by size delta",
         make({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {-80, 300}),
         {40, 810, 1000, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A node without a parent is laid out in the whole canvas.
        UINode node("n", c.rect);
        ExpectRect(node.CanvasRect(), c.expected.x, c.expected.y, c.expected.width,
                   c.expected.height);
    }
}

TEST(RectTransform, TheCanvasTakesTheScreensShapeWithinTheShapesTheGameIsDrawnIn) {
    struct Case {
        const char* name;
        float heightOverWidth;
        float canvasHeight;
    };
    // The width stays 1080, so the height is 1080 times the ratio: 1080 * 19.5 / 9 = 2340. Ratios
    // outside 16/9 to 22/9 are held to the nearer end, so 3.0 gives 2640 and 0.5 gives 1920.
    const Case cases[] = {{"9:16", 16.0f / 9.0f, 1920.0f},
                          {"9:19.5", 19.5f / 9.0f, 2340.0f},
                          {"taller than 9:22 is drawn 9:22", 3.0f, 2640.0f},
                          {"landscape is drawn 9:16", 0.5f, 1920.0f}};
    for (const Case& c : cases) {
        SetCanvasScreenAspect(c.heightOverWidth);
        // Anchored to the top edge with its centre 50 below it, a node 100 high touches that edge
        // at any canvas height. The bottom node mirrors this.
        UINode top("Top", RectTransform::Fixed({100, 100}, {0, -50}, {0.5f, 1.0f}));
        UINode bottom("Bottom", RectTransform::Fixed({100, 100}, {0, 50}, {0.5f, 0.0f}));
        UINode middle("Middle", RectTransform::Fixed({100, 100}));
        EXPECT_NEAR(CanvasScreenSize().y, c.canvasHeight, 0.01f) << c.name;
        EXPECT_NEAR(top.CanvasRect().Max().y, c.canvasHeight, 0.01f) << c.name;
        EXPECT_NEAR(bottom.CanvasRect().y, 0.0f, 0.01f) << c.name;
        EXPECT_NEAR(middle.CanvasRect().Center().y, c.canvasHeight * 0.5f, 0.01f) << c.name;
    }
    // The setting outlives this test, and the coordinates in the others count on a height of 1920.
    SetCanvasScreenAspect(16.0f / 9.0f);
}

TEST(RectTransform, ChildrenAreLaidOutInTheirParentThroughItsScale) {
    UINode panel("panel", RectTransform::Fixed({400, 200}, {100, 0}));  // 440..840 x 860..1060
    UINode& child = panel.AddNode("child", RectTransform::Stretch(20.0f));
    // The stretch takes 20 off each side of the parent: 400 by 200 becomes 360 by 160, starting at
    // (460, 880).
    ExpectRect(child.CanvasRect(), 460, 880, 360, 160);

    RectTransform corner;
    corner.AnchorMin = corner.AnchorMax = {0, 0};
    corner.Pivot = {0, 0};
    corner.SizeDelta = {50, 50};
    UINode& badge = panel.AddNode("badge", corner);
    ExpectRect(badge.CanvasRect(), 440, 860, 50, 50);

    // Scaling the panel about its centre (640, 960) takes its children along.
    panel.SetLocalScale(0.5f);
    ExpectRect(panel.CanvasRect(), 540, 910, 200, 100);
    // The badge keeps to the panel's corner and halves with it, so it now ends at x = 565: 550 is
    // inside and 570 is not.
    ExpectRect(badge.CanvasRect(), 540, 910, 25, 25);
    EXPECT_TRUE(badge.ContainsCanvasPoint({550, 920}));
    EXPECT_FALSE(badge.ContainsCanvasPoint({570, 920}));

    // A quarter turn of the panel: the hit test follows the turned shape.
    panel.SetLocalScale(1.0f);
    panel.SetLocalRotation(90.0f);
    // 400 by 200 about (640, 960) becomes 200 by 400. The point (800, 960) lay inside before the
    // turn and is outside now, while (640, 1150) is the reverse.
    ExpectRect(panel.CanvasRect(), 540, 760, 200, 400);
    EXPECT_TRUE(panel.ContainsCanvasPoint({640, 1150}));
    EXPECT_FALSE(panel.ContainsCanvasPoint({800, 960}));
}

class CanvasInput : public ::testing::Test {
protected:
    CanvasInput() : scene("ui", clock) {}

    // The listener copies name, because the parameter is a reference that may end before the
    // button is pressed.
    UINode& AddButton(UINode& parent, const std::string& name, Vector2 size, Vector2 at) {
        UINode& node = parent.AddNode(name, RectTransform::Fixed(size, at));
        node.AddImage();
        node.AddButton().AddListener([this, name] { clicks.push_back(name); });
        return node;
    }
    void Tap(Canvas& c, Vector2 p) {
        c.PointerDown(p);
        c.PointerUp(p);
    }

    // Declared before scene, which is constructed with it, so that it is built first and destroyed
    // last.
    GameClock clock;
    Scene scene;
    std::vector<std::string> clicks;
};

TEST_F(CanvasInput, TheTopMostUsableButtonUnderThePointTakesTheTap) {
    Canvas& canvas = scene.Add<Canvas>("canvas");
    UINode& low = AddButton(canvas, "low", {400, 400}, {});
    AddButton(canvas, "high", {200, 200}, {});  // later sibling: drawn over low
    const Vector2 centre{540, 960};
    // 690 is inside low, which spans 340 to 740, but past high, which ends at 640.
    const Vector2 lowOnly{540 + 150, 960};

    Tap(canvas, centre);
    Tap(canvas, lowOnly);
    EXPECT_EQ(clicks, (std::vector<std::string>{"high", "low"}));

    // Ignored: switched off, faded out by a group, a group that lets presses through.
    struct Case {
        const char* what;
        // Plain function pointers suffice, since the lambdas capture nothing.
        void (*hide)(UINode&);
        void (*show)(UINode&);
    };
    const Case cases[] = {
        {"inactive", [](UINode& n) { n.SetActive(false); }, [](UINode& n) { n.SetActive(true); }},
        {"alpha 0", [](UINode& n) { n.AddCanvasGroup().Alpha = 0.0f; },
         [](UINode& n) { n.RemoveCanvasGroup(); }},
        {"not blocking", [](UINode& n) { n.AddCanvasGroup().BlocksRaycasts = false; },
         [](UINode& n) { n.RemoveCanvasGroup(); }},
    };
    // Find does not return a UINode, so the cast relies on "high" having been made by AddButton.
    UINode& high = *static_cast<UINode*>(canvas.Find("high"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        c.hide(high);
        Tap(canvas, centre);
        EXPECT_EQ(clicks, std::vector<std::string>{"low"});
        // Undoes the case, so the next one starts with high usable again.
        c.show(high);
    }

    // A group above the buttons hides both; a non-interactable group blocks without clicking.
    clicks.clear();
    UINode& group = canvas.AddNode("group", RectTransform::Stretch());
    // The group covers the whole canvas, so low keeps its place on the screen while coming under
    // the group's settings.
    low.SetParent(&group);
    group.AddCanvasGroup().Interactable = false;
    Tap(canvas, lowOnly);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(canvas.ButtonAt(lowOnly), nullptr);
}

TEST_F(CanvasInput, PanelsCoverWhatLiesBeneathAndLabelsLetPressesThrough) {
    Canvas& canvas = scene.Add<Canvas>("canvas");
    UINode& button = AddButton(canvas, "button", {300, 300}, {});
    UINode& label = button.AddNode("label", RectTransform::Stretch());
    label.AddText().Value = "OK";
    // The label covers the whole button, so this press lands on the text and must still reach the
    // button.
    Tap(canvas, {540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"button"}) << "a label belongs to its button";

    clicks.clear();
    // A later sibling with an image but no button: it takes the press and gives no click.
    UINode& dimmer = canvas.AddNode("dimmer", RectTransform::Stretch());
    dimmer.AddImage().Color = Color(0, 0, 0, 0.5f);
    Tap(canvas, {540, 960});
    EXPECT_TRUE(clicks.empty()) << "an open pop-up's backdrop takes the press";

    dimmer.GetImage()->RaycastTarget = false;
    Tap(canvas, {540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});
}

TEST_F(CanvasInput, AClickNeedsThePressAndTheReleaseOnTheSameUsableButton) {
    Canvas& canvas = scene.Add<Canvas>("canvas");
    UINode& a = AddButton(canvas, "a", {200, 200}, {-300, 0});
    AddButton(canvas, "b", {200, 200}, {300, 0});
    int entered = 0;
    a.GetButton()->AddPointerEnterListener([&entered] { ++entered; });

    // a is centred at 540 - 300 = 240 and b at 840. PointerUp returns whether a click was made.
    canvas.PointerDown({240, 960});
    EXPECT_FALSE(canvas.PointerUp({840, 960})) << "released over another button";
    canvas.PointerDown({240, 960});
    a.GetButton()->Interactable = false;
    EXPECT_FALSE(canvas.PointerUp({240, 960})) << "became unusable while held";
    a.GetButton()->Interactable = true;
    // The failed release has already ended the press, so making the button usable again does not
    // bring it back.
    EXPECT_FALSE(canvas.PointerUp({240, 960})) << "a release without a press";
    EXPECT_TRUE(clicks.empty());

    // Replacing the handlers, as a pane does when it is set up again.
    a.GetButton()->SetListener([this] { clicks.push_back("replaced"); });
    Tap(canvas, {240, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"replaced"});

    // Entering counts, not moving: 240 to 250 stays inside a, which spans 140 to 340, while going
    // over to b and back enters a second time.
    canvas.PointerMove({240, 960});
    canvas.PointerMove({250, 960});
    canvas.PointerMove({840, 960});
    canvas.PointerMove({240, 960});
    EXPECT_EQ(entered, 2);
}

TEST_F(CanvasInput, HigherSortingOrderCanvasesTakePressesFirst) {
    // Added first but with the higher order, so the order number and not the order of creation
    // must decide.
    Canvas& overlay = scene.Add<Canvas>("overlay", 10);
    Canvas& game = scene.Add<Canvas>("game", 0);
    AddButton(game, "game button", {200, 200}, {});
    UINode& cover = overlay.AddNode("cover", RectTransform::Stretch());
    cover.AddImage();

    ASSERT_EQ(Canvas::InDrawOrder(scene), (std::vector<Canvas*>{&game, &overlay}));
    Canvas::ScenePointerDown(scene, {540, 960});
    // The cover has no button, yet its image keeps the press from the canvas below.
    EXPECT_FALSE(Canvas::ScenePointerUp(scene, {540, 960}));
    cover.SetActive(false);
    Canvas::ScenePointerDown(scene, {540, 960});
    EXPECT_TRUE(Canvas::ScenePointerUp(scene, {540, 960}));
    EXPECT_EQ(clicks, std::vector<std::string>{"game button"});
}

}  // namespace
}  // namespace Vostrel
