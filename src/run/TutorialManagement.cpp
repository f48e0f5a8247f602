/*
 * Runs the tutorial in two parts, chosen by Set from TutorialChecker's progress. The button part
 * subscribes to the character's ClickMoveButton and advances one counter, TouchNum, through the
 * three buttons before starting a real run. The explanation part shows one page at a time, and a
 * tap on the last one stores the finished flag. The constructor builds both parts and leaves the
 * node inactive, so Set has to be called before anything shows.
 */
#include "run/TutorialManagement.h"

#include "combat/Player.h"
#include "framework/LocalizationText.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "run/GameControllerManager.h"
#include "run/GeneralManager.h"
#include "run/PopUpParts.h"
#include "run/TutorialChecker.h"

namespace Vostrel {

namespace {
// A hint pointing down at one of the move buttons; it never takes the press meant for them.
UINode& Hint(UINode& parent, const char* name, Vector2 at) {
    UINode& hint = parent.AddNode(name, RectTransform::Fixed({160, 160}, at, {0.0f, 0.0f}));
    Image& image = hint.AddImage();
    image.Sprite = "tutorial_hint";
    image.RaycastTarget = false;
    return hint;
}
}  // namespace

std::string TutorialManagement::ExplainKey(int page) {
    return "Tutorial_Explain_" + std::to_string(page);
}

TutorialManagement::TutorialManagement() : UINode("TutorialManagement", RectTransform::Stretch()) {
    // The instruction sits where the run's notices do, clear of the character's head.
    TutorialTex = &PopUpParts::LocalLabel(*this, "TutorialTex", {960, 200}, {0, 0}, 56);
    TutorialTex->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    TutorialTex->SetAnchoredPosition({0, -430});
    // The hints point down at the two-hand layout's buttons, just above each.
    const Vector2 left = GameControllerManager::kTwoHandsLeft;
    const Vector2 right = GameControllerManager::kTwoHandsRight;
    const Vector2 down = GameControllerManager::kTwoHandsDown;
    const float above = GameControllerManager::kButtonSize * 0.5f + 90.0f;
    TouchLeftButtonObj = &Hint(*this, "TouchLeftButtonObj", {left.x, left.y + above});
    TouchRightButtonObj = &Hint(*this, "TouchRightButtonObj", {right.x, right.y + above});
    TouchDownButtonObj = &Hint(*this, "TouchDownButtonObj", {down.x, down.y + above});

    TutorialExplainObj = &AddNode("TutorialExplainObj", RectTransform::Stretch());
    for (int i = 0; i < kExplainPages; ++i) {
        // A page fills the screen: a tap anywhere turns it, and nothing beneath is reached.
        UINode& page =
            TutorialExplainObj->AddNode("ExplainObj" + std::to_string(i), RectTransform::Stretch());
        Image& dim = page.AddImage();
        dim.Color = Color(0.0f, 0.0f, 0.0f, 0.7f);
        // `i` is captured by value, so every page passes its own index rather than the loop's
        // final one.
        page.AddButton().AddListener([this, i] { TapToNext_ExplainObj(i); });
        UINode& panel = page.AddNode("Panel", RectTransform::Fixed({940, 700}, {0, 100}));
        Image& back = panel.AddImage();
        back.Sprite = "popup_panel";
        // The panel leaves the press to the page's button behind it, so tapping the text turns the
        // page too.
        back.RaycastTarget = false;
        PopUpParts::LocalLabel(panel, "ExplainTex", {860, 460}, {0, 60}, 48, ExplainKey(i));
        PopUpParts::LocalLabel(panel, "TapToNextTex", {860, 80}, {0, -280}, 36, TapToNextKey);
        ExplainObjs.push_back(&page);
    }
    SetActive(false);
}

// The character's event holds this object as a subscriber and must not call it once it is gone.
TutorialManagement::~TutorialManagement() {
    StopListening();
}

void TutorialManagement::Listen() {
    // Dropping the earlier subscription first keeps a second Set from counting each press twice.
    StopListening();
    Player* player = _Player != nullptr ? _Player : Player::Instance();
    if (player == nullptr) {
        Log::Error("TutorialManagement: no character to count the presses of");
        return;
    }
    player->ClickMoveButton.Subscribe(this, &TutorialManagement::PlayerClickMoveButton);
    // Remembers which character was subscribed to, so StopListening reaches that one even if
    // _Player has been changed since.
    listened_ = ObjectHandle<Player>(player);
}

void TutorialManagement::StopListening() {
    // The character belongs to the same scene and may be gone first.
    if (Player* player = listened_.GetIncludingDestroyed()) {
        player->ClickMoveButton.UnsubscribeAllOf(this);
    }
    listened_.Reset();
}

// Every page is switched off first, so whichever part follows starts from a known state. Progress
// 0 shows the left hint and starts listening; a higher value shows the first page and subscribes
// to nothing.
void TutorialManagement::Set() {
    const int progress = TutorialChecker::Progress();
    SetActive(true);
    for (UINode* page : ExplainObjs) {
        page->SetActive(false);
    }
    if (progress <= 0) {
        TutorialExplainObj->SetActive(false);
        TouchRightButtonObj->SetActive(false);
        TouchDownButtonObj->SetActive(false);
        TutorialTex->SetActive(true);
        _LocalizationTexExtension::SetTex(*TutorialTex, LeftKey);
        TouchLeftButtonObj->SetActive(true);
        Listen();
        return;
    }
    TutorialTex->SetActive(false);
    TouchLeftButtonObj->SetActive(false);
    TouchRightButtonObj->SetActive(false);
    TouchDownButtonObj->SetActive(false);
    TutorialExplainObj->SetActive(true);
    if (!ExplainObjs.empty()) {
        ExplainObjs.front()->SetActive(true);
    }
}

// TouchNum alone tells the stage: 0 to 4 waits for left, 5 to 9 for right, 10 to 14 for down. A
// press of another button is ignored and costs no progress, and ProgressOneFinish shuts out
// whatever comes after the fifteenth.
void TutorialManagement::PlayerClickMoveButton(DIRECT type) {
    if (ProgressOneFinish) {
        return;
    }
    if (TouchNum < kPressesPerButton) {
        if (type != DIRECT::LEFT) {
            return;
        }
        // The count goes up before the test, so the fifth left press itself brings up the right
        // button's text and hint.
        if (++TouchNum == kPressesPerButton) {
            _LocalizationTexExtension::SetTex(*TutorialTex, RightKey);
            TouchLeftButtonObj->SetActive(false);
            TouchRightButtonObj->SetActive(true);
        }
    } else if (TouchNum < 2 * kPressesPerButton) {
        if (type != DIRECT::RIGHT) {
            return;
        }
        if (++TouchNum == 2 * kPressesPerButton) {
            _LocalizationTexExtension::SetTex(*TutorialTex, DownKey);
            TouchRightButtonObj->SetActive(false);
            TouchDownButtonObj->SetActive(true);
        }
    } else if (TouchNum < 3 * kPressesPerButton) {
        if (type != DIRECT::DOWN) {
            return;
        }
        if (++TouchNum == 3 * kPressesPerButton) {
            ProgressOneFinish = true;
            // Must come before GameStart: the checker outlives the scene, and the progress of 1 is
            // what makes Set choose the pages in the run that follows.
            if (TutorialChecker* checker = TutorialChecker::Instance()) {
                checker->TutorialProgress = 1;
            }
            // A real run of the first dungeon, with the pages; the scene is reloaded.
            if (GeneralManager* general = GeneralManager::Instance()) {
                general->GameStart(0);
            }
        }
    }
}

// With five pages, indices 0 to 3 swap the page for the next one and 4 finishes the tutorial.
// Other values are ignored, including the -1 that ShownExplainIndex gives when no page is on.
void TutorialManagement::TapToNext_ExplainObj(int index) {
    const int last = static_cast<int>(ExplainObjs.size()) - 1;
    if (index < 0 || index > last) {
        return;
    }
    if (index < last) {
        ExplainObjs[static_cast<std::size_t>(index)]->SetActive(false);
        ExplainObjs[static_cast<std::size_t>(index) + 1]->SetActive(true);
        return;
    }
    if (IPreferences* preferences = Services::Get().preferences) {
        preferences->SetInt(TutorialChecker::TUTORIALKEY, 1);
        // A failed write is logged but does not keep the player on the last page; progress still
        // becomes 2 below, which lasts for this process.
        if (!preferences->Flush()) {
            Log::Error("TutorialManagement: the finished tutorial could not be stored");
        }
    }
    if (TutorialChecker* checker = TutorialChecker::Instance()) {
        checker->TutorialProgress = 2;
    }
    ProgressTwoFinish = true;
    // Both the page holder and the whole node go off, which also makes IsExplaining false.
    TutorialExplainObj->SetActive(false);
    SetActive(false);
}

// Both tests are needed: the page holder can be on by its own flag while this node is inactive,
// and in the button part the node is active with the holder off.
bool TutorialManagement::IsExplaining() const {
    return ActiveInHierarchy() && TutorialExplainObj->ActiveSelf();
}

// Looks at each page's own flag, not at whether it can be seen, so ask IsExplaining first. The
// result can be passed straight to TapToNext_ExplainObj to turn the page.
int TutorialManagement::ShownExplainIndex() const {
    for (std::size_t i = 0; i < ExplainObjs.size(); ++i) {
        if (ExplainObjs[i]->ActiveSelf()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace Vostrel
