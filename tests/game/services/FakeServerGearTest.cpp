// The local game server's gear calls over the account model: each call's change lists, the next
// login reply showing its effect, and refused forms of it changing nothing. The fixture account:
// the first knight (u-0001, a tank) wears a sword in GA; the armory stores shields (GB) and
// helms (GC) for tanks and a dagger of another specialty; unworn daggers (GA) and bows (GB) of
// that specialty wait at the blacksmith.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

using Player = zrtest::ServerPlayer;

// Every test here starts from these options. The returned copy can be changed before a server is
// built from it, as the points test does with loginPatch.
zrtools::FakeGameServer::Options ServerOptions() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    return o;
}

// The result refers into `login`, so a temporary login may be passed only if the value is copied
// out within the same expression. The const lookups insert nothing, so "units" and each "meta"
// must be present in the reply.
const json& Unit(const json& login, const std::string& guid) {
    for (const json& u : login["units"])
        if (u["meta"]["guid"] == guid) return u;
    // Static, so the reference outlives the call. Looking up a key such as "gears" in this null
    // value throws a json type error, so a missing unit fails the test instead of reading as an
    // empty one.
    static const json none;
    return none;
}

// Points into `login`, which must outlive the pointer. A null result is itself checked below: a
// gear put back to a stack stops being an instance and is gone from this list.
const json* Gear(const json& login, const std::string& guid) {
    for (const json& g : login["gears"])
        if (g["guid"] == guid) return &g;
    return nullptr;
}

// A cgID joins the type and the upgrade, so a sword of upgrade 3 is "GEAR_TNK_GA_SWORD_2#U3" and
// is counted apart from "#U0". A stack with no row counts as 0, the same as an emptied one.
int Stack(const json& login, const std::string& cgID) {
    for (const json& s : login["armory"]["coldGears"])
        if (s["cgID"] == cgID) return s["cnt"];
    return 0;
}

// The stack deltas of a reply's change lists, in order ("cgID:delta").
std::vector<std::string> StackDeltas(const json& funcRes) {
    std::vector<std::string> out;
    // A reply without change lists gives an empty result. The whole key path has to match, so
    // changes of items or of new instances are skipped here and need checks of their own.
    for (const json& c : funcRes.value("wiChanges", json::array()))
        if (c["keys"] == json({"coldGear", "add"}))
            out.push_back(c["deltaColdGear"]["cgID"].get<std::string>() + ":" + std::to_string(c["deltaColdGear"]["delta"].get<int>()));
    return out;
}

// The instances a reply announces as added, whole and in order, so that a test can compare their
// guids with the ones the reply names elsewhere and with the next login.
std::vector<json> NewGears(const json& funcRes) {
    std::vector<json> out;
    for (const json& c : funcRes.value("wiChanges", json::array()))
        if (c["keys"] == json({"gear", "add"})) out.push_back(c["valGear"]);
    return out;
}

