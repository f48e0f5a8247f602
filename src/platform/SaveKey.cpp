/*
 * Checks a save key for emptiness, then length, then characters, and returns a message for the
 * first rule broken.
 */
#include "platform/SaveKey.h"

namespace Vostrel {

std::string SaveKeyProblem(std::string_view key) {
    if (key.empty()) {
        return "the save key is empty";
    }
    if (key.size() > kMaxSaveKeyLength) {
        return "the save key is longer than " + std::to_string(kMaxSaveKeyLength) + " characters";
    }
    for (char c : key) {
        // Plain ASCII ranges keep the answer independent of the locale.
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
        if (!ok) {
            // The message quotes at most 32 bytes, with '?' for each one outside printable ASCII.
            std::string shown(key.substr(0, 32));
            for (char& s : shown) {
                if (static_cast<unsigned char>(s) < 0x20 || static_cast<unsigned char>(s) >= 0x7f) {
                    s = '?';
                }
            }
            return "the save key \"" + shown + "\" may only hold letters, digits, '_' and '-'";
        }
    }
    return {};
}

}  // namespace Vostrel
