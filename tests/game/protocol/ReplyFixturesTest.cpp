/*
 * Feeds JSON reply fixtures through ReadFuncRes and checks the typed records that come out. A
 * fixture is found by its endpoint's command, so the command, the file name and the reply type are
 * tied together by the helpers at the top. Some tests read a fixture as it stands and probe single
 * values; others change the parsed tree, dump it back to text and expect either a clean read or a
 * JsonReadError that names the path of the bad value. The last tests write the records back and
 * compare them with the raw fixtures, which finds fields that reading drops without an error.
 */
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/protocol/Protocol.h"

using namespace ZR;
using ZR::Proto::Json;
using ZR::Proto::JsonReadError;
using ZR::Proto::ReadFuncRes;

namespace {

// A missing file is recorded as a failure and an empty text is returned; ASSERT_TRUE cannot be
// used here because it returns without a value, which only a void function allows.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/replies/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The reply of a command, read as the record the catalogue names for it.
template <class E>
typename E::Reply ReadReplyOf() {
    // The command "player/login" becomes the file name "player_login.json".
    std::string file(E::Command);
    // Replaces the first slash only. The command must contain one, since find would otherwise
    // return npos, which is not an index into the string.
    file[file.find('/')] = '_';
    return ReadFuncRes<typename E::Reply>(Fixture(file + ".json"));
}

// Reading, writing and reading again gives the same text: nothing is lost or reordered.
template <class T>
void ExpectStableRoundTrip(const T& rec) {
    // Comparing texts means the records need no equality operator. A key that the first read
    // already ignored is absent from both texts and goes unnoticed here; ExpectNothingDropped
    // covers that case.
    auto text = Proto::ToJsonText(rec);
    EXPECT_EQ(Proto::ToJsonText(Proto::FromJsonText<T>(text)), text);
}

// Parsed anew and returned by value, so a test can change its tree without touching the one
// another case uses.
Json LoginFixture() { return Proto::ParseText(Fixture("player_login.json")); }

}  // namespace

// Probes a few values in the nested records, then writes the whole record out and back, so the
// sections also pass through the writer.
TEST(LoginReplyFixtureTest, ReadsEverySection) {
    auto reply = ReadReplyOf<Endpoint::PlayerLogin>();
    // Stops the test here if the reply is not OK, before any of the values below are looked at.
    ASSERT_TRUE(reply.IsOK());
    const auto& l = reply.loginRes;
    EXPECT_EQ(l.meta.sesKey, "sk-abc");
    EXPECT_EQ(l.meta.seqNo, 17);
    // A list that is too short makes at() throw, which gtest reports as a failure of this test,
    // where operator[] would read out of bounds.
    EXPECT_EQ(l.user.arrConfigForDay.at(0).value, 3);
    EXPECT_EQ(l.hero.growth.expStacked, 120);
    // 8589934592 is 2^33, so the check fails if the count is ever narrowed to 32 bits.
    EXPECT_EQ(l.hero.arrPlay.at(0).count, 8589934592LL);
    EXPECT_EQ(l.hero.stats.arrFamGrFac.at(0).famgrfac, "KNIGHT_Epic@TYPE_A");
    EXPECT_EQ(l.hero.stats.arrUnitLv.at(0).level, "30");
    EXPECT_EQ(l.social.frPoint.rcvAmt, 10);
    EXPECT_EQ(l.learnGuide.guides.at(0).stepsDone.size(), 1u);
    EXPECT_EQ(l.contopen.shopPassReqs.at(0).misVal, 7);
    EXPECT_EQ(l.eventmgr.value().loginEvents.at(0).dayLogin, 3);
    EXPECT_EQ(l.shop.crms.at(0).crmID, "CRM_STARTER");
    EXPECT_EQ(l.colbook.unit.openReward.size(), 1u);
    EXPECT_EQ(l.vault.crns.crystal.now, 75);
    EXPECT_EQ(l.inven.items.size(), 2u);
    EXPECT_EQ(l.market.prds.at(0).mpID, "MP_POTION");
    EXPECT_EQ(l.dropchest.idleStack.valus.at(0)->CRN->amount, 300);
    EXPECT_EQ(l.gacha.region.menuIDs.size(), 2u);
    EXPECT_EQ(l.armory.coldGears.at(1).cgID, "GEAR_HELM_R2#U1#P5");
    EXPECT_EQ(l.depot.coldRelics.at(0).crID, "CR#RELIC_CROWN_01");
    EXPECT_EQ(l.msgmgr.arrMsgStates.at(0).msgID, "m-0001");
    EXPECT_EQ(l.messages.at(0).cont.valuables.at(0)->CRN->type, "diamond");
    EXPECT_EQ(l.dungeon.zone, 14);
    EXPECT_TRUE(l.entryBattle.arena.victory);
    // The size has to be asserted before units[0] and units[1], because operator[] does not check
    // its index.
    ASSERT_EQ(l.units.size(), 2u);
    EXPECT_EQ(l.units[0].gears.GA, "g-0001");
    EXPECT_TRUE(l.units[1].conf.newAdded);
    EXPECT_EQ(l.gears.at(0).unitGuid, "u-0001");
    EXPECT_EQ(l.partymgr.arrParties.at(0).id, "Default");
    // The braces make a list holding one element, false, and not an empty list.
    EXPECT_EQ(l.gallery.offer.boughtRelics, std::vector<bool>{false});
    EXPECT_EQ(l.embassy.regions.at(0).lvSync->GetFirstEmptyAvailSlot(1767000000.0), 2);
    EXPECT_EQ(l.clearedBattle.dailyBattle.at(0), "DB_GOLD");
    EXPECT_EQ(l.arenaState.matchState.lastMatchTime, 1766990000.0);
    EXPECT_EQ(l.roommgr.infiDgns.at(0).buffs.at(0).ToString(), "FLEX_3");
    EXPECT_TRUE(l.roommgr.nightmare.IsSkippable());
    EXPECT_TRUE(l.badge.arrAlerts.at(0).on);
    ExpectStableRoundTrip(reply);
}

