/*
 * Keeps one button of the top-most shown window focused and turns direction and confirm keys into
 * focus moves and clicks. Refresh is the hub: Focused, Move and Press run it first, so they act on
 * what is shown at that moment. It finds the window, keeps or replaces the focused button, then
 * places the frame. Focus changes pass through FocusOn, which raises the exit and enter events,
 * while beneath_ remembers where the focus stood in windows that another one covered.
 */
#include "platform/UiFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"

namespace Vostrel {

namespace {

constexpr float kPi = 3.14159265f;

// Counts the scope itself as inside, so a window node that is also a button can hold its own
// focus.
bool Inside(const GameObject& node, const GameObject& scope) {
    for (const GameObject* at = &node; at != nullptr; at = at->Parent()) {
        if (at == &scope) {
            return true;
        }
    }
    return false;
}

Vector2 Centre(UINode& node) {
    return node.CanvasRect().Center();
}

// Rows from the top, each from the left: two buttons share a row while their middles are
// less than half the lower one's height apart.
void ReadingOrder(std::vector<UINode*>& nodes) {
    // Sorting happens in two passes because "same row" is not transitive and could not serve as a
    // single comparator. Each button is measured against the first of its row: with heights of 100
    // and middles at 1000, 970 and 940, the first two share a row (30 apart) and the third starts
    // another (60 is more than 50).
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](UINode* a, UINode* b) { return Centre(*a).y > Centre(*b).y; });
    std::size_t rowStart = 0;
    // Runs one step past the end so the last row is sorted too; the size test comes first and
    // keeps nodes[i] from being read there.
    for (std::size_t i = 1; i <= nodes.size(); ++i) {
        const bool newRow =
            i == nodes.size() || Centre(*nodes[rowStart]).y - Centre(*nodes[i]).y >
                                     0.5f * std::min(nodes[rowStart]->CanvasRect().height,
                                                     nodes[i]->CanvasRect().height);
        if (newRow) {
            std::stable_sort(nodes.begin() + static_cast<std::ptrdiff_t>(rowStart),
                             nodes.begin() + static_cast<std::ptrdiff_t>(i),
                             [](UINode* a, UINode* b) { return Centre(*a).x < Centre(*b).x; });
            rowStart = i;
        }
    }
}

}  // namespace

UiFocus::UiFocus() : Canvas("UiFocus", kSortingOrder) {
    frame_ = &AddNode("Frame", RectTransform::Fixed({100.0f, 100.0f}, {}, {0.0f, 0.0f}));
    // With anchor and pivot both at the lower-left, the anchored position is the frame's own
    // lower-left corner in canvas coordinates, which PlaceFrame relies on.
    frame_->SetPivot({0.0f, 0.0f});
    Image& image = frame_->AddImage();
    image.Sprite = kFrameSprite;
    image.RaycastTarget = false;
    frame_->SetActive(false);
}

// The plain flags are tested before the scene-wide raycast, which is the costly part. The raycast
// settles whether something covers the button; an icon or label on top of it does no harm when its
// nearest button is this node.
bool UiFocus::Usable(UINode& node) {
    const Button* button = node.GetButton();
    if (button == nullptr || !button->Interactable || !node.IsVisible() ||
        !node.GroupsInteractable() || !node.GroupsBlockRaycasts() || GetScene() == nullptr) {
        return false;
    }
    const Vector2 middle = Centre(node);
    if (middle.x < 0.0f || middle.x > kCanvasReferenceWidth || middle.y < 0.0f ||
        middle.y > kCanvasReferenceHeight) {
        return false;
    }
    return Canvas::SceneButtonAt(*GetScene(), middle) == &node;
}

UINode* UiFocus::FindScope() {
    if (GetScene() == nullptr) {
        return nullptr;
    }
    UINode* top = nullptr;
    // Canvases come lowest first and nodes in draw order, so the last match is the one on top and
    // the loop must not stop early. DrawList holds visible nodes only, so a hidden window cannot
    // take the focus.
    for (Canvas* canvas : Canvas::InDrawOrder(*GetScene())) {
        if (canvas == this) {
            continue;
        }
        for (UINode* node : canvas->DrawList()) {
            if (node->FocusScope) {
                top = node;
            }
        }
    }
    return top;
}

