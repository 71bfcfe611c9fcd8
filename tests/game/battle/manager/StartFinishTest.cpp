// Battle start and finish: what each handled battle stores and logs, the hand-over from the
// idle battle, and the finish reply stored always but logged only when OK.
#include "../BattleFixture.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleManagerListeners.h"
#include "contexts/WorldContext.h"
#include "game/battle/manager/BattleStartFinish.h"
#include "game/base/BattleStateEnums.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/GameDataSO.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/contexts/ContextRecords.h"
#include "game/base/ZRException.h"
#include "game/meta/TimeService.h"

namespace BattleTest {
namespace {

using namespace Battle::Manager;
using GameEnums::BattleState;

// The rate is public so a test can set a value before a start and read back whether the start
// changed it. SetTimeRate and GetTimeRate share that field, while the ForTest pair is cut off from
// it and reads a fixed 1.
struct FakeTime final : Meta::ITimeService {
    float rate = 1.0f;
    void SetTimeRate(float value) override { rate = value; }
    float GetTimeRateForTest() const override { return 1.0f; }
    void SetTimeRateForTest(float) override {}
    float GetTimeRate() const override { return rate; }
    float GetDeltaTime() const override { return 0.02f; }
};

// The callback does nothing because these tests only count registrations. An object of this type
// just supplies a valid pointer to hand to BattleStart.
struct Listener : IBtlMgrEventAnyIdleBattleTeardownedListener {
    void OnBtlMgrEventAnyIdleBattleTeardowned(BattleManagerEntity*) override {}
};

class StartFinishTest : public BattleFixture {
protected:
    // The member initialisers have already run when this body starts, so idle, time and ports can
    // be used here. The ports hold raw pointers and lambdas over this, which ties them to the
    // lifetime of the fixture. Single tests overwrite a port before the call they examine.
    StartFinishTest() {
        ports.manager = [this](std::string_view name) { return contexts.battleManager(name); };
        ports.battle = [this](std::string_view name) { return contexts.battle(name); };
        ports.world = &contexts.world();
        ports.gameData = gameData.get();
        // Every constant reads 5, whatever its name. The nightmare tests depend on it as the
        // number of rooms in a group: stage 5 is the last place of the first group and stage 6 the
        // first place of the second.
        ports.intConstant = [](std::string_view) { return 5; };
        ports.time = &time;
        // The record is copied into logs, so it can be read after the call that raised it has
        // returned. Order in the vector is order of logging.
        ports.gameLog = [this](const World::GameLogRecord::Record& r) { logs.push_back(r); };
        // The idle context needs its listener entity and its state entity before a start, since
        // the hand-over is checked on both: the listener count on the first, the pending
        // transition on the second.
        idle.isBtlMgrListenerUI(true);
        idle.isBtlMgrState(true);
        // The state is set to something other than Combat on purpose. ExpectIdleSentToTeardown
        // still expects Combat as the origin, so the hand-over writes a fixed origin and does not
        // copy the current state.
        idle.btlMgrStateEntity()->isBtlMgrStateReady(true);  // not in Combat
        contexts.world().ReplaceWorldMainDungeonZone(7);
    }
    // The tests write through one call and read through a later one, so the lookup has to return
    // the same context for the same name. For IdleBattle that is the object idle refers to.
    BattleManagerContext& Ctx(const char* name) { return *contexts.battleManager(name); }
    // The listener component is missing until something registers, so its presence is tested
    // before the list is read, and a missing component counts as 0.
    std::size_t IdleListeners() {
        auto* e = idle.btlMgrListenerUIEntity();
        return e->hasBtlMgrEventAnyIdleBattleTeardownedListener() ? e->btlMgrEventAnyIdleBattleTeardownedListener().value.size() : 0;
    }
    void ExpectIdleSentToTeardown() {
        // The check guards the read of the component below it. A fatal failure leaves only this
        // helper, and the calling test goes on.
        ASSERT_TRUE(idle.btlMgrStateEntity()->hasBtlMgrStateTransition());
        const auto& t = idle.btlMgrStateEntity()->btlMgrStateTransition();
        EXPECT_EQ(t.TransitFrom, BattleState::Combat);
        EXPECT_EQ(t.TransitTo, BattleState::Teardown);
        EXPECT_EQ(t.TransitDelay, 0.0f);
    }

