/*
 * Keeps status records by id and fills them from a parsed JSON document. LoadStatuses first checks
 * the records into a local list and passes them to Add once the whole document is sound, so a bad
 * file leaves the catalogue as it was. Add keeps each record in its own heap object, which Get and
 * the static Find return as a plain pointer.
 */
#include "combat/status/StatusCatalogue.h"

#include <vector>

#include "platform/StrictJson.h"

namespace Vostrel {

StatusCatalogue& StatusCatalogue::Main() {
    static StatusCatalogue catalogue;
    return catalogue;
}

const PlayerStatusScObj* StatusCatalogue::Find(std::string_view id) {
    return Main().Get(id);
}

const PlayerStatusScObj* StatusCatalogue::Add(std::string id, PlayerStatusScObj status) {
    // operator[] makes an empty slot for a new id, so a null pointer here means the id was not
    // there before.
    auto& slot = statuses_[std::move(id)];
    if (slot == nullptr) {
        slot = std::make_unique<PlayerStatusScObj>(std::move(status));
    } else {
        // Replaced in place, so pointers handed out before stay valid.
        *slot = std::move(status);
    }
    return slot.get();
}

const PlayerStatusScObj* StatusCatalogue::Get(std::string_view id) const {
    if (id.empty()) {
        return nullptr;
    }
    // The map compares with std::less<>, so the view is looked up without building a string.
    const auto it = statuses_.find(id);
    return it == statuses_.end() ? nullptr : it->second.get();
}

std::string LoadStatuses(const JsonDocument& document, bool (*knownTemplate)(std::string_view),
                         StatusCatalogue& out) {
    if (!document.Parsed()) {
        return document.FirstError();
    }
    const JsonValue root = document.Root();
    root.AllowOnly({"Statuses"});
    std::vector<std::pair<std::string, PlayerStatusScObj>> read;
    for (const JsonValue& record : root.Array("Statuses").Items()) {
        record.AllowOnly({"Id", "Name", "_LocateE", "_Resource"});
        PlayerStatusScObj status;
        const std::string id = record.Required<std::string>("Id");
        if (id.empty()) {
            record.Member("Id").Fail("must not be empty");
        }
        // Only ids within this document clash; one already in the catalogue is replaced by Add.
        for (const auto& [seen, _] : read) {
            if (seen == id) {
                record.Member("Id").Fail("status \"" + id + "\" is defined twice");
            }
        }
        status.Name = record.Optional<std::string>("Name", "PlayerStatus");
        const std::string side = record.Optional<std::string>("_LocateE", "FRONT");
        if (side == "FRONT") {
            status._LocateE = PlayerStatusLocateE::FRONT;
        } else if (side == "BACK") {
            status._LocateE = PlayerStatusLocateE::BACK;
        } else {
            record.Member("_LocateE").Fail("expected FRONT or BACK, got \"" + side + "\"");
        }
        status._Resource = record.Required<std::string>("_Resource");
        // A null knownTemplate turns this check off.
        if (knownTemplate != nullptr && !knownTemplate(status._Resource)) {
            record.Member("_Resource").Fail("no status template \"" + status._Resource + "\"");
        }
        read.emplace_back(id, std::move(status));
    }
    // Fail does not stop the loop, so the remaining records are read too before the first error is
    // returned.
    if (!document.Ok()) {
        return document.FirstError();
    }
    for (auto& [id, status] : read) {
        out.Add(id, std::move(status));
    }
    return {};
}

}  // namespace Vostrel
