// The localization table: the content check and the parse for every language column.

#include <map>
#include <string>

#include "FuzzSupport.h"
#include "framework/LocalizingManagement.h"

using namespace Vostrel;

// One verdict from the check is held against four parses of the same text, which are all handed
// the same table.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    const std::string_view text = Fuzz::Text(data, size);
    const std::string problem = LocalizingManagement::CheckTable(text, "Localization.csv");
    std::map<std::string, std::string, std::less<>> table;
    for (const char* column : {"En", "Kr", "Jp", "In"}) {
        const int shortLines = LocalizingManagement::ParseTable(text, column, table);
        // Binds one way only: once the check has named a problem, any count of short lines passes.
        Fuzz::Check(problem.empty() ? shortLines == 0 : true,
                    "a table that passes the check has no short lines");
    }
    return 0;
}
