#pragma once

#include <string_view>

namespace Vostrel {

class CubeClassRegistry;
class TemplateRegistry;

// Registers the combat cube classes (enemies, wizards, the ice blast, the mimic, traps, the
// spider web, the mystery cell, potions) with a cube class registry. Classes already
// registered are left alone, so calling it twice is harmless.
void RegisterCombatKinds(CubeClassRegistry& registry);

// Registers the object templates the combat cubes make at run time: projectiles, statuses,
// the web puzzle and the dungeon events. Also harmless twice.
void RegisterCombatTemplates(TemplateRegistry& registry);

// Whether a name is one of those templates (content checks).
bool IsCombatTemplate(std::string_view name);

}  // namespace Vostrel
