/*
 * Turns two compile-time lists of classes into runtime templates that can be instantiated by name.
 * The relics and the objects they spawn are registered together, but only the relics' names are
 * handed out.
 */
#include "items/relics/RelicCatalogue.h"

#include <memory>

#include "items/Penerater.h"
#include "items/Sider.h"
#include "items/relics/ComboRelics.h"
#include "items/relics/HookRelics.h"
#include "items/relics/RelicObjects.h"
#include "items/relics/StatRelics.h"
#include "items/relics/TimedRelics.h"
#include "platform/Templates.h"

namespace Vostrel {

namespace {

// One type list drives both registration and names, so the two cannot drift apart. A listed class
// needs a kTemplateName and a default constructor.
template <class... Relics>
struct Catalogue {
    static void Register(TemplateRegistry& templates) { (Add<Relics>(templates), ...); }
    static std::vector<std::string_view> Names() { return {Relics::kTemplateName...}; }

private:
    template <class T>
    static void Add(TemplateRegistry& templates) {
        // A name already present keeps its template, so registering again is harmless to earlier
        // entries.
        if (!templates.Has(T::kTemplateName)) {
            templates.Register(T::kTemplateName, [] { return std::make_unique<T>(); });
        }
    }
};

using AllRelics =
    Catalogue<Sider, Penerater, GiantHunter, GoldTrinket, SilverTinket, DevilWing, MagicStick,
              Necromicon, GoldenArmor, IronHelmet, WizardHat, Torch, GoldJewel, YellowMushroom,
              Pearl, AmmoniteFossil, Hammer, HeartBag, BurningAx, Ammo, Scope, CoralReefFossil,
              FishFossil, Icosahedron, ShieldMaster, BlueMushroom, DarkMushroom, WhiteMushroom,
              Cherry, Harp, Clover, BarrierMaster, FossilizedHelix, ArrowMaster, LaserMaster>;
using RelicPieces = Catalogue<Relic_Arrow, Relic_Laser, ShieldParent>;

}  // namespace

void RegisterRelicTemplates(TemplateRegistry& templates) {
    AllRelics::Register(templates);
    RelicPieces::Register(templates);
}

const std::vector<std::string_view>& RelicTemplateNames() {
    // Built on the first call and kept for the program's life, so callers may hold the reference.
    static const std::vector<std::string_view> names = AllRelics::Names();
    return names;
}

}  // namespace Vostrel
