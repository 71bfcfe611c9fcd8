#include "BattleFixture.h"

#include "game/base/gamedata/Bundle.h"
#include "game/root/ContextsIdExtensions.h"

namespace BattleTest {

namespace {

constexpr const char* kUnitStats = R"([
  {"id":"ST_TANK","specialty":"TNK","region":"ROYAL","monType":"NONE","activeSkillID":"A_TANK",
   "ad_rate":1,"ap_rate":0,"atkDelay":2,"normal_atkRate":1},
  {"id":"ST_MAGE","specialty":"SPT","region":"PORT","monType":"NONE","activeSkillID":"A_NULL",
   "ad_rate":0,"ap_rate":1,"atkDelay":1,"normal_atkRate":1},
  {"id":"ST_MONSTER","specialty":"FLEX","region":"BAZ","monType":"M_NORMAL","activeSkillID":"A_NULL",
   "ad_rate":1,"ap_rate":0,"atkDelay":1,"normal_atkRate":1},
  {"id":"ST_BOSS","specialty":"FLEX","region":"BAZ","monType":"M_BOSS","activeSkillID":"A_NULL",
   "ad_rate":1,"ap_rate":0,"atkDelay":1,"normal_atkRate":1}])";
constexpr const char* kUnits = R"([
  {"id":"TANK","unitStatID":"ST_TANK","family":"TANK"},
  {"id":"MAGE","unitStatID":"ST_MAGE","family":"MAGE"},
  {"id":"MONSTER","unitStatID":"ST_MONSTER","family":"MONSTER"},
  {"id":"BOSS","unitStatID":"ST_BOSS","family":"BOSS"}])";
constexpr const char* kFamilies = R"([{"id":"TANK"},{"id":"MAGE"},{"id":"MONSTER"},{"id":"BOSS"}])";
// Attack actions: five follow details with a random pick of two; an action whose first
// detail acts on the attacker itself; a plain splash, a penetration and one of no known type.
constexpr const char* kActions = R"([
  {"id":"ACT_PICK2","type":"SINGLE","ccIDs":["CC_STUN","CC_SILENCE","CC_FEAR"],"pushID":"PUSH_BACK",
   "protectorID":"PROT_2","randomSelect":2},
  {"id":"ACT_SELF_FIRST","type":"SINGLE","aeIDs":["AE_SELF"],"ccIDs":["CC_RANGE"]},
  {"id":"ACT_SPLASH","type":"SPLASH","splashRadius":2,"splashRangeType":"TARGET_CENTER"},
  {"id":"ACT_PENE","type":"PENETRATION","peneSpeed":8,"peneDist":3},
  {"id":"ACT_ODD","type":"BOUNCE"}])";
constexpr const char* kAttackCCs = R"([
  {"id":"CC_STUN","aaTargetType":"FOLLOW_ATK","ccType":"STUN","chance":100,"duration":1,"effectRangeType":"TARGET_ONLY","effectTarget":"ENEMY"},
  {"id":"CC_SILENCE","aaTargetType":"FOLLOW_ATK","ccType":"SILENCE","chance":100,"duration":1,"effectRangeType":"TARGET_ONLY","effectTarget":"ENEMY"},
  {"id":"CC_FEAR","aaTargetType":"FOLLOW_ATK","ccType":"FEAR","chance":100,"duration":1,"effectRangeType":"TARGET_ONLY","effectTarget":"ENEMY"},
  {"id":"CC_RANGE","aaTargetType":"RANGE","ccType":"STUN","chance":100,"duration":1,"effectRangeType":"SELF_CENTER","effectRadius":5,"effectTarget":"ENEMY"}])";
constexpr const char* kAttackPushes = R"([{"id":"PUSH_BACK","aaTargetType":"FOLLOW_ATK","chance":100,"distance":1,"pushType":"NONE"}])";
constexpr const char* kAttackProtectors = R"([{"id":"PROT_2","aaTargetType":"FOLLOW_ATK","count":2,"duration":3}])";
constexpr const char* kAttackAEs = R"([{"id":"AE_SELF","aaTargetType":"SELF","activeEffectSetID":"SET_SELF","effectRangeType":"SELF_CENTER"}])";
constexpr const char* kEffects = R"([{"id":"EFF_SELF","effectSetID":"SET_SELF","type":"BUFF","isGoodEffect":true,"target":"ALLY",
   "stat":"AD","applyType":"RATE","duration":5,"value":10}])";

}  // namespace

