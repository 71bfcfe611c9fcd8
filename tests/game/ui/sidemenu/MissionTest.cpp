// The missions menu: the order and gauge rules as tables, then the screens clicked through the
// event system over the fixture account: the lobby's side menu opens the menu, the daily list
// is in its order and a cleared quest's claim goes through the Input command, the point gauge
// moves and retargets, and the achievement tab orders its groups.
#include "game/ui/battle/BattleScreenRig.h"

#include <map>

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/InputMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/protocol/EventReplies.h"
#include "game/protocol/SharedReply.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/sidemenu/Inventory.h"
#include "game/ui/sidemenu/Mission.h"
#include "platform/engine/ParamAnimator.h"
#include "game/ui/sidemenu/MissionRules.h"
#include "game/ui/sidemenu/Navigators.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/ui/sidemenu/SideMenuMovement.h"
#include "game/ui/controls/ContentUnlock.h"
#include "game/ui/village/TrainStation.h"
#include "game/meta/AssetPackage.h"
#include "game/world/WorldEvents.h"
#include <nlohmann/json.hpp>
#include "game/world/WorldQuests.h"

namespace {

using namespace UI::SideMenu;
using GameEnums::AsmtState;

// ---- rules ----

TEST(MissionRules, RowsGoClearedStartedUnstartedClaimedLockedEachByKey) {
    const struct {
        const char* what;
        std::vector<OrderRow> rows;
        std::vector<std::size_t> quests, achievements;
    } cases[] = {
        {"every group, each by id (quests) or by sort order (achievements)",
         {{AsmtState::locked, false, "Q1", 1},
          {AsmtState::doing, false, "Q5", 2},
          {AsmtState::done, false, "Q4", 3},
          {AsmtState::finish, false, "Q2", 4},
          {AsmtState::doing, true, "Q3", 5},
          {AsmtState::done, false, "Q0", 0}},
         {5, 2, 4, 1, 3, 0},
         {5, 2, 4, 1, 3, 0}},
        {"ids and sort orders disagree: each list follows its own key",
         {{AsmtState::done, false, "B", 1}, {AsmtState::done, false, "A", 2}},
         {1, 0},
         {0, 1}},
        {"rows of no state stay on top in reverse list order",
         {{AsmtState::none, false, "A", 0}, {AsmtState::done, false, "B", 0}, {AsmtState::none, false, "C", 0}},
         {2, 0, 1},
         {2, 0, 1}},
        {"equal keys keep their list order", {{AsmtState::doing, false, "X", 1}, {AsmtState::doing, false, "X", 1}}, {0, 1}, {0, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuestRowOrder(c.rows), c.quests) << c.what;
        EXPECT_EQ(AchievementRowOrder(c.rows), c.achievements) << c.what;
    }
    // The newcomer list: ascending sort order, equal values in reverse creation order.
    EXPECT_EQ(NewcomerAchievementRowOrder({{AsmtState::done, false, "a", 4},
                                           {AsmtState::done, false, "b", 2},
                                           {AsmtState::done, false, "c", 3},
                                           {AsmtState::done, false, "d", 5},
                                           {AsmtState::done, false, "e", 2}}),
              (std::vector<std::size_t>{4, 1, 2, 0, 3}));
}

TEST(MissionRules, TheGaugeIsLinearBetweenChestsAndTheChestsFollowThePoints) {
    const std::vector<std::int32_t> five{20, 40, 60, 80, 100};
    const struct {
        std::vector<std::int32_t> points;
        float shown, gauge;
    } cases[] = {
        {five, 20, 0},      {five, 30, 0.125f}, {five, 70, 0.625f}, {five, 100, 1},
        {five, 10, -0.125f},  // below the first chest: negative
        {five, 130, 1},       // past the last chest: stays full
        {{50}, 49, 0},      {{50}, 50, 1},      // a single chest divides by nothing
        {{}, 10, 0},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ChestGauge(c.points, c.shown), c.gauge) << c.shown;
    EXPECT_EQ(ChestStateFor(40, 40, {}), RewardChestState::Obtainable);
    EXPECT_EQ(ChestStateFor(40, 39.9f, {}), RewardChestState::Locked);
    EXPECT_EQ(ChestStateFor(40, 0, {20, 40}), RewardChestState::Obtained);
    EXPECT_FLOAT_EQ(ChestX(0, 100, 5, 0), 0);
    EXPECT_FLOAT_EQ(ChestX(0, 100, 5, 4), 100);
    EXPECT_FLOAT_EQ(ChestX(10, 100, 1, 0), 10);
}

// ---- the screens ----

class MissionScreen : public BattleScreenTest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The open quests of the fixture's openings, and their states as the World tree computes
        // them from the mission counts.
        std::vector<std::shared_ptr<ZR::GameOpera::JsonObject::ContOpenInst>> list;
        std::unordered_map<std::string, std::shared_ptr<ZR::GameOpera::JsonObject::ContOpenInst>> dic;
        for (const char* id : {"q_daily_3", "q_daily_1", "q_weekly_1", "q_daily_2"}) {
            auto record = std::make_shared<ZR::GameOpera::JsonObject::ContOpen>();
            record->feature = "AsmtV2";
            record->instID = id;
            std::string cm = id;
            for (auto& ch : cm) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            record->cmTypeID = cm;
            record->cmPlayCnt = 1;
            auto inst = std::make_shared<ZR::GameOpera::JsonObject::ContOpenInst>(record, -1, std::string("AsmtV2@") + id, 0, 0, 4e9, 4e9);
            list.push_back(inst);
            dic[inst->openID] = inst;
        }
        rig.w().ReplaceWorldQuestInsts(0, list, dic);
        for (const auto& inst : list) {
            WorldEntity* e = World::GetCOInstEntity(*rig.facade, inst->openID);
            const World::CurrAsmtState s = World::CalcAsmtState(*rig.facade, *e);
            e->ReplaceWorldContOpenAsmtState(s.asmtState);
            e->ReplaceWorldContOpenAsmtCount(s.currCnt, s.maxCnt);
        }
        rig.Frame();
    }
    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<SideMenuEnv>([&](SideMenuEnv& env) {
            env.toast = [this](const std::string& id) { toasts.push_back(id); };
            env.openRewards = [this](const std::vector<ZR::Res::AddValuResult>& r) { rewards.push_back(r.size()); };
            env.playSfx = [this](const std::string& id) { sounds.push_back(id); };
            env.requireUnlockToast = [this](const std::string& id) { unlockToasts.push_back(id); };
        });
    }
    // Opens the missions menu from the lobby's side menu.
    Mission* Open() {
        Frame();
        Engine::SceneObject* side = UI::FindDeep(*hub->gameObject(), "SideMenu");
        Engine::SceneObject* pub = side != nullptr ? side->Find("NormalPanel/SideMenu/Slot/Pub") : nullptr;
        EXPECT_NE(pub, nullptr);
        if (pub == nullptr || !Click(*pub)) return nullptr;
        Frame();
        return hub->TopMenu() != nullptr ? hub->TopMenu()->gameObject()->GetComponent<Mission>() : nullptr;
    }
    std::vector<std::string> ListIDs(Engine::SceneObject& list) {
        std::vector<std::string> ids;
        for (const auto& child : list.children())
            if (auto* r = child->GetComponent<QuestRow>()) ids.push_back(r->id);
        return ids;
    }
    void SetPoints(const std::string& tab, int point) {
        auto qp = std::make_shared<ContextRecord::ContOpenQuestPoint>();
        qp->tab = tab;
        qp->openID = "AsmtQuestTabV2@tab_" + tab + "#1";
        qp->point = point;
        World::GetCOQuestPointEntity(*rig.facade, tab)->ReplaceWorldContOpenQuestPoint(qp);
        rig.Frame();
    }
    std::vector<std::string> toasts, sounds, unlockToasts;
    std::vector<std::size_t> rewards;
};

