/*
 * Builds the title scene's tree of nodes and hands it to the TitleManager, which is returned. The
 * backdrop, hero, logo, loading bar, cover, consent pop-up and animator are created in turn, and
 * the manager's pointers are set to those it has to drive. Nothing moves or loads here: the bar
 * starts empty, the cover transparent and the animator in its idle state. Registration gives the
 * scene manager a builder to call with a scene root.
 */
#include "shell/TitleScene.h"

#include <string>

#include "platform/Animator.h"
#include "platform/Services.h"
#include "platform/Device.h"
#include "platform/UiCanvas.h"
#include "shell/LocalizationText.h"
#include "shell/MenuParts.h"
#include "shell/SceneManagement.h"
#include "shell/TitleManager.h"
#include "shell/Title_KrAgreePopUp.h"

namespace Vostrel {

namespace {

constexpr float kCell = 180.0f;  // a cube of the backdrop, in canvas units

// Rows of dug dirt under the hero, with the hole he stands in, and the darkness above.
void BuildBackdrop(UINode& root) {
    UINode& ground = root.AddNode("Ground", RectTransform::Stretch());
    const Color dirt(0.80f, 0.62f, 0.44f, 1.0f);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 6; ++col) {
            // Six columns centred on x = 0: column 0 lies at -450 and column 5 at 450, which with
            // cells of 180 spans 1080 units. Rows go down from -600, so row 3 lies at -1140.
            const float x = (static_cast<float>(col) - 2.5f) * kCell;
            const float y = -600.0f - static_cast<float>(row) * kCell;
            // The hero's shaft: the middle column is dug on the top row.
            if (row == 0 && (col == 2 || col == 3)) {
                continue;
            }
            // Picks one of four dirt sprites by position, so the pattern is the same at every
            // build. Row 1, column 2 gives (7 + 6) % 4 = 1, hence "cube_dirt_1".
            const int variant = (row * 7 + col * 3) % 4;
            MenuParts::Picture(ground, "Dirt", {kCell, kCell}, {x, y},
                               "cube_dirt_" + std::to_string(variant), dirt);
        }
    }
    // These three sit on the centres of grid cells: gold in column 0 of row 1, the chest in column
    // 4 of row 2, the slime in column 5 of row 1. At 0.8 of a cell they leave the dirt visible
    // around them, and they must follow if the grid formula changes.
    MenuParts::Picture(ground, "Gold", {kCell * 0.8f, kCell * 0.8f}, {-2.5f * kCell, -780.0f},
                       "cube_gold_middle");
    MenuParts::Picture(ground, "Chest", {kCell * 0.8f, kCell * 0.8f}, {1.5f * kCell, -960.0f},
                       "cube_chest");
    MenuParts::Picture(ground, "Slime", {kCell * 0.8f, kCell * 0.8f}, {2.5f * kCell, -780.0f},
                       "enemy_slime");
    // The darkness hangs over the top of the screen.
    UINode& dark = root.AddNode("Darkness", RectTransform::Fixed({1080.0f, 260.0f},
                                                                 {0.0f, 0.0f}, {0.5f, 1.0f}));
    // Anchor and pivot are both at the top middle, so the node hangs down from the screen's upper
    // edge whatever the height.
    dark.SetPivot({0.5f, 1.0f});
    dark.AddImage().Sprite = "darker_fill";
    dark.GetImage()->RaycastTarget = false;
    // The edge starts 250 units down while the dark fill is 260 high, so the two overlap by 10
    // units and leave no gap.
    UINode& edge = root.AddNode(
        "DarknessEdge", RectTransform::Fixed({1080.0f, 120.0f}, {0.0f, -250.0f}, {0.5f, 1.0f}));
    edge.SetPivot({0.5f, 1.0f});
    edge.AddImage().Sprite = "darker_edge";
    edge.GetImage()->RaycastTarget = false;
}

}  // namespace

