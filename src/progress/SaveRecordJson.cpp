/*
 * Turns the player's saved data into JSON text and back, correcting values that are out of range.
 * The Visit functions list the fields with key and range; a Writer, Reader or Repairer is passed
 * through them to save, load or fix a record. Loading parses the text, checks the layout version,
 * fills a fresh record and hands it over only if the document reports no failure. A value out of
 * range costs a repair line, while JSON of the wrong shape fails the whole record. Equipment slots
 * are checked last, because they are indexes into the item list.
 */
#include "progress/SaveRecordJson.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/StrictJson.h"
#include "progress/GCP_Shop.h"
#include "progress/GCP_Stat.h"
#include "progress/GameConstProperty.h"
#include "progress/SaveSchema.h"

namespace Vostrel {

namespace {

// ---------------------------------------------------------------------------------------------
// One list of every saved field, in saved order, with its range. The writer, the reader and
// the repair walk the same list, so a field cannot be written under one name and read under
// another, and its range is stated once.

constexpr int kAny = INT_MIN;  // as a lower bound: no lower bound
constexpr int kMaxCount = GameConstProperty::MaxGold;

struct Range {
    int min;
    int max;
};

constexpr Range kCount{0, kMaxCount};       // currencies, keys, revivals, items, scrolls
// Zero is in range here; only negative values are raised.
constexpr Range kPositive{0, INT_MAX};      // counters
// A value read from a record is still held to what an int can store: 3000000000 becomes
// 2147483647, with a note.
constexpr Range kUnbounded{kAny, INT_MAX};  // values the game never checks

// E is const EquipmentData for the Writer and plain EquipmentData for the Reader and Repairer, so
// one body serves all three. The keys are relative to the item: a Reader or Repairer puts its
// scope in front, so a `_Level` of 0 in the fourth item is noted as
// BasicData.EquipmentDataList[3]._Level and set to 1.
template <class V, class E>
void VisitEquipment(V& v, E& e) {
    v.Int("_rare", e._rare, kPositive);
    v.Int("_type", e._type, Range{0, 3});
    v.Int("_equipmentindex", e._equipmentindex, Range{0, 3});
    v.Int("_Level", e._Level, Range{1, INT_MAX});
    v.Bool("IfNew", e.IfNew);
    v.Bool("NowEquipped", e.NowEquipped);
}

// The highest Dungeon is the member count less one: with three members, 0 to 2 pass and 3 is set
// to 2.
template <class V, class R>
void VisitRunHistory(V& v, R& r) {
    v.Int("Dungeon", r.Dungeon, Range{0, static_cast<int>(EnumCount<DUNGEONTYPE>()) - 1});
    v.Int("Floor", r.Floor, Range{0, GameConstProperty::MaxFloor});
    v.Int("EndCause", r.EndCause, Range{0, RunHistoryData::kLastEndCause});
}

// The key strings are the saved format. Changing one makes existing records lose that value: the
// old key is dropped as an unknown field, and the new one is reported missing and keeps its
// default. A field added here is written, read and repaired at once, but records saved before it
// will note it as missing.
template <class V, class D>
void VisitBasicData(V& v, D& d) {
    v.Int("Gold", d.Gold, kCount);
    v.Int("Dia", d.Dia, kCount);
    v.Int("Level", d.Level, Range{1, GameConstProperty::MaxLv});
    // Negative run experience (more portal rows than floors) is legitimate: no range.
    v.Int("LevelUpExp", d.LevelUpExp, kUnbounded);
    v.Int("RecentPlayDungeon", d.RecentPlayDungeon, kUnbounded);
    v.Int("SelectedMap", d.SelectedMap, kUnbounded);
    v.Int("FreeRevival", d.FreeRevival, kCount);
    v.Int("GetRandomItemCoolTime", d.GetRandomItemCoolTime,
          Range{0, GameConstProperty::GetRandomItemCoolTime});
    v.BoolList("GetAchievementReward", d.GetAchievementReward);
    v.Int("StatRandomUpgradeCoolTime", d.StatRandomUpgradeCoolTime,
          Range{0, GCP_Stat::StatRandomUpgrdeCoolTime});
    v.Int("GetCostumeCoolTime", d.GetCostumeCoolTime,
          Range{0, GameConstProperty::GetCostumeCoolTime});
    v.Int("NormalChestKeyNumber", d.NormalChestKeyNumber, kCount);
    v.Int("RareChestKeyNumber", d.RareChestKeyNumber, kCount);
    v.Int("NormalChestFreeVideoLeftTime", d.NormalChestFreeVideoLeftTime,
          Range{0, GCP_Shop::NormalChestAdsCoolTime});
    v.Int("RareChestFreeVideoLeftTime", d.RareChestFreeVideoLeftTime,
          Range{0, GCP_Shop::RareChestAdsCoolTime});
    v.Int("NowCostume", d.NowCostume, kPositive);
    v.Int("FreePackageIndex", d.FreePackageIndex, kPositive);
    v.Int("FreePackagePlayTime", d.FreePackagePlayTime, kPositive);
    v.Int("FreePackagePlayAdsTime", d.FreePackagePlayAdsTime, kPositive);
    v.Int("FreePackageFloorNumber", d.FreePackageFloorNumber, kPositive);
    v.Bool("SpecialGiftGetted", d.SpecialGiftGetted);
    v.Int("SpecialGiftPlayTime", d.SpecialGiftPlayTime, kPositive);
    v.Int("SpecialGiftPlayAdsTime", d.SpecialGiftPlayAdsTime, kPositive);
    v.Int("SpecialGiftRefreshLeftTime", d.SpecialGiftRefreshLeftTime,
          Range{0, GCP_Shop::SpecialGiftRefreshTime});
    v.Int("DiaAdsLevel", d.DiaAdsLevel,
          Range{GCP_Shop::GetDiaByAdsStartLevel, GCP_Shop::GetDiaByAdsMaxLevel});
    v.Int("DiaAdsLevelExp", d.DiaAdsLevelExp, kPositive);
    v.Int("DiaAdsCoolTime", d.DiaAdsCoolTime, Range{0, GCP_Shop::DiaAdsCoolTime});
    v.Int("OnedayAdsCount", d.OnedayAdsCount, kPositive);
    v.Int("OneDayAdsRefreshLeftTime", d.OneDayAdsRefreshLeftTime,
          Range{0, GameConstProperty::OneDayAdsRefreshTime});
    v.IntList("CostumeList", d.CostumeList, kPositive);
    // Visited before the items it points into, so the walk cannot check the slots. RepairLoadout
    // does that once the whole record is there.
    v.Loadout("NowEquipmentArray", d.NowEquipmentArray);
    v.EquipmentList("EquipmentDataList", d.EquipmentDataList);
    v.BoolTable("AchievementRewardClearedSaveDic", d.AchievementRewardClearedSaveDic);
    v.IntTable("GameItemSaveDic", d.GameItemSaveDic, kCount);
    v.BoolTable("GameItemUsingSaveDic", d.GameItemUsingSaveDic);
    v.IntTable("EquipmentIngredientSaveDic", d.EquipmentIngredientSaveDic, kCount);
    // Held to the bound no play can pass, so an absurd level cannot overflow a bonus.
    v.IntTable("StatUpgradeSaveDic", d.StatUpgradeSaveDic, Range{0, GCP_Stat::MaxStatLevel});
}

template <class V, class D>
void VisitStatisticsData(V& v, D& d) {
    v.Int("WholePlayingTime", d.WholePlayingTime, kPositive);
    v.Int("WholePlayingNumber", d.WholePlayingNumber, kPositive);
    v.Int("WholePlayAdsNumber", d.WholePlayAdsNumber, kPositive);
    v.Int("WholeFloorNumber", d.WholeFloorNumber, kPositive);
    v.Int("WholeEquipmentMergeNumber", d.WholeEquipmentMergeNumber, kPositive);
    v.IntTable("BestFloorSaveDic", d.BestFloorSaveDic, Range{0, GameConstProperty::MaxFloor});
    v.Int("UnlockRelic", d.UnlockRelic, kUnbounded);
    // Records older than the RunHistory layout lack this list; Reader::RunList accepts that
    // without a note.
    v.RunList("RecentRunList", d.RecentRunList);
}

// Takes 64 bits so that a note can quote a number too wide for an int as it stood in the record.
std::string Describe(std::int64_t value) {
    return std::to_string(value);
}

// ---------------------------------------------------------------------------------------------
// Writing

// Compact JSON for our own records. Every key is a field or enum member name of this file
// (ASCII letters, digits and '_') and every value an int or a bool, so nothing needs escaping;
// writing straight into one string keeps a save of a large inventory cheap (every menu
// operation saves at once). The reader checks all of it on the way back in.
class RecordText {
public:
    RecordText() { text_.reserve(4096); }