TEST(LoginReplyFixtureTest, WritesTheTwentyNineSectionsInOrder) {
    // Starts from a default record, so a section must be written even when nothing was ever put in
    // it.
    Json written = Res::LoginRes{};
    // Copied into a value of its own, because the tree returned by LoginFixture() is a temporary
    // that ends with this statement.
    Json fixture = LoginFixture()["funcRes"]["loginRes"];
    ASSERT_EQ(written.size(), 29u);
    // Collecting the keys in two lists compares names and order at once. The order part means
    // something only while Json keeps keys as inserted; a type that sorts its keys would sort both
    // lists alike.
    std::vector<std::string> a, b;
    for (auto& [k, v] : written.items()) a.push_back(k);
    for (auto& [k, v] : fixture.items()) b.push_back(k);
    EXPECT_EQ(a, b);
}

// Each case changes one place of the login fixture and expects either an error with the exact path
// or a normal read. The second half removes keys instead of changing them, to show that a missing
// key is treated like a null one.
TEST(LoginReplyFixtureTest, BadSectionsFailWithTheirPathAndMissingOnesReadEmpty) {
    struct Case {
        // Written as a JSON Pointer, so list entries are plain numbers between slashes, while the
        // error path uses dots and brackets: /funcRes/loginRes/units/1/growth/level is reported as
        // funcRes.loginRes.units[1].growth.level.
        const char* pointer;  // where the fixture is changed
        Json value;
        const char* path;     // "" when the reply still reads
    };
    // The refused values are of the wrong kind or do not fit: an object for a list, text for a
    // number or a bool, 1e12, which is beyond 32 bits, and 1.5 where a whole number is wanted.
    // Null is refused for units but accepted for roommgr and follows, and an unknown key is
    // ignored.
    const Case cases[] = {
        {"/funcRes/loginRes/units", Json::object(), "funcRes.loginRes.units"},
        // A reply that lists no units is malformed, not an account without units.
        {"/funcRes/loginRes/units", nullptr, "funcRes.loginRes.units"},
        {"/funcRes/loginRes/hero", Json::array(), "funcRes.loginRes.hero"},
        {"/funcRes/loginRes/meta/seqNo", "17", "funcRes.loginRes.meta.seqNo"},
        {"/funcRes/loginRes/units/1/growth/level", 1e12, "funcRes.loginRes.units[1].growth.level"},
        {"/funcRes/loginRes/vault/crns/gold/now", 1.5, "funcRes.loginRes.vault.crns.gold.now"},
        {"/funcRes/loginRes/badge/arrAlerts/0/on", "true", "funcRes.loginRes.badge.arrAlerts[0].on"},
        {"/funcRes/loginRes/messages/0/cont/valuables", "CRN/gold/1", "funcRes.loginRes.messages[0].cont.valuables"},
        {"/funcRes/loginRes/roommgr", nullptr, ""},
        {"/funcRes/loginRes/embassy/regions/0/lvSync/follows", nullptr, ""},
        {"/funcRes/loginRes/hero/unknownSection", Json::object({{"x", 1}}), ""},
    };
    for (const auto& c : cases) {
        Json reply = LoginFixture();
        // Indexing with a pointer replaces the value found there or adds the key when it is
        // absent, which the unknownSection case needs.
        reply[Json::json_pointer(c.pointer)] = c.value;
        if (std::string(c.path).empty()) {
            EXPECT_NO_THROW(ReadFuncRes<Res::PlayerLogin>(reply.dump())) << c.pointer;
            continue;
        }
        // Only JsonReadError is caught. An exception of another type leaves the test body and is
        // reported by gtest as a failure, so the error type is checked as well as the path.
        try {
            ReadFuncRes<Res::PlayerLogin>(reply.dump());
            ADD_FAILURE() << "read despite " << c.pointer;
        } catch (const JsonReadError& e) {
            EXPECT_EQ(e.Path(), c.path);
        }
    }

    // One whole section and one list inside another section are taken out together; both must read
    // as empty while units beside them keeps its two entries.
    Json reply = LoginFixture();
    reply["funcRes"]["loginRes"].erase("roommgr");
    reply["funcRes"]["loginRes"]["hero"].erase("arrStateBool");
    auto rec = ReadFuncRes<Res::PlayerLogin>(reply.dump());
    EXPECT_TRUE(rec.loginRes.roommgr.infiDgns.empty());
    EXPECT_FALSE(rec.loginRes.roommgr.nightmare.IsOpenIDSet());
    EXPECT_TRUE(rec.loginRes.hero.arrStateBool.empty());
    EXPECT_EQ(rec.loginRes.units.size(), 2u);

    // The path must name the list even though the key is gone, so the reader has to look for units
    // instead of only visiting the keys that are present.
    reply["funcRes"]["loginRes"].erase("units");
    try {
        ReadFuncRes<Res::PlayerLogin>(reply.dump());
        ADD_FAILURE() << "read without units";
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.Path(), "funcRes.loginRes.units");
    }
    // Only the empty list is put back; roommgr and arrStateBool are still missing, and the reply
    // reads all the same.
    reply["funcRes"]["loginRes"]["units"] = Json::array();
    EXPECT_NO_THROW(ReadFuncRes<Res::PlayerLogin>(reply.dump())) << "an empty list is a list";
}

