// The Battle accessors, context and indices as the battle subsystems use them: the
// component slots that other code names by index, the argument order of the longest
// signatures, 64-bit hit points, the unique components and the entity indices.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "contexts/BattleComponentsLookup.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleListeners.h"
#include "contexts/BattleMatcher.h"
#include "game/viewdata/ViewInfo.h"
#include "platform/ecs/Exceptions.h"

using namespace ContextsExtensions;

namespace {

// Exercises the Battle accessors on small entities without any game logic running. The component
// tests pin slots, names, types and argument order: they pass mostly distinct values through an
// Add or Replace call and read each field back by name. The later tests follow entities through a
// context, where indices must track Add, Replace and Destroy, two contexts must stay apart, and a
// unique component must keep one holder entity. Tests that need a context build their own, so no
// entity carries over from one to the next.
constexpr int64_t kAbove32Bits = 5'000'000'123LL;  // > 2^32

template <class E>
E Enum(int32_t v) {
    // The cast does not check that the number names an enumerator; the tests only need the same
    // number to come back.
    return static_cast<E>(v);
}

TEST(BattleComponents, SlotsAndNamesAtTheIndicesOtherCodeRelies) {
    // Holds the generated constant beside the literal number expected of it. The matcher is kept
    // as a function pointer so that the loop can call it twice and compare the results.
    struct Slot {
        int constant;
        int index;
        const char* name;
        const Ecs::Matcher& (*matcher)();
    };
    // Some rows pin an order that is easy to upset: BattleBaseStatADAmp at 75 comes before the
    // shorter BattleBaseStatAD at 76, and PositionListener at 688 stands between Position and
    // ReadyToDeactivate, so in this context listeners are not all at the end.
    const Slot slots[] = {
        {BattleComponentsLookup::Acceleration, 0, "Acceleration", &BattleMatcher::Acceleration},
        {BattleComponentsLookup::BattleActiveSkillAura, 3, "BattleActiveSkillAura", &BattleMatcher::BattleActiveSkillAura},
        {BattleComponentsLookup::BattleActiveSkillEffectInst, 19, "BattleActiveSkillEffectInst", &BattleMatcher::BattleActiveSkillEffectInst},
        {BattleComponentsLookup::BattleBaseStatADAmp, 75, "BattleBaseStatADAmp", &BattleMatcher::BattleBaseStatADAmp},
        {BattleComponentsLookup::BattleBaseStatAD, 76, "BattleBaseStatAD", &BattleMatcher::BattleBaseStatAD},
        {BattleComponentsLookup::BattleDADIDUZAAnchorShotHitInterpolate, 106, "BattleDADIDUZAAnchorShotHitInterpolate", &BattleMatcher::BattleDADIDUZAAnchorShotHitInterpolate},
        {BattleComponentsLookup::BattleBoss, 107, "BattleBoss", &BattleMatcher::BattleBoss},
        {BattleComponentsLookup::BattleLogicService, 232, "BattleLogicService", &BattleMatcher::BattleLogicService},
        {BattleComponentsLookup::BattleProxyCC, 256, "BattleProxyCC", &BattleMatcher::BattleProxyCC},
        {BattleComponentsLookup::BattleUnitZIZUVADAZGangEffect, 319, "BattleUnitZIZUVADAZGangEffect", &BattleMatcher::BattleUnitZIZUVADAZGangEffect},
        {BattleComponentsLookup::BattleUnitFamilyDADIDUZA, 342, "BattleUnitFamilyDADIDUZA", &BattleMatcher::BattleUnitFamilyDADIDUZA},
        {BattleComponentsLookup::BattleUnitFamilyKING_SKULL_2_EVOL, 361, "BattleUnitFamilyKING_SKULL_2_EVOL", &BattleMatcher::BattleUnitFamilyKING_SKULL_2_EVOL},
        {BattleComponentsLookup::BattleUnitFamilyYOUNG, 378, "BattleUnitFamilyYOUNG", &BattleMatcher::BattleUnitFamilyYOUNG},
        {BattleComponentsLookup::BattleUnitSkillCooltimeBonus, 479, "BattleUnitSkillCooltimeBonus", &BattleMatcher::BattleUnitSkillCooltimeBonus},
        {BattleComponentsLookup::BattleUnitStatusStun, 498, "BattleUnitStatusStun", &BattleMatcher::BattleUnitStatusStun},
        {BattleComponentsLookup::BattleUnitZUREBounceAttack, 509, "BattleUnitZUREBounceAttack", &BattleMatcher::BattleUnitZUREBounceAttack},
        {BattleComponentsLookup::BattleWard, 552, "BattleWard", &BattleMatcher::BattleWard},
        {BattleComponentsLookup::BattleActiveSkillAnyAccumHPListener, 553, "BattleActiveSkillAnyAccumHPListener", &BattleMatcher::BattleActiveSkillAnyAccumHPListener},
        {BattleComponentsLookup::BattleCurHPListener, 574, "BattleCurHPListener", &BattleMatcher::BattleCurHPListener},
        {BattleComponentsLookup::BattleName, 632, "BattleName", &BattleMatcher::BattleName},
        {BattleComponentsLookup::BattleSoundAnyEffectListener, 637, "BattleSoundAnyEffectListener", &BattleMatcher::BattleSoundAnyEffectListener},
        {BattleComponentsLookup::FollowPosition, 683, "FollowPosition", &BattleMatcher::FollowPosition},
        {BattleComponentsLookup::Id, 684, "Id", &BattleMatcher::Id},
        {BattleComponentsLookup::Position, 687, "Position", &BattleMatcher::Position},
        {BattleComponentsLookup::PositionListener, 688, "PositionListener", &BattleMatcher::PositionListener},
        {BattleComponentsLookup::ReadyToDeactivate, 689, "ReadyToDeactivate", &BattleMatcher::ReadyToDeactivate},
        {BattleComponentsLookup::Timer, 692, "Timer", &BattleMatcher::Timer},
        {BattleComponentsLookup::YAxisSpeed, 696, "YAxisSpeed", &BattleMatcher::YAxisSpeed},
    };
    // These are ASSERTs because the loop indexes the names with operator[], which checks no
    // bounds. The highest index in the rows is 696, the last one that 697 entries allow.
    ASSERT_EQ(BattleComponentsLookup::TotalComponents, 697);
    ASSERT_EQ(BattleComponentsLookup::componentNames.size(), 697u);
    ASSERT_EQ(BattleComponentsLookup::componentTypes.size(), 697u);
    for (const Slot& s : slots) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.constant, s.index);
        EXPECT_EQ(BattleComponentsLookup::componentNames[static_cast<std::size_t>(s.index)], s.name);
        const Ecs::Matcher& m = s.matcher();
        // A matcher for one component asks for exactly its own slot and leaves the any-of list
        // empty.
        EXPECT_EQ(m.allOfIndices(), std::vector<int>{s.index});
        EXPECT_TRUE(m.anyOfIndices().empty());
        // Compares addresses, not contents: two calls must return a reference to the same object.
        EXPECT_EQ(&m, &s.matcher()) << "a matcher is built once and cached";
    }
}