    RecordText& BeginObject() { return Open('{'); }
    RecordText& EndObject() { return Close('}'); }
    RecordText& BeginArray() { return Open('['); }
    RecordText& EndArray() { return Close(']'); }
    // Has to be followed by exactly one value, object or array. The flag set here makes that next
    // element skip its comma.
    RecordText& Key(std::string_view key) {
        Separate();
        text_ += '"';
        text_ += key;
        text_ += "\":";
        afterKey_ = true;
        return *this;
    }
    RecordText& Int(std::int64_t value) {
        Separate();
        // The longest 64-bit number takes 20 characters with its sign, so the conversion cannot
        // run out of room. to_chars writes no terminating zero, which is why the end pointer marks
        // the length.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text_.append(digits, end);
        return *this;
    }
    RecordText& Bool(bool value) {
        Separate();
        text_ += value ? "true" : "false";
        return *this;
    }
    std::string Take() { return std::move(text_); }

private:
    // A comma before every element but the first of its container, and none after a key.
    void Separate() {
        // Traced for an object with two fields: the first key follows '{', so it gets no comma;
        // its value follows a key and only clears the flag; the second key finds both flags false
        // and writes the comma, giving {"a":1,"b":2}.
        if (afterKey_) {
            afterKey_ = false;
        } else if (!first_) {
            text_ += ',';
        }
        first_ = false;
    }
    RecordText& Open(char bracket) {
        Separate();
        text_ += bracket;
        // The new container has no element yet, so whatever comes next is written without a comma.
        first_ = true;
        return *this;
    }
    RecordText& Close(char bracket) {
        text_ += bracket;
        // The container just closed is itself an element of its parent, so the next sibling needs
        // a comma. This holds for an empty one too: [] is followed by a comma when another field
        // comes.
        first_ = false;
        return *this;
    }

