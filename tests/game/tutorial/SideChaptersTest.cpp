// The chapters over the missions, the embassy's development and the incident's quick battle,
// played from their packed templates over the hub with the player's clicks through the event
// system: their readiness (the missions open over a calm lobby; a region grown to level 10 with
// the embassy shown and no development popup over it; the incident lobby with no modal and its
// quick battle button not darkened), the missions opened from the side menu with their quest
// points shown and the menu closed again, and the pages over the embassy and the incident lobby.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/chapters/ChapterPlayers.h"
#include "game/tutorial/support/ChapterPlayRig.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/dungeon/IncidentScreens.h"
#include "game/ui/village/buildings/Embassy.h"
#include "game/ui/village/buildings/EmbassyBoards.h"
#include "game/world/AreaFixture.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"

namespace {

using namespace ZR::Tutorial;
using namespace TutorialHubTest;
using nlohmann::json;
using UI::ButtonComponents::DarkableButton;
using UI::ButtonComponents::DarkableButtonComponents::ButtonState;

// The fixture's game data with the missions and the incident's quick battle open from the first
// zone, or without either (the VIP levels open the quick battle by a flag).
std::unique_ptr<GameData::JsonObject::GameDataSO> SideLessons(bool open) {
    return WorldAreaTest::FixtureHolderEdited([open](GameData::FileObj& file) {
        if (file.name != "StageUnlock" && file.name != "VipLevel") return;
        json doc = json::parse(file.jsonstr);
        if (file.name == "VipLevel") {
            for (json& row : doc["rows"]) row.erase("f_IncidentSweepOpen");
        } else if (open) {
            json row = doc["rows"].front();
            row["unlockIDs"] = {"mission_open", "incident_quick_battle"};
            doc["rows"].push_back(row);
        }
        file.jsonstr = doc.dump();
    });
}

class SideChapters : public ChapterPlayRig, public ::testing::WithParamInterface<bool> {
protected:
    SideChapters() : ChapterPlayRig(SideLessons(GetParam())) {}

    void SetUp() override {
        ChapterPlayRig::SetUp();
        if (HasFatalFailure()) return;
        Settle();
    }
    bool Ready(const char* id) {
        auto p = CreateChapterPlayer(id);
        EXPECT_NE(p, nullptr) << id;
        if (!p) return false;
        p->Init(Toolkit(), nullptr);
        EXPECT_TRUE(p->IsPlayable()) << id;
        return p->IsReady();
    }
    bool Next(const std::string& section) { return Click(*chapterRoot->Find(section + "/NextButton")); }
    void Grow(GameEnums::Region region, int level) {
        World::GetEmbassyRegionEntity(rig.f(), region)->ReplaceWorldEmbassyRegionGrowth(0, level);
    }
    // The incident lobby as the incident menu pushes it, its quick battle button in a state.
    UI::Incident::IncidentDungeonLobby* PushLobby(ButtonState state) {
        Engine::SceneObject* o = hub->PushMenu("Dungeon/DungeonSub");
        auto* lobby = o ? o->GetComponent<UI::Incident::IncidentDungeonLobby>() : nullptr;
        AdvanceUnscaled(0.5f);
        if (auto* b = lobby ? lobby->AutoFinishButton.ResolveComponent<DarkableButton>(*o) : nullptr)
            b->SetButtonState(state, true);
        return lobby;
    }
    void CloseAll() {
        hub->ForceCloseAllMenusAndModals();
        AdvanceUnscaled(0.5f);
    }
};

// The three rules by case, with the features open (or not: none of the three is then ready
// over anything).
TEST_P(SideChapters, ReadinessRules) {
    const bool open = GetParam();
    EXPECT_EQ(Ready("TUT_020"), open) << "the missions over a calm lobby";
    hub->OpenMsgPopup("", "Over the lobby", 1, nullptr, "UI_MESSAGE_POPUP");
    AdvanceUnscaled(0.25f);
    EXPECT_FALSE(Ready("TUT_020")) << "a popup covers the lobby";
    CloseAll();

    // The embassy: the fixture's regions are below level 10.
    Engine::SceneObject* embassy = hub->PushMenu(UI::Village::Embassy::Embassy::kTemplate);
    ASSERT_NE(embassy, nullptr);
    AdvanceUnscaled(0.5f);
    EXPECT_FALSE(Ready("TUT_031")) << "no region is developed";
    Grow(GameEnums::Region::UNDERDOG, 10);
    EXPECT_TRUE(Ready("TUT_031")) << "a later region at level 10";
    ASSERT_NE(hub->PushModal(UI::Village::Embassy::EmbassyDevelopedPopup::kTemplate), nullptr);
    AdvanceUnscaled(0.5f);
    EXPECT_FALSE(Ready("TUT_031")) << "the development popup over the embassy";
    CloseAll();
    EXPECT_FALSE(Ready("TUT_031")) << "the embassy closed";

    ASSERT_NE(PushLobby(ButtonState::Normal), nullptr);
    EXPECT_EQ(Ready("TUT_049"), open) << "the incident lobby with its quick battle button";
    CloseAll();
    ASSERT_NE(PushLobby(ButtonState::Dark), nullptr);
    EXPECT_FALSE(Ready("TUT_049")) << "the button darkened";
    CloseAll();
    ASSERT_NE(PushLobby(ButtonState::Normal), nullptr);
    hub->OpenMsgPopup("", "Over the lobby", 1, nullptr, "UI_MESSAGE_POPUP");
    AdvanceUnscaled(0.25f);
    EXPECT_FALSE(Ready("TUT_049")) << "a modal is open";
    CloseAll();
}

// The missions: the side menu's slot pointed at opens the missions, two pages (the second with
// the daily quest points lifted), and the back button pointed at closes them and ends the chapter.
TEST_P(SideChapters, TheMissionsChapterOpensAndClosesTheMissions) {
    if (!GetParam()) GTEST_SKIP() << "played with the missions open";
    Play("TUT_020");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Running("OpenMissions"));
    EXPECT_EQ(Lifted(), "Pub");
    ASSERT_TRUE(Click(TouchOf(*Board().children().front())));
    for (int i = 0; i < 10 && !Running("AboutMissions"); ++i) {
        AdvanceUnscaled(0.3f);
        while (rig.server.Open() > 0) rig.server.Reply();
    }
    ASSERT_TRUE(Running("AboutMissions")) << "the missions opened";
    EXPECT_EQ(Lifted(), "") << "the slot is back in the side menu";
    ASSERT_TRUE(Next("AboutMissions"));
    ASSERT_TRUE(WaitFor("AboutQuestPoints"));
    EXPECT_EQ(Lifted(), "QuestPointBoard");
    ASSERT_TRUE(Next("AboutQuestPoints"));
    ASSERT_TRUE(WaitFor("CloseMissions"));
    EXPECT_EQ(Lifted(), "BackButton");
    ASSERT_TRUE(Click(TouchOf(*Board().children().front())));
    AdvanceUnscaled(0.5f);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(aborted);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(uiMainRoot->Find("BattleSceneUI/MenuWinBase/Pub"), nullptr) << "the missions closed";
}

