// The embassy's boards: the development board's gauge, effect rows and level-up with its popup,
// the skill rows' order, ready rule and level-up, the level-sync slots' states, candidates and
// taps; the hexagon gauge following its markers and the region level-up effects going back to
// their pool. Rules as tables; the screens driven by clicks over the fixture World.
#include "game/ui/village/BuildingRig.h"

#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/Records.h"
#include "game/meta/AssetPackage.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/controls/SmallWidgets.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/UnitIcons.h"

#include "game/ui/village/buildings/Embassy.h"
#include "game/ui/village/buildings/EmbassyBoards.h"
#include "game/world/WorldEmbassy.h"

namespace {

using namespace UI::Village::Embassy;
using BuildingTest::json;
using GameEnums::Region;
using LvSync = ZR::Res::Embassy::RegionGrowth::LvSync;

// The count is strict, so a list that starts at the level itself is not yet in: level 3 passes
// just the 0, level 4 passes 0, 3 and 3. Equal minimums count separately, which is why the tier
// jumps from 1 to 3. At level 0 nothing is below, yet with lists present the tier is still 1.
TEST(EmbassyBoardRules, TheMarketTierCountsTheListsStrictlyBelowTheLevel) {
    const std::vector<std::int32_t> mins{0, 3, 3, 7};
    struct Case {
        std::int32_t level, tier;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{3, 1}, Case{4, 3}, Case{7, 3}, Case{8, 4}})
        EXPECT_EQ(Rules::MarketTier(mins, c.level, 0), c.tier) << c.level;
    // Without lists the third argument comes back unchanged, and it is the one thing in which the
    // two callers differ.
    EXPECT_EQ(Rules::MarketTier({}, 5, 0), 0) << "the board's row without lists";
    EXPECT_EQ(Rules::MarketTier({}, 5, 1), 1) << "the popup's row without lists";
}

TEST(EmbassyBoardRules, BonusStepsAreReachedInOrderAndTheNextShowsOnlyBeforeAMultipleOfTheGap) {
    const std::vector<std::int32_t> steps{5, 10, 15};
    struct Case {
        std::int32_t skillLevel, reached;
        bool next;
    };
    // The next step shows when the following level is a multiple of the gap 5, at least one step
    // is reached and one is left. At 9 the next level is 10 and step 1 of 3 is reached, so it
    // shows. At 4 nothing is reached yet, and at 19 all three are, so both stay hidden although 5
    // and 20 are multiples.
    for (const Case& c : {Case{0, 0, false}, Case{4, 0, false}, Case{5, 1, false}, Case{9, 1, true}, Case{10, 2, false}, Case{14, 2, true},
                          Case{15, 3, false}, Case{19, 3, false}}) {
        SCOPED_TRACE(c.skillLevel);
        const std::int32_t reached = Rules::ReachedBonusLevel(steps, c.skillLevel);
        EXPECT_EQ(reached, c.reached);
        EXPECT_EQ(Rules::ShowsNextBonus(reached, steps.size(), c.skillLevel, 5), c.next);
    }
    EXPECT_FALSE(Rules::ShowsNextBonus(1, 3, 9, 0)) << "a gap of 0 hides the next step";
    // The steps are expected in ascending order. With 5 first, level 4 stops at once and the 3
    // behind it is not counted.
    EXPECT_EQ(Rules::ReachedBonusLevel({5, 3}, 4), 0) << "counting stops at the first step above";
}

TEST(EmbassyBoardRules, ASkillIsReadyOnlyWithRoomUnderTheRegionLevel) {
    struct Case {
        std::int32_t regionLevel, minUnlock, total, level, max;
        bool coins, ready;
    };
    // Each refused case breaks one condition. Total 5 at region level 5 leaves no room, region 2
    // is below the unlock level 3, level 10 is the maximum, and the last lacks coins. Region 3
    // with unlock level 3 passes, so the unlock level itself is enough.
    for (const Case& c : {Case{5, 1, 4, 2, 10, true, true}, Case{5, 1, 5, 2, 10, true, false}, Case{2, 3, 0, 0, 10, true, false},
                          Case{3, 3, 0, 0, 10, true, true}, Case{5, 1, 0, 10, 10, true, false}, Case{5, 1, 0, 0, 10, false, false}})
        EXPECT_EQ(Rules::IsSkillReady(c.regionLevel, c.minUnlock, c.total, c.level, c.max, c.coins), c.ready)
            << c.regionLevel << " " << c.minUnlock << " " << c.total << " " << c.level;
    using S = GameEnums::EmbassySkill;
    // The screen order is not the enum's numeric order: the last three run backwards. The row test
    // further down expects the same sequence from the real list, so both change together.
    EXPECT_EQ(Rules::SkillRowOrder(), (std::vector<S>{S::ES1, S::ES2, S::ES3, S::ES6, S::ES5, S::ES4}));
}

TEST(EmbassyBoardRules, AFollowSlotIsLockedThenCoolingThenOccupiedThenFree) {
    LvSync sync;
    sync.lead = "L";
    // A slot is a guid and the time its cooldown ends. An empty guid with a time still ahead is
    // cooling, and with a time gone by it is free. The fourth entry would be cooling at 500, but
    // it lies past the three open slots, so the lock has to be checked first.
    sync.follows = {{"", 1000.0}, {"F", 0.0}, {"", 10.0}, {"", 2000.0}};
    const std::optional<LvSync> record = sync;
    using St = Rules::SlotState;
    struct Case {
        std::int32_t index;
        St state;
    };
    // Three slots open at the region's level; the game time is 500.
    for (const Case& c : {Case{0, St::Cooling}, Case{1, St::Occupied}, Case{2, St::Free}, Case{3, St::Locked}, Case{4, St::Locked}})
        EXPECT_EQ(Rules::FollowSlotState(record, c.index, 3, 500.0), c.state) << c.index;
    // The end time is inclusive: at exactly 1000 the slot still cools, and half a second later it
    // is free.
    EXPECT_EQ(Rules::FollowSlotState(record, 0, 3, 1000.0), St::Cooling) << "cooling through its end time";
    EXPECT_EQ(Rules::FollowSlotState(record, 0, 3, 1000.5), St::Free);
    // Without a record there is no entry to read for the index, so the state rests on the number
    // of open slots alone.
    EXPECT_EQ(Rules::FollowSlotState(std::nullopt, 0, 3, 0), St::Free) << "no record: every open slot is free";
}

