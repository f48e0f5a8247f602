/*
 * Writes the game to a saved-game slot, shows a summary of what the slot holds, and loads it back
 * after a confirmation. Each operation is a chain of callbacks: open the slot, keep its handle in
 * mySavedGame, then read or commit through that handle. Callbacks that touch the window hold an
 * ObjectHandle and give up when it no longer resolves. A finished commit and a successful load
 * both end in RefreshSummary, which reads the slot again and decides whether loading is offered.
 * Saves are rationed by PreventMultipleSave, whose count is used up before the slot is opened.
 */
#include "shell/menu/CloudPopUp.h"

#include "framework/LocalizationText.h"
#include "framework/LocalizingManagement.h"
#include "framework/TextLogger.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralUtil.h"
#include "progress/PreventMultipleSave.h"
#include "progress/SaveRecordJson.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/menu/Main_UpPanel.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

// Fetched again for each step, also inside callbacks, and can be null on a platform without the
// service, so callers test the result.
ISavedGameClient* Slots() {
    return Services::Get().savedGames;
}

void Alert(const std::string& title, const std::string& message) {
    if (INativeAlert* alerts = Services::Get().alerts) {
        alerts->ShowAlert(title, message);
    } else {
        // Without an alert box the message goes to the log, so a failure still leaves a trace.
        Log::Warning("Alert (no alert box): " + title + ": " + message);
    }
}

// A busy line: a dimmed bar over the window's buttons with what is going on.
UINode& Busy(UINode& panel, const std::string& name, const std::string& key) {
    UINode& busy = MenuParts::Panel(panel, name, {560.0f, 100.0f}, {0.0f, -150.0f});
    MenuParts::Label(busy, "Label", {520.0f, 80.0f}, {0.0f, 2.0f}, 32.0f, key,
                     TextAlignment::MiddleCenter, MenuParts::kGold);
    // Starts hidden; the save and load steps switch it on and off around their requests.
    busy.SetActive(false);
    return busy;
}

}  // namespace

