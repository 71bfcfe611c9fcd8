// The debug console's host: its registrations (words, methods, parameter types, in the table's
// order) and the engine, view and audio switches, typed as lines into the log console.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/base/BattleStateEnums.h"
#include "game/viewdata/BattleEnums.h"
#include "game/base/GameConsts.h"
#include "game/root/Contexts.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldFacade.h"
#include "game/debug/console/DebugConsole.h"
#include "game/debug/console/LogConsole.h"
#include "game/debug/console/SellPlan.h"
#include "platform/engine/AppHelper.h"
#include "platform/engine/SettingsStore.h"

namespace {

using namespace Debug::Console;
using GameConsts::OptimizationValue;

// Types lines into a LogConsole and checks what the DebugConsole host does with them: a text in
// `calls`, a changed static switch, a stored setting or a component on an entity. SetUp fills an
// env with hooks that record their call, lets a derived fixture add to it through Extend, binds it
// and then registers the commands. The derived fixtures add a settings file, a battle manager, and
// on top of that units with their decks. The OptimizationValue switches are static and outlive a
// test, so TearDown sets them back. The plain tests go without the fixture, to check a planning
// function or a host with no env bound.
struct ConsoleRig : ::testing::Test {
    LogConsole console;
    DebugConsole host;
    std::vector<std::string> calls;

