// The unit detail screen's growth feedback and its small widgets over the World of the fixture
// login: a level step shows the level-up effect, the power rise and the floating stat changes;
// the header's name panel, rarity stars and grade tooltip, the crystal pick, the synergy rows and
// the previews of the neighbours on the navigation buttons follow the shown hero. Every press
// goes through the event system.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/input/InputSystems.h"
#include "game/ui/assembly/UnitBindings.h"
#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/boards/UnitWidgets.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/tooltip/TooltipManager.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/ui/unit/UnitSmallWidgets.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace {

using UI::Unit::LevelCost;
using UI::Unit::UnitDetailInfo;

// Runs the unit detail screen over a live World and checks what a player would see after a level
// step, a switch of hero or a change of currency. A test opens the screen by unit guid and presses
// a part found by path. The UI frame reads that press, the input systems act on it, the World's
// frame delivers the changes, and the screen shows them on a following tick. The costs map feeds
// both the screen and the input systems, so the price shown and the price taken cannot differ.
// Worlds and costs are prepared before the press that depends on them.
class UnitGrowthFeedback : public BattleScreenTest::ScreenFixture {
protected:
    // Keyed by the follow level the unit holds before the step, not the level it reaches. Both
    // users go through CostAt at call time, so a test may fill it after SetUp has run.
    std::map<std::int32_t, LevelCost> costs;
    // Built over rig.contexts, so it can only be made once the base SetUp has run; as a member of
    // the derived fixture it is destroyed before the base's members.
    std::unique_ptr<ZRInput::InputSystems> input_;
    // Borrowed from the hub's kept object; the fixture never deletes it, and the same component
    // serves each Open of a test.
    UnitDetailInfo* screen = nullptr;

