/*
 * Runs the choice windows that a cell can open in the dungeon, and the mystery cell that opens
 * them. Struck, the cell rolls and either turns into another cube or builds an event from a
 * template. StartEvent adds the EVENT pause; the event takes it away again in Finish or, for a
 * spun wheel, when the wheel stops. Events that offer relics draw them in Start and later hand out
 * those same ones. An event's window moves to the screen's window layer in Awake, so from then on
 * the event has to switch and destroy it by itself.
 */
#include "combat/events/DungeonEvents.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "board/BoardContext.h"
#include "board/CubeData.h"
#include "board/CubeHandler.h"
#include "board/CubePullingUtil.h"
#include "board/DungeonData.h"
#include "board/GetCubeByDungeon.h"
#include "combat/Player.h"
#include "combat/PlayerRun.h"
#include "combat/enemies/CombatLinks.h"
#include "framework/LocalizationText.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Rounding.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/Trig.h"
#include "platform/UiNode.h"
#include "progress/GeneralTimer.h"

namespace Vostrel {

// Splits at commas, drops every space and skips empty names: "Trap, Heal,,Enemy" gives Trap, Heal
// and Enemy. Spaces inside a name go too, so "Big Trap" is read as "BigTrap". An empty text gives
// an empty list, which callers take as "nothing authored".
std::vector<std::string> SplitNames(const std::string& text) {
    // Without a string stream: every placed event cube reads its names.
    std::vector<std::string> out;
    std::string word;
    for (std::size_t from = 0; from <= text.size();) {
        std::size_t to = text.find(',', from);
        if (to == std::string::npos) {
            to = text.size();
        }
        word.clear();
        for (std::size_t i = from; i < to; ++i) {
            if (text[i] != ' ') {
                word.push_back(text[i]);
            }
        }
        if (!word.empty()) {
            out.push_back(word);
        }
        // Steps past the comma. After the last name this is size + 1, which ends the loop.
        from = to + 1;
    }
    return out;
}

// ----- base

void DungeonEventBase::SetConfirmButton(UINode& button) {
    // Overrides the choice AddButton makes by itself, which is the first button added.
    confirm_ = &button;
    if (Button* press = button.GetButton()) {
        press->FocusFirst = true;
    }
}

DungeonEventBase::DungeonEventBase(std::string name) : GameObject(std::move(name)) {
    _Window = &AddChild<UINode>("EventWindow", RectTransform::Stretch());
    UINode& backdrop = _Window->AddNode("Backdrop", RectTransform::Stretch());
    Image& dim = backdrop.AddImage();
    dim.Color = Color(0.0f, 0.0f, 0.0f, 0.55f);
    // The backdrop fills the window and takes presses, so one beside the panel lands here and not
    // on what lies behind.
    dim.RaycastTarget = true;
    _Panel = &_Window->AddNode("Panel", RectTransform::Fixed({kPanelWidth, kPanelHeight}));
    // The event's choices answer the keys like a pop-up's.
    _Panel->FocusScope = true;
    _Panel->AddImage().Sprite = "event_panel";
}

// A moved window is no longer a child of the event and wouldn't go with it. OnDestroy and Close
// drop it as well; DropWindow clears the handle, so repeated calls do nothing.
DungeonEventBase::~DungeonEventBase() {
    DropWindow();
}

void DungeonEventBase::Awake() {
    // The window goes to the screen's window layer, where it is drawn and takes presses; in a
    // scene without one it stays here, where nothing draws it.
    if (UINode* layer = CombatLinks::WindowLayer(*this); layer != nullptr && !IsDestroyed()) {
        // The handle is set only when the move worked. While it is empty the window is still a
        // child of the event, and OnEnable, OnDisable and DropWindow leave it alone.
        if (_Window->SetParent(layer)) {
            movedWindow_ = ObjectHandle<UINode>(_Window);
        }
    }
}

// The moved window hangs under another parent, so the event's own switching on and off has to be
// passed on to it by hand.
void DungeonEventBase::OnEnable() {
    if (UINode* window = movedWindow_.Get()) {
        window->SetActive(true);
    }
}

void DungeonEventBase::OnDisable() {
    // (A scene being torn down switches the window off by itself.)
    if (UINode* window = movedWindow_.Get(); window != nullptr && !window->IsDestroyed()) {
        window->SetActive(false);
    }
}

void DungeonEventBase::OnDestroy() {
    DropWindow();
}

void DungeonEventBase::DropWindow() {
    if (UINode* window = movedWindow_.Get(); window != nullptr && !window->IsDestroyed()) {
        Destroy(window);
    }
    movedWindow_.Reset();
}

UINode& DungeonEventBase::AddButton(const std::string& name, const std::string& labelKey,
                                    Vector2 at, std::function<void()> press) {
    UINode& node = _Panel->AddNode(name, RectTransform::Fixed({360.0f, 120.0f}, at));
    node.AddImage().Sprite = "event_button";
    node.AddButton().AddListener(std::move(press));
    node.AdoptChild(
        std::make_unique<LocalizationText>("Label", RectTransform::Stretch(), labelKey));
    // The first button added becomes the confirm choice unless SetConfirmButton names another, so
    // the order of the AddButton calls matters.
    if (confirm_ == nullptr) {
        confirm_ = &node;
    }
    return node;
}

UINode& DungeonEventBase::AddPicture(const std::string& name, Vector2 size, Vector2 at) {
    UINode& node = _Panel->AddNode(name, RectTransform::Fixed(size, at));
    Image& image = node.AddImage();
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    return node;
}

LocalizationText& DungeonEventBase::AddLabel(const std::string& name, const std::string& key,
                                             Vector2 at, float fontSize) {
    auto& label = _Panel->AdoptChild(
        std::make_unique<LocalizationText>(name, RectTransform::Fixed({820.0f, 120.0f}, at), key));
    label.AddText().FontSize = fontSize;
    // The key itself is the first text. Labels made with an empty key get theirs later, from
    // SetTex in the event's Start.
    if (!key.empty()) {
        label.GetText()->Value = key;
    }
    return label;
}

// Ends an event that still holds its pause. The finished_ check makes sure one event takes the
// EVENT pause away here at most once, even if two buttons are pressed in the same frame.
void DungeonEventBase::Finish() {
    if (finished_) {
        return;
    }
    CombatLinks::PauseRemove(TimeManageE::EVENT);
    Close();
}

// Ends the event without touching the pause. The wheel calls this directly, since its pause is
// already gone when the spin stops.
void DungeonEventBase::Close() {
    finished_ = true;
    // The window goes with the choice, in this frame.
    DropWindow();
    Destroy(this);
}

// Gives null outside a run or when the run offers nothing. Callers keep the null: it is shown as
// "Event_NoRelic" by ShowRelic and ignored by GiveRelic.
const RelicScriptableObject* DungeonEventBase::DrawRelic() {
    IPlayerRun* run = CombatLinks::TheRun();
    if (run == nullptr) {
        return nullptr;
    }
    const auto offered = run->GetRelicScObjs();
    if (offered.empty()) {
        return nullptr;
    }
    // Range leaves out its upper bound, so the size itself can be passed without running past the
    // last entry.
    return offered[static_cast<std::size_t>(
        GameRandom().Range(0, static_cast<int>(offered.size())))];
}

void DungeonEventBase::GiveRelic(const RelicScriptableObject* relic) {
    IPlayerRun* run = CombatLinks::TheRun();
    if (run != nullptr && relic != nullptr) {
        run->GetRelic(relic);
    }
}

// Rounds to whole points: 10 percent of a maximum of 333 is 33.3 and gives 33. Without a player
// the maximum counts as 0, and so does the result.
int DungeonEventBase::MaxHpPercentOf(float percent) {
    Player* player = CombatLinks::ThePlayer();
    const int maxHp = player != nullptr ? player->MaxHp.Value() : 0;
    return Util::RoundToInt(static_cast<float>(maxHp) * percent / 100.0f);
}

namespace {
// How a drawn relic looks; a relic is only drawn inside a run, so none without one.
std::optional<RelicFace> FaceOf(const RelicScriptableObject* relic) {
    IPlayerRun* run = CombatLinks::TheRun();
    if (relic == nullptr || run == nullptr) {
        return std::nullopt;
    }
    return run->GetRelicFace(*relic);
}

// Without a face the picture has no sprite, the name reads "Event_NoRelic" and the description is
// empty. The window's choices stay usable either way.
void ShowRelic(const RelicScriptableObject* relic, UINode& img, LocalizationText& name,
               LocalizationText& introduce) {
    const std::optional<RelicFace> face = FaceOf(relic);
    img.AddImage().Sprite = face ? face->Sprite : std::string();
    _LocalizationTexExtension::SetTex(name, face ? face->Name : "Event_NoRelic");
    _LocalizationTexExtension::SetTex(introduce, face ? face->Introduce : "");
}
}  // namespace

// ----- angel

Event_Angel::Event_Angel() : DungeonEventBase("Event_Angel") {
    AddLabel("Title", "Event_Angel_Title", {0.0f, 450.0f}, 60.0f);
    RelicImg = &AddPicture("RelicImg", {200.0f, 200.0f}, {0.0f, 290.0f});
    // The relic's labels start empty because the relic is not drawn until Start.
    RelicNameTex = &AddLabel("RelicNameTex", "", {0.0f, 150.0f}, 44.0f);
    RelicIntroduceTex = &AddLabel("RelicIntroduceTex", "", {0.0f, 50.0f}, 32.0f);
    GetHealedTex = &AddLabel("GetHealedTex", "", {-220.0f, -250.0f}, 32.0f);
    AddButton("HealButton", "Event_Heal", {-220.0f, -400.0f}, [this] { Button_Heal(); });
    AddButton("RelicButton", "Event_GetRelic", {220.0f, -400.0f}, [this] { Button_Relic(); });
}

void Event_Angel::Start() {
    // Drawn once and kept, so the relic on show is the one Button_Relic gives.
    RelicScriptableObj = DrawRelic();
    ShowRelic(RelicScriptableObj, *RelicImg, *RelicNameTex, *RelicIntroduceTex);
    _LocalizationTexExtension::SetTex(*GetHealedTex, "EventFunction_Heal", {HealAmount()});
}

void Event_Angel::Button_Heal() {
    // Finish has a check of its own, but the heal comes before it. Without this one a second press
    // could heal again.
    if (Finished()) {
        return;
    }
    if (Player* player = CombatLinks::ThePlayer()) {
        player->GetHealed(HealAmount(), HEALTYPE::ETC);
    }
    Finish();
}

void Event_Angel::Button_Relic() {
    if (Finished()) {
        return;
    }
    GiveRelic(RelicScriptableObj);
    Finish();
}

// ----- devil

Event_Devil::Event_Devil() : DungeonEventBase("Event_Devil") {
    AddLabel("Title", "Event_Devil_Title", {0.0f, 450.0f}, 60.0f);
    RelicImg = &AddPicture("RelicImg", {200.0f, 200.0f}, {0.0f, 290.0f});
    RelicNameTex = &AddLabel("RelicNameTex", "", {0.0f, 150.0f}, 44.0f);
    RelicIntroduceTex = &AddLabel("RelicIntroduceTex", "", {0.0f, 50.0f}, 32.0f);
    LoseMaxHpGetRelicTex = &AddLabel("LoseMaxHpGetRelicTex", "", {-220.0f, -250.0f}, 30.0f);
    GetDamageGetRelicPercent = &AddLabel("GetDamageGetRelicTex", "", {220.0f, -250.0f}, 30.0f);
    AddButton("LoseMaxHpButton", "Event_Pay", {-220.0f, -400.0f}, [this] { Button_LoseMaxHp(); });
    AddButton("DamageButton", "Event_Pay", {220.0f, -400.0f}, [this] { Button_Damage(); });
    // Confirm walks away: a price is never paid by a key pressed in a hurry.
    SetConfirmButton(
        AddButton("IgnoreButton", "Event_Ignore", {0.0f, -520.0f}, [this] { Button_Ignore(); }));
}

void Event_Devil::Start() {
    RelicScriptableObj = DrawRelic();
    ShowRelic(RelicScriptableObj, *RelicImg, *RelicNameTex, *RelicIntroduceTex);
    // Both prices are written out before the choice, each under the heading of its own column:
    // maximum hit points on the left, damage on the right.
    _LocalizationTexExtension::SetTex(*LoseMaxHpGetRelicTex, "EventFunction_LoseMaxHpGetRelic",
                                      {MaxHpLossShown()});
    _LocalizationTexExtension::SetTex(*GetDamageGetRelicPercent, "EventFunction_GetDamageGetRelic",
                                      {DamageAmount()});
}

void Event_Devil::Button_LoseMaxHp() {
    if (Finished()) {
        return;
    }
    if (Player* player = CombatLinks::ThePlayer()) {
        player->MaxHpChange(LoseMaxHpPercent, false);
    }
    GiveRelic(RelicScriptableObj);
    Finish();
}

void Event_Devil::Button_Damage() {
    if (Finished()) {
        return;
    }
    // The price is worked out before the hit, from the player's state as it was when the button
    // was pressed.
    const int damage = DamageAmount();
    // The relic is given even when the price ends the run; the run's end takes it from there.
    CombatLinks::HitCharacter(nullptr, damage, DAMAGETYPE::ETC, "Event_Devil");
    GiveRelic(RelicScriptableObj);
    Finish();
}

void Event_Devil::Button_Ignore() {
    // Needs no check of its own: nothing is given or taken, and Finish ignores a second call.
    Finish();
}

// ----- wheels

void Event_RoulettePointer::OnTriggerEnter(GameObject& other) {
    // The parent check keeps out segments of any other wheel. The segment's name is all that is
    // passed on, and RouletteSelect decides the outcome from it.
    if (_Event_RandomRoulette != nullptr && other.CompareTag("RouletteSegment") &&
        other.Parent() == _Event_RandomRoulette->Roulette) {
        _Event_RandomRoulette->Report(other.Name());
    }
}

// There are two wheels. Roulette carries the trigger areas that decide the outcome, and WheelImg
// is its picture in the window. They share kRadius, scaled by kCanvasPerUnit for the picture, and
// LateUpdate keeps their rotation equal.
Event_RandomRoulette::Event_RandomRoulette(std::string name) : DungeonEventBase(std::move(name)) {
    Roulette = &AddChild<GameObject>("Roulette");
    Pointer = &AddChild<Event_RoulettePointer>();
    Pointer->_Event_RandomRoulette = this;
    Pointer->SetLocalPosition({0.0f, kRadius, 0.0f});
    // The picture is the wheel's diameter plus a margin of 0.6 units, turned into canvas units. A
    // radius of 2 would make it 4.6 units wide before scaling.
    const float wheel = (2.0f * kRadius + 0.6f) * kCanvasPerUnit;
    WheelImg = &AddPicture("WheelImg", {wheel, wheel}, {0.0f, kWheelY});
    WheelImg->GetImage()->Sprite = "roulette_wheel";
    // The pointer stands over the top of the wheel, where the pointer's trigger area is.
    UINode& pointer =
        AddPicture("PointerImg", {100.0f, 100.0f}, {0.0f, kWheelY + wheel / 2.0f + 30.0f});
    pointer.GetImage()->Sprite = "roulette_pointer";
    SpinButton = &AddButton("SpinButton", "Event_Roulette_Spin", {-220.0f, -400.0f},
                            [this] { Button_Spin(); });
    IgnoreButton =
        &AddButton("IgnoreButton", "Event_Ignore", {220.0f, -400.0f}, [this] { Button_Ignore(); });
}

// Replaces the segments and their icons. It works both on a template that is not in a scene yet,
// as in the constructors, and on a wheel already in one, as when StartEvent brings authored names.
void Event_RandomRoulette::SetSegments(const std::vector<std::string>& names) {
    for (GameObject* old : Segments()) {
        if (old->GetScene() != nullptr) {
            Destroy(old);
        } else {
            // Still a template being built: nothing has seen it yet.
            old->SetTag("Untagged");
            // Untagged and inactive, the old segment is passed over by Segments() and by the
            // pointer's tag check, though it stays a child of the wheel.
            old->SetActive(false);
        }
    }
    for (UINode* icon : SegmentIcons) {
        if (icon->GetScene() != nullptr) {
            Destroy(icon);
        } else {
            icon->SetActive(false);
        }
    }
    SegmentIcons.clear();
    const auto n = static_cast<float>(names.size());
    // An empty list leaves the wheel without segments. Returning here also keeps n = 0 out of the
    // divisions below.
    if (names.empty()) {
        return;
    }
    // Neighbouring segments' areas touch, so the pointer always meets one (two at a border,
    // where the first report wins).
    const float radius = kRadius * Sin(3.14159265f / n) + 0.01f;
    // Centres of neighbours lie 2 * kRadius * sin(pi / n) apart, and each area reaches half of
    // that plus 0.01. With 8 names that is about 0.383 * kRadius + 0.01.
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Names may repeat. Each copy is a segment of its own, so two "Heal" entries among eight
        // cover a quarter of the wheel.
        GameObject& segment = Roulette->AddChild<GameObject>(names[i]);
        segment.SetTag("RouletteSegment");
        // The first segment sits at the top, at 90 degrees, under the pointer, and the rest follow
        // counter-clockwise: of eight, the second is at 135 degrees. The last factor turns degrees
        // into radians.
        const float angle = (90.0f + 360.0f * static_cast<float>(i) / n) * 0.017453292f;
        segment.SetLocalPosition({kRadius * Cos(angle), kRadius * Sin(angle), 0.0f});
        segment.AddTriggerCircle(radius);
        // Its icon on the window's wheel, where the segment sits on the turning wheel.
        const Vector2 at{kRadius * Cos(angle) * kCanvasPerUnit,
                         kRadius * Sin(angle) * kCanvasPerUnit};
        // The icon is a child of the wheel's picture, so it turns with it and needs no moving of
        // its own.
        UINode& icon = WheelImg->AddNode(names[i], RectTransform::Fixed({110.0f, 110.0f}, at));
        Image& image = icon.AddImage();
        image.Sprite = SegmentSprite(names[i]);
        image.PreserveAspect = true;
        image.RaycastTarget = false;
        SegmentIcons.push_back(&icon);
    }
}

