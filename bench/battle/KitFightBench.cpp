// One fixed step of a fight of ten heroes against ten monsters, each with its own skill: the
// hero kits and the monster skills of the step tree run on game data of the benchmark's own
// (the kits' and skills' rows, attack actions with crowd control, AI and effect rows), the units
// carry what their views give them when bound headless (body timing with the events the kits
// read, art with a projectile, the attack wind-ups), the skin-effect ids answer from a table and
// skill placement is the headless one. Units walk into melee and fight for as long as the
// benchmark runs: they are healed up before they can fall, so the step stays in steady state
// (every kit and skill keeps casting on its cool time). Time and heap allocations per step.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "ecs/AllocationCounter.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/GameDataSO.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/contexts/world/WorldCleanupSystems.h"
#include "game/battle/Assembly.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/KitViewData.h"
#include "game/battle/kits/SkillPlacementViews.h"
#include "game/battle/systems/BattleSystems.h"
#include "game/battle/trace/BattleTrace.h"
#include "game/root/Contexts.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/viewdata/SpineInfo.h"
#include "game/viewdata/UnitArtInfo.h"
#include "game/views/field/BattleSkillDirector.h"

namespace {

using GameEnums::TeamType;

constexpr float kStep = 0.02f;

struct Kind {
    const char* id;
    const char* skill;  // the skill row's own fields
};
// Ten heroes with a kit each and ten monsters with a skill each.
constexpr Kind kHeroes[] = {
    {"VUZUVOZ", R"("skillLv":3,"valueA":2)"},
    {"HILL", R"("valueA":2.5,"valueB":150,"attackActionA":"ACT_SPLASH")"},
    {"CARTER", R"("valueA":3.9,"valueB":3,"valueC":90,"attackActionA":"ACT_SPLASH","attackActionB":"ACT_PENE")"},
    {"RIR_UDE", R"("valueA":3,"valueB":6,"attackActionA":"ACT_SPLASH","attackActionB":"ACT_PENE","attackActionC":"ACT_PICK2","attackActionD":"ACT_SELF_FIRST")"},
    {"ZIRAZ", R"("valueA":220,"attackActionA":"ACT_SPLASH")"},
    {"SMIRE", R"("valueA":180,"attackActionA":"ACT_SPLASH")"},
    {"CLING", R"("valueA":150,"valueB":250,"attackActionA":"ACT_SPLASH")"},
    {"OJ", R"("valueA":120,"valueB":2,"valueC":30,"attackActionA":"ACT_SPLASH")"},
    {"ZURE", R"("valueA":4,"valueB":2,"attackActionA":"ACT_PICK2")"},
    {"KATE", ""},
};
constexpr Kind kMonsters[] = {
    {"KING_SKULL", R"("valueA":3,"valueB":150,"valueC":220,"valueD":1.5,"attackActionA":"ACT_SPLASH","attackActionB":"ACT_PENE")"},
    {"KING_SLIME", R"("valueA":80,"valueB":1.5,"valueC":2.5,"valueD":12,"attackActionA":"ACT_SPLASH")"},
    {"ORC_11", R"("valueA":130,"attackActionA":"ACT_SPLASH")"},
    {"SKELETON_12", R"("valueA":110,"valueB":30,"attackActionA":"ACT_SINGLE")"},
    {"GOBLIN_14", R"("valueA":2,"valueB":125,"attackActionA":"ACT_SINGLE")"},
    {"SLIME_12", R"("valueA":250,"attackActionA":"ACT_SPLASH")"},
    {"HADES_1", R"("valueA":350,"attackActionA":"ACT_SINGLE")"},
    {"HUMAN_L_014", R"("valueA":150,"attackActionA":"ACT_SINGLE")"},
    {"WILL_O_WISP_7", R"("valueA":90,"attackActionA":"ACT_SINGLE")"},
    {"NM_HARRY", R"("valueA":140,"attackActionA":"ACT_SINGLE")"},
};

constexpr const char* kActions = R"([
  {"id":"ACT_SINGLE","type":"SINGLE"},
  {"id":"ACT_PICK2","type":"SINGLE","ccIDs":["CC_STUN","CC_SILENCE","CC_FEAR"],"pushID":"PUSH_BACK","protectorID":"PROT_2","randomSelect":2},
  {"id":"ACT_SELF_FIRST","type":"SINGLE","aeIDs":["AE_SELF"],"ccIDs":["CC_RANGE"]},
  {"id":"ACT_SPLASH","type":"SPLASH","splashRadius":2,"splashRangeType":"TARGET_CENTER"},
  {"id":"ACT_PENE","type":"PENETRATION","peneSpeed":8,"peneDist":3}])";