TEST(BattleComponents, ClassesWithoutTheComponentSuffixSitInTheirSlots) {
    struct Slot {
        std::size_t index;
        // A reference, since type_info cannot be copied; the object that typeid names lives until
        // the program ends.
        const std::type_info& type;
    };
    // These rows tie a slot to a C++ class rather than to a name, so a class placed under the
    // wrong index fails even if the name list is right.
    const Slot slots[] = {
        {25, typeid(Battle::Arena::Bazaar)},
        {105, typeid(Battle::DADIDUZAAnchorAttackTargetDodged)},
        {144, typeid(Battle::Event::GlobalSkillFinished)},
        {145, typeid(Battle::Event::GlobalSkillTriggered)},
        {213, typeid(Battle::GlobalSkill::EntryTypeTriggered)},
        {223, typeid(Battle::IncidentSlimeSpawnerStep)},
        {248, typeid(Battle::PersevereTriggeredWorldUnitEids)},
        {386, typeid(Battle::Unit::IgnoreSpearheadUnitPick)},
        {410, typeid(Battle::Unit::MoveForbidden)},
        {416, typeid(Battle::Unit::NormalAttackForbidden)},
        {478, typeid(Battle::Unit::SkillAttackForbidden)},
        {501, typeid(Battle::Unit::SyncCameraPosition)},
        {517, typeid(Battle::UnitCombatState::D9::DiggingComponent)},
        {574, typeid(BattleCurHPListenerComponent)},
    };
    // The list holds pointers, so they are dereferenced to compare the types themselves; equal
    // types need not share one type_info address.
    for (const Slot& s : slots) EXPECT_EQ(*BattleComponentsLookup::componentTypes[s.index], s.type) << s.index;

    // A data class without the suffix keeps its field; a flag is a flag.
    BattleContext ctx;
    BattleEntity* e = ctx.CreateEntity();
    // Replace on an entity without the component adds it. The value false is passed on purpose:
    // having the component and its value are separate questions, so has must be true while Value
    // is false.
    e->ReplaceBattleUnitSkillAttackForbidden(false);
    EXPECT_TRUE(e->hasBattleUnitSkillAttackForbidden());
    EXPECT_FALSE(e->battleUnitSkillAttackForbidden().Value);
    e->isBattleDADIDUZAAnchorAttackTargetDodged(true);
    EXPECT_TRUE(e->isBattleDADIDUZAAnchorAttackTargetDodged());
    // A flag has no data, so its slot holds the one static instance. 105 is the index given for
    // this class in the rows above.
    EXPECT_EQ(&e->GetComponentAs<Battle::DADIDUZAAnchorAttackTargetDodged>(105),
              &BattleEntity::battleDADIDUZAAnchorAttackTargetDodgedComponent);
}