CloudPopUp::CloudPopUp() : PopUp("CloudPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {660.0f, 940.0f}, "Cloud_Title");
    MenuParts::Picture(panel, "CloudIcon", {110.0f, 110.0f}, {0.0f, 330.0f}, "icon_cloud");
    // What the slot holds: the summary read from it.
    UINode& summary = MenuParts::Panel(panel, "Summary", {580.0f, 260.0f}, {0.0f, 140.0f});
    SavedGameDataLocalTex = &MenuParts::Plain(summary, "SavedGameDataLocalTex", {540.0f, 230.0f},
                                              {0.0f, 0.0f}, 30.0f, "", TextAlignment::MiddleLeft);

    SaveBtn = &MenuParts::Button(
        panel, "SaveButton", {270.0f, 100.0f}, {-145.0f, -60.0f}, MenuParts::kGoldButton,
        [this] { Button_Save(); }, "Cloud_Save", 34.0f);
    LoadingBtn = &MenuParts::Button(
        panel, "LoadButton", {270.0f, 100.0f}, {145.0f, -60.0f}, MenuParts::kBlueButton,
        [this] { Button_Load(); }, "Cloud_Load", 34.0f);
    SavingObj = &Busy(panel, "SavingObj", "Cloud_Saving");
    LoadingObj = &Busy(panel, "LoadingObj", "Cloud_Loading");

    // The daily allowance: saves left and the time until it is full again.
    OnedaySaveTimeTex =
        &MenuParts::Plain(panel, "OnedaySaveTimeTex", {580.0f, 48.0f}, {0.0f, -240.0f}, 28.0f, "");
    OnedaySaveLimit_RefreshTimeTex =
        &MenuParts::Plain(panel, "OnedaySaveLimit_RefreshTimeTex", {580.0f, 48.0f}, {0.0f, -290.0f},
                          26.0f, "", TextAlignment::MiddleCenter, MenuParts::kDimText);

    MenuParts::Button(
        panel, "OpenButton", {270.0f, 84.0f}, {-145.0f, -385.0f}, MenuParts::kGreyButton,
        [this] { Button_Open(); }, "Cloud_Slots", 30.0f);
    MenuParts::Button(
        panel, "BackButton", {270.0f, 84.0f}, {145.0f, -385.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 30.0f);

    // The question before a load, over the window: the slot's summary once more.
    SureToLoadObj = &AddNode("SureToLoadObj", RectTransform::Stretch());
    SureToLoadObj->FocusScope = true;
    SureToLoadObj->AddImage().Color = Color(0.0f, 0.0f, 0.0f, 0.6f);
    // The dark layer takes the touches itself, so the buttons of the window behind the question
    // cannot be pressed through it.
    SureToLoadObj->GetImage()->RaycastTarget = true;
    UINode& ask = MenuParts::Panel(*SureToLoadObj, "Panel", {620.0f, 640.0f}, {0.0f, 0.0f},
                                   MenuParts::kWindow);
    MenuParts::Label(ask, "Question", {560.0f, 110.0f}, {0.0f, 220.0f}, 34.0f, "Cloud_SureToLoad",
                     TextAlignment::MiddleCenter, MenuParts::kGold);
    SureToLoadObjSaveTex = &MenuParts::Plain(ask, "SureToLoadObjSaveTex", {540.0f, 230.0f},
                                             {0.0f, 30.0f}, 28.0f, "", TextAlignment::MiddleLeft);
    MenuParts::Button(
        ask, "LoadButton", {240.0f, 96.0f}, {-135.0f, -220.0f}, MenuParts::kRedButton,
        [this] { SureToLoad_Load(); }, "Cloud_Load", 34.0f);
    // The keys start on keeping the device's progress.
    MenuParts::Button(
        ask, "BackButton", {240.0f, 96.0f}, {135.0f, -220.0f}, MenuParts::kGreyButton,
        [this] { SureToLoad_Back(); }, "Common_Back", 34.0f)
        .GetButton()
        ->FocusFirst = true;
    SureToLoadObj->SetActive(false);
    SetActive(false);
}

bool CloudPopUp::OnBackKey() {
    // While the question is up, the back key answers it with no and counts as handled. Otherwise
    // false leaves the key to the caller.
    if (SureToLoadObj->ActiveSelf()) {
        SureToLoad_Back();
        return true;
    }
    return false;
}

void CloudPopUp::AfterSet() {
    SureToLoadObj->SetActive(false);
    SavingObj->SetActive(false);
    LoadingObj->SetActive(false);
    // Also empties summary_, so text from the previous opening cannot pass the check in
    // Button_Load.
    SetSummary({});
    // Load stays hidden until OnSummaryRead has parsed the slot's content.
    LoadingBtn->SetActive(false);
    limitTimer_ = 0.0f;
    // Drawn at once, since Update would first let a second go by.
    RefreshLimit();
    // 1. Open the slot and keep its handle; 2. read it into the summary.
    if (ISavedGameClient* slots = Slots()) {
        // RefreshSummary opens the same slot itself, so it does not depend on this request
        // finishing first. An error here leaves mySavedGame as it was.
        slots->OpenWithAutomaticConflictResolution(
            savedname, [self = ObjectHandle<CloudPopUp>(this)](const std::string& error,
                                                               SavedGameMetadata slot) {
                if (CloudPopUp* popUp = self.Get(); popUp != nullptr && error.empty()) {
                    popUp->mySavedGame = std::move(slot);
                }
            });
    }
    RefreshSummary();
}

void CloudPopUp::BeforeUnSet() {
    SureToLoadObj->SetActive(false);
}

void CloudPopUp::Update(float deltaTime) {
    // Time spent hidden does not count towards the next refresh.
    if (!ActiveInHierarchy()) {
        return;
    }
    limitTimer_ += deltaTime;
    if (limitTimer_ >= 1.0f) {
        // The part beyond one second is dropped. That merely shifts the redraw, because the
        // remaining time is read from PreventMultipleSave and not counted here.
        limitTimer_ = 0.0f;
        RefreshLimit();
    }
}

void CloudPopUp::RefreshLimit() {
    const PreventMultipleSave* guard = PreventMultipleSave::Instance();
    // Without the guard the window shows no saves left, which agrees with Button_Save refusing in
    // that case.
    const int left = guard != nullptr ? guard->OnedaySaveTimeLeft : 0;
    const int refresh = guard != nullptr ? guard->OnedaySaveTime_RefreshTime : 0;
    MenuParts::Composed(*OnedaySaveTimeTex,
                        LocalizingManagement::GetLocalizingTex("Onedaysavetime", {left}));
    MenuParts::Composed(*OnedaySaveLimit_RefreshTimeTex,
                        LocalizingManagement::GetLocalizingTex(
                            "Onedaysaverefresh", {Util::GeneralUtil::IntToTimeString(refresh)}));
}

void CloudPopUp::SetSummary(const std::string& text) {
    // summary_ keeps the text as given while the label replaces an empty one with a notice.
    // Button_Load tests summary_, so that notice is not mistaken for a slot's content.
    summary_ = text;
    MenuParts::Composed(
        *SavedGameDataLocalTex,
        text.empty() ? LocalizingManagement::GetLocalizingTex("Cloud_Empty") : text);
}

std::string CloudPopUp::Summary(const SavedGameMetadata& slot, const std::string& bytes) {
    // Parsed into a throwaway GameData, so looking at a slot leaves the running game's progress
    // alone. Content that fails to parse gives an empty string, which OnSummaryRead treats as
    // unreadable.
    GameData copy;
    if (!ReadGameDataJson(bytes, savedname, copy).ok) {
        return {};
    }
    // The date comes from the slot's metadata, the amounts from the saved bytes; the last value is
    // the number of equipment entries.
    const LocalDateTime& at = slot.LastModifiedTimestamp;
    const std::string date = LocalizingManagement::GetLocalizingTex(
        "ModificationTime", {at.year, at.month, at.day, at.hour, at.minute, at.second});
    return LocalizingManagement::GetLocalizingTex(
        "SaveText", {date, Util::GeneralUtil::GoldString(copy._BasicData.Gold),
                     Util::GeneralUtil::GoldString(copy._BasicData.Dia),
                     static_cast<int>(copy._BasicData.EquipmentDataList.size())});
}

void CloudPopUp::RefreshSummary() {
    LoadingObj->SetActive(true);
    ISavedGameClient* slots = Slots();
    // Without a client there is nothing to wait for, so the busy line goes off again and no alert
    // appears.
    if (slots == nullptr) {
        LoadingObj->SetActive(false);
        return;
    }
    slots->OpenWithAutomaticConflictResolution(
        savedname,
        [self = ObjectHandle<CloudPopUp>(this)](const std::string& error, SavedGameMetadata slot) {
            CloudPopUp* popUp = self.Get();
            if (popUp == nullptr) {
                return;
            }
            // A failed open is not reported at this point. The earlier handle, if there is one, is
            // tried instead, and ReadSavedGame raises the alert when there is none.
            if (error.empty()) {
                popUp->mySavedGame = std::move(slot);
            }
            popUp->ReadSavedGame(
                [self](const std::string& readError, SavedGameMetadata read, std::string bytes) {
                    if (CloudPopUp* again = self.Get()) {
                        // Must come before OnSummaryRead, which dereferences mySavedGame for the
                        // date.
                        again->mySavedGame = read;
                        again->OnSummaryRead(readError, bytes);
                    }
                });
        });
}

void CloudPopUp::ReadSavedGame(ISavedGameClient::ReadCallback callback) {
    ISavedGameClient* slots = Slots();
    // Used for the summary and for the real load. When there is no slot or opening it fails, the
    // callback is never run, so this method turns off the busy line and alerts by itself.
    if (!mySavedGame || slots == nullptr) {
        LoadingObj->SetActive(false);
        Alert(AlertTitle, "Save Game is null");
        return;
    }
    // A handle that is still open is read directly; a closed one is first reopened by its file
    // name.
    if (mySavedGame->IsOpen) {
        slots->ReadBinaryData(*mySavedGame, std::move(callback));
        return;
    }
    slots->OpenWithAutomaticConflictResolution(
        mySavedGame->Filename,
        [self = ObjectHandle<CloudPopUp>(this), callback = std::move(callback)](
            const std::string& error, SavedGameMetadata slot) mutable {
            CloudPopUp* popUp = self.Get();
            if (popUp == nullptr) {
                return;
            }
            if (!error.empty()) {
                popUp->LoadingObj->SetActive(false);
                Alert(AlertTitle,
                      "Couldn't read saved game data because it's failed to open with error: " +
                          error);
                return;
            }
            // Copied rather than moved, because the read below still needs the slot.
            popUp->mySavedGame = slot;
            if (ISavedGameClient* again = Slots()) {
                again->ReadBinaryData(slot, std::move(callback));
            }
        });
}

void CloudPopUp::OnSummaryRead(const std::string& error, const std::string& bytes) {
    LoadingObj->SetActive(false);
    // A failed read leaves the summary and the Load button as they were.
    if (!error.empty()) {
        Alert(AlertTitle, "Saved game reading failed with error: " + error);
        return;
    }
    // A slot can exist without content. That is no read error, but there is nothing to load, so
    // the button goes away.
    if (bytes.empty()) {
        SetSummary({});
        LoadingBtn->SetActive(false);
        Alert(AlertTitle, "There is no save game!");
        return;
    }
    const std::string summary = Summary(*mySavedGame, bytes);
    if (summary.empty()) {
        // A slot that does not read is never offered for loading.
        SetSummary(LocalizingManagement::GetLocalizingTex("Cloud_Unreadable"));
        // Hiding the button is what prevents a load here: the notice is now non-empty text in
        // summary_, so the check in Button_Load alone would let it through.
        LoadingBtn->SetActive(false);
        return;
    }
    SetSummary(summary);
    LoadingBtn->SetActive(true);
}

void CloudPopUp::Button_Save() {
    SoundManager::Button();
    PreventMultipleSave* guard = PreventMultipleSave::Instance();
    // A missing guard counts as an exhausted allowance, so no save goes out uncounted.
    if (guard == nullptr || guard->OnedaySaveTimeLeft <= 0) {
        TextLogger::Message("Onedaysavetimeislimit");
        return;
    }
    // The save is used up here, even when the provider fails later.
    guard->CloudSave();
    // Shows the reduced count right away instead of at the next one-second tick.
    RefreshLimit();
    SavingObj->SetActive(true);
    GameDataManager* data = GameDataManager::Instance();
    ISavedGameClient* slots = Slots();
    if (data == nullptr || slots == nullptr) {
        SavingObj->SetActive(false);
        Alert(AlertTitle, "Save Game is Null.");
        return;
    }
    // The progress is captured now, before the slot opens; anything earned while waiting is not
    // part of this save. The lambda holds its own copy, since it may run after this function has
    // returned.
    const std::string bytes = data->CloudSlotText();
    slots->OpenWithAutomaticConflictResolution(
        savedname, [self = ObjectHandle<CloudPopUp>(this), bytes](const std::string& error,
                                                                  SavedGameMetadata slot) {
            CloudPopUp* popUp = self.Get();
            if (popUp == nullptr) {
                return;
            }
            // As with reading, a failed open keeps the earlier handle, and Write either uses that
            // or alerts when there is none.
            if (error.empty()) {
                popUp->mySavedGame = std::move(slot);
            }
            popUp->Write(bytes);
        });
}

void CloudPopUp::Write(const std::string& bytes) {
    ISavedGameClient* slots = Slots();
    if (!mySavedGame || slots == nullptr) {
        SavingObj->SetActive(false);
        Alert(AlertTitle, "Save Game is Null.");
        return;
    }
    // One completion handler for both ways of committing, through the handle at hand or through
    // one that is reopened first.
    auto written = [self = ObjectHandle<CloudPopUp>(this)](const std::string& error,
                                                           SavedGameMetadata slot) {
        CloudPopUp* popUp = self.Get();
        if (popUp == nullptr) {
            return;
        }
        Alert(AlertTitle,
              error.empty() ? "Save Game Success" : "Save game data failed with error: " + error);
        popUp->SavingObj->SetActive(false);
        // The handle is replaced only after a successful commit; a failed one keeps the handle
        // that was there before.
        if (error.empty()) {
            popUp->mySavedGame = std::move(slot);
            TextLogger::Message("SaveComplete");
        }
        // Runs after a failed commit as well, so the summary is read from the slot and not assumed
        // from what was sent.
        popUp->RefreshSummary();
    };
    if (mySavedGame->IsOpen) {
        slots->CommitUpdate(*mySavedGame, bytes, std::move(written));
        return;
    }
    slots->OpenWithAutomaticConflictResolution(
        mySavedGame->Filename,
        [self = ObjectHandle<CloudPopUp>(this), bytes, written = std::move(written)](
            const std::string& error, SavedGameMetadata slot) mutable {
            CloudPopUp* popUp = self.Get();
            if (popUp == nullptr) {
                return;
            }
            // The commit never starts on this path and the handler above does not run, so the busy
            // line has to be switched off here.
            if (!error.empty()) {
                popUp->SavingObj->SetActive(false);
                Alert(AlertTitle,
                      "Couldn't write saved game data because it's failed to open with error: " +
                          error);
                return;
            }
            popUp->mySavedGame = slot;
            if (ISavedGameClient* again = Slots()) {
                again->CommitUpdate(slot, bytes, std::move(written));
            }
        });
}

void CloudPopUp::Button_Load() {
    SoundManager::Button();
    // Loading only begins in SureToLoad_Load; this step shows the question, and only when a
    // summary text is there to go with it.
    if (summary_.empty()) {
        return;
    }
    MenuParts::Composed(*SureToLoadObjSaveTex, summary_);
    SureToLoadObj->SetActive(true);
}

void CloudPopUp::SureToLoad_Back() {
    SoundManager::Button();
    SureToLoadObj->SetActive(false);
}

void CloudPopUp::SureToLoad_Load() {
    SoundManager::Button();
    LoadingObj->SetActive(true);
    // The slot is read afresh instead of reusing the bytes behind the summary, so the load takes
    // what the slot holds now. The question stays up until OnLoadRead closes it.
    ReadSavedGame([self = ObjectHandle<CloudPopUp>(this)](
                      const std::string& error, SavedGameMetadata slot, std::string bytes) {
        if (CloudPopUp* popUp = self.Get()) {
            popUp->mySavedGame = std::move(slot);
            popUp->OnLoadRead(error, bytes);
        }
    });
}

void CloudPopUp::OnLoadRead(const std::string& error, const std::string& bytes) {
    LoadingObj->SetActive(false);
    // Closed before the result is looked at, so success, error and empty slot all return to the
    // window itself.
    SureToLoadObj->SetActive(false);
    if (!error.empty()) {
        Alert(AlertTitle, "Saved game reading failed with error: " + error);
        return;
    }
    // Empty bytes stop ahead of SetGameDataFromCloud, so the progress on the device is kept.
    if (bytes.empty()) {
        Alert(AlertTitle, "There is no save game!");
        TextLogger::Message("LoadComplete");
        return;
    }
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) {
        return;
    }
    // Read, checked and repaired before anything on the device changes.
    const GameDataManager::CloudLoadResult loaded = data->SetGameDataFromCloud(bytes);
    // A save that is refused as too new gets its own message, apart from a damaged one. Returning
    // here skips the refresh of the menu, which only a successful load needs.
    if (!loaded.ok) {
        Alert(AlertTitle, LocalizingManagement::GetLocalizingTex(loaded.newer ? "Cloud_Newer"
                                                                              : "Cloud_Damaged"));
        return;
    }
    Alert("Load Complete", mySavedGame ? mySavedGame->Filename : std::string(savedname));
    // These parts of the menu were drawn from the old progress and have to be set up again from
    // the loaded one. Either pointer may be null and is then skipped.
    if (_GamePane != nullptr) {
        _GamePane->Refresh();
    }
    if (_UpPanel != nullptr) {
        _UpPanel->SetUpUI();
    }
    TextLogger::Message("LoadComplete");
    RefreshSummary();
}

void CloudPopUp::Button_Open() {
    SoundManager::Button();
    if (ISavedGameClient* slots = Slots()) {
        // The choice is only logged: mySavedGame is untouched, and saving and loading go on using
        // savedname. The lambda does not refer to the window, so it needs no handle.
        slots->ShowSelectSavedGameUI(
            "Select Saved Game", 5, true, true, [](bool chosen, const SavedGameMetadata& slot) {
                Log::Info(chosen ? "Slot chosen: " + slot.Filename : std::string("No slot chosen"));
            });
    }
}

void CloudPopUp::Button_Back() {
    SoundManager::Button();
    // Nothing here cancels a running request. Its callback may still come in after closing and
    // works on the window as long as the handle resolves.
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::CLOUD);
}

}  // namespace Vostrel
