#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"
#include "platform/SaveLibrary.h"
#include "progress/GameData.h"
#include "progress/GameReward.h"

namespace Vostrel {

class ISaveLibrary;
class IPreferences;

// The only writer of the saved game. Holds the whole save and the working tables, and every
// change to progress goes through one of its operations, which changes the record and saves it
// at once. One per process: the first one constructed becomes Instance() and loads; a later one
// stays idle (it neither loads nor writes) until it is destroyed, so a stray copy can never
// write an empty record over the player's.
//
// A record that could not be read is never written over. Its place is taken by a new record so
// the game can go on, but writes of that record are held back until the player has been told
// (TakeLoadNotice) and a new record is deliberately started (StartNewRecords) or a cloud copy
// is loaded (SetGameData).
class GameDataManager {
public:
    static constexpr const char* NEWKEY = "New";
    static constexpr const char* BAISCDATAKEY = "BasicData";
    static constexpr const char* STATISTICSDATAKEY = "StatisticsData";
    // Where the text of a record that this build could not read is kept before a new record
    // is written in its place.
    static constexpr const char* UNREADABLEBASICDATAKEY = "BasicData_Unreadable";
    static constexpr const char* UNREADABLESTATISTICSDATAKEY = "StatisticsData_Unreadable";

    // Preference: which records failed to load and are still held back (1 basic, 2
    // statistics). The save library moves a damaged file aside, so on the next start the record
    // looks merely missing; this keeps that start from quietly beginning a new game.
    static constexpr const char* UNREADABLEKEY = "SaveDataHeldBack";

    // Message-line keys about loading.
    static constexpr const char* SaveDataRecoveredKey = "SaveDataRecovered";
    static constexpr const char* SaveDataUnreadableKey = "SaveDataUnreadable";
    static constexpr const char* SaveDataNewerKey = "SaveDataNewer";

    // Uses the save library and preferences registered in Services.
    GameDataManager();
    GameDataManager(ISaveLibrary& saves, IPreferences& preferences);
    ~GameDataManager();
    GameDataManager(const GameDataManager&) = delete;
    GameDataManager& operator=(const GameDataManager&) = delete;

    // The process-wide instance, or null before one exists.
    static GameDataManager* Instance();
    bool IsInstance() const { return Instance() == this; }

    Vostrel::GameData GameData;
    Vostrel::GameDataHelper GameDataHelper;

    Event<> onGoldDataChanged;
    Event<> onDiaDataChanged;
    Event<> onGetEquipment;
    Event<> onEquipmentUpgrade;

    // --- Loading and its outcome ------------------------------------------------------------
    // The message-line key the player must be shown about loading ("SaveDataUnreadable" or
    // "SaveDataRecovered"), once; empty when there is nothing to tell. Taking it counts as
    // having told the player.
    std::string TakeLoadNotice();
    // A record failed to load and its writes are held back.
    bool HasUnreadableRecord() const { return basic_.held || statistics_.held; }
    // One of the held records was written by a newer version of the game (not damaged).
    bool HeldRecordIsNewer() const {
        return (basic_.held && basic_.newer) || (statistics_.held && statistics_.newer);
    }
    // The player chose to start over in place of the records that failed to load: their text
    // (when this build read it but could not understand it) is kept under the _Unreadable keys,
    // then the current state is written and saving resumes. Refused until the player has been
    // told. True when nothing is held back afterwards.
    bool StartNewRecords();

    // --- Saving -------------------------------------------------------------------------------
    // Refreshes the stored tables from the working ones and writes the record. False when the
    // write failed or is held back.
    bool SaveBasicData();
    bool SaveStatisticsData();

    // --- Operations (each saves the basic data unless told) -----------------------------------
    // new = value + amount (add) or - amount; above 999999999 -> 999999999; below 0 -> refused,
    // nothing changes and nothing is saved. A negative amount is refused the same way.
    bool GoldChange(int amount, bool add);
    bool DiaChange(int amount, bool add);
    bool NormalChestKeyChange(int amount, bool add);
    bool RareChestKeyChange(int amount, bool add);
    bool FreeRevivalChange(int amount, bool add);

