/*
 * Sets up a battle for monster skills and mob attack states: game data generated from a table of
 * kinds plus some hand-written rows, fakes for the view data, and units ready to fight. Step
 * builds the environment once and keeps plain pointers to the two fakes, which are null until
 * then. Monster makes a unit by kind, Member builds and activates a skill system by name, Trigger
 * makes a trigger that is due at once, and Run executes the system over it. The member has to be
 * activated before the trigger is made, since its collector gathers changes from then on.
 */
#include "MonsterFixture.h"

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerMatcher.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/viewdata/ViewInfo.h"
#include "game/battle/monsters/MonsterSkillTable.h"
#include "platform/ecs/Systems.h"

namespace BattleTest {
namespace {

struct Kind {
    const char* name;
    const char* monType;
    // Empty for a mob, which makes ExtraRows() name A_NULL as the stat row's active skill.
    const char* skill;  // the skill row's fields
};

// One unit kind per pattern the tests read; each kind's skill row is "<kind>_1" (the mobs have
// none).
constexpr Kind kKinds[] = {
    {"HUMAN_L_014", "M_NORMAL", R"("valueA":150,"attackActionA":"ACT_1")"},
    {"HUMAN_L_020", "M_NORMAL", R"("valueA":150,"attackActionA":"ACT_1")"},
    {"HUMAN_G_006", "M_NORMAL", R"("valueA":250,"attackActionA":"ACT_1")"},
    {"HUMAN_G_007", "M_NORMAL", R"("attackActionA":"ACT_1")"},
    {"HUMAN_L_016", "M_NORMAL", R"("valueA":250,"attackActionA":"ACT_1")"},
    {"HUMAN_M_NEW_004", "M_NORMAL", R"("valueA":2.5,"attackActionA":"ACT_1")"},
    {"HUMAN_S_012", "M_NORMAL", R"("valueA":3,"valueB":40)"},
    {"HUMAN_L_015", "M_NORMAL", R"("valueA":2,"valueB":15)"},
    {"HUMAN_M_012", "M_NORMAL", R"("valueA":60,"attackActionA":"ACT_1")"},
    {"HUMAN_G_008", "M_NORMAL", R"("valueA":12)"},
    {"HUMAN_S_010", "M_NORMAL", R"("valueA":80,"attackActionA":"ACT_1")"},
    {"HUMAN_L_022", "M_NORMAL", R"("valueA":1.5,"valueB":70)"},
    {"HUMAN_S_009", "M_NORMAL", R"("valueA":130,"attackActionA":"ACT_1")"},
    {"HUMAN_S_011", "M_NORMAL", R"("valueA":90)"},
    {"HUMAN_L_019", "M_NORMAL", R"("valueA":200,"attackActionA":"ACT_1")"},
    {"HUMAN_L_018", "M_NORMAL", R"("valueA":120,"attackActionA":"ACT_1")"},
    {"HUMAN_M_NEW_005", "M_NORMAL", R"("valueA":0,"attackActionA":"ACT_1")"},
    {"KING_ONI", "M_BOSS", R"("valueA":300,"valueB":2,"valueC":1.5)"},
    {"KING_ONI_2", "M_BOSS",
     R"("valueA":100,"valueB":20,"valueC":150,"valueD":30,"attackActionA":"ACT_1","attackActionB":"ACT_2")"},
    {"OGRE_10", "M_BOSS", R"("valueA":140,"valueB":2,"valueC":25,"attackActionA":"ACT_1")"},
    {"OGRE_2", "M_BOSS", R"("valueA":4,"valueB":6,"valueC":110,"strValueA":"SET_OGRE","attackActionA":"ACT_1")"},
    {"OGRE_7", "M_BOSS", R"("valueA":180,"valueB":20,"attackActionA":"ACT_1")"},
    {"TUBA_MOB", "M_NORMAL", ""},
    {"DELIVERY_MOB", "M_NORMAL", ""},
};

// Writes four rows per kind, then adds the units the table cannot express and the fixed rows of
// the other tables. The values are bare comma-separated JSON objects, without enclosing brackets.
std::map<std::string, std::string> ExtraRows() {
    std::string stats, units, families, skills;
    for (const Kind& k : kKinds) {
        const std::string n = k.name;
        if (!stats.empty()) {
            stats += ",";
            units += ",";
            families += ",";
            skills += ",";
        }
        // HUMAN_L_014 gets active skill HUMAN_L_014_1, while TUBA_MOB has no skill fields and gets
        // A_NULL.
        stats += R"({"id":"ST_)" + n + R"(","specialty":"FLEX","region":"BAZ","monType":")" + k.monType +
                 R"(","activeSkillID":")" + (k.skill[0] != 0 ? n + "_1" : std::string("A_NULL")) + R"(","skillSelectTypeID":"SEL_NONE","aiTypeID":"AI_HIT","aiSkillTypeID":"AI_TIME","ad_rate":1,)"
                 R"("ap_rate":0,"atkDelay":1,"normal_atkRate":1,"moveType":"NORMAL"})";
        units += R"({"id":")" + n + R"(","unitStatID":"ST_)" + n + R"(","family":")" + n + R"(","viewID":")" + n +
                 R"(_V","prefabPath":"Units/MONANIM/)" + n + R"("})";
        families += R"({"id":")" + n + R"("})";
        // The comma is written only if fields follow: TUBA_MOB ends as an id and a categoryID,
        // which stays valid JSON.
        skills += R"({"id":")" + n + R"(_1","categoryID":")" + n + R"(_SKILL")" + (k.skill[0] != 0 ? "," : "") + k.skill + "}";
    }
    // A second unit of the dash strike without the dash end's family flag.
    stats += R"(,{"id":"ST_GOLEM_10","specialty":"FLEX","region":"BAZ","monType":"M_NORMAL","activeSkillID":"A_NULL",)"
             R"("aiTypeID":"AI_HIT","aiSkillTypeID":"AI_TIME","ad_rate":1,"ap_rate":0,"atkDelay":1,"normal_atkRate":1,)"
             R"("moveType":"NORMAL"})";
    // GOLEM_10 gets no viewID, prefabPath or skill row; the dash-end test uses it as a moving body
    // and does not cast with it.
    units += R"(,{"id":"GOLEM_10","unitStatID":"ST_GOLEM_10","family":"GOLEM_10"})";
    families += R"(,{"id":"GOLEM_10"})";
    // Units of region DEL for the synergy of that region, one of them a boss.
    for (const char* mon : {"NONE", "M_BOSS"}) {
        const std::string id = std::string("DEL_") + mon;
        stats += R"(,{"id":"ST_)" + id + R"(","specialty":"FLEX","region":"DEL","monType":")" + mon +
                 R"(","activeSkillID":"A_NULL","ad_rate":1,"ap_rate":0,"atkDelay":1,"normal_atkRate":1,"moveType":"NORMAL"})";
        // DEL_NONE and DEL_M_BOSS share the family MONSTER, for which no family row is added here.
        units += R"(,{"id":")" + id + R"(","unitStatID":"ST_)" + id + R"(","family":"MONSTER"})";
    }
    return {
        {"UnitStat", stats},
        {"Unit", units},
        {"UnitFamily", families},
        {"UnitActiveSkill", skills},
        {"UnitActionValue", R"({"family":"TUBA_MOB","valueA":3,"valueB":0.5})"},
        {"UnitSkillSelect", R"({"id":"SEL_NONE","selectType":"NONE"})"},
        {"AttackAction", R"({"id":"ACT_1","type":"SINGLE"},{"id":"ACT_2","type":"SINGLE"})"},
        {"UnitActiveSkillEffect",
         R"({"id":"EFF_ONI","effectSetID":"KING_ONI_1","type":"BUFF","isGoodEffect":true,"target":"ALLY","stat":"AD",)"
         R"("applyType":"RATE","duration":5,"value":10})"},
        {"GlobalSkill",
         R"({"id":"GS_BAZ_SYNERGY_4","effectDelay":0,"triggerInterval":5,"valueA":10},)"
         R"({"id":"GS_DEL_SYNERGY_4","effectDelay":0,"triggerInterval":5},)"
         R"({"id":"GS_GOLDEN_SYNERGY_4","effectDelay":0,"triggerInterval":5,"valueA":10},)"
         R"({"id":"GS_PORT_SYNERGY_4","effectDelay":0,"triggerInterval":5,"valueA":2,"valueB":30},)"
         R"({"id":"GS_ROYAL_SYNERGY_4","effectDelay":0,"triggerInterval":5},)"
         R"({"id":"GS_UNDERDOG_SYNERGY_4","effectDelay":0,"triggerInterval":5,"valueA":1})"},
    };
}