    std::vector<std::string> ExtraPackages() const override { return {"images", "unit_thumbnails"}; }
    // A level without an entry costs 10 crystal and no essence, so tests that do not care about
    // the price get the plain level-up effect.
    LevelCost CostAt(std::int32_t level) const {
        auto it = costs.find(level);
        return it != costs.end() ? it->second : LevelCost{10, 0, 100, 0};
    }
    // The base SetUp goes first because the rig and the hub used below come from it. A fatal
    // failure here keeps gtest from running the test body, so tests may use screen without
    // checking it.
    void SetUp() override {
        ScreenFixture::SetUp();
        ZRInput::InputPorts ports;
        ports.world = [this] { return rig.facade.get(); };
        // The UI and the input systems have separate cost types; copying field by field from the
        // same CostAt keeps them at equal numbers.
        ports.unitLevelCost = [this](std::int32_t level) {
            const LevelCost c = CostAt(level);
            return ZRInput::UnitLevelCost{c.crystal, c.essence, c.gold, c.holyBranch};
        };
        input_ = std::make_unique<ZRInput::InputSystems>(rig.contexts, std::move(ports));
        input_->Initialize();
        screen = hub->GetUnitDetailInfoObject()->GetComponent<UnitDetailInfo>();
        ASSERT_NE(screen, nullptr);
    }
    // The unit screens' environment as the assembly bound it over the rig's World, with the
    // test's level costs (those of its input tree) and no toasts.
    void BindPorts() override {
        // Override edits an environment that is already bound, so the base has to bind it first.
        ScreenFixture::BindPorts();
        Override<UI::Unit::UnitEnv>([this](UI::Unit::UnitEnv& u) {
            u.levelCost = [this](std::int32_t level) { return CostAt(level); };
            u.toast = [](const std::string&) {};
            u.toastNotEnough = [](const ZR::Types::Valu::ValuObj&) {};
        });
    }
    // The order matters: the UI frame reads the pointer first, the input systems then handle what
    // the press asked for, and rig.Frame last delivers the World's changes. What the screen does
    // in its own frame with such a change is therefore visible one tick later.
    void Tick(float dt = kFrame) {
        rig.gameTime += dt;
        Frame(dt);
        input_->Execute();
        input_->Cleanup();
        rig.Frame();
    }
    // Splits the time into frames and shortens the last one, so the total is exactly what was
    // asked: with a frame of 0.1, Run(0.25) ticks 0.1, 0.1 and 0.05. The 1e-6 limit stops float
    // residue from adding one more tiny frame.
    void Run(float seconds) {
        for (; seconds > 1e-6f; seconds -= kFrame) Tick(seconds < kFrame ? seconds : kFrame);
    }
    // A press takes two ticks, one with the button down and held and one with it released. It uses
    // Tick rather than a bare UI frame so that the input systems and the World run on both.
    void Tap(const Engine::SceneObject& target) {
        const Engine::Vector2 at = CentreOf(target);
        // Checked before the press so that a covered or misplaced target is reported by name. The
        // assertion leaves only this helper; the calling test records the failure and goes on.
        ASSERT_TRUE(HitsAt(at, target)) << target.name() << " is not reached by a touch";
        input.mousePosition = {at.x, at.y, 0};
        input.mouseButtonDown = true;
        input.mouseButtonHeld = true;
        Tick();
        input.mouseButtonUp = true;
        input.mouseButtonHeld = false;
        Tick();
    }
    // Throws instead of returning null, so callers can chain on the reference and a mistyped guid
    // fails the test with its name in the message.
    WorldEntity& UnitOf(const std::string& guid) {
        WorldEntity* e = ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), guid);
        if (e == nullptr) throw std::runtime_error("no unit " + guid);
        return *e;
    }
    // The screen and its neighbour lists work with entity ids while the tests name units by guid,
    // so the id is looked up on each call.
    std::int32_t Eid(const std::string& guid) { return UnitOf(guid).id().Value; }
    // The path is relative to the screen's own object. Hidden parts must still be found, since
    // many tests ask whether a part is inactive; a missing one throws.
    Engine::SceneObject& Part(const std::string& path) {
        Engine::SceneObject* o = screen->gameObject()->Find(path);
        if (o == nullptr) throw std::runtime_error("no part " + path);
        return *o;
    }
    std::string TextOf(const std::string& path) { return Part(path).GetComponent<Engine::Text>()->text; }
    // The optional list holds the entity ids that the Next and Prev buttons step through. The tick
    // after opening lets the screen fill itself before a test reads it.
    void Open(const std::string& guid, const std::vector<std::int32_t>* list = nullptr) {
        ASSERT_TRUE(UI::Assembly::OpenUnitDetail(&ui->Services(), "Default", Eid(guid), list, false, nullptr));
        Tick();
        ASSERT_EQ(hub->TopMenu(), screen);
    }
    // The floating changes shown: stat name and value, in the order they show.
    std::vector<std::pair<std::string, std::string>> ShownChanges() {
        std::vector<std::pair<std::string, std::string>> out;
        Engine::SceneObject& stack = Part("StatPanel/StatChangedEffectLayerStack");
        for (const auto& layer : stack.children()) {
            if (!layer->activeSelf()) continue;
            Engine::SceneObject* effects = layer->Find("Effects");
            // A layer with an Effects child keeps its changes there, otherwise its direct children
            // are looked at; the TypeText check leaves out children that are not floating changes.
            for (const auto& e : effects != nullptr ? effects->children() : layer->children())
                if (e->activeSelf() && e->Find("TypeText") != nullptr)
                    out.push_back({e->Find("TypeText")->GetComponent<Engine::Text>()->text, e->Find("ValueText")->GetComponent<Engine::Text>()->text});
        }
        return out;
    }
    // The animator states of the floating changes shown.
    std::vector<std::string> EffectStates() {
        // Counts only effects that carry a ControllerAnimator, so comparing its size with that of
        // ShownChanges tells whether every floating change is animated.
        std::vector<std::string> out;
        for (const auto& layer : Part("StatPanel/StatChangedEffectLayerStack").children())
            if (Engine::SceneObject* effects = layer->activeSelf() ? layer->Find("Effects") : nullptr)
                for (const auto& e : effects->children())
                    if (auto* a = e->activeSelf() ? e->GetComponent<Engine::ControllerAnimator>() : nullptr)
                        out.push_back(a->CurrentState());
        return out;
    }
    // Calculated from the World as it is now, for the same Default party that Open uses. A value
    // to compare against has to be taken before the change is made.
    std::int64_t Power(const std::string& guid) { return rig.helper->CalcAndGetUnitPowerV3(Eid(guid), "Default"); }
};

