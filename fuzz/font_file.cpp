// The font file name reader: the input as a font or collection. Every name it returns is valid
// UTF-8 and there are never more faces than it allows.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/FontFile.h"

using namespace Vostrel;

namespace {

bool ValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (n == 0 || i + n > s.size()) {
            return false;
        }
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) {
                return false;
            }
        }
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> names = FontFile::FamilyNamesOfBytes(Fuzz::Text(data, size));
    Fuzz::Check(names.size() <= 256, "at most 256 faces");
    for (const std::string& name : names) {
        Fuzz::Check(ValidUtf8(name), "names are UTF-8");
    }
    return 0;
}
