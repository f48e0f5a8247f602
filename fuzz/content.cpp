// The whole content load from memory (no files): the shipped content with one of its files
// replaced by the input. The first byte picks the file, the rest is its text.

#include <iterator>
#include <string>

#include "FuzzSupport.h"
#include "run/GameContent.h"

using namespace Vostrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    static const ContentFiles shipped = [] {
        ContentFiles files;
        Fuzz::Check(ContentFiles::Read(CUBEDIVE_CONTENT_DIR, files).empty(),
                    "the shipped content reads");
        return files;
    }();
    if (size == 0) {
        return 0;
    }
    ContentFiles files = shipped;
    auto it = files.texts.begin();
    std::advance(it, data[0] % files.texts.size());
    it->second.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    const GameContentLoad load = LoadGameContent(files);
    Fuzz::Check(load.Ok() == load.error.empty(), "either content or one message");
    return 0;
}