TEST_F(UnitGrowthFeedback, ALevelStepShowsTheEffectThePowerRiseAndTheStatsThatRose) {
    Open("u-0001");
    const std::int64_t before = Power("u-0001");
    ASSERT_EQ(TextOf("PowerPanel/PowerText"), Utilities::ZRInteger::FormattedStr(before));
    Tap(Part("LevelPanel/LevelUpButton/ButtonPanel/Touch"));
    // The release tick delivers the World's change at its end, so the screen's own frame gets one
    // more tick to react.
    Tick();
    EXPECT_TRUE(Part("LevelPanel/LevelUpEffects/Plain").activeSelf()) << "a level without essence plays the plain effect";
    EXPECT_FALSE(Part("LevelPanel/LevelUpEffects/Essence").activeSelf());
    const std::int64_t after = Power("u-0001");
    // The texts below are only meaningful for a rise, so the test stops here if the step did not
    // raise the power.
    ASSERT_GT(after, before);
    ASSERT_TRUE(screen->IsPowerAnimating());
    EXPECT_TRUE(Part("PowerPanel/PowerChange/PowerUpText").activeSelf());
    EXPECT_FALSE(Part("PowerPanel/PowerChange/PowerDownText").activeSelf());
    // The floating text carries the difference and not the new total: from 1000 to 1040 it would
    // read +40.
    EXPECT_EQ(TextOf("PowerPanel/PowerChange/PowerUpText"), "+" + Utilities::ZRInteger::FormattedStr(after - before));
    EXPECT_EQ(TextOf("PowerPanel/PowerText"), Utilities::ZRInteger::FormattedStr(before)) << "the old power shows while it rises";
    // Every stat that rose shows once, in the order HP, AD, AP, then the defences.
    const auto changes = ShownChanges();
    ASSERT_FALSE(changes.empty()) << "the level raised the stats";
    EXPECT_EQ(changes.front().first, "STAT_TYPE_HP");
    // rfind with position 0 can only match at the start of the text, so the result is 0 for a
    // leading plus and npos otherwise.
    for (const auto& [type, value] : changes) EXPECT_EQ(value.rfind('+', 0), 0u) << type << " " << value;
    // One step makes one layer, however many stats rose; the single changes are the layer's
    // children.
    EXPECT_EQ(screen->StatChangedEffectLayersShown(), 1u);

    // Just past the 1 s clip of the level-up effect, and long enough for the power count to finish
    // as well.
    Run(1.1f);
    EXPECT_FALSE(Part("LevelPanel/LevelUpEffects/Plain").activeSelf()) << "the effect ends on its own";
    EXPECT_FALSE(screen->IsPowerAnimating());
    EXPECT_FALSE(Part("PowerPanel/PowerChange/PowerUpText").activeSelf());
    EXPECT_EQ(TextOf("PowerPanel/PowerText"), Utilities::ZRInteger::FormattedStr(after)) << "the end shows the new power";
    // About 1.7 s after the step. The layer lives longer than the effects in it, so it needs this
    // second wait.
    Run(0.6f);
    EXPECT_EQ(screen->StatChangedEffectLayersShown(), 0u) << "the layer's life ends";
}

// The fixture's effects report the end of their clips (1 s for the level-up, 0.8 s for the skill
// icon's): the end report ends them, however long the authored seconds are.
TEST_F(UnitGrowthFeedback, TheLevelUpAndSkillIconEffectsEndWithTheirClips) {
    // The whole test runs for about 2 s, so a limit of 100 s cannot expire in it and only the
    // clips' end reports can hide the effects.
    screen->LevelUpEffectSeconds = screen->SkillLevelUpEffectSeconds = 100;
    Open("u-0001");
    Tap(Part("LevelPanel/LevelUpButton/ButtonPanel/Touch"));
    Tick();
    ASSERT_TRUE(Part("LevelPanel/LevelUpEffects/Plain").activeSelf());
    screen->PlayActiveSkillLevelUpEffect();
    screen->PlayActiveSkillLevelUpEffect();  // two at once, each ends with its own clip
    ASSERT_EQ(screen->SkillLevelUpEffectsShown(), 2u);
    // Brackets the 0.8 s clip at 0.7 s and 0.9 s. The level-up effect began slightly earlier, and
    // at 0.9 s it is still short of its own 1 s; the next 0.2 s carries it over.
    Run(0.7f);
    EXPECT_EQ(screen->SkillLevelUpEffectsShown(), 2u);
    Run(0.2f);
    EXPECT_EQ(screen->SkillLevelUpEffectsShown(), 0u) << "the skill icon effects' clips ended";
    EXPECT_TRUE(Part("LevelPanel/LevelUpEffects/Plain").activeSelf());
    Run(0.2f);
    EXPECT_FALSE(Part("LevelPanel/LevelUpEffects/Plain").activeSelf()) << "the level-up effect's clip ended";
    // A pooled effect plays its clip again from the start.
    screen->PlayActiveSkillLevelUpEffect();
    // An effect resumed where its last clip stopped would vanish at once. Still shown at 0.7 s and
    // gone at 0.9 s, it must have started from zero.
    Run(0.7f);
    EXPECT_EQ(screen->SkillLevelUpEffectsShown(), 1u);
    Run(0.2f);
    EXPECT_EQ(screen->SkillLevelUpEffectsShown(), 0u);
}

