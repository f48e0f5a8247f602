#pragma once

#include <string>
#include <vector>

#include "board/CubeLocation.h"
#include "board/IDamageable.h"
#include "platform/Math.h"
#include "platform/TextFormat.h"

namespace Vostrel {

class GameObject;
struct EquipmentData;
struct RelicScriptableObject;

// The character as the board sees it: where it stands, and something that can be hurt there.
// The run's character implements this; tests use a stand-in.
class IBoardCharacter {
public:
    virtual CubeLocation GetBoardLocation() const = 0;
    virtual IDamageable& GetBoardDamageable() = 0;
    // The heart box's heal.
    virtual void GetHealedByBox(int heal) = 0;
    // Sends the character `moveint` rows down, with the portal's effect template.
    virtual void MovePortal(const std::string& PortalEffectFunction, int moveint) = 0;

    virtual ~IBoardCharacter() = default;
};

// What a relic shows wherever a pick-up or an event presents it: localization keys of its
// name and description, and its picture.
struct RelicFace {
    std::string Name;
    std::string Introduce;
    std::string Sprite;
};

// The run as the board's cubes and the equipment see it: the floor counters, the layers
// effects are made under, and where the pick-ups' rewards, relics and notices go. The run
// controller implements this; a board without a run (tests) leaves BoardContext::_Run null.
class IBoardRun {
public:
    // ----- floors
    virtual int GetFloor() const = 0;
    virtual int GetThisBestFloor() const = 0;
    virtual void SetTeleportPortalMove(int rows) = 0;

    // ----- effect layers (null when the scene has none)
    virtual GameObject* GetEffectParent() const = 0;
    virtual GameObject* GetUIEffectParent() const = 0;

    // ----- pick-ups; `at` is where the flying icon starts
    virtual void EarnGold(int amount) = 0;
    virtual void EarnGameItem(int index, int number, Vector3 at) = 0;
    virtual void EarnScroll(int index, int number, Vector3 at) = 0;
    virtual void GetEquipment(const EquipmentData& data, Vector3 at) = 0;
    // The relics that may be offered now, how one looks, and handing one to the character.
    virtual std::vector<const RelicScriptableObject*> GetRelicScObjs() const = 0;
    virtual RelicFace GetRelicFace(const RelicScriptableObject& relic) const = 0;
    virtual void GetRelic(const RelicScriptableObject* relic) = 0;

    // ----- the in-game notice line: a localization key with arguments, over `Time` seconds
    virtual void SetInGameLog(const std::string& Name, std::vector<Util::FormatArg> NameArgs,
                              float Time) = 0;

    virtual ~IBoardRun() = default;
};

// Told after every move of the character, before any cube hears of it (the darkness speeds
// up with depth here).
class IPlayerPosChangeListener {
public:
    virtual void PlayerPosChange() = 0;

    virtual ~IPlayerPosChangeListener() = default;
};

}  // namespace Vostrel
