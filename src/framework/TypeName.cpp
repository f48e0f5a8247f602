/*
 * Turns a compiler's mangled type name into a short readable one.
 */
#include "framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Vostrel {

std::string DemangledTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc buffer, so it is released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : mangled;
    for (const std::string_view prefix :
         {std::string_view("Vostrel::"), std::string_view("(anonymous namespace)::")}) {
        // Removes each occurrence, including those in template arguments:
        // "Vostrel::Box<Vostrel::Item>" becomes "Box<Item>".
        for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix)) {
            name.erase(at, prefix.size());
        }
    }
    return name;
}

}  // namespace Vostrel
