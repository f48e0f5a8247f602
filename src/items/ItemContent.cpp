/*
 * Reads relics, equipment designs and game items from JSON into ItemContent and checks them on the
 * way. Each loader fills local containers, lets failures gather on the document, and moves its
 * result into the output only when the document has no error. An error text is returned, and an
 * empty string means success. LoadItemContent runs the three loaders in turn and stops at the
 * first that fails.
 */
#include "items/ItemContent.h"

#include <map>
#include <optional>
#include <set>

#include "items/EquipmentDesigns.h"
#include "platform/StrictJson.h"
#include "progress/AchieveScriptableObject.h"

namespace Vostrel {

namespace {

// The loaders take an empty string as the sign that they may hand over their result.
std::string FirstError(const JsonDocument& document) {
    return document.Ok() ? std::string() : document.FirstError();
}

// A text that must be there and not be empty.
std::string RequiredText(const JsonValue& record, std::string_view key) {
    const std::string text = record.Required<std::string>(key);
    // Tests only a string that is present, so a missing member or one of another type does not get
    // this message on top.
    if (record.Has(key) && record.Member(key).IsString() && text.empty()) {
        record.Member(key).Fail("must not be empty");
    }
    return text;
}

}  // namespace

// The relic stays owned by Relics, so the pointer holds only until that list is replaced. An
// unknown id gives null.
const RelicScriptableObject* ItemContent::FindRelic(std::string_view id) const {
    for (const auto& relic : Relics) {
        if (relic->Id == id) {
            return relic.get();
        }
    }
    return nullptr;
}

const EquipmentScriptableObj* ItemContent::GetEquipment(EQUIPMENTTYPE kind, int index) const {
    const int k = static_cast<int>(kind);
    // The kind is checked as well as the index, since an enum can hold a number outside its names.
    // Kind 2 with index 1 reads slot 9.
    if (k < 0 || k > 3 || index < 0 || index > 3) {
        return nullptr;
    }
    return Equipment[static_cast<std::size_t>(k * 4 + index)].get();
}

std::string LoadRelics(const JsonDocument& document, const KnownTemplate& knownRelicTemplate,
                       ItemContent& out) {
    // Stops before the root is touched when the text did not parse; the output keeps what it had.
    if (!document.Parsed()) {
        return document.FirstError();
    }
    const JsonValue root = document.Root();
    root.AllowOnly({"Relics", "RelicScriptableObjList", "AchieveWithRelic"});

    // Held by unique_ptr so that a relic keeps its address while the vector grows and when it is
    // moved out. The offer lists below store those addresses.
    std::vector<std::unique_ptr<RelicScriptableObject>> relics;
    const JsonValue list = root.Array("Relics");
    for (const JsonValue& record : list.Items()) {
        record.AllowOnly({"Id", "Name", "Introduce", "MaxLv", "Sprite", "Resource"});
        auto relic = std::make_unique<RelicScriptableObject>();
        relic->Id = RequiredText(record, "Id");
        relic->Name = RequiredText(record, "Name");
        relic->Introduce = RequiredText(record, "Introduce");
        // -1: no cap. A cap is 1..99: the badge and the offer both read it, and levels past
        // 99 are beyond anything a run reaches.
        relic->MaxLv = record.Optional<std::int32_t>("MaxLv", -1, RelicScriptableObject::kNoCap,
                                                     RelicScriptableObject::kMaxCap);
        // Zero lies inside the range given above, between no cap and the highest cap, so it has to
        // be refused separately.
        if (relic->MaxLv == 0) {
            record.Member("MaxLv").Fail("a level cap is -1 (none) or 1..99");
        }
        relic->Sprite = record.Optional<std::string>("Sprite", "");
        relic->Resource = RequiredText(record, "Resource");
        // An empty predicate turns this check off, so relics can be loaded without a list of
        // templates.
        if (!relic->Resource.empty() && knownRelicTemplate &&
            !knownRelicTemplate(relic->Resource)) {
            record.Member("Resource").Fail("no relic template \"" + relic->Resource + "\"");
        }
        // Empty ids are left out, as RequiredText deals with them and two of them would otherwise
        // count as a repeat. A repeated relic is still added, but the failure keeps the whole list
        // from the output.
        for (const auto& earlier : relics) {
            if (!relic->Id.empty() && earlier->Id == relic->Id) {
                record.Member("Id").Fail("relic \"" + relic->Id + "\" is defined twice");
            }
        }
        relics.push_back(std::move(relic));
    }

    // References by id, checked after every record is read.
    std::set<std::string> offered;
    auto resolve = [&](const JsonValue& ref) -> const RelicScriptableObject* {
        const std::string id = ref.As<std::string>();
        // A reference that is not a string ends here, without a second message about an unknown
        // relic.
        if (!ref.IsString()) {
            return nullptr;
        }
        for (const auto& relic : relics) {
            if (relic->Id == id) {
                // insert gives false in its second part when the id was already there.
                if (!offered.insert(id).second) {
                    ref.Fail("relic \"" + id + "\" is offered twice");
                }
                return relic.get();
            }
        }
        ref.Fail("no relic \"" + id + "\"");
        return nullptr;
    };

    std::vector<const RelicScriptableObject*> base;
    for (const JsonValue& ref : root.Array("RelicScriptableObjList").Items()) {
        if (const RelicScriptableObject* relic = resolve(ref)) {
            base.push_back(relic);
        }
    }

    std::vector<AchieveWithRelic> sets;
    const JsonValue setList = root.Array("AchieveWithRelic");
    // The count is compared only for a real array, so a value of another type is not also blamed
    // for its size.
    if (setList.IsArray() && setList.Size() != ItemContent::kDungeonCount) {
        setList.Fail("expected one relic set per dungeon (8), got " +
                     std::to_string(setList.Size()));
    }
    for (const JsonValue& record : setList.Items()) {
        record.AllowOnly({"_AchieveWithVl", "RelicScriptableObjects"});
        AchieveWithRelic set;
        // When no goal could be read, the set keeps its default one and its relics are still
        // checked.
        if (const auto goal = ReadAchieveWithVl(record.Object("_AchieveWithVl"))) {
            set._AchieveWithVl = *goal;
        }
        for (const JsonValue& ref : record.Array("RelicScriptableObjects").Items()) {
            if (const RelicScriptableObject* relic = resolve(ref)) {
                set.RelicScriptableObjects.push_back(relic);
            }
        }
        sets.push_back(std::move(set));
    }

    // Asked once, after all records and references. The three moves below belong together, because
    // both offer lists point at relics owned by the first; replacing Relics alone would leave them
    // pointing at destroyed objects.
    if (const std::string error = FirstError(document); !error.empty()) {
        return error;
    }
    out.Relics = std::move(relics);
    out.RelicScriptableObjList = std::move(base);
    out.AchieveWithRelicList = std::move(sets);
    return {};
}

std::string LoadEquipment(const JsonDocument& document, ItemContent& out) {
    if (!document.Parsed()) {
        return document.FirstError();
    }
    const JsonValue root = document.Root();
    root.AllowOnly({"Equipment"});
    // A design's place is kind x 4 + index, whatever its order in the file: kind 1 with index 2
    // goes to slot 6. An empty slot marks a design not yet read.
    std::array<std::unique_ptr<EquipmentScriptableObj>, ItemContent::kEquipmentDesignCount> designs;
    const JsonValue list = root.Array("Equipment");
    for (const JsonValue& record : list.Items()) {
        record.AllowOnly({"RealName", "_EquipmentType", "index", "Class", "Name", "Introduce",
                          "_Sprite", "_ResourceConnect", "StatIntroduce", "NormalOption",
                          "RareOption", "EpicOption"});
        auto design = std::make_unique<EquipmentScriptableObj>();
        design->RealName = record.Optional<std::string>("RealName", "");
        const JsonValue kind = record.Member("_EquipmentType");
        const std::string kindName = kind.As<std::string>();
        const auto parsed = ParseEnum<EQUIPMENTTYPE>(kindName);
        if (kind.IsString() && !parsed) {
            kind.Fail("unknown equipment kind \"" + kindName + "\"");
        }
        // WEAPON only fills the field when the kind is unknown; such a record gets no slot below.
        design->_EquipmentType = parsed.value_or(EQUIPMENTTYPE::WEAPON);
        design->index = record.Required<std::int32_t>("index", 0, 3);
        design->Class = RequiredText(record, "Class");
        design->Name = RequiredText(record, "Name");
        design->Introduce = RequiredText(record, "Introduce");
        for (const JsonValue& sprite : record.Array("_Sprite").Items()) {
            design->_Sprite.push_back(sprite.As<std::string>());
        }
        design->_ResourceConnect = RequiredText(record, "_ResourceConnect");
        // A design plays only as its own class: one that names none, or one of another kind,
        // is a content mistake caught here rather than a stand-in found in a run.
        if (const auto classKind = EquipmentClassKind(design->_ResourceConnect);
            !design->_ResourceConnect.empty() && parsed && classKind != parsed) {
            // A name without a class gives an empty classKind, which also differs from the parsed
            // kind, so one condition covers both mistakes and the message tells them apart.
            record.Member("_ResourceConnect")
                .Fail(classKind ? "\"" + design->_ResourceConnect + "\" is a " +
                                      std::string(EnumName(*classKind)) + " class, not a " +
                                      kindName + " one"
                                : "\"" + design->_ResourceConnect + "\" names no equipment class");
        }
        design->StatIntroduce = record.Optional<std::string>("StatIntroduce", "None");
        for (const JsonValue& option : record.OptionalArray("NormalOption").Items()) {
            design->NormalOption.push_back(option.As<std::string>());
        }
        design->RareOption = record.Optional<std::string>("RareOption", "None");
        design->EpicOption = record.Optional<std::string>("EpicOption", "None");
        // Without a known kind and a whole-number index there is no slot to compute, so the record
        // is dropped here after its other members were checked.
        if (parsed && record.Member("index").IsInteger()) {
            const std::size_t slot =
                static_cast<std::size_t>(static_cast<int>(*parsed) * 4 + design->index);
            // The first design keeps the slot. The moved pointer is empty afterwards, so nothing
            // may use the design past this point.
            if (designs[slot]) {
                record.Fail("design " + kindName + " " + std::to_string(design->index) +
                            " is defined twice");
            } else {
                designs[slot] = std::move(design);
            }
        }
    }
    if (list.IsArray()) {
        // Turns a slot back into kind and index: slot 6 is kind 6 / 4 = 1, index 6 % 4 = 2. Only
        // the first gap is named. A record dropped above leaves a gap too, but its own failure was
        // noted earlier.
        for (std::size_t slot = 0; slot < designs.size(); ++slot) {
            if (!designs[slot]) {
                list.Fail("design " + std::string(EnumName(static_cast<EQUIPMENTTYPE>(slot / 4))) +
                          " " + std::to_string(slot % 4) + " is missing");
                break;
            }
        }
    }
    if (const std::string error = FirstError(document); !error.empty()) {
        return error;
    }
    // Reached only with all sixteen slots filled, so after a successful load GetEquipment gives a
    // design for each valid kind and index.
    out.Equipment = std::move(designs);
    return {};
}

std::string LoadGameItems(const JsonDocument& document, ItemContent& out) {
    if (!document.Parsed()) {
        return document.FirstError();
    }
    const JsonValue root = document.Root();
    root.AllowOnly({"GameItems"});
    std::array<GameItemScriptableObject, 4> items;
    // Needed beside the items because an unread slot holds a default item, which cannot be told
    // from a real record by its fields.
    std::array<bool, 4> seen{};
    const JsonValue list = root.Array("GameItems");
    for (const JsonValue& record : list.Items()) {
        record.AllowOnly({"Kind", "Name", "Introduce", "Sprite", "Value"});
        const JsonValue kindValue = record.Member("Kind");
        const std::string kindName = kindValue.As<std::string>();
        const std::optional<GAMEITEME> kind = ParseEnum<GAMEITEME>(kindName);
        GameItemScriptableObject item;
        item.Name = RequiredText(record, "Name");
        item.Introduce = RequiredText(record, "Introduce");
        item.Sprite = RequiredText(record, "Sprite");
        // Stands after the texts so that they are checked for an unknown kind too. The record then
        // has neither a slot nor a range for its number and is skipped.
        if (!kind) {
            if (kindValue.IsString()) {
                kindValue.Fail("unknown game item \"" + kindName + "\"");
            }
            continue;
        }
        item.Kind = *kind;
        // The numbers stay in the range where the effect still makes sense: at most ten times
        // the hit points, a combo the bar can show, a floor the generator reaches.
        switch (*kind) {
            case GAMEITEME::MAXHP:
                item.Value = record.Required<std::int32_t>("Value", 1, 1000);
                break;
            case GAMEITEME::FIRSTCOMBO:
                item.Value = record.Required<std::int32_t>("Value", 1, 100000);
                break;
            case GAMEITEME::TELEPORT:
                item.Value = record.Required<std::int32_t>("Value", 1, 100000);
                break;
            case GAMEITEME::GODSFAVOR:
                // A number here is refused rather than ignored; without one, Value keeps its
                // default of 0.
                if (record.Has("Value")) {
                    record.Member("Value").Fail("GODSFAVOR takes no number");
                }
                break;
        }
        const auto slot = static_cast<std::size_t>(*kind);
        // The later record overwrites the earlier one, but the failure keeps both from the output.
        if (seen[slot]) {
            kindValue.Fail("game item " + kindName + " is defined twice");
        }
        seen[slot] = true;
        items[slot] = std::move(item);
    }
    if (list.IsArray()) {
        // Names the first kind without a record, so a file that leaves one out fails instead of
        // yielding a default item.
        for (std::size_t slot = 0; slot < seen.size(); ++slot) {
            if (!seen[slot]) {
                list.Fail("game item " + std::string(EnumName(static_cast<GAMEITEME>(slot))) +
                          " is missing");
                break;
            }
        }
    }
    if (const std::string error = FirstError(document); !error.empty()) {
        return error;
    }
    out.GameItems = std::move(items);
    return {};
}

std::string LoadItemContent(const std::filesystem::path& directory,
                            const KnownTemplate& knownRelicTemplate, ItemContent& out) {
    // Files are named in messages by the content folder's own name ("content/relics.json").
    const std::string shown = directory.filename().empty()
                                  ? directory.parent_path().filename().generic_string()
                                  : directory.filename().generic_string();
    {
        // The real path opens the file, and the shown name serves messages only. The block ends
        // the document's life before the next file is read.
        const JsonDocument relics =
            JsonDocument::ReadFile(directory / "relics.json", shown + "/relics.json");
        if (std::string error = LoadRelics(relics, knownRelicTemplate, out); !error.empty()) {
            return error;
        }
    }
    {
        const JsonDocument equipment =
            JsonDocument::ReadFile(directory / "equipment.json", shown + "/equipment.json");
        // The relics are already in the output at this point, so after an error it can hold new
        // relics beside old equipment. Callers should use it only when the returned text is empty.
        if (std::string error = LoadEquipment(equipment, out); !error.empty()) {
            return error;
        }
    }
    const JsonDocument items =
        JsonDocument::ReadFile(directory / "gameitems.json", shown + "/gameitems.json");
    // The last loader's text is the result of the whole load, empty when all three files were
    // accepted.
    return LoadGameItems(items, out);
}

}  // namespace Vostrel
