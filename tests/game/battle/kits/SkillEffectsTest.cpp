// The view effects and effect groups the hero kits request when their skills fire: art, place,
// facing and delay, read from the view constants and the skin tables; none of it draws from the
// battle's stream.
#include <algorithm>

#include "FakeViewConstants.h"
#include "FieldHeroKitFixture.h"
#include "KitFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/battle/kits/HILLKit.h"
#include "game/battle/kits/RIR_UDEKit.h"
#include "game/battle/kits/SmallKits.h"
#include "game/battle/kits/ZIRAZKit.h"

namespace BattleTest {
namespace {

using namespace Battle::Kits;
using GameEnums::DirX;
using Battle::Vector2;

// Lets a test fill the view constants at any moment: views holds the address of this member, so an
// asset added or cleared between two casts is seen by the next Execute.
class SmallKitEffectsTest : public KitFixture {
protected:
    SmallKitEffectsTest() {
        Step();
        views->constants = &constants;
    }
    FakeViewConstants constants;
};

// Two foes for three meteors, so one foe has to be picked twice, and each cow must follow its own
// meteor's pick.
TEST_F(SmallKitEffectsTest, HeidisCowsFallOnEachMeteorsTargetAQuarterSecondApartWithoutAnotherStreamDraw) {
    BattleEntity* a = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* b = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 6});
    BattleEntity* heidi = MakeFighter({.gdUnit = "HEIDI", .x = 2});
    SetTiming(*heidi, {{"meteor_start", 15}});
    auto kit = Make<ActiveSkillSystem_HEIDI>();
    Trigger(*heidi, *a);
    // Forgets the calls made during setup, so that the list checked below holds those of Execute
    // alone.
    random.Clear();
    // Scaled to Int(0,2), the fractions give the indices 1, 0, 1: 0.9 x 2 = 1.8, 0.1 x 2 = 0.2 and
    // 0.6 x 2 = 1.2, each cut to a whole number. With a made before b, that reads b, a, b.
    random.Script({0.9f, 0.1f, 0.6f});
    kit->Execute();
    // The meteors' three target draws are the only draws: the cow's art is the presentation's pick.
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Int(0,2)", "Int(0,2)", "Int(0,2)"}));
    auto cows = EffectsIn(battle);
    ASSERT_EQ(cows.size(), 3u);
    // Sorted by delay so that entry j is the cow of meteor j, whatever order the effects were
    // stored in.
    std::sort(cows.begin(), cows.end(), [](const auto& l, const auto& r) { return l.second < r.second; });
    const BattleEntity* targets[] = {b, a, b};
    const float t0 = 15.0f / 30.0f;
    // The expected delays are 0.5, 0.75 and 1.0. Of the art only the beginning of the name is
    // compared, because which cow is shown is not decided by the battle's draws.
    for (std::size_t j = 0; j < 3; ++j) {
        const Views::Effect::EffectData& cow = *cows[j].first;
        EXPECT_FLOAT_EQ(cows[j].second, t0 + 0.25f * static_cast<float>(j));
        EXPECT_EQ(cow.pos, targets[j]->position().Value);
        EXPECT_EQ(cow.faceDir, DirX::Left);
        EXPECT_EQ(cow.lifeTime, 5.0f);
        // HEIDI faces Right: the "COW_R" art of her skin.
        EXPECT_EQ(cow.prefabID.rfind("HEIDI/HEIDI_V/COW_R_", 0), 0u) << cow.prefabID;
    }
}

TEST_F(SmallKitEffectsTest, IngelsShowsHerSkinsGroupAndFirstTableEntryAtTheAreasCentreOnTheSpawnerLine) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 5});
    BattleEntity* ingels = MakeFighter({.gdUnit = "INGELS", .x = 3});
    // The second entry is a decoy: exactly one effect is expected, and it must be the first. The
    // group of an asset added with true is expected on the spawner line, as for HILL; with false
    // it is expected at the hero's own y.
    constants.Add("INGELS_V", true, {"ingels_shield", "unused"});
    auto kit = Make<ActiveSkillSystem_INGELS>();
    BattleEntity* spent = Trigger(*ingels, *foe);
    kit->Execute();
    const auto groups = GroupsIn(battle);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].art, "INGELS_V/group");
    EXPECT_EQ(groups[0].pos, (Vector2{3.0f, FakeViewConstants::kSpawnerY}));
    EXPECT_EQ(groups[0].face, DirX::Right);
    EXPECT_EQ(groups[0].moves, DirX::Right);
    const auto effects = EffectsIn(battle);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].first->prefabID, "ingels_shield");
    EXPECT_EQ(effects[0].first->pos, groups[0].pos);
    EXPECT_EQ(effects[0].second, 0.0f);

    // A skin whose table is empty is a data fault.
    constants.assets["INGELS_V"].effectDatas.clear();
    // No step runs in this test, so the used trigger is removed by hand; the next Execute should
    // meet the new one alone.
    spent->Destroy();  // the end of the step
    Trigger(*ingels, *foe);
    // INGELS needs at least one entry and throws without it, unlike REDEDED, whose kit goes on
    // without art when the count is wrong.
    EXPECT_THROW(kit->Execute(), ZRException);
}

