// The common reward popup over its fixture template: the grid by the number of grants, the
// storage warning, the obtain animations on real time, the closing events and the VIP
// level-up chain, all driven through the event system and the stand-in hub.
#include "game/ui/rewards/CommonValuPopup.h"

#include <gtest/gtest.h>

#include "contexts/WorldEntity.h"
#include "game/base/types/Valu.h"
#include "game/ui/lobby/ProgressMapManager.h"
#include "game/ui/rewards/HubRewardDisplays.h"
#include "game/ui/rewards/RewardSlotGrid.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/ParamAnimator.h"
#include "game/ui/rewards/RewardsFixture.h"

namespace {

using namespace RewardsTest;
using ZR::Res::AddValuResult;
using ZR::Types::Valu::ValuObj;

// Makes plain value cards: one child per card, named by what it shows.
class RecordingCards final : public UI::Rewards::IValuCardFactory {
public:
    Engine::SceneObject* CreateValuCard(const ValuObj& valu, Engine::SceneObject& container, bool newMark) override {
        return &Make(container, "valu:" + valu.ToString() + (newMark ? ":new" : ""));
    }
    Engine::SceneObject* CreateUnitCard(WorldEntity& unitE, WorldEntity*, Engine::SceneObject& container, const bool* newMark) override {
        return &Make(container, "unit:" + unitE.worldUnitGuid().Value + (newMark ? (*newMark ? ":new" : ":old") : ""));
    }
    Engine::SceneObject* CreateRelicCard(int relicEid, Engine::SceneObject& container) override {
        return &Make(container, "relic:" + std::to_string(relicEid));
    }

private:
    static Engine::SceneObject& Make(Engine::SceneObject& container, const std::string& name) {
        return container.AddChild(std::make_unique<Engine::SceneObject>(name));
    }
};

AddValuResult Grant(ZR::Types::Valu::ValuPtr valu) {
    AddValuResult r;
    r.valuObj = std::move(valu);
    return r;
}
std::vector<AddValuResult> Gold(int n) {
    std::vector<AddValuResult> out;
    for (int i = 0; i < n; ++i) out.push_back(Grant(ValuObj::CreateValuCRN(CrnType::gold, 100 + i)));
    return out;
}

struct PopupScreen : Screen {
    explicit PopupScreen(WorldAreaTest::Tables tables = {}) : Screen(std::move(tables)) {
        UI::RewardPopupEnv env;
        env.hub = &hub;
        env.bus = &bus;
        env.world = &world.f();
        env.input = &input_;
        env.playSfx = [this](const std::string& id) { sounds.push_back(id); };
        UI::RewardPopupEnv::Bind(env);
        onBack = [this] {
            if (Engine::SceneObject* top = hub.TopModal())
                if (auto* p = top->GetComponent<UI::CommonValuPopup>()) p->OnAndroidBackButton();
        };
    }
    ~PopupScreen() { UI::RewardPopupEnv::Bind({}); }
    UI::CommonValuPopup* Open(const std::vector<AddValuResult>& results, const std::string& tag = "") {
        return displays.OpenCommonValuPopupUI(results, "", tag);
    }
    static std::vector<bool> Shown(const UI::Rewards::IValuSlotGrid& grid) {
        std::vector<bool> out;
        for (Engine::SceneObject* s : grid.Slots()) out.push_back(s->activeSelf());
        return out;
    }
    RecordingCards cards;
    UI::HubRewardDisplays displays{hub, cards, world.f()};
    std::vector<std::string> sounds;
};

TEST(CommonValuPopup, TheNumberOfGrantsPicksTheGrid) {
    const struct {
        int count;
        int grid;
    } cases[] = {{1, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}, {40, 2}};
    for (const auto& c : cases) {
        PopupScreen s;
        UI::CommonValuPopup* popup = s.Open(Gold(c.count));
        ASSERT_NE(popup, nullptr) << c.count;
        Engine::SceneObject& root = *popup->gameObject();
        const char* panels[] = {"M1Panel", "M2Panel", "ScrollPanel"};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(root.Find(panels[i])->activeSelf(), i == c.grid) << c.count << " " << panels[i];
        UI::Rewards::IValuSlotGrid* grid = popup->GetIconGrid();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->Slots().size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(PopupScreen::Shown(*grid), std::vector<bool>(c.count, false)) << "slots wait for the obtain routine";
        EXPECT_EQ(UI::CommonValuPopup::GridIndexFor(static_cast<std::size_t>(c.count)), c.grid);
    }
}

TEST(CommonValuPopup, AStorageOverflowWarnsOnceAndShowsEveryGrant) {
    const WorldAreaTest::Tables tables{
        {"Item", R"([{"id":"POTION","category":"consume","maxCount":99},{"id":"FREE","category":"consume","maxCount":0}])"},
        {"Relic", R"([{"id":"R1","region":"ROYAL","nameID":"CROWN","grade":1,"part":"RA","setID":"S"}])"},
        {"Gear", R"([{"id":"G1"}])"},
        {"Constant", R"([{"key":"RELIC_MAX_STACK_COUNT","value":"3"},{"key":"GEAR_MAX_STACK_COUNT","value":"10"}])"}};
    const struct {
        const char* what;
        int owned;
        ZR::Types::Valu::ValuPtr grant;
        bool toast;
    } cases[] = {
        {"item at the limit", 94, ValuObj::CreateValuITM("POTION", 5), false},
        {"item over the limit", 95, ValuObj::CreateValuITM("POTION", 5), true},
        {"item without a limit", 1000, ValuObj::CreateValuITM("FREE", 5), false},
        {"item without a row", 1000, ValuObj::CreateValuITM("NOBODY", 5), false},
        {"relic held r - 1 times", 2, ValuObj::CreateValuRLC("R1"), false},
        {"relic held r times", 3, ValuObj::CreateValuRLC("R1"), true},
        {"gear at the limit", 8, ValuObj::CreateValuGER("G1", 2), false},
        {"gear over the limit", 9, ValuObj::CreateValuGER("G1", 2), true},
    };
    for (const auto& c : cases) {
        PopupScreen s(tables);
        World::WorldFacade& f = s.world.f();
        if (c.grant->ITM) f.PreAddItem(c.grant->ITM->itemID, c.owned);
        if (c.grant->RLC) f.GetColdRelicEntity(ZR::Types::ColdRelicID(c.grant->RLC->typeID).ToString())->ReplaceWorldDepotColdRelicCount(c.owned);
        if (c.grant->GER)
            f.GetColdGearEntity(ZR::Types::ColdGearID::FromGearID(c.grant->GER->gearID).ToString())->ReplaceWorldArmoryColdGearCount(c.owned);
        std::vector<AddValuResult> results = Gold(2);
        results.push_back(Grant(c.grant));
        UI::CommonValuPopup* popup = s.Open(results);
        ASSERT_NE(popup, nullptr) << c.what;
        EXPECT_EQ(std::count(s.hub.toasts.begin(), s.hub.toasts.end(), "TOASTMSG_ITEM_STACK_FULL"), c.toast ? 1 : 0) << c.what;
        EXPECT_TRUE(popup->StorageOverflowed() == c.toast) << c.what;
        EXPECT_EQ(popup->GetIconGrid()->Slots().size(), results.size()) << c.what;
    }
    // Two grants that overflow warn once.
    PopupScreen twice(tables);
    ASSERT_NE(twice.Open({Grant(ValuObj::CreateValuITM("POTION", 100)), Grant(ValuObj::CreateValuITM("POTION", 200))}), nullptr);
    EXPECT_EQ(twice.hub.toasts, std::vector<std::string>{"TOASTMSG_ITEM_STACK_FULL"});
}

TEST(CommonValuPopup, IconsAppearOneByOneOnRealTimeAfterTheOpeningClip) {
    PopupScreen s;
    UI::CommonValuPopup* popup = s.Open(Gold(3));
    ASSERT_NE(popup, nullptr);
    const float gap = popup->OptainAnimationGap;  // authored: 0.1 s
    const float opening = popup->OpeningAnimationLength;  // authored: 0.3 s
    ASSERT_GT(gap, 0.0f);
    UI::Rewards::IValuSlotGrid& grid = *popup->GetIconGrid();
    // Only the real-time clock is stepped: the game's time scale (0 while a menu is open) does
    // not hold the icons back.
    s.Frame(0.0f);
    EXPECT_TRUE(popup->IsPlayingOpeningAnimation);
    s.Frames(opening - 0.05f, 0.05f);
    EXPECT_EQ(PopupScreen::Shown(grid), (std::vector<bool>{false, false, false})) << "not before the opening clip ends";
    s.Frame(0.06f);
    EXPECT_FALSE(popup->IsPlayingOpeningAnimation);
    EXPECT_EQ(PopupScreen::Shown(grid), (std::vector<bool>{true, false, false}));
    auto* animator = grid.Slots()[0]->GetComponent<Engine::ParamAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsTriggerSet("Play"));
    s.Frame(gap * 0.5f);
    EXPECT_EQ(PopupScreen::Shown(grid), (std::vector<bool>{true, false, false}));
    s.Frame(gap * 0.6f);
    EXPECT_EQ(PopupScreen::Shown(grid), (std::vector<bool>{true, true, false}));
    s.Frame(gap * 1.01f);
    EXPECT_EQ(PopupScreen::Shown(grid), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(popup->IsObtaining()) << "the routine ends after the wait that follows the last icon";
    s.Frame(gap * 1.01f);
    EXPECT_FALSE(popup->IsObtaining());
    EXPECT_EQ(s.sounds, std::vector<std::string>{"UI_COMMON_REWARD_POPUP"});
}

TEST(CommonValuPopup, ClosingTellsTheInputContextHowItClosed) {
    const struct {
        const char* tag;
        bool backKey;
        std::vector<int> events;  // open 0, closed 1, closed after level-up 2
    } cases[] = {
        {"HERO_LV_UP", false, {0, 2}},
        {"MAIL", false, {0, 1}},
        {"", false, {0, 1}},
        {"HERO_LV_UP", true, {0}},
    };
    for (const auto& c : cases) {
        PopupScreen s;
        int nightmare = 0;
        struct NightmareProbe final : Engine::Behaviour, UI::INightmareSkipFinishEventHandler {
            int* count = nullptr;
            void NightmareSkipFinish() override { ++*count; }
            std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NightmareProbe>(*this); }
        };
        Engine::SceneObject& listener = s.canvas->AddChild(std::make_unique<Engine::SceneObject>("Nightmare"));
        listener.AddComponent<NightmareProbe>().count = &nightmare;
        s.bus.StartListening<UI::INightmareSkipFinishEventHandler>(listener);

        UI::CommonValuPopup* popup = s.Open(Gold(12), c.tag);
        ASSERT_NE(popup, nullptr);
        const std::weak_ptr<Engine::SceneObject> alive = popup->gameObject()->Weak();
        s.Frame(0.1f);  // the opening clip is still playing: a touch closes at once all the same
        EXPECT_EQ(s.PopupEvents(), std::vector<int>{0});
        if (c.backKey) s.BackKey();
        else s.Click(*popup->gameObject()->Find("TouchArea"));
        EXPECT_EQ(s.PopupEvents(), c.events) << c.tag << " " << c.backKey;
        EXPECT_TRUE(alive.expired()) << "closed and destroyed";
        EXPECT_EQ(s.hub.closedModals.size(), 1u);
        EXPECT_EQ(nightmare, c.backKey ? 1 : 0);
        s.Frames(1.0f);  // nothing of the popup runs after it is gone
    }
}

