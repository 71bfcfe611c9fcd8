/*
 * Checks how passive-effect rows turn into records, text keys, text IDs and finished display
 * texts. Each case writes its rows inline, loads them through RecordKit::Load and reads the
 * records back with GetPE, so no state passes from one test to the next. The tests also pin down
 * when bad data fails: duplicate IDs and a trigger's crowd control while loading, a bad use type
 * only when it is read. The later tests build on the earlier ones, going from keys and suffixes to
 * merged values and then to full sentences.
 */
#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/records/RecordKit.h"

namespace GameData::JsonObject {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using RecordKit::Json;

// Fills in the enumeration fields that the tests here mostly leave alone. The given fields go in
// last, so a field with the same name replaces the default: passing useType as an empty string
// overwrites SELF.
Json Effect(const std::string& id, Json fields = Json::object()) {
    Json row = {{"effectID", id}, {"contentType", "ANY"}, {"useType", "SELF"}, {"targetType", "ANY"}};
    row.update(fields);
    return row;
}

TEST(PassiveEffectRecords, DefaultsAndOptionalEnumerations) {
    // E1 carries nothing beyond the helper's defaults, which makes the values read from it below
    // the record's own defaults. E2 differs by its empty useType.
    auto gd = RecordKit::Load({{"PassiveEffect_ATK_TWICE", Json::array({Effect("E1"), Effect("E2", {{"useType", ""}})})}});
    const PassiveEffect* e1 = gd->GetPE("E1");
    ASSERT_NE(e1, nullptr);
    EXPECT_EQ(e1->effApplyCount, 1000);
    EXPECT_EQ(e1->rangeValue, 1000.0f);
    // An enumeration field that is absent from the row reads as NULL_VAL and does not throw,
    // unlike one that is present but empty.
    EXPECT_EQ(e1->EffApplyType(), GameEnums::PsvEffApplyType::NULL_VAL);
    EXPECT_EQ(e1->RangeType(), GameEnums::PsvEffRangeType::NULL_VAL);
    // The row has no field for its kind; the kind matches the table that the row was loaded from.
    EXPECT_EQ(e1->PassiveEffectType(), GameEnums::PassiveEffectType::ATK_TWICE);
    EXPECT_EQ(e1->BasicTextID(), "PE_TEXT_ID_UNDEFINED");
    EXPECT_EQ(e1->GetTextType(), GameEnums::PsvEffTextType::Desc);
    // An empty use type is not a member: the first read fails, not the load.
    EXPECT_THROW(gd->GetPE("E2")->UseType(), ZRException);
    // Kind tables have no key.
    EXPECT_THROW(gd->Get<PassiveEffect_ATK_TWICE>("E1"), ZRException);
}

// The two rows sit in different kind tables, so neither table holds a duplicate by itself. Effect
// IDs must be unique over both because GetPE looks an effect up by ID without being told its
// table.
TEST(PassiveEffectRecords, DuplicateEffectIdsAcrossKindsFailTheSetUp) {
    EXPECT_THROW(RecordKit::Load({{"PassiveEffect_ATK_TWICE", Json::array({Effect("E1")})},
                                  {"PassiveEffect_ATK_PUSH", Json::array({Effect("E1")})}}),
                 std::exception);
}

// Which text keys and which suffix a TRIGGER gets from the first action field that is set.
TEST(PassiveEffectRecords, TriggerTextKeysAndSuffixFollowTheFirstMatchingRule) {
    struct Case {
        const char* name;
        Json fields;
        std::vector<std::string> keys;
        std::string suffix;
    };
    // The condition type supplies the HP_BELOW part of the expected suffixes. Cases add their
    // action fields on top of this.
    const Json base = {{"conditionType", "HP_BELOW"}, {"effApplyType", "SELF"}};
    // Where a case sets two action fields, the second belongs to the next rule, which proves the
    // order: set wins over crowd control, crowd control over push, push over heal. In the "set"
    // case ccDuration is therefore missing from the keys although ccType is given.
    const std::vector<Case> cases = {
        {"set", {{"activeEffectSetID", "SET1"}, {"ccType", "STUN"}}, {"conditionValue", "effApplyCount"},
         "ANY_SELF_HP_BELOW_SET1_SELF"},
        {"cc", {{"ccType", "STUN"}, {"pushRadius", 2}}, {"conditionValue", "ccDuration", "effApplyCount"},
         "ANY_SELF_HP_BELOW_STUN_SELF"},
        {"push", {{"pushRadius", 2}, {"healPct", 5}}, {"conditionValue", "pushRadius", "effApplyCount"},
         "ANY_SELF_HP_BELOW_push_SELF"},
        {"heal", {{"healPct", 5}}, {"conditionValue", "healPct", "effApplyCount"}, "ANY_SELF_HP_BELOW_heal_SELF"},
        {"dispel", {{"rcvyDspType", "DISPEL_1"}}, {"conditionValue", "effApplyCount"},
         "ANY_SELF_HP_BELOW_DISPEL_1_SELF"},
        {"resetCool 0 counts", {{"resetCool", 0}}, {"conditionValue", "resetCool", "effApplyCount"},
         "ANY_SELF_HP_BELOW_resetCool_SELF"},
        {"true damage", {{"hpTrueDmgPct", 3}}, {"conditionValue", "hpTrueDmgPct", "effApplyCount"},
         "ANY_SELF_HP_BELOW_hpTrueDmgPct_SELF"},
        // Nothing set: the keys take rule 7 (0 is at least 0), the suffix does not (0 is not non-zero).
        {"nothing", Json::object(), {"conditionValue", "hpTrueDmgPct", "effApplyCount"}, "INVALID_SUFFIX"},
        // And the other way round: -1 gives no keys but the true-damage suffix.
        {"negative true damage", {{"hpTrueDmgPct", -1}}, {}, "ANY_SELF_HP_BELOW_hpTrueDmgPct_SELF"},
    };
    Json rows = Json::array();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A fresh copy per case is needed because update changes the object in place; otherwise
        // the fields of one case would leak into the next and an earlier rule would win there.
        Json fields = base;
        fields.update(cases[i].fields);
        // The ID is built from the position in cases, and the checking loop below rebuilds it in
        // the same way, so T0 is "set" and T8 is "negative true damage".
        rows.push_back(Effect("T" + std::to_string(i), fields));
    }
    auto gd = RecordKit::Load({{"PassiveEffect_TRIGGER", rows}});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto* trigger = gd->GetPE<PassiveEffect_TRIGGER>("T" + std::to_string(i));
        ASSERT_NE(trigger, nullptr);
        // The order of the keys is compared too, since a key's position decides which placeholder
        // of the text it fills.
        EXPECT_THAT(trigger->GetEffectKeys(), ElementsAreArray(cases[i].keys));
        EXPECT_EQ(trigger->GetTextIDSuffix(), cases[i].suffix);
    }
}

