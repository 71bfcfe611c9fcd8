// The component tables of the Start, World, BattleManager, Input, Meta and Village
// contexts: the generated code holds every row of the table files, slot indices other code
// relies on, and the unique components' failure on a second set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponentsLookup.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEventSystems.h"
#include "contexts/InputComponentsLookup.h"
#include "contexts/InputEntity.h"
#include "contexts/MetaComponentsLookup.h"
#include "contexts/MetaEntity.h"
#include "contexts/StartComponentsLookup.h"
#include "contexts/StartContext.h"
#include "contexts/StartEventSystems.h"
#include "contexts/VillageComponentsLookup.h"
#include "contexts/VillageEntity.h"
#include "contexts/WorldComponentsLookup.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEventSystems.h"
#include "platform/ecs/Exceptions.h"

namespace {

// Checks the component lookups of six contexts against their table files, and the event features
// and unique setters of three of them. CountTable reads a .table file and CountGenerated walks a
// lookup; both end in a KindCounts, so the first test can compare the two kind by kind. Rows that
// borrow a shared component are resolved through a map read from Shared.table, so they count under
// that component's own kind. The other tests pin single slot indices, the number of event systems,
// and the exception and kept value after a second Set.
struct KindCounts {
    int data = 0;
    int flag = 0;
    int listener = 0;
};

// The path is built on the first call and kept in a static, so the returned reference stays valid
// for the whole run.
const std::filesystem::path& SchemaDir() {
    // From the fixtures folder (an absolute path): a compiler cache may make __FILE__ relative
    // to the build folder, which is not where the tests run.
    static const std::filesystem::path schema =
        std::filesystem::path(ZR_FIXTURES_DIR) / "../../src/game/contexts/schema";
    return schema;
}

// The kind of each shared component, by the stem a `use` row names, from its
// `shared data|flag <Class>Component` row.
std::map<std::string, std::string> SharedKinds() {
    // A file that cannot be opened records a failure but does not stop the test: the loop then
    // reads nothing, the map stays empty, and each `use` row fails its lookup in CountTable.
    std::ifstream in(SchemaDir() / "Shared.table");
    EXPECT_TRUE(in.good());
    std::map<std::string, std::string> kinds;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string shared, kind, name;
        words >> shared >> kind >> name;
        const std::string suffix = "Component";
        // Extraction that runs out of words leaves the strings empty, so blank lines and short
        // rows are dropped here along with comments.
        if (shared != "shared" || !name.ends_with(suffix)) continue;
        // For a row `shared flag FooComponent`, 12 minus 9 characters leaves the key "Foo" with
        // the value "flag". A name listed twice keeps the kind of its last row.
        kinds[name.substr(0, name.size() - suffix.size())] = kind;
    }
    return kinds;
}

// Counts the rows of a table file by kind; `use` rows take the kind of the shared row.
KindCounts CountTable(const std::string& context) {
    // A function-local static, so Shared.table is read once, on the first call, however many
    // contexts are counted.
    static const std::map<std::string, std::string> shared = SharedKinds();
    std::ifstream in(SchemaDir() / (context + ".table"));
    EXPECT_TRUE(in.good()) << context;
    KindCounts counts;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        std::string name;
        words >> kind >> name;
        if (kind == "use") {
            const auto it = shared.find(name);
            EXPECT_NE(it, shared.end()) << context << ": use " << name << " names no shared component";
            // EXPECT_NE records a failure and carries on, so the end iterator must still be kept
            // from being dereferenced. The empty kind matches none of the three tests below, and
            // the row is counted nowhere.
            kind = it == shared.end() ? "" : it->second;
        }
        // Only the first word decides, after a `use` has been replaced by its kind. Blank lines,
        // comments and other rows match nothing and add nothing.
        if (kind == "data") ++counts.data;
        if (kind == "flag") ++counts.flag;
        if (kind == "listener") ++counts.listener;
    }
    return counts;
}

// Counts flags and listeners in the generated code of a context: flags are the slots with a
// shared instance, listeners the trailing slots named "...Listener".
template <class TEntity, class TLookup>
KindCounts CountGenerated() {
    KindCounts counts;
    // Indexed by slot like componentNames, with null for a slot that has no shared instance.
    std::vector<Ecs::IComponent*> shared = TEntity::SharedComponents();
    for (int i = 0; i < TLookup::TotalComponents; ++i) {
        const std::string& name = TLookup::componentNames[static_cast<std::size_t>(i)];
        // The flag test has to come before the name test. StartListener is a flag whose name also
        // ends in "Listener"; asked by name first, it would be counted as a listener and both
        // counts would be off by one.
        if (shared[static_cast<std::size_t>(i)] != nullptr) {
            ++counts.flag;
        } else if (name.size() > 8 && name.compare(name.size() - 8, 8, "Listener") == 0) {
            // The length is tested before the compare because size() - 8 on a shorter name would
            // wrap around and make compare throw. A slot named just "Listener" has exactly 8
            // characters and falls through to data.
            ++counts.listener;
        } else {
            ++counts.data;
        }
    }
    return counts;
}

