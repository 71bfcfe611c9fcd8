/*
 * Checks how spawn groups turn their unit lists into infos, how a wave joins those with its boss,
 * and how a battle finds a wave by number. Infos are cached and handed out through pointers, so
 * several tests compare addresses as well as content. The caches must not leak into the JSON form.
 */
#include <gtest/gtest.h>

#include "game/protocol/BattleSpawn.h"

using namespace ZR::Res;
using ZR::Proto::FromJsonText;

namespace {

// Gives wave 2 with four units in two groups and a boss, hence the five infos expected below. The
// second group leaves out unitGap, which is why its text form shows gap=0.
WaveSpawn TwoGroupsAndABoss() {
    return FromJsonText<WaveSpawn>(
        R"({"wave":2,"groupGap":0.5,"boss":"B1","bossLevel":40,"boss_rarity":3,"boss_atkFactor":2,)"
        R"("boss_hpFactor":3,"boss_gearGrade":5,"boss_gearUpgrade":1,"groups":[)"
        R"({"idx":0,"units":["a","b"],"unitLevel":30,"unit_rarity":-1,"unitGap":0.25},)"
        R"({"idx":1,"units":["c","d"],"unitLevel":31,"unit_rarity":2}]})");
}

}  // namespace

TEST(BattleSpawnTest, GroupYieldsOneInfoPerListedUnit) {
    GroupSpawnBase g(0, {"A", "A", "B"}, 30, -1, 1.5, 2.5, 3, 4, 0.5f);
    auto infos = g.UnitInfos();
    ASSERT_EQ(infos->size(), 3u);
    EXPECT_EQ((*infos)[0]->UnitID(), "A");
    EXPECT_EQ((*infos)[1]->UnitID(), "A");
    EXPECT_EQ((*infos)[2]->UnitID(), "B");
    for (const auto& i : *infos) {
        EXPECT_EQ(i->Level(), 30);
        // The group was given rarity -1, and the negative value is passed on to each info instead
        // of being replaced by a real rarity.
        EXPECT_LT(i->Rarity(), 0);
        EXPECT_EQ(i->ATKFactor(), 1.5);
        EXPECT_EQ(i->HPFactor(), 2.5);
        EXPECT_EQ(i->GearGrade(), 3);
        EXPECT_EQ(i->GearUpgrade(), 4);
    }
    EXPECT_EQ(g.UnitCount(), 3);
}

TEST(BattleSpawnTest, BossFirstOrLastAndAlwaysTheSameObject) {
    auto w = TwoGroupsAndABoss();
    auto first = w.GetAllUnitInfos(true);
    auto last = w.GetAllUnitInfos(false);
    ASSERT_EQ(first.size(), 5u);
    ASSERT_EQ(last.size(), 5u);
    EXPECT_EQ(first[0]->UnitID(), "B1");
    EXPECT_EQ(first[1]->UnitID(), "a");
    EXPECT_EQ(last[4]->UnitID(), "B1");
    EXPECT_EQ(last[0]->UnitID(), "a");
    // Both calls return the same boss object, so a change made through one list shows in the
    // other.
    EXPECT_EQ(first[0].get(), last[4].get());
    EXPECT_EQ(first[1].get(), last[0].get());  // the groups' cached infos, not copies
    EXPECT_EQ(first[0]->GearGrade(), 5);
    EXPECT_EQ(first[0]->Rarity(), 3);
    EXPECT_TRUE(w.IsBossValid());

    WaveSpawn noBoss = FromJsonText<WaveSpawn>(R"({"groups":[{"units":["x"]}]})");
    EXPECT_FALSE(noBoss.IsBossValid());
    // Without a boss the list holds just the units, with no null entry at either end.
    EXPECT_EQ(noBoss.GetAllUnitInfos(true).size(), 1u);
    EXPECT_EQ(noBoss.GetAllUnitInfos(false).size(), 1u);
}