std::vector<GameObject*> Event_RandomRoulette::Segments() const {
    std::vector<GameObject*> out;
    for (GameObject* child : Roulette->Children()) {
        // Segments that SetSegments has destroyed or switched off may still be among the children,
        // so tag, life and active state are all checked.
        if (child->CompareTag("RouletteSegment") && !child->IsDestroyed() && child->ActiveSelf()) {
            out.push_back(child);
        }
    }
    return out;
}

void Event_RandomRoulette::Button_Spin() {
    // One spin per event: refused while turning, after a result and after the end.
    if (isspin || Finished() || !Selected.empty()) {
        return;
    }
    SpinButton->SetActive(false);
    IgnoreButton->SetActive(false);
    // Gives a whole number from 550 to 649, the rotation per second of real time that the wheel
    // starts with.
    spinspeed = static_cast<float>(GameRandom().Range(550, 650));
    isspin = true;
}

void Event_RandomRoulette::Button_Ignore() {
    // Once the wheel turns, its outcome has to be taken.
    if (isspin) {
        return;
    }
    Finish();
}

void Event_RandomRoulette::Update(float) {
    if (!isspin || GetScene() == nullptr) {
        return;
    }
    // Real time is used because the event's pause is still held while the wheel turns.
    const float t = GetScene()->Clock().RealtimeSinceStartup();
    Roulette->SetLocalRotation(Roulette->LocalRotation() + (t - BeforeRealiTime) * spinspeed);
    BeforeRealiTime = t;
    spinspeed -= kSlowDownPerFrame;
    // The order matters: the spin ends, the pause is taken away, and only then is the pointer
    // enabled. The segment it meets on the standing wheel goes to Report.
    if (spinspeed <= 0.0f) {
        isspin = false;
        CombatLinks::PauseRemove(TimeManageE::EVENT);
        Pointer->Enable();
    }
}

