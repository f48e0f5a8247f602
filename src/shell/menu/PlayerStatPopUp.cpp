/*
 * Holds three menu windows: a small hub with two buttons, the player's lifetime records, and a
 * list of recent runs. Each builds its nodes once in the constructor and stays hidden; the two
 * with data write their texts in BeforeSet, just before they are shown. They read the saved
 * statistics without changing them, and take dungeon names from the run's manager, falling back to
 * a plain number when it has none. The buttons switch windows through the popup manager by type,
 * so the windows hold no pointers to one another.
 */
#include "shell/menu/PlayerStatPopUp.h"

#include "board/DungeonData.h"
#include "framework/LocalizationText.h"
#include "framework/LocalizingManagement.h"
#include "items/RelicContainer.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralUtil.h"
#include "run/GeneralManager.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

constexpr float kLineWidth = 540.0f;
// Label and value together take 530 of the 540 wide line, so widening one means narrowing the
// other.
constexpr float kLabelWidth = 330.0f;
constexpr float kValueWidth = 200.0f;

}  // namespace

// ----- the statistics window

StatisticsPopUp::StatisticsPopUp() : PopUp("StatisticsPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {560.0f, 560.0f}, "Statistics_Title");
    MenuParts::Button(
        panel, "PlayerStatButton", {440.0f, 100.0f}, {0.0f, 90.0f}, MenuParts::kBlueButton,
        [this] { Button_PlayerStat(); }, "Statistics_PlayerStat", 36.0f)
        .GetButton()
        ->FocusFirst = true;
    MenuParts::Button(
        panel, "RunHistoryButton", {440.0f, 100.0f}, {0.0f, -30.0f}, MenuParts::kBlueButton,
        [this] { Button_RunHistory(); }, "Statistics_RunHistory", 36.0f);
    MenuParts::Button(
        panel, "BackButton", {280.0f, 90.0f}, {0.0f, -175.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 34.0f);
    SetActive(false);
}

// Toggles the records window and leaves this one's own state alone.
void StatisticsPopUp::Button_PlayerStat() {
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::STATISTICS_PLAYERSTAT);
}

void StatisticsPopUp::Button_RunHistory() {
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::STATISTICS_RUNHISTORY);
}

void StatisticsPopUp::Button_Back() {
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::STATISTICS);
}

// ----- the player's records

