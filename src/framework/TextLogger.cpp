/*
 * Builds one hidden band with a localized text and reuses it for every message. Message finds the
 * overlay's logger and passes the key to SetLog, which shows the band and starts a fade whose
 * completion hides it again.
 */
#include "framework/TextLogger.h"

#include <utility>

#include "framework/LocalizationText.h"
#include "framework/SingleTonCanvas.h"
#include "platform/Log.h"
#include "platform/UiTween.h"

namespace Vostrel {

TextLogger::TextLogger(std::string name) : UINode(std::move(name), RectTransform::Stretch()) {
    // A band across the lower part of the screen. It never takes a press: the player must be
    // able to tap through a message.
    line_ = &AddNode("Line", RectTransform::Fixed({1000.0f, 120.0f}, {0.0f, 360.0f}, {0.5f, 0.0f}));
    Image& band = line_->AddImage();
    band.Color = Color(0.0f, 0.0f, 0.0f, 0.7f);
    band.RaycastTarget = false;
    CanvasGroup& group = line_->AddCanvasGroup();
    group.BlocksRaycasts = false;
    group.Interactable = false;
    text_ = &line_->AddChild<LocalizationText>("Text", RectTransform::Stretch(16.0f));
    text_->Tex = text_->GetText();
    text_->Tex->FontSize = 44.0f;
    line_->SetActive(false);
}

void TextLogger::SetLog(std::string_view key) {
    line_->SetActive(true);
    // Stopped before the opacity is reset; otherwise a fade left from the previous message would
    // go on lowering the opacity and could hide the new message early.
    fade_.Kill();
    line_->GetCanvasGroup()->Alpha = 1.0f;
    _LocalizationTexExtension::SetTex(*text_, key);
    UINode* line = line_;
    fade_ = TweenAlpha(*line_, 0.0f, kFadeSeconds);
    // Switches the line off, not just transparent, which is why SetLog activates it each time.
    fade_.OnComplete([line] { line->SetActive(false); });
}

void TextLogger::Message(std::string_view key) {
    SingleTonCanvas* canvas = SingleTonCanvas::Instance();
    if (canvas == nullptr || canvas->TexLogger == nullptr) {
        Log::Info("Message: " + std::string(key));
        return;
    }
    canvas->TexLogger->SetLog(key);
}

}  // namespace Vostrel