    // The reference is bound while members are initialised, which works because contexts belongs
    // to the base fixture and is built first.
    BattleManagerContext& idle = *contexts.battleManager("IdleBattle");
    FakeTime time;
    StartFinishPorts ports;
    std::vector<World::GameLogRecord::Record> logs;
    Listener listener;
};

TEST_F(StartFinishTest, TheMainBattleStoresItsRoomAndPartyAndHandsOverFromTheIdleBattle) {
    ZR::Res::FieldStartBattle reply;
    reply.fec = "OK";
    reply.roomID = "FIELD_7";
    // Two waves make the stored spawn recognisable: the room info must point to a spawn that holds
    // the same two.
    reply.btlSpawn.waveSpawns.resize(2);
    // A rate of 0 lets the test see the start put it back to 1. The abyss start further down
    // begins at 2 and must leave that alone.
    time.rate = 0.0f;
    BattleStart(Ctx("MainBattle"), ports, "MainBattle", &reply, "", &listener);
    const auto& room = Ctx("MainBattle").btlMgrRoomInfo();
    EXPECT_EQ(room.RoomID, "FIELD_7");
    // The field battle has neither grade nor level, and -1 marks both as absent. Battles that do
    // have them store 0 or more, as the abyss does with grade 0 and level 12.
    EXPECT_EQ(room.RoomGrade, -1);
    EXPECT_EQ(room.RoomLevel, -1);
    ASSERT_NE(room.BattleSpawn, nullptr);
    EXPECT_EQ(room.BattleSpawn->waveSpawns.size(), 2u);
    EXPECT_EQ(Ctx("MainBattle").btlMgrPartyType().Value, GameEnums::PartyType::MainBattle);
    EXPECT_FALSE(Ctx("MainBattle").hasBtlMgrEntryBattleOperaInfo());
    EXPECT_EQ(IdleListeners(), 0u);  // the main battle registers none
    EXPECT_EQ(contexts.world().worldEntryBattleStatus().BattleName, "MainBattle");
    EXPECT_EQ(contexts.world().worldEntryBattleStatus().BattleID, "FIELD_7");
    // The count is a fatal check because the next lines index the vector. It also pins that one
    // start logs one record.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].name, "stage_start");
    EXPECT_EQ(logs[0].data["stage_id"], 7);
    EXPECT_EQ(time.rate, 1.0f);
    ExpectIdleSentToTeardown();
}

TEST_F(StartFinishTest, RoomGradeLevelAndOpenIdPerBattle) {
    ZR::Res::InfiDgnStartBattle abyss;
    abyss.roomID = "ABYSS_3";
    abyss.level = 12;
    time.rate = 2.0f;
    BattleStart(Ctx("AbyssBattle"), ports, "AbyssBattle", &abyss, "open-a", &listener);
    EXPECT_EQ(Ctx("AbyssBattle").btlMgrRoomInfo().RoomGrade, 0);
    EXPECT_EQ(Ctx("AbyssBattle").btlMgrRoomInfo().RoomLevel, 12);
    // The abyss start was given "open-a" but keeps no entry info, so the open ID argument has no
    // effect there. The incident start below does store its own.
    EXPECT_FALSE(Ctx("AbyssBattle").hasBtlMgrEntryBattleOperaInfo());
    EXPECT_FALSE(Ctx("AbyssBattle").hasBtlMgrPartyType());
    EXPECT_EQ(time.rate, 2.0f);

    ZR::Res::TDIncidentStartBattle incident;
    incident.roomID = "INC_1";
    BattleStart(Ctx("IncidentCrystalBattle"), ports, "IncidentCrystalBattle", &incident, "open-i", &listener);
    EXPECT_EQ(Ctx("IncidentCrystalBattle").btlMgrRoomInfo().RoomGrade, 0);
    // The test sets no level on the incident reply, yet the room info must show level 1 and grade
    // 0, unlike the main battle's -1 for both.
    EXPECT_EQ(Ctx("IncidentCrystalBattle").btlMgrRoomInfo().RoomLevel, 1);
    EXPECT_EQ(Ctx("IncidentCrystalBattle").btlMgrEntryBattleOperaInfo().OpenID, "open-i");
    EXPECT_EQ(Ctx("IncidentCrystalBattle").btlMgrEntryBattleOperaInfo().CostNo, -1);
    // The abyss and incident starts each registered the same listener object, and both entries
    // count. The list therefore does not drop duplicates.
    EXPECT_EQ(IdleListeners(), 2u);
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].name, "abyss_start");
    EXPECT_EQ(logs[1].name, "incident_start");
    EXPECT_EQ(logs[1].data["sweep"], 0);
    // Nothing here removes the transition left by the abyss start, so the incident start has to
    // cope with one that is already pending and leave the same values behind.
    ExpectIdleSentToTeardown();

