// The progress map's widgets: the idle reward chest's steps over its time lines, the zone
// flags' animation states and region artwork, and the stage panel over the World's zone.
#include "game/ui/battle/BattleScreenRig.h"

#include "contexts/WorldContext.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/lobby/ProgressMap.h"
#include "platform/engine/ParamAnimator.h"

namespace {

using BattleScreenTest::ScreenFixture;

struct Chest {
    Engine::SceneObject root{"Chest"};
    UI::UIProgressMapChestBox* box = nullptr;
    std::vector<Engine::SceneObject*> looks;
    Chest() {
        box = &root.AddComponent<UI::UIProgressMapChestBox>();
        for (int i = 0; i < UI::UIProgressMapChestBox::MAX_FULLED_STEP_COUNT; ++i) {
            auto& look = root.AddChild(std::make_unique<Engine::SceneObject>("Step" + std::to_string(i)));
            look.SetActive(false);
            looks.push_back(&look);
            box->m_listBoxFulledSteps.push_back(&look);
        }
    }
    std::vector<int> Shown() const {
        std::vector<int> on;
        for (std::size_t i = 0; i < looks.size(); ++i)
            if (looks[i]->activeSelf()) on.push_back(static_cast<int>(i));
        return on;
    }
};

TEST(ChestBox, StepsAtItsTimeLinesAndShowsExactlyThatLook) {
    const struct {
        double seconds;
        int step;
    } cases[] = {{0, 0}, {299.9, 0}, {300, 1}, {1799.9, 1}, {1800, 2}, {3600, 3}, {10800, 4}, {21599, 4}, {21600, 5}, {86400, 5}};
    for (const auto& c : cases) {
        Chest chest;
        EXPECT_EQ(chest.box->CurrentStep(), -1);
        chest.box->Initialize(c.seconds);
        EXPECT_EQ(chest.box->CurrentStep(), c.step) << c.seconds;
        EXPECT_EQ(chest.Shown(), std::vector<int>{c.step}) << c.seconds;
    }
}

TEST(ChestBox, ATimeOfTheSameStepTogglesNothingAndAClaimGoesBackToTheFirstStep) {
    Chest chest;
    chest.box->Initialize(400);
    // A look switched on by hand stays: an update inside the same step touches no look.
    chest.looks[3]->SetActive(true);
    chest.box->UpdateChestBoxView(1700);
    EXPECT_EQ(chest.Shown(), (std::vector<int>{1, 3}));
    chest.box->UpdateChestBoxView(0);
    EXPECT_EQ(chest.box->CurrentStep(), 0);
    EXPECT_EQ(chest.Shown(), std::vector<int>{0});
}

class ProgressMap : public ScreenFixture {
protected:
    std::vector<std::string> made;
    Engine::SceneObject& Instance(const std::string& sub) { return Template(sub).CreateInst(*uiMainRoot, false); }
    // The assembly's progress map, noting the templates it makes.
    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<UI::ProgressMapEnv>([this](UI::ProgressMapEnv& env) {
            env.instantiate = [this, make = env.instantiate](const std::string& sub, Engine::SceneObject& parent) {
                made.push_back(sub);
                return make(sub, parent);
            };
        });
    }
    void SetUp() override {
        ScreenFixture::SetUp();
        made.clear();  // the lobby's own map, made at the hub's start
    }
};

TEST_F(ProgressMap, FlagsShowTheirStateNumberAndRegionArtwork) {
    Engine::SceneObject& go = Instance("MainLobby/ZoneFlag");
    auto* flag = go.GetComponent<UI::UIZoneFlag>();
    ASSERT_NE(flag, nullptr);
    ASSERT_NE(flag->m_kAnimator, nullptr);
    struct Case {
        int order, playing;
        const char* trigger;  // none: no trigger fired
        bool visible;
    } cases[] = {{0, 1, "Cleared", true}, {2, 1, "Idle", true}, {1, 1, nullptr, true}, {-1, 1, nullptr, false}};
    for (const Case& c : cases) {
        flag->m_kAnimator->ClearCalls();
        flag->SetStageFlagInfo(3, c.order, c.playing);
        const auto calls = flag->m_kAnimator->CallLog();
        if (c.trigger) EXPECT_EQ(calls, std::vector<std::string>{std::string("trigger ") + c.trigger}) << c.order;
        else EXPECT_TRUE(calls.empty()) << c.order;
        EXPECT_EQ(flag->m_kFlagParentObject->activeSelf(), c.visible);
        EXPECT_EQ(flag->m_kShadowObject->activeSelf(), c.visible);
        EXPECT_EQ(flag->m_kStageNumberObject->activeSelf(), c.visible);
    }
    EXPECT_EQ(flag->m_kStageNumberText->text, "3-2");  // the last visible one: order 1
    EXPECT_EQ(flag->m_eActiveState, UI::EZoneFlagActiveState::SET_FINISH);
    // Area 3 has no record; area 1 is ROYAL. The artwork is made for a hidden flag too, and
    // kept while the region does not change.
    EXPECT_EQ(made, std::vector<std::string>{"MainLobby/ProgressMapFlags/PMF_NULL_VAL"});
    flag->SetStageFlagInfo(1, -1, 0);
    flag->SetStageFlagInfo(1, 0, 0);
    EXPECT_EQ(made, (std::vector<std::string>{"MainLobby/ProgressMapFlags/PMF_NULL_VAL", "MainLobby/ProgressMapFlags/PMF_ROYAL"}));
    ASSERT_NE(flag->_flag, nullptr);
    EXPECT_EQ(flag->_flag->parent(), flag->FlagSlot);
    EXPECT_EQ(flag->FlagSlot->childCount(), 1u);
}

