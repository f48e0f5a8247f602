/*
 * Connects the combat cubes, their run-time objects and their authored content to the registries,
 * and checks that the content fits together. Registration fills the class and template registries
 * by name and tells the board loader the classes' parameters and files; the statuses then go into
 * the process-wide catalogue. CheckCombatContent comes last, since it needs both the loaded cubes
 * and the filled catalogue: it resolves the names the cubes carry, then looks through each
 * dungeon's early floors for hits too hard for a new character. The constant tables drive the name
 * checks and the picture list, so a new kind may need an entry in several places.
 */
#include "combat/enemies/CombatKinds.h"

#include <array>
#include <filesystem>

#include "board/BoardContent.h"
#include "board/CubeClassRegistry.h"
#include "combat/enemies/Cuber.h"
#include "combat/enemies/DepthScaling.h"
#include "combat/enemies/Mimic.h"
#include "combat/enemies/Orcs.h"
#include "combat/enemies/ShootingEnemy.h"
#include "combat/enemies/TurnEnemy.h"
#include "combat/events/DungeonEvents.h"
#include "combat/potions/Potions.h"
#include "combat/projectiles/Projectiles.h"
#include "combat/status/PlayerStatuses.h"
#include "combat/status/SpiderWeb.h"
#include "combat/status/SpiderWebFunction.h"
#include "combat/status/StatusCatalogue.h"
#include "combat/traps/Traps.h"
#include "platform/StrictJson.h"
#include "platform/Templates.h"
#include "progress/GameConstProperty.h"