BattleFixture::BattleFixture() : battle(*contexts.battle("TestBattle")), manager(*contexts.battleManager("TestBattle")) {
    ContextsIdExtensions::SubscribeId(contexts);
    GameData::FileBundle bundle;
    auto table = [](const char* rows) { return std::string(R"({"table":"t","rows":)") + rows + "}"; };
    bundle.files.push_back({"UnitStat", table(kUnitStats)});
    bundle.files.push_back({"UnitFamily", table(kFamilies)});
    bundle.files.push_back({"Unit", table(kUnits)});
    bundle.files.push_back({"AttackAction", table(kActions)});
    bundle.files.push_back({"AttackCC", table(kAttackCCs)});
    bundle.files.push_back({"AttackPush", table(kAttackPushes)});
    bundle.files.push_back({"AttackProtector", table(kAttackProtectors)});
    bundle.files.push_back({"AttackAE", table(kAttackAEs)});
    bundle.files.push_back({"UnitActiveSkillEffect", table(kEffects)});
    bundle.files.push_back({"UnitActionValue", table(R"([{"family":"TANK","valueD":3,"valueE":2}])")});
    for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock",
                             "VipLevel", "ValuPerNumber", "SkillLevelMeta", "UnitActiveSkill", "EmbassyRegionSkillLevel",
                             "EmbassyRegionSkillEffect", "EmbassyRegionSkillBonusEffect", "MonsterGearStat"}) {
        bundle.files.push_back({name, table("[]")});
    }
    gameData = GameData::BuildGameData(bundle, GameData::TextData{});
    gameData->SetupTableCache();
    for (const auto* unit : gameData->GetList<GameData::JsonObject::Unit>()) unit->ResolveLinks(*gameData);

    env.battleName = "TestBattle";
    env.battle = &battle;
    env.battleManager = &manager;
    env.world = &contexts.world();
    env.random = &random;
    env.gameData = gameData.get();
    env.constant = [this](std::string_view key) {
        const auto it = constants.find(std::string(key));
        return it == constants.end() ? 0.0f : it->second;
    };
    env.isTestBuild = false;
    env.sharedPick = [](std::int32_t) { return 0; };
}

BattleFixture::~BattleFixture() = default;

Battle::LogicService& BattleFixture::Service() {
    if (!service_) service_ = std::make_unique<Battle::LogicService>(env);
    return *service_;
}

const GameData::JsonObject::Unit* BattleFixture::GD(const std::string& id) const {
    return gameData->Get<GameData::JsonObject::Unit>(id);
}

BattleEntity* BattleFixture::MakeUnit(const UnitSpec& spec) {
    BattleEntity* e = battle.CreateEntity();
    e->AddBattleTeam(spec.team);
    e->AddPosition(Battle::Vector2{spec.x, 0});
    e->AddBattleFaceDir(GameEnums::DirX::Right);
    e->AddBattleUnitPropertyRadius(spec.radius);
    e->AddBattleCurHP(spec.hp);
    e->AddBattleGDUnit(GD(spec.gdUnit));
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
    e->AddBattleBaseStatHP(static_cast<float>(spec.maxHP));
    e->AddBattleFinalStatHP(spec.maxHP);
    e->isBattleUnit(true);
    if (spec.combat) e->isBattleUnitStateCombat(true);
    return e;
}

BattleEntity* BattleFixture::MakeAttack(BattleEntity& attacker) {
    BattleEntity* a = battle.CreateEntity();
    const auto* gd = attacker.battleGDUnit().GDUnit;
    a->AddBattleAttackerInfo(attacker.id().Value, -1, gd, "", attacker.battleFinalStatAD().Value,
                             attacker.battleFinalStatAP().Value, attacker.battleFinalStatHP().Value,
                             attacker.battleFinalStatCriRate().Value, attacker.battleFinalStatCriDmg().Value,
                             attacker.battleFinalStatADHit().Value, attacker.battleFinalStatAPHit().Value,
                             attacker.battleFinalStatADPene().Value, attacker.battleFinalStatAPPene().Value,
                             attacker.battleFinalStatADIgnoreDef().Value, attacker.battleFinalStatAPIgnoreDef().Value,
                             attacker.battleFinalStatADAmp().Value, attacker.battleFinalStatAPAmp().Value,
                             gd->ad_rate_s(), gd->ap_rate_s(), attacker.battleTeam().Value, nullptr,
                             attacker.position().Value, attacker.battleFaceDir().Value, -1);
    return a;
}

BattleEntity* BattleFixture::MakePassive(std::int32_t ownerEid) {
    BattleEntity* p = battle.CreateEntity();
    p->AddBattleUnitPassiveEffectOwnerEid(ownerEid);
    p->AddBattleUnitPassiveEffectTargetType(GameEnums::PsvEffTargetType::ANY);
    return p;
}

}  // namespace BattleTest
