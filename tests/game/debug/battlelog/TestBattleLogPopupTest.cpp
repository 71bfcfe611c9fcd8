// The battle log popup over the records of a battle, opened on the hub as the party panel's log
// button opens it: the current battle's hits under the first tab and the battle before's under
// the second, the hero filters in order of first appearance, a selected filter hiding the other
// heroes' rows (new ones too), the rows moving to the second tab at the next ready state, and the
// pause button freezing the engine's time scale until it is pressed again or the popup closes.
#include "game/ui/battle/BattleScreenRig.h"

#include <string>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/viewdata/BattleEnums.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/debug/battlelog/TestBattleLogPopup.h"
#include "platform/engine/Controls.h"

namespace DebugBattleLogTest {
namespace {

using GameData::JsonObject::Unit;
using Debug::PartyTest::TestBattleLogPopup;
using Debug::PartyTest::TestBattleLogRow;

// A unit of the fixture game data under another id and view path (a copy keeps its game data,
// which its names are read from).
Unit Make(const GameData::JsonObject::IGameData& gameData, const std::string& id, const std::string& prefab) {
    Unit u = *gameData.GetList<Unit>().front();
    u.id = id;
    u.prefabPath = prefab;
    return u;
}

class LogPopup : public BattleScreenTest::ScreenFixture {
protected:
    const GameData::JsonObject::IGameData& gameData = *rig.holder;
    const Unit hero = Make(gameData, "U_HERO", "Units/Hero/U_HERO");
    const Unit other = Make(gameData, "U_OTHER", "Units/Hero/U_OTHER");
    const Unit monster = Make(gameData, "M_SLIME", "Units/MONANIM/M_SLIME");
    std::vector<std::string> toasts;
    BattleContext* battle = nullptr;
    TestBattleLogPopup* popup = nullptr;
    Engine::SceneObject* object = nullptr;

    void SetUp() override {
        Debug::RegisterDebugTemplateTypes();
        Debug::ToolsEnv tools;
        tools.contexts = &rig.contexts;
        tools.clock = &clock;
        tools.isTestBuild = [] { return true; };
        tools.toast = [this](const std::string& t) { toasts.push_back(t); };
        Debug::BindTestTools(std::move(tools));
        ScreenFixture::SetUp();
        battle = rig.contexts.battle("MainBattle");
        battle->CreateEntity()->isBattleListenerUI(true);
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        Debug::UnbindTestTools();
    }