TEST_F(SmallKitEffectsTest, OjShowsTheClassicGroupWhateverHerSkinAndNothingWithoutTheAsset) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* oj = MakeFighter({.gdUnit = "OJ", .x = 2});
    auto kit = Make<ActiveSkillSystem_OJ>();
    BattleEntity* spent = Trigger(*oj, *foe);
    kit->Execute();
    EXPECT_TRUE(GroupsIn(battle).empty()) << "no asset: the skill works without its art";
    EXPECT_EQ(AttacksOf(*oj).size(), 1u);

    // With both assets present the name tells which was picked: reading her own skin would give
    // "OJ_V/group".
    constants.Add("OJ_V", true);  // her own skin's asset is not the one shown
    constants.Add("OJ_CLASSIC", false);
    // Moved off y 0 to show that the group takes her whole position, not just her x.
    oj->ReplacePosition({2.0f, 0.75f});
    spent->Destroy();  // the end of the step
    Trigger(*oj, *foe);
    // The same kit object now finds art that was not there on its first cast, so it must look the
    // asset up at each cast. The first cast left no group, so the single one below belongs to this
    // cast.
    kit->Execute();
    const auto groups = GroupsIn(battle);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].art, "OJ_CLASSIC/group");
    EXPECT_EQ(groups[0].pos, (Vector2{2.0f, 0.75f}));
    EXPECT_EQ(groups[0].moves, DirX::Right);
}

TEST_F(SmallKitEffectsTest, RededdedsSingleEntryTableShowsTheAuraBoundToItAndAnyOtherCountShowsNothing) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 6});
    BattleEntity* rededed = MakeFighter({.gdUnit = "REDEDED", .x = 2});
    // No table exists yet for her own skin REDEDED_V, so the kit is expected to fall back on the
    // classic one.
    auto& classic = constants.Add("REDEDED_CLASSIC", false, {"aura_art"});
    // Set through the reference returned by Add, so the stored entry itself changes; the aura's
    // effect must carry this value on, while scale and lifetime are expected as fixed numbers.
    classic.effectDatas[0].controlData.fadeOutStartTime = 1.5f;
    auto kit = Make<ActiveSkillSystem_REDEDED>();
    BattleEntity* spent = Trigger(*rededed, *foe);
    kit->Execute();
    const auto effects = EffectsIn(battle);
    ASSERT_EQ(effects.size(), 1u);
    const Views::Effect::EffectData& aura = *effects[0].first;
    EXPECT_EQ(aura.prefabID, "aura_art");
    EXPECT_EQ(aura.scale, 1.5f);
    EXPECT_EQ(aura.lifeTime, 3.0f);
    EXPECT_EQ(aura.controlData.fadeOutStartTime, 1.5f);
    EXPECT_EQ(aura.faceDir, DirX::Right);
    // Asserted before the pointer is used below. The effect is bound to the entity that carries
    // the aura, not to the hero.
    ASSERT_NE(aura.battleEntity, nullptr);
    EXPECT_TRUE(aura.battleEntity->hasBattleActiveSkillAura());

    // Her own skin's table (two entries) replaces the classic one: no art, the aura all the same.
    constants.Add("REDEDED_V", false, {"a", "b"});
    spent->Destroy();  // the end of the step
    Trigger(*rededed, *foe);
    kit->Execute();
    // The one effect is still that of the first cast. Two entries show nothing and do not lead
    // back to the classic table, while the aura count rises to 2, one for each cast.
    EXPECT_EQ(EffectsIn(battle).size(), 1u);
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleActiveSkillAura()).count(), 2u);
}

// The constants are handed over in the constructor, so they are in place before a test body makes
// its first kit.
class FieldKitEffectsTest : public FieldHeroKitFixture {
protected:
    FieldKitEffectsTest() { viewConstants = &constants; }
    FakeViewConstants constants;
};

