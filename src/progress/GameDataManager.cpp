/*
 * Owns the player's saved progress: loads the two records, applies every change to them in memory
 * and writes them back. Currencies, lists and timers are changed in GameData, while the per-enum
 * tables are changed in GameDataHelper and copied into GameData before writing. The Apply
 * functions change memory without saving, so that the public operations can combine several
 * changes into one write. A record that could not be read is held: saving it is refused until its
 * text, where there is any, has been put aside. The first instance registers itself as the
 * process-wide one, and a later copy stays idle.
 */
#include "progress/GameDataManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/SaveLibrary.h"
#include "platform/Services.h"
#include "progress/GCP_Equipment.h"
#include "progress/GCP_Shop.h"
#include "progress/GCP_Stat.h"
#include "progress/GameConstProperty.h"
#include "progress/SaveRecordJson.h"

namespace Vostrel {

namespace {

// Points at the registered manager without owning it. The constructor sets it and that same
// object's destructor clears it.
GameDataManager* g_instance = nullptr;

// The gold cap also serves diamonds, keys, free revivals, items and scrolls.
constexpr int kMaxCount = GameConstProperty::MaxGold;

// Counters only grow; at the top of int they stay there instead of wrapping negative.
void Grow(int& value, int by = 1) {
    // The sum is formed in 64 bits, since adding two ints near the limit would overflow before the
    // clamp could act.
    const std::int64_t next = static_cast<std::int64_t>(value) + by;
    value = static_cast<int>(std::clamp<std::int64_t>(next, INT_MIN, INT_MAX));
}

// Item and scroll counts: the currency cap above, never below 0.
void AddHeld(int& value, int by) {
    // Taking more than is held ends at 0: 5 with a change of -8 gives 0. Spending that must be
    // refused instead goes through UseItem or UseEquipmentIngredient.
    const std::int64_t next = static_cast<std::int64_t>(value) + by;
    value = static_cast<int>(std::clamp<std::int64_t>(next, 0, kMaxCount));
}

void LogRepairs(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        Log::Warning("Save repair: " + line);
    }
}

}  // namespace

GameDataManager::GameDataManager()
    : GameDataManager(Services::Get().saves, Services::Get().preferences) {}

GameDataManager::GameDataManager(ISaveLibrary& saves, IPreferences& preferences)
    : GameDataManager(&saves, &preferences) {}

GameDataManager::GameDataManager(ISaveLibrary* saves, IPreferences* preferences)
    : saves_(saves), preferences_(preferences) {
    // The early return comes before g_instance is touched, so the first manager stays registered.
    // This copy loads nothing and its tables stay empty.
    if (g_instance != nullptr) {
        Log::Warning("GameDataManager: an instance already exists; this copy stays idle");
        idle_ = true;
        return;
    }
    g_instance = this;
    // The object is registered already, so the game can still reach it through Instance(). It runs
    // on default data in memory with complete tables, and its save functions return false.
    if (saves_ == nullptr || preferences_ == nullptr) {
        Log::Error("GameDataManager: no save library or preferences; progress is not saved");
        idle_ = true;
        CompleteTables(GameData._BasicData);
        CompleteTables(GameData._StatisticsData);
        CopyTablesToHelper(GameData._BasicData, GameDataHelper._BasicData);
        CopyTablesToHelper(GameData._StatisticsData, GameDataHelper._StatisticsData);
        return;
    }
    Get();
}