TEST(BattleComponents, BuffDataTakesItsTwentyThreeArgumentsInDeclarationOrder) {
    BattleContext ctx;
    BattleEntity* e = ctx.CreateEntity();
    // Many neighbouring parameters are floats, and swapping two of them would still compile. They
    // therefore count up from 10 to 19, with the 64-bit hit points between 11 and 12, so each
    // float field has one right value.
    e->AddBattleAttackBuffData("eff", Enum<GameEnums::ActiveSkillEffectType>(1), Enum<GameEnums::EffectTarget>(2),
                               Enum<GameEnums::StatTypeEnum>(21), Enum<GameEnums::StatApplyTypeEnum>(1), 1.5f, 2.5f, "prefab",
                               "psv", 10.f, 11.f, kAbove32Bits, 12.f, 13.f, 14.f, 15.f, 16.f, 17.f, 18.f, 19.f, true, false,
                               true);
    const auto& b = e->battleAttackBuffData();
    EXPECT_EQ(b.EffectID, "eff");
    EXPECT_EQ(b.BuffType, Enum<GameEnums::ActiveSkillEffectType>(1));
    EXPECT_EQ(b.TargetType, Enum<GameEnums::EffectTarget>(2));
    EXPECT_EQ(b.statTypeEnum, Enum<GameEnums::StatTypeEnum>(21));
    EXPECT_EQ(b.statApplyTypeEnum, Enum<GameEnums::StatApplyTypeEnum>(1));
    EXPECT_EQ(b.Duration, 1.5f);
    EXPECT_EQ(b.Value, 2.5f);
    EXPECT_EQ(b.EffPrefab, "prefab");
    EXPECT_EQ(b.PsvEffID, "psv");
    EXPECT_EQ(b.AttackerFinalAD, 10.f);
    EXPECT_EQ(b.AttackerFinalAP, 11.f);
    EXPECT_EQ(b.AttackerFinalHP, kAbove32Bits);
    EXPECT_EQ(b.AttackerFinalADIgnoreDef, 12.f);
    EXPECT_EQ(b.AttackerFinalAPIgnoreDef, 13.f);
    EXPECT_EQ(b.AttackerFinalADPene, 14.f);
    EXPECT_EQ(b.AttackerFinalAPPene, 15.f);
    EXPECT_EQ(b.AttackerFinalADAmp, 16.f);
    EXPECT_EQ(b.AttackerFinalAPAmp, 17.f);
    EXPECT_EQ(b.ADRate, 18.f);
    EXPECT_EQ(b.APRate, 19.f);
    // The flags are passed as true, false, true, so swapping either neighbouring pair shows.
    EXPECT_TRUE(b.IsGoodEffect);
    EXPECT_FALSE(b.Permanent);
    EXPECT_TRUE(b.Overlap);
}

