#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vostrel::detail {

// The ids of an object's routines or tweens as the list stands now, kept on the stack for the
// usual few. Handlers run while the list is worked through may add to it or take from it, so
// the work goes by id: what was added waits for the next time, what was taken is passed over.
class IdsNow {
public:
    template <class List>
    explicit IdsNow(const List& list) : size_(list.size()) {
        data_ = inline_;
        if (size_ > kInline) {
            heap_.resize(size_);
            data_ = heap_.data();
        }
        for (std::size_t i = 0; i < size_; ++i) {
            data_[i] = list[i]->id;
        }
    }
    IdsNow(const IdsNow&) = delete;
    IdsNow& operator=(const IdsNow&) = delete;

    std::size_t size() const { return size_; }
    std::uint64_t operator[](std::size_t i) const { return data_[i]; }

private:
    static constexpr std::size_t kInline = 8;
    std::size_t size_;
    std::uint64_t inline_[kInline];
    std::vector<std::uint64_t> heap_;
    std::uint64_t* data_;
};

// The entry with `id`, looked for first where the i-th id stood (where it still is unless the
// list changed), or the end.
template <class List>
auto FindId(List& list, std::uint64_t id, std::size_t i) {
    if (i < list.size() && list[i]->id == id) {
        return list.begin() + static_cast<std::ptrdiff_t>(i);
    }
    return std::find_if(list.begin(), list.end(), [id](const auto& e) { return e->id == id; });
}

}  // namespace Vostrel::detail
