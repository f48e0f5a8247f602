#pragma once

// A headless run on a dungeon of dirt, with the combat classes, templates and statuses
// registered, and helpers to put combat cubes on chosen cells and to walk the character.

#include <memory>
#include <string>

#include "board/BoardContext.h"
#include "board/CubeClassRegistry.h"
#include "board/CubeHandler.h"
#include "combat/Player.h"
#include "combat/enemies/CombatKinds.h"
#include "combat/enemies/CombatLinks.h"
#include "combat/status/StatusCatalogue.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "progress/GeneralTimer.h"
#include "run/RunHarness.h"
#include "run/TheDarker.h"

namespace Vostrel::CombatFixtures {

// The statuses the combat cubes name by id.
inline void RegisterStatuses() {
    auto add = [](const char* id, const char* resource) {
        PlayerStatusScObj status;
        status.Name = std::string("Status_") + id;
        status._Resource = resource;
        StatusCatalogue::Main().Add(id, status);
    };
    add("AttackPotion", "PlayerStatus_AttackPotion");
    add("DefendPotion", "PlayerStatus_DefendPotion");
    add("Barrier", "PlayerStatus_Barrier");
    add("Buffer", "PlayerStatus_Buffer");
    add("Iced", "PlayerStatus_Iced");
    add("SpiderWeb", "PlayerStatus_SpiderWeb");
}

struct Combat {
    std::unique_ptr<RunFixtures::Harness> h;

    explicit Combat(std::uint64_t seed = 1, int routine = 2000) {
        RegisterCombatKinds(CubeClassRegistry::Main());
        RegisterCombatTemplates(TemplateRegistry::Main());
        RegisterStatuses();
        CombatLinks::ResetSources();
        h = std::make_unique<RunFixtures::Harness>(std::vector<float>{100}, seed, routine);
        // The darkness would end long tests; combat is tested on its own here.
        h->run->Scene().Darker->SetActive(false);
        Character().MaxHp = CustomStat(1000, 0, 0);
        Character().Hp = 1000;
    }

    Player& Character() { return h->Character(); }
    GameManager& Manager() { return h->Manager(); }
    BoardContext& Board() { return Manager().Board; }
    RunFixtures::Content& Content() { return *h->content; }
    const PlayerStatusScObj& Status(const char* id) { return *StatusCatalogue::Find(id); }

    // A kind of a combat class, owned by the fixture's content.
    CubeScriptableObj& Kind(const std::string& slug, const std::string& className, int size = 1) {
        return h->content->Kind(slug, className, size);
    }
    template <class T>
    T* Place(const CubeScriptableObj& kind, CubeLocation anchor) {
        return dynamic_cast<T*>(h->Place(kind, anchor));
    }
    Cube* At(CubeLocation cell) { return h->At(cell); }
    // Empties a cell for good (as a dug cell).
    void Dig(CubeLocation cell) {
        h->Clear(cell);
        Manager()._CubeHandler->DestroyAdd(cell);
    }
    // Puts the character on a cell as a move would (every cube hears of it), digging it first.
    void StandOn(CubeLocation cell) {
        Dig(cell);
        Character().MoveLocation(cell, Character().CellPosition(cell), DIRECT::DOWN);
    }
    void Press(DIRECT direct) { Character().MoveButton(direct); }
    void Frames(int n) { h->Frames(n); }
    void Seconds(float seconds) { h->Seconds(seconds); }
    int Hp() { return Character().Hp; }
    int Lost() { return 1000 - Character().Hp; }
    bool Paused() const { return GeneralTimer::Instance()->IsPaused(); }
};

}  // namespace Vostrel::CombatFixtures
