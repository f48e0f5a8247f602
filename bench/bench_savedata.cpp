// How long saving the basic record takes with a full inventory. Every menu operation saves at
// once, so this runs on the main thread between two frames: the aim is at most 1 ms, and at
// most 1.2 times what the disk itself takes to write and flush the same bytes.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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

// Runs `body` with a saved game of 200 items on the real file library in a temporary
// directory of its own, removed afterwards; the benchmark is skipped when none can be made.
template <class Body>
void WithFileSavedGame(benchmark::State& state, Body body) {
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
        } else {
            MemoryPreferences preferences;
            preferences.SetInt("New", 1);
            GameDataManager manager(*opened.library, preferences);
            FillInventory(manager);
            body(manager, dir);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

// The real library: temp file, fsync, rotation of the previous copies, rename, directory
// fsync. Its cost is mostly the storage's flush, so it depends on the disk under TMPDIR.
void BM_SaveBasicData_File(benchmark::State& state) {
    WithFileSavedGame(state, [&state](GameDataManager& manager, const std::filesystem::path&) {
        for (auto _ : state) {
            ++manager.GameData._BasicData.Gold;
            if (!manager.SaveBasicData()) {
                state.SkipWithError("save failed");
                break;
            }
        }
    });
}
BENCHMARK(BM_SaveBasicData_File)->Unit(benchmark::kMicrosecond);

// The same bytes written and flushed the plainest safe way, in the same directory: a new temp
// file, write, fsync, rename over the record, fsync of the directory. No copies kept, no
// checks.
void BareWriteAndFlush(const std::filesystem::path& dir, const std::string& bytes) {
    const std::filesystem::path record = dir / "Bare.json";
    const std::filesystem::path temp = dir / "Bare.json.tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), record.c_str());
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

double MedianOf(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The save's overhead over the disk's own cost, as a ratio: each iteration saves the record
// through the real library and then writes the same bytes bare, so both meet the same disk at
// the same moment. "ratio" is the median save over the median bare write (the aim: 1.2 at
// most); the time shown is the save's.
void BM_SaveBasicData_AgainstBareWrite(benchmark::State& state) {
    WithFileSavedGame(state, [&state](GameDataManager& manager, const std::filesystem::path& dir) {
        for (int i = 0; i < 4; ++i) {  // the previous copies in place, as in play
            manager.SaveBasicData();
            BareWriteAndFlush(
                dir, FileSaveLibrary::Encode(WriteBasicDataJson(manager.GameData._BasicData)));
        }
        std::vector<double> save;
        std::vector<double> bare;
        for (auto _ : state) {
            ++manager.GameData._BasicData.Gold;
            const auto started = std::chrono::steady_clock::now();
            const bool saved = manager.SaveBasicData();
            const auto saveEnd = std::chrono::steady_clock::now();
            if (!saved) {
                state.SkipWithError("save failed");
                break;
            }
            const std::string bytes =
                FileSaveLibrary::Encode(WriteBasicDataJson(manager.GameData._BasicData));
            const auto bareStart = std::chrono::steady_clock::now();
            BareWriteAndFlush(dir, bytes);
            const auto bareEnd = std::chrono::steady_clock::now();
            const std::chrono::duration<double, std::micro> saveTime = saveEnd - started;
            const std::chrono::duration<double, std::micro> bareTime = bareEnd - bareStart;
            save.push_back(saveTime.count());
            bare.push_back(bareTime.count());
            state.SetIterationTime(saveTime.count() / 1e6);
        }
        if (!save.empty()) {
            state.counters["save_us"] = MedianOf(save);
            state.counters["bare_us"] = MedianOf(bare);
            state.counters["ratio"] = MedianOf(save) / MedianOf(bare);
        }
    });
}
BENCHMARK(BM_SaveBasicData_AgainstBareWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
