/*
 * Checks the one-line message overlay: a key is turned into text, shown at full opacity and faded
 * out over three seconds. When no overlay exists, the key is written to the log instead.
 */
#include <gtest/gtest.h>

#include "framework/LocalizationText.h"
#include "framework/SingleTonCanvas.h"
#include "framework/TextLogger.h"
#include "platform/Log.h"
#include "shell/ShellWorld.h"

namespace Vostrel {
namespace {

TEST(TextLogger, AMessageShowsForThreeSecondsAndANewOneRestartsTheFade) {
    Testing::ShellWorld world;
    world.builders["Main"] = [](GameObject& root) { root.AddChild<SingleTonCanvas>(); };
    world.Enter("Main");
    TextLogger& logger = *SingleTonCanvas::Instance()->TexLogger;
    UINode& line = logger.Line();
    EXPECT_FALSE(line.ActiveSelf());

    TextLogger::Message("DiaisLack");
    EXPECT_TRUE(line.ActiveSelf());
    EXPECT_EQ(line.GetCanvasGroup()->Alpha, 1.0f);
    EXPECT_EQ(logger.LineText().Tex->Value, "Not enough Dia");
    world.Run(2.0f);
    // Kept as a reference value for the same moment in the second message's fade.
    const float faded = line.GetCanvasGroup()->Alpha;
    EXPECT_GT(faded, 0.0f);
    EXPECT_LT(faded, 1.0f);

    logger.SetLog("SaveComplete");
    EXPECT_EQ(line.GetCanvasGroup()->Alpha, 1.0f);
    EXPECT_EQ(logger.LineText().Tex->Value, "Saved");
    world.Run(2.0f);
    EXPECT_TRUE(line.ActiveSelf()) << "the second message has its own 3 s";
    // Four seconds have passed since the first message but two since the second. An equal alpha
    // shows that the fade started over; the first one would have hidden the line by now.
    EXPECT_FLOAT_EQ(line.GetCanvasGroup()->Alpha, faded);
    world.Run(1.0f);
    EXPECT_FALSE(line.ActiveSelf());
    EXPECT_EQ(line.GetCanvasGroup()->Alpha, 0.0f);
}

TEST(TextLogger, WithoutTheOverlayTheKeyGoesToTheDebugLog) {
    Testing::ShellWorld world;
    world.Enter("Main");
    LogCapture log;
    TextLogger::Message("NeedNetworkConnection");
    // The key is logged as it is, not its translated text.
    EXPECT_EQ(log.Count("Message: NeedNetworkConnection"), 1);
}

}  // namespace
}  // namespace Vostrel