    // A reply of another battle's record type is refused before anything is written.
    EXPECT_THROW(BattleStart(Ctx("ClashBattle"), ports, "ClashBattle", &incident, "", &listener), ZRException);
    EXPECT_FALSE(Ctx("ClashBattle").hasBtlMgrRoomInfo());
}

// Each record carries the party block of its battle's party after the game block: the main
// field battle the default party's, an incident room the game data does not type the damage
// party's.
TEST_F(StartFinishTest, TheRecordsCarryThePartyOfTheirBattleAfterTheGameBlock) {
    std::vector<GameEnums::PartyType> asked;
    // The port keeps a reference to the local vector, so it must not be called once the test body
    // has ended.
    ports.party = [&asked](GameEnums::PartyType type) {
        asked.push_back(type);
        ZR::GameLog::LogData::StageParty party;
        // The power encodes the party type, which lets a record show whose party it carries: the
        // default party gives 100 + 0 = 100 and the abyss party 100 + 7 = 107.
        party.power = 100 + static_cast<int>(type);
        return party;
    };
    // Returns the position of a key in iteration order, or -1 if it is absent. Comparing positions
    // means something only because the JSON type keeps insertion order and does not sort its keys.
    const auto keyIndex = [](const World::GameLogRecord::Json& data, const std::string& key) {
        int i = 0;
        for (auto it = data.begin(); it != data.end(); ++it, ++i)
            if (it.key() == key) return i;
        return -1;
    };
    ZR::Res::FieldStartBattle field;
    field.roomID = "FIELD_7";
    BattleStart(Ctx("MainBattle"), ports, "MainBattle", &field, "", &listener);
    ZR::Res::InfiDgnStartBattle abyss;
    abyss.roomID = "ABYSS_3";
    BattleStart(Ctx("AbyssBattle"), ports, "AbyssBattle", &abyss, "", &listener);
    ZR::Res::TDIncidentStartBattle incident;
    incident.roomID = "NO_SUCH_ROOM";
    BattleStart(Ctx("IncidentCrystalBattle"), ports, "IncidentCrystalBattle", &incident, "open-i", &listener);
    // The main battle asks for the Default party although the party type it stores on its context
    // is MainBattle; the two values are separate. Each start asks the port once, in the order of
    // the calls.
    EXPECT_EQ(asked, (std::vector<GameEnums::PartyType>{GameEnums::PartyType::Default, GameEnums::PartyType::Abyss,
                                                        GameEnums::PartyType::IncidentDps}));
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0].data["party_power"], 100);
    EXPECT_EQ(logs[1].data["party_power"], 107);
    EXPECT_LT(keyIndex(logs[0].data, "pl"), keyIndex(logs[0].data, "party_power"));
    // The party block ends with effect_data, so this places the battle's own keys after it.
    // Together with the check above the order is game block, party block, battle keys.
    EXPECT_LT(keyIndex(logs[0].data, "effect_data"), keyIndex(logs[0].data, "stage_id"));

    BattleManagerContext& main = Ctx("MainBattle");
    // BattleFinish takes no battle name, unlike BattleStart, so the name has to be on the context
    // before the call.
    main.ReplaceBattleName("MainBattle");
    auto finish = std::make_shared<ZR::Res::FieldFinishBattle>();
    finish->fec = "OK";
    finish->nextZone = 8;
    // Dropping the start records makes logs[0] the finish record.
    logs.clear();
    BattleFinish(main, ports, "field/finishBattle", finish);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].data["party_power"], 100);
    EXPECT_LT(keyIndex(logs[0].data, "effect_data"), keyIndex(logs[0].data, "damage_data"));
}

