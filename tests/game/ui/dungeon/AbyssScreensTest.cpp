// The abyss's screens on the hub over the World of the fixture login (abyss 2, floor 7 of 10
// cleared, buffs TNK 1 and FLEX 3): the main screen's plan, ladder and buttons; the reset popup
// sending the reset and, once it is answered, the due pick; the pick's select button dark until a
// kind is chosen, a kind switched off changing nothing, the pick sent with the next level and
// closed once no pick is due; the lobby of a floor refusing an empty party without a call.
#include <gtest/gtest.h>

#include "game/ui/dungeon/AbyssScreens.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/UnitIcons.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/LayoutGroups.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/worldmap/WorldMapRig.h"

namespace {

using namespace UI::Abyss;

// The screens run on the same World as the rig: a test changes it through rig.w(), and the
// screens' calls land in rig.server, where they stay open until the test answers them. No reply
// comes on its own, so a test can look at a screen while its call is still waiting.
class AbyssScreens : public WorldMapTest::WorldMapScreen {
protected:
    // The base binds its ports first and the override then changes the fields it names. The
    // pointers are borrowed from the rig, which keeps owning the facade and the helper.
    void BindPorts() override {
        WorldMapScreen::BindPorts();
        // The screens over the rig's World, as the client binds them over its own.
        Override<UI::BattleScreens::ScreenEnv>([this](UI::BattleScreens::ScreenEnv& e) {
            e.contexts = &rig.contexts;
            e.world = rig.facade.get();
            e.unitHelper = rig.helper.get();
            e.isTestBuild = true;
        });
    }
    // Pushes the main screen and lets half a second of unscaled time pass so that it has opened
    // and drawn. Gives null when the push fails or the object has no AbyssMenu, so callers assert
    // on it before use.
    AbyssMenu* OpenMenu() {
        Engine::SceneObject* o = hub->PushMenu(AbyssMenu::kTemplate);
        AdvanceUnscaled(0.5f);
        return o != nullptr ? o->GetComponent<AbyssMenu>() : nullptr;
    }
    // Resolves a reference from the component's own object. An unbound reference throws instead of
    // giving null, so the test fails there and not at a dereference further on.
    Engine::SceneObject& Below(Engine::Component& c, const Engine::ObjectRef& ref) {
        Engine::SceneObject* o = ref.Resolve(*c.gameObject());
        if (o == nullptr) throw std::runtime_error("unbound reference");
        return *o;
    }
    // Searches from the newest call back, so a command sent twice gives its latest request. The
    // result points into the log itself and is null when the command was never sent.
    const WorldAreaTest::CallLog::Call* LastCall(const std::string& cmd) const {
        for (auto it = rig.server.calls.rbegin(); it != rig.server.calls.rend(); ++it)
            if (it->cmd == cmd) return &*it;
        return nullptr;
    }
    // Calls are answered in the order they were sent, and calls[answered] is the oldest one open.
    // Older calls of other commands get the default reply until cmd is next. If cmd is not open,
    // the loop answers everything and the assertion below fails; that leaves this helper only, and
    // the calling test runs on.
    void ReplyTo(const std::string& cmd, const std::string& fields) {
        while (rig.server.Open() > 0 && rig.server.calls[rig.server.answered].cmd != cmd) rig.server.Reply();
        ASSERT_GT(rig.server.Open(), 0u) << cmd;
        rig.server.Reply(fields);
        // The frame lets the World take the reply in; the half second after it gives popups time
        // to open or close.
        rig.Frame();
        AdvanceUnscaled(0.5f);
    }
};

// Covers the main screen in two states of the World: floors left in the tower, then the last floor
// of the last tower cleared. The challenge button and the next-abyss button change places between
// them.
TEST_F(AbyssScreens, TheMainScreenShowsTheNextFloorAndItsLadder) {
    AbyssMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Plan().abyssNumber, 2);
    // 7 floors are cleared, so the next challenge is 7 + 1 = 8.
    EXPECT_EQ(menu->Plan().floorNumber, 8);
    EXPECT_FALSE(menu->Plan().lastFloorCleared);
    ASSERT_EQ(menu->LadderShown().size(), 5u);
    // The ladder is centred on floor 8 with two floors each side: 6, 7, 8, 9, 10. Entry 0 is
    // therefore floor 6 and entry 4 is floor 10, still live because the tower has 10 floors.
    EXPECT_EQ(menu->LadderShown()[0].floor, 6);
    EXPECT_TRUE(menu->LadderShown()[4].enabled) << "floor 10 is the top floor";
    EXPECT_TRUE(Below(*menu, menu->ChallengeButton).activeSelf());
    EXPECT_FALSE(Below(*menu, menu->GoToNextAbyssButton).activeSelf()) << "floors of this tower are left";
    auto* tnk = Below(*menu, menu->BuffButtons[0]).GetComponent<BuffButton>();
    ASSERT_NE(tnk, nullptr);
    EXPECT_EQ(tnk->Level(), 1);
    EXPECT_EQ(hub->TopModal(), nullptr) << "four levels bought, one earned: no pick is due";