TEST_F(MissionScreen, TheSideMenusOtherButtonsAndTheIdleRewardsArrival) {
    Frame();
    Engine::SceneObject* side = UI::FindDeep(*hub->gameObject(), "SideMenu");
    ASSERT_NE(side, nullptr);
    Engine::SceneObject* menuObject = side->Find("NormalPanel/SideMenu");
    auto* menu = menuObject != nullptr ? menuObject->GetComponent<UIBattleScreenSideMenu>() : nullptr;
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsUnlocked());

    // The expand button only sounds.
    ASSERT_TRUE(Click(*menuObject->Find("Slot/ExpandButton")));
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_TOUCH"});
    EXPECT_EQ(hub->TopMenu(), nullptr);

    menu->OnClickLockedMissionButton();
    EXPECT_EQ(unlockToasts, std::vector<std::string>{"mission_open"});

    // The menu-type click opens first, then sounds; NONE sounds the empty id only.
    sounds.clear();
    menu->OnClickMenu(EBattleScreenSideMenuType::INVENTORY);
    Frame();
    ASSERT_NE(hub->TopMenu(), nullptr);
    EXPECT_NE(hub->TopMenu()->gameObject()->GetComponent<UIInventroy>(), nullptr);
    PressBack();
    Frame();
    menu->OnClickMenu(EBattleScreenSideMenuType::PUB);
    Frame();
    ASSERT_NE(hub->TopMenu(), nullptr);
    EXPECT_NE(hub->TopMenu()->gameObject()->GetComponent<Mission>(), nullptr);
    PressBack();
    Frame();
    menu->OnClickMenu(EBattleScreenSideMenuType::NONE);
    EXPECT_EQ(sounds, (std::vector<std::string>{"UI_BLACKSMITH_MERGE_POPUP", "UI_PUB", ""}));

    // A reward landing on the inventory button plays its "GetReward"; the other places do not.
    Engine::SceneObject& bag = *menuObject->Find("Slot/Inventory");
    using UI::TargetLoc;
    auto arrive = [&](TargetLoc at) {
        events.TriggerEvent<UI::ITakeIdleRewardUIEffectHandler>(
            [at](UI::ITakeIdleRewardUIEffectHandler& h) { h.TriggerIdleRewardEarnEffect(at); });
    };
    auto triggered = [&] {
        auto* animator = bag.GetComponent<Engine::ParamAnimator>();
        return animator != nullptr && animator->IsTriggerSet("GetReward");
    };
    arrive(TargetLoc::ValuGold);
    arrive(TargetLoc::HeroIcon);
    EXPECT_FALSE(triggered());
    arrive(TargetLoc::Inventory);
    EXPECT_TRUE(triggered());
}

