// The unit detail screen as the hub keeps it, over the World of the fixture login: opened by the
// port a held unit card reaches, driven by clicks and holds at its controls' centres, its
// level-ups committed by the input tree's level commit.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/StartContext.h"
#include "contexts/StartEntity.h"
#include "contexts/StartEventSystems.h"
#include "game/contexts/Feature.h"
#include "contexts/WorldEntityIndices.h"
#include "game/input/InputSystems.h"
#include "game/meta/AssetService.h"
#include "game/ui/assembly/UnitBindings.h"
#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/ui/unit/UnitGrowthBanners.h"
#include "game/ui/unit/UnitStats.h"
#include "game/ui/unit/UnitViewWorld.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Effects.h"
#include "platform/engine/Skeleton.h"
#include "game/views/UnitBodyTemplates.h"
#include "game/base/text/Format.h"
#include "game/base/text/ZRInteger.h"
#include "game/world/UnitHelperService.h"
#include "platform/engine/UIControls.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/unit/UnitSmallWidgets.h"
#include "game/world/WorldFacade.h"

#include <algorithm>
#include <set>

namespace {

using UI::Unit::LevelCost;
using UI::Unit::UnitDetailInfo;

// Each test drives the kept screen by hand: SetUp finds it and builds the input tree, Open shows a
// unit, and Tap or Hold play input through Tick. The displayed price and the committed price both
// come from CostAt, so a change to costs reaches the screen and the commit together. The vectors
// below record what the screen asked its environment to show.
class UnitDetail : public BattleScreenTest::ScreenFixture {
protected:
    // The level costs the screen and the commit read (level -> cost); a level without a row
    // costs 10 crystal and 100 gold.
    std::map<std::int32_t, LevelCost> costs;
    // toasts holds the text ids of plain toasts in order. shortfalls holds what a refused payment
    // lacked, as a currency type or an item id.
    std::vector<std::string> toasts, shortfalls;
    // One tooltip request: kind names the port that was called, id is filled by the passive port
    // alone, and pivot is the anchor the screen chose. The unit's id and the position are not
    // kept.
    struct TooltipCall {
        std::string kind, id;
        Engine::Vector2 pivot;
    };
    std::vector<TooltipCall> tooltips;
    // Built anew in SetUp for each test. Its ports capture this fixture, so it must not outlive
    // it.
    std::unique_ptr<ZRInput::InputSystems> input_;
    // Borrowed from the object the hub keeps. It stays the same component over closings and
    // reopenings, which is why tests may hold it throughout.
    UnitDetailInfo* screen = nullptr;

    // The key is the level being left, not the one reached: costs[5] prices the step from 5 to 6.
    // The fields run crystal, essence, gold, holy branch, so the fallback asks for 10 crystal and
    // 100 gold and neither of the others.
    LevelCost CostAt(std::int32_t level) const {
        auto it = costs.find(level);
        return it != costs.end() ? it->second : LevelCost{10, 0, 100, 0};
    }

    // The base set-up comes first because the rig's contexts, the facade and the hub are used
    // right after it. A failed assertion here keeps the test body from running, so tests can use
    // screen without checking it.
    void SetUp() override {
        ScreenFixture::SetUp();
        ZRInput::InputPorts ports;
        ports.world = [this] { return rig.facade.get(); };
        // The port reads costs at the moment of the call, so a row that a test adds after this
        // set-up still prices the next commit.
        ports.unitLevelCost = [this](std::int32_t level) {
            const LevelCost c = CostAt(level);
            return ZRInput::UnitLevelCost{c.crystal, c.essence, c.gold, c.holyBranch};
        };
        input_ = std::make_unique<ZRInput::InputSystems>(rig.contexts, std::move(ports));
        input_->Initialize();
        Engine::SceneObject* kept = hub->GetUnitDetailInfoObject();
        ASSERT_NE(kept, nullptr);
        screen = kept->GetComponent<UnitDetailInfo>();
        ASSERT_NE(screen, nullptr) << "the hub keeps the unit detail screen";
    }
    // The unit screens' environment as the assembly bound it over the rig's World, with the
    // test's level costs (those of its input tree), its toasts and tooltips noted.
    void BindPorts() override {
        // The base binds the whole environment first and the override then replaces single ports.
        // In the other order the assembly's own ports would take the place of the recording ones.
        ScreenFixture::BindPorts();
        Override<UI::Unit::UnitEnv>([this](UI::Unit::UnitEnv& u) {
            u.levelCost = [this](std::int32_t level) { return CostAt(level); };
            u.toast = [this](const std::string& id) { toasts.push_back(id); };
            // A valuable is either a currency or an item: without a currency record the item
            // record is read, so one of the two must be set.
            u.toastNotEnough = [this](const ZR::Types::Valu::ValuObj& v) { shortfalls.push_back(v.CRN ? v.CRN->type : v.ITM->itemID); };
            // Makes one recorder for each kind of tooltip. The inner lambda copies the kind
            // pointer, which stays valid after this function returns because string literals are
            // passed.
            auto record = [this](const char* kind) {
                return [this, kind](std::int32_t, Engine::Vector2 pivot, Engine::Vector3) { tooltips.push_back({kind, "", pivot}); };
            };
            u.openRoleTooltip = record("role");
            u.openRegionTooltip = record("region");
            u.openSkillTooltip = record("skill");
            u.openPassiveTooltip = [this](std::int32_t, const std::string& id, Engine::Vector2 pivot, Engine::Vector3) {
                tooltips.push_back({"passive", id, pivot});
            };
        });
    }

    // One frame of the interface, the input tree and the World, game time going on with it.
    void Tick(float dt = kFrame) {
        // The order matters: the interface handles the pointer first, the input tree then executes
        // and cleans up, and the World runs last. What a click leaves for the input tree is thus
        // taken up within the same tick. Game time moves by dt before any of them looks at it.
        rig.gameTime += dt;
        Frame(dt);
        input_->Execute();
        input_->Cleanup();
        rig.Frame();
    }
    void Run(float seconds) {
        // Whole frames are run and then the remainder as a shorter one, so the time passed equals
        // the time asked for. The small threshold keeps a rounding remainder from adding a frame,
        // and zero seconds run none.
        for (; seconds > 1e-6f; seconds -= kFrame) Tick(seconds < kFrame ? seconds : kFrame);
    }
    // A press at the object's centre held that long, then the release.
    void Hold(const Engine::SceneObject& target, float seconds) {
        const Engine::Vector2 at = CentreOf(target);
        // A covered or hidden target fails here instead of letting the press land on something
        // else. The assertion leaves this helper only, so the calling test goes on after the
        // failure.
        ASSERT_TRUE(HitsAt(at, target)) << target.name() << " is not reached by a touch";
        input.mousePosition = {at.x, at.y, 0};
        input.mouseButtonDown = true;
        input.mouseButtonHeld = true;
        // The press has a tick of its own and so has the release, so a hold lasts the given time
        // plus about a frame. Tests therefore choose durations well away from the moments at which
        // a step is due.
        Tick();
        Run(seconds);
        input.mouseButtonUp = true;
        input.mouseButtonHeld = false;
        Tick();
    }
    // Two ticks in all, the press and the release, with no held time between them.
    void Tap(const Engine::SceneObject& target) { Hold(target, 0); }