    std::string text_;
    bool first_ = true;
    bool afterKey_ = false;
};

class Writer {
public:
    explicit Writer(RecordText& w) : w_(w) {}

    // The range is taken only to match the calls in the Visit functions. Values are written as
    // they are, so bringing them into range is up to RepairBasicData, RepairStatisticsData or the
    // next read.
    void Int(std::string_view key, int value, Range) { w_.Key(key).Int(value); }
    void Bool(std::string_view key, bool value) { w_.Key(key).Bool(value); }
    void BoolList(std::string_view key, const std::vector<bool>& list) {
        w_.Key(key).BeginArray();
        for (const bool b : list) {
            w_.Bool(b);
        }
        w_.EndArray();
    }
    void IntList(std::string_view key, const std::vector<int>& list, Range) {
        w_.Key(key).BeginArray();
        for (const int i : list) {
            w_.Int(i);
        }
        w_.EndArray();
    }
    void Loadout(std::string_view key, const std::array<int, EquipmentSlotCount>& slots) {
        w_.Key(key).BeginArray();
        for (const int i : slots) {
            w_.Int(i);
        }
        w_.EndArray();
    }
    void EquipmentList(std::string_view key, const std::vector<EquipmentData>& list) {
        ObjectList(key, list, [](Writer& w, const EquipmentData& e) { VisitEquipment(w, e); });
    }
    void RunList(std::string_view key, const std::vector<RunHistoryData>& list) {
        ObjectList(key, list, [](Writer& w, const RunHistoryData& r) { VisitRunHistory(w, r); });
    }
    template <class E>
    void BoolTable(std::string_view key, const EnumTable<E, bool>& table) {
        // Entries are saved under the member's name and not its number, so enum members can be
        // reordered without touching old records. Renaming one makes its saved entry unknown, and
        // the reader drops it.
        w_.Key(key).BeginObject();
        for (const auto& [member, value] : table) {
            w_.Key(EnumName(member)).Bool(value);
        }
        w_.EndObject();
    }
    template <class E>
    void IntTable(std::string_view key, const EnumTable<E, int>& table, Range) {
        w_.Key(key).BeginObject();
        for (const auto& [member, value] : table) {
            w_.Key(EnumName(member)).Int(value);
        }
        w_.EndObject();
    }

private:
    // Hands this same writer to the visit function, so the fields of each item go into the one
    // text, between the braces opened and closed here.
    template <class T, class F>
    void ObjectList(std::string_view key, const std::vector<T>& list, F visit) {
        w_.Key(key).BeginArray();
        for (const T& item : list) {
            w_.BeginObject();
            visit(*this, item);
            w_.EndObject();
        }
        w_.EndArray();
    }

    RecordText& w_;
};

// The version goes into the same object as the fields, ahead of them. The reader looks it up by
// name and has to mark it as known, or it would be reported as an unknown field.
template <class D, class F>
std::string WriteRecord(const D& data, F visit) {
    RecordText w;
    w.BeginObject().Key("SchemaVersion").Int(static_cast<int>(CurrentSaveSchemaVersion));
    Writer writer(w);
    visit(writer, data);
    w.EndObject();
    return w.Take();
}

// ---------------------------------------------------------------------------------------------
// Repairs: the one place that knows how an out-of-range value is brought back.

class Repairs {
public:
    explicit Repairs(std::string prefix) : prefix_(std::move(prefix)) {}