TEST_F(ProgressMap, AReenabledFlagReplaysItsStateAndUnknownAnimationsAreIgnored) {
    auto* flag = Instance("MainLobby/ZoneFlag").GetComponent<UI::UIZoneFlag>();
    auto reenable = [flag] {
        flag->gameObject()->SetActive(false);
        flag->gameObject()->SetActive(true);
    };
    reenable();  // not set up yet
    flag->PlayAnimation(static_cast<UI::EZoneFlagAnimationType>(7));
    EXPECT_TRUE(flag->m_kAnimator->calls().empty());
    flag->SetStageFlagInfo(1, 0, 0);
    const struct {
        UI::EZoneFlagAnimationType played;
        const char* replayed;
    } cases[] = {{UI::EZoneFlagAnimationType::CLEAR, "trigger IdleBattle"},
                 {UI::EZoneFlagAnimationType::IDLE_BATTLE, "trigger IdleBattle"},
                 {UI::EZoneFlagAnimationType::IDLE, "trigger Idle"},
                 {UI::EZoneFlagAnimationType::CLEARED, "trigger Cleared"}};
    for (const auto& c : cases) {
        flag->PlayAnimation(c.played);
        flag->m_kAnimator->ClearCalls();
        reenable();
        EXPECT_EQ(flag->m_kAnimator->CallLog(), std::vector<std::string>{c.replayed});
    }
    int finished = 0;
    flag->Initialize([&] { ++finished; });
    flag->OnFinishClearAnimtaion();
    EXPECT_EQ(finished, 1);
}

TEST_F(ProgressMap, TheStagePanelNamesTheZoneAndItsWavesAndFollowsTheZone) {
    Engine::SceneObject& go = Instance("UpperPanel/MainBattleStagePanel");
    auto* panel = go.GetComponent<UI::UpperPanel::MainBattleStagePanel>();
    ASSERT_NE(panel, nullptr);
    Frame();  // its first frame
    EXPECT_EQ(panel->_curZone, 1);
    EXPECT_EQ(panel->_curStage, 1);
    EXPECT_TRUE(panel->Canvas->enabled);
    // The area's name, the area and the order as shown; the text service holds no
    // "BATTLE_WAVE_TEXT", so the wave count shows as the id.
    EXPECT_EQ(panel->ZoneText->text()->text, "<Royal road> 1-1");
    EXPECT_EQ(panel->StageText->text, "BATTLE_WAVE_TEXT");
    // The World tree's event step delivers zone changes.
    rig.w().ReplaceWorldMainDungeonZone(2);
    rig.Frame();
    EXPECT_EQ(panel->_curZone, 2);
    EXPECT_EQ(panel->ZoneText->text()->text, "<Royal road> 1-2");
    rig.w().ReplaceWorldMainDungeonZone(0);
    rig.Frame();
    EXPECT_FALSE(panel->Canvas->enabled);
    // Hidden, it no longer follows the zone; shown again, it follows it once more.
    go.SetActive(false);
    rig.w().ReplaceWorldMainDungeonZone(3);
    rig.Frame();
    EXPECT_EQ(panel->_curZone, 0);
    go.SetActive(true);
    Frame();
    rig.w().ReplaceWorldMainDungeonZone(2);
    rig.Frame();
    EXPECT_EQ(panel->_curZone, 2);
}

}  // namespace
