// The cloud slot: the local services' slot file and the saved game inside it, read with the
// device's record readers and repairs. A copy that read must write a text that reads back to the
// very same game, so a repaired copy never changes again when it is saved and loaded once more.

#include "FuzzSupport.h"
#include "progress/SaveRecordJson.h"
#include "shell/services/LocalGameServicesStore.h"

using namespace Vostrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    const std::string_view text = Fuzz::Text(data, size);
    // The provider's file around the bytes.
    LocalSavedSlot slot;
    if (LocalGameServicesStore::ParseSlot(text, "slot", slot).empty()) {
        LocalSavedSlot again;
        Fuzz::Check(LocalGameServicesStore::ParseSlot(LocalGameServicesStore::SlotToJson(slot),
                                                      "slot", again)
                        .empty(),
                    "a slot file reads back");
        Fuzz::Check(again == slot, "a slot file reads back unchanged");
    }
    // The game's copy, from the raw input.
    GameData game;
    const RecordReadResult read = ReadGameDataJson(text, "MySavedGame", game);
    Fuzz::Check(read.ok || !read.error.empty(), "a refused copy says why");
    if (!read.ok) {
        Fuzz::Check(game == GameData{}, "a refused copy leaves the game untouched");
        return 0;
    }
    const std::string once = WriteGameDataJson(game);
    GameData again;
    const RecordReadResult reread = ReadGameDataJson(once, "MySavedGame", again);
    Fuzz::Check(reread.ok, "a repaired copy reads back");
    Fuzz::Check(reread.repairs.empty(), "a repaired copy needs no further repair");
    Fuzz::Check(again == game, "a repaired copy re-reads unchanged");
    return 0;
}