// The embassy's development and the incident's quick battle: their pages go on at Next and end
// the chapter, the quick battle button lifted beside its page, framed, and put back.
TEST_P(SideChapters, TheEmbassyAndIncidentChaptersShowTheirPages) {
    if (!GetParam()) GTEST_SKIP() << "played with the quick battle open";
    Grow(GameEnums::Region::ROYAL, 10);
    ASSERT_NE(hub->PushMenu(UI::Village::Embassy::Embassy::kTemplate), nullptr);
    AdvanceUnscaled(0.5f);
    Play("TUT_031");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Running("AboutDevelopment"));
    ASSERT_TRUE(Next("AboutDevelopment"));
    ASSERT_TRUE(WaitFor("AboutDevelopedBonus"));
    ASSERT_TRUE(Next("AboutDevelopedBonus"));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(aborted);
    CloseAll();

    auto* lobby = PushLobby(ButtonState::Normal);
    ASSERT_NE(lobby, nullptr);
    Engine::SceneObject* button = lobby->AutoFinishButton.Resolve(*lobby->gameObject());
    Engine::SceneObject* parent = button->parent();
    Play("TUT_049");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Running("AboutQuickBattle"));
    EXPECT_EQ(Lifted(), "AutoFinishButton");
    // The button's highlight frame stands on it while the page explains it.
    Engine::SceneObject* frame = Section("AboutQuickBattle/ButtonSelector/Highlight");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->activeInHierarchy());
    EXPECT_NEAR(CentreOf(*frame).x, CentreOf(*button).x, 1.0f);
    EXPECT_NEAR(CentreOf(*frame).y, CentreOf(*button).y, 1.0f);
    ASSERT_TRUE(Next("AboutQuickBattle"));
    EXPECT_EQ(button->parent(), parent) << "the button is back in the lobby";
    EXPECT_FALSE(frame->activeSelf()) << "the frame goes with the page";
    ASSERT_TRUE(WaitFor("AboutTickets"));
    EXPECT_EQ(Lifted(), "TicketStateText");
    ASSERT_TRUE(Next("AboutTickets"));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(aborted);
    EXPECT_TRUE(Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Features, SideChapters, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "open" : "shut"; });

}  // namespace