TEST(BattleComponents, AttackerSnapshotTakesItsTwentyFourArgumentsInDeclarationOrder) {
    BattleContext ctx;
    BattleEntity* e = ctx.CreateEntity();
    // Made-up addresses, only stored and compared. Nothing may read through them.
    const auto* unit = reinterpret_cast<const GameData::JsonObject::Unit*>(0x10);
    const auto* art = reinterpret_cast<const Views::UnitArtInfo*>(0x20);
    // The floats count up in argument order: 1 and 2 before the 64-bit hit points, then 3 to 14
    // after them.
    e->AddBattleAttackerInfo(7, -1, unit, "skill", 1.f, 2.f, kAbove32Bits, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f, 11.f,
                             12.f, 13.f, 14.f, Enum<GameEnums::TeamType>(1), art, Battle::Vector2{1.25f, -2.5f},
                             Enum<GameEnums::DirX>(1), -1);
    const auto& a = e->battleAttackerInfo();
    EXPECT_EQ(a.Eid, 7);
    EXPECT_EQ(a.WorldEid, -1);
    EXPECT_EQ(a.GDUnit, unit);
    EXPECT_EQ(a.currentActiveSkillID, "skill");
    const float floats[] = {a.FinalAD, a.FinalAP};
    EXPECT_EQ(floats[0], 1.f);
    EXPECT_EQ(floats[1], 2.f);
    EXPECT_EQ(a.FinalHP, kAbove32Bits);
    // Lists the twelve floats after the hit points in the order of the arguments, so rest[0],
    // FinalCriRate, must be 3 and rest[11], APRate, must be 14. Reordering this array would break
    // the i + 3 rule below.
    const float rest[] = {a.FinalCriRate, a.FinalCriDmg,     a.FinalADHit,       a.FinalAPHit, a.FinalADPene, a.FinalAPPene,
                          a.FinalADIgnoreDef, a.FinalAPIgnoreDef, a.FinalADAmp, a.FinalAPAmp,  a.ADRate,     a.APRate};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(rest[i], static_cast<float>(i + 3)) << "float field " << i;
    EXPECT_EQ(a.Team, Enum<GameEnums::TeamType>(1));
    EXPECT_EQ(a.UnitArtInfo, art);
    EXPECT_EQ(a.LastPosition, (Battle::Vector2{1.25f, -2.5f}));
    EXPECT_EQ(a.LastFaceDir, Enum<GameEnums::DirX>(1));
    EXPECT_EQ(a.IncidentGroupIndex, -1);
}

TEST(BattleComponents, DamageOverTimeTakesItsSeventeenArgumentsInDeclarationOrder) {
    BattleContext ctx;
    BattleEntity* e = ctx.CreateEntity();
    e->AddBattleActiveSkillDotDamage(4, "dot", Enum<GameEnums::ActiveSkillEffectType>(5), 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f,
                                     8.f, 9.f, 10.f, "fx", Enum<GameEnums::TeamType>(1), "attacker", true);
    const auto& d = e->battleActiveSkillDotDamage();
    EXPECT_EQ(d.OwnerEID, 4);
    EXPECT_EQ(d.EffectID, "dot");
    EXPECT_EQ(d.EffectType, Enum<GameEnums::ActiveSkillEffectType>(5));
    // Same scheme as for the attacker snapshot: Duration was passed 1 and APAmp 10, so the field
    // at position i must hold i + 1.
    const float floats[] = {d.Duration, d.DotValue, d.ADRate, d.APRate, d.ADIgnoreDef,
                            d.APIgnoreDef, d.ADPene, d.APPene, d.ADAmp, d.APAmp};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(floats[i], static_cast<float>(i + 1)) << "float field " << i;
    EXPECT_EQ(d.EffPrefab, "fx");
    EXPECT_EQ(d.AttackerUnitTeam, Enum<GameEnums::TeamType>(1));
    EXPECT_EQ(d.AttackerUnitID, "attacker");
    EXPECT_TRUE(d.IsHPBaseDot);
}