// One context's generated side, gathered before its table is read. The context name doubles as the
// stem of the table file.
struct Generated {
    std::string context;
    KindCounts counts;
    int total;
};

// The generated code holds every row of the table file, kind by kind, and nothing else.
TEST(ContextTables, CountsByKindMatchTheTables) {
    const std::vector<Generated> cases = {
        {"World", CountGenerated<WorldEntity, WorldComponentsLookup>(), WorldComponentsLookup::TotalComponents},
        {"Start", CountGenerated<StartEntity, StartComponentsLookup>(), StartComponentsLookup::TotalComponents},
        {"BattleManager", CountGenerated<BattleManagerEntity, BattleManagerComponentsLookup>(),
         BattleManagerComponentsLookup::TotalComponents},
        {"Input", CountGenerated<InputEntity, InputComponentsLookup>(), InputComponentsLookup::TotalComponents},
        {"Meta", CountGenerated<MetaEntity, MetaComponentsLookup>(), MetaComponentsLookup::TotalComponents},
        {"Village", CountGenerated<VillageEntity, VillageComponentsLookup>(), VillageComponentsLookup::TotalComponents},
    };
    for (const Generated& c : cases) {
        SCOPED_TRACE(c.context);
        const KindCounts table = CountTable(c.context);
        // A table read as empty shows up here by itself, and not just as a difference in the
        // counts.
        EXPECT_GT(table.data, 0);
        EXPECT_EQ(c.counts.data, table.data);
        EXPECT_EQ(c.counts.flag, table.flag);
        EXPECT_EQ(c.counts.listener, table.listener);
        // CountGenerated puts each slot into exactly one kind, so this sum ties the rows of the
        // table directly to the lookup's own total.
        EXPECT_EQ(c.total, table.data + table.flag + table.listener);
    }
}

// The list is held by pointer to the lookup's static names, so a row copies none of them.
struct Slot {
    const std::vector<std::string>* names;
    int index;
    const char* name;
};

// Several rows pin neighbours whose order is not plain alphabetical: WorldUnit at 274 stands after
// the longer WorldUnitUpperPassiveSkillLevelUpAvail at 273, and BtlMgrState at 39 after
// BtlMgrStateCombat at 38. Sorting the names afresh would shift such slots and fail here.
TEST(ContextTables, SlotsStandWhereTheListsPutThem) {
    const auto* world = &WorldComponentsLookup::componentNames;
    const auto* start = &StartComponentsLookup::componentNames;
    const auto* bm = &BattleManagerComponentsLookup::componentNames;
    const auto* input = &InputComponentsLookup::componentNames;
    const auto* meta = &MetaComponentsLookup::componentNames;
    const std::vector<Slot> slots = {
        {world, 0, "Id"},
        {world, 1, "WorldAccountPower"},
        {world, 66, "WorldGachaRegionOpen"},
        {world, 67, "WorldGDGear"},
        {world, 231, "WorldUIStatCriDmg_P"},
        {world, 232, "WorldUIStatCriDmg"},
        {world, 233, "WorldUIStatCridRes"},
        {world, 234, "WorldUIStatCriRate"},
        {world, 263, "WorldUnitGuid"},
        {world, 273, "WorldUnitUpperPassiveSkillLevelUpAvail"},
        {world, 274, "WorldUnit"},
        {world, 296, "WorldWSPlayKey"},
        {world, 297, "WorldAchieveAsmtStateListener"},
        {world, 302, "WorldAnyNightmareAnyNightmareListener"},
        {world, 468, "WorldWSAnyPlayCountListener"},
        {start, 0, "StartABDownloadInfo"},
        {start, 4, "StartAccountAgrees"},
        {start, 6, "StartAccPolicyInfo"},
        {start, 14, "StartGameTime"},
        {start, 15, "StartGDDownloadState"},
        {start, 18, "StartLaunchState"},
        {start, 19, "StartListener"},
        {start, 41, "StartContOpenTimeStateListener"},
        {bm, 0, "BattleName"},
        {bm, 38, "BtlMgrStateCombat"},
        {bm, 39, "BtlMgrState"},
        {bm, 47, "BtlMgrStateTransition"},
        {bm, 62, "BtlMgrAnyBackgroundIDListener"},
        {bm, 88, "BtlMgrProxyAnyBattleDefeatedListener"},
        {bm, 89, "DontDestroyOnReset"},
        {bm, 91, "Timer"},
        {input, 0, "ZRInputAchieveFinish"},
        {input, 14, "ZRInputMarketBoxType"},
        {input, 25, "ZRInputUnitLevelUp"},
        {meta, 0, "Id"},
        {meta, 10, "MetaViewService"},
    };
    for (const Slot& s : slots) {
        // at() throws on an index past the end, so a list that became too short fails the test
        // instead of reading foreign memory.
        EXPECT_EQ(s.names->at(static_cast<std::size_t>(s.index)), s.name) << s.index;
    }
    // The named constants are written separately from the name lists, so a few are checked against
    // the same numbers as in the rows above.
    EXPECT_EQ(WorldComponentsLookup::WorldUnitGuid, 263);
    EXPECT_EQ(StartComponentsLookup::StartLaunchState, 18);
    EXPECT_EQ(BattleManagerComponentsLookup::BtlMgrStateTransition, 47);
    EXPECT_EQ(VillageComponentsLookup::componentNames.at(0), "VillageUnit");
}

