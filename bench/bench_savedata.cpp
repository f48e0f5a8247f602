// How long saving the basic record takes with a full inventory. Every menu operation saves at
// once, so this runs on the main thread between two frames: the aim is at most 1 ms.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/FileSaveLibrary.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/MemorySaveLibrary.h"
#include "progress/GameDataManager.h"
#include "progress/SaveRecordJson.h"

namespace {

using namespace Vostrel;

constexpr int kOwnedItems = 200;

void FillInventory(GameDataManager& manager) {
    BasicData& data = manager.GameData._BasicData;
    data.Gold = 123456789;
    data.Dia = 45678;
    data.Level = 321;
    data.CostumeList = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < kOwnedItems; ++i) {
        data.EquipmentDataList.push_back(
            EquipmentData{i % 9, i % 4, (i / 4) % 4, 1 + i % 50, i % 3 == 0, true});
    }
    data.NowEquipmentArray = {0, 1, 2, 6, 3, 7};
}

void BM_WriteBasicDataJson(benchmark::State& state) {
    MemorySaveLibrary saves;
    MemoryPreferences preferences;
    preferences.SetInt("New", 1);
    GameDataManager manager(saves, preferences);
    FillInventory(manager);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = WriteBasicDataJson(manager.GameData._BasicData);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteBasicDataJson)->Unit(benchmark::kMicrosecond);

void BM_SaveBasicData_Memory(benchmark::State& state) {
    MemorySaveLibrary saves;
    MemoryPreferences preferences;
    preferences.SetInt("New", 1);
    GameDataManager manager(saves, preferences);
    FillInventory(manager);
    for (auto _ : state) {
        ++manager.GameData._BasicData.Gold;
        benchmark::DoNotOptimize(manager.SaveBasicData());
    }
}
BENCHMARK(BM_SaveBasicData_Memory)->Unit(benchmark::kMicrosecond);

// The real library: temp file, fsync, rotation of the previous copies, rename, directory
// fsync. Its cost is mostly the storage's flush, so it depends on the disk under TMPDIR.
void BM_SaveBasicData_File(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "cubedive-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temp directory");
        return;
    }
    const std::filesystem::path dir = pattern;
    {
        auto opened = FileSaveLibrary::Open(dir);
        if (!opened.library) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        MemoryPreferences preferences;
        preferences.SetInt("New", 1);
        GameDataManager manager(*opened.library, preferences);
        FillInventory(manager);
        for (auto _ : state) {
            ++manager.GameData._BasicData.Gold;
            if (!manager.SaveBasicData()) {
                state.SkipWithError("save failed");
                break;
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_SaveBasicData_File)->Unit(benchmark::kMicrosecond);

void BM_ReadBasicDataJson(benchmark::State& state) {
    MemorySaveLibrary saves;
    MemoryPreferences preferences;
    preferences.SetInt("New", 1);
    GameDataManager manager(saves, preferences);
    FillInventory(manager);
    const std::string text = WriteBasicDataJson(manager.GameData._BasicData);
    for (auto _ : state) {
        BasicData data;
        benchmark::DoNotOptimize(ReadBasicDataJson(text, data).ok);
    }
}
BENCHMARK(BM_ReadBasicDataJson)->Unit(benchmark::kMicrosecond);

}  // namespace