    BattleEntity* Hit(int level, const Unit* attacker, const Unit* target, GameEnums::TeamType team = GameEnums::TeamType::User) {
        BattleEntity* e = battle->CreateEntity();
        e->AddBattleLoggerDamage(12, 88, 0, false, false, attacker, target, team, {});
        e->AddBattleLoggerData(level);
        return e;
    }
    void Open() {
        object = hub->PushModal("Party/TestLogPopup");
        ASSERT_NE(object, nullptr);
        popup = object->GetComponent<TestBattleLogPopup>();
        ASSERT_NE(popup, nullptr);
        popup->SetBattleName("MainBattle");
        Frame();
        AdvanceUnscaled(0.5f);  // the opening animation
    }
    Engine::SceneObject& Content(const char* view) { return *object->Find(std::string("Window/") + view + "/Viewport/Content"); }
    // The filter ids of the rows under a view's content that are shown / all of them.
    std::vector<std::string> Rows(const char* view, bool shownOnly) {
        std::vector<std::string> ids;
        for (const auto& child : Content(view).children())
            if (auto* row = child->GetComponent<TestBattleLogRow>(); row && (!shownOnly || child->activeSelf())) ids.push_back(row->FilterID());
        return ids;
    }
    Engine::SceneObject& Toggle(int i) { return *object->Find("Window/Radiobutton/Toggle" + std::to_string(i)); }
};

TEST_F(LogPopup, ItListsBothBattlesAndFiltersByHero) {
    Hit(1, &hero, &monster);
    Hit(1, &monster, &hero, GameEnums::TeamType::Enemy);
    Hit(1, &other, &monster);
    Hit(2, &hero, &monster);
    Open();
    EXPECT_EQ(popup->curLogLevel(), 1);
    EXPECT_EQ(Rows("CurrentView", false), (std::vector<std::string>{"U_HERO", "U_HERO", "U_OTHER"}));
    EXPECT_EQ(Rows("LastView", false), std::vector<std::string>{"U_HERO"});
    EXPECT_TRUE(object->Find("Window/CurrentView")->activeSelf());
    EXPECT_FALSE(object->Find("Window/LastView")->activeSelf());
    // "ALL" and the two heroes of the shown tab, in the order their lines first appear.
    EXPECT_EQ(popup->filterIDs(), (std::vector<std::string>{"ALL", "U_HERO", "U_OTHER"}));
    EXPECT_EQ(Toggle(0).Find("Label")->GetComponent<Engine::Text>()->text, "전체");
    EXPECT_TRUE(Toggle(1).activeSelf() && Toggle(2).activeSelf());
    EXPECT_FALSE(Toggle(3).activeSelf());
    // The enemy's hit is drawn in the hit colour, the user's in the attack colour.
    const auto* first = Content("CurrentView").child(0)->GetComponent<TestBattleLogRow>();
    const auto* second = Content("CurrentView").child(1)->GetComponent<TestBattleLogRow>();
    EXPECT_EQ(Content("CurrentView").child(0)->Find("Panel")->GetComponent<Engine::Image>()->color.r, first->attackColor.r);
    EXPECT_EQ(Content("CurrentView").child(1)->Find("Panel")->GetComponent<Engine::Image>()->color.r, second->hitColor.r);

    // The hero's filter shows the hero's lines only, and a new line of the other hero comes in
    // hidden, while one of the hero shows.
    ASSERT_TRUE(Click(Toggle(1)));
    Frame();
    EXPECT_EQ(Rows("CurrentView", true), (std::vector<std::string>{"U_HERO", "U_HERO"}));
    popup->OnBattleLoggerAnyData(Hit(1, &other, &monster), 1);
    popup->OnBattleLoggerAnyData(Hit(1, &hero, &monster), 1);
    EXPECT_EQ(Rows("CurrentView", true), (std::vector<std::string>{"U_HERO", "U_HERO", "U_HERO"}));
    EXPECT_EQ(Rows("CurrentView", false).size(), 5u);
    // A global skill's line takes the next toggle.
    popup->OnBattleLoggerAnyData(Hit(1, nullptr, &hero, GameEnums::TeamType::Enemy), 1);
    EXPECT_EQ(popup->filterIDs().back(), "GLOBAL_SKILL");
    EXPECT_EQ(Toggle(3).Find("Label")->GetComponent<Engine::Text>()->text, "글로벌스킬");

    // The next ready state: the first tab's rows go under the second, the older ones are gone,
    // and the filter is "ALL" again.
    popup->OnBtlMgrAnyStateReady(nullptr);
    EXPECT_TRUE(Rows("CurrentView", false).empty());
    EXPECT_EQ(Rows("LastView", false).size(), 6u);
    EXPECT_EQ(popup->filterIDs(), std::vector<std::string>{"ALL"});
    EXPECT_FALSE(Toggle(1).activeSelf());
    // The second tab: its rows and their filters.
    ASSERT_TRUE(Click(*object->Find("Window/Tabs/LastButton")));
    EXPECT_EQ(popup->curLogLevel(), 2);
    EXPECT_TRUE(object->Find("Window/LastView")->activeSelf());
    EXPECT_FALSE(object->Find("Window/CurrentView")->activeSelf());
    EXPECT_EQ(popup->filterIDs(), (std::vector<std::string>{"ALL", "U_HERO", "U_OTHER", "GLOBAL_SKILL"}));
    Frame();
    EXPECT_EQ(Rows("LastView", true).size(), 6u);
}

TEST_F(LogPopup, MoreHeroesThanTogglesAreShownUnderAllOnly) {
    std::vector<Unit> heroes;
    for (int i = 0; i < 10; ++i) heroes.push_back(Make(gameData, "U_" + std::to_string(i), "Units/Hero/U"));
    for (const Unit& u : heroes) Hit(1, &u, &monster);
    Open();
    EXPECT_EQ(popup->filterIDs().size(), 9u) << "\"ALL\" and eight heroes";
    EXPECT_EQ(Rows("CurrentView", true).size(), 10u);
    // More rows than the view holds: it opens at the last one.
    const auto* scroll = object->Find("Window/CurrentView")->GetComponent<Engine::ScrollRect>();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 0.01f);
}

TEST_F(LogPopup, ThePauseButtonFreezesTheGameUntilPressedAgainOrClosed) {
    clock.SetTimeScale(2.0f);
    Open();
    Engine::SceneObject& pause = *object->Find("Window/PauseButton");
    auto label = [&] { return pause.Find("Text")->GetComponent<Engine::Text>()->text; };
    EXPECT_EQ(label(), "전투 멈추기");
    ASSERT_TRUE(Click(pause));
    EXPECT_EQ(clock.TimeScale(), 0.0f);
    EXPECT_EQ(label(), "전투 재개하기");
    ASSERT_TRUE(Click(pause));
    EXPECT_EQ(clock.TimeScale(), 2.0f);
    EXPECT_EQ(label(), "전투 멈추기");
    EXPECT_EQ(toasts, (std::vector<std::string>{"<전투 멈춤 상태>", "<전투가 재개됨>"}));
    // Closed while frozen, the game runs again at the scale it had.
    ASSERT_TRUE(Click(pause));
    ASSERT_TRUE(Click(*object->Find("Window/CloseButtonHolder/CloseButton")));
    Frame();
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_EQ(clock.TimeScale(), 2.0f);
}

}  // namespace
}  // namespace DebugBattleLogTest
