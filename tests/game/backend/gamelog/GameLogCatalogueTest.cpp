// The game-log records as they go out: golden JSON per record, keys in declaration order with
// the base blocks' fields first, and the rules of their constructors.
#include "game/backend/gamelog/GameLogCatalogue.h"

#include <gtest/gtest.h>

#include "game/backend/gamelog/GameLogValues.h"

namespace {

using namespace ZR::GameLog;
using namespace ZR::GameLog::LogData;

// The records read account, player and device values from static bindings, so fixed values go in
// before each test and the golden text comes out the same on each run.
struct Catalogue : ::testing::Test {
    void SetUp() override {
        // The callables are matched by position: the first four results appear in the golden text
        // as nid, gnid, country_ip and platform. Swapping two that return strings would still
        // compile and only show up as a golden mismatch.
        AccountUtil::Bind({[] { return std::string("p1"); }, [] { return std::string("a1"); }, [] { return std::string("KR"); },
                           [] { return std::vector<std::string>{"GoogleSignIn"}; }, [] { return std::string("ko"); }});
        // The first number becomes max_story and the second pl, which is why the golden text
        // carries 7 and 12.
        PlayerUtil::Bind({[] { return 7; }, [] { return 12; }});
        // The callable's 2.5 goes out as loading_time 2500 in common_login, so the record scales
        // it by a thousand.
        BaseData::SetDeviceValues({"13", "Pixel", "ko", "1.2.3", std::nullopt, [] { return 2.5; }});
    }
    // The bindings are static and outlive the fixture. Clearing them keeps "p1" or level 12 from
    // leaking into tests that run later in the same process.
    void TearDown() override {
        AccountUtil::Bind({});
        PlayerUtil::Bind({});
        BaseData::SetDeviceValues({});
    }
    // The record comes in by value, so overwriting its time changes only this copy. With the time
    // pinned to "T" the whole text can be compared exactly.
    template <class R>
    static std::string Golden(R record) {
        record.data._time = "T";
        return GameLog::DataText(record.data);
    }
};

// The text stops just after the opening quote of rsn, and each expected string has to finish that
// value. Continuing with r" gives the reason "r", while continuing with a bare quote gives an
// empty reason.
const char* const kCommon = R"("_time":"T","nid":"p1","gnid":"a1","server_id":"JV_GL","max_story":7,"pl":12,"rsn":")";

