// The envelope and the three reply levels as records: the code vocabulary, tolerant reading,
// and the typed function result.
#include "game/backend/Envelope.h"

#include "game/base/Log.h"
#include "game/base/json/RecordFields.h"

#include <gtest/gtest.h>

// GCC 12 at -O3 reports the short-string copy of a function code in these tests as maybe
// uninitialised (a false positive of its inliner); the check stays on everywhere else.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Outside the unnamed namespace: the record's reader and writer are used only through the typed
// function result, which a compiler would otherwise report as unused functions.
namespace EnvelopeTestRecords {
struct LevelUpRes {
    std::string fec;
    int32_t newLevel = 0;
    ZR_PROTO_RECORD(LevelUpRes, fec, newLevel)
};
ZR_JSON_DEFINE(LevelUpRes)
}  // namespace EnvelopeTestRecords

namespace {

using namespace Q407::Backend;
using EnvelopeTestRecords::LevelUpRes;
LevelUpRes FuncResOf(const L3FuncRes& l3) { return ZR::Proto::ReadFuncRes<LevelUpRes>(l3.Reply().Root()); }

TEST(Levels, CodeVocabulary) {
    const char* fatalL2[] = {"APIERR_PARAM_ERR_SES", "APIERR_PARAM_ERR_SEQNO", "APIERR_PARAM_ERR_FUNC",
                             "APIERR_SEQ_NO_SAME_BUT_FAIL", "APIERR_SEQ_NO_MISS", "APIERR_SEQ_NO_BEHIND",
                             "APIERR_PLAYER_GUID", "APIERR_FUNC_EXECUTE", "APIERR_PLAN_NOT_READY_YET",
                             "APIERR_META_NO_PLT", "APIERR_INVALID_PLATFORM", "APIERR_META_NO_CLIV"};
    const char* handledL2[] = {"APIERR_PLAYER_SESKEY", "APIERR_PLAYER_REBOOT_FORCED", "APIERR_INVALID_FKDATA_REV",
                               "APIERR_FKDATA_OUT_OF_RANGE", "APIERR_SEQ_NO_DUPL", "APIERR_PLAN_FORCE_UP",
                               "APIERR_META_MN2_LOW", "APIERR_DEVTEST_CLIMINREV"};
    for (auto c : fatalL2) {
        EXPECT_TRUE(IsApiErrFatal(c)) << c;
        EXPECT_FALSE(IsApiErrNotFatal(c)) << c;
    }
    for (auto c : handledL2) {
        EXPECT_FALSE(IsApiErrFatal(c)) << c;
        EXPECT_TRUE(IsApiErrNotFatal(c)) << c;
    }
    for (auto c : {"OK", "ok", "", "APIERR_OTHER"}) {
        EXPECT_FALSE(IsApiErrFatal(c)) << c;
        EXPECT_FALSE(IsApiErrNotFatal(c)) << c;
    }

    std::vector<std::string> errors;
    ZR::Log::BindError([&](std::string_view e) { errors.emplace_back(e); });
    for (auto c : {"OK", "CMDERR_API_CALL", "CMDERR_UNDER_MAINTN", "CMDERR_SERVER_NOT_READY"}) EXPECT_FALSE(IsCmdErrFatal(c)) << c;
    for (auto c : {"CMDERR_UNHANDLED", "CMDERR_UNDEFINED", "CMDERR_WRONG_API", "CMDERR_PARAM_PARSE"}) EXPECT_TRUE(IsCmdErrFatal(c)) << c;
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(IsCmdErrFatal(""));
    EXPECT_TRUE(IsCmdErrFatal("ok"));
    ZR::Log::BindError(nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"L1: Unknown CMDERR ", "L1: Unknown CMDERR ok"}));
}

TEST(Levels, ReadingIsTolerantOfAbsentAndMistypedKeys) {
    L3FuncResMin r;
    EXPECT_TRUE(ReadL3(R"({"cec":5,"aec":"OK","time":"soon","seqNoRes":{"newSeqNo":3.9,"lastActionDate":12.5},)"
                       R"("funcRes":{"fec":"OK"},"extra":[1,2]})",
                       r));
    EXPECT_EQ(r.cec, "");  // wrong type reads as empty
    EXPECT_EQ(r.time, 0);
    EXPECT_EQ(r.aec, "OK");
    EXPECT_EQ(r.seqNoRes.newSeqNo, 3);
    EXPECT_EQ(r.seqNoRes.lastActionDate, 12.5);
    EXPECT_TRUE(r.funcRes.IsOK());
    EXPECT_FALSE(r.planRes);

    for (const char* text : {"", "[1]", "{\"cec\":", "null"}) {
        L2ApiResMin bad;
        bad.aec = "stale";
        EXPECT_FALSE(ReadL2(text, bad)) << text;
        EXPECT_EQ(bad.aec, "") << text;
    }
}

TEST(Levels, FunctionResultIsReadFromTheParsedReplyEachTime) {
    const L3FuncRes l3("OK", R"({"cec":"OK","aec":"OK","funcRes":{"fec":"OK","newLevel":12,"unknown":true}})");
    EXPECT_TRUE(l3.IsOK());
    auto a = FuncResOf(l3);
    auto b = FuncResOf(l3);
    EXPECT_EQ(a.newLevel, 12);
    EXPECT_EQ(a.fec, "OK");
    a.newLevel = 1;
    EXPECT_EQ(b.newLevel, 12);  // a new record per call

    const auto empty = FuncResOf(L3FuncRes("", R"({"cec":"OK"})"));
    EXPECT_EQ(empty.newLevel, 0);
    EXPECT_EQ(empty.fec, "");
    EXPECT_FALSE(L3FuncRes("ok", "").IsOK());
}

TEST(Levels, CommandsAndAddresses) {
    const auto name = SplitCommand("asmt/finishQuestV2");
    EXPECT_EQ(name.ctrl, "asmt");
    EXPECT_EQ(name.func, "finishQuestV2");
    EXPECT_EQ(FormatURL("https://game.example/api/{0}?v={0}", "meta/queryStatusV2"),
              "https://game.example/api/meta/queryStatusV2?v=meta/queryStatusV2");
}

}  // namespace
