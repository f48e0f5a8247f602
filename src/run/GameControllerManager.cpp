/*
 * Builds both arrangements of the three move buttons once, over a shared bottom strip, and later
 * shows one of them. A press goes straight to the current GameManager, which turns it into a move.
 * Set must run after construction to pick the layout from the saved preference; GameManager calls
 * it at run start.
 */
#include "run/GameControllerManager.h"

#include "platform/Preferences.h"
#include "platform/Services.h"
#include "run/GameManager.h"

namespace Vostrel {

GameControllerManager::GameControllerManager()
    : UINode("GameControllerManager", RectTransform::Stretch()) {
    UINode& panel =
        AddNode("ControlPanel",
                RectTransform::Fixed({0, kPanelHeight}, {0, kPanelHeight * 0.5f}, {0.5f, 0.0f}));
    // Anchored to both lower corners, the strip takes its width from the canvas, so the zero width
    // above adds nothing. Its centre at half of 470, which is 235, rests the lower edge on the
    // canvas bottom.
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Image& back = panel.AddImage();
    back.Color = Color(0.05f, 0.04f, 0.07f, 1.0f);
    // The strip is part of the controls: a press between the buttons presses nothing.
    back.RaycastTarget = true;
    ControllerOne_TwoHands =
        Layout("ControllerOne_TwoHands", kTwoHandsLeft, kTwoHandsRight, kTwoHandsDown);
    ControllerTwo_OneHand =
        Layout("ControllerTwo_OneHand", kOneHandLeft, kOneHandRight, kOneHandDown);
}

UINode* GameControllerManager::Layout(const char* name, Vector2 left, Vector2 right, Vector2 down) {
    UINode& layout = AddNode(name, RectTransform::Stretch());
    auto button = [&](const char* buttonName, Vector2 at, const char* sprite,
                      void (GameManager::*press)()) {
        UINode& node = layout.AddNode(
            buttonName, RectTransform::Fixed({kButtonSize, kButtonSize}, at, {0.0f, 0.0f}));
        node.AddImage().Sprite = sprite;
        // The listener outlives this call, so it copies the member pointer and looks the manager
        // up at each press; with no manager the press does nothing.
        node.AddButton().AddListener([press] {
            if (GameManager* manager = GameManager::Instance()) {
                (manager->*press)();
            }
        });
    };
    button("LeftButton", left, "button_left", &GameManager::LeftButton);
    button("RightButton", right, "button_right", &GameManager::RightButton);
    button("DownButton", down, "button_down", &GameManager::DownButton);
    return &layout;
}

void GameControllerManager::Set() {
    // Hiding both first leaves exactly one active, even when Set is called again after the choice
    // changed.
    ControllerOne_TwoHands->SetActive(false);
    ControllerTwo_OneHand->SetActive(false);
    const IPreferences* prefs = Services::Get().preferences;
    // Without a preferences service or a saved value the choice is 0, and any value but 1 gives
    // two hands.
    const int choice = prefs != nullptr ? prefs->GetInt(kPreferenceKey, 0) : 0;
    (choice == 1 ? ControllerTwo_OneHand : ControllerOne_TwoHands)->SetActive(true);
}

}  // namespace Vostrel
