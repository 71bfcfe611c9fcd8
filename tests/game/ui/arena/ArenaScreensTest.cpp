// The arena's screens on the hub over the fixture World: the tier popup's branches on its
// template (titles, effects, panels, the tier icon) closed by a tap, and the panel outside every
// arena loop (the tier of a player without a record, no points, the points to the next tier, the
// season break whose popup the opponent board's button opens), the lobby's unknown cards of
// an opponent's bench, and an opponent row's power once its units have their passive skills.
#include <gtest/gtest.h>

#include "contexts/WorldEntity.h"
#include "game/start/SocialUsers.h"
#include "game/base/text/ZRInteger.h"
#include "game/ui/arena/ArenaScreens.h"
#include "game/ui/arena/ArenaSupport.h"
#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/world/WorldInstService.h"
#include "platform/engine/UIControls.h"

namespace {

class ArenaScreens : public BattleScreenTest::ScreenFixture {
protected:
    void SetUp() override {
        texts.Add("PVP_TIER_UP_BODY", "Up to {0}");
        texts.Add("PVP_TIER_DOWN_BODY", "Down to {0}");
        texts.Add("PVP_TIER_NO1_BODY", "First");
        texts.Add("PVP_NEW_SEASON_BODY", "Season {0}");
        texts.Add("ARENA_TIER_SILVER", "Silver");
        texts.Add("ARENA_TIER_BRONZE", "Bronze");
        texts.Add("ARENA_TIER_LEGEND", "Legend");
        texts.Add("ARENA_TIER_BRONZE3", "Bronze III");
        texts.Add("RANK_TEXT", "Rank {0}");
        ScreenFixture::SetUp();
    }
    static bool Shown(Engine::SceneObject& root, const char* path) {
        Engine::SceneObject* o = root.Find(path);
        return o != nullptr && o->activeSelf();
    }
    static std::string TextAt(Engine::SceneObject& root, const char* path) { return root.Find(path)->GetComponent<Engine::Text>()->text; }
    // An opponent whose arena defence has two goblins on the field and `bench` on the bench,
    // from bench place `firstBench` on.
    void Opponent(const std::string& plGaUID, int bench, int firstBench = 6) {
        World::IWorldInstService& wi = *rig.worldInst;
        WorldEntity* social = World::GetSocialUserEntity(rig.w(), plGaUID);
        social->ReplaceWorldSocialPartySubID(plGaUID);
        wi.CreateWorldInstEnemyParty("Arena", plGaUID);
        const std::string partyID = wi.GetEnemyPartyID("Arena", plGaUID);
        std::vector<std::int32_t> places(9, -1);
        for (int i = 0; i < 2 + bench; ++i) {
            WorldEntity* unit = wi.CreateWorldInstEnemyUnit("GOBLIN_A", 3, partyID);
            ASSERT_NE(unit, nullptr);
            places[static_cast<std::size_t>(i < 2 ? i : firstBench + i - 2)] = unit->id().Value;
        }
        wi.UpdatePartyUnitEids(*wi.GetEnemyParty(partyID), places);
    }
    // The unknown cards shown anywhere under an object.
    static int ShownUnknownCards(const Engine::SceneObject& o) {
        int n = o.activeSelf() && o.name().find("UnknownUnitCard") != std::string::npos ? 1 : 0;
        if (!o.activeSelf()) return 0;
        for (const auto& child : o.children()) n += ShownUnknownCards(*child);
        return n;
    }
};

TEST_F(ArenaScreens, TheTierPopupShowsItsBranchAndATapClosesIt) {
    struct Case {
        const char* name;
        const char *oldTier, *newTier;
        int rank, point;
        const char* title;
        const char* body;
        bool up, down, rankPanel, pointPanel;
        const char* shown;  // the panel's text
    };
    const Case cases[] = {
        {"up", "AT_BRONZE", "AT_SILVER", 40, 1200, "Panel/Titles/TierUp", "Up to Silver", true, false, false, true, "1200"},
        {"down", "AT_SILVER", "AT_BRONZE", 40, 800, "Panel/Titles/TierDown", "Down to Bronze", false, true, false, true, "800"},
        {"legend first", "AT_SILVER", "legend", 1, 2100, "Panel/Titles/RankFirst", "First", true, false, true, false, "Rank 1"},
        {"legend third", "AT_SILVER", "legend", 3, 2100, "Panel/Titles/TierUp", "Up to Legend", true, false, true, false, "Rank 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject* o = hub->PushModal(UI::Arena::ArenaTierUpdatedAlarmPopup::kTemplate);
        ASSERT_NE(o, nullptr);
        auto* popup = o->GetComponent<UI::Arena::ArenaTierUpdatedAlarmPopup>();
        popup->Init(c.oldTier, c.newTier, c.rank, c.point);
        AdvanceUnscaled(0.4f);
        for (const char* t : {"Panel/Titles/TierUp", "Panel/Titles/TierDown", "Panel/Titles/RankFirst", "Panel/Titles/NewSeason"})
            EXPECT_EQ(Shown(*o, t), std::string(t) == c.title) << t;
        EXPECT_EQ(TextAt(*o, "Panel/Body"), c.body);
        EXPECT_EQ(Shown(*o, "Panel/Effects/Up"), c.up);
        EXPECT_EQ(Shown(*o, "Panel/Effects/Down"), c.down);
        EXPECT_EQ(Shown(*o, "Panel/RankPanel"), c.rankPanel);
        EXPECT_EQ(Shown(*o, "Panel/PointPanel"), c.pointPanel);
        EXPECT_EQ(TextAt(*o, c.rankPanel ? "Panel/RankPanel/RankText" : "Panel/PointPanel/PointText"), c.shown);
        auto* icon = popup->TierIconRef.ResolveComponent<UI::Arena::TierIcon>(*o);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->ShownTier(), c.newTier);
        EXPECT_FALSE(o->Find("Panel/TierIcon")->children().empty()) << "the tier's icon template is made";
        ASSERT_TRUE(Click(*o)) << "a tap anywhere on the popup";
        AdvanceUnscaled(0.4f);
        EXPECT_EQ(hub->TopModal(), nullptr);
    }
    // A new season: its title and the tier-up effects, neither panel.
    Engine::SceneObject* o = hub->PushModal(UI::Arena::ArenaTierUpdatedAlarmPopup::kTemplate);
    o->GetComponent<UI::Arena::ArenaTierUpdatedAlarmPopup>()->Init("bronze3");
    AdvanceUnscaled(0.4f);
    EXPECT_TRUE(Shown(*o, "Panel/Titles/NewSeason"));
    EXPECT_FALSE(Shown(*o, "Panel/Titles/TierUp"));
    EXPECT_EQ(TextAt(*o, "Panel/Body"), "Season Bronze III");
    EXPECT_TRUE(Shown(*o, "Panel/Effects/Up"));
    EXPECT_FALSE(Shown(*o, "Panel/RankPanel") || Shown(*o, "Panel/PointPanel"));
}

TEST_F(ArenaScreens, OutsideEveryLoopThePanelShowsTheEmptySeasonAndTheBoardButtonTheBreak) {
    Engine::SceneObject* o = hub->PushMenu(UI::Arena::Arena::kTemplate);
    ASSERT_NE(o, nullptr);
    AdvanceUnscaled(0.5f);
    auto* arena = o->GetComponent<UI::Arena::Arena>();
    EXPECT_EQ(arena->TierID(), "bronze3");
    EXPECT_EQ(arena->ShownPoint(), 0);
    EXPECT_TRUE(arena->IsSeasonBreak());
    EXPECT_EQ(TextAt(*o, "RankPoint"), "0");
    EXPECT_EQ(TextAt(*o, "Board/NextRankPoint"), "500") << "the fixture's next tier above bronze3 begins at 500";
    EXPECT_FALSE(o->Find("TierIconPanel")->children().empty());
    EXPECT_TRUE(Sent().empty()) << "no loop, no query";
    ASSERT_TRUE(Press(*o->Find("OpenOpponentBoardButton")));
    AdvanceUnscaled(0.4f);
    EXPECT_NE(dynamic_cast<UI::MsgPopup*>(hub->TopModal()), nullptr) << "the season-break popup";
    EXPECT_EQ(hub->TopMenu(), arena) << "no board opens in the break";
}

// An opponent's bench is shown as unknown cards; a later opponent with a smaller bench leaves
// no card of the one before in view.
TEST_F(ArenaScreens, TheLobbyShowsAnUnknownCardForEachBenchUnitOfTheOpponentShown) {
    Opponent("gu-three", 3);
    Opponent("gu-one", 1);
    Opponent("gu-gap", 1, 7);
    Engine::SceneObject* o = hub->PushMenu(UI::Arena::Arena::kLobby);
    ASSERT_NE(o, nullptr);
    auto* lobby = o->GetComponent<UI::Arena::ArenaLobby>();
    ASSERT_NE(lobby, nullptr);
    AdvanceUnscaled(0.4f);
    for (const auto& [uid, bench] : {std::pair<const char*, int>{"gu-three", 3}, {"gu-one", 1}, {"gu-three", 3}}) {
        SCOPED_TRACE(uid);
        lobby->OpponentPlGaUID = uid;
        lobby->UpdateOpponentUserBoard();
        AdvanceUnscaled(0.1f);
        EXPECT_EQ(lobby->OpponentCards(), 2u);
        EXPECT_EQ(lobby->UnknownCards(), static_cast<std::size_t>(bench));
        EXPECT_EQ(ShownUnknownCards(*o), bench);
        EXPECT_TRUE(lobby->OpponentSeparationLine.Resolve(*o)->activeSelf()) << "its place 6 holds a unit";
    }
    // A bench unit past an empty place 6: the card shows, the opponent's line does not.
    lobby->OpponentPlGaUID = "gu-gap";
    lobby->UpdateOpponentUserBoard();
    AdvanceUnscaled(0.1f);
    EXPECT_EQ(lobby->UnknownCards(), 1u);
    EXPECT_FALSE(lobby->OpponentSeparationLine.Resolve(*o)->activeSelf());
}

TEST_F(ArenaScreens, AnOpponentRowsPowerTakesInThePassiveSkillsItsUnitsGetAfterTheImport) {
    // Knights whose passive skill adds a tenth to their HP, the row set in the same step that made
    // them (as the list does in its reply), before the World gives them their passive skills.
    World::IWorldInstService& wi = *rig.worldInst;
    WorldEntity* social = World::GetSocialUserEntity(rig.w(), "gu-knights");
    social->ReplaceWorldSocialPartySubID("gu-knights");
    wi.CreateWorldInstEnemyParty("Arena", "gu-knights");
    const std::string partyID = wi.GetEnemyPartyID("Arena", "gu-knights");
    std::vector<WorldEntity*> knights;
    for (int i = 0; i < 3; ++i) {
        knights.push_back(wi.CreateWorldInstEnemyUnit("KNIGHT_R0", 1, partyID));
        ASSERT_NE(knights.back(), nullptr);
        wi.JoinEnemyParty(knights.back(), partyID);
    }
    Engine::SceneObject* row = UI::Arena::Support::Instantiate("Arena/ArenaOpponentRow", *hub->gameObject());
    ASSERT_NE(row, nullptr);
    auto* r = row->GetComponent<UI::Arena::ArenaOpponentRow>();
    r->SetPlGaUID("gu-knights");
    auto shown = [&] { return r->PartyPower.Resolve(*row)->GetComponent<Engine::Text>()->text; };
    const std::string before = shown();
    // The World's systems give each new unit its passive skills a frame later.
    for (WorldEntity* knight : knights) rig.helper->ResetAndCreatePsvEffForUnitByNewPassiveSkill(*knight);
    AdvanceUnscaled(0.1f);
    rig.helper->CalcAndReplaceAllUIStatsInParty(partyID, GameEnums::TeamType::Enemy);
    const std::string settled = Utilities::ZRInteger::FormattedStr(
        rig.helper->GetPartyPower(*wi.GetEnemyParty(partyID)), Utilities::ZRInteger::FormatType::PartyPower);
    EXPECT_NE(before, settled);
    EXPECT_EQ(shown(), settled);
}

}  // namespace