constexpr const char* kAttackCCs = R"([
  {"id":"CC_STUN","aaTargetType":"FOLLOW_ATK","ccType":"STUN","chance":100,"duration":1,"effectRangeType":"TARGET_ONLY","effectTarget":"ENEMY"},
  {"id":"CC_SILENCE","aaTargetType":"FOLLOW_ATK","ccType":"SILENCE","chance":100,"duration":1,"effectRangeType":"TARGET_ONLY","effectTarget":"ENEMY"},
  {"id":"CC_FEAR","aaTargetType":"FOLLOW_ATK","ccType":"FEAR","chance":100,"duration":1,"effectRangeType":"TARGET_ONLY","effectTarget":"ENEMY"},
  {"id":"CC_RANGE","aaTargetType":"RANGE","ccType":"STUN","chance":100,"duration":1,"effectRangeType":"SELF_CENTER","effectRadius":5,"effectTarget":"ENEMY"}])";
// The buff of every skill effect set, VUZUVOZ's dish auras among them.
std::string EffectRows() {
    std::string rows;
    for (const char* set : {"SET_SELF", "A_VUZUVOZ_TYPE_B_1_3", "A_VUZUVOZ_TYPE_B_2_3", "A_VUZUVOZ_TYPE_B_3_3", "A_VUZUVOZ_TYPE_B_4_3",
                            "A_VUZUVOZ_TYPE_B_5_3", "A_VUZUVOZ_TYPE_B_6"}) {
        if (!rows.empty()) rows += ",";
        rows += std::string(R"({"id":"EFF_)") + set + R"(","effectSetID":")" + set +
                R"(","type":"BUFF","isGoodEffect":true,"target":"ALLY","stat":"AD","applyType":"RATE","duration":5,"value":10})";
    }
    return rows;
}
constexpr const char* kAIs = R"([
  {"id":"AI_TIME","searchType":"TIME","searchValue":1,"firstTargetType":"NONE","secondTargetType":"NEAREST"},
  {"id":"AI_HIT","searchType":"HIT","searchValue":3.7,"firstTargetType":"NONE","secondTargetType":"NEAREST"}])";

std::string Table(const std::string& rows) { return R"({"table":"t","rows":[)" + rows + "]}"; }