    void SetUp() override {
        host.console = &console;
        ConsoleEnv env;
        env.engineLog = [this](const std::string& l) { calls.push_back("log " + l); };
        // std::to_string writes a float with six decimals, which is why the tests expect "speed
        // 2.500000" for a typed 2.5.
        env.setGameSpeedRate = [this](float r) { calls.push_back("speed " + std::to_string(r)); };
        env.setFixedDeltaTime = [this](float s) { calls.push_back("fixed " + std::to_string(s)); };
        env.setBgmOn = [this](bool on) { calls.push_back(on ? "bgm on" : "bgm off"); };
        env.setSfxOn = [this](bool on) { calls.push_back(on ? "sfx on" : "sfx off"); };
        env.hideConsole = [this] { calls.push_back("hide"); };
        env.playStory = [this](const std::string& id) { calls.push_back("story " + id); };
        // Must come before the env is moved into BindConsoleEnv, or what a derived fixture adds
        // would not reach the commands.
        Extend(env);
        BindConsoleEnv(std::move(env));
        host.RegisterCommands(console);
    }
    // Called from SetUp and not from the constructor, so an override runs with the derived
    // fixture's members already built and may hand out pointers to them.
    virtual void Extend(ConsoleEnv&) {}
    void TearDown() override {
        UnbindConsoleEnv();
        OptimizationValue::battleSystemOn = true;
        OptimizationValue::otherSystemOn = true;
        OptimizationValue::slimePreloadCount = 0;
        OptimizationValue::slimeSpawnCool = 0;
    }
    // Returns the hook calls of this line alone, as `calls` is emptied first. Submit's result is
    // dropped, so an empty list can mean a refused line, a command that found nothing to do, or
    // one that works without a hook; the tests add a second check where the difference matters.
    std::vector<std::string> Run(const std::string& line) {
        calls.clear();
        console.Submit(line);
        return calls;
    }
};

using Strings = std::vector<std::string>;

TEST_F(ConsoleRig, TheCommandsRegisterOnceInTheTablesOrderWithTheirParameters) {
    struct Row {
        const char* word;
        const char* method;
        std::vector<ArgType> args;
    };
    using A = ArgType;
    // The table is compared by position, so a new command needs its row at the same place as its
    // registration. The types decide what the console converts before the method runs: "gamespeed"
    // takes Text and parses the number itself, while "slimeCool" gets a Float.
    const std::vector<Row> expected = {
        {"hideme", "HideMe", {}},
        {"gamespeed", "SetGameSpeed", {A::Text}},
        {"unload", "UnloadUnusedAssets", {}},
        {"abloadall", "SetLoadAllAssetsInAB", {A::Bool}},
        {"findtype", "FindObjectsOfType", {}},
        {"guide", "OpenGuidePopup", {A::Text}},
        {"camera", "SwitchBattleCamera", {}},
        {"uit", "SwitchUIRoot", {}},
        {"uitt", "SwitchUIRootTop", {}},
        {"uibt", "SwitchUIRootBottom", {}},
        {"sysbtl", "SwitchBattleSystem", {}},
        {"sysother", "SwitchOtherSystems", {}},
        {"bgm", "SetBgm", {A::Text}},
        {"sfx", "SetSfx", {A::Text}},
        {"profiler", "SwitchProfiler", {}},
        {"reboot", "RebootGame", {}},
        {"frame-fixed", "SetFixedFrame", {A::Text}},
        {"frame-target", "SetTargetFrame", {A::Text}},
        {"showBE", "SwitchBattleEffect", {}},
        {"preloadSlime", "SetPreloadSlime", {A::Int}},
        {"slimeCool", "SetSlimeCool", {A::Float}},
        {"objcachedata", "DumpObjCacheData", {}},
        {"wi-addvalu", "AddValu", {A::Text}},
        {"wi-addvalures", "AddValuWithPopup", {A::Text}},
        {"wi-addvalu-n", "AddValuRepeated", {A::Text, A::Int}},
        {"wi-addvalures-n", "AddValuRepeatedWithPopup", {A::Text, A::Int}},
        {"wi-addunits", "AddAllUnits", {A::Bool, A::Bool}},
        {"wi-spendvalu", "SpendValu", {A::Text}},
        {"wi-ws-i", "GetWorldStateI", {A::Text}},
        {"wi-ws-b", "GetWorldStateB", {A::Text}},
        {"wi-ws-s", "GetWorldStateS", {A::Text}},
        {"wi-rm-unit", "RemoveUnitEntity", {A::Int}},
        {"nickname", "SetNickname", {A::Text}},
        {"ucfg-day", "GetUserConfigGameDay", {}},
        {"ucfg-get-b", "GetUserConfigBool", {A::Text}},
        {"ucfg-get-i", "GetUserConfigInt", {A::Text}},
        {"ucfg-set-b", "SetUserConfigBool", {A::Text, A::Bool, A::Int}},
        {"ucfg-set-i", "SetUserConfigInt", {A::Text, A::Int, A::Int}},
        {"herolv", "ShowHeroLevel", {}},
        {"herolv-set", "SetHeroLevel", {A::Int}},
        {"vil-show-opens", "ShowVillageOpens", {}},
        {"vil-open", "OpenVillageBuilding", {A::Text}},
        {"inven", "ListInventory", {A::Text}},
        {"item-sell", "SellItem", {A::Text, A::Int}},
        {"item-sell-all", "SellAllItems", {}},
        {"unit", "ShowUnit", {A::Text}},
        {"units", "ListUnits", {}},
        {"unit-unset-new", "UnsetNewUnits", {}},
        {"gears", "ListGears", {}},
        {"gear", "ShowGear", {A::Text}},
        {"gr-puton", "PutOnGear", {A::Text, A::Text}},
        {"gr-putonauto", "PutOnGearAuto", {A::Text}},
        {"gr-takeoff", "TakeOffGear", {A::Text, A::Text}},
        {"gr-takeoffall", "TakeOffGearAll", {A::Text}},
        {"gr-switch", "SwitchGear", {A::Text, A::Text, A::Text}},
        {"list-dropbox", "ListDropBox", {}},
        {"msg-read-1", "ReadMailTo1", {A::Text}},
        {"msg-rcv-1", "ReceiveMailTo1", {A::Text}},
        {"msg-del-1", "DeleteMailTo1", {A::Text}},
        {"msg-read-a", "ReadMailNoti", {A::Text}},
        {"msg-rcv-a", "ReceiveMailNoti", {A::Text}},
        {"msg-del-a", "DeleteMailNoti", {A::Text}},
        {"msg-delall", "DeleteAllMail", {}},
        {"msg-random", "SendRandomMails", {A::Int}},
        {"field-start", "StartFieldBattle", {}},
        {"field-finish", "FinishFieldBattle", {A::Bool}},
        {"idle-print", "PrintIdleStack", {}},
        {"idle-update", "UpdateIdleStack", {}},
        {"idle-take", "TakeIdleStack", {}},
        {"btl-victory", "WinMainBattle", {}},
        {"btl-defeat", "LoseMainBattle", {}},
        {"btl-joinunit", "JoinUnit", {A::Text, A::Int}},
        {"btl-stage-next", "NextStage", {A::Int}},
        {"stage", "NextStage", {A::Int}},
        {"zone-info", "ShowZoneInfo", {}},
        {"user-ai", "SwitchUserAI", {}},
        {"shop-list-tab", "ListShopTab", {A::Text}},
        {"rank-query", "QueryRank", {A::Text}},
        {"arena-query", "QueryArenaInfo", {}},
        {"arena-match", "FindArenaMatch", {}},
        {"gal-unset-new", "UnsetNewRelics", {}},
        {"bou-disassem", "DisassembleNewestUnits", {A::Int}},
        {"badge-get", "ShowBadge", {A::Text}},
        {"badge-off", "TurnOffBadge", {A::Text}},
        {"achieve-list", "ListAchievements", {}},
        {"achieve-finish", "FinishAchievement", {A::Text}},
        {"achieve-finish-all", "FinishAllAchievements", {}},
        {"quest-list", "ListQuests", {}},
        {"quest-finish", "FinishQuest", {A::Text}},
        {"quest-finish-tab", "FinishQuestsInTab", {A::Text}},
        {"de-finish", "FinishDailyEvent", {}},
        {"de-reward", "TakeDailyEventReward", {}},
        {"le-reward", "TakeLoginEventReward", {A::Text, A::Int}},
        {"cte-reward", "TakeConnTimeEventReward", {A::Text, A::Int}},
        {"cb-unit", "TakeColBookUnitReward", {A::Text}},
        {"snap-save", "SaveSnapshot", {A::Text}},
        {"snap-list", "ListSnapshots", {}},
        {"snap-load", "LoadSnapshot", {A::Text}},
        {"snap-del", "DeleteSnapshot", {A::Text}},
        {"usnap-save", "SaveUnitSnap", {A::Text, A::Text}},
        {"usnap-list", "ListUnitSnaps", {}},
        {"usnap-load", "LoadUnitSnap", {A::Text}},
        {"usnap-del", "DeleteUnitSnap", {A::Text}},
        {"story-play", "PlayStory", {A::Text}},
        {"book-list", "ListStoryBooks", {}},
        {"book-unlock", "UnlockStoryBook", {A::Text}},
        {"book-finish", "FinishStoryBookChapter", {A::Text}},
        {"tb-start", "StartTestBattle", {}},
        {"text-as", "ShowActiveSkillText", {A::Text}},
    };
    const auto& got = console.Commands();
    // Fatal, because the loop below indexes both lists with the same i and would run past the end
    // of a shorter one.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i].word, expected[i].word) << i;
        EXPECT_EQ(got[i].methodName, expected[i].method) << expected[i].word;
        EXPECT_EQ(got[i].argTypes, expected[i].args) << expected[i].word;
        EXPECT_FALSE(got[i].description.empty()) << expected[i].word;
    }
    // "stage" is the one alias: no other two words run the same method.
    std::map<std::string, std::vector<std::string>> wordsOf;
    // Groups the words by the method they run, so that a word registered by mistake on another
    // word's method shows up as a second entry in its list.
    for (const auto& c : got) wordsOf[c.methodName].push_back(c.word);
    for (const auto& [method, words] : wordsOf)
        if (method == "NextStage") EXPECT_EQ(words, (std::vector<std::string>{"btl-stage-next", "stage"}));
        else EXPECT_EQ(words.size(), 1u) << method;
    // The names in typed order, grown-up first. The types are both Bool and could not show it if
    // the two were swapped.
    EXPECT_EQ(console.Find("wi-addunits")->argNames, (std::vector<std::string>{"grownUp", "missingOnly"}));
    EXPECT_EQ(console.Find("usnap-save")->argNames, (std::vector<std::string>{"ssname", "unitGuid"}));
    EXPECT_EQ(console.Find("bgm")->description, "BGM on/off");
    EXPECT_EQ(console.Find("gamespeed")->description, "게임 속도 설정");
    // Registering again on the same console must leave the list as it is, neither doubled nor
    // reordered in length.
    host.RegisterCommands(console);
    EXPECT_EQ(console.Commands().size(), expected.size()) << "a second start registers nothing more";
}

