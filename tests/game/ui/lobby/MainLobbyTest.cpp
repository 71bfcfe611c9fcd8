// The main lobby in the hub over the fixture World: the progress map at the World's zone, the
// enter flow through the event system, the clear sequence with its flags, prompts and
// auto-advance, the reward panel's fold, the drops into the chest box; the progress map's data
// rules, the next-stage button rules and the day-night switch; the lobby's golden image.
#include "game/ui/battle/BattleScreenRig.h"

#include "contexts/StartContext.h"
#include "contexts/StartEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEventSystems.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/viewdata/BattleEnums.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/lobby/DayNightSwitch.h"
#include "game/ui/lobby/EnterButtonGuide.h"
#include "game/ui/lobby/IdleBattleRewardPopup.h"
#include "game/ui/lobby/MainLobby.h"
#include "game/ui/lobby/ProgressMapManager.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/lobby/ZoneFlags.h"
#include "platform/engine/Tweener.h"

#if ZR_WINDOW
#include "platform/window/WindowTestSupport.h"
#endif

#include <algorithm>

namespace {

namespace GD = GameData::JsonObject;
using BattleScreenTest::ScreenFixture;
using UI::MainLobby::ProgressMapManager;

// ---- rules ----

TEST(ProgressMapRules, FlagOrdersAreCentredOnThePlayedZoneAndHiddenOutsideTheArea) {
    // The row starts at the played order minus half the flag count, rounded down, and orders
    // outside 0 to zoneCount - 1 become -1. Playing 1 of 3 with 5 flags starts at 1 - 2 = -1 and
    // gives -1, 0, 1, 2, -1. With an even count the played zone sits right of the middle: 4 flags
    // around order 4 start at 2. Zero flags give an empty list.
    const struct {
        std::int32_t playing, zoneCount, flags;
        std::vector<std::int32_t> orders;
    } cases[] = {{0, 10, 5, {-1, -1, 0, 1, 2}}, {1, 3, 5, {-1, 0, 1, 2, -1}}, {2, 3, 5, {0, 1, 2, -1, -1}},
                 {9, 10, 3, {8, 9, -1}},        {4, 10, 4, {2, 3, 4, 5}},      {0, 3, 0, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(UI::MainLobby::OrderNumbers(c.playing, c.zoneCount, c.flags), c.orders) << c.playing << " of " << c.zoneCount;
}

TEST(ProgressMapRules, PercentagesRoundHalvesToEvenAndAZoneWithoutDropsGivesZero) {
    using Info = UI::MainLobby::ZoneRewardPercentageInfo;
    // The result is the change relative to the last amount, in whole percent. From 100 to 102.5 is
    // 2.5, which goes to the even 2, while 103.5 gives 3.5 and goes to 4; plain half-up rounding
    // would give 3 for the first. A last amount of zero or below yields 0, so there is no division
    // by it.
    const struct {
        double last, target;
        float percent;
    } cases[] = {{100, 102.5, 2}, {100, 103.5, 4}, {100, 97.5, -2}, {100, 150, 50}, {0, 500, 0}, {-1, 5, 0}, {3, 4, 33}};
    for (const auto& c : cases) EXPECT_EQ(Info::CalculatePercentage(c.last, c.target), c.percent) << c.last << " -> " << c.target;
}

TEST(ProgressMapRules, AmountsPerMinuteTruncateAndTheElapsedTimeIsNotCappedAtNinetyNineHours) {
    using Panel = UI::MainLobby::UIIdleBattleRewardAmountInfo;
    // The first argument scales an amount down to one minute: 348 gathered over 7200 seconds is
    // 348 * 60 / 7200 = 2.9, and the fraction is dropped, not rounded up to 3.
    EXPECT_EQ(Panel::AmountPerMinute(60.0 / 7200.0, 348), 2);  // 2.9 a minute
    // Truncation goes towards zero for negative amounts too; rounding down would give -3 here.
    EXPECT_EQ(Panel::AmountPerMinute(1, -2.9), -2);
    // An infinite amount needs its own answer, because converting infinity to an integer is
    // undefined in C++.
    EXPECT_EQ(Panel::AmountPerMinute(1, std::numeric_limits<double>::infinity()), 0);
    // Seconds lose their fraction before they are split, so 360123.9 becomes 100 hours, 2 minutes
    // and 3 seconds. The hours have at least two digits but may grow to three, and a negative time
    // shows as zero.
    const struct {
        double seconds;
        const char* text;
    } times[] = {{100 * 3600 + 2 * 60 + 3.9, "100:02:03"}, {0, "00:00:00"}, {59.99, "00:00:59"}, {3600, "01:00:00"}, {-5, "00:00:00"}};
    for (const auto& t : times) EXPECT_EQ(UI::UIIdleBattleElapsedTimeInfo::Format(t.seconds), t.text) << t.seconds;
}

TEST(DayNight, TheScrollBetweenTheMarkersIsClampedToTheDayAndJustShortOfTheEnd) {
    using UI::MainLobby::DayNightSwitch;
    // The position is (scroll - day) / (night - day), held between 0 and 0.99. The sign of the
    // span does not matter: -500 on the way from 0 to -1000 is still 0.5. Markers at the same
    // place would divide by zero, so that case has to answer 0.
    const struct {
        float scroll, day, night, position;
    } cases[] = {{0, 0, 1000, 0}, {500, 0, 1000, 0.5f}, {1000, 0, 1000, 0.99f}, {1500, 0, 1000, 0.99f},
                 {-300, 0, 1000, 0}, {-500, 0, -1000, 0.5f}, {7, 7, 7, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(DayNightSwitch::Position(c.scroll, c.day, c.night), c.position) << c.scroll;
}

TEST(DayNight, BothAnimatorsShowTheScrollsPointOfTheVillageClipEveryFrame) {
    Engine::SceneObject root("Village");
    auto& rect = root.AddComponent<Engine::RectTransform>();
    rect.sizeDelta = {1280, 720};
    // Builds a child with a rectangle at a given x. The parent owns the new object, so the
    // returned reference lasts as long as the parent keeps it.
    auto child = [](Engine::SceneObject& parent, const char* name, float x) -> Engine::SceneObject& {
        auto& o = parent.AddChild(std::make_unique<Engine::SceneObject>(name));
        auto& r = o.AddComponent<Engine::RectTransform>();
        r.anchoredPosition = {x, 0};
        r.sizeDelta = {10, 10};
        return o;
    };
    // The two markers sit under Content while the scrolled object is a sibling of Content; the
    // switch is given a reference to that object and not to the markers.
    Engine::SceneObject& content = child(root, "Content", 0);
    child(content, "DayCenter", -400);
    child(content, "NightCenter", 400);
    Engine::SceneObject& scroll = child(root, "ScrollSnap", 0);
    child(root, "Bg", 0);
    child(root, "Houses", 0);
    auto& sw = root.AddComponent<UI::MainLobby::DayNightSwitch>();
    sw.ScrollSnap = Engine::ObjectRef{"ScrollSnap", true};
    sw.BgAnimator = Engine::ObjectRef{"Bg", true};
    sw.VillageAnimator = Engine::ObjectRef{"Houses", true};
    // Called by hand once the three references are set, since no scene runs here to start the
    // component. The test adds no animator to Bg or Houses, yet both pointers must be filled when
    // this returns.
    sw.Awake();
    ASSERT_NE(sw._bgAnimator, nullptr);
    ASSERT_NE(sw._villlageAnimator, nullptr);
    // A speed of zero is what lets the switch place the clip itself; a running animator would
    // drift away from the scroll between two updates.
    EXPECT_EQ(sw._bgAnimator->speed(), 0.0f);
    // The markers are 800 apart, so x = 0 is (0 + 400) / 800 = 0.5. At 400 the ratio is 1 and is
    // cut to 0.99, and beyond either marker the nearest end stays.
    const struct {
        float scrollX, shown;
    } frames[] = {{-400, 0}, {0, 0.5f}, {400, 0.99f}, {900, 0.99f}, {-900, 0}};
    for (const auto& f : frames) {
        scroll.GetComponent<Engine::RectTransform>()->anchoredPosition.x = f.scrollX;
        sw.Update();
        for (Engine::ControllerAnimator* a : {sw._bgAnimator, sw._villlageAnimator}) {
            EXPECT_EQ(a->CurrentState(), "village");
            EXPECT_FLOAT_EQ(a->NormalizedTime(), f.shown) << f.scrollX;
        }
        // Held there: the animators do not play on their own.
        sw._bgAnimator->Update(1.0f);
        // A whole second was just played into the animator, so an unchanged time here shows that
        // the zero speed holds and not merely that no time had passed.
        EXPECT_FLOAT_EQ(sw._bgAnimator->NormalizedTime(), f.shown);
    }
}

// ---- the lobby in the hub ----

// Records the touch-block cover's broadcasts and the hub's view events.
class Recorder final : public Engine::Behaviour, public UI::IActivateTouchBlockCoverEventHandler, public UI::IViewEventHandler {
public:
    // The copy carries the recorded lists with it, but the tests read the instance added in SetUp.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Recorder>(*this); }
    // Holds the cover's values in order, so a test can tell one lowering ({false}) from a raise
    // followed by a lowering ({true, false}).
    std::vector<bool> cover;
    std::vector<std::string> views;
    void OnActivateTouchBlockCoverEvent(bool value) override { cover.push_back(value); }
    // The battle's name is kept in the entry, which separates "show IdleBattle" (this call with
    // that name) from "show idle" (the call to ShowIdleBattle). The second argument is not
    // recorded.
    void ShowBattleView(const std::string& battleName, bool) override { views.push_back("show " + battleName); }
    void ShowIdleBattle() override { views.push_back("show idle"); }
    void HideIdleBattle() override { views.push_back("hide idle"); }
    void ClearPool(const std::string&) override {}
    void UnloadUnusedAssets() override {}
};

// Fixture for the lobby tests. The pointers are looked up in the hub's scene by SetUp and are not
// owned here. Tests edit rows of the loaded game data in place, so the fixture also keeps what is
// needed to put the stage-unlock rows back.
class Lobby : public ScreenFixture {
protected:
    Engine::SceneObject* go = nullptr;
    UI::MainLobby::MainLobby* lobby = nullptr;
    ProgressMapManager* map = nullptr;
    Recorder* recorder = nullptr;
    std::vector<std::vector<std::string>> savedUnlocks;

    void SetUp() override {
        ScreenFixture::SetUp();
        go = UI::FindDeep(*uiMainRoot, "MainLobby");
        ASSERT_NE(go, nullptr);
        lobby = go->GetComponent<UI::MainLobby::MainLobby>();
        ASSERT_NE(lobby, nullptr);
        map = lobby->GetProgressMapManager();
        ASSERT_NE(map, nullptr);
        // The recorder hangs below the main root, beside the lobby, so hiding the lobby's tab does
        // not take the listener away with it.
        auto& r = uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("Recorder"));
        recorder = &r.AddComponent<Recorder>();
        events.StartListening<UI::IActivateTouchBlockCoverEventHandler>(r);
        events.StartListening<UI::IViewEventHandler>(r);
        // Copies of the unlock lists in list order, taken before a test can change them. TearDown
        // matches them to the rows by position, so the list must keep its order meanwhile.
        for (const GD::StageUnlock* row : rig.holder->GetList<GD::StageUnlock>()) savedUnlocks.push_back(row->unlockIDs);
        // Gives the lobby time to settle after its start. The reward panel waits 0.2 seconds
        // before it unfolds, and the fold test expects it open from its first line.
        AdvanceUnscaled(0.3f);
    }
    void TearDown() override {
        // Walks rows and copies together. If SetUp stopped at a failed assertion before copying,
        // the list is empty, and the bound keeps the rows from being overwritten; googletest runs
        // TearDown in that case too.
        std::size_t i = 0;
        for (const GD::StageUnlock* row : rig.holder->GetList<GD::StageUnlock>())
            if (i < savedUnlocks.size()) const_cast<GD::StageUnlock*>(row)->unlockIDs = savedUnlocks[i++];
        // The base comes last because the restoring above still needs the rig's data.
        ScreenFixture::TearDown();
    }
    // More unlock ids on the stage-unlock row of a zone (area 1, wave = the zone).
    void AddUnlocks(std::int32_t zone, std::vector<std::string> ids) {
        // Appends to the lists that are already there, so earlier unlocks of the zone stay in
        // force. The rows are handed out as const, hence the cast; TearDown undoes the change. A
        // zone without a row changes nothing.
        for (const GD::StageUnlock* row : rig.holder->GetList<GD::StageUnlock>())
            if (row->zoneV2 == zone)
                for (auto& id : ids) const_cast<GD::StageUnlock*>(row)->unlockIDs.push_back(id);
    }
    // The fixture's zones in area 1 and its last open zone.
    std::int32_t AreaZones() {
        // Counted from the loaded data, so that expectations such as "2/n" follow the tables when
        // zones are added.
        std::int32_t n = 0;
        for (const GD::FieldZoneV2* z : rig.holder->GetList<GD::FieldZoneV2>()) n += z->area == 1 ? 1 : 0;
        return n;
    }
    std::int32_t LastZone() { return rig.facade->Constant<std::int32_t>("LAST_ZONE_NUMBER"); }
    UI::ZoneFlagManager& Flags() { return *map->m_kZoneFlagManager; }
    // One entry per flag from left to right, with "-" for a hidden one. Keeping the hidden ones
    // preserves positions: index 2 is the centre, the zone being played.
    std::vector<std::string> FlagTexts() {
        std::vector<std::string> out;
        for (UI::UIZoneFlag* f : Flags().m_listZoneFlags)
            out.push_back(f->m_kFlagParentObject->activeSelf() ? f->m_kStageNumberText->text : "-");
        return out;
    }
    std::string Text(const char* path) { return go->Find(path)->GetComponent<Engine::Text>()->text; }
    Engine::SceneObject& EnterTouch() { return *go->Find("EnterButton/ButtonPanel/Touch"); }
    // Looks at the top of the menu stack alone and gives null when the stack is empty or another
    // menu is on top, so one check covers both "nothing opened" and "something else opened".
    UI::ZoneEnterPopup* OpenedZoneEntry() {
        Engine::SceneObject* top = hub->MenuStack().empty() ? nullptr : hub->MenuStack().back();
        return top != nullptr ? top->GetComponent<UI::ZoneEnterPopup>() : nullptr;
    }
    // Raises the event that tells the lobby a field battle was cleared; the flag says whether the
    // player goes on to the next zone. The World's zone must already be the next one, as the tests
    // set it before calling this, because the lobby takes the zone to show from there.
    void Clear(bool gotoNext) {
        events.TriggerEvent<UI::IMainFieldBattleClearEventHandler>([gotoNext](auto& h) { h.OnClearMainFieldBattle(gotoNext); });
    }
    std::string Toast() {
        auto* toast = UI::FindDeep(*uiMainRoot, "ToastMessage")->GetComponent<UI::ToastMessage>();
        return toast->shownText();
    }
};

// The hand over the enter button: shown at waves 1-7 to 2-1 with its "Touch" animation, hidden
// while a menu covers the lobby or a chapter runs and back in the first frame after; past wave
// 2-1 the guide is over and shows nothing again, wherever the player stands later.
TEST_F(Lobby, TheEnterButtonGuideShowsItsHandAtItsWavesAndLeavesPastThem) {
    // The environment's callback captures this by reference, so assigning it later changes what
    // the guide sees without another override.
    bool chapterRunning = false;
    Override<UI::MainLobby::EnterButtonGuideEnv>([&](UI::MainLobby::EnterButtonGuideEnv& e) {
        e.world = rig.facade.get();
        e.listener = rig.w().worldListenerUIEntity();
        e.chapterRunning = [&] { return chapterRunning; };
    });
    auto* guide = go->Find("EnterButtonGuide")->GetComponent<UI::MainLobby::EnterButtonGuide>();
    ASSERT_NE(guide, nullptr);
    Engine::SceneObject& hand = *go->Find("EnterButtonGuide/Hand");
    // Zone 2's record stands in for the zone at each place.
    auto* row = const_cast<GD::FieldZoneV2*>(rig.holder->Get<GD::FieldZoneV2>(2));
    // A full copy of the record, since the places below rewrite its area and order; it is written
    // back at the end of the test.
    const GD::FieldZoneV2 saved = *row;
    // The zone's changes reach the listeners through the World's event system.
    WorldMainDungeonAnyZoneEventSystem zoneEvents(rig.w());
    // Moves the player to a place by rewriting zone 2's record. The order counts from zero, so
    // wave 7 is order 6. Going through zone 1 first makes the zone value change even if it was 2
    // already; the event system then tells the listeners, and the frame lets the guide react.
    const auto at = [&](std::int32_t area, std::int32_t wave) {
        row->area = area;
        row->order = wave - 1;
        rig.w().ReplaceWorldMainDungeonZone(1);
        rig.w().ReplaceWorldMainDungeonZone(2);
        zoneEvents.Execute();
        Frame();
    };
    // 1-10 hides the hand but does not end the guide, as 2-1 shows it again. The order of the
    // places matters for that: once the guide has gone past its last place it stays silent.
    const struct {
        std::int32_t area, wave;
        bool shown;
    } places[] = {{1, 6, false}, {1, 7, true}, {1, 8, true}, {1, 9, true}, {1, 10, false}, {2, 1, true}};
    for (const auto& p : places) {
        at(p.area, p.wave);
        EXPECT_EQ(hand.activeSelf(), p.shown) << p.area << "-" << p.wave;
        if (p.shown) {
            EXPECT_TRUE(UI::AnimatorOn(hand).ConsumeTrigger("Touch")) << p.area << "-" << p.wave;
        }
    }
    chapterRunning = true;
    Frame();
    EXPECT_FALSE(hand.activeSelf()) << "hidden while a chapter runs";
    chapterRunning = false;
    Frame();
    EXPECT_TRUE(hand.activeSelf());
    Engine::SceneObject* menu = hub->PushMenu("MainLobby/ZoneEnterPopup");
    ASSERT_NE(menu, nullptr);
    Frame();
    EXPECT_FALSE(hand.activeSelf()) << "hidden under a menu";
    menu->GetComponent<UI::ZoneEnterPopup>()->CloseMenu();
    // The menu leaves the stack after a closing time, not in the call itself, so time has to pass
    // before the hand can return.
    AdvanceUnscaled(0.5f);
    ASSERT_FALSE(hub->IsAnyMenuUIOpen());
    EXPECT_TRUE(hand.activeSelf()) << "back once the menu is gone";
    // 2-2 is the first place past the last one with a hand, so the guide ends here for good. The
    // return to 1-7, where the hand showed before, checks that the end is remembered and not
    // worked out again from the place.
    at(2, 2);
    EXPECT_TRUE(guide->IsOver());
    EXPECT_FALSE(hand.activeSelf());
    at(1, 7);
    EXPECT_FALSE(hand.activeSelf()) << "the guide does not come back";
    *row = saved;
    rig.w().ReplaceWorldMainDungeonZone(1);
}

TEST_F(Lobby, TheProgressMapShowsTheWorldsZoneAroundTheCentreFlag) {
    // Zone 1 has order 0, so the two flags left of the centre have no zone and are hidden.
    EXPECT_EQ(FlagTexts(), (std::vector<std::string>{"-", "-", "1-1", "1-2", "1-3"}));
    EXPECT_EQ(Text("ProgressMap/StageCondition"), "1/" + std::to_string(AreaZones()));
    EXPECT_FALSE(Text("FieldTitleInfo/TitleText").empty());
    EXPECT_NE(go->Find("ProgressMap/BackgroundSlot/PMB_ROYAL"), nullptr);
    EXPECT_FALSE(go->Find("ProgressMap/ZoneFlags/Mist")->activeSelf());
    // Eight characters is the HH:MM:SS form; the value itself depends on the clock and is not
    // compared.
    EXPECT_EQ(Text("ProgressMap/RewardAmountInfo/IdleBattleElapsedTimeInfo/TimeText").size(), 8u);
    EXPECT_EQ(go->Find("NoticeBoard/Contents")->childCount(), 8u);
    // The names the tutorials find by path.
    for (const char* path : {"ChattingConsolePanel/ChattingConsole", "OpenChattingConsoleButton", "Main/SideMenu/NormalPanel/SideMenu/Slot/Inventory",
                             "BreakthroughBtn/Button", "ProgressMap/ChestBox"})
        EXPECT_NE(go->Find(path), nullptr) << path;
    // The parents' names are part of the contract as well, since paths that go through Tabs and
    // Contents depend on them.
    EXPECT_EQ(go->parent()->name(), "Tabs");
    EXPECT_EQ(go->parent()->parent()->name(), "Contents");
}

// The flags of the next two zones show the reward tooltip of their zone at the touch; the
// played zone's flag shows none.
TEST_F(Lobby, ATapOnAComingZonesFlagShowsItsRewardTooltip) {
    UI::ITooltipManager* tips = hub->GetTooltipManager();
    ASSERT_NE(tips, nullptr);
    // Of the five flags numbered 0 to 4, flag 2 is the played zone, so 3 and 4 are the next two.
    for (const char* flag : {"ZoneFlag3", "ZoneFlag4"}) {
        SCOPED_TRACE(flag);
        Engine::SceneObject& o = *go->Find(std::string("ProgressMap/ZoneFlags/") + flag);
        // Checks first that a touch at the flag's centre really lands on it, so that a flag
        // covered by something else is told apart from one that shows no tooltip.
        ASSERT_TRUE(HitsAt(CentreOf(o), o));
        ASSERT_TRUE(Click(o));
        EXPECT_TRUE(tips->IsTooltipOpened());
        // Without this the tooltip of the first flag would satisfy the check for the second, and
        // the last check, that none is open, would fail.
        tips->CloseCurrentOpenedTooltip();
    }
    Engine::SceneObject& played = *go->Find("ProgressMap/ZoneFlags/ZoneFlag2");
    Click(played);
    EXPECT_FALSE(tips->IsTooltipOpened());
}

TEST_F(Lobby, TheEnterButtonPlaysTheAnimationThenOpensTheZoneEntryOrStopsAtTheLastOpenZone) {
    // With at least three open zones the cases below are three different ones: for 3 they are
    // zones 1, 2 and 3.
    ASSERT_GE(LastZone(), 3);
    const struct {
        std::int32_t zone;
        bool opens;
    } cases[] = {{1, true}, {LastZone() - 1, true}, {LastZone(), false}};
    for (const auto& c : cases) {
        rig.w().ReplaceWorldMainDungeonZone(c.zone);
        recorder->cover.clear();
        ASSERT_TRUE(Press(*go->Find("EnterButton"))) << c.zone;
        if (!c.opens) {
            EXPECT_EQ(lobby->PlayingEnterAnimation(), nullptr);
            EXPECT_EQ(Toast(), "TOASTMSG_CONTENTS_NOT_OPEN");
            EXPECT_EQ(OpenedZoneEntry(), nullptr);
            // Even a refusal lowers the cover, once. Otherwise a cover raised by going on after a
            // clear would keep blocking touches when there is no zone to enter.
            EXPECT_EQ(recorder->cover, std::vector<bool>{false});
            continue;
        }
        // The animation runs on real time; the popup opens at its end, not at the press.
        ASSERT_NE(lobby->PlayingEnterAnimation(), nullptr) << c.zone;
        // The animation hangs on the hub's object, not on the lobby, so its marker must be placed
        // by canvas position; the comparison below uses canvas centres because the two objects
        // have different parents.
        EXPECT_EQ(lobby->PlayingEnterAnimation()->parent(), hub->gameObject());
        // Over the next zone's flag, which the darkening covers.
        const Engine::Vector3 flag = UI::CanvasCentre(*go->Find("ProgressMap/ZoneFlags/ZoneFlag2/Flag"));
        const Engine::Vector3 marker = UI::CanvasCentre(*lobby->PlayingEnterAnimation()->Find("PokingDestinationAnimationPanel"));
        EXPECT_NEAR(marker.x, flag.x, 0.5f);
        EXPECT_NEAR(marker.y, flag.y, 0.5f);
        // While the animation plays, a touch at the enter button no longer reaches it, so a second
        // press cannot start the flow again.
        EXPECT_FALSE(HitsAt(CentreOf(EnterTouch()), EnterTouch()));
        EXPECT_EQ(OpenedZoneEntry(), nullptr);
        AdvanceUnscaled(1.1f);
        EXPECT_EQ(lobby->PlayingEnterAnimation(), nullptr);
        ASSERT_NE(OpenedZoneEntry(), nullptr) << c.zone;
        EXPECT_EQ(OpenedZoneEntry()->_zone, c.zone);
        EXPECT_EQ(recorder->cover, std::vector<bool>{false});
        // Empties the menu stack for the next case; a popup left over would pass for the one that
        // the next press should open.
        hub->ForceCloseAllMenu();
        Frame();
    }
}

TEST_F(Lobby, AZoneClearPlaysTheFlagsThenShowsTheNextZoneAndFreesTheEnterButton) {
    rig.w().ReplaceWorldMainDungeonZone(2);  // the finish reply's next zone
    Clear(false);
    EXPECT_TRUE(map->IsPlayingAnimation());
    EXPECT_FALSE(map->IsPossibleAccountLevelUp());
    EXPECT_FALSE(EnterTouch().activeSelf());
    EXPECT_EQ(Flags().m_eZoneClearAnimationState, UI::EZoneClearAnimationState::STEP_1_START_ZONE_CLEAR_ANIMATION);
    // At 0.85 seconds the clear animation is over and the map is moving. The row has already been
    // refilled around zone 2 and pushed to the right, so that sliding back to x = 0 looks like a
    // walk forward. This is why the texts are the final ones while the offset is still positive.
    AdvanceUnscaled(0.85f);
    EXPECT_EQ(Flags().m_eZoneClearAnimationState, UI::EZoneClearAnimationState::STEP_3_START_MOVE_MAP_ANIMTAION);
    // The fifth flag is order 3, which exists only if the area has more than three zones.
    EXPECT_EQ(FlagTexts(), (std::vector<std::string>{"-", "1-1", "1-2", "1-3", AreaZones() > 3 ? "1-4" : "-"}));
    EXPECT_GT(Flags().m_kRectTransform->anchoredPosition.x, 0.0f);
    // 1.45 seconds in total reach the end of the sequence; later tests wait 1.5 seconds for the
    // same reason.
    AdvanceUnscaled(0.6f);
    EXPECT_EQ(Flags().m_eZoneClearAnimationState, UI::EZoneClearAnimationState::STEP_4_FINISH_ALL_ANIMATION);
    EXPECT_EQ(Flags().m_kRectTransform->anchoredPosition.x, 0.0f);
    EXPECT_FALSE(map->IsPlayingAnimation());
    EXPECT_TRUE(EnterTouch().activeSelf());
    EXPECT_EQ(Text("ProgressMap/StageCondition"), "2/" + std::to_string(AreaZones()));
    // The mist shows on the area's last two zones (order 1 of the area here).
    EXPECT_EQ(go->Find("ProgressMap/ZoneFlags/Mist")->activeSelf(), 1 >= AreaZones() - 2);
    EXPECT_EQ(recorder->cover, std::vector<bool>{false});
    // Without going on, the finished sequence frees the button but does not press it for the
    // player.
    EXPECT_EQ(OpenedZoneEntry(), nullptr);
}

// A lobby hidden and shown again replays each flag's state into its animator, a trigger its
// flag is already in; a later clear still plays its flag's clear to the end, so the sequence
// finishes and the enter button takes touches again.
TEST_F(Lobby, AClearAfterTheLobbyWasShownAgainPlaysItsSequenceToTheEnd) {
    // Hiding and showing makes the animators receive their state again, which is the situation the
    // clear below has to cope with.
    lobby->EnableTab(false);
    lobby->EnableTab(true);
    AdvanceUnscaled(0.2f);
    rig.w().ReplaceWorldMainDungeonZone(2);
    Clear(false);
    AdvanceUnscaled(1.5f);
    EXPECT_EQ(Flags().m_eZoneClearAnimationState, UI::EZoneClearAnimationState::STEP_4_FINISH_ALL_ANIMATION);
    EXPECT_FALSE(map->IsPlayingAnimation());
    EXPECT_TRUE(EnterTouch().activeSelf());
    EXPECT_EQ(Text("ProgressMap/StageCondition"), "2/" + std::to_string(AreaZones()));
}

TEST_F(Lobby, GoingOnAfterAClearEntersTheNextZoneWhileTheCoverBlocksTouches) {
    rig.w().ReplaceWorldMainDungeonZone(2);
    Clear(true);
    // The cover goes up together with the clear, not at the end of the sequence, so no touch can
    // come between the flags and the automatic entry.
    EXPECT_EQ(recorder->cover, std::vector<bool>{true});
    EXPECT_TRUE(map->IsAutoGoToNext());
    // The flag sequence must end before the entry animation starts, and that one must end before
    // the popup opens. The two waits follow that chain, and the cover is lowered once, at its end.
    AdvanceUnscaled(1.5f);
    ASSERT_NE(lobby->PlayingEnterAnimation(), nullptr);
    AdvanceUnscaled(1.1f);
    ASSERT_NE(OpenedZoneEntry(), nullptr);
    EXPECT_EQ(OpenedZoneEntry()->_zone, 2);
    EXPECT_FALSE(map->IsAutoGoToNext());
    EXPECT_EQ(recorder->cover, (std::vector<bool>{true, false}));
}

TEST_F(Lobby, HidingTheLobbyMidSequenceDropsItWithoutItsFinishAndLowersTheCover) {
    rig.w().ReplaceWorldMainDungeonZone(2);
    Clear(true);
    // Drops what was recorded so far, so that the list below holds just the hide and the show.
    recorder->views.clear();
    // The sequence is still running here, as no time has passed since the clear. Hiding must
    // cancel it and lower the cover at once, since its finish, which would have done that, will
    // not come.
    lobby->EnableTab(false);
    lobby->EnableTab(true);
    EXPECT_EQ(recorder->views, (std::vector<std::string>{"hide idle", "show IdleBattle"}));
    EXPECT_EQ(Flags().m_eZoneClearAnimationState, UI::EZoneClearAnimationState::NONE);
    EXPECT_FALSE(map->IsPlayingAnimation());
    EXPECT_EQ(recorder->cover, (std::vector<bool>{true, false}));
    // Longer than the 1.45 seconds the sequence needs, so a finish that had survived the hiding
    // would have shown itself by now.
    AdvanceUnscaled(2.0f);
    // The interrupted sequence never finishes: no auto-advance, no prompt.
    EXPECT_EQ(lobby->PlayingEnterAnimation(), nullptr);
    EXPECT_EQ(OpenedZoneEntry(), nullptr);
    EXPECT_EQ(FlagTexts()[2], "1-2");
    // The map shown again is that of the zone being played: the row refilled around it (the
    // cleared zone to the left, no flag past the area's start), the counter moved on.
    EXPECT_EQ(FlagTexts(), (std::vector<std::string>{"-", "1-1", "1-2", "1-3", AreaZones() > 3 ? "1-4" : "-"}));
    EXPECT_EQ(Text("ProgressMap/StageCondition"), "2/" + std::to_string(AreaZones()));
}

TEST_F(Lobby, ANewAreaRefillsTheFlagsAtOnceAndDoesNotTakeThePlayerOn) {
    rig.w().ReplaceWorldMainDungeonZone(1);  // order 0: the first zone of an area
    // A difference between the flags' area and the World's area is what marks an area change, so
    // writing 0 here makes the clear look like the step into area 1.
    Flags().m_nCurrentArea = 0;              // the flags still show the area before
    Clear(true);
    EXPECT_FALSE(map->IsPlayingAnimation());
    EXPECT_EQ(Flags().m_nCurrentArea, 1);
    EXPECT_EQ(Flags().m_eZoneClearAnimationState, UI::EZoneClearAnimationState::NONE);
    AdvanceUnscaled(1.5f);
    // The clear asked to go on, but a new area drops that wish; the cover raised for it must still
    // come down.
    EXPECT_EQ(lobby->PlayingEnterAnimation(), nullptr);
    EXPECT_EQ(recorder->cover.back(), false);
}

TEST_F(Lobby, TheStoreReviewAndAccountLinkPromptsFollowTheGoOnChoice) {
    // The stage just cleared (area 1, wave 2) carries both prompts; the player is on zone 3.
    AddUnlocks(2, {"store_review", "account_not_link"});
    // The review prompt comes before the account link, and the link is left out when an account is
    // connected. When going on, one prompt is enough: with both unlocks the review alone is shown.
    // The enter flow runs only if the player goes on and no prompt appears, as in the fourth case.
    const struct {
        bool gotoNext, review, link, connected;
        std::vector<std::string> prompts;
        bool entered;  // the enter flow ran (its animation, or the toast of the last open zone)
    } cases[] = {
        {false, true, true, false, {ProgressMapManager::STORE_REVIEW_POPUP, ProgressMapManager::ACCOUNT_LINK_POPUP}, false},
        {true, true, true, false, {ProgressMapManager::STORE_REVIEW_POPUP}, false},
        {true, false, true, false, {ProgressMapManager::ACCOUNT_LINK_POPUP}, false},
        {true, false, true, true, {}, true},
        {false, false, true, true, {}, false},
        {false, true, false, false, {ProgressMapManager::STORE_REVIEW_POPUP}, false},
    };
    for (const auto& c : cases) {
        // Replaces the zone's list in full, so a prompt from the case before cannot remain.
        std::vector<std::string> ids;
        if (c.review) ids.push_back("store_review");
        if (c.link) ids.push_back("account_not_link");
        for (const GD::StageUnlock* row : rig.holder->GetList<GD::StageUnlock>())
            if (row->zoneV2 == 2) const_cast<GD::StageUnlock*>(row)->unlockIDs = ids;
        StartEntity* link = nullptr;
        if (c.connected) {
            link = rig.contexts.start().CreateEntity();
            link->ReplaceStartAccConnect("GG", std::optional<std::string>("gg-1"));
        }
        rig.w().ReplaceWorldMainDungeonZone(3);
        // The list of prompts grows over the whole test, so its length is noted here and only the
        // entries added after it are compared.
        const std::size_t before = map->PromptsShown().size();
        recorder->cover.clear();
        // The toast's text outlives its showing; left in place, it would count as an entry for the
        // next case.
        UI::FindDeep(*uiMainRoot, "ToastMessage")->Find("Text")->GetComponent<Engine::Text>()->text.clear();
        Clear(c.gotoNext);
        AdvanceUnscaled(1.5f);
        const std::vector<std::string> shown(map->PromptsShown().begin() + static_cast<std::ptrdiff_t>(before), map->PromptsShown().end());
        EXPECT_EQ(shown, c.prompts) << c.gotoNext << c.review << c.link << c.connected;
        // Three signs cover the ways an entry can look at this moment: the refusal toast if zone 3
        // is the last open one, a running animation, or an opened popup.
        const bool entered = Toast() == "TOASTMSG_CONTENTS_NOT_OPEN" || lobby->PlayingEnterAnimation() != nullptr || OpenedZoneEntry() != nullptr;
        EXPECT_EQ(entered, c.entered) << c.gotoNext << c.review << c.link << c.connected;
        hub->ForceCloseAllModals();
        // Removes the connection so that the next case starts without an account.
        if (link != nullptr) link->Destroy();
        AdvanceUnscaled(3.0f);  // the toast goes, an enter flow ends
        // Whatever the road, no cover is left up.
        ASSERT_FALSE(recorder->cover.empty());
        EXPECT_FALSE(recorder->cover.back());
        hub->ForceCloseAllMenu();
        Frame();
    }
}

TEST_F(Lobby, TheRewardPanelFoldsWhenTheLobbyHidesAndUnfoldsAFifthOfASecondAfterItShows) {
    auto* panel = map->m_kRewardAmountInfo;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsOpen());
    lobby->EnableTab(false);
    EXPECT_FALSE(panel->IsOpen());
    lobby->EnableTab(true);
    // 0.15 seconds are short of the 0.2 second delay and the following 0.1 goes past it, which
    // pins the unfolding between 0.15 and 0.25 seconds.
    AdvanceUnscaled(0.15f);
    EXPECT_FALSE(panel->IsOpen());
    AdvanceUnscaled(0.1f);
    EXPECT_TRUE(panel->IsOpen());
    // Its fold button flips it.
    ASSERT_TRUE(Press(*go->Find("ProgressMap/RewardAmountInfo/FoldButton")));
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(Lobby, TheChestBoxOpensTheIdleRewardPopupAndTheChatNeedsItsUnlock) {
    // Used for the failure message alone: it names what lies over the button if the press does not
    // arrive.
    Engine::SceneObject* hit = HitAt(CentreOf(*go->Find("OpenChattingConsoleButton/ButtonPanel/Touch")));
    ASSERT_TRUE(Press(*go->Find("OpenChattingConsoleButton"))) << (hit != nullptr ? hit->name() : "nothing");
    // The press was taken, yet the console stays closed and its button stays visible, because the
    // chat's unlock is missing in this World.
    EXPECT_FALSE(go->Find("ChattingConsolePanel/ChattingConsole")->activeSelf());
    EXPECT_TRUE(go->Find("OpenChattingConsoleButton")->activeSelf());
    ASSERT_TRUE(Press(*go->Find("ProgressMap/ChestBox")));
    ASSERT_FALSE(hub->ModalStack().empty());
    EXPECT_NE(hub->ModalStack().back()->GetComponent<UI::UIIdleBattleRewardPopup>(), nullptr);
}

TEST_F(Lobby, DropsFlyIntoTheChestBoxAndGoBackToThePool) {
    EXPECT_EQ(UI::MainLobby::UIDropItemToChestBox::EffectPath(GameEnums::BattleDrop::DropCustom), "MainLobby/FX_AutoHunting_DropCustom");
    EXPECT_EQ(UI::MainLobby::UIDropItemToChestBox::EffectPath(GameEnums::BattleDrop::DropGold), "MainLobby/FX_AutoHunting_DropGold");
    // The effects come from the interface's shared pool, which the assembly made over the packages.
    using UI::Asset::BundleAndPath;
    using UI::Asset::StatelessPrefabAssetPool;
    ASSERT_NE(StatelessPrefabAssetPool::Instance(), nullptr);
    const BundleAndPath gold{"ui", "MainLobby/FX_AutoHunting_DropGold"}, crystal{"ui", "MainLobby/FX_AutoHunting_DropCrystal"};
    auto* box = go->Find("ProgressMap/ChestBoxArea")->GetComponent<UI::MainLobby::UIDropItemToChestBox>();
    ASSERT_NE(box, nullptr);
    events.TriggerEvent<UI::IDropItemToChestBoxEventHandler>([](auto& h) { h.DropItemToChestBox(GameEnums::BattleDrop::DropGold); });
    ASSERT_EQ(box->_listEffectSPAs.size(), 1u);
    // Noted while the effect is in flight, so the count must rise above this when the effect is
    // handed back.
    const std::size_t goldInFlight = StatelessPrefabAssetPool::ParkedCount(gold);
    Engine::SceneObject* effect = box->_listEffectSPAs.front()->gameObject();
    EXPECT_TRUE(effect->activeSelf());
    // A drop starts inside the guide rectangle as it is laid out when the drop comes, also after
    // the lobby was laid out anew since it started (here the guide moved far down).
    const auto startsInGuide = [&](const Engine::SceneObject& e) {
        // Corners 1 and 3 are opposite, and taking the smaller and larger value of each axis makes
        // the test independent of which one is higher. Half a unit is allowed for rounding.
        Engine::Vector2 corners[4];
        go->Find("ProgressMap/ChestBoxArea/Guide")->GetComponent<Engine::RectTransform>()->GetCanvasCorners(corners);
        const Engine::Vector3 at = UI::CanvasCentre(e);
        const auto within = [](float v, float a, float b) {
            return v >= std::min(a, b) - 0.5f && v <= std::max(a, b) + 0.5f;
        };
        return within(at.x, corners[1].x, corners[3].x) && within(at.y, corners[1].y, corners[3].y);
    };
    EXPECT_TRUE(startsInGuide(*effect));
    // The guide moves after the first drop, so a start position kept from then would lie 400 units
    // away from the rectangle measured now.
    go->Find("ProgressMap/ChestBoxArea/Guide")->GetComponent<Engine::RectTransform>()->anchoredPosition.y -= 400;
    events.TriggerEvent<UI::IDropItemToChestBoxEventHandler>(
        [](auto& h) { h.DropItemToChestBox(GameEnums::BattleDrop::DropGold); });
    ASSERT_EQ(box->_listEffectSPAs.size(), 2u);
    EXPECT_TRUE(startsInGuide(*box->_listEffectSPAs.back()->gameObject())) << "the drop started where the guide was";
    // The flight runs on the game clock, as the battle that dropped it: real time alone lands
    // nothing, and a sped-up battle's drops land as fast as they come.
    AdvanceUnscaled(0.6f);
    EXPECT_EQ(box->_listEffectSPAs.size(), 2u) << "a drop landed on real time";
    // Thirty steps of 0.02 make 0.6 seconds on the tweener's clock, the same length that landed
    // nothing as real time above.
    for (int i = 0; i < 30; ++i) Engine::TweenerRunner::Default().Step(0.02f);
    EXPECT_TRUE(box->_listEffectSPAs.empty());
    EXPECT_GT(StatelessPrefabAssetPool::ParkedCount(gold), goldInFlight) << "the landed effect is back in the pool";
    auto* earn = go->Find("ProgressMap/ChestBoxArea/BoxEffect")->GetComponent<Engine::ParamAnimator>();
    ASSERT_NE(earn, nullptr);
    EXPECT_EQ(earn->CallLog().back(), "trigger earn");
    // Drops still flying when the lobby goes are given back.
    events.TriggerEvent<UI::IDropItemToChestBoxEventHandler>([](auto& h) { h.DropItemToChestBox(GameEnums::BattleDrop::DropCrystal); });
    ASSERT_EQ(box->_listEffectSPAs.size(), 1u);
    const std::size_t crystalInFlight = StatelessPrefabAssetPool::ParkedCount(crystal);
    // Called directly while the drop is in flight. The list must be emptied and the effect given
    // back here, as no landing will do it.
    box->OnDestroy();
    EXPECT_TRUE(box->_listEffectSPAs.empty());
    EXPECT_GT(StatelessPrefabAssetPool::ParkedCount(crystal), crystalInFlight);
    // Runs the shared tweener past the flight time, so a tween that had outlived the box would
    // fire here instead of in a later test.
    Engine::TweenerRunner::Default().Step(0.6f);
}

TEST_F(Lobby, ADropFlyingFromAnywhereInItsGuideToTheChestCrossesNoLabel) {
    auto* box = go->Find("ProgressMap/ChestBoxArea")->GetComponent<UI::MainLobby::UIDropItemToChestBox>();
    ASSERT_NE(box, nullptr);
    events.TriggerEvent<UI::IDropItemToChestBoxEventHandler>(
        [](auto& h) { h.DropItemToChestBox(GameEnums::BattleDrop::DropGold); });
    ASSERT_EQ(box->_listEffectSPAs.size(), 1u);
    // The size comes from a real drop, so the sweep below widens by itself if the effect grows.
    const Engine::Vector2 drop =
        box->_listEffectSPAs.front()->gameObject()->GetComponent<Engine::RectTransform>()->size();
    Engine::Vector2 guide[4];
    go->Find("ProgressMap/ChestBoxArea/Guide")->GetComponent<Engine::RectTransform>()->GetCanvasCorners(guide);
    const Engine::Vector3 end = UI::CanvasCentre(*go->Find("ProgressMap/ChestBoxArea/EndPoint"));
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<std::pair<Box, std::string>> labels;
    for (const Engine::Text* t : go->GetComponentsInChildren<Engine::Text>(false)) {
        // Labels without text draw nothing and cannot be crossed.
        if (t->text.empty() || t->gameObject() == nullptr) continue;
        Engine::Vector2 c[4];
        t->gameObject()->GetComponent<Engine::RectTransform>()->GetCanvasCorners(c);
        // Corners 0 and 2 are opposite; sorting them gives x0 <= x1 and y0 <= y1, which the
        // overlap formula needs.
        labels.push_back(
            {{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)},
             t->gameObject()->Path()});
    }
    // With no labels the loops below would pass without having checked a thing.
    ASSERT_FALSE(labels.empty());
    // Flights from a grid of starting points over the guide, each followed in small steps; a
    // few pixels of touch are the edges' rounding.
    constexpr float kTouch = 4.0f;
    // Five by five starting points cover the guide including its edges: i = 0 is corner 1's x, i =
    // 4 is corner 3's x, and i = 2 lies halfway.
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
            const float sx = guide[1].x + (guide[3].x - guide[1].x) * static_cast<float>(i) / 4;
            const float sy = guide[3].y + (guide[1].y - guide[3].y) * static_cast<float>(j) / 4;
            // Twenty-one points on the straight line from the start (k = 0) to the chest (k = 20);
            // with k = 10 the drop is halfway.
            for (int k = 0; k <= 20; ++k) {
                const float f = static_cast<float>(k) / 20;
                const float x = sx + (end.x - sx) * f, y = sy + (end.y - sy) * f;
                const Box d{x - drop.x / 2, y - drop.y / 2, x + drop.x / 2, y + drop.y / 2};
                for (const auto& [b, path] : labels) {
                    // Width and height of the overlap, which are negative when the boxes are
                    // apart. Both must exceed the allowance: a drop from x = 100 to 140 and a
                    // label from 137 to 200 share 3 units, so that is no crossing however tall the
                    // overlap is.
                    const float w = std::min(d.x1, b.x1) - std::max(d.x0, b.x0),
                                h = std::min(d.y1, b.y1) - std::max(d.y0, b.y0);
                    EXPECT_FALSE(w > kTouch && h > kTouch)
                        << "a drop from " << sx << "," << sy << " passes over " << path;
                    // Ends the test at the first crossing, as the neighbouring steps would report
                    // the same one again.
                    if (w > kTouch && h > kTouch) return;
                }
            }
        }
}

TEST_F(Lobby, TheNextStageButtonRules) {
    const std::string open = "next_stage_button_open", link = "account_not_link";
    // The button needs its own unlock, a reached zone, a next zone equal to that unlock's zone, no
    // other meaningful unlock there, and no open account-link prompt. The last two rows differ in
    // both the link and the World's zone.
    const struct {
        std::int32_t worldZone;
        std::vector<std::string> zone2Unlocks;  // besides "idle_battle"
        bool linked;
        std::int32_t nextZone;
        bool shown;
    } cases[] = {
        {2, {}, false, 2, false},                  // the button's unlock is not there
        {1, {open}, false, 2, false},              // not reached yet
        {2, {open}, false, 2, true},
        {2, {open}, false, 3, false},              // exit-only stage (and a meaningful unlock)
        {2, {open, "incident"}, false, 2, false},  // a meaningful unlock opens there
        {3, {open, link}, false, 2, false},        // the account-link prompt reached, no link
        {3, {open, link}, true, 2, true},
    };
    for (const auto& c : cases) {
        for (const GD::StageUnlock* row : rig.holder->GetList<GD::StageUnlock>())
            if (row->zoneV2 == 2) {
                auto ids = c.zone2Unlocks;
                // Present in all cases, including those where the button shows, so this unlock
                // does not count as a meaningful one that would hide it.
                ids.insert(ids.begin(), "idle_battle");
                const_cast<GD::StageUnlock*>(row)->unlockIDs = ids;
            }
        StartEntity* e = nullptr;
        if (c.linked) {
            e = rig.contexts.start().CreateEntity();
            e->ReplaceStartAccConnect("GG", std::optional<std::string>("gg-1"));
        }
        rig.w().ReplaceWorldMainDungeonZone(c.worldZone);
        // Evaluated straight from the World, the start context and the next zone; the lobby's
        // objects take no part, so no frame has to pass.
        EXPECT_EQ(UI::MainLobby::IsNextStageButtonShown(*rig.facade, &rig.contexts.start(), c.nextZone), c.shown)
            << "zone " << c.worldZone << " next " << c.nextZone << " linked " << c.linked;
        // A connection left behind would turn a later unlinked row into a linked one.
        if (e != nullptr) e->Destroy();
    }
}

#if ZR_WINDOW
TEST_F(Lobby, GoldenImage) {
    // The texts have to be there before the map is set below, because that is when the amounts are
    // filled into their {0}.
    texts.Add("NEGLECT_REWARD_GOLD", "Gold {0} / min");
    texts.Add("NEGLECT_REWARD_CRYSTAL", "Crystal {0} / min");
    texts.Add("NEGLECT_REWARD_ESSENCE", "Essence {0} / min");
    map->SetProgressMap();
    // Lets running movements come to rest, so the picture does not depend on the moment it is
    // taken.
    AdvanceUnscaled(0.5f);
    ZRWindow::Backend backend(WindowTest::ProbeBackendOptions());
    // Renders from the main root, so the hub around the lobby is part of the compared image, and a
    // change there alters it too.
    WindowTest::ExpectGolden(WindowTest::Render(backend, *uiMainRoot), "main_lobby");
}
#endif

}  // namespace