    // A World abyss change rebuilds the screen: the last floor cleared with no tower after it.
    rig.w().ReplaceWorldInfiDgnAbyss(2, 10);
    rig.Frame();  // the World's event systems tell the listeners
    AdvanceUnscaled(0.2f);
    EXPECT_TRUE(menu->Plan().lastFloorCleared);
    EXPECT_TRUE(menu->Plan().lastAbyssCleared);
    EXPECT_FALSE(Below(*menu, menu->ChallengeButton).activeSelf());
    EXPECT_TRUE(Below(*menu, menu->GoToNextAbyssButton).activeSelf());
    // Counted just before the click, so the calls made while the screen opened do not matter.
    const std::size_t calls = rig.server.calls.size();
    ASSERT_TRUE(Click(Below(*menu, menu->GoToNextAbyssButton)));
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(rig.server.calls.size(), calls) << "the last tower: a toast and no call";
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "POPUP_DUNGEON_ABYSS_CLEAR");
}

TEST_F(AbyssScreens, TheFloorPicturesShorterSideDrivesTheOther) {
    using Mode = Engine::AspectRatioFitter::AspectMode;
    // The mode names the side that drives. At 300x500 the width is shorter, so the height drives
    // it and both become 500; at 500x300 the width drives. Equal sides fall to
    // WidthControlsHeight.
    struct Case {
        Engine::Vector2 authored;
        Mode mode;
        Engine::Vector2 shown;
    } cases[] = {
        {{480, 480}, Mode::WidthControlsHeight, {480, 480}},
        {{300, 500}, Mode::HeightControlsWidth, {500, 500}},
        {{500, 300}, Mode::WidthControlsHeight, {500, 500}},
    };
    for (const Case& c : cases) {
        Engine::SceneObject* o = hub->PushMenu(AbyssMenu::kTemplate);
        ASSERT_NE(o, nullptr);
        auto* menu = o->GetComponent<AbyssMenu>();
        Engine::SceneObject& raw = Below(*menu, menu->RawImage);
        // The screen chooses the mode from the size it finds when it starts, so the size has to be
        // in place before time advances.
        raw.GetComponent<Engine::RectTransform>()->sizeDelta = c.authored;  // before the screen's first frame
        AdvanceUnscaled(0.2f);
        auto* fitter = raw.GetComponent<Engine::AspectRatioFitter>();
        ASSERT_NE(fitter, nullptr);
        EXPECT_EQ(fitter->aspectMode, c.mode) << c.authored.x << "x" << c.authored.y;
        EXPECT_EQ(raw.GetComponent<Engine::RectTransform>()->size(), c.shown) << "the floor view's square texture keeps its shape";
        hub->PopMenu(false);
        AdvanceUnscaled(0.5f);
    }
}

