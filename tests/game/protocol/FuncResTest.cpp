/*
 * Checks the reply records shared by many commands and the JSON rules beneath them: what is
 * written for empty fields, what absent, null or unknown keys do, and which field path an error
 * names. Most tests go through FromJsonText and ToJsonText. ReadFuncRes takes the function level
 * out of a whole reply, and the last test converts through nlohmann's own types. Valuables are
 * shared pointers that may be null, so tests assert or reset them on purpose.
 */
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "game/protocol/FuncRes.h"

using namespace ZR;
using ZR::Proto::FromJsonText;
using ZR::Proto::JsonReadError;
using ZR::Proto::ToJsonText;
using ZR::Proto::ValuCategory;

namespace {

// Builds a valuable whose category text and filled part agree. Both are needed, since the mailbox
// tests match on the category while the count is read from the part.
Proto::ValuPtr Item(const std::string& id, int32_t count) {
    auto v = std::make_shared<Proto::ValuObj>();
    v->category = "ITM";
    v->ITM = {id, count};
    return v;
}

Proto::ValuPtr UnitValu(const std::string& id) {
    auto v = std::make_shared<Proto::ValuObj>();
    v->category = "UNT";
    v->UNT = {id};
    return v;
}

}  // namespace

TEST(FuncResBaseTest, WritesBaseFieldsFirstAndEveryFieldInItsEmptyForm) {
    FuncResBase rec;
    rec.fec = "OK";
    // Empty lists are written as [] and not left out, so a reader sees the same keys whatever the
    // content.
    EXPECT_EQ(ToJsonText(rec), R"({"fec":"OK","wiChanges":[],"preWICs":[]})");

    // A valuable is a shared object: none is written as null, and read back as none.
    Res::AddValuResult res;
    EXPECT_EQ(ToJsonText(res.addedRes),
              R"({"relicGuid":"","unitGuid":"","mailSent":false,"mail":{"type":""},"replacedValuObj":null})");
    res.valuObj = Item("i1", 2);
    auto text = ToJsonText(res);
    // Only the start is compared: the part that fits the category is filled, and CRN, which is not
    // set, is written as null.
    EXPECT_EQ(text.rfind(R"({"valuObj":{"category":"ITM","CRN":null,"ITM":{"itemID":"i1","count":2},)", 0), 0u)
        << text;
    auto back = FromJsonText<Res::AddValuResult>(text);
    ASSERT_TRUE(back.valuObj);
    EXPECT_FALSE(back.valuObj->CRN);
    EXPECT_EQ(back.valuObj->ITM->count, 2);
    EXPECT_FALSE(back.addedRes.replacedValuObj);
    // Writing the record read back must give the same text, so nothing is lost or reordered on the
    // way.
    EXPECT_EQ(ToJsonText(back), text);
}

TEST(FuncResBaseTest, ReadsOnlyItsOwnKeysAndLeavesAbsentOnesEmpty) {
    // FuncResBase has no addValuResults, so that key is skipped like the nested unknown one, and
    // neither causes an error.
    auto rec = FromJsonText<FuncResBase>(
        R"({"fec":"OK","wiChanges":[{"keys":["unit","add"],"valUnit":{"meta":{"typeID":"u1"}}}],)"
        R"("addValuResults":[{"x":1}],"unknown":{"deep":[1,2]}})");
    EXPECT_TRUE(rec.IsOK());
    ASSERT_EQ(rec.wiChanges.size(), 1u);
    EXPECT_EQ(rec.wiChanges[0].valUnit.meta.typeID, "u1");
    EXPECT_EQ(rec.wiChanges[0].valUnit.meta.guid, "");
    EXPECT_EQ(rec.wiChanges[0].valInt, 0);
    EXPECT_TRUE(rec.preWICs.empty());

    auto empty = FromJsonText<FuncResBase>("{}");
    // An empty object reads without failure but is no success, because its fec stays empty.
    EXPECT_FALSE(empty.IsOK());
    EXPECT_EQ(empty.fec, "");
}

TEST(FuncResBaseTest, OnlyExactOkIsSuccess) {
    // Unlike the account state code, an empty fec counts as a failure here.
    for (const char* code : {"ok", "Ok", " OK", "", "FAIL"}) {
        ZR::Proto::L3FuncResBase r;
        r.fec = code;
        EXPECT_FALSE(r.IsOK()) << code;
    }
}

