// The incident screens on the hub over the World of the fixture login and the fixture's daily
// gold opening (two plays, VIP level 2 with retry and sweep, no gold party, so an enter that is
// tried shows as its refusal): the menu opens the
// gold lobby with the room's boss and the plays; an empty party and a missing record refuse
// without a call; with the plays used up the enter button gives way to the refill button, whose
// popup prices the next entry and, once bought, enters at once; a record opens the auto finish,
// whose answer closes it and is logged as a won play.
#include <gtest/gtest.h>

#include "contexts/WorldEntity.h"
#include "game/ui/WorldHubRig.h"
#include "game/ui/dungeon/IncidentScreens.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldQuests.h"

namespace {

using namespace UI::Incident;

// Both counts and records live in the rig's World, so a test writes them there before it opens the
// lobby, then works the real screens through clicks and answers the calls itself. Nothing replies
// to a call until ReplyTo does.
class IncidentScreens : public UITest::WorldHubScreen {
protected:
    // Set in the constructor because googletest runs it before SetUp: the opening rows and the
    // clock are in place by the time the base fixture builds the hub. The clock must fall inside
    // the gold opening, or OpenID has no opening to read.
    IncidentScreens() {
        contOpenRows = UITest::ContOpenRowsOf({"/contopen/ContOpen.json"});
        rig.gameTime = 1766800000.0;
    }
    void BindPorts() override {
        // The screens over the rig's World, as the client binds them over its own.
        Override<UI::BattleScreens::ScreenEnv>([this](UI::BattleScreens::ScreenEnv& e) {
            e.contexts = &rig.contexts;
            e.world = rig.facade.get();
            e.unitHelper = rig.helper.get();
            e.isTestBuild = true;
        });
        BindIcons();
    }
    std::string OpenID() const { return OpeningOf(*rig.facade, "inci_dps_gold")->openID; }
    // Reaches the lobby the way a player does, through the menu's DPS button, with half a second
    // after each step for the screens to settle. Returns null when the menu does not open, the
    // click is not taken or another screen ends on top, so callers assert on the result before
    // using it.
    IncidentDungeonLobby* OpenLobby() {
        Engine::SceneObject* o = hub->PushMenu(std::string(IncidentDungeonMenu::kTemplate));
        AdvanceUnscaled(0.5f);
        auto* menu = o != nullptr ? o->GetComponent<IncidentDungeonMenu>() : nullptr;
        if (menu == nullptr || !Click(Below(*menu, menu->DpsDungeonButton))) return nullptr;
        AdvanceUnscaled(0.5f);
        return dynamic_cast<IncidentDungeonLobby*>(hub->TopMenu());
    }
    // Resolves the reference from the component's own object. An unbound one throws instead of
    // returning null, which googletest reports as a failure of that test, so the callers can use
    // the result without a check.
    Engine::SceneObject& Below(Engine::Component& c, const Engine::ObjectRef& ref) {
        Engine::SceneObject* o = ref.Resolve(*c.gameObject());
        if (o == nullptr) throw std::runtime_error("unbound reference");
        return *o;
    }
    // An object without a Text component reads as an empty string, while an unbound reference
    // still throws through Below.
    std::string TextOf(Engine::Component& c, const Engine::ObjectRef& ref) {
        auto* t = Below(c, ref).GetComponent<Engine::Text>();
        return t != nullptr ? t->text : std::string();
    }
    // Searches from the newest call backwards, so a command sent twice yields its latest request.
    // The pointer leads into the rig's log, not to a copy; null means the command was never sent.
    const WorldAreaTest::CallLog::Call* LastCall(const std::string& cmd) const {
        for (auto it = rig.server.calls.rbegin(); it != rig.server.calls.rend(); ++it)
            if (it->cmd == cmd) return &*it;
        return nullptr;
    }
    // The server answers in the order of sending, so older open calls of other commands first get
    // a default reply. Open() is tested before the index is used, which keeps it in range. If the
    // command is not waiting, the assertion leaves this helper but not the calling test.
    void ReplyTo(const std::string& cmd, const std::string& fields) {
        while (rig.server.Open() > 0 && rig.server.calls[rig.server.answered].cmd != cmd) rig.server.Reply();
        ASSERT_GT(rig.server.Open(), 0u) << cmd;
        rig.server.Reply(fields);
        Step();
        AdvanceUnscaled(0.5f);
    }
    std::string Toast() { return hub->GetToastMessage() != nullptr ? hub->GetToastMessage()->shownText() : std::string(); }
};

TEST_F(IncidentScreens, TheLobbyShowsTheRoomAndThePlaysAndRefusesWithoutACall) {
    IncidentDungeonLobby* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->KindShown()->partyType, GameEnums::PartyType::IncidentDps);
    EXPECT_EQ(lobby->ShownOpponents(), 1u) << "the room's first stage: its boss";
    // Nothing used and nothing bought: 2 daily plays + 0 bought - 0 used leaves 2, shown over the
    // 2 daily plays.
    EXPECT_EQ(CountsOf(*rig.facade, OpeningOf(*rig.facade, "inci_dps_gold")).TicketValue(), "2/2");
    EXPECT_EQ(TextOf(*lobby, lobby->OpponentPartyPowerText), "1500") << "the room's first level's power";
    EXPECT_TRUE(Below(*lobby, lobby->EnterButton).activeSelf());
    EXPECT_FALSE(Below(*lobby, lobby->RefillButton).activeSelf());
    auto* autoFinish = Below(*lobby, lobby->AutoFinishButton).GetComponent<UI::ButtonComponents::DarkableButton>();
    EXPECT_EQ(autoFinish->State(), UI::ButtonComponents::DarkableButton::ButtonState::Dark) << "no record yet";

