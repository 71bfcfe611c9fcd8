/*
 * Builds a small battle in memory for tests to act on. The constructor turns the JSON row strings
 * into table files, merges a test's extra rows into them, builds and links the game data, and
 * fills `env` with pointers to the fixture's own members. The entity builders take their records
 * from that game data and create entities in the same contexts, so a service made from `env` works
 * on them. A service is assembled from a copy of the environment, so changes to `env` must come
 * first, while units and constants can still be added afterwards.
 */
#include "BattleFixture.h"

#include <algorithm>

#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/root/ContextsIdExtensions.h"

namespace BattleTest {

namespace {

// Rows are tied to the other tables by id alone. ST_TANK searches by AI_HIT but uses AI_TIME for
// its skill, ST_ELITE, ST_DOVI and ST_TOKEN name AI_TIME for both, and the remaining rows name no
// AI at all.
constexpr const char* kUnitStats = R"([
  {"id":"ST_TANK","specialty":"TNK","region":"ROYAL","monType":"NONE","activeSkillID":"A_TANK","aiTypeID":"AI_HIT","aiSkillTypeID":"AI_TIME",
   "ad_rate":1,"ap_rate":0,"atkDelay":2,"normal_atkRate":1,"moveType":"NORMAL"},
  {"id":"ST_MAGE","specialty":"SPT","region":"PORT","monType":"NONE","activeSkillID":"A_NULL",
   "ad_rate":0,"ap_rate":1,"atkDelay":1,"normal_atkRate":1,"moveType":"NORMAL"},
  {"id":"ST_MONSTER","specialty":"FLEX","region":"BAZ","monType":"M_NORMAL","activeSkillID":"A_NULL",
   "ad_rate":1,"ap_rate":0,"atkDelay":1,"normal_atkRate":1,"moveType":"NORMAL"},
  {"id":"ST_BOSS","specialty":"FLEX","region":"BAZ","monType":"M_BOSS","activeSkillID":"A_NULL",
   "ad_rate":1,"ap_rate":0,"atkDelay":1,"normal_atkRate":1,"moveType":"NORMAL"},
  {"id":"ST_ELITE","specialty":"FLEX","region":"BAZ","monType":"M_ELITE","activeSkillID":"A_NULL","aiTypeID":"AI_TIME",
   "aiSkillTypeID":"AI_TIME","ad_rate":1,"ap_rate":0,"atkDelay":1,"normal_atkRate":1,"moveType":"NORMAL"},
  {"id":"ST_DOVI","specialty":"TNK","region":"ROYAL","monType":"NONE","activeSkillID":"A_NULL","aiTypeID":"AI_TIME",
   "aiSkillTypeID":"AI_TIME","ad_rate":1,"ap_rate":0,"atkDelay":1.5,"normal_atkRate":1,"moveType":"NORMAL","skillDelay":0.75,"tokenHPRate":0.5},
  {"id":"ST_TOKEN","specialty":"FLEX","region":"ROYAL","monType":"NONE","activeSkillID":"A_NULL","aiTypeID":"AI_TIME",
   "aiSkillTypeID":"AI_TIME","ad_rate":1,"ap_rate":0,"atkDelay":1.25,"normal_atkRate":1,"moveType":"NORMAL","tokenADRate":0.5,
   "tokenAPRate":0.25,"tokenHPRate":2,"speed":2.5,"atkRange":3,"skillCooltime":9}])";
// Several units share a stat row, so a change to one row can reach two units: ST_MONSTER serves
// MONSTER and FALLER, which differ in `appearMotion`, and ST_DOVI serves DOVI and DOVI_SUBUNIT,
// which differ in family. ELITE has its own stats but belongs to the BOSS family.
constexpr const char* kUnits = R"([
  {"id":"TANK","unitStatID":"ST_TANK","family":"TANK"},
  {"id":"MAGE","unitStatID":"ST_MAGE","family":"MAGE"},
  {"id":"MONSTER","unitStatID":"ST_MONSTER","family":"MONSTER"},
  {"id":"BOSS","unitStatID":"ST_BOSS","family":"BOSS"},
  {"id":"FALLER","unitStatID":"ST_MONSTER","family":"MONSTER","appearMotion":true},
  {"id":"ELITE","unitStatID":"ST_ELITE","family":"BOSS"},
  {"id":"DOVI","unitStatID":"ST_DOVI","family":"DOVI"},
  {"id":"DOVI_SUBUNIT","unitStatID":"ST_DOVI","family":"DOVI_SUB"},
  {"id":"TOKEN","unitStatID":"ST_TOKEN","family":"TOKEN"}])";