// Whole strings are compared, so a moved key, a dropped empty array or a number that changes
// between integer and decimal form fails the test.
TEST_F(Catalogue, GoldenJsonPerRecord) {
    commonKeyData::reward_data gold{"CRN", "gold", "", 50};
    commonKeyData::reward_data unit{"UNT", "KNIGHT", "u-9", 1};
    commonKeyData::pr_data cost{"crystal", 30};
    // The stat value 10 is expected as 10.0 because it is written as a floating-point number,
    // while the type before it stays a plain 0.
    commonKeyData::char_data knight{"KNIGHT", std::string("u-1"), "ROYAL", 3, "Rare", "LAWFUL", {{"TNK", "NONE"}}, {{"AD", 0, 10}}};
    // Members of the first list go out with await 0 and those of the second with await 1, joined
    // into one party_data array. The 9 that closes the first member does not appear in the JSON.
    StageParty party{1234, {{"u-1", "KNIGHT", 3, "ROYAL", "Rare", {{"g-1", "SWORD", "Rare", "ROYAL"}}, 9}}, {{"u-2", "ARCHER", 1, "BAZ", "Poor", {}, 0}},
                     {{"SYN_ROYAL", 2}}};
    // A std::string is needed here because the expected texts start with "{" + common, and adding
    // two character pointers would not compile.
    const std::string common = kCommon;
    struct Case {
        std::string name, got, want;
    };
    // Several rows pin a conversion as well as the layout. In char_levelup the price {"hxp", 0} is
    // dropped and only gold 100 remains; "AP" turns into "AppleSignIn"; embassy builds the price
    // type "embpoint_ROYAL" from the region; and an absent price in shop_buy still leaves an empty
    // pr_data array.
    const Case cases[] = {
        {"common_login", Golden(common_login()),
         R"({"_time":"T","nid":"p1","gnid":"a1","os":"ANDROID","osv":"13","dm":"Pixel","lang":"ko","lang_game":"ko","v":"1.2.3","sk":"GOOGLE_PLAY","platform":["GoogleSignIn"],"pl":12,"country_ip":"KR","os_modulation":"","emulator":"","server_id":"JV_GL","loading_time":2500})"},
        {"common_tutorial", Golden(common_tutorial("TUT_001_G", common_tutorial::CategoryMandatory, 4)),
         R"({"_time":"T","nid":"p1","gnid":"a1","tid":"TUT_001_G","category":0,"step":4,"pl":12,"server_id":"JV_GL"})"},
        {"account_link_download", Golden(account::account_link_download(1, "AP")),
         R"({"_time":"T","nid":"p1","gnid":"a1","filter":1,"platform":["GoogleSignIn"],"link_platform":"AppleSignIn","server_id":"JV_GL","max_story":7,"pl":12})"},
        {"common_gem", Golden(valu::common_gem(0, 5, 20, 25, {"shop", "buy"})),
         R"({"_time":"T","nid":"p1","gnid":"a1","fcv":0,"frv":5,"pcv":20,"prv":25,"sk":"GOOGLE_PLAY","rsn":"shop","add_rsn":"buy","pl":12,"server_id":"JV_GL"})"},
        {"money", Golden(valu::money("crystal", -3, 97, {"r", "a"})),
         "{" + common + R"(r","money_idx":"crystal","fcv":-3,"frv":97,"pcv":0,"prv":0,"add_rsn":"a"})"},
        {"char_create", Golden(char_create(knight, {"gacha", "x"})),
         "{" + common + R"(gacha","char_data":[{"idx":"KNIGHT","uid":"u-1","region":"ROYAL","lv":3,"grade":"Rare","disposition":"LAWFUL","role":[{"main":"TNK","sub":"NONE"}],"stat":[{"stat_id":"AD","type":0,"value":10.0}]}],"add_rsn":"x"})"},
        {"char_levelup", Golden(char_levelup("KNIGHT", "u-1", 3, 5, {{"gold", 100}, {"hxp", 0}})),
         "{" + common + R"(","old_char_data":[{"idx":"KNIGHT","uid":"u-1","lv":3}],"cur_char_data":[{"idx":"KNIGHT","uid":"u-1","lv":5}],"pr_data":[{"type":"gold","amt":100}]})"},
        {"stage_start", Golden(stage_start(7, party)),
         "{" + common + R"(","party_power":1234,"party_data":[{"char_uid":"u-1","char_idx":"KNIGHT","char_lv":3,"region":"ROYAL","grade":"Rare","equip_data":[{"equip_uid":"g-1","equip_idx":"SWORD","equip_grade":"Rare","equip_region":"ROYAL"}],"await":0},{"char_uid":"u-2","char_idx":"ARCHER","char_lv":1,"region":"BAZ","grade":"Poor","equip_data":[],"await":1}],"effect_data":[{"effect_id":"SYN_ROYAL","stat":2}],"stage_id":7})"},
        {"abyss_finish", Golden(abyss_finish(3, 2, {{"AB_TNK_1", 1}}, StageParty{}, {{gold}, 0, 41, {{"u-1", "KNIGHT", 999}}})),
         "{" + common + R"(","party_power":0,"party_data":[],"effect_data":[],"damage_data":[{"char_uid":"u-1","char_idx":"KNIGHT","damage":999}],"reward_data":[{"type":"CRN","idx":"gold","uid":"","amt":50}],"win":0,"pt":41,"abyss_grade":"3","abyss_floor":2,"bless_data":[{"bless_id":"AB_TNK_1","bless_lv":1}]})"},
        {"shop_buy", Golden(shop::shop_buy("SHOP_FREE", "P1", std::nullopt)),
         "{" + common + R"(","shop_type":"SHOP_FREE","shop_idx":"P1","pr_data":[],"reward_data":[]})"},
        {"embassy", Golden(embassy::embassy(2, "ROYAL", 3, 40, 11)),
         "{" + common + R"(","region":"ROYAL","old_lv":2,"cur_lv":3,"pr_data":[{"type":"embpoint_ROYAL","amt":40}],"total_lv":11})"},
        {"summon_data", Golden(gacha::summon_data("TRAIN_A", 10, cost, std::nullopt, {{"u-9", "KNIGHT", "ROYAL", "Rare"}})),
         "{" + common + R"(","summon_type":10,"pr_data":[{"type":"crystal","amt":30}],"item_data":[],"gacha_data":[{"char_uid":"u-9","char_idx":"KNIGHT","region":"ROYAL","grade":"Rare"}],"product_id":"TRAIN_A"})"},
        {"friend_gift", Golden(friend_::friend_gift(1, "")), "{" + common + R"(","friend_data":[],"amt":1})"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports each differing record by its
    // name.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
    (void)unit;
}

