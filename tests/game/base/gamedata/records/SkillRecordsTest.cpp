/*
 * Checks the numbered slots from which active-skill descriptions are filled, and a set of small
 * lookup rules on other skill records. GetDescValues collects a skill's own values, its effect
 * sets and its attack actions into one array with fixed block starts, and GetDescText puts those
 * slots into the concept's text. The fixtures mostly use a different number for each source, so an
 * expected slot shows where its value came from. Several references are resolved only on reading,
 * which is why some broken rows load and fail later.
 */
#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/ZRException.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/records/RecordKit.h"

namespace GameData::JsonObject {
namespace {

using RecordKit::Json;

// The type is BUFF unless extra replaces it, as the passive-effect row P1 does. In a description
// such a row gives its duration and then its value.
Json SkillEffect(const std::string& id, const std::string& set, float duration, float value, Json extra = {}) {
    Json row = {{"id", id}, {"effectSetID", set}, {"type", "BUFF"}, {"duration", duration}, {"value", value}};
    // The default for extra is a null JSON value, and update accepts only objects.
    if (!extra.is_null()) row.update(extra);
    return row;
}

// Slots that are not zero, as slot -> value.
std::map<std::size_t, float> Written(const std::vector<float>& values) {
    // A slot that was written with 0 looks the same here as one that was never written, so
    // fixtures must use non-zero numbers for whatever they want to see.
    std::map<std::size_t, float> written;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] != 0) written[i] = values[i];
    }
    return written;
}

TEST(ActiveSkillDescription, SlotLayout) {
    // Attack actions own blocks of 100 slots by position, with B at 200. Inside B's block the
    // action's own four numbers start at 200, area effects at 210, crowd control at 240, push at
    // 260 and protector at 270. An area effect writes its radius and then the rows of its effect
    // set, hence 4, 9, 10 for AE.
    const RecordKit::Tables tables = {
        {"UnitActiveSkill",
         Json::array({{{"id", "PLAIN"}, {"conceptID", "C"}, {"valueA", 1}, {"valueG", 7}},
                      {{"id", "SETS"}, {"conceptID", "C"}, {"strValueB", "S1"}, {"strValueD", "NONE_SUCH"},
                       {"strValueF", "S2"}},
                      {{"id", "ACTIONS"}, {"conceptID", "C"}, {"attackActionA", ""}, {"attackActionB", "AA"},
                       {"attackActionC", "MISSING"}},
                      {{"id", "NESTED"}, {"conceptID", "C"}, {"strValueA", "PESET"}}})},
        {"UnitActiveSkillEffect",
         Json::array({SkillEffect("S1a", "S1", 1, 2), SkillEffect("S1b", "S1", 3, 4), SkillEffect("S2a", "S2", 5, 6),
                      SkillEffect("S2b", "S2", 7, 8), SkillEffect("AE1", "AESET", 9, 10),
                      SkillEffect("P1", "PESET", 11, 12, {{"type", "PASSIVE_EFFECT"}, {"psvEffID", "PE"}}),
                      SkillEffect("P2", "PESET", 15, 16), SkillEffect("INNER", "INNERSET", 13, 14)})},
        {"AttackAction",
         Json::array({{{"id", "AA"}, {"splashRadius", 1.5}, {"peneSpeed", 2}, {"peneDist", 3}, {"randomSelect", 2},
                       {"aeIDs", {"AE"}}, {"ccIDs", {"CC"}}, {"pushID", "PU"}, {"protectorID", "PR"}}})},
        {"AttackAE", Json::array({{{"id", "AE"}, {"activeEffectSetID", "AESET"}, {"effectRadius", 4}}})},
        {"AttackCC", Json::array({{{"id", "CC"}, {"chance", 50}, {"duration", 2}, {"effectRadius", 3}}})},
        {"AttackPush", Json::array({{{"id", "PU"}, {"chance", 20}, {"distance", 5}}})},
        {"AttackProtector", Json::array({{{"id", "PR"}, {"chance", 30}, {"count", 3}, {"duration", 6}}})},
        {"PassiveEffect_HIT_ACTIVE_EFFECT",
         Json::array({{{"effectID", "PE"}, {"contentType", "ANY"}, {"useType", "SELF"}, {"targetType", "ANY"},
                       {"chance", 40}, {"effApplyCount", 1}, {"activeEffectSetID", "INNERSET"}}})},
        {"UnitActiveSkillConcept", Json::array({{{"id", "C"}}})},
    };
    // The description text is found under UAD_ and the concept ID, which is C for all the skills
    // here.
    auto gd = RecordKit::Load(tables, {{"UAD_C", "{1} and {7}, {5:0.0}"}});

    using Slots = std::map<std::size_t, float>;
    // The letter of a value field gives its slot: valueA lands in 1 and valueG in 7.
    EXPECT_EQ(Written(gd->Get<UnitActiveSkill>("PLAIN")->GetDescValues()), (Slots{{1, 1}, {7, 7}}));
    // Effect sets in string order, a running index from 10; an unknown set adds nothing.
    EXPECT_EQ(Written(gd->Get<UnitActiveSkill>("SETS")->GetDescValues()),
              (Slots{{10, 1}, {11, 2}, {12, 3}, {13, 4}, {14, 5}, {15, 6}, {16, 7}, {17, 8}}));
    // The second position writes at 200 even when the first is empty; a missing action is skipped.
    EXPECT_EQ(Written(gd->Get<UnitActiveSkill>("ACTIONS")->GetDescValues()),
              (Slots{{200, 1.5f}, {201, 2}, {202, 3}, {203, 2},
                     {210, 4}, {211, 9}, {212, 10},
                     {240, 50}, {241, 2}, {242, 3},
                     {260, 20}, {261, 5},
                     {270, 30}, {271, 3}, {272, 6}}));
    // A passive-effect row continues with the effect's keys and its own set, then the next row.
    EXPECT_EQ(Written(gd->Get<UnitActiveSkill>("NESTED")->GetDescValues()),
              (Slots{{10, 11}, {11, 12}, {12, 40}, {13, 1}, {14, 13}, {15, 14}, {16, 15}, {17, 16}}));
    // Placeholders are slot numbers, not a running count. Slot 5 was never written, so it reads 0
    // and its format shows "0.0".
    EXPECT_EQ(gd->Get<UnitActiveSkill>("PLAIN")->GetDescText(), "1 and 7, 0.0");
}

