#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/PopUp.h"
#include "framework/SingleInstance.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Vostrel {

// The pop-up manager of a scene, over its pop-up type T (GAMEPOPUPTYPE in the run,
// MAINPOPUPTYPE in the menu). Several pop-ups may be open at once; OpenedPopUpList keeps their
// types in the order they were opened. The manager lives with its scene, so the list is empty
// in the next one.
template <class T>
class PopUpManagement : public SceneInstance<PopUpManagement<T>> {
public:
    explicit PopUpManagement(std::string name = "PopUpManagement")
        : SceneInstance<PopUpManagement<T>>(std::move(name)) {}

    // The open pop-ups' types, oldest first.
    std::vector<T> OpenedPopUpList;

    // The only way to open or close a pop-up: an open one closes (when its CanClose holds,
    // else nothing happens), any other opens. The list changes after the pop-up's SetPopUp,
    // so its hooks see the list as it was: a closing pop-up that opens the next one leaves
    // the next one on the list. A type with no pop-up behind it does nothing further.
    void DynamicPopUp(T type) {
        PopUp* popUp = GetPopUp(type);
        if (popUp == nullptr) {
            return;
        }
        if (std::find(toggling_.begin(), toggling_.end(), type) != toggling_.end()) {
            // A hook toggling its own pop-up again would recurse without end.
            Log::Warning("PopUp toggled again while it is being toggled; ignored.");
            return;
        }
        toggling_.push_back(type);
        const auto open = std::find(OpenedPopUpList.begin(), OpenedPopUpList.end(), type);
        if (open != OpenedPopUpList.end()) {
            if (popUp->CanClose) {
                popUp->SetPopUp(false);
                const auto at = std::find(OpenedPopUpList.begin(), OpenedPopUpList.end(), type);
                if (at != OpenedPopUpList.end()) {
                    OpenedPopUpList.erase(at);
                }
            }
        } else {
            popUp->SetPopUp(true);
            OpenedPopUpList.push_back(type);
        }
        toggling_.erase(std::find(toggling_.begin(), toggling_.end(), type));
    }

    // Toggles the most recently opened pop-up still open (the back key).
    void CloseLastPopUp() {
        if (!OpenedPopUpList.empty()) {
            DynamicPopUp(OpenedPopUpList.back());
        }
    }

    int OpenPopUpNumber() const { return static_cast<int>(OpenedPopUpList.size()); }

    // Whether that pop-up's window is shown now.
    bool PopUpIsOpened(T type) {
        PopUp* popUp = GetPopUp(type);
        return popUp != nullptr && popUp->ActiveSelf();
    }

    // The pop-up of a type, or null.
    virtual PopUp* GetPopUp(T type) = 0;

private:
    std::vector<T> toggling_;
};

}  // namespace Vostrel
