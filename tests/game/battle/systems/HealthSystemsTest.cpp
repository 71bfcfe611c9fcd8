// The damage, heal and heal-bonus consumers and the periodic heals.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "StepFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/LoggerText.h"

namespace BattleTest {
namespace {

using GameEnums::StatTypeEnum;
using GameEnums::TeamType;

// Each test queues requests as entities with Damage or Heal, runs the tree, then checks HP, buffs
// or the shown numbers. Nothing changes when a request is made; it takes effect in the next
// Execute or Steps call. Execute leaves the cleanup pass out, while Steps runs whole steps.
class HealthSystemsTest : public StepFixture {
protected:
    HealthSystemsTest() { SetDelta(0.1f); }

    // The two parts of a hit stay separate in the request, so that immunity can drop one and keep
    // the other. The attacker is a unit name rather than an entity id, and empty means none. The
    // attacking team is Enemy whatever the target's team is.
    void Damage(BattleEntity& target, std::int64_t ad, std::int64_t ap, const std::string& attacker = "",
                bool trueDamage = false) {
        // The tree is fetched before the request entity is made, as in the idle battle test, which
        // activates its own tree before it queues anything.
        Tree();
        Logic().CreateBattleProxyDamage(ad, ap, attacker, TeamType::Enemy, target.id().Value, false, -1, trueDamage);
    }
    void Heal(BattleEntity& target, std::int64_t amount) {
        Tree();
        // A heal request is an entity of its own that names its target by id, so several can wait
        // for one unit in the same step.
        BattleEntity* r = battle.CreateEntity();
        r->AddBattleProxyHeal(amount, target.id().Value, "MAGE");
    }
    /// The numbers shown since the last call ("+" heal, "-" damage); each is then flagged
    /// destroyed, as the unit view that shows it does.
    std::vector<std::string> Numbers() {
        std::vector<std::string> out;
        for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleEventDamageNum()).GetEntities()) {
            // Numbers stay in the group after they are read, so without this check a second call
            // would return the old ones again.
            if (e->isBattleDestroyed()) continue;
            const auto& n = e->battleEventDamageNum();
            // The stored value carries no sign; whether it was a heal decides it, so a hit of 500
            // reads "-500".
            out.push_back((n.IsHeal ? "+" : "-") + n.DamageValue);
            e->isBattleDestroyed(true);
        }
        return out;
    }
    /// Runs the execute pass only, so that the step's numbers can be read before the cleanup.
    void Execute() { Tree().Execute(); }

    // Used by the idle battle test alone, which needs a tree with its own settings. As a member of
    // the derived class it is destroyed before the battle in the base fixture.
    std::unique_ptr<Battle::Systems::BattleSystems> BattleSystems_;
};

// The 500 hit is exactly the 200 shield plus the 300 HP, so both must end at 0. The number shows
// 500, not the 300 that reached the HP.
TEST_F(HealthSystemsTest, ShieldsTakeWhatTheyCanAndTheNumberShowsTheWholeHit) {
    BattleEntity* unit = MakeStepUnit({.hp = 300});
    Tree();
    Logic().GenerateShield(*unit, 200, 10.0f, "");
    Damage(*unit, 500, 0);
    Execute();
    EXPECT_EQ(unit->battleCurHP().Value, 0);
    EXPECT_EQ(unit->battleUnitShieldTotalCurHP().Value, 0);
    EXPECT_EQ(Numbers(), std::vector<std::string>{"-500"});
}

// Immunity to one part leaves the other: with AD immune, a hit of 100 + 50 takes 1000 HP to 950
// and shows "-50". When nothing is left of the hit, no number appears at all, not even a zero.
TEST_F(HealthSystemsTest, ImmuneInstancesDropOrCutTheirPart) {
    struct Case {
        std::vector<StatTypeEnum> immune;
        std::int64_t ad, ap;
        std::int64_t hpLeft;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {{StatTypeEnum::AD}, 100, 0, 1000, {}},
        {{StatTypeEnum::AD}, 100, 50, 950, {"-50"}},
        {{StatTypeEnum::AP}, 100, 50, 900, {"-100"}},
        {{StatTypeEnum::AD, StatTypeEnum::AP}, 100, 50, 1000, {}},
        {{StatTypeEnum::TOTAL_ATK}, 100, 50, 1000, {}},
    };
    for (const Case& c : cases) {
        BattleEntity* unit = MakeStepUnit();
        for (StatTypeEnum stat : c.immune) {
            // Each immunity is an entity pointing at the unit by id, so the case with both AD and
            // AP puts two of them on one unit.
            battle.CreateEntity()->AddBattleActiveSkillDmgImmune(unit->id().Value, stat, 5.0f, "");
        }
        Damage(*unit, c.ad, c.ap);
        Execute();
        EXPECT_EQ(unit->battleCurHP().Value, c.hpLeft);
        EXPECT_EQ(Numbers(), c.numbers);
        // Execute skipped the cleanup, so it is run by hand here before the next case makes its
        // own unit and request.
        Tree().Cleanup();
        unit->Destroy();
    }
}