    // Builds one line from prefix, field and reason, for example "BasicData.Gold: -5 is out of
    // range, set to 0".
    void Note(std::string_view field, std::string_view what) {
        lines_.push_back(prefix_ + std::string(field) + ": " + std::string(what));
    }
    // The value held to its range; a note when it moved. The field's name is only built
    // then, since loading a large inventory reads thousands of values that are fine.
    template <class Name>
    int Hold(std::int64_t value, Range range, Name&& field) {
        // Compared in 64 bits, before any narrowing, so a huge number from a record cannot wrap
        // round into the range. Both bounds are ints, so the cast at the end loses nothing.
        const std::int64_t held = std::clamp<std::int64_t>(value, range.min, range.max);
        if (held != value) {
            Note(field(), Describe(value) + " is out of range, set to " + Describe(held));
        }
        return static_cast<int>(held);
    }
    const std::string& Prefix() const { return prefix_; }
    std::vector<std::string>& Lines() { return lines_; }

private:
    std::string prefix_;
    std::vector<std::string> lines_;
};

// Only the newest runs are kept; a longer list (an edited file) keeps its last ones.
void KeepNewestRuns(std::vector<RunHistoryData>& list, Repairs& repairs, const std::string& field) {
    if (list.size() <= RunHistoryData::kKept) {
        return;
    }
    // Noted before the erase, because the line quotes the length the list had.
    repairs.Note(field, std::to_string(list.size()) + " runs, only the newest " +
                            std::to_string(RunHistoryData::kKept) + " kept");
    // Newest runs stand at the end, so the surplus is cut from the front: a list two longer than
    // kKept loses its first two entries.
    list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(RunHistoryData::kKept));
}

// Walks a record in memory and brings its values into range.
class Repairer {
public:
    // The scope is the path inside the record, empty at the top and "EquipmentDataList[3]." for an
    // item. The record's own name comes from the prefix in Repairs.
    explicit Repairer(Repairs& repairs, std::string scope = {})
        : repairs_(repairs), scope_(std::move(scope)) {}