TEST(EmbassyBoardRules, CandidatesKeepTheLevelOrderBetweenLeadAndFollowers) {
    // Body level and follow level get the same value here, so these cases do not tell which of the
    // two a rule reads.
    auto unit = [](std::int32_t eid, const char* guid, Region region, std::int32_t level, std::int32_t rarity = 1, std::int64_t power = 0) {
        Rules::SyncUnit u;
        u.eid = eid;
        u.guid = guid;
        u.region = region;
        u.bodyLevel = level;
        u.followLevel = level;
        u.rarity = rarity;
        u.defaultPower = power;
        return u;
    };
    // The names carry the levels: the lead has 40, the followers 35 and 20, and the units starting
    // with "a" are free. 41 and 34 lie just outside one of the two bounds, and 40 lies on the
    // upper one.
    const std::vector<Rules::SyncUnit> units{unit(1, "lead", Region::ROYAL, 40), unit(2, "f35", Region::ROYAL, 35), unit(3, "f20", Region::ROYAL, 20),
                                             unit(4, "a41", Region::ROYAL, 41), unit(5, "a40", Region::ROYAL, 40, 1, 900),
                                             unit(6, "a34", Region::ROYAL, 34, 3), unit(7, "port", Region::PORT, 30), unit(8, "a36", Region::ROYAL, 36, 1, 100)};
    LvSync sync;
    sync.lead = "lead";
    // The empty guid in the middle is a slot without a unit. It must neither exclude a candidate
    // nor lower the bound that the followers set for a new lead.
    sync.follows = {{"f35", 0}, {"", 0}, {"f20", 0}};
    // The lead's 40 is the cap, so the 41 drops out and the 40 stays. Unit 6 comes first by rarity
    // 3; units 5 and 8 share rarity 1 and follow by power, 900 before 100.
    EXPECT_EQ(Rules::SelectableFollowers(units, sync, Region::ROYAL), (std::vector<std::int32_t>{6, 5, 8}))
        << "at most 40, without the three; rarity first, then power";
    // The highest follower, at 35, is the lower bound, since a lead may not stand below a unit
    // that follows it. The 34 drops out. The rest have equal rarity and sort by power: 900, 100,
    // 0, which puts the highest level last.
    EXPECT_EQ(Rules::SelectableLeads(units, sync, Region::ROYAL), (std::vector<std::int32_t>{5, 8, 4})) << "at least 35, without the three";
    // The fourth one is the PORT unit at level 30, which also fits under the cap of 40.
    EXPECT_EQ(Rules::SelectableFollowers(units, sync, Region::NULL_VAL).size(), 4u) << "the filter value lets every region pass";
    const LvSync empty;
    EXPECT_EQ(Rules::SelectableLeads(units, empty, Region::PORT), (std::vector<std::int32_t>{7}));
    // With an empty record nobody is excluded either, so all seven ROYAL units remain, the former
    // lead among them.
    EXPECT_EQ(Rules::SelectableFollowers(units, empty, Region::ROYAL).size(), 7u) << "no lead: no cap";
}

TEST(EmbassyWidgets, TheHexagonGaugesPolygonFollowsTheMarkersThatReportTheirChanges) {
    Engine::SceneObject root{"Gauge"};
    // The root is moved away from the origin on purpose. If the gauge read world positions, marker
    // 3 would come out near (103, 56) and not at (3, 6).
    root.SetLocalPosition({100, 50, 0});
    auto& drawer = root.AddChild(std::make_unique<Engine::SceneObject>("Polygon")).AddComponent<UI::PolygonDrawer>();
    std::vector<Engine::SceneObject*> markers;
    for (int i = 0; i < 6; ++i) {
        Engine::SceneObject& m = root.AddChild(std::make_unique<Engine::SceneObject>("V" + std::to_string(i)));
        m.SetLocalPosition({static_cast<float>(i), static_cast<float>(2 * i), 0});
        // The last marker goes without a trigger, to show that the gauge learns of a move from the
        // trigger's report and does not read its markers again by itself.
        if (i != 5) m.AddComponent<UI::TransformChangedEventTrigger>();
        markers.push_back(&m);
    }
    auto& gauge = root.AddComponent<HaxagonGauge>();
    gauge.PolygonDrawer = {"Polygon", true};
    for (int i = 0; i < 6; ++i) gauge.Vertices.push_back({"V" + std::to_string(i), true});
    // Start takes the first positions, so the drawer and the vertex list must be set before it.
    gauge.Start();
    ASSERT_EQ(drawer._vertices.size(), 6u);
    EXPECT_EQ(drawer._vertices[3], (Engine::Vector3{3, 6, 0})) << "in the gauge's own space, in list order";
    markers[3]->SetLocalPosition({7, 7, 0});
    markers[5]->SetLocalPosition({9, 9, 0});
    // The test runs the triggers' LateUpdate by hand, because moving a marker does not reach the
    // polygon until its trigger has looked at it.
    for (Engine::SceneObject* m : markers)
        if (auto* t = m->GetComponent<UI::TransformChangedEventTrigger>()) t->LateUpdate();
    EXPECT_EQ(drawer._vertices[3], (Engine::Vector3{7, 7, 0}));
    EXPECT_EQ(drawer._vertices[5], (Engine::Vector3{5, 10, 0})) << "a marker without a trigger is not followed";
}

