/*
 * Checks how the data, preferences and services directories are chosen from the command line and
 * the environment, and how they are made. Env turns a map into the lookup function that Resolve
 * takes, which keeps the real environment out of the tests. Resolve succeeds even for a path that
 * cannot be created; that failure comes from CreateDirectories, which returns an empty string on
 * success and a message otherwise.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>

#include "platform/DataPaths.h"
#include "platform/TestTempDir.h"

namespace Vostrel {
namespace {

DataPaths::Environment Env(std::map<std::string, std::string> vars) {
    // The map moves into the lambda because the returned function outlives the argument. A name
    // not in the map gives nullopt, which Resolve can tell from a variable set to an empty string.
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) {
            return std::nullopt;
        }
        return it->second;
    };
}

TEST(DataPaths, CommandLineBeatsEnvironmentBeatsXdgBeatsHome) {
    struct Case {
        const char* name;
        const char* commandLine;
        std::map<std::string, std::string> env;
        const char* data;
        const char* preferences;
    };
    const std::map<std::string, std::string> all = {{"HOME", "/home/p"},
                                                    {"XDG_DATA_HOME", "/xdg/data"},
                                                    {"XDG_CONFIG_HOME", "/xdg/config"},
                                                    {"CUBEDIVE_DATA_DIR", "/env/dir"}};
    // A directory named outright keeps its preferences in a subdirectory. The XDG and home cases
    // use two roots with a cubedive folder in each; if both roots come out the same, as /same and
    // /same/ do, preferences move into a subdirectory again.
    const Case cases[] = {
        {"command line", "/cli/dir", all, "/cli/dir", "/cli/dir/preferences"},
        {"environment", "", all, "/env/dir", "/env/dir/preferences"},
        {"XDG",
         "",
         {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/xdg/data"}, {"XDG_CONFIG_HOME", "/xdg/config"}},
         "/xdg/data/cubedive",
         "/xdg/config/cubedive"},
        {"home",
         "",
         {{"HOME", "/home/p"}},
         "/home/p/.local/share/cubedive",
         "/home/p/.config/cubedive"},
        {"empty variables count as unset",
         "",
         {{"HOME", "/home/p"}, {"CUBEDIVE_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}},
         "/home/p/.local/share/cubedive",
         "/home/p/.config/cubedive"},
        {"relative XDG values are ignored",
         "",
         {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "rel"}, {"XDG_CONFIG_HOME", "rel2"}},
         "/home/p/.local/share/cubedive",
         "/home/p/.config/cubedive"},
        {"XDG dirs that coincide keep preferences apart",
         "",
         {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/same"}, {"XDG_CONFIG_HOME", "/same/"}},
         "/same/cubedive",
         "/same/cubedive/preferences"},
    };
    for (const Case& c : cases) {
        DataPathsResult r = DataPaths::Resolve(c.commandLine, Env(c.env));
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
        EXPECT_EQ(r.paths.dataDir, c.data) << c.name;
        EXPECT_EQ(r.paths.preferencesDir, c.preferences) << c.name;
        EXPECT_EQ(r.paths.servicesDir, std::filesystem::path(c.data) / "services") << c.name;
    }
}

TEST(DataPaths, ARelativeDirectoryIsMadeAbsoluteAtOnce) {
    // The ".." cancels "saves", so the result is normalized as well as absolute, and a later
    // change of working directory cannot move it.
    DataPathsResult r = DataPaths::Resolve("saves/../profile", Env({{"HOME", "/home/p"}}));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.paths.dataDir, std::filesystem::current_path() / "profile");
}

TEST(DataPaths, CreatesEveryDirectoryOrNamesTheOneThatFailed) {
    Testing::TempDir dir;
    DataPathsResult r = DataPaths::Resolve("", Env({{"HOME", dir.Path().string()}}));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.paths.CreateDirectories(), "");
    EXPECT_TRUE(std::filesystem::is_directory(r.paths.dataDir));
    EXPECT_TRUE(std::filesystem::is_directory(r.paths.preferencesDir));
    EXPECT_TRUE(std::filesystem::is_directory(r.paths.servicesDir));

    // A plain file where a parent directory is needed makes creation fail whatever rights the test
    // runs with.
    Testing::WriteFileBytes(dir / "blocked", "x");
    DataPathsResult blocked = DataPaths::Resolve((dir / "blocked/sub").string(), Env({}));
    ASSERT_TRUE(blocked.ok);
    std::string error = blocked.paths.CreateDirectories();
    // Finding the text at position 0 makes this a prefix check; what follows the path in the
    // message is left open.
    EXPECT_EQ(error.rfind("cannot create the data directory " + (dir / "blocked/sub").string(), 0),
              0u)
        << error;
}

}  // namespace
}  // namespace Vostrel