TEST_F(ConsoleRig, MusicAndSoundAreOnOnlyForTheExactOnTexts) {
    // The comparison is case-sensitive, and the argument is plain Text, so no word is refused:
    // "ON", "True" and "yes" switch the sound off just as "off" does.
    const std::vector<std::pair<std::string, bool>> cases = {{"on", true},  {"true", true},  {"1", true},
                                                             {"ON", false}, {"True", false}, {"off", false},
                                                             {"0", false},  {"yes", false}};
    for (const auto& [text, on] : cases) {
        EXPECT_EQ(Run("bgm " + text), Strings{on ? "bgm on" : "bgm off"}) << text;
        EXPECT_EQ(Run("sfx " + text), Strings{on ? "sfx on" : "sfx off"}) << text;
    }
}

TEST_F(ConsoleRig, ANumberTheCommandParsesItselfChangesNothingWhenItDoesNotParse) {
    EXPECT_EQ(Run("gamespeed 2.5"), Strings{"speed 2.500000"});
    EXPECT_TRUE(Run("gamespeed fast").empty());
    // The typed number is a rate and the hook gets a step in seconds: 1 / 50 = 0.02.
    EXPECT_EQ(Run("frame-fixed 50"), Strings{"fixed 0.020000"});
    EXPECT_TRUE(Run("frame-fixed 0").empty()) << "a step of 1/0 is refused";
    EXPECT_TRUE(Run("frame-fixed -30").empty());
    // The rate is read as a whole number, so 1.5 does not parse and is not cut to 1.
    EXPECT_TRUE(Run("frame-fixed 1.5").empty());
    // The last line is the echo of what was typed, so the refused value left no message of its
    // own.
    EXPECT_EQ(console.Lines().back(), "> frame-fixed 1.5");
    // The target rate belongs to the process and not to the fixture, so it is kept here and put
    // back at the end for the tests that follow.
    const int before = Engine::AppSettings::TargetFrameRate();
    Run("frame-target 45");
    EXPECT_EQ(Engine::AppSettings::TargetFrameRate(), 45);
    // The line itself is accepted, since the argument is Text; it is the command's own parsing
    // that fails and leaves the 45 in place.
    Run("frame-target abc");
    EXPECT_EQ(Engine::AppSettings::TargetFrameRate(), 45);
    Engine::AppSettings::SetTargetFrameRate(before);
}

