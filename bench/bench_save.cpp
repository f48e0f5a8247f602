// The cost of one save of a record the size the basic data reaches with about 200 owned items:
// encoding, the temp file, fsync, rotating three copies, the rename and the directory fsync.
// Also the strict JSON round trip of such a record, to compare with the disk cost.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/FileSaveLibrary.h"
#include "platform/StrictJson.h"

namespace {

using namespace Vostrel;

// Builds the same record text on each call, as nothing in it depends on time or chance, so the
// save, load, parse and write benchmarks below all work on identical bytes and their times can be
// compared.
std::string RecordBody() {
    JsonWriter w;
    w.BeginObject().Key("version").Int(1).Key("Gold").Int(123456789).Key("Dia").Int(4200);
    w.Key("EquipmentDataList").BeginArray();
    for (int i = 0; i < 200; ++i) {
        w.BeginObject()
            .Key("_rare")
            .Int(i % 7)
            .Key("_type")
            .Int(i % 4)
            .Key("_equipmentindex")
            .Int(i % 4)
            .Key("_Level")
            .Int(1 + i % 90)
            .Key("IfNew")
            .Bool(i % 3 == 0)
            .Key("NowEquipped")
            .Bool(false)
            .EndObject();
    }
    w.EndArray().Key("CostumeList").BeginArray();
    for (int i = 0; i < 40; ++i) {
        w.Int(i);
    }
    w.EndArray();
    // The per-enum tables and counters, padded to the size a full record reaches.
    w.Key("Tables").BeginObject();
    // Keys run from Entry0 to Entry1499 and values from 0 to 1499 * 37 = 55463, so the digits vary
    // in length.
    for (int i = 0; i < 1500; ++i) {
        w.Key("Entry" + std::to_string(i)).Int(i * 37);
    }
    // The first call closes Tables, the second the root object opened at the top.
    w.EndObject().EndObject();
    return w.Finish().text;
}

// Owns a fresh directory for one benchmark. Declare it before the library that uses it: locals are
// destroyed in reverse, so the library goes first and the directory is removed after it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cubedive-bench-XXXXXX");
        // mkdtemp overwrites the X's in place, so pattern holds the real name once the call
        // succeeds; on failure the path stays empty.
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_Save(benchmark::State& state) {
    TempDir dir;
    FileSaveLibrary::OpenResult opened = FileSaveLibrary::Open(dir.Path());
    if (!opened.library) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    const std::string body = RecordBody();
    for (int i = 0; i < 4; ++i) {  // start with all three copies in place, as in play
        opened.library->Save("BasicData", body);
    }
    for (auto _ : state) {
        SaveWriteResult r = opened.library->Save("BasicData", body);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    // Counts the JSON body once per iteration, without the rotated copies.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
    state.counters["body_bytes"] = static_cast<double>(body.size());
}
// Waiting for fsync uses hardly any CPU time, so wall time is what has to be measured.
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Load(benchmark::State& state) {
    TempDir dir;
    FileSaveLibrary::OpenResult opened = FileSaveLibrary::Open(dir.Path());
    if (!opened.library) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    const std::string body = RecordBody();
    // Written once, outside the timed loop, which then only reads.
    opened.library->Save("BasicData", body);
    for (auto _ : state) {
        benchmark::DoNotOptimize(opened.library->Load("BasicData"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

void BM_ParseRecordJson(benchmark::State& state) {
    const std::string body = RecordBody();
    for (auto _ : state) {
        JsonDocument doc = JsonDocument::Parse(body, "BasicData");
        int levels = 0;
        for (JsonValue item : doc.Root().Array("EquipmentDataList").Items()) {
            // Summing the levels makes each item's field really be looked up and range-checked.
            // Levels run 1 to 90, twice over, then 1 to 20: 4095 + 4095 + 210 = 8400.
            levels += item.Required<int>("_Level", 0, 100000);
        }
        benchmark::DoNotOptimize(levels);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseRecordJson)->Unit(benchmark::kMicrosecond);

// The time includes making the 1500 key strings, not just the writer's work.
void BM_WriteRecordJson(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(RecordBody());
    }
}
BENCHMARK(BM_WriteRecordJson)->Unit(benchmark::kMicrosecond);

}  // namespace
