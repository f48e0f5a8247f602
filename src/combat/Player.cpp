/*
 * Turns a direction press into a step or a strike, and applies hits, healing, combo and experience
 * to the character. GameStartInIt has to come first, as it fills the stats, level and combo time
 * that the rest read. A press enters MoveButton, which calls MoveLocation once the target cell is
 * free and then, for a step down, MoveDown, which feeds the floor, combo and experience. Damage,
 * healing and experience pass through a hook list, change the state, and are then announced by an
 * event.
 */
#include "combat/Player.h"

#include <algorithm>

#include "board/BoardContext.h"
#include "board/Cube.h"
#include "board/CubeAnimation.h"
#include "board/CubeExtension.h"
#include "board/CubeHandler.h"
#include "board/CubePullingUtil.h"
#include "combat/ComboBar.h"
#include "combat/DamageTex.h"
#include "combat/HpBar.h"
#include "combat/PlayerRun.h"
#include "framework/AssetContainer.h"
#include "items/Equipment.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerRelic.h"
#include "items/PlayerReward.h"
#include "platform/Camera.h"
#include "platform/Random.h"
#include "platform/Rounding.h"
#include "platform/Services.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "progress/GCP_Equipment.h"
#include "progress/GCP_Stat.h"
#include "progress/GameConstProperty.h"
#include "progress/GameData.h"
#include "progress/GameDataManager.h"

