/*
 * Checks what the player is told, and asked, after the basic record loaded whole, came back from a
 * copy or could not be read. A test stages a load result in the in-memory library, builds a
 * GameDataManager on it, enters the title scene and calls ShowSaveDataNotice, which returns a
 * pop-up only for an unreadable record. The order counts: the result must be staged before the
 * manager is built, and the scene entered before the notice, because the scene's builder adds the
 * canvas that holds the logger.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/LocalizationText.h"
#include "framework/SingleTonCanvas.h"
#include "framework/TextLogger.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/MemorySaveLibrary.h"
#include "progress/GameDataManager.h"
#include "progress/SaveDataNotice.h"
#include "shell/ShellWorld.h"

namespace Vostrel {
namespace {

// A whole record of an earlier session, as the library holds it.
std::string GoodRecord(MemorySaveLibrary& saves) {
    MemoryPreferences preferences;
    { GameDataManager earlier(saves, preferences); }
    // at() throws when the earlier session left no record, so a broken setup ends the test instead
    // of handing on an empty text.
    return saves.Records().at(GameDataManager::BAISCDATAKEY);
}

class SaveDataNoticeTest : public ::testing::Test {
protected:
    SaveDataNoticeTest() {
        world.builders["Title"] = [](GameObject& root) { root.AddChild<SingleTonCanvas>(); };
    }
    // Starts on a basic record that loads with `status` (a whole one by default); `body` is
    // what the library hands over.
    void Start(SaveLoadStatus status, std::string body = {}) {
        // Must come before SetNextLoadResult: GoodRecord starts a manager of its own on the same
        // library, and that one has to load undisturbed.
        const std::string good = GoodRecord(saves);
        saves.SetNextLoadResult(GameDataManager::BAISCDATAKEY,
                                {status, body.empty() ? good : body, "damaged"});
        data = std::make_unique<GameDataManager>(saves, preferences);
        world.Enter("Title");
    }
    std::string Line() const {
        return SingleTonCanvas::Instance()->TexLogger->LineText().ShownKey();
    }

    LogCapture quiet;
    MemorySaveLibrary saves;
    MemoryPreferences preferences;
    // Declared after the library and the preferences it is built on, so it is destroyed before
    // them.
    std::unique_ptr<GameDataManager> data;
    Testing::ShellWorld world;
};

TEST(SaveDataNotice, WhatLoadingFoundIsToldOnceAndOnlyAnUnreadableRecordAsks) {
    struct Case {
        const char* name;
        SaveLoadStatus status;
        std::string body;  // empty: a whole record
        std::string line;  // empty: the line stays hidden
        bool asks;
    };
    // An empty body is swapped for the whole record, so the third case has intact text and asks on
    // the status alone. The fourth is the reverse: the library reports Loaded, but the text is no
    // record, and the outcome is the same.
    const Case cases[] = {
        {"a whole record", SaveLoadStatus::Loaded, "", "", false},
        {"recovered from a copy", SaveLoadStatus::RecoveredFromPrevious, "", "SaveDataRecovered",
         false},
        {"damaged beyond every copy", SaveLoadStatus::Unreadable, "", "SaveDataUnreadable", true},
        {"a text this build cannot read", SaveLoadStatus::Loaded, "not a record",
         "SaveDataUnreadable", true},
    };
    LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::ShellWorld world;
        world.builders["Title"] = [](GameObject& root) { root.AddChild<SingleTonCanvas>(); };
        MemorySaveLibrary saves;
        MemoryPreferences preferences;
        const std::string good = GoodRecord(saves);
        saves.SetNextLoadResult(GameDataManager::BAISCDATAKEY,
                                {c.status, c.body.empty() ? good : c.body, "damaged"});
        GameDataManager data(saves, preferences);
        world.Enter("Title");

        StartNewRecordsPopUp* question = ShowSaveDataNotice();
        EXPECT_EQ(question != nullptr, c.asks);
        TextLogger& logger = *SingleTonCanvas::Instance()->TexLogger;
        EXPECT_EQ(logger.Line().ActiveSelf(), !c.line.empty());
        if (!c.line.empty()) {
            EXPECT_EQ(logger.LineText().ShownKey(), c.line);
        }
        // In the two cases that ask, the question is still open and unanswered here, and the
        // second call returns null all the same.
        EXPECT_EQ(ShowSaveDataNotice(), nullptr) << "told once";
    }
}

TEST_F(SaveDataNoticeTest, StartingOverWritesTheNewRecordAndClosesTheQuestion) {
    Start(SaveLoadStatus::Unreadable);
    StartNewRecordsPopUp* question = ShowSaveDataNotice();
    ASSERT_NE(question, nullptr);
    world.Enter("Main");
    EXPECT_TRUE(question->ActiveInHierarchy()) << "the question survives the move to the menu";
    EXPECT_FALSE(data->SaveBasicData()) << "held back while unanswered";

    question->StartNewButton->GetButton()->Click();
    EXPECT_FALSE(data->HasUnreadableRecord());
    EXPECT_TRUE(data->SaveBasicData());
    EXPECT_FALSE(question->ActiveSelf());
    EXPECT_EQ(Line(), StartNewRecordsPopUp::StartedKey);
}

TEST_F(SaveDataNoticeTest, NotNowKeepsTheRecordHeldBack) {
    Start(SaveLoadStatus::Unreadable);
    StartNewRecordsPopUp* question = ShowSaveDataNotice();
    ASSERT_NE(question, nullptr);
    question->NotNowButton->GetButton()->Click();
    EXPECT_FALSE(question->ActiveSelf());
    // Closing the pop-up this way settles nothing: the record still counts as unreadable, and that
    // is what keeps the save below refused.
    EXPECT_TRUE(data->HasUnreadableRecord());
    EXPECT_FALSE(data->SaveBasicData());
}

TEST_F(SaveDataNoticeTest, AFailedWriteKeepsTheQuestionOpenAndSaysSo) {
    // The unreadable text must be kept aside before anything replaces it; that write fails.
    Start(SaveLoadStatus::Loaded, "not a record");
    StartNewRecordsPopUp* question = ShowSaveDataNotice();
    ASSERT_NE(question, nullptr);
    // Set only after Start, so that loading ran with working writes and the failure hits the
    // answer alone. The pop-up stays open, so the same question can be answered again below.
    saves.SetWriteError("disk full");
    question->Button_StartNew();
    EXPECT_TRUE(question->ActiveSelf());
    EXPECT_EQ(Line(), StartNewRecordsPopUp::WriteFailedKey);
    saves.SetWriteError("");
    question->Button_StartNew();
    EXPECT_FALSE(data->HasUnreadableRecord());
    EXPECT_FALSE(question->ActiveSelf());
}

}  // namespace
}  // namespace Vostrel
