// The save file decoder and both record readers with their repairs. A record that read (after
// repair) must write a text that reads back to the very same record: a repaired save must not
// change again at the next start.

#include "FuzzSupport.h"
#include "platform/FileSaveLibrary.h"
#include "progress/SaveRecordJson.h"

using namespace Vostrel;

namespace {

template <typename Record>
void RoundTrip(std::string_view body, RecordReadResult (*read)(std::string_view, Record&),
               std::string (*write)(const Record&)) {
    Record record;
    if (!read(body, record).ok) {
        return;
    }
    const std::string once = write(record);
    Record again;
    const RecordReadResult reread = read(once, again);
    Fuzz::Check(reread.ok, "a repaired record reads back");
    Fuzz::Check(reread.repairs.empty(), "a repaired record needs no further repair");
    Fuzz::Check(write(again) == once, "a repaired record re-reads unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    const std::string_view text = Fuzz::Text(data, size);
    const FileSaveLibrary::Decoded decoded = FileSaveLibrary::Decode(text);
    Fuzz::Check(!(decoded.ok && decoded.newerFormat), "a decoded file is not also newer");
    if (decoded.ok) {
        Fuzz::Check(
            FileSaveLibrary::Decode(FileSaveLibrary::Encode(decoded.body)).body == decoded.body,
            "an encoded body decodes to itself");
    }
    // The readers see both the decoded body and the raw bytes (a header-less body).
    const std::string_view body = decoded.ok ? std::string_view(decoded.body) : text;
    RoundTrip<BasicData>(body, ReadBasicDataJson, WriteBasicDataJson);
    RoundTrip<StatisticsData>(body, ReadStatisticsDataJson, WriteStatisticsDataJson);
    return 0;
}
