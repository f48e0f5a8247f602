#pragma once

#include <optional>
#include <string>

#include "framework/PopUp.h"
#include "platform/SavedGames.h"

namespace Vostrel {

class LocalizationText;
class MainElement_Game;
class Main_UpPanel;

// The cloud slot (MAINPOPUPTYPE CLOUD): the whole saved game copied to the game services' slot
// "MySavedGame" (three times in a rolling day) and back onto the device. The slot's summary is
// shown before anything is loaded, and the load asks once more. Every provider error is told
// in an alert; a copy that does not read, or comes from a newer version, leaves the device's
// record untouched.
class CloudPopUp : public PopUp {
public:
    static constexpr const char* savedname = "MySavedGame";
    static constexpr const char* AlertTitle = "Alert";

    CloudPopUp();

    std::optional<SavedGameMetadata> mySavedGame;
    UINode* SureToLoadObj = nullptr;
    UINode* SureToLoadObjSaveTex = nullptr;
    UINode* SavedGameDataLocalTex = nullptr;
    UINode* SavingObj = nullptr;
    UINode* LoadingObj = nullptr;
    UINode* LoadingBtn = nullptr;
    UINode* SaveBtn = nullptr;
    UINode* OnedaySaveTimeTex = nullptr;
    UINode* OnedaySaveLimit_RefreshTimeTex = nullptr;
    // Refreshed after a load.
    MainElement_Game* _GamePane = nullptr;
    Main_UpPanel* _UpPanel = nullptr;

    void Button_Save();
    void Button_Load();
    void SureToLoad_Load();
    void SureToLoad_Back();
    void Button_Open();
    void Button_Back();
    bool OnBackKey() override;

    // The summary of a slot's copy ("SaveText"), or empty when it does not read.
    static std::string Summary(const SavedGameMetadata& slot, const std::string& bytes);
    // The daily allowance's two lines.
    void RefreshLimit();

protected:
    void AfterSet() override;
    void BeforeUnSet() override;
    void Update(float deltaTime) override;

private:
    // Opens the slot and reads it into the summary (step 2 of opening).
    void RefreshSummary();
    void ReadSavedGame(ISavedGameClient::ReadCallback callback);
    void OnSummaryRead(const std::string& error, const std::string& bytes);
    void OnLoadRead(const std::string& error, const std::string& bytes);
    void Write(const std::string& bytes);
    void SetSummary(const std::string& text);

    std::string summary_;
    float limitTimer_ = 0.0f;
};

}  // namespace Vostrel