// These checks read the constructed data fields directly where they can, since the rules concern
// single values and not the layout.
TEST_F(Catalogue, ConstructorRules) {
    StageParty none;
    // A won battle reports wave 0 whatever the counter says; a lost one the wave reached.
    EXPECT_EQ(stage_finish(5, none, {{}, 1, 30, {}}, 4).data.wave, 0);
    // In the braces the second number is the win flag and the third the points. With win 0 the
    // last argument, 4, passes through unchanged.
    EXPECT_EQ(stage_finish(5, none, {{}, 0, 30, {}}, 4).data.wave, 4);
    EXPECT_EQ(attack_finish("ROYAL", {}, none, {{}, 1, 30, {}}, 2).data.wave, 0);
    // abyss_start carries the abyss number as a number, abyss_finish as text.
    EXPECT_EQ(GameLog::DataText(abyss_start(3, 1, {}, none).data).find(R"("abyss_grade":3,)") != std::string::npos, true);
    // Incident room types: unknown ones are party type 10 and category -1.
    EXPECT_EQ(StageData::GetPartyType("NEW_KIND"), 10);
    EXPECT_EQ(StageData::GetDungeonCategory("NEW_KIND"), -1);
    EXPECT_EQ(StageData::GetPartyType("SLIME_CRYSTAL"), 11);
    EXPECT_EQ(StageData::GetDungeonCategory("DEF_ESSENCE"), 3);
    // The caller passes only the room type, and the constructor looks the category up: DPS_GOLD
    // gives 1.
    EXPECT_EQ(incident_start("DPS_GOLD", 1, none).data.dungeon_category, 1);
    // Quests by tab; friend gifts without friends stay unsent by their sender.
    EXPECT_EQ(quest::quest_complete("featachi", "Q1").data.quest_type, 4);
    EXPECT_EQ(quest::quest_complete("event", "Q1").data.quest_type, 0);
    friend_::friend_gift gift(3, "");
    EXPECT_TRUE(gift.IsEmptyFriend());
    // One added friend is enough to turn the emptiness check around.
    gift.AddFriendData("p2", "a2");
    EXPECT_FALSE(gift.IsEmptyFriend());
    // Upgraded options: attack delay shrinks, every other stat grows; step 0 is the base value.
    using commonKeyData::equip_data;
    // The list holds percentages and the last argument says how many steps apply. With step 0
    // neither entry is used and the base 10 comes back.
    EXPECT_FLOAT_EQ(equip_data::GetPEStatValue(10, false, {10, 10}, 0), 10);
    // Both 10 percent steps multiply in turn, so 10 becomes 11 and then 12.1. The float comparison
    // allows for rounding in the last digits.
    EXPECT_FLOAT_EQ(equip_data::GetPEStatValue(10, false, {10, 10}, 2), 10 * 1.1f * 1.1f);
    // With the flag set the same factor divides, giving about 8.26.
    EXPECT_FLOAT_EQ(equip_data::GetPEStatValue(10, true, {10, 10}, 2), 10 / (1.1f * 1.1f));
    // Before login: empty ids, progress 1.
    AccountUtil::Bind({});
    PlayerUtil::Bind({});
    // The record must be built after the bindings are cleared, because ids and level are read
    // during construction.
    const auto before = common_tutorial("T", 0, 0);
    EXPECT_EQ(before.data.nid, "");
    EXPECT_EQ(before.data.pl, 1);
    EXPECT_EQ(valu::money("gold", 1, 1, {}).data.max_story, 1);
}

}  // namespace