TEST(BattleComponents, LogRecordsTakeTheirOwnFieldsThenTheBaseRecordFields) {
    BattleContext ctx;
    BattleEntity* e = ctx.CreateEntity();
    // Attacker and target have the same type and stand side by side in the calls, so they get
    // different addresses to show a swap.
    const auto* attacker = reinterpret_cast<const GameData::JsonObject::Unit*>(0x30);
    const auto* target = reinterpret_cast<const GameData::JsonObject::Unit*>(0x40);
    // Taken once and reused, so the time read back can be compared for exact equality.
    const Battle::LogTime now = std::chrono::system_clock::now();
    // The record's own five fields come first, then the base ones: attacker, target, team and
    // time.
    e->ReplaceBattleLoggerDamage(kAbove32Bits, 2, 3, true, false, attacker, target, Enum<GameEnums::TeamType>(0), now);
    const auto& dmg = e->battleLoggerDamage();
    // Compares the class of the object the getter returns, so a record of another class with the
    // same fields would not pass.
    EXPECT_EQ(typeid(dmg), typeid(Battle::Logger::DamageComponent));
    EXPECT_EQ(dmg.Damage, kAbove32Bits);
    EXPECT_EQ(dmg.RemainTargetHP, 2);
    EXPECT_EQ(dmg.RemainTargetShield, 3);
    EXPECT_TRUE(dmg.IsCritical);
    EXPECT_FALSE(dmg.DamageByCurse);
    EXPECT_EQ(dmg.AttackerUnit, attacker);
    EXPECT_EQ(dmg.TargetUnit, target);
    EXPECT_EQ(dmg.Now, now);

    // The dodge record is a record of its own class with the four base fields.
    e->AddBattleLoggerDodge(attacker, target, Enum<GameEnums::TeamType>(1), now);
    const auto& dodge = e->battleLoggerDodge();
    // This record takes just the base arguments, so its class is what sets it apart from a plain
    // base record.
    EXPECT_EQ(typeid(dodge), typeid(Battle::Logger::DodgeComponent));
    EXPECT_EQ(e->battleLoggerDodge().TargetUnit, target);

    // The monster-stat record has HP in eighth place, before the four floats.
    e->AddBattleLoggerMonsterStat("MON_1", 1, 2, 3, 4, 5, 6, 7, 8.f, 9.f, 10.f, 11.f);
    const auto& m = e->battleLoggerMonsterStat();
    EXPECT_EQ(m.UnitID, "MON_1");
    // The integers were passed as 1 to 7 with HP last. The extra parentheses keep the preprocessor
    // from splitting the macro's arguments at the commas inside the braces.
    EXPECT_EQ((std::vector<int32_t>{m.Count, m.Level, m.AD, m.AP, m.ADDef, m.APDef, m.HP}),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ((std::vector<float>{m.CriRate, m.CriDmg, m.MoveSpeed, m.AtkDelay}), (std::vector<float>{8.f, 9.f, 10.f, 11.f}));
}

TEST(BattleComponents, HitPointsKeepValuesAboveThirtyTwoBits) {
    BattleContext ctx;
    BattleEntity* e = ctx.CreateEntity();
    // Cut to 32 bits, 5000000123 would come back as 705032827. Each field below gets a slightly
    // different value, so a getter that reads another field's component fails as well.
    e->ReplaceBattleFinalStatHP(kAbove32Bits);
    e->ReplaceBattleCurHP(kAbove32Bits + 1);
    e->ReplaceBattleDeckUnitHP(kAbove32Bits + 2);
    e->ReplaceBattleShieldInst(1, kAbove32Bits + 3, 0.f, "");
    e->ReplaceBattleBaseStatHP(1.5f);  // the base stat is a float
    // The hit points are also carried inside a list element here, so the width must hold in the
    // nested struct and not only in the components themselves.
    e->ReplaceBattleUnitDropper({Battle::UnitDropData{9, 0.f, kAbove32Bits + 4, -1, {}}}, {0.88f});
    EXPECT_EQ(e->battleFinalStatHP().Value, kAbove32Bits);
    EXPECT_EQ(e->battleCurHP().Value, kAbove32Bits + 1);
    EXPECT_EQ(e->battleDeckUnitHP().Value, kAbove32Bits + 2);
    EXPECT_EQ(e->battleShieldInst().MaxHP, kAbove32Bits + 3);
    EXPECT_EQ(e->battleBaseStatHP().Value, 1.5f);
    EXPECT_EQ(e->battleUnitDropper().UnitDropList.at(0).CurHP, kAbove32Bits + 4);
}

TEST(BattleIndices, AnIndexFollowsTheKeyWhenItsComponentIsReplaced) {
    BattleContext ctx("MainBattle");
    // The lookups below read through these indices, so they are registered before the first entity
    // gets a key.
    RegisterBattleEntityIndices(ctx);
    const auto user = Enum<GameEnums::TeamType>(0), enemy = Enum<GameEnums::TeamType>(1);
    BattleEntity* a = ctx.CreateEntity();
    a->AddBattleTeam(user);
    BattleEntity* b = ctx.CreateEntity();
    b->AddBattleTeam(user);
    // The expected vector is ordered, so entities under one key must come back in the order in
    // which they were added.
    EXPECT_EQ(GetEntitiesWithBattleTeam(ctx, user), (std::vector<BattleEntity*>{a, b}));
    // The index has to drop the entity under its old key and file it under the new one; the next
    // two checks look at one side each.
    a->ReplaceBattleTeam(enemy);
    EXPECT_EQ(GetEntitiesWithBattleTeam(ctx, user), (std::vector<BattleEntity*>{b}));
    EXPECT_EQ(GetEntitiesWithBattleTeam(ctx, enemy), (std::vector<BattleEntity*>{a}));

    // A primary index: one deck entity per world unit.
    a->AddBattleDeckUnit(40);
    EXPECT_EQ(GetEntityWithBattleDeckUnit(ctx, 40), a);
    // A primary index allows one entity per key, and 40 is already held by a, so the second Add
    // throws instead of replacing the first.
    EXPECT_THROW(b->AddBattleDeckUnit(40), Ecs::EntityIndexException);
    a->ReplaceBattleDeckUnit(41);
    // A key that is no longer held gives null, not an exception, so callers have to test the
    // result.
    EXPECT_EQ(GetEntityWithBattleDeckUnit(ctx, 40), nullptr);
    EXPECT_EQ(GetEntityWithBattleDeckUnit(ctx, 41), a);

    // A component with two indexed fields has one index per field.
    b->AddBattleUnitD9ReturnPosition(3, 8);
    // The first field may be shared by several entities and gives a list; the second is a primary
    // index and gives a single entity.
    EXPECT_EQ(GetEntitiesWithBattleUnitD9ReturnPositionD9UnitEid(ctx, 3), (std::vector<BattleEntity*>{b}));
    EXPECT_EQ(GetEntityWithBattleUnitD9ReturnPositionOwnerUnitEid(ctx, 8), b);
    // Destroying an entity must take it out of the indices too. Since a moved to the enemy team, b
    // is the last one under user, and both lists below end up empty.
    b->Destroy();
    EXPECT_TRUE(GetEntitiesWithBattleUnitD9ReturnPositionD9UnitEid(ctx, 3).empty());
    EXPECT_TRUE(GetEntitiesWithBattleTeam(ctx, user).empty());
}

TEST(BattleContexts, TwoBattlesNeverSeeEachOthersEntities) {
    BattleContext main("MainBattle"), arena("ArenaBattle");
    // Indices are registered per context, so each battle needs its own call.
    RegisterBattleEntityIndices(main);
    RegisterBattleEntityIndices(arena);
    BattleEntity* m = main.CreateEntity();
    m->AddBattleTeam(Enum<GameEnums::TeamType>(0));
    m->AddBattleCurHP(10);
    main.ReplaceBattleName("MainBattle");
    // The same cached matcher is passed to both contexts, but each context keeps its own group for
    // it: one entity in main, none in arena.
    EXPECT_EQ(main.GetGroup(BattleMatcher::BattleCurHP()).count(), 1u);
    EXPECT_EQ(arena.GetGroup(BattleMatcher::BattleCurHP()).count(), 0u);
    EXPECT_TRUE(GetEntitiesWithBattleTeam(arena, Enum<GameEnums::TeamType>(0)).empty());
    // Unique means one per context: main already has a name, yet arena has none until its own
    // Replace.
    EXPECT_FALSE(arena.hasBattleName());
    arena.ReplaceBattleName("ArenaBattle");
    EXPECT_EQ(main.battleName().Value, "MainBattle");
    EXPECT_EQ(arena.battleName().Value, "ArenaBattle");
    EXPECT_EQ(main.name(), "MainBattle");
    // Without an argument the context takes a default name, the one that would then appear in its
    // exception texts.
    EXPECT_EQ(BattleContext().name(), "Battle");
}

TEST(BattleContexts, UniqueComponents) {
    BattleContext ctx("MainBattle");
    // Replace creates the holder, then updates the same entity; Set afterwards fails.
    ctx.ReplaceBattleName("MainBattle");
    BattleEntity* holder = ctx.battleNameEntity();
    // Without this check, a null holder before and after the second Replace would make the
    // comparison below pass for nothing.
    ASSERT_NE(holder, nullptr);
    ctx.ReplaceBattleName("Other");
    EXPECT_EQ(ctx.battleNameEntity(), holder);
    EXPECT_EQ(ctx.battleName().Value, "Other");
    try {
        ctx.SetBattleName("Again");
        FAIL() << "a second Set must fail";
    } catch (const Ecs::UniqueComponentException& e) {
        // The text names the context, MainBattle, and not the component's current value, which is
        // "Other" by now.
        EXPECT_EQ(std::string(e.what()),
                  "Could not set BattleName!\nMainBattle already has an entity with BattleNameComponent!\n"
                  "You should check if the context already has a battleNameEntity before setting it or use "
                  "context.ReplaceBattleName().");
    }
    EXPECT_EQ(ctx.battleName().Value, "Other");

    // A unique flag: true twice is one entity, false destroys it, false again does nothing.
    ctx.isBattleArenaBazaar(true);
    BattleEntity* bazaar = ctx.battleArenaBazaarEntity();
    ctx.isBattleArenaBazaar(true);
    // The second true must neither create another entity nor swap the first one for a new one; the
    // group count confirms that only one carries the flag.
    EXPECT_EQ(ctx.battleArenaBazaarEntity(), bazaar);
    EXPECT_EQ(ctx.GetGroup(BattleMatcher::BattleArenaBazaar()).count(), 1u);
    ctx.isBattleArenaBazaar(false);
    EXPECT_FALSE(ctx.isBattleArenaBazaar());
    // After the flag is cleared the getter returns null, so an entity pointer fetched earlier must
    // not be used any more.
    EXPECT_EQ(ctx.battleArenaBazaarEntity(), nullptr);
    ctx.isBattleArenaBazaar(false);

    // Remove destroys the whole holder, whatever else it carries.
    ctx.ReplaceBattleUnitStatStash({{1, kAbove32Bits}}, {{1, 2.5f}});
    BattleEntity* stash = ctx.battleUnitStatStashEntity();
    // Puts an unrelated component on the holder, so the group check at the end shows whether the
    // entity itself went or only its stash component.
    stash->AddBattleCurHP(3);
    // Two entities are alive here, the name holder and the stash, since the bazaar entity was
    // destroyed above. After the removal only the name holder is left.
    const std::size_t before = ctx.count();
    EXPECT_EQ(ctx.battleUnitStatStash().DicHP.at(1), kAbove32Bits);
    ctx.RemoveBattleUnitStatStash();
    EXPECT_FALSE(ctx.hasBattleUnitStatStash());
    EXPECT_EQ(ctx.count(), before - 1);
    // The only hit points in this context were on the stash entity, so the group falls to zero
    // along with it.
    EXPECT_EQ(ctx.GetGroup(BattleMatcher::BattleCurHP()).count(), 0u);

    // The sixteen unique components each have their context accessors.
    ctx.isBattleBackground(true);
    ctx.isBattleGlobalSkillPlayingEffect(true);
    ctx.isBattleListenerUI(true);
    ctx.isBattleResetCmd(true);
    ctx.isBattleTestConfigSuppressBattleViewDamageNum(true);
    ctx.isBattleTestFreezeDodge(true);
    ctx.isBattleTestFreezeSkillCooltime(true);
    ctx.isReadyToDeactivate(true);
    // These two carry data, so they go through Replace and has, where the flags above are set and
    // read through a single is accessor.
    ctx.ReplaceBattlePersevereTriggeredWorldUnitEids({5});
    ctx.ReplaceBattleViewIncidentGoldHPStep(2);
    // Three of them are read back as a sample; for the others it is enough that the accessor
    // exists and the call does not throw.
    EXPECT_TRUE(ctx.isReadyToDeactivate() && ctx.isBattleListenerUI() && ctx.hasBattleViewIncidentGoldHPStep());
}

}  // namespace
