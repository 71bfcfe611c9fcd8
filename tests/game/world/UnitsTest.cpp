// Refunds of units, the level cap with the embassy bonus and the unit marks.
#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/root/Contexts.h"
#include "game/world/UnitHelperService.h"
#include "game/world/support/WorldRig.h"

namespace {

using ::testing::ElementsAre;
using WorldTest::Json;
using WorldTest::WorldRig;
using ZR::Types::Valu::ValuList;

// The list holds pointers, which would compare by address. Turning the values into text lets
// ElementsAre compare their content and order.
std::vector<std::string> Texts(const ValuList& list) {
    std::vector<std::string> texts;
    for (const auto& v : list) texts.push_back(v->ToString());
    return texts;
}

std::string Crn(CrnType t, int64_t n) { return ZR::Types::Valu::ValuObj::CreateValuCRN(t, n)->ToString(); }
// Expected values go through the same creation and ToString as the real ones, so the tests do not
// depend on the text format. Without a buffSrc the property is left unset, as for the base refund.
std::string Itm(const std::string& id, int32_t n, const char* buffSrc = nullptr) {
    auto v = ZR::Types::Valu::ValuObj::CreateValuITM(id, n);
    if (buffSrc) v->SetValuProp("buffSrc", buffSrc);
    return v->ToString();
}

// The base rig is built first, so facade and context exist when the helper is constructed and
// registered in the context.
struct UnitRig : WorldRig {
    // The refunds come from the unit helper the world build registers, as in the client.
    World::UnitHelperService helper{facade, {}};
    UnitRig() { context.ReplaceWorldUnitHelperService(&helper); }
    WorldEntity* AddUnit(const std::string& guid, int32_t level, int32_t upper, const GameData::JsonObject::Unit* row,
                         bool newAdded = false) {
        WorldEntity* e = context.CreateEntity();
        // World ids are the creation index plus 500, so they are unique and never equal to the
        // index. Code that mixes up the two will not find the unit.
        e->AddId(e->creationIndex() + 500);
        e->AddWorldUnitGuid(guid);
        e->AddWorldGDUnit(row);
        e->AddWorldUnitBodyLevel(level);
        e->AddWorldUnitUpperPassiveSkillLevel(upper);
        e->AddWorldConfLocked(false);
        e->AddWorldConfNewAdded(newAdded);
        return e;
    }
    GameData::JsonObject::Unit rarity1 = [] {
        GameData::JsonObject::Unit u;
        u.id = "R1";
        u.rarity = 1;
        return u;
    }();
    GameData::JsonObject::Unit rarity2 = [] {
        GameData::JsonObject::Unit u;
        u.id = "R2";
        u.rarity = 2;
        return u;
    }();
};

// A unit at level 1 with no upper skill level has cost nothing, and a null unit is accepted, so
// both give an empty list. Costs of zero are left out of the list and do not appear as entries
// with amount 0.
TEST(UnitRefunds, ResetReturnsTheCostsOfTheLevelsBelow) {
    UnitRig rig;
    EXPECT_TRUE(rig.facade.GetUnitResetValus(nullptr).empty());
    EXPECT_TRUE(rig.facade.GetUnitResetValus(rig.AddUnit("a", 1, 0, &rig.rarity1)).empty());
    // levels 1 and 2: crystal 30, essence 0 (left out), gold 300, one holy branch; upper 1+2: 5 stones
    WorldEntity* u = rig.AddUnit("b", 3, 2, &rig.rarity1);
    EXPECT_THAT(Texts(rig.facade.GetUnitResetValus(u)),
                ElementsAre(Crn(CrnType::crystal, 30), Crn(CrnType::gold, 300), Itm("HOLY_BRANCH", 1), Itm("UPPER_STONE", 5)));
    WorldEntity* v = rig.AddUnit("c", 3, 2, &rig.rarity1);
    // The refunds of several units are merged into one entry per currency or item, here twice the
    // single refund. The id 12345 belongs to no unit and is skipped without disturbing the rest.
    EXPECT_THAT(Texts(rig.facade.GetUnitsResetRes({u->id().Value, 12345, v->id().Value})),
                ElementsAre(Crn(CrnType::crystal, 60), Crn(CrnType::gold, 600), Itm("HOLY_BRANCH", 2), Itm("UPPER_STONE", 10)));
}

TEST(UnitRefunds, WithoutTheUpperSkillItemConstantTheStonesAreLeftOut) {
    WorldRig noItem(std::map<std::string, std::string>{{"Constant", "[]"}});
    WorldEntity* e = noItem.context.CreateEntity();
    // Level 1 has no level costs, so the stones for upper level 2 would be the only entry. An
    // empty result shows that they are dropped when no item is configured for them.
    e->AddWorldUnitBodyLevel(1);
    e->AddWorldUnitUpperPassiveSkillLevel(2);
    EXPECT_TRUE(noItem.facade.GetUnitResetValus(e).empty());
}

// Bonuses form entries of their own, marked with their source, next to the base coins. All units
// are at level 1 with no upper level, so no level refunds mix into the expected lists.
TEST(UnitRefunds, DisassemblyAddsRegionCoinsAndFlooredBonusesPerSource) {
    UnitRig rig;
    rig.facade.hooks.calcRewardBuffs = [](GameEnums::PsvEffRewardFeature feature) {
        EXPECT_EQ(feature, GameEnums::PsvEffRewardFeature::UNIT_DISASSEM);
        // Only disassemRewardPct raises the coins. The gold entry of the second source must leave
        // no trace in the results.
        return World::DictRewardBuffsBySource{{"EMBASSY", {{"disassemRewardPct", 15.0f}}}, {"VIP", {{"gold", 50.0f}}}};
    };
    WorldEntity* a = rig.AddUnit("a", 1, 0, &rig.rarity1);  // coin 10: bonus 1.5 -> 1
    WorldEntity* b = rig.AddUnit("b", 1, 0, &rig.rarity2);  // coin 6: bonus 0.9 -> none
    EXPECT_THAT(Texts(rig.facade.GetUnitDisassemRes({a->id().Value})),
                ElementsAre(Itm("regioncoin", 10), Itm("regioncoin", 1, "EMBASSY")));
    EXPECT_THAT(Texts(rig.facade.GetUnitDisassemRes({b->id().Value})), ElementsAre(Itm("regioncoin", 6)));
    WorldEntity* c = rig.AddUnit("c", 1, 0, &rig.rarity1);
    // The bonus is floored per unit before it is added up: 1 + 0 + 1 = 2. Flooring the total
    // instead would give 3, from 26 x 0.15 = 3.9.
    EXPECT_THAT(Texts(rig.facade.GetUnitDisassemRes({a->id().Value, b->id().Value, c->id().Value})),
                ElementsAre(Itm("regioncoin", 26), Itm("regioncoin", 2, "EMBASSY")));
}

// Below the threshold T there is no bonus, at T it is B, and each full gap G above T adds E. A
// total of 21 is 11 above T, which holds two full gaps, so the bonus is 5 + 2 x 2 = 9. The totals
// 13 and 14 sit on both sides of the first gap.
TEST(UnitLevelCap, EmbassyBonusSteps) {
    UnitRig rig;  // T 10, B 5, G 4, E 2
    int32_t total = 0;
    // The hook captures total by reference, so the loop changes the embassy level by assigning to
    // it.
    rig.facade.hooks.embassyRegionTotalLevel = [&] { return total; };
    const int32_t transcend = GameEnums::GradeConvert::NameToUnitRarity(GameEnums::GradeName::Transcend0);
    const int32_t mythic = GameEnums::GradeConvert::NameToUnitRarity(GameEnums::GradeName::MythicPlus);
    const std::pair<int32_t, int32_t> cases[] = {{9, 0}, {10, 5}, {13, 5}, {14, 7}, {10 + 2 * 4 + 3, 9}};
    for (const auto& [s, bonus] : cases) {
        total = s;
        EXPECT_EQ(rig.facade.GetUnitMaxLevelBonusByEmbassy(transcend), bonus) << s;
        // The bonus depends on the rarity as well. A mythic unit gets 0 at the same totals that
        // raise a transcended one.
        EXPECT_EQ(rig.facade.GetUnitMaxLevelBonusByEmbassy(mythic), 0) << s;
    }
    EXPECT_EQ(rig.facade.GetUnitMaxLevel(1), 30);
    // A rarity without a row has a cap of 0 and does not throw.
    EXPECT_EQ(rig.facade.GetUnitMaxLevel(99), 0);
    WorldRig noGap(std::map<std::string, std::string>{
        {"Constant", R"([{"key": "EMBASSY_UNIT_MAX_LEVEL_BONUS", "value": "5"}])"}});
    // With a gap of 0 there are no steps to count, so the calculation must not divide by it and
    // the plain bonus remains.
    EXPECT_EQ(noGap.facade.GetUnitMaxLevelBonusByEmbassy(transcend), 5);  // T 0 and G 0: B
}

// Links the ascension recipe and the filters' units, as the game-data set-up does.
void CustomizeUnits(WorldRig& rig) {
    auto& data = *rig.data.holder;
    for (const auto* f : data.GetList<GameData::JsonObject::UnitFilter>()) {
        const_cast<GameData::JsonObject::UnitFilter*>(f)->Customize(data);
    }
    for (const auto* a : data.GetList<GameData::JsonObject::UnitAscend>()) {
        const_cast<GameData::JsonObject::UnitAscend*>(a)->Customize(data);
    }
    for (const auto* u : data.GetList<GameData::JsonObject::Unit>()) const_cast<GameData::JsonObject::Unit*>(u)->Customize(data);
}

// The recipe needs two further units that match the filter. The world is built up one unit at a
// time, so a changed answer can be traced to the single unit or party added just before it.
TEST(UnitAscension, MaterialsAreDistinctUnitsOutsideTheDefaultParty) {
    UnitRig rig;
    CustomizeUnits(rig);
    const auto* royal = rig.data.holder->Get<GameData::JsonObject::Unit>("U_ROYAL_TNK");  // needs 2 x F_ROYAL_R1
    const auto* port = rig.data.holder->Get<GameData::JsonObject::Unit>("U_PORT_TNK");
    ASSERT_TRUE(royal->IsAscendBase());
    WorldEntity* base = rig.AddUnit("base", 1, 0, royal);
    WorldEntity* other = rig.AddUnit("other", 1, 0, port);
    EXPECT_FALSE(rig.facade.IsUnitAscendAvail(*other));  // no recipe
    WorldEntity* m1 = rig.AddUnit("m1", 1, 0, royal);
    // Three units exist at this point, but only m1 counts. The base is excluded although it
    // matches the filter, and the unit from the other region is no substitute.
    EXPECT_FALSE(rig.facade.IsUnitAscendAvail(*base));  // the base never serves as its own material
    WorldEntity* m2 = rig.AddUnit("m2", 1, 0, royal);
    m2->ReplaceWorldConfLocked(true);  // locks play no part
    EXPECT_TRUE(rig.facade.IsUnitAscendAvail(*base));
    WorldEntity* party = rig.context.CreateEntity();
    party->AddWorldPartyID("Default");
    // Taking m2 into the default party leaves m1 as the only material, one short of the recipe.
    // The -1 is an empty slot.
    party->AddWorldPartyUnitEids({m2->id().Value, -1});
    EXPECT_FALSE(rig.facade.IsUnitAscendAvail(*base));  // a unit of the default party does not serve
    (void)m1;
}

// Calls that change nothing must stay silent. Last would still show the previous request after
// such a call, so the full command list at the end is what proves that exactly three were sent.
TEST(UnitMarks, LockAndNewAddedSendOnlyWhatChanged) {
    UnitRig rig;
    rig.AddUnit("a", 1, 0, &rig.rarity1, true);
    rig.AddUnit("b", 1, 0, &rig.rarity1, false);
    rig.AddUnit("c", 1, 0, &rig.rarity1, true);
    rig.facade.SetUnitLocked("a", false);  // already
    rig.facade.SetUnitLocked("nobody", true);
    rig.facade.SetUnitLocked("a", true);
    EXPECT_EQ(rig.server.Last().request, Json({{"unitGuid", "a"}, {"locked", true}}));
    rig.facade.UnsetNewAddedForUnits({"b"});
    // Unit b carries no mark, so it is dropped from the request and only a is sent.
    rig.facade.UnsetNewAddedForUnits({"b", "a"});
    EXPECT_EQ(rig.server.Last().request, Json({{"unitGuids", {"a"}}}));
    // Only c is left, although the server has not delivered any reply yet. The mark of a was
    // therefore cleared locally when its request was sent.
    rig.facade.UnsetNewAddedForAllUnits();
    EXPECT_EQ(rig.server.Last().request, Json({{"unitGuids", {"c"}}}));
    rig.facade.UnsetNewAddedForAllUnits();
    rig.facade.UnsetNewAddedForUnitGuid("c");
    EXPECT_EQ(rig.server.Commands(), (std::vector<std::string>{"unit/setUnitLocked", "unit/unsetNewAdded", "unit/unsetNewAdded"}));
    // The replies are delivered only now, and they bring no change to apply to the world, since
    // the marks were already set locally.
    rig.server.Deliver();
    EXPECT_TRUE(rig.worldInst.applied.empty());
}

}  // namespace

namespace {

// A unit is on a battle while some battle's context holds a battle unit of its World id.
TEST(UnitBattles, AUnitIsOnABattleWhileABattleContextHoldsItsBattleUnit) {
    Contexts contexts;
    // The query is made before the battle context exists and still finds the unit added later. It
    // looks through the contexts at each call and keeps no snapshot.
    const auto onAnyBattle = World::OnAnyBattleOf(contexts);
    EXPECT_FALSE(onAnyBattle(7));
    BattleEntity* unit = contexts.battle("ArenaBattle")->CreateEntity();
    unit->AddBattleUnitWorldEid(7);
    EXPECT_TRUE(onAnyBattle(7));
    EXPECT_FALSE(onAnyBattle(8));
    // Destroying the battle unit is enough to free the World unit, while the battle context itself
    // remains.
    unit->Destroy();
    EXPECT_FALSE(onAnyBattle(7));
}

}  // namespace