TEST(CommonValuPopup, TheBackKeyShowsOneVipLevelUpPerLevelGained) {
    PopupScreen s;
    World::WorldFacade& f = s.world.f();
    f.Context().CreateEntity()->AddWorldHeroShopVipLevel(4);
    f.AlreadyVIPLevel = 2;
    ASSERT_NE(s.Open(Gold(1)), nullptr);
    s.Frame();
    s.BackKey();
    std::vector<std::pair<int, int>> shown;
    while (Engine::SceneObject* top = s.hub.TopModal()) {
        auto* vip = top->GetComponent<UI::VipLevelUpPopup>();
        ASSERT_NE(vip, nullptr);
        shown.push_back({vip->Before, vip->After});
        EXPECT_EQ(top->Find("LevelAfter")->GetComponent<Engine::Text>()->text, std::to_string(vip->After));
        ASSERT_LT(shown.size(), 5u);
        s.hub.CloseModal(*top);
        s.Frame();
    }
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{2, 3}, {3, 4}}));
    EXPECT_EQ(f.AlreadyVIPLevel, 4);
}

TEST(CommonValuPopup, TitleDescriptionAndAmountRows) {
    PopupScreen s;
    UI::CommonValuPopup* popup = s.displays.OpenCommonValuPopupUI("POPUP_RETURN_RESOURCE_TITLE", Gold(2), "", "");
    ASSERT_NE(popup, nullptr);
    Engine::SceneObject& root = *popup->gameObject();
    EXPECT_EQ(root.Find("Title")->GetComponent<Engine::Text>()->text, "POPUP_RETURN_RESOURCE_TITLE") << "an id the service lacks shows as itself";
    EXPECT_FALSE(root.Find("DescPanel")->activeSelf());
    popup->SetDesc("{0} stays as given");
    EXPECT_TRUE(root.Find("DescPanel")->activeSelf());
    EXPECT_EQ(root.Find("DescPanel/Desc")->GetComponent<Engine::Text>()->text, "{0} stays as given");

    Engine::SceneObject row("Amount");
    row.AddComponent<Engine::Text>();
    UI::UIRewardAmountElement element;
    element.m_kAmountText = &row;
    element.SetRewardAmountText("{0}/min", 12345);
    EXPECT_EQ(row.GetComponent<Engine::Text>()->text, "12<i>K</i>/min");
}

}  // namespace
