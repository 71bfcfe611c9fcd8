// The embassy on the interface hub, driven by clicks: the region board and the total development
// level, the region-point popup's gate and its request (however the popup closes), the milestones,
// the region's skill effects and the skill reset with its refusals.
#include "game/ui/village/BuildingRig.h"

#include "game/ui/boards/CostBoard.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/IconParts.h"
#include "game/ui/village/buildings/Embassy.h"
#include "game/ui/village/buildings/EmbassyBoards.h"
#include "game/world/WorldEmbassy.h"

namespace {

using namespace UI::Village::Embassy;
using BuildingTest::json;
using GameEnums::Region;

// Shared fixture: the helpers write world state directly, and each test then opens the embassy and
// reads what the screen makes of that state. World state set up this way lasts for the whole test,
// so a test that loops has to set again whatever an earlier pass used up.
class EmbassyScreen : public BuildingTest::BuildingScreen {
protected:
    void SetUp() override {
        BuildingScreen::SetUp();
        texts.Add("EMBASSY_REGION_POINT_LEVEL", "Lv. {0}");
        // The two levels differ on purpose: tests tell the regions apart by level text and add
        // them up for the total, 3 + 4 = 7. The 250 points are the base for the region-point test.
        Growth(Region::ROYAL, 250, 3);
        Growth(Region::PORT, 0, 4);
    }
    // Replaces points and level together, so a call that is only meant to change the level must
    // pass the points as well.
    void Growth(Region region, int point, int level) { World::GetEmbassyRegionEntity(rig.f(), region)->ReplaceWorldEmbassyRegionGrowth(point, level); }
    void Skill(Region region, GameEnums::EmbassySkill skill, int level) {
        World::GetEmbassySkillEntity(rig.f(), region, skill)->ReplaceWorldEmbassySkillLevel(level);
    }
    // Replaces the whole waiting list instead of adding to it.
    void Vault(std::vector<std::string> units) { rig.w().ReplaceWorldVaultUnitForERPs(std::move(units)); }
    // Replaces the whole set of finished tutorials: false leaves it empty, true leaves only the
    // embassy's own ID.
    void TutorialDone(bool done) {
        std::unordered_set<std::string> ids;
        if (done) ids.insert(Embassy::kTutorial);
        rig.w().ReplaceWorldFinishedTutorialIDSet(ids);
    }
    // Returns null when the menu was not pushed or carries no Embassy component, so callers assert
    // on the result before using it.
    Embassy* Open() {
        Engine::SceneObject* menu = hub->PushMenu(Embassy::kTemplate);
        Step(30);  // and a popup it opens ends its opening animation
        return menu != nullptr ? menu->GetComponent<Embassy>() : nullptr;
    }
    static std::string TextAt(Engine::SceneObject& root, const std::string& path) {
        Engine::SceneObject* o = root.Find(path);
        auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
        return t != nullptr ? t->text : std::string("<none>");
    }
};

TEST(EmbassyRules, TheRegionPointPopupOpensByItselfOnlyAfterTheTutorialWithUnitsWaiting) {
    struct Case {
        bool ignored, done;
        std::size_t units;
        bool opens;
    };
    // The first flag stands in for a finished tutorial: with it set, one unit is enough even when
    // the tutorial is not done. Neither flag helps when no unit waits, as the last case shows with
    // both set and 0 units.
    for (const Case& c : {Case{false, false, 2, false}, Case{false, true, 2, true}, Case{true, false, 1, true}, Case{true, true, 0, false}})
        EXPECT_EQ(Rules::OpensRegionPointPopup(c.ignored, c.done, c.units), c.opens) << c.ignored << c.done << c.units;
}

TEST_F(EmbassyScreen, ShowsRoyalFirstAndEachRegionsOwnLevelAndPoints) {
    TutorialDone(false);
    Vault({"KNIGHT_R3"});
    Embassy* embassy = Open();
    ASSERT_NE(embassy, nullptr);
    EXPECT_EQ(embassy->_region, Region::ROYAL);
    EXPECT_EQ(TextAt(*embassy->gameObject(), "Total/LevelText"), "7") << "3 + 4 + 0 ...";
    EXPECT_EQ(hub->TopModal(), nullptr) << "the tutorial is not done: no popup by itself";
    // Kept as the screen rendered it, so the later checks compare two renderings and don't depend
    // on the exact wording of the level text.
    const std::string royalLevel = TextAt(*embassy->gameObject(), "DevelopmentBoard/RegionLevelText");
    ASSERT_TRUE(Tap(*embassy->gameObject()->Find("EmbassyPanel/Main/RegionSwipe/PORT")));
    Step();
    EXPECT_EQ(embassy->_region, Region::PORT);
    // This holds only because the fixture gives ROYAL level 3 and PORT level 4; equal levels would
    // render the same text.
    EXPECT_NE(TextAt(*embassy->gameObject(), "DevelopmentBoard/RegionLevelText"), royalLevel);
    ASSERT_TRUE(Tap(*embassy->gameObject()->Find("EmbassyPanel/Main/RegionSwipe/ROYAL")));
    Step();
    EXPECT_EQ(TextAt(*embassy->gameObject(), "DevelopmentBoard/RegionLevelText"), royalLevel);
}

TEST_F(EmbassyScreen, TheVaultsUnitsBecomeRegionPointsWhenThePopupClosesByItsButtonOrTheBackKey) {
    // Both ways of closing run against the same rig, so each pass refills the vault and takes its
    // own count of server calls.
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "receive button");
        TutorialDone(true);
        Vault({"KNIGHT_R3", "ARCHER_R1"});
        // Taken before the embassy opens, so the later check for exactly one more call also proves
        // that opening the screen and its popup sends nothing.
        const std::size_t before = rig.server.calls.size();
        Embassy* embassy = Open();
        ASSERT_NE(embassy, nullptr);
        auto* popup = TopModalOf<ReceiveRegionPointPopup>();
        ASSERT_NE(popup, nullptr) << "units wait and the tutorial is done";
        // Points are summed per region: KNIGHT_R3 brings 40 to ROYAL and ARCHER_R1 brings 20 to
        // PORT.
        EXPECT_EQ(popup->RegionPoints(), (std::vector<std::pair<std::string, std::int32_t>>{{"ROYAL", 40}, {"PORT", 20}}));
        // The popup's grid shows each unit with its region and points on the icon.
        auto* grid =
            popup->ValuIconGrid.ResolveComponent<UI::IconGrids::ValuIconGridWithRegionPoint>(*popup->gameObject());
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->GetTotalIconCount(), 2);
        for (const auto& [index, points] : {std::pair{0, "40"}, std::pair{1, "20"}}) {
            UI::Icons::Icon* icon = grid->GetIcon(index);
            ASSERT_NE(icon, nullptr) << index;
            ASSERT_NE(icon->RegionPointObj(), nullptr) << index;
            auto* panel = icon->RegionPointObj()->GetComponent<UI::IconComponent::RegionPointPanel>();
            ASSERT_NE(panel, nullptr);
            // PointText is resolved relative to the panel's own object, so each icon yields its
            // own label and not that of a neighbour.
            Engine::SceneObject* text = panel->PointText.Resolve(*panel->gameObject());
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->GetComponent<Engine::Text>()->text, std::string("+") + points) << index;
        }
        if (byBackKey) PressBack();
        else ASSERT_TRUE(Tap(*popup->gameObject()->Find("Box/ReceiveButton")));
        Step();
        ASSERT_EQ(OpenCalls("embassy/updateRegionPoints").size(), 1u);
        EXPECT_EQ(rig.server.calls.size(), before + 1);
        // Checked before the answer arrives: the list is cleared on sending, without waiting for
        // the server.
        EXPECT_TRUE(rig.w().worldVaultUnitForERPs().Value.empty()) << "emptied as the request goes";
        Answer("embassy/updateRegionPoints",
               {{"regionsUpdated", json::array({{{"regionID", "ROYAL"}, {"point", 290}, {"level", 3}, {"lvSync", {{"lead", ""}, {"follows", json::array()}}}}})}});
        // The reply carries the region's new total, 250 + 40 = 290, and it is stored as it is, not
        // added. That is why the second pass, answered with the same 290, still ends at 290.
        EXPECT_EQ(World::GetEmbassyRegionEntity(rig.f(), Region::ROYAL)->worldEmbassyRegionGrowth().Point, 290);
        // Clears the hub so that the next Open starts a fresh embassy, which decides anew whether
        // to show the popup.
        hub->ForceCloseAllMenusAndModals();
        Step();
        // No unit waits now: the embassy opens without the popup.
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(TopModalOf<ReceiveRegionPointPopup>(), nullptr);
        hub->ForceCloseAllMenusAndModals();
        Step();
    }
}

