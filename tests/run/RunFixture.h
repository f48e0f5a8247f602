/*
 * Builds a whole content graph in memory, so a run can start without loading content files.
 * Content owns the objects in its own containers and joins them with raw pointers: chests to their
 * pick-up kinds, the weight table to cubes, eight dungeons to that one table, and the RunContent
 * to the dungeons, three special kinds and the items. Its constructor goes bottom up, so a pointer
 * is taken only once its target exists. The Content must therefore outlive any run started on it
 * and keep its address.
 */
#pragma once

// Small run content built in code for the run's tests: a dungeon of dirt with a little of every
// passive kind, two relics and no equipment designs.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "board/CubeClassRegistry.h"
#include "board/CubeData.h"
#include "board/DungeonData.h"
#include "items/ItemContent.h"
#include "platform/Templates.h"
#include "run/GameScene.h"

namespace Vostrel::RunFixtures {

// Only FixedPercentage is written; the other fields keep what Percentage gives them by default.
inline Percentage Fixed(float weight) {
    Percentage p;
    p.FixedPercentage = weight;
    return p;
}

// Stores the cube's address, not a copy, so the cube has to outlive the option. The name is the
// cube's slug.
inline DungeonOption Option(const CubeScriptableObj* cube, float weight) {
    DungeonOption option;
    option.Name = cube->objectslug;
    option._Obj = cube;
    option._Percentage = Fixed(weight);
    return option;
}

// The containers are deques because emplace_back on a deque leaves the addresses of existing
// elements valid. With a vector, adding the next kind could move the earlier ones and leave dirt,
// chest and the table's options pointing at freed memory.
struct Content {
    std::deque<CubeScriptableObj> cubes;
    std::deque<DungeonCubeScriptableObject> tables;
    std::deque<DungeonScriptableObj> dungeons;
    ItemContent items;
    RunContent run;

    const CubeScriptableObj* dirt = nullptr;
    const CubeScriptableObj* goldSmall = nullptr;
    const CubeScriptableObj* goldBig = nullptr;
    const CubeScriptableObj* rest = nullptr;
    const CubeScriptableObj* chest = nullptr;
    const CubeScriptableObj* relicChest = nullptr;
    const CubeScriptableObj* gameItem = nullptr;
    const CubeScriptableObj* scroll = nullptr;
    const CubeScriptableObj* equipment = nullptr;
    const CubeScriptableObj* relicPickUp = nullptr;
    const CubeScriptableObj* save = nullptr;
    const CubeScriptableObj* smallPortal = nullptr;
    const CubeScriptableObj* teleport = nullptr;
    DungeonCubeScriptableObject* table = nullptr;
    DungeonScriptableObj* dungeon = nullptr;
    const RelicScriptableObject* sider = nullptr;
    const RelicScriptableObject* penerater = nullptr;

    // Resource is copied from the member and not from the slug parameter, which has already been
    // moved from. The returned reference stays valid while later kinds are added, so callers may
    // keep its address.
    CubeScriptableObj& Kind(std::string slug, std::string className, std::int32_t size = 1) {
        CubeScriptableObj& cube = cubes.emplace_back();
        cube.objectslug = std::move(slug);
        cube.Resource = cube.objectslug;
        cube.ClassName = std::move(className);
        cube.size = size;
        return cube;
    }