// Looks the window up afresh without touching scope_, so it may differ from the stored one until
// the next Refresh.
UINode* UiFocus::Scope() {
    return FindScope();
}

std::vector<UINode*> UiFocus::Candidates() {
    std::vector<UINode*> out;
    UINode* scope = FindScope();
    if (scope == nullptr) {
        return out;
    }
    for (UINode* node : scope->FindObjectsOfType<UINode>()) {
        if (Usable(*node)) {
            out.push_back(node);
        }
    }
    ReadingOrder(out);
    return out;
}

// Picks in order: the button remembered for this window if it is still a candidate, the first one
// marked FocusFirst, the first in reading order, or null when there are no candidates. It compares
// with scope_, so Refresh must store the new window before calling it.
UINode* UiFocus::StartOf(const std::vector<UINode*>& candidates) {
    for (auto& [window, button] : beneath_) {
        if (window.Get() == scope_.Get() && button.IsAlive() &&
            std::find(candidates.begin(), candidates.end(), button.Get()) != candidates.end()) {
            return button.Get();
        }
    }
    for (UINode* node : candidates) {
        if (node->GetButton()->FocusFirst) {
            return node;
        }
    }
    return candidates.empty() ? nullptr : candidates.front();
}

void UiFocus::FocusOn(UINode* node) {
    UINode* before = focused_.Get();
    if (before == node) {
        return;
    }
    // Stored before the events are raised, so handlers already find the new focus in place.
    focused_ = node;
    if (before != nullptr && before->GetButton() != nullptr) {
        before->GetButton()->OnPointerExit.Raise();
    }
    // The exit handler may have moved the focus or destroyed the node; the enter event is raised
    // only if the focus is still on it.
    if (node != nullptr && focused_.Get() == node && node->GetButton() != nullptr) {
        node->GetButton()->OnPointerEnter.Raise();
    }
}

void UiFocus::Refresh() {
    // Windows no longer shown forget where their focus stood: opened again, they start anew.
    std::erase_if(beneath_, [](const auto& entry) {
        return !entry.first.IsAlive() || !entry.first.Get()->IsVisible();
    });
    UINode* scope = FindScope();
    if (scope != scope_.Get()) {
        if (scope_.IsAlive() && focused_.IsAlive()) {
            // Replaces any older entry, so a window has at most one remembered button.
            std::erase_if(beneath_,
                          [&](const auto& entry) { return entry.first.Get() == scope_.Get(); });
            beneath_.emplace_back(scope_, focused_);
        }
        scope_ = scope;
        // Drops the old window's button, raising its exit, so the branch below chooses a start in
        // the new window.
        FocusOn(nullptr);
    }
    UINode* focused = focused_.Get();
    if (scope == nullptr) {
        FocusOn(nullptr);
    } else if (focused == nullptr || !Inside(*focused, *scope) || !Usable(*focused) ||
               (provisional_ && Now() - placedAt_ < kSettleSeconds)) {
        UINode* start = StartOf(Candidates());
        if (start != focused) {
            FocusOn(start);
            placedAt_ = Now();
        }
        provisional_ = start != nullptr && !start->GetButton()->FocusFirst;
    }
    PlaceFrame();
}

double UiFocus::Now() const {
    return GetScene() != nullptr ? GetScene()->Clock().RealNow().Seconds() : 0.0;
}

UINode* UiFocus::Focused() {
    Refresh();
    return focused_.Get();
}