    // Throws for an unknown guid, which the test framework reports as a failure, so callers can
    // use the reference without a null check.
    WorldEntity& UnitOf(const std::string& guid) {
        WorldEntity* e = ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), guid);
        if (e == nullptr) throw std::runtime_error("no unit " + guid);
        return *e;
    }
    std::int32_t Eid(const std::string& guid) { return UnitOf(guid).id().Value; }
    // The path starts at the screen's root. Inactive parts are found as well, which the checks
    // that a part is hidden rely on; a path that leads nowhere throws.
    Engine::SceneObject& Part(const std::string& path) {
        Engine::SceneObject* o = screen->gameObject()->Find(path);
        if (o == nullptr) throw std::runtime_error("no part " + path);
        return *o;
    }
    // The press goes to this child, which takes the touches, while the visible state is read from
    // the LevelUpButton above it.
    Engine::SceneObject& LevelUpTouch() { return Part("LevelPanel/LevelUpButton/ButtonPanel/Touch"); }
    std::string TextOf(const std::string& path) { return Part(path).GetComponent<Engine::Text>()->text; }
    // The level that a step raises at once, ahead of the server's answer. The screen's own
    // NewLevel is compared with the follow level instead.
    std::int32_t Body(const std::string& guid) { return UnitOf(guid).worldUnitBodyLevel().Value; }
    // Walks the server's calls from the index the fixture noted and keeps the level-up ones as
    // text. The text is a copy, so a test can parse it after the server's record has changed.
    std::vector<std::string> LevelUpCalls() {
        std::vector<std::string> out;
        for (std::size_t i = sentBefore; i < rig.server.calls.size(); ++i)
            if (rig.server.calls[i].cmd == "unit/levelUp") out.push_back(rig.server.calls[i].request.dump());
        return out;
    }
    // Opens over the party "Default". A null list means no neighbours to step to. After one tick
    // the top menu must be the kept screen itself, so an opening that built a second screen would
    // fail here.
    void Open(const std::string& guid, const std::vector<std::int32_t>* list) {
        ASSERT_TRUE(UI::Assembly::OpenUnitDetail(&ui->Services(), "Default", Eid(guid), list, false, nullptr));
        Tick();
        ASSERT_EQ(hub->TopMenu(), screen);
    }
    // Adds to the held crystal through the facade, with no call of the server's reply.
    void GiveCrystal(std::int64_t amount) { rig.facade->PreAddCurrency(CrnType::crystal, amount); }
};

TEST_F(UnitDetail, NavigationSkipsEmptyPlacesAndRemovesUnitsThatAreGone) {
    // A party list: an empty place (-1) and a unit that no longer exists between two members.
    const std::vector<std::int32_t> list = {Eid("u-0001"), -1, 987654, Eid("u-0002"), -1};
    // The entries are u-0001 at 0, the empty place at 1, the missing unit at 2, u-0002 at 3 and
    // another empty place at 4.
    Open("u-0001", &list);
    EXPECT_FALSE(Part("PrevButton").activeSelf()) << "the first entry has no previous";
    ASSERT_TRUE(Part("NextButton").activeSelf());
    ASSERT_TRUE(Click(Part("NextButton")));
    EXPECT_EQ(screen->GetUnitEid(), Eid("u-0002")) << "the step passes the empty place and drops the gone unit";
    EXPECT_FALSE(Part("NextButton").activeSelf()) << "only an empty place follows; there is no wrap";
    ASSERT_TRUE(Part("PrevButton").activeSelf());
    ASSERT_TRUE(Click(Part("PrevButton")));
    EXPECT_EQ(screen->GetUnitEid(), Eid("u-0001"));
    // With the missing unit removed the list is u-0001, -1, u-0002, -1. From index 0 the empty
    // place at 1 is passed over but kept, so the next index is 2; it would be 3 had the entry only
    // been skipped.
    EXPECT_EQ(screen->GetNextIndex(), 2) << "the gone unit's entry was removed";

    // Without a list (the hall's openers) both buttons are hidden.
    Open("u-0002", nullptr);
    EXPECT_FALSE(Part("NextButton").activeSelf());
    EXPECT_FALSE(Part("PrevButton").activeSelf());
}

TEST_F(UnitDetail, TheBackKeyAndTheCloseButtonCloseTheKeptScreen) {
    Open("u-0001", nullptr);
    // This component exists while the screen is open and must go with it, as the check after the
    // closing shows.
    EXPECT_TRUE(rig.w().hasWorldUIStatUpdatePartyInfo()) << "the shown party's stats are kept current";
    PressBack();
    // The screen leaves over a short span of unscaled time, so the hub is looked at only after
    // that has passed.
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(hub->TopMenu(), nullptr);
    EXPECT_FALSE(rig.w().hasWorldUIStatUpdatePartyInfo());
    EXPECT_EQ(screen->GetUnitEid(), -1) << "the unit is taken off";
    Open("u-0002", nullptr);
    EXPECT_EQ(hub->GetUnitDetailInfoObject()->GetComponent<UnitDetailInfo>(), screen) << "the next opening reuses it";
    // The second way of closing is tried on the reopened screen, which also shows that the first
    // closing left it usable.
    ASSERT_TRUE(Click(Part("CloseButton")));
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(hub->TopMenu(), nullptr);
}

TEST_F(UnitDetail, ShowsTheUnitsLevelStatsAndPower) {
    Open("u-0001", nullptr);
    WorldEntity& unit = UnitOf("u-0001");
    EXPECT_EQ(TextOf("LevelPanel/LevelText"), "LEVEL") << "the text id without a text service entry";
    EXPECT_EQ(screen->NewLevel(), unit.worldUnitFollowLevel().Value);
    // The stats belong to the pair of unit and party, so the party name must be the one used for
    // the opening.
    WorldEntity* stat = rig.helper->GetUnitStatEntity(Eid("u-0001"), "Default");
    ASSERT_NE(stat, nullptr);
    // The expected text is built from the World's own figure, cut to a whole number and formatted
    // as the screen does it, so the test holds for whatever stats the fixture gives.
    EXPECT_EQ(TextOf("StatPanel/StatRow2/StatValueText"),
              Utilities::ZRInteger::FormattedStr(static_cast<std::int64_t>(stat->worldUIStatHP().Value)));
    EXPECT_EQ(TextOf("PowerPanel/PowerText"), Utilities::ZRInteger::FormattedStr(rig.helper->CalcAndGetUnitPowerV3(Eid("u-0001"), "Default")));
    EXPECT_TRUE(Part("UnitViewPanel/DefaultPartyMemberTag").activeSelf());
    EXPECT_TRUE(Part("LevelPanel/LevelUpButton").activeSelf());
}

TEST_F(UnitDetail, FiveTapsAreOneLevelUpCallHalfASecondAfterTheLast) {
    Open("u-0001", nullptr);
    const std::int32_t from = Body("u-0001");
    const std::int64_t crystal = rig.facade->GetVaultCurrency(CrnType::crystal);
    // Each tap is followed by 0.3 s, less than the half second that ends a burst, so every new tap
    // puts the commit off again.
    for (int i = 0; i < 5; ++i) {
        Tap(LevelUpTouch());
        Run(0.3f);
    }
    EXPECT_EQ(Body("u-0001"), from + 5) << "each tap raised the level at once";
    // Five steps at the fallback cost of 10 crystal make 50. The request below carries the same
    // sum, with 5 times 100 gold making 500.
    EXPECT_EQ(rig.facade->GetVaultCurrency(CrnType::crystal), crystal - 50) << "and paid its level ahead of the server";
    EXPECT_TRUE(LevelUpCalls().empty()) << "0.3 s after the last tap";
    // With the 0.3 s already passed this makes 0.55 s since the last tap, just beyond the half
    // second.
    Run(0.25f);
    const auto calls = LevelUpCalls();
    ASSERT_EQ(calls.size(), 1u);
    const auto request = nlohmann::json::parse(calls[0]);
    // The burst is sent as one range from the level before the first tap to the level after the
    // last, not as five single steps.
    EXPECT_EQ(request.at("oldLv"), from);
    EXPECT_EQ(request.at("newLv"), from + 5);
    EXPECT_EQ(request.at("cliReqCrystal"), 50);
    EXPECT_EQ(request.at("cliReqGold"), 500);
    // A tap after the commit starts a new burst from the committed level.
    Tap(LevelUpTouch());
    Run(0.6f);
    // The first call has not been answered, so it is still listed and the new one stands at index
    // 1.
    ASSERT_EQ(LevelUpCalls().size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(LevelUpCalls()[1]).at("oldLv"), from + 5);
}

