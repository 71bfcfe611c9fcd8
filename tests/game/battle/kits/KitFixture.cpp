/*
 * Builds a small game data bundle from JSON strings, links it and hands it to the battle
 * environment, then offers helpers that make units, lock targets, set animation timings and fire
 * skills. The tables refer to each other by id, and the hero rows are generated from one list, so
 * a name has to agree across units, stats, families and skills. Components hold raw pointers to
 * art and timing objects, which the fixture keeps alive in its own vectors. The full step is
 * assembled only when a test first asks for it.
 */
#include "KitFixture.h"

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/SkillRecords.h"

namespace BattleTest {
namespace {

// Each name here yields a unit, a stat row with the id ST_name and a family row. The stat row also
// names the skill name_1, so a new hero needs that row in the skill table and a line in SetFamily.
constexpr const char* kHeroes[] = {"CLING", "HEIDI", "INGELS", "KATE", "OJ", "ORGEL", "REDEDED", "ZURE", "YOUNG"};

// The rows must already be a complete JSON array, brackets included; only the object around them
// is added here.
std::string Table(const std::string& rows) { return R"({"table":"t","rows":)" + rows + "}"; }

// Every hero row ends with a comma, so the foe rows have to follow and close the array, or the
// JSON would be invalid. UnitRows and FamilyRows are built the same way.
std::string StatRows() {
    std::string out = "[";
    for (const char* h : kHeroes) {
        out += std::string(R"({"id":"ST_)") + h + R"(","specialty":"TNK","region":"ROYAL","monType":"NONE","activeSkillID":")" +
               h + R"(_1","skillSelectTypeID":"SEL_NONE","aiTypeID":"AI_N","aiSkillTypeID":"AI_S","ad_rate":1,"ap_rate":0,)"
               R"("atkDelay":1.5,"normal_atkRate":1,"moveType":"NORMAL"},)";
    }
    out += R"({"id":"ST_FOE","specialty":"FLEX","region":"BAZ","monType":"M_NORMAL","activeSkillID":"A_NULL","ad_rate":1,)"
           R"("ap_rate":0,"atkDelay":1,"normal_atkRate":1,"moveType":"NORMAL"},)"
           R"({"id":"ST_BOSSFOE","specialty":"FLEX","region":"BAZ","monType":"M_BOSS","activeSkillID":"A_NULL","ad_rate":1,)"
           R"("ap_rate":0,"atkDelay":1,"normal_atkRate":1,"moveType":"NORMAL"}])";
    return out;
}

std::string UnitRows() {
    std::string out = "[";
    for (const char* h : kHeroes) {
        out += std::string(R"({"id":")") + h + R"(","unitStatID":"ST_)" + h + R"(","family":")" + h + R"(","viewID":")" + h +
               R"(_V"},)";
    }
    // The two foes share one family and differ through their stat rows, where monType is M_NORMAL
    // for one and M_BOSS for the other.
    out += R"({"id":"FOE","unitStatID":"ST_FOE","family":"FOE"},{"id":"BOSSFOE","unitStatID":"ST_BOSSFOE","family":"FOE"}])";
    return out;
}