// Every reply's lists are capped from one table: a list at its cap reads, one of 10^5 entries
// is refused naming the list before any entry of it is made, wherever in the reply it sits. The
// login reply's account sections are left to the account's maxima.
TEST(ReplyFixturesTest, AReplyListOverItsCapDoesNotRead) {
    using Read = void (*)(const std::string&);
    // The lambdas capture nothing and so convert to plain function pointers, which lets replies of
    // different types share one table.
    const struct {
        const char* fixture;
        Read read;
        // The key "0" stands for the first entry of a list, and the loops below treat it apart
        // from the object keys.
        std::vector<std::string> path;  // below funcRes; the list is the last key
        std::size_t cap;
    } cases[] = {
        {"unit_ascendV2.json", [](const std::string& t) { ReadFuncRes<Res::UnitAscendV2>(t); }, {"results"}, 5000},
        {"unit_ascendV2.json", [](const std::string& t) { ReadFuncRes<Res::UnitAscendV2>(t); }, {"wiChanges"},
         Proto::kReplyChangeListCap},
        {"shop_buyPrdV3.json", [](const std::string& t) { ReadFuncRes<Res::ShopBuyPrdV3>(t); }, {"wiChanges"},
         Proto::kReplyChangeListCap},
        {"shop_buyPrdV3.json", [](const std::string& t) { ReadFuncRes<Res::ShopBuyPrdV3>(t); }, {"preWICs"},
         Proto::kReplyChangeListCap},
        {"shop_buyPrdV3.json", [](const std::string& t) { ReadFuncRes<Res::ShopBuyPrdV3>(t); }, {"addValuResults"},
         10000},
        {"gacha_gachaV4.json", [](const std::string& t) { ReadFuncRes<Res::ShopGachaV4>(t); }, {"addValuResults"},
         10000},
        {"gacha_gachaV4.json", [](const std::string& t) { ReadFuncRes<Res::ShopGachaV4>(t); },
         {"addValuResults", "0", "addedValusByGacha"}, 1000},
        {"message_rcvMsg.json", [](const std::string& t) { ReadFuncRes<Res::MsgRcv>(t); }, {"addValuResults"}, 10000},
        {"friend_queryFriends.json", [](const std::string& t) { ReadFuncRes<Res::FriendQueryFriends>(t); },
         {"friends"}, Proto::kDefaultReplyListCap},
        {"field_finishBattle.json", [](const std::string& t) { ReadFuncRes<Res::FieldFinishBattle>(t); },
         {"addValuResults"}, Res::FieldFinishBattle::kMaxRewards},
        {"field_finishBattle.json", [](const std::string& t) { ReadFuncRes<Res::FieldFinishBattle>(t); },
         {"wiChanges"}, Res::FieldFinishBattle::kMaxChangeLists},
        {"player_login.json", [](const std::string& t) { ReadFuncRes<Res::PlayerLogin>(t); }, {"wiChanges"},
         Proto::kReplyChangeListCap},
    };
    for (const auto& c : cases) {
        std::string name;
        // Joins the keys for the trace, for example "addValuResults.0.addedValusByGacha", so a
        // failure tells which row of the table it came from.
        for (const auto& key : c.path) name += (name.empty() ? "" : ".") + key;
        SCOPED_TRACE(std::string(c.fixture) + " " + name);
        Json reply = Proto::ParseText(Fixture(c.fixture));
        // Points into reply and stays valid, because later steps assign to the list itself and
        // never to a node above it.
        Json* at = &reply["funcRes"];
        // An index goes through at(0), which throws if the outer list is empty. An object key goes
        // through operator[], which adds a null when the fixture lacks the list; the entry below
        // is then an empty object.
        for (const auto& key : c.path) at = key == "0" ? &at->at(0) : &(*at)[key];
        // At the cap, copies of an entry of the list; over it, empty objects, since the list is
        // refused before any entry of it is read.
        const Json entry = at->is_array() && !at->empty() ? at->at(0) : Json::object();
        // Each call refills the list from scratch and dumps the whole reply, so the sizes do not
        // add up from one call to the next. The entry has to be a copy, as the list it came from
        // is overwritten here.
        const auto withSize = [&](std::size_t n, const Json& e) {
            *at = Json::array();
            for (std::size_t i = 0; i < n; ++i) at->push_back(e);
            return reply.dump();
        };
        // Copies bring their nested lists along, and these count towards the total of the reply
        // too: 10000 copies of the gacha entry with its two cards make at least 30000 entries,
        // which must still be allowed.
        EXPECT_NO_THROW(c.read(withSize(c.cap, entry))) << "a list at its cap reads";
        // One entry over pins the exact edge of the cap, and 100000 stands for a reply far beyond
        // it. The second size works only for caps below 100000.
        for (const std::size_t over : {c.cap + 1, std::size_t{100000}}) {
            try {
                c.read(withSize(over, Json::object()));
                ADD_FAILURE() << over << " entries read";
            } catch (const JsonReadError& e) {
                std::string path = "funcRes";
                // Builds the reader's form of the path, where the index has brackets and no dot:
                // funcRes.addValuResults[0].addedValusByGacha.
                for (const auto& key : c.path) path += key == "0" ? "[0]" : "." + key;
                EXPECT_EQ(e.Path(), path);
                // For a cap of 1000 and 1001 entries the reason must contain "holds 1001 entries,
                // more than the 1000". Searching for this part leaves the rest of the wording
                // free.
                EXPECT_NE(e.Reason().find("holds " + std::to_string(over) + " entries, more than the " +
                                          std::to_string(c.cap)),
                          std::string::npos)
                    << e.what();
            }
        }
    }
}