std::unique_ptr<GameData::JsonObject::GameDataSO> FightData() {
    std::string stats, units, families, skills;
    auto add = [&](const Kind& k, bool hero) {
        const std::string n = k.id;
        if (!stats.empty()) stats += ",", units += ",", families += ",", skills += ",";
        stats += R"({"id":"ST_)" + n + R"(","specialty":")" + (hero ? "TNK" : "FLEX") + (n == "VUZUVOZ" ? R"(","faction":"TYPE_B)" : "") + R"(","region":")" +
                 (hero ? "ROYAL" : "BAZ") + R"(","monType":")" + (hero ? "NONE" : "M_NORMAL") + R"(","activeSkillID":")" + n +
                 R"(_1","skillSelectTypeID":"SEL_NONE","aiTypeID":"AI_HIT","aiSkillTypeID":"AI_TIME","ad_rate":1,"ap_rate":0,)"
                 R"("atkDelay":1.5,"normal_atkRate":1,"moveType":"NORMAL"})";
        units += R"({"id":")" + n + R"(","unitStatID":"ST_)" + n + R"(","family":")" + n + R"(","viewID":")" + n + R"(_V")" +
                 (hero ? std::string() : R"(,"prefabPath":"Units/MONANIM/)" + n + R"(")") + "}";
        families += R"({"id":")" + n + R"("})";
        skills += R"({"id":")" + n + R"(_1","categoryID":")" + n + R"(_SKILL")" + (k.skill[0] != '\0' ? "," : "") + k.skill + "}";
    };
    for (const Kind& k : kHeroes) add(k, true);
    for (const Kind& k : kMonsters) add(k, false);

    GameData::FileBundle bundle;
    bundle.files.push_back({"UnitStat", Table(stats)});
    bundle.files.push_back({"UnitFamily", Table(families)});
    bundle.files.push_back({"Unit", Table(units)});
    bundle.files.push_back({"UnitActiveSkill", Table(skills)});
    bundle.files.push_back({"UnitActionValue", Table(R"({"family":"VUZUVOZ","valueB":3,"valueD":4,"valueF":5,"valueH":6,"valueJ":7,"valueK":1.5,"valueM":2.5},
        {"family":"CARTER","valueB":4},{"family":"SMIRE","valueA":2},{"family":"OJ","valueA":30,"valueB":50},
        {"family":"ZURE","valueA":3,"valueB":3})")});
    bundle.files.push_back({"UnitSkillSelect", Table(R"({"id":"SEL_NONE","selectType":"NONE"})")});
    bundle.files.push_back({"UnitAI", std::string(R"({"table":"t","rows":)") + kAIs + "}"});
    bundle.files.push_back({"AttackAction", std::string(R"({"table":"t","rows":)") + kActions + "}"});
    bundle.files.push_back({"AttackCC", std::string(R"({"table":"t","rows":)") + kAttackCCs + "}"});
    bundle.files.push_back({"AttackPush", Table(R"({"id":"PUSH_BACK","aaTargetType":"FOLLOW_ATK","chance":100,"distance":1,"pushType":"NONE"})")});
    bundle.files.push_back({"AttackProtector", Table(R"({"id":"PROT_2","aaTargetType":"FOLLOW_ATK","count":2,"duration":3})")});
    bundle.files.push_back({"AttackAE", Table(R"({"id":"AE_SELF","aaTargetType":"SELF","activeEffectSetID":"SET_SELF","effectRangeType":"SELF_CENTER"})")});
    bundle.files.push_back({"UnitActiveSkillEffect", Table(EffectRows())});
    for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock", "VipLevel",
                             "ValuPerNumber", "SkillLevelMeta", "EmbassyRegionSkillLevel", "EmbassyRegionSkillEffect",
                             "EmbassyRegionSkillBonusEffect", "MonsterGearStat"}) {
        bundle.files.push_back({name, Table("")});
    }
    auto data = GameData::BuildGameData(bundle, GameData::TextData{});
    data->SetupTableCache();
    for (const auto* unit : data->GetList<GameData::JsonObject::Unit>()) {
        unit->ResolveLinks(*data);
        // The delays a unit copies from its stat row when the game data is customised.
        auto* mutableUnit = const_cast<GameData::JsonObject::Unit*>(unit);
        const auto* stat = data->Get<GameData::JsonObject::UnitStat>(unit->unitStatID);
        mutableUnit->atkDelay_s = stat->atkDelay;
        mutableUnit->skillDelay_s = stat->skillDelay;
    }
    // VUZUVOZ's faction is read from her stat row when the game data is customised.
    const_cast<GameData::JsonObject::UnitStat*>(data->Get<GameData::JsonObject::UnitStat>("ST_VUZUVOZ"))->Customize(*data);
    return data;
}

// The family flags of the kinds that have one.
void SetFamily(BattleEntity& e, const std::string& family) {
    using Flag = void (BattleEntity::*)(bool);
    static const std::map<std::string, Flag> flags = {
        {"VUZUVOZ", &BattleEntity::isBattleUnitFamilyVUZUVOZ}, {"HILL", &BattleEntity::isBattleUnitFamilyHILL},
        {"CARTER", &BattleEntity::isBattleUnitFamilyCARTER},   {"RIR_UDE", &BattleEntity::isBattleUnitFamilyRIR_UDE},
        {"ZIRAZ", &BattleEntity::isBattleUnitFamilyZIRAZ},     {"SMIRE", &BattleEntity::isBattleUnitFamilySMIRE},
        {"CLING", &BattleEntity::isBattleUnitFamilyCLING},     {"OJ", &BattleEntity::isBattleUnitFamilyOJ},
        {"ZURE", &BattleEntity::isBattleUnitFamilyZURE},       {"KATE", &BattleEntity::isBattleUnitFamilyKATE},
        {"KING_SKULL", &BattleEntity::isBattleUnitFamilyKING_SKULL},
    };
    const auto it = flags.find(family);
    if (it != flags.end()) (e.*(it->second))(true);
}

