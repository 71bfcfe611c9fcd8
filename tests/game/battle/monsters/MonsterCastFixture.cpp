/*
 * Builds a battle in which monsters can cast skills, over game data generated from one table of
 * kinds. A kind's name serves as unit id and family and, with a prefix or suffix, as stat, skill
 * and view id, so MakeMob needs no more than that name. Step builds the shared environment on
 * first use, and Member activates a skill system that was built from it. Fire then makes a trigger
 * whose wind-up is over, the caller executes the member, AttacksOf reads what it made, and Spend
 * clears used triggers before the same owner fires again.
 */
#include "MonsterCastFixture.h"

#include <map>
#include <stdexcept>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"

namespace BattleTest {
namespace {

// kind, the stat row's own fields, the skill row's fields.
struct Kind {
    const char* name;
    // Empty takes the default rates of Rows(); otherwise it replaces them, so it has to hold both
    // ad_rate and ap_rate.
    const char* stat;
    // Bare JSON fields without braces or a leading comma, and not empty, because Rows() writes a
    // comma before them.
    const char* skill;
};
constexpr Kind kKinds[] = {
    {"KING_SKULL", "", R"("valueA":3,"valueB":150,"valueC":220,"valueD":1.5,"attackActionA":"ACT_A","attackActionB":"ACT_B")"},
    {"KING_SKULL_2_EVOL", "", R"("valueA":120,"valueB":2,"valueC":90,"attackActionA":"ACT_A","attackActionB":"ACT_B")"},
    {"KING_SLIME", "", R"("valueA":80,"valueB":1.5,"valueC":2.5,"valueD":12,"attackActionA":"ACT_A")"},
    {"GIANT_4", R"("ad_rate":1.5,"ap_rate":0)", R"("valueA":10,"strValueA":"SET_MIXED","strValueB":"SET_SELF","strValueC":"SET_SELF")"},
    {"HADES_1", "", R"("valueA":350,"attackActionA":"ACT_A")"},
    {"CLAY_DOLL_4_EVOL", "", R"("valueA":7,"valueB":160)"},
    {"MONSTER_HEAL", R"("ad_rate":1,"ap_rate":0.5)", R"("valueA":50)"},
    {"MONSTER_HEAL_MULTI", R"("ad_rate":1,"ap_rate":0.5)", R"("valueA":2.9,"valueB":40)"},
    {"ORC_11", "", R"("valueA":130,"attackActionA":"ACT_A")"},
    {"ORC_12", "", R"("valueA":130,"attackActionA":"ACT_A")"},
    {"SKELETON_12", "", R"("valueA":110,"valueB":30,"attackActionA":"ACT_A")"},
    {"NM_HARRY", "", R"("valueA":140,"attackActionA":"ACT_A")"},
    {"WILL_O_WISP_7", "", R"("valueA":90,"attackActionA":"ACT_A")"},
    {"BOOK_003", "", R"("valueA":90,"attackActionA":"ACT_A")"},
    {"GOBLIN_14", "", R"("valueA":2,"valueB":125,"attackActionA":"ACT_A")"},
    {"NM_FLAVIA", "", R"("valueA":2.5,"valueB":175,"attackActionA":"ACT_A")"},
    {"SLIME_12", "", R"("valueA":250,"attackActionA":"ACT_A")"},
    {"ZOMBIE_11", "", R"("valueA":3,"attackActionA":"ACT_A")"},
    {"GOBLIN_16", "", R"("valueA":3,"attackActionA":"ACT_A")"},
    {"NM_RAFFY", "", R"("valueA":60,"valueB":1,"valueC":2.5,"attackActionA":"ACT_A")"},
    {"SLIME_13", "", R"("valueA":60,"valueB":1,"valueC":2,"attackActionA":"ACT_A")"},
    {"NM_LUKE", "", R"("valueA":1.2,"valueB":270,"valueC":0.4)"},
    {"NM_JORGE", "", R"("valueA":90,"attackActionA":"ACT_A")"},
    {"NM_ALIETTE", "", R"("valueA":200,"attackActionA":"ACT_A")"},
    {"NM_ANDREW", "", R"("valueA":4,"valueB":150,"attackActionA":"ACT_A")"},
    {"GOLEM_3_EVOL", "", R"("valueA":2,"valueB":140,"valueC":3,"attackActionA":"ACT_A","attackActionB":"ACT_B")"},
    {"DICE_2", "", R"("valueA":2)"},
    {"GOBLIN_15", "", R"("valueA":2)"},
    {"GOLEM_10", "", R"("valueA":120,"attackActionA":"ACT_A")"},
    {"NM_CHIARA", "", R"("valueA":4,"valueB":150,"attackActionA":"ACT_A")"},
    {"BIG_BIRD", "", R"("valueA":120,"valueB":2,"valueC":1.5,"valueD":0.6)"},
};

// Returns the rows by table name, each value a comma-separated run of JSON objects without
// enclosing brackets. ORC_11, for example, becomes unit ORC_11 with stat row ST_ORC_11, view
// ORC_11_V, skill ORC_11_1 and category ORC_11_SKILL.
std::map<std::string, std::string> Rows() {
    std::string stats, units, families, skills;
    for (const Kind& k : kKinds) {
        const std::string n = k.name;
        // Comma operators, not semicolons, keep the four appends under the one if. The four texts
        // grow together, so testing stats is enough for the rest.
        if (!stats.empty()) stats += ",", units += ",", families += ",", skills += ",";
        stats += R"({"id":"ST_)" + n + R"(","specialty":"FLEX","region":"BAZ","monType":"M_NORMAL","activeSkillID":")" + n +
                 R"(_1","skillSelectTypeID":"SEL_NONE","aiTypeID":"AI_TIME","aiSkillTypeID":"AI_TIME","atkDelay":1,"normal_atkRate":1,"moveType":"NORMAL",)" +
                 (k.stat[0] != '\0' ? std::string(k.stat) : std::string(R"("ad_rate":1,"ap_rate":0)")) + "}";
        units += R"({"id":")" + n + R"(","unitStatID":"ST_)" + n + R"(","family":")" + n + R"(","viewID":")" + n +
                 R"(_V","prefabPath":"Units/MONANIM/)" + n + R"("})";
        families += R"({"id":")" + n + R"("})";
        skills += R"({"id":")" + n + R"(_1","categoryID":")" + n + R"(_SKILL",)" + k.skill + "}";
    }
    return {{"UnitStat", stats},
            {"Unit", units},
            {"UnitFamily", families},
            {"UnitActiveSkill", skills},
            {"UnitSkillSelect", R"({"id":"SEL_NONE","selectType":"NONE"})"}};
}

}  // namespace

