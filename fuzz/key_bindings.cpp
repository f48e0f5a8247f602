// The KEYBINDINGS preference: any text gives bindings and problems; what the bindings write
// reads back without problems to the same bindings; no problem carries a control character.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Input.h"

using namespace Vostrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    const Front::KeyBindings bindings = Front::KeyBindings::Parse(Fuzz::Text(data, size), problems);
    for (const std::string& problem : problems) {
        for (const char c : problem) {
            Fuzz::Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "problems are escaped");
        }
    }
    std::vector<std::string> again;
    const std::string text = bindings.ToString();
    Fuzz::Check(Front::KeyBindings::Parse(text, again).ToString() == text, "bindings round trip");
    Fuzz::Check(again.empty(), "written bindings read without problems");
    return 0;
}
