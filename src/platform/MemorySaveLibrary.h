#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/SaveLibrary.h"

namespace Vostrel {

// The save library in memory, for tests of the code that saves. Keys are checked as the file
// library checks them, so a test catches a key the device would refuse. A test can make
// writes fail and hand out a chosen load result once, to exercise the callers' error paths.
class MemorySaveLibrary final : public ISaveLibrary {
public:
    SaveWriteResult Save(std::string_view key, std::string_view body) override;
    SaveLoadResult Load(std::string_view key) override;
    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;

    // Every later Save fails with this error (the record stays as it was); "" lets them pass.
    void SetWriteError(std::string error) { writeError_ = std::move(error); }
    // The next Load of `key` returns `result` instead of the record.
    void SetNextLoadResult(std::string_view key, SaveLoadResult result);

    int SaveCount() const { return saveCount_; }  // successful saves since creation
    const std::map<std::string, std::string, std::less<>>& Records() const { return records_; }

private:
    std::map<std::string, std::string, std::less<>> records_;
    std::map<std::string, SaveLoadResult, std::less<>> nextLoad_;
    std::string writeError_;
    int saveCount_ = 0;
};

}  // namespace Vostrel