TEST(JsonReadErrorTest, WrongTypesFailWithTheFieldPath) {
    struct Case {
        const char* text;
        const char* path;
    };
    // List indexes in the path start at 0, so a good first element followed by a bad second one
    // gives wiChanges[1]. The numeric rows cover 3000000000, above the 32-bit limit of 2147483647,
    // the fraction 1.5, and 9223372036854775808, one more than a signed 64-bit integer can hold.
    // The number 1 is not accepted as a bool.
    const Case cases[] = {
        {R"({"fec":5})", "fec"},
        {R"({"wiChanges":{}})", "wiChanges"},
        {R"({"wiChanges":[{},{"keys":"a"}]})", "wiChanges[1].keys"},
        {R"({"wiChanges":[{"valUnit":{"growth":{"level":"3"}}}]})", "wiChanges[0].valUnit.growth.level"},
        {R"({"wiChanges":[{"valUnit":{"growth":{"level":3000000000}}}]})", "wiChanges[0].valUnit.growth.level"},
        {R"({"wiChanges":[{"valUnit":{"growth":{"level":1.5}}}]})", "wiChanges[0].valUnit.growth.level"},
        {R"({"wiChanges":[{"skipLog":1}]})", "wiChanges[0].skipLog"},
        {R"({"wiChanges":[{"keys":["a",7]}]})", "wiChanges[0].keys[1]"},
        {R"({"wiChanges":[{"valInt":9223372036854775808}]})", "wiChanges[0].valInt"},
        {R"({"wiChanges":[{"valValu":{"ITM":{"count":"x"}}}]})", "wiChanges[0].valValu.ITM.count"},
        {R"({"wiChanges":[{"valValu":[]}]})", "wiChanges[0].valValu"},
        {R"({"wiChanges":[{"valMsg":{"cont":{"valuables":[{"props":[{"val":3}]}]}}}]})",
         "wiChanges[0].valMsg.cont.valuables[0].props[0].val"},
    };
    for (const auto& c : cases) {
        try {
            FromJsonText<FuncResBase>(c.text);
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << "no failure for " << c.text;
        } catch (const JsonReadError& e) {
            EXPECT_EQ(e.Path(), c.path) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos);
        }
    }
    // A wrong outermost type and a text that breaks off end in the same error type, so callers
    // need a single catch.
    EXPECT_THROW(FromJsonText<FuncResBase>("[1]"), JsonReadError);
    EXPECT_THROW(FromJsonText<FuncResBase>("{\"fec\":"), JsonReadError);
}

TEST(JsonReadErrorTest, NullAndWholeFloatsAreTolerated) {
    auto rec = FromJsonText<FuncResBase>(
        R"({"fec":null,"wiChanges":[null,{"valInt":4.0,"keys":null,"valUnit":null}]})");
    // The null element keeps its place as an empty record, so the indexes of later changes do not
    // shift.
    ASSERT_EQ(rec.wiChanges.size(), 2u);
    // The value 4.0 has no fraction and is taken as 4, whereas 1.5 is refused in the test above.
    EXPECT_EQ(rec.wiChanges[1].valInt, 4);
    EXPECT_TRUE(rec.wiChanges[1].keys.empty());
}

TEST(WIChangeTest, IntegerViewsAndKeyText) {
    struct Case {
        int64_t valInt;
        int32_t as32;
    };
    // ValInt32 keeps the low 32 bits and does not clamp: 4294967297 is 2 to the power 32 plus 1
    // and gives 1, while 2147483648 wraps to INT32_MIN. Use ValInt64 where the value may be large.
    for (auto c : {Case{4294967297LL, 1}, Case{-1, -1}, Case{2147483648LL, INT32_MIN}, Case{7, 7}}) {
        auto ch = FromJsonText<Res::WIChange>("{\"valInt\":" + std::to_string(c.valInt) + "}");
        EXPECT_EQ(ch.ValInt32(), c.as32) << c.valInt;
        EXPECT_EQ(ch.ValInt64(), c.valInt);
    }
    Res::WIChange ch;
    EXPECT_EQ(ch.StrKeys(), "");
    ch.keys = {"unit", "add"};
    EXPECT_EQ(ch.StrKeys(), "unit,add");
}

TEST(AddValuTest, FinalValuObjTakesOnlyAValidReplacement) {
    Res::AddValuResult r;
    r.valuObj = UnitValu("u1");
    EXPECT_EQ(r.FinalValuObj()->UNT->unitID, "u1");
    r.addedRes.replacedValuObj = Item("soul", 3);
    // A replacement that is present but has no category is passed over, and the original valuable
    // is still returned.
    r.addedRes.replacedValuObj->category = "";
    EXPECT_EQ(r.FinalValuObj()->category, "UNT");
    r.addedRes.replacedValuObj->category = "ITM";
    EXPECT_EQ(r.FinalValuObj()->ITM->itemID, "soul");
    EXPECT_EQ(r.FinalValuObj(), r.addedRes.replacedValuObj);  // the same shared object
}