    // Adds account experience and raises the level as often as it pays; returns the levels
    // gained.
    int LevelExpUp(int exp);
    // Level + 1 without saving; refused at 99999.
    bool LevelUp();

    void GetGameItem(GAMEITEME item, int count);
    // Takes one item; refused (false, no save) when none is owned.
    bool UseItem(GAMEITEME item);
    void GameItemToggle(GAMEITEME item);
    void GetAchieveReward(AchievementRewardE index);
    // Records the claim of achievement `index` and grants its reward with the same save, so the
    // reward is never on disk without the claim (nor the other way round). Refused (false,
    // nothing changes) for an index outside the saved table or an achievement already claimed.
    bool ClaimAchievementReward(AchievementRewardE index, const GameReward& reward);
    // Adds a costume of the catalogue to the owned ones; refused (false, no save) for a number
    // outside the catalogue or one already owned.
    bool GetCostume(int index);
    // Wears an owned costume; refused (false, no save) for one not owned.
    bool SelectCostume(int index);
    bool OwnsCostume(int index) const;
    // The costumes of the catalogue not owned yet, in increasing order.
    std::vector<int> CostumesNotOwned() const;
    // The number of costumes in the catalogue (0 until the content says: no bound yet).
    int CostumeCount() const { return costumeCount_; }
    // Bounds the record by the catalogue of `count` costumes: owned numbers outside it and
    // repeats are dropped, costume 0 stays owned and the worn one must be owned (else 0). Only
    // the working record changes; the next save writes it. Returns one line per repair.
    std::vector<std::string> SetCostumeCount(int count);

    void GetEquipment(EquipmentData data);
    void Equip(int slot, int index);
    void UnEquip(int index);
    // `selected` are the list indexes of the three items consumed; `refund` (the upgrades paid
    // on the consumed items, granted as a reward) goes in with the same save, so a merge is
    // never on disk without its refund or the other way round. False (nothing changes) unless
    // the three name different owned items. Saves both records.
    bool MergeEquipment(std::array<int, 3> selected, EquipmentData result,
                        const GameReward& refund = {});
    void EquipmentUpgrade(int index);
    // A paid upgrade of an owned item: every cost (gold, scrolls of its kind) and the rarity's
    // level cap are checked before anything is taken, then gold, scrolls and the level change
    // together with one save. False, with nothing changed, when any of them falls short.
    bool BuyEquipmentUpgrade(int index);
    void GetEquipmentIngredient(EQUIPMENTTYPE kind, int count);
    bool UseEquipmentIngredient(EQUIPMENTTYPE kind, int count);
    void CheckEquipment(int index);
    // Level + 1, also past the stat's authored cap (the random upgrade), but never past
    // GCP_Stat::MaxStatLevel: false (no save) there.
    bool StatUpgrade(STATTYPE stat);
    // A bought level: `price` gold for one level, refused (false, nothing changes) when the
    // price is out of range, the gold falls short or the stat stands at `maxLv` (-1: no cap)
    // or the level bound; otherwise gold and level change together with one save.
    bool BuyStatUpgrade(STATTYPE stat, std::int64_t price, int maxLv);

    void WatchStatRandomUpgrdeAds();
    void WatchNormalChestAds();
    void WatchRareChestAds();
    void WatchDiaAds();
    // The offer's step after one watched advertisement: the cooldown starts, and the level
    // rises once it has seen as many advertisements as it is high (up to the top level).
    static void AdvanceDiaAdsOffer(BasicData& data);
    void ClearFreePackage();
    void GetGift();

    // A run started. Saves both records.
    void UpPlayTimeCount();
    // A rewarded advertisement was watched. Saves both records.
    void UpAdsCount(bool IgnoreOneDayAdsCount);
    // A run was settled at `floor`: counts its floors for the statistics and the free package.
    // Saves both records.
    void UpFloorCount(int floor);
    // Stores the floor as the dungeon's best when higher; saves the statistics only.
    void GameFinished(DUNGEONTYPE dungeon, int floor);
    // Adds a finished run to the run history (the newest RunHistoryData::kKept are kept);
    // `endCause` is the run end's cause by value. Saves the statistics only.
    void RecordRun(DUNGEONTYPE dungeon, int floor, int endCause);
    // Adds a whole reward (gold, Dia, keys, revivals, scrolls, game items, then equipment in
    // list order) and saves once.
    void GetReward(const GameReward& reward);
    // A purchase or a claim in one step: `cost` (gold, Dia, keys, free revivals) is checked
    // whole before anything is taken, then taken, `reward` is added and `record` makes the
    // rest of the change (a claim marked, a cooldown started), with one save. False, with
    // nothing changed, when any part of the cost falls short or is negative; so a reward is
    // never granted without its claim on disk, nor a price kept without its goods.
    bool Exchange(const GameReward& cost, const GameReward& reward,
                  const std::function<void(BasicData&)>& record = {});

