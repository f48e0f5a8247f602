/*
 * Maps a language to its table column name, and a device language tag to a language. Both
 * functions are stateless and fall back to English, so callers get a usable result for every
 * input.
 */
#include "framework/LocalLanguageEnum.h"

namespace Vostrel {

std::string_view LocalLanguageColumn(LocalLanguageEnum language) {
    switch (language) {
        case LocalLanguageEnum::EN:
            return "En";
        case LocalLanguageEnum::KR:
            return "Kr";
        case LocalLanguageEnum::JP:
            return "Jp";
        case LocalLanguageEnum::CH_Tr:
            return "Ch_Tr";
        case LocalLanguageEnum::CH_Sim:
            // The lower-case "s" differs from "Ch_Tr" and is part of the column name.
            return "Ch_sim";
        case LocalLanguageEnum::FR:
            return "Fr";
        case LocalLanguageEnum::GE:
            return "Ge";
        case LocalLanguageEnum::SP:
            return "Sp";
        case LocalLanguageEnum::PO:
            return "Po";
        case LocalLanguageEnum::IN:
            return "In";
    }
    // A stored number that is no member, such as 3, matches no case and ends here.
    return "En";
}

// Tags are compared whole and with case, so a tag with a region such as "ko-KR" gives English.
LocalLanguageEnum LocalLanguageFromDeviceTag(std::string_view tag) {
    if (tag == "en") {
        return LocalLanguageEnum::EN;
    }
    if (tag == "ko") {
        return LocalLanguageEnum::KR;
    }
    if (tag == "ja") {
        return LocalLanguageEnum::JP;
    }
    if (tag == "zh-Hant") {
        return LocalLanguageEnum::CH_Tr;
    }
    // A bare "zh" names no script and is taken as Simplified.
    if (tag == "zh-Hans" || tag == "zh") {
        return LocalLanguageEnum::CH_Sim;
    }
    if (tag == "fr") {
        return LocalLanguageEnum::FR;
    }
    if (tag == "de") {
        return LocalLanguageEnum::GE;
    }
    if (tag == "es") {
        return LocalLanguageEnum::SP;
    }
    if (tag == "pt") {
        return LocalLanguageEnum::PO;
    }
    if (tag == "id") {
        return LocalLanguageEnum::IN;
    }
    return LocalLanguageEnum::EN;
}

}  // namespace Vostrel
