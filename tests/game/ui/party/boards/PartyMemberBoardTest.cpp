// The party member board: icons by party position (World ids from 0), levels and banned marks
// that follow the World, the tooltip on a click, listeners released when it goes, and its two
// buttons.
#include "game/ui/TemplateTypes.h"
#include "game/ui/party/boards/PartyMemberBoard.h"

#include <gtest/gtest.h>

#include "contexts/WorldEventSystems.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/PartyTemplates.h"
#include "game/ui/tooltip/TooltipManager.h"
#include "game/ui/party/boards/BoardsFixture.h"

namespace {

using namespace BoardsTest;

// Four icons over one hand-made party: a test writes unit ids or a level to an entity, runs the
// World's event systems, and reads the board back as short strings. The party is set before Init,
// since Init binds the board to the World's party of the given type and fills the icons from it.
// Writes to an entity are heard by the board only when worldEvents executes; SetParty does both
// steps, while a test that changes a level directly must execute them itself.
class MemberBoardScreen : public BoardsHub {
protected:
    void SetUp() override {
        BoardsHub::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so this one has to
        // stop by itself before it uses a half-built hub.
        if (HasFatalFailure()) return;
        // The digit in each name is the unit's World id, so a test can write {5, -1, 0} and expect
        // M5, an empty place and K0. K0 and K1 share the family KNIGHT for the banned marks.
        Heroes({{"K0", {"ROYAL"}, "KNIGHT"}, {"K1", {"ROYAL"}, "KNIGHT"}, {"A2", {"PORT"}, "ARCHER"},
                {"N3", {"PORT"}, "NECRO"},   {"M4", {"BAZ"}, "MAGE"},     {"M5", {"BAZ"}, "MAGE"}},
               {{"ROYAL", {2}}});
        worldEvents = std::make_unique<WorldEventSystems>(World().context);
        party = World().Make();
        // Outside the ids 0 to 5 which the six heroes take.
        party->AddId(100);
        party->AddWorldPartyID("Default");
        // -1 is an empty place; the tests put their own ids here before they call Init.
        party->AddWorldPartyUnitEids({-1, -1});
        Engine::SceneObject& root = Box(*canvas, "PartyBoard", 0, 200);
        // The scene object owns the board, so this pointer dangles once a test destroys that
        // object.
        board = &root.AddComponent<UI::PartyMemberBoard>();
        for (int i = 0; i < 4; ++i) {
            Engine::SceneObject& icon = Box(root, "Icon" + std::to_string(i), -300.0f + 200.0f * static_cast<float>(i), 0);
            icon.AddComponent<UI::MemberUnitIcon>();
            for (const char* part : {"Level", "BannedMark"}) {
                auto& o = icon.AddChild(std::make_unique<Engine::SceneObject>(part));
                o.AddComponent<Engine::RectTransform>();
                if (std::string(part) == "Level") o.AddComponent<Engine::Text>();
            }
            // Starts hidden, so the click test can only pass when filling the icon has switched
            // the panel on.
            Box(icon, "TouchPanel", 0, 0).SetActive(false);
            // Icons are referred to by object name, and their order in this list is the party
            // position that Icon(i) answers for.
            board->MemberIcons.push_back({"Icon" + std::to_string(i), true});
        }
    }
    void SetParty(std::vector<std::int32_t> ids) {
        party->ReplaceWorldPartyUnitEids(std::move(ids));
        worldEvents->Execute();
    }
    // Per icon: "-" hidden, else unit id, level and a "!" when marked banned.
    std::vector<std::string> Icons() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < 4; ++i) {
            // The unchecked cast holds because SetUp puts a MemberUnitIcon on every icon of this
            // board.
            auto* icon = static_cast<UI::MemberUnitIcon*>(board->Icon(i));
            if (!icon->gameObject()->activeSelf()) {
                out.push_back("-");
                continue;
            }
            // For example "K0 11 !" for unit K0 at level 11 with its banned mark shown.
            out.push_back(icon->UnitID() + " " + icon->gameObject()->Find("Level")->GetComponent<Engine::Text>()->text +
                          (icon->gameObject()->Find("BannedMark")->activeSelf() ? " !" : ""));
        }
        return out;
    }
    // A board gives its listeners back when it is destroyed, and for that the party and unit
    // entities must still exist.
    void TearDown() override {
        // The screens, then the World's event systems, then the World.
        UITest::HubFixture::TearDown();
        // Built over the World's context, so it has to go while that World is still there.
        worldEvents.reset();
        worldHolder.reset();
    }
    WorldEntity* party = nullptr;
    UI::PartyMemberBoard* board = nullptr;
    std::unique_ptr<WorldEventSystems> worldEvents;
};

