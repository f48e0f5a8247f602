#include "framework/PopUp.h"

#include <utility>

#include "platform/UiTween.h"

namespace Vostrel {

// Every window answers the keys: the arrows move between its buttons while it is on top.
PopUp::PopUp(std::string name) : UINode(std::move(name), RectTransform::Stretch()) {
    FocusScope = true;
}

PopUp::PopUp(std::string name, const RectTransform& rect) : UINode(std::move(name), rect) {
    FocusScope = true;
}

void PopUp::FindCanvasGroup() {
    if (_CanvasGroup == nullptr) {
        _CanvasGroup = &AddCanvasGroup();
    }
}

void PopUp::OnEnable() {
    FindCanvasGroup();
}

void PopUp::SetPopUp(bool open) {
    if (!IsSetted) {
        BeforeSet_OnlyFirst();
    }
    if (open) {
        BeforeSet();
    } else {
        BeforeUnSet();
    }
    IsSetted = true;

    // A fade still running from an earlier opening must not finish over this change.
    fade_.Kill();
    SetActive(open);
    if (open) {
        switch (SetType) {
            case POPUPSETEFFECTTYPE::ALPHA:
            case POPUPSETEFFECTTYPE::SCALE:
            case POPUPSETEFFECTTYPE::ALPHAANDSCALE:
                FindCanvasGroup();
                _CanvasGroup->Alpha = 0.0f;
                fade_ = TweenAlpha(*this, 1.0f, kFadeInSeconds);
                break;
            case POPUPSETEFFECTTYPE::NORMAL:
            case POPUPSETEFFECTTYPE::PINGPONGSCALE:
            case POPUPSETEFFECTTYPE::ALPHAANDPINGPONGSCALE:
                break;
        }
        AfterSet();
    } else {
        AfterUnSet();
    }
}

}  // namespace Vostrel