TEST_F(ConsoleRig, TheSystemSwitchesFlipAndTheTuningValuesAreSet) {
    Run("sysother");
    EXPECT_FALSE(OptimizationValue::otherSystemOn);
    Run("sysother");
    EXPECT_TRUE(OptimizationValue::otherSystemOn) << "a second use resumes the trees";
    Run("sysbtl");
    // The battle switch goes off without touching the other one, which had just come back on. It
    // stays off until TearDown.
    EXPECT_FALSE(OptimizationValue::battleSystemOn);
    EXPECT_TRUE(OptimizationValue::otherSystemOn);
    Run("preloadSlime 12");
    EXPECT_EQ(OptimizationValue::slimePreloadCount, 12);
    Run("slimeCool 1.5");
    EXPECT_FLOAT_EQ(OptimizationValue::slimeSpawnCool, 1.5f);
    // Zero is accepted as a value, unlike the zero of "frame-fixed", which would divide by it.
    Run("slimeCool 0");
    EXPECT_FLOAT_EQ(OptimizationValue::slimeSpawnCool, 0.0f);
    EXPECT_EQ(Run("hideme"), Strings{"hide"});
    EXPECT_EQ(Run("story-play ST_01"), Strings{"story ST_01"});
    // This fixture binds no world, so these three have nothing to read. They must return without a
    // crash and without a call to a hook.
    EXPECT_TRUE(Run("zone-info").empty());
    EXPECT_TRUE(Run("wi-ws-b someKey").empty());
    EXPECT_TRUE(Run("wi-ws-s someKey").empty());
    EXPECT_EQ(Run("findtype"), Strings{"log FindObjectsOfType<NeverExistClass>: 0"});
}

// The file name holds the process id, so test processes running side by side do not write to one
// file. Extend removes a file left under that name before the store opens it, and the -1 default
// in the tests is then what an absent key would give.
struct StoredConsole : ConsoleRig {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zr_console_" + std::to_string(::getpid()) + ".db");
    std::unique_ptr<Engine::SettingsStore> store;
    void Extend(ConsoleEnv& env) override {
        std::filesystem::remove(file);
        store = std::make_unique<Engine::SettingsStore>(file);
        env.settings = store.get();
    }
    // The order matters: the env holds a bare pointer to the store, so it is unbound first; then
    // the store is released, and its file is removed last.
    void TearDown() override {
        ConsoleRig::TearDown();
        store.reset();
        std::filesystem::remove(file);
    }
};