// Returns false only when no window is shown. With fewer than two candidates the key is still
// taken, though nothing moves.
bool UiFocus::Move(FocusMove direction) {
    Refresh();
    if (!scope_.IsAlive()) {
        return false;
    }
    UINode* from = focused_.Get();
    const std::vector<UINode*> candidates = Candidates();
    if (from == nullptr || candidates.size() < 2) {
        return true;
    }
    // The nearest button that way. Sideways distance counts three times, so the neighbour in
    // the same row or column wins over a nearer one aside; within a quarter turn around the
    // direction first, else anywhere ahead.
    const Vector2 at = Centre(*from);
    UINode* best = nullptr;
    float bestScore = 0.0f;
    bool bestInCone = false;
    for (UINode* node : candidates) {
        if (node == from) {
            continue;
        }
        // Splits the offset into distance along the key's direction and distance across it; y
        // grows upward, so Down negates it.
        const Vector2 d = Centre(*node) - at;
        float ahead = 0.0f;
        float aside = 0.0f;
        switch (direction) {
            case FocusMove::Up:
                ahead = d.y, aside = d.x;
                break;
            case FocusMove::Down:
                ahead = -d.y, aside = d.x;
                break;
            case FocusMove::Left:
                ahead = -d.x, aside = d.y;
                break;
            case FocusMove::Right:
                ahead = d.x, aside = d.y;
                break;
        }
        // Skips buttons level with or behind the current one; the one-unit margin absorbs rounding
        // in a row or column.
        if (ahead <= 1.0f) {
            continue;
        }
        const bool inCone = std::fabs(aside) <= ahead;
        // A button 200 ahead and level scores 200, while one 100 ahead and 50 aside scores 100 +
        // 150 = 250, so the level one wins.
        const float score = ahead + 3.0f * std::fabs(aside);
        if (best == nullptr || (inCone && !bestInCone) ||
            (inCone == bestInCone && score < bestScore)) {
            best = node;
            bestScore = score;
            bestInCone = inCone;
        }
    }
    // Nothing lies ahead, so step through reading order instead. Adding n before subtracting keeps
    // the unsigned index from wrapping below zero: of 3 buttons, going back from index 0 gives (0
    // + 3 - 1) % 3 = 2.
    if (best == nullptr) {
        const auto it = std::find(candidates.begin(), candidates.end(), from);
        const std::size_t index =
            it == candidates.end() ? 0 : static_cast<std::size_t>(it - candidates.begin());
        const bool forward = direction == FocusMove::Right || direction == FocusMove::Down;
        const std::size_t n = candidates.size();
        best = candidates[forward ? (index + 1) % n : (index + n - 1) % n];
    }
    FocusOn(best);
    // A choice made by key is final: Refresh no longer swaps it for a start button that arrives
    // late.
    provisional_ = false;
    PlaceFrame();
    OnMoved.Raise();
    return true;
}

bool UiFocus::Press() {
    Refresh();
    UINode* focused = focused_.Get();
    if (focused == nullptr) {
        return false;
    }
    // The click may close or open windows; the focus catches up on the next Refresh.
    focused->GetButton()->Click();
    return true;
}

void UiFocus::PlaceFrame() {
    UINode* focused = focused_.Get();
    if (focused == nullptr || !focused->IsVisible()) {
        frame_->SetActive(false);
        return;
    }
    // A button at (100, 200) sized 300 x 80 gets a frame at (88, 188) sized 324 x 104. A turned
    // button is framed by its bounds.
    const Rect r = focused->CanvasRect();
    frame_->SetAnchoredPosition({r.x - kFrameMargin, r.y - kFrameMargin});
    frame_->SetSizeDelta({r.width + 2.0f * kFrameMargin, r.height + 2.0f * kFrameMargin});
    // The cosine is mapped to 0..1, so the opacity swings between 0.8 and 1.0 and the frame never
    // fades away.
    const float breath =
        0.5f + 0.5f * std::cos(2.0f * kPi * static_cast<float>(Now()) / kPulseSeconds);
    frame_->GetImage()->Color = Color(1.0f, 1.0f, 1.0f, 0.8f + 0.2f * breath);
    frame_->SetActive(true);
}

}  // namespace Vostrel
