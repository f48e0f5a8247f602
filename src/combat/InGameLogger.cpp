/*
 * Shows one notice at a time on a fading strip and keeps the others in a first-in, first-out
 * queue. The public setters build a Notice and pass it to Request, which shows it or queues it
 * depending on Activing. Show fills the two text lines and starts the fade; the end of the fade
 * calls Finished, which frees the strip and shows the next notice.
 */
#include "combat/InGameLogger.h"

#include "framework/LocalizationText.h"
#include "platform/UiTween.h"

namespace Vostrel {

namespace {
// Centred at -42 and 130 high, the ordinary second line spans from 23 down to -107, just below the
// name's bottom edge at 30.
constexpr float kLineHeight = 130.0f;
constexpr float kLineY = -42.0f;
// The name line ends here; a prepared text hangs down from it.
constexpr float kNameBottom = 30.0f;
constexpr float kPreparedHeight = 220.0f;
}  // namespace

InGameLogger::InGameLogger()
    : SceneInstance(std::string("InGameLogger"),
                    // Under the combo, above the character's head on every screen: the
                    // character stands above the middle, and a taller screen only moves it
                    // further from the top.
                    RectTransform::Fixed({1000, 220}, {0, -440}, {0.5f, 1.0f})) {
    _CanvasGroup = &AddCanvasGroup();
    _CanvasGroup->Alpha = 0.0f;
    _CanvasGroup->BlocksRaycasts = false;
    _NameTex = &AddChild<LocalizationText>("NameTex", RectTransform::Fixed({1000, 80}, {0, 70}));
    _NameTex->GetText()->FontSize = 60.0f;
    _IntroduceTex = &AddChild<LocalizationText>(
        "IntroduceTex", RectTransform::Fixed({1000, kLineHeight}, {0, kLineY}));
    _IntroduceTex->GetText()->FontSize = 40.0f;
}

const std::string& InGameLogger::ShownName() const {
    return _NameTex->GetText()->Value;
}

const std::string& InGameLogger::ShownIntroduce() const {
    return _IntroduceTex->GetText()->Value;
}

void InGameLogger::Set(const std::string& Name, const std::string& Introduce, float Time) {
    Request(Notice{Name, {}, Introduce, {}}, Time);
}

void InGameLogger::Set(const std::string& Name, std::vector<Util::FormatArg> NameArgs,
                       const std::string& Introduce, float Time) {
    Request(Notice{Name, std::move(NameArgs), Introduce, {}}, Time);
}

void InGameLogger::SetPrepared(const std::string& Name, std::vector<Util::FormatArg> NameArgs,
                               std::string IntroduceText, float Time) {
    Request(Notice{Name, std::move(NameArgs), {}, std::move(IntroduceText)}, Time);
}

// A queued notice loses its own time: it later lasts kQueuedSeconds, whatever the caller asked
// for.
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
    _LocalizationTexExtension::SetTex(*_NameTex, notice.Name,
                                      std::span<const Util::FormatArg>(notice.NameArgs));
    // Both branches set size, position, font size and alignment, because the same node serves both
    // kinds of notice and would otherwise keep the previous layout.
    if (notice.IntroduceText.empty()) {
        _IntroduceTex->SetSizeDelta({1000, kLineHeight});
        _IntroduceTex->SetAnchoredPosition({0, kLineY});
        _IntroduceTex->GetText()->FontSize = 40.0f;
        _IntroduceTex->GetText()->Alignment = TextAlignment::MiddleCenter;
        _LocalizationTexExtension::SetTex(*_IntroduceTex, notice.Introduce);
    } else {
        // Several lines hang down from under the name.
        _IntroduceTex->SetSizeDelta({1000, kPreparedHeight});
        // The position is the box's centre: 30 - 220 / 2 = -80 puts its top edge at 30.
        _IntroduceTex->SetAnchoredPosition({0, kNameBottom - kPreparedHeight / 2});
        _IntroduceTex->GetText()->FontSize = 32.0f;
        _IntroduceTex->GetText()->Alignment = TextAlignment::UpperCenter;
        _LocalizationTexExtension::SetTex(*_IntroduceTex, kPreparedTextKey,
                                          Util::FormatArg(notice.IntroduceText));
    }
    fade_.Kill();
    if (ActiveInHierarchy()) {
        fade_ = TweenAlpha(*this, 0.0f, time).OnComplete([this] { Finished(); });
    } else {
        // A strip that is not on screen cannot fade; the notice is done at once.
        _CanvasGroup->Alpha = 0.0f;
        // Finished may call Show again, so while the strip is hidden one call drains the whole
        // queue through nested calls.
        Finished();
    }
}

void InGameLogger::Finished() {
    Activing = false;
    if (!LeftInGameLogger.empty()) {
        // Moved out before the pop, since Show takes a reference and the popped element is
        // destroyed.
        Notice next = std::move(LeftInGameLogger.front());
        LeftInGameLogger.pop_front();
        Show(next, kQueuedSeconds);
    }
}

}  // namespace Vostrel
