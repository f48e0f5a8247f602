/*
 * Shows alerts one at a time in a window over a dimmed screen. ShowAlert puts each alert in a
 * queue and brings it up at once if the box is hidden; the OK button calls Dismiss, which moves on
 * to the next or hides the box. Whether the box node is active is the only record of an alert
 * being shown.
 */
#include "shell/services/LocalNativeAlert.h"

#include <tuple>
#include "framework/LocalizationFontAssetHelper.h"
#include "framework/LocalizationText.h"

#include "platform/Log.h"

namespace Vostrel {

namespace {

void SetText(UINode& node, const std::string& value) {
    Text& text = node.AddText();
    text.Value = value;
    // The messages come from the provider, in any language: the current language's font
    // draws them, and the bundled fonts cover every script the game shows.
    const FontAsset font = LocalizationFontAssetHelper::Get().GetFontAsset();
    // Looked up again for each alert, so a change of language reaches the next one shown.
    text.FontFile = font.file;
    text.FontFamily = font.family;
    text.FontRole = static_cast<int>(font.role);
}

}  // namespace

LocalNativeAlert::LocalNativeAlert() : Canvas("LocalNativeAlert", kSortingOrder) {
    box_ = &AddNode("AlertScreen", RectTransform::Stretch());
    box_->FocusScope = true;
    Image& dim = box_->AddImage();
    dim.Color = Color(0.0f, 0.0f, 0.0f, 0.55f);
    // The dim image covers the whole canvas and takes the presses that miss the window.
    dim.RaycastTarget = true;
    UINode& window = box_->AddNode("Window", RectTransform::Fixed({860.0f, 620.0f}));
    window.AddImage().Sprite = "ui_popup";
    window.GetImage()->RaycastTarget = true;
    titleTex_ = &window.AddNode("Title", RectTransform::Fixed({760.0f, 110.0f}, {0.0f, 210.0f}));
    titleTex_->AddText().FontSize = 58.0f;
    titleTex_->GetText()->Color = Color(1.0f, 0.86f, 0.35f, 1.0f);
    messageTex_ = &window.AddNode("Message", RectTransform::Fixed({760.0f, 260.0f}, {0.0f, 20.0f}));
    messageTex_->AddText().FontSize = 44.0f;
    ok_ = &window.AddNode("OkButton", RectTransform::Fixed({340.0f, 130.0f}, {0.0f, -210.0f}));
    ok_->AddImage().Sprite = "ui_button_grey";
    ok_->AddButton().AddListener([this] { Dismiss(); });
    ok_->AddChild<LocalizationText>("Label", RectTransform::Stretch(12.0f), OkKey)
        .GetText()
        ->FontSize = 54.0f;
    // Must start hidden: IsShowing reads this state, and with the box active the first alert would
    // wait in the queue behind an empty window.
    box_->SetActive(false);
}

void LocalNativeAlert::ShowAlert(std::string_view title, std::string_view message) {
    Log::Info("Alert: " + std::string(title) + ": " + std::string(message));
    queue_.emplace_back(std::string(title), std::string(message));
    if (!IsShowing()) {
        ShowFront();
    }
}

// Takes the shown alert out of the queue, so Waiting does not count it. With A and B raised in
// turn, A is shown and Waiting is 1; the first Dismiss shows B, the second hides the box.
void LocalNativeAlert::ShowFront() {
    if (queue_.empty()) {
        box_->SetActive(false);
        return;
    }
    // Moved out before pop_front, which destroys the element.
    std::tie(title_, message_) = std::move(queue_.front());
    queue_.pop_front();
    SetText(*titleTex_, title_);
    SetText(*messageTex_, message_);
    box_->SetActive(true);
}

bool LocalNativeAlert::IsShowing() const {
    return box_->ActiveSelf();
}

void LocalNativeAlert::Dismiss() {
    if (!IsShowing()) {
        return;
    }
    ShowFront();
}

}  // namespace Vostrel