PlayerStatPopUp::PlayerStatPopUp() : PopUp("PlayerStatPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {620.0f, 760.0f}, "Statistics_PlayerStat");
    // Running height of the next row. The lambda below captures it by reference and lowers it by
    // 76 for each row, so the order of the calls is the order on screen: 220, 144, 68, -8, -84.
    float y = 220.0f;
    // One line a record: its name on the left, the number on the right.
    const auto line = [&](const std::string& name, const std::string& key,
                          LocalizationText** label) -> UINode& {
        UINode& row = panel.AddNode(name, RectTransform::Fixed({kLineWidth, 64.0f}, {0.0f, y}));
        MenuParts::Picture(row, "Back", {kLineWidth, 60.0f}, {0.0f, 0.0f}, MenuParts::kPanel);
        LocalizationText& text =
            MenuParts::Label(row, "Label", {kLabelWidth, 50.0f}, {-95.0f, 0.0f}, 26.0f, key,
                             TextAlignment::MiddleLeft);
        // Handed out only for rows whose name is set later. The first two rows have a fixed key
        // and pass nullptr.
        if (label != nullptr) {
            *label = &text;
        }
        // Rows are 64 high, so a step of 76 leaves 12 between them.
        y -= 76.0f;
        return MenuParts::Plain(row, "Value", {kValueWidth, 50.0f}, {160.0f, 0.0f}, 28.0f, "",
                                TextAlignment::MiddleRight, MenuParts::kGold);
    };
    _WholePlayingTimeTex = &line("WholePlayingTime", "PlayerStat_WholePlayingTime", nullptr);
    _WholePlayingNumberTex = &line("WholePlayingNumber", "PlayerStat_WholePlayingNumber", nullptr);
    // The key is empty because the name contains the dungeon's own name, which BeforeSet puts in
    // through the stored label.
    _BestFloor_OneTex = &line("BestFloor_One", "", &bestFloorLabels_[0]);
    _BestFloor_TwoTex = &line("BestFloor_Two", "", &bestFloorLabels_[1]);
    _BestFloor_ThreeTex = &line("BestFloor_Three", "", &bestFloorLabels_[2]);
    // Built by hand because its two numbers stand inside one sentence, so it needs a single wide
    // label and no value. After five rows y has come down to -160.
    UINode& relics =
        panel.AddNode("UnlockRelic", RectTransform::Fixed({kLineWidth, 64.0f}, {0.0f, y}));
    MenuParts::Picture(relics, "Back", {kLineWidth, 60.0f}, {0.0f, 0.0f}, MenuParts::kPanel);
    _UnlockRelicTex =
        &MenuParts::Label(relics, "Label", {kLineWidth - 30.0f, 50.0f}, {0.0f, 0.0f}, 26.0f, "");
    MenuParts::Button(
        panel, "BackButton", {280.0f, 90.0f}, {0.0f, -300.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 34.0f);
    SetActive(false);
}

void PlayerStatPopUp::BeforeSet() {
    const GameDataManager* data = GameDataManager::Instance();
    // With no save data the texts keep whatever they held before.
    if (data == nullptr) {
        return;
    }
    const StatisticsData& statistics = data->GameData._StatisticsData;
    _WholePlayingTimeTex->AddText().Value =
        Util::GeneralUtil::IntToTimeString(statistics.WholePlayingTime);
    _WholePlayingNumberTex->AddText().Value =
        Util::GeneralUtil::GoldString(statistics.WholePlayingNumber);
    // Best floors come from the helper data, where they are looked up by dungeon, while the two
    // totals above come from the saved statistics.
    const auto& best = data->GameDataHelper._StatisticsData.BestFloorDic;
    const GeneralManager* general = GeneralManager::Instance();
    UINode* values[3] = {_BestFloor_OneTex, _BestFloor_TwoTex, _BestFloor_ThreeTex};
    // The loop number serves as dungeon type, as place in the manager's list and as row, so the
    // three must keep the same order.
    for (int dungeon = 0; dungeon < 3; ++dungeon) {
        const auto it = best.find(static_cast<DUNGEONTYPE>(dungeon));
        // A dungeon with no entry counts as floor 0 and shows "0F".
        const int floor = it != best.end() ? it->second : 0;
        values[dungeon]->AddText().Value = Util::GeneralUtil::GoldString(floor) + "F";
        // Fallback name, counted from 1: dungeon 0 becomes "1". It is replaced entirely when the
        // manager has a design at that place.
        std::string name = std::to_string(dungeon + 1);
        if (general != nullptr &&
            static_cast<std::size_t>(dungeon) < general->_DungeonScriptableObjLists.size() &&
            general->_DungeonScriptableObjLists[static_cast<std::size_t>(dungeon)] != nullptr) {
            name = LocalizingManagement::GetLocalizingTex(
                general->_DungeonScriptableObjLists[static_cast<std::size_t>(dungeon)]
                    ->DungeonName);
        }
        _LocalizationTexExtension::SetTex(*bestFloorLabels_[dungeon], "PlayerStat_BestFloor", name);
    }
    // Both stay 0 when there is no relic container, so the line still gets two valid numbers.
    int all = 0;
    int unlocked = 0;
    if (const RelicContainer* relics = RelicContainer::Instance()) {
        all = static_cast<int>(relics->GetAllRelicScObjs().size());
        unlocked = static_cast<int>(relics->GetRelicScObjs().size());
    }
    _LocalizationTexExtension::SetTex(*_UnlockRelicTex, "PlayerStat_UnlockRelic", {all, unlocked});
}

void PlayerStatPopUp::Button_Back() {
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::STATISTICS_PLAYERSTAT);
}

// ----- the recent runs

