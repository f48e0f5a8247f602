// The preferences file: whatever reads must write a text that reads back to the same values.

#include "FuzzSupport.h"
#include "platform/JsonPreferences.h"

using namespace Vostrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    const JsonPreferences::Parsed parsed =
        JsonPreferences::Parse(Fuzz::Text(data, size), "preferences.json");
    if (!parsed.ok) {
        return 0;
    }
    const std::string text = JsonPreferences::Serialize(parsed.values);
    const JsonPreferences::Parsed again = JsonPreferences::Parse(text, "preferences.json");
    Fuzz::Check(again.ok, "written preferences read back");
    Fuzz::Check(JsonPreferences::Serialize(again.values) == text, "preferences round trip");
    return 0;
}