// The main battle's records go out with the catalogue's keys in order, also inside their party,
// reward and damage entries; a granted unit's entry carries the new unit's guid.
TEST_F(StartFinishTest, TheStageRecordsCarryTheirKeysInOrder) {
    // Joins the keys in iteration order with commas. Comparing the whole string catches a missing
    // key, an extra key and a moved key in one check.
    const auto keys = [](const World::GameLogRecord::Json& data) {
        std::string out;
        for (auto it = data.begin(); it != data.end(); ++it) out += (out.empty() ? "" : ",") + it.key();
        return out;
    };
    ports.party = [](GameEnums::PartyType) {
        ZR::GameLog::LogData::StageParty party;
        party.power = 900;
        ZR::GameLog::LogData::commonKeyData::party_data unit;
        unit.char_uid = "u-1";
        unit.char_idx = "KNIGHT";
        unit.equip_data.push_back({"g-1", "SWORD", "Rare", "ROYAL"});
        party.infield.push_back(unit);
        party.effects.push_back({"SYN_A", 2});
        return party;
    };
    // The two values are positional: 7 comes out as max_story and 30 as pl in both records.
    ports.account = [] { return World::GameLogRecord::AccountValues{7, 30}; };
    ZR::Res::FieldStartBattle field;
    field.roomID = "FIELD_7";
    BattleStart(Ctx("MainBattle"), ports, "MainBattle", &field, "", &listener);

    BattleManagerContext& main = Ctx("MainBattle");
    main.ReplaceBattleName("MainBattle");
    auto finish = std::make_shared<ZR::Res::FieldFinishBattle>();
    finish->fec = "OK";
    finish->victory = true;
    // On a victory the reply already names the following zone, so the finished stage is nextZone -
    // 1: 8 gives stage_id 7, the same stage the start record named.
    finish->nextZone = 8;
    ZR::Res::AddValuResult granted;
    granted.valuObj = ZR::Types::Valu::ValuObj::CreateValuUNT("KNIGHT");
    // The guid of the new unit comes from addedRes and not from the granted object. It becomes the
    // uid of the reward entry.
    granted.addedRes.unitGuid = "u-new";
    finish->addValuResults.push_back(granted);
    BattleFinish(main, ports, "field/finishBattle", finish);

    ASSERT_EQ(logs.size(), 2u);
    // Start and finish share this prefix of game block and party block. The start adds only
    // stage_id to it; the finish puts damage and reward data first and its own result after them.
    const std::string stage = "_time,nid,gnid,server_id,max_story,pl,rsn,party_power,party_data,effect_data";
    EXPECT_EQ(keys(logs[0].data), stage + ",stage_id");
    EXPECT_EQ(keys(logs[1].data), stage + ",damage_data,reward_data,win,pt,stage_id,wave");
    for (const auto& r : logs) {
        EXPECT_EQ(r.data["max_story"], 7) << r.name;
        EXPECT_EQ(r.data["pl"], 30) << r.name;
        EXPECT_EQ(r.data["party_power"], 900) << r.name;
        ASSERT_EQ(r.data["party_data"].size(), 1u) << r.name;
        EXPECT_EQ(keys(r.data["party_data"][0]), "char_uid,char_idx,char_lv,region,grade,equip_data,await") << r.name;
        EXPECT_EQ(keys(r.data["party_data"][0]["equip_data"][0]), "equip_uid,equip_idx,equip_grade,equip_region");
        // The braces build a list with one object of two pairs. Calling array explicitly keeps the
        // nested braces from being read as another JSON shape.
        EXPECT_EQ(r.data["effect_data"], World::GameLogRecord::Json::array({{{"effect_id", "SYN_A"}, {"stat", 2}}}));
    }
    ASSERT_EQ(logs[1].data["reward_data"].size(), 1u);
    // Comparing the dumped text pins key order and value types as well as values, so an amount
    // written as a string would fail.
    EXPECT_EQ(logs[1].data["reward_data"][0].dump(), R"({"type":"UNT","idx":"KNIGHT","uid":"u-new","amt":1})");
    EXPECT_EQ(logs[1].data["stage_id"], 7);
    EXPECT_EQ(logs[1].data["wave"], 0);
}

TEST_F(StartFinishTest, OtherBattlesStartElsewhere) {
    ZR::Res::FieldStartBattle reply;
    // A rate of 0 would show a stray reset, because the starts that do act on the rate raise it to
    // 1. It must still be 0 after the loop.
    time.rate = 0.0f;
    // For these names the call must return without effect even though it gets a valid reply.
    // IdleBattle is the context the hand-over would write to, so its missing transition is checked
    // as well.
    for (const char* name : {"ArenaBattle", "IdleBattle", "RoomBattle", "EclipseBattle", "TestBattle"}) {
        BattleStart(Ctx(name), ports, name, &reply, "", &listener);
        EXPECT_FALSE(Ctx(name).hasBtlMgrRoomInfo()) << name;
    }
    EXPECT_FALSE(contexts.world().hasWorldEntryBattleStatus());
    EXPECT_FALSE(idle.btlMgrStateEntity()->hasBtlMgrStateTransition());
    EXPECT_EQ(time.rate, 0.0f);
    EXPECT_TRUE(logs.empty());
}

