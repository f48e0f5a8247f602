#pragma once

#include <string>

#include "platform/Tween.h"
#include "platform/UiNode.h"

namespace Vostrel {

// How a pop-up appears when it opens.
enum class POPUPSETEFFECTTYPE : int {
    NORMAL = 0,
    ALPHA = 1,
    SCALE = 2,
    PINGPONGSCALE = 3,
    ALPHAANDSCALE = 4,
    ALPHAANDPINGPONGSCALE = 5,
};

// The base of every pop-up window. Opening and closing go through SetPopUp, normally called by
// the scene's pop-up manager (DynamicPopUp), which keeps the list of open pop-ups. A pop-up
// is built (in C++) under its scene's canvas, switched off until first opened.
class PopUp : public UINode {
public:
    explicit PopUp(std::string name = "PopUp");
    PopUp(std::string name, const RectTransform& rect);

    // How the pop-up is shown (authored).
    POPUPSETEFFECTTYPE SetType = POPUPSETEFFECTTYPE::NORMAL;
    // The opacity holder of the window, found or added when the pop-up is first enabled.
    CanvasGroup* _CanvasGroup = nullptr;
    // Whether the manager's toggle may close it (reward reveals hold it open).
    bool CanClose = true;
    // Has been opened or closed at least once.
    bool IsSetted = false;
    // Carried for the windows that set them; nothing here reads them.
    bool CanInactive = false;
    bool IsActive = false;

    // Opens or closes the window:
    //  1. the first time ever, BeforeSet_OnlyFirst();
    //  2. BeforeSet() when opening, BeforeUnSet() when closing; marks IsSetted;
    //  3. shows or hides the window;
    //  4. opening as ALPHA, SCALE or ALPHAANDSCALE starts at opacity 0 and fades to 1 over
    //     0.1 s of game time; the other kinds show at once, and closing always hides at once;
    //  5. AfterSet() when opening, AfterUnSet() when closing.
    virtual void SetPopUp(bool open);

    // The back key while this is the newest window open: true when the window answered it
    // (its own back, no or decline); false leaves it to the scene, which closes it.
    virtual bool OnBackKey() { return false; }

    // The fade-in running now, if any.
    const Tween& ShowFade() const { return fade_; }

    static constexpr float kFadeInSeconds = 0.1f;

protected:
    virtual void BeforeSet_OnlyFirst() {}
    virtual void BeforeSet() {}
    virtual void AfterSet() {}
    virtual void BeforeUnSet() {}
    virtual void AfterUnSet() {}

    void OnEnable() override;

private:
    void FindCanvasGroup();

    Tween fade_;
};

}  // namespace Vostrel
