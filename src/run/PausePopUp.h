#pragma once

#include <string>
#include <vector>

#include "framework/PopUp.h"

namespace Vostrel {

class LocalizationText;
class RelicUI;
struct RelicScriptableObject;

// The relic detail opened from the pause pop-up.
class RelicSelectPopUp : public PopUp {
public:
    RelicSelectPopUp();

    UINode* RelicImg = nullptr;
    LocalizationText* NameTex = nullptr;
    LocalizationText* IntroduceTex = nullptr;
    UINode* LvTex = nullptr;

    void Set(const RelicScriptableObject* relic, int Lv);
    void Button_Back();
    bool OnBackKey() override;
};

// The pause: the relics collected so far, the sound switch, and the ways out of the run (each
// behind a confirmation). The run is paused while it is open.
class PausePopUp : public PopUp {
public:
    PausePopUp();

    std::vector<RelicUI*> RelicUILists;
    UINode* RelicCollectParent = nullptr;
    UINode* VolumeImg = nullptr;
    std::string Volume_OnSprite = "icon_volume_on";
    std::string Volume_OffSprite = "icon_volume_off";
    RelicSelectPopUp* _RelicSelectPopUp = nullptr;

    void Button_SelectRelic(const RelicScriptableObject* relic, int lv);
    void Button_GotoMainMenu();
    void Button_Restart();
    void ToggleMusic();
    void UnPause();
    void SetVolume();
    RelicUI* NewRelicUI();

    // Back resumes the run, as the resume button does.
    bool OnBackKey() override;

protected:
    void BeforeSet() override;
    void BeforeUnSet() override;
};

}  // namespace Vostrel
