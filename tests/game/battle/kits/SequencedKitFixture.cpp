/*
 * Sets up battles in which the hero kits can be cast or stepped from a few JSON rows and one
 * shared timing asset. MakeHero builds a unit from its row, MakeFighter adds timers, AI and a
 * locked target on top of it, and FireTrigger makes the separate entity that asks for the skill.
 * Systems run either one by one on the context from Env or together in the tree from KitTree; the
 * two contexts are built separately by KitEnv but share one token-making entity service. Unit
 * family names tie the rows together, since flags and skill ids are derived from them.
 */
#include "SequencedKitFixture.h"

#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"

namespace BattleTest {
namespace {

// Keys are table names; each value is a run of JSON objects joined by commas, with no array
// brackets around them. A hero's skill row must be called "A_" plus the family of its unit row,
// because MakeHero forms the id that way: unit DOVI_HERO has family DOVI and so uses A_DOVI. The
// map is built once and shared by reference.
const std::map<std::string, std::string>& KitRows() {
    static const std::map<std::string, std::string> rows = {
        {"Unit", R"({"id":"D9","unitStatID":"ST_TANK","family":"D9","viewID":"D9_CLASSIC"},
                    {"id":"DOVI_HERO","unitStatID":"ST_TANK","family":"DOVI","viewID":"DOVI_CLASSIC"},
                    {"id":"ZIZUVADAZ","unitStatID":"ST_TANK","family":"ZIZUVADAZ","viewID":"ZIZU_CLASSIC"},
                    {"id":"NKAHO","unitStatID":"ST_TANK","family":"NKAHO","viewID":"NKAHO_CLASSIC"},
                    {"id":"PLANTS_GRAB_NKAHO","unitStatID":"ST_TOKEN","family":"NKAHO_PLANTS_GRAB"},
                    {"id":"PLANTS_FIRE_NKAHO","unitStatID":"ST_TOKEN","family":"NKAHO_PLANTS_FIRE"},
                    {"id":"PLANTS_SPORE_NKAHO","unitStatID":"ST_TOKEN","family":"NKAHO_PLANTS_SPORE"})"},
        {"UnitFamily", R"({"id":"D9"},{"id":"ZIZUVADAZ"},{"id":"NKAHO"},{"id":"NKAHO_PLANTS_GRAB"},
                          {"id":"NKAHO_PLANTS_FIRE"},{"id":"NKAHO_PLANTS_SPORE"})"},
        {"UnitActionValue", R"({"family":"D9","valueB":2,"valueC":1.5},{"family":"DOVI","valueA":50,"valueB":1},
                               {"family":"ZIZUVADAZ","valueB":2},{"family":"NKAHO","valueA":1,"valueB":0,"valueC":0},
                               {"family":"NKAHO_PLANTS_GRAB","valueA":4},{"family":"NKAHO_PLANTS_SPORE","valueA":1,"valueB":6})"},
        {"UnitActiveSkillEffect", R"({"id":"EFF_NKAHO_FIRE","effectSetID":"A_NKAHO_FIRE","type":"DEBUFF","target":"ENEMY",
                                     "stat":"AD_DEF","applyType":"RATE","duration":3,"value":-10},
                                    {"id":"EFF_SPORE","effectSetID":"A_PLANTS_SPORE_NKAHO","type":"DEBUFF","target":"ENEMY",
                                     "stat":"AD","applyType":"RATE","duration":2,"value":-5})"},
        {"UnitActiveSkill",
         R"({"id":"A_D9","categoryID":"D9_SKILL","valueA":200,"attackActionA":"ACT_SPLASH"},
            {"id":"A_DOVI","categoryID":"DOVI_SKILL","valueA":3,"valueB":4,"valueC":50,"valueD":1.5,"valueE":2,
             "valueF":120,"valueG":1,"attackActionA":"ACT_SPLASH","attackActionB":"ACT_PENE","attackActionC":"ACT_SPLASH"},
            {"id":"A_ZIZUVADAZ","categoryID":"ZIZUVADAZ_SKILL","valueA":3,"valueB":40,"valueC":150,
             "attackActionA":"ACT_SPLASH","strValueB":"NONE","strValueC":"LEAST_HP"},
            {"id":"A_NKAHO","categoryID":"NKAHO_SKILL","valueA":2,"valueB":100,"valueC":80,"valueD":2.5,"valueE":60,
             "valueF":30,"attackActionA":"ACT_SPLASH"},
            {"id":"A_NKAHO_MASTER_END","categoryID":"NKAHO_SKILL","valueD":3})"},
    };
    return rows;
}

}  // namespace

