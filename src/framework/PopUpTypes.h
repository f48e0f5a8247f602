#pragma once

namespace Vostrel {

// The run scene's pop-ups. The first member cannot be spelled NULL in C++ (a macro of the
// standard library), hence the trailing underscore.
enum class GAMEPOPUPTYPE : int {
    NULL_ = 0,
    PAUSE = 1,
    GOORSTOP = 2,
    ASKGOTOMENU = 3,
    ASKRESTART = 4,
    RELICSELECT = 5,
    LEVELUP = 6,
    ASKONEMORELIFE = 7,
    GAMEOVER_GETDOUBLEGOLDADS = 8,
    GAMEOVER = 9,
    GAMEOVER_LEVELUPREWARD = 10,
    GAMEOVER_UNLOCKRELIC = 11,
};

// The menu scene's pop-ups. Values 20 and 21 are not used.
enum class MAINPOPUPTYPE : int {
    NULL_ = 0,
    EXIT = 1,
    GETTIMEREWARD = 2,
    NEXTLEVELREWARD = 3,
    CLOUD = 4,
    GAMEITME = 5,
    STATISTICS = 6,
    STATISTICS_PLAYERSTAT = 7,
    STATISTICS_RUNHISTORY = 8,
    ACHIEVEMENTREWARD = 9,
    COSTUME = 10,
    GETCOSTUME = 11,
    SELECTEQUIPMENT = 12,
    EQUIPMENTSELECTCHANGE = 13,
    MERGEEQUIPMENT = 14,
    MERGEEQUIPMENTFINISH = 15,
    STATRANDOMUPGRADE = 16,
    STATUPGRADEFINISH = 17,
    GOLDNOTENOUGH = 18,
    OPENCHEST = 19,
    ASKBUYGOLD = 22,
    REWARD = 23,
    SETTING_LANGUAGESELECT = 24,
    SETTING_SCREENSELECT = 25,
    SETTING_CONTROLSELECT = 26,
    SETTING_CREDIT = 27,
    SETTING_PATCHNOTE = 28,
    ASKHOWMANYLIKEGAME = 29,
    ASKRATE = 30,
    THANKYOUTORATE = 31,
};

}  // namespace Vostrel