// The family flags are separate members, so the string is mapped to them by hand. A family not
// listed leaves the unit without a flag, as with GOLEM_10; a new test that depends on another flag
// needs a line here.
void SetFamily(BattleEntity& e, const std::string& family) {
    if (family == "TUBA_MOB") e.isBattleUnitFamilyTUBA_MOB(true);
    if (family == "DELIVERY_MOB") e.isBattleUnitFamilyDELIVERY_MOB(true);
    if (family == "HUMAN_M_NEW_004") e.isBattleUnitFamilyHUMAN_M_NEW_004(true);
    if (family == "HUMAN_L_018") e.isBattleUnitFamilyHUMAN_L_018(true);
    if (family == "OGRE_10") e.isBattleUnitFamilyOGRE_10(true);
    if (family == "KING_ONI") e.isBattleUnitFamilyKING_ONI(true);
}

}  // namespace

MonsterFixture::MonsterFixture() : StepFixture(ExtraRows()) {
    battle.CreateEntity();  // unit ids start at 1
    battle.SetBattleLogicService(&Service());
    Service().hooks().createBuffInst = [this](const Battle::BuffInstArgs& args) { buffs.push_back(args); };
    manager.SetBtlMgrWave(0, 0, nullptr);
}

// battleName is read on the first call, so a test that wants another name sets it before anything
// calls Step, Member included.
Battle::Systems::StepContext& MonsterFixture::Step() {
    if (!step_) {
        Battle::Assembly::Env a = StepAssemblyEnv(battleName);
        auto fake = std::make_shared<FakeKitViewData>();
        views = fake.get();
        a.kitViews = fake;
        auto mv = std::make_shared<FakeMonsterViews>();
        monsterViews = mv.get();
        a.monsterViews = mv;
        step_ = std::make_unique<Battle::Systems::StepContext>(Assemble(std::move(a)).StepContext());
    }
    return *step_;
}