    // Counted after the lobby has opened, so calls made on the way there do not matter; both
    // refusals below must leave the number unchanged.
    const std::size_t calls = rig.server.calls.size();
    // A dark button still takes the click: it answers with a toast instead of opening the popup.
    ASSERT_TRUE(Click(Below(*lobby, lobby->AutoFinishButton)));
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(Toast(), "POPUP_DUNGEON_SWEEP_NORECORD");
    // The click block is shared by the buttons, so it is lifted before a different button is
    // clicked shortly after the first.
    UI::ButtonComponents::BaseButton::ResetBlock();
    ASSERT_TRUE(Click(Below(*lobby, lobby->EnterButton)));
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(lobby->EnterRefusal(), "BATTLE_LOBBY_EMPTY_PARTY");
    EXPECT_EQ(rig.server.calls.size(), calls);
}

TEST_F(IncidentScreens, WithThePlaysUsedUpAnEntryIsBoughtAtItsPriceAndUsedAtOnce) {
    const std::string open = OpenID();
    // Two daily plays and one bought entry allow 3 plays, and 3 are used: none is left, yet
    // another entry can be bought. With fewer used, the enter button would stay and the refill
    // button would not show.
    World::GetCOInstEntity(*rig.facade, open)->ReplaceWorldContOpenPlayCount(3);
    World::SetRoomIncidentAddCount(*rig.facade, "ROOM_INCIDENT_GOLD", open, 1);
    IncidentDungeonLobby* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(Below(*lobby, lobby->EnterButton).activeSelf()) << "an entry can be bought instead";
    ASSERT_TRUE(Below(*lobby, lobby->RefillButton).activeSelf());

    ASSERT_TRUE(Click(Below(*lobby, lobby->RefillButton)));
    AdvanceUnscaled(0.5f);
    auto* popup = dynamic_cast<RefillTicketPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->ShownPrice().has_value());
    EXPECT_EQ(popup->ShownPrice()->CRN->type, "diamond");
    EXPECT_EQ(popup->ShownPrice()->CRN->amount, 100) << "the second entry's price";

    ASSERT_TRUE(Click(Below(*popup, popup->RefillButton)));
    AdvanceUnscaled(0.2f);
    const auto* sent = LastCall("tdIncident/addCountV2");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->request.value("openID", std::string()), open);
    // The reply's addCount is the new total, not an increment: the World goes from 1 to 2, not to
    // 3. That allows 2 + 2 = 4 plays against 3 used, so one play is free and the enter button
    // returns.
    ReplyTo("tdIncident/addCountV2", R"({"roomID":"ROOM_INCIDENT_GOLD","openID":")" + open + R"(","addCount":2})");
    EXPECT_EQ(dynamic_cast<RefillTicketPopup*>(hub->TopModal()), nullptr) << "the popup closes on the reply";
    EXPECT_EQ(World::GetRoomIncidentAddCount(*rig.facade, "ROOM_INCIDENT_GOLD", open), 2);
    EXPECT_TRUE(Below(*lobby, lobby->EnterButton).activeSelf());
    EXPECT_EQ(lobby->EnterRefusal(), "BATTLE_LOBBY_EMPTY_PARTY") << "the entry bought is used at once";
}

