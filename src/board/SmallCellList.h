#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "board/CubeLocation.h"

namespace Vostrel {

// A list of cells kept inside its owner while it is a block's worth (up to 9), so reading it
// does not go through the heap; longer lists spill into a vector.
class SmallCellList {
public:
    void Assign(std::span<const CubeLocation> cells) {
        if (cells.size() <= inline_.size()) {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                inline_[i] = cells[i];
            }
            count_ = static_cast<std::uint8_t>(cells.size());
            if (!spill_.empty()) {
                spill_.clear();
            }
        } else {
            spill_.assign(cells.begin(), cells.end());
            count_ = kSpilled;
        }
    }
    void Clear() {
        count_ = 0;
        if (!spill_.empty()) {
            spill_.clear();
        }
    }
    std::span<const CubeLocation> View() const {
        if (count_ == kSpilled) {
            return spill_;
        }
        return {inline_.data(), count_};
    }
    bool Equals(std::span<const CubeLocation> cells) const {
        const auto mine = View();
        return std::equal(mine.begin(), mine.end(), cells.begin(), cells.end());
    }

private:
    static constexpr std::uint8_t kSpilled = 0xFF;
    std::array<CubeLocation, 9> inline_{};
    std::uint8_t count_ = 0;
    std::vector<CubeLocation> spill_;
};

}  // namespace Vostrel