namespace Vostrel {

namespace {
// Skips a name that is already present, so the first registration under a name wins. The name must
// match the ClassName strings in the schemas and tables further down; they have to change
// together.
template <class T>
void AddClass(CubeClassRegistry& registry, const char* name) {
    if (!registry.Has(name)) {
        registry.RegisterType<T>(name);
    }
}

// Works like AddClass, with extra arguments handed on to RegisterType. Args is deduced by value,
// so a bare string literal would arrive as a pointer; the callers wrap theirs in std::string to
// pass text that is owned.
template <class T, class... Args>
void AddTemplate(TemplateRegistry& registry, const char* name, Args... args) {
    if (!registry.Has(name)) {
        registry.RegisterType<T>(name, args...);
    }
}

// Must list the same names as RegisterCombatTemplates, because IsCombatTemplate reads this array
// and not the registry. The size is set by hand: an entry beyond 17 fails to compile, while
// removing a name without lowering the size leaves an empty view at the end, and an empty name
// would then count as known.
constexpr std::array<std::string_view, 17> kTemplates = {"Projectile_FireBall",
                                                         "Projectile_Arrow",
                                                         "Projectile_IceBall",
                                                         "Projectile_HomingBall",
                                                         "Projectile_Bomb",
                                                         "Electricity",
                                                         "PlayerStatus_AttackPotion",
                                                         "PlayerStatus_DefendPotion",
                                                         "PlayerStatus_Barrier",
                                                         "PlayerStatus_Buffer",
                                                         "PlayerStatus_Iced",
                                                         "PlayerStatus_SpiderWeb",
                                                         "SpiderWebFunction",
                                                         "Event_Angel",
                                                         "Event_Devil",
                                                         "Event_RandomRoulette_Cube",
                                                         "Event_RandomRoulette_Relic"};
}  // namespace

void RegisterCombatKinds(CubeClassRegistry& registry) {
    AddClass<Enemy>(registry, "Enemy");
    AddClass<TurnEnemy>(registry, "TurnEnemy");
    AddClass<TurnEnemyWithDeathLoad>(registry, "TurnEnemyWithDeathLoad");
    AddClass<TurnEnemyWithTrippleDeathLoad>(registry, "TurnEnemyWithTrippleDeathLoad");
    AddClass<WarriorOrc>(registry, "WarriorOrc");
    AddClass<IceOrc>(registry, "IceOrc");
    AddClass<Cuber>(registry, "Cuber");
    AddClass<Mimic>(registry, "Mimic");
    AddClass<FireWizard>(registry, "FireWizard");
    AddClass<HyperFireWizard>(registry, "HyperFireWizard");
    AddClass<IceWizard>(registry, "IceWizard");
    AddClass<HomingWizard>(registry, "HomingWizard");
    AddClass<BombWizard>(registry, "BombWizard");
    AddClass<ElectricWizard>(registry, "ElectricWizard");
    AddClass<IceBlast>(registry, "IceBlast");
    AddClass<Trap>(registry, "Trap");
    AddClass<Trap_Cactus>(registry, "Trap_Cactus");
    AddClass<Trap_SideThorn>(registry, "Trap_SideThorn");
    AddClass<Trap_UpDownThorn>(registry, "Trap_UpDownThorn");
    AddClass<Trap_Arrow>(registry, "Trap_Arrow");
    AddClass<SpiderWeb>(registry, "SpiderWeb");
    AddClass<Unknown>(registry, "Unknown");
    AddClass<AttackPotion>(registry, "AttackPotion");
    AddClass<DefendPotion>(registry, "DefendPotion");
    AddClass<HealingPotion>(registry, "HealingPotion");
}

void RegisterCombatTemplates(TemplateRegistry& registry) {
    // One class serves two templates; the strings passed along tell the fireball and the arrow
    // apart.
    AddTemplate<DamageProjectile>(registry, "Projectile_FireBall",
                                  std::string("Projectile_FireBall"),
                                  std::string("projectile_fireball"));
    AddTemplate<DamageProjectile>(registry, "Projectile_Arrow", std::string("Projectile_Arrow"),
                                  std::string("projectile_arrow"));
    AddTemplate<Projectile_IceBall>(registry, "Projectile_IceBall");
    AddTemplate<Projectile_HomingBall>(registry, "Projectile_HomingBall");
    AddTemplate<Projectile_Bomb>(registry, "Projectile_Bomb");
    AddTemplate<Electricity>(registry, "Electricity");
    AddTemplate<PlayerStatus_AttackPotion>(registry, "PlayerStatus_AttackPotion");
    AddTemplate<PlayerStatus_DefendPotion>(registry, "PlayerStatus_DefendPotion");
    AddTemplate<PlayerStatus_Barrier>(registry, "PlayerStatus_Barrier");
    AddTemplate<PlayerStatus_Buffer>(registry, "PlayerStatus_Buffer");
    AddTemplate<PlayerStatus_Iced>(registry, "PlayerStatus_Iced");
    AddTemplate<PlayerStatus_SpiderWeb>(registry, "PlayerStatus_SpiderWeb");
    AddTemplate<SpiderWebFunction>(registry, "SpiderWebFunction");
    AddTemplate<Event_Angel>(registry, "Event_Angel");
    AddTemplate<Event_Devil>(registry, "Event_Devil");
    AddTemplate<Event_RandomRoulette_Cube>(registry, "Event_RandomRoulette_Cube");
    AddTemplate<Event_RandomRoulette_Relic>(registry, "Event_RandomRoulette_Relic");
}

// Answers from kTemplates alone, so it works before the template registry is filled. The match is
// exact and case-sensitive.
bool IsCombatTemplate(std::string_view name) {
    for (std::string_view known : kTemplates) {
        if (known == name) {
            return true;
        }
    }
    return false;
}

namespace {

using T = CubeParamType;

// Both lists are taken by value, so a shared base list stays unchanged and can be extended again
// for the next class. For example, turn has 4 entries and shooting 7, and HyperFireWizard adds one
// to make 8.
std::vector<CubeParamSpec> With(std::vector<CubeParamSpec> base, std::vector<CubeParamSpec> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// Parameters naming a status, a shot template or event templates, by class.
struct NamedRef {
    const char* className;
    const char* key;
    // Picks the test CheckCombatContent applies: Status looks in the catalogue, Template looks up
    // one name, and Templates splits the value and looks up each part.
    enum { Status, Template, Templates } kind;
};
// A class may have several rows: IceWizard has one for its status and one for its shot, and both
// are checked. A new parameter that holds a name needs a row here, or a misspelt value passes
// CheckCombatContent.
constexpr NamedRef kNamedRefs[] = {
    {"IceOrc", "_Ice", NamedRef::Status},
    {"IceWizard", "_Ice", NamedRef::Status},
    {"IceBlast", "_Iced", NamedRef::Status},
    {"SpiderWeb", "_Spiderstatus", NamedRef::Status},
    {"AttackPotion", "_PotionStatus", NamedRef::Status},
    {"DefendPotion", "_PotionStatus", NamedRef::Status},
    {"FireWizard", "Projectile", NamedRef::Template},
    {"HyperFireWizard", "Projectile", NamedRef::Template},
    {"IceWizard", "Projectile", NamedRef::Template},
    {"HomingWizard", "Projectile", NamedRef::Template},
    {"BombWizard", "Projectile", NamedRef::Template},
    {"ElectricWizard", "Projectile", NamedRef::Template},
    {"Trap_Arrow", "Arrow", NamedRef::Template},
    {"Unknown", "Events", NamedRef::Templates},
};

// Parameters naming pictures, by class; a frame sequence names the frames it shows.
struct ArtParam {
    const char* className;
    const char* key;
    // When true, the value is a stem that Trap_Arrow::FrameKey turns into one sprite name per
    // frame; when false, it is the sprite name itself.
    bool frames;
};
constexpr ArtParam kArtParams[] = {
    {"Cuber", "UpSprite", false},          {"Cuber", "LeftSprite", false},
    {"Cuber", "RightSprite", false},       {"Mimic", "ChestSprite", false},
    {"Mimic", "MiMicSprite_One", false},   {"Mimic", "MiMicSprite_Two", false},
    {"Trap_Arrow", "_Right_Sprite", true}, {"Trap_Arrow", "_Down_Sprite", true},
};

}  // namespace

// Appends to out and keeps what is already there, so one list can collect the pictures of many
// kinds. Each entry also carries a text with the slug and parameter, which traces a picture back
// to the content that names it.
void CombatArtNames(const CubeScriptableObj& cube, std::vector<NamedArt>& out) {
    const std::string who = "cube kind \"" + cube.objectslug + "\", ";
    for (const ArtParam& param : kArtParams) {
        if (cube.ClassName != param.className || !cube.Params.Has(param.key)) {
            continue;
        }
        const std::string value = cube.Params.GetString(param.key);
        if (!param.frames) {
            out.push_back({NamedArt::Kind::Sprite, value, who + param.key});
            continue;
        }
        for (const int frame : Trap_Arrow::kFrames) {
            out.push_back({NamedArt::Kind::Sprite, Trap_Arrow::FrameKey(value, frame),
                           who + param.key + " frame " + std::to_string(frame)});
        }
    }
    // The segments are split from one string and mapped through the roulette event's own
    // SegmentSprite, so the list holds the sprite names that function gives, not the segment
    // words.
    if (cube.ClassName == "Unknown") {
        for (const char* key : {"CubeWheelSegments", "RelicWheelSegments"}) {
            for (const std::string& segment : SplitNames(cube.Params.GetString(key))) {
                out.push_back({NamedArt::Kind::Sprite, Event_RandomRoulette::SegmentSprite(segment),
                               who + key + " segment " + segment});
            }
        }
    }
}

void RegisterCombatContent() {
    // The lists build on one another: turn is enemy plus MaxTime, and shooting is turn plus the
    // shot parameters. A change to enemy therefore reaches the classes built from all three, while
    // the traps and the mimic have lists of their own.
    const std::vector<CubeParamSpec> enemy{
        {"BaseMaxHp", T::Int, true}, {"BaseDamage", T::Int, true}, {"Name", T::String, true}};
    const std::vector<CubeParamSpec> turn = With(enemy, {{"MaxTime", T::Int, true}});
    const std::vector<CubeParamSpec> shooting = With(turn, {{"Projectile", T::String, false},
                                                            {"ProjectileSpeed", T::Number, false},
                                                            {"Range", T::Int, false}});
    const std::vector<CubeParamSpec> trap{{"BaseDamage", T::Int, true}, {"Name", T::String, true}};
    RegisterCubeClassSchema("Enemy", enemy);
    RegisterCubeClassSchema("TurnEnemy", turn);
    RegisterCubeClassSchema("TurnEnemyWithDeathLoad",
                            With(turn, {{"_DeathLoadObj", T::Cube, true}}));
    // The death load is a list here but a single cube in the class above, which is why EarlyKinds
    // asks for it both ways.
    RegisterCubeClassSchema("TurnEnemyWithTrippleDeathLoad",
                            With(turn, {{"_DeathLoadObj", T::CubeList, true}}));
    RegisterCubeClassSchema("WarriorOrc", turn);
    RegisterCubeClassSchema("IceOrc", With(turn, {{"_Ice", T::String, true}}));
    RegisterCubeClassSchema("Cuber", With(turn, {{"UpSprite", T::String, false},
                                                 {"LeftSprite", T::String, false},
                                                 {"RightSprite", T::String, false}}));
    RegisterCubeClassSchema("Mimic", {{"Name", T::String, true},
                                      {"ChestSprite", T::String, false},
                                      {"MiMicSprite_One", T::String, false},
                                      {"MiMicSprite_Two", T::String, false},
                                      {"HowManyMove_Min", T::Int, false},
                                      {"HowManyMove_Max", T::Int, false},
                                      {"MoveSpeed", T::Number, false},
                                      {"BiteDamage", T::Int, false}});
    RegisterCubeClassSchema("FireWizard", shooting);
    RegisterCubeClassSchema("HyperFireWizard", With(shooting, {{"PlusFireNumber", T::Int, false}}));
    RegisterCubeClassSchema("IceWizard", With(shooting, {{"_Ice", T::String, false}}));
    RegisterCubeClassSchema("HomingWizard", With(shooting, {{"IsElite", T::Bool, false}}));
    RegisterCubeClassSchema("BombWizard", With(shooting, {{"BombNumber", T::Int, false}}));
    RegisterCubeClassSchema("ElectricWizard", With(shooting, {{"ElectricNumber", T::Int, false}}));
    RegisterCubeClassSchema("IceBlast", With(turn, {{"_Iced", T::String, true}}));
    RegisterCubeClassSchema("Trap", trap);
    RegisterCubeClassSchema("Trap_Cactus", trap);
    RegisterCubeClassSchema("Trap_SideThorn", With(trap, {{"_Direction", T::String, true}}));
    RegisterCubeClassSchema("Trap_UpDownThorn", trap);
    RegisterCubeClassSchema("Trap_Arrow", With(trap, {{"Damage", T::Int, true},
                                                      {"Range", T::Int, true},
                                                      {"Speed", T::Number, false},
                                                      {"Arrow", T::String, false},
                                                      {"_Right_Sprite", T::String, false},
                                                      {"_Down_Sprite", T::String, false}}));
    RegisterCubeClassSchema("Unknown", {{"Events", T::String, true},
                                        {"GoldScObj", T::CubeList, true},
                                        {"TelportScObj", T::CubeList, true},
                                        {"ChestObj", T::CubeList, true},
                                        {"MiMicObj", T::CubeList, true},
                                        {"_TeleportCube", T::Cube, true},
                                        {"_EnemyCube", T::Cube, true},
                                        {"_HealCube", T::Cube, true},
                                        {"_ThornCube", T::Cube, true},
                                        {"CubeWheelSegments", T::String, false},
                                        {"RelicWheelSegments", T::String, false}});
    RegisterCubeClassSchema("AttackPotion", {{"_PotionStatus", T::String, true}});
    RegisterCubeClassSchema("DefendPotion", {{"_PotionStatus", T::String, true}});
    RegisterCubeClassSchema("HealingPotion", {});
    for (const char* file : {"enemies.json", "traps.json", "events.json", "potions.json"}) {
        RegisterCubeContentFile(file);
    }
}

std::string LoadCombatStatuses(const std::string& contentDir) {
    // A short folder name for messages only; the file is opened through the full contentDir. For
    // "data/pack" it gives "pack/statuses.json"; with a trailing slash, as in "data/pack/", the
    // path has no filename and "content" is used instead.
    const std::string shown = std::filesystem::path(contentDir).filename().empty()
                                  ? "content"
                                  : std::filesystem::path(contentDir).filename().string();
    return LoadCombatStatuses(JsonDocument::ReadFile(
        std::filesystem::path(contentDir) / "statuses.json", shown + "/statuses.json"));
}

std::string LoadCombatStatuses(const JsonDocument& document) {
    return LoadStatuses(
        document, [](std::string_view name) { return IsCombatTemplate(name); },
        StatusCatalogue::Main());
}

namespace {

// The floor before which nothing may end a new character in two hits.
constexpr std::int32_t kGentleFloors = 50;

// The hardest single hit a kind deals at `depth` of `dungeon` (0 for a kind that never hurts).
int HardestHit(const CubeScriptableObj& kind, const DungeonScriptableObj& dungeon,
               std::int32_t depth, std::int32_t routine) {
    const CubeParams& p = kind.Params;
    // The special classes come first because their damage lives in other parameters. Trap_Arrow
    // also has BaseDamage and a name starting with "Trap", so without its early return it would be
    // scaled as an ordinary trap.
    if (kind.ClassName == "Mimic") {
        return static_cast<int>(p.GetInt("BiteDamage", Mimic::kBiteDamage));
    }
    if (kind.ClassName == "Trap_Arrow") {
        return static_cast<int>(p.GetInt("Damage"));  // arrows keep their authored damage
    }
    // Potions and mystery cells have no BaseDamage in their schemas and count as 0; the enemies an
    // event can bring are judged as kinds of their own, because EarlyKinds adds them.
    if (!p.Has("BaseDamage")) {
        return 0;
    }
    const int base = static_cast<int>(p.GetInt("BaseDamage"));
    // A prefix test, so a new class whose name starts with "Trap" falls under the trap multiplier
    // without any change here.
    if (kind.ClassName.rfind("Trap", 0) == 0) {
        return DepthScaling::TrapDamage(base, depth, routine, dungeon.TrapDamageMul);
    }
    const int damage = DepthScaling::EnemyDamage(base, depth, routine, dungeon.MonsterDamageMul);
    // The bomb factor multiplies the damage after depth scaling: a scaled hit of 7 with a factor
    // of 3 would count as 21.
    return kind.ClassName == "BombWizard" ? BombWizard::kBombDamageTimes * damage : damage;
}

// Every kind the dungeon's tables can deal on the floors before kGentleFloors, with the kinds
// they can turn into that fight (an event's enemies and mimic, an enemy's death load).
std::vector<const CubeScriptableObj*> EarlyKinds(const DungeonScriptableObj& dungeon) {
    std::vector<const CubeScriptableObj*> kinds;
    // Drops null and duplicates. The duplicate test also lets the last loop end when kinds refer
    // to each other in a circle, such as an enemy whose death load is itself.
    const auto add = [&kinds](const CubeScriptableObj* kind) {
        if (kind != nullptr && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            kinds.push_back(kind);
        }
    };
    const DungeonCubeScriptableObject* own = dungeon._DungeonCubeScriptableObj;
    if (own == nullptr) {
        return kinds;
    }
    // Covers floors 1 to 49, passed negated to GetRoutineFloor. The r it returns serves both
    // tables, so the general table is read at the own table's place in the cycle.
    for (std::int32_t floor = 1; floor < kGentleFloors; ++floor) {
        const std::int32_t r = own->GetRoutineFloor(-floor);
        for (const DungeonCubeScriptableObject* table : {own, own->GeneralDungeonOption}) {
            if (table == nullptr) {
                continue;
            }
            for (const DungeonOption& option : table->DungeonOptionLists) {
                if (option._Percentage.Get(r) <= 0.0f) {
                    continue;
                }
                if (option.OneTrueListFalse) {
                    add(option._Obj);
                }
                for (const CubeScObjWithPercent& entry : option._ObjWithPercentLists) {
                    if (entry._Percentage.Get(r) > 0.0f) {
                        add(entry._Obj);
                    }
                }
            }
            for (const StaticCubeObjWithPercent& row : table->_StaticCubeObjWithPercentLists) {
                const auto& candidates = row.CubeScObjOrRegularWithPercLists;
                for (const CubeScObjOrRegularWithPercent& c : candidates) {
                    // A row with a single candidate counts even at 0 percent, since there is
                    // nothing else to choose; with two candidates at 100 and 0, only the first is
                    // added.
                    if (row.Floor == r && (c.Percent > 0 || candidates.size() == 1)) {
                        add(c._Obj);
                    }
                }
            }
        }
    }
    // An index is used because add may grow the vector during the loop, which would invalidate
    // iterators. Kinds appended here are visited in turn, so an enemy that comes only from an
    // event still has its death load followed. The reference p stays valid because it points into
    // the cube, not into the vector.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const CubeParams& p = kinds[i]->Params;
        if (kinds[i]->ClassName == "Unknown") {
            for (const CubeScriptableObj* enemy : dungeon.UnknwonEnemyCubeLists) {
                add(enemy);
            }
            for (const CubeScriptableObj* mimic : p.GetCubeList("MiMicObj")) {
                add(mimic);
            }
            add(p.GetCube("_EnemyCube"));
            add(p.GetCube("_ThornCube"));
        } else if (p.Has("BaseDamage")) {
            add(p.GetCube(TurnEnemyWithDeathLoad::kDeathLoadParam));
            for (const CubeScriptableObj* load :
                 p.GetCubeList(TurnEnemyWithDeathLoad::kDeathLoadParam)) {
                add(load);
            }
        }
    }
    return kinds;
}

// Reports the first offending kind only. A dungeon without its own table has no early kinds and
// passes, which is also why the message can use own without a null test.
std::string CheckGentleStart(const DungeonScriptableObj& dungeon, const std::string& who) {
    const DungeonCubeScriptableObject* own = dungeon._DungeonCubeScriptableObj;
    const std::int32_t routine = own != nullptr ? own->Routine : 0;
    for (const CubeScriptableObj* kind : EarlyKinds(dungeon)) {
        // Each kind is judged at depth 49 whichever early floor it comes on, so one dealt only on
        // floor 3 must still pass at 49.
        const int hit = HardestHit(*kind, dungeon, kGentleFloors - 1, routine);
        // Two hits that exactly use up the hit points fail too: if BaseHp were 100, a hit of 50
        // would be refused and 49 would pass.
        if (2 * hit >= GameConstProperty::BaseHp) {
            return who + ": \"" + kind->objectslug + "\" can come before floor " +
                   std::to_string(kGentleFloors) + " (table \"" + own->Name + "\") and hits for " +
                   std::to_string(hit) + ", so two hits end a new character's " +
                   std::to_string(GameConstProperty::BaseHp) + " hit points";
        }
    }
    return {};
}

}  // namespace

// Stops at the first problem, so content with several mistakes shows them one call at a time. Call
// it after LoadCombatStatuses: with an empty catalogue, the first status name met would be
// reported as missing.
std::string CheckCombatContent(const BoardContent& content) {
    for (const CubeScriptableObj& cube : content.Cubes) {
        for (const NamedRef& ref : kNamedRefs) {
            // A parameter left out is no error here; only names that are given get resolved.
            if (cube.ClassName != ref.className || !cube.Params.Has(ref.key)) {
                continue;
            }
            const std::string value = cube.Params.GetString(ref.key);
            const std::string where = "cube kind \"" + cube.objectslug + "\", " + ref.key + ": ";
            if (ref.kind == NamedRef::Status && !StatusCatalogue::Main().Has(value)) {
                return where + "no status \"" + value + "\" in statuses.json";
            }
            if (ref.kind == NamedRef::Template && !IsCombatTemplate(value)) {
                return where + "no template \"" + value + "\"";
            }
            if (ref.kind == NamedRef::Templates) {
                const std::vector<std::string> names = SplitNames(value);
                if (names.empty()) {
                    return where + "names no event template";
                }
                for (const std::string& name : names) {
                    // Being a known template is not enough: "Projectile_Bomb" is in kTemplates but
                    // lacks the "Event_" prefix, so an event list may not name it.
                    if (!IsCombatTemplate(name) || name.rfind("Event_", 0) != 0) {
                        return where + "no event template \"" + name + "\"";
                    }
                }
            }
        }
    }
    if (std::string e = CheckGentleStart(content.Tutorial, "the tutorial dungeon"); !e.empty()) {
        return e;
    }
    // The index is cast to DUNGEONTYPE for the message, so Dungeons must keep the order of the
    // enum or the message names the wrong dungeon.
    for (std::size_t i = 0; i < content.Dungeons.size(); ++i) {
        const std::string who(EnumName(static_cast<DUNGEONTYPE>(i)));
        if (std::string e = CheckGentleStart(content.Dungeons[i], who); !e.empty()) {
            return e;
        }
    }
    return {};
}

}  // namespace Vostrel