// A normal hit would be dropped whole by the TOTAL_ATK immunity. As true damage it goes straight
// to the HP, 1000 - 300 = 700, and the shield keeps its full 500.
TEST_F(HealthSystemsTest, TrueDamageIgnoresImmunityAndShields) {
    BattleEntity* unit = MakeStepUnit({.hp = 1000});
    Tree();
    battle.CreateEntity()->AddBattleActiveSkillDmgImmune(unit->id().Value, StatTypeEnum::TOTAL_ATK, 5.0f, "");
    Logic().GenerateShield(*unit, 500, 10.0f, "");
    Damage(*unit, 300, 0, "", true);
    Execute();
    EXPECT_EQ(unit->battleCurHP().Value, 700);
    EXPECT_EQ(unit->battleUnitShieldTotalCurHP().Value, 500);
}

// Accumulation replaces the loss of HP, while restore only counts the hit and lets it go on to the
// shield. Two accumulations on one unit both count the whole 70; it is not split between them.
TEST_F(HealthSystemsTest, AccumulationTakesTheHitAndRestoreCountsItBeforeShields) {
    BattleEntity* held = MakeStepUnit();
    BattleEntity* acc1 = battle.CreateEntity();
    acc1->AddBattleActiveSkillDmgAcc(held->id().Value, "E", 0.0f, 3.0f, "");
    acc1->AddBattleActiveSkillAccumHP(0);
    BattleEntity* acc2 = battle.CreateEntity();
    acc2->AddBattleActiveSkillDmgAcc(held->id().Value, "E", 0.0f, 3.0f, "");
    // Starting from 10 shows that the hit is added to what was there: 10 + 70 = 80.
    acc2->AddBattleActiveSkillAccumHP(10);
    BattleEntity* restored = MakeStepUnit();
    BattleEntity* restore = battle.CreateEntity();
    restore->AddBattleActiveSkillDmgRestore(restored->id().Value, "E", 0.0f, 3.0f, "");
    restore->AddBattleActiveSkillAccumHP(0);
    Tree();
    Logic().GenerateShield(*restored, 100, 10.0f, "");
    Damage(*held, 70, 0);
    Damage(*restored, 80, 0);
    Execute();
    EXPECT_EQ(held->battleCurHP().Value, 1000);
    EXPECT_EQ(acc1->battleActiveSkillAccumHP().Value, 70);
    EXPECT_EQ(acc2->battleActiveSkillAccumHP().Value, 80);
    EXPECT_EQ(restored->battleCurHP().Value, 1000);  // the shield took it all
    EXPECT_EQ(restore->battleActiveSkillAccumHP().Value, 80);
    // Only the restored unit shows a number. The hit taken by accumulation shows none.
    EXPECT_EQ(Numbers(), std::vector<std::string>{"-80"});
}