// Shared ground for the screen tests below: it puts region and skill levels straight into the
// World, opens the embassy menu, and reads labels, button states and toasts. A text key that was
// not added shows as the key itself, which is why many expectations compare with keys.
class EmbassyBoardScreen : public BuildingTest::BuildingScreen {
protected:
    void BindPorts() override {
        BuildingScreen::BindPorts();
        // A fixed frame time makes the point animation independent of the real clock. The base
        // class has to bind first, since this changes one member of the environment and keeps the
        // recorded sounds.
        Override<UI::Village::BuildingEnv>([](UI::Village::BuildingEnv& e) { e.unscaledDeltaTime = [] { return 0.05f; }; });
    }
    void SetUp() override {
        BuildingScreen::SetUp();
        // The embassy's own tutorial counts as finished before a screen opens, and the vault units
        // are emptied, so each test starts from the same World.
        std::unordered_set<std::string> ids{Embassy::kTutorial};
        rig.w().ReplaceWorldFinishedTutorialIDSet(ids);
        rig.w().ReplaceWorldVaultUnitForERPs({});
        texts.Add("EMBASSY_REGION_POINT_LEVEL", "Lv. {0}");
        texts.Add("MARKET_EMBASSY_REGION_COUNT", "{0} goods");
    }
    // Writes the World directly, without a server reply. A test that does this while the screen is
    // open selects the region again before it reads the board.
    void Growth(Region region, int point, int level) { World::GetEmbassyRegionEntity(rig.f(), region)->ReplaceWorldEmbassyRegionGrowth(point, level); }
    void Skill(GameEnums::EmbassySkill skill, int level) {
        World::GetEmbassySkillEntity(rig.f(), Region::ROYAL, skill)->ReplaceWorldEmbassySkillLevel(level);
    }
    // Returns null when the menu does not open, so callers assert on it first. The steps let the
    // menu finish opening before anything is tapped.
    Embassy* Open() {
        Engine::SceneObject* menu = hub->PushMenu(Embassy::kTemplate);
        Step(30);
        return menu != nullptr ? menu->GetComponent<Embassy>() : nullptr;
    }
    static std::string TextAt(Engine::SceneObject& root, const std::string& path) {
        Engine::SceneObject* o = root.Find(path);
        auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
        return t != nullptr ? t->text : std::string("<none>");
    }
    // The object must carry a DarkableButton, because the component is used without a check.
    static bool Dark(Engine::SceneObject& button) {
        return button.GetComponent<UI::ButtonComponents::DarkableButton>()->State() == UI::ButtonComponents::DarkableButton::ButtonState::Dark;
    }
    // The label is cleared first, so a toast left over from an earlier tap cannot satisfy the
    // expectation. An ASSERT inside the passed lambda ends just that lambda; the test itself goes
    // on and compares the toast.
    std::string ToastAfter(const std::function<void()>& act) {
        UI::ToastMessage* toast = hub->GetToastMessage();
        if (Engine::Text* t = toast != nullptr && toast->Text != nullptr ? toast->Text->text() : nullptr) t->text.clear();
        act();
        const std::string shown = Toast();
        return shown.empty() ? std::string("<none>") : shown;
    }
};

TEST_F(EmbassyBoardScreen, TheGaugeButtonAndBadgeFollowTheNextLevelsPoints) {
    // The next level costs 300 in the fixture, so 250 points fill 250 / 300 of the bar and leave
    // the button dark.
    Growth(Region::ROYAL, 250, 2);
    Embassy* embassy = Open();
    ASSERT_NE(embassy, nullptr);
    Engine::SceneObject& board = *embassy->gameObject()->Find("DevelopmentBoard");
    EXPECT_EQ(TextAt(board, "PointProgressBar/PointProgressRateText"), "250/300");
    EXPECT_FLOAT_EQ(board.Find("PointProgressBar")->GetComponent<ProgressBar>()->Value, 250.0f / 300.0f);
    EXPECT_TRUE(Dark(*board.Find("LevelUpButton")));
    EXPECT_FALSE(board.Find("LevelUpButton/Badge")->activeSelf());
    EXPECT_EQ(TextAt(board, "EffectRows/Row0/ValueText"), "2");
    EXPECT_EQ(TextAt(board, "EffectRows/Row0/NextValueText"), "3");
    EXPECT_TRUE(board.Find("EffectRows/Row0/PlusTextPanel")->activeSelf());
    EXPECT_EQ(TextAt(board, "EffectRows/Row3/ValueText"), "2") << "the smallest unlock level is 1: the level itself";
    EXPECT_EQ(ToastAfter([&] { ASSERT_TRUE(Tap(*board.Find("LevelUpButton"))); }), "POPUP_EMBASSY_REGION_POINT_NOPOINT");
    EXPECT_TRUE(OpenCalls("embassy/regionLevelUp").empty()) << "the dark button stays clickable, and only toasts";

    // At the highest level: the bar is full, the button reads max and no row has a next value.
    Growth(Region::ROYAL, 0, 3);
    // The region is chosen again so that the board takes the new growth from the World. Level 3 is
    // the fixture's highest.
    ASSERT_TRUE(Tap(*embassy->gameObject()->Find("EmbassyPanel/Main/RegionSwipe/ROYAL")));
    EXPECT_EQ(TextAt(board, "PointProgressBar/PointProgressRateText"), "EMBASSY_REGION_POINT_MAX");
    EXPECT_FLOAT_EQ(board.Find("PointProgressBar")->GetComponent<ProgressBar>()->Value, 1.0f);
    EXPECT_EQ(TextAt(board, "LevelUpButton/ButtonPanel/Label"), "EMBASSY_REGION_POINT_LEVELMAX");
    for (const char* row : {"EffectRows/Row0", "EffectRows/Row1", "EffectRows/Row2", "EffectRows/Row3"})
        EXPECT_FALSE(board.Find(std::string(row) + "/PlusTextPanel")->activeSelf()) << row;
    EXPECT_EQ(ToastAfter([&] { ASSERT_TRUE(Tap(*board.Find("LevelUpButton"))); }), "POPUP_EMBASSY_REGION_POINT_MAXLEVEL");
}

