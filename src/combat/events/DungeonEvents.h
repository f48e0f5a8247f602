#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/Cube.h"
#include "platform/GameObject.h"

namespace Vostrel {

class LocalizationText;
class SpriteRenderer;
class UINode;
struct RelicScriptableObject;

// A dungeon event: a panel over the board that holds the run (pause reason EVENT) until the
// player chooses. Its buttons are UI nodes under the panel; the bot and tests press them
// through the Button_ operations.
class DungeonEventBase : public GameObject {
public:
    explicit DungeonEventBase(std::string name);

    UINode* _Panel = nullptr;
    bool Finished() const { return finished_; }

protected:
    // A button on the panel calling `press`.
    UINode& AddButton(const std::string& name, const std::string& labelKey, Vector2 at,
                      std::function<void()> press);
    LocalizationText& AddLabel(const std::string& name, const std::string& key, Vector2 at,
                               float fontSize);
    // Ends the event: the run goes on, the panel goes.
    void Finish();
    // Removes the event without touching the pause (a wheel that already released it).
    void Close();
    // A relic drawn uniformly from those on offer now; null when none is.
    static const RelicScriptableObject* DrawRelic();
    static void GiveRelic(const RelicScriptableObject* relic);
    static int MaxHpPercentOf(float percent);

private:
    bool finished_ = false;
};

// The angel: heal a fifth of the maximum hit points, or take a relic.
class Event_Angel : public DungeonEventBase {
public:
    static constexpr int HealPercent = 20;

    Event_Angel();

    SpriteRenderer* RelicImg = nullptr;
    LocalizationText* RelicNameTex = nullptr;
    LocalizationText* RelicIntroduceTex = nullptr;
    LocalizationText* GetHealedTex = nullptr;
    const RelicScriptableObject* RelicScriptableObj = nullptr;

    int HealAmount() const { return MaxHpPercentOf(static_cast<float>(HealPercent)); }
    void Button_Heal();
    void Button_Relic();

protected:
    void Start() override;
};

// The devil: a relic for a fifth of the maximum hit points, or for damage of 30 percent of
// them; or leave.
class Event_Devil : public DungeonEventBase {
public:
    static constexpr int LoseMaxHpPercent = 20;
    static constexpr int GetDamagedPercent = 30;

    Event_Devil();

    SpriteRenderer* RelicImg = nullptr;
    LocalizationText* RelicNameTex = nullptr;
    LocalizationText* RelicIntroduceTex = nullptr;
    LocalizationText* LoseMaxHpGetRelicTex = nullptr;
    LocalizationText* GetDamageGetRelicPercent = nullptr;
    const RelicScriptableObject* RelicScriptableObj = nullptr;

    int MaxHpLossShown() const { return MaxHpPercentOf(static_cast<float>(LoseMaxHpPercent)); }
    int DamageAmount() const { return MaxHpPercentOf(static_cast<float>(GetDamagedPercent)); }
    void Button_LoseMaxHp();
    void Button_Damage();
    void Button_Ignore();

protected:
    void Start() override;
};

class Event_RandomRoulette;

// The wheel's pointer: once the wheel has stopped its trigger area is switched on, and the
// segment it touches reports its name to the wheel.
class Event_RoulettePointer : public GameObject {
public:
    Event_RoulettePointer() : GameObject("Pointer") { AddTriggerCircle(0.05f).enabled = false; }

    Event_RandomRoulette* _Event_RandomRoulette = nullptr;

    void Enable() { Triggers().front().enabled = true; }
    bool Enabled() const { return Triggers().front().enabled; }

protected:
    void OnTriggerEnter(GameObject& other) override;
};

// A wheel of fortune spun in real time (the run is paused while it turns): it slows by a fixed
// step every frame, and where it stops decides.
class Event_RandomRoulette : public DungeonEventBase {
public:
    static constexpr float kRadius = 1.5f;
    static constexpr float kSlowDownPerFrame = 2.5f;

    explicit Event_RandomRoulette(std::string name);

    GameObject* Roulette = nullptr;
    UINode* SpinButton = nullptr;
    UINode* IgnoreButton = nullptr;
    Event_RoulettePointer* Pointer = nullptr;
    float spinspeed = 600.0f;
    bool isspin = false;
    float BeforeRealiTime = 0.0f;
    // The outcome reported by the pointer ("" until then).
    std::string Selected;

    // Lays the segments around the wheel, named by their outcome keys, in order.
    void SetSegments(const std::vector<std::string>& names);
    std::vector<GameObject*> Segments() const;

    void Button_Spin();
    void Button_Ignore();
    // The pointer's report; the first one counts.
    void Report(const std::string& name);
    virtual void RouletteSelect(const std::string& name) = 0;

protected:
    void Update(float deltaTime) override;
};

// The cube wheel: the cubes around the character may turn into thorns, heal boxes, teleports
// or enemies.
class Event_RandomRoulette_Cube : public Event_RandomRoulette {
public:
    static constexpr int kReach = 5;

    Event_RandomRoulette_Cube();

    const CubeScriptableObj* _TeleportCube = nullptr;
    const CubeScriptableObj* _EnemyCube = nullptr;
    const CubeScriptableObj* _HealCube = nullptr;
    const CubeScriptableObj* _ThornCube = nullptr;

    void RouletteSelect(const std::string& name) override;
};

// The relic wheel: one of four relics, or a change of maximum hit points, a heal or damage.
class Event_RandomRoulette_Relic : public Event_RandomRoulette {
public:
    Event_RandomRoulette_Relic();

    std::array<SpriteRenderer*, 4> RelicImgAr{};
    std::array<const RelicScriptableObject*, 4> RelicScObjAr{};

    void RouletteSelect(const std::string& name) override;

protected:
    void Start() override;
};

// The mystery cell: struck, it becomes an event, gold, a teleport, a chest or mimic, or an
// enemy.
//
// Parameters of the kind: "Events" (event template names, "Event_Angel,Event_Devil"),
// "GoldScObj", "TelportScObj", "ChestObj", "MiMicObj" (lists of cube kinds), "_TeleportCube",
// "_EnemyCube", "_HealCube", "_ThornCube" (the cube wheel's kinds), "CubeWheelSegments",
// "RelicWheelSegments" (the wheels' segment names in order).
class Unknown : public Cube {
public:
    Unknown() : Cube("Unknown") {}

    std::vector<std::string> Events;
    std::vector<const CubeScriptableObj*> GoldScObj;
    std::vector<const CubeScriptableObj*> TelportScObj;
    std::vector<const CubeScriptableObj*> ChestObj;
    std::vector<const CubeScriptableObj*> MiMicObj;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;

    // The event made by the last strike (null when it became something else).
    DungeonEventBase* MadeEvent() const { return madeEvent_.Get(); }

private:
    void StartEvent();
    void BecomeOneOf(const std::vector<const CubeScriptableObj*>& kinds);
    void BecomeEnemy();

    ObjectHandle<DungeonEventBase> madeEvent_;
};

// Splits "a,b,c" into words, without spaces.
std::vector<std::string> SplitNames(const std::string& text);

}  // namespace Vostrel