// Runs after Update, so the picture shows the angle of this same frame.
void Event_RandomRoulette::LateUpdate() {
    // The window's wheel turns with the wheel that decides.
    WheelImg->SetLocalRotation(Roulette->LocalRotation());
}

void Event_RandomRoulette::Report(const std::string& name) {
    if (!Selected.empty() || Finished()) {
        return;
    }
    // Set before the outcome is applied, so a second segment touched at a border, or a report that
    // arrives meanwhile, is turned away by the check above.
    Selected = name;
    RouletteSelect(name);
    // Close and not Finish, because Update already took the pause away when the wheel stopped.
    Close();
}

Event_RandomRoulette_Cube::Event_RandomRoulette_Cube()
    : Event_RandomRoulette("Event_RandomRoulette_Cube") {
    AddLabel("Title", "Event_CubeRoulette_Title", {0.0f, 450.0f}, 56.0f);
    SetSegments({"Trap", "Heal", "Teleport", "Enemy", "Heal", "Nothing", "Enemy", "Teleport"});
}

void Event_RandomRoulette_Cube::RouletteSelect(const std::string& name) {
    // Stays null for "Nothing", for a name not listed here and for a cube kind the cell's
    // parameters didn't supply. In each of these cases the board is left as it is.
    const CubeScriptableObj* into = nullptr;
    if (name == "Trap") {
        into = _ThornCube;
    } else if (name == "Heal") {
        into = _HealCube;
    } else if (name == "Teleport") {
        into = _TeleportCube;
    } else if (name == "Enemy") {
        into = _EnemyCube;
    }
    Player* player = CombatLinks::ThePlayer();
    BoardContext* board = player != nullptr ? player->_Board : nullptr;
    if (into == nullptr || board == nullptr || board->_CubePullingUtil == nullptr ||
        board->_CubeHandler == nullptr) {
        return;
    }
    const std::vector<Cube*> around =
        board->_CubePullingUtil->GetAroundCube(kReach, CombatLinks::CharacterCell(board));
    for (Cube* cube : around) {
        // Each cube around the character has an even chance to change. The list was gathered
        // before the first change, so a cube is checked again for being live and on the board
        // before it is replaced.
        if (GameRandom().Range(0, 2) == 0 && cube->IsLive() && !cube->Cells().empty()) {
            board->_CubeHandler->ChangeCube(*cube, *into);
        }
    }
}