TEST_F(UnitDetail, AHoldRepeatsAfterOneSecondEveryFifthOfASecond) {
    Open("u-0001", nullptr);
    const std::int32_t from = Body("u-0001");
    // Held 1.5 s: steps at about 1.2 s and 1.4 s; the release after a long press adds none.
    Hold(LevelUpTouch(), 1.5f);
    EXPECT_EQ(Body("u-0001"), from + 2);
    EXPECT_FALSE(screen->IsLevelUpButtonPressed());
    // Within 0.2 s of a step next and previous are refused.
    const std::vector<std::int32_t> list = {Eid("u-0001"), Eid("u-0002")};
    // The screen was opened without a list, which hides the next button. Giving it one now makes
    // navigation possible without reopening.
    screen->SetUnitEids(&list);
    Tap(LevelUpTouch());
    // The click itself must land. Only then does the unchanged unit below prove that the screen
    // refused the step, and not that the button was out of reach.
    ASSERT_TRUE(Click(Part("NextButton")));
    EXPECT_EQ(screen->GetUnitEid(), Eid("u-0001")) << "navigation within 0.2 s of a step is refused";
    // A quarter of a second is longer than the 0.2 s guard, so the same click now goes through.
    AdvanceUnscaled(0.25f);
    ASSERT_TRUE(Click(Part("NextButton")));
    EXPECT_EQ(screen->GetUnitEid(), Eid("u-0002"));
}

