/*
 * Turns the JSON texts of cube kinds, generation tables and dungeons into one BoardContent whose
 * records point at each other, or into an error message. Reading copies plain values into the
 * records and queues references by name together with the address of the pointer to fill. Once the
 * documents have been read without error, the queued names are looked up, the pointers are filled
 * and the dungeons' cycles are checked, which needs those pointers. The class schemas and the list
 * of extra cube files are process-wide state, so registrations have to come before the load that
 * relies on them. The directory overload gathers the texts and passes them to the overload that
 * takes sources.
 */
#include "board/BoardContent.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "framework/AchieveTypeNames.h"
#include "platform/SafeFile.h"
#include "platform/StrictJson.h"

namespace Vostrel {
namespace {

// The position of a name is its CUBEDATATYPE value: ReadCube casts the index straight to the enum,
// so "REST" at index 6 becomes value 6. Inserting or moving a name here must go together with the
// same change in the enum.
constexpr std::array<std::string_view, 8> kCubeDataTypeNames{
    "NONE", "ETC", "ENEMY_NORMAL", "ENEMY_ELITE", "ENEMY_BOSS", "UNKNOWN", "REST", "CHEST"};

// Caps the Value of a dungeon's unlock goal. Floors inside generation tables are bounded by
// kLargestFloor instead.
constexpr std::int32_t kLastPlayableFloor = 9998;
// Bounds Routine and the floors in the tables. CheckCycle adds a cube size of at most 3 to a
// floor, so the sum stays near a million, far below the int32 limit.
constexpr std::int32_t kLargestFloor = 1'000'000;
// Limits FixedPercentage and the depth points' Percentage. The integer Percent of a fixed row's
// candidate has its own, larger limit.
constexpr float kLargestWeight = 100000.0f;
constexpr float kLargestMultiplier = 1000.0f;

// The match is exact, including case. Callers cast the index to an enum, so the array they pass
// must be in the enum's numeric order.
template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& names,
                                   std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    return std::nullopt;
}

// Joins the names for an error message: "A" and "B" give "A, B", and an empty array gives an empty
// string.
template <std::size_t N>
std::string Choices(const std::array<std::string_view, N>& names) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) {
        out += (i == 0 ? "" : ", ");
        out += names[i];
    }
    return out;
}

using SchemaMap = std::map<std::string, std::vector<CubeParamSpec>, std::less<>>;

