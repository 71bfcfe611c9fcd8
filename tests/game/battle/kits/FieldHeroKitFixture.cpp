/*
 * Builds the game data, units, skill triggers and step environments on which the hero kit tests
 * run. A test makes its units with MakeHero, or with MakeFighter on top of it, and then works
 * along one of two paths. Single systems run on the context kept by Env, while KitSteps drives a
 * whole system tree that KitTree builds on a second context. Both contexts come from KitEnv and
 * act on the same battle, and each is made on first use and then kept. View constants must
 * therefore be set before that first use.
 */
#include "FieldHeroKitFixture.h"

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"

namespace BattleTest {
namespace {

// Each value is a run of JSON objects separated by commas, with no brackets around it, under the
// name of its table. Skill ids follow the pattern "A_" plus family, because MakeHero builds them
// that way. A_CARTER_ONE lies outside the pattern, so a test that wants it must put that id on the
// unit itself.
const std::map<std::string, std::string>& KitRows() {
    static const std::map<std::string, std::string> rows = {
        {"UnitStat", R"({"id":"ST_VUZ","specialty":"SPT","faction":"TYPE_B","region":"ROYAL","monType":"NONE",
                        "activeSkillID":"A_VUZUVOZ","aiTypeID":"AI_HIT","aiSkillTypeID":"AI_TIME","skillSelectTypeID":"SEL_NONE",
                        "ad_rate":1,"ap_rate":0,"atkDelay":2,"normal_atkRate":1,"moveType":"NORMAL"},
                       {"id":"ST_HERO","specialty":"TNK","region":"ROYAL","monType":"NONE","activeSkillID":"A_HERO",
                        "aiTypeID":"AI_HIT","aiSkillTypeID":"AI_TIME","skillSelectTypeID":"SEL_NONE","ad_rate":1,"ap_rate":0,
                        "atkDelay":1.5,"normal_atkRate":1,"moveType":"NORMAL"},
                       {"id":"ST_SMIRE_MON","specialty":"FLEX","region":"BAZ","monType":"M_NORMAL","activeSkillID":"A_SMIRE",
                        "ad_rate":1,"ap_rate":0,"atkDelay":1,"normal_atkRate":1,"moveType":"NORMAL"})"},
        {"Unit", R"({"id":"VUZUVOZ","unitStatID":"ST_VUZ","family":"VUZUVOZ","viewID":"VUZUVOZ_CLASSIC"},
                    {"id":"HILL","unitStatID":"ST_HERO","family":"HILL","viewID":"HILL_CLASSIC"},
                    {"id":"CARTER","unitStatID":"ST_HERO","family":"CARTER","viewID":"CARTER_CLASSIC"},
                    {"id":"RIR_UDE","unitStatID":"ST_HERO","family":"RIR_UDE","viewID":"RIR_UDE_CLASSIC"},
                    {"id":"ZIRAZ","unitStatID":"ST_HERO","family":"ZIRAZ","viewID":"ZIRAZ_CLASSIC"},
                    {"id":"SMIRE","unitStatID":"ST_HERO","family":"SMIRE","viewID":"SMIRE_SUMMER"},
                    {"id":"SMIRE_MON","unitStatID":"ST_SMIRE_MON","family":"SMIRE","viewID":"SMIRE_CLASSIC",
                     "prefabPath":"Units/MONANIM/SMIRE"})"},
        {"UnitSkillSelect", R"({"id":"SEL_NONE","selectType":"NONE"})"},
        {"UnitFamily",
         R"({"id":"VUZUVOZ"},{"id":"HILL"},{"id":"CARTER"},{"id":"RIR_UDE"},{"id":"ZIRAZ"},{"id":"SMIRE"})"},
        {"UnitActionValue",
         R"({"family":"VUZUVOZ","valueB":3,"valueD":4,"valueF":5,"valueH":6,"valueJ":7,"valueK":1.5,"valueM":2.5},
                               {"family":"CARTER","valueB":4,"valueE":3},{"family":"SMIRE","valueA":2})"},
        {"UnitActiveSkill",
         R"({"id":"A_VUZUVOZ","categoryID":"VUZUVOZ_SKILL","skillLv":3,"valueA":2},
            {"id":"A_HILL","categoryID":"HILL_SKILL","valueA":2.5,"valueB":150,"attackActionA":"ACT_SPLASH"},
            {"id":"A_CARTER","categoryID":"CARTER_SKILL","valueA":3.9,"valueB":3,"valueC":90,
             "attackActionA":"ACT_SPLASH","attackActionB":"ACT_PENE"},
            {"id":"A_CARTER_ONE","categoryID":"CARTER_SKILL","valueA":1,"valueB":3,"valueC":90,
             "attackActionA":"ACT_SPLASH","attackActionB":"ACT_PENE"},
            {"id":"A_RIR_UDE","categoryID":"RIR_UDE_SKILL","valueA":3,"valueB":6,"attackActionA":"ACT_SPLASH",
             "attackActionB":"ACT_PENE","attackActionC":"ACT_PICK2","attackActionD":"ACT_SELF_FIRST"},
            {"id":"A_ZIRAZ","categoryID":"ZIRAZ_SKILL","valueA":220,"attackActionA":"ACT_SPLASH"},
            {"id":"A_SMIRE","categoryID":"SMIRE_SKILL","valueA":180,"attackActionA":"ACT_SPLASH"})"},
    };
    return rows;
}

// The family is text in the rows but a separate flag on the entity, so each family needs its own
// line here. A name that matches none sets no flag and raises no error.
void SetFamily(BattleEntity& e, const std::string& family) {
    if (family == "VUZUVOZ") e.isBattleUnitFamilyVUZUVOZ(true);
    if (family == "HILL") e.isBattleUnitFamilyHILL(true);
    if (family == "CARTER") e.isBattleUnitFamilyCARTER(true);
    if (family == "RIR_UDE") e.isBattleUnitFamilyRIR_UDE(true);
    if (family == "ZIRAZ") e.isBattleUnitFamilyZIRAZ(true);
    if (family == "SMIRE") e.isBattleUnitFamilySMIRE(true);
}

}  // namespace