TEST_F(StoredConsole, TheAssetLoadingChoiceIsStoredAndLogged) {
    EXPECT_EQ(Run("abloadall true"), Strings{"log test_load_all_assets_in_ab = True"});
    EXPECT_EQ(store->GetInt(kLoadAllAssetsKey, -1), 1);
    // The console takes "0" for a boolean as well as "true". The stored value goes from 1 to 0,
    // which shows that the key is overwritten and not just written once.
    Run("abloadall 0");
    EXPECT_EQ(store->GetInt(kLoadAllAssetsKey, -1), 0);
    EXPECT_TRUE(Run("abloadall maybe").empty()) << "not a boolean: the console refuses the line";
    EXPECT_EQ(store->GetInt(kLoadAllAssetsKey, -1), 0);
}

TEST(ConsoleBattleEffect, ShowBEStoresTheOppositeOfTheStoredOption) {
    // Keeps one value and ignores the key, so it shows what is stored but not under which name.
    // The empty optional stands for a setting that was not written yet.
    struct Store : GameConsts::ISettingsStore {
        std::optional<std::int32_t> value;
        std::optional<std::int32_t> GetInt(std::string_view) const override { return value; }
        void SetInt(std::string_view, std::int32_t v) override { value = v; }
    } store;
    // The binding is static and points at a local, so it is taken back at the end of the test,
    // before `store` goes out of scope.
    OptimizationValue::BindSettingsStore(&store);
    LogConsole console;
    DebugConsole host;
    host.console = &console;
    host.RegisterCommands(console);
    console.Submit("showBE");
    // An empty optional does not equal 0, so this also proves that something was stored. The
    // series is absent, 0, 1.
    EXPECT_EQ(store.value, 0) << "absent means shown, so the first use hides";
    console.Submit("showBE");
    EXPECT_EQ(store.value, 1);
    OptimizationValue::BindSettingsStore(nullptr);
}

// Sets up a main battle that is in combat, with no transition pending. The context owns the entity
// and `state` just points to it.
struct BattleConsole : ConsoleRig {
    Contexts contexts;
    BattleManagerEntity* state = nullptr;
    void Extend(ConsoleEnv& env) override {
        env.contexts = &contexts;
        state = contexts.battleManager("MainBattle")->CreateEntity();
        state->isBtlMgrState(true);
        state->isBtlMgrStateCombat(true);
    }
    // Reads the component without asking whether it exists, so a test must be sure that a
    // transition is pending before it calls this.
    std::pair<GameEnums::BattleState, GameEnums::BattleState> Transition() {
        return {state->btlMgrStateTransition().TransitFrom, state->btlMgrStateTransition().TransitTo};
    }
};

TEST_F(BattleConsole, StageAndItsAliasEndACombatWithNoTransitionPendingAndIgnoreTheirNumber) {
    using GameEnums::BattleState;
    for (const char* line : {"stage 7", "btl-stage-next -1"}) {
        // The first line leaves its Victory transition behind. Without this removal the alias
        // would meet a pending one, do nothing, and still pass the check.
        if (state->hasBtlMgrStateTransition()) state->RemoveBtlMgrStateTransition();
        Run(line);
        ASSERT_TRUE(state->hasBtlMgrStateTransition()) << line;
        EXPECT_EQ(Transition(), std::make_pair(BattleState::Combat, BattleState::Victory)) << line;
    }
    // A pending transition stays; victory and defeat write theirs over it.
    state->ReplaceBtlMgrStateTransition(BattleState::Combat, BattleState::Defeat, 2.0f);
    Run("stage 1");
    EXPECT_EQ(Transition(), std::make_pair(BattleState::Combat, BattleState::Defeat));
    Run("btl-victory");
    EXPECT_EQ(Transition(), std::make_pair(BattleState::Combat, BattleState::Victory));
    EXPECT_FLOAT_EQ(state->btlMgrStateTransition().TransitDelay, 0.0f);
    Run("btl-defeat");
    EXPECT_EQ(Transition(), std::make_pair(BattleState::Combat, BattleState::Defeat));
    // A defeat carries its reason in a component of its own, beside the transition.
    EXPECT_EQ(state->btlMgrTransitToDefeat().Reason, GameEnums::BattleDefeatType::Eliminated);
    // Out of combat the stage command does nothing.
    state->RemoveBtlMgrStateTransition();
    // The pending transition was removed just before, so if one is found after the command, the
    // command wrote it.
    state->isBtlMgrStateCombat(false);
    Run("stage 1");
    EXPECT_FALSE(state->hasBtlMgrStateTransition());
}