// Each family named in kUnits has its row here; a unit with a new family needs one too.
constexpr const char* kFamilies = R"([{"id":"TANK"},{"id":"MAGE"},{"id":"MONSTER"},{"id":"BOSS"},{"id":"DOVI"},
  {"id":"DOVI_SUB"},{"id":"TOKEN"}])";
// Attack actions: five follow details with a random pick of two; an action whose first
// detail acts on the attacker itself; a plain splash, a penetration, one of no known type and
// one naming a detail no table has.
constexpr const char* kActions = R"([
  {"id":"ACT_PICK2","type":"SINGLE","ccIDs":["CC_STUN","CC_SILENCE","CC_FEAR"],"pushID":"PUSH_BACK",
   "protectorID":"PROT_2","randomSelect":2},
  {"id":"ACT_SELF_FIRST","type":"SINGLE","aeIDs":["AE_SELF"],"ccIDs":["CC_RANGE"]},
  {"id":"ACT_SPLASH","type":"SPLASH","splashRadius":2,"splashRangeType":"TARGET_CENTER"},
  {"id":"ACT_PENE","type":"PENETRATION","peneSpeed":8,"peneDist":3},
  {"id":"ACT_ODD","type":"BOUNCE"},
  {"id":"ACT_LOST_CC","type":"SINGLE","ccIDs":["CC_NONE_SUCH"]}])";
// The first three rows are the follow details of ACT_PICK2, which gets to five with the push and
// the protector below. CC_RANGE has its own target type and radius and belongs to ACT_SELF_FIRST.
// CC_NONE_SUCH must stay out of this table, or ACT_LOST_CC no longer names a missing detail.
constexpr const char* kAttackCCs = R"([
  {"id":"CC_STUN","aaTargetType":"FOLLOW_ATK","ccType":"STUN","chance":100,"duration":1,"effectRangeType":"TARGET_ONLY","effectTarget":"ENEMY"},
  {"id":"CC_SILENCE","aaTargetType":"FOLLOW_ATK","ccType":"SILENCE","chance":100,"duration":1,"effectRangeType":"TARGET_ONLY","effectTarget":"ENEMY"},
  {"id":"CC_FEAR","aaTargetType":"FOLLOW_ATK","ccType":"FEAR","chance":100,"duration":1,"effectRangeType":"TARGET_ONLY","effectTarget":"ENEMY"},
  {"id":"CC_RANGE","aaTargetType":"RANGE","ccType":"STUN","chance":100,"duration":1,"effectRangeType":"SELF_CENTER","effectRadius":5,"effectTarget":"ENEMY"}])";
constexpr const char* kAttackPushes = R"([{"id":"PUSH_BACK","aaTargetType":"FOLLOW_ATK","chance":100,"distance":1,"pushType":"NONE"}])";
constexpr const char* kAttackProtectors = R"([{"id":"PROT_2","aaTargetType":"FOLLOW_ATK","count":2,"duration":3}])";
// Leads on to an effect set: AE_SELF names SET_SELF, and the rows of kEffects with that
// `effectSetID` are its content.
constexpr const char* kAttackAEs = R"([{"id":"AE_SELF","aaTargetType":"SELF","activeEffectSetID":"SET_SELF","effectRangeType":"SELF_CENTER"}])";
// A set has no row of its own; it is the group of rows with the same `effectSetID`. SET_MIXED
// holds one record for enemies and one for allies, so a single activation can show which side
// receives what. Tests count the records of SET_SELF (one) and SET_MIXED (two), so a row added to
// either changes their results.
constexpr const char* kEffects = R"([{"id":"EFF_SELF","effectSetID":"SET_SELF","type":"BUFF","isGoodEffect":true,"target":"ALLY",
   "stat":"AD","applyType":"RATE","duration":5,"value":10},
  {"id":"EFF_ENEMY_DEBUFF","effectSetID":"SET_MIXED","type":"DEBUFF","target":"ENEMY","stat":"AD_DEF","applyType":"RATE",
   "duration":3,"value":-20},
  {"id":"EFF_ALLY_SHIELD","effectSetID":"SET_MIXED","type":"SHIELD","isGoodEffect":true,"target":"ALLY","stat":"HP",
   "applyType":"RATE","duration":4,"value":20},
  {"id":"EFF_CURSE_DOT","effectSetID":"COMMON_CURSE_DOT_DMG","type":"DOT_DMG","target":"ENEMY","stat":"AD",
   "applyType":"ABS","duration":3,"value":100}])";
