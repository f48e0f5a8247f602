#include "combat/enemies/CombatKinds.h"

#include <array>

#include "board/CubeClassRegistry.h"
#include "combat/enemies/Cuber.h"
#include "combat/enemies/Mimic.h"
#include "combat/enemies/Orcs.h"
#include "combat/enemies/ShootingEnemy.h"
#include "combat/enemies/TurnEnemy.h"
#include "combat/events/DungeonEvents.h"
#include "combat/projectiles/Projectiles.h"
#include "combat/status/PlayerStatuses.h"
#include "combat/status/SpiderWeb.h"
#include "combat/status/SpiderWebFunction.h"
#include "combat/traps/Traps.h"
#include "items/potions/Potions.h"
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

constexpr std::array<std::string_view, 17> kTemplates = {
    "Projectile_FireBall",        "Projectile_Arrow",          "Projectile_IceBall",
    "Projectile_HomingBall",      "Projectile_Bomb",           "Electricity",
    "PlayerStatus_AttackPotion",  "PlayerStatus_DefendPotion", "PlayerStatus_Barrier",
    "PlayerStatus_Buffer",        "PlayerStatus_Iced",         "PlayerStatus_SpiderWeb",
    "SpiderWebFunction",          "Event_Angel",               "Event_Devil",
    "Event_RandomRoulette_Cube",  "Event_RandomRoulette_Relic"};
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
    AddTemplate<DamageProjectile>(registry, "Projectile_FireBall", std::string("Projectile_FireBall"),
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

}  // namespace Vostrel
