// The own profile's popups over the hub and a scripted server, opened from the options menu: the
// portrait popup offers only the portraits of heroes obtained, in table order, changes the World's
// portrait before the server answers and takes it back on a refusal, and ignores the back key
// while it waits; the greeting popup sends any changed text (an empty one too), shows each
// refusal as the server's code asks and the menu's line follows a change; the level label shows
// two digits and follows the level.
#include "game/ui/UITestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/contexts/ContextRecords.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEventSystems.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/social/OptionMenu.h"
#include "game/ui/social/ProfilePopups.h"
#include "game/ui/social/SocialEnv.h"
#include "game/world/support/WorldRig.h"
#include "platform/engine/Controls.h"

namespace {

using WorldTest::Json;
using UI::ChangeAccountIconPopup;
using UI::ChangeGreetingPopup;

// The screens and the tests share one WorldRig: the popups change its context and send their
// commands to its scripted server. A reply is queued before the press and goes out at
// world.server.Deliver(), so a test can look at the state between request and answer. Requests
// stay in world.server.calls, where Last() reads the newest.
class ProfilePopups : public UITest::HubFixture {
protected:
    // P_A and P_C show the hero the player has, P_B one he never had.
    WorldTest::WorldRig world{{{"UserPortrait", R"([{"id": "P_A", "type": "UNIT", "unitID": "U_ROYAL_TNK"},
                                                    {"id": "P_B", "type": "UNIT", "unitID": "U_PORT_TNK"},
                                                    {"id": "P_C", "type": "UNIT", "unitID": "U_ROYAL_TNK"}])"}}};
    // Created in the rig's context by BindPorts. The tests read the portrait and greeting from it
    // to see what a popup changed or put back.
    WorldEntity* self = nullptr;
    // Run by hand: a test calls Execute() before it checks a screen that follows the World through
    // these systems.
    std::unique_ptr<WorldEventSystems> worldEvents;
    std::vector<std::string> toasts;
    // The id of the latest message popup; empty means none since the last clear().
    std::string message;

    // The level of 3 set here is the starting value that the level label test expects to read as
    // "Lv. 03".
    void ConfigureHub(UI::UIBattle::Env& e) override {
        world.context.ReplaceWorldHeroShopVipLevel(0);
        world.context.ReplaceWorldHeroGrowthUILevel(3);
        e.world = &world.facade;
        e.loop = &loop;
    }
    // The hub's screens go first, then the event systems built on world.context. The rig itself is
    // a member, so it outlives both and is destroyed with the fixture.
    void TearDown() override {
        HubFixture::TearDown();
        worldEvents.reset();
    }
    // Toasts and message popups are recorded here instead of shown, so after a refusal the
    // greeting popup is still the top modal and the loop over refusals can press its button again.
    void BindPorts() override {
        Override<UI::Social::SocialEnv>([&](UI::Social::SocialEnv& env) {
            env.world = &world.facade;
            env.toast = [this](const std::string& id) { toasts.push_back(id); };
            env.messagePopup = [this](const std::string&, const std::string& id, const std::string&) { message = id; };
        });
        // The pattern carries no padding, so the leading zero in "Lv. 03" has to come from the
        // code that fills in {0}.
        texts.Add("LEVEL", "Lv. {0}");
        texts.Add("FAMN_FAM_A", "Family A");
        // The World's own listener entity, which the screens listen on, and its event systems.
        world.context.isWorldListenerUI(true);
        worldEvents = std::make_unique<WorldEventSystems>(world.context);
        worldEvents->Initialize();
        // The player starts with P_B, whose hero is not obtained, and the greeting "Hello". Both
        // are the values that must still stand after a refusal.
        self = world.context.CreateEntity();
        self->isWorldUserSelf(true);
        self->AddWorldUserNickName("Ayla");
        self->AddWorldUserPortrait("P_B");
        self->AddWorldUserGreeting("Hello");
        // A get of 1 marks U_ROYAL_TNK as obtained. U_PORT_TNK is given no such values, so of P_A,
        // P_B and P_C the popup offers P_A and P_C.
        ZR::Res::Hero::Stats::Unit::Values got;
        got.get = 1;
        world.facade.GetHeroStatsUnitEntity("U_ROYAL_TNK")->ReplaceWorldHeroStatsUnitValues(std::make_shared<ContextRecord::HeroStatsUnitValues>(got));
    }

    UI::OptionMenu* OpenMenu() {
        Engine::SceneObject* menu = hub->PushModal(UI::OptionMenu::kTemplatePath);
        AdvanceUnscaled(0.5f);
        return menu != nullptr ? menu->GetComponent<UI::OptionMenu>() : nullptr;
    }
    // Opens the popup by pressing its entry in the options menu, so the menu lies beneath it and
    // is on top again once the popup closes. Returns null when the menu did not open, the click
    // did not land or the top modal is not a T.
    template <class T>
    T* OpenFromMenu(const char* path) {
        UI::OptionMenu* menu = OpenMenu();
        if (menu == nullptr || !Click(*menu->gameObject()->Find(path))) return nullptr;
        AdvanceUnscaled(0.5f);
        return dynamic_cast<T*>(hub->TopModal());
    }
    static std::string TextAt(Engine::SceneObject* object) {
        auto* t = object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
        return t != nullptr ? t->text : "<none>";
    }
    // Null unless the slot holds exactly one icon, so an old preview left beside the new one after
    // a pick fails the test too.
    static UI::Icons::AccountIcon* PreviewOf(ChangeAccountIconPopup& p) {
        Engine::SceneObject* slot = p.AccountIconSlot.Resolve(*p.gameObject());
        // The operand of decltype is not evaluated: with a null slot this only names the vector's
        // type and yields an empty one.
        auto icons = slot != nullptr ? slot->GetComponentsInChildren<UI::Icons::AccountIcon>(false) : decltype(slot->GetComponentsInChildren<UI::Icons::AccountIcon>(false)){};
        return icons.size() == 1 ? icons.front() : nullptr;
    }
    static UI::IconGrids::AccountIconGrid* GridOf(ChangeAccountIconPopup& p) {
        return p.AccountIconGrid.ResolveComponent<UI::IconGrids::AccountIconGrid>(*p.gameObject());
    }
    // The index counts the portraits offered, not the table's rows: 0 is P_A and 1 is P_C. A
    // failed ASSERT here leaves this helper, not the test that called it.
    void ClickGridEntry(ChangeAccountIconPopup& p, int index) {
        auto* slot = GridOf(p)->GetIconSlot(index);
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(Click(*slot->GetIconSlotTF()));
    }
};

TEST_F(ProfilePopups, ThePortraitPopupOffersObtainedHeroesAndShowsThePick) {
    auto* popup = OpenFromMenu<ChangeAccountIconPopup>(UI::OptionMenu::kAccountIconPath);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Choices(), (std::vector<std::string>{"P_A", "P_C"})) << "table order, only heroes obtained";
    EXPECT_EQ(GridOf(*popup)->PortraitIDs(), popup->Choices());
    // The current portrait's hero was never obtained: it is shown all the same, with its names.
    ASSERT_NE(PreviewOf(*popup), nullptr);
    EXPECT_EQ(PreviewOf(*popup)->PortraitID, "P_B");
    EXPECT_EQ(TextAt(popup->FamilyNameText.Resolve(*popup->gameObject())), "Family A");

