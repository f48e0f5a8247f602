/*
 * Reads the costume catalogue from a parsed JSON document, with sets of the names and pictures
 * seen so far to catch repeats. Problems are recorded on the document through Fail while reading
 * goes on, and the caller gets the document's first error. The list is built in a local and handed
 * over only once the document holds no error.
 */
#include "progress/CostumeScriptableObject.h"

#include <set>

#include "platform/StrictJson.h"

namespace Vostrel {

std::string LoadCostumes(const JsonDocument& document, CostumeContent& out) {
    if (!document.Parsed()) {
        return document.FirstError();
    }
    const JsonValue root = document.Root();
    root.AllowOnly({"Costumes"});
    CostumeContent costumes;
    std::set<std::string, std::less<>> names;
    std::set<std::string, std::less<>> sprites;
    const JsonValue list = root.Array("Costumes");
    for (const JsonValue& record : list.Items()) {
        record.AllowOnly({"Name", "Sprite"});
        CostumeScriptableObject costume;
        costume.Name = record.Required<std::string>("Name");
        costume.Sprite = record.Required<std::string>("Sprite");
        // Only a value that is present and a string gets this message; a missing or mistyped one
        // is left to Required.
        for (const char* key : {"Name", "Sprite"}) {
            if (record.Has(key) && record.Member(key).IsString() &&
                record.Member(key).As<std::string>().empty()) {
                record.Member(key).Fail("must not be empty");
            }
        }
        // Two costumes that look or read the same would be one costume sold twice.
        if (!costume.Name.empty() && !names.insert(costume.Name).second) {
            record.Member("Name").Fail("costume \"" + costume.Name + "\" is defined twice");
        }
        // Empty pictures stay out of the set, so two of them are not also reported as repeats.
        if (!costume.Sprite.empty() && !sprites.insert(costume.Sprite).second) {
            record.Member("Sprite").Fail("the picture \"" + costume.Sprite +
                                         "\" is already another costume's");
        }
        costumes.Costumes.push_back(std::move(costume));
    }
    if (list.IsArray()) {
        if (costumes.Costumes.empty()) {
            list.Fail("no costume: every record starts wearing costume 0");
        } else if (costumes.Count() > CostumeContent::kMaxCostumes) {
            list.Fail("more than " + std::to_string(CostumeContent::kMaxCostumes) + " costumes");
        }
    }
    if (!document.Ok()) {
        return document.FirstError();
    }
    // Reached only without errors, so a failed load leaves the caller's catalogue as it was.
    out = std::move(costumes);
    return {};
}

}  // namespace Vostrel
