/*
 * Tells the player at start-up what loading the saved data found and, if a record could not be
 * read, asks whether to start new records. ShowSaveDataNotice takes the notice from the data
 * manager, puts it on the message line, then opens the question on the overlay. The answer goes
 * back to the manager: agreeing calls StartNewRecords, declining only closes the pop-up.
 */
#include "progress/SaveDataNotice.h"

#include <string>

#include "framework/LocalizationText.h"
#include "framework/SingleTonCanvas.h"
#include "framework/TextLogger.h"
#include "platform/Log.h"
#include "progress/GameDataManager.h"

namespace Vostrel {

namespace {

// Returns the button with no listener attached; the caller adds its own. The label takes its text
// by localization key.
UINode& AddTextButton(UINode& parent, const char* name, const char* key, Vector2 position) {
    UINode& button = parent.AddNode(name, RectTransform::Fixed({360.0f, 130.0f}, position));
    button.AddImage().Sprite = "Button_Default";
    button.AddButton();
    button.AddChild<LocalizationText>("Label", RectTransform::Stretch(10.0f), key)
        .GetText()
        ->FontSize = 44.0f;
    return button;
}

}  // namespace

StartNewRecordsPopUp::StartNewRecordsPopUp() : PopUp("StartNewRecordsPopUp") {
    SetType = POPUPSETEFFECTTYPE::ALPHA;
    Image& backdrop = AddImage();
    backdrop.Color = Color(0.0f, 0.0f, 0.0f, 0.8f);  // takes every press beneath it

    UINode& panel = AddNode("Panel", RectTransform::Fixed({920.0f, 720.0f}));
    panel.AddImage().Sprite = "PopUp_Panel";
    auto& question = panel.AddChild<LocalizationText>(
        "Question", RectTransform::Fixed({820.0f, 420.0f}, {0.0f, 110.0f}), AskKey);
    question.GetText()->FontSize = 44.0f;
    Question = &question;
    StartNewButton = &AddTextButton(panel, "StartNewButton", StartNewKey, {-200.0f, -240.0f});
    NotNowButton = &AddTextButton(panel, "NotNowButton", NotNowKey, {200.0f, -240.0f});
    StartNewButton->GetButton()->AddListener([this] { Button_StartNew(); });
    NotNowButton->GetButton()->AddListener([this] { Button_NotNow(); });
}

void StartNewRecordsPopUp::Button_StartNew() {
    GameDataManager* data = GameDataManager::Instance();
    // A missing manager is treated like a failed write. Both return before SetPopUp(false), so the
    // question stays open and the player can press again.
    if (data == nullptr || !data->StartNewRecords()) {
        TextLogger::Message(WriteFailedKey);
        return;
    }
    TextLogger::Message(StartedKey);
    SetPopUp(false);
}

void StartNewRecordsPopUp::AskAboutNewerRecord(bool newer) {
    _LocalizationTexExtension::SetTex(*Question, newer ? NewerAskKey : AskKey);
}

void StartNewRecordsPopUp::Button_NotNow() {
    SetPopUp(false);
}

StartNewRecordsPopUp* ShowSaveDataNotice() {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) {
        return nullptr;
    }
    // Taken first, since an empty notice ends the work here, before the record or the overlay is
    // looked at.
    const std::string notice = data->TakeLoadNotice();
    if (notice.empty()) {
        return nullptr;
    }
    TextLogger::Message(notice);
    if (!data->HasUnreadableRecord()) {
        return nullptr;
    }
    SingleTonCanvas* overlay = SingleTonCanvas::Instance();
    if (overlay == nullptr) {
        Log::Error("ShowSaveDataNotice: no overlay to ask the player on; saving stays held back");
        return nullptr;
    }
    // A question already on the overlay is used again, so a second call does not stack another one
    // over it.
    auto* question = overlay->FindObjectOfType<StartNewRecordsPopUp>(true);
    if (question == nullptr) {
        question = &overlay->AddChild<StartNewRecordsPopUp>();
        // Beneath the message line, so the line stays readable over the dimmed screen.
        question->SetAsFirstSibling();
    }
    // Set each time, for both answers, because a reused question may still show the text of the
    // other case.
    question->AskAboutNewerRecord(data->HeldRecordIsNewer());
    question->SetPopUp(true);
    return question;
}

}  // namespace Vostrel
