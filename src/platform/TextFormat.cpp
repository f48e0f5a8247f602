/*
 * Turns numbers and composite patterns into text, and checks or parses text that comes from
 * outside. FormatList scans a pattern once and hands each valid placeholder to
 * FormatArg::ToString, which picks plain or grouped output by the argument's kind. Reals go
 * through Shortest, which splits a value into digits and exponent; RealText and GroupReal then lay
 * those digits out. Bad patterns are logged and still give text, while ParseUInt64 reports failure
 * to its caller. No state is kept between calls.
 */
#include "platform/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/FloatChars.h"
#include "platform/Log.h"

namespace Vostrel::Util {
namespace {

// Reals switch to the exponent form past these many integer digits, and below 0.0001: as a
// float 123456789 prints as 123456790, 1234567890 as 1.234568E+09, 0.00001 as 1E-05.
constexpr int kSingleMaxPlainDigits = 9;
constexpr int kDoubleMaxPlainDigits = 15;

std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

// The shortest decimal digits that read back to the same value (no leading or trailing
// zeros), and the decimal exponent of the first digit: 1234.5 -> "12345", 3.
struct ShortestDecimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Needs a finite value, because the parsing below relies on an 'e' in the text; RealText and
// GroupReal sort out NaN and infinities first. "-1.2345e+03" becomes negative, "12345" and 3.
ShortestDecimal Shortest(double value, bool single) {
    char buf[64];
    // A float must be narrowed back before its digits are taken: 0.1f held as a double would
    // otherwise give 0.10000000149011612 instead of 0.1.
    const auto result = single ? FloatToChars(buf, buf + sizeof buf, static_cast<float>(value),
                                              FloatForm::Scientific)
                               : FloatToChars(buf, buf + sizeof buf, value, FloatForm::Scientific);
    const std::string_view sci(buf, static_cast<std::size_t>(result.ptr - buf));
    ShortestDecimal out;
    out.negative = sci.front() == '-';
    const std::size_t begin = out.negative ? 1 : 0;
    const std::size_t ePos = sci.find('e');
    for (char c : sci.substr(begin, ePos - begin)) {
        if (c != '.') {
            out.digits += c;
        }
    }
    std::string_view expText = sci.substr(ePos + 1);
    // std::from_chars accepts a leading '-' but not a '+', so the plus has to go or the exponent
    // would stay 0.
    if (!expText.empty() && expText.front() == '+') {
        expText.remove_prefix(1);
    }
    std::from_chars(expText.data(), expText.data() + expText.size(), out.exponent);
    return out;
}

std::string RealText(double value, bool single) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Negative zero compares equal too, so it loses its sign here.
    if (value == 0.0) {
        return "0";
    }
    const ShortestDecimal d = Shortest(value, single);
    const std::string& digits = d.digits;
    const int exponent = d.exponent;
    const bool negative = d.negative;

    std::string out = negative ? "-" : "";
    const int scale = exponent + 1;  // digits before the decimal point
    const int maxPlain = single ? kSingleMaxPlainDigits : kDoubleMaxPlainDigits;
    // The lower limit follows from scale = exponent + 1: 0.0001 has scale -3 and stays plain,
    // 0.00001 has scale -4 and takes the exponent form. The exponent is padded to at least two
    // digits.
    if (scale > maxPlain || scale < -3) {
        out += digits.front();
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
    } else if (scale <= 0) {
        // A scale of zero or less counts the zeros after the point: 0.05 has digits "5" and scale
        // -1, so one zero goes between "0." and "5".
        out += "0.";
        out.append(static_cast<std::size_t>(-scale), '0');
        out += digits;
    } else if (digits.size() <= static_cast<std::size_t>(scale)) {
        // The digits end before the point does, so zeros fill the gap: 1500 has digits "15" and
        // scale 4, which adds two.
        out += digits;
        out.append(static_cast<std::size_t>(scale) - digits.size(), '0');
    } else {
        // The point falls inside the digits: "12345" with scale 4 gives "1234.5".
        out.append(digits, 0, static_cast<std::size_t>(scale));
        out += '.';
        out.append(digits, static_cast<std::size_t>(scale));
    }
    return out;
}

// Inserts "," every three digits from the right of a run of decimal digits.
std::string GroupDigits(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    // Length of the short first group. Seven digits give 1, so commas go before indexes 1 and 4;
    // six digits give 0, and the i != 0 test below keeps a comma from leading the text.
    const std::size_t lead = digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i % 3) == lead) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