// With two persevere passives the longer duration wins, 3.5 over 2. Being saved leaves the unit at
// 1 HP and asks for an immunity to TOTAL_ATK of that length.
TEST_F(HealthSystemsTest, PersevereSavesAUnitAtOneHPOncePerWave) {
    BattleEntity* unit = MakeStepUnit({.hp = 100});
    // The battle records this world eid once the unit has been saved, which is checked below.
    unit->AddBattleUnitWorldEid(41);
    BattleEntity* passive = MakePassive(unit->id().Value);
    passive->AddBattleUnitPassiveEffectPersevere(2.0f);
    BattleEntity* longer = MakePassive(unit->id().Value);
    longer->AddBattleUnitPassiveEffectPersevere(3.5f);
    Damage(*unit, 99, 0);  // not lethal: exactly 1 HP left still triggers it
    Steps(1);
    EXPECT_EQ(unit->battleCurHP().Value, 1);
    EXPECT_TRUE(unit->isBattleUnitPersevere());
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs[0].buffType, GameEnums::ActiveSkillEffectType::DMG_IMMUNE);
    EXPECT_EQ(buffs[0].statType, StatTypeEnum::TOTAL_ATK);
    EXPECT_EQ(buffs[0].duration, 3.5f);
    EXPECT_EQ(buffs[0].target, unit);
    EXPECT_EQ(unit->battleEventUnitPersevereGen().Duration, 3.5f);
    EXPECT_EQ(battle.battlePersevereTriggeredWorldUnitEids().Eids.count(41), 1u);
    // The second hit is expected to kill. A live TOTAL_ATK immunity would drop it, but here the
    // buff request is only captured in buffs, so the once-only rule can be seen.
    Damage(*unit, 50, 0);
    Steps(1);
    EXPECT_EQ(unit->battleCurHP().Value, 0);
    EXPECT_EQ(buffs.size(), 1u);
}

// Both units take the same 500 on 100 HP; the team alone decides that one stops at 1 and the other
// falls to 0.
TEST_F(HealthSystemsTest, TheIdleBattleKeepsUserUnitsAtOneHP) {
    BattleSystems_ = std::make_unique<Battle::Systems::BattleSystems>(StepEnv("IdleBattle"));
    BattleSystems_->Activate();
    BattleEntity* user = MakeStepUnit({.team = TeamType::User, .hp = 100});
    BattleEntity* enemy = MakeStepUnit({.team = TeamType::Enemy, .hp = 100});
    for (BattleEntity* u : {user, enemy}) {
        // The request is made directly because Damage would also bring in the fixture's default
        // tree through Tree().
        Logic().CreateBattleProxyDamage(500, 0, "", TeamType::Enemy, u->id().Value, false, -1, false);
    }
    ASSERT_TRUE(BattleSystems_->Step());
    EXPECT_EQ(user->battleCurHP().Value, 1);
    EXPECT_EQ(enemy->battleCurHP().Value, 0);
}

TEST_F(HealthSystemsTest, DamageStatisticsKeepSixtyFourBits) {
    // 5 << 32 is 21474836480, whose low 32 bits are all zero. Cut to 32 bits, the big hit would
    // count as 3, and a float could not hold the 3 beside it. The expected total is 21474836490.
    const std::int64_t big = std::int64_t{5} << 32;
    BattleEntity* unit = MakeStepUnit({.hp = big * 2, .maxHP = big * 2});
    BattleEntity* stats = battle.CreateEntity();
    stats->AddBattleStatisticsUnitID("MONSTER", "g1");
    stats->AddBattleTeam(TeamType::Enemy);
    stats->AddBattleStatisticsDeal(7);
    BattleEntity* otherTeam = battle.CreateEntity();
    otherTeam->AddBattleStatisticsUnitID("MONSTER", "g2");
    // Same unit name but the other team. Damage sends Enemy as the attacking team, so this entry
    // must stay at 0.
    otherTeam->AddBattleTeam(TeamType::User);
    otherTeam->AddBattleStatisticsDeal(0);
    Damage(*unit, big + 3, 0, "MONSTER");
    Damage(*unit, 10, 0, "NOBODY");  // no such unit: nothing counted
    Steps(1);
    EXPECT_EQ(stats->battleStatisticsDeal().Value, 7 + big + 3);
    EXPECT_EQ(otherTeam->battleStatisticsDeal().Value, 0);
}

