// The console's field and abyss windows over the fixture account, their calls answered by the
// local game server: the zone buttons' rule and the clear that moves the account's zone (with a
// warning and a reboot when it goes backwards); the abyss groups, the floor buttons' states, the
// jump to a floor, the buff checks, and the console battle launch, whose listener outlives the
// windows it closes.
#include "ConsoleWindowRig.h"

#include <algorithm>

#include "contexts/WorldListeners.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleManagerListeners.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/BattleStateEnums.h"
#include "game/base/Log.h"
#include "game/contexts/world/WorldComponentOps.h"
#include "game/debug/contenttest/ContTestAbyss.h"
#include "game/debug/contenttest/ContTestField.h"
#include "game/ui/framework/MsgPopup.h"

namespace ContTestBattleWindowsTest {
namespace {

using namespace Debug::ContTest;

// Adds to the console rig what the field tests share: a way from the area list to one area's row,
// readers for the row's buttons and the account's zone, and a pair of helpers that read and answer
// the question popup. Tests press a clear button, answer the question, then serve the call, and
// the zone changes at that last step.
class ContTestFieldWindows : public ContTestLocal::ConsoleWindowRig {
protected:
    // Opens a new area list, presses the button with this caption and returns the first row of the
    // popup that the press brings up. Gtest's ASSERT macros need a function returning void, so the
    // popup is checked with an EXPECT.
    Engine::SceneObject& OpenArea(const std::string& caption) {
        auto& field = OpenWindow<ContTestBattleField>(ContTestBattleField::kPath);
        Press(ChildCaptioned(*field.gameObject()->Find("Window/AreaRows"), caption));
        auto* popup = hub->IsWindowOfTypeObject<ContTestBattleFieldAreaPopup>();
        EXPECT_NE(popup, nullptr);
        return *popup->gameObject()->Find("Window/AreaRows")->child(0);
    }
    // Gives one flag per clear button in child order, so index 0 stands for "Clear 1" and index 3
    // for "Clear 4".
    std::vector<bool> Touchable(Engine::SceneObject& row) {
        std::vector<bool> t;
        for (const auto& b : row.Find("ClearZoneBtns")->children()) t.push_back(Interactable(b.get()));
        return t;
    }
    // Null when the top modal is not a MsgPopup, so a test can also use it to see whether a
    // question was asked at all.
    UI::MsgPopup* Question() { return dynamic_cast<UI::MsgPopup*>(hub->TopModal()); }
    // Joins the popup's texts with a "|" after each, so a searched phrase has to lie within one
    // text and cannot match across the end of one and the start of the next.
    std::string QuestionText() {
        std::string all;
        for (auto* t : Question()->gameObject()->GetComponentsInChildren<Engine::Text>(false)) all += t->text + "|";
        return all;
    }
    // Takes the name of the panel around the button, "YesButtonPanel" or "NoButtonPanel", since
    // the pressed object under it is called "Button" in both.
    void Answer(const char* button) {
        Press(Question()->gameObject()->Find(std::string("Buttons/") + button + "/Button"));
    }
    // Reads the world context and not the window, so it shows what a reply did to the account.
    std::int32_t Zone() { return rig.w().worldMainDungeonZone().Zone; }
};

TEST_F(ContTestFieldWindows, AClearMovesTheZoneAndTheButtonsFollowIt) {
    auto& field = OpenWindow<ContTestBattleField>(ContTestBattleField::kPath);
    Engine::SceneObject& areas = *field.gameObject()->Find("Window/AreaRows");
    ASSERT_EQ(areas.childCount(), 2u);
    const std::string first = FirstTextOf(*areas.child(0));
    EXPECT_NE(first.find("(ROYAL)"), std::string::npos) << first;
    EXPECT_EQ(first.rfind("[1] ", 0), 0u) << first;
    // This list was opened to learn the first caption. OpenArea opens its own list, so this one is
    // closed and given half a second of unscaled time first.
    field.CloseModal();
    AdvanceUnscaled(0.5f);
    Engine::SceneObject& row = OpenArea(first);
    EXPECT_EQ(TextOf(row.Find("RowDesc")).rfind("[Area.1] ", 0), 0u);
    std::vector<std::string> captions;
    for (const auto& b : row.Find("ClearZoneBtns")->children()) captions.push_back(FirstTextOf(*b));
    EXPECT_EQ(captions, (std::vector<std::string>{"Clear 1", "Clear 2", "Clear 3", "Clear 4"}));
    // At zone 3: clearing 2 changes nothing, the last zone has nothing after it.
    ASSERT_EQ(Zone(), 3);
    // A clear of zone n leads to n + 1. From zone 3, "Clear 1" leads back to 2 and "Clear 3" on to
    // 4, so these two can be pressed.
    EXPECT_EQ(Touchable(row), (std::vector<bool>{true, false, true, false}));

    // Forwards: asked without the warning; No sends nothing.
    Press(row.Find("ClearZoneBtns")->child(2));
    ASSERT_NE(Question(), nullptr);
    EXPECT_NE(QuestionText().find("[1-3]를 클리어(1-4로 이동)하시겠습니까?"), std::string::npos) << QuestionText();
    EXPECT_EQ(QuestionText().find("**주의**"), std::string::npos);
    // The count is taken after the question is up and before the answer, so the comparison below
    // covers exactly what No does.
    const std::size_t calls = rig.server.calls.size();
    Answer("NoButtonPanel");
    EXPECT_EQ(rig.server.calls.size(), calls);
    Press(row.Find("ClearZoneBtns")->child(2));
    Answer("YesButtonPanel");
    EXPECT_TRUE(hub->IsLoadingWindowOpened(kFieldClearLoading));
    // The request carries the zone being cleared, 3 for the button at index 2, and not the zone
    // the account will land on. The move to 4 comes with the reply.
    EXPECT_EQ(rig.server.calls.back().request.at("zoneToClear"), 3);
    // Serve returns the commands it answered. Comparing the whole list also proves that one press
    // of Yes sent one call. The loading window is checked on both sides of it, because it has to
    // stay up until the reply is in.
    EXPECT_EQ(Serve(), std::vector<std::string>{"field/cheat_forceClearZone"});
    EXPECT_FALSE(hub->IsLoadingWindowOpened(kFieldClearLoading));
    EXPECT_EQ(Zone(), 4) << "the server's next zone";
    EXPECT_EQ(Toast(), "up to stage 1-3 cleared.");
    // At zone 4 the untouchable clear is now "Clear 3", which would lead to 4 again. "Clear 2"
    // leads back to 3 and has become touchable. The row was not reopened, so the flags changed
    // through its listener.
    EXPECT_EQ(Touchable(row), (std::vector<bool>{true, true, false, false})) << "the row heard the zone";

    // Backwards: the warning, and a reboot after the server's OK.
    Press(row.Find("ClearZoneBtns")->child(0));
    // From zone 4, clearing 1 leads to 2, which lies behind. The warning and the question are
    // searched as one string, so the warning must stand directly before the question in the same
    // text.
    EXPECT_NE(QuestionText().find(std::string(kFieldBackwardsWarning) +
                                  "[1-1]를 클리어(1-2로 이동)하고 게임을 재부팅 하시겠습니까?"),
              std::string::npos)
        << QuestionText();
    Answer("YesButtonPanel");
    Serve();
    EXPECT_EQ(Zone(), 2);
    EXPECT_TRUE(hub->IsLoadingWindowOpened("SystemReboot"));
}

// A row listens to the zone just while it is active. A change made while it is hidden therefore
// reaches it by no event, and it has to read the zone again when it is shown.
TEST_F(ContTestFieldWindows, AnAreaHiddenUnderAnotherWindowSetsItsButtonsWhenShownAgain) {
    auto& field = OpenWindow<ContTestBattleField>(ContTestBattleField::kPath);
    const std::string first = FirstTextOf(*field.gameObject()->Find("Window/AreaRows")->child(0));
    field.CloseModal();
    AdvanceUnscaled(0.5f);
    Engine::SceneObject& row = OpenArea(first);
    ASSERT_EQ(Touchable(row), (std::vector<bool>{true, false, true, false}));
    // Looks for this row's own component in the listener list, which other windows may share. The
    // component is tested for first, because the entity may carry none when nobody listens.
    const auto listens = [this, &row] {
        WorldEntity* ui = rig.w().worldListenerUIEntity();
        if (!ui->hasWorldMainDungeonAnyZoneListener()) return false;
        const auto& all = ui->worldMainDungeonAnyZoneListener().value;
        return std::find(all.begin(), all.end(), row.GetComponent<ContTestBattleFieldArea>()) != all.end();
    };
    EXPECT_TRUE(listens());
    // The area list opened again over the area: hidden, the row does not listen.
    ASSERT_NE(hub->OpenContTestUI(ContTestBattleField::kPath), nullptr);
    AdvanceUnscaled(0.5f);
    ASSERT_FALSE(row.activeInHierarchy());
    EXPECT_FALSE(listens());
    // The zone changes while the row is off the list, and the two steps give the listeners' event
    // time to go out. What the row shows later can then come just from its own reading on being
    // shown.
    rig.w().ReplaceWorldMainDungeonZone(2);
    Step(2);
    hub->TopModal()->CloseModal();
    AdvanceUnscaled(0.5f);
    ASSERT_TRUE(row.activeInHierarchy());
    EXPECT_TRUE(listens());
    // At zone 2 the clear that leads nowhere new is "Clear 1", since 1 + 1 = 2. Buttons left as
    // they were for zone 3 would read true, false, true, false and fail here.
    EXPECT_EQ(Touchable(row), (std::vector<bool>{false, true, true, false})) << "set for zone 2 when shown again";
    // A second change with the row visible tells a restored listener apart from a single refresh
    // on showing.
    rig.w().ReplaceWorldMainDungeonZone(4);
    Step(2);
    EXPECT_EQ(Touchable(row), (std::vector<bool>{true, true, false, false})) << "and it follows the zone while shown";
}

// Each case gives the zone to clear and the current zone. Clearing 1 at 3 leads to 2, before 3, so
// it reboots; clearing 2 at 3 leads to 3 itself and does not. Zone 4 has no next zone and 9 gives
// no plan either.
TEST(ContTestFieldPlan, TheWarningComesWhenTheNextZoneLiesBeforeTheCurrentOne) {
    const auto data = WorldAreaTest::FixtureHolder();
    struct Case {
        std::int32_t zone, current;
        bool plan, reboot;
    } cases[] = {
        {1, 3, true, true}, {2, 3, true, false}, {3, 1, true, false}, {4, 1, false, false}, {9, 1, false, false}};
    for (const Case& c : cases) {
        const auto plan = PlanFieldClear(*data, c.zone, c.current);
        ASSERT_EQ(plan.has_value(), c.plan) << c.zone;
        // The ASSERT above also passes when a plan is neither expected nor present, so the
        // optional is read just when it holds one.
        if (plan) {
            EXPECT_EQ(plan->reboot, c.reboot) << c.zone << " at " << c.current;
        }
    }
    EXPECT_FALSE(FieldZoneClearable(*data, 4, 1)) << "the last zone";
    // PlanFieldClear still gives a plan for this pair, as the case {2, 3} shows. It is the button
    // rule that refuses a clear leading to the zone the account is already in.
    EXPECT_FALSE(FieldZoneClearable(*data, 2, 3)) << "the zone before the current one";
    EXPECT_TRUE(FieldZoneClearable(*data, 3, 3));
}

// Both ends of a group are inclusive. The sizes sit around the edge: 25 floors fill one group
// without an empty second one, 26 open a second group holding floor 26 alone, and 0 floors give no
// group.
TEST(ContTestAbyssRules, GroupsOf25ByPosition) {
    const auto groups = [](std::int32_t n) {
        std::vector<std::pair<std::int32_t, std::int32_t>> g;
        for (const auto& x : AbyssLevelGroups(n)) g.emplace_back(x.levelStart, x.levelEnd);
        return g;
    };
    using G = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(groups(60), (G{{1, 25}, {26, 50}, {51, 60}}));
    EXPECT_EQ(groups(25), (G{{1, 25}}));
    EXPECT_EQ(groups(26), (G{{1, 25}, {26, 26}}));
    EXPECT_TRUE(groups(0).empty());
}

TEST(ContTestAbyssRules, FloorButtonsByTheAccountsAbyssState) {
    // The account in abyss 3, floor 7 cleared.
    struct Case {
        // The state to compare with is 3.7, so 3.8 is next. Cleared floors hide "start" and
        // "finish"; later ones show them untouchable as "Not Ready". The abyss counts before the
        // floor: 2.9 is cleared although 9 is above 7, and 4.1 is still ahead although 1 is below
        // it.
        std::int32_t rowAbyss, level;
        bool started;
        const char* action;
        bool visible, touchable;
        const char* caption;
    } cases[] = {
        {3, 5, false, "start", false, false, "Not Ready"},  {3, 5, false, "open", true, true, "Go"},
        {3, 8, false, "start", true, true, "Start"},        {3, 8, false, "finish", true, false, "Finish"},
        {3, 8, true, "start", true, true, "Start (Again)"}, {3, 8, true, "finish", true, true, "Finish"},
        {3, 9, false, "start", true, false, "Not Ready"},   {3, 9, false, "finish", true, false, "Not Ready"},
        {2, 9, false, "start", false, false, "Not Ready"},  {2, 9, false, "open", true, true, "Go"},
        {4, 1, false, "start", true, false, "Not Ready"},   {4, 1, false, "finish", true, false, "Not Ready"},
    };
    for (const Case& c : cases) {
        // The level comes before the row's abyss in this call, the other way round from the case
        // table. Both are integers, so swapped arguments would still compile.
        const AbyssFloorButtonState s = AbyssFloorButton(c.action, c.level, c.rowAbyss, 3, 7, c.started);
        EXPECT_EQ(s.visible, c.visible) << c.rowAbyss << "." << c.level << " " << c.action;
        EXPECT_EQ(s.touchable, c.touchable) << c.rowAbyss << "." << c.level << " " << c.action;
        EXPECT_EQ(s.caption, c.caption) << c.rowAbyss << "." << c.level << " " << c.action;
    }
}

// Adds an idle battle and a record of logged warnings to the console rig. The battle launch needs
// both: it waits on the idle battle's listener entity, and the test may recognise the pushed
// battle screen by a warning.
class ContTestAbyssWindows : public ContTestLocal::ConsoleWindowRig {
protected:
    BattleManagerEntity* idleListener = nullptr;
    std::vector<std::string> warnings;