TEST(ActiveSkillDescription, LaterBlocksOverwriteAnOverrunAndMissingRowsFail) {
    Json aeIDs = Json::array();
    // Repeating one ID is enough, as repeats in the list are not folded together.
    for (int i = 0; i < 31; ++i) aeIDs.push_back("AE");
    // Set X has no rows, so an area effect takes exactly one slot, its radius. Position A starts
    // its area effects at 110, which puts the 30th at 110 + 29 = 139 and the 31st at 140.
    const RecordKit::Tables tables = {
        {"UnitActiveSkill", Json::array({{{"id", "OVERRUN"}, {"conceptID", "C"}, {"attackActionA", "MANY"}},
                                         {{"id", "BADCC"}, {"conceptID", "C"}, {"attackActionA", "BAD"}},
                                         {{"id", "NOCONCEPT"}, {"conceptID", "NONE"}}})},
        {"AttackAction", Json::array({{{"id", "MANY"}, {"aeIDs", aeIDs}, {"ccIDs", {"CC"}}},
                                      {{"id", "BAD"}, {"ccIDs", {"NOPE"}}}})},
        {"AttackAE", Json::array({{{"id", "AE"}, {"activeEffectSetID", "X"}, {"effectRadius", 1}}})},
        {"AttackCC", Json::array({{{"id", "CC"}, {"chance", 50}, {"duration", 2}, {"effectRadius", 3}}})},
        {"UnitActiveSkillConcept", Json::array({{{"id", "C"}}})},
    };
    // The load accepts the unknown crowd control NOPE and the unknown concept NONE; both show up
    // only in the reads below.
    auto gd = RecordKit::Load(tables);
    const auto values = gd->Get<UnitActiveSkill>("OVERRUN")->GetDescValues();
    EXPECT_EQ(values[139], 1.0f);  // the 30th area effect
    EXPECT_EQ(values[140], 50.0f);  // the crowd-control block starts over the 31st
    // An unknown crowd-control ID inside an action throws, whereas an unknown action ID on the
    // skill is merely skipped.
    EXPECT_THROW(gd->Get<UnitActiveSkill>("BADCC")->GetDescValues(), ZRException);
    EXPECT_THROW(gd->Get<UnitActiveSkill>("NOCONCEPT")->GetDescText(), ZRException);
}