BattleEntity* MonsterFixture::Monster(const char* kind, TeamType team, float x, BattleEntity* target) {
    BattleEntity* e = MakeUnit({.team = team, .x = x, .gdUnit = kind});
    const auto* gd = e->battleGDUnit().GDUnit;
    if (team == TeamType::Enemy) e->ReplaceBattleFaceDir(GameEnums::DirX::Left);
    SetFamily(*e, gd->family);
    e->AddBattleUnitAtkSpeedRate(1.0f);
    e->ReplaceBattleUnitMoveSpeedRate(1.0f);
    e->AddBattleTimerUnitSkillDelay(0.0f);
    // Both timers start at zero, and the mob tests expect attacks from a single Execute.
    e->AddBattleTimerUnitAtkDelay(0.0f);
    e->AddBattleActiveSkillCooltime(10.0f);
    e->ReplaceBattleFinalStatCooltime(10.0f);
    e->ReplaceBattleFinalStatAtkRange(2.0f);
    e->AddBattleUnitPropertyPreAtkDelay(0.3f);
    e->AddBattleUnitPropertySkillDelay(1.0f);
    e->AddBattleUnitPropertyPreSkillDelay(0.5f, 0.8f);
    // Comes from the stat row, so HUMAN_L_014 gets HUMAN_L_014_1 and a mob gets A_NULL.
    e->AddBattleActiveSkillCurrentID(gd->activeSkillID_s());
    const auto* normal = gameData->Get<GameData::JsonObject::UnitAI>("AI_HIT");
    e->AddBattleUnitGDAI(normal, gameData->Get<GameData::JsonObject::UnitAI>("AI_TIME"));
    e->AddBattleUnitSelectedGDAI(normal);
    // Minus one stands for no target; it is replaced below when a target is given.
    e->AddBattleUnitAggroEid(-1);
    auto art = std::make_unique<Views::UnitArtInfo>();
    art->Projectile = std::string(kind) + "_SHOT";
    // The component is given a plain pointer. Moving the unique_ptr into arts_ leaves the object
    // at the same address, so that pointer holds until the fixture ends.
    e->AddBattleUnitArtInfo(art.get());
    arts_.push_back(std::move(art));
    // The lock, the target id and the Attack state go together; without a target the unit gets
    // none of the three.
    if (target != nullptr) {
        e->isBattleUnitAggroLocked(true);
        e->ReplaceBattleUnitAggroEid(target->id().Value);
        e->isBattleUnitCombatStateAttack(true);
    }
    return e;
}

