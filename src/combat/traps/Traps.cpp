/*
 * Implements the board traps: a base that reads its kind's parameters, scales damage and breaks
 * when pressed into, and four kinds built on it. AfterSetCube sets a trap up at each placement,
 * and the timed kinds start their routines there. On a press, the cactus and thorn kinds decide
 * from their sides or raised flag whether to hit, then call the base. The arrow trap works from
 * PlayeMovePosChange instead, firing once per placement at a character that comes into line.
 */
#include "combat/traps/Traps.h"

#include <algorithm>
#include <sstream>

#include "board/BoardContext.h"
#include "board/CubeData.h"
#include "board/DungeonData.h"
#include "combat/enemies/CombatLinks.h"
#include "combat/enemies/DepthScaling.h"
#include "combat/projectiles/Projectiles.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/Tween.h"

namespace Vostrel {

std::vector<DIRECT> ParseDirections(const std::string& text) {
    std::vector<DIRECT> out;
    std::stringstream in(text);
    std::string word;
    while (std::getline(in, word, ',')) {
        word.erase(std::remove(word.begin(), word.end(), ' '), word.end());
        if (word == "UP") {
            out.push_back(DIRECT::UP);
        } else if (word == "RIGHT") {
            out.push_back(DIRECT::RIGHT);
        } else if (word == "DOWN") {
            out.push_back(DIRECT::DOWN);
        } else if (word == "LEFT") {
            out.push_back(DIRECT::LEFT);
        }
    }
    return out;
}

// Relies on the values running clockwise from UP = 0 to LEFT = 3; LEFT gives (3 + 1) % 4 = 0,
// which is UP again.
DIRECT Clockwise(DIRECT direct) {
    return static_cast<DIRECT>((static_cast<int>(direct) + 1) % 4);
}

// ----- base

Trap::Trap(std::string name) : Cube(std::move(name)) {
    SetTag("Trap");
    _MainSpriteRenderer = &AddChild<SpriteRenderer>("Picture");
    _MainSpriteRenderer->SortingOrder = 2;
    // The picture turns and flips on its own, so it is a child and the cube shows through it.
    _CubeTool._MainSpriteRendr = _MainSpriteRenderer;
}

void Trap::ReadParams(const CubeParams& params) {
    BaseDamage = static_cast<int>(params.GetInt("BaseDamage", BaseDamage));
    params.ReadString("Name", TrapName);
}

void Trap::ReadKindParams() {
    if (Kind() != nullptr) {
        ReadParams(Kind()->Params);
        if (!Kind()->SpriteKey.empty()) {
            _MainSpriteRenderer->Sprite = Kind()->SpriteKey;
        }
    }
}

// Starts from BaseDamage each time, so placing the same trap again does not compound the scaling.
// Without a dungeon the multiplier is 1.
void Trap::ApplyScaling() {
    const DungeonScriptableObj* dungeon = CombatLinks::Dungeon(Board());
    Damage = DepthScaling::TrapDamage(BaseDamage, Depth(), CombatLinks::Routine(Board()),
                                      dungeon != nullptr ? dungeon->TrapDamageMul : 1.0f);
}

void Trap::AfterSetCube() {
    ReadKindParams();
    ApplyScaling();
}

void Trap::InteractWithPlayer(int, bool) {
    DestroyCube();
}

// Tests the cells beside the character against those the trap covers, and the first match wins.
// With the character at (3, 2), a trap covering (2, 2) shows its RIGHT side. DOWN is also the
// answer when the trap is not adjacent.
DIRECT Trap::caculateDirect() const {
    const CubeLocation at = CombatLinks::CharacterCell(Board());
    auto covers = [this](CubeLocation cell) {
        return std::find(Cells().begin(), Cells().end(), cell) != Cells().end();
    };
    if (covers({at.x - 1, at.y})) {
        return DIRECT::RIGHT;
    }
    if (covers({at.x + 1, at.y})) {
        return DIRECT::LEFT;
    }
    if (covers({at.x, at.y - 1})) {
        return DIRECT::UP;
    }
    return DIRECT::DOWN;
}

void Trap::HitCharacter(int damage, DAMAGETYPE type) {
    CombatLinks::HitCharacter(Board(), damage, type, CubeSourceName(*this));
}

// ----- cactus

void Trap_Cactus::SetDirection(DIRECT direct) {
    _Direction = direct;
    _MainSpriteRenderer->Sprite = _DirectSprite[static_cast<std::size_t>(direct)];
}

void Trap_Cactus::AfterSetCube() {
    Trap::AfterSetCube();
    SetDirection(static_cast<DIRECT>(GameRandom().Range(0, 4)));
}

void Trap_Cactus::InteractWithPlayer(int dmg, bool critical) {
    // The hit comes before the base call, because that call destroys the cube.
    if (_Direction == caculateDirect()) {
        HitCharacter(Damage, DAMAGETYPE::TRAP);
    }
    Trap::InteractWithPlayer(dmg, critical);
}

// ----- side thorn

void Trap_SideThorn::ReadParams(const CubeParams& params) {
    Trap::ReadParams(params);
    // The authored sides once; after that the trap keeps the orientation it was left in.
    if (!authored_) {
        authored_ = true;
        const std::vector<DIRECT> sides = ParseDirections(params.GetString("_Direction"));
        if (!sides.empty()) {
            _Direction = sides;
        }
    }
}

void Trap_SideThorn::AfterSetCube() {
    Trap::AfterSetCube();
    // A trap with no kind has not been through ReadParams, so it falls back to UP and LEFT.
    if (_Direction.empty() && !authored_) {
        _Direction = {DIRECT::UP, DIRECT::LEFT};
    }
    _MainSpriteRenderer->SetLocalRotation(-90.0f * static_cast<float>(RotateInt));
    StartRoutine(CoRotate());
}

// Sides and RotateInt must change together, since the picture's angle is derived as -90 *
// RotateInt. UP and LEFT become RIGHT and UP while RotateInt goes from 0 to 1.
void Trap_SideThorn::TurnQuarter() {
    for (DIRECT& side : _Direction) {
        side = Clockwise(side);
    }
    RotateInt = (RotateInt + 1) % 4;
}

Routine Trap_SideThorn::CoRotate() {
    while (true) {
        co_await Wait(1.0f);
        // Copied now because the callback halfway through changes RotateInt, while both tween
        // targets must come from the angle the turn began at.
        const int r = RotateInt;
        SpriteRenderer& picture = *_MainSpriteRenderer;
        // The callbacks run later, so they reach the trap through a handle and do nothing if it
        // yields null.
        ObjectHandle<Trap_SideThorn> self(this);
        // The picture turns the plain numeric way, from -90 r through -90 r - 45 to -90 r - 90;
        // after the fourth quarter it is put back to 0.
        MakeSequence(picture)
            .Append(TweenLocalRotation(picture, -90.0f * static_cast<float>(r) - 45.0f,
                                       kTurnStepSeconds))
            .AppendCallback([self] {
                if (Trap_SideThorn* trap = self.Get()) {
                    trap->TurnQuarter();
                }
            })
            .Append(TweenLocalRotation(picture, -90.0f * static_cast<float>(r) - 90.0f,
                                       kTurnStepSeconds))
            .AppendCallback([self, r] {
                if (Trap_SideThorn* trap = self.Get(); trap != nullptr && r == 3) {
                    trap->_MainSpriteRenderer->SetLocalRotation(0.0f);
                }
            });
        // The sequence is not awaited: its 0.3 s run inside this second, which makes the cycle 2
        // s.
        co_await Wait(1.0f);
    }
}

void Trap_SideThorn::InteractWithPlayer(int dmg, bool critical) {
    const DIRECT facing = caculateDirect();
    if (std::find(_Direction.begin(), _Direction.end(), facing) != _Direction.end()) {
        HitCharacter(Damage, DAMAGETYPE::TRAP);
    }
    Trap::InteractWithPlayer(dmg, critical);
}

void Trap_SideThorn::OnCubeDisable() {
    Trap::OnCubeDisable();
    // Stopped before the reset below, or a running turn could still move the sides and the picture
    // afterwards.
    _MainSpriteRenderer->KillTweens();
    // A turn cut short keeps what its logic reached; the picture follows the logic. Then a
    // random number of quarters, so that the next placement starts in any orientation.
    const int n = GameRandom().Range(0, 4);
    for (int i = 0; i < n; ++i) {
        TurnQuarter();
    }
    _MainSpriteRenderer->SetLocalRotation(-90.0f * static_cast<float>(RotateInt));
}

// ----- up-down thorn

void Trap_UpDownThorn::AfterSetCube() {
    Trap::AfterSetCube();
    StartRoutine(CoToggle());
}

Routine Trap_UpDownThorn::CoToggle() {
    while (true) {
        // The flip comes before the wait, so a new trap begins with its thorns up. IsUp is kept
        // between placements, so a later one begins opposite to where it stopped.
        IsUp = !IsUp;
        _MainSpriteRenderer->Sprite = IsUp ? _UpSprite : _DownSprite;
        co_await Wait(2.0f);
    }
}

void Trap_UpDownThorn::InteractWithPlayer(int dmg, bool critical) {
    if (IsUp) {
        HitCharacter(Damage, DAMAGETYPE::TRAP);
    }
    Trap::InteractWithPlayer(dmg, critical);
}

// ----- arrow trap

void Trap_Arrow::ReadParams(const CubeParams& params) {
    Trap::ReadParams(params);
    // Must follow the base call, since the BaseDamage read there is the fallback for Damage.
    Damage = static_cast<int>(params.GetInt("Damage", BaseDamage));
    Range = static_cast<int>(params.GetInt("Range", Range));
    Speed = static_cast<float>(params.GetNumber("Speed", Speed));
    params.ReadString("Arrow", _Arrow);
    params.ReadString("_Right_Sprite", _Right_Sprite);
    params.ReadString("_Down_Sprite", _Down_Sprite);
}

void Trap_Arrow::AfterSetCube() {
    // No depth scaling: the arrow's damage is the authored one.
    ReadKindParams();
    SetDirect(static_cast<DIRECT>(GameRandom().Range(0, 4)));
    HasShooted = false;
}

void Trap_Arrow::SetDirect(DIRECT direct) {
    _Direct = direct;
    // The picture sequences cover right and down, so LEFT and UP mirror them with a negative
    // scale: UP shows the down sequence at y scale -0.5.
    switch (direct) {
        case DIRECT::LEFT:
            _MainSpriteRenderer->SetLocalScale({-0.5f, 0.5f, 0.21f});
            break;
        case DIRECT::UP:
            _MainSpriteRenderer->SetLocalScale({0.5f, -0.5f, 0.21f});
            break;
        default:
            _MainSpriteRenderer->SetLocalScale({0.5f, 0.5f, 0.21f});
            break;
    }
    ShowSprite(kIdleFrame);
}

void Trap_Arrow::ShowSprite(int index) {
    SpriteIndex = index;
    const bool horizontal = _Direct == DIRECT::LEFT || _Direct == DIRECT::RIGHT;
    _MainSpriteRenderer->Sprite = FrameKey(horizontal ? _Right_Sprite : _Down_Sprite, index);
}

// Looks back from the character along the line of fire. A trap at (5, 2) pointing LEFT with Range
// 3 finds a character at (3, 2) when i is 2. Cells in between are not examined, so they do not
// block the shot.
void Trap_Arrow::PlayeMovePosChange() {
    if (HasShooted || Range < 1) {
        return;
    }
    const CubeLocation at = CombatLinks::CharacterCell(Board());
    for (int i = 1; i <= Range && !HasShooted; ++i) {
        CubeLocation watched;
        switch (_Direct) {
            case DIRECT::LEFT:
                watched = {at.x + i, at.y};
                break;
            case DIRECT::RIGHT:
                watched = {at.x - i, at.y};
                break;
            case DIRECT::DOWN:
                watched = {at.x, at.y + i};
                break;
            case DIRECT::UP:
                watched = {at.x, at.y - i};
                break;
        }
        if (std::find(Cells().begin(), Cells().end(), watched) != Cells().end()) {
            // Set before the routine starts; it also ends the loop, so a trap covering several
            // cells in line fires one arrow.
            HasShooted = true;
            StartRoutine(CoShot());
        }
    }
}

Routine Trap_Arrow::CoShot() {
    // Taken before the aiming pause, so the arrow is sent to where the character was when it came
    // into line.
    const Vector3 target = CombatLinks::CharacterPosition(Board());
    ShowSprite(kAimFrame);
    co_await Wait(kAimSeconds);
    std::unique_ptr<GameObject> built = TemplateRegistry::Main().Create(_Arrow);
    auto* arrow = dynamic_cast<DamageProjectile*>(built.get());
    if (arrow == nullptr) {
        Log::Error("An arrow trap's arrow template \"" + _Arrow + "\" is missing");
        co_return;
    }
    arrow->Source = CubeSourceName(*this);
    arrow->_Board = Board();
    CombatLinks::ProjectileLayer(*this)->AdoptChild(std::move(built));
    arrow->SetPosition(Position());
    // Turns the clockwise direction value into a picture angle that grows the other way from
    // RIGHT: RIGHT 90 - 90 = 0, UP 0 + 90 = 90, LEFT 270 - 90 = 180, DOWN 180 + 90 = 270.
    const float d = 90.0f * static_cast<float>(static_cast<int>(_Direct));
    const bool horizontal = _Direct == DIRECT::LEFT || _Direct == DIRECT::RIGHT;
    arrow->_SpriteRenderer->SetLocalRotation(horizontal ? d - 90.0f : d + 90.0f);
    arrow->Set(Damage, Speed, target);
    ShowSprite(kFiredFrame);
}

}  // namespace Vostrel