TEST(ActiveSkillDescription, SlotsPastTheArrayFail) {
    Json effects = Json::array();
    // Two slots per row from index 10 would run up to 10 + 1000 - 1 = 1009. The write has to be
    // refused with an exception and must not go past the array.
    for (int i = 0; i < 500; ++i) effects.push_back(SkillEffect("E" + std::to_string(i), "BIG", 1, 1));
    auto gd = RecordKit::Load({{"UnitActiveSkill", Json::array({{{"id", "S"}, {"strValueA", "BIG"}}})},
                               {"UnitActiveSkillEffect", effects}});
    EXPECT_THROW(gd->Get<UnitActiveSkill>("S")->GetDescValues(), ZRException);
}

TEST(SkillRecords, LevelsCategoriesAndSmallRules) {
    auto gd = RecordKit::Load({
        {"SkillLevelMeta", Json::array({{{"unitLv", 1}, {"psvSkillLv1", 1}, {"psvSkillLv2", 2}, {"psvSkillLv3", 3}}})},
        {"UnitActiveSkill", Json::array({{{"id", "A"}, {"categoryID", "K"}}, {{"id", "B"}, {"categoryID", "J"}},
                                         {{"id", "C"}, {"categoryID", "K"}}})},
        {"UpperPassiveSkill_V3", Json::array({{{"id", "U1"}, {"groupID", "G"}, {"skillLv", 1}},
                                              {{"id", "U2"}, {"groupID", "G"}, {"skillLv", 1}}})},
        {"PassiveSkill_V3", Json::array({{{"id", "P_LV1"}, {"groupID", "P"}, {"effectIDs", {"E", "MISSING"}}}})},
        {"PassiveEffect_ATK_PUSH", Json::array({{{"effectID", "E"}}})},
        {"GlobalSkill", Json::array({{{"id", "G0"}, {"triggerInterval", 0}}, {{"id", "G1"}, {"triggerInterval", 0.01}}})},
        {"AttackAE", Json::array({{{"id", "F"}, {"aaTargetType", "FOLLOW_ATK"}}, {{"id", "S"}, {"aaTargetType", "SELF"}},
                                  {{"id", "X"}, {"aaTargetType", "FOLLOWING"}}})},
    });
    // The row is taken from the full list because this table cannot be searched by key, as the
    // check with Get below shows.
    const SkillLevelMeta* meta = gd->GetList<SkillLevelMeta>().front();
    // The argument selects one of the columns psvSkillLv1 to psvSkillLv3; 4 names no column and
    // throws.
    EXPECT_EQ(meta->GetPsvSkillLv(2), 2);
    EXPECT_THROW(meta->GetPsvSkillLv(4), ZRException);
    EXPECT_THROW(gd->Get<SkillLevelMeta>(1), ZRException);  // no key

    // The same table is also grouped by category. B lies between A and C, so the group must leave
    // it out and still keep the table's order.
    const auto& category = gd->GetList<UnitActiveSkill>(TableKey("K"));
    ASSERT_EQ(category.size(), 2u);
    EXPECT_EQ(category[0]->id, "A");
    EXPECT_EQ(category[1]->id, "C");

    // Both rows share group and level, and both stay in the group: an equal level does not replace
    // the earlier row.
    const auto& upper = gd->GetList<UpperPassiveSkill_V3>(TableKey("G"));
    ASSERT_EQ(upper.size(), 2u);
    EXPECT_EQ(upper.front()->id, "U1");

    // LevelRowID must yield "P_LV1" for this lookup to succeed, since that is the row's ID.
    const auto* passive = gd->Get<PassiveSkill_V3>(PassiveSkill_V3::LevelRowID("P", 1));
    ASSERT_NE(passive, nullptr);
    // Effects runs parallel to effectIDs. An unknown ID leaves a null pointer in its place, which
    // keeps the positions aligned and obliges callers to test each entry.
    ASSERT_EQ(passive->Effects.size(), 2u);
    EXPECT_NE(passive->Effects[0], nullptr);
    EXPECT_EQ(passive->Effects[1], nullptr);

    // Only the interval decides between these two rows: exactly 0 makes an entry-type skill, while
    // 0.01 is already enough not to be one.
    EXPECT_TRUE(gd->Get<GlobalSkill>("G0")->IsEntryTypeSkill());
    EXPECT_FALSE(gd->Get<GlobalSkill>("G1")->IsEntryTypeSkill());

    EXPECT_TRUE(gd->Get<AttackAE>("F")->IsFollowAttack());
    EXPECT_FALSE(gd->Get<AttackAE>("S")->IsFollowAttack());
    EXPECT_THROW(gd->Get<AttackAE>("X")->IsFollowAttack(), ZRException);  // at the first read, not at load
}

}  // namespace
}  // namespace GameData::JsonObject
