// The party panel's live stat rows over a running main battle: the stat button shows five rows,
// set up with the first five entries of the deck's in-field list, and each row of a hero on the
// field follows that hero's stats every frame, while a row of an empty slot keeps its blanks.
#include "game/ui/party/PartyPanelRig.h"

#include "contexts/BattleEntityIndices.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/debug/battlelog/TestBattleStatItem.h"
#include "game/debug/party/PartyTestHooks.h"

namespace DebugPartyTest {
namespace {

using Debug::PartyTest::PartyTestHooks;
using Debug::PartyTest::TestBattleStatItem;

class PartyStatRows : public PartyTest::PartyPanelRig {
protected:
    void SetUp() override {
        Debug::RegisterDebugTemplateTypes();
        Debug::ToolsEnv tools;
        tools.contexts = &rig.contexts;
        tools.isTestBuild = [] { return true; };
        tools.battleOnScreen = [] { return std::string("MainBattle"); };
        Debug::BindTestTools(std::move(tools));
        PartyPanelRig::SetUp();
    }
    void TearDown() override {
        PartyPanelRig::TearDown();
        Debug::UnbindTestTools();
    }
    std::string TextOf(TestBattleStatItem& row, const char* child) {
        return row.gameObject()->Find(child)->GetComponent<Engine::Text>()->text;
    }
};

TEST_F(PartyStatRows, TheRowsFollowTheHeroesOfTheFirstFiveFieldSlots) {
    // The panel's stat button and stat panel, as a battle screen's template holds them.
    Engine::SceneObject& panelObject = *party->gameObject();
    Engine::SceneObject& button = PartyTest::Box(panelObject, "TestBattleStatBtn", -560, 130, 100, 40, true);
    button.AddComponent<Engine::Button>();
    Engine::SceneObject& statPanel = PartyTest::Box(panelObject, "TestBattleStatPanel", 0, 300, 1000, 170);
    PartyTest::Box(statPanel, "LayoutGroup", 0, 0, 1000, 160);
    statPanel.SetActive(false);
    hub->SetTestBattleStatBtnOn(true);

    party->Open("MainBattle", GameEnums::PartyType::MainBattle);
    StartPanel();
    auto* hooks = panelObject.GetComponent<PartyTestHooks>();
    ASSERT_NE(hooks, nullptr) << "the panel made its test hooks in its start step";
    ASSERT_EQ(hooks->statRows().size(), 5u);
    StartBattle();
    for (int i = 0; i < 60 && !(party->isInCombat() && CardIn(0)); ++i) Step();
    ASSERT_TRUE(party->isInCombat());
    ASSERT_TRUE(party->uiInFieldUnitEids().has_value());
    const std::vector<std::int32_t> inField = *party->uiInFieldUnitEids();

    ASSERT_TRUE(Click(button));
    EXPECT_TRUE(statPanel.activeSelf());
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(hooks->statRows()[i]->unitWorldEid(), inField[i]) << i;
        EXPECT_EQ(hooks->statRows()[i]->battleName(), "MainBattle");
    }
    Steps(5);
    TestBattleStatItem& hero = *hooks->statRows()[0];
    BattleEntity* unit = ContextsExtensions::GetEntityWithBattleUnitWorldEid(battle, inField[0]);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(TextOf(hero, "HPText"),
              std::to_string(unit->battleCurHP().Value) + "/" + std::to_string(unit->battleFinalStatHP().Value));
    EXPECT_EQ(TextOf(hero, "UnitNameText"), unit->battleGDUnit().GDUnit->FamilyNameTextID());
    EXPECT_NE(TextOf(hero, "ADText"), "-");
    // The rates in their formats: one decimal and "%", and the attacks a second from the delay.
    stepWorld = false;  // the battle holds still: the stats stay as set here
    unit->ReplaceBattleFinalStatCriRate(12.345f);
    unit->ReplaceBattleFinalStatAtkDelay(0.8f);
    Frame();
    EXPECT_EQ(TextOf(hero, "CrirText"), "12.3%");
    EXPECT_EQ(TextOf(hero, "AtkSpdText"), "1.3회/초");
    stepWorld = true;
    // The fixture's three field heroes leave the fourth slot empty.
    ASSERT_LT(inField[3], 0);
    EXPECT_EQ(TextOf(*hooks->statRows()[3], "UnitNameText"), "<없음>");
    EXPECT_EQ(TextOf(*hooks->statRows()[3], "HPText"), "-");

    // A row of a unit that is not on the field shows no hit points of a maximum of 0.
    hooks->statRows()[4]->Setup(999999, "MainBattle");
    Frame();
    EXPECT_EQ(TextOf(*hooks->statRows()[4], "HPText"), "0/0");

    ASSERT_TRUE(Click(button));
    EXPECT_FALSE(statPanel.activeSelf());
}

}  // namespace
}  // namespace DebugPartyTest
