// The head-up widgets' rules: the time-left display's limits and colours, the global-skill
// effects of overlapping skills and their size.
#include "game/ui/UITestSupport.h"

#include "contexts/BattleManagerContext.h"
#include "game/viewdata/BattleEnums.h"
#include "game/root/Contexts.h"
#include "game/ui/battle/BattleHud.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "platform/engine/UIControls.h"

namespace {

// The time-left display on the hub, its battles those of the contexts the assembly bound.
class BattleTimeLeft : public UITest::HubFixture {
protected:
    UI::BattleTimeLeftUI* ui = nullptr;
    Engine::SceneObject* panel = nullptr;
    Engine::Text* text = nullptr;
    const Engine::Color base{1, 1, 1, 1}, red{1, 0, 0, 1};
    void SetUp() override {
        HubFixture::SetUp();
        Engine::SceneObject& root = uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("TimeLeft"));
        panel = &root.AddChild(std::make_unique<Engine::SceneObject>("Panel"));
        auto& label = panel->AddChild(std::make_unique<Engine::SceneObject>("Text"));
        text = &label.AddComponent<Engine::Text>();
        text->color = base;
        panel->SetActive(false);
        ui = &root.AddComponent<UI::BattleTimeLeftUI>();
        ui->panel = {"Panel", true};
        ui->text = {"Panel/Text", true};
        ui->battleName = "MainBattle";
        ui->redColor = red;
        ui->Start();
    }
    void At(float seconds) {
        contexts->battleManager("MainBattle")->ReplaceBtlMgrTimeLimit(seconds);
        ui->Update();
    }
};

TEST_F(BattleTimeLeft, ShownBelowTenMinutesAndRedBelowElevenSeconds) {
    ui->Update();  // no time limit
    EXPECT_FALSE(panel->activeSelf());
    At(600.0f);
    EXPECT_FALSE(panel->activeSelf());
    At(599.9f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text, "09:59");
    EXPECT_EQ(text->color, base);
    At(10.9f);
    EXPECT_EQ(text->color, red);
    At(120.0f);
    EXPECT_EQ(text->text, "02:00");
    EXPECT_EQ(text->color, base);
    // Shown always: the panel keeps its state, the text still follows.
    ui->showAlways = true;
    At(700.0f);
    EXPECT_TRUE(panel->activeSelf());
}

TEST(GlobalSkillEffects, AFinishSwitchesOffItsOwnSkillsEffectAndEffectsTakeTheirParentsHeight) {
    Engine::SceneObject root("GlobalSkill");
    root.AddComponent<Engine::RectTransform>().sizeDelta = {1280, 1024};
    auto& ui = root.AddComponent<UI::GlobalSkillUI>();
    auto effect = [&](const char* name) {
        auto& go = root.AddChild(std::make_unique<Engine::SceneObject>(name));
        go.AddComponent<Engine::RectTransform>();
        go.SetActive(false);
        return &go.AddComponent<UI::GlobalSkillEffect>();
    };
    UI::GlobalSkillEffect* a = effect("A");
    UI::GlobalSkillEffect* b = effect("B");
    ui._globalSkillEffects = {{"GS_A", a}, {"GS_B", b}};
    ui.OnBattleEventAnyGlobalSkillTriggered(nullptr, "GS_A", GameEnums::TeamType::User);
    ui.OnBattleEventAnyGlobalSkillTriggered(nullptr, "GS_B", GameEnums::TeamType::Enemy);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    const Engine::Vector2 scale = a->gameObject()->GetComponent<Engine::RectTransform>()->localScale;
    EXPECT_FLOAT_EQ(scale.x, 2.0f);
    EXPECT_FLOAT_EQ(scale.y, 2.0f);
    // Overlapping skills: the first finish switches off the first skill's effect, not the last
    // triggered one; a finish naming no effect switches off the last triggered.
    ui.OnBattleEventAnyGlobalSkillFinished(nullptr, "GS_A", GameEnums::TeamType::User);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    ui.OnBattleEventAnyGlobalSkillFinished(nullptr, "GS_UNKNOWN", GameEnums::TeamType::User);
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST(BattleTips, TheFirstTipMayBeAnyTip) {
    EXPECT_EQ(UI::BattleTipBoard::StartIndex(1, 0), 0);
    EXPECT_EQ(UI::BattleTipBoard::StartIndex(2, 1), 1);  // the last tip can start
}

}  // namespace
