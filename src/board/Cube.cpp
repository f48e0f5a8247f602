/*
 * Keeps a board cube's cell list, its entries in the board index and its bit in the pool's usage
 * table in step while the cube is filled, switched on, moved and destroyed. Cells of a live cube
 * change only between a removal from the index and a new add; a cube that is off just edits its
 * list and is indexed when it is enabled. Destruction first tells the cubes linked to this one,
 * then cuts the links, takes the cube off the board and last throws debris. Disabling undoes what
 * enabling did, so the object can be reused.
 */
#include "board/Cube.h"

#include "board/BoardContext.h"
#include "board/CubeBoardIndex.h"
#include "board/CubeFragmentPulling.h"
#include "board/CubeHandler.h"
#include "board/CubePulling.h"
#include "platform/Log.h"

namespace Vostrel {
namespace {

constexpr int kDebrisFragments = 10;

// Decimal digits of a value, written backwards from `end`, two at a time; returns the first.
char* WriteDecimal(std::int32_t value, char* end) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    // Negating in unsigned arithmetic keeps the lowest int32 valid: -2147483648 becomes
    // 2147483648, which a signed negation could not hold.
    std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    // For -1234 the loop writes "34" and leaves 12, the branch below writes "12" in front, and the
    // sign comes last.
    while (magnitude >= 100u) {
        const std::uint32_t pair = (magnitude % 100u) * 2u;
        magnitude /= 100u;
        *--end = kPairs[pair + 1];
        *--end = kPairs[pair];
    }
    if (magnitude >= 10u) {
        *--end = kPairs[magnitude * 2u + 1];
        *--end = kPairs[magnitude * 2u];
    } else {
        *--end = static_cast<char>('0' + magnitude);
    }
    if (value < 0) {
        *--end = '-';
    }
    return end;
}

}  // namespace

Cube::Cube(std::string name) : SpriteRenderer(std::move(name)) {}

Cube::~Cube() {
    // The name is written while this part can still write it.
    (void)Name();
}

void Cube::NameAfter(const CubeLocation& anchor) {
    nameAnchor_ = anchor;
    DeferName();
}

std::string Cube::DeferredName() const {
    // "x,y" without temporary strings.
    char buffer[32];
    // The text grows from the buffer's end towards its start, so y is written before x. The
    // longest result is 23 characters, two numbers of 11 and the comma, and there is no
    // terminator, hence the explicit length.
    char* yStart = WriteDecimal(nameAnchor_.y, buffer + sizeof buffer);
    *--yStart = ',';
    const char* start = WriteDecimal(nameAnchor_.x, yStart);
    return std::string(start, static_cast<std::size_t>(buffer + sizeof buffer - start));
}

template <class F>
void Cube::ChangeCells(F&& change) {
    if (live_ && index_ != nullptr) {
        // The cube leaves the index while its list still holds the old cells and returns once the
        // new ones are in place.
        index_->Remove(*this);
        change(_CubeTool._CubeData.CubeLocationLists);
        index_->Add(*this);
    } else {
        change(_CubeTool._CubeData.CubeLocationLists);
    }
}

void Cube::OnEnable() {
    live_ = true;
    // Taken on the first enable only. Later enables must not overwrite it, because OnDisable
    // returns to this scale after cutting a tween short.
    if (!restScaleSet_) {
        restScaleSet_ = true;
        restScale_ = LocalScale();
    }
    if (_CubeAnimation == nullptr) {
        _CubeAnimation = std::make_unique<CubeAnimation>(*this);
    }
    if (_CubeTool._MainSpriteRendr == nullptr) {
        _CubeTool._MainSpriteRendr = FindObjectOfType<SpriteRenderer>(true);
    }
    if (_CubeTool._MainSpriteRendr != nullptr && _CubeTool._MainSpriteRendr->Sprite.empty() &&
        kind_ != nullptr) {
        _CubeTool._MainSpriteRendr->Sprite = kind_->SpriteKey;
    }
    if (index_ != nullptr) {
        index_->Add(*this);
    }
    // The low 32 bits of the pool order are the cube's place, one bit per place: place 130 is bit
    // 2 of word 2.
    if (inUse_ != nullptr) {
        const auto place = static_cast<std::size_t>(poolOrder_ & 0xFFFFFFFFu);
        (*inUse_)[place >> 6] |= std::uint64_t{1} << (place & 63);
    }
    OnCubeEnable();
}

void Cube::OnDisable() {
    live_ = false;
    // Off the board first, so that whatever the handlers below do, nobody finds this cube on a
    // cell any more.
    if (index_ != nullptr) {
        index_->Remove(*this);
    }
    if (inUse_ != nullptr) {
        const auto place = static_cast<std::size_t>(poolOrder_ & 0xFFFFFFFFu);
        (*inUse_)[place >> 6] &= ~(std::uint64_t{1} << (place & 63));
        // The hint only moves down here, so it never lies past the word just freed: freeing place
        // 130 turns a hint of 5 into 2 and leaves a hint of 1 alone.
        if (*firstFreeWord_ > (place >> 6)) {
            *firstFreeWord_ = place >> 6;
        }
    }
    // A switched-off object is free for reuse: a turn still running or a link to the cubes
    // that replaced it would otherwise reach whatever the object becomes next.
    if (TweenCount() > 0 && KillTweens() > 0) {
        Vector3 euler = LocalEulerAngles();
        euler.y = 0.0f;
        SetLocalEulerAngles(euler);
        SetLocalScale(restScale_);
    }
    if (!ConnectingCube.empty()) {
        DropLinks();
    }
    OnCubeDisable();
}