TEST(PassiveEffectRecords, TriggerParsesItsCrowdControlAtLoad) {
    // STUN is accepted in the test above, STUNNED is not a member. The exception comes out of Load
    // itself, before anything reads the record.
    EXPECT_THROW(RecordKit::Load({{"PassiveEffect_TRIGGER", Json::array({Effect("T", {{"ccType", "STUNNED"}})})}}),
                 ZRException);
}

TEST(PassiveEffectRecords, KindTextKeysAndSuffixes) {
    auto gd = RecordKit::Load({
        {"PassiveEffect_STAT", Json::array({Effect("S", {{"stat", "AD"}, {"applyType", "RATE"}, {"value", 5}})})},
        {"PassiveEffect_ATK_RCVY_DSP",
         Json::array({Effect("R", {{"rcvyDspType", "DISPEL_ALL"}, {"effApplyType", "TARGET"}, {"chance", 50}})})},
        {"PassiveEffect_ATK_STUN", Json::array({Effect("ST", {{"chance", 50}})})},
        {"PassiveEffect_NKAHO_TOKEN", Json::array({Effect("N0"), Effect("N1", {{"summonPct", 20}})})},
        {"PassiveEffect_LOSE_HP", Json::array({Effect("L", {{"hpPct", 10}})})},
    });
    // GetPE without a type argument gives the common PassiveEffect pointer, yet keys and suffix
    // still follow the kind of the row.
    const auto* stat = gd->GetPE("S");
    EXPECT_THAT(stat->GetEffectKeys(), ElementsAre("value"));
    // The suffix names the stat but not the apply type. The format text ID on the next line has
    // both, followed by the key in upper case.
    EXPECT_EQ(stat->GetTextIDSuffix(), "ANY_SELF_AD");
    EXPECT_EQ(stat->GetFormatTextIDForKey("value"), "PEF_STAT_AD_RATE_VALUE");
    // The chance of 50 is set but does not become a key for this kind.
    EXPECT_THAT(gd->GetPE("R")->GetEffectKeys(), ElementsAre("effApplyCount"));
    EXPECT_EQ(gd->GetPE("R")->GetTextIDSuffix(), "ANY_SELF_DISPEL_ALL_ANY_TARGET");
    // This kind has no keys and a fixed suffix, even with a chance set.
    EXPECT_TRUE(gd->GetPE("ST")->GetEffectKeys().empty());
    EXPECT_EQ(gd->GetPE("ST")->GetTextIDSuffix(), "NOT_DEFINED");
    // Without summonPct there is neither a key nor a usable suffix; with 20, N1 gets the summon
    // suffix.
    EXPECT_TRUE(gd->GetPE("N0")->GetEffectKeys().empty());
    EXPECT_EQ(gd->GetPE("N0")->GetTextIDSuffix(), "INVALID_SUFFIX");
    EXPECT_EQ(gd->GetPE("N1")->GetTextIDSuffix(), "SELF_ANY_summon");
    // LOSE_HP's resetCool defaults to 0, which selects the cooldown-reset suffix.
    EXPECT_EQ(gd->GetPE("L")->GetTextIDSuffix(), "ANY_SELF_resetCool");
}

