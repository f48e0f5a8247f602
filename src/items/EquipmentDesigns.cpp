/*
 * Keeps one table that ties each equipment class name to its kind and to a factory, and serves
 * both template registration and the kind lookup from it. A class added to the table is therefore
 * creatable and recognised at once. The bare hand and the hit effects are registered as well but
 * stand outside the table, so the lookup finds no kind for them.
 */
#include "items/EquipmentDesigns.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "items/Accessories.h"
#include "items/Fist.h"
#include "items/Marbles.h"
#include "items/Shields.h"
#include "items/Weapons.h"
#include "platform/Templates.h"

namespace Vostrel {

namespace {
// The factory is a plain function pointer, which lets the whole table be a compile-time constant.
struct DesignClass {
    std::string_view name;
    EQUIPMENTTYPE kind;
    TemplateRegistry::Factory (*factory)();
};

// Each class gets its own function whose address fits the table; the factory it returns makes a
// new object per call.
template <class T>
TemplateRegistry::Factory Make() {
    return [] { return std::make_unique<T>(); };
}

// The size must follow the rows: a row too few would leave an entry with a null factory, which the
// registration loop would call.
constexpr std::array<DesignClass, 16> kClasses = {{
    {"FieryBlade", EQUIPMENTTYPE::WEAPON, &Make<FieryBlade>},
    {"IcyBlade", EQUIPMENTTYPE::WEAPON, &Make<IcyBlade>},
    {"SteelBlade", EQUIPMENTTYPE::WEAPON, &Make<SteelBlade>},
    {"VolcanoBlade", EQUIPMENTTYPE::WEAPON, &Make<VolcanoBlade>},
    {"IronShield", EQUIPMENTTYPE::SHIELD, &Make<IronShield>},
    {"WoodenShield", EQUIPMENTTYPE::SHIELD, &Make<WoodenShield>},
    {"WizardShield", EQUIPMENTTYPE::SHIELD, &Make<WizardShield>},
    {"BikingShield", EQUIPMENTTYPE::SHIELD, &Make<BikingShield>},
    {"ForestNecklace", EQUIPMENTTYPE::ACCESSORY, &Make<ForestNecklace>},
    {"AmythestNecklace", EQUIPMENTTYPE::ACCESSORY, &Make<AmythestNecklace>},
    {"LucksNecklace", EQUIPMENTTYPE::ACCESSORY, &Make<LucksNecklace>},
    {"SafaiaNecklace", EQUIPMENTTYPE::ACCESSORY, &Make<SafaiaNecklace>},
    {"BlueSeaMarble", EQUIPMENTTYPE::MARBLE, &Make<BlueSeaMarble>},
    {"RedSeaMarble", EQUIPMENTTYPE::MARBLE, &Make<RedSeaMarble>},
    {"OrangeMarble", EQUIPMENTTYPE::MARBLE, &Make<OrangeMarble>},
    {"RainbowMarble", EQUIPMENTTYPE::MARBLE, &Make<RainbowMarble>},
}};
}  // namespace

void RegisterEquipmentTemplates(TemplateRegistry& registry) {
    // A name already present keeps its template, so a second call changes nothing and an earlier
    // registration under the same name wins.
    auto add = [&registry](std::string_view name, TemplateRegistry::Factory factory) {
        if (!registry.Has(name)) {
            registry.Register(std::string(name), std::move(factory));
        }
    };
    add(Fist::kTemplateName, Make<Fist>());
    add(Fist::kEffectTemplateName, Make<FistEffect>());
    for (const DesignClass& design : kClasses) {
        add(design.name, design.factory());
    }
    const std::pair<const char*, const char*> slashes[] = {
        {FieryBlade::kEffectTemplateName, "effect/blade_fiery"},
        {IcyBlade::kEffectTemplateName, "effect/blade_icy"},
        {SteelBlade::kEffectTemplateName, "effect/blade_steel"},
        {VolcanoBlade::kEffectTemplateName, "effect/blade_volcano"},
    };
    for (const auto& [name, sprite] : slashes) {
        // The lambda owns copies of both strings because the registry keeps it after the local
        // array is gone.
        add(name, [name = std::string(name), sprite = std::string(sprite)] {
            return std::make_unique<BladeEffect>(name, sprite);
        });
    }
}

std::optional<EQUIPMENTTYPE> EquipmentClassKind(std::string_view name) {
    for (const DesignClass& design : kClasses) {
        if (design.name == name) {
            return design.kind;
        }
    }
    return std::nullopt;
}

}  // namespace Vostrel