// Takes the sign apart from the magnitude, so that the magnitude of INT64_MIN, which no int64 can
// hold, still fits.
std::string GroupUnsigned(std::uint64_t value, bool negative) {
    const std::string digits = std::to_string(value);
    std::string out = negative ? "-" : "";
    out += GroupDigits(digits);
    return out;
}

// Nearest whole number with halves to even, in double precision: exact for every float and
// double, independent of the rounding mode.
double RoundHalfEven(double value) {
    // Flooring keeps the fraction in 0 to 1 for negative values too: -2.5 gives down -3 and
    // fraction 0.5, and as -3 is odd the result is -2. Likewise 2.5 gives 2 and 3.5 gives 4.
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5) {
        return down + 1.0;
    }
    if (fraction == 0.5) {
        return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
    }
    return down;
}

std::string GroupReal(double value, bool single) {
    if (std::isnan(value) || std::isinf(value)) {
        return RealText(value, single);
    }
    const double rounded = RoundHalfEven(value);
    if (rounded == 0.0) {
        return "0";  // also for -0.4: a readout never shows "-0"
    }
    const bool negative = rounded < 0;
    const double magnitude = negative ? -rounded : rounded;
    if (magnitude < 9007199254740992.0) {  // 2^53: every whole double below converts exactly
        return GroupUnsigned(static_cast<std::uint64_t>(magnitude), negative);
    }
    // Huge values: the shortest digits of the value padded with zeros, as the value reads
    // back, rather than the exact binary value's long tail of digits.
    ShortestDecimal d = Shortest(magnitude, single);
    const auto width = static_cast<std::size_t>(d.exponent + 1);  // above 2^53: all integer digits
    // For 1e20 the digits are "1" and the width is 21, so twenty zeros are added before grouping.
    if (d.digits.size() < width) {
        d.digits.append(width - d.digits.size(), '0');
    }
    std::string out = negative ? "-" : "";
    out += GroupDigits(d.digits);
    return out;
}

// The match is exact: "N", "N2" or "#,##0.0" are not accepted and end in the caller's logged
// fallback to plain text.
bool IsGroupedWholePattern(std::string_view numberPattern) {
    return numberPattern == "N0" || numberPattern == "n0" || numberPattern == "#,##0";
}

}  // namespace

std::string FormatArg::ToString() const {
    switch (kind_) {
        case Kind::Null:
            return {};
        case Kind::Text:
            return text_;
        case Kind::Signed:
            return std::to_string(signed_);
        case Kind::Unsigned:
            return std::to_string(unsigned_);
        // real_ holds a float widened to double, so the kind has to tell RealText which precision
        // the shortest digits are meant for.
        case Kind::Single:
            return RealText(real_, true);
        case Kind::Double:
            return RealText(real_, false);
    }
    return {};
}

std::string FormatArg::ToString(std::string_view numberPattern) const {
    // Tested before the pattern is checked, so a text or null argument with an unknown pattern
    // logs nothing.
    if (numberPattern.empty() || !IsNumber()) {
        return ToString();
    }
    if (!IsGroupedWholePattern(numberPattern)) {
        Log::Error("Format: unknown number pattern " + Quoted(numberPattern) +
                   ", shown as plain text");
        return ToString();
    }
    switch (kind_) {
        case Kind::Signed:
            return GroupThousands(signed_);
        case Kind::Unsigned:
            return GroupUnsigned(unsigned_, false);
        case Kind::Single:
            return GroupReal(real_, true);
        case Kind::Double:
            return GroupReal(real_, false);
        // The IsNumber test above has already returned for these two; they are listed so that the
        // switch names each kind.
        case Kind::Null:
        case Kind::Text:
            break;
    }
    return ToString();
}

std::string FormatNumber(const FormatArg& value, std::string_view numberPattern) {
    return value.ToString(numberPattern);
}

std::string GroupThousands(std::int64_t value) {
    // For -1000 the unsigned conversion gives 2^64 - 1000, and subtracting that from zero wraps
    // round to 1000.
    const bool negative = value < 0;
    // Negate in unsigned arithmetic so INT64_MIN has a magnitude too.
    const std::uint64_t magnitude =
        negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return GroupUnsigned(magnitude, negative);
}

