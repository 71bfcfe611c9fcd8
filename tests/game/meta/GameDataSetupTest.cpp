/*
 * Runs the game data service's set-up over small JSON tables written in the tests and checks what
 * it derives for units, story books, relic sets and grade colours. SetupService turns the tables
 * into a holder and runs SetupCache on it, after which a test reads the results through the
 * service's getters. The view constants are handed over before Load, so that the motion lengths
 * are there when set-up runs. The asset service is attached after Load and shows its effect on the
 * next colour query.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/ZRException.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/GameDataService.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"
#include "game/viewdata/EngineViewConstantService.h"

namespace {

using namespace GameData::JsonObject;
using ::testing::ElementsAre;

// Runs the service's set-up over a holder built from the given tables.
class SetupService : public ::Meta::GameDataService {
public:
    // Takes the tables by value because it adds to them. Set-up failures leave as exceptions,
    // which the missing book and missing set test relies on.
    void Load(std::map<std::string, std::string> tables, bool publishVask) {
        // Gives an empty row list to each of these tables the test did not supply. try_emplace
        // leaves a present key alone, so a test's own Asmt rows survive.
        for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock",
                                 "VipLevel", "ValuPerNumber"}) {
            tables.try_emplace(name, "[]");
        }
        GameData::FileBundle bundle;
        // Wraps the bare row array in the file's envelope: "[]" for VipLevel becomes
        // {"table":"t","rows":[]}. The inner table name is the same for all files, so the file
        // name is what tells them apart.
        for (const auto& [name, rows] : tables) bundle.files.push_back({name, R"({"table":"t","rows":)" + rows + "}"});
        holder_ = GameData::BuildGameData(bundle, {});
        // SetupCache works on the holder, so the holder has to be assigned first. A throw here
        // skips the ready flag.
        SetupCache(publishVask);
        ready_ = true;
    }
};

// Three stat rows cover the delay cases: FIXED has its own delays, ANIM has negative ones, and
// NOSKILL has negative ones with A_NULL as its skill. u2 and u4 share ANIM and differ in prefab
// path, so a difference between their delays comes from the path alone.
std::map<std::string, std::string> UnitTables() {
    return {{"UnitFamily", R"([{"id":"F"}])"},
            {"HashtagCount", R"([{"rarity":1,"count":0}])"},
            {"UnitStat", R"([{"id":"FIXED","atkDelay":1.2,"skillDelay":0.5,"activeSkillID":"A1","monType":"NONE"},
                             {"id":"ANIM","atkDelay":-1,"skillDelay":-1,"activeSkillID":"A1","monType":"NONE"},
                             {"id":"NOSKILL","atkDelay":-1,"skillDelay":-1,"activeSkillID":"A_NULL","monType":"NONE"}])"},
            {"Unit", R"([{"id":"u1","unitStatID":"FIXED","family":"F","rarity":1,"prefabPath":"Units/skeleton_2"},
                         {"id":"u2","unitStatID":"ANIM","family":"F","rarity":1,"prefabPath":"Units/MONANIM_ogre_3"},
                         {"id":"u3","unitStatID":"NOSKILL","family":"F","rarity":1,"prefabPath":"Units/king_skull"},
                         {"id":"u4","unitStatID":"ANIM","family":"F","rarity":1,"prefabPath":"Units/wolf"}])"},
            {"UnitAscend", "[]"},
            {"UnitFilter", "[]"},
            {"Constant", R"([{"key":"NORMAL_ATK_DELAY_CORRECTION","value":"0.25"}])"}};
}

// With the flag on, u1's skeleton and u3's skull are replaced by other monsters, u2 stays an ogre
// but goes from 3 to 1, and the wolf is left alone. The same tables with the flag off keep u1's
// path as written.
TEST(GameDataSetup, MonsterArtIsScreenedOnlyForPublishBuilds) {
    SetupService off;
    off.Load(UnitTables(), false);
    EXPECT_EQ(off.GetUnit("u1")->prefabPath, "Units/skeleton_2");

    SetupService on;
    on.Load(UnitTables(), true);
    EXPECT_EQ(on.GetUnit("u1")->prefabPath, "Units/MONANIM_goblin_1");
    // The skin follows the replaced path: it is the part after "Units/MONANIM_", here goblin_1.
    EXPECT_EQ(on.GetUnit("u1")->bodySkinID, "goblin_1");
    EXPECT_EQ(on.GetUnit("u2")->prefabPath, "Units/MONANIM_ogre_1");
    EXPECT_EQ(on.GetUnit("u3")->prefabPath, "Units/MONANIM_ogre_1");
    EXPECT_EQ(on.GetUnit("u3")->bodySkinID, "ogre_1");
    EXPECT_EQ(on.GetUnit("u4")->prefabPath, "Units/wolf");
}

TEST(GameDataSetup, NegativeDelaysFollowTheAnimation) {
    SetupService service;
    ZRGameBase::GameData::UnitMotionLengthSO lengths;
    // Keys and values are parallel lists matched by index. The wolf path alone has lengths, so u2
    // with the same stat row shows the fallback.
    lengths.UnitAtkMotionLengthKeys = {"Units/wolf"};
    lengths.UnitAtkMotionLengthValues = {0.9f};
    lengths.UnitSkillMotionLengthKeys = {"Units/wolf"};
    lengths.UnitSkillMotionLengthValues = {2.0f};
    const ::Meta::EngineViewConstantService viewConstants(lengths);
    service.SetViewConstantService(&viewConstants);
    service.Load(UnitTables(), false);
    EXPECT_FLOAT_EQ(service.GetUnit("u1")->atkDelay_s, 1.2f);
    EXPECT_FLOAT_EQ(service.GetUnit("u1")->skillDelay_s, 0.5f);
    // A negative delay becomes the motion length plus the NORMAL_ATK_DELAY_CORRECTION constant:
    // 0.9 + 0.25 = 1.15 for the attack. The same correction is added to the skill delay, 2.0 +
    // 0.25 = 2.25.
    EXPECT_FLOAT_EQ(service.GetUnit("u4")->atkDelay_s, 0.9f + 0.25f);
    EXPECT_FLOAT_EQ(service.GetUnit("u4")->skillDelay_s, 2.0f + 0.25f);
    // No length for the path: ten seconds.
    EXPECT_FLOAT_EQ(service.GetUnit("u2")->atkDelay_s, 10.25f);
    // Without an active skill the skill delay stays as the stat row has it.
    EXPECT_FLOAT_EQ(service.GetUnit("u3")->skillDelay_s, -1.0f);
}

TEST(GameDataSetup, ChaptersFollowAssessmentOrderAndRelicsJoinTheirSets) {
    SetupService service;
    // Asmt lists c2 before c1 while StoryChapter lists them the other way round, so the expected
    // c2, c1 can come only from the Asmt order. The daily row x shares the book's group but adds
    // no chapter.
    service.Load({{"Asmt", R"([{"id":"c2","type":"storybook","achiGroup":"B"},{"id":"x","type":"daily","achiGroup":"B"},
                               {"id":"c1","type":"storybook","achiGroup":"B"}])"},
                  {"StoryBook", R"([{"id":"B"}])"},
                  {"StoryChapter", R"([{"asmtID":"c1"},{"asmtID":"c2"}])"},
                  {"RelicSet", R"([{"id":"S"}])"},
                  {"Relic", R"([{"id":"r1","setID":"S"},{"id":"r2","setID":"S"}])"}},
                 false);
    std::vector<std::string> chapters;
    for (const StoryChapter* chapter : service.Get<StoryBook>("B")->Chapters) chapters.push_back(chapter->asmtID);
    EXPECT_THAT(chapters, ElementsAre("c2", "c1"));
    std::vector<std::string> relics;
    for (const Relic* relic : service.Get<RelicSet>("S")->RelicsInSet) relics.push_back(relic->id);
    EXPECT_THAT(relics, ElementsAre("r1", "r2"));
}

TEST(GameDataSetup, MissingBookOrSetFailsTheLoad) {
    SetupService books;
    // The chapter finds its Asmt row, but that row's group names a book that is not there. Set-up
    // throws instead of dropping the chapter.
    EXPECT_THROW(books.Load({{"Asmt", R"([{"id":"c1","type":"storybook","achiGroup":"NOPE"}])"},
                             {"StoryBook", "[]"},
                             {"StoryChapter", R"([{"asmtID":"c1"}])"}},
                            false),
                 ZRException);
    SetupService sets;
    EXPECT_THROW(sets.Load({{"RelicSet", "[]"}, {"Relic", R"([{"id":"r1","setID":"NOPE"}])"}}, false), ZRException);
}

}  // namespace

namespace {

TEST(GameDataSetup, GradeColoursAreTheAssetServicesGradeColourList) {
    SetupService service;
    service.Load(UnitTables(), false);
    const auto unit = ZR::Types::Valu::ValuObj::CreateValuUNT("u1");
    const ResInfo::Color black{0, 0, 0, 1}, gold{1, 0.8f, 0, 1};
    // Without an asset service the answer is opaque black, not an exception.
    EXPECT_EQ(service.GetValuGradeColor(unit), black) << "no asset service yet";

    ::Meta::MemoryResources resources;
    ::Meta::EngineResourcesService assets(resources);
    // The list is keyed by the loaded unit's own GradeName, so the test does not depend on how a
    // rarity is spelled. The resource is added after the service was built over the store and is
    // still found, as the lookup happens on the query.
    resources.Put("TypeB/UI/Const/GradeColorList",
                  std::make_shared<::Meta::GradeColorListAsset>(
                      "GradeColorList", ResInfo::GradeColorList{{{service.GetUnit("u1")->GradeName(), gold}}}));
    service.SetAssetService(&assets);
    EXPECT_EQ(service.GetValuGradeColor(unit), gold);
    // A value that is not a unit gets a fully transparent colour, which differs from the opaque
    // black above in its alpha.
    EXPECT_EQ(service.GetValuGradeColor(ZR::Types::Valu::ValuObj::CreateValuHXP(1)), (ResInfo::Color{0, 0, 0, 0}));
}

}  // namespace