Event_RandomRoulette_Relic::Event_RandomRoulette_Relic()
    : Event_RandomRoulette("Event_RandomRoulette_Relic") {
    AddLabel("Title", "Event_RelicRoulette_Title", {0.0f, 450.0f}, 56.0f);
    SetSegments(
        {"Relic_0", "MaxHpPlus", "Relic_1", "Heal", "Relic_2", "MaxHpMinus", "Relic_3", "Damage"});
}

// The draws are independent, so the same relic can stand in several places. Icons are matched by
// name, so the final segments must be in place first: a later SetSegments would make new icons
// without the relics' sprites.
void Event_RandomRoulette_Relic::Start() {
    for (std::size_t i = 0; i < RelicScObjAr.size(); ++i) {
        RelicScObjAr[i] = DrawRelic();
    }
    for (UINode* icon : SegmentIcons) {
        for (std::size_t i = 0; i < RelicScObjAr.size(); ++i) {
            if (icon->Name() == "Relic_" + std::to_string(i)) {
                RelicImgAr[i] = icon;
                if (const std::optional<RelicFace> face = FaceOf(RelicScObjAr[i])) {
                    icon->GetImage()->Sprite = face->Sprite;
                }
            }
        }
    }
}

void Event_RandomRoulette_Relic::RouletteSelect(const std::string& name) {
    Player* player = CombatLinks::ThePlayer();
    // Relics come before the player check, since they go through the run. A place whose draw came
    // up empty gives nothing, and the event still closes.
    for (std::size_t i = 0; i < RelicScObjAr.size(); ++i) {
        if (name == "Relic_" + std::to_string(i)) {
            GiveRelic(RelicScObjAr[i]);
            return;
        }
    }
    if (player == nullptr) {
        return;
    }
    if (name == "MaxHpPlus") {
        player->MaxHpChange(50, true);
    } else if (name == "MaxHpMinus") {
        player->MaxHpChange(20, false);
    } else if (name == "Heal") {
        player->GetHealed(500, HEALTYPE::ETC);
    } else if (name == "Damage") {
        // A share of the maximum, like the devil's price: a flat amount was a death sentence
        // for a new character and a scratch for a strong one.
        CombatLinks::HitCharacter(nullptr, MaxHpPercentOf(kDamagePercent), DAMAGETYPE::ETC,
                                  "Event_RandomRoulette_Relic");
    }
}

