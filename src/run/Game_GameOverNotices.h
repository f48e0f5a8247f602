#pragma once

#include <string>
#include <vector>

#include "framework/PopUp.h"
#include "platform/Audio.h"
#include "platform/Event.h"

namespace Vostrel {

class LocalizationText;
struct RelicScriptableObject;

// The account level-up notice over the result: the levels gained and the Dia already paid for
// them.
class Game_GameOverLevelUpRewardPopUp : public PopUp {
public:
    static constexpr const char* LevelUpKey = "LevelUp";
    static constexpr const char* TapToCloseKey = "TapToClose";

    Game_GameOverLevelUpRewardPopUp();

    LocalizationText* LvUpTex = nullptr;
    UINode* DiaTex = nullptr;
    std::string LevelUpClip{AudioClips::LevelUp};
    // Raised with each sound the notice plays.
    Event<const std::string&> OnPlaySfx;

    void Set(int BeforeLv, int LaterLv);
    void Button_TapToClose();
};

// One relic of a newly unlocked set: its picture and name.
class UnlockRelicElement : public UINode {
public:
    UnlockRelicElement();

    UINode* RelicImg = nullptr;
    LocalizationText* NameTex = nullptr;

    void Set(const RelicScriptableObject& relic);
};

// The notice of the relics that this run unlocked.
class Game_GameOverUnlockRelicPopUp : public PopUp {
public:
    static constexpr const char* TitleKey = "RunEnd_RelicUnlocked";
    static constexpr const char* TapToCloseKey = "TapToClose";

    Game_GameOverUnlockRelicPopUp();

    UINode* RelicParent = nullptr;
    std::vector<UnlockRelicElement*> Elements;
    std::string UnlockRelicAudioClip{AudioClips::Unlock};
    Event<const std::string&> OnPlaySfx;

    // Shows these relics (an earlier list is replaced).
    void Set(const std::vector<const RelicScriptableObject*>& relics);
    void Button_TapToClose();
};

}  // namespace Vostrel
