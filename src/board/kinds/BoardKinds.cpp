/*
 * Fills the registry through one small helper that looks a name up before registering its class,
 * so an earlier registration under the same name wins.
 */
#include "board/kinds/BoardKinds.h"

#include "board/CubeClassRegistry.h"
#include "board/kinds/ChestCubes.h"
#include "board/kinds/GoldCubes.h"
#include "board/kinds/PickUpCubes.h"
#include "board/kinds/PortalCubes.h"

namespace Vostrel {

namespace {
// The class and its name are given separately and the compiler does not compare them, so a
// mismatched pair would still build and register the wrong class under that name.
template <class T>
void Add(CubeClassRegistry& registry, const char* name) {
    if (!registry.Has(name)) {
        registry.RegisterType<T>(name);
    }
}
}  // namespace

void RegisterBoardKinds(CubeClassRegistry& registry) {
    Add<Cube_Gold_Small>(registry, "Cube_Gold_Small");
    Add<Cube_Gold_Middle>(registry, "Cube_Gold_Middle");
    Add<Cube_Gold_Big>(registry, "Cube_Gold_Big");
    Add<Rest>(registry, "Rest");
    Add<Cube_Chest_Etc>(registry, "Cube_Chest_Etc");
    Add<Cube_Chest_Relic>(registry, "Cube_Chest_Relic");
    Add<Cube_GameItem>(registry, "Cube_GameItem");
    Add<Cube_Scroll>(registry, "Cube_Scroll");
    Add<Cube_Equipment>(registry, "Cube_Equipment");
    Add<Cube_Relic>(registry, "Cube_Relic");
    Add<Cube_SaveFloor>(registry, "Cube_SaveFloor");
    Add<SmallPortal>(registry, "SmallPortal");
    Add<MiddlePortal>(registry, "MiddlePortal");
    Add<Portal>(registry, "Portal");
}

}  // namespace Vostrel