// Test builds keep a readable record of each hit that has an attacker unit; a request without
// one (a global skill's) makes no record at all.
// A hit without an attacker unit leaves a level-only record; one with an attacker its damage.
TEST_F(HealthSystemsTest, TestBuildsRecordHitsWithTheirDamageWhenTheyNameAnAttacker) {
    // Set before the first Damage call, which is also where this test first asks for its tree.
    env.isTestBuild = true;
    BattleEntity* unit = MakeStepUnit({.hp = 300});
    Damage(*unit, 10, 0);
    Damage(*unit, 20, 0, "MONSTER");
    Steps(1);
    auto logs = battle.GetGroup(BattleMatcher::BattleLoggerData()).GetEntities();
    ASSERT_EQ(logs.size(), 2u);
    // The two records are told apart by whether they carry damage, so the test does not depend on
    // the order of the group.
    std::sort(logs.begin(), logs.end(), [](BattleEntity* a, BattleEntity* b) {
        return !a->hasBattleLoggerDamage() && b->hasBattleLoggerDamage();
    });
    EXPECT_FALSE(logs[0]->hasBattleLoggerDamage());
    EXPECT_EQ(logs[0]->battleLoggerData().Level, 1);
    EXPECT_TRUE(logs[0]->isDontDestroyOnReset());
    logs.erase(logs.begin());
    ASSERT_TRUE(logs[0]->hasBattleLoggerDamage());
    EXPECT_EQ(logs[0]->battleLoggerDamage().Damage, 20);
    // 300 - 10 - 20 = 270, so the record holds the HP left after its own hit, with the earlier
    // request already taken off. In the other order it would be 280.
    EXPECT_EQ(logs[0]->battleLoggerDamage().RemainTargetHP, 270);
    const std::string monster = Battle::Logger::UnitName(logs[0]->battleLoggerDamage().AttackerUnit);
    ASSERT_FALSE(monster.empty());
    EXPECT_EQ(Battle::Logger::GetText(*logs[0]), "피격자: " + Battle::Logger::UnitName(logs[0]->battleLoggerDamage().TargetUnit) +
                                                     " \n피격 데미지 20 | 남은 체력 270\n공격자: " + monster);
}

// The lines of the records: the shield part only with a shield left, the curse and the global
// skill named in place of the attacker, and the headers of the other hits.
TEST(BattleLogger, RecordTextsAndTimestamps) {
    BattleContext battle;
    const GameData::JsonObject::Unit* none = nullptr;
    const auto now = std::chrono::system_clock::from_time_t(1766100000) + std::chrono::milliseconds(279);
    struct Case {
        std::int64_t shield;
        bool curse;
        std::string line;
    };
    for (const Case& c : {Case{0, false, "피격자:  \n피격 데미지 5 | 남은 체력 9\n공격자: 글로벌 스킬"},
                          Case{3, false, "피격자:  \n피격 데미지 5 | 남은 체력 9 | 남은 실드 3\n공격자: 글로벌 스킬"},
                          Case{0, true, "피격자:  \n피격 데미지 5 | 남은 체력 9\n공격자: 저주 피해"}}) {
        BattleEntity* e = battle.CreateEntity();
        // A hit of 5 with 9 HP left. Both unit pointers are null, which gives an empty target
        // name; the attacker line falls back to the global skill text, or to the curse text when
        // the curse flag is set.
        e->AddBattleLoggerDamage(5, 9, c.shield, false, c.curse, none, none, TeamType::User, now);
        EXPECT_EQ(Battle::Logger::GetText(*e), c.line);
    }
    BattleEntity* dodge = battle.CreateEntity();
    dodge->AddBattleLoggerDodge(none, none, TeamType::Enemy, now);
    // With an empty name this header line ends in one space, while the damage record has two
    // because it adds its own before the line break.
    EXPECT_EQ(Battle::Logger::GetText(*dodge), "<공격 회피됨>\n피격자: \n공격자: 글로벌 스킬");
    BattleEntity* protect = battle.CreateEntity();
    protect->AddBattleLoggerProtect(none, none, TeamType::Enemy, now);
    EXPECT_EQ(Battle::Logger::GetText(*protect), "<공격 완전 방어됨>\n피격자: \n공격자: 글로벌 스킬");
    // An entity without any record gives no text at all, which is different from an empty string.
    EXPECT_EQ(Battle::Logger::GetText(*battle.CreateEntity()), std::nullopt);

    const char* tz = std::getenv("TZ");
    // Copied before setenv runs, since that may invalidate the pointer from getenv. Afterwards tz
    // is only compared with null.
    const std::string saved = tz != nullptr ? tz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // The fraction is cut to hundredths, not rounded: 279 ms gives 27, not 28.
    EXPECT_EQ(Battle::Logger::GetTimestamp(now), "23:20: 00.27");  // 2025-12-18 23:20:00.279 UTC
    // A zone that was not set is removed again rather than left empty, because an empty TZ has a
    // meaning of its own. The tzset after it makes the process take up the restored zone for later
    // tests.
    tz != nullptr ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
    tzset();
}

