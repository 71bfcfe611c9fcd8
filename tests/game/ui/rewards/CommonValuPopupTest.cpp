// The common reward popup over its fixture template, opened by the hub the interface assembly
// builds: the grid by the number of grants, the storage warning, the obtain animations on real
// time, the closing events and the VIP level-up chain, all driven through the event system.
#include "game/ui/rewards/CommonValuPopup.h"

#include <gtest/gtest.h>

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldEntity.h"
#include "game/base/types/Valu.h"
#include "game/ui/WorldHubRig.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/ui/lobby/ProgressMapManager.h"
#include "game/ui/rewards/RewardSlotGrid.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/ParamAnimator.h"

namespace {

using ZR::Res::AddValuResult;
using ZR::Types::Valu::ValuObj;

// The hub's reward hub, recording what the popup asks of it (its toasts and closes).
class RecordingRewardHub final : public UI::IRewardHub {
public:
    // The hub that every call is passed on to. BindPorts fills it in, and it must be set before
    // the first call, since no method checks for null.
    UI::IRewardHub* hub = nullptr;
    std::vector<std::string> toasts;
    int closed = 0;
    Engine::SceneObject* PushModal(const std::string& subPath) override { return hub->PushModal(subPath); }
    Engine::SceneObject* PushMenu(const std::string& subPath) override { return hub->PushMenu(subPath); }
    void CloseModal(Engine::SceneObject& modal) override {
        // Counts only the closes that come through this wrapper, not those the hub does by itself.
        ++closed;
        hub->CloseModal(modal);
    }
    void AddModalCloseListener(Engine::SceneObject& modal, std::function<void()> listener) override {
        hub->AddModalCloseListener(modal, std::move(listener));
    }
    void OpenToastMessage(const std::string& textID) override {
        // Recorded and then passed on, so a test can check both the request and the toast the hub
        // really shows.
        toasts.push_back(textID);
        hub->OpenToastMessage(textID);
    }
    void OpenToastForSlotFullMailSent(const std::vector<ZR::Res::AddValuResult>& results) override {
        hub->OpenToastForSlotFullMailSent(results);
    }
    void OpenMessagePopupOK(const std::string& title, const std::string& message) override { hub->OpenMessagePopupOK(title, message); }
    void OpenTextTooltipByUnit(const std::string& unitID, Engine::Vector2 at) override { hub->OpenTextTooltipByUnit(unitID, at); }
};

AddValuResult Grant(ZR::Types::Valu::ValuPtr valu) {
    AddValuResult r;
    r.valuObj = std::move(valu);
    return r;
}
// Separate grants with the amounts 100, 101 and so on, so n grants call for n slots.
std::vector<AddValuResult> Gold(int n) {
    std::vector<AddValuResult> out;
    for (int i = 0; i < n; ++i) out.push_back(Grant(ValuObj::CreateValuCRN(CrnType::gold, 100 + i)));
    return out;
}

// The popup opened by the hub's reward displays, which the assembly makes over the World of the
// fixture login; the popup's environment is the assembly's, its reward hub and sounds recorded.
class PopupScreen : public UITest::WorldHubScreen {
protected:
    RecordingRewardHub rewardHub;
    std::vector<std::string> sounds;