// Each floating change plays the rise of its template's animator and, when that clip ends, leaves
// its layer for the screen's pool, while the layer lives on; the next step's changes play again.
TEST_F(UnitGrowthFeedback, TheStatChangesEndWithTheirClipsBeforeTheirLayer) {
    Open("u-0001");
    // The second round repeats the step after the first round's effects have gone back to the
    // pool, so it covers reused effects as well as new ones.
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        Tap(Part("LevelPanel/LevelUpButton/ButtonPanel/Touch"));
        Tick();
        const auto playing = EffectStates();
        ASSERT_FALSE(playing.empty());
        EXPECT_EQ(playing.size(), ShownChanges().size());
        for (const std::string& s : playing) EXPECT_EQ(s, "Increase");
        // The clips are alive at 0.6 s and over by 0.9 s, while the layer is still there at 0.9 s
        // and gone by 1.7 s. The round thus ends with an empty stack, and the next count of one
        // layer is the new step's own.
        Run(0.6f);
        EXPECT_EQ(EffectStates().size(), playing.size());
        Run(0.3f);
        EXPECT_TRUE(ShownChanges().empty()) << "every clip ended";
        EXPECT_EQ(screen->StatChangedEffectLayersShown(), 1u) << "the layer outlives its effects";
        Run(0.8f);
        EXPECT_EQ(screen->StatChangedEffectLayersShown(), 0u);
    }
}

TEST_F(UnitGrowthFeedback, ALevelThatCostEssencePlaysTheSecondEffectAndAFallShowsMinusValues) {
    WorldEntity& unit = UnitOf("u-0001");
    // The entry must sit at the level held now, because that is the level whose cost the press
    // looks up. A non-zero second value, 5 essence, selects the Essence effect.
    costs[unit.worldUnitFollowLevel().Value] = LevelCost{10, 5, 100, 0};
    // Gives the account enough essence to pay the 5 that the step costs.
    rig.facade->PreAddCurrency(CrnType::essence, 100);
    Open("u-0001");
    Tap(Part("LevelPanel/LevelUpButton/ButtonPanel/Touch"));
    Tick();
    EXPECT_TRUE(Part("LevelPanel/LevelUpEffects/Essence").activeSelf());
    EXPECT_FALSE(Part("LevelPanel/LevelUpEffects/Plain").activeSelf());
    // Lets the rise's effects and their layer run out, so that the changes read below belong to
    // the fall alone.
    Run(1.8f);

    // The level falling back (a refused commit) shows the stats that fell and the power drop.
    const std::int64_t before = Power("u-0001");
    unit.ReplaceWorldUnitBodyLevel(unit.worldUnitBodyLevel().Value - 1);
    // The level written above is delivered at the end of the first tick, so the screen can only
    // react from the second on.
    for (int i = 0; i < 3; ++i) Tick();
    const auto changes = ShownChanges();
    ASSERT_FALSE(changes.empty());
    for (const auto& [type, value] : changes) EXPECT_EQ(value.rfind('-', 0), 0u) << type << " " << value;
    for (const std::string& state : EffectStates()) EXPECT_EQ(state, "Decrease");
    EXPECT_TRUE(Part("PowerPanel/PowerChange/PowerDownText").activeSelf());
    // The difference is negative here and the number brings its own sign, so nothing is put in
    // front of it as the rise does with its plus: from 1040 to 1000 it reads -40.
    EXPECT_EQ(TextOf("PowerPanel/PowerChange/PowerDownText"), Utilities::ZRInteger::FormattedStr(Power("u-0001") - before))
        << "a drop keeps its minus sign";
}