// Two parts near the 64-bit limit make the largest hit, never a wrapped (negative) one that
// would heal: normal and true damage, and the accumulation that takes a hit.
TEST_F(HealthSystemsTest, TwoHugePartsMakeTheLargestHitNotAWrappedOne) {
    // Added as plain 64-bit values, max - 5 and max - 7 wrap to -14, which would lift 1000 HP to
    // 1014 instead of killing the unit.
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    for (const bool trueDamage : {false, true}) {
        BattleEntity* unit = MakeStepUnit({.hp = 1000});
        Damage(*unit, max - 5, max - 7, "", trueDamage);
        Execute();
        EXPECT_EQ(unit->battleCurHP().Value, 0) << trueDamage;
        EXPECT_EQ(Numbers().size(), 1u) << trueDamage;
        Tree().Cleanup();
        unit->Destroy();
    }
    BattleEntity* unit = MakeStepUnit({.hp = 1000});
    BattleEntity* acc = battle.CreateEntity();
    acc->AddBattleActiveSkillDmgAcc(unit->id().Value, "E", 0.0f, 3.0f, "");
    // One below the limit, so that adding 10 must stop at max.
    acc->AddBattleActiveSkillAccumHP(max - 1);
    Damage(*unit, 10, 0);
    Execute();
    EXPECT_EQ(acc->battleActiveSkillAccumHP().Value, max);
    EXPECT_EQ(unit->battleCurHP().Value, 1000);
}

// The hook runs for hits on enemies with damage above zero, even when a shield takes it all, and
// it runs in the order the requests were made. The user's hit and the zero hit add no entry.
TEST_F(HealthSystemsTest, TheLootDropHookSeesEveryEnemyThatLosesHPAndNoOtherTarget) {
    std::vector<std::int32_t> dropped;
    dropEffectOnDamage = [&](BattleEntity& target) { dropped.push_back(target.id().Value); };
    BattleEntity* enemy = MakeStepUnit({.team = TeamType::Enemy, .hp = 300});
    BattleEntity* user = MakeStepUnit({.team = TeamType::User, .hp = 300});
    BattleEntity* shielded = MakeStepUnit({.team = TeamType::Enemy, .hp = 300});
    Tree();
    Logic().GenerateShield(*shielded, 200, 10.0f, "");
    Damage(*enemy, 10, 0);
    Damage(*user, 10, 0);
    Damage(*enemy, 0, 0);      // no damage: no drop
    Damage(*shielded, 50, 0);  // taken by the shield only: still a hit on an enemy
    Execute();
    EXPECT_EQ(dropped, (std::vector<std::int32_t>{enemy->id().Value, shielded->id().Value}));
}

TEST_F(HealthSystemsTest, DeadOrAbsentTargetsTakeNothing) {
    BattleEntity* dead = MakeStepUnit({.hp = 0});
    BattleEntity* away = MakeStepUnit();
    away->AddBattleUnitStatusBreakaway(5.0f);
    Damage(*dead, 10, 0);
    Damage(*away, 10, 0);
    Heal(*away, 10);
    Tree();
    // Id 9999 belongs to no unit here; such a request must be passed over without harm to the rest
    // of the step.
    Logic().CreateBattleProxyDamage(10, 0, "", TeamType::Enemy, 9999, false, -1, false);
    Execute();
    EXPECT_EQ(dead->battleCurHP().Value, 0);
    EXPECT_EQ(away->battleCurHP().Value, 1000);
    // The damage and the heal on the unit that is away are both 10 and would cancel out in its HP,
    // so the missing numbers are what prove that neither was applied.
    EXPECT_TRUE(Numbers().empty());
}

// The two bonuses are added before they are applied: 100 * (1 + 0.20 + 0.30) = 150, where
// compounding would give 156. Only 10 HP fit below the maximum, yet the number shows 150.
TEST_F(HealthSystemsTest, HealsTakeBonusesUpToTheMaximumAndShowTheBoostedAmount) {
    BattleEntity* unit = MakeStepUnit({.hp = 990});
    unit->ReplaceBattleUnitHealBonusPct(20.0f);
    unit->ReplaceBattleFinalStatHealInc(30.0f);
    Heal(*unit, 100);
    Execute();
    EXPECT_EQ(unit->battleCurHP().Value, 1000);
    EXPECT_EQ(Numbers(), std::vector<std::string>{"+150"});
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleViewUnitBodyEffect()).count(), 1u);
}