// ----- the mystery cell

void Unknown::AfterSetCube() {
    // Authored values replace the cell's lists only where they are not empty. A missing or empty
    // parameter keeps what the list already held.
    const CubeScriptableObj* kind = Kind();
    if (kind == nullptr) {
        return;
    }
    const CubeParams& p = kind->Params;
    std::vector<std::string> events = SplitNames(p.GetString("Events"));
    if (!events.empty()) {
        Events = std::move(events);
    }
    // Pairs each parameter key with the list it fills. The keys have to match the data letter for
    // letter, including their spelling here.
    for (auto [key, list] :
         {std::pair{"GoldScObj", &GoldScObj}, std::pair{"TelportScObj", &TelportScObj},
          std::pair{"ChestObj", &ChestObj}, std::pair{"MiMicObj", &MiMicObj}}) {
        const auto& authored = p.GetCubeList(key);
        if (!authored.empty()) {
            *list = authored;
        }
    }
}

void Unknown::InteractWithPlayer(int, bool) {
    // Cleared first, so that afterwards the handle is set only if this strike opened an event.
    madeEvent_.Reset();
    // The roll is 0 to 8: three in nine open an event (0 to 2), one each gives gold, a teleporter
    // or a chest (3, 4, 5), and three in nine become an enemy (6 to 8).
    const int a = GameRandom().Range(0, 9);
    if (a <= 2) {
        StartEvent();
    } else if (a == 3) {
        BecomeOneOf(GoldScObj);
    } else if (a == 4) {
        BecomeOneOf(TelportScObj);
    } else if (a == 5) {
        // From kFirstMimicFloor on, one chest in seven is a mimic, which is 1 in 63 of all
        // strikes. Above that floor the roll is still made, but the result is a chest.
        const int b = GameRandom().Range(0, 7);
        BecomeOneOf(b == 0 && Depth() >= kFirstMimicFloor ? MiMicObj : ChestObj);
    } else {
        BecomeEnemy();
    }
}

