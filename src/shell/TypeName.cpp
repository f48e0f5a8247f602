/*
 * Turns a mangled type name into a readable one and strips each "Vostrel::" from it, also inside
 * template arguments.
 */
#include "shell/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Vostrel {

std::string DemangledTypeName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with std::free. When
    // demangling fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : mangled;
    constexpr std::string_view prefix = "Vostrel::";
    for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix)) {
        name.erase(at, prefix.size());
    }
    return name;
}

}  // namespace Vostrel
