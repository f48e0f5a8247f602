/*
 * Converts board cells to and from their "x,y" text and moves them in place. Parse rejects
 * malformed text as a whole, so a caller gets a complete cell or nothing.
 */
#include "board/CubeLocation.h"

#include <charconv>

namespace Vostrel {
namespace {

std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // The text form writes a leading '+' never, but accept it as the decimal reader would.
    if (first != last && *first == '+') {
        // from_chars does not accept a leading '+' itself.
        ++first;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    // Rejects empty text, values beyond 32 bits and trailing characters, as in "3x".
    if (error != std::errc() || end != last || first == last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<CubeLocation> CubeLocation::Parse(std::string_view text, std::int32_t dx,
                                                std::int32_t dy) {
    // Splits at the first comma, so "1,2,3" fails on its second part "2,3".
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto x = ParseInt(text.substr(0, comma));
    const auto y = ParseInt(text.substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return CubeLocation(*x + dx, *y + dy);
}

// A negative Vl moves the opposite way; UP by 2 turns (0,-5) into (0,-3).
void CubeLocation::LocationMove(DIRECT type, std::int32_t Vl) {
    switch (type) {
        case DIRECT::UP:
            y += Vl;
            break;
        case DIRECT::RIGHT:
            x += Vl;
            break;
        case DIRECT::DOWN:
            y -= Vl;
            break;
        case DIRECT::LEFT:
            x -= Vl;
            break;
    }
}

std::string CubeLocation::GetString() const {
    return std::to_string(x) + "," + std::to_string(y);
}

}  // namespace Vostrel