// Each case runs one call on a new player, compares the logins before and after it, then tries the
// refused forms on the changed account. The cases count on every player starting from the fixture
// account: several of them use up g-0001, and later ones need it worn again.
TEST(FakeServerGear, EquipCallsMoveGearBetweenStacksAndUnitsAndRefusalsChangeNothing) {
    zrtools::FakeGameServer server(ServerOptions());
    struct Case {
        std::string name, cmd;
        json prm;
        std::function<void(const json& funcRes, const json& before, const json& after)> check;
        // Refused forms of the call, each with its code, tried on the account after the call.
        std::vector<std::pair<json, std::string>> refused;
    };
    const std::vector<Case> cases = {
        {"put a stack on a free part", "gear/putOnGearV2", {{"unitGuid", "u-0001"}, {"coldGearID", "GEAR_TNK_GB_SHIELD_2#U0"}},
         [](const json& r, const json& before, const json& after) {
             EXPECT_EQ(StackDeltas(r), std::vector<std::string>{"GEAR_TNK_GB_SHIELD_2#U0:-1"});
             const auto made = NewGears(r);
             // An assertion in a check leaves just this lambda, which guards the made[0] reads
             // below; the refused forms of the case still run afterwards.
             ASSERT_EQ(made.size(), 1u);
             EXPECT_EQ(r["newGearGuid"], made[0]["guid"]);
             EXPECT_EQ(made[0]["unitGuid"], "u-0001");
             EXPECT_EQ(Unit(after, "u-0001")["gears"]["GB"], made[0]["guid"]);
             // A worn gear is recorded twice, as a guid under the unit's part and as an instance
             // in the account's list. Both have to appear, or the unit would point at a gear that
             // does not exist.
             EXPECT_NE(Gear(after, made[0]["guid"]), nullptr);
             EXPECT_EQ(Stack(after, "GEAR_TNK_GB_SHIELD_2#U0"), Stack(before, "GEAR_TNK_GB_SHIELD_2#U0") - 1);
         },
         {{{{"unitGuid", "u-0001"}, {"coldGearID", "GEAR_TNK_GB_SHIELD_3#U1"}}, "GEAR_MISMATCH"},  // GB is worn now
          {{{"unitGuid", "u-0001"}, {"coldGearID", "GEAR_FLEX_GA_DAGGER_3#U0"}, {"oldGearGuid", "g-0001"}}, "GEAR_SPECIALTY_MISMATCH"},
          {{{"unitGuid", "u-0001"}, {"coldGearID", "GEAR_TNK_GC_HELM_2#U7"}}, "GEAR_NOT_ENOUGH"},
          {{{"unitGuid", "u-0001"}, {"coldGearID", "GEAR_TNK_GC_HELM_2"}}, "INVALID_PARAM"},
          {{{"unitGuid", "u-9999"}, {"coldGearID", "GEAR_TNK_GC_HELM_2#U0"}}, "UNIT_NOT_FOUND"}}},
        {"replace a worn gear", "gear/putOnGearV2",
         {{"unitGuid", "u-0001"}, {"coldGearID", "GEAR_TNK_GA_SWORD_2#U0"}, {"oldGearGuid", "g-0001"}},
         [](const json& r, const json&, const json& after) {
             // The worn sword (upgrade 3) goes back to a stack of its own.
             EXPECT_EQ(StackDeltas(r), (std::vector<std::string>{"GEAR_TNK_GA_SWORD_2#U3:1", "GEAR_TNK_GA_SWORD_2#U0:-1"}));
             EXPECT_TRUE(NewGears(r).empty());  // the client makes the instance from gearUpdated
             EXPECT_EQ(r["gearUpdated"]["typeID"], "GEAR_TNK_GA_SWORD_2");
             EXPECT_EQ(Unit(after, "u-0001")["gears"]["GA"], r["gearUpdated"]["guid"]);
             // The old instance is dissolved into its stack, so its guid is dead. That is why the
             // refused form, which names g-0001 again as the gear to replace, gets GEAR_MISMATCH.
             EXPECT_EQ(Gear(after, "g-0001"), nullptr);
             EXPECT_EQ(Stack(after, "GEAR_TNK_GA_SWORD_2#U3"), 1);
         },
         {{{{"unitGuid", "u-0001"}, {"coldGearID", "GEAR_TNK_GA_SWORD_2#U3"}, {"oldGearGuid", "g-0001"}}, "GEAR_MISMATCH"}}},
        {"auto-equip fills one part and replaces another", "gear/putOnGearAutoV2",
         {{"unitGuid", "u-0001"}, {"coldGearIDs", {"GEAR_TNK_GA_SWORD_2#U0", "GEAR_TNK_GC_HELM_4#U2"}}},
         [](const json& r, const json&, const json& after) {
             // The order counts: in GA the worn sword goes back before the new one is taken, while
             // GC was free and has just the taking.
             EXPECT_EQ(StackDeltas(r), (std::vector<std::string>{"GEAR_TNK_GA_SWORD_2#U3:1", "GEAR_TNK_GA_SWORD_2#U0:-1",
                                                                 "GEAR_TNK_GC_HELM_4#U2:-1"}));
             const auto made = NewGears(r);
             // Two instances although one of them replaces a worn gear: unlike the single call
             // with oldGearGuid, auto-equip announces a replacement as an added gear too.
             ASSERT_EQ(made.size(), 2u);
             EXPECT_EQ(r["newGearGuids"], json({made[0]["guid"], made[1]["guid"]}));
             EXPECT_EQ(Unit(after, "u-0001")["gears"]["GA"], made[0]["guid"]);
             EXPECT_EQ(Unit(after, "u-0001")["gears"]["GC"], made[1]["guid"]);
             // The stack held one helm and is now empty. The refused form asks for a shield that
             // is in stock and then for this helm, so it also shows that a list failing at its
             // second entry takes nothing for its first.
             EXPECT_EQ(Stack(after, "GEAR_TNK_GC_HELM_4#U2"), 0);
         },
         {{{{"unitGuid", "u-0001"}, {"coldGearIDs", {"GEAR_TNK_GB_SHIELD_2#U0", "GEAR_TNK_GB_SHIELD_3#U1"}}}, "INVALID_PARAM"},
          {{{"unitGuid", "u-0001"}, {"coldGearIDs", {"GEAR_TNK_GB_SHIELD_2#U0", "GEAR_TNK_GC_HELM_4#U2"}}}, "GEAR_NOT_ENOUGH"},
          {{{"unitGuid", "u-0001"}, {"coldGearIDs", json::array()}}, "INVALID_PARAM"}}},
        {"take all off", "gear/takeOffGearAllV2", {{"unitGuid", "u-0001"}},
         [](const json& r, const json&, const json& after) {
             EXPECT_EQ(StackDeltas(r), std::vector<std::string>{"GEAR_TNK_GA_SWORD_2#U3:1"});
             // A part taken off stays in the map with an empty guid; its key is not removed. GB
             // and GC were empty already, which is why the reply has a single stack delta.
             EXPECT_EQ(Unit(after, "u-0001")["gears"], json({{"GA", ""}, {"GB", ""}, {"GC", ""}}));
             EXPECT_EQ(Gear(after, "g-0001"), nullptr);
         },
         {{{{"unitGuid", "u-0001"}}, "GEAR_NOT_FOUND"}}},
        {"take one off", "gear/takeOffGearV2", {{"unitGuid", "u-0001"}, {"part", "GA"}},
         [](const json& r, const json&, const json& after) {
             EXPECT_EQ(StackDeltas(r), std::vector<std::string>{"GEAR_TNK_GA_SWORD_2#U3:1"});
             EXPECT_EQ(Unit(after, "u-0001")["gears"]["GA"], "");
         },
         {{{{"unitGuid", "u-0001"}, {"part", "GA"}}, "GEAR_NOT_FOUND"}, {{{"unitGuid", "u-0001"}, {"part", "GD"}}, "INVALID_PARAM"}}},
        {"take another unit's gear", "gear/switchGear", {{"unitGuid1", "u-0002"}, {"unitGuid2", "u-0001"}, {"gearGuid2", "g-0001"}},
         [](const json& r, const json&, const json& after) {
             // A switch moves the instance itself from unit to unit and passes through no stack,
             // so there is nothing to list and the gear keeps its guid.
             EXPECT_TRUE(r.value("wiChanges", json::array()).empty());
             EXPECT_EQ(Unit(after, "u-0002")["gears"]["GA"], "g-0001");
             EXPECT_EQ(Unit(after, "u-0001")["gears"]["GA"], "");
             // The gear's own link to its wearer has to follow the units' maps; checking one side
             // alone would miss a half-done move.
             EXPECT_EQ((*Gear(after, "g-0001"))["unitGuid"], "u-0002");
         },
         {{{{"unitGuid1", "u-0001"}, {"unitGuid2", "u-0002"}, {"gearGuid2", "g-0001"}, {"gearGuid1", "g-0002"}}, "GEAR_MISMATCH"},
          {{{"unitGuid1", "u-0003"}, {"unitGuid2", "u-0002"}, {"gearGuid2", "g-0001"}}, "GEAR_SPECIALTY_MISMATCH"},
          {{{"unitGuid1", "u-0001"}, {"unitGuid2", "u-0002"}, {"gearGuid2", "g-0002"}}, "GEAR_NOT_FOUND"}}},
        // The sword (grade 2, step 3 of the 20, 30, 40, 50 ... point steps) takes 2 x 5 points of
        // plain swords and 3 x 5 of gear-point items: 25 points towards step 4, 250 gold.
        {"upgrade", "gear/upgradeGearV2",
         {{"gearGuid", "g-0001"}, {"matCGs", {{{"cgID", "GEAR_TNK_GA_SWORD_2#U0"}, {"cnt", 2}}, {{"cgID", "GP_SMALL"}, {"cnt", 3}}}}},
         [](const json& r, const json& before, const json& after) {
             // The step from 3 to 4 needs 50 points, so 25 leave the upgrade where it was and are
             // kept as progress.
             EXPECT_EQ(r["newUpgrade"], 3);
             EXPECT_EQ(r["newPoint"], 25);
             // The three GP_SMALL are items, not stacked gear, so StackDeltas leaves them out. The
             // two swords were the whole stack, which is why one more is refused with
             // GEAR_NOT_ENOUGH.
             EXPECT_EQ(StackDeltas(r), std::vector<std::string>{"GEAR_TNK_GA_SWORD_2#U0:-2"});
             EXPECT_EQ((*Gear(after, "g-0001"))["point"], 25);
             // Gold is paid by the point, 10 for each: 25 x 10 = 250.
             EXPECT_EQ(after["vault"]["crns"]["gold"]["now"], before["vault"]["crns"]["gold"]["now"].get<int>() - 250);
         },
         {{{{"gearGuid", "g-0001"}, {"matCGs", {{{"cgID", "GEAR_TNK_GA_SWORD_2#U0"}, {"cnt", 1}}}}}, "GEAR_NOT_ENOUGH"},
          {{{"gearGuid", "g-0001"}, {"matCGs", {{{"cgID", "GP_SMALL"}, {"cnt", 1}}, {{"cgID", "GP_SMALL"}, {"cnt", 1}}}}}, "INVALID_PARAM"},
          {{{"gearGuid", "g-0001"}, {"matCGs", json::array()}}, "INVALID_PARAM"},
          {{{"gearGuid", "g-9999"}, {"matCGs", {{{"cgID", "GP_SMALL"}, {"cnt", 1}}}}}, "GEAR_NOT_FOUND"}}},
        {"enchant", "gear/enchantGear", {{"gearGuid", "g-0001"}, {"itemID", "MC_GOBLIN"}},
         [](const json& r, const json& before, const json& after) {
             EXPECT_EQ(r["mcItemID"], "MC_GOBLIN");
             EXPECT_EQ((*Gear(after, "g-0001"))["mcItemID"], "MC_GOBLIN");
             // The price is taken once. Sending the same enchant again is the first refused form,
             // and the login compared after it shows that no second 500 is paid.
             EXPECT_EQ(after["vault"]["crns"]["gold"]["now"], before["vault"]["crns"]["gold"]["now"].get<int>() - 500);
         },
         {{{{"gearGuid", "g-0001"}, {"itemID", "MC_GOBLIN"}}, "GEAR_SAME_ENCHANT"},
          {{{"gearGuid", "g-0001"}, {"itemID", "herocoin"}}, "INVALID_PARAM"},
          {{{"gearGuid", "g-9999"}, {"itemID", "MC_ORC"}}, "GEAR_NOT_FOUND"}}},
        {"expand the last hero slot step", "hero/expandSlotLimit", {{"slotLimitID", "SLOT_UNIT"}},
         [](const json& r, const json& before, const json& after) {
             EXPECT_EQ(r["newSlotExpand"], 3);
             EXPECT_EQ(after["vault"]["crns"]["diamond"]["now"], before["vault"]["crns"]["diamond"]["now"].get<int>() - 300);
             // Stays false both when the slot has no entry and when its entry holds another
             // number, so a missing row cannot pass unnoticed.
             bool found = false;
             for (const json& e : after["hero"]["arrSlotExpand"])
                 if (e["slotLimitID"] == "SLOT_UNIT") found = e["expand"] == 3;
             EXPECT_TRUE(found) << after["hero"]["arrSlotExpand"].dump();
         },
         {{{{"slotLimitID", "SLOT_UNIT"}}, "SLOT_LIMIT_MAX"}, {{{"slotLimitID", "SLOT_NONE"}}, "INVALID_PARAM"}}},
        // The blacksmith: a dagger (GA) and a bow (GB) no unit wears leave the account.
        {"decompose", "gear/disassemGears", {{"gearGuids", {"g-b01", "g-b03"}}},
         [](const json& r, const json& before, const json& after) {
             // One piece for each gear, counted by part: the dagger gives the GA piece, the bow
             // the GB piece, and no helm was handed in.
             EXPECT_EQ(r["pieceGA"], 1);
             EXPECT_EQ(r["pieceGB"], 1);
             EXPECT_EQ(r["pieceGC"], 0);
             // Without this, the gear's absence afterwards would prove nothing, since it might not
             // have been in the account at all.
             EXPECT_NE(Gear(before, "g-b01"), nullptr);
             EXPECT_EQ(Gear(after, "g-b01"), nullptr);
             EXPECT_EQ(Gear(after, "g-b03"), nullptr);
             EXPECT_EQ(after["gears"].size(), before["gears"].size() - 2);
             // The account keeps the pieces as items of their part, changed in the reply.
             auto held = [](const json& login, const std::string& id) {
                 for (const json& i : login["inven"]["items"])
                     if (i["itemID"] == id) return i["now"].get<std::int64_t>();
                 // Typed to match the return above: the lambda's return type is deduced, and a
                 // plain 0 would make the two disagree. An item the account has no row for counts
                 // as none.
                 return std::int64_t{0};
             };
             EXPECT_EQ(held(after, "GEAR_PIECE_GA"), held(before, "GEAR_PIECE_GA") + 1);
             EXPECT_EQ(held(after, "GEAR_PIECE_GB"), held(before, "GEAR_PIECE_GB") + 1);
             EXPECT_EQ(held(after, "GEAR_PIECE_GC"), held(before, "GEAR_PIECE_GC"));
             // Stops before the indexing below if the list is shorter. Two entries also mean that
             // the zero GC pieces make no change and that the gears' removal is not listed here.
             ASSERT_EQ(r["wiChanges"].size(), 2u);
             // An item change carries the item's id in its key path, where stacks and instances
             // have "add".
             EXPECT_EQ(r["wiChanges"][0]["keys"], json({"item", "GEAR_PIECE_GA"}));
             EXPECT_EQ(r["wiChanges"][0]["deltaItem"]["delta"], 1);
         },
         {{{{"gearGuids", {"g-b02", "g-0001"}}}, "GEAR_EQUIPPED"},
          {{{"gearGuids", {"g-b02", "g-b02"}}}, "INVALID_PARAM"},
          {{{"gearGuids", {"g-b02", "g-b01"}}}, "GEAR_NOT_FOUND"},
          {{{"gearGuids", json::array()}}, "INVALID_PARAM"},
          {{{"gearGuids", "g-b02"}}, "INVALID_PARAM"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player p(server);
        const json before = p.Login();
        const json reply = p.Call(c.cmd, c.prm)["funcRes"];
        // Ends the whole test, not just this case: with the call refused, neither the check nor
        // the refused forms would have the account they expect.
        ASSERT_EQ(reply["fec"], "OK") << reply.dump();
        const json after = p.Login();
        c.check(reply, before, after);
        // The refused forms share one account and run in order, so one that did change something
        // would also make the comparisons after it fail.
        for (const auto& [prm, fec] : c.refused) {
            EXPECT_EQ(p.Call(c.cmd, prm)["funcRes"]["fec"], fec) << prm.dump();
            // Compares the whole login, so a side effect anywhere in it is caught, such as a valid
            // gear used up from a list that also names a bad one. This needs Login() to return
            // equal documents for an unchanged account.
            EXPECT_EQ(p.Login(), after) << prm.dump();
        }
    }
}

// The two-way form of the switch: with both guids given each unit ends up with the other's gear,
// where the table's case leaves gearGuid1 out and empties the giver's part.
TEST(FakeServerGear, TwoUnitsTradeTheirGearOfAPart) {
    zrtools::FakeGameServer server(ServerOptions());
    Player p(server);
    ASSERT_EQ(p.Call("gear/putOnGearV2", {{"unitGuid", "u-0002"}, {"coldGearID", "GEAR_TNK_GA_SWORD_2#U0"}})["funcRes"]["fec"], "OK");
    // The server chooses the new gear's guid, so it is read back from the login. The string copies
    // it before the temporary login is gone.
    const std::string other = Unit(p.Login(), "u-0002")["gears"]["GA"];
    const json r = p.Call("gear/switchGear", {{"unitGuid1", "u-0001"}, {"unitGuid2", "u-0002"}, {"gearGuid1", "g-0001"}, {"gearGuid2", other}});
    ASSERT_EQ(r["funcRes"]["fec"], "OK");
    const json after = p.Login();
    EXPECT_EQ(Unit(after, "u-0001")["gears"]["GA"], other);
    EXPECT_EQ(Unit(after, "u-0002")["gears"]["GA"], "g-0001");
    EXPECT_EQ((*Gear(after, "g-0001"))["unitGuid"], "u-0002");
    EXPECT_EQ((*Gear(after, other))["unitGuid"], "u-0001");
}

// Three small items offer 15 points, but 10 are missing to the last step: 100 + 15 = 115 against
// 110. The sword reaches step 10, the other 5 points are dropped, and the gold is for 10 points,
// 100 instead of 150.
TEST(FakeServerGear, PointsBeyondTheLastStepAreNeitherKeptNorPaidFor) {
    // The sword at step 9 of 10 with 100 of the 110 points of the last step.
    const std::filesystem::path patch = std::filesystem::temp_directory_path() / ("zr-gear-patch-" + std::to_string(::getpid()) + ".json");
    json gears = json::parse(std::ifstream(ZR_FIXTURES_DIR + "/server/player_login.json"))["gears"];
    // Relies on the fixture's first gear being g-0001, the one upgraded below.
    gears[0]["upgrade"] = 9;
    gears[0]["point"] = 100;
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // server is built with it.
    std::ofstream(patch) << json{{"gears", gears}}.dump();
    auto options = ServerOptions();
    options.loginPatch = patch;
    zrtools::FakeGameServer server(options);
    Player p(server);
    const json before = p.Login();
    const json r = p.Call("gear/upgradeGearV2", {{"gearGuid", "g-0001"}, {"matCGs", {{{"cgID", "GP_SMALL"}, {"cnt", 3}}}}})["funcRes"];
    // Removed ahead of the assertions, so that a failed one leaves no file behind. The server must
    // have read the patch by now, since the login further down still depends on it.
    std::filesystem::remove(patch);
    ASSERT_EQ(r["fec"], "OK");
    EXPECT_EQ(r["newUpgrade"], 10);
    EXPECT_EQ(r["newPoint"], 0);
    const json after = p.Login();
    EXPECT_EQ(after["vault"]["crns"]["gold"]["now"], before["vault"]["crns"]["gold"]["now"].get<int>() - 100) << "10 points paid, not 15";
    // At the last step even one more item is refused, so materials cannot be spent for nothing.
    EXPECT_EQ(p.Call("gear/upgradeGearV2", {{"gearGuid", "g-0001"}, {"matCGs", {{{"cgID", "GP_SMALL"}, {"cnt", 1}}}}})["funcRes"]["fec"],
              "GEAR_MAX_UPGRADE");
}


// ---- the concert hall's relics ----

int RelicStackOf(const json& login, const std::string& crID) {
    // As with gear, a stack without a row counts as 0. The stack's id is the relic's kind with
    // "CR#" in front, so RLC_1002 is stored as "CR#RLC_1002".
    for (const json& s : login["depot"]["coldRelics"])
        if (s["crID"] == crID) return s["cnt"];
    return 0;
}

// The displayed relics' kinds in the login reply, in order ("guid:typeID").
std::vector<std::string> Displayed(const json& login) {
    std::vector<std::string> out;
    for (const json& r : login["gallery"]["relics"]) out.push_back(r["guid"].get<std::string>() + ":" + r["typeID"].get<std::string>());
    return out;
}

std::vector<std::string> RelicStackDeltas(const json& funcRes) {
    std::vector<std::string> out;
    for (const json& c : funcRes.value("wiChanges", json::array()))
        if (c["keys"] == json({"coldRelic", "add"}))
            out.push_back(c["deltaColdRelic"]["crID"].get<std::string>() + ":" + std::to_string(c["deltaColdRelic"]["delta"].get<int>()));
    return out;
}

// The fixture account displays three crown relics of the royal first part (r-0001 to r-0003) and
// stores one of the middle part and five of the last part.
TEST(FakeServerGear, RelicsAreDisplayedInAFreePlaceReplaceTheOneShownAndGoBackToTheirStack) {
    // One player goes through the whole sequence, so each step starts from what the earlier ones
    // left, and the counts below add up over them.
    zrtools::FakeGameServer server(ServerOptions());
    Player p(server);
    const json before = p.Login();

    // A free place (the middle part): the instance comes as a change list.
    json r = p.Call("gallery/displayRelicV2", {{"crID", "CR#RLC_1002"}})["funcRes"];
    ASSERT_EQ(r["fec"], "OK") << r.dump();
    EXPECT_EQ(RelicStackDeltas(r), std::vector<std::string>{"CR#RLC_1002:-1"});
    ASSERT_EQ(r["wiChanges"].back()["keys"], json({"relic", "add"}));
    const std::string middle = r["newRelicGuid"];
    EXPECT_EQ(r["wiChanges"].back()["valRelic"]["guid"], middle);
    // A missing, null or empty relicUpdated all mean that nothing was replaced. The contains()
    // test comes first because indexing this non-const reply would insert the key.
    EXPECT_FALSE(r.contains("relicUpdated") && !r["relicUpdated"].is_null() && !r["relicUpdated"].empty());
    json after = p.Login();
    EXPECT_EQ(RelicStackOf(after, "CR#RLC_1002"), 0);
    EXPECT_EQ(Displayed(after).size(), Displayed(before).size() + 1);
    // A newly displayed relic is last in the list; the lookup of `first` further down relies on
    // that order.
    EXPECT_EQ(Displayed(after).back(), middle + ":RLC_1002");

    // The empty stack and refused forms change nothing.
    const std::vector<std::pair<json, const char*>> refused = {{{{"crID", "CR#RLC_1002"}}, "RELIC_NOT_ENOUGH"},
                                                               {{{"crID", "CR#RLC_9999"}}, "RELIC_NOT_FOUND"},
                                                               {{{"crID", "RLC_1003"}}, "CMDERR_PARAM_PARSE"},
                                                               {json::object(), "CMDERR_PARAM_PARSE"}};
    for (const auto& [prm, fec] : refused) {
        EXPECT_EQ(p.Call("gallery/displayRelicV2", prm)["funcRes"]["fec"], fec) << prm.dump();
        EXPECT_EQ(p.Login(), after) << prm.dump();
    }

    // The last part twice: the second replaces the first, which goes back to its stack; the new
    // instance is the reply's own, not a change list.
    ASSERT_EQ(p.Call("gallery/displayRelicV2", {{"crID", "CR#RLC_1003"}})["funcRes"]["fec"], "OK");
    // Keeps the part before the colon, the guid. The relic about to replace this one is of the
    // same kind, so the guid alone tells them apart.
    const std::string first = Displayed(p.Login()).back().substr(0, Displayed(p.Login()).back().find(':'));
    r = p.Call("gallery/displayRelicV2", {{"crID", "CR#RLC_1003"}})["funcRes"];
    ASSERT_EQ(r["fec"], "OK");
    // The replaced relic returns before the new one is taken, a net change of zero for this stack.
    EXPECT_EQ(RelicStackDeltas(r), (std::vector<std::string>{"CR#RLC_1003:1", "CR#RLC_1003:-1"}));
    for (const json& c : r["wiChanges"]) EXPECT_NE(c["keys"][0], "relic");
    EXPECT_EQ(r["relicUpdated"]["typeID"], "RLC_1003");
    EXPECT_EQ(r["relicUpdated"]["guid"], r["newRelicGuid"]);
    after = p.Login();
    // Five at the start, one taken by the first display, then one back and one out at the
    // replacement: 5 - 1 + 1 - 1 = 4.
    EXPECT_EQ(RelicStackOf(after, "CR#RLC_1003"), 4);
    for (const std::string& d : Displayed(after)) EXPECT_NE(d.substr(0, d.find(':')), first) << "the replaced relic left";

    // A take-down: the kind goes back to its stack (a new one for the first part).
    r = p.Call("gallery/undisplayRelicV2", {{"relicGuid", "r-0001"}})["funcRes"];
    ASSERT_EQ(r["fec"], "OK");
    EXPECT_EQ(RelicStackDeltas(r), std::vector<std::string>{"CR#RLC_1001:1"});
    after = p.Login();
    EXPECT_EQ(RelicStackOf(after, "CR#RLC_1001"), 1);
    for (const std::string& d : Displayed(after)) EXPECT_NE(d, "r-0001:RLC_1001");
    // A relic already taken down, an empty guid and no guid at all get the same code, whereas a
    // display call without its crID is refused as a parameter error.
    for (const json& prm : {json{{"relicGuid", "r-0001"}}, json{{"relicGuid", ""}}, json::object()}) {
        EXPECT_EQ(p.Call("gallery/undisplayRelicV2", prm)["funcRes"]["fec"], "RELIC_NOT_FOUND") << prm.dump();
        EXPECT_EQ(p.Login(), after) << prm.dump();
    }
}

}  // namespace
