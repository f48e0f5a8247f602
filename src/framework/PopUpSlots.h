#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "framework/PopUp.h"
#include "framework/PopUpManagement.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Vostrel {

// A scene's pop-ups kept one slot per type value First..Last of T, filled by the scene. Each
// scene's manager says what to log when a pop-up is asked for that is not there.
template <class T, int First, int Last>
class PopUpSlots : public PopUpManagement<T> {
public:
    static constexpr int kFirstType = First;
    static constexpr int kLastType = Last;

    // Puts `popUp` in the slot of `type` (null empties it). Types outside First..Last are
    // refused.
    bool AssignPopUp(T type, PopUp* popUp) {
        const int index = static_cast<int>(type);
        if (index < kFirstType || index > kLastType) {
            return false;
        }
        slots_[static_cast<std::size_t>(index)] = popUp;
        return true;
    }

    // The pop-up of `type`; none for a type outside First..Last; an empty slot (or a pop-up
    // that is gone) logs the manager's missing-pop-up line and yields none.
    PopUp* GetPopUp(T type) override {
        const int index = static_cast<int>(type);
        if (index < kFirstType || index > kLastType) {
            return nullptr;
        }
        PopUp* popUp = slots_[static_cast<std::size_t>(index)].Get();
        if (popUp == nullptr) {
            Log::Error(missingLog_);
        }
        return popUp;
    }

protected:
    // `missingLog` must outlive the manager (a string literal).
    PopUpSlots(std::string name, const char* missingLog)
        : PopUpManagement<T>(std::move(name)), missingLog_(missingLog) {}

private:
    const char* missingLog_;
    std::array<ObjectHandle<PopUp>, Last + 1> slots_;
};

}  // namespace Vostrel