    void Int(std::string_view key, int& value, Range range) {
        value = repairs_.Hold(value, range, [&] { return scope_ + std::string(key); });
    }
    // Either value of a bool is valid, so there is nothing to bring into range.
    void Bool(std::string_view, bool&) {}
    void BoolList(std::string_view, std::vector<bool>&) {}
    void IntList(std::string_view key, std::vector<int>& list, Range range) {
        // An entry out of range names nothing that exists (a costume -3): it is dropped.
        for (std::size_t i = list.size(); i-- > 0;) {
            // Walking from the end keeps the noted positions right, since an erase only moves
            // entries already checked. In [5, -3, -4, 7] with a minimum of 0, -4 is noted at [2]
            // and then -3 at [1], which leaves [5, 7].
            if (list[i] < range.min || list[i] > range.max) {
                repairs_.Note(scope_ + std::string(key) + "[" + std::to_string(i) + "]",
                              Describe(list[i]) + " is out of range, dropped");
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    // Loadout slots are checked against the owned list afterwards (RepairLoadout).
    void Loadout(std::string_view, std::array<int, EquipmentSlotCount>&) {}
    void EquipmentList(std::string_view key, std::vector<EquipmentData>& list) {
        ObjectList(key, list, [](Repairer& r, EquipmentData& e) { VisitEquipment(r, e); });
    }
    void RunList(std::string_view key, std::vector<RunHistoryData>& list) {
        ObjectList(key, list, [](Repairer& r, RunHistoryData& e) { VisitRunHistory(r, e); });
        // Comes after the items are repaired, so the positions in their notes are those of the
        // uncut list, and a note may concern a run that is then cut.
        KeepNewestRuns(list, repairs_, scope_ + std::string(key));
    }
    template <class E>
    void BoolTable(std::string_view key, EnumTable<E, bool>& table) {
        DropUnknown(key, table);
    }
    template <class E>
    void IntTable(std::string_view key, EnumTable<E, int>& table, Range range) {
        // Unknown members go first, because the loop below asks EnumName for the name of each
        // entry that needs a note.
        DropUnknown(key, table);
        for (auto& entry : table) {
            const E member = entry.first;
            entry.second = repairs_.Hold(entry.second, range, [&] {
                return scope_ + std::string(key) + "." + std::string(EnumName(member));
            });
        }
    }

private:
    template <class T, class F>
    void ObjectList(std::string_view key, std::vector<T>& list, F visit) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Each item gets its own Repairer with a longer scope, but all share one Repairs, so
            // the notes end up in a single list in walk order.
            Repairer item(repairs_, scope_ + std::string(key) + "[" + std::to_string(i) + "].");
            visit(item, list[i]);
        }
    }

    template <class E, class T>
    void DropUnknown(std::string_view key, EnumTable<E, T>& table) {
        // An entry in memory can hold a number that belongs to no member of the enum. It is noted
        // by that number, as it has no name to show.
        std::erase_if(table, [&](const auto& entry) {
            if (IsEnumMember(entry.first)) {
                return false;
            }
            repairs_.Note(
                scope_ + std::string(key),
                "unknown member " + std::to_string(static_cast<int>(entry.first)) + " dropped");
            return true;
        });
    }

    Repairs& repairs_;
    std::string scope_;
};

// Empties each slot whose index lies outside the item list. With three items owned, 0 to 2 are
// kept, -1 already means an empty slot and passes without a note, and 3 or -2 becomes -1. The item
// list has to be complete by now, or good slots would be emptied.
void RepairLoadout(BasicData& d, Repairs& repairs) {
    const auto owned = static_cast<std::int64_t>(d.EquipmentDataList.size());
    for (std::size_t slot = 0; slot < d.NowEquipmentArray.size(); ++slot) {
        int& index = d.NowEquipmentArray[slot];
        if (index == -1 || (index >= 0 && index < owned)) {
            continue;
        }
        repairs.Note("NowEquipmentArray[" + std::to_string(slot) + "]",
                     Describe(index) + " names no owned item (" + std::to_string(owned) +
                         " owned), emptied");
        index = -1;
    }
}

// ---------------------------------------------------------------------------------------------
// Reading

class Reader {
public:
    // Reads one JSON object. Nested items get a Reader of their own with a longer scope, and all
    // of them note into the same Repairs.
    Reader(JsonValue object, Repairs& repairs, std::string scope = {})
        : object_(std::move(object)), repairs_(repairs), scope_(std::move(scope)) {}

    void Int(std::string_view key, int& value, Range range) {
        if (const auto v = Find(key)) {
            const auto read = v->As<std::int64_t>();
            // Anything but an integer leaves the field at the value it had. An integer out of
            // range is corrected and does not fail the record.
            if (v->IsInteger()) {
                value = repairs_.Hold(read, range, [&] { return Scoped(key); });
            }
        }
    }
    void Bool(std::string_view key, bool& value) {
        if (const auto v = Find(key)) {
            value = v->As<bool>();
        }
    }
    void BoolList(std::string_view key, std::vector<bool>& list) {
        if (const auto v = FindArray(key)) {
            // Cleared only once an array was found, so a missing list keeps its default while an
            // empty array gives an empty list.
            list.clear();
            for (const JsonValue& item : v->Items()) {
                list.push_back(item.As<bool>());
            }
        }
    }
    void IntList(std::string_view key, std::vector<int>& list, Range range) {
        if (const auto v = FindArray(key)) {
            list.clear();
            const std::vector<JsonValue> items = v->Items();
            for (std::size_t i = 0; i < items.size(); ++i) {
                const auto read = items[i].As<std::int64_t>();
                // Compared before the cast to int, so an oversized number is dropped and cannot
                // wrap into a valid entry. The noted position is the one in the record, not in the
                // shortened result.
                if (read < range.min || read > range.max) {
                    repairs_.Note(Scoped(key) + "[" + std::to_string(i) + "]",
                                  Describe(read) + " is out of range, dropped");
                    continue;
                }
                list.push_back(static_cast<int>(read));
            }
        }
    }
    void Loadout(std::string_view key, std::array<int, EquipmentSlotCount>& slots) {
        if (const auto v = FindArray(key)) {
            const std::vector<JsonValue> items = v->Items();
            if (items.size() != slots.size()) {
                repairs_.Note(Scoped(key), std::to_string(items.size()) + " slots instead of " +
                                               std::to_string(slots.size()) +
                                               ", missing slots emptied, extra ones dropped");
            }
            // Every slot starts out empty, so a short array leaves the remaining slots at -1. The
            // loop stops at the shorter of the two lengths, which ignores extra entries.
            slots.fill(-1);
            for (std::size_t i = 0; i < items.size() && i < slots.size(); ++i) {
                // Any value that names no owned item is emptied later; only the width narrows.
                slots[i] = static_cast<int>(
                    std::clamp<std::int64_t>(items[i].As<std::int64_t>(), INT_MIN, INT_MAX));
            }
        }
    }
    void EquipmentList(std::string_view key, std::vector<EquipmentData>& list) {
        ObjectList(key, list, [](Reader& r, EquipmentData& e) { VisitEquipment(r, e); });
    }
    void RunList(std::string_view key, std::vector<RunHistoryData>& list) {
        if (version_ < static_cast<int>(SaveSchemaVersion::RunHistory) &&
            !object_.Find(key).Exists()) {
            // Older layouts had no history: nothing is missing from them.
            known_.push_back(key);
            return;
        }
        // From the RunHistory layout on, an absent list is noted as missing like any other field.
        // An older record that does carry the key is read in the same way.
        ObjectList(key, list, [](Reader& r, RunHistoryData& e) { VisitRunHistory(r, e); });
        KeepNewestRuns(list, repairs_, Scoped(key));
    }
    // The layout the record was written in.
    void SetVersion(int version) { version_ = version; }
    template <class E>
    void BoolTable(std::string_view key, EnumTable<E, bool>& table) {
        ReadTable<E, bool>(key, table,
                           [](const JsonValue& v, const auto&) { return v.As<bool>(); });
    }
    template <class E>
    void IntTable(std::string_view key, EnumTable<E, int>& table, Range range) {
        // The field argument is a function that builds the entry's name. Hold calls it only when
        // the value moves, so good entries cost no string building.
        ReadTable<E, int>(key, table, [&](const JsonValue& v, const auto& field) {
            return repairs_.Hold(v.As<std::int64_t>(), range, field);
        });
    }

