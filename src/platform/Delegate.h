#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>

namespace Vostrel {

// Identity of a registered function: who registered it and which function it is. Hook lists
// and events remove entries by this identity, the way an owner takes back exactly what it added.
struct DelegateKey {
    const void* owner = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> function{};

    // The key of a member function bound to its object.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    static DelegateKey Of(const T* owner, M method) {
        static_assert(sizeof(M) <= sizeof(std::array<unsigned char, 2 * sizeof(void*)>),
                      "member function pointer larger than the key can hold");
        DelegateKey key;
        key.owner = owner;
        std::memcpy(key.function.data(), &method, sizeof(M));
        return key;
    }

    // The key of a free function or lambda registered by `owner` under a tag of its choosing
    // (an owner that registers several lambdas tells them apart by tag).
    static DelegateKey Tagged(const void* owner, std::size_t tag) {
        DelegateKey key;
        key.owner = owner;
        std::memcpy(key.function.data(), &tag, sizeof(tag));
        return key;
    }

    friend bool operator==(const DelegateKey&, const DelegateKey&) = default;
};

}  // namespace Vostrel
