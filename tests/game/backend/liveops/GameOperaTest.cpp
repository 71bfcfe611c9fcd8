/*
 * Runs one JSON document of content openings and mail texts through the reader and through direct
 * parsing, then checks records built by hand. The reader tests go from text to a held object,
 * which AsGameOpera exposes as the typed document; the reader also takes a test-mode flag and the
 * hash to stamp on the result. The mail test parses the same text with FromJsonText and needs
 * neither. The later tests cover feature parsing, play limits, ID text and time spans. The tests
 * share just the constant text and depend on no running order.
 */
#include <gtest/gtest.h>

#include "game/backend/liveops/GameOpera.h"
#include "game/base/ZRException.h"

namespace {
using namespace ZR::GameOpera::JsonObject;

// The rows are chosen to part ways under filtering: TestA survives in test mode alone, while the
// CLIBOT_1 and ArenaLoopBot rows are dropped in both modes. mail_1 stands twice, so a lookup by id
// and an access by position reach different entries.
const char* kDocument = R"({
  "meta": {"hash": "written-by-the-server"},
  "ContOpen": [
    {"feature": "GDTimedDgn", "instID": "d1", "cmTypeID": "room_1", "tdType": "ABYSS", "cmPlayCnt": 3,
     "schFixStT": 1000, "schFixEdT": 2000, "svpPrices": [1, 2], "svpValu": {"category": "CRN"}},
    {"feature": "GDShopPrd", "instID": "TestA"},
    {"feature": "GDShopPrd", "instID": "CLIBOT_1"},
    {"feature": "ArenaLoopBot", "instID": "bot"},
    {"feature": "MailToAll", "instID": "m1", "cmTypeID": "mail_1"}
  ],
  "MsgCont": [
    {"id": "mail_1", "title": "first", "titleLocal": [{"lc": "ko", "text": ""}, {"lc": "en", "text": "Hello"}],
     "arrValus": [{"category": "CRN", "CRN": {"type": "gold", "amount": 5}}]},
    {"id": "mail_1", "title": "second"},
    {"id": "test_mail", "title": "t"},
    {"id": "clibot_mail"}
  ],
  "PlayServer": [{"serverNo": 2, "serverID": "s2", "open": true}],
  "ChatServer": [{"category": "lang", "type": "en", "channelNo": 1, "address": "127.0.0.1", "port": 4000, "enabled": true}]
})";

std::vector<std::string> InstIDs(const GameOperaSO& doc) {
    std::vector<std::string> ids;
    for (const auto& c : doc.ContOpen) ids.push_back(c->instID);
    return ids;
}

TEST(GameOpera, ReaderParsesCleansAndStampsTheArrivalHash) {
    auto read = GameOperaReader();
    // `held` has to outlive `doc`, which is a plain pointer obtained from it. The third argument,
    // not the hash inside "meta", is what Hash() reports.
    auto held = read(kDocument, false, "h-arrived");
    auto doc = AsGameOpera(held.get());
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ("h-arrived", doc->Hash());
    EXPECT_EQ((std::vector<std::string>{"d1", "m1"}), InstIDs(*doc));
    const auto& dgn = *doc->ContOpen[0];
    EXPECT_EQ(ContOpenFeat::GDTimedDgn, dgn.Feature());
    EXPECT_EQ(2, static_cast<int32_t>(dgn.TDType));  // ABYSS: opera rows are customised too
    EXPECT_EQ((std::vector<int32_t>{1, 2}), dgn.svpPrices);
    EXPECT_EQ("CRN", dgn.svpValu.category);
    ASSERT_EQ(1u, doc->PlayServer.size());
    EXPECT_EQ("s2", doc->PlayServer[0].serverID);
    ASSERT_EQ(1u, doc->ChatServer.size());
    EXPECT_EQ("lang_en_1", doc->ChatServer[0]->ChannelID());
    EXPECT_EQ(nullptr, doc->GetMsgCont("test_mail"));
    EXPECT_EQ(nullptr, doc->GetMsgCont("clibot_mail"));

    auto heldTest = read(kDocument, true, "h");
    auto testMode = AsGameOpera(heldTest.get());
    // Test mode lets TestA back in at its place between d1 and m1, so filtering keeps the
    // document's order.
    EXPECT_EQ((std::vector<std::string>{"d1", "TestA", "m1"}), InstIDs(*testMode));
    EXPECT_NE(nullptr, testMode->GetMsgCont("test_mail"));

    // A root that is no object, broken syntax, text in a number field and an object in place of a
    // list all surface as the same exception type, so a caller needs one handler.
    EXPECT_THROW(read("[1, 2]", false, "h"), ZRException);
    EXPECT_THROW(read("{broken", false, "h"), ZRException);
    EXPECT_THROW(read(R"({"ContOpen": [{"schFixStT": "soon"}]})", false, "h"), ZRException);
    EXPECT_THROW(read(R"({"MsgCont": {"id": "x"}})", false, "h"), ZRException);
}