constexpr const char* kAIs = R"([{"id":"AI_TIME","searchType":"TIME","searchValue":1,"firstTargetType":"NONE","secondTargetType":"NEAREST"},
  {"id":"AI_HIT","searchType":"HIT","searchValue":3.7,"firstTargetType":"NONE","secondTargetType":"NEAREST"}])";
// Passive effects: one table per kind, the shared base fields first.
std::string PassiveRow(const char* id, const char* fields, const char* useType = "SELF", const char* targetType = "ANY",
                       const char* apply = "SELF") {
    // The arguments are pasted in unescaped, so `fields` must already be valid JSON members
    // without the outer braces. The comma before it is written only when it has text, since a
    // trailing comma before the closing brace would not be valid JSON.
    return std::string(R"({"effectID":")") + id + R"(","contentType":"ANY","useType":")" + useType +
           R"(","targetType":")" + targetType + R"(","effApplyType":")" + apply +
           R"(","effApplyCount":5,"rangeType":"CIRCLE","rangeValue":100)" + (fields[0] ? "," : "") + fields + "}";
}

}  // namespace

// TEST_F default-constructs its fixture, so this overload serves tests that need no further rows.
// The map type is spelled out to select the other constructor.
BattleFixture::BattleFixture() : BattleFixture(std::map<std::string, std::string>{}) {}