// Units are given the bare pointer from this shared_ptr. The static copy keeps the timing alive
// until the program ends, so no unit can outlive it.
std::shared_ptr<const Views::SpineInfo> FieldKitSpineInfo() {
    static const auto info = [] {
        auto s = std::make_shared<Views::SpineInfo>();
        using EventT = Views::SpineInfo::EventT;
        s->CustomFrames = {{"attack1_end", EventT::attack, 6},  {"SE_NormalAtkThrow", EventT::attack, 3},
                           {"skill_stun", EventT::attack, 18},  {"skill_fire", EventT::attack, 27},
                           {"skill_hit", EventT::attack, 21},   {"recovery", EventT::attack, 30}};
        s->SkillEventFrames = {12, 0, 0, 0, 0, 0};
        return std::shared_ptr<const Views::SpineInfo>(s);
    }();
    return info;
}

FieldHeroKitFixture::FieldHeroKitFixture() : StepFixture(KitRows()) {
    battle.CreateEntity();  // unit ids start at 1
    // VUZUVOZ's faction is read from her stat row when the game data is customised on loading.
    auto* vuzuvoz = const_cast<GameData::JsonObject::UnitStat*>(gameData->Get<GameData::JsonObject::UnitStat>("ST_VUZ"));
    // Customize works on the loaded row itself, which is why the const is cast away. Running it in
    // the constructor puts it ahead of every hero a test makes.
    vuzuvoz->Customize(*gameData);
    placement = std::make_shared<Battle::Kits::HeadlessSkillPlacementViews>();
}

// Every call assembles a new context. The viewConstants pointer is copied into the view data at
// that moment, so a later change to the member does not reach a context already built. The
// placement object is shared, so a test sees the placements of both contexts in one place.
Battle::Systems::StepContext FieldHeroKitFixture::KitEnv() {
    Battle::Assembly::Env a = StepAssemblyEnv();
    auto views = std::make_shared<FakeKitViewData>();
    views->constants = viewConstants;
    a.kitViews = std::move(views);
    a.skillPlacement = placement;
    return Assemble(std::move(a)).StepContext();
}

Battle::Systems::StepContext& FieldHeroKitFixture::Env() {
    // The service is handed over before KitEnv assembles the context, and only on the first call.
    // The reference returned below stays valid for the fixture's life, since env_ is not replaced
    // once it is set.
    if (!logicSet_) {
        battle.SetBattleLogicService(&Service());
        logicSet_ = true;
    }
    if (!env_) env_ = std::make_unique<Battle::Systems::StepContext>(KitEnv());
    return *env_;
}

// The tree is activated once, before its first step. A test that needs it active before its shots
// exist calls this up front and ignores the result.
Battle::Systems::BattleSystems& FieldHeroKitFixture::KitTree() {
    if (!kitTree_) {
        kitTree_ = std::make_unique<Battle::Systems::BattleSystems>(KitEnv());
        kitTree_->Activate();
    }
    return *kitTree_;
}

void FieldHeroKitFixture::KitSteps(int n) {
    auto& tree = KitTree();
    for (int i = 0; i < n; ++i) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the remaining
        // steps are skipped but the test body goes on.
        ASSERT_TRUE(tree.Step());
        // The battle manager (not stepped here) takes the skills' pause requests up.
        for (BattleManagerEntity* p : manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).GetEntities()) {
            p->Destroy();
        }
    }
}

