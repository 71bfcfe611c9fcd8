/*
 * Drives hero kits in a battle, either as single systems or through the whole step tree. The
 * constructor loads data rows and constants, the unit makers then dress entities with the
 * components the kits read, and FireTrigger stands in for a cast. Env and KitTree each keep a
 * context of their own, both made by KitEnv on first use and both carrying the same fake view
 * data. Entities are given raw pointers to art and timing data, so the owners of that data have to
 * outlive them.
 */
#include "StrikeKitFixture.h"

#include <stdexcept>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"

namespace BattleTest {
namespace {

// Built once and handed out by reference. Each value is a bare comma-separated run of JSON objects
// without enclosing brackets, so a new row needs its comma but no array marks.
const std::map<std::string, std::string>& StrikeRows() {
    // Every unit id has a skill row named "A_" plus that id, which MakeHero depends on. Variants
    // such as HELENA_SELF share family and view with HELENA, so the skill row is what tells them
    // apart: A_HELENA_SELF adds strValueA "SELF" and another attack action.
    static const std::map<std::string, std::string> rows = {
        {"Unit", R"({"id":"SALVADOR","unitStatID":"ST_HERO","family":"SALVADOR","viewID":"SALVADOR_CLASSIC"},
                    {"id":"YUSNA","unitStatID":"ST_HERO","family":"YUSNA","viewID":"YUSNA_CLASSIC"},
                    {"id":"KING_LANG","unitStatID":"ST_HERO","family":"KING_LANG","viewID":"KING_LANG_CLASSIC"},
                    {"id":"HELENA","unitStatID":"ST_HERO","family":"HELENA","viewID":"HELENA_CLASSIC"},
                    {"id":"HELENA_SELF","unitStatID":"ST_HERO","family":"HELENA","viewID":"HELENA_CLASSIC"},
                    {"id":"DADIDUZA","unitStatID":"ST_HERO","family":"DADIDUZA","viewID":"DADIDUZA_CLASSIC"},
                    {"id":"LEONIDAS","unitStatID":"ST_HERO","family":"LEONIDAS","viewID":"LEONIDAS_CLASSIC"},
                    {"id":"LEONIDAS_ONE","unitStatID":"ST_HERO","family":"LEONIDAS","viewID":"LEONIDAS_CLASSIC"},
                    {"id":"ROZUV","unitStatID":"ST_HERO","family":"ROZUV","viewID":"ROZUV_CLASSIC"},
                    {"id":"ROZUV_ONE","unitStatID":"ST_HERO","family":"ROZUV","viewID":"ROZUV_CLASSIC"})"},
        {"UnitStat", R"({"id":"ST_HERO","specialty":"TNK","region":"ROYAL","monType":"NONE","activeSkillID":"A_HERO",
                        "skillSelectTypeID":"SEL_NONE","aiTypeID":"AI_TIME","aiSkillTypeID":"AI_TIME","ad_rate":1,
                        "ap_rate":0.5,"atkDelay":1.5,"normal_atkRate":1,"moveType":"NORMAL"})"},
        {"UnitSkillSelect", R"({"id":"SEL_NONE","selectType":"NONE"})"},
        {"UnitFamily", R"({"id":"SALVADOR"},{"id":"YUSNA"},{"id":"KING_LANG"},{"id":"HELENA"},{"id":"DADIDUZA"},
                          {"id":"LEONIDAS"},{"id":"ROZUV"})"},
        {"UnitActiveSkill",
         R"({"id":"A_SALVADOR","categoryID":"SALVADOR_SKILL","valueA":150,"valueB":200,"attackActionA":"ACT_PICK2"},
            {"id":"A_YUSNA","categoryID":"YUSNA_SKILL","valueA":8,"valueB":2.5,"strValueA":"SET_SELF"},
            {"id":"A_KING_LANG","categoryID":"KING_LANG_SKILL","attackActionA":"ACT_SELF_FIRST"},
            {"id":"A_HELENA","categoryID":"HELENA_SKILL","valueA":60,"valueC":3,"attackActionA":"ACT_PICK2"},
            {"id":"A_HELENA_SELF","categoryID":"HELENA_SKILL","valueA":60,"valueC":3,"strValueA":"SELF",
             "attackActionA":"ACT_SPLASH"},
            {"id":"A_DADIDUZA","categoryID":"DADIDUZA_SKILL","valueA":80,"valueC":2,"attackActionA":"ACT_PICK2"},
            {"id":"A_LEONIDAS","categoryID":"LEONIDAS_SKILL","valueA":3,"valueB":2.5,"strValueA":"ALL",
             "strValueB":"SET_SELF","strValueC":"SET_SELF","attackActionA":"ACT_PICK2"},
            {"id":"A_LEONIDAS_ONE","categoryID":"LEONIDAS_SKILL","valueA":3,"valueB":2.5,"strValueA":"ONE",
             "strValueB":"SET_SELF","strValueC":"SET_SELF","attackActionA":"ACT_PICK2"},
            {"id":"A_ROZUV","categoryID":"YOUNG_SKILL","valueA":120,"valueB":50,"attackActionA":"ACT_PICK2",
             "attackActionB":"ACT_SELF_FIRST"},
            {"id":"A_ROZUV_ONE","categoryID":"YOUNG_SKILL","valueA":120,"valueB":50,"strValueA":"ONE","strValueB":"NONE",
             "strValueC":"LEAST_HP","attackActionA":"ACT_PICK2","attackActionB":"ACT_SELF_FIRST"})"},
    };
    return rows;
}

// Turns the family of a data row into the flag component on the unit. A family outside these seven
// sets no flag and raises no error, so a new hero needs a line here as well as its rows.
void SetFamily(BattleEntity& u, const std::string& family) {
    if (family == "SALVADOR") u.isBattleUnitFamilySALVADOR(true);
    if (family == "YUSNA") u.isBattleUnitFamilyYUSNA(true);
    if (family == "KING_LANG") u.isBattleUnitFamilyKING_LANG(true);
    if (family == "HELENA") u.isBattleUnitFamilyHELENA(true);
    if (family == "DADIDUZA") u.isBattleUnitFamilyDADIDUZA(true);
    if (family == "LEONIDAS") u.isBattleUnitFamilyLEONIDAS(true);
    // The rows say ROZUV while the flag says YOUNG, in line with the category YOUNG_SKILL of its
    // skill rows.
    if (family == "ROZUV") u.isBattleUnitFamilyYOUNG(true);
}

}  // namespace

