/*
 * Builds a relic badge from two child nodes and fills it from the relic handed to Set, with
 * LevelText choosing the caption.
 */
#include "items/RelicUI.h"

#include "items/RelicScriptableObject.h"
#include "platform/TextFormat.h"

namespace Vostrel {

RelicUI::RelicUI(std::string name) : UINode(std::move(name), RectTransform::Fixed({160, 160})) {
    _MainImg = &AddNode("MainImg", RectTransform::Stretch(8.0f));
    _MainImg->AddImage().RaycastTarget = false;
    _LvTex = &AddNode("LvTex", RectTransform::Fixed({160, 44}, {0, -58}));
    Text& text = _LvTex->AddText();
    text.FontSize = 32.0f;
}

std::string RelicUI::LevelText(const RelicScriptableObject& relic, int Lv) {
    // A relic without a cap shows its number however high; with MaxLv 5, Lv 4 gives "Lv.4" while 5
    // and above give "Lv.Max".
    if (relic.HasCap() && Lv >= relic.MaxLv) {
        return "Lv.Max";
    }
    return Util::Format("Lv.{0}", Lv);
}

void RelicUI::Set(const RelicScriptableObject* relic, int Lv) {
    _RelicSc = relic;
    if (relic == nullptr) {
        return;
    }
    _MainImg->GetImage()->Sprite = relic->Sprite;
    _LvTex->GetText()->Value = LevelText(*relic, Lv);
}

}  // namespace Vostrel