// Id 0 at the third place must show K0: only -1 means empty, and a test for "greater than 0" would
// lose this hero. The fourth icon has no member at all and is hidden like the empty second place.
TEST_F(MemberBoardScreen, IconsFollowThePartyPositionsAndHeroZeroIsAHero) {
    party->ReplaceWorldPartyUnitEids({5, -1, 0});
    board->Init(GameEnums::PartyType::Default);
    // Unit ids 0-5 carry follow levels 11-16.
    EXPECT_EQ(Icons(), (std::vector<std::string>{"M5 16", "-", "K0 11", "-"}));
    SetParty({-1, 2, 3, 4, 1});  // more members than icons: the extra one has no icon
    // The level is 11 plus the unit id, so unit 3 reads "N3 14". Unit 1 stands at the fifth place
    // and is dropped.
    EXPECT_EQ(Icons(), (std::vector<std::string>{"-", "A2 13", "N3 14", "M4 15"}));
}

// An icon that, like the pooled unit icons, goes back to its parent's centre at full size when
// it is cleaned up.
class CentringIcon final : public Engine::Behaviour, public UI::IMemberUnitIcon {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CentringIcon>(*this); }
    Engine::SceneObject& IconObject() override { return *gameObject(); }
    bool IsInitialized() const override { return !unitID_.empty(); }
    // Undoes the scale, the anchors and the position together, so a board that cleans up an icon
    // without restoring its template place shows up in the test below.
    void CleanUp() override {
        unitID_.clear();
        auto* rt = gameObject()->GetComponent<Engine::RectTransform>();
        rt->localScale = {1, 1};
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->anchoredPosition = {0, 0};
        gameObject()->SetLocalPosition({0, 0, 0});
    }
    void Init(const std::string& unitID, std::int32_t, bool) override { unitID_ = unitID; }
    const std::string& UnitID() const override { return unitID_; }
    // Clicks, touch panel and banned mark play no part in the placement check, so these calls are
    // accepted and ignored.
    void AddClickListener(std::function<void(Engine::Vector2)>) override {}
    void SetActiveTouchPanel(bool) override {}
    void SetActiveBannedMark(bool) override {}

private:
    std::string unitID_;
};

TEST_F(MemberBoardScreen, IconsKeepTheirTemplatePlacesWhenThePartyChanges) {
    Engine::SceneObject& root = Box(*canvas, "SmallIconBoard", 0, -200);
    auto& small = root.AddComponent<UI::PartyMemberBoard>();
    for (int i = 0; i < 3; ++i) {
        // The x positions are -120, -60 and 0, at y -12 and half size: each icon differs from the
        // centred, full-size state in at least two values.
        Engine::SceneObject& icon = Box(root, "Icon" + std::to_string(i), -120.0f + 60.0f * static_cast<float>(i), -12);
        icon.GetComponent<Engine::RectTransform>()->localScale = {0.5f, 0.5f};
        icon.AddComponent<CentringIcon>();
        small.MemberIcons.push_back({"Icon" + std::to_string(i), true});
    }
    party->ReplaceWorldPartyUnitEids({0, 1, 2});
    small.Init(GameEnums::PartyType::Default);
    SetParty({2, 1, 0});  // every icon is cleaned up and shown again
    // A further refresh with the party unchanged; the places must survive repeated clean-ups, not
    // just the first.
    small.UpdateMemberIcons();
    for (std::size_t i = 0; i < 3; ++i) {
        auto* rt = small.Icon(i)->IconObject().GetComponent<Engine::RectTransform>();
        EXPECT_EQ(small.Icon(i)->UnitID(), (std::vector<std::string>{"A2", "K1", "K0"})[i]);
        // Icon 2 belongs at x 0, which is also the centre, so for that icon only the y and the
        // scale tell a restored place from a lost one.
        EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -120.0f + 60.0f * static_cast<float>(i)) << "icon " << i;
        EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -12.0f) << "icon " << i;
        EXPECT_FLOAT_EQ(rt->localScale.x, 0.5f) << "icon " << i;
    }
}

TEST_F(MemberBoardScreen, LevelsAndBannedMarksFollowTheWorld) {
    party->ReplaceWorldPartyUnitEids({0, 1, 2, 3});
    board->Init(GameEnums::PartyType::Default);
    // Takes effect on the icons at once, without a run of the World's event systems.
    board->SetBannedFamily("KNIGHT");
    EXPECT_EQ(Icons(), (std::vector<std::string>{"K0 11 !", "K1 12 !", "A2 13", "N3 14"}));
    board->SetBannedFamily("");
    EXPECT_EQ(Icons(), (std::vector<std::string>{"K0 11", "K1 12", "A2 13", "N3 14"})) << "every hero has a family: none is marked";
    // The new level lands on the entity here; the icon's text changes when the event systems
    // execute on the next line.
    units[2]->ReplaceWorldUnitFollowLevel(40);
    worldEvents->Execute();
    EXPECT_EQ(Icons()[2], "A2 40");
    // A hero that left the party is no longer followed.
    SetParty({0, -1, -1, -1});
    // K1 held position 1 until the party shrank. Its level still changes in the World, but the
    // board must have dropped its listener, so neither an error nor a new text may follow.
    units[1]->ReplaceWorldUnitFollowLevel(50);
    EXPECT_NO_THROW(worldEvents->Execute());
    EXPECT_FALSE(units[1]->hasWorldUnitFollowLevelListener());
    EXPECT_EQ(Icons(), (std::vector<std::string>{"K0 11", "-", "-", "-"}));
}

