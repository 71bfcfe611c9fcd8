// The local game server's account model: a call's effect, the change lists its reply writes and
// the next login reply showing it; a refused call changing nothing; the friend list answered
// from the account; a command nobody registered refused and logged; and the state file keeping
// an account across a restart.
#include "FakeGameServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "game/protocol/FuncRes.h"
#include "game/protocol/SocialReplies.h"
#include "game/protocol/UnitReplies.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Sets no state file, so a server built from these options starts from the fixtures and forgets
// its accounts when it goes. Tests that need a login patch, extra tables or a state file add them
// to the returned copy before they build the server.
zrtools::FakeGameServer::Options ServerOptions() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    return o;
}

// A player speaking to the server as the client does: a new account, or one made before.
struct Player {
    // Two steps lead to a login: account/create yields the account's guid and passKey, and
    // player/create trades those for a player with a guid and accKey of its own. The guid kept
    // here is the player's, not the account's. Both calls go out without a session because sesKey
    // is still empty.
    explicit Player(zrtools::FakeGameServer& server) : http("127.0.0.1", server.Port()) {
        http.set_read_timeout(60, 0);  // generous: it only bounds a failing test
        const json account = Call("account/create", {{"countryCode", "KR"}})["funcRes"]["account"];
        const json made = Call("player/create", {{"guid", account["guid"]}, {"passKey", account["passKey"]}, {"serverID", "s1"}})["funcRes"];
        guid = made["account"]["players"][0]["guid"];
        accKey = made["account"]["players"][0]["accKey"];
        Login();
    }
    // Makes nothing on the server; it logs in with a guid and accKey handed out earlier. If the
    // server does not know them the constructor still succeeds and sesKey stays empty, which is
    // how the restart test tells that an account is gone.
    Player(zrtools::FakeGameServer& server, std::string g, std::string k)
        : http("127.0.0.1", server.Port()), guid(std::move(g)), accKey(std::move(k)) {
        http.set_read_timeout(60, 0);
        Login();
    }
    // A new session; the login reply as the server answers it now.
    json Login() {
        // Must come before the call: Send attaches the session whenever sesKey is set, so a
        // leftover key would travel with the login. The counter restarts with it, and the first
        // call of the new session carries seqNo 1.
        sesKey.clear();
        seqNo = 0;
        const json reply = Call("player/login", {{"guid", guid}, {"accKey", accKey}});
        // A refused login has no loginRes, so the defaults turn it into an empty object and an
        // empty sesKey instead of an exception.
        const json loginRes = reply["funcRes"].value("loginRes", json::object());
        sesKey = loginRes.contains("meta") ? loginRes["meta"].value("sesKey", std::string()) : "";
        return loginRes;
    }
    // Returns the raw reply text, which the typed ReadFuncRes readers take as it is. A failed
    // connection and a status other than 200 both come back as an empty string. The sequence
    // number goes up with each call sent in a session, also when the server then refuses the call.
    std::string Send(const std::string& cmd, const json& prm) {
        json body = {{"prmFunc", prm}};
        if (!sesKey.empty()) {
            body["prmSes"] = {{"guid", guid}, {"sesKey", sesKey}};
            body["prmSeqNo"] = {{"seqNo", ++seqNo}};
        }
        auto res = http.Post(("/api/" + cmd).c_str(), body.dump(), "application/json");
        return res && res->status == 200 ? res->body : "";
    }
    // A refusal still passes here, since the server answers it with status 200 and a code in the
    // body. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value; after a failure the caller gets a null json.
    json Call(const std::string& cmd, const json& prm) {
        const std::string body = Send(cmd, prm);
        EXPECT_FALSE(body.empty()) << cmd;
        return body.empty() ? json() : json::parse(body);
    }
    httplib::Client http;
    std::string guid, accKey, sesKey;
    int seqNo = 0;
};

