#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameServices.h"
#include "platform/Routine.h"
#include "platform/SavedGames.h"
#include "platform/UiCanvas.h"
#include "shell/services/LocalGameServicesStore.h"

namespace Vostrel {

class LocalizationText;

// How the local provider behaves.
struct LocalGameServicesSettings {
    // Where the records live (the data paths' services directory).
    std::filesystem::path ServicesDir;
    // Who signs in; the records are kept per player.
    std::string PlayerId = "local-player";
    // Real seconds a sign-in takes.
    float SignInSeconds = 1.0f;
    // Every sign-in fails, as when the player cancels or has no account.
    bool FailSignIn = false;
    // The names the provider knows; reports to any other are refused, as a provider refuses an
    // identifier missing from its configuration. Empty lists take the game's own names.
    std::vector<std::string> Leaderboards;
    std::vector<std::string> Achievements;
};

// A game-services provider of our own that needs no network or account: sign-in succeeds
// after a short delay (or fails, by a setting), and each player's leaderboard scores and
// unlocked achievements are kept in a file of the services directory, where they can be
// listed (LocalGameServicesStore::Describe). Its screens are a plain overlay listing them.
//
// It is a canvas drawn above the game; the program puts it among the process-wide objects and
// registers it as Services::Get().gameServices. The sign-in waits in real time.
class LocalGameServices : public Canvas, public IGameServicesProvider, public ISavedGameClient {
public:
    static constexpr int kSortingOrder = 1900;
    static constexpr const char* SignInFailedMessage = "Sign-in failed";
    static constexpr const char* NotSignedInMessage = "Not signed in";
    static constexpr const char* InterruptedMessage = "Sign-in interrupted";

    // Texts of the overlay.
    static constexpr const char* LeaderboardsTitleKey = "GameServicesLeaderboards";
    static constexpr const char* AchievementsTitleKey = "GameServicesAchievements";
    static constexpr const char* NoScoreKey = "GameServicesNoScore";
    static constexpr const char* LockedKey = "GameServicesLocked";
    static constexpr const char* UnlockedKey = "GameServicesUnlocked";
    static constexpr const char* CloseKey = "GameServicesClose";
    static constexpr const char* SlotsTitleKey = "GameServicesSlots";
    static constexpr const char* NoSlotKey = "GameServicesNoSlot";
    // "Leaderboard_<name>" and "Achievement_<name>" name each entry.
    static std::string LeaderboardNameKey(std::string_view leaderboard);
    static std::string AchievementNameKey(std::string_view achievement);

    explicit LocalGameServices(LocalGameServicesSettings settings);

    LocalGameServicesSettings Settings;

    // IGameServicesProvider
    void Authenticate(Callback done) override;
    bool IsAuthenticated() const override { return signedIn_; }
    bool IsAuthenticating() const override { return signingIn_; }
    std::string PlayerId() const override;
    void ReportScore(std::string_view leaderboard, std::int64_t score, Callback done) override;
    void UnlockAchievement(std::string_view achievement, Callback done) override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;

    // ISavedGameClient: the slots of the signed-in player, in files of the services directory.
    // Refused while not signed in.
    void OpenWithAutomaticConflictResolution(std::string_view name, OpenCallback done) override;
    void ReadBinaryData(const SavedGameMetadata& slot, ReadCallback done) override;
    void CommitUpdate(const SavedGameMetadata& slot, std::string_view bytes,
                      WriteCallback done) override;
    // Lists the player's slots and when each was written; nothing is chosen (the callback
    // hears "not chosen" when the list is closed).
    void ShowSelectSavedGameUI(std::string_view title, int maxSlots, bool allowCreate,
                               bool allowDelete, SelectCallback done) override;

    // Forgets the sign-in (the next Authenticate signs in again).
    void SignOut();

    const LocalGameServicesStore& Store() const { return store_; }
    // The signed-in player's record as last read or written.
    const LocalPlayerRecord& Record() const { return record_; }

    bool IsShowing() const;
    UINode& Screen() { return *screen_; }
    UINode& CloseButton() { return *close_; }
    const std::string& ListText() const;
    void CloseScreen();

protected:
    // A sign-in in flight cannot finish while switched off: it fails here.
    void OnDisable() override;

private:
    Routine CoSignIn();
    void FinishSignIn(bool success, const std::string& error);
    bool Knows(const std::vector<std::string>& names, std::string_view name) const;
    struct Row {
        std::string name;
        std::string value;
        bool bright = false;  // a score or an unlocked achievement
    };
    void ShowList(const char* titleKey, const std::vector<Row>& rows);
    SavedGameMetadata Metadata(const LocalSavedSlot& slot, bool exists) const;

    LocalGameServicesStore store_;
    LocalPlayerRecord record_;
    std::vector<std::string> leaderboards_;
    std::vector<std::string> achievements_;
    std::vector<Callback> waiting_;
    std::string playerId_;
    bool signedIn_ = false;
    bool signingIn_ = false;
    RoutineHandle signIn_;

    UINode* screen_ = nullptr;
    LocalizationText* title_ = nullptr;
    UINode* list_ = nullptr;
    std::vector<UINode*> rows_;
    std::string listText_;
    UINode* close_ = nullptr;
    SelectCallback selecting_;
};

}  // namespace Vostrel