TEST_F(EmbassyScreen, AMilestoneIsActiveFromItsLevelOn) {
    TutorialDone(false);
    Growth(Region::PORT, 0, 6);  // total 3 + 6 = 9: the milestone of 10 one level short
    Embassy* embassy = Open();
    ASSERT_NE(embassy, nullptr);
    ASSERT_TRUE(Tap(*embassy->gameObject()->Find("Total/LevelEffectButton")));
    Step();
    auto* popup = TopModalOf<EmbassyLevelEffectPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->State, EmbassyLevelEffectState::Play);
    std::vector<bool> active;
    // Rows come in milestone order 5, 10, 20, so the index picks the milestone.
    for (auto* row : popup->Rows()) active.push_back(row->IsActive());
    EXPECT_EQ(active, (std::vector<bool>{true, false, false})) << "5 reached, 10 and 20 not";
    // The first popup is closed before the level changes, and the one opened next is fetched again
    // because the old pointer belongs to the closed popup.
    hub->ForceCloseAllModals();
    Growth(Region::PORT, 0, 7);  // total 10
    ASSERT_TRUE(Tap(*embassy->gameObject()->Find("Total/LevelEffectButton")));
    Step();
    ASSERT_NE(TopModalOf<EmbassyLevelEffectPopup>(), nullptr);
    // Row 1 is the milestone of 10, and the total is now 3 + 7 = 10: reaching the level exactly is
    // enough.
    EXPECT_TRUE(TopModalOf<EmbassyLevelEffectPopup>()->Rows()[1]->IsActive());
}

