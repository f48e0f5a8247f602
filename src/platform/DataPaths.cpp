/*
 * Turns a command-line value and an environment lookup into the game's directories, and creates
 * them in a separate step. Resolve takes an explicitly chosen directory first; without one it asks
 * XdgBase, which goes to HomeDirectory when its variable is of no use. The lookup is handed down
 * as a function, so a caller can supply its own variables. Failures come back as text in the
 * result, so check ok before calling CreateDirectories on the paths.
 */
#include "platform/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/SafeFile.h"

namespace Vostrel {
namespace {

constexpr const char* kAppDir = "cubedive";

// Treats a variable set to nothing like an unset one, so "HOME=" falls through to the next source
// instead of giving an empty path.
std::optional<std::string> NonEmpty(const DataPaths::Environment& env, std::string_view name) {
    std::optional<std::string> value = env(name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::filesystem::path> HomeDirectory(const DataPaths::Environment& env) {
    if (std::optional<std::string> home = NonEmpty(env, "HOME")) {
        return std::filesystem::path(*home);
    }
    // No $HOME (a service account, a stripped environment): ask the user database.
    std::vector<char> buf(16384);
    // The strings in pw point into buf, so the path must be built before buf goes out of scope.
    passwd pw{};
    passwd* found = nullptr;
    // A user without an entry gives return value 0 with found still null, hence both tests.
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] != '\0') {
        return std::filesystem::path(found->pw_dir);
    }
    return std::nullopt;
}

// An XDG base directory: the variable when it holds an absolute path (relative values are to
// be ignored, say the XDG rules), else the fallback under the home directory.
std::optional<std::filesystem::path> XdgBase(const DataPaths::Environment& env,
                                             std::string_view variable,
                                             const std::filesystem::path& underHome) {
    if (std::optional<std::string> value = NonEmpty(env, variable)) {
        std::filesystem::path p(*value);
        if (p.is_absolute()) {
            return p;
        }
    }
    // Looked up this late so that an absolute XDG variable works even where no home directory can
    // be found.
    std::optional<std::filesystem::path> home = HomeDirectory(env);
    if (!home) {
        return std::nullopt;
    }
    return *home / underHome;
}

}  // namespace

std::optional<std::string> DataPaths::ProcessEnvironment(std::string_view name) {
    // getenv needs a terminated string, which a string_view does not promise, hence the temporary
    // copy.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) {
        return std::nullopt;
    }
    return std::string(value);
}

DataPathsResult DataPaths::Resolve(std::string_view commandLineDataDir,
                                   const Environment& environment) {
    DataPathsResult result;
    std::optional<std::string> chosen;
    std::string_view source;
    if (!commandLineDataDir.empty()) {
        chosen = std::string(commandLineDataDir);
        source = "--data-dir";
    } else if ((chosen = NonEmpty(environment, "CUBEDIVE_DATA_DIR"))) {
        source = "CUBEDIVE_DATA_DIR";
    }

    if (chosen) {
        std::error_code ec;
        // Resolved against the current directory now, so a later change of directory cannot move
        // the profile: "saves" started from /tmp becomes /tmp/saves.
        std::filesystem::path dir = std::filesystem::absolute(*chosen, ec);
        if (ec) {
            result.error = "cannot use the data directory " + *chosen + " given by " +
                           std::string(source) + ": " + ec.message();
            return result;
        }
        result.paths.dataDir = dir.lexically_normal();
        result.paths.preferencesDir = result.paths.dataDir / "preferences";
    } else {
        std::optional<std::filesystem::path> data =
            XdgBase(environment, "XDG_DATA_HOME", std::filesystem::path(".local") / "share");
        std::optional<std::filesystem::path> config =
            XdgBase(environment, "XDG_CONFIG_HOME", ".config");
        // One missing base is enough to fail. With both XDG variables absolute, no home directory
        // is needed.
        if (!data || !config) {
            result.error =
                "cannot find a home directory for the saved game; set HOME or pass --data-dir";
            return result;
        }
        // Normalised before the comparison below, which goes by the text of the paths: "/x/./y"
        // and "/x/y" must count as the same place.
        result.paths.dataDir = (*data / kAppDir).lexically_normal();
        result.paths.preferencesDir = (*config / kAppDir).lexically_normal();
        // Both XDG variables may point at the same place; keep the settings file apart from
        // the save records all the same.
        if (result.paths.preferencesDir == result.paths.dataDir) {
            result.paths.preferencesDir = result.paths.dataDir / "preferences";
        }
    }
    result.paths.servicesDir = result.paths.dataDir / "services";
    result.ok = true;
    return result;
}

// Stops at the first failure and leaves what was already created. The data directory comes first
// because the services directory, and sometimes the preferences directory, lies inside it.
std::string DataPaths::CreateDirectories() const {
    std::string error = SafeFile::EnsureDirectory(dataDir, "the data directory");
    if (error.empty()) {
        error = SafeFile::EnsureDirectory(preferencesDir, "the preferences directory");
    }
    if (error.empty()) {
        error = SafeFile::EnsureDirectory(servicesDir, "the game-services directory");
    }
    return error;
}

}  // namespace Vostrel