// `battle` and `manager` are references into `contexts`, which the class declares before them and
// which is therefore constructed first. Moving `contexts` below them would bind them to an object
// that does not exist yet.
BattleFixture::BattleFixture(const std::map<std::string, std::string>& extraRows)
    : battle(*contexts.battle("TestBattle")), manager(*contexts.battleManager("TestBattle")) {
    // No builder sets an id itself, yet MakeAttack and the tests read `id()`, so the subscription
    // has to come before the first entity is created.
    ContextsIdExtensions::SubscribeId(contexts);
    GameData::FileBundle bundle;
    // Each file body carries the same inner table name "t"; the tables are told apart by the
    // bundle file's name, which is also what `extraRows` is matched against.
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
    bundle.files.push_back({"UnitAI", table(kAIs)});
    // Joins rows into a JSON list. The opening bracket alone has size 1, so the first row gets no
    // comma: rows a and b grow from "[" to "[a" to "[a,b" and end as "[a,b]". An empty list gives
    // "[]".
    auto rows = [](std::initializer_list<std::string> list) {
        std::string out = "[";
        for (const auto& r : list) out += (out.size() > 1 ? "," : "") + r;
        return out + "]";
    };
    // Each passive kind has a table of its own, but MakeWorldPassive looks a record up by its
    // effect id alone, so the ids need to be unique across all these tables.
    bundle.files.push_back({"PassiveEffect_CC_TIME", table(rows({PassiveRow("PE_CC_10", R"("value":10)"),
                                                               PassiveRow("PE_CC_15", R"("value":15)"),
                                                               PassiveRow("PE_CC_TEAM", R"("value":5)", "GLOBAL")}).c_str())});
    bundle.files.push_back({"PassiveEffect_CRIR_DECREASE", table(rows({PassiveRow("PE_CRIR_M5", R"("value":-5)")}).c_str())});
    bundle.files.push_back({"PassiveEffect_ATK_ADD_AD", table(rows({PassiveRow("PE_ADD_AD_M3", R"("chance":50,"value":-3)")}).c_str())});
    // PE_PUSH_BOSS spells out the default "SELF" only to reach the parameter after it, the target
    // type.
    bundle.files.push_back({"PassiveEffect_ATK_PUSH",
                            table(rows({PassiveRow("PE_PUSH_ANY", R"("chance":10)"),
                                        PassiveRow("PE_PUSH_BOSS", R"("chance":20)", "SELF", "M_BOSS"),
                                        PassiveRow("PE_PUSH_TEAM", R"("chance":10)", "GLOBAL")}).c_str())});
    bundle.files.push_back({"PassiveEffect_ATK_TWICE", table(rows({PassiveRow("PE_TWICE_10", R"("chance":10)")}).c_str())});
    bundle.files.push_back({"PassiveEffect_ATK_VAMP",
                            table(rows({PassiveRow("PE_VAMP_AP", R"("chance":100,"value":30,"ad_rate":0,"ap_rate":0.5)")}).c_str())});
    bundle.files.push_back({"PassiveEffect_GLOBAL_SKILL", table(rows({PassiveRow("PE_GSKILL", R"("globalSkillID":"GS_1")", "GLOBAL")}).c_str())});
    bundle.files.push_back({"PassiveEffect_LEGEND", table(rows({PassiveRow("PE_LEGEND", "", "GLOBAL")}).c_str())});
    bundle.files.push_back({"PassiveEffect_REWARD", table(rows({PassiveRow("PE_REWARD", "", "GLOBAL")}).c_str())});
    bundle.files.push_back({"PassiveEffect_OFD_HP_RECOVER", table(rows({PassiveRow("PE_OFD_HP", R"("value":3)", "GLOBAL")}).c_str())});
    // The rows combine a condition with different outcomes: TRG_SET_AND_CC has an effect set and a
    // stun, TRG_PUSH_AND_HEAL a push and a heal, TRG_HEAL a heal alone. TRG_NOTHING has a
    // condition and a zero `resetCool`, and two rows set `isOFD`, one with a heal and one without.
    bundle.files.push_back(
        {"PassiveEffect_TRIGGER",
         table(rows({PassiveRow("TRG_SET_AND_CC", R"("conditionType":"AFTER_TIME","conditionValue":5,"activeEffectSetID":"SET_SELF","ccType":"STUN","ccDuration":1)"),
                     PassiveRow("TRG_PUSH_AND_HEAL", R"("conditionType":"ALLY_DEAD","conditionValue":1,"pushRadius":2,"healPct":10)"),
                     PassiveRow("TRG_NOTHING", R"("conditionType":"ALLY_SKILL","conditionValue":2,"resetCool":0)"),
                     PassiveRow("TRG_HEAL", R"("conditionType":"START_BTL","conditionValue":1,"healPct":10)"),
                     PassiveRow("TRG_OFD", R"("conditionType":"TIME_LOOP","conditionValue":4,"isOFD":true,"healPct":5)"),
                     PassiveRow("TRG_OFD_COUNT", R"("conditionType":"ALLY_SKILL","conditionValue":2,"isOFD":true)")})
                   .c_str())});
    // These tables exist without rows. UnitActiveSkill is among them, so the skill id A_TANK has
    // no record unless a test adds one through `extraRows`.
    for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock",
                             "VipLevel", "ValuPerNumber", "SkillLevelMeta", "UnitActiveSkill", "EmbassyRegionSkillLevel",
                             "EmbassyRegionSkillEffect", "EmbassyRegionSkillBonusEffect", "MonsterGearStat"}) {
        bundle.files.push_back({name, table("[]")});
    }
    // Merging happens on the JSON text, before the game data is built, so added rows are parsed,
    // cached and linked just like the fixture's own.
    for (const auto& row : extraRows) {
        const auto& name = row.first;
        const auto& extra = row.second;
        auto file = std::find_if(bundle.files.begin(), bundle.files.end(), [&](const auto& f) { return f.name == name; });
        if (file == bundle.files.end()) {
            bundle.files.push_back({name, table(("[" + extra + "]").c_str())});
            continue;
        }
        // Rows may contain lists themselves, such as `ccIDs`, but the wrapper puts only a brace
        // after the row list, so the last bracket in the text is the one that closes it.
        const std::size_t close = file->jsonstr.rfind(']');
        // The list is empty when the last character before the closing bracket, blanks and
        // newlines aside, is the nearest opening bracket. In "[]" both searches meet at the same
        // place. In a filled list the last character is the closing brace of a row, so the
        // positions differ even if the nearest opening bracket belongs to an inner list.
        const bool empty = file->jsonstr.find_last_not_of(" \n", close - 1) == file->jsonstr.rfind('[', close);
        file->jsonstr.insert(close, (empty ? "" : ",") + extra);
    }
    gameData = GameData::BuildGameData(bundle, GameData::TextData{});
    gameData->SetupTableCache();
    for (const auto* unit : gameData->GetList<GameData::JsonObject::Unit>()) {
        // Links are resolved against the finished tables, so this cannot move above BuildGameData.
        unit->ResolveLinks(*gameData);
        // The delays a unit copies from its stat row when the game data is customised.
        auto* mutableUnit = const_cast<GameData::JsonObject::Unit*>(unit);
        // The stat row is dereferenced unchecked, so a unit added through `extraRows` must name an
        // existing UnitStat. DOVI, for example, gets 1.5 here and 0.75 for its skill delay from
        // ST_DOVI. The cast is needed because the game data hands out const records.
        mutableUnit->atkDelay_s = gameData->Get<GameData::JsonObject::UnitStat>(unit->unitStatID)->atkDelay;
        mutableUnit->skillDelay_s = gameData->Get<GameData::JsonObject::UnitStat>(unit->unitStatID)->skillDelay;
    }

    // The name has to match the one the constructor used to fetch `battle` and `manager`.
    env.battleName = "TestBattle";
    env.battle = &battle;
    env.manager = &manager;
    env.world = &contexts.world();
    env.random = &random;
    env.gameData = gameData.get();
    // The map is searched at each call, so a constant set after the service was made still counts
    // at the next lookup. A key that is not in the map reads as 0, which means a test has to set
    // each limit or minimum it relies on.
    env.constant = [this](std::string_view key) {
        const auto it = constants.find(std::string(key));
        return it == constants.end() ? 0.0f : it->second;
    };
    env.isTestBuild = false;
    env.sharedInt = [](std::int32_t, std::int32_t) { return 0; };
}