TEST(BattleSpawnTest, WavesAreNumberedFromOne) {
    BattleSpawn s;
    s.waveSpawns = {WaveSpawn::CreateEmpty(1), TwoGroupsAndABoss()};
    EXPECT_EQ(s.GetTotalWaveCount(), 2);
    EXPECT_EQ(s.GetWaveSpawn(1).Wave(), 1);
    EXPECT_EQ(s.GetWaveSpawn(2).Wave(), 2);
    // Wave numbers start at 1 and group indexes at 0, so with two of each, waves 0 and 3 and group
    // 2 are out of range and throw.
    EXPECT_THROW(s.GetWaveSpawn(0), ZRException);
    EXPECT_THROW(s.GetWaveSpawn(3), ZRException);
    EXPECT_THROW(s.GetWaveSpawn(2).GetGroup(2), ZRException);
    EXPECT_EQ(s.GetWaveSpawn(2).GetGroup(1).GroupIdx(), 1);
}

TEST(BattleSpawnTest, Factories) {
    auto e = WaveSpawn::CreateEmpty(3);
    EXPECT_EQ(e.Wave(), 3);
    // An empty wave still has one group, with no units in it, so GetGroup(0) works on it.
    ASSERT_EQ(e.Groups().size(), 1u);
    EXPECT_EQ(e.GetGroup(0).UnitCount(), 0);
    EXPECT_EQ(e.GroupGap(), 1.0f);
    EXPECT_FALSE(e.IsBossValid());

    auto w = WaveSpawn::CreateSingleGroupWave(1, {"u"}, 5, -1, 1, 1, 0, 0, 0.5f, "boss", 9, -1, 1, 1, 4, 2);
    ASSERT_TRUE(w.BossInfo());
    EXPECT_EQ(w.BossInfo()->GearGrade(), 4);
    EXPECT_EQ(w.BossInfo()->GearUpgrade(), 2);
    EXPECT_EQ(w.GetGroup(0).GroupIdx(), 0);
}

TEST(BattleSpawnTest, EmptiedGroupKeepsItsCachedInfosUntilRebuilt) {
    GroupSpawnBase g(0, {"A", "B"}, 3, -1, 1, 1, 0, 0, 0.0f);
    // This call fills the cache that UnitCount() goes by. SetEmpty resets the level and the gap
    // but not the cache, so the count stays 2 until PopulateUnitInfos runs.
    auto held = g.UnitInfos();
    g.SetEmpty();
    EXPECT_EQ(g.UnitCount(), 2);
    EXPECT_EQ(g.UnitLevel(), 1);
    EXPECT_EQ(g.UnitGap(), 1.0f);
    g.PopulateUnitInfos();
    EXPECT_EQ(g.UnitCount(), 0);
    EXPECT_EQ(held->size(), 2u);  // a list handed out before stays with its holder
}

TEST(BattleSpawnTest, TextForms) {
    auto w = TwoGroupsAndABoss();
    EXPECT_EQ(w.ToString(),
              "[WAVE2]: g0_units(LV.30, gap=0.25)=a,b || g1_units(LV.31, gap=0)=c,d |+| boss(LV.40)=B1");
    BattleSpawn s;
    s.waveSpawns = {WaveSpawn::CreateEmpty(1)};
    EXPECT_EQ(s.ToString(), "--- BattleSpawn (1 waves)[WAVE1]: g0_units(LV.1, gap=0)=\n");
}

TEST(BattleSpawnTest, CachesAreNotPartOfTheJsonForm) {
    auto w = TwoGroupsAndABoss();
    // The caches are filled first, because their absence from the text would prove nothing on a
    // fresh wave.
    w.GetAllUnitInfos(true);
    auto text = ZR::Proto::ToJsonText(w);
    EXPECT_EQ(text.find("_bossInfo"), std::string::npos);
    EXPECT_EQ(text.find("_unitInfos"), std::string::npos);
    EXPECT_EQ(ZR::Proto::ToJsonText(FromJsonText<WaveSpawn>(text)), text);
}
