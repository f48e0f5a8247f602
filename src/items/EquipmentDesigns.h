#pragma once

#include <optional>
#include <string_view>

#include "framework/GameEnums.h"

namespace Vostrel {

class TemplateRegistry;

// The sixteen live equipment classes, by the names the designs' `_ResourceConnect` gives.
// Registers each as a template of its own name (and the bare hand with its effect).
void RegisterEquipmentTemplates(TemplateRegistry& registry);
// The kind of the class a template name makes; none for a name that is no equipment class.
std::optional<EQUIPMENTTYPE> EquipmentClassKind(std::string_view name);

}  // namespace Vostrel