// Members go in reverse order of declaration: the service first, then the assemblies, then `env`,
// the game data and at last the contexts. Keep that order in the class, since the earlier ones to
// go hold pointers to the later ones.
BattleFixture::~BattleFixture() = default;

// Later calls return the same service, so changes made to the fields of `env` or to `hooks` after
// the first call do not reach it.
Battle::LogicService& BattleFixture::Service() {
    if (!service_) service_ = MakeService(env);
    return *service_;
}

// The caller owns the service, while the assembly that made it stays with the fixture. The service
// should therefore not be kept longer than the fixture.
std::unique_ptr<Battle::LogicService> BattleFixture::MakeService(Battle::Assembly::Env e) {
    return Assemble(WithHooks(std::move(e))).MakeLogicService();
}

Battle::Assembly::Env BattleFixture::WithHooks(Battle::Assembly::Env e) {
    // The previous callback is moved into the lambda before the field is overwritten, so it is
    // kept and runs second. The fixture's hooks replace the service's whole hook set first, and
    // the earlier callback can then still adjust it. `hooks` is read when a service is made, not
    // when the environment is wrapped.
    e.onLogicService = [this, then = std::move(e.onLogicService)](Battle::LogicService& service) {
        service.hooks() = hooks;
        if (then) then(service);
    };
    return e;
}

// Stores each assembly behind a pointer, so a returned reference stays valid when the vector
// grows. It does not add the fixture's hooks; a caller that wants them passes the environment
// through WithHooks first.
Battle::Assembly& BattleFixture::Assemble(Battle::Assembly::Env e) {
    assemblies_.push_back(std::make_unique<Battle::Assembly>(std::move(e)));
    return *assemblies_.back();
}

const GameData::JsonObject::Unit* BattleFixture::GD(const std::string& id) const {
    return gameData->Get<GameData::JsonObject::Unit>(id);
}