// The lists of one reply together are capped too, so that lists nested in lists, each within its
// own cap, cannot add up past what one reply may bring.
TEST(ReplyFixturesTest, AReplyWhoseListsTogetherHoldTooManyEntriesDoesNotRead) {
    Json reply = Proto::ParseText(Fixture("gacha_gachaV4.json"));
    // A reference into reply, so filling results changes the text that is dumped below.
    Json& results = reply["funcRes"]["addValuResults"];
    // The card and the draw are copied out first, because results is replaced by a new list
    // further down.
    const Json card = results.at(0)["addedValusByGacha"].at(0);
    Json draw = results.at(0);
    draw["addedValusByGacha"] = Json::array();
    // 1000 cards are exactly the cap of this inner list, so no draw is refused on its own account.
    for (int i = 0; i < 1000; ++i) draw["addedValusByGacha"].push_back(card);
    results = Json::array();
    // 100 draws are far below the 10000 allowed for the outer list, yet together they hold 100 +
    // 100 * 1000 = 100100 entries, which only the total can refuse.
    for (int i = 0; i < 100; ++i) results.push_back(draw);
    try {
        ReadFuncRes<Res::ShopGachaV4>(reply.dump());
        ADD_FAILURE() << "read";
    } catch (const JsonReadError& e) {
        // rfind with position 0 tests for a prefix. The index after the bracket is left open, as
        // it depends on where in the list the total runs out.
        EXPECT_EQ(e.Path().rfind("funcRes.addValuResults[", 0), 0u) << e.Path();
        EXPECT_NE(e.Reason().find(std::to_string(Proto::kReplyEntriesCap) + " entries a reply may hold"),
                  std::string::npos)
            << e.what();
    }
    // 90 draws hold 90 + 90 * 1000 = 90090 entries. With the refusal above, this places the total
    // cap at 90090 or more and below 100100.
    results.erase(results.begin() + 90, results.end());
    EXPECT_EQ(ReadFuncRes<Res::ShopGachaV4>(reply.dump()).addValuResults.size(), 90u) << "90,090 entries read";
}