    ClickGridEntry(*popup, 1);
    EXPECT_EQ(popup->PortraitID(), "P_C");
    EXPECT_EQ(PreviewOf(*popup)->PortraitID, "P_C");
    // The mark moves with the pick: the entry pressed has one and its neighbour has none.
    EXPECT_NE(GridOf(*popup)->GetIcon(1)->SelectedMark(), nullptr);
    EXPECT_EQ(GridOf(*popup)->GetIcon(0)->SelectedMark(), nullptr);

    // Picking the portrait in use back and selecting it closes without a call.
    popup->SetPortraitID("P_B");
    ASSERT_TRUE(Click(*popup->gameObject()->Find(ChangeAccountIconPopup::kSelectButtonPath)));
    AdvanceUnscaled(0.5f);
    EXPECT_TRUE(world.server.calls.empty());
    EXPECT_NE(dynamic_cast<UI::OptionMenu*>(hub->TopModal()), nullptr);
}

TEST_F(ProfilePopups, APortraitChangeShowsAtOnceAndARefusalTakesItBack) {
    auto* popup = OpenFromMenu<ChangeAccountIconPopup>(UI::OptionMenu::kAccountIconPath);
    ASSERT_NE(popup, nullptr);
    ClickGridEntry(*popup, 0);

    // Queued before the press, but held until Deliver(); the checks in between see the popup while
    // it waits.
    world.server.ReplyFec("player/setPortrait", "PORTRAIT_INVALID");
    ASSERT_TRUE(Click(*popup->gameObject()->Find(ChangeAccountIconPopup::kSelectButtonPath)));
    ASSERT_EQ(world.server.Last().cmd, "player/setPortrait");
    EXPECT_EQ(world.server.Last().request.value("portrait", ""), "P_A");
    EXPECT_EQ(self->worldUserPortrait().Value, "P_A") << "changed before the answer";
    EXPECT_TRUE(hub->IsLoadingWindowOpened(ChangeAccountIconPopup::kLoadingID));
    PressBack();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), popup) << "the back key waits for the answer";
    world.server.Deliver();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(self->worldUserPortrait().Value, "P_B") << "the refusal puts the old portrait back";
    EXPECT_FALSE(hub->IsAnyLoadingWindowOpened());
    EXPECT_EQ(hub->TopModal(), popup);

    // The reply carries no World changes, so the P_A found afterwards is the popup's own early
    // change, kept because the server agreed.
    world.server.Reply("player/setPortrait", {{"fec", "OK"}, {"wiChanges", Json::array()}, {"preWICs", Json::array()}});
    // No new pick is needed: the refusal put the World's portrait back to P_B but left P_A chosen
    // in the popup, so this press sends P_A again.
    ASSERT_TRUE(Click(*popup->gameObject()->Find(ChangeAccountIconPopup::kSelectButtonPath)));
    world.server.Deliver();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(self->worldUserPortrait().Value, "P_A");
    EXPECT_FALSE(hub->IsAnyLoadingWindowOpened());
    // The menu's icon is checked after this run, which passes the portrait change on to the
    // listening screens.
    worldEvents->Execute();
    auto* menu = dynamic_cast<UI::OptionMenu*>(hub->TopModal());
    ASSERT_NE(menu, nullptr) << "the popup closed";
    auto icons = menu->AccountIconSlot.Resolve(*menu->gameObject())->GetComponentsInChildren<UI::Icons::AccountIcon>(false);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons.front()->PortraitID, "P_A") << "the menu's icon follows the portrait";
}