// Gives a pointer into the login reply passed in, so that reply must be a named variable that
// outlives the pointer, not a temporary. A null result means the unit is absent, which the
// ascension case checks for its used-up materials.
const json* Unit(const json& login, const std::string& guid) {
    for (const json& u : login["units"])
        if (u["meta"]["guid"] == guid) return &u;
    return nullptr;
}

// Same lifetime rule as Unit, but a gear carries its guid at its top level, not under meta.
const json* Gear(const json& login, const std::string& guid) {
    for (const json& g : login["gears"])
        if (g["guid"] == guid) return &g;
    return nullptr;
}

const json* Party(const json& login, const std::string& id) {
    for (const json& p : login["partymgr"]["arrParties"])
        if (p["id"] == id) return &p;
    return nullptr;
}

// The login reply without what differs between two logins of the same account.
json Account(json login) {
    // The parameter is a copy, so the caller's reply keeps its meta with the session key. The
    // top-level meta alone is dropped; each unit's own meta stays and is compared.
    login.erase("meta");
    return login;
}

// A folder of the test's own, removed at the end.
struct TempDir {
    fs::path path;
    // The process id keeps test processes that run side by side apart, and clearing first removes
    // what an earlier run with the same id may have left. Declare it before the server in a test:
    // locals are destroyed in reverse order, so the folder then outlives the server that uses its
    // files.
    explicit TempDir(const std::string& name) : path(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

TEST(FakeServerAccount, ACallsEffectIsInItsChangeListsAndTheNextLoginAndARefusalChangesNothing) {
    // The fixture account with a gear on the second knight, an ascension material.
    const TempDir dir("zr-fakeserver-account");
    // With this gear worn by u-0002, ascending u-0001 with u-0002 as material has to take it off,
    // and the ascension case can look for that change.
    json gears = json::parse(std::ifstream(ZR_FIXTURES_DIR + "/server/player_login.json"))["gears"];
    for (json& g : gears)
        if (g["guid"] == "g-0003") g["unitGuid"] = "u-0002";
    // A hero low enough for the fixture's level table, with experience stacked for two levels.
    json hero = json::parse(std::ifstream(ZR_FIXTURES_DIR + "/server/player_login.json"))["hero"];
    hero["growth"] = {{"level", 3}, {"exp", 50}, {"expStacked", 700}};
    // A mail of VIP points enough for one VIP level (the account holds 150 points at level 2).
    json messages = json::parse(std::ifstream(ZR_FIXTURES_DIR + "/server/player_login.json"))["messages"];
    // A copy of the fixture's first message, so it has the fields a mail needs. It gets a guid of
    // its own because message/rcvMsg picks the mail by guid.
    json vipMail = messages.at(0);
    vipMail["guid"] = "m-vip";
    vipMail["expireT"] = 4102444800.0;  // open for years
    vipMail["cont"]["valuables"] = json::array({{{"category", "ITM"}, {"ITM", {{"itemID", "vip_point"}, {"count", 1400}}}}});
    messages.push_back(vipMail);
    // The stream is a temporary, closed at the end of this statement, so the patch is complete on
    // disk before the server is built.
    std::ofstream(dir.path / "patch.json") << json{{"gears", gears}, {"hero", hero}, {"messages", messages}}.dump();
    auto options = ServerOptions();
    options.loginPatch = dir.path / "patch.json";
    // One server serves all the cases, but each case makes its own player, who starts from the
    // patched fixture. That is why one case can use up u-0003 and the next can still find it.
    zrtools::FakeGameServer server(options);
    // One call in two forms. The accepted form is sent first and the refused one after it to the
    // same player, so a refusal may depend on what the first call left behind, such as a reward
    // already taken. The fields are filled by position, so their order matters to the table below.
    struct Case {
        std::string name, cmd;
        json prm;
        // What the reply's change lists hold, and what the next login reply shows.
        std::function<void(const json& funcRes)> changes;
        std::function<void(const json& before, const json& after)> shows;
        // A refused form of the call: its code.
        json refusedPrm;
        std::string refusedFec;
    };
    const std::vector<Case> cases = {
        {"ascension",
         "unit/ascendV2",
         {{"infos", {{{"baseUnitGuid", "u-0001"}, {"matUnitGuids", {"u-0002", "u-0003"}}}}}},
         [](const json& r) {
             // The size is asserted before the index is used, because indexing a const json array
             // past its end is undefined. The same guard stands before most of the indexed checks
             // below.
             ASSERT_EQ(r["results"].size(), 1u);
             EXPECT_EQ(r["results"][0]["newTypeID"], "KNIGHT_R3");
             // The gear of the second knight goes back to the inventory.
             ASSERT_EQ(r["wiChanges"].size(), 1u);
             EXPECT_EQ(r["wiChanges"][0]["keys"], json({"gear", "add"}));
             EXPECT_EQ(r["wiChanges"][0]["valGear"]["guid"], "g-0003");
             EXPECT_EQ(r["wiChanges"][0]["valGear"]["unitGuid"], "");
         },
         [](const json& before, const json& after) {
             EXPECT_EQ((*Unit(after, "u-0001"))["meta"]["typeID"], "KNIGHT_R3");
             EXPECT_EQ(Unit(after, "u-0002"), nullptr);
             EXPECT_EQ(Unit(after, "u-0003"), nullptr);
             EXPECT_EQ(after["units"].size(), before["units"].size() - 2);
             EXPECT_EQ((*Gear(after, "g-0003"))["unitGuid"], "");
             // The used-up units leave empty strings in the party, not a shorter list: it still
             // has three entries.
             EXPECT_EQ((*Party(after, "Default"))["unitGuids"], json({"u-0001", "", ""}));
         },
         // The base is of its new type now, which has no ascension row.
         {{"infos", {{{"baseUnitGuid", "u-0001"}, {"matUnitGuids", {"u-h01", "u-h02"}}}}}},
         "UNIT_NOT_ASCENDABLE"},
        {"new marks",
         "unit/unsetNewAdded",
         {{"unitGuids", {"u-0003"}}},
         [](const json&) {},
         [](const json& before, const json& after) {
             // The state before is checked as well: if the fixture unit had no mark, the check
             // after the call would pass without the call doing anything.
             EXPECT_TRUE((*Unit(before, "u-0003"))["conf"]["newAdded"].get<bool>());
             EXPECT_FALSE((*Unit(after, "u-0003"))["conf"]["newAdded"].get<bool>());
         },
         {{"unitGuids", {"u-0003", "u-9999"}}},
         "UNIT_NOT_FOUND"},
        {"party",
         "party/setUnits",
         {{"partyID", "Default"}, {"unitGuids", {"u-0003", "u-0001"}}},
         [](const json&) {},
         [](const json&, const json& after) {
             // The party is stored in the order sent, here u-0003 before u-0001. The refused form
             // names the same unit twice.
             EXPECT_EQ((*Party(after, "Default"))["unitGuids"], json({"u-0003", "u-0001"}));
         },
         {{"partyID", "Default"}, {"unitGuids", {"u-0003", "u-0003"}}},
         "UNIT_INVALID_GUID"},
        {"idle stack", "field/takeIdleStack", json::object(),
         [](const json& r) {
             ASSERT_EQ(r["wiChanges"].size(), 1u);
             EXPECT_EQ(r["wiChanges"][0]["keys"], json({"currency", "gold"}));
             EXPECT_EQ(r["wiChanges"][0]["deltaCrn"]["delta"], 300);
             // The change list carries both the difference and the new total: 5000 gold held plus
             // 300 taken gives 5300.
             EXPECT_EQ(r["wiChanges"][0]["deltaCrn"]["crn"]["now"], 5300);
         },
         [](const json& before, const json& after) {
             EXPECT_EQ(after["vault"]["crns"]["gold"]["now"], before["vault"]["crns"]["gold"]["now"].get<int>() + 300);
             EXPECT_TRUE(after["dropchest"]["idleStack"]["valus"].empty());
         },
         json::object(), "FIELD_IDLE_STACK_EMPTY"},  // refused once the stack is taken
        {"tutorial done",
         "hero/setTutoDone",
         {{"tutoID", "TUT_099"}},
         [](const json&) {},
         [](const json& before, const json& after) {
             // The expected list is the old one with the new id at its end. Arrays compare in
             // order, so this also checks that earlier entries are kept and none is added twice.
             json done = before["hero"]["tuto"]["done"];
             done.push_back("TUT_099");
             EXPECT_EQ(after["hero"]["tuto"]["done"], done);
         },
         {{"tutoID", ""}},
         "INVALID_PARAM"},
        {"one-time reward",
         "oneTimeReward/takeReward",
         {{"otrID", "TUTO_GIVE_NAHO"}},
         [](const json& r) { EXPECT_EQ(r["addValuResults"].size(), 1u); },
         [](const json& before, const json& after) {
             EXPECT_EQ(after["vault"]["crns"]["crystal"]["now"], before["vault"]["crns"]["crystal"]["now"].get<int>() + 50);
             json taken = before["hero"]["otr"]["taken"];
             taken.push_back("TUTO_GIVE_NAHO");
             EXPECT_EQ(after["hero"]["otr"]["taken"], taken);
         },
         {{"otrID", "TUTO_GIVE_NAHO"}},
         "OTR_ALREADY_TAKEN"},  // refused once taken
        {"one-time reward of heroes",
         "oneTimeReward/takeReward",
         {{"otrID", "TUTO_GIVE_INTERNS"}},
         [](const json& r) {
             ASSERT_EQ(r["addValuResults"].size(), 2u);
             ASSERT_EQ(r["wiChanges"].size(), 2u);
             for (std::size_t i = 0; i < 2; ++i) {
                 EXPECT_EQ(r["wiChanges"][i]["keys"], json({"unit", "add"}));
                 // Results and changes run in parallel: the result at index i names the guid of
                 // the unit added by the change at index i.
                 EXPECT_EQ(r["addValuResults"][i]["addedRes"]["unitGuid"], r["wiChanges"][i]["valUnit"]["meta"]["guid"]);
             }
             EXPECT_EQ(r["addValuResults"][0]["valuObj"]["UNT"]["unitID"], "PRIEST_R1");
             EXPECT_EQ(r["addValuResults"][1]["valuObj"]["UNT"]["unitID"], "MONK_R1");
         },
         [](const json& before, const json& after) {
             ASSERT_EQ(after["units"].size(), before["units"].size() + 2);
             std::multiset<std::string> added;
             // Relies on new units being appended: the entries from the old size onward are the
             // two added. The multiset ignores their order but would still show the same hero
             // added twice.
             for (std::size_t i = before["units"].size(); i < after["units"].size(); ++i)
                 added.insert(after["units"][i]["meta"]["typeID"].get<std::string>());
             EXPECT_EQ(added, (std::multiset<std::string>{"MONK_R1", "PRIEST_R1"}));
         },
         {{"otrID", "TUTO_GIVE_INTERNS"}},
         "OTR_ALREADY_TAKEN"},
        {"guide step done",
         "learn/addGuideStepDone",
         {{"guideID", "ChattingGuide"}, {"stepID", "Tutsc_06_01"}},
         [](const json&) {},
         [](const json&, const json& after) {
             // A guide not seen before is appended with its first step and is not finished by it.
             // The refused form leaves out stepID.
             EXPECT_EQ(after["learnGuide"]["guides"].back(),
                       json({{"id", "ChattingGuide"}, {"finished", false}, {"stepsDone", {"Tutsc_06_01"}}}));
         },
         {{"guideID", "ChattingGuide"}},
         "INVALID_PARAM"},
        {"level-up",
         "field/levelUpHero",
         {{"oldLv", 3}, {"newLv", 5}, {"expToUse", 700}},
         [](const json& r) {
             // 50 experience plus 700 from the stack is 750. The reply ends at level 5 with 50
             // left, so the two levels cost 700, and the stack of 700 drops to 0 in the next
             // login.
             EXPECT_EQ(r["heroGrowth"], json({{"oldLv", 3}, {"oldExp", 50}, {"newLv", 5}, {"newExp", 50}}));
         },
         [](const json&, const json& after) {
             EXPECT_EQ(after["hero"]["growth"], json({{"level", 5}, {"exp", 50}, {"expStacked", 0}}));
         },
         // Nothing stacked any more.
         {{"oldLv", 5}, {"newLv", 5}, {"expToUse", 700}},
         "HERO_LEVEL_MISMATCH"},
        {"guide finished",
         "learn/setGuideFinished",
         {{"guideID", "GUIDE_PARTY"}},
         [](const json&) {},
         [](const json&, const json& after) {
             // Finishing changes the guide's entry in place and keeps the steps already recorded.
             // The refused form sends the id as a number.
             EXPECT_EQ(after["learnGuide"]["guides"][0],
                       json({{"id", "GUIDE_PARTY"}, {"finished", true}, {"stepsDone", {"STEP_1"}}}));
         },
         {{"guideID", 3}},
         "INVALID_PARAM"},
        // The library: a book started, a chapter claimed, a unit's collection reward taken.
        {"story book start",
         "storybook/beginStoryBook",
         {{"storyBookID", "SB_PRIEST"}},
         [](const json& r) { EXPECT_EQ(r["startVal"], 0); },
         [](const json&, const json& after) {
             // Starts as false so that a book missing from the list fails the same way as one
             // still locked.
             bool started = false;
             for (const json& b : after["hero"]["arrStoryBook"])
                 if (b["storyBookID"] == "SB_PRIEST") started = b["unlocked"].get<bool>();
             EXPECT_TRUE(started);
         },
         {{"storyBookID", "SB_PRIEST"}},
         "STORYBOOK_ALREADY_STARTED"},
        {"story chapter",
         "storybook/finishStoryAsmt",
         {{"asmtID", "SB_MAINSTREAM_1"}},
         [](const json& r) {
             EXPECT_EQ(r["wiChanges"][0]["keys"], json({"currency", "gold"}));
             ASSERT_EQ(r["addValuResults"].size(), 1u);
         },
         [](const json&, const json& after) {
             int claimed = 0;
             // The claim is kept per group as the number of the last chapter rewarded:
             // SB_MAINSTREAM_1 shows as group SB_MAINSTREAM with number 1.
             for (const json& e : after["hero"]["achieve"]["arrComplete"])
                 if (e["groupID"] == "SB_MAINSTREAM") claimed = e["lastRewardNo"];
             EXPECT_EQ(claimed, 1);
         },
         {{"asmtID", "SB_MAINSTREAM_1"}},
         "ASMT_NOT_DONE"},  // claimed once
        {"collection reward",
         "colbook/takeUnitOpenReward",
         {{"unitID", "REDEDED_CLASSIC"}},
         [](const json& r) {
             EXPECT_EQ(r["wiChanges"][0]["keys"], json({"currency", "diamond"}));
         },
         [](const json& before, const json& after) {
             json taken = before["colbook"]["unit"]["openReward"];
             taken.push_back("REDEDED_CLASSIC");
             EXPECT_EQ(after["colbook"]["unit"]["openReward"], taken);
         },
         {{"unitID", "REDEDED_CLASSIC"}},
         "COLBOOK_REWARD_ALREADY_TAKEN"},
        {"VIP points by mail",
         "message/rcvMsg",
         {{"msgType", "mailto1"}, {"msgGUID", "m-vip"}},
         [](const json& r) {
             ASSERT_EQ(r["wiChanges"].size(), 2u) << "the VIP change and the mail's state";
             EXPECT_EQ(r["wiChanges"][0]["keys"], json({"vip", "change"}));
             // 150 points held plus 1400 from the mail is 1550, which lifts the level from 2 to 3.
             // The points arrive as an item in the mail but are booked on the hero's VIP total.
             EXPECT_EQ(r["wiChanges"][0]["valVip"], json({{"oldLv", 2}, {"newLv", 3}, {"oldPt", 150}, {"newPt", 1550}}));
         },
         [](const json& before, const json& after) {
             EXPECT_EQ(after["hero"]["shop"]["vipLevel"], 3);
             EXPECT_EQ(after["hero"]["shop"]["vipPoint"], 1550);
             EXPECT_EQ(after["inven"]["items"], before["inven"]["items"]) << "no VIP point item is kept";
         },
         {{"msgType", "mailto1"}, {"msgGUID", "m-vip"}},
         "MESSAGE_RCV_INVALID_GUID"},  // received once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player p(server);
        // The constructor has logged in already; this second login is for its reply, the state to
        // compare with.
        const json before = p.Login();
        const json reply = p.Call(c.cmd, c.prm)["funcRes"];
        ASSERT_EQ(reply["fec"], "OK");
        // An ASSERT that fails inside the callback ends just the callback, and the case goes on to
        // its next login. The ASSERT on the code above ends the whole test, so later cases do not
        // run.
        c.changes(reply);
        const json after = p.Login();
        c.shows(before, after);
        EXPECT_EQ(p.Call(c.cmd, c.refusedPrm)["funcRes"]["fec"], c.refusedFec);
        // Compares everything but the top-level meta, so a refused call that touched any other
        // part of the account shows up here.
        EXPECT_EQ(Account(p.Login()), Account(after));
    }
}

// A one-time reward pays items beside currencies; one that names a valuable this server cannot
// pay (a gear, an item the game data lacks) is refused whole, paying nothing of it.
TEST(FakeServerAccount, AOneTimeRewardPaysItsItemsAndOneItCannotPayWholeChangesNothing) {
    const TempDir dir("zr-fakeserver-otr");
    const auto crn = [](const char* type, int amount) { return json{{"category", "CRN"}, {"CRN", {{"type", type}, {"amount", amount}}}}; };
    const auto itm = [](const char* id, int count) { return json{{"category", "ITM"}, {"ITM", {{"itemID", id}, {"count", count}}}}; };
    // Both rows that cannot be paid list 10 gold first. A server that paid entry by entry and
    // stopped at the bad one would leave that gold in the account, and the comparison with the
    // earlier login would show it.
    const json rows = json::array(
        {{{"id", "OTR_T_ITEMS"}, {"arrResValus", {crn("gold", 10), itm("HOLY_BRANCH", 3)}}},
         {{"id", "OTR_T_GEAR"}, {"arrResValus", {crn("gold", 10), {{"category", "GER"}, {"GER", {{"gearID", "TNK_GB_SHIELD"}, {"count", 1}}}}}}},
         {{"id", "OTR_T_NO_ITEM"}, {"arrResValus", {crn("gold", 10), itm("NO_SUCH_ITEM", 1)}}}});
    std::ofstream(dir.path / "otr.json") << json{{"table", "OneTimeReward"}, {"rows", rows}}.dump();
    auto options = ServerOptions();
    options.extraTables = {dir.path / "otr.json"};
    zrtools::FakeGameServer server(options);
    Player p(server);
    const json before = p.Login();
    // An item missing from the inventory counts as 0, so the sum below holds whether or not the
    // player had any before.
    const auto held = [](const json& login, const std::string& itemID) {
        for (const json& i : login["inven"]["items"])
            if (i["itemID"] == itemID) return i["now"].get<std::int64_t>();
        return std::int64_t{0};
    };
    // The refusals run before the reward that is paid, so the account can be compared with its
    // first login each time.
    for (const char* refused : {"OTR_T_GEAR", "OTR_T_NO_ITEM"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(p.Call("oneTimeReward/takeReward", {{"otrID", refused}})["funcRes"]["fec"], "OTR_NOT_FOUND");
        EXPECT_EQ(Account(p.Login()), Account(before));
    }
    const json reply = p.Call("oneTimeReward/takeReward", {{"otrID", "OTR_T_ITEMS"}})["funcRes"];
    ASSERT_EQ(reply["fec"], "OK");
    ASSERT_EQ(reply["addValuResults"].size(), 2u);
    EXPECT_EQ(reply["addValuResults"][1]["valuObj"], itm("HOLY_BRANCH", 3));
    ASSERT_EQ(reply["wiChanges"].size(), 2u);
    EXPECT_EQ(reply["wiChanges"][1]["keys"], json({"item", "HOLY_BRANCH"}));
    EXPECT_EQ(reply["wiChanges"][1]["deltaItem"]["delta"], 3);
    const json after = p.Login();
    EXPECT_EQ(held(after, "HOLY_BRANCH"), held(before, "HOLY_BRANCH") + 3);
    // Ten gold in all, although three rows were asked for: the two refused ones added nothing.
    EXPECT_EQ(after["vault"]["crns"]["gold"]["now"], before["vault"]["crns"]["gold"]["now"].get<std::int64_t>() + 10);
}

TEST(FakeServerAccount, TheFriendListIsTheAccountsAndNamesThePlayer) {
    zrtools::FakeGameServer server(ServerOptions());
    Player p(server);
    const auto reply = ZR::Proto::ReadFuncRes<ZR::Res::FriendQueryFriends>(p.Send("friend/queryFriends", json::object()));
    ASSERT_TRUE(reply.IsOK()) << reply.fec;
    ASSERT_FALSE(reply.friends.empty());
    std::set<ZR::Proto::FriendConnState> states;
    std::vector<std::string> others;
    for (const auto& f : reply.friends) {
        // Searching backwards from position 0 can match at the start alone, so a result of 0 means
        // the id begins with the prefix.
        EXPECT_EQ(f.plGaUID1.rfind("gu-", 0), 0u) << f.plGaUID1;  // the player's own game id
        EXPECT_NE(f.plGaUID1, "$self");
        states.insert(f.ConnState());
        others.push_back(f.plGaUID2);
    }
    // Friends, a request the player sent and one the player got.
    EXPECT_TRUE(states.contains(ZR::Proto::FriendConnState::Connected));
    EXPECT_TRUE(states.contains(ZR::Proto::FriendConnState::ReqBy1));
    EXPECT_TRUE(states.contains(ZR::Proto::FriendConnState::ReqBy2));
    EXPECT_FALSE(reply.frReco.plGaUIDs.empty());
    // Every player named has a profile.
    others.insert(others.end(), reply.frReco.plGaUIDs.begin(), reply.frReco.plGaUIDs.end());
    const auto infos = ZR::Proto::ReadFuncRes<ZR::Res::SocialGetPlayerINfos>(p.Send("social/getPlayerInfos", {{"plGaUIDs", others}}));
    ASSERT_TRUE(infos.IsOK());
    // One profile for each id asked, so a single unknown id would make the counts differ.
    EXPECT_EQ(infos.plInfos.size(), others.size());
}

TEST(FakeServerAccount, ACommandNobodyRegisteredIsRefusedAndLogged) {
    zrtools::FakeGameServer server(ServerOptions());
    Player p(server);
    for (const bool withSession : {true, false}) {
        // Without a key Send leaves out the session fields, so the second round asks the same as a
        // caller who is not logged in.
        if (!withSession) p.sesKey.clear();
        const json reply = p.Call("gear/noSuchCall", json::object());
        // The code stands at the top of the reply, not as a fec inside funcRes, and the HTTP
        // status is still 200, or Call would have reported an empty body.
        EXPECT_EQ(reply["cec"], "CMDERR_WRONG_API");  // the client's fatal "server bug" code
        EXPECT_FALSE(reply.contains("funcRes"));
    }
    // Repeats are kept, one entry per call, and the known calls made while creating the player are
    // not listed.
    EXPECT_EQ(server.UnknownCommands(), (std::vector<std::string>{"gear/noSuchCall", "gear/noSuchCall"}));
}

TEST(FakeServerAccount, TheStateFileKeepsAccountsAcrossARestart) {
    const TempDir dir("zr-fakeserver-state");
    auto options = ServerOptions();
    options.stateFile = dir.path / "state.db";
    std::string guid, accKey;
    json after;
    {
        // The block ends this server before the next one opens the same state file; the guid, the
        // key and the last login are kept outside it for the comparison.
        zrtools::FakeGameServer server(options);
        Player p(server);
        guid = p.guid;
        accKey = p.accKey;
        ASSERT_EQ(p.Call("field/takeIdleStack", json::object())["funcRes"]["fec"], "OK");
        ASSERT_EQ(p.Call("party/setUnits", {{"partyID", "Arena"}, {"unitGuids", {"u-0002"}}})["funcRes"]["fec"], "OK");
        ASSERT_EQ(p.Call("hero/setTutoDone", {{"tutoID", "Opening"}})["funcRes"]["fec"], "OK");
        after = Account(p.Login());
    }
    {
        zrtools::FakeGameServer server(options);
        Player p(server, guid, accKey);
        EXPECT_EQ(Account(p.Login()), after);
        // Asks the server directly, not through a login reply, so the restored party is checked on
        // the server's side too.
        EXPECT_EQ(server.PlayerParty("Arena", guid), std::vector<std::string>{"u-0002"});
        // New ids do not repeat the ones made before the restart.
        Player other(server);
        EXPECT_NE(other.guid, guid);
    }
    {  // Without the state file a restart starts over.
        zrtools::FakeGameServer server(ServerOptions());
        Player p(server, guid, accKey);
        EXPECT_TRUE(p.sesKey.empty());
    }
}

// The account's deletion: accepted once, the account's state "USER_STOPPED" from the next access
// on (with the time of the stop and of the final deletion), kept across a restart with the state
// file; asked again it is refused and changes nothing.
TEST(FakeServerAccount, AStoppedAccountShowsItsStateAndIsNotStoppedTwice) {
    const TempDir dir("zr-fakeserver-stop");
    auto options = ServerOptions();
    options.stateFile = dir.path / "state.db";
    json account, stoppedState;
    {
        zrtools::FakeGameServer server(options);
        Player p(server);
        // Player does not keep the passKey of the account it makes, and account/access needs it,
        // so the test creates a second account and holds on to its keys. The first player merely
        // carries the calls.
        account = p.Call("account/create", {{"countryCode", "KR"}})["funcRes"]["account"];
        const json made = p.Call("player/create", {{"guid", account["guid"]}, {"passKey", account["passKey"]}, {"serverID", "s1"}})["funcRes"];
        Player owner(server, made["account"]["players"][0]["guid"], made["account"]["players"][0]["accKey"]);
        const auto access = [&] {
            // The lambda returns the state by value, so it outlives the temporary reply it is read
            // from.
            return owner.Call("account/access", {{"guid", account["guid"]}, {"passKey", account["passKey"]}})["funcRes"]["account"]["state"];
        };
        EXPECT_EQ(access()["stateCode"], "OK");
        // No account is named in the parameters; the call travels in the owner's session, which is
        // why the owner had to log in to this account's player.
        ASSERT_EQ(owner.Call("account/stopAccount", json::object())["funcRes"]["fec"], "OK");
        stoppedState = access();
        EXPECT_EQ(stoppedState["stateCode"], "USER_STOPPED");
        EXPECT_GT(stoppedState["deleteTime"].get<double>(), stoppedState["stopTime"].get<double>());
        EXPECT_EQ(owner.Call("account/stopAccount", json::object())["funcRes"]["fec"], "ALREADY_STOPPED");
        // The whole state is compared, so a second request may not move the stop time or the
        // deletion time.
        EXPECT_EQ(access(), stoppedState);
    }
    zrtools::FakeGameServer server(options);
    // A fresh player is enough to ask, because account/access names the account by its own guid
    // and passKey.
    Player p(server);
    EXPECT_EQ(p.Call("account/access", {{"guid", account["guid"]}, {"passKey", account["passKey"]}})["funcRes"]["account"]["state"],
              stoppedState);
}

}  // namespace