TEST_F(UnitDetail, AHoldStopsWithoutAStepBeforeALevelThatCostsEssenceOrTheBranch) {
    struct Case {
        const char* name;
        LevelCost cost;
    };
    const Case cases[] = {{"essence above 0", {10, 1, 100, 0}}, {"one holy branch", {10, 0, 100, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open("u-0001", nullptr);
        // Read anew in each case, because the first case leaves the unit one level higher.
        const std::int32_t from = Body("u-0001");
        // The old row has to go. The first case prices level L+1 with essence and ends at L+1,
        // which is where the second case starts; a row left there would stop the second hold
        // before its first step.
        costs.clear();
        costs[from + 1] = c.cost;  // the second step's level
        // Long enough for repeats at 1.2, 1.4 and 1.6 s. At ordinary prices the unit would gain
        // three levels, so a gain of one shows that the hold ended at the second repeat.
        Hold(LevelUpTouch(), 1.7f);
        EXPECT_EQ(Body("u-0001"), from + 1) << "the first repeat steps, the second releases the hold";
        EXPECT_TRUE(shortfalls.empty()) << "the release takes no step, so nothing is refused";
        // Lets the half second run out, so the commit of this case is behind it before the next
        // opening.
        Run(0.6f);
    }
}

TEST_F(UnitDetail, AShortfallToastsTheFirstMissingValuableAndPaysNothing) {
    Open("u-0001", nullptr);
    const std::int32_t from = Body("u-0001");
    const std::int64_t crystal = rig.facade->GetVaultCurrency(CrnType::crystal);
    // The 10 crystal are held and the million gold are not. The crystal must stay untouched as
    // well: the whole cost is checked before any part of it is taken.
    costs[from] = LevelCost{10, 0, 1000000, 0};
    Run(0.1f);
    Tap(LevelUpTouch());
    EXPECT_EQ(shortfalls, std::vector<std::string>{"gold"});
    EXPECT_EQ(Body("u-0001"), from);
    EXPECT_EQ(rig.facade->GetVaultCurrency(CrnType::crystal), crystal);
    // Longer than the commit delay, so an empty list means that no burst was begun, not that it is
    // still waiting.
    Run(0.6f);
    EXPECT_TRUE(LevelUpCalls().empty());
}

// The dark state is drawn: a level the player cannot pay shows the button under its dark cover,
// one the player can pay shows it lit.
TEST_F(UnitDetail, TheLevelUpButtonShowsDarkWhileACostIsNotHeld) {
    const std::int32_t level = Body("u-0001");
    // One case can be paid, one lacks gold and one lacks crystal, so either missing currency alone
    // must darken the button.
    const struct {
        LevelCost cost;
        bool dark;
    } cases[] = {
        {LevelCost{10, 0, 100, 0}, false}, {LevelCost{10, 0, 1000000, 0}, true}, {LevelCost{1000000, 0, 100, 0}, true}};
    for (const auto& c : cases) {
        // The sum tells the cases apart in a failure message: 110, 1000010 and 1000100.
        SCOPED_TRACE(c.cost.gold + c.cost.crystal);
        // Set before the opening, so the state is drawn from the price at hand when the unit is
        // shown.
        costs[level] = c.cost;
        Open("u-0001", nullptr);
        auto* button = Part("LevelPanel/LevelUpButton").GetComponent<UI::ButtonComponents::DarkableButton>();
        EXPECT_EQ(button->State() == UI::ButtonComponents::DarkableButton::ButtonState::Dark, c.dark);
        // The state alone would not prove that anything is drawn, so the cover is checked too,
        // with its parents' activity counted in.
        EXPECT_EQ(Part("LevelPanel/LevelUpButton/ButtonPanel/DarkCover").activeInHierarchy(), c.dark);
        PressBack();
        Tick();
    }
}

TEST_F(UnitDetail, TheLockToggleLocksAtOnceAndToastsOnlyTheLocking) {
    Open("u-0001", nullptr);
    ASSERT_TRUE(Click(Part("LockingDevice")));
    // The World's flag turns before any reply is given, and the lock image follows it.
    EXPECT_TRUE(UnitOf("u-0001").worldConfLocked().Value);
    EXPECT_TRUE(Part("LockingDevice/LockImage").activeSelf());
    AdvanceUnscaled(0.3f);
    ASSERT_TRUE(Click(Part("LockingDevice")));
    EXPECT_FALSE(UnitOf("u-0001").worldConfLocked().Value);
    // Two clicks were made and one toast noted, so the unlocking was silent.
    EXPECT_EQ(toasts, std::vector<std::string>{"UNIT_LOCKED_MESSAGE"});
    Note();
    int locks = 0;
    // The comparison adds 1 for a match and 0 otherwise. Both the locking and the unlocking must
    // have gone out.
    for (const auto& cmd : sent) locks += cmd == "unit/setUnitLocked";
    EXPECT_EQ(locks, 2);
}

}  // namespace

namespace {

TEST_F(UnitDetail, TheDetailsButtonOpensTheTwentyThreeStatRowsOfTheShownUnit) {
    // The rows take their number formats from these texts, so they are added before anything is
    // opened. The third gives two decimals without a percent sign.
    texts.Add("FORMAT_NONE_INT", "{0}");
    texts.Add("FORMAT_NONE_PCT_HUNDREDTH", "{0:0.00}%");
    texts.Add("FORMAT_NONE_INT_HUNDREDTH", "{0:0.00}");
    Open("u-0001", nullptr);
    ASSERT_TRUE(Click(Part("StatPanel/OpenUnitDetailStatInfoButton")));
    AdvanceUnscaled(0.4f);
    // The cast yields null when nothing or another kind of modal is on top, and the assertion
    // below then stops the test before it is used.
    auto* modal = dynamic_cast<UI::Unit::UnitDetailStatInfo*>(hub->TopModal());
    ASSERT_NE(modal, nullptr) << "the detailed stats did not open";
    EXPECT_EQ(modal->GetUnitEid(), Eid("u-0001"));
    WorldEntity* stat = rig.helper->GetUnitStatEntity(Eid("u-0001"), "Default");
    // Rows are found by their number, counted from 0, so the twenty-three rows end at StatRow22.
    auto value = [&](int row) {
        return modal->gameObject()->Find("Box/Rows/StatRow" + std::to_string(row) + "/StatValueText")->GetComponent<Engine::Text>()->text;
    };
    auto name = [&](int row) {
        return modal->gameObject()->Find("Box/Rows/StatRow" + std::to_string(row) + "/StatTypeText")->GetComponent<Engine::Text>()->text;
    };
    EXPECT_EQ(name(0), "STAT_TYPE_HP");
    EXPECT_EQ(value(0), std::to_string(UI::Unit::StatFormat::RoundHalfEven(stat->worldUIStatHP().Value)));
    EXPECT_EQ(name(22), "STAT_TYPE_MSPD");
    EXPECT_EQ(value(9), ZR::Text::Format("{0:0.00}%", {UI::Unit::StatFormat::Round2(stat->worldUIStatCriRate().Value)}));
    const auto* unitStat = UnitOf("u-0001").worldGDUnit().GDUnit->GetUnitStat();
    // This row does not show the delay itself but its change against the unit record's base delay,
    // as a percentage rounded to two places.
    EXPECT_EQ(value(20), ZR::Text::Format("{0:0.00}%", {UI::Unit::StatFormat::Round2(UI::Unit::StatFormat::GetStatIncPct(
                                                           unitStat->atkDelay, stat->worldUIStatAtkDelay().Value))}));
    // A stat's magnification is its constant's number, else 1 (no constant, or not a number).
    EXPECT_DOUBLE_EQ(modal->GetMagnifyValue("AD"), 1.25);
    EXPECT_DOUBLE_EQ(modal->GetMagnifyValue("AP"), 1.0);
    EXPECT_DOUBLE_EQ(modal->GetMagnifyValue("HP"), 1.0);
    PressBack();
    AdvanceUnscaled(0.4f);
    EXPECT_EQ(hub->TopModal(), nullptr);
    // The screen must still be the top menu: one press of the back key takes away one layer.
    EXPECT_EQ(hub->TopMenu(), screen) << "the back key closes the modal first";
}

}  // namespace

namespace {

TEST_F(UnitDetail, PassiveRowsShowEachSlotAndOpenTheirTooltipTowardTheMiddle) {
    // The Epic knight (rarity 3) has two passive slots at level 1; the Rare knight (rarity 1)
    // shows its first slot only.
    Open("u-0002", nullptr);
    ASSERT_TRUE(Part("Top/AdditionalAbilityPanel/PassiveSkillRow0").activeSelf());
    // The slots fill from row 0, and a row without a passive is hidden, not shown empty.
    ASSERT_TRUE(Part("Top/AdditionalAbilityPanel/PassiveSkillRow1").activeSelf());
    EXPECT_FALSE(Part("Top/AdditionalAbilityPanel/PassiveSkillRow2").activeSelf()) << "no third slot";
    EXPECT_EQ(screen->GetPassiveSkillIDs(), (std::vector<std::string>{"PS_KNIGHT_1_LV1", "PS_KNIGHT_2_LV1"}));
    ASSERT_TRUE(Click(Part("Top/AdditionalAbilityPanel/PassiveSkillRow0")));
    ASSERT_EQ(tooltips.size(), 1u);
    EXPECT_EQ(tooltips[0].id, "PS_KNIGHT_1_LV1");
    EXPECT_EQ(tooltips[0].pivot, (Engine::Vector2{0, 1})) << "a row left of the middle opens its tooltip rightwards";
    // The same row moved to the right half opens leftwards.
    Part("Top/AdditionalAbilityPanel/PassiveSkillRow1").GetComponent<Engine::RectTransform>()->anchoredPosition.x =
        890;  // by the screen's right edge
    // The row was moved to x 890 just above, and only its place has changed. The pivot's x must
    // turn from 0, the tooltip's left edge, to 1, its right edge, so that the tooltip stays on the
    // screen.
    ASSERT_TRUE(Click(Part("Top/AdditionalAbilityPanel/PassiveSkillRow1")));
    ASSERT_EQ(tooltips.size(), 2u);
    EXPECT_EQ(tooltips[1].id, "PS_KNIGHT_2_LV1");
    EXPECT_EQ(tooltips[1].pivot, (Engine::Vector2{1, 1}));

    Open("u-0001", nullptr);
    // Makes sure that the fixture's unit really has the grade on which the hidden second row
    // depends.
    ASSERT_EQ(UnitOf("u-0001").worldGDUnit().GDUnit->GradeName(), GameEnums::GradeName::Rare);
    EXPECT_TRUE(Part("Top/AdditionalAbilityPanel/PassiveSkillRow0").activeSelf());
    EXPECT_FALSE(Part("Top/AdditionalAbilityPanel/PassiveSkillRow1").activeSelf())
        << "a Rare hero hides the second slot";
}

TEST_F(UnitDetail, TheRoleRegionAndSkillIconsOpenTheirTooltipsWithTheirPivots) {
    Open("u-0001", nullptr);
    ASSERT_TRUE(Click(Part("Top/NameFieldZ/SpecialtyIconPanel")));
    ASSERT_TRUE(Click(Part("Top/NameFieldZ/SynergyIconPanel")));
    ASSERT_TRUE(Click(Part("SkillPanel/SkillIconPanel")));
    // Tooltips are noted in the order of the clicks, so the indices below stand for role, region
    // and skill. Their x pivots 0, 0.5 and 1 let them extend to the right, to both sides and to
    // the left.
    ASSERT_EQ(tooltips.size(), 3u);
    EXPECT_EQ(tooltips[0].kind, "role");
    EXPECT_EQ(tooltips[0].pivot, (Engine::Vector2{0, 0}));
    EXPECT_EQ(tooltips[1].kind, "region");
    EXPECT_EQ(tooltips[1].pivot, (Engine::Vector2{0.5f, 0}));
    EXPECT_EQ(tooltips[2].kind, "skill");
    EXPECT_EQ(tooltips[2].pivot, (Engine::Vector2{1, 0}));
    // No text was added for this id, so the id itself is shown, which makes it visible which one
    // the screen built from the unit's specialty.
    EXPECT_EQ(TextOf("Top/NameFieldZ/SpecialtyText"),
              "UNIT_SPECIALTY_" + UnitOf("u-0001").worldGDUnit().GDUnit->GetUnitStat()->specialty);
}

}  // namespace

namespace {

// The unit view over the fixture's unit bodies.
class UnitView : public UnitDetail {
protected:
    // Adds the package with the unit bodies to what the fixture loads, so the view has something
    // to draw.
    std::vector<std::string> ExtraPackages() const override { return {"units"}; }
    const GameData::JsonObject::Unit* Row(const std::string& id) { return rig.f().GameData()->Get<GameData::JsonObject::Unit>(id); }
    // Looked up at each call because the view is made by the first opening; before that this may
    // be null, so Settle needs an opened screen.
    UI::Unit::UnitViewWorld* View() { return UI::Unit::UnitViewWorld::Of(&ui->Services()); }
    void Settle() {
        // Bodies load over several frames. The limit of ten keeps a load that never ends from
        // hanging the test; the checks on the body then fail instead.
        for (int i = 0; i < 10 && View()->IsLoading(); ++i) Tick();
    }
};

TEST_F(UnitView, TheScreenShowsTheHerosBodyThroughTheViewsTextureAndTheSameRequestLoadsNothing) {
    Open("u-0001", nullptr);
    ASSERT_NE(View(), nullptr) << "the first opening makes the unit view";
    Settle();
    ASSERT_NE(View()->Body(0), nullptr);
    EXPECT_EQ(View()->Body(0)->name(), "knight_a");
    EXPECT_TRUE(View()->CameraOn());
    // The screen does not hold the body itself: its image shows the texture that the view's camera
    // renders to.
    EXPECT_EQ(Part("UnitViewPanel/LookUnitRTRawImage").GetComponent<Engine::RawImage>()->renderTexture, View()->RenderTexture());
    // The count only grows with loads, so comparing it before and after shows whether a request
    // was served from what is already there.
    const int loads = View()->BodiesLoaded();
    Open("u-0001", nullptr);
    Settle();
    EXPECT_EQ(View()->BodiesLoaded(), loads) << "the same hero again loads nothing";
    PressBack();
    AdvanceUnscaled(0.3f);
    EXPECT_FALSE(View()->CameraOn()) << "closing clears the view";
    EXPECT_EQ(View()->Body(0), nullptr);
}

TEST_F(UnitView, TheRegionsBackgroundTheBodyScaleAndTheStartRequestReachTheView) {
    Open("u-0001", nullptr);
    Settle();
    Engine::SceneObject& view = *View()->gameObject();
    const std::vector<std::string> regions = {"ROYAL", "UNDERDOG", "BAZ", "PORT", "GOLDENDRAGON", "DEL", "OUTLAW"};
    // Collects the visible backgrounds in the order of the list above. Comparing the whole result
    // with a single name also proves that no second background was left on.
    auto shownRegions = [&] {
        std::vector<std::string> out;
        for (const std::string& r : regions)
            if (view.Find("BGUnit/" + r)->activeSelf()) out.push_back(r);
        return out;
    };
    EXPECT_EQ(shownRegions(), std::vector<std::string>{UnitOf("u-0001").worldGDUnit().GDUnit->GetUnitStat()->region});
    // A request of the Start context (its event systems run as the client's start tree runs
    // them): that unit, at its scale; a boss keeps the backgrounds.
    Feature startEvents("StartEvents");
    // The test builds and executes these systems itself, so a request set in the Start context
    // reaches the view only when Execute is called below.
    startEvents.Add<StartEventSystems>(rig.contexts.start());
    startEvents.Initialize();
    const auto* archer = Row("ARCHER_R1");
    rig.contexts.start().ReplaceStartUnitViewWorld(archer, 0.75f, false, false);
    startEvents.Execute();
    Tick();
    Settle();
    ASSERT_NE(View()->Body(0), nullptr);
    EXPECT_EQ(shownRegions(), std::vector<std::string>{archer->GetUnitStat()->region});
    // The scale sits on the slot's container, not on the body, so this pointer can be read again
    // after the boss has replaced the archer.
    const auto* transform = view.Find("Slot0/UnitBodyCont")->GetComponent<Engine::LocalTransform>();
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->localScale, (Engine::Vector3{0.75f, 0.75f, 1}));
    const auto before = shownRegions();
    // Asks the view directly with scale 1, which must replace the earlier 0.75 and not multiply
    // with it.
    View()->SetUnitView({Row("ORC_BOSS")}, 1, false, true);
    Settle();
    EXPECT_TRUE(view.Find("BGBoss")->activeSelf());
    EXPECT_EQ(shownRegions(), before) << "a boss leaves the region backgrounds";
    EXPECT_EQ(transform->localScale, (Engine::Vector3{1, 1, 1}));
    // An empty request clears the view and hides every region background.
    rig.contexts.start().ReplaceStartUnitViewWorld(nullptr, 1.0f, false, false);
    startEvents.Execute();
    Tick();
    // A null unit counts as a request to clear: the camera goes off, as it does when the screen is
    // closed.
    EXPECT_FALSE(View()->CameraOn());
    EXPECT_TRUE(shownRegions().empty());
}

TEST_F(UnitView, ASupersededRequestDoesNothingAndOnlyTheLatestIsDrawn) {
    Open("u-0001", nullptr);
    Settle();
    const int loads = View()->BodiesLoaded();
    // Two requests in one frame: the first run finds the second when its turn comes.
    View()->SetUnitView({Row("ARCHER_R1")}, 1, false, false);
    View()->SetUnitView({Row("DOVI_CLASSIC"), Row("DOVI_CLASSIC_SUBUNIT")}, 1, false, false);
    Settle();
    // Only the two DOVI bodies add to the count. Had the first request been served as well it
    // would have grown by three.
    EXPECT_EQ(View()->BodiesLoaded(), loads + 2) << "the archer was never loaded";
    ASSERT_NE(View()->Body(0), nullptr);
    ASSERT_NE(View()->Body(1), nullptr) << "DOVI fills two slots";
    // An ordinary hero after it hides the second slot; a grey request greys the skeleton.
    View()->SetUnitView({Row("ARCHER_R1")}, 1, true, false);
    Settle();
    // A request with one unit must empty the slot it does not fill, or the sub-unit would remain
    // beside the archer.
    EXPECT_EQ(View()->Body(1), nullptr);
    ASSERT_NE(View()->Body(0), nullptr);
    const auto* skeleton = View()->Body(0)->GetComponent<Engine::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(skeleton->grayscale);
}

}  // namespace