// The body timing every unit carries: the events the kits and skills read by name.
std::shared_ptr<const Views::SpineInfo> FightTiming() {
    auto s = std::make_shared<Views::SpineInfo>();
    using EventT = Views::SpineInfo::EventT;
    s->CustomFrames = {{"attack1_end", EventT::attack, 6}, {"SE_NormalAtkThrow", EventT::attack, 3},
                       {"skill_stun", EventT::attack, 18}, {"skill_fire", EventT::attack, 27},
                       {"skill_hit", EventT::attack, 21},  {"recovery", EventT::attack, 30},
                       {"skill_1", EventT::attack, 10},    {"skill_atk_2", EventT::attack, 20},
                       {"meteor_start", EventT::attack, 15}, {"atk_interval", EventT::attack, 4},
                       {"skill_2_atk", EventT::attack, 14}, {"skill_3_atk_delay", EventT::attack, 9},
                       {"skill_3_teleport_delay", EventT::attack, 6}, {"first_atk_post_delay", EventT::attack, 8},
                       {"second_atk_pre_delay", EventT::attack, 8}, {"pene_atk_duration", EventT::attack, 12}};
    s->SkillEventFrames = {12, 0, 0, 0, 0, 0};
    return s;
}

// The skin-effect ids of the view data: "family/view/key" for every key.
class TableKitViews final : public Battle::Kits::IKitViewData {
public:
    std::optional<std::string> SkinEffectID(const std::string& family, const std::string& viewID,
                                            const std::string& key) const override {
        return family + "/" + viewID + "/" + key;
    }
};

// What the bound unit views do with the body-effect requests of the logic: the view of the
// owner takes the request (it shows the effect on its body) and the request is destroyed.
class BodyEffectViews final : public IBattleViewAnyUnitBodyEffectListener {
public:
    void OnBattleViewAnyUnitBodyEffect(BattleEntity* entity, std::int32_t, const std::string&, const std::string&,
                                       const ZR::EntityView::BattleView::BodyEffectClearType&, float) override {
        if (entity != nullptr) entity->isBattleDestroyed(true);
    }
};