TEST_F(EmbassyBoardScreen, ALevelUpAnimatesThePointsOpensTheComparisonAndPlaysTheFlareWhenItCloses) {
    // 320 points pay the 300 for level 3 and leave 20, the rest that the reply below carries and
    // the animation must end on.
    Growth(Region::ROYAL, 320, 2);
    Embassy* embassy = Open();
    ASSERT_NE(embassy, nullptr);
    Engine::SceneObject& board = *embassy->gameObject()->Find("DevelopmentBoard");
    auto* dev = board.GetComponent<DevelopmentBoard>();
    EXPECT_FALSE(Dark(*board.Find("LevelUpButton")));
    EXPECT_TRUE(board.Find("LevelUpButton/Badge")->activeSelf());
    ASSERT_TRUE(Tap(*board.Find("LevelUpButton")));
    // Tap lets the buttons' shared block run out, so the second tap does reach the button. What
    // holds it back is the board's own pending mark.
    ASSERT_TRUE(Tap(*board.Find("LevelUpButton")));
    ASSERT_EQ(OpenCalls("embassy/regionLevelUp").size(), 1u) << "a second tap while the reply is pending sends nothing";
    EXPECT_EQ(OpenCalls("embassy/regionLevelUp")[0]->request.value("regionID", std::string()), "ROYAL");
    EXPECT_EQ(OpenCalls("embassy/regionLevelUp")[0]->request.value("nextLevel", 0), 3);

    // A refusal only clears the pending mark.
    Answer("embassy/regionLevelUp", {{"fec", "EMBASSY_REGION_POINT_NOT_ENOUGH"}});
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_EQ(World::GetEmbassyRegionEntity(rig.f(), Region::ROYAL)->worldEmbassyRegionGrowth().Level, 2);
    ASSERT_TRUE(Tap(*board.Find("LevelUpButton")));
    // OpenCalls counts calls that still wait for an answer. The refused one is gone, so the one
    // found here proves that the tap after a refusal sends again.
    ASSERT_EQ(OpenCalls("embassy/regionLevelUp").size(), 1u);
    const std::size_t logsBefore = rig.logs.size();
    Answer("embassy/regionLevelUp", {{"regionUpdated", {{"regionID", "ROYAL"}, {"point", 20}, {"level", 3}, {"lvSync", {{"lead", ""}, {"follows", json::array()}}}}}});
    EXPECT_EQ(World::GetEmbassyRegionEntity(rig.f(), Region::ROYAL)->worldEmbassyRegionGrowth().Level, 3);
    ASSERT_GT(rig.logs.size(), logsBefore);
    EXPECT_EQ(rig.logs.back().name, "embassy");
    // The log gives the points spent, 320 - 20 = 300, and not the points left. Both sides are
    // compared as parsed JSON, so the log's own value type does not matter.
    EXPECT_EQ(json::parse(rig.logs.back().data["pr_data"].dump()), (json::array({{{"type", "embpoint_ROYAL"}, {"amt", 300}}})));
    EXPECT_EQ(rig.logs.back().data["total_lv"], 3);

    // The World is updated and the comparison popup is open as soon as the reply is handled, while
    // the board's numbers still run behind it.
    auto* popup = TopModalOf<EmbassyDevelopedPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextAt(*popup->gameObject(), "Box/Rows/Row0/ValueText"), "3 goods");
    EXPECT_EQ(TextAt(*popup->gameObject(), "Box/Rows/Row3/ValueText"), "3");
    // At 0.05 s a frame the animation needs 7 frames, so 20 leave room to spare. After it the
    // board must hold the reply's values exactly, not a value from the way there.
    Step(20);  // 0.35 s of points
    EXPECT_FALSE(dev->IsAnimating());
    EXPECT_EQ(dev->_level, 3);
    EXPECT_FLOAT_EQ(dev->_point, 20.0f);
    EXPECT_EQ(TextAt(board, "RegionLevelText"), "Lv. 3");
    EXPECT_EQ(TextAt(*embassy->gameObject(), "Total/LevelText"), "3");
    // Cleared here so that the level-up sound found below must come from closing the popup. The
    // flare waits for the same moment, as the popup would cover it before.
    sounds.clear();
    ASSERT_TRUE(Tap(*popup->gameObject()->Find("Box/CloseButton")));
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "UI_EMBASSY_LEVELUP"), sounds.end());
    EXPECT_TRUE(embassy->gameObject()->Find("FX_FlareStroke_Title")->activeSelf());
}

TEST_F(EmbassyBoardScreen, RegionLevelUpEffectsPlayTogetherAndGoBackToThePoolWhenTheyEnd) {
    Engine::SceneObject& holder = uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("RegionLevelUpAnimationPanel"));
    auto& panel = holder.AddComponent<RegionLevelUpAnimationPanel>();
    panel.PlayAnimation();
    // A few frames pass between the two plays, so the second starts while the first still runs. It
    // must get an instance of its own and not restart the first.
    Step(3);
    panel.PlayAnimation();
    EXPECT_EQ(panel.PlayingCount(), 2u);
    ASSERT_EQ(holder.childCount(), 2u);
    EXPECT_TRUE(holder.children()[0]->activeSelf());
    AdvanceUnscaled(1.0f);  // the effect's clip ends
    EXPECT_EQ(panel.PlayingCount(), 0u);
    // Two more plays follow after both effects have gone back, so the count has to start again
    // from zero.
    panel.PlayAnimation();
    panel.PlayAnimation();
    EXPECT_EQ(panel.PlayingCount(), 2u);
    // CleanUp gives the effects back before their clips end. Time then passes beyond the clip's
    // length to show that no end is handled a second time for them.
    panel.CleanUp();
    EXPECT_EQ(panel.PlayingCount(), 0u);
    AdvanceUnscaled(1.0f);
    EXPECT_EQ(panel.PlayingCount(), 0u) << "an effect given back does not end again";
}

