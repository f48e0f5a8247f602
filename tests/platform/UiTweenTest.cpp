/*
 * Runs the UI and sprite tweens on a scene's game clock, checks the properties they drive, and
 * covers nodes that lack the part a tween needs.
 */
#include <gtest/gtest.h>

#include "platform/GameClock.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiTween.h"

namespace Vostrel {
namespace {

TEST(UiTweens, DriveTheirPartsInGameTimeAndSkipPartsThatAreGone) {
    GameClock clock;
    Scene scene("ui", clock);
    UINode& node = scene.Add<UINode>("node", RectTransform::Fixed({100, 100}));
    node.AddImage().FillAmount = 0.0f;
    TweenAlpha(node, 0.0f, 0.2f).SetEase(Ease::Linear);
    TweenFillAmount(node, 1.0f, 0.2f).SetEase(Ease::Linear);
    TweenAnchoredPosition(node, {200, 0}, 0.2f).SetEase(Ease::Linear);
    ASSERT_NE(node.GetCanvasGroup(), nullptr) << "the group alpha adds its group";

    // At half speed a 0.2 s tick is 0.1 s of game time, half of each tween: alpha 1 to 0.5, fill 0
    // to 0.5, x 0 to 100.
    clock.SetTimeScale(0.5f);
    scene.Tick(0.2f);
    EXPECT_FLOAT_EQ(node.GetCanvasGroup()->Alpha, 0.5f);
    EXPECT_FLOAT_EQ(node.GetImage()->FillAmount, 0.5f);
    EXPECT_FLOAT_EQ(node.AnchoredPosition().x, 100.0f);

    node.RemoveImage();
    scene.Tick(0.2f);  // the fill tween finds no image and leaves it be
    EXPECT_FLOAT_EQ(node.GetCanvasGroup()->Alpha, 0.0f);

    LogCapture log;
    // The node has no text, so the tween is dead from the start and one line is logged.
    EXPECT_FALSE(TweenTextColor(node, Color::Black(), 1.0f).IsActive());
    EXPECT_EQ(log.Lines().size(), 1u);

    auto& sprite = scene.Add<SpriteRenderer>("sprite", "cube_dirt");
    TweenSpriteAlpha(sprite, 0.0f, 0.1f);
    // Back to full speed, so the 0.1 s tick covers the whole sprite tween.
    clock.SetTimeScale(1.0f);
    scene.Tick(0.1f);
    EXPECT_FALSE(sprite.IsDrawn()) << "a fully transparent sprite is not drawn";
}

}  // namespace
}  // namespace Vostrel
