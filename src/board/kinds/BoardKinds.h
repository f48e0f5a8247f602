#pragma once

namespace Vostrel {

class CubeClassRegistry;

// Registers the passive cube kinds (gold, heart box, chests and their pick-ups, save floor,
// portals) with a cube class registry. Kinds already registered are left alone, so calling it
// twice is harmless.
void RegisterBoardKinds(CubeClassRegistry& registry);

}  // namespace Vostrel