// The fixture's one bonus step of the royal first skill's line 1 opens at skill level 3.
TEST_F(EmbassyBoardScreen, TheBonusEffectTooltipShowsTheLineAtTheGivenSkillLevel) {
    texts.Add("UNIT_DETAIL_INFO_PASSIVE_SKILL_LEVEL_FORMAT", "Lv.{0}");
    texts.Add("PASSIVE_SKILL_MAX_LEVEL_FORMAT", "MAX");
    texts.Add("PASSIVE_SKILL_ROW_UNLOCK_LEVEL_FORMAT", " (from {0})");
    texts.Add("BEN_ROYAL_ES1_1", "Royal tribute");
    Engine::SceneObject& box = Template(EmbassyBonusEffectTooltip::kTemplate).CreateInst(*uiMainRoot, false);
    auto* tooltip = box.GetComponent<EmbassyBonusEffectTooltip>();
    ASSERT_NE(tooltip, nullptr);
    struct Case {
        std::int32_t skillLevel;
        bool locked, next, max;
        const char* levelNumber;
    };
    // The number in the label is the bonus line's own level, not the skill's: it reads 1 at skill
    // levels 2, 3 and 9. At 2 the step is still ahead, so the line is locked and has a next. From
    // 3 on its single step is reached, which is also its maximum.
    for (const Case& c : {Case{2, true, true, false, ">Lv.1<"}, Case{3, false, false, true, ">Lv.1<"}, Case{9, false, false, true, ">Lv.1<"}}) {
        SCOPED_TRACE(c.skillLevel);
        // Hidden before each round, so that ShowTooltip has to switch the box on itself and not
        // find it on from the round before.
        box.SetActive(false);
        tooltip->ShowTooltip({100, 600}, {1280, 720}, Region::ROYAL, GameEnums::EmbassySkill::ES1, c.skillLevel, 1);
        EXPECT_TRUE(box.activeSelf());
        EXPECT_EQ(TextAt(box, "Box/NameText"), "Royal tribute");
        const std::string level = TextAt(box, "Box/LevelText"), desc = TextAt(box, "Box/DescText");
        EXPECT_NE(level.find(c.levelNumber), std::string::npos) << level;
        EXPECT_EQ(level.find("MAX") != std::string::npos, c.max) << level;
        // Before the first step, when it opens stands on a line of its own under what it does.
        EXPECT_EQ(desc.find("</color>\n<color=#8C8C8CFF> (from 3)</color>") != std::string::npos, c.locked) << desc;
        EXPECT_EQ(box.Find("Box/LockedPanel")->activeSelf(), c.locked);
        EXPECT_EQ(box.Find("Box/NextSkillLevelDescPanel")->activeSelf(), c.next);
        if (c.next) {
            const std::string next = TextAt(box, "Box/NextSkillLevelDescPanel/NextLevelDescText");
            EXPECT_TRUE(next.ends_with("\n (from 3)")) << next;
        }
        // The line's icon, once, first under its panel.
        ASSERT_NE(tooltip->Icon(), nullptr);
        EXPECT_EQ(tooltip->Icon()->name(), "BEI_ROYAL_ES1_1");
        // The same box is shown three times, so a count of one proves that the icons do not pile
        // up from one call to the next.
        EXPECT_EQ(box.Find("Box/IconPanel")->childCount(), 1u);
        EXPECT_EQ(box.Find("Box/IconPanel")->children()[0].get(), tooltip->Icon());
    }
    // Init is called directly on the box that still holds the last line. A line without steps must
    // empty the name and remove the old icon, or the player would see the previous line's data.
    tooltip->Init(Region::PORT, GameEnums::EmbassySkill::ES2, 5, 0);
    EXPECT_EQ(TextAt(box, "Box/NameText"), "") << "a line without steps shows nothing";
    EXPECT_TRUE(box.Find("Box/LockedPanel")->activeSelf());
    EXPECT_EQ(tooltip->Icon(), nullptr);
    EXPECT_EQ(box.Find("Box/IconPanel")->childCount(), 0u) << "the icon of the line shown before is gone";
}

TEST_F(EmbassyBoardScreen, SwitchingRegionStopsThePointAnimation) {
    // Exactly the 300 points of the next level, so the reply leaves 0. PORT gets other values,
    // level 1 and 40 points, so the two regions cannot be confused.
    Growth(Region::ROYAL, 300, 2);
    Growth(Region::PORT, 40, 1);
    Embassy* embassy = Open();
    ASSERT_NE(embassy, nullptr);
    Engine::SceneObject& board = *embassy->gameObject()->Find("DevelopmentBoard");
    auto* dev = board.GetComponent<DevelopmentBoard>();
    ASSERT_TRUE(Tap(*board.Find("LevelUpButton")));
    Answer("embassy/regionLevelUp", {{"regionUpdated", {{"regionID", "ROYAL"}, {"point", 0}, {"level", 3}, {"lvSync", {{"lead", ""}, {"follows", json::array()}}}}}});
    // Answer runs a single step, 0.05 s of the 0.35 s, so the animation is caught on its way.
    EXPECT_TRUE(dev->IsAnimating());
    hub->ForceCloseAllModals();
    embassy->SetRegion(Region::PORT);
    EXPECT_FALSE(dev->IsAnimating());
    EXPECT_EQ(dev->_level, 1);
    EXPECT_FLOAT_EQ(dev->_point, 40.0f);
    // More frames than the animation would have needed. If it still ran, it would write ROYAL's
    // level 3 over the PORT board.
    Step(20);
    EXPECT_EQ(dev->_level, 1) << "the stopped animation does not finish later";
}

TEST_F(EmbassyBoardScreen, SkillRowsComeInTheirOrderAndLevelOnlyWithRoomUnderTheRegionLevel) {
    using S = GameEnums::EmbassySkill;
    Growth(Region::ROYAL, 0, 2);
    // The skills of a region share its level as a limit on their sum. One level in ES1 uses one of
    // two, which leaves room for a single level-up in any row.
    Skill(S::ES1, 1);
    Embassy* embassy = Open();
    ASSERT_NE(embassy, nullptr);
    const auto& rows = embassy->Skills()->List()->Rows();
    ASSERT_EQ(rows.size(), 6u);
    std::vector<S> order;
    for (SkillRow* r : rows) order.push_back(r->Skill);
    EXPECT_EQ(order, (std::vector<S>{S::ES1, S::ES2, S::ES3, S::ES6, S::ES5, S::ES4}));
    SkillRow& es2 = *rows[1];
    EXPECT_TRUE(es2.IsReadyToLevelUp()) << "total 1, region 2: room for one";
    EXPECT_TRUE(es2.gameObject()->Find("LevelUpButton/Badge")->activeSelf());
    EXPECT_EQ(TextAt(*es2.gameObject(), "CostBoard/CostText"), "10");
    // ES1's one effect line is line 1, from skill level 1: line 0 hides, line 1 has nothing more next.
    EXPECT_FALSE(rows[0]->gameObject()->Find("EffectRows/Row0")->activeSelf());
    EXPECT_TRUE(rows[0]->gameObject()->Find("EffectRows/Row1")->activeSelf());
    EXPECT_FALSE(rows[0]->gameObject()->Find("EffectRows/Row1/PlusTextPanel")->activeSelf());
    ASSERT_TRUE(Tap(*es2.gameObject()->Find("LevelUpButton")));
    // The request names the region, the skill and the level wanted, here 0 + 1 = 1.
    ASSERT_EQ(OpenCalls("embassy/skillLevelUp").size(), 1u);
    const json& skillCall = OpenCalls("embassy/skillLevelUp")[0]->request;
    EXPECT_EQ(skillCall.value("regionID", std::string()) + " " + skillCall.value("skillID", std::string()), "ROYAL ES2");
    EXPECT_EQ(skillCall.value("nextLevel", 0), 1);
    Answer("embassy/skillLevelUp", {{"skillUpdated", {{"key", "ROYAL_ES2"}, {"regionID", "ROYAL"}, {"skillID", "ES2"}, {"level", 1}}}});
    EXPECT_EQ(es2._level, 1);
    // This board logs the coins it spent, the 10 shown on the cost board above. The single-skill
    // board further down differs in this.
    EXPECT_EQ(rig.logs.back().name, "embassy_skill");
    EXPECT_EQ(rig.logs.back().data["skill_idx"], "ES2");
    EXPECT_EQ(json::parse(rig.logs.back().data["pr_data"].dump()), (json::array({{{"type", "regioncoin"}, {"amt", 10}}})));
    // Total 2 = region level 2: every row turns dark and its badge off.
    for (SkillRow* r : rows) {
        EXPECT_FALSE(r->IsReadyToLevelUp()) << ZR::EnumToString(r->Skill);
        EXPECT_FALSE(r->gameObject()->Find("LevelUpButton/Badge")->activeSelf());
    }
    // The tapped row is ES3, which itself is still at level 0. The toast comes from the region's
    // sum and not from this skill's own level.
    EXPECT_EQ(ToastAfter([&] { ASSERT_TRUE(Tap(*rows[2]->gameObject()->Find("LevelUpButton"))); }), "TOASTMSG_INVEST_RESTRICT");
    EXPECT_EQ(OpenCalls("embassy/skillLevelUp").size(), 0u);
}