// The unit's row must exist, since its family is read without a null check. For "RIR_UDE" the
// result is skill id "A_RIR_UDE" and projectile "RIR_UDE_SHOT". The skill comes from the family
// and the projectile from the unit id, so SMIRE_MON gets "A_SMIRE" but "SMIRE_MON_SHOT".
BattleEntity* FieldHeroKitFixture::MakeHero(const char* gdUnit, TeamType team, float x, float y) {
    BattleEntity* u = MakeStepUnit({.team = team, .x = x, .gdUnit = gdUnit});
    // MakeStepUnit was given x alone, so the full position with y is written here.
    u->ReplacePosition(Battle::Vector2{x, y});
    if (team == TeamType::Enemy) u->ReplaceBattleFaceDir(GameEnums::DirX::Left);
    const auto* gd = GD(gdUnit);
    SetFamily(*u, gd->family);
    u->AddBattleActiveSkillCurrentID("A_" + gd->family);
    u->AddBattleUnitPropertySpineInfo(FieldKitSpineInfo().get());
    u->AddBattleUnitAggroEid(-1);
    u->AddSpeed(0.0f);
    auto art = std::make_unique<Views::UnitArtInfo>();
    art->Projectile = std::string(gdUnit) + "_SHOT";
    u->AddBattleUnitArtInfo(art.get());
    // The unit holds only the bare pointer, and arts_ owns the object. Moving the unique_ptr, or
    // growing the vector, does not move the art itself, so the pointer stays good.
    arts_.push_back(std::move(art));
    return u;
}

BattleEntity* FieldHeroKitFixture::MakeFighter(const char* gdUnit, TeamType team, float x, BattleEntity* target) {
    BattleEntity* e = MakeHero(gdUnit, team, x);
    e->AddBattleTimerUnitSkillDelay(0.0f);
    e->AddBattleTimerUnitAtkDelay(0.0f);
    e->AddBattleActiveSkillCooltime(10.0f);
    e->ReplaceBattleFinalStatCooltime(10.0f);
    e->ReplaceBattleFinalStatAtkRange(3.0f);
    e->AddBattleUnitPropertyPreAtkDelay(0.3f);
    e->AddBattleUnitPropertySkillDelay(1.0f);
    e->AddBattleUnitPropertyPreSkillDelay(0.5f, 0.8f);
    const auto* ai = gameData->Get<GameData::JsonObject::UnitAI>("AI_TIME");
    e->AddBattleUnitGDAI(ai, ai);
    // One AI row fills both slots and the selected one, so switching between them changes nothing.
    e->AddBattleUnitSelectedGDAI(ai);
    e->isBattleUnitCombatStateAttack(true);
    // Without a target the unit keeps the aggro id -1 from MakeHero and stays unlocked, which
    // leaves the choice of a target to the systems.
    if (target != nullptr) {
        e->isBattleUnitAggroLocked(true);
        e->ReplaceBattleUnitAggroEid(target->id().Value);
    }
    return e;
}

// The skill id is read from the owner now, so a test that wants another skill must change it
// before this call. Nothing is cast until a kit or the tree runs.
BattleEntity* FieldHeroKitFixture::FireTrigger(BattleEntity& owner, const BattleEntity& target) {
    BattleEntity* t = battle.CreateEntity();
    t->AddBattleActiveSkillTriggered(owner.id().Value, owner.battleActiveSkillCurrentID().Value, false);
    t->AddBattleOwnerUnitEID(owner.id().Value);
    t->AddBattleTargetInfo(target.id().Value, target.position().Value);
    t->AddBattleTimerPreSkillDelay(0.0f);
    return t;
}

std::vector<BattleEntity*> FieldHeroKitFixture::AttacksOf(const BattleEntity& unit) const {
    std::vector<BattleEntity*> out;
    for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleAttackerInfo(battle, unit.id().Value)) {
        // Triggers, wards and auras can carry the same attacker id, so they are left out to keep
        // the count to real attacks.
        if (!e->hasBattleActiveSkillTriggered() && !e->isBattleDestroyed() && !e->hasBattleWard() &&
            !e->hasBattleActiveSkillAura()) {
            out.push_back(e);
        }
    }
    return out;
}

// Unlike AttacksOf this keeps entities already marked destroyed, so callers that care must check
// the mark.
std::vector<BattleEntity*> FieldHeroKitFixture::All(const Ecs::Matcher& matcher) {
    return battle.GetGroup(matcher).GetEntities();
}

}  // namespace BattleTest