// The login reply's account is bounded by the account's maxima, not by the reply caps.
TEST(ReplyFixturesTest, TheLoginReplysAccountIsNotCappedAsAReply) {
    Json reply = LoginFixture();
    // Refers to hero.arrStateBool inside reply, a list that belongs to the account.
    Json& units = reply["funcRes"]["loginRes"]["hero"]["arrStateBool"];
    const Json entry = units.empty() ? Json::object() : units.at(0);
    units = Json::array();
    // The <= makes one entry more than the default cap, the smallest size that would fail if that
    // cap applied here.
    for (std::size_t i = 0; i <= Proto::kDefaultReplyListCap; ++i) units.push_back(entry);
    EXPECT_EQ(ReadFuncRes<Res::PlayerLogin>(reply.dump()).loginRes.hero.arrStateBool.size(),
              Proto::kDefaultReplyListCap + 1);
}

TEST(ReplyFixturesTest, StartUpReplies) {
    auto status = ReadReplyOf<Endpoint::MetaQueryStatusV2>();
    // A quarter is exact in binary, so the time can be compared for equality; a float would be too
    // coarse to hold it.
    EXPECT_EQ(status.gameTime, 1767000000.25);
    EXPECT_TRUE(status.md5cliOK);
    EXPECT_EQ(status.gdHash, "gd-5f2a");
    auto access = ReadReplyOf<Endpoint::AccountAccess>();
    EXPECT_TRUE(access.account.state.IsStateOK());
    EXPECT_EQ(access.account.players.at(0).accKey, "ak-xyz");
    EXPECT_FALSE(access.ShouldSwitchServerMode("live"));
    ExpectStableRoundTrip(access);
}

