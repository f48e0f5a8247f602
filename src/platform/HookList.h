#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Delegate.h"

namespace Vostrel {

template <class Signature>
class HookList;

// An ordered list of functions that transform a value on its way through a pipeline: the
// first function receives the starting value, each later one the previous result. Functions
// run in registration order and are removed by the identity of owner and function.
//
// HookList<int(int, DAMAGETYPE)> holds functions int(int damage, DAMAGETYPE type).
template <class R, class... Args>
class HookList<R(R, Args...)> {
public:
    using Function = std::function<R(R, Args...)>;

    template <class T>
    void Add(T* owner, R (T::*method)(R, Args...)) {
        entries_.push_back(Entry{DelegateKey::Of(owner, method), [owner, method](R v, Args... a) {
                                     return (owner->*method)(v, a...);
                                 }});
    }
    void Add(const DelegateKey& key, Function function) {
        entries_.push_back(Entry{key, std::move(function)});
    }

    // Removes the first entry with this identity; nothing when there is none.
    template <class T>
    void Remove(T* owner, R (T::*method)(R, Args...)) {
        Remove(DelegateKey::Of(owner, method));
    }
    void Remove(const DelegateKey& key) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.key == key; });
        if (it != entries_.end()) {
            entries_.erase(it);
        }
    }
    void RemoveAllOf(const void* owner) {
        std::erase_if(entries_, [&](const Entry& e) { return e.key.owner == owner; });
    }
    void Clear() { entries_.clear(); }

    bool Contains(const DelegateKey& key) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.key == key; });
    }
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    // Runs over the live list: its functions must not change the list while they run.
    R Run(R value, Args... args) const {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            value = entries_[i].function(value, args...);
        }
        return value;
    }

    // Runs over a copy taken at the start, so a function may remove itself (or others)
    // without disturbing the rest of this run. The damage pipeline needs this.
    R RunOverCopy(R value, Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const auto& entry : snapshot) {
            value = entry.function(value, args...);
        }
        return value;
    }

private:
    struct Entry {
        DelegateKey key;
        Function function;
    };
    std::vector<Entry> entries_;
};

}  // namespace Vostrel