namespace {

TEST_F(UnitDetail, ARefusedCommitPutsTheShownLevelBackAndTheNextTapStartsFromIt) {
    Open("u-0001", nullptr);
    const std::int32_t from = Body("u-0001");
    Tap(LevelUpTouch());
    Tap(LevelUpTouch());
    Run(0.6f);
    // Both taps fell into one burst, so there is a single call to refuse, and it covers two
    // levels.
    ASSERT_EQ(LevelUpCalls().size(), 1u);
    while (rig.server.answered + 1 < rig.server.calls.size()) rig.server.Reply();
    // The loop above answers every call but the newest, so that this error falls on the level-up.
    rig.server.Reply("{}", "UNIT_LEVEL_MISMATCH");
    Run(0.1f);
    EXPECT_EQ(Body("u-0001"), from) << "the refusal takes the levels back";
    // The screen's own count has to go back with the World's level, since the next burst takes its
    // start from it.
    EXPECT_EQ(screen->NewLevel(), from);
    ASSERT_EQ(hub->TopModal(), nullptr) << "nothing covers the screen";
    Tap(LevelUpTouch());
    EXPECT_EQ(Body("u-0001"), from + 1);
    Run(0.6f);
    // (An answered call gives its record away: only the new one is listed.)
    ASSERT_EQ(LevelUpCalls().size(), 1u);
    const auto request = nlohmann::json::parse(LevelUpCalls()[0]);
    EXPECT_EQ(request.at("oldLv"), from);
    // Had the two refused levels been kept, this tap would have led to from + 3.
    EXPECT_EQ(request.at("newLv"), from + 1) << "one level, not three";
}

}  // namespace