// The newcomer button stays while the newcomer event's days last (today 7 of 7) and leaves the
// day after: hidden, last among its siblings and out of the menu, the bag button taking the place
// the first button had; a kind no longer in the menu changes nothing. The badge panel follows.
TEST_F(MissionScreen, TheNewcomerButtonLeavesAfterItsLastDayAndTheOthersCloseUp) {
    Frame();
    Engine::SceneObject* menuObject = UI::FindDeep(*hub->gameObject(), "SideMenu")->Find("NormalPanel/SideMenu");
    ASSERT_NE(menuObject, nullptr);
    auto* menu = menuObject->GetComponent<UIBattleScreenSideMenu>();
    ASSERT_NE(menu, nullptr);
    Engine::SceneObject& pub = *menuObject->Find("Slot/Pub");
    Engine::SceneObject& bag = *menuObject->Find("Slot/Inventory");
    const Engine::Vector2 pubAt = pub.GetComponent<Engine::RectTransform>()->anchoredPosition;
    const Engine::Vector2 bagAt = bag.GetComponent<Engine::RectTransform>()->anchoredPosition;
    ASSERT_NE(pubAt, bagAt);
    EXPECT_EQ(menu->SideMenus().size(), 2u);

    WorldEntity* newbie = World::GetDailyEventEntity(*rig.facade, "NEWBIE");
    newbie->ReplaceWorldEventMgrDailyEventToday(7);
    menu->UpdateSideMenuButton(EBattleScreenSideMenuType::PUB);
    EXPECT_TRUE(pub.activeSelf());
    EXPECT_EQ(menu->SideMenus().size(), 2u);

    newbie->ReplaceWorldEventMgrDailyEventToday(8);
    menu->UpdateSideMenuButton(EBattleScreenSideMenuType::PUB);
    EXPECT_FALSE(pub.activeSelf());
    EXPECT_EQ(pub.GetSiblingIndex(), pub.parent()->children().size() - 1);
    EXPECT_EQ(menu->SideMenus().count(EBattleScreenSideMenuType::PUB), 0u);
    EXPECT_EQ(bag.GetComponent<Engine::RectTransform>()->anchoredPosition, pubAt) << "the bag closes up the gap";
    pub.SetActive(true);
    menu->UpdateSideMenuButton(EBattleScreenSideMenuType::PUB);
    EXPECT_TRUE(pub.activeSelf()) << "a button out of the menu is left alone";

    // The badge panel (here the record button) shows and hides.
    Engine::SceneObject& badge = *menuObject->Find("Slot/Record");
    menu->m_kBadgePanelObject = Engine::ObjectRef{"Slot/Record", true};
    menu->SetActiveBadge(false);
    EXPECT_FALSE(badge.activeSelf());
    menu->SetActiveBadge(true);
    EXPECT_TRUE(badge.activeSelf());
}

