#pragma once

#include <gtest/gtest.h>

#include "progress/GameDataManager.h"
#include "shell/AppHarness.h"
#include "shell/menu/Main_PopUpManagement.h"

namespace Vostrel::Testing {

// The menu of the shipped game, reached past the tutorial and settled for a second: what the
// tests of its panes and pop-ups start from. A fixture's own SetUp calls this one first and
// stops when it failed.
class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(game.app, nullptr) << game.error;
        ASSERT_TRUE(game.RunUntilScene("Main", 6.0f));
        game.Run(1.0f);
        data = GameDataManager::Instance();
        popUps = Main_PopUpManagement::Instance();
        ASSERT_NE(data, nullptr);
        ASSERT_NE(popUps, nullptr);
    }

    AppHarness game{AppHarness::PastTutorial};
    GameDataManager* data = nullptr;
    Main_PopUpManagement* popUps = nullptr;
};

}  // namespace Vostrel::Testing