// The bonuses count before the curse turns the heal around, so it costs 150 and not 100: 500 - 150
// = 350. One Execute is enough, so the damage request made from the heal is consumed in the same
// pass.
TEST_F(HealthSystemsTest, ACursedUnitIsHurtByItsHealInTheSameStep) {
    BattleEntity* unit = MakeStepUnit({.hp = 500});
    unit->ReplaceBattleUnitHealBonusPct(20.0f);
    unit->ReplaceBattleFinalStatHealInc(30.0f);
    unit->AddBattleUnitStatusCurse(5.0f);
    Heal(*unit, 100);
    Execute();
    EXPECT_EQ(unit->battleCurHP().Value, 350);
    EXPECT_EQ(Numbers(), std::vector<std::string>{"-150"});
    // The request can still be read because no cleanup has run since Execute.
    BattleEntity* request = battle.GetGroup(BattleMatcher::BattleProxyDamage()).GetEntities().at(0);
    EXPECT_EQ(request->battleProxyDamage().AttackerUnitID, "CC_CURSE");
    EXPECT_TRUE(request->isBattleProxyDamageByCurse());
}

// 20 - 30 would be -10; the stored bonus stops at 0.
TEST_F(HealthSystemsTest, HealBonusNeverGoesBelowZero) {
    BattleEntity* unit = MakeStepUnit();
    unit->ReplaceBattleUnitHealBonusPct(20.0f);
    Tree();
    battle.CreateEntity()->AddBattleProxyAddHealBonusPct(unit->id().Value, -30.0f);
    Steps(1);
    EXPECT_EQ(unit->battleUnitHealBonusPct().Value, 0.0f);
}

// The timers start at 0, so the first step heals at once, and with 0.5 s steps the next heal comes
// in the third: 5000, 5199, 5199, 5398. A unit out of combat neither heals nor has its timer
// moved.
TEST_F(HealthSystemsTest, HPRestoreTicksOnItsIntervalAndFloorsTheShare) {
    constants["DOT_EFFECT_INTERVAL"] = 1.0f;
    SetDelta(0.5f);
    BattleEntity* two = MakeStepUnit({.hp = 5000, .maxHP = 10000});
    two->ReplaceBattleFinalStatHPRestore(2.0f);
    two->ReplaceBattleUnitHPRestore(0.0f);
    // Its share is about 500 HP but only 200 are missing, so it stops at the maximum.
    BattleEntity* five = MakeStepUnit({.hp = 9800, .maxHP = 10000});
    five->ReplaceBattleFinalStatHPRestore(5.0f);
    five->ReplaceBattleUnitHPRestore(0.0f);
    BattleEntity* out = MakeStepUnit({.hp = 5000, .maxHP = 10000, .combat = false});
    out->ReplaceBattleFinalStatHPRestore(5.0f);
    out->ReplaceBattleUnitHPRestore(0.0f);
    Steps(1);
    EXPECT_EQ(two->battleCurHP().Value, 5199);  // 2 / 100 as a float is just below 0.02
    EXPECT_EQ(five->battleCurHP().Value, 10000);
    EXPECT_EQ(out->battleCurHP().Value, 5000);
    EXPECT_EQ(out->battleUnitHPRestore().TimeLeft, 0.0f);
    Steps(1);  // 0.5 s left: no tick
    EXPECT_EQ(two->battleCurHP().Value, 5199);
    Steps(1);
    EXPECT_EQ(two->battleCurHP().Value, 5398);
}

// The passive heals 10 percent of 1000 HP. The curse turns that into 100 damage, which shows that
// it goes through a heal request instead of adding HP directly. The 0.4 s step is taken off the 1
// s interval, leaving 0.6; starting again at a full 1 would make the heals drift later.
TEST_F(HealthSystemsTest, LastingHealGoesThroughTheHealRulesWithoutDrift) {
    SetDelta(0.4f);
    BattleEntity* unit = MakeStepUnit({.hp = 100, .maxHP = 1000});
    unit->AddBattleUnitStatusCurse(100.0f);
    BattleEntity* passive = MakePassive(unit->id().Value);
    passive->AddBattleUnitPassiveEffectLastingHeal(1.0f, 10.0f, 0.0f);
    Steps(1);
    EXPECT_EQ(unit->battleCurHP().Value, 0);  // cursed: the 100 heal hurts
    EXPECT_FLOAT_EQ(passive->battleUnitPassiveEffectLastingHeal().TimeLeft, 0.6f);
}

}  // namespace
}  // namespace BattleTest
