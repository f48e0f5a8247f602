#include "platform/FloatChars.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace Vostrel {

namespace {

// Significant digits (no trailing zeros) and the decimal exponent of the first digit.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

template <typename T>
T ReadBack(const char* text) {
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

void TrimZeros(Decimal& d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
}

// The next decimal of as many digits above (by = 1) or below (by = -1).
Decimal Step(Decimal d, int by) {
    std::size_t i = d.digits.size();
    const char from = by > 0 ? '9' : '0';
    const char to = by > 0 ? '0' : '9';
    while (i > 0 && d.digits[i - 1] == from) {
        d.digits[--i] = to;
    }
    if (i == 0) {
        // 9.99 up to 10.0: one more in the exponent, as many digits.
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
        return d;
    }
    d.digits[i - 1] = static_cast<char>(d.digits[i - 1] + by);
    if (d.digits.front() == '0') {
        // 1.00 down to 0.999: one less in the exponent, as many digits.
        d.digits.erase(d.digits.begin());
        d.digits += '9';
        --d.exponent;
    }
    return d;
}

// d.ddde+XX, as the standard library writes it (and strtod reads it).
std::string Scientific(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text += '.';
        text.append(d.digits, 1);
    }
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    text += d.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) {
        text += '0';
    }
    return text + std::to_string(magnitude);
}

// The shortest digits that read back to `value` and, among those, the nearest: the correctly
// rounded digits at the smallest precision that reads back, or else the neighbour on the other
// side of the value (the rounding interval is lopsided at a power of two).
template <typename T>
Decimal ShortestOf(T value) {
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    char buf[64];
    for (int precision = 1; precision <= kMaxDigits; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(value));
        Decimal d;
        const char* e = std::strchr(buf, 'e');
        for (const char* c = buf; c != e; ++c) {
            if (*c >= '0' && *c <= '9') {
                d.digits += *c;
            }
        }
        d.exponent = std::atoi(e + 1);
        if (ReadBack<T>(Scientific(d).c_str()) == value) {
            TrimZeros(d);
            return d;
        }
        const bool below = std::strtod(Scientific(d).c_str(), nullptr) < static_cast<double>(value);
        Decimal other = Step(d, below ? 1 : -1);
        if (ReadBack<T>(Scientific(other).c_str()) == value) {
            TrimZeros(other);
            return other;
        }
    }
    // max_digits10 always reads back; not reached.
    return {};
}

// A whole number is written with all its digits, exact rather than shortest, as the standard
// library does (2^55 is 36028797018963968, not ...970): as long either way.
std::string Fixed(const Decimal& d, double value) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    if (count <= d.exponent + 1) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    const auto point = static_cast<std::size_t>(d.exponent + 1);
    return d.digits.substr(0, point) + '.' + d.digits.substr(point);
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (last - first < static_cast<std::ptrdiff_t>(text.size())) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <typename T>
std::to_chars_result Own(char* first, char* last, T value, FloatForm form) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        return Put(first, last, sign + "nan");
    }
    if (std::isinf(value)) {
        return Put(first, last, sign + "inf");
    }
    if (value == 0) {
        return Put(first, last, sign + (form == FloatForm::Scientific ? "0e+00" : "0"));
    }
    const Decimal d = ShortestOf(std::fabs(value));
    const std::string scientific = Scientific(d);
    if (form == FloatForm::Scientific) {
        return Put(first, last, sign + scientific);
    }
    const std::string fixed = Fixed(d, std::fabs(static_cast<double>(value)));
    return Put(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
}

template <typename T>
std::to_chars_result Standard(char* first, char* last, T value, FloatForm form) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return form == FloatForm::Scientific
               ? std::to_chars(first, last, value, std::chars_format::scientific)
               : std::to_chars(first, last, value);
#else
    return Own(first, last, value, form);
#endif
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, double value, FloatForm form) {
    return Standard(first, last, value, form);
}
std::to_chars_result FloatToChars(char* first, char* last, float value, FloatForm form) {
    return Standard(first, last, value, form);
}

std::to_chars_result detail::OwnFloatToChars(char* first, char* last, double value,
                                             FloatForm form) {
    return Own(first, last, value, form);
}
std::to_chars_result detail::OwnFloatToChars(char* first, char* last, float value, FloatForm form) {
    return Own(first, last, value, form);
}

}  // namespace Vostrel
