/*
 * Tests the game pane of the menu: where the dungeon cards lie, what they say while locked and
 * once open, the relics they promise, the start of a run and the icons of the items in use. The
 * pane draws from GameDataManager, but a change made there directly shows only after Refresh, so
 * the tests change the data, refresh and then look. Cards are looked up anew by dungeon index
 * after a refresh instead of being kept, because the pane reuses them from a pool.
 */
#include <gtest/gtest.h>

#include "board/DungeonData.h"
#include "framework/LocalizationText.h"
#include "items/RelicContainer.h"
#include "progress/GameDataManager.h"
#include "run/GameManager.h"
#include "run/GeneralManager.h"
#include "shell/AppHarness.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/MapSelectElement.h"

namespace Vostrel {
namespace {

using Testing::AppHarness;

class GamePane : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(game.app, nullptr) << game.error;
        ASSERT_TRUE(game.RunUntilScene("Main", 6.0f));
        game.Run(1.0f);
        pane = MainManager::Instance()->GamePane();
        ASSERT_NE(pane, nullptr);
    }
    // Goes by Index among the active cards, so neither the order of the pool nor a card out of use
    // can mislead a test. On a miss the test is marked as failed but goes on with the first card,
    // since a reference must be returned; the pool must therefore not be empty.
    MapSelectElement& Card(int index) {
        for (MapSelectElement* card : pane->MapSelectElements) {
            if (card->ActiveSelf() && card->Index() == index) {
                return *card;
            }
        }
        ADD_FAILURE() << "no card for dungeon " << index;
        return *pane->MapSelectElements.front();
    }

    // GoogleTest builds a new fixture for each test, so every test gets its own game and no
    // progress leaks from one to the next.
    AppHarness game{AppHarness::PastTutorial};
    MainElement_Game* pane = nullptr;
};

TEST_F(GamePane, EveryDungeonHasACardInTheGridOfItsPage) {
    ASSERT_EQ(pane->MapSelectElements.size(), 8u);
    // A page holds four cards, two by two, and the next page repeats it 720 further right: card 4
    // lies at -150 + 720 = 570 and card 5 at 150 + 720 = 870.
    const Vector2 expected[8] = {{-150, 170}, {150, 170}, {-150, -300}, {150, -300},
                                 {570, 170},  {870, 170}, {570, -300},  {870, -300}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(MainElement_Game::CardPosition(i).x, expected[i].x) << i;
        EXPECT_EQ(MainElement_Game::CardPosition(i).y, expected[i].y) << i;
        EXPECT_EQ(Card(i).AnchoredPosition().x, expected[i].x) << i;
    }
    // Refreshing takes the pooled cards again rather than making new ones.
    pane->Refresh();
    EXPECT_EQ(pane->MapSelectElements.size(), 8u);
}

TEST_F(GamePane, TheFirstDungeonIsOpenWithItsBestFloorAndTheOthersSayHowToUnlockThem) {
    MapSelectElement& first = Card(0);
    EXPECT_FALSE(first.IsLocked());
    EXPECT_FALSE(first.LockImg->ActiveSelf());
    EXPECT_TRUE(first.GetButton()->Interactable);
    EXPECT_EQ(first.BestFloorTex->GetText()->Value, "0F");
    EXPECT_EQ(first.NameTex->Tex->Value, "1.Dark Cave");

    MapSelectElement& second = Card(1);
    EXPECT_TRUE(second.IsLocked());
    EXPECT_TRUE(second.LockImg->ActiveSelf());
    EXPECT_FALSE(second.GetButton()->Interactable);
    EXPECT_FALSE(second.BestFloorTex->ActiveSelf());
    // Only the number is looked for, so the sentence around it may change without breaking the
    // test.
    EXPECT_NE(second.HowToUnlockTex->Tex->Value.find("1000"), std::string::npos)
        << second.HowToUnlockTex->Tex->Value;

    // A best floor past the unlock value opens the next dungeon, with the floor in thousands.
    GameDataManager::Instance()->GameFinished(DUNGEONTYPE::FIRSTDUNGEON_DARKCAVE, 1234);
    // 1234 is past the 1000 that the second card asked for, and the cards take up the new record
    // only on this call.
    pane->Refresh();
    EXPECT_EQ(Card(0).BestFloorTex->GetText()->Value, "1,234F");
    EXPECT_FALSE(Card(1).IsLocked());
}

TEST_F(GamePane, ACardsRelicTextGoesOnceItsOwnConditionIsMet) {
    const RelicContainer* relics = RelicContainer::Instance();
    ASSERT_NE(relics, nullptr);
    ASSERT_FALSE(relics->AchieveWithRelic.empty());
    MapSelectElement& first = Card(0);
    ASSERT_TRUE(first.RelicUnlockTex->ActiveSelf());
    const std::size_t pictures = relics->AchieveWithRelic[0].RelicScriptableObjects.size();
    int shown = 0;
    for (UINode* image : first.RelicUnlockImages) {
        // Counts only the visible pictures, so a card that left spare ones showing beyond its own
        // relics would fail.
        shown += image->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(static_cast<std::size_t>(shown), pictures);

    const AchieveWithVl& condition = relics->AchieveWithRelic[0]._AchieveWithVl;
    // The next step meets the condition by finishing one run at exactly its Value, which works
    // only for a condition about a single dungeon's floor.
    ASSERT_EQ(condition._AchieveType, ACHIEVETYPEE::DUNGEONONEFLOOR);
    GameDataManager::Instance()->GameFinished(DUNGEONTYPE::FIRSTDUNGEON_DARKCAVE, condition.Value);
    pane->Refresh();
    EXPECT_FALSE(Card(0).RelicUnlockTex->ActiveSelf());
    for (UINode* image : Card(0).RelicUnlockImages) {
        EXPECT_FALSE(image->ActiveSelf());
    }
}

TEST_F(GamePane, PressingAnOpenCardStartsARunThere) {
    pane->Button_Go();
    game.Run(1.0f);
    Card(0).GetButton()->Click();
    // The press does not have to start the run within the same frame, so up to three seconds are
    // allowed.
    ASSERT_TRUE(game.RunUntil([&] { return game.app->InRun(); }, 3.0f));
    EXPECT_EQ(GeneralManager::Instance()->Dungeonindex, 0);
    EXPECT_EQ(GameDataManager::Instance()->GameData._StatisticsData.WholePlayingNumber, 1);
}

TEST_F(GamePane, TheGameItemsShownAreTheOnesOwnedAndSwitchedOn) {
    for (UINode* icon : pane->_GameItemObjAr) {
        EXPECT_FALSE(icon->ActiveSelf());
    }
    // An item counts as switched on from the moment it is given, so the icon appears without a
    // toggle. After the toggle the two items are still owned, yet the icon goes.
    GameDataManager::Instance()->GetGameItem(GAMEITEME::TELEPORT, 2);
    pane->Refresh();
    EXPECT_TRUE(pane->_GameItemObjAr[static_cast<int>(GAMEITEME::TELEPORT)]->ActiveSelf());
    GameDataManager::Instance()->GameItemToggle(GAMEITEME::TELEPORT);
    pane->Refresh();
    EXPECT_FALSE(pane->_GameItemObjAr[static_cast<int>(GAMEITEME::TELEPORT)]->ActiveSelf());
    // The two literals are joined while compiling, so the macro must expand to a quoted string.
    EXPECT_EQ(pane->_VersionTex->GetText()->Value, "Ver" CUBEDIVE_VERSION);
}

}  // namespace
}  // namespace Vostrel
