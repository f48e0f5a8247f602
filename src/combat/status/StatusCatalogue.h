#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "combat/PlayerTypes.h"

namespace Vostrel {

class JsonDocument;

// The authored status descriptions, by id ("Iced", "SpiderWeb", "AttackPotion"). Cube kinds
// name the statuses they give by id; the records live here for the whole process and never
// move, so the cubes keep plain pointers.
class StatusCatalogue {
public:
    static StatusCatalogue& Main();
    // A status of the process-wide catalogue, or null for an unknown or empty id.
    static const PlayerStatusScObj* Find(std::string_view id);

    // Adds or replaces a status under its id (tests, content).
    const PlayerStatusScObj* Add(std::string id, PlayerStatusScObj status);
    const PlayerStatusScObj* Get(std::string_view id) const;
    bool Has(std::string_view id) const { return Get(id) != nullptr; }
    const std::map<std::string, std::unique_ptr<PlayerStatusScObj>, std::less<>>& All() const {
        return statuses_;
    }

private:
    std::map<std::string, std::unique_ptr<PlayerStatusScObj>, std::less<>> statuses_;
};

// Reads a statuses file: {"Statuses": [{"Id", "Name", "_LocateE": "FRONT"|"BACK",
// "_Resource"}]}. Template names must be known (`knownTemplate`). Returns "" on success, else
// the first error naming the file, the JSON path and the problem; nothing is added then.
std::string LoadStatuses(const JsonDocument& document, bool (*knownTemplate)(std::string_view),
                         StatusCatalogue& out);

}  // namespace Vostrel