TEST_F(StartFinishTest, PlayedSecondsTruncate) {
    // The first argument is the initial limit and the second the time left: 180 - 37.6 = 142.4,
    // cut to 142.
    EXPECT_EQ(PlayedSeconds(180.0f, 37.6f), 142);
    // The difference is -0.5. Rounding down would give -1, while truncation gives 0.
    EXPECT_EQ(PlayedSeconds(180.0f, 180.5f), 0);  // toward zero
    // Time left can fall slightly below zero, and then the result passes the limit: 60 + 0.25 =
    // 60.25, cut to 60.
    EXPECT_EQ(PlayedSeconds(60.0f, -0.25f), 60);
}

TEST_F(StartFinishTest, TheFinishReplyIsStoredAlwaysAndLoggedOnlyWhenOK) {
    BattleManagerContext& main = Ctx("MainBattle");
    main.ReplaceBattleName("MainBattle");
    // The initial limit and the time left together give the played time in the record: 180 - 37.6,
    // logged as pt 142.
    main.ReplaceBtlMgrTimeLimitInitial(180.0f);
    main.ReplaceBtlMgrTimeLimit(37.6f);
    // The 3 is the wave a lost battle reports. A won battle reports 0 although the context still
    // holds 3.
    main.ReplaceBtlMgrWave(7, 3, nullptr);
    struct Case {
        bool victory;
        int stageId;
        int wave;
    };
    // Both replies carry nextZone 12. A win means stage 11 was played, 12 - 1, and logs wave 0. A
    // loss leaves the player on stage 12 and logs the wave reached, 3.
    for (const Case& c : {Case{true, 11, 0}, Case{false, 12, 3}}) {
        auto reply = std::make_shared<ZR::Res::FieldFinishBattle>();
        reply->fec = "OK";
        reply->victory = c.victory;
        reply->nextZone = 12;
        logs.clear();
        BattleFinish(main, ports, "field/finishBattle", reply);
        EXPECT_EQ(main.btlMgrEntryBattleFinishedRes().ApiCmd, "field/finishBattle");
        // Comparing pointers shows that the context keeps the caller's reply object itself and not
        // a copy, which is why the replies are created as shared pointers.
        EXPECT_EQ(main.btlMgrEntryBattleFinishedRes().Res.get(), reply.get());
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0].name, "stage_finish");
        EXPECT_EQ(logs[0].data["stage_id"], c.stageId);
        EXPECT_EQ(logs[0].data["win"], c.victory ? 1 : 0);
        EXPECT_EQ(logs[0].data["wave"], c.wave);
        EXPECT_EQ(logs[0].data["pt"], 142);
    }

    auto refused = std::make_shared<ZR::Res::FieldFinishBattle>();
    // Any result code other than OK would do here. The refused reply must replace the one left by
    // the loop above, and only the log record is held back.
    refused->fec = "FIELD_NOT_OPEN";
    logs.clear();
    BattleFinish(main, ports, "field/finishBattle", refused);
    EXPECT_EQ(main.btlMgrEntryBattleFinishedRes().Res.get(), refused.get());
    EXPECT_TRUE(logs.empty());

    // A battle without a finish record stores the reply and logs nothing.
    BattleManagerContext& arena = Ctx("ArenaBattle");
    arena.ReplaceBattleName("ArenaBattle");
    // The plain base type is enough because no finish record is built for the arena, so nothing
    // needs the fields of a specific reply.
    auto plain = std::make_shared<ZR::FuncResBase>();
    plain->fec = "OK";
    BattleFinish(arena, ports, "arena/finishBattle", plain);
    EXPECT_TRUE(arena.hasBtlMgrEntryBattleFinishedRes());
    EXPECT_TRUE(logs.empty());
}