class KitFight {
public:
    // `perSide` units a side: the ten heroes and the ten monsters, each kind again as often as
    // it takes, in rows behind one another.
    explicit KitFight(int perSide = 10) : random_("MainBattle", 17), worldCleanup_(contexts_.world()) {
        ContextsIdExtensions::SubscribeId(contexts_);
        gameData_ = FightData();
        timing_ = FightTiming();
        battle_ = contexts_.battle("MainBattle");
        manager_ = contexts_.battleManager("MainBattle");
        manager_->ReplaceBtlMgrDeltaTime(kStep, kStep);
        manager_->SetBtlMgrWave(0, 0, nullptr);
        constants_ = {{"UNIT_DEF_BASE", 100.0f},   {"UNIT_DMG_REDUCE_MAX", 100.0f}, {"ATK_AMP_MIN", -100.0f},
                      {"ATK_AMP_MAX", 1000.0f},    {"ATK_DELAY_BASE", 1.5f},        {"DOT_EFFECT_INTERVAL", 1.0f},
                      {"AD_DOD_MAX_CAP", 100.0f},  {"AP_DOD_MAX_CAP", 100.0f},      {"CRIR_MAX_CAP", 100.0f},
                      {"CRID_MAX_CAP", 300.0f}};
        auto constant = [this](std::string_view key) {
            const auto it = constants_.find(key);
            return it == constants_.end() ? 0.0f : it->second;
        };
        // The battle as the assembly builds it, with the fight's table of kit views, skills
        // placed at the caster and the shared draws fixed at their lower end.
        Battle::Assembly::Env a;
        a.battle = battle_;
        a.manager = manager_;
        a.world = &contexts_.world();
        a.battleName = "MainBattle";
        a.gameData = gameData_.get();
        a.constant = constant;
        a.random = &random_;
        a.sharedFloat = [](float min, float) { return min; };
        a.sharedInt = [](std::int32_t min, std::int32_t) { return min; };
        a.kitViews = std::make_shared<TableKitViews>();
        a.skillPlacement = std::make_shared<Battle::Kits::HeadlessSkillPlacementViews>();
        a.onBattleFault = [this](const std::string& message) { fault_ = message; };
        assembly_ = std::make_unique<Battle::Assembly>(std::move(a));
        battle_->CreateEntity();  // unit ids start at 1
        // The field's views: the skill director takes the effect requests, the unit views the
        // body effects.
        director_ = std::make_unique<Views::Field::BattleSkillDirector>(Views::Field::BattleSkillDirector::Env{
            nullptr, nullptr, nullptr, [this](const std::string& name) { return name == "MainBattle" ? battle_ : nullptr; }});
        director_->Start();
        battle_->CreateEntity()->AddBattleViewAnyUnitBodyEffectListener(static_cast<IBattleViewAnyUnitBodyEffectListener*>(&bodyEffects_));
        tree_ = assembly_->BattleTree();
        tree_->Activate();
        for (int i = 0; i < perSide; ++i) {
            const float y = 0.3f * static_cast<float>(i % 3);
            units_.push_back(MakeUnit(kHeroes[i % 10].id, TeamType::User, -0.5f * static_cast<float>(i), y));
            units_.push_back(MakeUnit(kMonsters[i % 10].id, TeamType::Enemy, 8.0f + 0.5f * static_cast<float>(i), y));
        }
        numbers_ = &battle_->GetGroup(BattleMatcher::BattleEventDamageNum());
        pauses_ = &manager_->GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill());
    }

    // One step: the battle's rules around the tree's step and the tree's step, the damage numbers are taken by their view, the skills' pause
    // requests are taken up (the battle manager is not stepped here), the World's one-frame
    // records of the step are cleared as the World step does, and the wounded are healed up
    // before they can fall.
    bool Step() {
        assembly_->BeforeStep();
        if (!tree_->Step()) return false;
        assembly_->AfterBattleStep(*tree_);
        worldCleanup_.Cleanup();
        numbers_->GetEntities(scratch_);
        for (BattleEntity* n : scratch_) n->isBattleDestroyed(true);
        pauses_->GetEntities(pauseScratch_);
        for (BattleManagerEntity* p : pauseScratch_) p->Destroy();
        for (BattleEntity* u : units_) {
            if (u->battleCurHP().Value < 50000) u->ReplaceBattleCurHP(100000);
        }
        return true;
    }
    const std::string& fault() const { return fault_; }
    Meta::RandomService& random() { return random_; }
    std::size_t units() const { return units_.size(); }
    BattleContext& battle() { return *battle_; }

    void Dump() {
        std::fprintf(stderr, "entities %zu stopped %d fault '%s'\n", battle_->count(), tree_->stopped(), fault_.c_str());
        for (BattleEntity* u : units_) {
            std::fprintf(stderr, "  %-14s x %6.2f hp %7lld %s%s cool %.2f\n", u->battleGDUnit().GDUnit->id.c_str(),
                         u->position().Value.x, static_cast<long long>(u->battleCurHP().Value),
                         u->isBattleUnitCombatStateAttack() ? "attack" : "", u->isBattleUnitCombatStateMove() ? "move" : "",
                         u->hasBattleActiveSkillCooltime() ? u->battleActiveSkillCooltime().Value : -1.0f);
        }
        std::map<int, int> perComponent;
        for (BattleEntity* e : battle_->GetEntities()) {
            for (int i = 0; i < battle_->totalComponents(); ++i)
                if (e->HasComponent(i)) perComponent[i]++;
        }
        for (auto [i, n] : perComponent)
            if (n > 25) std::fprintf(stderr, "  %s %d\n", battle_->ComponentName(i).c_str(), n);
    }

