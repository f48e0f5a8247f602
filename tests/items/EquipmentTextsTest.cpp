/*
 * Checks the text block that describes a piece of equipment: which lines it holds at a given
 * rarity, how the main value and the next level's gain are written, and that the shipped designs
 * read properly in the ten listed languages. Expected numbers come from GCP_Equipment, so a change
 * of balance there leaves these tests passing, while a change of wording or line order does not.
 * The localizing table is static state, so the fixture clears it around each test and a test must
 * set its table before asking for text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/LocalLanguageEnum.h"
#include "framework/LocalizingManagement.h"
#include "items/EquipmentScriptableObj.h"
#include "items/EquipmentTexts.h"
#include "items/ItemContent.h"
#include "platform/Services.h"
#include "platform/StrictJson.h"
#include "progress/GCP_Equipment.h"

namespace Vostrel {
namespace {

using LM = LocalizingManagement;

// The scope lives until gtest destroys the fixture object, which happens after TearDown, so the
// second LM::Reset still runs with the services in place.
class EquipmentTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LM::Reset();
        scope = std::make_unique<ScopedServices>(Services{});
    }
    void TearDown() override { LM::Reset(); }
    std::unique_ptr<ScopedServices> scope;
};

TEST_F(EquipmentTextsTest, LinesFollowTheRarityAndShowTheNextLevelsGain) {
    // The design below names rows by their Key. Row Main carries [V_0], the place where the main
    // value is filled in.
    LM::SetTableText("Key,En\nStat,stat\nMain,main [V_0]\nMore,more\nRareKey,rare\nEpicKey,epic\n");
    EquipmentScriptableObj design;
    design._EquipmentType = EQUIPMENTTYPE::SHIELD;
    design.StatIntroduce = "Stat";
    design.NormalOption = {"Main", "More"};
    design.RareOption = "RareKey";
    design.EpicOption = "EpicKey";
    const int shield = static_cast<int>(EQUIPMENTTYPE::SHIELD);
    const int hp = GCP_Equipment::GetEquipmentHpPlus(EQUIPMENTTYPE::SHIELD, 0, 1, 4);
    EXPECT_EQ(EquipmentTexts::GetEquipmentStatTex(design, shield, 0, 1, 4, false),
              "stat\nmain " + std::to_string(hp) + "\nmore\n");
    // The gain is level 5 minus level 4, both at rarity 2. It shows because the last argument is
    // true; the call above passed false and got the bare value.
    const int gain = GCP_Equipment::GetEquipmentHpPlus(EQUIPMENTTYPE::SHIELD, 0, 2, 5) -
                     GCP_Equipment::GetEquipmentHpPlus(EQUIPMENTTYPE::SHIELD, 0, 2, 4);
    EXPECT_EQ(
        EquipmentTexts::GetEquipmentStatTex(design, shield, 0, 2, 4, true),
        "stat\nmain " +
            std::to_string(GCP_Equipment::GetEquipmentHpPlus(EQUIPMENTTYPE::SHIELD, 0, 2, 4)) +
            "<color=green>(+" + std::to_string(gain) + ")</color>\nmore\nrare\n");
    EXPECT_NE(EquipmentTexts::GetEquipmentStatTex(design, shield, 0, 3, 4, false).find("epic\n"),
              std::string::npos);
    // "Null" lines and a "None" stat line are left out.
    design.StatIntroduce = "None";
    // Rarity 5 is above 2 and 3, where these two lines appeared earlier, so their absence here
    // comes from the word and not from a low rarity.
    design.RareOption = "Null";
    design.EpicOption = "Null";
    EXPECT_EQ(
        EquipmentTexts::GetEquipmentStatTex(design, shield, 0, 5, 4, false),
        "main " +
            std::to_string(GCP_Equipment::GetEquipmentHpPlus(EQUIPMENTTYPE::SHIELD, 0, 5, 4)) +
            "\nmore\n");
    // Each kind shows its own main value.
    const int values[] = {GCP_Equipment::GetEquipmentAttackPlus(EQUIPMENTTYPE::WEAPON, 0, 2, 7),
                          GCP_Equipment::GetEquipmentHpPlus(EQUIPMENTTYPE::SHIELD, 0, 2, 7),
                          GCP_Equipment::GetAccessoryPlusDamage(2, 7),
                          GCP_Equipment::GetMarbleDamage(2, 7)};
    // The loop number stands for the EQUIPMENTTYPE value, so the array must keep the order weapon,
    // shield, accessory, marble.
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(EquipmentTexts::MainValue(kind, 0, 2, 7), values[kind]) << kind;
    }
}

TEST_F(EquipmentTextsTest, EveryShippedDesignReadsInEveryLanguage) {
    ItemContent content;
    ASSERT_EQ(
        LoadEquipment(JsonDocument::ReadFile(std::string(CUBEDIVE_CONTENT_DIR) + "/equipment.json",
                                             "equipment.json"),
                      content),
        "");
    LM::SetContentDirectory(CUBEDIVE_CONTENT_DIR);
    using L = LocalLanguageEnum;
    for (L language :
         {L::EN, L::KR, L::JP, L::CH_Tr, L::CH_Sim, L::FR, L::GE, L::SP, L::PO, L::IN}) {
        LM::SetLocalizationCountry(language);
        for (const auto& design : content.Equipment) {
            const int type = static_cast<int>(design->_EquipmentType);
            // Rarity 3 brings in the rare and epic lines as well, so their keys are looked up too.
            const std::string text =
                EquipmentTexts::GetEquipmentStatTex(*design, type, design->index, 3, 1, true);
            SCOPED_TRACE(design->_ResourceConnect + " in " +
                         std::string(LocalLanguageColumn(language)));
            // A key missing from the table would show itself; a placeholder left unfilled too.
            EXPECT_EQ(text.find("Equipment_"), std::string::npos) << text;
            EXPECT_EQ(text.find("[V_"), std::string::npos) << text;
            EXPECT_NE(
                text.find(std::to_string(EquipmentTexts::MainValue(type, design->index, 3, 1))),
                std::string::npos)
                << text;
        }
    }
}

}  // namespace
}  // namespace Vostrel