// Rooms of the nightmare and assault battles come from the game data.
class DungeonStartTest : public StartFinishTest {
protected:
    DungeonStartTest() {
        GameData::FileBundle bundle;
        // Wraps a JSON array of rows in the object form used for every file of the bundle, so each
        // table below states only its rows.
        auto table = [](const std::string& rows) { return R"({"table":"t","rows":)" + rows + "}"; };
        bundle.files.push_back({"Room", table(R"([{"id":"R1"},{"id":"R2"},{"id":"R3"},{"id":"R4"},{"id":"R5"},{"id":"R6"},{"id":"RA"},{"id":"RC"}])")});
        bundle.files.push_back({"RoomEffGroup", table("[]")});
        // G1 fills all five places of a group and G2 only one. That leaves stages 1 to 6 with a
        // room, stage 7 in a group without that place and stage 11 without a group.
        bundle.files.push_back({"NightmareGroup", table(R"([{"id":"G1","region":"ROYAL","roomIDs":["R1","R2","R3","R4","R5"]},
                                                            {"id":"G2","region":"BAZ","roomIDs":["R6"]}])")});
        bundle.files.push_back({"NightmareSet", table(R"([{"id":"SET1","groups":["G1","G2"]}])")});
        bundle.files.push_back({"RoomAssaultClash", table(R"([{"id":"RAC1","region":"PORT","assaultRoomID":"RA","clashRoomID":"RC"}])")});
        bundle.files.push_back({"RoomAbyss", table(R"([{"abyssNo":4,"roomID":"R_ABYSS_4","levelCount":30}])")});
        bundle.files.push_back(
            {"RoomIncident", table(R"([{"id":"RI_GOLD","type":"DPS_GOLD"},{"id":"RI_SLIME","type":"SLIME_CRYSTAL"},
                                                          {"id":"RI_DEF","type":"DEF_ESSENCE"},{"id":"RI_ODD","type":"ODD_KIND"}])")});
        for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock",
                                 "VipLevel", "ValuPerNumber", "SkillLevelMeta", "UnitActiveSkill",
                                 "EmbassyRegionSkillLevel", "EmbassyRegionSkillEffect", "EmbassyRegionSkillBonusEffect",
                                 "MonsterGearStat"}) {
            bundle.files.push_back({name, table("[]")});
        }
        dungeons = GameData::BuildGameData(bundle, GameData::TextData{});
        dungeons->SetupTableCache();
        namespace GD = GameData::JsonObject;
        // Customize is called by hand and receives the whole data object, so the tables must be
        // built and cached first. The lists hand out const pointers, hence the cast. Groups are
        // done before the sets that refer to them by ID.
        for (const auto* g : dungeons->GetList<GD::NightmareGroup>()) const_cast<GD::NightmareGroup*>(g)->Customize(*dungeons);
        for (const auto* set : dungeons->GetList<GD::NightmareSet>()) const_cast<GD::NightmareSet*>(set)->Customize(*dungeons);
        for (const auto* r : dungeons->GetList<GD::RoomAssaultClash>()) const_cast<GD::RoomAssaultClash*>(r)->Customize(*dungeons);
        // This replaces the pointer the base constructor stored. The port does not own the data;
        // dungeons does, and it has to live as long as a start or finish may read it.
        ports.gameData = dungeons.get();
        ZR::Res::RoomMgr::Nightmare record;
        record.setID = "SET1";
        // NightmareRoomOfStage gets only the ports and a stage, so the set to search comes from
        // this World record.
        contexts.world().ReplaceWorldNightmareNightmare(std::make_shared<ContextRecord::RoomMgrNightmare>(record));
    }
    std::unique_ptr<GameData::JsonObject::GameDataSO> dungeons;
};

TEST_F(DungeonStartTest, TheNightmareRoomOfAStageIsItsGroupAndPlaceByTheRoomCount) {
    struct Case {
        int stage;
        const char* room;
        GameEnums::Region region;
    };
    // With five rooms to a group, the group index is (stage - 1) / 5 and the place (stage - 1) %
    // 5. Stage 5 gives group 0, place 4, which is R5; stage 6 gives group 1, place 0, which is R6.
    for (const Case& c : {Case{1, "R1", GameEnums::Region::ROYAL}, Case{5, "R5", GameEnums::Region::ROYAL},
                          Case{6, "R6", GameEnums::Region::BAZ}}) {
        const NightmareRoom room = NightmareRoomOfStage(ports, c.stage);
        EXPECT_EQ(room.roomID, c.room) << c.stage;
        EXPECT_EQ(room.region, c.region) << c.stage;
    }
    // Stage 7 gives group 1, place 1. A place past the end of the group must throw and not fall
    // back to another room.
    EXPECT_THROW(NightmareRoomOfStage(ports, 7), ZRException);   // group 1 has one room
    EXPECT_THROW(NightmareRoomOfStage(ports, 11), ZRException);  // no third group
    // Stages count from 1, so 0 has no group or place and must be refused before it is turned into
    // an index.
    EXPECT_THROW(NightmareRoomOfStage(ports, 0), ZRException);

    ZR::Res::TDNightmareStart reply;
    // The reply names only the stage. The room ID stored on the context and logged as stage_id is
    // looked up from it.
    reply.stage = 6;
    BattleStart(Ctx("NightmareBattle"), ports, "NightmareBattle", &reply, "open-n", &listener);
    EXPECT_EQ(Ctx("NightmareBattle").btlMgrRoomInfo().RoomID, "R6");
    EXPECT_EQ(Ctx("NightmareBattle").btlMgrEntryBattleOperaInfo().OpenID, "open-n");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].data["stage"], 6);
    EXPECT_EQ(logs[0].data["stage_id"], "R6");
    EXPECT_EQ(logs[0].data["stage_region"], "BAZ");
}