RunHistoryPopUp::RunHistoryPopUp() : PopUp("RunHistoryPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {640.0f, 1000.0f}, "Statistics_RunHistory");
    // Makes a row for every run the history can keep, so BeforeSet has only to fill or hide them.
    // They lie 74 apart from 360 downwards, 70 high with a gap of 4.
    for (std::size_t i = 0; i < RunHistoryData::kKept; ++i) {
        const float y = 360.0f - 74.0f * static_cast<float>(i);
        Row row;
        // The root carries all parts of the row, so switching it off hides the whole line.
        row.Root =
            &panel.AddNode("Run", RectTransform::Fixed({kLineWidth + 40.0f, 70.0f}, {0.0f, y}));
        MenuParts::Picture(*row.Root, "Back", {kLineWidth + 40.0f, 68.0f}, {0.0f, 0.0f},
                           MenuParts::kPanel);
        row.NameTex = &MenuParts::Plain(*row.Root, "Dungeon", {360.0f, 34.0f}, {-90.0f, 14.0f},
                                        26.0f, "", TextAlignment::MiddleLeft);
        row.EndTex = &MenuParts::Label(*row.Root, "End", {360.0f, 28.0f}, {-90.0f, -18.0f}, 20.0f,
                                       "", TextAlignment::MiddleLeft, MenuParts::kDimText);
        row.FloorTex = &MenuParts::Label(*row.Root, "Floor", {190.0f, 50.0f}, {180.0f, 0.0f}, 28.0f,
                                         "", TextAlignment::MiddleRight, MenuParts::kGold);
        Rows.push_back(row);
    }
    _EmptyTex =
        &MenuParts::Label(panel, "Empty", {540.0f, 160.0f}, {0.0f, 120.0f}, 32.0f,
                          "RunHistory_Empty", TextAlignment::MiddleCenter, MenuParts::kDimText);
    MenuParts::Button(
        panel, "BackButton", {280.0f, 90.0f}, {0.0f, -410.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 34.0f);
    SetActive(false);
}

// Turns the stored number of an end cause into a text key. A number outside 1 to 4, 0 included,
// gets the NONE text, so an unexpected record still shows a line.
const char* RunHistoryPopUp::EndKey(int endCause) {
    switch (endCause) {
        case 1:
            return "RunHistory_End_HITPOINTS";
        case 2:
            return "RunHistory_End_DARKNESS";
        case 3:
            return "RunHistory_End_STOPPED";
        case 4:
            return "RunHistory_End_FLOORLIMIT";
        default:
            return "RunHistory_End_NONE";
    }
}

void RunHistoryPopUp::BeforeSet() {
    const GameDataManager* data = GameDataManager::Instance();
    const GeneralManager* general = GeneralManager::Instance();
    // An empty list stands in when there is no save data, so the code below needs no further test
    // and simply shows the empty notice.
    const std::vector<RunHistoryData> none;
    const std::vector<RunHistoryData>& runs =
        data != nullptr ? data->GameData._StatisticsData.RecentRunList : none;
    _EmptyTex->SetActive(runs.empty());
    // Goes by rows and not by runs, so rows left from a longer list are hidden and runs beyond the
    // last row are not shown. The list is read from its end: with 3 runs, row 0 shows runs[2] and
    // row 2 shows runs[0].
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        Row& row = Rows[i];
        row.Root->SetActive(i < runs.size());
        // Must come before the lookup below, where the subtraction would wrap around for a row
        // without a run.
        if (i >= runs.size()) {
            continue;
        }
        // Newest first.
        const RunHistoryData& run = runs[runs.size() - 1 - i];
        std::string name = std::to_string(run.Dungeon + 1);
        // A negative dungeon turns into a huge unsigned number and fails the size test, so it
        // never indexes the list and the row shows the number alone.
        const auto dungeon = static_cast<std::size_t>(run.Dungeon);
        if (general != nullptr && dungeon < general->_DungeonScriptableObjLists.size() &&
            general->_DungeonScriptableObjLists[dungeon] != nullptr) {
            // Here the name is added to the number, as in "1." followed by the name; the records
            // window shows the name in place of the number.
            name += "." + LocalizingManagement::GetLocalizingTex(
                              general->_DungeonScriptableObjLists[dungeon]->DungeonName);
        }
        MenuParts::Composed(*row.NameTex, name);
        _LocalizationTexExtension::SetTex(*row.FloorTex, "Floor",
                                          Util::GeneralUtil::GoldString(run.Floor));
        _LocalizationTexExtension::SetTex(*row.EndTex, EndKey(run.EndCause));
    }
}

void RunHistoryPopUp::Button_Back() {
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::STATISTICS_RUNHISTORY);
}

}  // namespace Vostrel