TEST(ContextTables, EventFeaturesHoldEveryEventSystem) {
    WorldContext world;
    StartContext start;
    BattleManagerContext battleManager("MainBattle");
    // The figures agree with the slots pinned above: 297 to 468 span 172 World slots, and 62 to 88
    // span 27 BattleManager slots, each span beginning and ending with a listener.
    EXPECT_EQ(WorldEventSystems(world).count(), 172u);
    EXPECT_EQ(StartEventSystems(start).count(), 11u);
    EXPECT_EQ(BattleManagerEventSystems(battleManager).count(), 27u);
}

// The failure text of a second set of a unique component: the message, a line feed, the
// hint; the first value stays.
TEST(ContextTables, SecondSetOfAUniqueComponentFailsAndKeepsTheFirst) {
    StartContext start;
    start.SetStartLaunchState(Start::LaunchState::Init);
    try {
        start.SetStartLaunchState(Start::LaunchState::Play);
        // FAIL returns from the test function, so if no exception comes, the World and
        // BattleManager parts below do not run either.
        FAIL() << "second set did not fail";
    } catch (const Ecs::UniqueComponentException& e) {
        EXPECT_STREQ(e.what(),
                     "Could not set StartLaunchState!\nStart already has an entity with Start.LaunchStateComponent!\n"
                     "You should check if the context already has a startLaunchStateEntity before setting it or use "
                     "context.ReplaceStartLaunchState().");
    }
    // The exception must come before anything is written, so the value is still that of the first
    // Set.
    EXPECT_EQ(start.startLaunchState().Value, Start::LaunchState::Init);

    WorldContext world;
    // Larger than 32 bits can hold: cut down, it would read back as 705032704, so the check at the
    // end also guards the width of the field.
    world.SetWorldAccountPower(5000000000);
    try {
        world.SetWorldAccountPower(1);
        FAIL() << "second set did not fail";
    } catch (const Ecs::UniqueComponentException& e) {
        EXPECT_STREQ(e.what(),
                     "Could not set WorldAccountPower!\nWorld already has an entity with World.AccountPowerComponent!\n"
                     "You should check if the context already has a worldAccountPowerEntity before setting it or use "
                     "context.ReplaceWorldAccountPower().");
    }
    EXPECT_EQ(world.worldAccountPower().Value, 5000000000);

    // A battle manager's context is named by its battle, and the text says so.
    BattleManagerContext battleManager("MainBattle");
    battleManager.SetBtlMgrTimeLimit(60.0f);
    // EXPECT_THROW checks the type only, so the inner try looks at the text first and then passes
    // the exception on.
    EXPECT_THROW(
        {
            try {
                battleManager.SetBtlMgrTimeLimit(30.0f);
            } catch (const Ecs::UniqueComponentException& e) {
                EXPECT_NE(std::string(e.what()).find(
                              "MainBattle already has an entity with BtlMgr.TimeLimitComponent!"),
                          std::string::npos);
                // Without the rethrow the exception would end in the inner catch, and EXPECT_THROW
                // would report that nothing was thrown.
                throw;
            }
        },
        Ecs::UniqueComponentException);
}

}  // namespace