std::string FamilyRows() {
    std::string out = "[";
    for (const char* h : kHeroes) out += std::string(R"({"id":")") + h + R"("},)";
    return out + R"({"id":"FOE"}])";
}

// Some rows exist for contrast. HEIDI_2 differs from HEIDI_1 only in valueC, 0.9 against 3, and
// ORGEL_2 has no strValueA. TWICE_1 appears twice with a different valueA, so the table holds a
// duplicate id on purpose of neither hero list nor stats.
constexpr const char* kSkills = R"([
  {"id":"CLING_1","categoryID":"CLING_SKILL","valueA":150,"valueB":250,"attackActionA":"ACT_C"},
  {"id":"HEIDI_1","categoryID":"HEIDI_SKILL","valueA":80,"valueB":1.5,"valueC":3,"attackActionA":"ACT_HA","attackActionB":"ACT_HB"},
  {"id":"HEIDI_2","categoryID":"HEIDI_SKILL","valueA":80,"valueB":1.5,"valueC":0.9,"attackActionA":"ACT_HA","attackActionB":"ACT_HB"},
  {"id":"INGELS_1","categoryID":"INGELS_SKILL","valueA":4,"valueB":6,"valueC":2.7,"attackActionA":"ACT_I"},
  {"id":"KATE_1","categoryID":"KATE_SKILL"},
  {"id":"TWICE_1","categoryID":"TWICE_SKILL","valueA":1},{"id":"TWICE_1","categoryID":"TWICE_SKILL","valueA":2},
  {"id":"OJ_1","categoryID":"OJ_SKILL","valueA":120,"valueB":2,"valueC":30,"attackActionA":"ACT_OJ"},
  {"id":"ORGEL_1","categoryID":"ORGEL_SKILL","valueA":3,"valueB":40,"attackActionA":"ACT_OA","attackActionB":"ACT_OB","strValueA":"SET_SELF"},
  {"id":"ORGEL_2","categoryID":"ORGEL_SKILL","valueA":3,"valueB":40,"attackActionA":"ACT_OA","attackActionB":"ACT_OB"},
  {"id":"REDEDED_1","categoryID":"REDEDED_SKILL","valueA":2.5,"valueB":8,"strValueA":"SET_SELF"},
  {"id":"ZURE_1","categoryID":"ZURE_SKILL","valueA":4,"valueB":2,"attackActionA":"ACT_Z"},
  {"id":"YOUNG_1","categoryID":"YOUNG_SKILL"}])";
constexpr const char* kActionValues = R"([{"family":"OJ","valueA":30,"valueB":50},{"family":"ORGEL","valueA":1.5},
  {"family":"ZURE","valueA":3,"valueB":3}])";
// The generated hero stats all use SEL_NONE; the other rows are there for a unit or skill that is
// pointed at them.
constexpr const char* kSelects = R"([{"id":"SEL_NONE","selectType":"NONE"},{"id":"SEL_HP","selectType":"HP","value":50},
  {"id":"SEL_TIME","selectType":"TIME","value":30},{"id":"SEL_RANDOM","selectType":"RANDOM","value":40},
  {"id":"SEL_ALLY_DEAD","selectType":"ALLY_DEAD","value":2},{"id":"SEL_ENEMY_DEAD","selectType":"ENEMY_DEAD","value":1},
  {"id":"SEL_BAD","selectType":"NULL_VAL"}])";
// MakeFighter fetches both rows by these ids, AI_N for the normal search and AI_S for the skill
// search.
constexpr const char* kAIs = R"([{"id":"AI_N","searchType":"HIT","searchValue":3,"firstTargetType":"NONE","secondTargetType":"NEAREST"},
  {"id":"AI_S","searchType":"TIME","searchValue":2,"firstTargetType":"NONE","secondTargetType":"NEAREST"}])";
// ORGEL_1 and REDEDED_1 name this effect set in strValueA, so renaming SET_SELF here would cut
// them off from it.
constexpr const char* kEffects = R"([{"id":"EFF_SELF","effectSetID":"SET_SELF","type":"BUFF","isGoodEffect":true,"target":"ALLY",
   "stat":"AD","applyType":"RATE","duration":5,"value":10}])";

// A family without a line here, such as FOE, gets no flag and no error, so a forgotten hero would
// simply lack its family flag.
void SetFamily(BattleEntity& e, const std::string& family) {
    if (family == "CLING") e.isBattleUnitFamilyCLING(true);
    if (family == "HEIDI") e.isBattleUnitFamilyHEIDI(true);
    if (family == "INGELS") e.isBattleUnitFamilyINGELS(true);
    if (family == "KATE") e.isBattleUnitFamilyKATE(true);
    if (family == "OJ") e.isBattleUnitFamilyOJ(true);
    if (family == "ORGEL") e.isBattleUnitFamilyORGEL(true);
    if (family == "REDEDED") e.isBattleUnitFamilyREDEDED(true);
    if (family == "ZURE") e.isBattleUnitFamilyZURE(true);
    if (family == "YOUNG") e.isBattleUnitFamilyYOUNG(true);
}

}  // namespace