TEST(AddValuTest, MailboxTests) {
    auto mailed = [](Proto::ValuPtr v, bool sent, const char* type) {
        Res::AddValuResult r;
        r.valuObj = std::move(v);
        r.addedRes.mailSent = sent;
        r.addedRes.mail.type = type;
        return r;
    };
    // The first result has the right mail type but was not sent, and the second was sent.
    // HasMailSent needs one single result to meet every condition, so asking for UNT finds
    // nothing.
    std::vector<Res::AddValuResult> items = {mailed(UnitValu("u1"), false, "slotFull"),
                                             mailed(Item("i1", 2), true, "slotFull")};
    using X = Res::AddValuExtension;
    EXPECT_TRUE(X::HasMailSent(items, ValuCategory::ITM, "slotFull"));
    EXPECT_FALSE(X::HasMailSent(items, ValuCategory::UNT, "slotFull"));
    EXPECT_TRUE(X::HasMailSent(items, "slotFull"));
    EXPECT_FALSE(X::HasMailSent(items, "vipReward"));
    EXPECT_FALSE(X::HasMailSent(std::vector<Res::AddValuResult>{}, "slotFull"));

    // An empty or unknown category never matches, nor does a result not sent to the mailbox.
    auto bad = mailed(Item("i1", 1), true, "slotFull");
    bad.valuObj->category = "XYZ";
    EXPECT_FALSE(bad.IsMailSent(ValuCategory::ITM));
    bad.valuObj->category = "";
    EXPECT_FALSE(bad.IsMailSent(ValuCategory::ITM));
    bad.valuObj.reset();
    EXPECT_FALSE(bad.IsMailSent(ValuCategory::ITM));
    // The form without a category never needs the valuable, so it still answers true after the
    // pointer is reset.
    EXPECT_TRUE(bad.IsMailSent("slotFull"));
    EXPECT_FALSE(mailed(Item("i1", 1), false, "slotFull").IsMailSent("slotFull"));
}

TEST(AddValuTest, TextNamesTheInstanceMade) {
    Res::AddValuResult r;
    r.valuObj = UnitValu("u1");
    EXPECT_EQ(r.ToString(), "UNT/u1");
    r.addedRes.unitGuid = "g7";
    EXPECT_EQ(r.ToString(), "UNT/u1(UNIT_g7)");
    // With both guids set the relic is named and the unit guid is left out of the text.
    r.addedRes.relicGuid = "r9";
    EXPECT_EQ(r.ToString(), "UNT/u1(RELIC_r9)");
    EXPECT_FALSE(r.FromGacha());
    // A result with nothing set counts as coming from gacha, while the one above, with its
    // valuable and guids, does not.
    EXPECT_TRUE(Res::AddValuResult{}.FromGacha());
}

TEST(UnitRecordTest, ValidOnlyWithATypeId) {
    // A guid alone is not enough; the type id decides.
    EXPECT_FALSE(FromJsonText<Res::Unit>(R"({"meta":{"guid":"g"}})").IsValid());
    EXPECT_FALSE(FromJsonText<Res::Unit>("{}").IsValid());
    EXPECT_TRUE(FromJsonText<Res::Unit>(R"({"meta":{"typeID":"u"}})").IsValid());
}

TEST(ReadFuncResTest, TakesTheFunctionLevelOfAWholeReply) {
    auto r = Proto::ReadFuncRes<Res::FuncResWithAddValuRes>(
        R"({"cec":"OK","aec":"OK","time":5.5,"funcRes":{"fec":"NOPE","addValuResults":[{}]}})");
    // The fec comes from inside funcRes, and the outer OK codes do not hide the failure it
    // reports.
    EXPECT_EQ(r.fec, "NOPE");
    EXPECT_EQ(r.addValuResults.size(), 1u);
    // A reply without funcRes gives an empty record instead of an exception, so its empty fec,
    // which is not OK, is the only sign of it.
    EXPECT_EQ(Proto::ReadFuncRes<FuncResBase>(R"({"cec":"OK"})").fec, "");
    EXPECT_THROW(Proto::ReadFuncRes<FuncResBase>("not json"), JsonReadError);
    EXPECT_THROW(Proto::ReadFuncRes<FuncResBase>(R"({"funcRes":"x"})"), JsonReadError);
}

TEST(JsonInteropTest, RecordsConvertWithNlohmannsOwnJsonTypes) {
    nlohmann::json plain = nlohmann::json::parse(R"({"fec":"OK","wiChanges":[{"valInt":3}]})");
    auto rec = plain.get<FuncResBase>();
    EXPECT_TRUE(rec.IsOK());
    EXPECT_EQ(rec.wiChanges.at(0).valInt, 3);
    nlohmann::json back = rec;
    EXPECT_EQ(back["wiChanges"][0]["valInt"], 3);

    Proto::Json ordered = rec;
    EXPECT_EQ(ordered.begin().key(), "fec");
    // A wrong type still raises JsonReadError when the reading starts from nlohmann's get, so
    // callers can catch the same error on both routes.
    EXPECT_THROW(nlohmann::json::parse(R"({"fec":1})").get<FuncResBase>(), JsonReadError);
}