// Current and maximum HP are set independently: a setup with only `maxHP` = 12345 still starts at
// 1000 current HP. The y coordinate is 0 for each unit, so distances between fresh units lie along
// x.
BattleEntity* BattleFixture::MakeUnit(const UnitSetup& setup) {
    BattleEntity* e = battle.CreateEntity();
    e->AddBattleTeam(setup.team);
    e->AddPosition(Battle::Vector2{setup.x, 0});
    e->AddBattleFaceDir(GameEnums::DirX::Right);
    e->AddBattleUnitPropertyRadius(setup.radius);
    e->AddBattleCurHP(setup.hp);
    e->AddBattleGDUnit(GD(setup.gdUnit));
    e->AddBattleUnitShieldEIDs({});
    e->AddBattleUnitShieldTotalMaxHP(0);
    e->AddBattleUnitShieldTotalCurHP(0);
// Pastes the stat name into two calls: ZR_STAT(AD) adds BaseStatAD and FinalStatAD, both 0. HP is
// left out of the list because it takes `maxHP` instead, and adding it here would add that
// component twice.
#define ZR_STAT(Name) e->AddBattleBaseStat##Name(0.0f); e->AddBattleFinalStat##Name(0.0f);
    ZR_STAT(AD) ZR_STAT(ADDef) ZR_STAT(ADDod) ZR_STAT(ADRes) ZR_STAT(AP) ZR_STAT(APDef) ZR_STAT(APDod)
    ZR_STAT(APRes) ZR_STAT(CriRate) ZR_STAT(CriDmg) ZR_STAT(MoveSpeed) ZR_STAT(AtkDelay) ZR_STAT(HPRestore)
    ZR_STAT(HealInc) ZR_STAT(Cooltime) ZR_STAT(AtkRange) ZR_STAT(ADHit) ZR_STAT(APHit) ZR_STAT(ADIgnoreDef)
    ZR_STAT(APIgnoreDef) ZR_STAT(ADAmp) ZR_STAT(APAmp) ZR_STAT(ADPene) ZR_STAT(APPene) ZR_STAT(ADDmgReduce)
    ZR_STAT(APDmgReduce) ZR_STAT(CridRes)
#undef ZR_STAT
    e->AddBattleBaseStatHP(static_cast<float>(setup.maxHP));
    e->AddBattleFinalStatHP(setup.maxHP);
    e->isBattleUnit(true);
    // The flag is set only for units in combat; a unit made with `combat` = false is still a
    // battle unit.
    if (setup.combat) e->isBattleUnitStateCombat(true);
    return e;
}

// Stats are read at the moment of the call, so a test changes the attacker before making the
// attack. The attacker needs a game-data unit, a team, a position, a facing and its final stats,
// all of which MakeUnit adds.
BattleEntity* BattleFixture::MakeAttack(BattleEntity& attacker) {
    BattleEntity* a = battle.CreateEntity();
    const auto* gd = attacker.battleGDUnit().GDUnit;
    // The arguments are positional and many are plain numbers, so two swapped stats would still
    // compile. Keep them in the order of the component's fields.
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

// The instance has no kind yet. The test adds the component that gives it one, for example a
// debuff-time value or a trigger with its count.
BattleEntity* BattleFixture::MakePassive(std::int32_t ownerEid) {
    BattleEntity* p = battle.CreateEntity();
    p->AddBattleUnitPassiveEffectOwnerEid(ownerEid);
    p->AddBattleUnitPassiveEffectTargetType(GameEnums::PsvEffTargetType::ANY);
    return p;
}

// Created in the world context that `env.world` points to, so a service from that environment can
// find it.
WorldEntity* BattleFixture::MakeWorldUnit(const char* gdUnit) {
    WorldEntity* w = contexts.world().CreateEntity();
    w->AddWorldGDUnit(GD(gdUnit));
    return w;
}

WorldEntity* BattleFixture::MakeWorldPassive(std::int32_t ownerEid, GameEnums::PassiveEffectParentType parent,
                                             const std::string& effectID) {
    // The record must exist, as it is dereferenced below. Taking the kind from the record itself
    // keeps the two stored values in agreement.
    const auto* record = gameData->GetPE(effectID);
    WorldEntity* w = contexts.world().CreateEntity();
    w->AddWorldPassiveEffectInst(parent, "P", ownerEid);
    w->AddWorldPassiveEffectData(record->PassiveEffectType(), record);
    return w;
}

// The ids are those of entities from MakeWorldUnit, so the units are created before their party.
WorldEntity* BattleFixture::MakeWorldParty(const std::string& partyID, std::vector<std::int32_t> unitEids, bool enemy) {
    WorldEntity* p = contexts.world().CreateEntity();
    p->AddWorldPartyID(partyID);
    p->AddWorldPartyUnitEids(std::move(unitEids));
    if (enemy) p->isWorldPartyEnemy(true);
    return p;
}

}  // namespace BattleTest