BattleEntity* TokenOnlyEntityService::CreateTokenUnit(BattleContext& battle, const std::string& unitID, Vector2 pos,
                                                     TeamType team, int parentUnitEid) {
    const auto* row = data_.Get<GameData::JsonObject::Unit>(unitID);
    // Checked before CreateEntity, so an unknown id throws without leaving a half-made entity in
    // the battle.
    if (row == nullptr) throw std::out_of_range("no unit row " + unitID);
    BattleEntity* e = battle.CreateEntity();
    // The parent is linked by entity id, not by pointer, and nothing here checks that such a unit
    // exists.
    e->AddBattleUnitTokenParentEid(parentUnitEid);
    e->AddBattleGDUnit(row);
    e->AddBattleTeam(team);
    e->AddPosition(pos);
    return e;
}

std::shared_ptr<const Views::SpineInfo> FakeKitSpineInfo() {
    // The static pointer keeps the asset alive for the whole run. MakeHero depends on this: it
    // stores the raw pointer from get(), and the shared_ptr returned to it is gone at the end of
    // that statement.
    static const auto info = [] {
        auto s = std::make_shared<Views::SpineInfo>();
        using EventT = Views::SpineInfo::EventT;
        s->CustomFrames = {{"dig_down_skill", EventT::move, 15}, {"dig_up", EventT::move, 12},
                           {"dig_down_normal", EventT::move, 10}, {"skill_eff_1", EventT::attack, 12},
                           {"skill_eff_2", EventT::attack, 18}, {"skill_eff_3", EventT::attack, 24},
                           {"dash_start", EventT::move, 3}};
        s->SkillEventFrames = {30, 45, 60, 0, 0, 0};
        return std::shared_ptr<const Views::SpineInfo>(s);
    }();
    return info;
}

SequencedKitFixture::SequencedKitFixture() : StepFixture(KitRows()) {
    battle.CreateEntity();  // unit ids start at 1
    // The service keeps a reference to the game data. That data belongs to the base fixture, which
    // is built before this body runs and destroyed after the members of this class.
    entities = std::make_unique<TokenOnlyEntityService>(*gameData);
}

Battle::Systems::StepContext& SequencedKitFixture::Env() {
    // Built once and then kept, so systems that hold on to the returned reference all see the same
    // object until the fixture ends.
    if (!env_) env_ = std::make_unique<Battle::Systems::StepContext>(KitEnv());
    return *env_;
}