// Checks the start and the finish of a battle, then reads the finish reply once more as the plain
// base record.
TEST(ReplyFixturesTest, FieldBattleReplies) {
    auto start = ReadReplyOf<Endpoint::FieldStartBattle>();
    EXPECT_EQ(start.seed, 987654321);
    ASSERT_EQ(start.btlSpawn.GetTotalWaveCount(), 2);
    // Waves are counted from 1: with two waves the valid numbers are 1 and 2.
    EXPECT_FALSE(start.btlSpawn.GetWaveSpawn(1).IsBossValid());
    EXPECT_EQ(start.btlSpawn.GetWaveSpawn(1).GetAllUnitInfos(true).size(), 3u);
    auto boss = start.btlSpawn.GetWaveSpawn(2).GetAllUnitInfos(false);
    // Guards the back() calls below, which need a list that is not empty. The boss is expected as
    // the last of the four.
    ASSERT_EQ(boss.size(), 4u);
    EXPECT_EQ(boss.back()->UnitID(), "BOSS_OGRE");
    EXPECT_EQ(boss.back()->GearUpgrade(), 2);
    EXPECT_EQ(start.btlSpawn.GetWaveSpawn(2).GroupGap(), 2.0f);
    ExpectStableRoundTrip(start);

    auto finish = ReadReplyOf<Endpoint::FieldFinishBattle>();
    ASSERT_EQ(finish.wiChanges.size(), 3u);
    EXPECT_EQ(finish.wiChanges[0].StrKeys(), "currency,gold");
    EXPECT_EQ(finish.wiChanges[0].deltaCrn.delta, 300);
    EXPECT_EQ(finish.wiChanges[1].deltaItem.item.now, 5);
    EXPECT_EQ(finish.wiChanges[2].ValInt32(), 15);
    EXPECT_EQ(finish.nextZone, 15);
    EXPECT_EQ(finish.idleStackUpdate.stackCount, 0);
    EXPECT_TRUE(finish.idleStackUpdate.valusAdded.empty());
    // Any reply can be read for its change list alone.
    auto base = ReadFuncRes<FuncResBase>(Fixture("field_finishBattle.json"));
    // The base record must find the same three changes as the full one, with the fields it does
    // not know passed over.
    EXPECT_EQ(base.wiChanges.size(), 3u);
}

// The new type of the unit appears twice in the ascend reply, in the results and in the change
// list, and both places must agree.
TEST(ReplyFixturesTest, UnitAndGearReplies) {
    auto asc = ReadReplyOf<Endpoint::UnitAscendV2>();
    EXPECT_EQ(asc.results.at(0).newTypeID, "UNIT_KNIGHT_A_P");
    EXPECT_EQ(asc.wiChanges.at(0).valUnit.meta.typeID, "UNIT_KNIGHT_A_P");
    auto put = ReadReplyOf<Endpoint::GearPutOnGearAutoV2>();
    EXPECT_EQ(put.gearUpdates.at(0).guid, "g-0002");
    EXPECT_EQ(put.newGearGuids.at(0), "g-0001");
}

TEST(ReplyFixturesTest, DungeonShopAndGachaReplies) {
    auto nm = ReadReplyOf<Endpoint::TdNightmareOpen>();
    EXPECT_TRUE(nm.hasRewardForLast);
    EXPECT_EQ(nm.nightmare.lastClearStage, 6);
    EXPECT_EQ(nm.addValuResults.at(0).valuObj->CRN->amount, 200);

    auto buy = ReadReplyOf<Endpoint::ShopBuyPrdV3>();
    EXPECT_EQ(buy.newDisplay.stepIdx, 1);
    EXPECT_EQ(buy.wiChanges.at(1).valVip.newPt, 160);
    // A negative amount shows that the sign survives the read.
    EXPECT_EQ(buy.preWICs.at(0).ValInt64(), -100);

    auto gacha = ReadReplyOf<Endpoint::GachaGachaV4>();
    ASSERT_EQ(gacha.addValuResults.size(), 1u);
    const auto& draw = gacha.addValuResults[0];
    EXPECT_TRUE(draw.FromGacha());
    // Asserted before the list is indexed; the gacha reply nests the values it added inside a
    // single result.
    ASSERT_EQ(draw.addedValusByGacha.size(), 2u);
    EXPECT_EQ(draw.addedValusByGacha[0].ToString(), "UNT/UNIT_KNIGHT_A(UNIT_u-0003)");
    // HasMailSent is given the added values of one draw here, while the mail test below passes it
    // the list of results; both forms look for a category together with a reason.
    EXPECT_TRUE(Res::AddValuExtension::HasMailSent(draw.addedValusByGacha, Proto::ValuCategory::UNT, "slotFull"));
    EXPECT_EQ(gacha.marketBoxType, 1);
}