TEST_F(IncidentScreens, ARecordOpensTheAutoFinishWhichClosesOnItsAnswer) {
    // Any record above 0, together with a play left, turns the auto finish button from dark to
    // normal. The same 20000 comes back below as the logged result.
    World::GetRoomIncidentEntity(*rig.facade, "ROOM_INCIDENT_GOLD")->ReplaceWorldIncidentRecord(20000);
    IncidentDungeonLobby* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(lobby->ShownRewards().empty());
    ASSERT_TRUE(Click(Below(*lobby, lobby->AutoFinishButton)));
    AdvanceUnscaled(0.5f);
    auto* popup = dynamic_cast<AutoFinishIncidentDungeonPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownRewards().size(), lobby->ShownRewards().size());
    ASSERT_TRUE(Click(Below(*popup, popup->AutoFinishButton)));
    AdvanceUnscaled(0.2f);
    ASSERT_NE(LastCall("tdIncident/autoFinish"), nullptr);
    ReplyTo("tdIncident/autoFinish", R"({"openID":")" + OpenID() +
                                         R"(","roomID":"ROOM_INCIDENT_GOLD","countLeft":1,"addValuResults":[{"valuObj":{"category":"CRN","CRN":{"type":"gold","amount":3000}}}]})");
    EXPECT_EQ(dynamic_cast<AutoFinishIncidentDungeonPopup*>(hub->TopModal()), nullptr) << "the lobby closes the popup on its answer";
    EXPECT_EQ(hub->TopMenu(), lobby);

    // The sweep is logged as a start and a won finish, with the record read before the call.
    std::vector<const World::GameLogRecord::Record*> incident;
    // rfind with position 0 matches at the start of the name alone, which makes it a prefix test
    // and leaves out other log records.
    for (const auto& r : rig.logs)
        if (r.name.rfind("incident_", 0) == 0) incident.push_back(&r);
    ASSERT_EQ(incident.size(), 2u);
    EXPECT_EQ(incident[0]->name, "incident_start");
    EXPECT_EQ(incident[0]->data.value("sweep", 0), 1);
    EXPECT_EQ(incident[0]->data.value("dungeon_category", 0), 1);  // a "DPS_GOLD" room
    EXPECT_EQ(incident[1]->name, "incident_finish");
    const auto& finish = incident[1]->data;
    EXPECT_EQ(finish.value("win", 0), 1);
    EXPECT_EQ(finish.value("sweep", 0), 1);
    // The expected value is 0, so the fallback is -1: an absent field would otherwise pass
    // unnoticed.
    EXPECT_EQ(finish.value("pt", -1), 0);
    EXPECT_EQ(finish.value("result", 0), 20000);
    EXPECT_EQ(finish.value("cnt", 0), 1);
    EXPECT_EQ(finish.value("dungeon_category", 0), 1);
    ASSERT_EQ(finish.at("reward_data").size(), 1u);
    EXPECT_EQ(finish.at("reward_data")[0].value("amt", 0), 3000);
    // A sweep fights no battle, so there is no damage to list.
    EXPECT_TRUE(finish.at("damage_data").empty());
}

TEST_F(IncidentScreens, TheMenusTimerTakesItsColourWhateverColourTheLabelHad) {
    Engine::SceneObject* o = hub->PushMenu(std::string(IncidentDungeonMenu::kTemplate));
    auto* menu = o != nullptr ? o->GetComponent<IncidentDungeonMenu>() : nullptr;
    ASSERT_NE(menu, nullptr);
    auto* label = Below(*menu, menu->RemainTimeText).GetComponent<Engine::Text>();
    ASSERT_NE(label, nullptr);
    // Black shows that the colour is replaced and not multiplied in: a tint of black would stay
    // black.
    label->color = Engine::Color{0, 0, 0, 1};
    AdvanceUnscaled(0.5f);
    ASSERT_TRUE(menu->TimeTextWhite()) << "more than an hour left";
    EXPECT_EQ(label->color, (Engine::Color{219 / 255.0f, 217 / 255.0f, 211 / 255.0f, 1}));
}

}  // namespace