private:
    BattleEntity* MakeUnit(const char* id, TeamType team, float x, float y) {
        const auto* gd = gameData_->Get<GameData::JsonObject::Unit>(id);
        BattleEntity* e = battle_->CreateEntity();
        e->AddBattleTeam(team);
        e->AddPosition(Battle::Vector2{x, y});
        e->AddBattleFaceDir(team == TeamType::User ? GameEnums::DirX::Right : GameEnums::DirX::Left);
        e->AddBattleUnitPropertyRadius(0.5f);
        e->AddBattleCurHP(100000);
        e->AddBattleGDUnit(gd);
        e->AddBattleUnitShieldEIDs({});
        e->AddBattleUnitShieldTotalMaxHP(0);
        e->AddBattleUnitShieldTotalCurHP(0);
#define ZR_STAT(Name) e->AddBattleBaseStat##Name(0.0f); e->AddBattleFinalStat##Name(0.0f);
        ZR_STAT(AD) ZR_STAT(ADDef) ZR_STAT(ADDod) ZR_STAT(ADRes) ZR_STAT(AP) ZR_STAT(APDef) ZR_STAT(APDod)
        ZR_STAT(APRes) ZR_STAT(CriRate) ZR_STAT(CriDmg) ZR_STAT(MoveSpeed) ZR_STAT(AtkDelay) ZR_STAT(HPRestore)
        ZR_STAT(HealInc) ZR_STAT(Cooltime) ZR_STAT(AtkRange) ZR_STAT(ADHit) ZR_STAT(APHit) ZR_STAT(ADIgnoreDef)
        ZR_STAT(APIgnoreDef) ZR_STAT(ADAmp) ZR_STAT(APAmp) ZR_STAT(ADPene) ZR_STAT(APPene) ZR_STAT(ADDmgReduce)
        ZR_STAT(APDmgReduce) ZR_STAT(CridRes)
#undef ZR_STAT
        e->AddBattleBaseStatHP(100000.0f);
        e->AddBattleFinalStatHP(100000);
        e->isBattleUnit(true);
        e->isBattleUnitStateCombat(true);
        e->isBattleUnitCombatStateMove(true);
        e->AddBattleUnitHPRestore(1000.0f);
        e->AddBattleUnitAtkSpeedRate(1.0f);
        e->AddBattleUnitMoveSpeedRate(1.0f);
        e->AddBattleUnitHealBonusPct(0.0f);
        e->AddSpeed(0.0f);
        SetFamily(*e, gd->family);
        e->AddBattleActiveSkillCurrentID(std::string(id) + "_1");
        e->AddBattleUnitAggroEid(-1);
        const auto* normalAI = gameData_->Get<GameData::JsonObject::UnitAI>("AI_HIT");
        const auto* skillAI = gameData_->Get<GameData::JsonObject::UnitAI>("AI_TIME");
        e->AddBattleUnitGDAI(normalAI, skillAI);
        e->AddBattleUnitSelectedGDAI(normalAI);
        e->AddBattleTimerUnitSkillDelay(0.0f);
        e->AddBattleTimerUnitAtkDelay(0.0f);
        e->AddBattleActiveSkillCooltime(1.0f + 0.2f * static_cast<float>(units_.size() % 10));
        // What the unit view gives when it binds: body timing, art, wind-ups.
        e->AddBattleUnitPropertySpineInfo(timing_.get());
        auto art = std::make_unique<Views::UnitArtInfo>();
        art->attackBehaviorType = Views::UnitArtInfo::AttackBehaviourT::Melee;
        art->Projectile = std::string(id) + "_SHOT";
        e->AddBattleUnitArtInfo(art.get());
        arts_.push_back(std::move(art));
        e->AddBattleUnitPropertyPreAtkDelay(0.3f);
        e->AddBattleUnitPropertySkillDelay(1.0f);
        e->AddBattleUnitPropertyPreSkillDelay(0.5f, 0.8f);
        // Their stats: melee fighters that walk, hit every 1.5 s and cast every 4 s.
        e->ReplaceBattleBaseStatAD(100.0f);
        e->ReplaceBattleFinalStatAD(100.0f);
        e->ReplaceBattleBaseStatMoveSpeed(2.0f);
        e->ReplaceBattleFinalStatMoveSpeed(2.0f);
        e->ReplaceBattleBaseStatAtkRange(2.0f);
        e->ReplaceBattleFinalStatAtkRange(2.0f);
        e->ReplaceBattleBaseStatAtkDelay(1.5f);
        e->ReplaceBattleFinalStatAtkDelay(1.5f);
        e->ReplaceBattleFinalStatCooltime(4.0f);
        e->ReplaceBattleFinalStatCriRate(20.0f);
        e->ReplaceBattleFinalStatCriDmg(150.0f);
        return e;
    }

    Contexts contexts_;
    Meta::RandomService random_;
    ::WorldCleanupSystems worldCleanup_;
    std::unique_ptr<GameData::JsonObject::GameDataSO> gameData_;
    std::shared_ptr<const Views::SpineInfo> timing_;
    std::map<std::string, float, std::less<>> constants_;
    BattleContext* battle_ = nullptr;
    BattleManagerContext* manager_ = nullptr;
    std::unique_ptr<Battle::Assembly> assembly_;
    std::unique_ptr<Battle::Systems::BattleSystems> tree_;
    std::unique_ptr<Views::Field::BattleSkillDirector> director_;
    BodyEffectViews bodyEffects_;
    std::vector<BattleEntity*> units_;
    std::vector<std::unique_ptr<Views::UnitArtInfo>> arts_;
    std::vector<BattleEntity*> scratch_;
    std::vector<BattleManagerEntity*> pauseScratch_;
    Ecs::Group<BattleEntity>* numbers_ = nullptr;
    Ecs::Group<BattleManagerEntity>* pauses_ = nullptr;
    std::string fault_;
};