// Every branch of the loop moves i past what it consumed or leaves the loop, which a new branch
// must do as well.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Log::Error("Format: stray '}' in " + Quoted(pattern));
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            // The text up to the next brace goes over in one piece.
            const std::size_t brace = std::min(pattern.find_first_of("{}", i), pattern.size());
            out.append(pattern.substr(i, brace - i));
            i = brace;
            continue;
        }
        // Doubled braces have to be handled before the search for a closing brace: "{{0}}" then
        // comes out as the literal "{0}" and no argument is read.
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const std::size_t close = pattern.find('}', i + 1);
        // With no '}' left, no later placeholder could close either, so the rest is copied as
        // written and the scan ends.
        if (close == std::string_view::npos) {
            Log::Error("Format: unclosed '{' in " + Quoted(pattern));
            out.append(pattern.substr(i));
            break;
        }
        const std::string_view raw = pattern.substr(i, close - i + 1);
        std::string_view inner = pattern.substr(i + 1, close - i - 1);
        std::string_view numberPattern;
        // "{0:N0}" splits into index text "0" and pattern "N0". The pattern keeps its spaces, so
        // "{0:N0 }" is an unknown pattern.
        if (const std::size_t colon = inner.find(':'); colon != std::string_view::npos) {
            numberPattern = inner.substr(colon + 1);
            inner = inner.substr(0, colon);
        }
        // Spaces after the index are accepted, as in "{0 :N0}". Spaces before it are not, since
        // std::from_chars skips none.
        while (!inner.empty() && inner.back() == ' ') {
            inner.remove_suffix(1);
        }
        std::size_t index = 0;
        const auto parsed = std::from_chars(inner.data(), inner.data() + inner.size(), index);
        // The number must use up the whole index text: "{1x}" stops at the x and is refused, as
        // are "{}", "{-1}" and an index too large for size_t.
        const bool wellFormed =
            !inner.empty() && parsed.ec == std::errc() && parsed.ptr == inner.data() + inner.size();
        if (!wellFormed) {
            Log::Error("Format: bad placeholder " + Quoted(raw) + " in " + Quoted(pattern));
            out += raw;
        } else if (index >= args.size()) {
            Log::Error("Format: no argument for " + Quoted(raw) + " in " + Quoted(pattern) + " (" +
                       std::to_string(args.size()) + " given)");
            out += raw;
        } else {
            // The inserted text is not scanned again, so braces inside an argument stay literal.
            out += args[index].ToString(numberPattern);
        }
        i = close + 1;
    }
    return out;
}

// Length of the well-formed UTF-8 sequence starting at s[i] (checking continuation bytes,
// overlong forms, surrogates and the upper limit), or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    // The caller must pass i below s.size(), as this byte is read unchecked.
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        return 1;
    }
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if ((c & 0xe0) == 0xc0) {
        len = 2;
        cp = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
        len = 3;
        cp = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
        len = 4;
        cp = c & 0x07;
    } else {
        // A continuation byte (0x80 to 0xbf) cannot start a sequence, nor can 0xf8 and above.
        return 0;
    }
    if (i + len > s.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < len; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xc0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: e2 82 ac builds 0x2, 0x82, then 0x20ac.
        cp = (cp << 6) | (cc & 0x3f);
    }
    // Smallest code point that needs each length, indexed by len; the first two entries are never
    // used. The bytes c0 80 decode to 0, below 0x80, and are refused as overlong.
    static const std::uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        return 0;
    }
    return len;
}

std::string Printable(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // The unsigned type keeps c >> 4 within 0 to 15 for bytes of 0x80 and up, as the index
        // into hex needs.
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t len = Utf8SequenceLength(text, i);
        if (len == 0 || c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
            // Only one byte is skipped, so valid text right after a broken sequence survives: a
            // lone c3 followed by "A" gives "\xc3A".
            ++i;
            continue;
        }
        if (c == '\\') {
            out += "\\\\";
        } else {
            out.append(text.substr(i, len));
        }
        i += len;
    }
    return out;
}

bool ParseUInt64(std::string_view text, std::uint64_t& out) {
    // 2^64 - 1 has 20 digits. Leading zeros count towards the limit, so a longer text is refused
    // even when its value is small.
    if (text.empty() || text.size() > 20) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Twenty digits can still overflow, as twenty nines do, and std::from_chars reports that
    // through ec. out is written only on success, so a caller's default survives a failure.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace Vostrel::Util