// The object is filled while still mutable and then shared as const. The static keeps it alive
// until the program ends, which is why MakeHero may store the bare pointer although its own
// shared_ptr is gone at the end of that statement.
std::shared_ptr<const Views::SpineInfo> FakeStrikeSpineInfo() {
    static const auto info = [] {
        auto s = std::make_shared<Views::SpineInfo>();
        using EventT = Views::SpineInfo::EventT;
        s->CustomFrames = {{"atk_interval", EventT::attack, 6},
                           {"skill_second_1", EventT::attack, 3},
                           {"skill_second_2", EventT::attack, 9},
                           {"skill_second_3", EventT::attack, 15}};
        s->AttackEventFrames = {6, 12, 18, 0, 0, 0};
        s->SkillEventFrames = {15, 30, 45, 0, 0, 0};
        return std::shared_ptr<const Views::SpineInfo>(s);
    }();
    return info;
}

StrikeKitFixture::StrikeKitFixture() : StepFixture(StrikeRows()) {
    battle.CreateEntity();  // unit ids start at 1
    // The first element spells out its type because the element type of the list can't be deduced
    // from nested braces; the others convert to it.
    for (const auto& [key, value] : {std::pair<const char*, float>{"UNIT_DEF_BASE", 100.0f}, {"UNIT_DMG_REDUCE_MAX", 100.0f},
                                     {"ATK_AMP_MIN", -100.0f}, {"ATK_AMP_MAX", 1000.0f}, {"ATK_DELAY_BASE", 1.5f},
                                     {"AD_DOD_MAX_CAP", 100.0f}, {"AP_DOD_MAX_CAP", 100.0f}}) {
        constants[key] = value;
    }
    // Systems built alone find the fixture's service; the tree registers its own.
    battle.SetBattleLogicService(&Service());
    // A buff asked for through this hook is only recorded, so tests can read its arguments from
    // buffs. The lambda holds this, so the hook must not be called after the fixture is gone.
    Service().hooks().createBuffInst = [this](const Battle::BuffInstArgs& args) { buffs.push_back(args); };
    // views_ is the owner that KitEnv shares with the environments; views is a plain alias to the
    // same object for tests to use.
    views_ = std::make_shared<FakeKitViewData>();
    views = views_.get();
}

// Makes a new context at every call, so callers that want to keep state across calls must store
// the result, as Env and KitTree do.
Battle::Systems::StepContext StrikeKitFixture::KitEnv() {
    Battle::Assembly::Env a = StepAssemblyEnv();
    a.kitViews = views_;
    return Assemble(std::move(a)).StepContext();
}

// Systems made through Make share this one context. Holding it by unique_ptr keeps the returned
// reference valid as long as the fixture lives.
Battle::Systems::StepContext& StrikeKitFixture::Env() {
    if (!env_) env_ = std::make_unique<Battle::Systems::StepContext>(KitEnv());
    return *env_;
}

// Changes the owning pointer from the base interface to the reactive one. A null argument fails
// the cast too and ends in the same exception as a system that isn't reactive.
std::unique_ptr<Ecs::IReactiveSystem> StrikeKitFixture::Activated(std::unique_ptr<Ecs::ISystem> system) {
    auto* reactive = dynamic_cast<Ecs::IReactiveSystem*>(system.get());
    if (reactive == nullptr) throw std::logic_error("not a reactive system");
    // Released only after the cast has succeeded, so on the throwing path the argument still owns
    // and frees the system. Releasing earlier would leak it.
    system.release();
    std::unique_ptr<Ecs::IReactiveSystem> out(reactive);
    out->Activate();
    return out;
}

