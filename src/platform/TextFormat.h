#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Vostrel::Util {

namespace Detail {
template <class T>
concept CharType = std::same_as<T, char> || std::same_as<T, wchar_t> || std::same_as<T, char8_t> ||
    std::same_as<T, char16_t> || std::same_as<T, char32_t>;
}  // namespace Detail

// One argument of a composite format or of a localized text: a text, a whole number, a real
// number, or nothing (a missing argument, which formats as an empty text).
class FormatArg {
public:
    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(const char* text) : kind_(text != nullptr ? Kind::Text : Kind::Null) {
        if (text != nullptr) {
            text_ = text;
        }
    }
    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    FormatArg(std::string&& text) : kind_(Kind::Text), text_(std::move(text)) {}
    FormatArg(bool value) : kind_(Kind::Text), text_(value ? "True" : "False") {}
    template <std::signed_integral T>
    requires(!Detail::CharType<T>) FormatArg(T value) : kind_(Kind::Signed), signed_(value) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !Detail::CharType<T>) FormatArg(T value)
        : kind_(Kind::Unsigned), unsigned_(value) {}
    FormatArg(float value) : kind_(Kind::Single), real_(value) {}
    FormatArg(double value) : kind_(Kind::Double), real_(value) {}

    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsNumber() const { return kind_ != Kind::Null && kind_ != Kind::Text; }

    // The argument's plain text: whole numbers in decimal, reals in their shortest form that
    // reads back to the same value ("1.5", "0.1", "1E+10"), null as an empty text.
    std::string ToString() const;
    // The argument under a number pattern (see FormatNumber).
    std::string ToString(std::string_view numberPattern) const;

private:
    enum class Kind { Null, Text, Signed, Unsigned, Single, Double };

    Kind kind_ = Kind::Null;
    std::string text_;
    std::int64_t signed_ = 0;
    std::uint64_t unsigned_ = 0;
    double real_ = 0.0;
};

// Composite format: "{0}", "{1}", ... take the arguments by position; "{0:N0}" and "{0:#,##0}"
// apply a number pattern; "{{" and "}}" stand for single braces. A placeholder that cannot be
// filled (index beyond the arguments, no closing brace, not a number) is kept as written and
// logged, so a bad text shows up on screen instead of taking the game down.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatList(pattern, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(pattern, list);
    }
}

// The number patterns the game shows:
//   "N0" (also "n0") and "#,##0": thousands grouped with ",", no decimals.
//   "" : the plain text.
// Reals are rounded to the nearest whole number with halves to even, the game's one rounding
// rule, so a readout never disagrees with a value computed by RoundToInt. A result of zero is
// "0", never "-0". Any other pattern logs one line and gives the plain text; a text argument
// ignores the pattern.
std::string FormatNumber(const FormatArg& value, std::string_view numberPattern);

// "#,##0" on a whole number: 0 -> "0", 1234567 -> "1,234,567", -1000 -> "-1,000".
std::string GroupThousands(std::int64_t value);

// Length of the well-formed UTF-8 sequence starting at s[i] (checking continuation bytes,
// overlong forms, surrogates and the upper limit), or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i);

// Outside text (a file's contents, a preference) made safe to print in a message: control
// characters and bytes that are not UTF-8 become "\xNN", so nothing read from disk can move
// the cursor or recolour a terminal. Backslashes are doubled so the escape stays unambiguous.
std::string Printable(std::string_view text);

// A seed or other unsigned 64-bit number given as text: decimal digits only (no sign, no
// spaces), 0 to 2^64 - 1. False for anything else.
bool ParseUInt64(std::string_view text, std::uint64_t& out);

}  // namespace Vostrel::Util
