/*
 * Turns the saved loadout into live objects under one parent. For each slot, Create goes from the
 * saved index to an owned item, from its kind and design index to a design, and from the design's
 * template name to a new object. FirstSet then checks that the object suits the slot before
 * storing it, so the parent, designs and saved data must be assigned beforehand.
 */
#include "items/PlayerEquipment.h"

#include <memory>
#include <string>
#include <type_traits>

#include "items/Equipment.h"
#include "items/Fist.h"
#include "items/ItemContent.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "progress/GameData.h"

namespace Vostrel {

// Returns null for an empty or unusable slot. Both rare and lv are written once an owned record is
// found, even if no object can then be made.
Equipment* PlayerEquipment::Create(int slot, int& rare, int& lv) {
    if (_EquipmentParentTr == nullptr) {
        return nullptr;
    }
    const int index = _BasicData != nullptr ? _BasicData->NowEquipmentArray[slot] : -1;
    if (index < 0 || _BasicData == nullptr ||
        static_cast<std::size_t>(index) >= _BasicData->EquipmentDataList.size()) {
        if (index >= 0) {
            Log::Error("Loadout slot " + std::to_string(slot) + " names no owned item");
        }
        return nullptr;
    }
    const EquipmentData& record = _BasicData->EquipmentDataList[static_cast<std::size_t>(index)];
    rare = record._rare;
    lv = record._Level;
    const EquipmentScriptableObj* design =
        _Designs != nullptr ? _Designs->GetEquipment(static_cast<EQUIPMENTTYPE>(record._type),
                                                     record._equipmentindex)
                            : nullptr;
    std::unique_ptr<GameObject> built;
    if (design != nullptr && TemplateRegistry::Main().Has(design->_ResourceConnect)) {
        built = TemplateRegistry::Main().Create(design->_ResourceConnect);
    }
    if (!dynamic_cast<Equipment*>(built.get())) {
        // The content check lets no such design through; without designs (a bare test run)
        // the slot stays empty and the weapon slot takes the bare hand.
        Log::Error("Loadout slot " + std::to_string(slot) + ": no live item for \"" +
                   (design != nullptr ? design->_ResourceConnect : std::string("?")) + "\"");
        return nullptr;
    }
    // Taken before the move below, because built is empty once the parent has adopted the object.
    auto* item = static_cast<Equipment*>(built.get());
    _EquipmentParentTr->AdoptChild(std::move(built));
    item->SetActive(true);
    return item;
}

void PlayerEquipment::FirstSet() {
    int rare = 0;
    int lv = 0;
    Equipment* weapon = Create(0, rare, lv);
    if (dynamic_cast<Weapon*>(weapon) == nullptr) {
        if (weapon != nullptr) {
            Destroy(weapon);
        }
        // A rejected item has already filled these in, and the bare hand must not inherit its
        // rarity and level.
        rare = 0;
        lv = 0;
        weapon = _EquipmentParentTr != nullptr ? TemplateRegistry::Main().Instantiate<Weapon>(
                                                     _Weapon_Fist, *_EquipmentParentTr)
                                               : nullptr;
        // Builds the bare hand directly when the registry yields no weapon for _Weapon_Fist.
        if (weapon == nullptr && _EquipmentParentTr != nullptr) {
            weapon = &_EquipmentParentTr->AddChild<Fist>();
        }
    }
    _Weapon = static_cast<Weapon*>(weapon);
    if (_Weapon != nullptr) {
        _Weapon->SetActive(true);
        _Weapon->Set(rare, lv);
    }

    auto fill = [&](int slot, auto*& field) {
        using T = std::remove_reference_t<decltype(*field)>;
        int r = 0;
        int l = 0;
        Equipment* item = Create(slot, r, l);
        if (item == nullptr) {
            return;
        }
        // T comes from the field passed in, so an item in slot 1 that is not a Shield fails this
        // cast and _Shield stays as it was.
        T* typed = dynamic_cast<T*>(item);
        if (typed == nullptr) {
            Log::Error("Loadout slot " + std::to_string(slot) + " holds an item of another kind");
            Destroy(item);
            return;
        }
        field = typed;
        typed->Set(r, l);
    };
    fill(1, _Shield);
    fill(2, _FirstAccessory);
    fill(3, _SecondAccessory);
    fill(4, _FirstMarble);
    fill(5, _SecondMarble);
}

}  // namespace Vostrel
