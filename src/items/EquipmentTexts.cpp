/*
 * Builds the description of an owned item line by line from the localization keys of its design.
 * The number in it comes from the balance through MainValue, so the text and other users of that
 * value agree.
 */
#include "items/EquipmentTexts.h"

#include <cstdint>

#include "framework/LocalizingManagement.h"
#include "items/EquipmentScriptableObj.h"
#include "progress/GCP_Equipment.h"

namespace Vostrel {

int EquipmentTexts::MainValue(int type, int equipindex, int rare, int level) {
    return GCP_Equipment::GetMainValue(type, equipindex, rare, level);
}

std::string EquipmentTexts::GetEquipmentStatTex(const EquipmentScriptableObj& scriptable, int type,
                                                int equipindex, int rare, int level,
                                                bool canUpgrade) {
    std::string text;
    if (scriptable.StatIntroduce != "None") {
        text += LocalizingManagement::GetLocalizingTex(scriptable.StatIntroduce) + "\n";
    }
    // Only the first normal option is formatted with the main value; later ones are plain text. A
    // design without normal options shows no number.
    bool first = true;
    for (const std::string& key : scriptable.NormalOption) {
        if (first) {
            const int value = MainValue(type, equipindex, rare, level);
            text += LocalizingManagement::GetLocalizingTex(key, Util::FormatArg(value));
            if (canUpgrade) {
                // Both values are held to the balance's cap, so the difference cannot overflow.
                const std::int64_t gain =
                    static_cast<std::int64_t>(MainValue(type, equipindex, rare, level + 1)) - value;
                text += "<color=green>(+" + std::to_string(gain) + ")</color>";
            }
            first = false;
        } else {
            text += LocalizingManagement::GetLocalizingTex(key);
        }
        text += "\n";
    }
    if (rare > 1 && scriptable.RareOption != "Null") {
        text += LocalizingManagement::GetLocalizingTex(scriptable.RareOption) + "\n";
    }
    if (rare > 2 && scriptable.EpicOption != "Null") {
        text += LocalizingManagement::GetLocalizingTex(scriptable.EpicOption) + "\n";
    }
    return text;
}

}  // namespace Vostrel