TEST(ReplyFixturesTest, EventSocialMailAndEmbassyReplies) {
    auto ev = ReadReplyOf<Endpoint::EventTakeLoginEventReward>();
    EXPECT_EQ(ev.loginEvent.daysRcvd.size(), 4u);

    auto fr = ReadReplyOf<Endpoint::FriendQueryFriends>();
    EXPECT_EQ(fr.frReco.listDay, 20450);
    ASSERT_EQ(fr.friends.size(), 2u);
    EXPECT_EQ(fr.friends[0].ConnState(), Proto::FriendConnState::Connected);
    EXPECT_EQ(fr.friends[1].ConnState(), Proto::FriendConnState::ReqBy1);
    // Given one side of the friendship, it returns the other: asked with GU-77 it must answer
    // GU-05.
    EXPECT_EQ(fr.friends[0].GetOtherGaUID("GU-77"), "GU-05");

    auto mail = ReadReplyOf<Endpoint::MessageRcvMsg>();
    using X = Res::AddValuExtension;
    EXPECT_TRUE(X::HasMailSent(mail.addValuResults, Proto::ValuCategory::ITM, "slotFull"));
    // The same reason under another category must not match, so both parts of the question count.
    EXPECT_FALSE(X::HasMailSent(mail.addValuResults, Proto::ValuCategory::UNT, "slotFull"));
    EXPECT_EQ(mail.wiChanges.at(0).valMsgSt.rcvT, 1767000000.0);

    auto emb = ReadReplyOf<Endpoint::EmbassyAddLvSyncFollow>();
    EXPECT_EQ(emb.regionUpdated.lvSync->GetFollowUnitCount(), 2);
    EXPECT_EQ(emb.regionUpdated.lvSync->GetFirstEmptySlot(), 2);
}

namespace {

// Every key and value of `expected` is found in `actual` (numbers compared by value); returns
// the path of the first difference, or "" when there is none.
std::string FirstMissing(const Json& expected, const Json& actual, const std::string& path) {
    // Keys found only in the actual object are not reported, since a record also writes the fields
    // that the fixture leaves out.
    if (expected.is_object()) {
        if (!actual.is_object()) return path;
        for (auto& [k, v] : expected.items()) {
            // Must come before actual[k], because indexing a const object with an absent key is
            // undefined.
            if (!actual.contains(k)) return path + "." + k;
            auto sub = FirstMissing(v, actual[k], path + "." + k);
            if (!sub.empty()) return sub;
        }
        return "";
    }
    if (expected.is_array()) {
        // Lists must have the same length and are compared entry by entry, so a changed order
        // counts as a difference.
        if (!actual.is_array() || actual.size() != expected.size()) return path;
        for (size_t i = 0; i < expected.size(); ++i) {
            auto sub = FirstMissing(expected[i], actual[i], path + "[" + std::to_string(i) + "]");
            if (!sub.empty()) return sub;
        }
        return "";
    }
    // Lets a 2 in the fixture match a 2.0 written by the record. As doubles, whole numbers are
    // told apart exactly up to 2^53.
    if (expected.is_number() && actual.is_number()) return expected.get<double>() == actual.get<double>() ? "" : path;
    return expected == actual ? "" : path;
}

// Compares the raw funcRes of the fixture with the record read from it and written again. An empty
// path means that every key and value came through; otherwise the failure prints where the first
// one was lost.
template <class E>
void ExpectNothingDropped() {
    std::string file(E::Command);
    file[file.find('/')] = '_';
    Json fixture = Proto::ParseText(Fixture(file + ".json"))["funcRes"];
    Json written = ReadReplyOf<E>();
    EXPECT_EQ(FirstMissing(fixture, written, "funcRes"), "") << E::Command;
}

}  // namespace

// A field whose name differs from the server's key would drop the value on reading.
TEST(ReplyFixturesTest, EveryFixtureFieldSurvivesReadingAndWriting) {
    // The endpoints are listed by hand, so the fixture of a new endpoint is checked only once it
    // has a line here.
    ExpectNothingDropped<Endpoint::PlayerLogin>();
    ExpectNothingDropped<Endpoint::MetaQueryStatusV2>();
    ExpectNothingDropped<Endpoint::AccountAccess>();
    ExpectNothingDropped<Endpoint::FieldStartBattle>();
    ExpectNothingDropped<Endpoint::FieldFinishBattle>();
    ExpectNothingDropped<Endpoint::UnitAscendV2>();
    ExpectNothingDropped<Endpoint::GearPutOnGearAutoV2>();
    ExpectNothingDropped<Endpoint::TdNightmareOpen>();
    ExpectNothingDropped<Endpoint::ShopBuyPrdV3>();
    ExpectNothingDropped<Endpoint::GachaGachaV4>();
    ExpectNothingDropped<Endpoint::EventTakeLoginEventReward>();
    ExpectNothingDropped<Endpoint::FriendQueryFriends>();
    ExpectNothingDropped<Endpoint::MessageRcvMsg>();
    ExpectNothingDropped<Endpoint::EmbassyAddLvSyncFollow>();
}
