#pragma once

#include <charconv>

namespace Vostrel {

enum class FloatForm {
    Shortest,    // fixed or scientific, whichever is shorter (fixed on a tie): 0.1, 1e+20
    Scientific,  // always d.ddde+XX: 1e-01
};

// The shortest text that reads back to the same value, exactly as std::to_chars(first, last,
// value) and std::to_chars(..., std::chars_format::scientific) write it. Standard libraries
// without floating-point to_chars (the WebAssembly toolchain's libc++) get our own, so saves
// and preferences are written byte for byte alike on every target.
std::to_chars_result FloatToChars(char* first, char* last, double value,
                                  FloatForm form = FloatForm::Shortest);
std::to_chars_result FloatToChars(char* first, char* last, float value,
                                  FloatForm form = FloatForm::Shortest);

namespace detail {
// Our own formatting, built everywhere so it can be checked against the standard library's.
std::to_chars_result OwnFloatToChars(char* first, char* last, double value, FloatForm form);
std::to_chars_result OwnFloatToChars(char* first, char* last, float value, FloatForm form);
}  // namespace detail

}  // namespace Vostrel
