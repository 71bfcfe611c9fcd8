// The texts that come from game-data rows: the gear stat value formats (an empty format for a
// pair that has no row), the active skill's name and description, and a synergy's description.
#include <gtest/gtest.h>

#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/FixturePack.h"
#include "game/base/gamedata/GameRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/TextService.h"
#include "game/ui/framework/LocalizedText.h"
#include "platform/engine/Services.h"

namespace {

TEST(LocalizedText, GearStatValueFormats) {
    const auto files = GameData::PackFixtureDirectory(std::filesystem::path(ZR_FIXTURES_DIR) / "gamedata");
    auto gd = GameData::LoadGameDataFiles(files.dataCli, files.dataTxt, {});
    gd->SetupTableCache();
    gd->CustomizeTable();
    EXPECT_EQ(UI::LocalizedText::GetGearStatValuFormatText(*gd, "AD", "RATE"), "{0:0.#}%");
    EXPECT_EQ(UI::LocalizedText::GetGearStatValuFormatText(*gd, "AD", "ABS"), "{0:0}");
    EXPECT_EQ(UI::LocalizedText::GetGearStatValuFormatText(*gd, "NO_STAT", "ABS"), "");
    EXPECT_EQ(UI::LocalizedText::GetStatTypeTextID("AD"), "STAT_TYPE_AD");
}

TEST(LocalizedText, SkillAndSynergyTextsFromGameData) {
    const auto files = GameData::PackFixtureDirectory(std::filesystem::path(ZR_FIXTURES_DIR) / "gamedata");
    auto gd = GameData::LoadGameDataFiles(files.dataCli, files.dataTxt, {});
    gd->SetupTableCache();
    gd->CustomizeTable();
    Meta::TextService texts;
    texts.Add("UAN_ASC_KNIGHT", "Guard");
    // {0} the trigger chance, {1} value A, {10}/{11} the first effect row's duration and value,
    // {12} a slot no row fills.
    texts.Add("UAD_ASC_KNIGHT", "{0}|{1}|{10}|{11}|{12}|{99}");
    Engine::ServiceSet services;
    services.Set(UI::TextEnv{&texts, nullptr, false});

    Engine::SceneObject o("label");
    o.SetServices(&services);
    auto& label = o.AddComponent<Engine::Text>();
    auto& lt = o.AddComponent<UI::LocalizedText>();
    lt.SetActiveSkillNameText(*gd, "AS_KNIGHT_LV1");
    EXPECT_EQ(label.text, "Guard");
    lt.SetActiveSkillDescText(*gd, "AS_KNIGHT_LV1");
    EXPECT_EQ(label.text, "0|150|5|20|0|0") << "the effect row whose category is the skill";
    label.text = "kept";
    lt.SetActiveSkillNameText(*gd, "NO_SKILL");
    lt.SetActiveSkillDescText(*gd, "NO_SKILL");
    EXPECT_EQ(label.text, "kept") << "an unknown skill shows nothing new";

    const auto* royal2 = gd->Get<GameData::JsonObject::SynergyEffect>("SYN_ROYAL_2");
    ASSERT_NE(royal2, nullptr);
    ASSERT_FALSE(royal2->Effects.empty());
    std::string one;
    for (const auto* e : royal2->Effects) one += e->GetEffectTextFull().value_or("") + "\n";
    const std::vector<std::string> ids = {"SYN_ROYAL_2", "NO_SYNERGY", "SYN_ROYAL_2"};
    lt.SetSynergyDescText(*gd, ids);
    // Each effect's line ends in a line break and an unknown id adds none; the joined text passes
    // the text service, which trims the white space around it.
    std::string joined = one + one;
    while (!joined.empty() && (joined.back() == '\n' || joined.back() == ' ')) joined.pop_back();
    EXPECT_EQ(label.text, joined);
}

}  // namespace