TEST_F(ProfilePopups, TheGreetingPopupSendsAChangedTextAndShowsEachRefusal) {
    auto* popup = OpenFromMenu<ChangeGreetingPopup>(UI::OptionMenu::kGreetingPanelPath);
    ASSERT_NE(popup, nullptr);
    auto* input = popup->GreetingInputField.ResolveComponent<Engine::InputField>(*popup->gameObject());
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->text(), "Hello");
    Engine::SceneObject* change = popup->gameObject()->Find(ChangeGreetingPopup::kChangeButtonPath);

    struct Case {
        const char* fec;
        const char* toast;    // empty: none
        const char* message;  // empty: none
    };
    // Too long gives a toast, a bad word gives a message popup, and a code the popup does not know
    // shows neither. In each case the loading closes and the popup stays open.
    const Case refusals[] = {{"GREETING_TOO_LONG", "TOASTMSG_FAIL_GREETING_TOO_LONG", ""},
                             {"GREETING_BAD_WORD", "", "TOASTMSG_FAIL_GREETING_CAN_NOT_USE"},
                             {"SOMETHING_ELSE", "", ""}};
    // Set once for all three refusals: the World keeps "Hello", so the empty text still counts as
    // a change at each press.
    input->SetTextWithoutNotify("");  // an empty greeting is sent like any other
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.fec);
        toasts.clear();
        message.clear();
        world.server.ReplyFec("player/setGreeting", c.fec);
        ASSERT_TRUE(Click(*change));
        ASSERT_EQ(world.server.Last().cmd, "player/setGreeting");
        // The "?" default tells a request without a greeting field from one that carries an empty
        // greeting.
        EXPECT_EQ(world.server.Last().request.value("greeting", "?"), "");
        world.server.Deliver();
        AdvanceUnscaled(0.5f);
        EXPECT_EQ(toasts, std::string(c.toast).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
        EXPECT_EQ(message, c.message);
        EXPECT_FALSE(hub->IsAnyLoadingWindowOpened());
        EXPECT_EQ(self->worldUserGreeting().Value, "Hello");
        EXPECT_EQ(hub->TopModal(), popup);
    }

    input->SetTextWithoutNotify("<b>Hi</b> all");
    // With no World changes in the reply, the new greeting on the player must come from the text
    // that was sent.
    world.server.Reply("player/setGreeting", {{"fec", "OK"}, {"wiChanges", Json::array()}, {"preWICs", Json::array()}});
    ASSERT_TRUE(Click(*change));
    world.server.Deliver();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(self->worldUserGreeting().Value, "<b>Hi</b> all");
    auto* menu = dynamic_cast<UI::OptionMenu*>(hub->TopModal());
    ASSERT_NE(menu, nullptr) << "the popup closed";
    auto* line = menu->GreetingText.ResolveComponent<Engine::Text>(*menu->gameObject());
    EXPECT_EQ(line->text, "<b>Hi</b> all");
    EXPECT_FALSE(line->richText) << "another player's text is never read as markup";

    // The same text again closes without a call.
    const auto calls = world.server.calls.size();
    // The popup opens anew with the greeting just stored, and its button is pressed without an
    // edit. The calls made earlier in this test remain in the list, so the count is compared
    // instead of expecting an empty list.
    ASSERT_TRUE(Click(*menu->gameObject()->Find(UI::OptionMenu::kGreetingPanelPath)));
    AdvanceUnscaled(0.5f);
    ASSERT_TRUE(Click(*hub->TopModal()->gameObject()->Find(ChangeGreetingPopup::kChangeButtonPath)));
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(world.server.calls.size(), calls);
    EXPECT_EQ(hub->TopModal(), menu);
}

TEST_F(ProfilePopups, TheLevelLabelShowsTwoDigitsAndFollowsTheLevel) {
    UI::OptionMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Looked up once and read twice: the label is updated in place when the level goes from 3 to
    // 12, and a two-digit level gets no extra zero.
    Engine::SceneObject* label = menu->gameObject()->Find(std::string(UI::OptionMenu::kAccountIconPath) + "/UserIcon/LevelText");
    EXPECT_EQ(TextAt(label), "Lv. 03");
    world.context.ReplaceWorldHeroGrowthUILevel(12);
    worldEvents->Execute();
    EXPECT_EQ(TextAt(label), "Lv. 12");
}

}  // namespace
