/*
 * Runs the World facade without a real server, clock or settings store. Table files and inline
 * rows become one holder, and the facade reaches everything else through ports that look at the
 * rig's plain members at the moment of the call. A test sets those members, calls the facade, lets
 * the scripted server answer, and then reads what was recorded: logs, agreements and change lists.
 * The world-instance fake does real work only for user parties and destruction, and throws for the
 * operations it does not support.
 */
#pragma once
// A World context with its facade on fakes: the scripted server, a recording world-instance
// service, a game-log recorder, a game clock and game data built from fixture tables.
//
//   WorldTest::WorldRig rig;   // the tables of tests/fixtures/world1/gamedata/
//   rig.facade.CallSomething(...);
//   rig.server.Deliver();
//   EXPECT_EQ(rig.server.Commands(), ...);
#include <nlohmann/json.hpp>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntityIndices.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/GameDataSO.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGameLog.h"
#include "game/world/support/ScriptedServer.h"

namespace WorldTest {

// The path is relative to the fixtures root, which the build supplies as a macro. Binary mode
// keeps line endings as they are in the file.
inline std::string ReadFixture(const std::string& relativePath) {
    std::ifstream in(std::filesystem::path(ZR_FIXTURES_DIR) / relativePath, std::ios::binary);
    // Throws with the path, so a misspelt fixture shows up by name instead of as a JSON error on
    // empty text.
    if (!in) throw std::runtime_error("no fixture " + relativePath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The funcRes of a whole reply sample under tests/fixtures/ ("world1/replies/field_levelUpHero").
inline Json ReplyFixture(const std::string& path) {
    // Throws if the sample is not valid JSON or has no funcRes. The value is copied out of the
    // temporary document, so the result stands on its own.
    return Json::parse(ReadFixture(path + ".json")).at("funcRes");
}

// Game data from the table files of fixture folders under tests/fixtures/ (each file
// {"table", "rows"}, named after the record type's class), with tables given inline as a JSON
// array of rows replacing a file of the same table. The tables the holder's set-up reads are
// always there, empty unless given.
class FixtureData {
public:
    // Sources are merged by table name with rising priority: earlier folder, later folder, inline
    // rows. Empty tables only fill the gaps that remain.
    explicit FixtureData(const std::vector<std::string>& folders, std::map<std::string, std::string> inlineRows = {}) {
        std::map<std::string, std::string> files;
        for (const std::string& folder : folders) {
            // Does not descend into subfolders, and a missing folder throws. The listing order is
            // unspecified, but the map sorts by name, so the bundle is the same on every platform.
            for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZR_FIXTURES_DIR) / folder)) {
                if (entry.path().extension() != ".json") continue;
                // The key is the file name without its extension, so Unit.json supplies the table
                // Unit. The same name in a later folder overwrites the whole table.
                files[entry.path().stem().string()] = ReadFixture(folder + "/" + entry.path().filename().string());
            }
        }
        // Wraps the rows in the same shape as a file. The "table" field is a fixed "t"; the table
        // is identified by the map key. An inline "[]" therefore empties a table that a folder had
        // filled.
        for (const auto& [name, rows] : inlineRows) files[name] = R"({"table":"t","rows":)" + rows + "}";
        for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock",
                                 "VipLevel", "ValuPerNumber", "SkillLevelMeta", "UnitActiveSkill",
                                 "EmbassyRegionSkillLevel", "EmbassyRegionSkillEffect",
                                 "EmbassyRegionSkillBonusEffect", "MonsterGearStat"}) {
            files.try_emplace(name, R"({"table":"t","rows":[]})");
        }
        GameData::FileBundle bundle;
        for (const auto& [name, text] : files) bundle.files.push_back({name, text});
        holder = GameData::BuildGameData(bundle, GameData::TextData{});
        holder->SetupTableCache();
        // The Unit table is not among those filled in empty above, so the links are resolved only
        // if a source supplied it. This comes last because ResolveLinks looks into the finished
        // holder.
        if (files.contains("Unit")) {
            for (const auto* unit : holder->GetList<GameData::JsonObject::Unit>()) unit->ResolveLinks(*holder);
        }
    }
    std::unique_ptr<GameData::JsonObject::GameDataSO> holder;
};

// Records the change lists it is asked to apply and keeps the parties' slot lists as the real
// service does (without posting the units that left).
class RecordingWorldInst final : public World::IWorldInstService {
public:
    explicit RecordingWorldInst(WorldContext& context) : context_(context) {}

