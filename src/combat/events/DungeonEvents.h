#pragma once

#include <array>
#include <atomic>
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

// A dungeon event: a window over the board that holds the run (pause reason EVENT) until the
// player chooses. The event itself lives on the run's cube-function layer (where the wheels
// turn); its window lives on the run's window layer of the screen, where it is drawn and
// pressed like any pop-up, and it follows the event: shown while the event is, gone with it.
// The bot and tests may also press the choices through the Button_ operations.
class DungeonEventBase : public GameObject {
public:
    static constexpr float kPanelWidth = 900.0f;
    static constexpr float kPanelHeight = 1100.0f;

    explicit DungeonEventBase(std::string name);
    ~DungeonEventBase() override;

    // The whole window (a dimmed backdrop that keeps presses off the board, and the panel).
    UINode* _Window = nullptr;
    UINode* _Panel = nullptr;
    bool Finished() const { return finished_; }
    // How many event objects exist now, in every run of the program: 0 spares the search for
    // an open one that the bot and the recorded runs make every frame.
    static int LiveCount() { return live_.load(std::memory_order_relaxed); }
    // The choice the confirm key presses: the first one, or the harmless one where a choice
    // costs something.
    UINode* ConfirmButton() const { return confirm_; }

protected:
    // A button on the panel calling `press`.
    UINode& AddButton(const std::string& name, const std::string& labelKey, Vector2 at,
                      std::function<void()> press);
    LocalizationText& AddLabel(const std::string& name, const std::string& key, Vector2 at,
                               float fontSize);
    // A picture on the panel (a relic's).
    UINode& AddPicture(const std::string& name, Vector2 size, Vector2 at);
    // The choice Confirm takes: the keyboard focus starts on it too.
    void SetConfirmButton(UINode& button);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Ends the event: the run goes on, the panel goes.
    void Finish();
    // Removes the event without touching the pause (a wheel that already released it).
    void Close();
    // A relic drawn uniformly from those on offer now; null when none is.
    static const RelicScriptableObject* DrawRelic();
    static void GiveRelic(const RelicScriptableObject* relic);
    static int MaxHpPercentOf(float percent);

private:
    void DropWindow();

    static inline std::atomic<int> live_{0};

    bool finished_ = false;
    UINode* confirm_ = nullptr;
    // The window once it has moved to the window layer (it is no longer this event's child).
    ObjectHandle<UINode> movedWindow_;
};

// The angel: heal a fifth of the maximum hit points, or take a relic.
class Event_Angel : public DungeonEventBase {
public:
    static constexpr int HealPercent = 20;

    Event_Angel();

    UINode* RelicImg = nullptr;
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

    UINode* RelicImg = nullptr;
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
// step every frame, and where it stops decides. The turning wheel, its segments and the
// pointer are scene objects with trigger areas (the pointer's contact picks the segment); the
// player sees them as the window's wheel picture, turned with them.
class Event_RandomRoulette : public DungeonEventBase {
public:
    static constexpr float kRadius = 1.5f;
    static constexpr float kSlowDownPerFrame = 2.5f;
    // The wheel on the window: canvas units per world unit of the turning wheel.
    static constexpr float kCanvasPerUnit = 160.0f;
    static constexpr float kWheelY = 10.0f;
    // The picture of a segment: "roulette_" and its outcome key.
    static std::string SegmentSprite(const std::string& name) { return "roulette_" + name; }

    explicit Event_RandomRoulette(std::string name);

    GameObject* Roulette = nullptr;
    // The wheel as the window shows it, and one icon per segment (in segment order).
    UINode* WheelImg = nullptr;
    std::vector<UINode*> SegmentIcons;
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
    void LateUpdate() override;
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

    static constexpr int kDamagePercent = 30;  // the damage segment, of the maximum hit points

    std::array<UINode*, 4> RelicImgAr{};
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

    // Near the surface a mystery cell that would wake a mimic holds a chest instead: a new
    // character cannot outlast a mimic's bites there, and cannot have learnt to flee one yet.
    static constexpr int kFirstMimicFloor = 50;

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