TEST(PassiveEffectRecords, MergeEffectsSumsNameEffectsWithTheSameTexts) {
    auto gd = RecordKit::Load({{"PassiveEffect_STAT",
                                Json::array({Effect("A", {{"_effTextID", "UPD_X"}, {"stat", "AD"}, {"applyType", "RATE"}, {"value", 5}}),
                                             Effect("C", {{"_effTextID", "UPD_Y"}, {"stat", "AD"}, {"applyType", "RATE"}, {"value", 2}}),
                                             Effect("B", {{"_effTextID", "UPD_X"}, {"stat", "AD"}, {"applyType", "RATE"}, {"value", 3}}),
                                             Effect("D1", {{"stat", "AD"}, {"applyType", "RATE"}, {"value", 4}}),
                                             Effect("D2", {{"stat", "AD"}, {"applyType", "RATE"}, {"value", 4}})})}});
    // C stands between A and B, so the merge has to find partners that are not neighbours. D1 and
    // D2 are equal in all but their IDs and have no text ID of their own.
    const PassiveEffect* effects[] = {gd->GetPE("A"), gd->GetPE("C"), gd->GetPE("B"), gd->GetPE("D1"), gd->GetPE("D2")};
    auto merged = PassiveEffect::MergeEffects(effects);
    // Five effects give four entries, since B is folded into A.
    ASSERT_EQ(merged.size(), 4u);
    // A merged entry keeps the place and the pointer of its first effect, here A, and carries the
    // sum 5 + 3 = 8.
    EXPECT_EQ(merged[0].first, gd->GetPE("A"));
    EXPECT_EQ(merged[0].second, 8.0);
    EXPECT_EQ(merged[1].first, gd->GetPE("C"));
    EXPECT_EQ(merged[1].second, 2.0);
    // Desc effects never merge and carry 0.
    EXPECT_EQ(merged[2].first, gd->GetPE("D1"));
    EXPECT_EQ(merged[2].second, 0.0);
    EXPECT_EQ(merged[3].first, gd->GetPE("D2"));
}

