// The local game services' player file: what reads must write and read back the same.

#include "FuzzSupport.h"
#include "shell/services/LocalGameServicesStore.h"

using namespace Vostrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    LocalPlayerRecord record;
    if (!LocalGameServicesStore::Parse(Fuzz::Text(data, size), "player.json", record).empty()) {
        return 0;
    }
    const std::string text = LocalGameServicesStore::ToJson("player", record);
    LocalPlayerRecord again;
    Fuzz::Check(LocalGameServicesStore::Parse(text, "player.json", again).empty(),
                "a written player file reads back");
    Fuzz::Check(LocalGameServicesStore::ToJson("player", again) == text,
                "a player file round trips");
    return 0;
}
