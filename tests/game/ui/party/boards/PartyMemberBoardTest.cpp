// The party member board: icons by party position (World ids from 0), levels and banned marks
// that follow the World, the tooltip on a click, listeners released when it goes, and its two
// buttons.
#include "game/ui/TemplateTypes.h"
#include "game/ui/party/boards/PartyMemberBoard.h"

#include <gtest/gtest.h>

#include "contexts/WorldEventSystems.h"
#include "game/ui/party/PartyTemplates.h"
#include "game/ui/party/boards/BoardsFixture.h"

namespace {

using namespace BoardsTest;

struct MemberBoardScreen : BoardsScreen {
    MemberBoardScreen()
        : BoardsScreen({{"K0", {"ROYAL"}, "KNIGHT"}, {"K1", {"ROYAL"}, "KNIGHT"}, {"A2", {"PORT"}, "ARCHER"},
                        {"N3", {"PORT"}, "NECRO"},   {"M4", {"BAZ"}, "MAGE"},     {"M5", {"BAZ"}, "MAGE"}},
                       {{"ROYAL", {2}}}) {
        party = world.Make();
        party->AddId(100);
        party->AddWorldPartyID("Default");
        party->AddWorldPartyUnitEids({-1, -1});
        Engine::SceneObject& root = Box(*canvas, "PartyBoard", 0, 200);
        board = &root.AddComponent<UI::PartyMemberBoard>();
        for (int i = 0; i < 4; ++i) {
            Engine::SceneObject& icon = Box(root, "Icon" + std::to_string(i), -300.0f + 200.0f * static_cast<float>(i), 0);
            icon.AddComponent<UI::MemberUnitIcon>();
            for (const char* part : {"Level", "BannedMark"}) {
                auto& o = icon.AddChild(std::make_unique<Engine::SceneObject>(part));
                o.AddComponent<Engine::RectTransform>();
                if (std::string(part) == "Level") o.AddComponent<Engine::Text>();
            }
            Box(icon, "TouchPanel", 0, 0).SetActive(false);
            board->MemberIcons.push_back({"Icon" + std::to_string(i), true});
        }
    }
    void SetParty(std::vector<std::int32_t> ids) {
        party->ReplaceWorldPartyUnitEids(std::move(ids));
        events.Execute();
    }
    // Per icon: "-" hidden, else unit id, level and a "!" when marked banned.
    std::vector<std::string> Icons() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < 4; ++i) {
            auto* icon = static_cast<UI::MemberUnitIcon*>(board->Icon(i));
            if (!icon->gameObject()->activeSelf()) {
                out.push_back("-");
                continue;
            }
            out.push_back(icon->UnitID() + " " + icon->gameObject()->Find("Level")->GetComponent<Engine::Text>()->text +
                          (icon->gameObject()->Find("BannedMark")->activeSelf() ? " !" : ""));
        }
        return out;
    }
    WorldEntity* party = nullptr;
    UI::PartyMemberBoard* board = nullptr;
    WorldEventSystems events{world.context};
};

TEST(PartyMemberBoard, IconsFollowThePartyPositionsAndHeroZeroIsAHero) {
    MemberBoardScreen s;
    s.party->ReplaceWorldPartyUnitEids({5, -1, 0});
    s.board->Init(GameEnums::PartyType::Default);
    // Unit ids 0-5 carry follow levels 11-16.
    EXPECT_EQ(s.Icons(), (std::vector<std::string>{"M5 16", "-", "K0 11", "-"}));
    s.SetParty({-1, 2, 3, 4, 1});  // more members than icons: the extra one has no icon
    EXPECT_EQ(s.Icons(), (std::vector<std::string>{"-", "A2 13", "N3 14", "M4 15"}));
}