TEST_F(UnitGrowthFeedback, ShowingAnotherUnitStopsTheEffectsOfTheOneLeft) {
    const std::vector<std::int32_t> list = {Eid("u-0001"), Eid("u-0002")};
    Open("u-0001", &list);
    Tap(Part("LevelPanel/LevelUpButton/ButtonPanel/Touch"));
    Tick();
    ASSERT_EQ(screen->StatChangedEffectLayersShown(), 1u);
    // It is also well short of the end of the stat clips and of the 1 s level-up clip, so the
    // effects are still running at the press and their absence afterwards is due to the switch.
    Run(0.3f);  // past the move ban after a step
    ASSERT_TRUE(Click(Part("NextButton")));
    EXPECT_EQ(screen->GetUnitEid(), Eid("u-0002"));
    EXPECT_EQ(screen->StatChangedEffectLayersShown(), 0u);
    EXPECT_FALSE(Part("LevelPanel/LevelUpEffects/Plain").activeSelf());
    EXPECT_FALSE(screen->IsPowerAnimating());
    EXPECT_TRUE(ShownChanges().empty());
}

TEST_F(UnitGrowthFeedback, TheHeaderShowsTheHerosNamesItsRarityStarsAndTheGradeTooltip) {
    Open("u-0002");  // KNIGHT_R3
    const auto* record = UnitOf("u-0002").worldGDUnit().GDUnit;
    EXPECT_EQ(TextOf("Top/NameFieldZ/SkinText"), record->SkinNameTextID)
        << "the name panel follows the header's holder";
    EXPECT_EQ(TextOf("Top/NameFieldZ/NameText"), "FAMN_KNIGHT");
    auto* stars = Part("Top/NameFieldZ/RarityStarPanel").GetComponent<UI::Unit::RarityStarPanel>();
    // The counter and the number of child objects are checked apart, so a star that is counted but
    // not made, or left behind, is noticed.
    EXPECT_EQ(stars->StarCount(), 3u);
    EXPECT_EQ(Part("Top/NameFieldZ/RarityStarPanel").childCount(), 3u);
    // Each star is laid out as a square whose side is the height of the panel.
    const float side = Part("Top/NameFieldZ/RarityStarPanel").GetComponent<Engine::RectTransform>()->rect().height;
    auto* layout = Part("Top/NameFieldZ/RarityStarPanel").child(0)->GetComponent<Engine::LayoutElement>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->minWidth, side);
    EXPECT_EQ(layout->minHeight, side);

    // A touch on the grade panel opens the grade's text tooltip.
    ASSERT_TRUE(Click(Part("Top/NameFieldZ/GradePanel")));
    UI::ITooltipManager* tooltips = hub->GetTooltipManager();
    ASSERT_NE(tooltips, nullptr);
    EXPECT_TRUE(tooltips->IsTooltipOpened());
    struct Grade {
        GameEnums::GradeName grade;
        const char* body;
    };
    // Uncommon and Transcend5 have texts of their own, while Rare and Transcend4 stand for grades
    // that share the general one.
    for (const Grade g : {Grade{GameEnums::GradeName::Uncommon, "GRADE_INFO_DESC_PREMIUM"}, Grade{GameEnums::GradeName::Transcend5, "GRADE_INFO_DESC_T5"},
                          Grade{GameEnums::GradeName::Rare, "GRADE_INFO_DESC"}, Grade{GameEnums::GradeName::Transcend4, "GRADE_INFO_DESC"}})
        EXPECT_EQ(UnitDetailInfo::GradePanelDescTextID(static_cast<std::int32_t>(g.grade)), g.body);

    // Another hero: the stars are made anew, exactly as many as its rarity.
    const std::vector<std::int32_t> list = {Eid("u-0002"), Eid("u-0001")};
    tooltips->CloseCurrentOpenedTooltip();
    screen->SetUnitEids(&list);
    ASSERT_TRUE(Click(Part("NextButton")));
    EXPECT_EQ(stars->StarCount(), 1u);
    EXPECT_EQ(Part("Top/NameFieldZ/RarityStarPanel").childCount(), 1u);
}