    void ReportUnknownKeys() {
        // Keys are unique (a repeated key fails the read), so when every key of the object was
        // found there is nothing else in it.
        if (object_.Size() == found_) {
            return;
        }
        for (const auto& [key, value] : object_.Members()) {
            if (std::find(known_.begin(), known_.end(), key) == known_.end()) {
                repairs_.Note(Scoped(key), "unknown field dropped");
            }
        }
    }
    // A key read by the caller itself (the layout version).
    void Know(std::string_view key) {
        // Both the name and the count are needed. Without the count the sizes would never match;
        // without the name the key would be reported as unknown.
        known_.push_back(key);
        ++found_;
    }

private:
    template <class T, class F>
    void ObjectList(std::string_view key, std::vector<T>& list, F visit) {
        if (const auto v = FindArray(key)) {
            list.clear();
            const std::vector<JsonValue> items = v->Items();
            for (std::size_t i = 0; i < items.size(); ++i) {
                // A fresh record for each item, so a key missing from one item keeps the type's
                // default and takes nothing from the item before.
                T record;
                if (!items[i].IsObject()) {
                    // The walk goes on after the failure, but ReadRecordValue checks the document
                    // at the end and rejects the record. No accepted list therefore has items
                    // skipped, which would shift the indexes in the loadout.
                    items[i].Fail("expected an object");
                    continue;
                }
                Reader item(items[i], repairs_, Scoped(key) + "[" + std::to_string(i) + "].");
                visit(item, record);
                item.ReportUnknownKeys();
                list.push_back(record);
            }
        }
    }

    std::string Scoped(std::string_view key) const { return scope_ + std::string(key); }

    std::optional<JsonValue> Find(std::string_view key) {
        // Remembered even when the key turns out to be absent, as known_ lists what the walk asks
        // for.
        known_.push_back(key);
        JsonValue v = object_.Find(key);
        if (!v.Exists()) {
            repairs_.Note(Scoped(key), "missing, new value used");
            return std::nullopt;
        }
        ++found_;
        return v;
    }
    // Tells two cases apart: a missing key is only noted and keeps the default, while a present
    // value of another kind fails the record. Callers get an empty result for both and leave their
    // list alone.
    std::optional<JsonValue> FindArray(std::string_view key) {
        auto v = Find(key);
        if (v && !v->IsArray()) {
            v->Fail("expected an array");
            return std::nullopt;
        }
        return v;
    }

    template <class E, class T, class F>
    void ReadTable(std::string_view key, EnumTable<E, T>& table, F readValue) {
        auto v = Find(key);
        if (!v) {
            return;
        }
        if (!v->IsObject()) {
            v->Fail("expected an object");
            return;
        }
        // The saved table replaces the default one as a whole: a member the record does not
        // mention is absent afterwards and does not fall back to its default entry.
        table.clear();
        for (const auto& [name, value] : v->Members()) {
            const std::optional<E> member = ParseEnum<E>(name);
            if (!member) {
                // A name the enum does not have costs only that entry; the rest of the table is
                // still read.
                repairs_.Note(Scoped(key) + "." + name, "unknown member dropped");
                continue;
            }
            // Some compilers refuse to capture a structured binding in a lambda, so the name gets
            // a plain reference first.
            const std::string& memberName = name;
            table[*member] = readValue(value, [&] { return Scoped(key) + "." + memberName; });
        }
    }