void Unknown::StartEvent() {
    if (Events.empty()) {
        Log::Error("Unknown: no event templates; the cell is dug away");
        DestroyCube();
        return;
    }
    const std::string& name =
        Events[static_cast<std::size_t>(GameRandom().Range(0, static_cast<int>(Events.size())))];
    std::unique_ptr<GameObject> built = TemplateRegistry::Main().Create(name);
    auto* event = dynamic_cast<DungeonEventBase*>(built.get());
    // Null both when the template is unknown and when it builds something that is not an event. In
    // the second case the unique_ptr frees the object on return.
    if (event == nullptr) {
        Log::Error("Unknown: the event template \"" + name + "\" is missing");
        DestroyCube();
        return;
    }
    // The wheel's cube kinds are filled in while it is still outside the scene, so they are there
    // before any of its scene callbacks run.
    if (auto* wheel = dynamic_cast<Event_RandomRoulette_Cube*>(event); wheel && Kind()) {
        const CubeParams& p = Kind()->Params;
        wheel->_TeleportCube = p.GetCube("_TeleportCube");
        wheel->_EnemyCube = p.GetCube("_EnemyCube");
        wheel->_HealCube = p.GetCube("_HealCube");
        wheel->_ThornCube = p.GetCube("_ThornCube");
    }
    // Added only after the failure returns above, so an event that can't be built leaves no pause
    // behind.
    CombatLinks::PauseAdd(TimeManageE::EVENT);
    event->SetLocalPosition(CombatLinks::CharacterPosition(Board()));
    CombatLinks::CubeFunctionLayer(*this)->AdoptChild(std::move(built));
    // The wheel's authored segments replace its own once it is in the scene.
    if (auto* wheel = dynamic_cast<Event_RandomRoulette*>(event); wheel && Kind()) {
        const char* key = dynamic_cast<Event_RandomRoulette_Cube*>(event) != nullptr
                              ? "CubeWheelSegments"
                              : "RelicWheelSegments";
        const std::vector<std::string> segments = SplitNames(Kind()->Params.GetString(key));
        // Without authored names the wheel keeps the segments its constructor gave it.
        if (!segments.empty()) {
            wheel->SetSegments(segments);
        }
    }
    madeEvent_ = ObjectHandle<DungeonEventBase>(event);
    // Comes last, once the cell's parameters are no longer needed. The event belongs to the
    // function layer and not to this cell, so it outlives it.
    DestroyCube();
}

