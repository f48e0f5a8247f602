#include "shell/title/TitleScene.h"

#include <string>

#include "framework/LocalizationText.h"
#include "framework/SceneManagement.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "platform/UiCanvas.h"
#include "shell/title/TitleManager.h"
#include "shell/title/Title_KrAgreePopUp.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

constexpr float kCell = 180.0f;  // a cube of the backdrop, in canvas units

// Rows of dug dirt under the hero, with the hole he stands in, and the darkness above.
void BuildBackdrop(UINode& root) {
    UINode& ground = root.AddNode("Ground", RectTransform::Stretch());
    const Color dirt(0.80f, 0.62f, 0.44f, 1.0f);
    // The ground under the title, a row a line: d dirt, . dug out, and the finds in their
    // holes (g gold, c chest, s slime, b bat). The hero stands in the shaft on the top row.
    static constexpr const char* kGround[3] = {"ddd.ddd", "dgdddsd", "ddcdbdd"};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 7; ++col) {
            const Vector2 at{(static_cast<float>(col) - 3.0f) * kCell,
                             TitleManager::kHeroRestY - static_cast<float>(row) * kCell};
            const char cell = kGround[row][col];
            if (cell == 'd') {
                const int variant = (row * 7 + col * 3) % 4;
                MenuParts::Picture(ground, "Dirt", {kCell, kCell}, at,
                                   "cube_dirt_" + std::to_string(variant), dirt);
                continue;
            }
            const char* find = cell == 'g'   ? "cube_gold_middle"
                               : cell == 'c' ? "cube_chest"
                               : cell == 's' ? "enemy_slime"
                               : cell == 'b' ? "enemy_bat"
                                             : nullptr;
            if (find != nullptr) {
                MenuParts::Picture(ground, "Find", {kCell, kCell}, at, find);
            }
        }
    }
    // The darkness hangs over the top of the screen.
    UINode& dark = root.AddNode(
        "Darkness", RectTransform::Fixed({1080.0f, 180.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}));
    dark.SetPivot({0.5f, 1.0f});
    dark.AddImage().Sprite = "darker_fill";
    dark.GetImage()->RaycastTarget = false;
    UINode& edge = root.AddNode(
        "DarknessEdge", RectTransform::Fixed({1080.0f, 120.0f}, {0.0f, -170.0f}, {0.5f, 1.0f}));
    edge.SetPivot({0.5f, 1.0f});
    edge.AddImage().Sprite = "darker_edge";
    edge.GetImage()->RaycastTarget = false;
}

}  // namespace

TitleManager& BuildTitleScene(GameObject& sceneRoot) {
    // A window taller or wider than the title shows the title's own colour around it.
    Camera& camera = sceneRoot.AddChild<Camera>("TitleCamera");
    camera.SetProjection(Projection::Orthographic);
    camera.SetBackgroundColor(MenuParts::kBackground);

    Canvas& canvas = sceneRoot.AddChild<Canvas>("TitleCanvas");
    UINode& background = canvas.AddNode("Background", RectTransform::Stretch());
    background.AddImage().Color = MenuParts::kBackground;

    TitleManager& title = canvas.AddChild<TitleManager>();
    UINode& root = canvas.AddNode("TitleRoot", RectTransform::Stretch());
    title.TitleRoot = &root;
    BuildBackdrop(root);

    title.Hero = &MenuParts::Picture(root, "Hero", {kCell, kCell}, {0.0f, TitleManager::kHeroRestY},
                                     "costume_0");

    UINode& logo = root.AddNode(
        "Logo", RectTransform::Fixed({1000.0f, 420.0f}, {0.0f, TitleManager::kLogoRestY}));
    MenuParts::Plain(logo, "Name", {1000.0f, 240.0f}, {0.0f, 60.0f}, 190.0f, "CUBEDIVE",
                     TextAlignment::MiddleCenter, MenuParts::kGold);
    MenuParts::Label(logo, "Tagline", {960.0f, 120.0f}, {-0.0f, -120.0f}, 52.0f, "Title_Tagline");
    title.Logo = &logo;

    UINode& loading =
        root.AddNode("Loading", RectTransform::Fixed({760.0f, 200.0f}, {0.0f, -60.0f}));
    MenuParts::Picture(loading, "BarFrame", {720.0f, 72.0f}, {0.0f, 30.0f}, "ui_bar_frame");
    UINode& fill =
        MenuParts::Picture(loading, "BarFill", {684.0f, 40.0f}, {0.0f, 30.0f}, "ui_bar_exp");
    fill.GetImage()->Fill = FillMethod::Horizontal;
    fill.GetImage()->FillAmount = 0.0f;
    title.LoadingBarFill = &fill;
    title.LoadingTex =
        &MenuParts::Plain(loading, "Percent", {400.0f, 80.0f}, {0.0f, -50.0f}, 48.0f, "0%");
    title.LoadingGroup = &loading;

    const IDevice* device = Services::Get().device;
    const std::string version = device != nullptr ? device->ApplicationVersion() : "";
    MenuParts::Plain(root, "Version", {600.0f, 60.0f}, {0.0f, -330.0f}, 34.0f, "Ver " + version,
                     TextAlignment::MiddleCenter, MenuParts::kDimText);

    // The cover that darkens the title as it leaves.
    UINode& cover = canvas.AddNode("Cover", RectTransform::Stretch());
    Image& dark = cover.AddImage();
    dark.Color = Color::Black();
    dark.RaycastTarget = false;
    cover.AddCanvasGroup().Alpha = 0.0f;
    title.Cover = &cover;

    title._KrAgreePopUp = &canvas.AddChild<Title_KrAgreePopUp>();

    Animator& animator = canvas.AddChild<Animator>("TitleAnimator");
    // The title waits in its first pose until the start plays it.
    animator.AddState("TitleIdle", 1.0f, true);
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