TEST(GameOpera, MailContents) {
    auto doc = GameOperaSO::FromJsonText(kDocument);
    auto mail = doc->GetMsgCont("mail_1");
    ASSERT_NE(nullptr, mail);
    EXPECT_EQ("second", mail->GetTitle("en"));  // a later entry of the same id wins
    auto first = doc->MsgCont[0];
    EXPECT_EQ("Hello", first->GetMessageTitle("en"));
    EXPECT_EQ("first", first->GetTitle("ko"));  // empty localised text
    EXPECT_EQ("first", first->GetTitle("de"));  // no entry for the language
    EXPECT_EQ("", first->GetBody("en"));        // neither list nor default
    EXPECT_EQ("SYSTEM", first->GetMessageFromType());
    EXPECT_TRUE(first->HasMessageValu());
    // The entry's category matches the key of its nested object, and the amount of 5 in there
    // comes out as the count.
    EXPECT_EQ(5, first->GetMessageValus().at(0)->GetCount());
    EXPECT_FALSE(mail->HasMessageValu());
    EXPECT_TRUE(mail->GetMessageValus().empty());
    EXPECT_FALSE(first->IsMessageNoRcvAll());
}

TEST(ContOpenRecord, FeatureTestDataAndPlayCount) {
    ContOpen c;
    c.feature = "Bogus";
    // A failed parse is not cached: the same record parses GDShopPrd correctly further down.
    EXPECT_EQ(ContOpenFeat::NULL_VAL, c.Feature());
    // Feature() gives NULL_VAL for unknown text, yet IsFeat matches the text against the name, so
    // "Bogus" is not NULL_VAL here.
    EXPECT_FALSE(c.IsFeat(ContOpenFeat::NULL_VAL));
    c.feature = "NULL_VAL";
    EXPECT_TRUE(c.IsFeat(ContOpenFeat::NULL_VAL));
    c.feature = "GDShopPrd";
    EXPECT_EQ(ContOpenFeat::GDShopPrd, c.Feature());
    c.feature = "ArenaLoop";
    EXPECT_EQ(ContOpenFeat::GDShopPrd, c.Feature());  // cached on the first successful parse
    EXPECT_FALSE(c.IsFeat(ContOpenFeat::GDShopPrd));  // compares the text itself

    // The match is on a prefix and ignores case, which is why "atest" below does not count.
    for (const char* id : {"TestA", "test", "CLIBOT_1", "clibotx"}) {
        c.instID = id;
        EXPECT_TRUE(c.IsTestData()) << id;
    }
    c.instID = "atest";
    EXPECT_FALSE(c.IsTestData());

    c.cmPlayCnt = 3;
    // The second argument raises the limit: with cmPlayCnt 3, three plays fail 3 < 3 + 0 but pass
    // 3 < 3 + 1.
    EXPECT_FALSE(c.CanPlayMore(3, 0));
    EXPECT_TRUE(c.CanPlayMore(3, 1));
    EXPECT_TRUE(c.CanPlayMore(2, 0));
    c.cmPlayCnt = 0;
    // A cmPlayCnt of zero means no limit, not zero plays.
    EXPECT_TRUE(c.CanPlayMore(3, 0));
    c.cmPlayCnt = INT32_MAX;
    EXPECT_FALSE(c.CanPlayMore(0, 1));  // the limit wraps around like a 32-bit sum

    c.tdType = "SOMETHING";
    // The enum is a field apart from the text, so it must be parsed again after the text is set by
    // hand. Unknown text ends as NONE.
    c.ParseTDType();
    EXPECT_EQ(5, static_cast<int32_t>(c.TDType));  // NONE
}

