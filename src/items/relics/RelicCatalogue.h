#pragma once

#include <string_view>
#include <vector>

namespace Vostrel {

class TemplateRegistry;

// Every relic class of the game, and the objects they make (arrow, laser, shield ring), as
// templates by name: what content/relics.json's "Resource" names.
void RegisterRelicTemplates(TemplateRegistry& templates);
// The relic templates' names, in catalogue order.
const std::vector<std::string_view>& RelicTemplateNames();

}  // namespace Vostrel
