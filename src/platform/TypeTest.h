#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Vostrel {

// Whether `object` is a T (what `dynamic_cast<const T*>(&object) != nullptr` says), for the few
// places that ask it of many objects every frame: the cast walks the class hierarchy each time,
// while this asks it once per most-derived type and keeps the answer in a small table.
//
// The answer depends only on the object's most-derived type, and the type_info that typeid
// gives for one type is the same object for the whole program, so an entry never goes stale;
// two types landing on the same slot only cost another real cast. The table is per thread, so
// threads never see a half-written entry.
template <class T, class Base>
bool IsA(const Base& object) {
    static_assert(std::is_polymorphic_v<Base>, "typeid must see the most-derived type");
    struct Entry {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    constexpr std::size_t kSlots = 64;
    thread_local std::array<Entry, kSlots> seen{};
    const std::type_info* type = &typeid(object);
    // type_info objects are word-aligned: the low bits say nothing.
    Entry& entry = seen[(reinterpret_cast<std::uintptr_t>(type) >> 3) % kSlots];
    if (entry.type != type) {
        entry.type = type;
        entry.is = dynamic_cast<const T*>(&object) != nullptr;
    }
    return entry.is;
}

}  // namespace Vostrel