namespace UI::Unit {
namespace {

TEST(UnitGrowthBanners, APassiveOpeningShowsItsBannerByGradeAndSlot) {
    using G = GameEnums::GradeName;
    // Slots count from 1 here. The cases pin the edges: the two lowest grades show none, Rare
    // shows slot 1 but not 2, RarePlus shows slot 3 but not 2, and Epic shows slot 2.
    const struct {
        G grade;
        std::int32_t skillNo;
        bool shown;
    } cases[] = {{G::Common, 1, false},   {G::Uncommon, 3, false}, {G::Rare, 2, false},     {G::Rare, 1, true},
                 {G::RarePlus, 2, false}, {G::RarePlus, 3, true},  {G::Epic, 2, true},      {G::Legendary, 1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(ShowsPassiveBanner(static_cast<std::int32_t>(c.grade), c.skillNo), c.shown)
            << "grade " << static_cast<int>(c.grade) << ", slot " << c.skillNo;
}

}  // namespace
}  // namespace UI::Unit

namespace {

TEST_F(UnitDetail, AnActiveSkillLevelShowsItsBannerAndShowingAnotherUnitDropsWhatIsQueued) {
    // The knight's active skill reaches level 2 at unit level 10.
    texts.Add("UNIT_DETAIL_INFO_PASSIVE_SKILL_NAME_FORMAT", "Lv.{0} {1}");
    texts.Add("UAN_ASC_KNIGHT", "Guard");
    // The body level and the follow level are set together so that the screen and the World agree
    // on 9, and a single tap then crosses into level 10.
    UnitOf("u-0001").ReplaceWorldUnitBodyLevel(9);
    UnitOf("u-0001").ReplaceWorldUnitFollowLevel(9);
    const std::vector<std::int32_t> list = {Eid("u-0001"), Eid("u-0002")};
    Open("u-0001", &list);
    Engine::SceneObject& banner = Part("ActiveSkillLevelUpAnimation");
    EXPECT_FALSE(banner.activeSelf());
    Tap(LevelUpTouch());
    Tick();
    ASSERT_TRUE(banner.activeSelf()) << "the step into level 10 raised the active skill";
    const std::string name = TextOf("ActiveSkillLevelUpAnimation/SkillNameText");
    // The format puts the new skill level first and the skill's name second. The level is the
    // skill's 2, not the unit's 10.
    EXPECT_EQ(name, "Lv.2 Guard");
    EXPECT_FALSE(Part("PassiveSkillGainAnimation").activeSelf());
    Run(1.3f);
    EXPECT_FALSE(banner.activeSelf()) << "the banner ends on its own";

    // A banner queued for this hero never plays over the next one.
    UnitOf("u-0001").ReplaceWorldUnitBodyLevel(9);
    // The unit goes back below the threshold so that the same step can raise the banner once more.
    UnitOf("u-0001").ReplaceWorldUnitFollowLevel(9);
    // Gives the screen a frame to take in the lowered level before the tap is counted from it.
    Tick();
    Tap(LevelUpTouch());
    // Chosen between two limits: past the 0.2 s in which navigation is refused after a step, but
    // well before the banner ends by itself, so the click is what stops it.
    Run(0.25f);
    ASSERT_TRUE(banner.activeSelf());
    ASSERT_TRUE(Click(Part("NextButton")));
    EXPECT_EQ(screen->GetUnitEid(), Eid("u-0002"));
    EXPECT_FALSE(banner.activeSelf()) << "showing another unit stops the banner";
    EXPECT_EQ(screen->QueuedBanners(), 0u) << "and empties the queue";
    // Longer than a banner's whole run, so one that was merely delayed would have appeared by now.
    Run(1.5f);
    EXPECT_FALSE(banner.activeSelf());
}

}  // namespace

namespace {

using Toggle = UI::ButtonComponents::BaseToggle;

// Expects the object that carries the toggle itself, not the child that takes the touch.
bool Selected(Engine::SceneObject& tab) { return tab.GetComponent<Toggle>()->State() == Toggle::ToggleState::Selected; }

// Screen rects overlap (corners 0 bottom-left, 2 top-right).
bool Overlap(const Engine::SceneObject& a, const Engine::SceneObject& b, Engine::Vector2 screen) {
    Engine::Vector2 ca[4], cb[4];
    a.GetComponent<Engine::RectTransform>()->GetWorldCorners(ca, screen);
    b.GetComponent<Engine::RectTransform>()->GetWorldCorners(cb, screen);
    // Two rects overlap when their spans cross on both axes. The comparisons are strict, so rects
    // that only share an edge do not count: a right side at 100 and a left side at 100 give false.
    return ca[0].x < cb[2].x && cb[0].x < ca[2].x && ca[0].y < cb[2].y && cb[0].y < ca[2].y;
}

TEST_F(UnitDetail, TheTabsSwitchTheLayoutsRelayTheirEndsAndTheScreenReopensOnTheLastTab) {
    Open("u-0001", nullptr);
    auto* relay = Part("Tab").GetComponent<UI::Unit::UnitDetailInfoTab>();
    int toHero = 0, toGear = 0;
    // The counters are captured by reference and count from here on, so ends of transforms during
    // the opening above are not included.
    relay->TransformingToHeroFinishedEvent.AddListener([&] { ++toHero; });
    relay->TransformingToEquipmentFinishedEvent.AddListener([&] { ++toGear; });
    Engine::SceneObject& heroTab = Part("Tabs/HeroTabButton");
    Engine::SceneObject& gearTab = Part("Tabs/GearTabButton");
    EXPECT_EQ(screen->ActiveTabType, UnitDetailInfo::TabType::Hero);
    EXPECT_TRUE(Selected(heroTab));
    EXPECT_FALSE(Selected(gearTab));
    EXPECT_TRUE(Part("LevelPanel").activeInHierarchy());
    EXPECT_FALSE(Part("Bottom/Hero/Equipment").activeInHierarchy());

    ASSERT_TRUE(Click(Part("Tabs/GearTabButton/TogglePanel/Touch")));
    // Longer than the switching clip, so the layouts have come to rest and the end has been
    // relayed before the checks.
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(screen->ActiveTabType, UnitDetailInfo::TabType::Equipment);
    EXPECT_TRUE(Selected(gearTab));
    EXPECT_FALSE(Selected(heroTab));
    EXPECT_FALSE(Part("LevelPanel").activeInHierarchy());
    EXPECT_TRUE(Part("Bottom/Hero/Equipment").activeInHierarchy());
    // The panel for the special gear lies outside Bottom/Hero/Equipment, so it is checked
    // separately: both parts must switch with the tab.
    EXPECT_TRUE(Part("EquipmentPanel/SpecialGearSlot").activeInHierarchy());
    EXPECT_EQ(toGear, 1) << "the end of the transform to the equipment tab is relayed once";
    EXPECT_EQ(toHero, 0);
    // The gear label and the slots are reachable: nothing of the panel lies under the close button.
    EXPECT_FALSE(Overlap(Part("Bottom/Hero/Equipment/Title"), Part("CloseButton"), screenSize));
    EXPECT_TRUE(HitsAt(CentreOf(Part("Bottom/Hero/Equipment/CommonGear/GearAccessory/EmptySlotButton")),
                       Part("Bottom/Hero/Equipment/CommonGear/GearAccessory/EmptySlotButton")));

    // The selected tab's toggle again changes nothing.
    ASSERT_TRUE(Click(Part("Tabs/GearTabButton/TogglePanel/Touch")));
    AdvanceUnscaled(0.3f);
    EXPECT_TRUE(Selected(gearTab));
    // The count stays at 1, so no second transform was started and ended behind an unchanged
    // picture.
    EXPECT_EQ(toGear, 1);
    EXPECT_TRUE(Part("Bottom/Hero/Equipment").activeInHierarchy());

    // Closed on the equipment tab, the next hero's detail opens on it.
    ASSERT_TRUE(Click(Part("CloseButton")));
    AdvanceUnscaled(0.3f);
    // Another unit is opened on purpose: the chosen tab belongs to the screen, not to the unit it
    // showed.
    Open("u-0002", nullptr);
    AdvanceUnscaled(0.1f);
    EXPECT_EQ(screen->ActiveTabType, UnitDetailInfo::TabType::Equipment);
    EXPECT_TRUE(Selected(gearTab));
    EXPECT_TRUE(Part("Bottom/Hero/Equipment").activeInHierarchy());
    EXPECT_FALSE(Part("LevelPanel").activeInHierarchy());

    ASSERT_TRUE(Click(Part("Tabs/HeroTabButton/TogglePanel/Touch")));
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(screen->ActiveTabType, UnitDetailInfo::TabType::Hero);
    EXPECT_TRUE(Part("LevelPanel").activeInHierarchy());
    EXPECT_FALSE(Part("Bottom/Hero/Equipment").activeInHierarchy());
    EXPECT_EQ(toHero, 1);
    EXPECT_EQ(toGear, 1) << "a reopening plays no transform";
}

TEST_F(UnitDetail, ATabSwitchSlidesThePanelsOverItsClipAndRestsThemAtTheLayoutsPlace) {
    Open("u-0001", nullptr);
    auto* relay = Part("Tab").GetComponent<UI::Unit::UnitDetailInfoTab>();
    int toHero = 0, toGear = 0;
    relay->TransformingToHeroFinishedEvent.AddListener([&] { ++toHero; });
    relay->TransformingToEquipmentFinishedEvent.AddListener([&] { ++toGear; });
    Engine::SceneObject& level = Part("LevelPanel");
    Engine::SceneObject& gear = Part("EquipmentPanel");
    auto x = [](Engine::SceneObject& o) { return o.GetComponent<Engine::RectTransform>()->anchoredPosition.x; };
    auto alpha = [](Engine::SceneObject& o) { return o.GetComponent<Engine::CanvasGroup>()->alpha; };
    // The places at rest are read before any clip has run and serve as the measure for everything
    // below, so the test does not depend on the layout's numbers.
    const float levelAt = x(level), gearAt = x(gear);
    EXPECT_EQ(alpha(level), 1.0f);

    // The interface's clips play on unscaled time: the game's stopped clock does not hold them.
    clock.SetTimeScale(0.0f);
    ASSERT_TRUE(Click(Part("Tabs/GearTabButton/TogglePanel/Touch")));
    // A point inside the clip, where both layouts must be active at once: one fades out to the
    // left while the other fades in from the right.
    AdvanceUnscaled(0.1f);
    ASSERT_TRUE(level.activeInHierarchy()) << "the hero layout leaves over the clip";
    ASSERT_TRUE(gear.activeInHierarchy());
    EXPECT_LT(x(level), levelAt);
    EXPECT_GT(x(gear), gearAt);
    EXPECT_GT(alpha(level), 0.0f);
    EXPECT_LT(alpha(level), 1.0f);
    EXPECT_GT(alpha(gear), 0.0f);
    EXPECT_LT(alpha(gear), 1.0f);
    EXPECT_EQ(toGear, 0) << "the transform ends after its clip, not before";
    const float midway = x(gear);
    AdvanceUnscaled(0.05f);
    EXPECT_LT(x(gear), midway) << "the panel moves on with the clip";

    // By now 0.35 s have passed since the click, which is beyond the clip's end.
    AdvanceUnscaled(0.2f);
    EXPECT_EQ(toGear, 1);
    EXPECT_FALSE(level.activeInHierarchy());
    EXPECT_EQ(x(gear), gearAt);
    EXPECT_EQ(alpha(gear), 1.0f);
    EXPECT_EQ(x(level), levelAt) << "the hidden hero layout waits at its own place";

    ASSERT_TRUE(Click(Part("Tabs/HeroTabButton/TogglePanel/Touch")));
    AdvanceUnscaled(0.1f);
    ASSERT_TRUE(level.activeInHierarchy());
    ASSERT_TRUE(gear.activeInHierarchy()) << "the equipment layout leaves over the clip";
    // The way back mirrors the way out: the hero panel comes in from the left and the equipment
    // panel leaves to the right.
    EXPECT_LT(x(level), levelAt);
    EXPECT_GT(x(gear), gearAt);
    EXPECT_EQ(toHero, 0);
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(toHero, 1);
    EXPECT_FALSE(gear.activeInHierarchy());
    // Exact equality is meant: each panel must end at its recorded place, or every switch would
    // add to a drift.
    EXPECT_EQ(x(level), levelAt);
    EXPECT_EQ(alpha(level), 1.0f);
    EXPECT_EQ(x(gear), gearAt);
    // Starts the game's clock again after the stop made for the clips.
    clock.SetTimeScale(1.0f);
}

TEST_F(UnitDetail, TheEquipableBadgesShowABetterGearPieceOfAnyPart) {
    // The World keeps, per gear part, whether the account holds a better piece for the unit:
    // the knight without a shield has one at hand.
    std::set<bool> seen;
    for (const char* guid : {"u-0001", "u-0002", "u-0003"}) {
        SCOPED_TRACE(guid);
        // A guid that the fixture lacks is passed over here, since UnitOf would throw for it.
        if (ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), guid) == nullptr) continue;
        Open(guid, nullptr);
        WorldEntity& unit = UnitOf(guid);
        bool better = false;
        // One better piece in any of the three parts is enough, and once one is found the
        // remaining parts are not asked about.
        for (auto part : {GameEnums::GearPart::GA, GameEnums::GearPart::GB, GameEnums::GearPart::GC})
            better = better || World::WorldFacade::IsUnitGearBetterAvail(unit, part);
        // Wrapped in a string so that the text is compared; two plain character pointers would
        // compare their addresses.
        if (std::string(guid) == "u-0001") {
            EXPECT_TRUE(better) << "the spare shield fits the knight";
        }
        seen.insert(better);
        EXPECT_EQ(Part("Tabs/GearTabButton/EquipableBadge").activeSelf(), better) << "the gear tab's badge";
        EXPECT_EQ(Part("EquipmentPanel/EquipableBadgeOnAuto").activeSelf(), better) << "the auto-equip badge";
        // Closed before the next unit, so each badge is set by a fresh opening.
        ASSERT_TRUE(Click(Part("CloseButton")));
        AdvanceUnscaled(0.3f);
    }
    EXPECT_TRUE(seen.count(true));
}

TEST_F(UnitDetail, TheSpecialGearSlotTellsItIsClosedAndTheDebugButtonIsForTestBuilds) {
    Open("u-0001", nullptr);
    // Both the build's constant and the facade's answer at run time must agree before the button
    // shows. The expectation is computed from them, so the test holds in either kind of build.
    EXPECT_EQ(Part("DebugButton").activeSelf(), ZR_TEST_TOOLS && rig.facade->IsTestBuild());
    ASSERT_TRUE(Click(Part("Tabs/GearTabButton/TogglePanel/Touch")));
    AdvanceUnscaled(0.3f);
    // The slot can be clicked even though it is closed; the click answers with a toast.
    ASSERT_TRUE(Click(Part("EquipmentPanel/SpecialGearSlot")));
    EXPECT_EQ(toasts, std::vector<std::string>{"POPUP_GEAR_PRIVATE_LOCK"});
}

// The header's and the skill panel's icons from the fixture's icon templates.
class UnitDetailIcons : public UnitDetail {
protected:
    // Loads the image packages, so that real icons stand where the plain fixture leaves the icon
    // panels without them.
    std::vector<std::string> ExtraPackages() const override { return {"images", "ui_image"}; }
    // The assembly makes the icons from the packages.
    std::vector<std::string> ChildrenOf(const std::string& path) {
        // Returns the names of all direct children in order. Comparing them with a list of one
        // name shows at once that the right icon is there and that no second one is.
        std::vector<std::string> names;
        for (const auto& c : Part(path).children()) names.push_back(c->name());
        return names;
    }
};

TEST_F(UnitDetailIcons, TheGradeSpecialtySubspecialtyFactionAndSkillIconsShowOnceEach) {
    // The first unit comes round again at the end: an icon left over from an earlier unit would
    // then appear as a second child.
    for (const char* guid : {"u-0001", "u-0002", "u-0001"}) {
        SCOPED_TRACE(guid);
        Open(guid, nullptr);
        const auto* record = UnitOf(guid).worldGDUnit().GDUnit;
        const auto* stat = record->GetUnitStat();
        EXPECT_EQ(ChildrenOf("Top/NameFieldZ/SpecialtyIconPanel"), std::vector<std::string>{stat->specialty});
        EXPECT_TRUE(
            Part("Bottom/Hero/Basic/Skill/SkillFrame/BaseButton/Content/Specialty/SubspecialtyIconPanel").activeSelf());
        EXPECT_EQ(ChildrenOf("Bottom/Hero/Basic/Skill/SkillFrame/BaseButton/Content/Specialty/SubspecialtyIconPanel/"
                             "SubspecialtyIconSlot"),
                  std::vector<std::string>{stat->subspecialty});
        EXPECT_EQ(ChildrenOf("Top/NameFieldZ/FactionIcon"),
                  std::vector<std::string>{ZR::EnumToString(record->Faction())});
        EXPECT_TRUE(Part("Top/NameFieldZ/FactionIconTouchPanel").activeSelf())
            << "a faction with its icon can be touched";
        EXPECT_EQ(ChildrenOf("Top/NameFieldZ/GradePanel/GradeIconPanel"),
                  std::vector<std::string>{ZR::EnumToString(record->GradeName())});
        const std::string skillIcon = record->GetDefaultActiveSkill()->GetConcept()->iconPath;
        // The icon is named after the last part of its path: "a/b/shield" gives "shield". Without
        // a slash, rfind returns npos, adding 1 wraps it to 0, and the whole path is used.
        EXPECT_EQ(ChildrenOf("SkillPanel/SkillIconPanel"), std::vector<std::string>{skillIcon.substr(skillIcon.rfind('/') + 1)});
    }
}

}  // namespace

