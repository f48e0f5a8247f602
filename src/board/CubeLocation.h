#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Vostrel {

// Direction of a move, push or shot. The player's buttons only ever send DOWN, LEFT and RIGHT.
enum class DIRECT : std::int32_t { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };

// A cell of the board: x grows to the right, y upward. The character starts on (0, 0) and the
// board lies below it, so a row's floor is -y.
class CubeLocation {
public:
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr CubeLocation() = default;
    constexpr CubeLocation(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    // Reads the text form "x,y" (two decimal integers split at the comma), optionally moved by
    // (dx, dy). Text that is not of that form yields nothing rather than a made-up cell.
    static std::optional<CubeLocation> Parse(std::string_view text, std::int32_t dx = 0,
                                             std::int32_t dy = 0);

    void SetLocation(std::int32_t x_, std::int32_t y_) {
        x = x_;
        y = y_;
    }
    // Moves in place by `Vl` cells; a value outside the four directions leaves the cell as it is.
    void LocationMove(DIRECT type, std::int32_t Vl);
    // The same move on a copy.
    CubeLocation Moved(DIRECT type, std::int32_t Vl = 1) const {
        CubeLocation moved = *this;
        moved.LocationMove(type, Vl);
        return moved;
    }

    // The text form "x,y" that keys every map indexed by a location.
    std::string GetString() const;
    bool Equals(const CubeLocation& other) const { return *this == other; }

    friend constexpr bool operator==(const CubeLocation&, const CubeLocation&) = default;
    // Row-major order, for ordered containers whose iteration order may reach the outcome.
    friend constexpr bool operator<(const CubeLocation& a, const CubeLocation& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    }
};

struct CubeLocationHash {
    std::size_t operator()(const CubeLocation& l) const noexcept {
        const auto ux = static_cast<std::uint64_t>(static_cast<std::uint32_t>(l.x));
        const auto uy = static_cast<std::uint64_t>(static_cast<std::uint32_t>(l.y));
        return std::hash<std::uint64_t>{}((ux << 32) | uy);
    }
};

}  // namespace Vostrel
