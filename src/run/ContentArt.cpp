/*
 * Collects the picture and effect keys that loaded content and registered templates name, each
 * with a phrase saying who names it, and checks them against what can be drawn or built.
 * ArtNamedByGame walks the content records first and then appends the template entries, which come
 * from a list kept between calls. CheckNamedArtExists goes through that result and stops at the
 * first missing key, so the order of the walk decides which of several mistakes is told.
 */
#include "run/ContentArt.h"

#include "board/BoardContent.h"
#include "board/CubeData.h"
#include "combat/enemies/CombatKinds.h"
#include "items/EquipmentScriptableObj.h"
#include "items/RelicScriptableObject.h"
#include "platform/Templates.h"
#include "run/GameContent.h"

namespace Vostrel {

namespace {

// An empty key means no picture is named, so it is dropped here and the existence check does not
// see it.
void AddSprite(std::vector<NamedArt>& out, const std::string& key, std::string namedBy) {
    if (!key.empty()) {
        out.push_back({NamedArt::Kind::Sprite, key, std::move(namedBy)});
    }
}

// What the code's own objects show: each template, built detached (no handler runs). The
// templates do not change with the content, so a load that is run again (the content fuzz
// target runs it for every input) builds them once per registry revision.
const std::vector<NamedArt>& ArtOfTemplates(const TemplateRegistry& templates) {
    static std::uint64_t builtFor = 0;
    static std::vector<NamedArt> art;
    if (builtFor == templates.Revision()) {
        return art;
    }
    art.clear();
    for (const std::string& name : templates.Names()) {
        const std::unique_ptr<GameObject> built = templates.Create(name);
        if (built == nullptr) {
            continue;
        }
        // A fresh list for each template, so a key is credited to the template that shows it and
        // not to the ones built after it.
        std::vector<std::string> keys;
        CollectArt(*built, keys);
        for (const std::string& key : keys) {
            AddSprite(art, key, "template \"" + name + "\"");
        }
    }
    // Set only once the list is complete: if building a template throws, the old revision stays
    // and the next call builds the list again.
    builtFor = templates.Revision();
    return art;
}

}  // namespace

std::vector<NamedArt> ArtNamedByGame(const GameContent& content,
                                     const TemplateRegistry& templates) {
    std::vector<NamedArt> out;
    if (content.Board != nullptr) {
        for (const CubeScriptableObj& cube : content.Board->Cubes) {
            const std::string who = "cube kind \"" + cube.objectslug + "\"";
            AddSprite(out, cube.SpriteKey, who);
            CombatArtNames(cube, out);
            // The portals name the effect shown where the character lands.
            if (cube.Params.Has("PortalEffectFunction")) {
                // Pushed directly because AddSprite makes only Sprite entries. The Effect kind
                // sends the name to the template registry instead of the sheets.
                out.push_back({NamedArt::Kind::Effect,
                               cube.Params.GetString("PortalEffectFunction"),
                               who + ", PortalEffectFunction"});
            }
        }
        AddSprite(out, content.Board->Tutorial.Sprite, "the tutorial dungeon");
        for (const DungeonScriptableObj& dungeon : content.Board->Dungeons) {
            AddSprite(out, dungeon.Sprite, "dungeon \"" + dungeon.DungeonName + "\"");
        }
    }
    for (const auto& relic : content.Items.Relics) {
        AddSprite(out, relic->Sprite, "relic \"" + relic->Id + "\"");
    }
    for (const auto& design : content.Items.Equipment) {
        // The equipment list may hold empty slots, which name nothing.
        if (design == nullptr) {
            continue;
        }
        for (const std::string& sprite : design->_Sprite) {
            AddSprite(out, sprite, "equipment design \"" + design->Name + "\"");
        }
    }
    for (const StatScriptableObject& stat : content.Stats.Records) {
        AddSprite(out, stat.Sprite, "stat \"" + stat.Name + "\"");
    }
    for (const CostumeScriptableObject& costume : content.Costumes.Costumes) {
        AddSprite(out, costume.Sprite, "costume \"" + costume.Name + "\"");
    }
    const std::vector<NamedArt>& shown = ArtOfTemplates(templates);
    // Copied, since the list behind `shown` is shared by later calls.
    out.insert(out.end(), shown.begin(), shown.end());
    return out;
}

std::string CheckNamedArtExists(const GameContent& content, const TemplateRegistry& templates,
                                const std::function<bool(std::string_view)>& hasSprite) {
    for (const NamedArt& art : ArtNamedByGame(content, templates)) {
        // A relic with Id "a" and Sprite "b" that no sheet draws gives: content: relic "a" names
        // the picture "b", and so on.
        if (art.kind == NamedArt::Kind::Sprite && !hasSprite(art.key)) {
            return "content: " + art.namedBy + " names the picture \"" + art.key +
                   "\", which no sheet under content/sprites draws";
        }
        if (art.kind == NamedArt::Kind::Effect && !templates.Has(art.key)) {
            return "content: " + art.namedBy + " names the effect \"" + art.key +
                   "\", which no template of the game builds";
        }
    }
    return {};
}

}  // namespace Vostrel
