/*
 * Holds the character in a web until a short row of arrows has been pressed in order. Awake puts a
 * hold on the player and listens to its move presses; SetSpiderWeb or SetArrows then fills the
 * sequence, and until one of them has run OnPress ignores input. OnPress moves progress along the
 * sequence, and the last right press releases the hold, raises the finish event and destroys the
 * puzzle. LateUpdate keeps it drawn on the character.
 */
#include "combat/status/SpiderWebFunction.h"

#include <algorithm>

#include "combat/Player.h"
#include "combat/enemies/CombatLinks.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"

namespace Vostrel {

SpiderWebFunction::SpiderWebFunction() : GameObject("SpiderWebFunction") {
    // The web itself, over the character, so a held player sees why.
    SpriteRenderer& web = AddChild<SpriteRenderer>("Web", "trap/spiderweb");
    web.SetLocalPosition({0.0f, 0.0f, -0.4f});
    web.Color = Color{1.0f, 1.0f, 1.0f, 0.75f};
    web.SortingOrder = 19;
    for (int i = 0; i < kArrowCount; ++i) {
        SpriteRenderer& arrow = AddChild<SpriteRenderer>("Arrow" + std::to_string(i), "web_arrow");
        arrow.Size = {kArrowSize, kArrowSize};
        // Over everything of the board, the darkness too: the way out must always show.
        arrow.SortingOrder = kArrowOrder;
        arrow.SetActive(false);
        _SpiderArrowObjAr.push_back(&arrow);
    }
}

void SpiderWebFunction::Awake() {
    player_ = CombatLinks::ThePlayer();
    if (player_ != nullptr) {
        player_->CantMoveEList.push_back(CantMoveE::SPIDERWEB);
        player_->ClickMoveButton.Subscribe(this, &SpiderWebFunction::OnPress);
    }
    FollowCharacter();
}

void SpiderWebFunction::LateUpdate() {
    FollowCharacter();
}

void SpiderWebFunction::FollowCharacter() {
    // The puzzle lives on the run's cube-function layer, not on the character; it is drawn
    // where the character stands, whatever moves the character or the layer.
    if (player_ != nullptr && !player_->IsDestroyed()) {
        SetPosition(player_->Position());
    }
}

void SpiderWebFunction::OnDisable() {
    if (player_ != nullptr && !player_->IsDestroyed()) {
        player_->ClickMoveButton.Unsubscribe(this, &SpiderWebFunction::OnPress);
    }
}

void SpiderWebFunction::SetSpiderWeb(std::function<void()> WhenFinish) {
    // The upper bound is left out, so this gives 2, 3 or 4 arrows, no more than the kArrowCount
    // pictures that exist.
    const int n = GameRandom().Range(2, 5);
    std::vector<DIRECT> arrows;
    for (int i = 0; i < n; ++i) {
        const int a = GameRandom().Range(0, 3);
        arrows.push_back(a == 0 ? DIRECT::DOWN : (a == 1 ? DIRECT::LEFT : DIRECT::RIGHT));
    }
    if (WhenFinish) {
        _WhenFinishAction.Subscribe(DelegateKey::Tagged(this, 1), std::move(WhenFinish));
    }
    SetArrows(arrows);
}

void SpiderWebFunction::SetArrows(const std::vector<DIRECT>& arrows) {
    _SpiderDirect = arrows;
    // Each required press needs a picture at the same index, so a list of six is cut to its first
    // four.
    if (_SpiderDirect.size() > _SpiderArrowObjAr.size()) {
        _SpiderDirect.resize(_SpiderArrowObjAr.size());
    }
    progress = 0;
    ShowArrows();
}

void SpiderWebFunction::ShowArrows() {
    for (SpriteRenderer* arrow : _SpiderArrowObjAr) {
        arrow->SetActive(false);
        arrow->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // The row of arrows is centred over the character's head, first press on the left.
    const float first = -0.5f * kArrowSpacing * static_cast<float>(_SpiderDirect.size() - 1);
    // With three arrows, first is -0.5 * 0.62 * 2 = -0.62, which puts them at -0.62, 0 and 0.62.
    for (std::size_t i = 0; i < _SpiderDirect.size(); ++i) {
        SpriteRenderer& arrow = *_SpiderArrowObjAr[i];
        const DIRECT d = _SpiderDirect[i];
        arrow.SetLocalPosition(
            {first + kArrowSpacing * static_cast<float>(i), kArrowHeight, kArrowDepth});
        arrow.SetLocalRotation(d == DIRECT::DOWN ? 0.0f : (d == DIRECT::LEFT ? -90.0f : 90.0f));
        arrow.SetActive(true);
    }
    if (!_SpiderDirect.empty()) {
        _SpiderArrowObjAr[0]->SetLocalScale({1.5f, 1.5f, 1.0f});
    }
}

void SpiderWebFunction::OnPress(DIRECT direct) {
    if (solved_ || _SpiderDirect.empty()) {
        return;
    }
    const auto n = static_cast<int>(_SpiderDirect.size());
    if (direct == _SpiderDirect[static_cast<std::size_t>(progress)]) {
        _SpiderArrowObjAr[static_cast<std::size_t>(progress)]->SetActive(false);
        progress += 1;
    }
    // A wrong press gets here with progress unchanged and just enlarges the same arrow again; a
    // right one enlarges the next. The check also keeps the index inside the sequence.
    if (progress < n) {
        _SpiderArrowObjAr[static_cast<std::size_t>(progress)]->SetLocalScale({1.5f, 1.5f, 1.0f});
        return;
    }
    // Set before the listeners run, so a further press during or after the finish returns at the
    // top.
    solved_ = true;
    if (player_ != nullptr && !player_->IsDestroyed()) {
        auto& holds = player_->CantMoveEList;
        // Takes out a single entry, the counterpart of the one pushed in Awake, so other holds on
        // the character stay.
        if (const auto it = std::find(holds.begin(), holds.end(), CantMoveE::SPIDERWEB);
            it != holds.end()) {
            holds.erase(it);
        }
        player_->ClickMoveButton.Unsubscribe(this, &SpiderWebFunction::OnPress);
    }
    _WhenFinishAction.Raise();
    Destroy(this);
}

}  // namespace Vostrel