KitFixture::KitFixture() {
    GameData::FileBundle bundle;
    bundle.files.push_back({"UnitStat", Table(StatRows())});
    bundle.files.push_back({"UnitFamily", Table(FamilyRows())});
    bundle.files.push_back({"Unit", Table(UnitRows())});
    bundle.files.push_back({"UnitActiveSkill", Table(kSkills)});
    bundle.files.push_back({"UnitActionValue", Table(kActionValues)});
    bundle.files.push_back({"UnitSkillSelect", Table(kSelects)});
    bundle.files.push_back({"UnitAI", Table(kAIs)});
    bundle.files.push_back({"UnitActiveSkillEffect", Table(kEffects)});
    // These tables are added with no rows, so the bundle names them while a lookup in them has
    // nothing to find.
    for (const char* name : {"AttackAction", "AttackCC", "AttackPush", "AttackProtector", "AttackAE", "Asmt", "StageUnlock",
                             "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock", "VipLevel", "ValuPerNumber",
                             "SkillLevelMeta", "EmbassyRegionSkillLevel", "EmbassyRegionSkillEffect",
                             "EmbassyRegionSkillBonusEffect", "MonsterGearStat"}) {
        bundle.files.push_back({name, Table("[]")});
    }
    gameData = GameData::BuildGameData(bundle, GameData::TextData{});
    gameData->SetupTableCache();
    // Runs after the table cache is set up, because it looks up other tables. The list hands out
    // const records, hence the cast to copy the stat's attack delay onto the unit: 1.5 for heroes,
    // 1 for foes. Each unit must have its stat row, as the result is used without a null check.
    for (const auto* unit : gameData->GetList<GameData::JsonObject::Unit>()) {
        unit->ResolveLinks(*gameData);
        auto* mutableUnit = const_cast<GameData::JsonObject::Unit*>(unit);
        mutableUnit->atkDelay_s = gameData->Get<GameData::JsonObject::UnitStat>(unit->unitStatID)->atkDelay;
    }
    // The environment gets a plain pointer, so the fixture's gameData must stay alive as long as
    // the battle uses it.
    env.gameData = gameData.get();
    battle.CreateEntity();  // unit ids start at 1
    battle.SetBattleLogicService(&Service());
    // Buff requests are recorded instead of carried out, so a test sees the arguments of each one,
    // but the hook itself puts no buff on a unit.
    Service().hooks().createBuffInst = [this](const Battle::BuffInstArgs& args) { buffs.push_back(args); };
    manager.SetBtlMgrWave(0, 0, nullptr);
}

// The first call assembles the step and later calls return the same one. A battleName changed
// after that has no effect, and views is only set here, so a test must call this before it reads
// the view data.
Battle::Systems::StepContext& KitFixture::Step() {
    if (!step_) {
        Battle::Assembly::Env a = StepAssemblyEnv(battleName);
        auto fake = std::make_shared<FakeKitViewData>();
        // This is a plain pointer for the tests. The object stays alive through the shared pointer
        // passed on in the assembly environment.
        views = fake.get();
        a.kitViews = fake;
        step_ = std::make_unique<Battle::Systems::StepContext>(Assemble(std::move(a)).StepContext());
    }
    return *step_;
}