TitleManager& BuildTitleScene(GameObject& sceneRoot) {
    Canvas& canvas = sceneRoot.AddChild<Canvas>("TitleCanvas");
    UINode& background = canvas.AddNode("Background", RectTransform::Stretch());
    background.AddImage().Color = MenuParts::kBackground;

    TitleManager& title = canvas.AddChild<TitleManager>();
    UINode& root = canvas.AddNode("TitleRoot", RectTransform::Stretch());
    title.TitleRoot = &root;
    BuildBackdrop(root);

    title.Hero = &MenuParts::Picture(root, "Hero", {kCell, kCell}, {0.0f, -430.0f}, "costume_0");

    UINode& logo = root.AddNode("Logo", RectTransform::Fixed({1000.0f, 420.0f}, {0.0f, 520.0f}));
    MenuParts::Plain(logo, "Name", {1000.0f, 240.0f}, {0.0f, 60.0f}, 190.0f, "CUBEDIVE",
                     TextAlignment::MiddleCenter, MenuParts::kGold);
    MenuParts::Label(logo, "Tagline", {960.0f, 120.0f}, {-0.0f, -120.0f}, 52.0f, "Title_Tagline");
    title.Logo = &logo;

    UINode& loading =
        root.AddNode("Loading", RectTransform::Fixed({760.0f, 200.0f}, {0.0f, -60.0f}));
    MenuParts::Picture(loading, "BarFrame", {720.0f, 72.0f}, {0.0f, 30.0f}, "ui_bar_frame");
    UINode& fill =
        MenuParts::Picture(loading, "BarFill", {684.0f, 40.0f}, {0.0f, 30.0f}, "ui_bar_exp");
    // The bar is shown by cutting the picture horizontally: FillAmount 0 hides it all, and the
    // manager reaches it through LoadingBarFill.
    fill.GetImage()->Fill = FillMethod::Horizontal;
    fill.GetImage()->FillAmount = 0.0f;
    title.LoadingBarFill = &fill;
    title.LoadingTex = &MenuParts::Plain(loading, "Percent", {400.0f, 80.0f}, {0.0f, -50.0f},
                                         48.0f, "0%");
    title.LoadingGroup = &loading;

    const IDevice* device = Services::Get().device;
    const std::string version = device != nullptr ? device->ApplicationVersion() : "";
    MenuParts::Plain(root, "Version", {600.0f, 60.0f}, {0.0f, -900.0f}, 34.0f, "Ver " + version,
                     TextAlignment::MiddleCenter, MenuParts::kDimText);

    // The cover that darkens the title as it leaves.
    UINode& cover = canvas.AddNode("Cover", RectTransform::Stretch());
    Image& dark = cover.AddImage();
    dark.Color = Color::Black();
    // The cover stretches over the whole canvas, so as a raycast target it would take the taps
    // meant for what lies below, even while transparent.
    dark.RaycastTarget = false;
    cover.AddCanvasGroup().Alpha = 0.0f;
    title.Cover = &cover;

    title._KrAgreePopUp = &canvas.AddChild<Title_KrAgreePopUp>();

    Animator& animator = canvas.AddChild<Animator>("TitleAnimator");
    // The title waits in its first pose until the start plays it.
    animator.AddState("TitleIdle", 1.0f, true);
    // Names and lengths come from TitleManager's own constants, so the states registered here stay
    // in step with those the manager refers to.
    animator.AddState(std::string(TitleManager::kTitleUpState), TitleManager::kTitleUpSeconds);
    animator.AddState(std::string(TitleManager::kTitleDownState), TitleManager::kTitleDownSeconds);
    title._Animator = &animator;
    return title;
}

void RegisterTitleScene(SceneManagement& scenes) {
    scenes.RegisterScene(std::string(kTitleSceneName),
                         [](GameObject& root) { BuildTitleScene(root); });
}

}  // namespace Vostrel