    JsonValue object_;
    Repairs& repairs_;
    std::string scope_;
    // Holds views, not copies, so the keys passed in have to outlive the reader. The Visit
    // functions pass string literals, which do.
    std::vector<std::string_view> known_;
    // Number of keys of this object that were present when looked up, counting those given to
    // Know.
    std::size_t found_ = 0;
    int version_ = static_cast<int>(CurrentSaveSchemaVersion);
};

// Records of an older layout are read by the same walk: a field a later layout added is simply
// missing and keeps its new-record value. A layout that renames or reshapes a field reads the old
// shape here, by version, after the walk. No layout has reshaped a field so far.
template <class D>
void LiftOlderLayout(int /*version*/, const JsonValue& /*root*/, D& /*data*/) {}

// Reads one record from the object `root` of `doc`: its layout first (a newer one is not read),
// then every field.
template <class D, class F>
RecordReadResult ReadRecordValue(const JsonDocument& doc, const JsonValue& root,
                                 std::string_view name, D& out, F visit) {
    RecordReadResult result;
    if (!root.IsObject()) {
        // The document's own failure goes first if there is one; otherwise the message names the
        // place where an object was expected.
        result.error = doc.Ok() ? std::string(name) + ": " + root.Path() + ": expected an object"
                                : doc.FirstError();
        return result;
    }
    const JsonValue versionValue = root.Member("SchemaVersion");
    const int version = versionValue.As<int>(1, INT_MAX);
    // Checked before the version is compared, since after a failed read the number means nothing.
    if (!doc.Ok()) {
        result.error = doc.FirstError();
        return result;
    }
    // Stops before any field is read. Otherwise fields known only to the later layout would be
    // dropped as unknown, and the next save would lose them. The newer flag lets the caller tell
    // this from a damaged record.
    if (version > static_cast<int>(CurrentSaveSchemaVersion)) {
        result.error = std::string(name) + ": " + versionValue.Path() +
                       ": written by a newer version of the game (layout " +
                       std::to_string(version) + ", this one reads up to " +
                       std::to_string(static_cast<int>(CurrentSaveSchemaVersion)) + ")";
        result.newer = true;
        return result;
    }
    // Filled apart from `out`, so a failure halfway leaves the caller's record untouched. Its
    // defaults are what missing fields end up with.
    D data;
    Repairs repairs(std::string(name) + ".");
    Reader reader(root, repairs);
    reader.SetVersion(version);
    // The version was read above and not by the walk, so it has to be declared before unknown keys
    // are reported.
    reader.Know("SchemaVersion");
    visit(reader, data);
    reader.ReportUnknownKeys();
    LiftOlderLayout(version, root, data);
    // Second check, for failures met during the walk or the lifting. A single value of the wrong
    // kind discards the record together with the repairs noted so far.
    if (!doc.Ok()) {
        result.error = doc.FirstError();
        return result;
    }
    out = std::move(data);
    result.ok = true;
    result.repairs = std::move(repairs.Lines());
    return result;
}

template <class D, class F>
RecordReadResult ReadRecord(std::string_view text, std::string_view name, D& out, F visit) {
    JsonDocument doc = JsonDocument::Parse(text, name);
    // Text that does not parse has no root to walk, so the parser's first error is the result.
    if (!doc.Parsed()) {
        RecordReadResult result;
        result.error = doc.FirstError();
        return result;
    }
    return ReadRecordValue(doc, doc.Root(), name, out, visit);
}

// A named function, as both the single-record read and the whole-slot read pass it on.
void ReadBasicDataVisit(Reader& r, BasicData& d) {
    VisitBasicData(r, d);
}

void ReadStatisticsDataVisit(Reader& r, StatisticsData& d) {
    VisitStatisticsData(r, d);
}

// The loadout is checked against the items once they are all read.
void AddLoadoutRepairs(BasicData& data, RecordReadResult& result) {
    // Needs a Repairs of its own, because the lines of the walk have already been moved into the
    // result. The new lines are added behind them.
    Repairs loadout("BasicData.");
    RepairLoadout(data, loadout);
    for (std::string& line : loadout.Lines()) {
        result.repairs.push_back(std::move(line));
    }
}

}  // namespace

std::string WriteBasicDataJson(const BasicData& data) {
    return WriteRecord(data, [](Writer& w, const BasicData& d) { VisitBasicData(w, d); });
}

std::string WriteStatisticsDataJson(const StatisticsData& data) {
    return WriteRecord(data, [](Writer& w, const StatisticsData& d) { VisitStatisticsData(w, d); });
}

RecordReadResult ReadBasicDataJson(std::string_view text, BasicData& out) {
    RecordReadResult result = ReadRecord(text, "BasicData", out, ReadBasicDataVisit);
    // Only for an accepted record. After a failure `out` still holds the caller's old data, which
    // must not be changed.
    if (result.ok) {
        AddLoadoutRepairs(out, result);
    }
    return result;
}

RecordReadResult ReadStatisticsDataJson(std::string_view text, StatisticsData& out) {
    return ReadRecord(text, "StatisticsData", out, ReadStatisticsDataVisit);
}

// Nests the two complete records, each with its own SchemaVersion, in one object. SlotVersion
// covers only this outer layout, so it can change independently of the records.
std::string WriteGameDataJson(const GameData& data) {
    return "{\"SlotVersion\":" + std::to_string(kGameDataSlotVersion) +
           ",\n\"BasicData\":" + WriteBasicDataJson(data._BasicData) +
           ",\n\"StatisticsData\":" + WriteStatisticsDataJson(data._StatisticsData) + "}\n";
}

// Reads both records or neither: everything is gathered in a local GameData, and `out` changes
// only after both have succeeded. The repairs of both come back in one list, BasicData's first.
RecordReadResult ReadGameDataJson(std::string_view text, std::string_view name, GameData& out) {
    RecordReadResult result;
    JsonDocument doc = JsonDocument::Parse(text, name);
    const JsonValue root = doc.Root();
    if (!doc.Parsed() || !root.IsObject()) {
        result.error =
            doc.Parsed() ? std::string(name) + ": $: expected an object" : doc.FirstError();
        return result;
    }
    root.AllowOnly({"SlotVersion", "BasicData", "StatisticsData"});
    const JsonValue versionValue = root.Member("SlotVersion");
    const int version = versionValue.As<int>(1, INT_MAX);
    if (!doc.Ok()) {
        result.error = doc.FirstError();
        return result;
    }
    // Tests the outer layout only. Each record inside is tested against its own version in
    // ReadRecordValue, and a newer one there also comes back with the newer flag set.
    if (version > kGameDataSlotVersion) {
        result.error = std::string(name) + ": $.SlotVersion: written by a newer version of the " +
                       "game (layout " + std::to_string(version) + ", this one reads up to " +
                       std::to_string(kGameDataSlotVersion) + ")";
        result.newer = true;
        return result;
    }
    GameData data;
    RecordReadResult basic = ReadRecordValue(doc, root.Object("BasicData"), "BasicData",
                                             data._BasicData, ReadBasicDataVisit);
    if (!basic.ok) {
        // Returns the record's own result, so its error text and newer flag reach the caller
        // unchanged.
        return basic;
    }
    // Has to come before basic.repairs is moved into the result below, or the loadout lines would
    // be lost.
    AddLoadoutRepairs(data._BasicData, basic);
    RecordReadResult statistics =
        ReadRecordValue(doc, root.Object("StatisticsData"), "StatisticsData", data._StatisticsData,
                        ReadStatisticsDataVisit);
    if (!statistics.ok) {
        return statistics;
    }
    result.ok = true;
    result.repairs = std::move(basic.repairs);
    for (std::string& line : statistics.repairs) {
        result.repairs.push_back(std::move(line));
    }
    // New is not part of the saved text. Without this line the move below would overwrite the
    // caller's value with the default.
    data.New = out.New;
    out = std::move(data);
    return result;
}

// Fixes a record in memory with the ranges the reader uses, and returns one line for each change,
// or an empty list if nothing moved. The loadout comes after the walk, as in loading.
std::vector<std::string> RepairBasicData(BasicData& data) {
    Repairs repairs("BasicData.");
    Repairer repairer(repairs);
    VisitBasicData(repairer, data);
    RepairLoadout(data, repairs);
    return std::move(repairs.Lines());
}

// Statistics hold no indexes into another list, so the walk alone is enough.
std::vector<std::string> RepairStatisticsData(StatisticsData& data) {
    Repairs repairs("StatisticsData.");
    Repairer repairer(repairs);
    VisitStatisticsData(repairer, data);
    return std::move(repairs.Lines());
}

}  // namespace Vostrel
