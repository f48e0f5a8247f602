#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Vostrel {

struct DataPathsResult;

// Where this user's files live.
//   data:        --data-dir, else $CUBEDIVE_DATA_DIR, else $XDG_DATA_HOME/cubedive,
//                else ~/.local/share/cubedive  (the saved game records)
//   preferences: $XDG_CONFIG_HOME/cubedive, else ~/.config/cubedive; but when the data
//                directory was chosen explicitly (--data-dir or $CUBEDIVE_DATA_DIR),
//                <data>/preferences, so that a chosen directory is a whole separate profile
//                and a test or bot run never reads or changes the player's own settings
//   services:    <data>/services  (the game-services provider's saved-game slot)
// Relative paths given on the command line or in the environment are made absolute at once.
struct DataPaths {
    std::filesystem::path dataDir;
    std::filesystem::path preferencesDir;
    std::filesystem::path servicesDir;

    // Looks a variable up; nullopt when unset. The default reads the process environment.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;
    static std::optional<std::string> ProcessEnvironment(std::string_view name);

    // Works the paths out without touching the disk. `commandLineDataDir` is the --data-dir
    // value, empty when not given.
    static DataPathsResult Resolve(std::string_view commandLineDataDir,
                                   const Environment& environment = ProcessEnvironment);

    // Creates the three directories when missing; "" on success, else a message naming the
    // directory and the reason.
    std::string CreateDirectories() const;
};

struct DataPathsResult {
    bool ok = false;
    DataPaths paths;
    std::string error;
};

}  // namespace Vostrel
