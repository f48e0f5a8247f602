#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/Delegate.h"

namespace Vostrel {

// Announces what happened to its subscribers, in subscription order. Unsubscribing removes
// the last subscription with that owner and handler, so a handler subscribed twice needs two
// unsubscribes. Raising works on the subscriptions as they stood when it began: a handler
// that unsubscribes itself (or subscribes another) changes only later raises.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    template <class T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        subscribers_.push_back(Subscriber{DelegateKey::Of(owner, method),
                                          [owner, method](Args... a) { (owner->*method)(a...); }});
    }
    void Subscribe(const DelegateKey& key, Handler handler) {
        subscribers_.push_back(Subscriber{key, std::move(handler)});
    }

    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        Unsubscribe(DelegateKey::Of(owner, method));
    }
    void Unsubscribe(const DelegateKey& key) {
        for (auto it = subscribers_.rbegin(); it != subscribers_.rend(); ++it) {
            if (it->key == key) {
                subscribers_.erase(std::next(it).base());
                return;
            }
        }
    }
    void UnsubscribeAllOf(const void* owner) {
        std::erase_if(subscribers_, [&](const Subscriber& s) { return s.key.owner == owner; });
    }
    void Clear() { subscribers_.clear(); }

    std::size_t Count() const { return subscribers_.size(); }
    bool Empty() const { return subscribers_.empty(); }

    void Raise(Args... args) const {
        if (subscribers_.empty()) {
            return;
        }
        const std::vector<Subscriber> snapshot = subscribers_;
        for (const auto& subscriber : snapshot) {
            subscriber.handler(args...);
        }
    }

private:
    struct Subscriber {
        DelegateKey key;
        Handler handler;
    };
    std::vector<Subscriber> subscribers_;
};

}  // namespace Vostrel