void Cube::OnDestroy() {
    if (index_ != nullptr) {
        index_->Forget(*this);
    }
}

void Cube::OnCubeDisable() {
    // Edits the list directly, without ChangeCells, because OnDisable has already taken the cube
    // out of the index.
    _CubeTool._CubeData.CubeLocationLists.clear();
}

// The base cube breaks at the first hit, whatever the damage; GetDamaged, in contrast, leaves it
// untouched.
void Cube::InteractWithPlayer(int dmg, bool critical) {
    (void)dmg;
    (void)critical;
    DestroyCube();
}

void Cube::GetDamaged(int Damage, DAMAGETYPE DamageType) {
    (void)Damage;
    (void)DamageType;
}

void Cube::DestroyCube() {
    // Raised while the links still stand, since the subscribers are the cubes that must switch off
    // together with this one.
    if (!OnCubeDestroyed_OnlyConnect.Empty()) {
        OnCubeDestroyed_OnlyConnect.Raise();
    }
    DropLinks();
    OnCubeDestroyed_OnlyConnect.Clear();
    // Where the debris flies from: taken before the window switches the cube off.
    const Vector3 position = Position();
    const float force = _CubeTool._CubeData.explosionForce;
    if (board_ != nullptr && board_->_CubeHandler != nullptr) {
        board_->_CubeHandler->DestroyCube(*this);
    } else {
        SetActive(false);
    }
    CubeFragmentPulling* fragments = board_ != nullptr && board_->_CubeFragmentPulling != nullptr
                                         ? board_->_CubeFragmentPulling
                                         : CubeFragmentPulling::Instance();
    if (fragments != nullptr) {
        fragments->CubeDestroyed(position, force, force, force, kDebrisFragments);
    }
}

void Cube::DropLinks() {
    for (auto& handle : ConnectingCube) {
        if (Cube* linked = handle.Get();
            linked != nullptr && !linked->OnCubeDestroyed_OnlyConnect.Empty()) {
            linked->OnCubeDestroyed_OnlyConnect.Unsubscribe(this, &Cube::ActiveConnectActiveFalse);
        }
    }
    ConnectingCube.clear();
}

// The given cells are appended: a record with one cell plus a span of two gives three, while a
// null record starts from an empty list. The slug argument replaces the record's own. The span
// must not view this cube's own list, which changes while the span is read.
void Cube::SetCube(const CubeData* cube_data, std::string_view cubeslug,
                   std::span<const CubeLocation> cells) {
    const bool indexed = live_ && index_ != nullptr;
    if (indexed) {
        index_->Remove(*this);
    }
    CubeData& data = _CubeTool._CubeData;
    if (cube_data != nullptr) {
        data = *cube_data;
    } else {
        // A fresh record of the kind's defaults; the cell list keeps its storage, and the slug
        // is written below rather than "None" first.
        data.CubeLocationLists.clear();
        data.setdata.clear();
        data._type = kind_ != nullptr ? kind_->_type : CUBEDATATYPE::NONE;
        data.explosionForce = kind_ != nullptr ? kind_->explosionForce : 1.0f;
        data.explosionRadius = kind_ != nullptr ? kind_->explosionRadius : 1.0f;
        data.explosionUpward = kind_ != nullptr ? kind_->explosionUpward : 1.0f;
        data.CubeSize = 0;
    }
    for (const CubeLocation& cell : cells) {
        data.CubeLocationLists.push_back(cell);
    }
    if (!SameText(data.cubeslug, cubeslug)) {
        data.cubeslug.assign(cubeslug);
    }
    if (indexed) {
        index_->Add(*this);
    }
}

void Cube::SetCells(std::span<const CubeLocation> cells) {
    ChangeCells([&](std::vector<CubeLocation>& list) { list.assign(cells.begin(), cells.end()); });
}

void Cube::MoveCells(DIRECT direction, std::int32_t cells) {
    ChangeCells([&](std::vector<CubeLocation>& list) {
        for (auto& cell : list) {
            cell.LocationMove(direction, cells);
        }
    });
}

void Cube::ClearCells() {
    ChangeCells([](std::vector<CubeLocation>& list) { list.clear(); });
}

// The link runs one way: destroying `cube` switches this one off, not the reverse. The handle is
// kept so that DropLinks can later withdraw the subscription.
void Cube::ConnectActiveFalse(Cube& cube) {
    ConnectingCube.emplace_back(&cube);
    cube.OnCubeDestroyed_OnlyConnect.Subscribe(this, &Cube::ActiveConnectActiveFalse);
}

void Cube::ActiveConnectActiveFalse() {
    for (auto& handle : ConnectingCube) {
        if (Cube* linked = handle.Get();
            linked != nullptr && !linked->OnCubeDestroyed_OnlyConnect.Empty()) {
            // Empties the linked cube's whole event, including other cubes' subscriptions, where
            // DropLinks withdraws only its own.
            linked->OnCubeDestroyed_OnlyConnect.Clear();
        }
    }
    // Switches off without DestroyCube, so a linked cube throws no debris and does not raise its
    // own event.
    SetActive(false);
}

}  // namespace Vostrel