// The order matters here: the World moves on first and the clear event follows, so the screen must
// step its ladder back to the cleared floor before it can play the move up.
TEST_F(AbyssScreens, AVictoryMovesTheLadderUpWhenTheMoveAnimationEnds) {
    AbyssMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    AdvanceUnscaled(1.0f);
    ASSERT_NE(UI::GameInst::EventManager, nullptr);
    ASSERT_TRUE(UI::GameInst::EventManager->IsListening<UI::IAbyssBattleClearEventHandler>(*menu->gameObject()));
    // The ladder is redrawn by the end of an animation. These checks make a missing controller or
    // a missing finish listener fail here by name, and not as a ladder that stays on floor 8.
    auto* animator = menu->gameObject()->GetComponent<Engine::ControllerAnimator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller(), nullptr);
    ASSERT_NE(menu->gameObject()->GetComponent<UI::AnimationFinishedEventListener>(), nullptr);
    // The victory result of floor 8: the World has moved on to 8 cleared, floor 9 is next.
    rig.w().ReplaceWorldInfiDgnAbyss(2, 8);
    rig.Frame();
    AdvanceUnscaled(0.2f);
    ASSERT_EQ(menu->Plan().floorNumber, 9);
    UI::GameInst::EventManager->TriggerEvent<UI::IAbyssBattleClearEventHandler>(
        [](auto& h) { h.OnClearBattleWithGotoNext(false); });
    // Entry 2 is the middle of the five rows. The plan already says 9, yet the middle row has to
    // read 8 while the move plays.
    EXPECT_EQ(menu->LadderShown()[2].floor, 8) << "the move starts at the floor just cleared";
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(menu->LadderShown()[2].floor, 8) << "the move is still playing";
    AdvanceUnscaled(1.0f);
    EXPECT_EQ(menu->LadderShown()[2].floor, 9) << "its end draws the ladder around the next floor";
}

// Follows one chain through three screens: the main screen's reset button, the reset popup, then
// the pick that opens by itself once the reply has emptied the buffs. The main screen stays
// beneath throughout, which is why its buff button can be read at the end.
TEST_F(AbyssScreens, AResetOpensTheDuePickWhichSendsTheChosenKindsNextLevel) {
    AbyssMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Click(Below(*menu, menu->ResetButton)));
    AdvanceUnscaled(0.5f);
    auto* reset = dynamic_cast<ResetAbyssBuffPopup*>(hub->TopModal());
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(Click(Below(*reset, reset->ResetButton)));
    AdvanceUnscaled(0.2f);
    const auto* sent = LastCall("infidgn/resetBuff");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->request.value("abyssNo", 0), 2);
    // The log is counted before the reply because the record is written when the reset is
    // answered, not when it is sent.
    const std::size_t logged = rig.logs.size();
    ReplyTo("infidgn/resetBuff", R"({"abyssNo":2,"buffs":[]})");
    // The game-log record of the reset: its price, the buffs held before and those of the reply.
    ASSERT_EQ(rig.logs.size(), logged + 1);
    const auto& record = rig.logs.back();
    EXPECT_EQ(record.name, "effect_reset");
    ASSERT_EQ(record.data.at("pr_data").size(), 1u);
    EXPECT_GT(record.data.at("pr_data")[0].at("amt").get<std::int64_t>(), 0);
    ASSERT_EQ(record.data.at("old_effect_data").size(), 2u);
    // The id is put together from the abyss number, the kind and the level: 2, FLEX and 3 give
    // ABYSS_BUFF_2_FLEX_3. The old buffs are compared by position, flex before tank.
    EXPECT_EQ(record.data.at("old_effect_data")[0].at("bless_id"), "ABYSS_BUFF_2_FLEX_3");
    EXPECT_EQ(record.data.at("old_effect_data")[0].at("bless_lv"), 3);
    EXPECT_EQ(record.data.at("old_effect_data")[1].at("bless_id"), "ABYSS_BUFF_2_TNK_1");
    EXPECT_TRUE(record.data.at("cur_effect_data").empty()) << "the reply holds no buff";

    auto* pick = dynamic_cast<AbyssBattleBuffSelect*>(hub->TopModal());
    ASSERT_NE(pick, nullptr) << "with the buffs reset a pick is due";
    EXPECT_EQ(WorldBuffLevel(&ui->Services(), "TNK"), 0);
    auto& select = Below(*pick, pick->SelectButton);
    EXPECT_EQ(select.GetComponent<UI::ButtonComponents::DarkableButton>()->State(), UI::ButtonComponents::DarkableButton::ButtonState::Dark);
    EXPECT_TRUE(Below(*pick, pick->SelectAlarmTextPanel).activeSelf());
    EXPECT_FALSE(Below(*pick, pick->EffectDescTextPanel).activeSelf());
    const std::size_t before = rig.server.calls.size();
    // The dark button still takes the click; it answers with a toast where a chosen kind would
    // send a call.
    ASSERT_TRUE(Click(select));
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(rig.server.calls.size(), before) << "nothing chosen: a toast and no call";
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "DUNGEON_EFFECT_LIST_CHOISE_DESC01");

    // The support kind's toggle chosen, then pressed again.
    ASSERT_EQ(pick->BuffToggles.size(), 3u);
    // The toggles stand in the order tank, flex, support, as the buff buttons and the information
    // icons do, so index 2 is support.
    Engine::SceneObject* sptToggle = Below(*pick, pick->BuffToggles[2]).Find("TogglePanel/Touch");
    ASSERT_NE(sptToggle, nullptr);
    // Clears the buttons' press block so that the next click counts however little time has passed
    // since the last one.
    UI::ButtonComponents::BaseButton::ResetBlock();
    ASSERT_TRUE(Click(*sptToggle));
    AdvanceUnscaled(0.2f);
    EXPECT_EQ(pick->SelectedBuffType(), "SPT");
    UI::ButtonComponents::BaseButton::ResetBlock();
    ASSERT_TRUE(Click(*sptToggle));
    AdvanceUnscaled(0.2f);
    // The second press switches the toggle off, but the choice is kept. Without that the select
    // button would have no kind to send.
    EXPECT_EQ(pick->SelectedBuffType(), "SPT") << "switching a kind off changes nothing";
    EXPECT_TRUE(Below(*pick, pick->EffectDescTextPanel).activeSelf());
    EXPECT_FALSE(Below(*pick, pick->SelectAlarmTextPanel).activeSelf());
    UI::ButtonComponents::BaseButton::ResetBlock();
    ASSERT_TRUE(Click(select));
    AdvanceUnscaled(0.2f);
    const auto* chosen = LastCall("infidgn/selectBuff");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->request.value("abyssNo", 0), 2);
    EXPECT_EQ(chosen->request.value("buffSpe", std::string()), "SPT");
    // The level sent is the one to be reached: support stands at 0 after the reset, so 0 + 1 = 1.
    EXPECT_EQ(chosen->request.value("nextBuffLv", 0), 1);
    // The reply's buff list becomes the World's. One level is now bought against the one earned,
    // so nothing more is due.
    ReplyTo("infidgn/selectBuff", R"({"abyssNo":2,"buffSpe":"SPT","nextBuffLv":1,"buffs":[{"spe":"SPT","level":1}]})");
    EXPECT_EQ(WorldBuffLevel(&ui->Services(), "SPT"), 1);
    EXPECT_EQ(dynamic_cast<AbyssBattleBuffSelect*>(hub->TopModal()), nullptr) << "no other pick due: the pick closes";
    auto* spt = Below(*menu, menu->BuffButtons[2]).GetComponent<BuffButton>();
    EXPECT_EQ(spt->Level(), 1) << "the buff button follows the World";
}