void Unknown::BecomeOneOf(const std::vector<const CubeScriptableObj*>& kinds) {
    // An empty list counts as an enemy roll, while a null entry or a missing board ends below with
    // the cell being removed.
    if (kinds.empty()) {
        BecomeEnemy();
        return;
    }
    const CubeScriptableObj* kind =
        kinds[static_cast<std::size_t>(GameRandom().Range(0, static_cast<int>(kinds.size())))];
    if (Board() != nullptr && Board()->_CubeHandler != nullptr && kind != nullptr) {
        Board()->_CubeHandler->ChangeCube(*this, *kind);
    } else {
        DestroyCube();
    }
}

void Unknown::BecomeEnemy() {
    BoardContext* board = Board();
    const DungeonScriptableObj* dungeon = CombatLinks::Dungeon(board);
    const CubeScriptableObj* kind = nullptr;
    // The enemy is looked for in order: the dungeon's own list for these cells, then the default
    // kind the board is using now, then the dungeon's default kind.
    if (dungeon != nullptr && !dungeon->UnknwonEnemyCubeLists.empty()) {
        const auto& list = dungeon->UnknwonEnemyCubeLists;
        kind = list[static_cast<std::size_t>(GameRandom().Range(0, static_cast<int>(list.size())))];
    } else if (board != nullptr && board->_GetCubeByDungeon != nullptr &&
               board->_GetCubeByDungeon->_DungeonCubeObj != nullptr) {
        kind = board->_GetCubeByDungeon->_DungeonCubeObj->DefaultObj;
    }
    // Also catches a null entry drawn from the list; the board's current default is not tried in
    // that case. If this gives nothing either, the cell is simply removed.
    if (kind == nullptr && dungeon != nullptr && dungeon->_DungeonCubeScriptableObj != nullptr) {
        kind = dungeon->_DungeonCubeScriptableObj->DefaultObj;
    }
    if (kind != nullptr && board != nullptr && board->_CubeHandler != nullptr) {
        board->_CubeHandler->ChangeCube(*this, *kind);
    } else {
        DestroyCube();
    }
}

}  // namespace Vostrel