TEST_F(BattleConsole, UserAITwiceReturnsTheTeamListToItsFirstContent) {
    using GameEnums::TeamType;
    BattleManagerContext& manager = *contexts.battleManager("MainBattle");
    // Starts with the enemy alone in the list. The first use appends the user's team behind it,
    // and the second takes out that entry and leaves the enemy's.
    manager.SetBtlMgrAITeamList({TeamType::Enemy});
    Run("user-ai");
    EXPECT_EQ(manager.btlMgrAITeamList().List, (std::vector<TeamType>{TeamType::Enemy, TeamType::User}));
    Run("user-ai");
    EXPECT_EQ(manager.btlMgrAITeamList().List, (std::vector<TeamType>{TeamType::Enemy}));
}

// The unit joins by its type id; the unit in the slot it takes retreats to the first empty bench
// slot (0 when the bench is full).
struct JoinConsole : BattleConsole {
    // Built from the world context of the base fixture's `contexts`, which exists by then because
    // base members are constructed first.
    World::WorldFacade facade{contexts.world(), World::WorldPorts{}};
    GameData::JsonObject::Unit knight, archer;
    void Extend(ConsoleEnv& env) override {
        // The base version must be called, as it binds the contexts and creates the battle state.
        // Leaving it out would take the battle away from the join command.
        BattleConsole::Extend(env);
        env.world = [this] { return &facade; };
        knight.id = "KNIGHT";
        archer.id = "ARCHER";
        Unit(10, knight);
        Unit(11, archer);
    }
    // A unit the account owns: the eid is what the decks list, and the type id in `gd` is what the
    // typed line names. "KNIGHT" thus leads to eid 10 and "ARCHER" to eid 11.
    void Unit(std::int32_t eid, const GameData::JsonObject::Unit& gd) {
        WorldEntity* e = contexts.world().CreateEntity();
        e->AddId(eid);
        e->AddWorldUnitGuid("u-" + std::to_string(eid));
        e->AddWorldGDUnit(&gd);
    }
    // Field and bench are lists on two entities, both of the user's team. Each place in a list is
    // a slot holding a unit's eid, and -1 marks an empty slot.
    void Deck(std::vector<std::int32_t> field, std::vector<std::int32_t> bench) {
        BattleEntity* in = contexts.battle("MainBattle")->CreateEntity();
        in->AddBattleTeam(GameEnums::TeamType::User);
        in->AddBattleDeckInFieldUnits(std::move(field));
        BattleEntity* out = contexts.battle("MainBattle")->CreateEntity();
        out->AddBattleTeam(GameEnums::TeamType::User);
        out->AddBattleDeckOutFieldUnits(std::move(bench));
    }
    // "join eid slot" and "retreat eid slot dst" of the queued input commands, in order.
    Strings Queued() {
        Strings queued;
        for (InputEntity* e : contexts.input().GetEntities()) {
            if (e->hasZRInputBattleJoin())
                queued.push_back("join " + std::to_string(e->zRInputBattleJoin().WorldUnitEid) + " " +
                                 std::to_string(e->zRInputBattleJoin().SlotIdx));
            if (e->hasZRInputBattleRetreat())
                queued.push_back("retreat " + std::to_string(e->zRInputBattleRetreat().WorldUnitEid) + " " +
                                 std::to_string(e->zRInputBattleRetreat().SlotIdx) + " " +
                                 std::to_string(e->zRInputBattleRetreat().DstSlotIdx));
        }
        // Sorted by text, which puts joins before retreats however the entities are walked. The
        // result shows what was queued, not which command came first.
        std::sort(queued.begin(), queued.end());
        return queued;
    }
};

TEST_F(JoinConsole, AUnitJoinsAFieldSlotAndTheUnitThereRetreatsToTheFirstEmptyBenchSlot) {
    // ARCHER, eid 11, stands in field slot 1. On the bench slot 0 is taken by 7, so the first
    // empty one is 1, and KNIGHT joining slot 1 gives "retreat 11 1 1": the unit, the slot it
    // leaves and the bench slot it goes to.
    Deck({-1, 11, -1}, {7, -1, -1});
    Run("btl-joinunit KNIGHT 1");
    EXPECT_EQ(Queued(), (Strings{"join 10 1", "retreat 11 1 1"}));
    // Nothing consumes the queue in this fixture, so the two commands from before are still there.
    // An unchanged list means that this line added none.
    Run("btl-joinunit ARCHER 0");
    EXPECT_EQ(Queued(), (Strings{"join 10 1", "retreat 11 1 1"})) << "a unit on the field already does not join";
    Run("btl-joinunit DRAGON 0");
    EXPECT_EQ(Queued(), (Strings{"join 10 1", "retreat 11 1 1"})) << "a type the account does not own";
}

