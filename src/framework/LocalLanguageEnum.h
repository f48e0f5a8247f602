#pragma once

#include <string_view>

namespace Vostrel {

// The languages the game offers. Stored as an int in the "LocalizationSave" preference; the
// gaps (1, 3, 5) are unused values, and any value outside the list reads the "En" column.
enum class LocalLanguageEnum : int {
    EN = 0,
    KR = 2,
    JP = 4,
    CH_Tr = 6,
    CH_Sim = 7,
    FR = 8,
    GE = 9,
    SP = 10,
    PO = 11,
    IN = 12,
};

// The table column of a language: "En", "Kr", "Jp", "Ch_Tr", "Ch_sim", "Fr", "Ge", "Sp", "Po",
// "In"; "En" for any other value.
std::string_view LocalLanguageColumn(LocalLanguageEnum language);

// The language for a device language tag ("ko", "zh-Hant", ...); English for anything the
// game does not offer.
LocalLanguageEnum LocalLanguageFromDeviceTag(std::string_view tag);

}  // namespace Vostrel