TEST(ContOpenRecord, CopyFromTakesScheduleAndIdentityOnly) {
    ContOpen c;
    c.feature = "ArenaLoop";
    c.instID = "s1";
    c.schLoopStT = 10;
    c.schLoopCnt = 4;
    c.cmTypeID = "not copied";
    ContOpenBase copy = ContOpenBase::CopyFrom(c);
    EXPECT_EQ("s1", copy.instID);
    EXPECT_EQ(10, copy.schLoopStT);
    EXPECT_EQ(4, copy.schLoopCnt);
    // Feature() was not called on `c` before the copy, so this result rests on the feature text
    // having come across.
    EXPECT_EQ(ContOpenFeat::ArenaLoop, copy.Feature());
}

TEST(OpenIDText, FormsAndParse) {
    // A loop index of -1 leaves the suffix out; other indexes are written one higher, so 0 becomes
    // #1 and 2 becomes #3.
    EXPECT_EQ("GDShopPrd@p1", ContOpenBase::OpenIDFor(ContOpenFeat::GDShopPrd, "p1", -1));
    EXPECT_EQ("GDShopPrd@p1#1", ContOpenBase::OpenIDFor(ContOpenFeat::GDShopPrd, "p1", 0));
    EXPECT_EQ("Any@p1#3", ContOpenBase::OpenIDFor("Any", "p1", 2));

    auto id = OpenID::ParseOpenID("GDShopPrd@p1#1");
    EXPECT_EQ(ContOpenFeat::GDShopPrd, id.Feature);
    EXPECT_EQ("p1", id.InstID);
    // LoopIdx is the number as written: index 0, formatted as #1, reads back as 1. Callers have to
    // allow for that shift.
    EXPECT_EQ(1, id.LoopIdx);
    auto plain = OpenID::ParseOpenID("Bogus@a");
    // An unknown feature is no parse error; the instance ID is still delivered.
    EXPECT_EQ(ContOpenFeat::NULL_VAL, plain.Feature);
    EXPECT_EQ("a", plain.InstID);
    EXPECT_EQ(-1, plain.LoopIdx);

    const std::vector<std::pair<const char*, const char*>> failures{
        {"A@B@C", "invalid openID A@B@C"},
        {"AB", "invalid openID AB"},
        {"X@#1", "invalid instID in openID X@#1"},
        {"X@", "invalid instID in openID X@"},
        {"X@a#b", "invalid loopIdx in openID X@a#b"},
        {"X@a#", "invalid loopIdx in openID X@a#"},
        {"X@a#99999999999", "invalid loopIdx in openID X@a#99999999999"},
        {"X@a#1#2", "invalid openID X@a#1#2"},
    };
    for (const auto& [text, message] : failures) {
        try {
            OpenID::ParseOpenID(text);
            // Without this line a text that parsed without throwing would pass the test silently.
            ADD_FAILURE() << text << " parsed";
        } catch (const ZRException& e) {
            EXPECT_STREQ(message, e.what());
        }
    }
}

TEST(ContOpenInstRecord, TimeLeftAndBetween) {
    // The active span is 100 to 200, both ends included; 99.5 is outside although it lies after
    // 90. Time left counts to 200, giving 50 at 150, and stops at 0 instead of going negative.
    ContOpenInst inst(nullptr, -1, "x", 90, 100, 200, 250);
    EXPECT_TRUE(inst.InBetweenStartEnd(100));
    EXPECT_TRUE(inst.InBetweenStartEnd(200));
    EXPECT_FALSE(inst.InBetweenStartEnd(99.5));
    EXPECT_EQ(50, inst.GetTimeLeft(150));
    EXPECT_EQ(0, inst.GetTimeLeft(260));
    EXPECT_EQ(-1, ContOpenInst().loopIdx);
}

}  // namespace