    void BindPorts() override {
        Override<UI::RewardPopupEnv>([this](UI::RewardPopupEnv& env) {
            // The original hub has to be saved before the pointer is replaced; the other way
            // round, the wrapper would forward to itself without end.
            rewardHub.hub = env.hub;
            env.hub = &rewardHub;
            // Sounds are noted by id instead of played.
            env.playSfx = [this](const std::string& id) { sounds.push_back(id); };
        });
    }
    UI::CommonValuPopup* Open(const std::vector<AddValuResult>& results, const std::string& tag = "") {
        // Goes through the hub as the game would. The cast gives null when no such popup opened,
        // so callers assert on it before use.
        return dynamic_cast<UI::CommonValuPopup*>(hub->OpenCommonValuPopupUI(results, "", tag));
    }
    // Presses back and then lets half a second of real time pass, so the hub has finished closing
    // before the next case opens its popup.
    void CloseTop() {
        PressBack();
        AdvanceUnscaled(0.5f);
    }
    // One flag per slot, in the grid's order: true where the slot is visible.
    static std::vector<bool> Shown(const UI::IValuSlotGrid& grid) {
        std::vector<bool> out;
        for (Engine::SceneObject* s : grid.Slots()) out.push_back(s->activeSelf());
        return out;
    }
    // The common-reward-popup events the Input context holds, oldest first.
    std::vector<int> PopupEvents() const {
        std::vector<int> out;
        // Entities without this component are passed over; the type is turned into its number for
        // plain comparisons.
        for (InputEntity* e : rig.contexts.input().GetEntities())
            if (e->hasZRInputUIEventCommonValuPopup()) out.push_back(static_cast<int>(e->zRInputUIEventCommonValuPopup().EventType));
        return out;
    }
};

// The same fixture under its own suite name.
class StorageOverflow : public PopupScreen {};

// The cases sit on both sides of each limit: up to 5 grants use the first grid, 6 to 10 the
// second, and from 11 on the scrolling one.
TEST_F(PopupScreen, TheNumberOfGrantsPicksTheGrid) {
    const struct {
        int count;
        int grid;
    } cases[] = {{1, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}, {40, 2}};
    for (const auto& c : cases) {
        UI::CommonValuPopup* popup = Open(Gold(c.count));
        ASSERT_NE(popup, nullptr) << c.count;
        Engine::SceneObject& root = *popup->gameObject();
        const char* panels[] = {"M1Panel", "M2Panel", "ScrollPanel"};
        // Exactly one of the three panels may be visible; the other two must be switched off and
        // not just left empty.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(root.Find(panels[i])->activeSelf(), i == c.grid) << c.count << " " << panels[i];
        UI::IValuSlotGrid* grid = popup->GetIconGrid();
        ASSERT_NE(grid, nullptr);
        // Every grant has its slot from the start, though all of them are still hidden.
        EXPECT_EQ(grid->Slots().size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(Shown(*grid), std::vector<bool>(c.count, false)) << "slots wait for the obtain routine";
        // The static choice must agree with the panel that was really shown.
        EXPECT_EQ(UI::CommonValuPopup::GridIndexFor(static_cast<std::size_t>(c.count)), c.grid);
        CloseTop();
        // A popup left open would lie under the next case's popup and spoil its checks.
        ASSERT_FALSE(hub->IsAnyModalUIOpen()) << c.count;
    }
}

// The warning is due when the amount held plus the grant passes the limit. Hero coins: 999994 + 5
// = 999999 still fits, 999995 + 5 = 1000000 does not. A relic adds one, so 98 held fits and 99
// does not. A gear grant of 2 fits on 997 and overflows on 998.
TEST_F(StorageOverflow, AStorageOverflowWarnsOnceAndShowsEveryGrant) {
    const struct {
        const char* what;
        // How many the World holds when the popup opens, not counting the grant.
        int owned;
        ZR::Types::Valu::ValuPtr grant;
        bool toast;
    } cases[] = {
        // The fixture game data: hero coins hold 999999, the small gold box has no limit, a
        // relic stacks 99 times, a gear 999 times.
        {"item at the limit", 999994, ValuObj::CreateValuITM("herocoin", 5), false},
        {"item over the limit", 999995, ValuObj::CreateValuITM("herocoin", 5), true},
        {"item without a limit", 1000, ValuObj::CreateValuITM("vb_gold_small", 5), false},
        {"item without a row", 1000, ValuObj::CreateValuITM("NOBODY", 5), false},
        {"relic held r - 1 times", 98, ValuObj::CreateValuRLC("RLC_1001"), false},
        {"relic held r times", 99, ValuObj::CreateValuRLC("RLC_1001"), true},
        {"gear at the limit", 997, ValuObj::CreateValuGER("GEAR_TNK_GA_SWORD_2", 2), false},
        {"gear over the limit", 998, ValuObj::CreateValuGER("GEAR_TNK_GA_SWORD_2", 2), true},
    };
    World::WorldFacade& f = rig.f();
    for (const auto& c : cases) {
        rewardHub.toasts.clear();
        // A grant carries only the part for its own kind, so just one of these three branches runs
        // for each case.
        if (c.grant->ITM) f.GetItemEntity(c.grant->ITM->itemID)->ReplaceWorldInvenItemCount(c.owned);
        // Relics are counted on the entity of their cold id, which is built from the grant's type
        // id.
        if (c.grant->RLC) f.GetColdRelicEntity(ZR::Types::ColdRelicID(c.grant->RLC->typeID).ToString())->ReplaceWorldDepotColdRelicCount(c.owned);
        if (c.grant->GER)
            f.GetColdGearEntity(ZR::Types::ColdGearID::FromGearID(c.grant->GER->gearID).ToString())->ReplaceWorldArmoryColdGearCount(c.owned);
        // Two gold grants go along, so the slot check below shows that an overflow takes no grant
        // out of the grid.
        std::vector<AddValuResult> results = Gold(2);
        results.push_back(Grant(c.grant));
        UI::CommonValuPopup* popup = Open(results);
        ASSERT_NE(popup, nullptr) << c.what;
        // Counts this one id, so other toasts would not disturb the result.
        EXPECT_EQ(std::count(rewardHub.toasts.begin(), rewardHub.toasts.end(), "TOASTMSG_ITEM_STACK_FULL"), c.toast ? 1 : 0) << c.what;
        if (c.toast) {
            EXPECT_EQ(hub->GetToastMessage()->shownText(), "TOASTMSG_ITEM_STACK_FULL") << c.what << ": the hub's toast";
        }
        EXPECT_TRUE(popup->StorageOverflowed() == c.toast) << c.what;
        EXPECT_EQ(popup->GetIconGrid()->Slots().size(), results.size()) << c.what;
        CloseTop();
        ASSERT_FALSE(hub->IsAnyModalUIOpen()) << c.what;
    }
    // Two grants that overflow warn once.
    f.GetItemEntity("herocoin")->ReplaceWorldInvenItemCount(0);
    rewardHub.toasts.clear();
    ASSERT_NE(Open({Grant(ValuObj::CreateValuITM("herocoin", 1000000)), Grant(ValuObj::CreateValuITM("herocoin", 2000000))}), nullptr);
    // Compares the whole list, so a second warning or any other toast fails.
    EXPECT_EQ(rewardHub.toasts, std::vector<std::string>{"TOASTMSG_ITEM_STACK_FULL"});
}

TEST_F(PopupScreen, IconsAppearOneByOneOnRealTimeAfterTheOpeningClip) {
    UI::CommonValuPopup* popup = Open(Gold(3));
    ASSERT_NE(popup, nullptr);
    const float gap = popup->OptainAnimationGap;  // authored: 0.1 s
    const float opening = popup->OpeningAnimationLength;  // authored: 0.3 s
    ASSERT_GT(gap, 0.0f);
    UI::IValuSlotGrid& grid = *popup->GetIconGrid();
    // Only the real-time clock is stepped: the game's time scale (0 while a menu is open) does
    // not hold the icons back.
    Frame(0.0f);
    EXPECT_TRUE(popup->IsPlayingOpeningAnimation);
    // Stops at 0.25 s of the 0.3 s clip.
    AdvanceUnscaled(opening - 0.05f, 0.05f);
    EXPECT_EQ(Shown(grid), (std::vector<bool>{false, false, false})) << "not before the opening clip ends";
    // Now at 0.31 s, just past the clip: the first icon comes at once, without a gap before it.
    Frame(0.06f);
    EXPECT_FALSE(popup->IsPlayingOpeningAnimation);
    EXPECT_EQ(Shown(grid), (std::vector<bool>{true, false, false}));
    auto* animator = grid.Slots()[0]->GetComponent<Engine::ParamAnimator>();
    ASSERT_NE(animator, nullptr);
    // Showing a slot also starts its obtain animation through this trigger.
    EXPECT_TRUE(animator->IsTriggerSet("Play"));
    // Half a gap, 0.05 s, is too short for the second icon; with the 0.06 s of the next frame the
    // wait reaches 0.11 s and passes the 0.1 s gap.
    Frame(gap * 0.5f);
    EXPECT_EQ(Shown(grid), (std::vector<bool>{true, false, false}));
    Frame(gap * 0.6f);
    EXPECT_EQ(Shown(grid), (std::vector<bool>{true, true, false}));
    // Slightly more than a gap, so rounding cannot leave the wait a hair short.
    Frame(gap * 1.01f);
    EXPECT_EQ(Shown(grid), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(popup->IsObtaining()) << "the routine ends after the wait that follows the last icon";
    Frame(gap * 1.01f);
    EXPECT_FALSE(popup->IsObtaining());
    // One sound for the whole popup, not one per icon.
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_COMMON_REWARD_POPUP"});
}

// A touch raises a closing event, and the tag decides which: HERO_LV_UP gives 2, any other tag
// here gives 1. The back key raises none, not even with HERO_LV_UP, and calls the nightmare
// handler instead.
TEST_F(PopupScreen, ClosingTellsTheInputContextHowItClosed) {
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
        // The context keeps its events, so those of the previous case have to go before this one
        // is counted.
        rig.contexts.input().DestroyAllEntities();
        rewardHub.closed = 0;
        int nightmare = 0;
        struct NightmareProbe final : Engine::Behaviour, UI::INightmareSkipFinishEventHandler {
            // Points at the counter of the current round, so a clone would count into the same
            // place.
            int* count = nullptr;
            void NightmareSkipFinish() override { ++*count; }
            std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NightmareProbe>(*this); }
        };
        Engine::SceneObject& listener = scene.Add(std::make_unique<Engine::SceneObject>("Nightmare"));
        listener.AddComponent<NightmareProbe>().count = &nightmare;
        // Handlers are called for objects registered here; the component alone would hear nothing.
        events.StartListening<UI::INightmareSkipFinishEventHandler>(listener);

        // Twelve grants, so the close is tried with the scrolling grid.
        UI::CommonValuPopup* popup = Open(Gold(12), c.tag);
        ASSERT_NE(popup, nullptr);
        // Taken while the popup lives, because the raw pointer may not be touched once the hub has
        // destroyed it.
        const std::weak_ptr<Engine::SceneObject> alive = popup->gameObject()->Weak();
        Frame(0.1f);  // the opening clip is still playing: a touch closes at once all the same
        EXPECT_EQ(PopupEvents(), std::vector<int>{0});
        if (c.backKey) PressBack();
        else EXPECT_TRUE(Click(*popup->gameObject()->Find("TouchArea")));
        Frame();  // the hub destroys what it closed at the end of the frame
        EXPECT_EQ(PopupEvents(), c.events) << c.tag << " " << c.backKey;
        EXPECT_TRUE(alive.expired()) << "closed and destroyed";
        EXPECT_EQ(rewardHub.closed, 1);
        EXPECT_EQ(nightmare, c.backKey ? 1 : 0);
        // Long enough for the rest of the clip and several icon gaps, so a routine that outlived
        // its popup would run into the destroyed object.
        AdvanceUnscaled(1.0f);  // nothing of the popup runs after it is gone
        // Registered for this round only: the counter it points at ends with the loop body, so the
        // listener must be taken off and destroyed before that.
        events.StopListening<UI::INightmareSkipFinishEventHandler>(listener);
        scene.Destroy(listener);
    }
}

TEST_F(PopupScreen, TheBackKeyShowsOneVipLevelUpPerLevelGained) {
    World::WorldFacade& f = rig.f();
    rig.w().ReplaceWorldHeroShopVipLevel(4);
    // The level already shown is 2 and the shop stands at 4, so two steps are owed: 2 to 3 and 3
    // to 4.
    f.AlreadyVIPLevel = 2;
    ASSERT_NE(Open(Gold(1)), nullptr);
    Frame();
    PressBack();
    Frame();
    std::vector<std::pair<int, int>> shown;
    // Each popup is read, closed and followed by a frame, after which the next step of the chain
    // is on top; the loop ends when no modal is left.
    while (UI::ModalUI* modal = hub->TopModal()) {
        Engine::SceneObject* top = modal->gameObject();
        auto* vip = top->GetComponent<UI::VipLevelUpPopup>();
        ASSERT_NE(vip, nullptr);
        shown.push_back({vip->Before, vip->After});
        EXPECT_EQ(top->Find("LevelAfter")->GetComponent<Engine::Text>()->text, std::to_string(vip->After));
        // A chain that never ended would hang the test, so it is cut off well above the two popups
        // expected.
        ASSERT_LT(shown.size(), 5u);
        rewardHub.CloseModal(*top);
        Frame();
    }
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{2, 3}, {3, 4}}));
    // Brought up to the shop's level, so the same steps are not owed again.
    EXPECT_EQ(f.AlreadyVIPLevel, 4);
}