// The slide read from a template under the side menu: it starts at its default state's width
// (the expanded one mirrors the button image), eases towards the other width once started,
// refuses a second start meanwhile, snaps at the end, mirrors the image back and reports once.
TEST_F(MissionScreen, TheSideMenusSlideEasesBetweenItsWidthsAndRefusesASecondStartMeanwhile) {
    Frame();
    Engine::SceneObject& panel = *UI::FindDeep(*hub->gameObject(), "SideMenu")->Find("NormalPanel");
    auto make = [&](int defaultState) -> Engine::SceneObject& {
        const auto json = nlohmann::json::parse(R"({"name": "Slide", "components": [
            {"type": "RectTransform", "sizeDelta": [100, 60]},
            {"type": "UI.MainBattle.UIBattleScreenSideMenuMovement", "m_kButtonImageTransform": "Expand/Image",
             "m_fButtonPadding": 5, "m_fLastButtonRightOffset": 10}],
            "children": [{"name": "Expand", "components": [{"type": "RectTransform"}],
                          "children": [{"name": "Image", "components": [{"type": "RectTransform"}]}]}]})");
        auto object = Meta::SceneObjectFromJson(json);
        object->GetComponent<UIBattleScreenSideMenuMovement>()->m_eSideMenuDefaultState =
            static_cast<EBattleScreenSideMenuState>(defaultState);
        return panel.AddChild(std::move(object));
    };
    Engine::SceneObject& slide = make(1);
    auto* movement = slide.GetComponent<UIBattleScreenSideMenuMovement>();
    ASSERT_NE(movement, nullptr);
    EXPECT_EQ(movement->m_fMoveSpeed, 16.0f) << "the default speed stays";
    auto& rect = *slide.GetComponent<Engine::RectTransform>();
    auto image = [&] { return slide.Find("Expand/Image")->GetComponent<Engine::RectTransform>()->localScale.x; };
    const float imageScale = image();
    int finished = 0;
    movement->Initialize([&] { ++finished; }, 3, 60, 40);
    const float x = slide.position().x;
    EXPECT_FLOAT_EQ(movement->FoldTarget(), x + 70);
    EXPECT_FLOAT_EQ(movement->ExpandTarget(), 10 + 40 + x + 70 * 3);
    EXPECT_FLOAT_EQ(rect.width(), movement->ExpandTarget());
    EXPECT_EQ(image(), -imageScale);

    ASSERT_TRUE(movement->PlayMovement());
    EXPECT_EQ(movement->SideMenuState(), EBattleScreenSideMenuState::FOLD);
    EXPECT_FALSE(movement->PlayMovement());
    EXPECT_EQ(movement->SideMenuState(), EBattleScreenSideMenuState::FOLD) << "a refused start flips nothing";
    Frame();
    Frame();
    EXPECT_LT(rect.width(), movement->ExpandTarget());
    EXPECT_GT(rect.width(), movement->FoldTarget());
    EXPECT_EQ(movement->MovementState(), EMenuMovementState::MOVING);
    EXPECT_EQ(finished, 0);
    AdvanceUnscaled(2);
    EXPECT_FLOAT_EQ(rect.width(), movement->FoldTarget());
    EXPECT_EQ(movement->MovementState(), EMenuMovementState::NONE);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(image(), imageScale);
    EXPECT_TRUE(movement->PlayMovement()) << "the way back";
    EXPECT_EQ(movement->SideMenuState(), EBattleScreenSideMenuState::EXPAND);

    // A folded default starts at the folded width with the image as drawn.
    Engine::SceneObject& folded = make(0);
    auto* second = folded.GetComponent<UIBattleScreenSideMenuMovement>();
    second->Initialize({}, 3, 60, 40);
    EXPECT_FLOAT_EQ(folded.GetComponent<Engine::RectTransform>()->width(), second->FoldTarget());
    EXPECT_EQ(folded.Find("Expand/Image")->GetComponent<Engine::RectTransform>()->localScale.x, imageScale);
}

