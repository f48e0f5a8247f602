#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "platform/SavedGames.h"
#include "platform/UiCanvas.h"

namespace Vostrel {

// The device's alert box, ours: a small window over everything with a title, a message and an
// "OK" button. Alerts that arrive while one is shown wait their turn. It is a canvas among the
// process-wide objects, registered as Services::Get().alerts.
class LocalNativeAlert : public Canvas, public INativeAlert {
public:
    static constexpr int kSortingOrder = 1950;
    static constexpr const char* OkKey = "Alert_Ok";

    LocalNativeAlert();

    void ShowAlert(std::string_view title, std::string_view message) override;

    bool IsShowing() const;
    // Dismisses the alert shown (the next one waiting comes up).
    void Dismiss();
    const std::string& Title() const { return title_; }
    const std::string& Message() const { return message_; }
    UINode& OkButton() { return *ok_; }
    int Waiting() const { return static_cast<int>(queue_.size()); }

private:
    void ShowFront();

    std::deque<std::pair<std::string, std::string>> queue_;
    std::string title_;
    std::string message_;
    UINode* box_ = nullptr;
    UINode* titleTex_ = nullptr;
    UINode* messageTex_ = nullptr;
    UINode* ok_ = nullptr;
};

}  // namespace Vostrel