    // Only records: the context stays unchanged, so a test must not expect entities to follow from
    // a reply's changes.
    void ApplyChanges(const std::vector<ZR::Res::WIChange>& wiChanges) override { applied.push_back(wiChanges); }
    // Scans all entities and returns the first match, or null if there is none. An enemy party
    // with the same ID is passed over.
    WorldEntity* GetUserParty(const std::string& partyID) override {
        for (WorldEntity* e : context_.GetEntities()) {
            if (e->hasWorldPartyID() && e->worldPartyID().Value == partyID && !e->isWorldPartyEnemy()) return e;
        }
        return nullptr;
    }
    // Builds a list of ten slots in which -1 means empty and the position follows the guid list.
    // {"A", "", "B"} gives A's id, -1, B's id and then seven times -1. Guids past the tenth are
    // dropped, and an unknown guid leaves its slot at -1. An existing party with this ID is not
    // looked for.
    WorldEntity* CreateWorldInstUserParty(const std::string& partyID, const std::vector<std::string>& unitGuids,
                                          bool initState) override {
        WorldEntity* party = context_.CreateEntity();
        party->AddWorldPartyID(partyID);
        std::vector<int32_t> slots(10, -1);
        for (std::size_t i = 0; i < unitGuids.size() && i < slots.size(); ++i) {
            for (WorldEntity* e : context_.GetEntities()) {
                if (!unitGuids[i].empty() && e->hasWorldUnitGuid() && e->worldUnitGuid().Value == unitGuids[i]) {
                    // An entity without an id component is named by its creation index instead.
                    // Tests must compare slots with the same number.
                    slots[i] = e->hasId() ? e->id().Value : e->creationIndex();
                }
            }
        }
        party->AddWorldPartyUnitEids(slots);
        party->AddWorldPartyInitState(initState);
        return party;
    }
    // Stores the list exactly as passed, with no padding to ten slots.
    void UpdatePartyUnitEids(WorldEntity& partyE, const std::vector<int32_t>& newUnitEids) override {
        partyE.ReplaceWorldPartyUnitEids(newUnitEids);
    }
    // Destroys the entity at once, not at a later cleanup. Its id stays in any party slot that
    // held it, and pointers to it must not be used afterwards.
    void DestroyWorldInstUnit(WorldEntity& wiUnitE) override { wiUnitE.Destroy(); }
    void DestroyWorldInstGear(WorldEntity& wiGearE) override { wiGearE.Destroy(); }

    // Not used by the facade's areas.
    WorldEntity* CreateWorldInstUserUnit(const ZR::Res::Unit&) override { Unused(); }
    // Like the other overrides that call Unused(), this throws instead of returning a dummy, so a
    // facade path that begins to need it stops the test visibly.
    WorldEntity* CreateWorldInstUserUnitForTestBattle(const std::string&, int32_t, const std::string&,
                                                      const ZR::Res::Unit::Gears*,
                                                      const std::vector<std::string>*) override {
        Unused();
    }
    bool IsUserPartyEmpty(const std::string&) override { Unused(); }
    void JoinUserParty(WorldEntity*, const std::string&) override { Unused(); }
    void ImmediateDestroyAllUserPartyWithType(const std::string&) override { Unused(); }
    WorldEntity* CreateWorldInstEnemyUnit(const std::string&, int32_t, const std::string&, const ZR::Res::Unit::Gears*,
                                          const std::vector<std::string>*) override {
        Unused();
    }
    WorldEntity* CreateWorldInstEnemyParty(const std::string&, const std::string&) override { Unused(); }
    void JoinEnemyParty(WorldEntity*, const std::string&) override { Unused(); }
    WorldEntity* GetEnemyParty(const std::string&) override { Unused(); }
    std::string GetEnemyPartyID(const std::string&, const std::string&) override { Unused(); }
    void ImmediateDestroyAllEnemyPartyWithType(const std::string&) override { Unused(); }
    bool IsUnitInFieldParty(WorldEntity&) override { Unused(); }
    bool IsUnitInIdleParty(WorldEntity&) override { Unused(); }
    void LeaveFromAllButDefaultParty(WorldEntity&) override { Unused(); }
    WorldEntity* CreateWorldInstGear(const ZR::Res::Gear&, bool) override { Unused(); }
    WorldEntity* CreateWorldInstRelic(const ZR::Res::Relic&, bool) override { Unused(); }
    std::vector<WorldEntity*> CreateWorldInstPassiveEffectInstForUnit(int32_t, GameEnums::PassiveEffectParentType,
                                                                      const std::string&,
                                                                      const GameData::JsonObject::PassiveEffect*,
                                                                      const std::string&) override {
        Unused();
    }
    std::vector<WorldEntity*> CreateWorldInstPassiveEffectInstForParties(const std::vector<WorldEntity*>&,
                                                                         GameEnums::PassiveEffectParentType,
                                                                         const std::string&,
                                                                         const GameData::JsonObject::PassiveEffect*) override {
        Unused();
    }
    WorldEntity* CreateWorldInstPassiveEffectInstForGlobal(GameEnums::PassiveEffectParentType, const std::string&,
                                                           const GameData::JsonObject::PassiveEffect*) override {
        Unused();
    }
    WorldEntity* CreateWorldInstTokenUnit(const std::string&, int32_t, const std::string&,
                                          GameEnums::TeamType) override {
        Unused();
    }
    void DestroyWorldInstAllGearsInUnit(WorldEntity&) override { Unused(); }
    void DestroyWorldInstRelic(WorldEntity&) override { Unused(); }