TEST_F(UnitGrowthFeedback, TheCrystalPickIsRedWhileShortAndTurnsBlackWhenTheCrystalComes) {
    WorldEntity& unit = UnitOf("u-0001");
    costs[unit.worldUnitFollowLevel().Value] = LevelCost{120, 0, 100, 0};
    // Brings the holding to exactly 100 whatever the fixture login gave: 350 held spends 250, and
    // 30 held adds 70.
    const std::int64_t held = rig.facade->GetVaultCurrency(CrnType::crystal);
    if (held > 100) rig.facade->PreSpendCurrency(CrnType::crystal, held - 100);
    else rig.facade->PreAddCurrency(CrnType::crystal, 100 - held);
    Tick();
    Open("u-0001");
    auto* current = Part("LevelPanel/CrystalPick/CountPanel/CurCrystalText").GetComponent<Engine::Text>();
    EXPECT_EQ(current->text, "100");
    EXPECT_EQ(TextOf("LevelPanel/CrystalPick/CountPanel/ReqCrystalText"), "120");
    // 100 held against 120 asked is short; the 50 added below make 150, which covers it without
    // the screen being opened again.
    EXPECT_EQ(current->color, UI::Unit::CrystalPick::kShortColor);
    rig.facade->PreAddCurrency(CrnType::crystal, 50);
    Tick();
    EXPECT_EQ(current->text, "150") << "a change of the held crystal reaches the pick";
    EXPECT_EQ(current->color, UI::Unit::CrystalPick::kEnoughColor);
}

TEST_F(UnitGrowthFeedback, TheSynergyRowsShowTheHerosSynergiesAndTheRestHide) {
    Open("u-0001");
    auto* row = Part("UnitViewPanel/CombinationSynergyRows/CombinationSynergyRow0").GetComponent<UI::Unit::UnitDetailInfoCombinationSynergyRow>();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->gameObject()->activeSelf());
    EXPECT_EQ(row->SynergyID(), "SYN_ROYAL");
    // The doubled prefix is intended: SYN_SYN_ROYAL is the text id of the name, SYN_ROYAL the id
    // of the synergy.
    EXPECT_EQ(TextOf("UnitViewPanel/CombinationSynergyRows/CombinationSynergyRow0/SynergyNameText"), "SYN_SYN_ROYAL");
    EXPECT_NE(row->SynergyIcon(), nullptr) << "the synergy's icon template is made under the row";
    // A row without a synergy stays in the tree and is only switched off; if it were removed, Part
    // would throw here.
    EXPECT_FALSE(Part("UnitViewPanel/CombinationSynergyRows/CombinationSynergyRow1").activeSelf()) << "the knight has one synergy";
}

TEST_F(UnitGrowthFeedback, TheNavigationPreviewsFollowTheNeighboursAndLetTheLastOneGo) {
    WorldEntity& second = UnitOf("u-0002");
    const std::vector<std::int32_t> list = {Eid("u-0001"), Eid("u-0002")};
    Open("u-0001", &list);
    const std::string nextLevel = "NextButton/UnitPreview/LevelPanel";
    EXPECT_EQ(TextOf(nextLevel), "lv." + std::to_string(second.worldUnitFollowLevel().Value));
    EXPECT_EQ(Part("NextButton/UnitPreview/Thumbnail").childCount(), 1u) << "the neighbour's thumbnail";
    EXPECT_EQ(TextOf("NextButton/UnitPreview/NamePanel/NameText"), "FAMN_KNIGHT");
    // The follow level of the neighbour reaches its preview.
    second.ReplaceWorldUnitFollowLevel(second.worldUnitFollowLevel().Value + 1);
    Tick();
    EXPECT_EQ(TextOf(nextLevel), "lv." + std::to_string(second.worldUnitFollowLevel().Value));
    // One step on, the neighbour is shown itself: the next preview lets it go and its later
    // levels no longer reach that panel; the previous preview holds the first hero.
    ASSERT_TRUE(Click(Part("NextButton")));
    // What the panel holds once its neighbour is gone does not matter, only that it stays the
    // same, so the text is noted before the level changes again.
    const std::string shownThen = TextOf(nextLevel);
    second.ReplaceWorldUnitFollowLevel(second.worldUnitFollowLevel().Value + 1);
    Tick();
    EXPECT_EQ(TextOf(nextLevel), shownThen);
    // The first hero is now the previous neighbour, so its level has moved to the other button's
    // preview.
    EXPECT_EQ(TextOf("PrevButton/UnitPreview/LevelPanel"), "lv." + std::to_string(UnitOf("u-0001").worldUnitFollowLevel().Value));
}

}  // namespace