namespace {

// The stand-alone level-up button, placed by the test as its placer would: it shows the unit's
// next level and one level's crystal and essence, follows the level and the held currencies,
// and relays its press, release and click.
TEST_F(UnitDetail, TheLevelUpButtonWidgetFollowsItsUnitsLevelAndTheHeldCurrencies) {
    Engine::SceneObject& canvas = uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("TestCanvas"));
    canvas.AddComponent<Engine::RectTransform>().Stretch();
    // The high sorting order puts this canvas above the rest of the interface, so the tap further
    // down reaches the widget.
    canvas.AddComponent<Engine::Canvas>().sortingOrder = 1000;
    auto prefab = assets->LoadAssetPrefabUI("Common/Unit/LevelUpButton");
    ASSERT_TRUE(prefab && prefab->prefab());
    Engine::SceneObject* widget = &prefab->CreateInst(canvas, false);
    auto* button = widget->GetComponent<UI::Unit::LevelUpButton>();
    ASSERT_NE(button, nullptr);
    WorldEntity& unit = UnitOf("u-0001");
    const std::int32_t level = unit.worldUnitFollowLevel().Value;
    // Two neighbouring levels get different prices, the second with essence, so a widget that kept
    // the old level's price would be noticed.
    costs[level] = LevelCost{120, 0, 100, 0};
    costs[level + 1] = LevelCost{200, 30, 100, 0};
    const std::int64_t held = rig.facade->GetVaultCurrency(CrnType::crystal);
    // Brings the held crystal to exactly 100, whatever the fixture starts with, so the sums below
    // are known: 100 is short of 120.
    if (held > 100) rig.facade->PreSpendCurrency(CrnType::crystal, held - 100);
    else GiveCrystal(100 - held);
    // A negative id is stored as -1, the value that stands for no unit.
    button->SetUnitEid(-5);
    EXPECT_EQ(button->UnitEid(), -1) << "no unit below 0";
    button->SetUnitEid(unit.id().Value);
    auto text = [widget](const char* path) { return widget->Find(path)->GetComponent<Engine::Text>()->text; };
    auto* animation = widget->Find("Button")->GetComponent<UI::AnimationButton>();
    EXPECT_EQ(text("Button/NextLevelText"), std::to_string(level + 1));
    EXPECT_EQ(text("Button/RequireCrystalText"), "120");
    EXPECT_FALSE(widget->Find("Button/RequireEssencePanel")->activeSelf());
    EXPECT_FALSE(animation->Interactable()) << "100 crystal held of 120";
    // Makes 150, enough for the 120 asked. The unit's level is unchanged, so only the currency can
    // have brought the button to life.
    GiveCrystal(50);
    Tick();
    EXPECT_TRUE(animation->Interactable()) << "a change of the held crystal reaches the button";
    unit.ReplaceWorldUnitFollowLevel(level + 1);
    Tick();
    EXPECT_EQ(text("Button/NextLevelText"), std::to_string(level + 2));
    EXPECT_EQ(text("Button/RequireCrystalText"), "200");
    EXPECT_TRUE(widget->Find("Button/RequireEssencePanel")->activeSelf());
    EXPECT_EQ(text("Button/RequireEssencePanel/RequireEssenceText"), "30");
    // The new price is 200 and 150 are held, so following the level must also renew the check of
    // what can be paid.
    EXPECT_FALSE(animation->Interactable());
    // The press, the release (once) and the click, through the event system.
    std::vector<std::string> events;
    button->PointerDownEvent.AddListener([&] { events.push_back("down"); });
    button->PointerUpEvent.AddListener([&] { events.push_back("up"); });
    button->ClickEvent.AddListener([&] { events.push_back("click"); });
    // With 1150 crystal and at least 1000 essence the second level's price of 200 and 30 is
    // covered, so the button accepts the tap.
    GiveCrystal(1000);
    rig.facade->PreAddCurrency(CrnType::essence, 1000);
    Tick();
    Tap(*widget->Find("Button"));
    // The whole list is compared, so a second release or a click ahead of its release would fail.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
    // At the maximum level the button hides; unset, it follows the unit no more.
    unit.ReplaceWorldUnitFollowLevel(rig.facade->GetUnitMaxLevel(unit));
    Tick();
    EXPECT_FALSE(widget->Find("Button")->activeSelf());
    button->UnsetUnitEid();
    // A level below the maximum would bring the button back if the widget still followed the unit,
    // so its staying hidden proves that the unit was let go.
    unit.ReplaceWorldUnitFollowLevel(level);
    Tick();
    EXPECT_FALSE(widget->Find("Button")->activeSelf());
}