// A fingerprint of the warm-up, to compare two builds' fights: a hash over the units of every
// step and the battle stream's draws.
class Fingerprint final : public Meta::IRandomObserver {
public:
    void OnDraw(std::string_view, const Meta::RandomDraw& d) override {
        Mix(static_cast<std::uint64_t>(d.kind));
        for (double v : {d.arg0, d.arg1, d.result}) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            Mix(bits);
        }
        ++draws;
    }
    void Mix(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash = (hash ^ ((v >> (8 * i)) & 0xffu)) * 1099511628211u;
        }
    }
    std::uint64_t hash = 14695981039346656037u;
    std::uint64_t draws = 0;
};

// Warms the fight up (40 s of game time: every kit and skill has cast several times and most
// pools and buffers are at their working size), then times its steps with their allocations.
// A step allocates nothing of its own; the allocations counted are the growth of pools and
// buffers when the fight's live entities reach a new height, which happens more and more
// rarely the longer it runs (0.0066 per step over the first 10,000 steps after the warm-up,
// 0.00085 over the first 130,000).
// With KIT_FIGHT_TRACE set it prints the warm-up's fingerprint.
void RunFight(benchmark::State& state, KitFight& fight) {
    Fingerprint print;
    const bool tracing = std::getenv("KIT_FIGHT_TRACE") != nullptr;
    if (tracing) fight.random().Observe("MainBattle", &print);
    for (int i = 0; i < 2000; ++i) {
        if (!fight.Step()) break;
        if (tracing) {
            std::uint32_t units = 0;
            print.Mix(Battle::Trace::HashUnits(fight.battle(), units));
        }
    }
    if (tracing) {
        fight.random().Observe("MainBattle", nullptr);
        std::fprintf(stderr, "kit fight of %zu units: draws %llu hash %016llx\n", fight.units(),
                     static_cast<unsigned long long>(print.draws), static_cast<unsigned long long>(print.hash));
    }
    if (std::getenv("STEP_DEBUG")) fight.Dump();
    if (!fight.fault().empty()) {
        state.SkipWithError(("the fight stopped: " + fight.fault()).c_str());
        return;
    }
    EcsBench::AllocationScope allocations(state);
    for (auto _ : state) {
        if (!fight.Step()) {
            state.SkipWithError(("the fight stopped: " + fight.fault()).c_str());
            break;
        }
    }
    allocations.Report();
    if (std::getenv("STEP_DEBUG")) fight.Dump();
}

void BM_BattleStep_KitsTenPerSide(benchmark::State& state) {
    KitFight fight;
    RunFight(state, fight);
}
BENCHMARK(BM_BattleStep_KitsTenPerSide);

// The same fight with the argument's number of units a side; "unit" is the step's time per unit.
void BM_BattleStep_KitsPerSide(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    KitFight fight(perSide);
    RunFight(state, fight);
    state.counters["unit"] = benchmark::Counter(2.0 * perSide, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_BattleStep_KitsPerSide)->Arg(5)->Arg(10)->Arg(20)->Arg(50);

}  // namespace