TEST_F(FieldKitEffectsTest, HillShowsHerSkinsFirstGroupAtHerXOnTheSpawnerLine) {
    constants.Add("HILL_CLASSIC", true);
    // She stands at y 0.5, yet the group is expected at kSpawnerY: only her x is used.
    BattleEntity* hill = MakeHero("HILL", TeamType::User, 2.0f, 0.5f);
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    auto kit = Make<ActiveSkillSystem_HILL>();  // the kit keeps the records it shows
    FireTrigger(*hill, *foe);
    kit->Execute();
    const auto groups = GroupsIn(battle);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].art, "HILL_CLASSIC/group");
    EXPECT_EQ(groups[0].pos, (Vector2{2.0f, FakeViewConstants::kSpawnerY}));
    EXPECT_EQ(groups[0].face, DirX::Right);
}

TEST_F(FieldKitEffectsTest, ZirazsCloudShowsItsGroupAtOnceThenItsDustAndItsClearing) {
    constants.Add("ZIRAZ_CLASSIC", false, {"dust", "clean"});
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* ziraz = MakeHero("ZIRAZ", TeamType::User, 2.0f, 0.4f);
    // Held in a local and not used as a temporary, because the effects read below are pointers to
    // records that the kit owns.
    auto kit = Make<ActiveSkillSystem_ZIRAZ>();  // the kit keeps the records it shows
    FireTrigger(*ziraz, *foe);
    kit->Execute();
    const auto groups = GroupsIn(battle);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].pos, (Vector2{2.0f, 0.4f}));
    auto effects = EffectsIn(battle);
    ASSERT_EQ(effects.size(), 2u);
    // After sorting by delay the dust must come first, which also checks that DUST_EFF_TIME is the
    // smaller of the two times.
    std::sort(effects.begin(), effects.end(), [](const auto& l, const auto& r) { return l.second < r.second; });
    EXPECT_EQ(effects[0].first->prefabID, "dust");
    EXPECT_FLOAT_EQ(effects[0].second, ActiveSkillSystem_ZIRAZ::DUST_EFF_TIME);
    EXPECT_EQ(effects[1].first->prefabID, "clean");
    EXPECT_FLOAT_EQ(effects[1].second, ActiveSkillSystem_ZIRAZ::CLEAN_EFF_TIME);
    for (const auto& e : effects) {
        EXPECT_EQ(e.first->scale, 1.5f);
        EXPECT_EQ(e.first->lifeTime, 5.0f);
        EXPECT_EQ(e.first->pos, (Vector2{2.0f, 0.4f}));
    }
    EXPECT_TRUE(random.draws.empty());
}

TEST_F(FieldKitEffectsTest, RirUdesBrushShowsEveryEnabledGroupFromTheStrokesStart) {
    // Taken by reference, since the edits below must reach the asset that the kit will read.
    auto& asset = constants.Add("RIR_UDE_CLASSIC", false);
    asset.effectGroupDataList.push_back(asset.effectGroupDataList[0]);
    asset.effectGroupDataList.push_back(asset.effectGroupDataList[0]);
    // Of three equal groups the middle one is switched off, so the expected 2 shows that a
    // disabled group is skipped without ending the walk over the rest.
    asset.effectGroupDataList[1].enabled = false;
    BattleEntity* rir = MakeHero("RIR_UDE", TeamType::User, 5.0f);
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 8.0f);
    auto kit = Make<ActiveSkillSystem_RIR_UDE>();  // the kit keeps the records it shows
    FireTrigger(*rir, *foe);
    kit->Execute();
    const auto groups = GroupsIn(battle);
    ASSERT_EQ(groups.size(), 2u);
    // valueA 3, facing Right: the stroke starts 3 behind her.
    for (const auto& g : groups) {
        EXPECT_EQ(g.pos, (Vector2{2.0f, 0.0f}));
        EXPECT_EQ(g.face, DirX::Right);
    }
}

// Her letter and debuff effects are the lists the view constants serve for her skin.
TEST_F(FieldKitEffectsTest, RirUdesLetterAndDebuffEffectsAreServedByTheViewConstants) {
    // The prefix marks names that came from the view constants; a path put together by the kit
    // itself would lack it.
    constants.skinPrefix = "served:";
    // With BUFF_EFF_2 marked as missing, the letter list is expected to stop at BUFF_EFF_1, while
    // the debuff list, whose name has no number, is not affected.
    constants.missing = {{"BUFF_EFF_2", 1}};
    BattleEntity* rir = MakeHero("RIR_UDE", TeamType::User, 5.0f);
    EXPECT_EQ(RirUdeLetterEffects(Env(), *rir),
              (std::vector<std::string>{"served:RIR_UDE/RIR_UDE_CLASSIC/BUFF_EFF_1"}));
    EXPECT_EQ(RirUdeDebuffEffects(Env(), *rir),
              (std::vector<std::string>{"served:RIR_UDE/RIR_UDE_CLASSIC/DEBUFF_EFF"}));
}

}  // namespace
}  // namespace BattleTest