// Placed in the client, where the environment names no cost table, the widget shows the game
// data's cost of the unit's level, as the detail screen does.
TEST_F(UnitDetail, TheLevelUpButtonWidgetShowsTheGameDatasCostWithoutACostTable) {
    Override<UI::Unit::UnitEnv>([](UI::Unit::UnitEnv& e) { e.levelCost = nullptr; });
    // Taken after the override, so this environment has no cost port, just like the one the widget
    // sees.
    const UI::Unit::UnitEnv env = UI::Unit::UnitEnv::Of(&ui->Services());
    auto prefab = assets->LoadAssetPrefabUI("Common/Unit/LevelUpButton");
    ASSERT_TRUE(prefab && prefab->prefab());
    Engine::SceneObject* widget = &prefab->CreateInst(*uiMainRoot, false);
    auto* button = widget->GetComponent<UI::Unit::LevelUpButton>();
    ASSERT_NE(button, nullptr);
    WorldEntity& unit = UnitOf("u-0001");
    const std::int32_t level = unit.worldUnitFollowLevel().Value;
    ASSERT_NE(env.unitHelper, nullptr);
    const std::int64_t crystal = env.unitHelper->GetUnitLevelUpCostCrystal(level);
    // A cost of zero would let the comparisons below pass without proving that the game data was
    // read.
    ASSERT_GT(crystal, 0) << "the fixture's level costs crystal";
    button->SetUnitEid(unit.id().Value);
    EXPECT_EQ(widget->Find("Button/NextLevelText")->GetComponent<Engine::Text>()->text, std::to_string(level + 1));
    EXPECT_EQ(widget->Find("Button/RequireCrystalText")->GetComponent<Engine::Text>()->text,
              Utilities::ZRInteger::FormattedStr(crystal));
    // The detail screen's own cost lookup is asked with the same environment, which ties the
    // widget and the screen to one fallback.
    EXPECT_EQ(UI::Unit::UnitDetailInfo::CostAt(env, level).crystal, crystal);
}

}  // namespace