TEST(PassiveEffectRecords, FullTexts) {
    const RecordKit::Tables tables = {
        {"PassiveEffect_STAT",
         Json::array({Effect("NAME", {{"_effTextID", "UPD_ATK"}, {"stat", "AD"}, {"applyType", "RATE"}, {"value", -12.5}}),
                      Effect("BAD", {{"_effTextID", "UPD_BAD"}, {"stat", "AP"}, {"applyType", "ABS"}, {"value", -1.23456}})})},
        {"PassiveEffect_ATK_ADD_AD",
         Json::array({Effect("DESC", {{"_effTextID", "PED_ADD"}, {"chance", 30}, {"value", 7}, {"effApplyCount", 2}})})},
        {"PassiveEffect_HIT_ACTIVE_EFFECT",
         Json::array({Effect("AE", {{"_effTextID", "PED_AE"}, {"chance", 25}, {"activeEffectSetID", "SET"}})})},
        {"UnitActiveSkillEffect",
         Json::array({{{"id", "X1"}, {"effectSetID", "SET"}, {"type", "BUFF"}, {"duration", 4}, {"value", 9}}})},
    };
    // Per-key formats are found under PEF, the kind and the key in upper case; for STAT the stat
    // and the apply type come in between. The AP format lacks its closing brace on purpose, which
    // the BAD row relies on.
    const RecordKit::Texts texts = {
        {"UPD_ATK", "Attack"},
        {"PEF_STAT_AD_RATE_VALUE", "{0:0.#}%"},
        {"PEF_STAT_AP_ABS_VALUE", "{0:0.#"},
        {"PED_ADD", "{0} chance for {1} extra on {2}"},
        {"PEF_ATK_ADD_AD_CHANCE", "{0}%"},
        {"PEF_ATK_ADD_AD_VALUE", "{0}"},
        {"PEF_ATK_ADD_AD_EFFAPPLYCOUNT", "{0} units"},
        {"PED_AE", "{0}% for {2}s: {3}"},
        {"OVERRIDE", "over {1}"},
    };
    {
        // These texts have no PE_WORD_TYPE_CONCAT entry, so the joining pattern has to come from
        // the fallback.
        auto gd = RecordKit::Load(tables, texts);
        // Name form: head and unsigned value joined by the fallback pattern.
        EXPECT_EQ(gd->GetPE("NAME")->GetEffectTextFull(), "Attack 12.5%");
        // A malformed per-key format shows the signed value between asterisks.
        EXPECT_EQ(gd->GetPE("BAD")->GetEffectTextValue(), "*-1.235*");
        // Each value first goes through its own format, then the results fill the sentence in key
        // order: 30 becomes "30%" for {0}, 7 becomes "7" for {1} and 2 becomes "2 units" for {2}.
        EXPECT_EQ(gd->GetPE("DESC")->GetEffectTextFull(), "30% chance for 7 extra on 2 units");
        // The active-effect values continue after the effect's own keys.
        EXPECT_EQ(gd->GetPE("AE")->GetEffectTextFull(), "25% for 4s: 9");
        // An override makes a Name effect use the Desc form with that text.
        EXPECT_EQ(gd->GetPE("NAME")->GetEffectTextFull("OVERRIDE"), "over {1}");
    }
    // The shared texts are const, so the extra entry goes into a copy, and a second holder is
    // loaded from it.
    RecordKit::Texts withConcat = texts;
    withConcat.emplace_back("PE_WORD_TYPE_CONCAT", "{0}: {1}");
    auto gd = RecordKit::Load(tables, withConcat);
    // With the pattern "{0}: {1}" present, the head and the value are joined by a colon and not by
    // the fallback's space.
    EXPECT_EQ(gd->GetPE("NAME")->GetEffectTextFull(), "Attack: 12.5%");
}

}  // namespace
}  // namespace GameData::JsonObject