MonsterCastFixture::MonsterCastFixture() : StepFixture(Rows()) {
    battle.CreateEntity();  // unit ids start at 1
    battle.SetBattleLogicService(&Service());
    // Buff requests are kept in call order for the tests to read; the lambda holds this, so the
    // hook must not run after the fixture is gone.
    Service().hooks().createBuffInst = [this](const Battle::BuffInstArgs& args) { buffs.push_back(args); };
    manager.SetBtlMgrWave(0, 0, nullptr);
}

Battle::Systems::StepContext& MonsterCastFixture::Step() {
    if (!step_) {
        Battle::Assembly::Env a = StepAssemblyEnv("TestBattle");
        auto views = std::make_shared<FakeKitViewData>();
        views->constants = viewConstants;
        a.kitViews = std::move(views);
        step_ = std::make_unique<Battle::Systems::StepContext>(Assemble(std::move(a)).StepContext());
    }
    return *step_;
}

BattleEntity* MonsterCastFixture::MakeMob(const char* kind, TeamType team, float x) {
    BattleEntity* e = MakeUnit({.team = team, .x = x, .gdUnit = kind});
    if (team == TeamType::Enemy) e->ReplaceBattleFaceDir(GameEnums::DirX::Left);
    // Has to match the skill row id that Rows() writes: kind ORC_11 casts ORC_11_1.
    e->AddBattleActiveSkillCurrentID(std::string(kind) + "_1");
    e->ReplaceBattleFinalStatAtkRange(2.0f);
    e->ReplaceBattleFinalStatAD(100.0f);
    e->AddBattleUnitPropertyPreSkillDelay(0.5f, 0.8f);
    return e;
}

// The component gets a raw pointer, so timings_ owns the info until the fixture ends. A second
// call for the same unit leaves the earlier info alive as well.
void MonsterCastFixture::SetTiming(BattleEntity& unit, std::vector<std::pair<std::string, int>> events,
                                   std::array<std::int32_t, 6> skillFrames) {
    auto info = std::make_shared<Views::SpineInfo>();
    for (auto& [name, frame] : events) info->CustomFrames.push_back({name, Views::SpineInfo::EventT::attack, frame});
    info->SkillEventFrames = skillFrames;
    unit.ReplaceBattleUnitPropertySpineInfo(info.get());
    timings_.push_back(std::move(info));
}

// Clears no pause proxies, unlike MonsterFixture::Trigger, and zeroes the wind-up so that the
// trigger is due at once.
BattleEntity* MonsterCastFixture::Fire(BattleEntity& owner, const BattleEntity& target, bool second) {
    BattleEntity* t = Service().CreateActiveSkillTriggeredEntity(owner, target, second);
    t->ReplaceBattleTimerPreSkillDelay(0.0f);
    return t;
}

void MonsterCastFixture::Spend() {
    // All returns a copy of the list, so destroying entities inside the loop does not disturb it.
    // Triggers still waiting are left alone.
    for (BattleEntity* t : All(BattleMatcher::BattleActiveSkillTriggered())) {
        if (t->isBattleDestroyed()) t->Destroy();
    }
}

// Hands ownership from the ISystem pointer to the IReactiveSystem pointer. The check stands before
// release(), so the argument still frees the system when the throw happens; a null argument also
// throws, since dynamic_cast of null gives null.
std::unique_ptr<Ecs::IReactiveSystem> MonsterCastFixture::Member(std::unique_ptr<Ecs::ISystem> system) {
    auto* reactive = dynamic_cast<Ecs::IReactiveSystem*>(system.get());
    if (reactive == nullptr) throw std::logic_error("a skill member is a reactive system");
    system.release();
    reactive->Activate();
    return std::unique_ptr<Ecs::IReactiveSystem>(reactive);
}

std::vector<BattleEntity*> MonsterCastFixture::AttacksOf(const BattleEntity& unit) const {
    std::vector<BattleEntity*> out;
    for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleAttackerInfo(battle, unit.id().Value)) {
        // Triggers carry attacker info too, so they have to be sorted out here, as do attacks
        // already marked destroyed.
        if (!e->hasBattleActiveSkillTriggered() && !e->isBattleDestroyed()) out.push_back(e);
    }
    return out;
}

std::vector<BattleEntity*> MonsterCastFixture::All(const Ecs::Matcher& matcher) {
    return battle.GetGroup(matcher).GetEntities();
}

}  // namespace BattleTest