    // Replaces the saved game (a cloud copy): brings it into range, completes its tables,
    // rebuilds the working tables and writes both records. The device's first-run flag stays.
    void SetGameData(Vostrel::GameData data);
    // The device's records as they stood before the last cloud copy replaced them.
    static constexpr const char* BEFORECLOUDBASICDATAKEY = "BasicData_BeforeCloudLoad";
    static constexpr const char* BEFORECLOUDSTATISTICSDATAKEY = "StatisticsData_BeforeCloudLoad";
    struct CloudLoadResult {
        bool ok = false;
        bool newer = false;  // the copy was written by a newer version of the game
        std::string error;   // why nothing changed
    };
    // Replaces the saved game with the text of a cloud slot (WriteGameDataJson): the text is
    // read, checked and repaired first, and the device's own records are kept aside under
    // the _BeforeCloudLoad keys; only then is SetGameData called. A copy that fails any step
    // leaves the device's record as it was.
    CloudLoadResult SetGameDataFromCloud(std::string_view slotText);
    // The whole saved game as a cloud slot's text, from the working tables.
    std::string CloudSlotText();
    // Copy the working tables into the stored twins without writing (before a cloud upload).
    void SetGameData_BasicData_ByGameDataHelper();
    void SetGameData_StatisticsData_ByGameDataHelper();
    // Developer reset: "New" back to 0 and both records deleted.
    void InItialize();

private:
    GameDataManager(ISaveLibrary* saves, IPreferences* preferences);

    struct RecordState {
        bool held = false;           // failed to load: not written until deliberately replaced
        bool recovered = false;      // read from a previous copy after damage
        bool newer = false;          // held because a newer version of the game wrote it
        std::string unreadableText;  // its text, when the library read it but we could not
    };

    // Loading, run once by the instance.
    void Get();
    // Returns the text it read (empty for a missing or unreadable record).
    std::string LoadBasic();
    void LoadStatistics();
    void OwnStartingCostume();
    std::vector<std::string> FitCostumes(BasicData& data) const;
    // Marks a record the library could not read (damaged, or newer) as held back.
    void HoldUnreadable(const char* name, const SaveLoadResult& loaded, RecordState& state);
    bool Write(const char* key, const std::string& text);
    // Keeps the unreadable text aside and lets the record be written again.
    bool ReleaseHeld(const char* asideKey, RecordState& state);
    void FinishFirstRun();
    void StoreHeldFlags();

    // The changes behind the operations, without the save, so a reward is saved once.
    bool ApplyCount(int& value, int amount, bool add, const Event<>* changed);
    void ApplyGameItem(GAMEITEME item, int count);
    void ApplyIngredient(EQUIPMENTTYPE kind, int count);
    void ApplyEquipment(EquipmentData data);
    void ApplyReward(const GameReward& reward);
    bool ValidEquipmentIndex(int index, const char* operation) const;
    // One level more of `stat` in the working table, unless unknown or at the level bound.
    bool RaiseStat(STATTYPE stat, const char* operation);

    ISaveLibrary* saves_ = nullptr;
    IPreferences* preferences_ = nullptr;
    bool idle_ = false;             // not the instance, or no services: never loads or writes
    bool firstRunPending_ = false;  // "New" still to be set once the basic record is written
    RecordState basic_;
    RecordState statistics_;
    std::string loadNotice_;
    bool noticeTaken_ = false;
    bool heldWarningLogged_ = false;
    int heldFlags_ = 0;  // UNREADABLEKEY as it was read at load
    int costumeCount_ = 0;
};

}  // namespace Vostrel
