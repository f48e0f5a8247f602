/*
 * Tracks how many cloud saves remain in the current day and how long that day still lasts. The
 * first object built registers itself and loads both numbers; GeneralTimer's tick then runs the
 * period down in memory and stores it through Save from time to time. An object without a save
 * library, or built while another is registered, is idle: its numbers can change but are not
 * written.
 */
#include "progress/PreventMultipleSave.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/SaveLibrary.h"
#include "platform/Services.h"

namespace Vostrel {

namespace {

PreventMultipleSave* g_instance = nullptr;

// The stored number, or the default when the record is missing or is not a whole number in
// range. A damaged allowance only ever costs or gives one day's three saves, so it falls back
// to the default rather than holding anything back.
int LoadNumber(ISaveLibrary& saves, const char* key, int defaultValue, int low, int high) {
    const SaveLoadResult loaded = saves.Load(key);
    // A missing record is the normal first start, so it gives the default without a warning.
    if (loaded.status == SaveLoadStatus::Missing) {
        return defaultValue;
    }
    if (loaded.status == SaveLoadStatus::Unreadable) {
        Log::Warning(std::string("PreventMultipleSave: ") + key + " unreadable (" + loaded.detail +
                     "); using the default");
        return defaultValue;
    }
    const std::string_view body = loaded.body;
    int value = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    // The whole text must be consumed: "3" is accepted, while "3x", "3 " and an empty text fall
    // back to the default.
    if (error != std::errc() || end != body.data() + body.size()) {
        Log::Warning(std::string("PreventMultipleSave: ") + key +
                     " is not a number; using the default");
        return defaultValue;
    }
    if (value < low || value > high) {
        Log::Warning(std::string("PreventMultipleSave: ") + key + " out of range; held to it");
    }
    // A stored 7 with a limit of 3 becomes 3, and a negative number becomes 0.
    return std::clamp(value, low, high);
}

}  // namespace

PreventMultipleSave::PreventMultipleSave() : PreventMultipleSave(Services::Get().saves) {}

PreventMultipleSave::PreventMultipleSave(ISaveLibrary& saves) : PreventMultipleSave(&saves) {}

PreventMultipleSave::PreventMultipleSave(ISaveLibrary* saves) : saves_(saves) {
    if (g_instance != nullptr) {
        Log::Warning("PreventMultipleSave: an instance already exists; this copy stays idle");
        idle_ = true;
        return;
    }
    // Registered before the library is checked, so Instance() can return an idle object. Its Save
    // then returns false while its period still ticks.
    g_instance = this;
    if (saves_ == nullptr) {
        Log::Error("PreventMultipleSave: no save library; the cloud allowance is not kept");
        idle_ = true;
        return;
    }
    Load();
}

PreventMultipleSave::~PreventMultipleSave() {
    // A later copy must not clear the registration of the first. Once the first is gone, an
    // existing copy does not take its place; the next one constructed does.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

PreventMultipleSave* PreventMultipleSave::Instance() {
    return g_instance;
}

void PreventMultipleSave::Load() {
    OnedaySaveTimeLeft =
        LoadNumber(*saves_, OnedaySavedTimeKey, kSavesPerPeriod, 0, kSavesPerPeriod);
    OnedaySaveTime_RefreshTime =
        LoadNumber(*saves_, OnedaySaveRefreshTimeKey, kPeriodSeconds, 0, kPeriodSeconds);
}

void PreventMultipleSave::CloudSave() {
    // Uploads nothing itself and gives no sign when the allowance is already 0; the count just
    // stays there.
    OnedaySaveTimeLeft = std::max(OnedaySaveTimeLeft - 1, 0);
    Save();
}

bool PreventMultipleSave::Save() {
    if (idle_) {
        return false;
    }
    bool ok = true;
    // The numbers are separate records, so a failed first write does not stop the second; either
    // failure makes the result false.
    for (const auto& [key, value] :
         {std::pair{OnedaySavedTimeKey, OnedaySaveTimeLeft},
          std::pair{OnedaySaveRefreshTimeKey, OnedaySaveTime_RefreshTime}}) {
        const SaveWriteResult written = saves_->Save(key, std::to_string(value));
        if (!written.ok) {
            Log::Error(std::string("PreventMultipleSave: writing ") + key +
                       " failed: " + written.error);
            ok = false;
        }
    }
    return ok;
}

void PreventMultipleSave::TickOneSecond() {
    // Going from 1 to 0 does not renew the allowance; the following tick does. Both changes stay
    // in memory until the next Save.
    if (OnedaySaveTime_RefreshTime > 0) {
        --OnedaySaveTime_RefreshTime;
    } else {
        OnedaySaveTime_RefreshTime = kPeriodSeconds;
        OnedaySaveTimeLeft = kSavesPerPeriod;
    }
}

}  // namespace Vostrel
