// Recordings: any text is a recording or one message. A recording that reads is played for a
// few game seconds against the shipped content, and written back to the same text.

#include <string>

#include "FuzzSupport.h"
#include "run/BotPlayer.h"
#include "run/GameContent.h"
#include "run/HeadlessRun.h"
#include "run/RunRecord.h"

using namespace Vostrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    static const GameContentLoad content = LoadGameContent(CUBEDIVE_CONTENT_DIR);
    Fuzz::Check(content.Ok(), "the shipped content loads");
    RunRecording recording;
    if (!RunRecording::Parse(Fuzz::Text(data, size), "run.json", recording).empty()) {
        return 0;
    }
    RunRecording again;
    Fuzz::Check(RunRecording::Parse(recording.ToJson(), "run.json", again).empty(),
                "a written recording reads back");
    Fuzz::Check(again.ToJson() == recording.ToJson(), "a recording round trips");

    HeadlessRun::Options options;
    options.seed = recording.seed;
    options.dungeon = recording.dungeon;
    HeadlessRun run(content.content->Run, options);
    if (run.Start()) {
        // A few game seconds, and a clock that crawls is given up on early.
        (void)PlayRun(run, nullptr, &recording.inputs, nullptr, 3.0, 10.0);
    }
    return 0;
}