    // `options` weights: dirt first, then gold, rest, chest, relic chest, small portal.
    explicit Content(std::vector<float> weights = {80, 6, 3, 4, 2, 0}, int routine = 2000) {
        RegisterRunTemplates(TemplateRegistry::Main(), CubeClassRegistry::Main());
        dirt = &Kind("None", "None");
        goldSmall = &Kind("Cube_Gold_Small", "Cube_Gold_Small");
        goldBig = &Kind("Cube_Gold_Big", "Cube_Gold_Big");
        rest = &Kind("Rest", "Rest");
        gameItem = &Kind("Cube_GameItem", "Cube_GameItem");
        scroll = &Kind("Cube_Scroll", "Cube_Scroll");
        equipment = &Kind("Cube_Equipment", "Cube_Equipment");
        relicPickUp = &Kind("Cube_Relic", "Cube_Relic");
        // The chests come after the scroll, item, equipment and relic pick-ups, because their
        // Params take those pointers as they are at this moment; set earlier, they would be null.
        CubeScriptableObj& chestKind = Kind("Cube_Chest_Etc", "Cube_Chest_Etc");
        chestKind.Params.SetCube("_ScrollScObj", scroll);
        chestKind.Params.SetCube("_GameItemScObj", gameItem);
        chestKind.Params.SetCube("_EquipmentScObj", equipment);
        chest = &chestKind;
        CubeScriptableObj& relicChestKind = Kind("Cube_Chest_Relic", "Cube_Chest_Relic");
        relicChestKind.Params.SetCube("RelicScObj", relicPickUp);
        relicChest = &relicChestKind;
        save = &Kind("Cube_SaveFloor", "Cube_SaveFloor");
        smallPortal = &Kind("SmallPortal", "SmallPortal");
        teleport = &Kind("Portal", "Portal");

        table = &tables.emplace_back();
        table->Name = "fixture";
        table->Routine = routine;
        table->DefaultObj = dirt;
        // The position in this list gives a weight its cube, so it must keep the order promised
        // for the weights. goldBig is not in it and so is never an option of the table.
        const CubeScriptableObj* order[] = {dirt, goldSmall, rest, chest, relicChest, smallPortal};
        // A short list leaves the remaining kinds out, and entries past the sixth are ignored:
        // {100} gives a table with dirt alone.
        for (std::size_t i = 0; i < weights.size() && i < 6; ++i) {
            // A weight of zero or below adds no option. With the default weights the small portal,
            // at 0, is left out and five options remain.
            if (weights[i] > 0.0f) {
                table->DungeonOptionLists.push_back(Option(order[i], weights[i]));
            }
        }
        for (int i = 0; i < 8; ++i) {
            DungeonScriptableObj& d = dungeons.emplace_back();
            d.DungeonName = "Dungeon" + std::to_string(i);
            d._AchieveWithVl.Value = 100 * i;
            // The dungeons share this table, so a test that changes it changes it for all eight.
            d._DungeonCubeScriptableObj = table;
            EQUIPMENTRAREWITHPERCENT normal;
            normal._EQUIPMENTRARE = EQUIPMENTRARE::NORMAL;
            normal.PERCENT = 80;
            EQUIPMENTRAREWITHPERCENT rare;
            rare._EQUIPMENTRARE = EQUIPMENTRARE::RARE;
            rare.PERCENT = 20;
            d._Chest_EtcContents.EquipmentRareWithPerentLists = {normal, rare};
            run.Dungeons.push_back(&d);
        }
        dungeon = &dungeons.front();

        auto relic = [this](const char* id, int maxLv) {
            auto r = std::make_unique<RelicScriptableObject>();
            r->Id = id;
            r->Name = std::string("Relic_") + id;
            r->Introduce = std::string("Relic_") + id + "_Introduce";
            r->MaxLv = maxLv;
            r->Sprite = std::string("relic_") + id;
            r->Resource = id;
            items.Relics.push_back(std::move(r));
            // Read after the move, since r is empty by then. The relic itself sits on the heap, so
            // the pointer holds even if the list of owners grows.
            return items.Relics.back().get();
        };
        sider = relic("Sider", 3);
        penerater = relic("Penerater", 3);
        items.RelicScriptableObjList = {sider, penerater};
        // One empty entry for each of the eight dungeons; a test that needs an unlock fills in its
        // own.
        items.AchieveWithRelicList.resize(8);
        // Numbers apart from the shipped ones, so a test sees that the run reads them here.
        items.GameItems = {{{GAMEITEME::MAXHP, "GI_MaxHp", "GI_MaxHp_I", "gameitem_0", 40},
                            {GAMEITEME::GODSFAVOR, "GI_Gods", "GI_Gods_I", "gameitem_1", 0},
                            {GAMEITEME::FIRSTCOMBO, "GI_Combo", "GI_Combo_I", "gameitem_2", 150},
                            {GAMEITEME::TELEPORT, "GI_Tele", "GI_Tele_I", "gameitem_3", 12}}};

        run.NoneKind = dirt;
        run.TeleportKind = teleport;
        run.SaveFloorKind = save;
        run.Items = &items;
    }
};

}  // namespace Vostrel::RunFixtures