TEST_F(EmbassyScreen, TheSkillEffectsCountTheRowsAtOrBelowTheSkillsLevel) {
    TutorialDone(false);
    Embassy* embassy = Open();
    ASSERT_NE(embassy, nullptr);
    // The rows field is what the popup shows after merging, not the number of effects the rules
    // return.
    struct Case {
        int level;
        std::size_t rows;
    };
    // ROYAL ES1: an effect row from level 1 and a bonus row of the same effect from level 3.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{3, 1}}) {
        SCOPED_TRACE(c.level);
        Skill(Region::ROYAL, GameEnums::EmbassySkill::ES1, c.level);
        // The rules return the effects unmerged: level 2 still gives 1 because the bonus starts at
        // 3, and level 3 gives 2, which the popup below shows as one row.
        EXPECT_EQ(Rules::SkillEffects(rig.f(), Region::ROYAL).size(), c.level >= 3 ? 2u : c.level >= 1 ? 1u : 0u);
        ASSERT_TRUE(Tap(*embassy->gameObject()->Find("SkillBoard/InfoButton")));
        Step();
        auto* popup = TopModalOf<EmbassyInfoPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->RowsShown().size(), c.rows) << "the two rows of one effect merge into one";
        EXPECT_EQ(popup->gameObject()->Find("Box/NoEffect")->activeSelf(), c.rows == 0);
        // Without closing here, the next pass could find this popup, filled for the previous
        // level, instead of a new one.
        hub->ForceCloseAllModals();
        Step();
    }
}

