#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Vostrel {

class Cube;

// The cube classes that cube templates can instantiate, by class name ("None", "Cube_Chest_Etc").
// Each kind's template names its class; the pools ask here for a fresh object of it.
class CubeClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<Cube>()>;

    // The process-wide registry; the plain dirt class "None" is always there.
    static CubeClassRegistry& Main();

    CubeClassRegistry();

    // False (logged) for an empty name or factory, or a name already taken.
    bool Register(std::string className, Factory factory);
    template <class T>
    bool RegisterType(std::string className) {
        return Register(std::move(className), [] { return std::unique_ptr<Cube>(new T()); });
    }
    bool Has(std::string_view className) const;

    // A fresh object of the class. A class nobody registered yet gives plain dirt, logged once
    // per name, so a board whose content is ahead of its code still plays.
    std::unique_ptr<Cube> Create(std::string_view className) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
    mutable std::map<std::string, bool, std::less<>> reportedMissing_;
};

}  // namespace Vostrel