    // One entry per ApplyChanges call, in call order, so a test can check both the lists and how
    // often they came.
    std::vector<std::vector<ZR::Res::WIChange>> applied;

private:
    // [[noreturn]] is what lets the overrides with a return type end without a return statement.
    [[noreturn]] static void Unused() { throw std::logic_error("not used by the facade's areas"); }
    WorldContext& context_;
};

// The ports capture this and hold the address of contOpens, so the rig must not be copied or moved
// after construction.
struct WorldRig {
    // The fixture folders' tables, with inline tables (a JSON array of rows) in place of files.
    explicit WorldRig(std::map<std::string, std::string> inlineRows = {},
                      const std::vector<std::string>& folders = {"world1/gamedata"})
        : data(folders, std::move(inlineRows)), worldInst(context), facade(context, Ports()) {
        // Done before the test creates its first entity, so that the indices see each one from the
        // start.
        RegisterWorldEntityIndices(context);
        context.SetWorldWorldInstService(&worldInst);
    }

    // Called while facade is being initialised. Most ports are lambdas over members, so a test may
    // change gameTime, testBuild, partyPower or settings between two calls and the next call sees
    // it.
    World::WorldPorts Ports() {
        World::WorldPorts ports;
        ports.server = [this] { return &server; };
        ports.gameData = [this]() -> const GameData::JsonObject::IGameData* { return data.holder.get(); };
        ports.gameTime = [this] { return gameTime; };
        ports.gameLog = [this](const World::GameLogRecord::Record& r) { logs.push_back(r); };
        ports.isTestBuild = [this] { return testBuild; };
        ports.contOpens = &contOpens;
        ports.replaceAccountAgrees = [this](const ZR::Res::AccountAccess::Account::Agrees& a) { agrees.push_back(a); };
        // Ignores the party: every party has the same power until the test sets another.
        ports.partyPower = [this](WorldEntity&) { return partyPower; };
        // The prefix shows in the result that an id went through the text lookup: "ABC" comes back
        // as "text:ABC".
        ports.text = [](const std::string& id) { return "text:" + id; };
        // A missing key reads as 0 and is not inserted, so settings holds only what the test put
        // there.
        ports.settingInt = [this](const std::string& key) {
            auto it = settings.find(key);
            return it == settings.end() ? 0 : it->second;
        };
        return ports;
    }

    std::vector<std::string> LogNames() const {
        std::vector<std::string> names;
        for (const auto& r : logs) names.push_back(r.name);
        return names;
    }

    FixtureData data;
    WorldContext context;
    ScriptedServer server;
    RecordingWorldInst worldInst;
    std::vector<World::GameLogRecord::Record> logs;
    double gameTime = 1'700'000'000.0;
    bool testBuild = true;
    // Content openings of the game data, in table order (no live-operations documents).
    ZR::GameOpera::ContOpenRows contOpenRows;
    // Hands out the address of contOpenRows, which is declared just before it. The other two
    // sources answer null and an empty optional, so only the table rows can count.
    ZR::GameOpera::ContOpenQueries contOpens{ZR::GameOpera::ContOpenSources{
        [this] { return &contOpenRows; }, [](const std::string&) -> const ZR::GameOpera::JsonObject::GameOperaSO* { return nullptr; },
        [] { return std::optional<std::string>(); }}};
    std::vector<ZR::Res::AccountAccess::Account::Agrees> agrees;
    int64_t partyPower = 0;
    std::map<std::string, int32_t> settings;
    // Declared last because its ports refer to the members above; it is built after them and
    // destroyed before them.
    World::WorldFacade facade;
};

}  // namespace WorldTest