namespace Vostrel {

namespace {

int StatLevel(const BasicDataHelper* helper, STATTYPE stat) {
    if (helper == nullptr) {
        return 0;
    }
    const auto it = helper->StatUpgradeDic.find(stat);
    return it == helper->StatUpgradeDic.end() ? 0 : it->second;
}

// The owned record in a loadout slot, or null for an empty (or broken) slot.
const EquipmentData* Equipped(const BasicData* data, int slot) {
    if (data == nullptr) {
        return nullptr;
    }
    // The slot holds an index into EquipmentDataList; a negative or too large index gives null.
    // The slot number itself is not checked, so callers must pass a valid one.
    const int index = data->NowEquipmentArray[static_cast<std::size_t>(slot)];
    if (index < 0 || static_cast<std::size_t>(index) >= data->EquipmentDataList.size()) {
        return nullptr;
    }
    return &data->EquipmentDataList[static_cast<std::size_t>(index)];
}

}  // namespace

Player::Player(std::string name) : SceneInstance(std::move(name)) {
    SetTag("Player");
    _PlayerEquipment = std::make_unique<PlayerEquipment>();
    _PlayerRelic = std::make_unique<PlayerRelic>();
    _PlayerReward = std::make_unique<PlayerReward>();
    _PlayerImg = &AddChild<SpriteRenderer>("PlayerImg");
    _PlayerImg->Size = {kImageWidth / 100.0f, kImageHeight / 100.0f};
    _PlayerImg->SetLocalScale({1.5f, 1.2f, 1.0f});
    _PlayerImg->SortingOrder = 10;
    BackPlayerStatusParent = &AddChild<GameObject>("BackPlayerStatusParent");
    FrontPlayerStatusParent = &AddChild<GameObject>("FrontPlayerStatusParent");
    _PlayerEquipment->_EquipmentParentTr = &AddChild<GameObject>("Equipment");
    _PlayerRelic->RelicParentTr = &AddChild<GameObject>("Relics");
    AddChild<PlayerHpBar>();
    // The body the darkness's volumes meet.
    AddTriggerBox({0.8f, 0.8f});
    MaxHp.SetEquipmentMultipleSource(&EquipmentMultiple);
    AttackPower.SetEquipmentMultipleSource(&EquipmentMultiple);
}

// Defined here, where the companions' headers are included, because unique_ptr needs the complete
// types to delete them.
Player::~Player() = default;

void Player::Awake() {}

void Player::Update(float deltaTime) {
    _PlayerSpeedChecker.Tick(deltaTime);
}

Vector3 Player::CellPosition(const CubeLocation& cell) const {
    const CubeGridSettings grid = _Board != nullptr ? _Board->_Grid : CubeGridSettings{};
    return CubeExtension::GetCubePositionByLocation(cell, Position().z, grid);
}

// Null means an empty cell, but also no board or no pulling util, in which case MoveButton treats
// the target as free.
Cube* Player::CubeAt(const CubeLocation& cell) const {
    if (_Board == nullptr || _Board->_CubePullingUtil == nullptr) {
        return nullptr;
    }
    return _Board->_CubePullingUtil->GetCubeByLocation(cell);
}

// ----- run start

void Player::GameStartInIt() {
    GameDataManager* data = GameDataManager::Instance();
    const BasicData* basic = data != nullptr ? &data->GameData._BasicData : nullptr;
    const BasicDataHelper* helper = data != nullptr ? &data->GameDataHelper._BasicData : nullptr;

    // 1. The stats, before the loadout so that items can add to them.
    int shieldHp = 0;
    if (const EquipmentData* shield = Equipped(basic, 1)) {
        shieldHp = GCP_Equipment::GetEquipmentHpPlus(static_cast<EQUIPMENTTYPE>(shield->_type),
                                                     shield->_equipmentindex, shield->_rare,
                                                     shield->_Level);
    }
    MaxHp = CustomStat(GameConstProperty::BaseHp,
                       GCP_Stat::Stat_MaxHp(StatLevel(helper, STATTYPE::MAXHP)), shieldHp);
    // The assignment above replaced the whole stat, including the link made in the constructor, so
    // the source is set again.
    MaxHp.SetEquipmentMultipleSource(&EquipmentMultiple);
    Hp = MaxHp.Value();
    int weaponAttack = 0;
    if (const EquipmentData* weapon = Equipped(basic, 0)) {
        weaponAttack = GCP_Equipment::GetEquipmentAttackPlus(
            static_cast<EQUIPMENTTYPE>(weapon->_type), weapon->_equipmentindex, weapon->_rare,
            weapon->_Level);
    }
    AttackPower =
        CustomStat(GameConstProperty::BaseAttack,
                   GCP_Stat::Stat_Attack(StatLevel(helper, STATTYPE::ATTACKPOWER)), weaponAttack);
    AttackPower.SetEquipmentMultipleSource(&EquipmentMultiple);

    // 2. The loadout.
    _PlayerEquipment->_BasicData = basic;
    _PlayerEquipment->FirstSet();

    // 3. The speed checker.
    MovedAction.Subscribe(&_PlayerSpeedChecker, &PlayerSpeedChecker::OnMoved);

    // 4. The costume.
    const int costume = basic != nullptr ? basic->NowCostume : 0;
    const AssetContainer* assets = AssetContainer::Instance();
    _PlayerImg->Sprite = assets != nullptr && assets->CostumeCount() > 0
                             ? assets->WornCostumeSprite(costume)
                             : "costume_" + std::to_string(costume);
    _PlayerImg->Size = {kImageWidth / 100.0f, kImageHeight / 100.0f};

    // 5. Level and experience.
    Lv = _GameManager != nullptr ? _GameManager->GetStartLevel() : 1;
    NowExp = 0;
    GoalExp = GameConstProperty::Game_LevelUpNeedExp(Lv);

    // 6. The combo time.
    ComboFullTime += _GameManager != nullptr ? _GameManager->GetStartComboFullTime() : 1.5f;
}

// ----- moves

void Player::MoveButton(DIRECT direct) {
    // The input gate.
    ClickMoveButton.Raise(direct);
    // The event above fires even for a press that is refused. While CantMoveEList holds an entry,
    // a press clears BeforeCanMove; once the list is empty, the next press only sets it again and
    // does nothing else. So a press made during a block costs one more press after it, while a
    // block with no press in it costs none.
    if (!CantMoveEList.empty()) {
        BeforeCanMove = false;
        return;
    }
    if (!BeforeCanMove) {
        BeforeCanMove = true;
        return;
    }

    // Facing.
    if (direct == DIRECT::LEFT) {
        _PlayerImg->SetLocalScale({-1.5f, 1.2f, 1.0f});
    } else if (direct == DIRECT::RIGHT) {
        _PlayerImg->SetLocalScale({1.5f, 1.2f, 1.0f});
    }

    // The target is one step from wherever the character stands; a portal struck on the way
    // moves the character, and the press then completes one step from its new cell.
    auto target = [this, direct] { return location.Moved(direct); };

    Cube* cube = CubeAt(target());
    if (cube == nullptr) {
        // Listeners run while location is still the old cell. The target is computed again after
        // them, so it follows if one of them moved the character.
        MovedAction.Raise(direct, true);
        MoveLocation(target(), CellPosition(target()), direct);
    } else {
        CubeInteraction.Raise(cube);
        int value = CubeInteractDamageFuncList.Run(AttackPower.Value(), cube, direct);
        const int r = GameRandom().Range(0, 100);
        const bool critical = CriticalPercent > static_cast<float>(r);
        if (critical) {
            // CriticalMulPerc is the bonus on top of 100: a value of 50 with the default 10 gives
            // 50 * 110 / 100 = 55. The product is held in 64 bits so that a large value does not
            // overflow it.
            const std::int64_t product = static_cast<std::int64_t>(value) * (CriticalMulPerc + 100);
            value = Util::RoundToInt(static_cast<float>(product) / 100.0f);
        }
        // Still there: the hooks may have destroyed it, and a pooled object that went may
        // already stand somewhere else as another cube.
        const CubeLocation struck = target();
        const auto& cells = cube->Cells();
        if (cube->IsLive() && std::find(cells.begin(), cells.end(), struck) != cells.end()) {
            Weapon* weapon = _PlayerEquipment->_Weapon;
            cube->InteractWithPlayer(weapon != nullptr ? weapon->GetDamage(value) : value,
                                     critical);
        }
        // Computed again because the strike may have moved the character through MovePortal. A
        // cube in that cell, struck or not, stops the step: listeners get false, the weapon effect
        // is placed there, and the return skips both MoveLocation and MoveDown.
        const CubeLocation cell = target();
        if (CubeAt(cell) != nullptr) {
            MovedAction.Raise(direct, false);
            if (Weapon* weapon = _PlayerEquipment->_Weapon) {
                const Vector3 at = CellPosition(cell);
                weapon->SetEffect(at.x, at.y, direct, 1.0f);
            }
            return;
        }
        MovedAction.Raise(direct, true);
        MoveLocation(cell, CellPosition(cell), direct);
        if (_Board != nullptr && _Board->_CubeHandler != nullptr) {
            _Board->_CubeHandler->MoveCube(cell);
        }
    }
    // Reached only when a step was really made, so striking a cube below without clearing it earns
    // nothing from MoveDown.
    if (direct == DIRECT::DOWN) {
        MoveDown();
    }
}

void Player::MoveLocation(const CubeLocation& cubelocation, Vector3 GoalPosition, DIRECT direct) {
    // The cell is stored before the handler is called, because the board can read it through
    // GetBoardLocation.
    location = cubelocation;
    SetPosition(GoalPosition);
    if (_GameManager != nullptr) {
        _GameManager->SetMoveEffect(direct);
    }
    if (_Board != nullptr && _Board->_CubeHandler != nullptr) {
        _Board->_CubeHandler->PlayerPosChange();
        _Board->_CubeHandler->MakeCubeByPlayerPosition();
    }
}

void Player::MoveDown() {
    if (_GameManager != nullptr) {
        _GameManager->FloorUp(1);
    }
    OnFloorUp.Raise(location.y);
    ComboUp();
    const int floor = _GameManager != nullptr ? _GameManager->GetFloor() : 0;
    // The division drops the remainder: floors 0 to 99 give 1 point, 100 to 199 give 2, and floor
    // 250 gives 3.
    ExpChange(floor / 100 + 1, true);
}

// A portal struck in MoveButton can call this in the middle of a press. If the hooks leave 5 rows
// at 5 and the next cell down is free, one press down takes the character 6 rows. The rows skipped
// here go to FloorUp in one call, without OnFloorUp, combo or experience.
void Player::MovePortal(const std::string& PortalEffectFunction, int moveint) {
    const int rows = OnPortalMoveFuncList.Run(moveint);
    if (CameraShaker* shaker = CameraShaker::Instance()) {
        shaker->ShakeOnce(1.0f, 1.0f, 0.06f, 0.2f);
    }
    location.LocationMove(DIRECT::DOWN, rows);
    SetPosition(CellPosition(location));
    if (_GameManager != nullptr) {
        _GameManager->FloorUp(rows);
        // An effect the content names but no template builds is logged by the registry.
        GameObject* layer = _GameManager->GetCubeFunctionParent();
        if (!PortalEffectFunction.empty() && layer != nullptr) {
            if (GameObject* effect =
                    TemplateRegistry::Main().Instantiate(PortalEffectFunction, *layer)) {
                effect->SetPosition(Position());
            }
        }
    }
    if (_Board != nullptr && _Board->_CubeHandler != nullptr) {
        _Board->_CubeHandler->PlayerPosChange();
    }
    CubeAnimation(*_PlayerImg).PortalRotate();
    if (_GameManager != nullptr) {
        _GameManager->CamerasInstantLookPlayer();
    }
}

// ----- damage and healing

void Player::ShowDamageText(int value, bool blocked, bool missed) {
    DamageTexPulling* pool =
        _GameManager != nullptr ? _GameManager->GetDamageTexPulling() : nullptr;
    if (pool == nullptr || !Services::Get().drawn) {
        return;
    }
    const Vector2 at{Position().x, Position().y};
    if (blocked) {
        pool->SetDamageTex(std::string("Block"), at, DamageTexColor::Block, false);
    } else if (missed) {
        pool->SetDamageTex(std::string("Miss"), at, DamageTexColor::Miss, false);
    } else {
        pool->SetDamageTex(value, at, DamageTexColor::Normal, false);
    }
}

void Player::GetDamaged(int damage, DAMAGETYPE type) {
    // The hooks' result carries the outcome: above 0 is damage, exactly 0 is a block, below 0 is a
    // miss.
    int result = OnGetDamagedFuncList.RunOverCopy(damage, type);
    const bool blocked = result == 0;
    const bool missed = result < 0;
    ShowDamageText(result, blocked, missed);
    if (missed) {
        // A miss has to become 0 here, or subtracting the negative result would raise Hp.
        result = 0;
    }
    Hp = std::max(0, Hp - result);
    // Stored before the event so that listeners can ask LastHitMissed about this very hit; the
    // event itself sends 0 for a miss and a block alike.
    lastHitMissed_ = missed;
    OnGetDamaged.Raise(result, type);
    if (Hp <= 0 && _GameManager != nullptr) {
        _GameManager->PlayerLifeZero(RunEndCause::HITPOINTS);
    }
}

void Player::GetHealed(int heal, HEALTYPE type) {
    const int result = OnGetHealedFuncList.Run(heal, type);
    const std::int64_t raised = static_cast<std::int64_t>(Hp) + result;
    // With 90 of 100 hit points and a heal of 25, Hp stops at 100, but the event below still sends
    // 25. The sum is 64-bit so that it does not overflow before the clamp.
    Hp = static_cast<int>(std::clamp<std::int64_t>(raised, 0, MaxHp.Value()));
    OnGetHealed.Raise(result);
}

void Player::MaxHpChange(int percent, bool PlusTrueMinusFalse) {
    if (PlusTrueMinusFalse) {
        // Raising the maximum also adds the amount AddWholeMultiple returns to Hp; lowering it
        // takes none unless Hp is left above the new maximum.
        Hp += MaxHp.AddWholeMultiple(percent);
    } else {
        MaxHp.RemoveWholeMultiple(percent);
    }
    // The flat worth of a percent and the recounted maximum round apart by one at most; the
    // hit points never stand above the maximum either way.
    Hp = std::clamp(Hp, 0, MaxHp.Value());
    OnMaxHpChanged.Raise(percent, PlusTrueMinusFalse);
}

void Player::HpChange(int hp) {
    Hp = std::clamp(hp, 0, MaxHp.Value());
    OnHpChanged.Raise();
}

void Player::GetStatus(const PlayerStatusScObj& status) {
    GameObject* parent = nullptr;
    if (status._LocateE == PlayerStatusLocateE::FRONT) {
        parent = FrontPlayerStatusParent;
    } else if (status._LocateE == PlayerStatusLocateE::BACK) {
        parent = BackPlayerStatusParent;
    }
    if (parent != nullptr && !status._Resource.empty()) {
        TemplateRegistry::Main().Instantiate(status._Resource, *parent);
    }
}

void Player::UpgradeEquipment(int percent) {
    MaxHp.AddEquipmentMultiple(percent);
    AttackPower.AddEquipmentMultiple(percent);
    EquipmentMultiple += percent;
}

// ----- combo

void Player::ComboUp() {
    TempCombo += 1;
    // The first two steps only warm up: the third makes Combo 1 and the fifth makes it 3. Before
    // the third, neither the timer nor OnComboUp is touched.
    if (TempCombo < 3) {
        return;
    }
    Combo += 1;
    // Refilling the shared time is enough to extend a running timer, as CoComboTimer reads it on
    // each pass.
    ComboLeftTime = ComboFullTime;
    if (!IsComboTimerWorking && ActiveInHierarchy()) {
        // Marked before the routine's first wait, so a second ComboUp in the same frame does
        // not start another.
        IsComboTimerWorking = true;
        StartRoutine(CoComboTimer());
    }
    OnComboUp.Raise();
}

Routine Player::CoComboTimer() {
    IsComboTimerWorking = true;
    // Counts in slices of 0.05 s, so a full time of 1.5 s takes about 30 passes, each updating the
    // bar if there is one.
    while (ComboLeftTime > 0.0f) {
        co_await Wait(0.05f);
        ComboLeftTime -= 0.05f;
        if (_ComboBar != nullptr) {
            _ComboBar->ComboTimeChange();
        }
    }
    Combo = 0;
    TempCombo = 0;
    OnComboFail.Raise();
    IsComboTimerWorking = false;
}

void Player::ComboFail() {
    Combo = 0;
    TempCombo = 0;
    OnComboFail.Raise();
}

// ----- experience

void Player::ExpChange(int Expvl, bool PlusTrueMinusFalse) {
    if (Lv > 24) {
        return;
    }
    const int amount = OnExpChangedFuncList.Run(Expvl, PlusTrueMinusFalse);
    std::int64_t t = static_cast<std::int64_t>(NowExp) + (PlusTrueMinusFalse ? amount : -amount);
    if (t < 0) {
        t = 0;
    }
    if (t >= GoalExp) {
        // The old goal is taken off before LevelUp replaces GoalExp. With 8 of 10 and a gain of 5,
        // t is 13, so 3 carry over to the new level.
        t -= GoalExp;
        LevelUp(1);
    }
    NowExp = static_cast<int>(std::min<std::int64_t>(t, GameConstProperty::MaxIntVl));
    OnExpChanged.Raise(amount, PlusTrueMinusFalse);
}

void Player::LevelUp(int vl) {
    // Opened before the level rises, so it shows the level being reached.
    if (_GameManager != nullptr) {
        _GameManager->LevelUpPause(Lv + 1);
    }
    Lv += vl;
    // Computed after Lv has risen, so it is the new level's goal, and OnLevelUp listeners already
    // see both.
    GoalExp = GameConstProperty::Game_LevelUpNeedExp(Lv);
    OnLevelUp.Raise(vl);
}

}  // namespace Vostrel
