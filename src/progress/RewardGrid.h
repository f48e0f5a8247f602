#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/UiNode.h"
#include "progress/EquipmentData.h"
#include "progress/GameReward.h"

namespace Vostrel {

class EquipmentTool;

// One counted kind of a reward in the grid: its icon and "x{0}".
class RewardGridElement : public UINode {
public:
    RewardGridElement(std::string name, std::string iconSprite);

    UINode* _IconImg = nullptr;
    UINode* _NumberTex = nullptr;
    // Has something to show in the reward being revealed.
    bool canactive = true;

    // A count of 0 or less leaves nothing to show; otherwise the text becomes "x{0}".
    void SetCount(int count);
};

// Reveals a reward item by item: first every counted kind that the reward holds, in display
// order, each popping in and settling; then one picture per equipment item. Used by the reward
// pop-up and by the run result. Pictures of equipment are pooled: a later reward shown in the
// same grid reuses them.
class RewardGrid : public UINode {
public:
    static constexpr float kRevealScale = 1.5f;
    static constexpr float kSettleSeconds = 0.8f;
    static constexpr float kStepSeconds = 0.3f;
    static constexpr float kEndSeconds = 0.5f;
    static constexpr int kColumns = 5;
    static constexpr float kCellSize = 180.0f;
    static constexpr float kSpacing = 24.0f;

    explicit RewardGrid(std::string name = "RewardGrid");
    RewardGrid(std::string name, const RectTransform& rect);

    RewardGridElement* Gold = nullptr;
    RewardGridElement* Dia = nullptr;
    RewardGridElement* NormalChestKey = nullptr;
    RewardGridElement* RareChestKey = nullptr;
    RewardGridElement* FreeRevival = nullptr;
    std::array<RewardGridElement*, 4> Scroll{};    // by EQUIPMENTTYPE
    std::array<RewardGridElement*, 4> GameItem{};  // by GAMEITEME
    // The same elements in display order.
    std::vector<RewardGridElement*> AllRewardGridElement;
    // The pooled equipment pictures, in the order they were made.
    std::vector<EquipmentTool*> EquipmentToolList;

    // Played as each counted kind appears. Until the game has its sound manager the grid
    // raises it here for whoever plays sounds.
    std::string SetRewardClip{AudioClips::Reward};
    Event<const std::string&> OnPlaySfx;
    // A tap on a revealed equipment picture, with the item it shows; whoever shows the grid
    // can describe the item. No subscriber: the pictures take no taps.
    Event<const EquipmentData&> OnEquipmentTapped;

    // Hides what the grid showed, then reveals `reward` (game time) and calls `callback`, if
    // any, half a second after the last item. A reveal still running is dropped, callback and
    // all. Refused (logged, callback not called) while the grid is switched off.
    bool Set(const GameReward& reward, std::function<void()> callback = {});
    bool IsRevealing() const { return IsRoutineRunning(reveal_); }

private:
    void Build();
    Routine CoReveal(GameReward reward, std::function<void()> callback);
    EquipmentTool& TakeDisplay();
    // Places the shown elements and pictures in rows of kColumns, each row centred.
    void Layout();
    void Pop(UINode& node);

    RoutineHandle reveal_;
};

}  // namespace Vostrel
