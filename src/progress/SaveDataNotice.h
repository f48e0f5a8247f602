#pragma once

#include "framework/PopUp.h"

namespace Vostrel {

class GameDataManager;
class LocalizationText;

// Asks the player, after a saved record could not be read, whether to start over. Until they
// agree nothing is saved, so the kept-aside record can still be brought back (a later build,
// a cloud copy). It lives on the cross-scene overlay, so the question survives the move from
// the title into the menu, and it covers the screen until it is answered.
class StartNewRecordsPopUp : public PopUp {
public:
    static constexpr const char* AskKey = "SaveDataStartNewAsk";
    // The question when the record is from a newer version of the game: it is not damaged and
    // stays where it is; starting anew keeps it aside first.
    static constexpr const char* NewerAskKey = "SaveDataNewerAsk";
    static constexpr const char* StartNewKey = "SaveDataStartNew";
    static constexpr const char* NotNowKey = "SaveDataNotNow";
    // Message-line keys for the outcome.
    static constexpr const char* StartedKey = "SaveDataStartedNew";
    static constexpr const char* WriteFailedKey = "SaveDataWriteFailed";

    StartNewRecordsPopUp();

    // Asks about a record from a newer version rather than a damaged one.
    void AskAboutNewerRecord(bool newer);

    LocalizationText* Question = nullptr;
    UINode* StartNewButton = nullptr;
    UINode* NotNowButton = nullptr;

    // Starts the new records (GameDataManager::StartNewRecords) and closes; when they cannot
    // be written the player is told and the question stays.
    void Button_StartNew();
    // Goes on without saving; the question comes again at the next start.
    void Button_NotNow();
};

// Start-up: tells the player on the message line what loading found ("SaveDataUnreadable" or
// "SaveDataRecovered"), once, and for an unreadable record opens the start-over question on
// the cross-scene overlay. The program's start-up calls it once the overlay with its message
// line exists. Returns the question when it was opened.
StartNewRecordsPopUp* ShowSaveDataNotice();

}  // namespace Vostrel