TEST_F(MemberBoardScreen, AClickOpensOneTooltipAtThePointerAfterEveryRefresh) {
    party->ReplaceWorldPartyUnitEids({4, 2});
    board->Init(GameEnums::PartyType::Default);
    // The same ids again: the write still counts as a change and sends the icons through another
    // fill.
    SetParty({4, 2});  // a refresh re-initialises the icons
    board->UpdateMemberIcons();
    Engine::SceneObject& touch = *board->Icon(1)->IconObject().Find("TouchPanel");
    ASSERT_TRUE(touch.activeInHierarchy());
    const Engine::Vector2 at = CentreOf(touch);
    ASSERT_TRUE(ClickAt(at, touch));
    // The hub's text tooltip of the hero, its pivot at the pointer.
    UI::ITooltipManager* tooltips = hub->GetTooltipManager();
    ASSERT_NE(tooltips, nullptr);
    ASSERT_TRUE(tooltips->IsTooltipOpened());
    // The manager's reference cast throws if the hub uses another type, while the box's pointer
    // cast gives null, which the next line catches.
    auto* box = dynamic_cast<UI::Tooltip::UITextTooltip*>(dynamic_cast<UI::Tooltip::TooltipManager&>(*tooltips).OpenTooltip());
    ASSERT_NE(box, nullptr);
    // Position 1 holds unit 2, A2, so both texts must end in A2.
    EXPECT_EQ(box->Title(), "UHN_A2");
    EXPECT_EQ(box->Desc(), "UHD_A2");
    Engine::RectTransform* rt = box->TooltipTransform();
    ASSERT_NE(rt, nullptr);
    Engine::Vector2 c[4];
    rt->GetWorldCorners(c, screenSize);
    // Corners 0 and 2 are opposite, so this walks from one to the other by the pivot's share:
    // pivot 0 gives corner 0, pivot 1 gives corner 2. The result must lie within one unit of the
    // click.
    EXPECT_NEAR(c[0].x + (c[2].x - c[0].x) * rt->pivot.x, at.x, 1.0f);
    EXPECT_NEAR(c[0].y + (c[2].y - c[0].y) * rt->pivot.y, at.y, 1.0f);
}

TEST_F(MemberBoardScreen, GoingAwayReleasesEveryListener) {
    party->ReplaceWorldPartyUnitEids({0, 3});
    board->Init(GameEnums::PartyType::Default);
    EXPECT_TRUE(party->hasWorldPartyUnitEidsListener());
    EXPECT_TRUE(units[3]->hasWorldUnitFollowLevelListener());
    // From here on the board pointer must not be used, so the checks ask the entities instead.
    canvas->DestroyChild(*board->gameObject());
    EXPECT_FALSE(party->hasWorldPartyUnitEidsListener());
    EXPECT_FALSE(units[0]->hasWorldUnitFollowLevelListener());
    EXPECT_FALSE(units[3]->hasWorldUnitFollowLevelListener());
    // Executes the event systems once more: a listener left on the party would now be called for a
    // destroyed board.
    SetParty({1});  // no board hears it
}

TEST_F(MemberBoardScreen, APartyTheAccountLacksLeavesTheBoardUnbound) {
    // SetUp makes only the party "Default", so there is no Arena party to bind to; the board
    // reports -1 and its icons stay unfilled.
    board->Init(GameEnums::PartyType::Arena);
    EXPECT_EQ(board->PartyEid(), -1);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(board->Icon(i)->IsInitialized());
    canvas->DestroyChild(*board->gameObject());  // an unbound board goes quietly
}

TEST_F(MemberBoardScreen, ManagePartyOpensTheDefaultPartyAndTheDoneButtonSounds) {
    Engine::SceneObject& manage = Box(*canvas, "Manage", -200, -250, true);
    manage.AddComponent<UI::PartyTab::OpenManagePartyButton>();
    Engine::SceneObject& done = Box(*canvas, "Done", 200, -250, true);
    done.AddComponent<UI::EditPartyFinishedButton>();
    Frame();
    Click(done);
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_DECK_COMPLETE"});
    // Emptied so that the last check speaks for the manage button alone.
    sounds.clear();
    // The management screen opens over the board (and takes its touches from then on).
    Click(manage);
    ASSERT_NE(hub->TopMenu(), nullptr);
    auto* screen = hub->TopMenu()->gameObject()->GetComponent<UI::Party::ManageParty>();
    ASSERT_NE(screen, nullptr) << "the hub pushed party management";
    EXPECT_EQ(screen->managePartyID(), "Default_M") << "opened over the default party";
    EXPECT_TRUE(sounds.empty()) << "the manage button plays no click sound of its own";
}

}  // namespace