// The abyss records carry the abyss of their room (a number at the start, text at the finish)
// and the World's buffs under that abyss's buff ids.
TEST_F(DungeonStartTest, TheAbyssRecordsCarryTheAbyssNumberAndTheHeldBuffs) {
    auto buffs = std::make_shared<std::vector<ContextRecord::RoomMgrInfiDgnBuff>>();
    for (const auto& [spe, level] : {std::pair<const char*, int>{"TANK", 2}, {"DPS", 5}}) {
        ZR::Res::RoomMgr::InfiDgn::Buff b;
        b.spe = spe;
        b.level = level;
        buffs->emplace_back(b);
    }
    contexts.world().ReplaceWorldInfiDgnAbyssBuff(buffs);
    // A buff ID is made of the abyss number, the buff's spe and its level. The 4 comes from the
    // abyssNo of the room's row, so TANK at level 2 gives ABYSS_BUFF_4_TANK_2.
    const World::GameLogRecord::Json bless =
        World::GameLogRecord::Json::array({{{"bless_id", "ABYSS_BUFF_4_TANK_2"}, {"bless_lv", 2}},
                                           {{"bless_id", "ABYSS_BUFF_4_DPS_5"}, {"bless_lv", 5}}});

    ZR::Res::InfiDgnStartBattle start;
    start.roomID = "R_ABYSS_4";
    // The level is set only on the start reply. The finish record shows floor 9 too because it
    // reads the room info the start stored, so a finish depends on the start before it.
    start.level = 9;
    BattleStart(Ctx("AbyssBattle"), ports, "AbyssBattle", &start, "", &listener);
    BattleManagerContext& abyss = Ctx("AbyssBattle");
    abyss.ReplaceBattleName("AbyssBattle");
    auto finish = std::make_shared<ZR::Res::InfiDgnFinishBattle>();
    finish->fec = "OK";
    BattleFinish(abyss, ports, "infiDgn/finishBattle", finish);
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].name, "abyss_start");
    EXPECT_EQ(logs[0].data["abyss_grade"], 4);
    EXPECT_EQ(logs[1].name, "abyss_finish");
    EXPECT_EQ(logs[1].data["abyss_grade"], "4");
    for (const auto& r : logs) {
        EXPECT_EQ(r.data["abyss_floor"], 9) << r.name;
        EXPECT_EQ(r.data["bless_data"], bless) << r.name;
    }

    // Without buffs the list is empty, not missing.
    contexts.world().ReplaceWorldInfiDgnAbyssBuff(nullptr);
    logs.clear();
    BattleStart(Ctx("AbyssBattle"), ports, "AbyssBattle", &start, "", &listener);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].data["bless_data"], World::GameLogRecord::Json::array());
}

// An incident room's type gives both its party and its dungeon category; a type the records do
// not know, or a room the game data lacks, gives the damage party and category -1.
TEST_F(DungeonStartTest, TheIncidentRecordsCarryThePartyAndCategoryOfTheRoomType) {
    struct Case {
        const char* room;
        GameEnums::PartyType party;
        int category;
    };
    using GameEnums::PartyType;
    std::vector<PartyType> asked;
    ports.party = [&asked](PartyType type) {
        asked.push_back(type);
        return ZR::GameLog::LogData::StageParty();
    };
    BattleManagerContext& incident = Ctx("IncidentCrystalBattle");
    incident.ReplaceBattleName("IncidentCrystalBattle");
    // The five starts run on one context, so each must replace the room info of the one before.
    // The finish reply names no room; its party and category follow from the room stored by the
    // start.
    for (const Case& c : {Case{"RI_GOLD", PartyType::IncidentDps, 1}, Case{"RI_SLIME", PartyType::IncidentSlime, 2},
                          Case{"RI_DEF", PartyType::IncidentDef, 3}, Case{"RI_ODD", PartyType::IncidentDps, -1},
                          Case{"NO_SUCH_ROOM", PartyType::IncidentDps, -1}}) {
        logs.clear();
        asked.clear();
        ZR::Res::TDIncidentStartBattle start;
        start.roomID = c.room;
        BattleStart(incident, ports, "IncidentCrystalBattle", &start, "open-i", &listener);
        auto finish = std::make_shared<ZR::Res::TDIncidentFinishBattle>();
        finish->fec = "OK";
        finish->countLeft = 2;
        BattleFinish(incident, ports, "tdIncident/finishBattle", finish);
        // The port is asked once by the start and once by the finish, and both must choose the
        // same party for the room.
        EXPECT_EQ(asked, (std::vector<PartyType>{c.party, c.party})) << c.room;
        ASSERT_EQ(logs.size(), 2u) << c.room;
        EXPECT_EQ(logs[0].name, "incident_start");
        EXPECT_EQ(logs[1].name, "incident_finish");
        for (const auto& r : logs) {
            EXPECT_EQ(r.data["dungeon_category"], c.category) << c.room << " " << r.name;
        }
        EXPECT_EQ(logs[1].data["cnt"], 2);
    }
}

