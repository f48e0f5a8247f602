#include "combat/InGameLogger.h"

#include "platform/UiTween.h"
#include "shell/LocalizingManagement.h"

namespace Vostrel {

InGameLogger::InGameLogger()
    : SceneInstance(std::string("InGameLogger"),
                    RectTransform::Fixed({1000, 200}, {0, 420}, {0.5f, 0.5f})) {
    _CanvasGroup = &AddCanvasGroup();
    _CanvasGroup->Alpha = 0.0f;
    _CanvasGroup->BlocksRaycasts = false;
    _NameTex = &AddNode("NameTex", RectTransform::Fixed({1000, 90}, {0, 45}));
    _NameTex->AddText().FontSize = 60.0f;
    _IntroduceTex = &AddNode("IntroduceTex", RectTransform::Fixed({1000, 80}, {0, -50}));
    _IntroduceTex->AddText().FontSize = 40.0f;
}

void InGameLogger::Set(const std::string& Name, const std::string& Introduce, float Time) {
    Request(Notice{Name, Introduce, false}, Time);
}

void InGameLogger::SetText(const std::string& nameText, const std::string& introduceText,
                           float Time) {
    Request(Notice{nameText, introduceText, true}, Time);
}

void InGameLogger::Request(Notice notice, float time) {
    if (Activing) {
        LeftInGameLogger.push_back(std::move(notice));
        return;
    }
    Show(notice, time);
}

void InGameLogger::Show(const Notice& notice, float time) {
    Activing = true;
    _CanvasGroup->Alpha = 1.0f;
    auto text = [&](const std::string& value) {
        if (notice.localized || value.empty()) {
            return value;
        }
        return LocalizingManagement::GetLocalizingTex(value);
    };
    _NameTex->GetText()->Value = text(notice.Name);
    _IntroduceTex->GetText()->Value = text(notice.Introduce);
    fade_.Kill();
    if (ActiveInHierarchy()) {
        fade_ = TweenAlpha(*this, 0.0f, time).OnComplete([this] { Finished(); });
    } else {
        // A strip that is not on screen cannot fade; the notice is done at once.
        _CanvasGroup->Alpha = 0.0f;
        Finished();
    }
}

void InGameLogger::Finished() {
    Activing = false;
    if (!LeftInGameLogger.empty()) {
        Notice next = std::move(LeftInGameLogger.front());
        LeftInGameLogger.pop_front();
        Show(next, kQueuedSeconds);
    }
}

}  // namespace Vostrel
