#include "combat/enemies/CombatKinds.h"

#include <array>
#include <filesystem>

#include "board/BoardContent.h"
#include "board/CubeClassRegistry.h"
#include "combat/enemies/Cuber.h"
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

namespace Vostrel {

namespace {
template <class T>
void AddClass(CubeClassRegistry& registry, const char* name) {
    if (!registry.Has(name)) {
        registry.RegisterType<T>(name);
    }
}

template <class T, class... Args>
void AddTemplate(TemplateRegistry& registry, const char* name, Args... args) {
    if (!registry.Has(name)) {
        registry.RegisterType<T>(name, args...);
    }
}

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

std::vector<CubeParamSpec> With(std::vector<CubeParamSpec> base, std::vector<CubeParamSpec> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// Parameters naming a status, a shot template or event templates, by class.
struct NamedRef {
    const char* className;
    const char* key;
    enum { Status, Template, Templates } kind;
};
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
    bool frames;
};
constexpr ArtParam kArtParams[] = {
    {"Cuber", "UpSprite", false},          {"Cuber", "LeftSprite", false},
    {"Cuber", "RightSprite", false},       {"Mimic", "ChestSprite", false},
    {"Mimic", "MiMicSprite_One", false},   {"Mimic", "MiMicSprite_Two", false},
    {"Trap_Arrow", "_Right_Sprite", true}, {"Trap_Arrow", "_Down_Sprite", true},
};

}  // namespace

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
    const std::string shown = std::filesystem::path(contentDir).filename().empty()
                                  ? "content"
                                  : std::filesystem::path(contentDir).filename().string();
    const JsonDocument document = JsonDocument::ReadFile(
        std::filesystem::path(contentDir) / "statuses.json", shown + "/statuses.json");
    return LoadStatuses(
        document, [](std::string_view name) { return IsCombatTemplate(name); },
        StatusCatalogue::Main());
}

std::string CheckCombatContent(const BoardContent& content) {
    for (const CubeScriptableObj& cube : content.Cubes) {
        for (const NamedRef& ref : kNamedRefs) {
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
                    if (!IsCombatTemplate(name) || name.rfind("Event_", 0) != 0) {
                        return where + "no event template \"" + name + "\"";
                    }
                }
            }
        }
    }
    return {};
}

}  // namespace Vostrel