TEST_F(PopupScreen, TitleDescriptionAndAmountRows) {
    ASSERT_NE(hub->GetRewardDisplays(), nullptr);
    // Asks the reward displays directly, because this call takes a title as its first argument.
    auto* popup = dynamic_cast<UI::CommonValuPopup*>(hub->GetRewardDisplays()->OpenCommonValuPopupUI("POPUP_RETURN_RESOURCE_TITLE", Gold(2), "", ""));
    ASSERT_NE(popup, nullptr);
    Engine::SceneObject& root = *popup->gameObject();
    EXPECT_EQ(root.Find("Title")->GetComponent<Engine::Text>()->text, "POPUP_RETURN_RESOURCE_TITLE") << "an id the service lacks shows as itself";
    // The description panel stays hidden until SetDesc gives it a text.
    EXPECT_FALSE(root.Find("DescPanel")->activeSelf());
    // The braces must come out unchanged: a description is shown as it is and not used as a
    // format.
    popup->SetDesc("{0} stays as given");
    EXPECT_TRUE(root.Find("DescPanel")->activeSelf());
    EXPECT_EQ(root.Find("DescPanel/Desc")->GetComponent<Engine::Text>()->text, "{0} stays as given");

    // Stands outside the scene and is owned by the test; it is declared before the element that
    // points to it, so it outlives it.
    Engine::SceneObject row("Amount");
    row.AddComponent<Engine::Text>();
    UI::UIRewardAmountElement element;
    element.m_kAmountText = &row;
    // The amount is shortened to whole thousands, 12345 to 12 with an italic K, and put in place
    // of {0}; the rest of the format, "/min", is kept.
    element.SetRewardAmountText("{0}/min", 12345);
    EXPECT_EQ(row.GetComponent<Engine::Text>()->text, "12<i>K</i>/min");
}

}  // namespace
