/*
 * Defines the game's enumerations and, for each, a table of member names, with templates that
 * convert between value and name. EnumNames is the link between them: a name's position in Names
 * is the member's value, and EnumCount, IsEnumMember, EnumName, ParseEnum and EnumMembers all work
 * from that table alone. A new member therefore goes at the end of both the enumeration and its
 * Names array. Everything is constexpr and keeps no state.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Vostrel {

// The enumerations that key the saved per-enum tables, and the few others the progress code
// reads. Members and values are fixed: saved records name the members, and older saves must
// keep loading when a member is appended.

enum class GAMEITEME : int { MAXHP = 0, GODSFAVOR = 1, FIRSTCOMBO = 2, TELEPORT = 3 };

// These values also serve as positions: AssetContainer multiplies the type by four to find a
// design, and treats type 0 as the one with pictures by rarity.
enum class EQUIPMENTTYPE : int { WEAPON = 0, SHIELD = 1, ACCESSORY = 2, MARBLE = 3 };

// Rarities above LEGEND are legend grades "+n" (5 + n); they are stored as plain ints.
enum class EQUIPMENTRARE : int {
    NORMAL = 0,
    UNCOMMON = 1,
    RARE = 2,
    EPIC = 3,
    // Shares the text colour and weapon picture of EPIC in AssetContainer, but has its own frame
    // and cover entry.
    PERFECTEPIC = 4,
    // Grade "+2" is stored as 7, which is no member: IsEnumMember returns false for it and
    // EnumName gives an empty view, so code that handles grades must work on the int.
    LEGEND = 5
};

// AssetContainer's stat records are listed in this order, so moving a member would pair it with
// another stat's record.
enum class STATTYPE : int {
    MAXHP = 0,
    ATTACKPOWER = 1,
    HEALINGPACKHEAL = 2,
    DEFEND = 3,
    LEVELUPHEAL = 4,
    LEVELUPUPGRADEEQUIPMENT = 5,
    COMBODAMAGE = 6,
    COMBOTIME = 7,
    GOLDMASTER = 8,
    TIMEREWARD = 9
};

// The uneven spellings are repeated exactly in EnumNames<DUNGEONTYPE>. Changing a string there
// would stop ParseEnum from recognising records that hold the old one.
enum class DUNGEONTYPE : int {
    FIRSTDUNGEON_DARKCAVE = 0,
    SECONDDUNGEON_ELEMENTALCAVE = 1,
    THIRDDUNGEON_LOSTCATLE = 2,
    FOURTHDUNGEON_DESERT = 3,
    FIFTHDUNGEON_GIANTFOREST = 4,
    SIXDUNGEON_CITY = 5,
    SEVENTHDUNGEON_STRANGEFOREST = 6,
    EIGHTTHDUNGEON_FROZENMOUNTAIN = 7
};

// One member per achievement: five floor goals for each of the eight dungeons.
enum class AchievementRewardE : int {
    // Values run in blocks of five per dungeon, so a member is (dungeon - 1) * 5 plus the position
    // of its goal: DUNGEON_THREE_500 is 2 * 5 + 2 = 12, and the last member is 39.
    DUNGEON_ONE_100 = 0,
    DUNGEON_ONE_200,
    DUNGEON_ONE_500,
    DUNGEON_ONE_1000,
    DUNGEON_ONE_3000,
    DUNGEON_TWO_100,
    DUNGEON_TWO_200,
    DUNGEON_TWO_500,
    DUNGEON_TWO_1000,
    DUNGEON_TWO_3000,
    DUNGEON_THREE_100,
    DUNGEON_THREE_200,
    DUNGEON_THREE_500,
    DUNGEON_THREE_1000,
    DUNGEON_THREE_3000,
    DUNGEON_FOUR_100,
    DUNGEON_FOUR_200,
    DUNGEON_FOUR_500,
    DUNGEON_FOUR_1000,
    DUNGEON_FOUR_3000,
    DUNGEON_FIVE_100,
    DUNGEON_FIVE_200,
    DUNGEON_FIVE_500,
    DUNGEON_FIVE_1000,
    DUNGEON_FIVE_3000,
    DUNGEON_SIX_100,
    DUNGEON_SIX_200,
    DUNGEON_SIX_500,
    DUNGEON_SIX_1000,
    DUNGEON_SIX_3000,
    DUNGEON_SEVEN_100,
    DUNGEON_SEVEN_200,
    DUNGEON_SEVEN_500,
    DUNGEON_SEVEN_1000,
    DUNGEON_SEVEN_3000,
    DUNGEON_EIGHT_100,
    DUNGEON_EIGHT_200,
    DUNGEON_EIGHT_500,
    DUNGEON_EIGHT_1000,
    DUNGEON_EIGHT_3000
};

// What one entry of a reward package adds.
enum class PACKAGEE : int {
    GOLD = 0,
    DIA = 1,
    NORMALCHESTKEY = 2,
    RARECHESTKEY = 3,
    FREEREVIVAL = 4,
    RANDOMSCROLL = 5,
    RANDOMGAMEITEM = 6,
    // The six equipment entries that follow keep the order of EQUIPMENTRARE, starting at 7: EPIC
    // is 3 and RANDOMEPICEQUIPMENT is 7 + 3 = 10.
    RANDOMNORMALEQUIPMENT = 7,
    RANDOMUNCOMMONEQUIPMENT = 8,
    RANDOMRAREEQUIPMENT = 9,
    RANDOMEPICEQUIPMENT = 10,
    RANDOMPERFECTEPICEQUIPMENT = 11,
    RANDOMLEGENDEQUIPMENT = 12
};

// Member names by value, for saved and authored records. Every enumeration above has values
// 0..N-1 without gaps, so a member's name is Names[value].
template <class E>
struct EnumNames;

// The array size is written out in each specialization and must be raised together with the list.
// Too many names fail to compile, but too few compile and leave empty names at the end.
template <>
struct EnumNames<GAMEITEME> {
    static constexpr std::array<std::string_view, 4> Names{"MAXHP", "GODSFAVOR", "FIRSTCOMBO",
                                                           "TELEPORT"};
};
template <>
struct EnumNames<EQUIPMENTTYPE> {
    static constexpr std::array<std::string_view, 4> Names{"WEAPON", "SHIELD", "ACCESSORY",
                                                           "MARBLE"};
};
template <>
struct EnumNames<EQUIPMENTRARE> {
    static constexpr std::array<std::string_view, 6> Names{"NORMAL", "UNCOMMON",    "RARE",
                                                           "EPIC",   "PERFECTEPIC", "LEGEND"};
};
template <>
struct EnumNames<STATTYPE> {
    static constexpr std::array<std::string_view, 10> Names{
        "MAXHP",       "ATTACKPOWER", "HEALINGPACKHEAL",
        "DEFEND",      "LEVELUPHEAL", "LEVELUPUPGRADEEQUIPMENT",
        "COMBODAMAGE", "COMBOTIME",   "GOLDMASTER",
        "TIMEREWARD"};
};
template <>
struct EnumNames<DUNGEONTYPE> {
    static constexpr std::array<std::string_view, 8> Names{
        "FIRSTDUNGEON_DARKCAVE",        "SECONDDUNGEON_ELEMENTALCAVE",  "THIRDDUNGEON_LOSTCATLE",
        "FOURTHDUNGEON_DESERT",         "FIFTHDUNGEON_GIANTFOREST",     "SIXDUNGEON_CITY",
        "SEVENTHDUNGEON_STRANGEFOREST", "EIGHTTHDUNGEON_FROZENMOUNTAIN"};
};
template <>
struct EnumNames<AchievementRewardE> {
    // Eight dungeons times five goals give the 40 names; one swapped pair would silently exchange
    // two achievements in records stored by name.
    static constexpr std::array<std::string_view, 40> Names{
        "DUNGEON_ONE_100",   "DUNGEON_ONE_200",    "DUNGEON_ONE_500",    "DUNGEON_ONE_1000",
        "DUNGEON_ONE_3000",  "DUNGEON_TWO_100",    "DUNGEON_TWO_200",    "DUNGEON_TWO_500",
        "DUNGEON_TWO_1000",  "DUNGEON_TWO_3000",   "DUNGEON_THREE_100",  "DUNGEON_THREE_200",
        "DUNGEON_THREE_500", "DUNGEON_THREE_1000", "DUNGEON_THREE_3000", "DUNGEON_FOUR_100",
        "DUNGEON_FOUR_200",  "DUNGEON_FOUR_500",   "DUNGEON_FOUR_1000",  "DUNGEON_FOUR_3000",
        "DUNGEON_FIVE_100",  "DUNGEON_FIVE_200",   "DUNGEON_FIVE_500",   "DUNGEON_FIVE_1000",
        "DUNGEON_FIVE_3000", "DUNGEON_SIX_100",    "DUNGEON_SIX_200",    "DUNGEON_SIX_500",
        "DUNGEON_SIX_1000",  "DUNGEON_SIX_3000",   "DUNGEON_SEVEN_100",  "DUNGEON_SEVEN_200",
        "DUNGEON_SEVEN_500", "DUNGEON_SEVEN_1000", "DUNGEON_SEVEN_3000", "DUNGEON_EIGHT_100",
        "DUNGEON_EIGHT_200", "DUNGEON_EIGHT_500",  "DUNGEON_EIGHT_1000", "DUNGEON_EIGHT_3000"};
};
template <>
struct EnumNames<PACKAGEE> {
    static constexpr std::array<std::string_view, 13> Names{"GOLD",
                                                            "DIA",
                                                            "NORMALCHESTKEY",
                                                            "RARECHESTKEY",
                                                            "FREEREVIVAL",
                                                            "RANDOMSCROLL",
                                                            "RANDOMGAMEITEM",
                                                            "RANDOMNORMALEQUIPMENT",
                                                            "RANDOMUNCOMMONEQUIPMENT",
                                                            "RANDOMRAREEQUIPMENT",
                                                            "RANDOMEPICEQUIPMENT",
                                                            "RANDOMPERFECTEPICEQUIPMENT",
                                                            "RANDOMLEGENDEQUIPMENT"};
};

// Counts names, not enumerators: a member appended without a name is treated as no member by the
// functions below. A type with no EnumNames specialization does not compile.
template <class E>
constexpr std::size_t EnumCount() {
    return EnumNames<E>::Names.size();
}

template <class E>
constexpr bool IsEnumMember(E value) {
    // Goes through int so that a value cast from a stored number can be tested. The sign is
    // checked before the conversion to an unsigned size.
    const int v = static_cast<int>(value);
    return v >= 0 && static_cast<std::size_t>(v) < EnumCount<E>();
}

// The member's name, or an empty view for a value that is no member.
template <class E>
constexpr std::string_view EnumName(E value) {
    // The membership test runs first because Names has no entry for such values; rarity 6, for
    // example, would read past its six names.
    return IsEnumMember(value) ? EnumNames<E>::Names[static_cast<std::size_t>(value)]
                               : std::string_view{};
}

// The caller must name E, since it cannot be deduced from the text, and the same text can belong
// to several enumerations: "MAXHP" is found in both GAMEITEME and STATTYPE. The match is exact,
// including case, so "Legend" gives nullopt while "LEGEND" gives value 5 of EQUIPMENTRARE.
template <class E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (std::size_t i = 0; i < EnumCount<E>(); ++i) {
        if (EnumNames<E>::Names[i] == name) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

// Every member in value order: the order the tables are completed and copied in.
template <class E>
constexpr std::array<E, EnumNames<E>::Names.size()> EnumMembers() {
    std::array<E, EnumNames<E>::Names.size()> members{};
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Casting the position gives the right member only because the values have no gaps.
        members[i] = static_cast<E>(i);
    }
    return members;
}

}  // namespace Vostrel