TEST_F(EmbassyScreen, TheResetRefundsTheSpentCoinsForDiamondsAndRefusesWithNothingSpent) {
    TutorialDone(false);
    Embassy* embassy = Open();
    ASSERT_NE(embassy, nullptr);
    // Nothing spent: the button is dark and a tap only toasts.
    ASSERT_TRUE(Tap(*embassy->gameObject()->Find("SkillBoard/ResetButton")));
    Step();
    auto* popup = TopModalOf<ResetEmbassySkillPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetTotalUsedRegionCoin(), 0);
    auto* button = popup->gameObject()->Find("Box/ResetButton")->GetComponent<UI::ButtonComponents::DarkableButton>();
    EXPECT_EQ(button->State(), UI::ButtonComponents::DarkableButton::ButtonState::Dark);
    // The dark state does not block input: the tap has to land for the toast to appear, and the
    // refusal happens before any request is sent.
    ASSERT_TRUE(Tap(*popup->gameObject()->Find("Box/ResetButton")));
    EXPECT_EQ(Toast(), "POPUP_EMBASSY_RESET_NORESRT");
    EXPECT_TRUE(OpenCalls("embassy/skillReset").empty());
    hub->ForceCloseAllModals();
    Step();

    // Only levels are set, no spending is recorded: the popup works out the refund from the levels
    // themselves.
    Skill(Region::ROYAL, GameEnums::EmbassySkill::ES1, 2);
    Skill(Region::ROYAL, GameEnums::EmbassySkill::ES3, 1);
    ASSERT_TRUE(Tap(*embassy->gameObject()->Find("SkillBoard/ResetButton")));
    Step();
    popup = TopModalOf<ResetEmbassySkillPopup>();
    ASSERT_NE(popup, nullptr);
    // ES1 at level 2 cost 10 + 20 and ES3 at level 1 cost 10, so every level bought counts, not
    // just the latest.
    EXPECT_EQ(popup->GetTotalUsedRegionCoin(), 10 + 20 + 10);
    EXPECT_EQ(TextAt(*popup->gameObject(), "Box/RegionCoinText"), "40");
    ASSERT_TRUE(Tap(*popup->gameObject()->Find("Box/ResetButton")));
    Step();
    ASSERT_EQ(OpenCalls("embassy/skillReset").size(), 1u);
    EXPECT_EQ(OpenCalls("embassy/skillReset")[0]->request.value("regionID", std::string()), "ROYAL");
    // A refusal leaves the popup open and the levels as they were.
    Answer("embassy/skillReset", {{"fec", "CRN_NOT_ENOUGH"}});
    EXPECT_NE(TopModalOf<ResetEmbassySkillPopup>(), nullptr);
    // Levels change only through the server's reply, so after a refusal ES1 is still at 2.
    EXPECT_EQ(World::GetEmbassySkillEntity(rig.f(), Region::ROYAL, GameEnums::EmbassySkill::ES1)->worldEmbassySkillLevel().Value, 2);
    // The popup stayed open, so the same button can be tapped again, and this sends a second
    // request for the next answer to meet.
    ASSERT_TRUE(Tap(*popup->gameObject()->Find("Box/ResetButton")));
    Step();
    Answer("embassy/skillReset", {{"skillsUpdated", json::array({{{"key", "ROYAL_ES1"}, {"regionID", "ROYAL"}, {"skillID", "ES1"}, {"level", 0}},
                                                                 {{"key", "ROYAL_ES3"}, {"regionID", "ROYAL"}, {"skillID", "ES3"}, {"level", 0}}})},
                                  {"addValuResults", json::array({{{"valuObj", {{"category", "ITM"}, {"ITM", {{"itemID", "regioncoin"}, {"count", 40}}}}}}})}});
    EXPECT_EQ(World::GetEmbassySkillEntity(rig.f(), Region::ROYAL, GameEnums::EmbassySkill::ES1)->worldEmbassySkillLevel().Value, 0);
    ASSERT_FALSE(rig.logs.empty());
    EXPECT_EQ(rig.logs.back().name, "embassy_skill");
    EXPECT_EQ(rig.logs.back().data["reset"], 1);
    // Dumping and parsing again turns the logged value into the test's own json type, so the two
    // sides are compared by content.
    EXPECT_EQ(json::parse(rig.logs.back().data["pr_data"].dump()), (json::array({{{"type", "regioncoin"}, {"amt", 40}}})));
    EXPECT_EQ(TopModalOf<ResetEmbassySkillPopup>(), nullptr) << "closed; the reward popup shows the coins";
    // The embassy was not reopened since the reset, so the row must have been refreshed in place.
    EXPECT_EQ(embassy->Skills()->List()->Rows()[0]->_level, 0) << "the skill rows show the reset";
}

}  // namespace