TEST_F(MissionScreen, TheSideMenuOpensTheDailyListInOrderAndAClaimGoesThroughTheInputCommand) {
    Mission* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(sounds.front(), "UI_PUB");
    Engine::SceneObject& go = *menu->gameObject();
    EXPECT_TRUE(go.Find("DailyQuestRowManager")->activeSelf());
    EXPECT_FALSE(go.Find("AchievementRowManager")->activeSelf());
    // Cleared, then started (3 of 5), then unstarted; the weekly quest is on its own tab.
    Engine::SceneObject& list = *go.Find("DailyQuestRowManager/ListPanel");
    EXPECT_EQ(ListIDs(list), (std::vector<std::string>{"Q_DAILY_1", "Q_DAILY_2", "Q_DAILY_3"}));
    EXPECT_EQ(list.children()[1]->Find("StateCountText")->GetComponent<Engine::Text>()->text, "3/5");
    EXPECT_FALSE(list.children()[2]->Find("GetRewardButton")->activeSelf()) << "only a cleared quest is claimed";
    // Only the tab shown wears the selected look.
    auto marked = [&go] {
        std::vector<std::string> on;
        for (const char* b :
             {"DailyTabButton", "WeeklyTabButton", "AchievementTabButton", "GreatAchievementTabButton"}) {
            Engine::SceneObject* mark = go.Find(std::string("Tabs/") + b + "/ButtonPanel/Highlight");
            EXPECT_NE(mark, nullptr) << b;
            if (mark != nullptr && mark->activeSelf()) on.push_back(b);
        }
        return on;
    };
    EXPECT_EQ(marked(), std::vector<std::string>{"DailyTabButton"});
    ASSERT_TRUE(Press(*go.Find("Tabs/WeeklyTabButton")));
    EXPECT_EQ(ListIDs(*go.Find("WeeklyQuestRowManager/ListPanel")), (std::vector<std::string>{"Q_WEEKLY_1"}));
    EXPECT_EQ(marked(), std::vector<std::string>{"WeeklyTabButton"});
    ASSERT_TRUE(Press(*go.Find("Tabs/DailyTabButton")));

    // The claim: the loading window and the command with the open id.
    ASSERT_TRUE(Press(*list.children()[0]->Find("GetRewardButton")));
    EXPECT_TRUE(hub->IsLoadingWindowOpened(kFinishAsmtOpener));
    const auto commands = rig.contexts.input().GetGroup(InputMatcher::ZRInputQuestFinish()).GetEntities();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ((*commands.begin())->zRInputQuestFinish().openID, "AsmtV2@q_daily_1");

    // Its answer as the command gives it: the points reach the board, the rewards show; the
    // claimed quest goes below the unstarted one.
    auto reply = ZR::ShareReply(ZR::Res::AsmtFinishQuestV2{});
    reply->fec = "OK";
    reply->questPoint.tab = "daily";
    reply->questPoint.openID = "AsmtQuestTabV2@tab_daily#1";
    reply->questPoint.point = 10;
    reply->addValuResults.resize(1);
    rig.w().CreateEntity()->AddWorldProxyServerResp("asmt/finishQuestV2", reply);
    World::GetCOInstEntity(*rig.facade, "AsmtV2@q_daily_1")->ReplaceWorldContOpenAsmtState(AsmtState::finish);
    rig.Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened(kFinishAsmtOpener));
    EXPECT_EQ(rewards, (std::vector<std::size_t>{1}));
    EXPECT_EQ(ListIDs(list), (std::vector<std::string>{"Q_DAILY_2", "Q_DAILY_3", "Q_DAILY_1"}));
    EXPECT_FLOAT_EQ(go.Find("DailyQuestRowManager/QuestPointBoard")->GetComponent<QuestPointBoard>()->Point(), 10);

    // A refused claim toasts and rebuilds the lists.
    auto refused = ZR::ShareReply(ZR::Res::AsmtFinishQuestV2{});
    refused->fec = "CONTOPEN_INVALID";
    rig.w().CreateEntity()->AddWorldProxyServerResp("asmt/finishQuestV2", refused);
    rig.Frame();
    EXPECT_EQ(toasts, (std::vector<std::string>{"QUEST_CONTOPEN_UPDATED"}));

    // A reply of another record type under a claim's command is never read as its record.
    auto other = ZR::ShareReply(ZR::FuncResBase{});
    other->fec = "OK";
    rig.w().CreateEntity()->AddWorldProxyServerResp("asmt/takeQuestRewardV2", other);
    rig.Frame();
    EXPECT_EQ(rewards, (std::vector<std::size_t>{1})) << "no rewards from a record of another type";

    // Closed by the back key: its rows are cleaned up once.
    PressBack();
    Frame();
    EXPECT_EQ(hub->TopMenu(), nullptr);
}