// Icons are matched to kinds by position: 0 is tank at level 1, 1 is flex at level 3, 2 is support
// at level 0.
TEST_F(AbyssScreens, TheBuffInformationPopupShowsTheBoughtKindsAndTheirTooltips) {
    // The fixture abyss holds flex at level 3 and tank at 1; support is not bought.
    texts.Add("LEVEL", "Lv.{0}");
    Engine::SceneObject* o = hub->PushModal(AbyssBuffInfoPopup::kTemplate);
    AdvanceUnscaled(0.5f);
    auto* info = o != nullptr ? o->GetComponent<AbyssBuffInfoPopup>() : nullptr;
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->BuffIcons.size(), 3u);
    auto level = [&](std::size_t i) { return Below(*info, info->BuffIcons[i]).Find("LevelText")->GetComponent<Engine::Text>()->text; };
    EXPECT_TRUE(Below(*info, info->BuffIcons[0]).activeSelf());
    EXPECT_TRUE(Below(*info, info->BuffIcons[1]).activeSelf());
    EXPECT_FALSE(Below(*info, info->BuffIcons[2]).activeSelf()) << "a kind at level 0 is hidden";
    EXPECT_EQ(level(0), "Lv.1");
    EXPECT_EQ(level(1), "Lv.3");
    ASSERT_NE(hub->GetTooltipManager(), nullptr);
    EXPECT_FALSE(hub->GetTooltipManager()->IsTooltipOpened());
    ASSERT_TRUE(Click(Below(*info, info->BuffIcons[1])));
    EXPECT_TRUE(hub->GetTooltipManager()->IsTooltipOpened()) << "the tooltip of flex level 3";
    // The tooltip is closed first, leaving the popup as the only thing for the back key to close.
    hub->GetTooltipManager()->CloseCurrentOpenedTooltip();
    PressBack();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), nullptr);
}