TEST(PartyMemberBoard, LevelsAndBannedMarksFollowTheWorld) {
    MemberBoardScreen s;
    s.party->ReplaceWorldPartyUnitEids({0, 1, 2, 3});
    s.board->Init(GameEnums::PartyType::Default);
    s.board->SetBannedFamily("KNIGHT");
    EXPECT_EQ(s.Icons(), (std::vector<std::string>{"K0 11 !", "K1 12 !", "A2 13", "N3 14"}));
    s.board->SetBannedFamily("");
    EXPECT_EQ(s.Icons(), (std::vector<std::string>{"K0 11", "K1 12", "A2 13", "N3 14"})) << "every hero has a family: none is marked";
    s.units[2]->ReplaceWorldUnitFollowLevel(40);
    s.events.Execute();
    EXPECT_EQ(s.Icons()[2], "A2 40");
    // A hero that left the party is no longer followed.
    s.SetParty({0, -1, -1, -1});
    s.units[1]->ReplaceWorldUnitFollowLevel(50);
    EXPECT_NO_THROW(s.events.Execute());
    EXPECT_FALSE(s.units[1]->hasWorldUnitFollowLevelListener());
    EXPECT_EQ(s.Icons(), (std::vector<std::string>{"K0 11", "-", "-", "-"}));
}

TEST(PartyMemberBoard, AClickOpensOneTooltipAtThePointerAfterEveryRefresh) {
    MemberBoardScreen s;
    s.party->ReplaceWorldPartyUnitEids({4, 2});
    s.board->Init(GameEnums::PartyType::Default);
    s.SetParty({4, 2});  // a refresh re-initialises the icons
    s.board->UpdateMemberIcons();
    Engine::SceneObject& touch = *s.board->Icon(1)->IconObject().Find("TouchPanel");
    ASSERT_TRUE(touch.activeInHierarchy());
    const Engine::Vector2 at = Screen::CentreOf(touch);
    s.ClickAt(at);
    ASSERT_EQ(s.hub.tooltips.size(), 1u);
    EXPECT_EQ(s.hub.tooltips[0].first, "A2");
    EXPECT_EQ(s.hub.tooltips[0].second, at);
}

TEST(PartyMemberBoard, GoingAwayReleasesEveryListener) {
    MemberBoardScreen s;
    s.party->ReplaceWorldPartyUnitEids({0, 3});
    s.board->Init(GameEnums::PartyType::Default);
    EXPECT_TRUE(s.party->hasWorldPartyUnitEidsListener());
    EXPECT_TRUE(s.units[3]->hasWorldUnitFollowLevelListener());
    s.canvas->DestroyChild(*s.board->gameObject());
    EXPECT_FALSE(s.party->hasWorldPartyUnitEidsListener());
    EXPECT_FALSE(s.units[0]->hasWorldUnitFollowLevelListener());
    EXPECT_FALSE(s.units[3]->hasWorldUnitFollowLevelListener());
    s.SetParty({1});  // no board hears it
}

TEST(PartyMemberBoard, APartyTheAccountLacksLeavesTheBoardUnbound) {
    MemberBoardScreen s;
    s.board->Init(GameEnums::PartyType::Arena);
    EXPECT_EQ(s.board->PartyEid(), -1);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(s.board->Icon(i)->IsInitialized());
    s.canvas->DestroyChild(*s.board->gameObject());  // an unbound board goes quietly
}

TEST(PartyButtons, ManagePartyOpensTheDefaultPartyAndTheDoneButtonSounds) {
    UI::RegisterTemplateTypes();
    MemberBoardScreen s;
    std::vector<std::string> opened;
    UI::PartyTab::OpenManagePartyButton::SetOpener([&](Engine::SceneObject&, const std::string& partyID) { opened.push_back(partyID); });
    Engine::SceneObject& manage = Box(*s.canvas, "Manage", -200, -250, true);
    manage.AddComponent<UI::PartyTab::OpenManagePartyButton>();
    Engine::SceneObject& done = Box(*s.canvas, "Done", 200, -250, true);
    done.AddComponent<UI::EditPartyFinishedButton>();
    s.Frame();
    s.Click(done);
    EXPECT_EQ(s.sounds, std::vector<std::string>{"UI_DECK_COMPLETE"});
    s.sounds.clear();
    // The management screen opens over the board (and takes its touches from then on).
    s.Click(manage);
    EXPECT_EQ(s.hub.pushed, std::vector<std::string>{"Party/ManageParty"});
    EXPECT_EQ(opened, std::vector<std::string>{"Default"});
    EXPECT_TRUE(s.sounds.empty()) << "the manage button plays no click sound of its own";
    UI::PartyTab::OpenManagePartyButton::SetOpener(nullptr);
}

}  // namespace
