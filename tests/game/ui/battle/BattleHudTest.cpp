// The head-up widgets' rules: the time-left display's limits and colours, the global-skill
// effects of overlapping skills, their size and their pause, and the tip board's turns.
#include "game/ui/UITestSupport.h"
#include "game/ui/WorldHubRig.h"
#include "game/world/AreaFixture.h"

#include <nlohmann/json.hpp>

#include "contexts/BattleManagerContext.h"
#include "game/viewdata/BattleEnums.h"
#include "game/root/Contexts.h"
#include "game/ui/battle/BattleHud.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/ObjectSearch.h"
#include "platform/engine/Effects.h"
#include "platform/engine/Skeleton.h"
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

    // The battle's pause stops the effects' particles and skeletons with their animators.
    a->gameObject()->SetActive(true);
    auto& particles = a->gameObject()->AddComponent<Engine::ParticleEffect>();
    particles.Play();
    auto& skeleton = a->gameObject()->AddComponent<Engine::SkeletonAnimation>();
    ui.OnBtlMgrAnyPaused(nullptr);
    EXPECT_TRUE(particles.isPaused());
    EXPECT_EQ(skeleton.timeScale, 0.0f);
    ui.OnBtlMgrAnyUnpaused(nullptr);
    EXPECT_FALSE(particles.isPaused());
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_EQ(skeleton.timeScale, 1.0f);
}

// The tip board over a World whose game data shows both fixture tips (the second one's unlock
// cleared).
class BattleTips : public UITest::WorldHubScreen {
protected:
    BattleTips()
        : WorldHubScreen(WorldAreaTest::FixtureHolderEdited([](GameData::FileObj& file) {
              if (file.name != "BattleTip") return;
              nlohmann::json doc = nlohmann::json::parse(file.jsonstr);
              for (auto& row : doc["rows"]) row["unlockID"] = "";
              file.jsonstr = doc.dump();
          })) {}
};

TEST_F(BattleTips, TwoTipsAlwaysStartWithTheFirstAndTurnOnTheFadeOutsEnd) {
    texts.Add("TIP_1", "First tip");
    texts.Add("TIP_2", "Second tip");
    auto prefab = assets->LoadAssetPrefabUI("Common/BattleTipBoard");
    ASSERT_TRUE(prefab && prefab->prefab());
    Engine::SceneObject& board = prefab->CreateInst(*uiMainRoot, false);
    const Engine::Text* text = board.Find("TipText")->GetComponent<Engine::Text>();
    Frame();
    auto* tips = board.GetComponent<UI::BattleTipBoard>();
    ASSERT_EQ(tips->Tips().size(), 2u);
    EXPECT_EQ(text->text, "First tip") << "the draw's upper bound is excluded";
    tips->OnFadeOutAnimationFinished();
    EXPECT_EQ(text->text, "Second tip");
    tips->OnFadeOutAnimationFinished();
    EXPECT_EQ(text->text, "First tip") << "the index wraps";
    // The board's own fade clip turns the tip at the end of each showing.
    AdvanceUnscaled(5.5f);
    EXPECT_EQ(text->text, "First tip");
    AdvanceUnscaled(0.6f);
    EXPECT_EQ(text->text, "Second tip") << "the fade-out's end turns the tip";
    uiMainRoot->DestroyChild(board);
}

// The tip line as players meet it: on the hub's full-cover loading window and on the field
// battle screen, each showing a tip once shown.
TEST_F(BattleTips, TheLoadingWindowAndTheFieldBattleScreenShowTheTipLine) {
    texts.Add("TIP_1", "First tip");
    texts.Add("TIP_2", "Second tip");
    auto tipOf = [](Engine::SceneObject& root) -> std::string {
        Engine::SceneObject* holder = root.Find("TipBoard");
        Engine::SceneObject* board = holder != nullptr ? holder->Find("BattleTipBoard") : nullptr;
        if (board == nullptr || board->GetComponent<UI::BattleTipBoard>() == nullptr || !board->activeInHierarchy())
            return "";
        return board->Find("TipText")->GetComponent<Engine::Text>()->text;
    };
    Engine::SceneObject* loading = UI::FindDeep(*hub->gameObject(), "LoadingWindow");
    ASSERT_NE(loading, nullptr);
    hub->OpenLoadingWindow("test/tips", true);
    Frame();
    EXPECT_EQ(tipOf(*loading), "First tip");
    hub->CloseLoadingWindow("test/tips");
    Engine::SceneObject* screen = hub->PushMenu("Field/FieldBattle");
    ASSERT_NE(screen, nullptr);
    Frame();
    EXPECT_EQ(tipOf(*screen), "First tip");
}

}  // namespace