TEST_F(JoinConsole, IntoAnEmptySlotOnlyTheJoinIsQueuedAndAFullBenchTakesTheRetreatAtZero) {
    Deck({-1, 11}, {7, 8});
    Run("btl-joinunit KNIGHT 0");
    EXPECT_EQ(Queued(), (Strings{"join 10 0"}));
    // Field slot 1 holds eid 11 and the bench {7, 8} has no -1, so the retreat names bench slot 0
    // although a unit is there already.
    Run("btl-joinunit KNIGHT 1");
    EXPECT_EQ(Queued(), (Strings{"join 10 0", "join 10 1", "retreat 11 1 0"}));
    Run("btl-joinunit KNIGHT 9");
    // Three commands were queued before and this line adds one join. Slot 9 is not in the field
    // list of two, so no unit is looked up there to retreat.
    EXPECT_EQ(Queued().size(), 4u) << "a slot past the field: the join is queued, nothing more";
}

TEST(ConsoleSellAll, EverySellableHeldItemIsSoldWholeInWalkOrderAndItsIndexIsItsPlace) {
    // Each entry is an id, the count held and the price of one. An item is sold if both numbers
    // are above zero, which leaves out KEY with no price, CARD_B with none held and CARD_D with a
    // negative price.
    const std::vector<HeldItem> held = {{"CARD_A", 3, 10}, {"KEY", 5, 0},  // no price: kept
                                        {"CARD_B", 0, 50},                 // none held
                                        {"CARD_C", 1, 1},  {"CARD_D", 2, -4}, {"CARD_E", 7, 2}};
    const SellPlan plan = PlanSellAll(held);
    EXPECT_EQ(plan.itemIDs, (std::vector<std::string>{"CARD_A", "CARD_C", "CARD_E"}));
    // Counts and ids run in parallel: the entry at index 1 in both belongs to CARD_C, as the
    // skipped items leave no gap. The gold is 30 + 1 + 14 = 45.
    EXPECT_EQ(plan.counts, (std::vector<std::int32_t>{3, 1, 7}));
    EXPECT_EQ(plan.gold, 3 * 10 + 1 * 1 + 7 * 2);
    EXPECT_TRUE(PlanSellAll({{"KEY", 5, 0}, {"CARD_B", 0, 50}}).empty()) << "nothing sellable: nothing is sent";
    // Each factor fits in 32 bits but their product does not. 4 * 10^18 is still below the 64-bit
    // limit of about 9.2 * 10^18, so the multiplication has to be done in 64 bits and not widened
    // afterwards.
    EXPECT_EQ(PlanSellAll({{"GEM", 2000000000, 2000000000}}).gold, std::int64_t{4000000000000000000})
        << "no 32-bit overflow";
}

// The inner block ends the host's life before the console's. Its commands have to go with it,
// since a word left behind would call into a destroyed object.
TEST(ConsoleHost, TheCommandsGoWithTheirHost) {
    LogConsole console;
    {
        DebugConsole host;
        host.console = &console;
        host.RegisterCommands(console);
        EXPECT_NE(console.Find("bgm"), nullptr);
    }
    EXPECT_TRUE(console.Commands().empty());
    EXPECT_FALSE(console.Submit("bgm on")) << "a line after the host went runs nothing";
}

// No env is bound, so there is no world to ask. Each command has to notice this itself and put its
// own word before the message; the arguments are valid, so the console does not refuse the lines
// first.
TEST(ConsoleWorld, AccountCommandsWithoutAnAccountSaySoAndSendNothing) {
    LogConsole console;
    DebugConsole host;
    host.console = &console;
    host.RegisterCommands(console);
    console.Submit("gr-takeoffall U1");
    EXPECT_EQ(console.Lines().back(), "gr-takeoffall: no account is loaded");
    console.Submit("ucfg-set-i key 1 0");
    EXPECT_EQ(console.Lines().back(), "ucfg-set-i: no account is loaded");
}

}  // namespace