// Takes its own KitEnv rather than the cached Env, so systems made by Make do not share a context
// object with the tree. Activation happens once, on the call that builds it.
Battle::Systems::BattleSystems& StrikeKitFixture::KitTree() {
    if (!kitTree_) {
        kitTree_ = std::make_unique<Battle::Systems::BattleSystems>(KitEnv());
        kitTree_->Activate();
    }
    return *kitTree_;
}

void StrikeKitFixture::KitSteps(int n) {
    auto& tree = KitTree();
    // A failed ASSERT returns from this helper alone and skips the remaining steps; the calling
    // test runs on unless it checks HasFatalFailure.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(tree.Step());
}

// The unit id serves three ends: the data row to read, the skill id and the projectile name. It
// must have a row, since the family is read from it without a null check.
BattleEntity* StrikeKitFixture::MakeHero(const char* gdUnit, TeamType team, float x) {
    BattleEntity* u = MakeStepUnit({.team = team, .x = x, .gdUnit = gdUnit});
    if (team == TeamType::Enemy) u->ReplaceBattleFaceDir(GameEnums::DirX::Left);
    SetFamily(*u, GD(gdUnit)->family);
    // HELENA_SELF, for example, gets the skill "A_HELENA_SELF" but still the HELENA family flag,
    // so the same kit runs with other values.
    u->AddBattleActiveSkillCurrentID(std::string("A_") + gdUnit);
    u->AddBattleUnitPropertySpineInfo(FakeStrikeSpineInfo().get());
    // -1 stands for no target; MakeFighter replaces it when it is given one.
    u->AddBattleUnitAggroEid(-1);
    u->AddSpeed(0.0f);
    auto art = std::make_unique<Views::UnitArtInfo>();
    art->Projectile = std::string(gdUnit) + "_SHOT";
    u->AddBattleUnitArtInfo(art.get());
    // The entity keeps the raw pointer, so ownership moves to arts_. Growth of the vector moves
    // the unique_ptrs but not the objects, so earlier pointers stay valid.
    arts_.push_back(std::move(art));
    return u;
}

BattleEntity* StrikeKitFixture::MakeFighter(const char* gdUnit, TeamType team, float x, BattleEntity* target) {
    BattleEntity* e = MakeHero(gdUnit, team, x);
    e->AddBattleTimerUnitSkillDelay(0.0f);
    // With the attack delay already at 0 the unit can attack at once, while the cooldown of 10
    // below keeps its skill out of the way.
    e->AddBattleTimerUnitAtkDelay(0.0f);
    e->AddBattleActiveSkillCooltime(10.0f);
    e->ReplaceBattleFinalStatCooltime(10.0f);
    e->ReplaceBattleFinalStatAtkRange(3.0f);
    e->AddBattleUnitPropertyPreAtkDelay(0.3f);
    e->AddBattleUnitPropertySkillDelay(1.0f);
    e->AddBattleUnitPropertyPreSkillDelay(0.5f, 0.8f);
    const auto* ai = gameData->Get<GameData::JsonObject::UnitAI>("AI_TIME");
    e->AddBattleUnitGDAI(ai, ai);
    e->AddBattleUnitSelectedGDAI(ai);
    e->isBattleUnitCombatStateAttack(true);
    // Without a target the unit stays unlocked with aggro -1, which suits tests where it has to
    // find a foe by itself.
    if (target != nullptr) {
        e->isBattleUnitAggroLocked(true);
        e->ReplaceBattleUnitAggroEid(target->id().Value);
    }
    return e;
}

// Copies the owner's current skill id and the target's position as they are now; later changes to
// either unit do not reach these copied values.
BattleEntity* StrikeKitFixture::FireTrigger(BattleEntity& owner, const BattleEntity& target) {
    BattleEntity* t = battle.CreateEntity();
    t->AddBattleActiveSkillTriggered(owner.id().Value, owner.battleActiveSkillCurrentID().Value, false);
    t->AddBattleOwnerUnitEID(owner.id().Value);
    t->AddBattleTargetInfo(target.id().Value, target.position().Value);
    Service().AddAttackerInfo(*t, owner);
    t->AddBattleTimerPreSkillDelay(0.0f);
    return t;
}

void StrikeKitFixture::ReleasePauses() {
    for (BattleManagerEntity* p : manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).GetEntities()) p->Destroy();
}

std::vector<BattleEntity*> StrikeKitFixture::All(const Ecs::Matcher& matcher) { return battle.GetGroup(matcher).GetEntities(); }

std::vector<BattleEntity*> StrikeKitFixture::AttacksOf(const BattleEntity& unit) const {
    std::vector<BattleEntity*> out;
    for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleAttackerInfo(battle, unit.id().Value)) {
        // Triggers carry the attacker info of their owner as well (see FireTrigger), so the lookup
        // returns them too and they have to be sorted out here.
        if (!e->hasBattleActiveSkillTriggered() && !e->isBattleDestroyed()) out.push_back(e);
    }
    return out;
}

}  // namespace BattleTest
