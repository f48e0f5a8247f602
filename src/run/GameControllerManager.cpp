#include "run/GameControllerManager.h"

#include "platform/Preferences.h"
#include "platform/Services.h"
#include "run/GameManager.h"

namespace Vostrel {

GameControllerManager::GameControllerManager()
    : UINode("GameControllerManager", RectTransform::Stretch()) {
    ControllerOne_TwoHands = Layout("ControllerOne_TwoHands", 170.0f, 910.0f, 540.0f, 260.0f);
    ControllerTwo_OneHand = Layout("ControllerTwo_OneHand", 680.0f, 960.0f, 820.0f, 260.0f);
}

UINode* GameControllerManager::Layout(const char* name, float leftX, float rightX, float downX,
                                      float y) {
    UINode& layout = AddNode(name, RectTransform::Stretch());
    auto button = [&](const char* buttonName, float x, float by, const char* sprite,
                      void (GameManager::*press)()) {
        UINode& node =
            layout.AddNode(buttonName, RectTransform::Fixed({240, 240}, {x, by}, {0.0f, 0.0f}));
        node.AddImage().Sprite = sprite;
        node.AddButton().AddListener([press] {
            if (GameManager* manager = GameManager::Instance()) {
                (manager->*press)();
            }
        });
    };
    button("LeftButton", leftX, y + 120.0f, "button_left", &GameManager::LeftButton);
    button("RightButton", rightX, y + 120.0f, "button_right", &GameManager::RightButton);
    button("DownButton", downX, y - 60.0f, "button_down", &GameManager::DownButton);
    return &layout;
}

void GameControllerManager::Set() {
    ControllerOne_TwoHands->SetActive(false);
    ControllerTwo_OneHand->SetActive(false);
    const IPreferences* prefs = Services::Get().preferences;
    const int choice = prefs != nullptr ? prefs->GetInt(kPreferenceKey, 0) : 0;
    (choice == 1 ? ControllerTwo_OneHand : ControllerOne_TwoHands)->SetActive(true);
}

}  // namespace Vostrel