void MonsterFixture::SetTiming(BattleEntity& unit, std::vector<std::pair<std::string, int>> events) {
    auto info = std::make_shared<Views::SpineInfo>();
    for (auto& [name, frame] : events) info->CustomFrames.push_back({name, Views::SpineInfo::EventT::attack, frame});
    // At the 30 frames a second the tests count with, these are 0.1 s apart, from 0.1 s to 0.6 s.
    info->SkillEventFrames = {3, 6, 9, 12, 15, 18};
    unit.ReplaceBattleUnitPropertySpineInfo(info.get());
    timings_.push_back(std::move(info));
}

std::vector<BattleEntity*> MonsterFixture::AttacksOf(const BattleEntity& unit) const {
    std::vector<BattleEntity*> out;
    for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleAttackerInfo(battle, unit.id().Value)) {
        // Triggers carry the attacker info of their owner as well and are not attacks.
        if (!e->hasBattleActiveSkillTriggered() && !e->isBattleDestroyed()) out.push_back(e);
    }
    return out;
}

BattleEntity* MonsterFixture::Trigger(BattleEntity& owner, const BattleEntity& target, bool second) {
    BattleEntity* t = Service().CreateActiveSkillTriggeredEntity(owner, target, second);
    // Takes away every pause proxy in the manager, not just this owner's. A test that wants a
    // pause to last has to create it after calling Trigger.
    for (BattleManagerEntity* p : manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).GetEntities()) {
        p->Destroy();
    }
    t->ReplaceBattleTimerPreSkillDelay(0.0f);
    return t;
}

std::unique_ptr<Ecs::ISystem> MonsterFixture::Member(const std::string& kind) {
    auto system = Battle::Monsters::MakeMonsterSkill(Step(), "ActiveSkillSystem_" + kind);
    // A system that is not reactive is returned as it is, and a null one just fails the cast,
    // which lets Cast check for it.
    if (auto* reactive = dynamic_cast<Ecs::IReactiveSystem*>(system.get())) reactive->Activate();
    return system;
}

// The reference cast throws std::bad_cast for a system that cannot execute, so a wrong member
// fails loudly.
void MonsterFixture::Run(Ecs::ISystem& system) { dynamic_cast<Ecs::IExecuteSystem&>(system).Execute(); }

}  // namespace BattleTest