    void SetUp() override {
        ConsoleWindowRig::SetUp();
        // The idle battle context gets two entities, one flagged as the UI listener and one as the
        // state. The first is kept, because the launcher registers there and the test raises the
        // teardown through it.
        BattleManagerContext* idle = rig.contexts.battleManager("IdleBattle");
        idleListener = idle->CreateEntity();
        idleListener->isBtlMgrListenerUI(true);
        idle->CreateEntity()->isBtlMgrState(true);
        // The sink captures this fixture and copies each warning into a string, since a
        // string_view does not own its text.
        ZR::Log::BindWarning([this](std::string_view w) { warnings.emplace_back(w); });
    }
    void TearDown() override {
        // The sink goes before the rest is torn down. It points at this fixture, and a warning
        // logged after the fixture's end would otherwise write into a destroyed vector.
        ZR::Log::BindWarning({});
        ConsoleWindowRig::TearDown();
    }
    Engine::SceneObject& Rows(ContTestBattleAbyss& w) { return *w.gameObject()->Find("Window/List/Viewport/Content"); }
    // The buttons of a floor row by action: shown, touchable, caption.
    std::string Buttons(Engine::SceneObject& row) {
        // Hidden buttons are left out, "+" marks a touchable one and "-" an untouchable one, each
        // followed by a space. "Start+ Finish- Go+ " thus means three shown buttons with the
        // middle one blocked, and the trailing space belongs to the expected text.
        std::string s;
        for (const auto& b : row.Find("LevelBtns")->children())
            if (b->activeSelf()) s += FirstTextOf(*b) + (Interactable(b.get()) ? "+ " : "- ");
        return s;
    }
    // Presses the abyss's button in the main window and returns the group window this opens. The
    // main window stays open below it.
    ContTestBattleAbyssLevelGroup& OpenGroups(ContTestBattleAbyssMain& main, const std::string& abyss) {
        Press(ChildCaptioned(*main.gameObject()->Find("Window/AbyssNoRows"), abyss));
        auto* groups = hub->IsWindowOfTypeObject<ContTestBattleAbyssLevelGroup>();
        EXPECT_NE(groups, nullptr);
        return *groups;
    }
};

TEST_F(ContTestAbyssWindows, AJumpToAFloorMakesItTheNextAndItsStartLaunchesTheBattle) {
    auto& main = OpenWindow<ContTestBattleAbyssMain>(ContTestBattleAbyssMain::kPath);
    Engine::SceneObject& abysses = *main.gameObject()->Find("Window/AbyssNoRows");
    ASSERT_EQ(abysses.childCount(), 3u) << "the info line and one button per abyss";
    EXPECT_EQ(FirstTextOf(*abysses.child(0)), "현재 = abyssNo=2, level(클리어)=7");
    auto& groups = OpenGroups(main, "Abyss_1");
    std::vector<std::string> captions;
    for (const auto& b : groups.gameObject()->Find("Window/AbyssGroupRows")->children())
        captions.push_back(FirstTextOf(*b));
    EXPECT_EQ(captions, (std::vector<std::string>{"* Select Random Buff", "* Reset Buff", "* Goto Next AbyssNo",
                                                  "Abyss_1 Level 1~2"}));
    Press(ChildCaptioned(*groups.gameObject()->Find("Window/AbyssGroupRows"), "Abyss_1 Level 1~2"));
    auto* floors = hub->IsWindowOfTypeObject<ContTestBattleAbyss>();
    ASSERT_NE(floors, nullptr);
    // The rows are not all there when the window opens. They are added over fixed steps, so time
    // has to pass before they are counted or taken by index.
    AdvanceUnscaled(0.2f);
    ASSERT_EQ(Rows(*floors).childCount(), 2u) << "a row a fixed step";
    Engine::SceneObject& first = *Rows(*floors).child(0);
    Engine::SceneObject& second = *Rows(*floors).child(1);
    EXPECT_EQ(TextOf(first.Find("RowDesc")), "ROOM_ABYSS_1.1");
    EXPECT_EQ(Buttons(first), "Go+ ") << "the account is past abyss 1";

    // "Go" on floor 1 records floor 0 as cleared: floor 1 is next.
    Press(ChildCaptioned(*first.Find("LevelBtns"), "Go"));
    EXPECT_EQ(rig.server.calls.back().cmd, "infidgn/cheat_setLastLevel");
    // The whole request is compared, so an extra or missing field fails as well as a wrong value.
    EXPECT_EQ(rig.server.calls.back().request, ZR::Proto::Json::parse(R"({"abyssNo": 1, "lastLevel": 0})"));
    Serve();
    EXPECT_EQ(rig.w().worldInfiDgnAbyss().Number, 1);
    EXPECT_EQ(rig.w().worldInfiDgnAbyss().Level, 0);
    EXPECT_EQ(Buttons(first), "Start+ Finish- Go+ ");
    // With floor 0 recorded as cleared, floor 2 is one beyond the next, so its start and finish
    // are blocked while "Go" stays usable.
    EXPECT_EQ(Buttons(second), "Not Ready- Not Ready- Go+ ");

    // The start: the launch closes the four console windows and waits for the idle battle.
    Press(ChildCaptioned(*first.Find("LevelBtns"), "Start"));
    EXPECT_TRUE(hub->IsLoadingWindowOpened(kAbyssStartLoading));
    EXPECT_EQ(rig.server.calls.back().request, ZR::Proto::Json::parse(R"({"abyssNo": 1, "level": 1})"));
    Serve();
    auto launcher = ContTestBattleLauncher::Pending();
    ASSERT_NE(launcher, nullptr);
    EXPECT_FALSE(hub->IsLoadingWindowOpened(kAbyssStartLoading));
    EXPECT_EQ(hub->IsWindowOfTypeObject<ContTestBattleAbyss>(), nullptr) << "the console windows closed";
    EXPECT_EQ(hub->IsWindowOfTypeObject<ContTestBattleAbyssMain>(), nullptr);
    EXPECT_EQ(rig.w().worldEntryBattleStatus().BattleName, "AbyssBattle");
    BattleManagerContext* battle = rig.contexts.battleManager("AbyssBattle");
    EXPECT_EQ(battle->btlMgrRoomInfo().RoomID, rig.w().worldEntryBattleStatus().BattleID);
    EXPECT_EQ(battle->btlMgrRoomInfo().RoomLevel, 1);
    // The launch has just asked the idle battle to leave Combat for Teardown. Nothing here carries
    // the teardown out, so the test raises its event by hand further down.
    const auto& transition = rig.contexts.battleManager("IdleBattle")->btlMgrStateTransition();
    EXPECT_EQ(transition.TransitFrom, GameEnums::BattleState::Combat);
    EXPECT_EQ(transition.TransitTo, GameEnums::BattleState::Teardown);
    // Drops the test's own handle, so that the launcher must be kept alive by something else until
    // the teardown event reaches it.
    launcher.reset();

    // The rows are gone when the idle battle raises its teardown (ASan watches the listener).
    warnings.clear();
    ASSERT_TRUE(idleListener->hasBtlMgrEventAnyIdleBattleTeardownedListener());
    // Calls the first registered listener directly, as the event would. The checks after it show
    // that the launcher took itself off the entity and is no longer pending, so a second teardown
    // could not launch the battle twice.
    idleListener->btlMgrEventAnyIdleBattleTeardownedListener().value.front()->OnBtlMgrEventAnyIdleBattleTeardowned(
        idleListener);
    EXPECT_FALSE(idleListener->hasBtlMgrEventAnyIdleBattleTeardownedListener());
    EXPECT_EQ(ContTestBattleLauncher::Pending(), nullptr);
    // Either trace of the push counts: a warning naming Room/AbyssBattle, or a top menu object
    // called AbyssBattle. The warnings were cleared before the teardown, so one logged during the
    // launch itself cannot satisfy this.
    const bool pushed =
        std::any_of(warnings.begin(), warnings.end(),
                    [](const std::string& w) { return w.find("Room/AbyssBattle") != std::string::npos; }) ||
        (hub->TopMenu() != nullptr && hub->TopMenu()->gameObject()->name() == "AbyssBattle");
    EXPECT_TRUE(pushed) << "the abyss battle screen is pushed";
    EXPECT_TRUE(local->server->UnknownCommands().empty());
}

TEST_F(ContTestAbyssWindows, TheBuffAndNextCommandsCheckBeforeTheyCall) {
    auto& main = OpenWindow<ContTestBattleAbyssMain>(ContTestBattleAbyssMain::kPath);
    auto& other = OpenGroups(main, "Abyss_1");
    Engine::SceneObject& commands = *other.gameObject()->Find("Window/AbyssGroupRows");
    const std::size_t calls = rig.server.calls.size();
    // The account is in abyss 2 and this window belongs to abyss 1, so the same check stops all
    // three commands before their own conditions are looked at.
    for (const char* command : {"* Select Random Buff", "* Reset Buff", "* Goto Next AbyssNo"}) {
        Press(ChildCaptioned(commands, command));
        EXPECT_EQ(Toast(), "[TEST] 현재 abyss_1를 진행 중이지 않음.") << command;
    }
    other.CloseModal();
    AdvanceUnscaled(0.5f);
    auto& groups = OpenGroups(main, "Abyss_2");
    Engine::SceneObject& mine = *groups.gameObject()->Find("Window/AbyssGroupRows");
    // Floor 7 cleared, buff levels 3 + 1 = 4, one pick per 5 floors: none is due.
    Press(ChildCaptioned(mine, "* Select Random Buff"));
    EXPECT_EQ(Toast(), "[TEST] 아직 다음을 선택할 수 없음. (5층 마다 선택 가능.)");
    Press(ChildCaptioned(mine, "* Goto Next AbyssNo"));
    EXPECT_EQ(Toast(), "[TEST] 다음 탑 abyss_3 존재하지 않음.");
    // The baseline was taken before the abyss 1 window's commands, so this covers the refusals of
    // both group windows.
    EXPECT_EQ(rig.server.calls.size(), calls) << "every refusal is local";

    // The reset goes to the server; the account's buffs become the reply's.
    Press(ChildCaptioned(mine, "* Reset Buff"));
    ASSERT_EQ(rig.server.calls.size(), calls + 1);
    EXPECT_EQ(rig.server.calls.back().cmd, "infidgn/resetBuff");
    Serve();
    EXPECT_EQ(Toast().rfind("[TEST] 결과:", 0), 0u) << Toast();
    EXPECT_EQ(World::InfiDgn::GetBuffTotalLevel(rig.w().worldInfiDgnAbyssBuff()), 0);
    Press(ChildCaptioned(mine, "* Reset Buff"));
    EXPECT_EQ(Toast(), kAbyssNoBuffToResetText);

    // With no buff and floor 7 cleared a pick is due; the drawn specialty's next level must exist.
    groups.drawSpecialty = [] { return 1; };  // FLEX: no level 1 in abyss 2
    Press(ChildCaptioned(mine, "* Select Random Buff"));
    EXPECT_EQ(Toast(), "[TEST] 2 단계, FLEX 버프 1 존재하지 않음.");
    groups.drawSpecialty = [] { return 0; };
    Press(ChildCaptioned(mine, "* Select Random Buff"));
    // The reset left every buff at zero, so the level asked for is 0 + 1 = 1.
    EXPECT_EQ(rig.server.calls.back().request,
              ZR::Proto::Json::parse(R"({"abyssNo": 2, "buffSpe": "TNK", "nextBuffLv": 1})"));
    Serve();
    EXPECT_EQ(Toast(), "[TEST] 결과: TNK_1");
    EXPECT_EQ(World::InfiDgn::GetBuffLevel(rig.w().worldInfiDgnAbyssBuff(), "TNK"), 1);
    // Floor 7 has earned one pick, and the buff total is now 1, so the same command that just
    // succeeded is refused.
    Press(ChildCaptioned(mine, "* Select Random Buff"));
    EXPECT_EQ(Toast(), "[TEST] 아직 다음을 선택할 수 없음. (5층 마다 선택 가능.)") << "one pick per 5 floors";
}

TEST_F(ContTestAbyssWindows, AFloorReportedWonMovesTheAbyssStateAndShowsTheRewards) {
    // Abyss 2 numbers its floors 8 to 10: a window on them directly, floor 8 is next.
    auto& floors = OpenWindow<ContTestBattleAbyss>(ContTestBattleAbyss::kPath);
    // Opens the range 8 to 10 inclusive, three rows, without going through the main and group
    // windows.
    floors.Init(2, 8, 10);
    AdvanceUnscaled(0.2f);
    ASSERT_EQ(Rows(floors).childCount(), 3u);
    Engine::SceneObject& eight = *Rows(floors).child(0);
    EXPECT_EQ(Buttons(eight), "Start+ Finish- Go+ ") << "a fresh row's finish waits for its start";
    EXPECT_EQ(Buttons(*Rows(floors).child(1)), "Not Ready- Not Ready- Go+ ");
    // The floor's battle was started elsewhere (the finish reports a battle the server knows).
    ASSERT_EQ(local->Post("infidgn/startBattleV2", {{"abyssNo", 2}, {"level", 8}})["funcRes"]["fec"], "OK");
    ContTestButtonParams finish;
    finish.Ints["level"] = 8;
    finish.Strs["action"] = "finish";
    // The handler is called directly because the row's Finish button is still untouchable and a
    // press would not reach it. The level and action are passed by name, as a button's parameters
    // are.
    eight.GetComponent<ContTestBattleAbyssLevel>()->OnLevelFinishButtonPressed(finish);
    EXPECT_TRUE(hub->IsLoadingWindowOpened(kAbyssFinishLoading));
    EXPECT_EQ(rig.server.calls.back().request,
              ZR::Proto::Json::parse(R"({"abyssNo": 2, "level": 8, "skipped": false, "victory": true})"));
    Serve();
    EXPECT_FALSE(hub->IsLoadingWindowOpened(kAbyssFinishLoading));
    EXPECT_EQ(rig.w().worldInfiDgnAbyss().Level, 8) << "the reply's new last level";
    EXPECT_NE(hub->TopModal(), &floors) << "the reward popup over the floors";
    EXPECT_FALSE(floors.gameObject()->activeInHierarchy());
    // The row lies under the reward popup and is inactive here, yet it already shows floor 8 as
    // cleared. It did so on its own reply, not through the listener or on being shown.
    EXPECT_EQ(Buttons(eight), "Go+ ") << "the finished row sets its own buttons";
    // The popup closed, the floors are shown again and every row sets its buttons anew.
    hub->TopModal()->CloseModal();
    AdvanceUnscaled(0.5f);
    ASSERT_EQ(hub->TopModal(), &floors);
    EXPECT_EQ(Buttons(eight), "Go+ ");
    // Last level 8 makes floor 9 the next, so the second row turns from "Not Ready" to a start
    // once the floors are shown again.
    EXPECT_EQ(Buttons(*Rows(floors).child(1)), "Start+ Finish- Go+ ");
}

TEST_F(ContTestAbyssWindows, TheMainWindowAndTheFloorsListenWhileShownAndReadTheStateWhenShownAgain) {
    auto& main = OpenWindow<ContTestBattleAbyssMain>(ContTestBattleAbyssMain::kPath);
    Engine::SceneObject& info = *main.gameObject()->Find("Window/AbyssNoRows")->child(0);
    auto& groups = OpenGroups(main, "Abyss_1");
    Press(ChildCaptioned(*groups.gameObject()->Find("Window/AbyssGroupRows"), "Abyss_1 Level 1~2"));
    auto* floors = hub->IsWindowOfTypeObject<ContTestBattleAbyss>();
    ASSERT_NE(floors, nullptr);
    AdvanceUnscaled(0.2f);
    Engine::SceneObject& first = *Rows(*floors).child(0);
    // Counts the listeners of the abyss state, taking a missing component as none.
    const auto listeners = [this] {
        WorldEntity* ui = rig.w().worldListenerUIEntity();
        return ui->hasWorldInfiDgnAnyAbyssListener() ? ui->worldInfiDgnAnyAbyssListener().value.size() : 0u;
    };
    const std::size_t whileFloors = listeners();

    // A jump from the floors: the rows hear it; the main window, hidden below, does not listen.
    Press(ChildCaptioned(*first.Find("LevelBtns"), "Go"));
    Serve();
    EXPECT_EQ(Buttons(first), "Start+ Finish- Go+ ");
    // The account is at abyss 1, floor 0 by now. The old text proves that the hidden main window
    // took no event.
    EXPECT_EQ(FirstTextOf(info), "현재 = abyssNo=2, level(클리어)=7") << "hidden below the floors";

    // Hidden under another window the rows stop listening, and set their buttons when shown again.
    ASSERT_NE(hub->OpenContTestUI(ContTestBattleAbyssMain::kPath), nullptr);
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(listeners(), whileFloors - 2 + 1) << "the two rows off, the new main window on";
    // Floor 1 is recorded as cleared while the rows are hidden. They hear nothing of it, so the
    // buttons checked after the close come from a fresh reading.
    rig.w().ReplaceWorldInfiDgnAbyss(1, 1);
    Step(2);
    hub->TopModal()->CloseModal();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(listeners(), whileFloors);
    EXPECT_EQ(Buttons(first), "Go+ ") << "floor 1 is cleared now";
    EXPECT_EQ(Buttons(*Rows(*floors).child(1)), "Start+ Finish- Go+ ");

    // The floors and the groups closed: the main window shows the state it finds, then follows it.
    floors->CloseModal();
    AdvanceUnscaled(0.5f);
    groups.CloseModal();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(FirstTextOf(info), "현재 = abyssNo=1, level(클리어)=1");
    // The text just checked was read on showing. This second change, made while the window is
    // visible, proves that it listens again too.
    rig.w().ReplaceWorldInfiDgnAbyss(2, 7);
    Step(2);
    EXPECT_EQ(FirstTextOf(info), "현재 = abyssNo=2, level(클리어)=7");
}

}  // namespace
}  // namespace ContTestBattleWindowsTest
