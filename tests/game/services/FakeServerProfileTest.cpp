// The local game server's profile calls: the nickname's refusals change nothing, a change is
// paid from the second one on at the price row of the changes made, and the greeting and the
// portrait show in the next login; the push consents show in the next account access.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using json = nlohmann::json;

using ProfilePlayer = zrtest::ServerPlayer;

zrtools::FakeGameServer::Options Fixture() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    return o;
}

std::int64_t Diamonds(const json& login) { return login["vault"]["crns"]["diamond"].value("now", std::int64_t{0}); }

TEST(FakeServerProfile, TheNicknameIsRefusedByRuleAndPaidByTheChangesMade) {
    zrtools::FakeGameServer server(Fixture());
    ProfilePlayer p(server);
    const json before = p.Login();
    const std::int64_t diamonds = Diamonds(before);
    ASSERT_EQ(before["user"]["nickChangeCount"], 1);  // the fixture account changed it once
    const std::pair<const char*, const char*> refusals[] = {
        {"a", "NICKNAME_TOO_SHORT"},
        {"abcdefghijklmnopqrstuvwxy", "NICKNAME_TOO_LONG"},  // 25 bytes
        {"two words", "NICKNAME_INVALID"},
        {"bang!", "NICKNAME_INVALID"},
        {"Aria", "NICKNAME_DUPL"},  // another player's
    };
    for (const auto& [name, fec] : refusals) EXPECT_EQ(p.Func("player/setNickname", {{"nickname", name}})["fec"], fec) << name;
    EXPECT_EQ(p.Login()["user"]["nickname"], before["user"]["nickname"]);
    EXPECT_EQ(Diamonds(p.Login()), diamonds);

    // The second change costs the first row (100 diamonds); eight Hangul syllables fit.
    const std::string hangul = "\xED\x95\x9C\xEA\xB8\x80\xEC\x9D\xB4\xEB\xA6\x84\xED\x95\x9C\xEA\xB8\x80\xEC\x9D\xB4\xEB\xA6\x84";
    const json changed = p.Func("player/setNickname", {{"nickname", hangul}});
    ASSERT_EQ(changed["fec"], "OK");
    EXPECT_EQ(changed["newNickChangeCount"], 2);
    ASSERT_EQ(changed["wiChanges"].size(), 1u);
    EXPECT_EQ(changed["wiChanges"][0]["deltaCrn"]["delta"], -100);
    const json after = p.Login();
    EXPECT_EQ(after["user"]["nickname"], hangul);
    EXPECT_EQ(after["user"]["nickChangeCount"], 2);
    EXPECT_EQ(Diamonds(after), diamonds - 100);
}

TEST(FakeServerProfile, GreetingAndPortraitShowInTheNextLoginAndRefusalsChangeNothing) {
    zrtools::FakeGameServer server(Fixture());
    ProfilePlayer p(server);
    EXPECT_EQ(p.Func("player/setGreeting", {{"greeting", std::string(101, 'x')}})["fec"], "GREETING_TOO_LONG");
    EXPECT_EQ(p.Func("player/setGreeting", {{"greeting", "what a BadWord"}})["fec"], "GREETING_BAD_WORD");
    EXPECT_EQ(p.Func("player/setPortrait", {{"portrait", "NO_SUCH"}})["fec"], "PORTRAIT_INVALID");
    EXPECT_EQ(p.Login()["user"]["greeting"], "hello");
    EXPECT_EQ(p.Func("player/setGreeting", {{"greeting", ""}})["fec"], "OK");  // an empty greeting is a greeting
    EXPECT_EQ(p.Func("player/setPortrait", {{"portrait", "UP_KNIGHT"}})["fec"], "OK");
    const json after = p.Login();
    EXPECT_EQ(after["user"]["greeting"], "");
    EXPECT_EQ(after["user"]["portrait"], "UP_KNIGHT");
}

TEST(FakeServerProfile, PushConsentsAnswerTheFourFlagsAndShowAtTheNextAccess) {
    zrtools::FakeGameServer server(Fixture());
    ProfilePlayer p(server);
    auto access = [&] {
        return p.Func("account/access", {{"guid", p.accountGuid}, {"passKey", p.passKey}})["account"]["agrees"];
    };
    const json before = access();
    const json refusals[] = {{{"name", "service"}, {"value", false}},  // not the player's to change here
                             {{"name", "push"}, {"value", 1}},
                             {{"name", "push"}}};
    for (const json& prm : refusals) EXPECT_EQ(p.Func("account/setAgree", prm)["fec"], "INVALID_PARAM") << prm.dump();
    EXPECT_EQ(access(), before);

    const json on = p.Func("account/setAgree", {{"name", "pushnight"}, {"value", true}});
    ASSERT_EQ(on["fec"], "OK");
    EXPECT_EQ(on["newAgrees"], (json{{"service", true}, {"policy", true}, {"push", false}, {"pushnight", true}}));
    EXPECT_EQ(access(), on["newAgrees"]);
}

}  // namespace
