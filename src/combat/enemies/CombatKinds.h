#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/ShowsArt.h"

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

struct BoardContent;
struct CubeScriptableObj;

// Tells the board's content loader about the combat classes' parameters and the combat cube
// files (enemies, traps, events, potions). Call before the board content is loaded.
void RegisterCombatContent();

// The statuses, from <dir>/statuses.json into the process-wide catalogue. "" on success, else
// one message naming the file, the JSON path and the problem.
std::string LoadCombatStatuses(const std::string& contentDir);

// The checks the board's loader cannot make: every status a combat kind names exists, every
// shot, arrow and event template exists. "" when all is well, else one message naming the
// kind and the problem.
std::string CheckCombatContent(const BoardContent& content);

// The pictures a combat kind's parameters name: the enemies' and traps' own pictures, every
// frame of the arrow trap's sequences, the icons of the mystery cell's wheels' segments.
void CombatArtNames(const CubeScriptableObj& cube, std::vector<NamedArt>& out);

}  // namespace Vostrel
