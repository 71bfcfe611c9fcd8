/*
 * Builds request records and compares the text they are written as, character by character, so key
 * names, key order and the form of empty values are all fixed by these tests. It also covers the
 * helpers that decide which field a value goes into, for gacha pulls and friend actions, and the
 * one that shortens log texts. No server takes part: a record is made, passed to ToJsonText and
 * compared.
 */
#include <gtest/gtest.h>

#include "game/protocol/Requests.h"

using namespace ZR;
using ZR::Proto::ToJsonText;

TEST(RequestRecordTest, UnsetFieldsGoOutInTheirEmptyFormInDeclarationOrder) {
    Param::QueryStatus first;  // a first start: no stored data files to hash
    // Only this field is set; the other two must still go out as empty strings and may not be left
    // out.
    first.langCode = "en";
    EXPECT_EQ(ToJsonText(first), R"({"langCode":"en","md5cli":"","md5txt":""})");

    EXPECT_EQ(ToJsonText(Param::AccountCreate{}),
              R"({"countryCode":"","gdprAuthKey":"","agrees":{"service":false,"policy":false,"push":false,)"
              R"("pushnight":false}})");
    EXPECT_EQ(ToJsonText(Param::UnitLevelUp{}),
              R"({"unitGuid":"","oldLv":0,"newLv":0,"cliReqCrystal":0,"cliReqEssence":0,"cliReqGold":0,)"
              R"("cliReqHolyBranch":0})");
    // Empty lists are written as [] and not as null.
    EXPECT_EQ(ToJsonText(Param::InvenUnsetNewAdded{}), R"({"itemIDs":[],"cgIDs":[],"crIDs":[]})");
    EXPECT_EQ(ToJsonText(Param::UnitResetUnit{}), R"({"unitGuid":"","costNo":0})");

    Param::GearUpgradeGearV2 up;
    up.gearGuid = "g1";
    // The leading {} fills the base part of the record, which adds no key to the text.
    up.matCGs.push_back({{}, "CG#U0", 2});
    EXPECT_EQ(ToJsonText(up), R"({"gearGuid":"g1","matCGs":[{"cgID":"CG#U0","cnt":2}]})");
}

// A JSON value that no key was set on is null by default, so the writer has to make an object even
// for a record with nothing to write.
TEST(RequestRecordTest, RecordsWithoutFieldsAreEmptyObjects) {
    EXPECT_EQ(ToJsonText(ZR::Proto::FuncParam{}), "{}");
    EXPECT_EQ(ToJsonText(Param::AccountStopAccount{}), "{}");
    EXPECT_EQ(ToJsonText(Param::SnapshotListSnapshot{}), "{}");
    EXPECT_EQ(ToJsonText(Param::SnapshotListUnitSnap{}), "{}");
    EXPECT_EQ(ToJsonText(Param::ShopRefreshAllPages{}), "{}");
    EXPECT_EQ(ToJsonText(Param::EmbassyUpdateRegionPoints{}), "{}");
    EXPECT_EQ(ToJsonText(Param::FieldUpdateIdleStack{}), "{}");
    EXPECT_EQ(ToJsonText(Param::FieldTakeIdleStack{}), "{}");
    EXPECT_EQ(ToJsonText(Param::TDNightmareTestResetStates{}), "{}");
    EXPECT_EQ(ToJsonText(Param::FriendQueryFriends{}), "{}");
    EXPECT_EQ(ToJsonText(Param::FriendRefreshFrRecoV2{}), "{}");
    EXPECT_EQ(ToJsonText(Param::FriendSendRcvAllFrPoints{}), "{}");
    EXPECT_EQ(ToJsonText(Param::FriendAcceptAllFrReqs{}), "{}");
    EXPECT_EQ(ToJsonText(Param::FriendRejectAllFrReqs{}), "{}");
}

// The constructor takes one id and one count and wraps them in a list with a single entry.
TEST(RequestRecordTest, SellingRelicsNamesOneStack) {
    EXPECT_EQ(ToJsonText(Param::GallerySellRelicV2("CR#r01", 3)),
              R"({"crIDCounts":[{"crID":"CR#r01","count":3}]})");
}

TEST(RequestRecordTest, GachaPullCarriesOnlyItsTrainsOpening) {
    using T = Param::GachaTrainType;
    struct Case {
        T train;
        const char* region;
        const char* pickup;
    };
    // The same opening id is passed for every train. Free and Normal must drop it, while Region
    // and Pickup each put it in their own field and leave the other one empty.
    for (auto c : {Case{T::Free, "", ""}, Case{T::Normal, "", ""}, Case{T::Region, "op@1", ""},
                   Case{T::Pickup, "", "op@1"}}) {
        auto rec = Param::ShopGachaV4::ForTrain(c.train, "menu1", 10, 2, "op@1");
        EXPECT_EQ(rec.regionOpenID, c.region);
        EXPECT_EQ(rec.pickupOpenID, c.pickup);
        EXPECT_EQ(rec.limitOpenID, "");
        EXPECT_EQ(rec.pickCount, 10);
        EXPECT_EQ(rec.costNo, 2);
    }
    // The fields that are not used stay in the text as empty strings.
    EXPECT_EQ(ToJsonText(Param::ShopGachaV4::ForTrain(T::Pickup, "m", 1, 0, "p@2")),
              R"({"menuID":"m","pickCount":1,"costNo":0,"regionOpenID":"","pickupOpenID":"p@2","limitOpenID":""})");
}

// The two bools stand side by side in the initializer, so they are given opposite values here; a
// swapped order would show in the text.
TEST(RequestRecordTest, FinishedBattleRecordForm) {
    EXPECT_EQ(ToJsonText(Param::FieldFinishBattle{{}, 4, false, true}),
              R"({"zoneToTry":4,"win":false,"skipped":true})");
    EXPECT_EQ(ToJsonText(Param::FieldFinishBattle{{}, 4, true, false}),
              R"({"zoneToTry":4,"win":true,"skipped":false})");
}

TEST(RequestRecordTest, FriendActionNormalAndTestForm) {
    auto normal = Param::MakeFriendAction<Param::FriendSendFrReq>("other", false, "me");
    EXPECT_EQ(ToJsonText(normal), R"({"frGaUID":"other","cheat_myGaUID":""})");
    // With the test flag the ids change places: frGaUID carries the caller's own id and
    // cheat_myGaUID the other player's. Without it the own id is not sent at all.
    auto test = Param::MakeFriendAction<Param::FriendSendFrReq>("other", true, "me");
    EXPECT_EQ(ToJsonText(test), R"({"frGaUID":"me","cheat_myGaUID":"other"})");
}

TEST(RequestRecordTest, ClientLogTextsAreCutByCharacters) {
    using Param::CutToCharacters;
    constexpr auto max = Param::ReportWriteClientLog::MaxTextLength;
    // Pins the limit itself, so that changing the constant also needs a change here.
    EXPECT_EQ(max, 16384u);
    EXPECT_EQ(CutToCharacters(std::string(20000, 'x'), max).size(), 16384u);
    EXPECT_EQ(CutToCharacters(std::string(100, 'x'), max).size(), 100u);
    // Multi-byte characters are never split.
    std::string text;
    // Each character takes two bytes, so the text has 5 characters in 10 bytes; cut to 3
    // characters it must keep 6 bytes, not 3.
    for (int i = 0; i < 5; ++i) text += "\xC3\xA9";  // é
    EXPECT_EQ(CutToCharacters(text, 3), "\xC3\xA9\xC3\xA9\xC3\xA9");
    // E2 opens a three-byte character of which only two bytes are there. The text is below the
    // limit of 5 however it is counted, so it comes back whole.
    EXPECT_EQ(CutToCharacters("a\xE2\x82", 5), "a\xE2\x82");  // broken tail kept byte by byte
}
