// The gear upgrade's point model over a grade of 10, 20, 30 points for steps 1 to 3 (C = 10, 30,
// 60; L = 3): the preview of picks and releases, the exact edges of a step, the points paid
// and the automatic choice's stop rule; the gauge driven by the preview of the worked example.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/UITestSupport.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/gear/GearUpgradeGaugeBar.h"
#include "game/ui/boards/UnitWidgets.h"
#include "game/ui/gear/GearUpgradeModel.h"
#include "game/ui/gear/GearUpgradeStatBoard.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace {

using UI::Gear::ESelectedColdGearState;
using UI::Gear::GearUpgradePreviewInfo;
using UI::Gear::UpgradeMaterial;
using State = ESelectedColdGearState;

GearUpgradePreviewInfo Preview() {
    GearUpgradePreviewInfo p;
    p.Initialize({10, 20, 30});
    return p;
}

TEST(GearUpgradeModel, PicksAndReleasesMoveTheTargetStepAndTheInStepPoint) {
    struct Pick {
        int point;
        bool release;
        State state;
        int target, inStep, picked;
    };
    struct Case {
        const char* name;
        int step, stacked;
        std::vector<Pick> picks;
        int toPay;  // after the last pick
    };
    const std::vector<Case> cases = {
        {"from step 0 with 5 points",
         0, 5,
         {{8, false, State::POSSIBLE_ADD, 2, 3, 8}, {50, false, State::PREVIEW_MAX_UPGRADE_STEP, 3, 33, 58}, {50, true, State::POSSIBLE_RELEASE, 2, 3, 8}},
         8},
        // The last step's points are paid only up to the maximum: 25, not 58.
        {"from step 2 with 5 points", 2, 5, {{8, false, State::POSSIBLE_ADD, 3, 13, 8}, {50, false, State::PREVIEW_MAX_UPGRADE_STEP, 3, 63, 58}}, 25},
        // Exactly C(1) - T points complete step 1: the target is step 2 with nothing in it.
        {"exactly to a step", 0, 5, {{5, false, State::POSSIBLE_ADD, 2, 0, 5}}, 5},
        {"one point short of a step", 0, 5, {{4, false, State::POSSIBLE_ADD, 1, 9, 4}}, 4},
        // Exactly C(L) - T fills the last step.
        {"exactly to the last step", 1, 0, {{50, false, State::PREVIEW_MAX_UPGRADE_STEP, 3, 30, 50}}, 50},
        {"one point short of the last step", 1, 0, {{49, false, State::POSSIBLE_ADD, 3, 29, 49}}, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearUpgradePreviewInfo p = Preview();
        for (const Pick& pick : c.picks) {
            const State s = pick.release ? p.CheckPossibleUnselectMaterial(pick.point, c.step, c.stacked)
                                         : p.CheckPossibleSelectMaterial(pick.point, c.step, c.stacked);
            EXPECT_EQ(s, pick.state);
            EXPECT_EQ(p.PreviewNextUpgradeStep, pick.target);
            EXPECT_EQ(p.PreviewCalculateStackedPoint, pick.inStep);
            EXPECT_EQ(p.PreviewStackedPoint, pick.picked);
        }
        EXPECT_EQ(p.PointsToPay(true, c.step, c.stacked), c.toPay);
    }
}

TEST(GearUpgradeModel, AGearAtTheLastStepTakesNothing) {
    GearUpgradePreviewInfo p = Preview();
    EXPECT_EQ(p.CheckPossibleSelectMaterial(5, 3, 0), State::ALREADY_MAX_UPGRADE_STEP);
    EXPECT_EQ(p.PreviewStackedPoint, 0);
    EXPECT_EQ(p.PreviewNextUpgradeStep, 0);
    EXPECT_TRUE(UI::Gear::AutoSelectMaterials(p, 3, 0, {{1, 5, 3}}).empty());
    EXPECT_EQ(p.PointsToPay(false, 0, 0), 0) << "nothing picked costs nothing";
}

TEST(GearUpgradeModel, AutoSelectTakesJustEnoughUnitsCheapestFirstToCompleteTheStep) {
    using Picks = std::vector<std::pair<std::int32_t, std::int32_t>>;
    struct Case {
        const char* name;
        int step, stacked;
        std::vector<UpgradeMaterial> materials;
        Picks picked;
    };
    const std::vector<Case> cases = {
        // 10 points to step 1: four 3-point units (12), the fourth reaching the goal.
        {"stops inside the first material", 0, 0, {{1, 5, 3}, {2, 5, 10}}, {{1, 4}}},
        {"goes on to the next material", 0, 0, {{1, 2, 3}, {2, 5, 10}}, {{1, 2}, {2, 1}}},
        // From step 2, the goal is the last step: the picks stop once it is full.
        {"fills the last step", 2, 5, {{1, 9, 10}}, {{1, 3}}},
        {"runs out of materials", 0, 0, {{1, 1, 3}}, {{1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearUpgradePreviewInfo p = Preview();
        EXPECT_EQ(UI::Gear::AutoSelectMaterials(p, c.step, c.stacked, c.materials), c.picked);
    }
}

// A gear at step 2 with 5 points: 8 points picked, then 50 more. The gauge shows the preview's
// in-step point against the target step's need; once the picks fill the last step the point
// text says so, the step texts go, the preview passes its ratio past 1 and the base bar keeps
// what it showed.
// The gauge reads its step texts through the gear screens' environment the interface assembly
// binds, with the step number's text fixed here.
class GearUpgradeGauge : public UITest::HubFixture {
protected:
    void BindPorts() override {
        Override<UI::Gear::GearEnv>([](UI::Gear::GearEnv& e) {
            e.text = [](const std::string& id) { return id == "GEAR_INFO_UPGRADE_STEP_NUM" ? std::string("+{0}") : id; };
        });
    }
};

TEST_F(GearUpgradeGauge, TheWorkedExampleFillsThePreviewPastTheLastStepAndTheBaseBarKeepsItsValue) {
    // A gauge built on its own, made under the fixture's hub (its texts).
    Engine::SceneObject root("Gauge");
    root.SetServices(&ui->Services());
    for (const char* name : {"CurrentText", "NextText", "PointText"})

        root.AddChild(std::make_unique<Engine::SceneObject>(name)).AddComponent<Engine::Text>();
    for (const char* name : {"OriginBar", "PreviewBar"}) {
        auto& bar = root.AddChild(std::make_unique<Engine::SceneObject>(name));
        bar.AddComponent<Engine::Image>();
        bar.AddComponent<Engine::ParamAnimator>();
    }
    auto& gauge = root.AddComponent<UI::Gear::GearUpgradeGaugeBar>();
    auto ref = [](const char* path) { return Engine::ObjectRef{path, true}; };
    gauge.m_kCurrentReinforceText = ref("CurrentText");
    gauge.m_kNextReinforceText = ref("NextText");
    gauge.m_kGaugePointText = ref("PointText");
    gauge.m_kOriginBarAnimator = ref("OriginBar");
    gauge.m_kPreviewBarAnimator = ref("PreviewBar");
    GearUpgradePreviewInfo preview = Preview();
    gauge.Initialize(preview.LimitUpgradeStep(), [&preview](int k) { return preview.StepPoint(k); });
    auto text = [&root](const char* name) { return root.Find(name)->GetComponent<Engine::Text>()->text; };
    auto gaugeOf = [&root](const char* name) { return root.Find(name)->GetComponent<Engine::ParamAnimator>()->GetFloat("Gauge"); };

    gauge.UpdateGagueBar(2, 2, 5, 3);
    EXPECT_EQ(text("PointText"), "5/30");
    EXPECT_EQ(text("CurrentText"), "+2");
    EXPECT_EQ(text("NextText"), "+3");
    EXPECT_FALSE(root.Find("PreviewBar")->activeSelf());

    preview.CheckPossibleSelectMaterial(8, 2, 5);
    gauge.SetPreviewGaugeBar(2, 2, preview.PreviewCalculateStackedPoint, preview.PreviewNextUpgradeStep);
    gauge.UpdateGagueBar(2, 2, preview.PreviewCalculateStackedPoint, preview.PreviewNextUpgradeStep);
    EXPECT_EQ(text("PointText"), "13/30");
    EXPECT_FLOAT_EQ(gaugeOf("OriginBar"), 13.0f / 30);
    EXPECT_FLOAT_EQ(gaugeOf("PreviewBar"), 13.0f / 30);
    EXPECT_TRUE(root.Find("PreviewBar")->activeSelf());

    EXPECT_EQ(preview.CheckPossibleSelectMaterial(50, 2, 5), State::PREVIEW_MAX_UPGRADE_STEP);
    gauge.SetPreviewGaugeBar(2, 2, preview.PreviewCalculateStackedPoint, preview.PreviewNextUpgradeStep);
    gauge.UpdateGagueBar(2, 2, preview.PreviewCalculateStackedPoint, preview.PreviewNextUpgradeStep);
    EXPECT_EQ(text("PointText"), "GEAR_INFO_UPGRADE_STEP_MAX");
    EXPECT_FALSE(root.Find("CurrentText")->activeSelf());
    EXPECT_FALSE(root.Find("NextText")->activeSelf());
    EXPECT_FLOAT_EQ(gaugeOf("PreviewBar"), 63.0f / 30) << "past 1, passed on as it is";
    EXPECT_FLOAT_EQ(root.Find("PreviewBar")->GetComponent<Engine::Image>()->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(gaugeOf("OriginBar"), 13.0f / 30) << "the base bar keeps its value";

    // A gear at the last step: full, whatever it holds.
    gauge.SetOffPreviewGaugeBar();
    gauge.UpdateGagueBar(2, 3, 0, 4);
    EXPECT_EQ(text("PointText"), "GEAR_INFO_UPGRADE_STEP_MAX");
    EXPECT_FLOAT_EQ(gaugeOf("OriginBar"), 1.0f);
    EXPECT_FALSE(root.Find("PreviewBar")->activeSelf());
}

TEST(GearUpgradeStatBoard, ValuesKeepOneDecimalAndThePreviewStarsCountTheStepReached) {
    struct Case {
        const char* format;
        float value;
        const char* text;
    };
    const Case cases[] = {{"{0}", 12, "12"}, {"{0}%", 12.5f, "12.5%"}, {"+{0}", 12.54f, "+12.5"}, {"{0}", 0.04f, "0"}, {"{0:0}%", 7.25f, "7.3%"}, {"no value", 3, "no value"}};
    for (const Case& c : cases) EXPECT_EQ(UI::Gear::GearStatValueText(c.format, c.value), c.text) << c.format << " " << c.value;

    Engine::SceneObject root("LevelRow");
    auto& row = root.AddComponent<UI::Gear::GearReinforceLevelRow>();
    root.AddChild(std::make_unique<Engine::SceneObject>("Arrow"));
    row.m_kArrowObject = {"Arrow", true};
    for (int i = 0; i < 5; ++i)
        for (const char* list : {"Cur", "Next"}) {
            const std::string name = list + std::to_string(i);
            auto& o = root.AddChild(std::make_unique<Engine::SceneObject>(name));
            o.AddComponent<Engine::Image>();
            o.AddComponent<UI::UIRarityStar>();
            (std::string(list) == "Cur" ? row.m_listCurrentLevelIcons : row.m_listNextLevelIcons).push_back({name, true});
        }
    auto filled = [&root](const char* list) {
        int n = 0;
        for (int i = 0; i < 5; ++i) {
            const auto* star = root.Find(list + std::to_string(i))->GetComponent<UI::UIRarityStar>();
            if (star->RarityImage() != nullptr && star->RarityImage()->color == star->m_kFilledColor && star->gameObject()->activeSelf()) ++n;
        }
        return n;
    };
    row.Initialize(3);
    row.SetOriginLevelInfo(2);
    EXPECT_EQ(filled("Cur"), 2);
    EXPECT_EQ(filled("Next"), 0);
    EXPECT_FALSE(root.Find("Arrow")->activeSelf());
    // Picks reaching step 2 of 3, then filling the last step: one star more.
    row.SetPreviewLevelInfo(2, State::POSSIBLE_ADD);
    EXPECT_EQ(filled("Next"), 2);
    EXPECT_TRUE(root.Find("Arrow")->activeSelf());
    row.SetPreviewLevelInfo(2, State::PREVIEW_MAX_UPGRADE_STEP);
    EXPECT_EQ(filled("Next"), 3);
    row.SetOriginLevelInfo(9);
    EXPECT_EQ(filled("Cur"), 3) << "no more stars than steps";
}

}  // namespace
