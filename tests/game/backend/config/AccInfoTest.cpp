/*
 * Checks the stored account record: which fields make it usable, and how it is read from and
 * written to JSON text, including a list of account entries that must survive being read and
 * written again.
 */
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "game/backend/config/AccInfo.h"

namespace {
using Start::Data::AccInfo;
using Start::Data::AccInst;

TEST(AccInfoRecord, ValidityRules) {
    struct Case {
        std::string guid, passKey, lastServer;
        bool valid, lastValid;
    };
    // An account needs both Guid and PassKey, while the last server is judged by itself: the
    // fourth row has no account but a valid server.
    for (const auto& c : {Case{"g", "k", "s1", true, true}, Case{"g", "", "", false, false}, Case{"", "k", "", false, false},
                          Case{"", "", "s1", false, true}}) {
        AccInfo info;
        info.Guid = c.guid;
        info.PassKey = c.passKey;
        info.LastServerID = c.lastServer;
        EXPECT_EQ(c.valid, info.IsValid()) << c.guid << "/" << c.passKey;
        EXPECT_EQ(c.lastValid, info.IsLastServerValid());
    }
}

TEST(AccInfoRecord, StoredFormAndOlderListKept) {
    AccInfo fresh;
    EXPECT_EQ(R"({"AccInsts":[],"Guid":"","PassKey":"","LastServerID":"","CountryCode":""})", fresh.ToJsonText());

    auto read = AccInfo::FromJsonText(
        R"({"CountryCode":"KR","Guid":"g","AccInsts":[{"Guid":"old","AccKey":"ak","LocalNick":"nick","createDate":1.5e9}],"extra":1})");
    EXPECT_EQ("g", read.Guid);
    EXPECT_EQ("", read.PassKey);
    ASSERT_EQ(1u, read.AccInsts.size());
    EXPECT_EQ("nick", read.GetInst(0)->LocalNick);
    // An index outside the list gives an empty result instead of failing.
    EXPECT_FALSE(read.GetInst(1));
    EXPECT_FALSE(read.GetInst(-1));
    // Fields are written in their own fixed order, not the order read, and the unknown "extra" is
    // gone.
    EXPECT_EQ(R"({"AccInsts":[{"Guid":"old","AccKey":"ak","LocalNick":"nick","createDate":1500000000.0}],)"
              R"("Guid":"g","PassKey":"","LastServerID":"","CountryCode":"KR"})",
              read.ToJsonText());

    for (const char* bad : {"", "not json", "[1]", R"({"Guid":5})", R"({"AccInsts":{}})", R"({"AccInsts":[3]})"}) {
        EXPECT_THROW(AccInfo::FromJsonText(bad), nlohmann::ordered_json::exception) << bad;
    }
}

}  // namespace