// The single-skill board read from a template under the hub: its button, cost, top-level notice,
// effect lines and the bonus line's icon slot (dark until the line's step at skill level 3);
// its level-up sends once while pending, writes no game log and reloads the level from the World;
// the next level's region requirement toasts. The board's skill totals read the World.
TEST_F(EmbassyBoardScreen, TheSingleSkillBoardShowsOneSkillAndBuysItsLevels) {
    using S = GameEnums::EmbassySkill;
    Growth(Region::ROYAL, 0, 2);
    Skill(S::ES1, 1);
    Skill(S::ES4, 2);
    Embassy* embassy = Open();
    ASSERT_NE(embassy, nullptr);
    // Skills without a level appear with 0, so the map has all six keys. The sum is already 3 at
    // region level 2, which matters for the level-up button below.
    const auto levels = embassy->Skills()->GetRegionSkillLevels(Region::ROYAL);
    EXPECT_EQ(levels,
              (std::map<S, float>{{S::ES1, 1}, {S::ES2, 0}, {S::ES3, 0}, {S::ES4, 2}, {S::ES5, 0}, {S::ES6, 0}}));

    // The component's fields name child objects by path, so the names here must match the children
    // added in the loops below.
    const json effectRow = {{"components",
                             {{{"type", "RectTransform"}},
                              {{"type", "UI.EmbassyComponent.EffectRow"},
                               {"NameText", "Name"},
                               {"ValueText", "Value"},
                               {"PlusTextPanel", "Plus"},
                               {"NextValueText", "Next"}}}},
                            {"children", json::array()}};
    json rows = json::array();
    for (const char* name : {"Row0", "Row1"}) {
        json row = effectRow;
        row["name"] = name;
        for (const char* part : {"Name", "Value", "Plus", "Next"})
            row["children"].push_back(
                {{"name", part}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}});
        rows.push_back(row);
    }
    json slots = json::array();
    for (const char* name : {"Slot0", "Slot1"})
        slots.push_back(
            {{"name", name},
             {"components",
              {{{"type", "RectTransform"}},
               {{"type", "UI.EmbassyComponent.SkillBoardComponent.BonusEffectIconSlot"}, {"ButtonPanel", "Panel"}}}},
             {"children",
              {{{"name", "Panel"},
                {"components", {{{"type", "RectTransform"}}}},
                {"children", {{{"name", "Frame"}, {"components", {{{"type", "RectTransform"}}}}}}}}}}});
    const json board = {
        {"name", "SkillBoardOld"},
        {"components",
         {{{"type", "RectTransform"}},
          {{"type", "UI.EmbassyComponent.SkillBoardOld"},
           {"SkillNameText", "Name"},
           {"LevelUpButton", "LevelUp"},
           {"CostBoard", "Cost"},
           {"MaxLevelAlarmPanel", "Max"},
           {"EffectRows", {"Effects/Row0", "Effects/Row1"}},
           {"BonusEffectIconSlots", {"Icons/Slot0", "Icons/Slot1"}}}}},
        {"children",
         {{{"name", "Name"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}},
          {{"name", "LevelUp"},
           {"components", {{{"type", "RectTransform"}}, {{"type", "UI.ButtonComponents.DarkableButton"}}}}},
          {{"name", "Cost"}, {"components", {{{"type", "RectTransform"}}, {{"type", "UI.CostBoard"}}}}},
          {{"name", "Max"}, {"components", {{{"type", "RectTransform"}}}}},
          {{"name", "Effects"}, {"components", {{{"type", "RectTransform"}}}}, {"children", rows}},
          {{"name", "Icons"}, {"components", {{{"type", "RectTransform"}}}}, {"children", slots}}}}};
    const auto original = Meta::SceneObjectFromJson(board);
    // The checks run on an instance under the hub and not on the object read from the JSON, so the
    // paths must hold after copying as well.
    Engine::SceneObject& object = Engine::Instantiate(*original, *uiMainRoot, false);
    auto* old = object.GetComponent<SkillBoardOld>();
    ASSERT_NE(old, nullptr);

    old->SetSkill(Region::ROYAL, S::ES1);
    EXPECT_EQ(old->_level, 1);
    EXPECT_EQ(TextAt(object, "Name"), "ERS_ES1_NAME");
    EXPECT_TRUE(object.Find("LevelUp")->activeSelf());
    // This board compares the skill's next level with the region level and not the sum of the
    // skills. The sum of 3 would already refuse at region level 2, as the rows do above, but the
    // next level 2 still fits.
    EXPECT_FALSE(Dark(*object.Find("LevelUp"))) << "region level 2 leaves room for skill level 2";
    EXPECT_EQ(object.Find("Cost")->GetComponent<UI::CostBoard>()->Panels().size(), 1u);
    EXPECT_FALSE(object.Find("Max")->activeSelf());
    EXPECT_FALSE(object.Find("Effects/Row0")->activeSelf());
    EXPECT_TRUE(object.Find("Effects/Row1")->activeSelf());
    EXPECT_FALSE(object.Find("Effects/Row1/Plus")->activeSelf()) << "no further effect row: nothing added";
    EXPECT_FALSE(object.Find("Icons/Slot0")->activeSelf());
    Engine::SceneObject& slot = *object.Find("Icons/Slot1");
    EXPECT_TRUE(slot.activeSelf());
    auto* icon = slot.GetComponent<BonusEffectIconSlot>();
    EXPECT_EQ(icon->_iconID, "BEI_ROYAL_ES1_1");
    ASSERT_NE(icon->Icon(), nullptr);
    EXPECT_EQ(icon->Icon()->GetSiblingIndex(), 0u) << "the icon goes first on the panel";
    EXPECT_TRUE(Dark(slot)) << "the line's step is at skill level 3";
    // The pointer is kept to show that a level change alone does not build the icon anew. Just the
    // slot's darkness changes, at the step on level 3.
    Engine::SceneObject* shown = icon->Icon();
    // 3 is also the top level of this skill, so button and cost give way to the notice. SetLevel
    // changes the board alone; the World still holds level 1.
    old->SetLevel(3);
    EXPECT_EQ(icon->Icon(), shown) << "the same id keeps its icon";
    EXPECT_FALSE(Dark(slot));
    EXPECT_FALSE(object.Find("LevelUp")->activeSelf());
    EXPECT_FALSE(object.Find("Cost")->activeSelf());
    EXPECT_TRUE(object.Find("Max")->activeSelf());

    // Back to the World's level, so that the level asked for below is 1 + 1 = 2.
    old->SetLevel(1);
    const std::size_t logs = rig.logs.size();
    // The handler is called directly and not through a click, so no button block stands between
    // the two calls. The board's own pending mark must stop the second.
    old->OnClickLevelUpButton();
    old->OnClickLevelUpButton();
    ASSERT_EQ(OpenCalls("embassy/skillLevelUp").size(), 1u) << "a second tap while pending sends nothing";
    EXPECT_EQ(OpenCalls("embassy/skillLevelUp")[0]->request.value("nextLevel", 0), 2);
    Answer("embassy/skillLevelUp",
           {{"skillUpdated", {{"key", "ROYAL_ES1"}, {"regionID", "ROYAL"}, {"skillID", "ES1"}, {"level", 2}}}});
    EXPECT_EQ(old->_level, 2) << "the board's own handler reloads the level";
    EXPECT_EQ(rig.logs.size(), logs) << "this board writes no game log";
    // Next would be level 3 while the region has 2. The press then ends in the toast and sends no
    // call.
    EXPECT_TRUE(Dark(*object.Find("LevelUp"))) << "region level 2 is below skill level 3";
    EXPECT_EQ(ToastAfter([&] { old->OnClickLevelUpButton(); }), "POPUP_EMBASSY_REGION_SKILL_NOT_ENOUGH_REGION_LEVEL");
    EXPECT_TRUE(OpenCalls("embassy/skillLevelUp").empty());
}