TEST_F(MissionScreen, ThePointGaugeTweensToNewPointsRetargetsOnASecondRiseAndOpensChests) {
    Mission* menu = Open();
    ASSERT_NE(menu, nullptr);
    auto* board = menu->gameObject()->Find("DailyQuestRowManager/QuestPointBoard")->GetComponent<QuestPointBoard>();
    Engine::SceneObject* chest2 = menu->gameObject()->Find("DailyQuestRowManager/QuestPointBoard/ProgressBar/Chest2");
    ASSERT_NE(board, nullptr);
    EXPECT_FLOAT_EQ(board->Gauge(), -0.5f) << "no points: below the first chest (10 of 10, 20, 30)";
    sounds.clear();
    SetPoints("daily", 15);
    EXPECT_TRUE(board->TweenRunning());
    AdvanceUnscaled(0.5f);
    SetPoints("daily", 25);  // a second rise while it runs
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI_PUB_POINT_GAUGE"), 1);
    EXPECT_FALSE(chest2->Find("ObtainableMark")->activeSelf());
    AdvanceUnscaled(1.1f);
    EXPECT_FALSE(board->TweenRunning());
    EXPECT_FLOAT_EQ(board->LastPoint(), 25);
    EXPECT_FLOAT_EQ(board->Gauge(), 0.75f);
    EXPECT_TRUE(chest2->Find("ObtainableMark")->activeSelf());
    // A lower record (a new period) snaps the gauge down at once.
    SetPoints("daily", 0);
    EXPECT_FALSE(board->TweenRunning());
    EXPECT_FLOAT_EQ(board->LastPoint(), 0);
    EXPECT_FALSE(chest2->Find("ObtainableMark")->activeSelf());
}

TEST_F(MissionScreen, AChestAboveThePointsShowsItsRewardsAndAReachedOneIsClaimed) {
    Mission* menu = Open();
    ASSERT_NE(menu, nullptr);
    SetPoints("daily", 10);
    AdvanceUnscaled(1.1f);
    Engine::SceneObject* bar = menu->gameObject()->Find("DailyQuestRowManager/QuestPointBoard/ProgressBar");
    const std::size_t before = Sent().size();
    ASSERT_TRUE(Click(*bar->Find("Chest1")));
    ASSERT_EQ(Sent().size(), before + 1);
    EXPECT_EQ(Sent().back(), "asmt/takeQuestRewardV2");
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("point"), 10);
    EXPECT_TRUE(hub->IsLoadingWindowOpened(kFinishAsmtOpener));
    // A refusal closes the loading window and leaves the chest unclaimed.
    Answer("{\"addValuResults\":[]}", "QUEST_POINT_NOT_ENOUGH");
    rig.Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened(kFinishAsmtOpener));
    EXPECT_TRUE(World::GetCOQuestPointEntity(*rig.facade, "daily")->worldContOpenQuestPoint().Value->pointRcvds.empty());
    const auto chestLogs = [this] {
        return std::count_if(rig.logs.begin(), rig.logs.end(), [](const auto& r) { return r.name == "point_reward"; });
    };
    EXPECT_EQ(chestLogs(), 0) << "a refused claim writes no record";
    ASSERT_TRUE(Click(*bar->Find("Chest1")));
    Answer(R"({"addValuResults":[{"valuObj":{"category":"CRN","CRN":{"type":"gold","amount":500}}}]})");
    rig.Frame();
    EXPECT_EQ(World::GetCOQuestPointEntity(*rig.facade, "daily")->worldContOpenQuestPoint().Value->pointRcvds,
              (std::vector<std::int32_t>{10}));
    // The claim's record names the tab and what the chest gave.
    ASSERT_EQ(chestLogs(), 1);
    const auto log =
        std::find_if(rig.logs.begin(), rig.logs.end(), [](const auto& r) { return r.name == "point_reward"; });
    EXPECT_EQ(log->data["point_idx"], "daily");
    ASSERT_EQ(log->data["reward_data"].size(), 1u);
    EXPECT_EQ(log->data["reward_data"][0]["amt"], 500);
    EXPECT_TRUE(bar->Find("Chest1/ObtainedMark")->activeSelf());
    // Claimed, or above the points: the tooltip, nothing sent.
    const std::size_t after = Sent().size();
    ASSERT_TRUE(Click(*bar->Find("Chest2")));
    EXPECT_EQ(Sent().size(), after);
    EXPECT_TRUE(bar->Find("Chest1/ObtainedMark")->activeSelf());
}