// The nightmare records list the effects on their stage, as the port names them.
TEST_F(DungeonStartTest, TheNightmareRecordsListTheEffectsOnTheirStage) {
    std::vector<int> stages;
    ports.nightmareDebuffs = [&stages](int32_t stage) {
        stages.push_back(stage);
        return std::vector<std::string>{"CURSE_A", "CURSE_B"};
    };
    ZR::Res::TDNightmareStart start;
    start.stage = 6;
    BattleStart(Ctx("NightmareBattle"), ports, "NightmareBattle", &start, "open-n", &listener);
    BattleManagerContext& nightmare = Ctx("NightmareBattle");
    nightmare.ReplaceBattleName("NightmareBattle");
    auto finish = std::make_shared<ZR::Res::TDNightmareFinish>();
    finish->fec = "OK";
    finish->stage = 6;
    BattleFinish(nightmare, ports, "tdNightmare/finish", finish);
    // The first 6 comes from the start and the second from the finish, whose reply carries the
    // stage itself.
    EXPECT_EQ(stages, (std::vector<int>{6, 6}));
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[1].name, "nightmare_finish");
    for (const auto& r : logs)
        EXPECT_EQ(r.data["nightmare_debuff"], World::GameLogRecord::Json::array({"CURSE_A", "CURSE_B"})) << r.name;

    // Without the port the list is empty.
    ports.nightmareDebuffs = nullptr;
    logs.clear();
    BattleStart(Ctx("NightmareBattle"), ports, "NightmareBattle", &start, "open-n", &listener);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].data["nightmare_debuff"], World::GameLogRecord::Json::array());
}

TEST_F(DungeonStartTest, AssaultAndClashTakeTheirRoomFromTheRowAndTheOpenIdFromTheReply) {
    ZR::Res::TDACStartAssault assault;
    assault.racID = "RAC1";
    assault.openID = "open-reply";
    // The open ID argument differs from the one in the reply to show which wins: the assault
    // stores "open-reply" and drops the argument.
    BattleStart(Ctx("AssaultBattle"), ports, "AssaultBattle", &assault, "ignored", &listener);
    EXPECT_EQ(Ctx("AssaultBattle").btlMgrRoomInfo().RoomID, "RA");
    EXPECT_EQ(Ctx("AssaultBattle").btlMgrEntryBattleOperaInfo().OpenID, "open-reply");
    ZR::Res::TDACStartClash clash;
    clash.racID = "RAC1";
    // The same row serves both battles: the assault takes its assaultRoomID, RA, and the clash its
    // clashRoomID, RC.
    BattleStart(Ctx("ClashBattle"), ports, "ClashBattle", &clash, "", &listener);
    EXPECT_EQ(Ctx("ClashBattle").btlMgrRoomInfo().RoomID, "RC");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].name, "attack_start");
    EXPECT_EQ(logs[0].data["attack_region"], "PORT");
    EXPECT_EQ(logs[1].name, "clash_start");

    // An ID without a row must throw before the context is touched, so the room info still holds
    // RA from the first start.
    assault.racID = "NONE";
    EXPECT_THROW(BattleStart(Ctx("AssaultBattle"), ports, "AssaultBattle", &assault, "", &listener), ZRException);
    EXPECT_EQ(Ctx("AssaultBattle").btlMgrRoomInfo().RoomID, "RA");  // nothing written
}

}  // namespace
}  // namespace BattleTest
