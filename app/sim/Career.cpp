/*
 * Connects the command line to the career and game services code, turning failures into one
 * message and an exit status. RunCareer resolves the paths, creates the directories, opens the
 * save and the preferences, and then plays; the first step that fails ends it. ShowServices needs
 * just the resolved paths and prints the records.
 */
#include "Career.h"

#include <ostream>

#include "platform/DataPaths.h"
#include "platform/FileSaveLibrary.h"
#include "platform/JsonPreferences.h"
#include "run/GameContent.h"
#include "run/Game_CareerRun.h"
#include "shell/services/LocalGameServicesStore.h"

namespace Vostrel {

namespace {
constexpr int kBadInput = 2;
}  // namespace

int RunCareer(const GameContent& content, const std::string& dataDir, const CareerOptions& options,
              std::ostream& out, std::ostream& err) {
    const DataPathsResult resolved = DataPaths::Resolve(dataDir);
    if (!resolved.ok) {
        err << "cubedive-sim: " << resolved.error << "\n";
        return kBadInput;
    }
    const DataPaths& paths = resolved.paths;
    // Has to come before the two Open calls, which work inside these directories.
    if (std::string error = paths.CreateDirectories(); !error.empty()) {
        err << "cubedive-sim: " << error << "\n";
        return kBadInput;
    }
    // Both take their directory's lock: a second process on the same career is refused.
    FileSaveLibrary::OpenResult saves = FileSaveLibrary::Open(paths.dataDir);
    if (saves.library == nullptr) {
        err << "cubedive-sim: " << saves.error << "\n";
        return kBadInput;
    }
    JsonPreferences::OpenResult preferences = JsonPreferences::Open(paths.preferencesDir);
    if (preferences.preferences == nullptr) {
        err << "cubedive-sim: " << preferences.error << "\n";
        return kBadInput;
    }
    // The callback writes a line for each run it is given and flushes it, so lines already written
    // stay valid output even if a later run fails. Both opened stores live until this function
    // returns, beyond the whole career.
    const std::string error = PlayCareer(
        content.Run, *saves.library, *preferences.preferences, paths.servicesDir, options,
        [&out](const CareerRunOutcome& run) { out << run.ToJsonLine() << std::endl; });
    if (!error.empty()) {
        err << "cubedive-sim: " << paths.dataDir.string() << ": " << error << "\n";
        return kBadInput;
    }
    return 0;
}

// Opens neither the save library nor the preferences, so it does not ask for the locks a running
// career holds.
int ShowServices(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    const DataPathsResult resolved = DataPaths::Resolve(dataDir);
    if (!resolved.ok) {
        err << "cubedive-sim: " << resolved.error << "\n";
        return kBadInput;
    }
    out << LocalGameServicesStore(resolved.paths.servicesDir).Describe();
    return 0;
}

}  // namespace Vostrel