// The skill level-up effect plays from its own pool with its sound, and goes back on clean-up.
TEST_F(EmbassyBoardScreen, TheSkillLevelUpEffectPlaysItsSoundAndGoesBackOnCleanUp) {
    Engine::SceneObject& holder =
        uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("SkillLevelUpAnimationPanel"));
    auto& panel = holder.AddComponent<SkillLevelUpAnimationPanel>();
    // Cleared because the list is compared as a whole further down, which also proves that the
    // sound plays once.
    sounds.clear();
    panel.PlayAnimation();
    EXPECT_EQ(panel.PlayingCount(), 1u);
    ASSERT_EQ(holder.childCount(), 1u);
    EXPECT_NE(holder.children()[0]->name().find("FX_EmbassyLvup"), std::string::npos);
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_EMBASSY_R_SKILL_LEVELUP_001"});
    panel.CleanUp();
    EXPECT_EQ(panel.PlayingCount(), 0u);
}

TEST_F(EmbassyBoardScreen, BelowTheSmallestUnlockLevelEveryRowIsLockedUntilTheRegionLevelsUp) {
    // Region level 0 lies under the smallest unlock level 1, and the 100 points are enough to
    // reach that level.
    Growth(Region::ROYAL, 100, 0);
    Embassy* embassy = Open();
    ASSERT_NE(embassy, nullptr);
    const auto& rows = embassy->Skills()->List()->Rows();
    ASSERT_FALSE(rows.empty());
    for (SkillRow* r : rows) EXPECT_EQ(r->_state, SkillRowState::Locked);
    EXPECT_EQ(ToastAfter([&] { ASSERT_TRUE(Tap(*rows[0]->gameObject()->Find("Locker"))); }), "TOASTMSG_NOT_ENOUGH_REGION_LEVEL");
    ASSERT_TRUE(Tap(*embassy->gameObject()->Find("DevelopmentBoard/LevelUpButton")));
    // The reply alone must unlock the rows, without choosing the region again. At level 1 with no
    // skill levels there is room for one, so the first row is ready at once.
    Answer("embassy/regionLevelUp", {{"regionUpdated", {{"regionID", "ROYAL"}, {"point", 0}, {"level", 1}, {"lvSync", {{"lead", ""}, {"follows", json::array()}}}}}});
    for (SkillRow* r : rows) EXPECT_NE(r->_state, SkillRowState::Locked);
    EXPECT_TRUE(rows[0]->IsReadyToLevelUp());
}

