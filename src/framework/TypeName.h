#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Vostrel {

// A class name as a reader would write it ("SoundManager"): demangled, without the game's
// namespace. Unknown manglings come back as they are.
std::string DemangledTypeName(const char* mangled);

// The readable name of T: the class's own static ClassName() when it has one, else the
// demangled name.
template <class T>
std::string ReadableTypeName() {
    if constexpr (requires { std::string_view(T::ClassName()); }) {
        return std::string(T::ClassName());
    } else {
        return DemangledTypeName(typeid(T).name());
    }
}

}  // namespace Vostrel
