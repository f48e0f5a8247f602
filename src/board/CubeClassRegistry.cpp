/*
 * Maps class names to factories and makes cubes from them, with None both entered by the
 * constructor and used as the fallback in Create.
 */
#include "board/CubeClassRegistry.h"

#include "board/NoneCube.h"
#include "platform/Log.h"

namespace Vostrel {

CubeClassRegistry& CubeClassRegistry::Main() {
    // Built on the first call, so code that registers during static initialisation finds it ready.
    static CubeClassRegistry registry;
    return registry;
}

CubeClassRegistry::CubeClassRegistry() {
    RegisterType<None>("None");
}

bool CubeClassRegistry::Register(std::string className, Factory factory) {
    if (className.empty() || !factory) {
        Log::Error("CubeClassRegistry: a cube class needs a name and a factory");
        return false;
    }
    // The first factory under a name stays; a later one is refused, not swapped in.
    if (Has(className)) {
        Log::Error("CubeClassRegistry: the cube class " + className + " is already registered");
        return false;
    }
    factories_.emplace(std::move(className), std::move(factory));
    return true;
}

bool CubeClassRegistry::Has(std::string_view className) const {
    return factories_.find(className) != factories_.end();
}

std::unique_ptr<Cube> CubeClassRegistry::Create(std::string_view className) const {
    const auto it = factories_.find(className);
    if (it != factories_.end()) {
        return it->second();
    }
    // try_emplace reports an insertion only the first time a name is seen, which limits the log to
    // one line per name.
    if (reportedMissing_.try_emplace(std::string(className), true).second) {
        Log::Error("CubeClassRegistry: no cube class " + std::string(className) +
                   " is registered; its cubes are plain dirt");
    }
    return std::make_unique<None>();
}

}  // namespace Vostrel