TEST_F(MissionScreen, TheAchievementTabShowsClearedGroupsBeforeCompleteOnesAndClaimsAllThatHold) {
    Mission* menu = Open();
    ASSERT_NE(menu, nullptr);
    Engine::SceneObject& go = *menu->gameObject();
    ASSERT_TRUE(Press(*go.Find("Tabs/AchievementTabButton")));
    EXPECT_TRUE(go.Find("AchievementRowManager")->activeSelf());
    EXPECT_FALSE(go.Find("QuestRemainTimePanel")->activeSelf());
    // AG_STAGE's first step wants zone 1 (cleared), AG_ZONE is complete (its last step shown).
    std::vector<std::string> groups;
    for (const auto& child : go.Find("AchievementRowManager/ListPanel")->children())
        if (auto* r = child->GetComponent<AchievementRow>()) groups.push_back(r->groupID + ":" + std::to_string(static_cast<int>(r->CurrAsmtState)));
    EXPECT_EQ(groups, (std::vector<std::string>{"AG_STAGE:3", "AG_ZONE:4"}));
    Engine::SceneObject* stage = go.Find("AchievementRowManager/ListPanel")->children()[0].get();
    EXPECT_EQ(stage->Find("StateCountText")->GetComponent<Engine::Text>()->text, "1/1");
    EXPECT_TRUE(stage->Find("ReceiveButton")->activeSelf());
    // Claim-all asks for the cleared step; the step is raised only once the server took it.
    ASSERT_TRUE(Press(*go.Find("AchievementRowManager/ReceiveAllButton")));
    EXPECT_EQ(Sent().back(), "asmt/finishAchieves");
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("asmtIDs").dump(), "[\"AG_STAGE_1\"]");
    EXPECT_TRUE(hub->IsLoadingWindowOpened("asmt/finishAchieves"));
    WorldEntity* group = World::GetAchieveCompleteEntity(*rig.facade, "AG_STAGE");
    Answer("{}", "ASMT_NOT_DONE");
    rig.Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("asmt/finishAchieves"));
    EXPECT_EQ(group->worldAchieveLastRewardNo().Value, 0) << "a refused claim-all leaves the step";
    ASSERT_TRUE(Press(*go.Find("AchievementRowManager/ReceiveAllButton")));
    Answer("{\"addValuResults\":[]}");
    rig.Frame();
    EXPECT_EQ(group->worldAchieveLastRewardNo().Value, 1);
    // A group that turns locked leaves the list at its own state change (its row goes away
    // after the change's callbacks).
    World::GetAchieveCompleteEntity(*rig.facade, "AG_ZONE")->ReplaceWorldAchieveAsmtState(AsmtState::locked, 0, 0);
    rig.Frame();
    Frame();
    auto* manager = go.Find("AchievementRowManager")->GetComponent<AchievementRowManager>();
    ASSERT_EQ(manager->Rows().size(), 1u);
    EXPECT_EQ(manager->Rows()[0]->groupID, "AG_STAGE");
    EXPECT_EQ(go.Find("AchievementRowManager/ListPanel")->children().size(), 1u);
}