TEST_F(AbyssScreens, TheLobbyRefusesAnEmptyPartyWithoutACall) {
    AbyssMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Click(Below(*menu, menu->ChallengeButton)));
    AdvanceUnscaled(0.5f);
    auto* lobby = dynamic_cast<AbyssLobby*>(hub->TopMenu());
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->ShownOpponentCount(), 3u);
    // The floor's enemies as unit icons of the opponent grid, each with the unit tooltip.
    auto* grid =
        lobby->OpponentUnitIconList.ResolveComponent<UI::IconGrids::OpponentUnitIconGrid>(*lobby->gameObject());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(dynamic_cast<UI::IconGrids::MonsterIconGrid*>(grid), nullptr) << "the opponent grid itself";
    ASSERT_EQ(grid->GetTotalIconCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i) EXPECT_NE(dynamic_cast<UI::Icons::UnitIcon*>(grid->GetIcon(i)), nullptr) << i;
    EXPECT_TRUE(Below(*lobby, lobby->OpenAbyssBuffInfoPopupButton).activeSelf());
    // The refusal is decided on the client: the lobby keeps its reason in EnterRefusal, and the
    // call count must not move.
    const std::size_t before = rig.server.calls.size();
    UI::ButtonComponents::BaseButton::ResetBlock();
    ASSERT_TRUE(Click(Below(*lobby, lobby->EnterButton)));
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(hub->TopMenu(), lobby) << "the lobby stays";
    EXPECT_EQ(lobby->EnterRefusal(), "BATTLE_LOBBY_EMPTY_PARTY") << "the fixture login has no abyss party";
    EXPECT_EQ(rig.server.calls.size(), before);
}

// A refused start closes the start's loading window (nothing else would: no hand-over follows)
// and leaves the lobby open for another try.
TEST_F(AbyssScreens, ARefusedStartClosesItsLoadingWindowAndTheLobbyStays) {
    // Made before the screens open, so the lobby finds a party of two units and the empty-party
    // refusal of the test above does not stop the start.
    rig.worldInst->CreateWorldInstUserParty("Abyss", {"u-0001", "u-0002"}, false);
    AbyssMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Click(Below(*menu, menu->ChallengeButton)));
    AdvanceUnscaled(0.5f);
    auto* lobby = dynamic_cast<AbyssLobby*>(hub->TopMenu());
    ASSERT_NE(lobby, nullptr);
    UI::ButtonComponents::BaseButton::ResetBlock();
    ASSERT_TRUE(Click(Below(*lobby, lobby->EnterButton)));
    AdvanceUnscaled(0.2f);
    const auto* start = LastCall("infidgn/startBattleV2");
    ASSERT_NE(start, nullptr) << lobby->EnterRefusal();
    EXPECT_EQ(start->request.value("abyssNo", 0), 2);
    // The lobby was opened from the plan of the main screen, so it starts floor 8, the one after
    // the 7 cleared.
    EXPECT_EQ(start->request.value("level", 0), 8);
    EXPECT_TRUE(hub->IsLoadingWindowOpened(AbyssLobby::kStartLoading));
    while (rig.server.Open() > 1) rig.server.Reply();
    // The loop above leaves one call open, the newest, which is the start. Only that one gets the
    // error code; the earlier calls succeed.
    rig.server.Reply("{}", "INFIDGN_INVALID_LEVEL");
    rig.Frame();
    AdvanceUnscaled(0.5f);
    EXPECT_FALSE(hub->IsLoadingWindowOpened(AbyssLobby::kStartLoading));
    // Compared with the pointer taken before the start, so a lobby closed and opened anew would
    // not pass for the one that stayed.
    EXPECT_EQ(hub->TopMenu(), lobby);
}

}  // namespace