GameDataManager::~GameDataManager() {
    // An idle copy that is destroyed must not unregister the manager still in use.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

GameDataManager* GameDataManager::Instance() {
    return g_instance;
}

// ---------------------------------------------------------------------------------------------
// Loading

std::string GameDataManager::LoadBasic() {
    // The function returns the text it read so that Get can tell whether the record on disk is
    // still exact. Each path that starts from a fresh record returns an empty string instead.
    const SaveLoadResult loaded = saves_->Load(BAISCDATAKEY);
    BasicData& data = GameData._BasicData;
    switch (loaded.status) {
        case SaveLoadStatus::Missing:
            // Bit 1 is the mark StoreHeldFlags left at an earlier start. A file that has vanished
            // since then does not count as a fresh install, so the hold goes on.
            if ((heldFlags_ & 1) != 0) {
                Log::Error(
                    "GameDataManager: BasicData could not be read at an earlier start; "
                    "it stays held back until a new record is started");
                basic_.held = true;
            }
            data = BasicData{};
            OwnStartingCostume();
            return {};
        case SaveLoadStatus::Unreadable:
            HoldUnreadable("BasicData", loaded, basic_);
            data = BasicData{};
            OwnStartingCostume();
            return {};
        case SaveLoadStatus::RecoveredFromPrevious:
        case SaveLoadStatus::Loaded:
            break;
    }
    // The text arrived but may still fail to parse. In that case it is kept in unreadableText for
    // ReleaseHeld to put aside, and data is reset so that nothing from the failed read remains in
    // it.
    const RecordReadResult read = ReadBasicDataJson(loaded.body, data);
    if (!read.ok) {
        Log::Error("GameDataManager: BasicData could not be read: " + read.error);
        basic_.held = true;
        basic_.unreadableText = loaded.body;
        data = BasicData{};
        OwnStartingCostume();
        return {};
    }
    // Set only after the parse succeeded. The flag makes Get write the record again even if its
    // text would be unchanged.
    if (loaded.status == SaveLoadStatus::RecoveredFromPrevious) {
        Log::Warning("GameDataManager: BasicData was damaged; a previous copy was read: " +
                     loaded.detail);
        basic_.recovered = true;
    }
    LogRepairs(read.repairs);
    return loaded.body;
}

// Follows the same steps as LoadBasic with bit 2 of the held flags, but there is no costume to
// grant and no text to return. Repairs made here stay in memory until the next statistics save,
// unless the record was recovered from a previous copy.
void GameDataManager::LoadStatistics() {
    const SaveLoadResult loaded = saves_->Load(STATISTICSDATAKEY);
    StatisticsData& data = GameData._StatisticsData;
    switch (loaded.status) {
        case SaveLoadStatus::Missing:
            if ((heldFlags_ & 2) != 0) {
                Log::Error(
                    "GameDataManager: StatisticsData could not be read at an earlier "
                    "start; it stays held back until a new record is started");
                statistics_.held = true;
            }
            data = StatisticsData{};
            return;
        case SaveLoadStatus::Unreadable:
            HoldUnreadable("StatisticsData", loaded, statistics_);
            data = StatisticsData{};
            return;
        case SaveLoadStatus::RecoveredFromPrevious:
        case SaveLoadStatus::Loaded:
            break;
    }
    const RecordReadResult read = ReadStatisticsDataJson(loaded.body, data);
    if (!read.ok) {
        Log::Error("GameDataManager: StatisticsData could not be read: " + read.error);
        statistics_.held = true;
        statistics_.unreadableText = loaded.body;
        data = StatisticsData{};
        return;
    }
    if (loaded.status == SaveLoadStatus::RecoveredFromPrevious) {
        Log::Warning("GameDataManager: StatisticsData was damaged; a previous copy was read: " +
                     loaded.detail);
        statistics_.recovered = true;
    }
    LogRepairs(read.repairs);
}

// Marks the record as held, which blocks its saves. The newer mark decides which notice the player
// gets.
void GameDataManager::HoldUnreadable(const char* name, const SaveLoadResult& loaded,
                                     RecordState& state) {
    state.held = true;
    if (loaded.newerFormat) {
        // Nothing is damaged: the file stays where it is, and should the player start anew
        // it is kept aside whole before anything replaces it.
        Log::Error(
            std::string("GameDataManager: ") + name +
            " was saved by a newer version of the game and is left untouched: " + loaded.detail);
        state.newer = true;
        state.unreadableText = loaded.body;
        return;
    }
    // No text is stored on this path, so a later ReleaseHeld has nothing to put aside and lifts
    // the hold directly.
    Log::Error(std::string("GameDataManager: ") + name +
               " could not be read, nor any previous copy: " + loaded.detail);
}

// A record that starts from nothing owns the starting costume, also when the device's first
// run is long past (the data directory was emptied, or the old record was unreadable).
void GameDataManager::OwnStartingCostume() {
    // An existing list is left as it is and only the worn costume goes back to 0. This makes it
    // harmless to call again from Get after LoadBasic has already done so.
    BasicData& data = GameData._BasicData;
    if (data.CostumeList.empty()) {
        data.CostumeList.push_back(0);
    }
    data.NowCostume = 0;
}

// The order matters: the held flags are read before the loads that test them, and the tables are
// completed before they are copied, so the working tables start with every member. Notices and the
// final save depend on the states the loads leave behind.
void GameDataManager::Get() {
    // An absent key and a stored 0 both mean a first run. InItialize writes 0 to return to that
    // state.
    GameData.New = preferences_->GetInt(NEWKEY, 0) == 0;
    heldFlags_ = preferences_->GetInt(UNREADABLEKEY, 0);

    const std::string basicText = LoadBasic();
    LoadStatistics();

    CompleteTables(GameData._BasicData);
    CompleteTables(GameData._StatisticsData);
    CopyTablesToHelper(GameData._BasicData, GameDataHelper._BasicData);
    CopyTablesToHelper(GameData._StatisticsData, GameDataHelper._StatisticsData);

    if (GameData.New) {
        OwnStartingCostume();
        // "New" becomes 1 only once the first record is on disk: a first run whose save failed
        // is still a first run next time.
        firstRunPending_ = true;
    }

    // Stored before any save, so the next start knows of a held record even if this session ends
    // early.
    StoreHeldFlags();
    // One notice is chosen, the most serious first: a newer format, then an unreadable record,
    // then a recovered one.
    if (HeldRecordIsNewer()) {
        loadNotice_ = SaveDataNewerKey;
    } else if (basic_.held || statistics_.held) {
        loadNotice_ = SaveDataUnreadableKey;
    } else if (basic_.recovered || statistics_.recovered) {
        loadNotice_ = SaveDataRecoveredKey;
    }

    // The one save after loading. Nothing is written when the record on disk already says
    // exactly this; a fresh install, a completed table, a repair, the first-run setup or a
    // recovery from a previous copy (so the record itself is whole again) is written at once.
    if (basic_.recovered || WriteBasicDataJson(GameData._BasicData) != basicText) {
        SaveBasicData();
    } else {
        // The matching record is already on disk, so a pending first run can be closed without a
        // write.
        FinishFirstRun();
    }
    if (statistics_.recovered) {
        SaveStatisticsData();
    }
}

// Hands the notice out once and empties it. Taking it is also what unlocks StartNewRecords, so
// call this when the player is really going to be shown the message.
std::string GameDataManager::TakeLoadNotice() {
    if (loadNotice_.empty()) {
        return {};
    }
    noticeTaken_ = true;
    return std::exchange(loadNotice_, std::string{});
}

// Returns true when no record is held any more, also when none was held to begin with. The two
// records are released separately, so one can start anew while the other stays held and the result
// is false.
bool GameDataManager::StartNewRecords() {
    if (idle_) {
        return false;
    }
    if (!HasUnreadableRecord()) {
        return true;
    }
    if (!noticeTaken_) {
        Log::Warning(
            "GameDataManager: the player has not been told that the saved game could not be "
            "read; the new record is not started");
        return false;
    }
    // The release must come first, because SaveBasicData refuses to write while the record is
    // held.
    if (basic_.held && ReleaseHeld(UNREADABLEBASICDATAKEY, basic_)) {
        SaveBasicData();
    }
    if (statistics_.held && ReleaseHeld(UNREADABLESTATISTICSDATAKEY, statistics_)) {
        SaveStatisticsData();
    }
    return !HasUnreadableRecord();
}

// Lifts the hold, but only once the old text is stored under asideKey. If that write fails the
// record stays held, since the next save would replace the sole text left. An empty text needs no
// write.
bool GameDataManager::ReleaseHeld(const char* asideKey, RecordState& state) {
    if (!state.unreadableText.empty() && !Write(asideKey, state.unreadableText)) {
        Log::Error(std::string("GameDataManager: could not keep the unreadable record under ") +
                   asideKey + "; it is not written over");
        return false;
    }
    state.held = false;
    state.newer = false;
    state.unreadableText.clear();
    // Both records share this flag. Clearing it lets a record that is still held log its warning
    // again.
    heldWarningLogged_ = false;
    StoreHeldFlags();
    return true;
}

// Packs the holds into one number, 1 for the basic record and 2 for the statistics, so 3 means
// both. Preferences are written only when the number changed, and 0 is stored by deleting the key,
// which reads back as 0.
void GameDataManager::StoreHeldFlags() {
    const int flags = (basic_.held ? 1 : 0) | (statistics_.held ? 2 : 0);
    if (flags == heldFlags_) {
        return;
    }
    if (flags == 0) {
        preferences_->DeleteKey(UNREADABLEKEY);
    } else {
        preferences_->SetInt(UNREADABLEKEY, flags);
    }
    preferences_->Flush();
    heldFlags_ = flags;
}

// Called once the basic record is known to be on disk, either just written or found identical.
// GameData.New is left as it is, so the rest of this session still counts as the first run.
void GameDataManager::FinishFirstRun() {
    if (!firstRunPending_ || basic_.held) {
        return;
    }
    preferences_->SetInt(NEWKEY, 1);
    preferences_->Flush();
    firstRunPending_ = false;
}

// ---------------------------------------------------------------------------------------------
// Saving

bool GameDataManager::Write(const char* key, const std::string& text) {
    const SaveWriteResult result = saves_->Save(key, text);
    if (!result.ok) {
        Log::Error(std::string("GameDataManager: writing ") + key + " failed: " + result.error);
    }
    return result.ok;
}

// Returns true only when the record reached the disk. Callers that ignore the result keep their
// change in memory, and it goes out with the next save that succeeds.
bool GameDataManager::SaveBasicData() {
    if (idle_) {
        return false;
    }
    // Done before the held check, so GameData matches the working tables even when nothing may be
    // written.
    CopyHelperToTables(GameDataHelper._BasicData, GameData._BasicData);
    if (basic_.held) {
        // Nearly every operation ends in a save, so without this flag a held record would repeat
        // the warning each time.
        if (!heldWarningLogged_) {
            Log::Warning("GameDataManager: BasicData is not saved until a new record is started");
            heldWarningLogged_ = true;
        }
        return false;
    }
    if (!Write(BAISCDATAKEY, WriteBasicDataJson(GameData._BasicData))) {
        return false;
    }
    FinishFirstRun();
    return true;
}

// Works like SaveBasicData for the other record, but its success does not close the first run.
bool GameDataManager::SaveStatisticsData() {
    if (idle_) {
        return false;
    }
    CopyHelperToTables(GameDataHelper._StatisticsData, GameData._StatisticsData);
    if (statistics_.held) {
        if (!heldWarningLogged_) {
            Log::Warning(
                "GameDataManager: StatisticsData is not saved until a new record is started");
            heldWarningLogged_ = true;
        }
        return false;
    }
    return Write(STATISTICSDATAKEY, WriteStatisticsDataJson(GameData._StatisticsData));
}

// ---------------------------------------------------------------------------------------------
// Currencies and counts

bool GameDataManager::ApplyCount(int& value, int amount, bool add, const Event<>* changed) {
    // A negative amount would turn a spend into income (and a gain into a loss): a price that
    // went wrong must never pay the player.
    if (amount < 0) {
        return false;
    }
    // Formed in 64 bits so that neither a large gain nor a large spend can overflow before the
    // checks below.
    const std::int64_t next =
        static_cast<std::int64_t>(value) + (add ? amount : -static_cast<std::int64_t>(amount));
    // Spending more than is held is refused whole, leaving the value as it was and raising no
    // event.
    if (next < 0) {
        return false;
    }
    // A gain beyond the cap is cut and still counts as success: 999999990 plus 20 gives 999999999.
    // The event follows even for an amount of 0.
    value = static_cast<int>(std::min<std::int64_t>(next, kMaxCount));
    if (changed != nullptr) {
        changed->Raise();
    }
    return true;
}

// Returns whether the amount was accepted, not whether the save succeeded. Listeners run before
// the save, so they see the new amount while the disk still holds the old one.
bool GameDataManager::GoldChange(int amount, bool add) {
    if (!ApplyCount(GameData._BasicData.Gold, amount, add, &onGoldDataChanged)) {
        return false;
    }
    SaveBasicData();
    return true;
}

bool GameDataManager::DiaChange(int amount, bool add) {
    if (!ApplyCount(GameData._BasicData.Dia, amount, add, &onDiaDataChanged)) {
        return false;
    }
    SaveBasicData();
    return true;
}

// Keys and free revivals have no change event, hence the null pointer; otherwise this is the path
// GoldChange takes.
bool GameDataManager::NormalChestKeyChange(int amount, bool add) {
    if (!ApplyCount(GameData._BasicData.NormalChestKeyNumber, amount, add, nullptr)) {
        return false;
    }
    SaveBasicData();
    return true;
}

bool GameDataManager::RareChestKeyChange(int amount, bool add) {
    if (!ApplyCount(GameData._BasicData.RareChestKeyNumber, amount, add, nullptr)) {
        return false;
    }
    SaveBasicData();
    return true;
}

bool GameDataManager::FreeRevivalChange(int amount, bool add) {
    if (!ApplyCount(GameData._BasicData.FreeRevival, amount, add, nullptr)) {
        return false;
    }
    SaveBasicData();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Account level

int GameDataManager::LevelExpUp(int exp) {
    BasicData& data = GameData._BasicData;
    // The gain is added first and then spent level by level. From level 1 with nothing gathered,
    // 500 experience pays 200 and 250, which leaves 50 at level 3 and returns 2.
    Grow(data.LevelUpExp, exp);
    int levels = 0;
    for (;;) {
        // Read anew on each pass, since the need depends on the level just reached.
        const int need = GameConstProperty::Main_LevelUpNeedExp(data.Level);
        if (data.LevelUpExp < need) {
            break;
        }
        // At the cap the experience stays gathered and no level is counted, so the run end
        // never pays diamonds for a level that was refused.
        if (!LevelUp()) {
            break;
        }
        data.LevelUpExp -= need;
        ++levels;
    }
    SaveBasicData();
    return levels;
}

// Raises the level in memory only. LevelExpUp takes the experience off and saves.
bool GameDataManager::LevelUp() {
    if (GameData._BasicData.Level >= GameConstProperty::MaxLv) {
        return false;
    }
    ++GameData._BasicData.Level;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Game items, achievements, costumes

void GameDataManager::ApplyGameItem(GAMEITEME item, int count) {
    // Checked before the table is touched, because operator[] would add an entry for an unknown
    // value and it would then be saved.
    if (!IsEnumMember(item)) {
        Log::Error("GameDataManager.GetGameItem: unknown game item " +
                   std::to_string(static_cast<int>(item)));
        return;
    }
    AddHeld(GameDataHelper._BasicData.GameItemDic[item], count);
}

// The change and the save are separate so that ApplyReward can grant many items and leave the one
// write to its caller.
void GameDataManager::GetGameItem(GAMEITEME item, int count) {
    ApplyGameItem(item, count);
    SaveBasicData();
}

bool GameDataManager::UseItem(GAMEITEME item) {
    if (!IsEnumMember(item)) {
        Log::Error("GameDataManager.UseItem: unknown game item " +
                   std::to_string(static_cast<int>(item)));
        return false;
    }
    // A reference into the working table, so the decrement below is what the next save copies into
    // the record.
    int& owned = GameDataHelper._BasicData.GameItemDic[item];
    if (owned < 1) {
        return false;
    }
    --owned;
    SaveBasicData();
    return true;
}

void GameDataManager::GameItemToggle(GAMEITEME item) {
    if (!IsEnumMember(item)) {
        Log::Error("GameDataManager.GameItemToggle: unknown game item " +
                   std::to_string(static_cast<int>(item)));
        return;
    }
    bool& on = GameDataHelper._BasicData.GameItemUsingDic[item];
    on = !on;
    SaveBasicData();
}

// Only marks the reward as taken and pays nothing. ClaimAchievementReward does both.
void GameDataManager::GetAchieveReward(AchievementRewardE index) {
    if (!IsEnumMember(index)) {
        Log::Error("GameDataManager.GetAchieveReward: unknown achievement " +
                   std::to_string(static_cast<int>(index)));
        return;
    }
    GameDataHelper._BasicData.AchievementRewardCrearedDic[index] = true;
    SaveBasicData();
}

bool GameDataManager::ClaimAchievementReward(AchievementRewardE index, const GameReward& reward) {
    if (!IsEnumMember(index)) {
        Log::Error("GameDataManager.ClaimAchievementReward: unknown achievement " +
                   std::to_string(static_cast<int>(index)));
        return false;
    }
    bool& claimed = GameDataHelper._BasicData.AchievementRewardCrearedDic[index];
    if (claimed) {
        return false;
    }
    // Marked before the payment, because ApplyReward raises events: a listener that claims again
    // finds the mark and gets false. Mark and payment go out in the same save.
    claimed = true;
    ApplyReward(reward);
    SaveBasicData();
    return true;
}

bool GameDataManager::OwnsCostume(int index) const {
    const std::vector<int>& owned = GameData._BasicData.CostumeList;
    return std::find(owned.begin(), owned.end(), index) != owned.end();
}

std::vector<int> GameDataManager::CostumesNotOwned() const {
    std::vector<int> left;
    // Without a catalogue size the count is 0 and the result is empty.
    for (int i = 0; i < costumeCount_; ++i) {
        if (!OwnsCostume(i)) {
            left.push_back(i);
        }
    }
    return left;
}

bool GameDataManager::GetCostume(int index) {
    // A costumeCount_ of 0 means the catalogue size is not known, so the upper bound is left
    // unchecked then.
    if (index < 0 || (costumeCount_ > 0 && index >= costumeCount_) || OwnsCostume(index)) {
        Log::Error("GameDataManager.GetCostume: costume " + std::to_string(index) +
                   " is not in the catalogue or already owned");
        return false;
    }
    GameData._BasicData.CostumeList.push_back(index);
    SaveBasicData();
    return true;
}

bool GameDataManager::SelectCostume(int index) {
    if (!OwnsCostume(index)) {
        Log::Error("GameDataManager.SelectCostume: costume " + std::to_string(index) +
                   " is not owned");
        return false;
    }
    GameData._BasicData.NowCostume = index;
    SaveBasicData();
    return true;
}

std::vector<std::string> GameDataManager::FitCostumes(BasicData& data) const {
    // Works on the record passed in, which need not be the live one, and returns a line for each
    // repair without saving. With a catalogue of 3, the list 2, 5, 2 and costume 5 worn, 5 and the
    // second 2 are dropped, 0 is put in front and 0 is worn.
    std::vector<std::string> repairs;
    // Without a catalogue size nothing can be judged, and an owned costume must not be dropped for
    // that reason.
    if (costumeCount_ <= 0) {
        return repairs;
    }
    std::vector<int> kept;
    for (const int costume : data.CostumeList) {
        if (costume < 0 || costume >= costumeCount_) {
            repairs.push_back("CostumeList: costume " + std::to_string(costume) +
                              " is not in the catalogue of " + std::to_string(costumeCount_) +
                              "; dropped");
        } else if (std::find(kept.begin(), kept.end(), costume) != kept.end()) {
            repairs.push_back("CostumeList: costume " + std::to_string(costume) +
                              " was listed twice; the repeat dropped");
        } else {
            kept.push_back(costume);
        }
    }
    if (std::find(kept.begin(), kept.end(), 0) == kept.end()) {
        repairs.emplace_back("CostumeList: the starting costume 0 was missing; added");
        kept.insert(kept.begin(), 0);
    }
    data.CostumeList = std::move(kept);
    // Tested against the repaired list, so a worn costume that was just dropped is caught as well.
    if (std::find(data.CostumeList.begin(), data.CostumeList.end(), data.NowCostume) ==
        data.CostumeList.end()) {
        repairs.push_back("NowCostume: costume " + std::to_string(data.NowCostume) +
                          " is not owned; wearing 0");
        data.NowCostume = 0;
    }
    return repairs;
}

// Repairs the live record as soon as the size is known. It does not save, so the repairs reach the
// disk with the next basic save.
std::vector<std::string> GameDataManager::SetCostumeCount(int count) {
    costumeCount_ = std::max(count, 0);
    std::vector<std::string> repairs = FitCostumes(GameData._BasicData);
    LogRepairs(repairs);
    return repairs;
}

// ---------------------------------------------------------------------------------------------
// Equipment

bool GameDataManager::ValidEquipmentIndex(int index, const char* operation) const {
    // The sign is tested first, since a negative index would pass into the unsigned comparison as
    // a huge number.
    if (index >= 0 &&
        static_cast<std::size_t>(index) < GameData._BasicData.EquipmentDataList.size()) {
        return true;
    }
    Log::Error(std::string("GameDataManager.") + operation + ": no equipment at index " +
               std::to_string(index));
    return false;
}

void GameDataManager::ApplyEquipment(EquipmentData data) {
    // Equipment levels start at 1, so 0 is taken as not set.
    if (data._Level == 0) {
        data._Level = 1;
    }
    // New items go to the end, so the positions stored in the loadout stay right.
    GameData._BasicData.EquipmentDataList.push_back(data);
    onGetEquipment.Raise();
}

void GameDataManager::GetEquipment(EquipmentData data) {
    ApplyEquipment(data);
    SaveBasicData();
}

void GameDataManager::Equip(int slot, int index) {
    if (slot < 0 || slot >= EquipmentSlotCount) {
        Log::Error("GameDataManager.Equip: no loadout slot " + std::to_string(slot));
        return;
    }
    // -1 is the value of an empty slot and so needs no owned item behind it.
    if (index != -1 && !ValidEquipmentIndex(index, "Equip")) {
        return;
    }
    GameData._BasicData.NowEquipmentArray[static_cast<std::size_t>(slot)] = index;
    SaveBasicData();
}

void GameDataManager::UnEquip(int index) {
    // The index is a position in the equipment list, not a slot number. The first slot that holds
    // it is emptied, and an item that is not worn changes nothing.
    auto& slots = GameData._BasicData.NowEquipmentArray;
    const auto it = std::find(slots.begin(), slots.end(), index);
    if (it != slots.end()) {
        *it = -1;
    }
    SaveBasicData();
}

bool GameDataManager::MergeEquipment(std::array<int, 3> selected, EquipmentData result,
                                     const GameReward& refund) {
    // Sorting puts equal positions side by side, so two comparisons find a repeat, and checking
    // the lowest and highest covers the middle one. The descending erase below also relies on it.
    std::sort(selected.begin(), selected.end());
    if (selected[0] == selected[1] || selected[1] == selected[2] ||
        !ValidEquipmentIndex(selected[0], "MergeEquipment") ||
        !ValidEquipmentIndex(selected[2], "MergeEquipment")) {
        Log::Error("GameDataManager.MergeEquipment: needs three different owned items");
        return false;
    }
    // The refund may itself add equipment. It is appended before the result, so the selected
    // positions stay valid and the result is still the last entry.
    ApplyReward(refund);
    auto& list = GameData._BasicData.EquipmentDataList;
    list.push_back(result);
    // Erased from the highest position down, because each erase shifts the entries behind it and
    // would spoil higher positions still to be used.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        list.erase(list.begin() + *it);
    }
    const int resultIndex = static_cast<int>(list.size()) - 1;

    // The first slot that held a consumed item gets the result; later ones are emptied; every
    // other index moves down past the removed entries below it.
    bool placed = false;
    // With 8 items, 1, 4 and 6 merged and no equipment refunded, the result ends at 5. Slots
    // holding 4, 5 and 6 become 5, 3 and -1: the first consumed one takes the result, 5 loses the
    // two removed entries below it, and the last is emptied.
    for (int& slot : GameData._BasicData.NowEquipmentArray) {
        if (slot < 0) {
            continue;
        }
        if (std::find(selected.begin(), selected.end(), slot) != selected.end()) {
            slot = placed ? -1 : resultIndex;
            placed = true;
            continue;
        }
        slot -= static_cast<int>(
            std::count_if(selected.begin(), selected.end(), [&](int s) { return s < slot; }));
    }
    Grow(GameData._StatisticsData.WholeEquipmentMergeNumber);
    // The merge touches both records, so both are written.
    SaveBasicData();
    SaveStatisticsData();
    return true;
}

bool GameDataManager::BuyEquipmentUpgrade(int index) {
    if (!ValidEquipmentIndex(index, "BuyEquipmentUpgrade")) {
        return false;
    }
    BasicData& data = GameData._BasicData;
    EquipmentData& item = data.EquipmentDataList[static_cast<std::size_t>(index)];
    // The kind is stored as a plain int and is checked before it serves as a table key.
    const auto kind = static_cast<EQUIPMENTTYPE>(item._type);
    if (!IsEnumMember(kind)) {
        return false;
    }
    // Price and scrolls are worked out from the item's present level, not passed in, so an
    // outdated button cannot buy at an old price.
    const int price = GCP_Equipment::GetEquipmentUpgradePrice(item._Level);
    const int scrolls = GCP_Equipment::GetEquipmentUpgradeNeedMaterial(item._Level);
    int& owned = GameDataHelper._BasicData.EquipmentIngredientDic[kind];
    // Every cost is checked before the first is taken: a button that was drawn from an older
    // state can never take the gold and then fail on the scrolls.
    if (item._Level >= GCP_Equipment::GetMaxEquipmentLv(item._rare) || price < 0 || scrolls < 0 ||
        data.Gold < price || owned < scrolls) {
        return false;
    }
    data.Gold -= price;
    owned -= scrolls;
    Grow(item._Level);
    // Raised once gold, scrolls and level have all changed, so a listener never sees a half-paid
    // upgrade.
    onGoldDataChanged.Raise();
    onEquipmentUpgrade.Raise();
    SaveBasicData();
    return true;
}

// Raises the level with no cost and no look at the rarity's level cap. The paid way, which checks
// both, is BuyEquipmentUpgrade.
void GameDataManager::EquipmentUpgrade(int index) {
    if (!ValidEquipmentIndex(index, "EquipmentUpgrade")) {
        return;
    }
    Grow(GameData._BasicData.EquipmentDataList[static_cast<std::size_t>(index)]._Level);
    onEquipmentUpgrade.Raise();
    SaveBasicData();
}

// Changes the working table without saving. A negative count takes scrolls away and stops at 0.
void GameDataManager::ApplyIngredient(EQUIPMENTTYPE kind, int count) {
    if (!IsEnumMember(kind)) {
        Log::Error("GameDataManager.GetEquipmentIngredient: unknown kind " +
                   std::to_string(static_cast<int>(kind)));
        return;
    }
    AddHeld(GameDataHelper._BasicData.EquipmentIngredientDic[kind], count);
}

void GameDataManager::GetEquipmentIngredient(EQUIPMENTTYPE kind, int count) {
    ApplyIngredient(kind, count);
    SaveBasicData();
}

bool GameDataManager::UseEquipmentIngredient(EQUIPMENTTYPE kind, int count) {
    if (!IsEnumMember(kind)) {
        Log::Error("GameDataManager.UseEquipmentIngredient: unknown kind " +
                   std::to_string(static_cast<int>(kind)));
        return false;
    }
    int& owned = GameDataHelper._BasicData.EquipmentIngredientDic[kind];
    const std::int64_t next = static_cast<std::int64_t>(owned) - count;
    // Too few scrolls refuse the whole use, unlike ApplyIngredient, which would stop at 0 and go
    // on.
    if (next < 0) {
        return false;
    }
    owned = static_cast<int>(std::min<std::int64_t>(next, kMaxCount));
    SaveBasicData();
    return true;
}

void GameDataManager::CheckEquipment(int index) {
    if (!ValidEquipmentIndex(index, "CheckEquipment")) {
        return;
    }
    GameData._BasicData.EquipmentDataList[static_cast<std::size_t>(index)].IfNew = false;
    SaveBasicData();
}

// Shared by the free and the bought upgrade. It neither charges nor saves, and operation only
// names the caller in the log.
bool GameDataManager::RaiseStat(STATTYPE stat, const char* operation) {
    if (!IsEnumMember(stat)) {
        Log::Error(std::string("GameDataManager.") + operation + ": unknown stat " +
                   std::to_string(static_cast<int>(stat)));
        return false;
    }
    int& level = GameDataHelper._BasicData.StatUpgradeDic[stat];
    if (level >= GCP_Stat::MaxStatLevel) {
        return false;
    }
    // A negative level counts as 0, so a stat at -3 goes to 1 and not to -2.
    level = std::max(level, 0) + 1;
    return true;
}

bool GameDataManager::StatUpgrade(STATTYPE stat) {
    if (!RaiseStat(stat, "StatUpgrade")) {
        return false;
    }
    SaveBasicData();
    return true;
}

bool GameDataManager::BuyStatUpgrade(STATTYPE stat, std::int64_t price, int maxLv) {
    // The upper bound keeps the price within int, which the narrowing cast further down relies on.
    if (!IsEnumMember(stat) || price < 0 || price > GameConstProperty::MaxPrice) {
        return false;
    }
    BasicData& data = GameData._BasicData;
    // maxLv is the stat's own cap, with -1 for none. MaxStatLevel holds in either case.
    const int level = GameDataHelper._BasicData.StatUpgradeDic[stat];
    // Everything is checked before anything is taken: a button drawn from an older state can
    // never take the gold and then find the stat at its cap.
    if ((maxLv != -1 && level >= maxLv) || level >= GCP_Stat::MaxStatLevel || data.Gold < price) {
        return false;
    }
    data.Gold -= static_cast<int>(price);
    // The result can be ignored: an unknown stat and a level at the top were both ruled out above,
    // before the gold was taken.
    RaiseStat(stat, "BuyStatUpgrade");
    onGoldDataChanged.Raise();
    SaveBasicData();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Advertisements, gifts, counters

void GameDataManager::WatchStatRandomUpgrdeAds() {
    // Starts the wait over at its full length of 21600 seconds, whatever was left of it.
    GameData._BasicData.StatRandomUpgradeCoolTime = GCP_Stat::StatRandomUpgrdeCoolTime;
    SaveBasicData();
}

void GameDataManager::WatchNormalChestAds() {
    GameData._BasicData.NormalChestFreeVideoLeftTime = GCP_Shop::NormalChestAdsCoolTime;
    SaveBasicData();
}

void GameDataManager::WatchRareChestAds() {
    GameData._BasicData.RareChestFreeVideoLeftTime = GCP_Shop::RareChestAdsCoolTime;
    SaveBasicData();
}

void GameDataManager::AdvanceDiaAdsOffer(BasicData& data) {
    // Changes the record it is given and leaves saving to the caller. At offer level 3 with 2
    // gathered, one more advertisement reaches the 3 needed, so the level becomes 4 and the count
    // starts again at 0.
    data.DiaAdsCoolTime = GCP_Shop::DiaAdsCoolTime;
    Grow(data.DiaAdsLevelExp);
    // The step is taken up to level 14, so 15 is the last one. From there the level stays and the
    // count keeps growing.
    if (data.DiaAdsLevelExp >= GCP_Shop::GetDiaAdsLevelUpExp(data.DiaAdsLevel) &&
        data.DiaAdsLevel <= GCP_Shop::GetDiaByAdsMaxLevel - 1) {
        data.DiaAdsLevelExp = 0;
        ++data.DiaAdsLevel;
    }
}

void GameDataManager::WatchDiaAds() {
    AdvanceDiaAdsOffer(GameData._BasicData);
    SaveBasicData();
}

void GameDataManager::ClearFreePackage() {
    BasicData& data = GameData._BasicData;
    // Moves on to the next package and clears the three counters, so progress towards the old one
    // does not count for the new.
    Grow(data.FreePackageIndex);
    data.FreePackagePlayTime = 0;
    data.FreePackagePlayAdsTime = 0;
    data.FreePackageFloorNumber = 0;
    SaveBasicData();
}

void GameDataManager::GetGift() {
    GameData._BasicData.SpecialGiftGetted = true;
    SaveBasicData();
}

void GameDataManager::UpPlayTimeCount() {
    // One run counts towards the free package, the special gift and the lifetime total. These lie
    // in two records, so both are saved.
    Grow(GameData._BasicData.FreePackagePlayTime);
    Grow(GameData._BasicData.SpecialGiftPlayTime);
    Grow(GameData._StatisticsData.WholePlayingNumber);
    SaveBasicData();
    SaveStatisticsData();
}

void GameDataManager::UpAdsCount(bool IgnoreOneDayAdsCount) {
    BasicData& data = GameData._BasicData;
    // The flag spares the daily count alone; the package, gift and lifetime counts rise in either
    // case.
    if (!IgnoreOneDayAdsCount) {
        Grow(data.OnedayAdsCount);
    }
    Grow(data.FreePackagePlayAdsTime);
    Grow(data.SpecialGiftPlayAdsTime);
    // Advertisement achievements and goals read this total.
    Grow(GameData._StatisticsData.WholePlayAdsNumber);
    SaveBasicData();
    SaveStatisticsData();
}

void GameDataManager::UpFloorCount(int floor) {
    // Zero or fewer floors add nothing, and the totals must not shrink. No save is made then.
    if (floor <= 0) {
        return;
    }
    Grow(GameData._StatisticsData.WholeFloorNumber, floor);
    Grow(GameData._BasicData.FreePackageFloorNumber, floor);
    SaveBasicData();
    SaveStatisticsData();
}

void GameDataManager::GameFinished(DUNGEONTYPE dungeon, int floor) {
    if (!IsEnumMember(dungeon)) {
        Log::Error("GameDataManager.GameFinished: unknown dungeon " +
                   std::to_string(static_cast<int>(dungeon)));
        return;
    }
    // The best floor lives in the working table and can only rise. SaveStatisticsData copies it
    // into the record.
    int& best = GameDataHelper._StatisticsData.BestFloorDic[dungeon];
    if (floor > best) {
        best = std::min(floor, GameConstProperty::MaxFloor);
    }
    SaveStatisticsData();
}

void GameDataManager::RecordRun(DUNGEONTYPE dungeon, int floor, int endCause) {
    if (!IsEnumMember(dungeon)) {
        Log::Error("GameDataManager.RecordRun: unknown dungeon " +
                   std::to_string(static_cast<int>(dungeon)));
        return;
    }
    std::vector<RunHistoryData>& runs = GameData._StatisticsData.RecentRunList;
    // Run history has no working twin and goes straight into GameData. Floor and cause are clamped
    // to the ranges the record allows.
    runs.push_back({static_cast<int>(dungeon), std::clamp(floor, 0, GameConstProperty::MaxFloor),
                    std::clamp(endCause, 0, RunHistoryData::kLastEndCause)});
    // The oldest runs stand in front, so the surplus is cut there: after an eleventh run the first
    // is removed.
    if (runs.size() > RunHistoryData::kKept) {
        runs.erase(runs.begin(), runs.end() - static_cast<std::ptrdiff_t>(RunHistoryData::kKept));
    }
    SaveStatisticsData();
}

void GameDataManager::GetReward(const GameReward& reward) {
    ApplyReward(reward);
    // One save for the whole reward: a crash mid-way never leaves half of it granted.
    SaveBasicData();
}

// Trades the five counts in cost for a reward with a single save. Scrolls, items and equipment set
// in cost are not read. A false result means nothing was changed.
bool GameDataManager::Exchange(const GameReward& cost, const GameReward& reward,
                               const std::function<void(BasicData&)>& record) {
    BasicData& data = GameData._BasicData;
    // Holds copies of the amounts, so every price is compared before the first one is taken.
    const std::array<std::pair<int, int>, 5> paid{{{data.Gold, cost.Gold},
                                                   {data.Dia, cost.Dia},
                                                   {data.NormalChestKeyNumber, cost.NormalChestKey},
                                                   {data.RareChestKeyNumber, cost.RareChestKey},
                                                   {data.FreeRevival, cost.FreeRevival}}};
    for (const auto& [owned, price] : paid) {
        if (price < 0 || owned < price) {
            return false;
        }
    }
    ApplyCount(data.Gold, cost.Gold, false, &onGoldDataChanged);
    ApplyCount(data.Dia, cost.Dia, false, &onDiaDataChanged);
    ApplyCount(data.NormalChestKeyNumber, cost.NormalChestKey, false, nullptr);
    ApplyCount(data.RareChestKeyNumber, cost.RareChestKey, false, nullptr);
    ApplyCount(data.FreeRevival, cost.FreeRevival, false, nullptr);
    ApplyReward(reward);
    // Runs before the save, so whatever the caller notes in the record, such as a timer, reaches
    // the disk together with the trade.
    if (record) {
        record(data);
    }
    SaveBasicData();
    return true;
}

// Grants everything in memory and leaves the save to the caller. A negative currency amount is
// refused by ApplyCount on its own, while the other parts are still granted.
void GameDataManager::ApplyReward(const GameReward& reward) {
    BasicData& data = GameData._BasicData;
    ApplyCount(data.Gold, reward.Gold, true, &onGoldDataChanged);
    ApplyCount(data.Dia, reward.Dia, true, &onDiaDataChanged);
    ApplyCount(data.NormalChestKeyNumber, reward.NormalChestKey, true, nullptr);
    ApplyCount(data.RareChestKeyNumber, reward.RareChestKey, true, nullptr);
    ApplyCount(data.FreeRevival, reward.FreeRevival, true, nullptr);
    // The member's number serves as the array index here and for the items below, so the
    // enumerations and the arrays in GameReward must keep matching.
    for (const EQUIPMENTTYPE kind : EnumMembers<EQUIPMENTTYPE>()) {
        ApplyIngredient(kind, reward.Scroll[static_cast<std::size_t>(kind)]);
    }
    for (const GAMEITEME item : EnumMembers<GAMEITEME>()) {
        ApplyGameItem(item, reward.GameItem[static_cast<std::size_t>(item)]);
    }
    for (const EquipmentData& equipment : reward.EquipmentDataList) {
        ApplyEquipment(equipment);
    }
}

// ---------------------------------------------------------------------------------------------
// Whole-save operations

void GameDataManager::SetGameData(Vostrel::GameData data) {
    if (idle_) {
        Log::Error("GameDataManager.SetGameData: this copy is idle");
        return;
    }
    // All repairs and completions are made on the incoming copy before it replaces the live data.
    LogRepairs(RepairBasicData(data._BasicData));
    LogRepairs(RepairStatisticsData(data._StatisticsData));
    LogRepairs(FitCostumes(data._BasicData));
    CompleteTables(data._BasicData);
    CompleteTables(data._StatisticsData);
    // The first-run mark belongs to this device, so the value carried by the copy is not taken
    // over.
    data.New = GameData.New;
    GameData = std::move(data);

    // Started empty because the copy step only adds and overwrites. Entries left from the old
    // tables would otherwise return to the record at the next save.
    GameDataHelper = Vostrel::GameDataHelper{};
    CopyTablesToHelper(GameData._BasicData, GameDataHelper._BasicData);
    CopyTablesToHelper(GameData._StatisticsData, GameDataHelper._StatisticsData);

    // Loading a copy is the player's deliberate choice, so it may take the place of a record
    // that failed to load (whose text is kept aside first).
    if (basic_.held) {
        // If the old text cannot be put aside the record stays held. The new data is then in use
        // in memory, but SaveBasicData below does not write it.
        ReleaseHeld(UNREADABLEBASICDATAKEY, basic_);
    }
    if (statistics_.held) {
        ReleaseHeld(UNREADABLESTATISTICSDATAKEY, statistics_);
    }
    SaveBasicData();
    SaveStatisticsData();
}

GameDataManager::CloudLoadResult GameDataManager::SetGameDataFromCloud(std::string_view slotText) {
    CloudLoadResult result;
    if (idle_) {
        result.error = "this copy of the saved data is idle";
        return result;
    }
    // Read into a separate object, so a cloud text that fails to parse leaves the live data
    // unchanged.
    Vostrel::GameData copy;
    const RecordReadResult read = ReadGameDataJson(slotText, "MySavedGame", copy);
    if (!read.ok) {
        result.error = read.error;
        result.newer = read.newer;
        Log::Error("GameDataManager: the cloud copy was not loaded: " + read.error);
        return result;
    }
    LogRepairs(read.repairs);
    // The device's own progress goes aside first, so a copy loaded by mistake can be undone.
    SetGameData_BasicData_ByGameDataHelper();
    SetGameData_StatisticsData_ByGameDataHelper();
    // A held record is skipped here: memory then does not contain the progress stored on the
    // device, and SetGameData puts its text aside under another key. If either write fails the
    // load stops with the live progress still in place.
    if (!basic_.held && !Write(BEFORECLOUDBASICDATAKEY, WriteBasicDataJson(GameData._BasicData))) {
        result.error = "the device's record could not be kept aside";
        return result;
    }
    if (!statistics_.held &&
        !Write(BEFORECLOUDSTATISTICSDATAKEY, WriteStatisticsDataJson(GameData._StatisticsData))) {
        result.error = "the device's record could not be kept aside";
        return result;
    }
    SetGameData(std::move(copy));
    // Says that the copy was taken over in memory. The results of the saves inside SetGameData are
    // not passed on.
    result.ok = true;
    return result;
}

// Refreshes the stored tables first, so the text also carries changes to the working tables that
// have not been saved yet.
std::string GameDataManager::CloudSlotText() {
    SetGameData_BasicData_ByGameDataHelper();
    SetGameData_StatisticsData_ByGameDataHelper();
    return WriteGameDataJson(GameData);
}

void GameDataManager::SetGameData_BasicData_ByGameDataHelper() {
    CopyHelperToTables(GameDataHelper._BasicData, GameData._BasicData);
}

void GameDataManager::SetGameData_StatisticsData_ByGameDataHelper() {
    CopyHelperToTables(GameDataHelper._StatisticsData, GameData._StatisticsData);
}

// Clears the stored state so that the next Get finds a first run with no records and no held
// marks. The data in memory is not reset, and texts put aside under other keys are kept.
void GameDataManager::InItialize() {
    if (idle_) {
        return;
    }
    preferences_->SetInt(NEWKEY, 0);
    preferences_->DeleteKey(UNREADABLEKEY);
    preferences_->Flush();
    saves_->DeleteKey(BAISCDATAKEY);
    saves_->DeleteKey(STATISTICSDATAKEY);
}

}  // namespace Vostrel