// Makes a unit that can act at once: both delay timers are 0, while the skill cooldown of 10 holds
// the skill back until a test lowers it. With a target the unit starts locked on it in the Attack
// state; without one no combat state is set, and the caller chooses.
BattleEntity* KitFixture::MakeFighter(const KitUnit& setup) {
    BattleEntity* e = MakeUnit({.team = setup.team, .x = setup.x, .gdUnit = setup.gdUnit});
    const auto* gd = e->battleGDUnit().GDUnit;
    if (setup.team == TeamType::Enemy) e->ReplaceBattleFaceDir(GameEnums::DirX::Left);
    SetFamily(*e, gd->family);
    e->AddBattleUnitAtkSpeedRate(1.0f);
    e->AddBattleTimerUnitSkillDelay(0.0f);
    e->AddBattleTimerUnitAtkDelay(0.0f);
    e->AddBattleActiveSkillCooltime(10.0f);
    e->ReplaceBattleFinalStatCooltime(10.0f);
    e->ReplaceBattleFinalStatAtkRange(setup.range);
    e->AddBattleUnitPropertyPreAtkDelay(0.3f);
    e->AddBattleUnitPropertySkillDelay(1.0f);
    e->AddBattleUnitPropertyPreSkillDelay(0.5f, 0.8f);
    e->AddBattleActiveSkillCurrentID(gd->activeSkillID_s());
    const auto* normal = gameData->Get<GameData::JsonObject::UnitAI>("AI_N");
    e->AddBattleUnitGDAI(normal, gameData->Get<GameData::JsonObject::UnitAI>("AI_S"));
    e->AddBattleUnitSelectedGDAI(normal);
    // The -1 stands for no target and has to be stored before Lock further down, which replaces it
    // with the target's id.
    e->AddBattleUnitAggroEid(-1);
    auto art = std::make_unique<Views::UnitArtInfo>();
    art->attackBehaviorType = setup.behaviour;
    if (setup.projectile) art->Projectile = std::string(setup.gdUnit) + "_SHOT";
    // The component holds a plain pointer. Moving the owner into arts_ afterwards does not move
    // the art itself, so the pointer stays valid for the fixture's life.
    e->AddBattleUnitArtInfo(art.get());
    arts_.push_back(std::move(art));
    if (setup.target != nullptr) {
        Lock(*e, *setup.target);
        e->isBattleUnitCombatStateAttack(true);
    }
    return e;
}

// The flag and the id are set together, so that a locked unit never keeps the id of an earlier
// target.
void KitFixture::Lock(BattleEntity& unit, const BattleEntity& target) {
    unit.isBattleUnitAggroLocked(true);
    unit.ReplaceBattleUnitAggroEid(target.id().Value);
}

// Gives the unit named animation frames, all typed as attack events. Calling it again replaces the
// unit's info, while the older one stays in timings_, so a pointer taken earlier does not dangle.
void KitFixture::SetTiming(BattleEntity& unit, std::vector<std::pair<std::string, int>> events) {
    auto info = std::make_shared<Views::SpineInfo>();
    for (auto& [name, frame] : events) info->CustomFrames.push_back({name, Views::SpineInfo::EventT::attack, frame});
    unit.ReplaceBattleUnitPropertySpineInfo(info.get());
    timings_.push_back(std::move(info));
}

// Skill triggers are found under the same attacker id and are left out here, as are attacks
// already flagged destroyed. A test that counts attacks therefore sees only the live ones.
std::vector<BattleEntity*> KitFixture::AttacksOf(const BattleEntity& unit) const {
    std::vector<BattleEntity*> out;
    for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleAttackerInfo(battle, unit.id().Value)) {
        if (!e->hasBattleActiveSkillTriggered() && !e->isBattleDestroyed()) out.push_back(e);
    }
    return out;
}

// Leaves a trigger whose wind-up is over, so the next run of the skill's system can act on it. It
// clears all pause requests in the manager, not just the one for this trigger.
BattleEntity* KitFixture::Trigger(BattleEntity& owner, const BattleEntity& target) {
    BattleEntity* t = Service().CreateActiveSkillTriggeredEntity(owner, target, false);
    // The battle manager took the pause request up: only the wind-up is left, and it ran out.
    for (BattleManagerEntity* p : manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).GetEntities()) {
        p->Destroy();
    }
    t->ReplaceBattleTimerPreSkillDelay(0.0f);
    return t;
}

}  // namespace BattleTest