// A function-local static is built on first use, so a registration made while another source
// file's globals are being initialised still finds the built-in classes in place. The transparent
// comparator of the map lets a string_view be looked up without building a string.
SchemaMap& Schemas() {
    static SchemaMap schemas = [] {
        SchemaMap m;
        const std::vector<CubeParamSpec> none;
        // An empty list still makes the class known: a cube of such a class loads, but a key in
        // its params is refused. A class that is absent from the map is an error in itself.
        for (const char* name :
             {"None", "Cube_Gold_Small", "Cube_Gold_Middle", "Cube_Gold_Big", "Rest",
              "Cube_GameItem", "Cube_Scroll", "Cube_Relic", "Cube_SaveFloor"}) {
            m.emplace(name, none);
        }
        // The last value of an entry marks the parameter as required, so a Cube_Chest_Etc that
        // leaves out one of the three is refused.
        m.emplace("Cube_Chest_Etc",
                  std::vector<CubeParamSpec>{{"_ScrollScObj", CubeParamType::Cube, true},
                                             {"_GameItemScObj", CubeParamType::Cube, true},
                                             {"_EquipmentScObj", CubeParamType::Cube, true}});
        m.emplace("Cube_Chest_Relic",
                  std::vector<CubeParamSpec>{{"RelicScObj", CubeParamType::Cube, true}});
        m.emplace("Cube_Equipment",
                  std::vector<CubeParamSpec>{{"ItemDisplayTemplate", CubeParamType::String, true}});
        for (const char* name : {"SmallPortal", "MiddlePortal", "Portal"}) {
            m.emplace(name, std::vector<CubeParamSpec>{
                                {"PortalEffectFunction", CubeParamType::String, true}});
        }
        m.emplace("SpiderWeb",
                  std::vector<CubeParamSpec>{{"_Spiderstatus", CubeParamType::String, true}});
        return m;
    }();
    return schemas;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Holds the state of a single load. Run moves content_ out when it succeeds, so a second load
// needs a new Loader.
class Loader {
public:
    BoardContentLoad Run(const BoardContentSources& sources);

private:
    // A slug waiting for its cube kind. The target is the address of a pointer inside a record, so
    // that record must not move between NeedCube and ResolveReferences; the readers size their
    // vectors before they take such addresses.
    struct CubeRef {
        JsonValue where;
        std::string slug;
        const CubeScriptableObj** target;
    };
    // A cube named by a class parameter. It keeps the address of the Params of a cube in Cubes
    // while further cubes are appended, so Cubes must be a container that leaves its elements in
    // place when it grows at the end.
    struct ParamRef {
        JsonValue where;
        std::string slug;
        CubeParams* params;
        std::string key;
        bool inList = false;  // an entry of a CubeList parameter, in order
    };
    struct TableRef {
        JsonValue where;
        std::string name;
        const DungeonCubeScriptableObject** target;
        bool forDungeon;       // a dungeon's own tables: they need a default kind
        std::int32_t routine;  // the table that refers: its cycle (shared rows must fit it)
    };
    // Rows of the tables are collected in one flat list, which lets CheckCycle look at a dungeon's
    // own rows and those of its shared table together. The row is kept as an index into the
    // table's list; where is its Floor value, for messages.
    struct RowSite {
        const DungeonCubeScriptableObject* table;
        JsonValue where;
        std::int32_t floor;
        std::size_t index;  // in the table's fixed rows
    };
    // A depth point of a weight: a point past a cycle's end is never reached there.
    struct PointSite {
        const DungeonCubeScriptableObject* table;
        JsonValue where;
        std::int32_t floor;
    };

    // The document is appended even if it did not parse, because Root() and Failed() are then
    // asked of docs_.back(). Run ignores the result and calls Failed() when it has finished with
    // the document.
    bool Parse(std::string_view text, std::string_view name) {
        docs_.push_back(JsonDocument::Parse(text, name, JsonLimits{16u * 1024u * 1024u, 64, 1}));
        return docs_.back().Parsed();
    }
    // The first error of the document just read, if any.
    bool Failed() {
        if (!docs_.back().Ok()) {
            error_ = docs_.back().FirstError();
            return true;
        }
        return false;
    }
    // Builds "file: path: message" for faults found after the reading stage. By then the
    // documents' own errors have been checked, so these faults go into error_ and not through
    // Fail.
    static std::string RefError(const JsonValue& where, const std::string& message) {
        return where.FileName() + ": " + where.Path() + ": " + message;
    }
    // Fails on a member that is present but empty. A missing member returns true, so that absence
    // is not reported as emptiness; a true result therefore does not promise that the text has
    // content.
    static bool NonEmpty(const JsonValue& v, const std::string& text) {
        if (text.empty() && v.Exists()) {
            v.Fail("must not be empty");
            return false;
        }
        return true;
    }

    void ReadCube(const JsonValue& v);
    void ReadTable(const BoardContentSources::Table& source);
    Percentage ReadPercentage(const JsonValue& v);
    void ReadDungeon(const JsonValue& v, DungeonScriptableObj& dungeon, int index);
    void ReadChest(const JsonValue& v, Chest_EtcContents& chest);
    // Queues the name without looking it up, so a reader may mention a kind before its existence
    // is known. The lookup and its error message come in ResolveReferences.
    void NeedCube(const JsonValue& where, std::string slug, const CubeScriptableObj** target) {
        cubeRefs_.push_back({where, std::move(slug), target});
    }
    bool ResolveReferences();
    bool CheckCycle(const DungeonCubeScriptableObject& own);

    // Allocated before reading starts, so addresses of its direct members, such as the scene kind
    // pointers, can be queued and stay valid until the references are resolved.
    std::unique_ptr<BoardContent> content_ = std::make_unique<BoardContent>();
    // Keeps the parsed documents for the whole load, since the queued JsonValues are still asked
    // for their file name and path in ResolveReferences and CheckCycle.
    std::vector<JsonDocument> docs_;
    std::vector<CubeRef> cubeRefs_;
    std::vector<ParamRef> paramRefs_;
    std::vector<TableRef> tableRefs_;
    std::vector<RowSite> rows_;
    std::vector<PointSite> points_;
    // Set at the start of ReadTable and read by ReadPercentage, which has no table argument but
    // must note the table a depth point belongs to.
    const DungeonCubeScriptableObject* reading_ = nullptr;      // the table being read
    std::map<std::string, JsonValue, std::less<>> tableSites_;  // a table's root, for messages
    // This name and the flag below shape one message: with a single cube file an unknown slug is
    // blamed on that file by name, with extra files on the cube files in general.
    std::string cubesFile_;
    bool moreCubeFiles_ = false;
    std::string error_;
};

// Appends the record first and validates it in place. A faulty entry stays in Cubes, but Failed()
// ends the load after its file, so the record is not handed out.
void Loader::ReadCube(const JsonValue& v) {
    v.AllowOnly({"slug", "size", "template", "class", "sprite", "MinimalDestroyRange", "_type",
                 "explosion", "params"});
    CubeScriptableObj& cube = content_->Cubes.emplace_back();
    cube.objectslug = v.Required<std::string>("slug");
    if (!NonEmpty(v.Member("slug"), cube.objectslug)) {
        return;
    }
    // The last element is the cube being read, so the loop stops one short of it; otherwise a cube
    // would clash with itself. With one cube, 0 + 1 < 1 is false and nothing is compared. Cubes
    // from earlier files are in the same container, so a slug must be unique across files too.
    for (std::size_t i = 0; i + 1 < content_->Cubes.size(); ++i) {
        if (content_->Cubes[i].objectslug == cube.objectslug) {
            v.Member("slug").Fail("the slug " + Quoted(cube.objectslug) +
                                  " is already used by another cube kind");
            return;
        }
    }
    // The edge of the square block in cells. CheckCycle relies on the lower bound of 1 and treats
    // the size as the number of rows the block covers.
    cube.size = v.Required<std::int32_t>("size", 1, 3);
    cube.Resource = v.Required<std::string>("template");
    NonEmpty(v.Member("template"), cube.Resource);
    cube.ClassName = v.Required<std::string>("class");
    cube.SpriteKey = v.Required<std::string>("sprite");
    NonEmpty(v.Member("sprite"), cube.SpriteKey);
    // An absent key gives -1, which is also the lowest value a file may state.
    cube.MinimalDestroyRange = v.Optional<std::int32_t>("MinimalDestroyRange", -1, -1, 1000);
    const std::string type = v.Optional<std::string>("_type", "NONE");
    if (const auto index = IndexOf(kCubeDataTypeNames, type)) {
        cube._type = static_cast<CUBEDATATYPE>(*index);
    } else {
        v.Member("_type").Fail("expected one of " + Choices(kCubeDataTypeNames) + ", got " +
                               Quoted(type));
    }
    // Without this object the three fields keep the defaults of the record itself. With an empty
    // object they are set to 1 here.
    if (const JsonValue explosion = v.OptionalObject("explosion"); explosion.Exists()) {
        explosion.AllowOnly({"force", "radius", "upward"});
        cube.explosionForce = explosion.Optional<float>("force", 1.0f, 0.0f, 1000.0f);
        cube.explosionRadius = explosion.Optional<float>("radius", 1.0f, 0.0f, 1000.0f);
        cube.explosionUpward = explosion.Optional<float>("upward", 1.0f, 0.0f, 1000.0f);
    }

    // The class decides which parameters exist and how they are read, so an unknown class ends the
    // reading of this cube. The Has test keeps a missing class from being reported as an unknown
    // one as well.
    const std::vector<CubeParamSpec>* schema = FindCubeClassSchema(cube.ClassName);
    if (schema == nullptr) {
        if (v.Has("class")) {
            v.Member("class").Fail("no cube class is called " + Quoted(cube.ClassName));
        }
        return;
    }
    const JsonValue params = v.OptionalObject("params");
    for (const auto& [key, value] : params.Members()) {
        // The init-capture k = key is needed because C++17 does not let a lambda capture a
        // structured binding directly.
        const auto spec =
            std::find_if(schema->begin(), schema->end(),
                         [&, &k = key](const CubeParamSpec& s) { return s.key == k; });
        if (spec == schema->end()) {
            value.Fail("unknown key (the class " + cube.ClassName + " takes no such parameter)");
            continue;
        }
        switch (spec->type) {
            case CubeParamType::Cube: {
                // The slug is stored as text for now, and ResolveReferences calls SetCube under
                // the same key once the kinds are known. Set has to come before the move into
                // paramRefs_, which empties the local string.
                std::string slug = value.As<std::string>();
                cube.Params.Set(key, slug);
                paramRefs_.push_back({value, std::move(slug), &cube.Params, key});
                break;
            }
            case CubeParamType::String:
                cube.Params.Set(key, value.As<std::string>());
                break;
            case CubeParamType::Int:
                cube.Params.Set(key, value.As<std::int64_t>());
                break;
            case CubeParamType::Number:
                cube.Params.Set(key, value.As<double>());
                break;
            case CubeParamType::Bool:
                cube.Params.Set(key, value.As<bool>());
                break;
            case CubeParamType::CubeList: {
                if (!value.IsArray()) {
                    value.Fail("expected an array of cube kinds' slugs");
                    break;
                }
                // Starts the list empty, so an empty array still leaves a list under the key and
                // ResolveReferences has something to append to. The entries are queued in array
                // order and resolved in that order: "A", "B" ends up as A, then B.
                cube.Params.SetCubeList(key, {});
                for (const JsonValue& entry : value.Items()) {
                    paramRefs_.push_back({entry, entry.As<std::string>(), &cube.Params, key, true});
                }
                break;
            }
        }
    }
    // The loop above sees keys that are present, so missing ones need this second pass over the
    // schema. The error is attached to params if the file has that object, otherwise to the cube.
    for (const CubeParamSpec& spec : *schema) {
        if (spec.required && !params.Has(spec.key)) {
            (params.Exists() ? params : v)
                .Fail("the class " + cube.ClassName + " needs the parameter " + Quoted(spec.key));
        }
    }
}

// Reads a weight that is either one fixed number or a list of points by depth. An absent list is
// fine for a fixed weight, which is the default form; a weight marked as flexible needs at least
// one point. Call it with reading_ set to the current table.
Percentage Loader::ReadPercentage(const JsonValue& v) {
    v.AllowOnly({"FixedPercentage", "_FloorWithPercentageLists", "FixedTrueFlexibleFalse"});
    Percentage p;
    p.FixedTrueFlexibleFalse = v.Optional<bool>("FixedTrueFlexibleFalse", true);
    p.FixedPercentage = v.Optional<float>("FixedPercentage", 0.0f, 0.0f, kLargestWeight);
    const JsonValue points = v.OptionalArray("_FloorWithPercentageLists");
    for (const JsonValue& point : points.Items()) {
        point.AllowOnly({"Floor", "Percentage"});
        FloorWithPercentage fp;
        fp.Floor = point.Required<std::int32_t>("Floor", 0, kLargestFloor);
        fp.Percentage = point.Required<float>("Percentage", 0.0f, kLargestWeight);
        // Noted whatever the form of the weight, so a point past the end of the cycle is refused
        // even when the weight is marked as fixed.
        points_.push_back({reading_, point.Member("Floor"), fp.Floor});
        // Floors must rise strictly: after 0 and 100, a further 100 is refused just as 50 would
        // be.
        if (!p._FloorWithPercentageLists.empty() &&
            fp.Floor <= p._FloorWithPercentageLists.back().Floor) {
            point.Member("Floor").Fail(
                "the points must be in rising floor order (" + std::to_string(fp.Floor) +
                " comes after " + std::to_string(p._FloorWithPercentageLists.back().Floor) + ")");
        }
        p._FloorWithPercentageLists.push_back(fp);
    }
    if (!p.FixedTrueFlexibleFalse && p._FloorWithPercentageLists.empty() && v.Exists()) {
        v.Fail("a weight that follows the depth needs _FloorWithPercentageLists");
    }
    return p;
}

// Reads one table, whose name comes from the source and not from the JSON. Rows and depth points
// are also noted in rows_ and points_, because they can be checked against a cycle only when it is
// known which dungeon uses the table.
void Loader::ReadTable(const BoardContentSources::Table& source) {
    DungeonCubeScriptableObject& table = content_->Tables.emplace_back();
    table.Name = source.name;
    reading_ = &table;
    if (!Parse(source.text, source.fileName)) {
        return;
    }
    const JsonValue root = docs_.back().Root();
    tableSites_.emplace(source.name, root);
    root.AllowOnly({"Routine", "DefaultObj", "GeneralDungeonOption", "DungeonOptionLists",
                    "_StaticCubeObjWithPercentLists"});
    // The default 0 means a table without a cycle: CheckCycle then skips its tests against the
    // cycle's end.
    table.Routine = root.Optional<std::int32_t>("Routine", 0, 0, kLargestFloor);
    if (root.Has("DefaultObj")) {
        NeedCube(root.Member("DefaultObj"), root.Required<std::string>("DefaultObj"),
                 &table.DefaultObj);
    }
    if (root.Has("GeneralDungeonOption")) {
        const std::string shared = root.Required<std::string>("GeneralDungeonOption");
        tableRefs_.push_back({root.Member("GeneralDungeonOption"), shared,
                              &table.GeneralDungeonOption, false, table.Routine});
    }

    const JsonValue options = root.OptionalArray("DungeonOptionLists");
    // NeedCube below stores the address of _Obj inside these elements. Reserving the full count
    // first keeps emplace_back from reallocating and leaving the queued addresses dangling.
    table.DungeonOptionLists.reserve(options.Size());
    for (const JsonValue& v : options.Items()) {
        v.AllowOnly({"Name", "OneTrueListFalse", "_Obj", "_ObjWithPercentLists", "_Percentage"});
        DungeonOption& option = table.DungeonOptionLists.emplace_back();
        option.Name = v.Optional<std::string>("Name", "");
        option.OneTrueListFalse = v.Optional<bool>("OneTrueListFalse", true);
        // The two forms exclude each other: an option names either one kind or a list of weighted
        // kinds, and the key of the other form is reported as an error and not ignored.
        if (option.OneTrueListFalse) {
            if (v.Has("_ObjWithPercentLists")) {
                v.Member("_ObjWithPercentLists")
                    .Fail("a single-kind option (OneTrueListFalse true) has no sub-list");
            }
            NeedCube(v.Member("_Obj"), v.Required<std::string>("_Obj"), &option._Obj);
        } else {
            if (v.Has("_Obj")) {
                v.Member("_Obj").Fail("a sub-list option (OneTrueListFalse false) has no _Obj");
            }
            const JsonValue entries = v.Array("_ObjWithPercentLists");
            // Exists() separates an array that was written empty from one that is missing, so the
            // latter does not get this message too.
            if (entries.Exists() && entries.Size() == 0) {
                entries.Fail("a sub-list option needs at least one entry");
            }
            // Sized in full before addresses of the entries are queued; the loop then fills them
            // by index.
            option._ObjWithPercentLists.resize(entries.Size());
            std::size_t i = 0;
            for (const JsonValue& e : entries.Items()) {
                e.AllowOnly({"_Obj", "_Percentage"});
                CubeScObjWithPercent& entry = option._ObjWithPercentLists[i++];
                NeedCube(e.Member("_Obj"), e.Required<std::string>("_Obj"), &entry._Obj);
                entry._Percentage = ReadPercentage(e.Object("_Percentage"));
            }
        }
        option._Percentage = ReadPercentage(v.Object("_Percentage"));
    }

    const JsonValue rows = root.OptionalArray("_StaticCubeObjWithPercentLists");
    table._StaticCubeObjWithPercentLists.reserve(rows.Size());
    for (const JsonValue& v : rows.Items()) {
        v.AllowOnly({"Floor", "RegularRepeat", "CubeScObjOrRegularWithPercLists"});
        StaticCubeObjWithPercent& row = table._StaticCubeObjWithPercentLists.emplace_back();
        row.Floor = v.Required<std::int32_t>("Floor", 0, kLargestFloor);
        row.RegularRepeat = v.Optional<bool>("RegularRepeat", false);
        // The row was just appended, so its index is the size minus one.
        rows_.push_back({&table, v.Member("Floor"), row.Floor,
                         table._StaticCubeObjWithPercentLists.size() - 1});
        const JsonValue candidates = v.Array("CubeScObjOrRegularWithPercLists");
        if (candidates.Exists() && candidates.Size() == 0) {
            candidates.Fail("a fixed row needs at least one candidate");
        }
        // The candidates get their final number here, since the address of each _Obj may be queued
        // below and must not change.
        row.CubeScObjOrRegularWithPercLists.resize(candidates.Size());
        std::size_t i = 0;
        // A Percent may be as large as 1,000,000,000, so three candidates can already exceed the
        // int32 maximum of 2,147,483,647; the sum is kept in 64 bits.
        std::int64_t totalWeight = 0;
        for (const JsonValue& c : candidates.Items()) {
            c.AllowOnly({"_Obj", "Regular", "Percent"});
            CubeScObjOrRegularWithPercent& candidate = row.CubeScObjOrRegularWithPercLists[i++];
            candidate.Regular = c.Optional<bool>("Regular", false);
            candidate.Percent = c.Optional<std::int32_t>("Percent", 100, 0, 1'000'000'000);
            totalWeight += candidate.Percent;
            // A Regular candidate may leave out _Obj, but it may also name one, and CheckCycle
            // counts that kind when it looks for a 1 x 1 candidate.
            if (c.Has("_Obj")) {
                NeedCube(c.Member("_Obj"), c.Required<std::string>("_Obj"), &candidate._Obj);
            } else if (!candidate.Regular) {
                c.Fail("a candidate that is not Regular needs an _Obj");
            }
        }
        // Two candidates with Percent 0 and 0 are refused, as no weight could choose between them.
        // A lone candidate passes even at 0, and so does a row with RegularRepeat set.
        if (!row.RegularRepeat && candidates.Size() > 1 && totalWeight == 0) {
            candidates.Fail("no candidate of this fixed row has a weight");
        }
    }
}

// Reads the chest settings of one dungeon, with each maximum exclusive. The defaults 1 and 2
// therefore leave the single count 1.
void Loader::ReadChest(const JsonValue& v, Chest_EtcContents& chest) {
    v.AllowOnly({"MinGameItemNum", "MaxGameItmeNum", "ScrollAppear", "MinScrollNum", "MaxScrollNum",
                 "EquipmentAppear", "EquipmentRareWithPerentLists"});
    chest.MinGameItemNum = v.Optional<std::int32_t>("MinGameItemNum", 1, 1, 1000);
    chest.MaxGameItmeNum = v.Optional<std::int32_t>("MaxGameItmeNum", 2, 2, 1001);
    // The check also covers defaults: a file that sets MinGameItemNum to 2 and leaves out the
    // maximum gets 2 and 2 and is refused, so raising the minimum means writing the maximum as
    // well.
    if (chest.MaxGameItmeNum <= chest.MinGameItemNum) {
        v.Fail("MaxGameItmeNum is exclusive and must be above MinGameItemNum");
    }
    chest.ScrollAppear = v.Optional<bool>("ScrollAppear", true);
    chest.MinScrollNum = v.Optional<std::int32_t>("MinScrollNum", 1, 1, 1000);
    chest.MaxScrollNum = v.Optional<std::int32_t>("MaxScrollNum", 2, 2, 1001);
    if (chest.MaxScrollNum <= chest.MinScrollNum) {
        v.Fail("MaxScrollNum is exclusive and must be above MinScrollNum");
    }
    chest.EquipmentAppear = v.Optional<bool>("EquipmentAppear", true);
    const JsonValue rares = v.OptionalArray("EquipmentRareWithPerentLists");
    // Kept in 64 bits because a single PERCENT may reach 1,000,000,000.
    std::int64_t total = 0;
    for (const JsonValue& r : rares.Items()) {
        r.AllowOnly({"_EQUIPMENTRARE", "PERCENT"});
        EQUIPMENTRAREWITHPERCENT entry;
        const std::string rare = r.Required<std::string>("_EQUIPMENTRARE");
        if (const auto parsed = ParseEnum<EQUIPMENTRARE>(rare)) {
            entry._EQUIPMENTRARE = *parsed;
        } else if (r.Has("_EQUIPMENTRARE")) {
            r.Member("_EQUIPMENTRARE").Fail("no rarity is called " + Quoted(rare));
        }
        entry.PERCENT = r.Required<std::int32_t>("PERCENT", 0, 1'000'000'000);
        total += entry.PERCENT;
        chest.EquipmentRareWithPerentLists.push_back(entry);
    }
    // EquipmentAppear is true when absent, so an empty Chest_EtcContents object fails here. The
    // default rarity weights in ReadDungeon apply when the whole object is left out, not when the
    // list alone is missing.
    if (chest.EquipmentAppear && total == 0) {
        (rares.Exists() ? rares : v)
            .Fail("equipment can appear, so EquipmentRareWithPerentLists needs a weight");
    }
}

// An index below 0 stands for the tutorial, which takes no DUNGEONTYPE key. Otherwise the index is
// both the place in the dungeons array and the enum value the entry must name.
void Loader::ReadDungeon(const JsonValue& v, DungeonScriptableObj& dungeon, int index) {
    if (index < 0) {
        v.AllowOnly({"DungeonName", "Sprite", "AchieveWithVl", "BackGroundColor", "GoldBonus_Plus",
                     "Gold_Mul", "Exp_Mul", "MonsterHpMul", "MonsterDamageMul", "TrapDamageMul",
                     "Chest_EtcContents", "UnknwonEnemyCubeLists", "_DungeonCubeScriptableObj"});
    } else {
        v.AllowOnly({"DUNGEONTYPE", "DungeonName", "Sprite", "AchieveWithVl", "BackGroundColor",
                     "GoldBonus_Plus", "Gold_Mul", "Exp_Mul", "MonsterHpMul", "MonsterDamageMul",
                     "TrapDamageMul", "Chest_EtcContents", "UnknwonEnemyCubeLists",
                     "_DungeonCubeScriptableObj"});
        const std::string type = v.Required<std::string>("DUNGEONTYPE");
        // Later code may use the array position as the type, since an entry whose DUNGEONTYPE
        // differs from its position is refused.
        const std::string_view expected = EnumName(static_cast<DUNGEONTYPE>(index));
        if (v.Has("DUNGEONTYPE") && type != expected) {
            v.Member("DUNGEONTYPE")
                .Fail("the dungeons are listed in DUNGEONTYPE order: expected " +
                      std::string(expected) + ", got " + Quoted(type));
        }
    }
    dungeon.DungeonName = v.Required<std::string>("DungeonName");
    NonEmpty(v.Member("DungeonName"), dungeon.DungeonName);
    dungeon.Sprite = v.Required<std::string>("Sprite");

    const JsonValue goal = v.Object("AchieveWithVl");
    goal.AllowOnly({"_AchieveType", "Value"});
    const std::string goalType = goal.Required<std::string>("_AchieveType");
    const auto goalIndex = IndexOf(kAchieveTypeNames, goalType);
    if (goalIndex) {
        dungeon._AchieveWithVl._AchieveType = static_cast<ACHIEVETYPEE>(*goalIndex);
    } else if (goal.Has("_AchieveType")) {
        goal.Member("_AchieveType")
            .Fail("expected one of " + Choices(kAchieveTypeNames) + ", got " + Quoted(goalType));
    }
    dungeon._AchieveWithVl.Value = goal.Required<std::int32_t>("Value", 0, kLastPlayableFloor);
    // The tutorial and dungeon 0 have no dungeon before them in the list, so their goal may be of
    // another type and may have the Value 0.
    if (index > 0 && goalIndex) {
        // Dungeon k opens at a floor of dungeon k - 1, the floor the run offers to stop at.
        const auto wanted =
            static_cast<std::size_t>(static_cast<int>(ACHIEVETYPEE::DUNGEONONEFLOOR) + index - 1);
        // For index 1 the wanted type is DUNGEONONEFLOOR itself, for index 2 the one after it.
        // This needs the floor goals to be consecutive in ACHIEVETYPEE, in dungeon order, and
        // kAchieveTypeNames to follow the same numbering.
        if (*goalIndex != wanted) {
            goal.Member("_AchieveType")
                .Fail("this dungeon is unlocked by a floor of the dungeon before it: expected " +
                      std::string(kAchieveTypeNames[wanted]) + ", got " + Quoted(goalType));
        } else if (dungeon._AchieveWithVl.Value < 1) {
            goal.Member("Value").Fail("the unlock floor must be at least 1");
        }
    }

    const JsonValue colour = v.Array("BackGroundColor");
    // The four elements are read only after the size has been confirmed. On a wrong size the
    // colour keeps the record's default and the load fails with the document's error.
    if (colour.ExpectSize(4)) {
        dungeon.BackGroundColor =
            Color(colour.At(0).As<float>(0.0f, 1.0f), colour.At(1).As<float>(0.0f, 1.0f),
                  colour.At(2).As<float>(0.0f, 1.0f), colour.At(3).As<float>(0.0f, 1.0f));
    }
    dungeon.GoldBonus_Plus = v.Optional<std::int32_t>("GoldBonus_Plus", 0, 0, 1'000'000);
    dungeon.Gold_Mul = v.Optional<float>("Gold_Mul", 1.0f, 0.0f, kLargestMultiplier);
    dungeon.Exp_Mul = v.Optional<float>("Exp_Mul", 1.0f, 0.0f, kLargestMultiplier);
    dungeon.MonsterHpMul = v.Optional<float>("MonsterHpMul", 1.0f, 0.0f, kLargestMultiplier);
    dungeon.MonsterDamageMul =
        v.Optional<float>("MonsterDamageMul", 1.0f, 0.0f, kLargestMultiplier);
    dungeon.TrapDamageMul = v.Optional<float>("TrapDamageMul", 1.0f, 0.0f, kLargestMultiplier);
    // Without the object, the rarity weights are set to 70, 25 and 5, which add up to 100, and the
    // other chest fields keep the record's own defaults.
    if (const JsonValue chest = v.OptionalObject("Chest_EtcContents"); chest.Exists()) {
        ReadChest(chest, dungeon._Chest_EtcContents);
    } else {
        // The default rarity weights of a dungeon that says nothing.
        dungeon._Chest_EtcContents.EquipmentRareWithPerentLists = {
            {EQUIPMENTRARE::NORMAL, 70}, {EQUIPMENTRARE::UNCOMMON, 25}, {EQUIPMENTRARE::RARE, 5}};
    }
    const JsonValue enemies = v.OptionalArray("UnknwonEnemyCubeLists");
    // Resized before the loop because the address of each element is queued for ResolveReferences.
    dungeon.UnknwonEnemyCubeLists.resize(enemies.Size());
    std::size_t i = 0;
    for (const JsonValue& e : enemies.Items()) {
        NeedCube(e, e.As<std::string>(), &dungeon.UnknwonEnemyCubeLists[i++]);
    }
    const std::string table = v.Required<std::string>("_DungeonCubeScriptableObj");
    // A missing table name is not queued.
    if (v.Has("_DungeonCubeScriptableObj")) {
        tableRefs_.push_back({v.Member("_DungeonCubeScriptableObj"), table,
                              &dungeon._DungeonCubeScriptableObj, true, 0});
    }
}

// Runs after the documents have passed their own checks and stops at the first fault, leaving the
// message in error_. The order matters: the table checks read DefaultObj, which the cube loop
// fills, and CheckCycle reads cube sizes as well as the link to the shared table.
bool Loader::ResolveReferences() {
    const std::string undefined = moreCubeFiles_ ? ", which no cube file defines"
                                                 : ", which " + cubesFile_ + " does not define";
    for (const CubeRef& ref : cubeRefs_) {
        *ref.target = content_->FindCube(ref.slug);
        if (*ref.target == nullptr) {
            error_ = RefError(ref.where, "names the cube kind " + Quoted(ref.slug) + undefined);
            return false;
        }
    }
    for (const ParamRef& ref : paramRefs_) {
        const CubeScriptableObj* cube = content_->FindCube(ref.slug);
        if (cube == nullptr) {
            error_ = RefError(ref.where, "names the cube kind " + Quoted(ref.slug) + undefined);
            return false;
        }
        // References to one list arrive one at a time, so the list is copied out, extended by one
        // cube and stored again. Walking paramRefs_ in the order it was filled preserves the order
        // of the file.
        if (ref.inList) {
            std::vector<const CubeScriptableObj*> list = ref.params->GetCubeList(ref.key);
            list.push_back(cube);
            ref.params->SetCubeList(ref.key, std::move(list));
        } else {
            ref.params->SetCube(ref.key, cube);
        }
    }
    for (const TableRef& ref : tableRefs_) {
        const DungeonCubeScriptableObject* table = content_->FindTable(ref.name);
        if (table == nullptr) {
            error_ = RefError(ref.where, "names the generation table " + Quoted(ref.name) +
                                             ", which is not in dungeon_tables");
            return false;
        }
        // The same table type plays two roles. A dungeon's own table must have a DefaultObj, while
        // a table used as the shared one may lack it but must not refer to a further shared table.
        if (ref.forDungeon) {
            if (table->DefaultObj == nullptr) {
                error_ =
                    RefError(ref.where, "the table " + Quoted(ref.name) +
                                            " is a dungeon's own table and needs a DefaultObj");
                return false;
            }
        } else {
            if (table->GeneralDungeonOption != nullptr || table == nullptr) {
                error_ =
                    RefError(ref.where, "the shared table " + Quoted(ref.name) +
                                            " has a shared table of its own, which is never read");
                return false;
            }
            // The pointer test above can miss a link that is not resolved yet. If table a shares b
            // and b shares c, the reference from a comes first, while the pointer in b is still
            // null; the key in the root of b shows the link regardless of order.
            const auto site = tableSites_.find(ref.name);
            if (site != tableSites_.end() && site->second.Has("GeneralDungeonOption")) {
                error_ =
                    RefError(ref.where, "the shared table " + Quoted(ref.name) +
                                            " has a shared table of its own, which is never read");
                return false;
            }
        }
        *ref.target = table;
    }
    // The check runs per dungeon and not per table, because a shared table has to fit the cycle of
    // each dungeon that reaches it. A table that no dungeon reaches does not go through
    // CheckCycle.
    for (const DungeonScriptableObj* dungeon : [&] {
             std::vector<const DungeonScriptableObj*> all{&content_->Tutorial};
             for (const auto& d : content_->Dungeons) {
                 all.push_back(&d);
             }
             return all;
         }()) {
        if (dungeon->_DungeonCubeScriptableObj != nullptr &&
            !CheckCycle(*dungeon->_DungeonCubeScriptableObj)) {
            return false;
        }
    }
    return true;
}

// What a dungeon's cycle must hold: every fixed row and depth point inside it, no fixed row
// on a save-floor row, and every block of a fixed row clear of the cycle's end, of the save
// rows and of the other fixed rows it would reach down into.
bool Loader::CheckCycle(const DungeonCubeScriptableObject& own) {
    // Cycle floors run from 0 to routine - 1. With routine 0 there is no end, and the comparisons
    // with it are skipped.
    const std::int32_t routine = own.Routine;
    const std::string cycle = Quoted(own.Name) + ", whose Routine is " + std::to_string(routine);
    // Selects the dungeon's own table and its shared table out of the lists that hold the rows and
    // points of the tables together.
    const auto ours = [&](const DungeonCubeScriptableObject* table) {
        return table == &own || (table != nullptr && table == own.GeneralDungeonOption);
    };
    // Matches 0, 500, 1000 and so on. Floor 0 counts too, so a fixed row cannot be placed at the
    // very start of a cycle.
    const auto isSaveRow = [](std::int32_t floor) { return floor % 500 == 0; };
    // Looks in both tables, so a block in the dungeon's own row is also stopped by a fixed row of
    // the shared table.
    const auto fixedRowAt = [&](std::int32_t floor) {
        return std::any_of(rows_.begin(), rows_.end(), [&](const RowSite& row) {
            return ours(row.table) && row.floor == floor;
        });
    };
    for (const RowSite& row : rows_) {
        if (!ours(row.table)) {
            continue;
        }
        const std::string at = "a fixed row at routine floor " + std::to_string(row.floor);
        // With a Routine of 300 the last floor is 299, so a row at 300 is refused.
        if (routine != 0 && row.floor >= routine) {
            error_ = RefError(row.where, at + " never comes in " + cycle);
            return false;
        }
        if (isSaveRow(row.floor)) {
            error_ = RefError(row.where, at + " takes the place of the save-floor row there");
            return false;
        }
        const StaticCubeObjWithPercent& fixed =
            row.table->_StaticCubeObjWithPercentLists[row.index];
        // The window tiles a fixed row in blocks of its smallest kind and stops at the first
        // cell that comes out smaller (an ordinary pick, or dirt where a block finds no room),
        // so every row needs a 1 x 1 kind among its candidates.
        const bool hasSingle = std::any_of(
            fixed.CubeScObjOrRegularWithPercLists.begin(),
            fixed.CubeScObjOrRegularWithPercLists.end(),
            [](const CubeScObjOrRegularWithPercent& c) { return c._Obj && c._Obj->size == 1; });
        // A Regular candidate counts when it names a 1 x 1 kind, but not when it has no _Obj. The
        // message proposes the table's DefaultObj for that role, or "None" where there is none.
        if (!hasSingle) {
            error_ = RefError(
                row.where, at +
                               " names no 1 x 1 kind, so the board stops filling "
                               "at its first cell that is not a whole block (give "
                               "a Regular candidate the kind \"" +
                               (own.DefaultObj ? own.DefaultObj->objectslug : std::string("None")) +
                               "\")");
            return false;
        }
        for (const CubeScObjOrRegularWithPercent& candidate :
             fixed.CubeScObjOrRegularWithPercLists) {
            // Regular candidates are left out of the reach test, whatever kind they name.
            if (candidate._Obj == nullptr || candidate.Regular) {
                continue;
            }
            // Visits the rows a block covers below its own. A kind of size 3 at floor 498 covers
            // 499 and 500, and is refused because 500 is a save-floor row. For size 1 the loop
            // does not run.
            for (std::int32_t below = row.floor + 1; below < row.floor + candidate._Obj->size;
                 ++below) {
                std::string fault;
                // The end of the cycle is tested first, so that a floor which fails more than one
                // test is reported as past the end: with a Routine of 1000, a size 2 block at 999
                // reaches 1000, which is also a multiple of 500.
                if (routine != 0 && below >= routine) {
                    fault = "past the end of the cycle of " + cycle;
                } else if (isSaveRow(below)) {
                    fault = "into the save-floor row at routine floor " + std::to_string(below);
                } else if (fixedRowAt(below)) {
                    fault = "into the fixed row at routine floor " + std::to_string(below);
                }
                if (!fault.empty()) {
                    const std::string size = std::to_string(candidate._Obj->size);
                    error_ = RefError(row.where, at + ": the " + size + " x " + size + " kind " +
                                                     Quoted(candidate._Obj->objectslug) +
                                                     " reaches down " + fault);
                    return false;
                }
            }
        }
    }
    // The remaining check compares depth points with the end of the cycle, so a table without one
    // is done here.
    if (routine == 0) {
        return true;
    }
    for (const PointSite& point : points_) {
        if (ours(point.table) && point.floor >= routine) {
            error_ = RefError(point.where, "a weight point at routine floor " +
                                               std::to_string(point.floor) +
                                               " is never reached in " + cycle);
            return false;
        }
    }
    return true;
}

// Reads the documents in a fixed order and checks for failure after each one, so the message
// belongs to the first document at fault. On failure the result carries the error and content is
// not handed over.
BoardContentLoad Loader::Run(const BoardContentSources& sources) {
    BoardContentLoad result;
    cubesFile_ = sources.cubesName;
    moreCubeFiles_ = !sources.moreCubes.empty();

    // Cube kinds.
    Parse(sources.cubesText, sources.cubesName);
    {
        const JsonValue root = docs_.back().Root();
        root.AllowOnly({"cubes"});
        const JsonValue cubes = root.Array("cubes");
        for (const JsonValue& v : cubes.Items()) {
            ReadCube(v);
        }
    }
    if (Failed()) {
        result.error = error_;
        return result;
    }
    // These files add to the same Cubes as the main file and have the same layout. They are read
    // in the order of the list.
    for (const BoardContentSources::CubeFile& file : sources.moreCubes) {
        Parse(file.text, file.fileName);
        const JsonValue root = docs_.back().Root();
        root.AllowOnly({"cubes"});
        for (const JsonValue& v : root.Array("cubes").Items()) {
            ReadCube(v);
        }
        if (Failed()) {
            result.error = error_;
            return result;
        }
    }

    // Generation tables, in name order so that messages and records never depend on the
    // order the directory lists them in.
    std::vector<const BoardContentSources::Table*> tables;
    // Sorts pointers, because the sources are const and their texts can be large.
    for (const auto& t : sources.tables) {
        tables.push_back(&t);
    }
    std::sort(tables.begin(), tables.end(),
              [](const auto* a, const auto* b) { return a->name < b->name; });
    for (const auto* t : tables) {
        ReadTable(*t);
        if (Failed()) {
            result.error = error_;
            return result;
        }
    }

    // Dungeons and the generator's scene kinds.
    Parse(sources.dungeonsText, sources.dungeonsName);
    {
        const JsonValue root = docs_.back().Root();
        root.AllowOnly({"_TeleportScObj", "_SaveFloorScObj", "_NoneScObj", "tutorial", "dungeons"});
        // The scene kinds go through the same queue as other cube references, so a wrong slug here
        // gets the same message, with the place in the dungeons file.
        NeedCube(root.Member("_TeleportScObj"), root.Required<std::string>("_TeleportScObj"),
                 &content_->_TeleportScObj);
        NeedCube(root.Member("_SaveFloorScObj"), root.Required<std::string>("_SaveFloorScObj"),
                 &content_->_SaveFloorScObj);
        NeedCube(root.Member("_NoneScObj"), root.Required<std::string>("_NoneScObj"),
                 &content_->_NoneScObj);
        ReadDungeon(root.Object("tutorial"), content_->Tutorial, -1);
        const JsonValue dungeons = root.Array("dungeons");
        if (dungeons.ExpectSize(EnumCount<DUNGEONTYPE>())) {
            // Sized once before the loop, as ReadDungeon queues addresses inside these elements.
            // The file must hold exactly one entry per DUNGEONTYPE value.
            content_->Dungeons.resize(EnumCount<DUNGEONTYPE>());
            for (std::size_t i = 0; i < content_->Dungeons.size(); ++i) {
                ReadDungeon(dungeons.At(i), content_->Dungeons[i], static_cast<int>(i));
            }
        }
    }
    if (Failed()) {
        result.error = error_;
        return result;
    }

    if (!ResolveReferences()) {
        result.error = error_;
        return result;
    }
    // Moving the unique_ptr transfers ownership without moving the object, so the pointers between
    // its records stay valid.
    result.content = std::move(content_);
    return result;
}

// The error is overwritten on each call and is empty after a success, so one string can serve
// several reads in a row. An empty file that reads without error gives an empty text, not nullopt.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string& error,
                                    const std::string& displayName) {
    std::string text;
    error = SafeFile::ReadDataFile(path, displayName, text);
    if (!error.empty()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

// A linear search that returns null for an unknown slug. The pointer leads into Cubes and is valid
// while this BoardContent lives and the element stays in place.
const CubeScriptableObj* BoardContent::FindCube(std::string_view slug) const {
    for (const auto& cube : Cubes) {
        if (cube.objectslug == slug) {
            return &cube;
        }
    }
    return nullptr;
}

// The name must match exactly. For tables loaded from a directory it is the file name without its
// extension.
const DungeonCubeScriptableObject* BoardContent::FindTable(std::string_view name) const {
    for (const auto& table : Tables) {
        if (table.Name == name) {
            return &table;
        }
    }
    return nullptr;
}

// Assignment through operator[] replaces an existing entry, so registering a name again, even a
// built-in one, discards its earlier parameter list.
void RegisterCubeClassSchema(std::string className, std::vector<CubeParamSpec> params) {
    Schemas()[std::move(className)] = std::move(params);
}

namespace {
// Function-local for the same reason as Schemas(): it exists as soon as the first registration
// asks for it, whatever the order of initialisation.
std::vector<std::string>& ExtraCubeFiles() {
    static std::vector<std::string> files;
    return files;
}
}  // namespace

// A repeated name is ignored, since reading a file twice would make its slugs clash with
// themselves. The order of first registration is the order of loading.
void RegisterCubeContentFile(std::string fileName) {
    auto& files = ExtraCubeFiles();
    if (std::find(files.begin(), files.end(), fileName) == files.end()) {
        files.push_back(std::move(fileName));
    }
}

const std::vector<std::string>& CubeContentFiles() {
    return ExtraCubeFiles();
}

// Null means the class is unknown, while an empty list means it is known and takes no parameters.
// The pointer survives later registrations of other classes, because map nodes do not move.
const std::vector<CubeParamSpec>* FindCubeClassSchema(std::string_view className) {
    const auto it = Schemas().find(className);
    return it == Schemas().end() ? nullptr : &it->second;
}

// Each call gets a fresh Loader, so no queue or error carries over from an earlier load.
BoardContentLoad LoadBoardContent(const BoardContentSources& sources) {
    Loader loader;
    return loader.Run(sources);
}

BoardContentLoad LoadBoardContent(const std::filesystem::path& contentDir) {
    BoardContentLoad failed;
    // A path that ends in a separator has an empty filename, so the name is taken from its parent:
    // "data/content/" and "data/content" both give "content". Messages show this short name and
    // not the full path.
    const std::string shown = contentDir.filename().empty()
                                  ? contentDir.parent_path().filename().generic_string()
                                  : contentDir.filename().generic_string();
    BoardContentSources sources;
    sources.cubesName = shown + "/cubes.json";
    sources.dungeonsName = shown + "/dungeons.json";
    const auto cubes = ReadText(contentDir / "cubes.json", failed.error, sources.cubesName);
    if (!cubes) {
        return failed;
    }
    const auto dungeons =
        ReadText(contentDir / "dungeons.json", failed.error, sources.dungeonsName);
    if (!dungeons) {
        return failed;
    }
    sources.cubesText = *cubes;
    sources.dungeonsText = *dungeons;
    // A registered file is not optional: if it cannot be read, the whole load fails.
    for (const std::string& name : CubeContentFiles()) {
        BoardContentSources::CubeFile file;
        file.fileName = shown + "/" + name;
        const auto text = ReadText(contentDir / name, failed.error, file.fileName);
        if (!text) {
            return failed;
        }
        file.text = *text;
        sources.moreCubes.push_back(std::move(file));
    }
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With the error code overload, a directory that cannot be opened gives an empty loop and sets
    // ec, which is checked afterwards. Subdirectories are not searched, and files with another
    // extension are skipped without a message.
    for (const auto& entry :
         std::filesystem::directory_iterator(contentDir / "dungeon_tables", ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (ec) {
        failed.error = shown + "/dungeon_tables: cannot list the directory (" + ec.message() + ")";
        return failed;
    }
    // Directory order is unspecified, so sorting makes the first unreadable file, and thus the
    // reported error, the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        BoardContentSources::Table table;
        // The stem is the name that dungeons and other tables must use: "cave.json" is referred to
        // as "cave".
        table.name = file.stem().string();
        table.fileName = shown + "/dungeon_tables/" + file.filename().string();
        const auto text = ReadText(file, failed.error, table.fileName);
        if (!text) {
            return failed;
        }
        table.text = *text;
        sources.tables.push_back(std::move(table));
    }
    return LoadBoardContent(sources);
}

}  // namespace Vostrel