TEST_F(MissionScreen, AShortcutClosesEveryScreenAndGoesToTheLobbyAndAnUnknownCodeClosesNothing) {
    Mission* menu = Open();
    ASSERT_NE(menu, nullptr);
    UI::IMainTabBar* bar = hub->GetMainTabToggleBar();
    ASSERT_NE(bar, nullptr);
    // A second menu and a popup over the missions.
    ASSERT_NE(hub->PushMenu("Inven/Inventory"), nullptr);
    ASSERT_NE(hub->PushModal("Inven/InventoryUnavailablePopup"), nullptr);
    Frame();
    RaiseExecuteUINavigator("no#such#code");
    Frame();
    EXPECT_NE(hub->TopModal(), nullptr) << "an unknown code leaves the popup";
    EXPECT_NE(hub->TopMenu(), nullptr);
    // A known code closes the popup and both menus and selects the lobby's tab.
    RaiseExecuteUINavigator("field#area#clear");
    Frame();
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_EQ(hub->TopMenu(), nullptr);
    EXPECT_EQ(bar->GetSelectedIndex(), UI::MainTabIndex::MAIN);
    // Its handler hidden, a code does nothing; shown again, it goes.
    auto* handler = hub->gameObject()->GetComponentInChildren<ExecuteUINavigatorEventHandler>(true);
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(hub->PushMenu("Inven/Inventory"), nullptr);
    handler->gameObject()->SetActive(false);
    RaiseExecuteUINavigator("field#area#clear");
    Frame();
    EXPECT_NE(hub->TopMenu(), nullptr);
    handler->gameObject()->SetActive(true);
    RaiseExecuteUINavigator("field#area#clear");
    Frame();
    EXPECT_EQ(hub->TopMenu(), nullptr);
    // The achievement's shortcut: its next step is done in the field.
    menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Press(*menu->gameObject()->Find("Tabs/AchievementTabButton")));
    Engine::SceneObject* stage = nullptr;
    for (const auto& child : menu->gameObject()->Find("AchievementRowManager/ListPanel")->children())
        if (auto* r = child->GetComponent<AchievementRow>(); r != nullptr && r->groupID == "AG_STAGE") stage = child.get();
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(Press(*stage->Find("ShortCutButton")));
    Frame();
    EXPECT_EQ(hub->TopMenu(), nullptr);
    EXPECT_EQ(bar->GetSelectedIndex(), UI::MainTabIndex::MAIN);
}

TEST_F(MissionScreen, TheRecruitShortcutOpensATrainStationWhoseBackButtonLeavesIt) {
    RaiseExecuteUINavigator("grade#Epic#unitget");
    Frame();
    auto* station = dynamic_cast<UI::Village::TrainStation::TrainStation*>(hub->TopMenu());
    ASSERT_NE(station, nullptr);
    EXPECT_NE(station->Platform(), nullptr);
    Engine::SceneObject* back = station->m_kBackButton.Resolve(*station->gameObject());
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(Press(*back));
    Frame();
    EXPECT_EQ(hub->TopMenu(), nullptr);
}

TEST_F(MissionScreen, AnAchievementRowsLockerFollowsItsGroupsFirstUnlockID) {
    // AG_ZONE asks for an id that never opens; AG_STAGE asks for none.
    auto* zone = const_cast<GameData::JsonObject::AsmtAchieveGroup*>(
        rig.facade->GameData()->Get<GameData::JsonObject::AsmtAchieveGroup>(std::string_view("AG_ZONE")));
    ASSERT_NE(zone, nullptr);
    const std::vector<std::string> before = zone->reqUnlockIDs;
    zone->reqUnlockIDs = {"never_open"};
    Mission* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Press(*menu->gameObject()->Find("Tabs/AchievementTabButton")));
    std::map<std::string, Engine::SceneObject*> rows;
    for (const auto& child : menu->gameObject()->Find("AchievementRowManager/ListPanel")->children())
        if (auto* r = child->GetComponent<AchievementRow>()) rows[r->groupID] = child.get();
    ASSERT_TRUE(rows.contains("AG_ZONE") && rows.contains("AG_STAGE"));
    EXPECT_FALSE(rows["AG_STAGE"]->Find("ContentLocker")->activeSelf()) << "nothing locks the row";
    auto* locker = rows["AG_ZONE"]->Find("ContentLocker")->GetComponent<UI::ContentLocker>();
    ASSERT_NE(locker, nullptr);
    EXPECT_EQ(locker->UnlockID, "never_open");
    EXPECT_TRUE(rows["AG_ZONE"]->Find("ContentLocker/LockedPanel")->activeSelf());
    zone->reqUnlockIDs = before;
}

}  // namespace
