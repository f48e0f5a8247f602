#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "board/CubeLocation.h"
#include "board/IDamageable.h"
#include "combat/CustomStat.h"
#include "combat/PlayerSpeedChecker.h"
#include "combat/PlayerTypes.h"
#include "framework/SingleInstance.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/HookList.h"
#include "platform/Math.h"

namespace Vostrel {

class Cube;
class ComboBar;
class IPlayerRun;
class PlayerEquipment;
class PlayerRelic;
class PlayerReward;
class SpriteRenderer;
struct BoardContext;

// The character. Every move, strike, hit and heal of a run passes through here; equipment,
// relics, permanent stats and statuses take part only through the hook lists (which transform
// a value on its way) and the events (which announce what happened).
class Player : public SceneInstance<Player>, public IDamageable, public IBoardCharacter {
public:
    static constexpr float kImageWidth = 72.0f;
    static constexpr float kImageHeight = 144.0f;
    static constexpr int kMaxLevel = 25;

    explicit Player(std::string name = "Player");
    ~Player() override;

    // ----- position
    CubeLocation location;

    // ----- companions (made with the character, live as long as it)
    std::unique_ptr<PlayerEquipment> _PlayerEquipment;
    std::unique_ptr<PlayerRelic> _PlayerRelic;
    PlayerSpeedChecker _PlayerSpeedChecker;
    std::unique_ptr<PlayerReward> _PlayerReward;
    SpriteRenderer* _PlayerImg = nullptr;
    GameObject* FrontPlayerStatusParent = nullptr;
    GameObject* BackPlayerStatusParent = nullptr;

    // ----- moves
    Event<DIRECT> ClickMoveButton;
    Event<DIRECT, bool> MovedAction;
    std::int32_t EquipmentMultiple = 0;
    std::vector<CantMoveE> CantMoveEList;
    bool BeforeCanMove = true;
    Event<Cube*> CubeInteraction;
    HookList<int(int, Cube*, DIRECT)> CubeInteractDamageFuncList;
    Event<int> OnFloorUp;

    // ----- combo
    int Combo = 0;
    int TempCombo = 0;
    float ComboFullTime = 0.0f;
    float ComboLeftTime = 0.0f;
    ComboBar* _ComboBar = nullptr;
    Event<> OnComboUp;
    bool IsComboTimerWorking = false;
    Event<> OnComboFail;

    // ----- hit points
    CustomStat MaxHp;
    int Hp = 0;
    HookList<int(int, DAMAGETYPE)> OnGetDamagedFuncList;
    Event<int, DAMAGETYPE> OnGetDamaged;
    // The hit announced last by OnGetDamaged was dodged ("Miss"); with 0 damage and not
    // dodged, it was blocked.
    bool LastHitMissed() const { return lastHitMissed_; }
    HookList<int(int, HEALTYPE)> OnGetHealedFuncList;
    Event<int> OnGetHealed;
    Event<int, bool> OnMaxHpChanged;
    Event<> OnHpChanged;

    // ----- strike
    CustomStat AttackPower;
    float CriticalPercent = 0.0f;
    int CriticalMulPerc = 10;

    // ----- experience
    int Lv = 1;
    int NowExp = 0;
    int GoalExp = 0;
    HookList<int(int, bool)> OnExpChangedFuncList;
    Event<int, bool> OnExpChanged;
    Event<int> OnLevelUp;

    HookList<int(int)> OnPortalMoveFuncList;

    // ----- the run's scene pieces the character reaches (set by the scene assembly)
    BoardContext* _Board = nullptr;
    IPlayerRun* _GameManager = nullptr;

    // ----- operations
    // One press of a direction button.
    void MoveButton(DIRECT direct);
    // Puts the character on a cell and lets the window catch up.
    void MoveLocation(const CubeLocation& cubelocation, Vector3 GoalPosition, DIRECT direct);
    // The bookkeeping of one row descended.
    void MoveDown();
    // Sends the character `moveint` rows down (portal cubes), with their effect template.
    void MovePortal(const std::string& PortalEffectFunction, int moveint) override;
    void GetDamaged(int damage, DAMAGETYPE type) override;
    void GetHealed(int heal, HEALTYPE type);
    void MaxHpChange(int percent, bool PlusTrueMinusFalse);
    void HpChange(int hp);
    void GetStatus(const PlayerStatusScObj& status);
    void UpgradeEquipment(int percent);
    void ComboUp();
    void ComboFail();
    void ExpChange(int Expvl, bool PlusTrueMinusFalse);
    void LevelUp(int vl);
    // The run-start set-up (stats, loadout, costume, level, combo time).
    void GameStartInIt();

    // World position of a cell at the character's depth.
    Vector3 CellPosition(const CubeLocation& cell) const;

    // IBoardCharacter
    CubeLocation GetBoardLocation() const override { return location; }
    IDamageable& GetBoardDamageable() override { return *this; }
    void GetHealedByBox(int heal) override { GetHealed(heal, HEALTYPE::HEALBOX); }

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    bool lastHitMissed_ = false;
    Routine CoComboTimer();
    void ShowDamageText(int value, bool blocked, bool missed);
    Cube* CubeAt(const CubeLocation& cell) const;
};

}  // namespace Vostrel