TEST_F(EmbassyBoardScreen, LevelSyncSlotsRefuseInOrderAndTheLeadIsChosenInTheSelection) {
    Growth(Region::ROYAL, 0, 2);  // two follower slots
    // An empty record takes the place of whatever the fixture holds, so the test starts without a
    // lead and without cooldowns.
    World::GetEmbassyRegionEntity(rig.f(), Region::ROYAL)->ReplaceWorldEmbassyRegionLvSync(std::make_shared<ContextRecord::EmbassyRegionGrowthLvSync>());
    Embassy* embassy = Open();
    ASSERT_NE(embassy, nullptr);
    Engine::SceneObject& sync = *embassy->gameObject()->Find("LevelSyncBoard");
    EXPECT_TRUE(sync.Find("FollowSlots/Slot1/Plus")->activeSelf());
    EXPECT_TRUE(sync.Find("FollowSlots/Slot2/Lock")->activeSelf());
    // The lock is checked before the missing lead: slot 2 asks for a region level, while the open
    // slot 0 goes on to the next check and asks for a base unit.
    EXPECT_EQ(ToastAfter([&] { ASSERT_TRUE(Tap(*sync.Find("FollowSlots/Slot2/Button"))); }), "POPUP_EMBASSY_REGION_LEVELSLOT_SET_NEEDLV");
    EXPECT_EQ(ToastAfter([&] { ASSERT_TRUE(Tap(*sync.Find("FollowSlots/Slot0/Button"))); }), "TOASTMSG_NOT_SET_BASE_UNIT");

    ASSERT_TRUE(Tap(*sync.Find("LeadSlot/LeadButton")));
    auto* popup = TopModalOf<SelectUnitPopup>();
    ASSERT_NE(popup, nullptr);
    const auto candidates = sync.GetComponent<LevelSyncBoard>()->GetSelectableLeadUnitEids();
    ASSERT_FALSE(candidates.empty());
    // The popup must list the board's candidates in the same order, because the grid index used
    // below is an index into this list.
    EXPECT_EQ(popup->Candidates(), candidates);
    // OK without a choice keeps the popup open and sends nothing, so the same popup can be used
    // for the real selection.
    EXPECT_EQ(ToastAfter([&] { ASSERT_TRUE(Tap(*popup->gameObject()->Find("Box/OKButton"))); }), "POPUP_EMBASSY_REGION_LEVELSLOT_NOTSELECT");
    // The highest hero of the region leads, so that lower ones can follow.
    std::size_t pick = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        WorldEntity* a = ContextsExtensions::GetEntityWithId(rig.w(), candidates[i]);
        WorldEntity* b = ContextsExtensions::GetEntityWithId(rig.w(), candidates[pick]);
        // Strictly greater, so with equal levels the first candidate stays. The comparison needs
        // the entities, since the candidates are just entity ids.
        if (a->worldUnitBodyLevel().Value > b->worldUnitBodyLevel().Value) pick = i;
    }
    auto* grid = popup->gameObject()->Find("Box/UnitList/Viewport/UnitIconGrid")->GetComponent<UI::IconGrids::UnitIconGrid>();
    ASSERT_NE(grid->GetUnitIcon(static_cast<std::int32_t>(pick)), nullptr) << "the grid shows the candidate";
    ASSERT_TRUE(Tap(*grid->GetUnitIcon(static_cast<std::int32_t>(pick))->gameObject()));
    EXPECT_EQ(popup->SelectedUnitEid, candidates[pick]);
    ASSERT_TRUE(Tap(*popup->gameObject()->Find("Box/OKButton")));
    ASSERT_EQ(OpenCalls("embassy/setLvSyncLead").size(), 1u);
    const std::string guid = OpenCalls("embassy/setLvSyncLead")[0]->request.value("unitGuid", std::string());
    EXPECT_FALSE(guid.empty());
    // The popup closes when the request goes out and does not wait for the reply. The lead's icon
    // is checked after the reply.
    EXPECT_EQ(TopModalOf<SelectUnitPopup>(), nullptr);
    Answer("embassy/setLvSyncLead", {{"regionUpdated", {{"regionID", "ROYAL"}, {"point", 0}, {"level", 2}, {"lvSync", {{"lead", guid}, {"follows", json::array()}}}}}});
    EXPECT_TRUE(sync.Find("LeadSlot/LeadUnitIcon")->activeSelf());

    // A released slot cools down: the countdown shows, and a tap offers the paid reset; the next
    // slot goes straight to the selection.
    auto record = std::make_shared<ContextRecord::EmbassyRegionGrowthLvSync>();
    record->lead = guid;
    // The empty guid with an end 600 s ahead is a released slot that still cools. Slot 1 has no
    // entry in the list and counts as free.
    record->follows = {{"", rig.f().GameTime() + 600}};
    World::GetEmbassyRegionEntity(rig.f(), Region::ROYAL)->ReplaceWorldEmbassyRegionLvSync(record);
    // The record was put into the World behind the board's back, so the region is set again before
    // its slots are read.
    embassy->SetRegion(Region::ROYAL);
    EXPECT_TRUE(sync.Find("FollowSlots/Slot0/AvailTime")->activeSelf());
    EXPECT_FALSE(sync.Find("FollowSlots/Slot0/Plus")->activeSelf());
    ASSERT_TRUE(Tap(*sync.Find("FollowSlots/Slot0/Button")));
    auto* msg = TopModalOf<UI::MsgPopup>();
    ASSERT_NE(msg, nullptr);
    ASSERT_TRUE(msg->_purchaseButtonPanel != nullptr && msg->_purchaseButtonPanel->activeSelf());
    // The price is read from the game data and not written out, so the test follows the fixture's
    // constant.
    const auto cost = GameData::JsonObject::GetConstValu(*rig.f().GameData(), "EMBASSY_LVSYNC_FOLLOW_RESET_COST");
    ASSERT_TRUE(cost);
    EXPECT_EQ(TextAt(*msg->_purchaseButtonPanel, "Button/Price"), std::to_string(cost->GetCount()))
        << "the purchase button shows the reset's price";
    // The purchase popup has to be gone, and a frame run, before the next slot is tapped.
    hub->ForceCloseAllModals();
    Step();
    ASSERT_TRUE(Tap(*sync.Find("FollowSlots/Slot1/Button")));
    auto* select = TopModalOf<SelectUnitPopup>();
    ASSERT_NE(select, nullptr);
    // With a lead set, the tap on a free slot no longer toasts as it did at the start. It opens
    // the same popup, now filled with the followers' candidates.
    EXPECT_EQ(select->Candidates(), sync.GetComponent<LevelSyncBoard>()->GetSelectableFollowUnitEids());
}

}  // namespace