BattleEntity* SequencedKitFixture::MakeFighter(const char* gdUnit, TeamType team, float x, BattleEntity* target) {
    BattleEntity* e = MakeHero(gdUnit, team, x);
    e->AddBattleTimerUnitSkillDelay(0.0f);
    e->AddBattleTimerUnitAtkDelay(0.0f);
    // The full cooldown of 10 is still to run, so a fighter starts with its skill not ready.
    e->AddBattleActiveSkillCooltime(10.0f);
    e->ReplaceBattleFinalStatCooltime(10.0f);
    e->ReplaceBattleFinalStatAtkRange(3.0f);
    e->AddBattleUnitPropertyPreAtkDelay(0.3f);
    e->AddBattleUnitPropertySkillDelay(1.0f);
    // MakeHero may already have given the unit this component. Add is meant for a component that
    // is not there yet, so 0.5 and 0.8 go only to a unit without one.
    if (!e->hasBattleUnitPropertyPreSkillDelay()) e->AddBattleUnitPropertyPreSkillDelay(0.5f, 0.8f);
    // AI_TIME is not among the rows of KitRows; it has to come from the data of StepFixture.
    const auto* ai = gameData->Get<GameData::JsonObject::UnitAI>("AI_TIME");
    e->AddBattleUnitGDAI(ai, ai);
    e->AddBattleUnitSelectedGDAI(ai);
    e->isBattleUnitCombatStateAttack(true);
    // With a null target the fighter is still in the attack state but unlocked, and its aggro id
    // stays at the -1 set by MakeHero.
    if (target != nullptr) {
        e->isBattleUnitAggroLocked(true);
        e->ReplaceBattleUnitAggroEid(target->id().Value);
    }
    return e;
}

Battle::Systems::StepContext SequencedKitFixture::KitEnv() {
    Battle::Assembly::Env a = StepAssemblyEnv();
    a.kitViews = std::make_shared<FakeKitViewData>();
    // A borrowed pointer: entities must outlive each context made here. It does, being declared
    // before kitTree_ and env_ and therefore destroyed after them.
    a.entityService = entities.get();
    return Assemble(std::move(a)).StepContext();
}

Battle::Systems::BattleSystems& SequencedKitFixture::KitTree() {
    // Activate runs once, right after the tree is built and before a first Step; later calls
    // return the same running tree.
    if (!kitTree_) {
        kitTree_ = std::make_unique<Battle::Systems::BattleSystems>(KitEnv());
        kitTree_->Activate();
    }
    return *kitTree_;
}

void SequencedKitFixture::KitSteps(int n) {
    auto& tree = KitTree();
    // A failed ASSERT_TRUE leaves this function only, so the remaining steps are skipped but the
    // calling test goes on.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(tree.Step());
}

BattleEntity* SequencedKitFixture::MakeHero(const char* gdUnit, TeamType team, float x, float y) {
    BattleEntity* u = MakeStepUnit({.team = team, .x = x, .gdUnit = gdUnit});
    // The unit is made from x alone; y takes effect through this replacement.
    u->ReplacePosition(Battle::Vector2{x, y});
    // The family is read from the unit row and not from the unit id, so DOVI_HERO gets the DOVI
    // flag. A family outside these four gets no flag but still gets a skill id.
    const std::string family = GD(gdUnit)->family;
    if (family == "D9") u->isBattleUnitFamilyD9(true);
    if (family == "DOVI") u->isBattleUnitFamilyDOVI(true);
    if (family == "ZIZUVADAZ") u->isBattleUnitFamilyZIZUVADAZ(true);
    if (family == "NKAHO") u->isBattleUnitFamilyNKAHO(true);
    u->AddBattleActiveSkillCurrentID("A_" + family);
    u->AddBattleUnitPropertySpineInfo(FakeKitSpineInfo().get());
    u->AddBattleUnitAggroEid(-1);
    u->AddSpeed(0.0f);
    return u;
}

// Reads the owner's current skill id and the target's position, so both must be set before the
// call; MakeHero sets them. The trigger is an entity of its own and refers to both units by id.
BattleEntity* SequencedKitFixture::FireTrigger(BattleEntity& owner, const BattleEntity& target) {
    BattleEntity* t = battle.CreateEntity();
    t->AddBattleActiveSkillTriggered(owner.id().Value, owner.battleActiveSkillCurrentID().Value, false);
    t->AddBattleOwnerUnitEID(owner.id().Value);
    t->AddBattleTargetInfo(target.id().Value, target.position().Value);
    t->AddBattleTimerPreSkillDelay(0.0f);
    return t;
}

std::vector<BattleEntity*> SequencedKitFixture::All(const Ecs::Matcher& matcher) {
    return battle.GetGroup(matcher).GetEntities();
}

}  // namespace BattleTest
