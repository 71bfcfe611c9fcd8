// The message popup's buttons, the toast line, the system popup layer and the hub's templates.
#include <gtest/gtest.h>

#include <algorithm>

#include "contexts/StartContext.h"
#include "contexts/StartEventSystems.h"
#include "game/base/Log.h"
#include "game/contexts/Feature.h"
#include "game/meta/ComponentRegistry.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/framework/HubTestScreens.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/SystemPopup.h"

namespace {

using UI::MsgPopup;
using Flag = MsgPopup::ButtonFlag;

// Checks what the player sees, hears and can click in popups and toasts, by running the real
// templates from the fixture packages through the hub. Open and Shown serve the tests of the hub's
// own message popup, which lives on the modal stack. The system popup layer is built separately
// under a GlobalUI object and keeps its own waiting list, so the hub's modal calls do not see it.
// The tests share one hub, clock and sound record, so they close popups, run a frame and clear the
// sounds between steps where earlier state would blur the next check.
class Popups : public UITest::HubFixture {
protected:
    // The system popup layer and some binding contracts take their templates from outside the "ui"
    // package.
    std::vector<std::string> ExtraPackages() const override { return {"scene_ui"}; }

    // The title and message ids have no text registered in most tests, so the popup shows the ids
    // themselves. The wait runs on unscaled time. A popup that did not open gives null, which
    // callers must check before use.
    MsgPopup* Open(std::int32_t flags, std::function<void()> listener = nullptr) {
        Engine::SceneObject* go = hub->OpenMsgPopup("TITLE", "MESSAGE", flags, std::move(listener), "UI_MESSAGE_POPUP");
        EXPECT_NE(go, nullptr);
        AdvanceUnscaled(0.35f);  // past the opening animation
        return go ? go->GetComponent<MsgPopup>() : nullptr;
    }
    // The result follows the fixed order OK, Cancel, Yes, No, Purchase, not the order of the
    // flags. An expected list has to keep it: Purchase | Cancel is listed as Cancel, then
    // Purchase.
    std::vector<std::string> Shown(const MsgPopup& p) const {
        std::vector<std::string> out;
        for (auto* panel : {p._okButtonPanel, p._cancelButtonPanel, p._yesButtonPanel, p._noButtonPanel, p._purchaseButtonPanel})
            if (panel->activeSelf()) out.push_back(panel->name());
        return out;
    }
};

TEST_F(Popups, ButtonFlagsSelectPanels) {
    // Panels follow the flags bit by bit: 31 sets the five low bits and shows all five panels, and
    // 0 shows none, which still opens a popup.
    const std::vector<std::pair<std::int32_t, std::vector<std::string>>> cases = {
        {Flag::OK, {"OKButtonPanel"}},
        {Flag::OK | Flag::Cancel, {"OKButtonPanel", "CancelButtonPanel"}},
        {Flag::Yes | Flag::No, {"YesButtonPanel", "NoButtonPanel"}},
        {Flag::Purchase | Flag::Cancel, {"CancelButtonPanel", "PurchaseButtonPanel"}},
        {31, {"OKButtonPanel", "CancelButtonPanel", "YesButtonPanel", "NoButtonPanel", "PurchaseButtonPanel"}},
        {0, {}},
    };
    for (const auto& [flags, shown] : cases) {
        MsgPopup* p = Open(flags);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Shown(*p), shown) << flags;
        // Every shown button can be clicked where it is drawn.
        for (auto* b : {p->_okButton, p->_cancelButton, p->_yesButton, p->_noButton, p->_purchaseButton}) {
            // A button sits inside its panel, so its own active state says nothing about a hidden
            // panel; the state through its parents does.
            if (b->gameObject()->activeInHierarchy()) {
                EXPECT_TRUE(HitsAt(CentreOf(*b->gameObject()), *b->gameObject())) << b->gameObject()->Path();
            }
        }
        // The next case needs an empty modal stack, and the frame lets the closed popup go before
        // another one opens.
        hub->ForceCloseAllModals();
        Frame();
    }
    // The popup's flags come first and the constant second; swapping them changes the answer. Yes
    // | No contains No, but Yes alone does not contain Yes | No.
    EXPECT_TRUE(MsgPopup::Selects(Flag::Yes | Flag::No, Flag::No));
    EXPECT_FALSE(MsgPopup::Selects(Flag::Yes, Flag::Yes | Flag::No)) << "every bit of the constant must be set";
}

TEST_F(Popups, ClicksCloseFirstAndCallTheListenerOnlyForPositiveButtons) {
    struct Case {
        std::int32_t flags;
        std::int32_t click;
        bool listenerRuns;
    };
    const std::vector<Case> cases = {
        {Flag::OK | Flag::Cancel, Flag::Cancel, false},
        {Flag::OK | Flag::Cancel, Flag::OK, true},
        {Flag::Yes | Flag::No, Flag::No, false},
        {Flag::Yes | Flag::No, Flag::Yes, true},
        {Flag::Purchase | Flag::Cancel, Flag::Purchase, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click);
        std::vector<std::string> order;
        // The listener asks the hub for its modal state at the moment it runs, so the recorded
        // string tells whether the close came first. A negative button must leave the list empty.
        MsgPopup* p = Open(c.flags, [&] { order.push_back(hub->IsAnyModalUIOpen() ? "listener while open" : "listener after close"); });
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->_titleText->text()->text, "TITLE");
        EXPECT_EQ(p->_messageText->text()->text, "MESSAGE");
        // The chain ends in Purchase, so any click value other than the four named before it would
        // press that button.
        Engine::Button* b = c.click == Flag::OK ? p->_okButton
                            : c.click == Flag::Cancel ? p->_cancelButton
                            : c.click == Flag::Yes ? p->_yesButton
                            : c.click == Flag::No ? p->_noButton
                                                  : p->_purchaseButton;
        // Opening has already played sounds; clearing them here leaves just the click and the
        // close to compare below, in that order.
        ClearSfx();
        EXPECT_TRUE(Click(*b->gameObject()));
        // No frame runs between the click and this check: the popup leaves the modal stack within
        // the click itself.
        EXPECT_FALSE(hub->IsAnyModalUIOpen());
        EXPECT_EQ(order, c.listenerRuns ? std::vector<std::string>{"listener after close"} : std::vector<std::string>{});
        EXPECT_EQ(PlayedSfx(), (std::vector<std::string>{"UI_COMMON_BUTTON_CLICK", "UI_CLOSE"}));
        Frame();
    }
}

TEST_F(Popups, TitleTextsSoundsAndTheBackKey) {
    texts.Add("POPUP_TITLE", "A title");
    texts.Add("POPUP_MSG", "{0} gold needed");
    texts.Add("BTN_BUY", "Buy");
    const std::vector<ZR::Text::FormatArg> values = {std::int32_t{30}};
    // Opened without the Open helper, because the test needs its own sound and format values: {0}
    // in the message takes the 30. No time passes here, so the opening animation is still ahead.
    Engine::SceneObject* go = hub->OpenMsgPopup("POPUP_TITLE", "POPUP_MSG", Flag::Yes | Flag::No, nullptr, "UI_SELECT", values);
    auto* p = go->GetComponent<MsgPopup>();
    EXPECT_EQ(PlayedSfx(), (std::vector<std::string>{"UI_SELECT", "UI_POPUP"})) << "the opener's sound, then the popup's own";
    EXPECT_EQ(p->_titleText->text()->text, "A title");
    EXPECT_EQ(p->_messageText->text()->text, "30 gold needed");

    // Relabels the shown Yes button only; the sound changes on the first selected button only.
    p->SetButtonText(Flag::Yes, "BTN_BUY");
    EXPECT_EQ(p->_yesButton->gameObject()->Find("Label")->GetComponent<Engine::Text>()->text, "Buy");
    EXPECT_EQ(p->_okButton->gameObject()->Find("Label")->GetComponent<Engine::Text>()->text, "OK");
    // The popup was opened with Yes | No, yet OK takes the new sound although its panel is hidden.
    // "First selected" follows the button order within the given flags, not what is on show.
    p->SetButtonSfx(Flag::OK | Flag::Yes, "UI_TOUCH");
    EXPECT_EQ(p->ButtonSfx(Flag::OK), "UI_TOUCH");
    EXPECT_EQ(p->ButtonSfx(Flag::Yes), "UI_COMMON_BUTTON_CLICK");

    // An empty title hides the title panel; the back key closes unless prevented.
    p->SetTitleText("");
    EXPECT_FALSE(p->_titlePanel->activeSelf());
    p->SetPreventAndroidBackButtonClose();
    // Lets the opening animation pass before the back key and the background touch are tried, as
    // Open does for the other popups.
    AdvanceUnscaled(0.35f);
    PressBack();
    EXPECT_TRUE(hub->IsAnyModalUIOpen());
    // The background touch does what the back key does. A touch in the screen's corner, beside
    // the popup, lands on the modal background.
    ASSERT_NE(hub->GetModalBackground(), nullptr);
    EXPECT_TRUE(ClickAt({8, 8}, *hub->GetModalBackground()));
    EXPECT_TRUE(hub->IsAnyModalUIOpen());

    // The first popup still refuses the back key and stays below this one, so the stack holds two.
    // The back key reaches the new popup, which has no such setting, and one remains.
    MsgPopup* q = Open(Flag::OK);
    PressBack();
    EXPECT_EQ(hub->ModalStack().size(), 1u) << "the back key closed the top popup";
    (void)q;
    // The first popup has to be gone before the next part, whose last check asks just whether any
    // modal is open and would otherwise pass because of it.
    hub->ForceCloseAllModals();
    Frame();

    // Listeners run in the order they were added; clearing keeps the button's sound.
    MsgPopup* r = Open(Flag::OK);
    std::vector<int> calls;
    // This also removes the listener that closes the popup, so the click below runs the two added
    // ones and leaves it open.
    r->ClearButtonOnClickListeners();
    r->AddButtonOnClickListener(Flag::OK, [&] { calls.push_back(1); });
    r->AddButtonOnClickListener(Flag::OK, [&] { calls.push_back(2); });
    // A null listener is accepted and adds nothing: the click still gives 1 and 2.
    r->AddButtonOnClickListener(Flag::OK, nullptr);
    ClearSfx();
    Click(*r->_okButton->gameObject());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(PlayedSfx(), (std::vector<std::string>{"UI_COMMON_BUTTON_CLICK"}));
    EXPECT_TRUE(hub->IsAnyModalUIOpen()) << "its close listener was cleared";
}

TEST_F(Popups, ToastShowsOnUnscaledTimeAndTheTextsItBuilds) {
    // Scaled time stands still for the whole test, so the toast can appear and end just by the
    // unscaled clock.
    clock.SetTimeScale(0);
    UI::ToastMessage* toast = hub->GetToastMessage();
    ASSERT_NE(toast, nullptr);
    auto* group = toast->gameObject()->GetComponent<Engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // The sound depends on the message: this id gets the positive one, while the plain text
    // further down gets the message sound.
    hub->OpenToastMessage("EXPAND_INVENTORY_POPUP_EXPENDED");
    EXPECT_EQ(PlayedSfx().back(), "UI_POSITIVE_POPUP");
    Frame();
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    AdvanceUnscaled(1.0f);
    // The text and sound change at once, but the animator's running show is not restarted. The
    // second trigger waits until the first show ends at about 2 s.
    hub->OpenToastMessage("SECOND");  // replaces the text, no queue
    EXPECT_EQ(toast->shownText(), "SECOND");
    EXPECT_EQ(PlayedSfx().back(), "UI_MESSAGE_POPUP");
    AdvanceUnscaled(0.9f);
    EXPECT_EQ(toast->gameObject()->GetComponent<Engine::ControllerAnimator>()->History(),
              (std::vector<std::string>{"Hidden", "Show"}))
        << "still the first show, 1.9 s in";
    AdvanceUnscaled(0.3f);
    // The second trigger plays the toast again once the first show ends, for its own 2 s.
    EXPECT_EQ(toast->gameObject()->GetComponent<Engine::ControllerAnimator>()->History(),
              (std::vector<std::string>{"Hidden", "Show", "Hidden", "Show"}));
    // The second show starts at about 2 s and lasts to about 4 s; this step takes the time to
    // about 4.2 s, past its end.
    AdvanceUnscaled(2.0f);
    EXPECT_FALSE(toast->IsShowing());
    EXPECT_FLOAT_EQ(group->alpha, 0);

    // The not-enough toast: one line per value, a line break between values.
    texts.Add("NOT_ENOUGH_GOLD", "Not enough gold");
    texts.Add("NOT_ENOUGH_DIAMOND", "Not enough diamonds");
    using ZR::Types::Valu::ValuObj;
    // The unit has a category but no currency data, so it stands for a value without a not-enough
    // text of its own. The amounts 5 and 1 do not appear in the toast.
    ValuObj gold, diamond, unit;
    gold.category = "CRN";
    gold.CRN = ZR::Types::Valu::ValuCRN{"gold", 5};
    diamond.category = "CRN";
    diamond.CRN = ZR::Types::Valu::ValuCRN{"diamond", 1};
    unit.category = "UNT";
    hub->OpenValuNotEnoughToastMessage("Cannot buy", {gold, unit, diamond});
    // The unit adds an empty line between its neighbours: gold, nothing and diamonds joined by
    // line breaks give two breaks in a row. The heading takes a line of its own before them.
    EXPECT_EQ(toast->shownText(), "Cannot buy\nNot enough gold\n\nNot enough diamonds");
    hub->OpenValuNotEnoughToastMessage({gold});
    EXPECT_EQ(toast->shownText(), "Not enough gold");

    // Mail sent because of full slots.
    auto result = [](const char* category, bool mailed) {
        ZR::Res::AddValuResult r;
        r.valuObj = std::make_shared<ValuObj>();
        r.valuObj->category = category;
        r.addedRes.mailSent = mailed;
        r.addedRes.mail.type = "slotFull";
        return r;
    };
    // Only results whose mail was sent count, so an item that fitted turns the combined text into
    // the unit one. A mailed currency matches neither kind and opens no toast.
    const std::vector<std::pair<std::vector<ZR::Res::AddValuResult>, std::string>> mail = {
        {{result("UNT", true), result("ITM", true)}, "TOASTMSG_UNIT_AND_ITEM_FULL"},
        {{result("UNT", true), result("ITM", false)}, "TOASTMSG_UNIT_SLOT_FULL"},
        {{result("ITM", true)}, "TOASTMSG_ITEM_STACK_FULL"},
        {{result("CRN", true)}, "unchanged"},
    };
    for (const auto& [avrs, expect] : mail) {
        // Writes a marker straight into the label. Without it, the last case would still show the
        // text of the case before and could not prove that no toast was opened.
        toast->Text->SetText("unchanged");
        hub->OpenToastForSlotFullMailSent(avrs);
        EXPECT_EQ(toast->shownText(), expect);
    }
}

TEST_F(Popups, SystemPopupsStackNewestOnTop) {
    Engine::SceneObject& holder = scene.Add(std::make_unique<Engine::SceneObject>("GlobalUI"));
    auto& global = holder.AddComponent<UI::GlobalUI>();
    contexts->start().SetStartNetworkStatus(false, false);
    global.Initialize(*assets, &contexts->start());
    // A repeated call must add no second layer or toast; the child count of 2 below checks this.
    global.Initialize(*assets, &contexts->start());  // once only
    UI::SystemPopup* layer = global.systemPopup;
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(UI::SystemPopup::Of(holder), layer);
    // The layer hangs under this holder and not under the hub, so the event system needs it as a
    // further root for the clicks on its popups.
    eventSystem.roots.push_back(&holder);
    EXPECT_EQ(holder.childCount(), 2u) << "the layer and the toast";
    EXPECT_FALSE(layer->BgBlack->activeSelf());

    std::vector<std::string> calls;
    ClearSfx();
    UI::MsgPopup* first = layer->Open("", "first", Flag::OK, [&] { calls.push_back("first"); });
    layer->Open("", "second", Flag::OK, nullptr);
    UI::MsgPopup* third = layer->Open("", "third", Flag::Yes | Flag::No, [&] { calls.push_back("third"); });
    EXPECT_TRUE(PlayedSfx().empty()) << "no modal sounds";
    EXPECT_FALSE(hub->IsAnyModalUIOpen()) << "not on the hub's modal stack";
    // One popup at a time is attached to PopupBase; the older two wait in remainPopup. Closing
    // brings back the newest of those waiting: third, then second, then first.
    EXPECT_EQ(layer->PopupBase->childCount(), 1u);
    EXPECT_EQ(layer->remainPopup().size(), 2u);
    EXPECT_TRUE(layer->BgBlack->activeSelf());
    Frame();
    EXPECT_TRUE(Click(*third->_yesButton->gameObject()));
    EXPECT_EQ(calls, (std::vector<std::string>{"third"})) << "the listener runs before the close";
    ASSERT_EQ(layer->PopupBase->childCount(), 1u);
    EXPECT_EQ(layer->PopupBase->child(0)->GetComponent<MsgPopup>()->_messageText->text()->text, "second");
    layer->ClosePopup();
    ASSERT_EQ(layer->PopupBase->childCount(), 1u);
    // Comparing the pointers shows that the waiting popup itself returns, not a copy, and its
    // listener still works on the click below.
    EXPECT_EQ(layer->PopupBase->child(0)->GetComponent<MsgPopup>(), first);
    Frame();
    EXPECT_TRUE(Click(*first->_okButton->gameObject()));
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "first"}));
    EXPECT_FALSE(layer->IsPopupOn());
    EXPECT_FALSE(layer->BgBlack->activeSelf());
    layer->ClosePopup();  // nothing shown: nothing happens
    layer->OpenSceneUIPopup("NoSuchPopup");
    EXPECT_FALSE(layer->IsPopupOn());

    // Kept open on every button; without keeping, Purchase does not close.
    UI::MsgPopup* kept = layer->Open("", "kept", Flag::OK | Flag::Cancel, nullptr, true);
    Frame();
    Click(*kept->_cancelButton->gameObject());
    Click(*kept->_okButton->gameObject());
    EXPECT_TRUE(layer->IsPopupOn());
    layer->ClosePopup();
    UI::MsgPopup* buy = layer->Open("", "buy", Flag::Purchase | Flag::No, nullptr);
    Frame();
    Click(*buy->_purchaseButton->gameObject());
    EXPECT_TRUE(layer->IsPopupOn());
    Click(*buy->_noButton->gameObject());
    EXPECT_FALSE(layer->IsPopupOn());

    // The connecting indicator follows the Start context's network status.
    Feature startEvents("StartEvents");
    // Replacing the status component does not reach the layer by itself; these systems pass the
    // change on when they execute, hence the Execute after each replacement.
    startEvents.Add<StartEventSystems>(contexts->start());
    startEvents.Initialize();
    // The indicator needs both values true. The rows go on, off, off, on, off, so it is seen both
    // turning on again and turning off from either state of the first value.
    const std::vector<std::pair<std::pair<bool, bool>, bool>> status = {
        {{true, true}, true}, {{true, false}, false}, {{false, true}, false}, {{true, true}, true}, {{false, false}, false}};
    for (const auto& [s, shown] : status) {
        contexts->start().ReplaceStartNetworkStatus(s.first, s.second);
        startEvents.Execute();
        EXPECT_EQ(layer->NetworkStatusConnecting->activeSelf(), shown) << s.first << s.second;
    }

    ClearSfx();
    global.OpenToastMessage("GLOBAL");
    EXPECT_EQ(PlayedSfx(), (std::vector<std::string>{"UI_MESSAGE_POPUP"}));
    EXPECT_EQ(global.toastMessage->shownText(), "GLOBAL");
}

TEST_F(Popups, TemplatesHoldTheirContracts) {
    // Each contract of the framework against the fixture package it names.
    for (const Meta::BindingContract& c : Meta::BindingContracts()) {
        // A search from the end limited to position 0 is a starts-with test, so owners that carry
        // a longer name after the prefix are included; UIBattle has to match exactly.
        const bool ours = c.owner == "UIBattle" || c.owner.rfind("UI.MsgPopup", 0) == 0 || c.owner.rfind("UI.SystemPopup", 0) == 0 ||
                          c.owner.rfind("UI.BuyTicketPopup", 0) == 0 || c.owner.rfind("GlobalUI", 0) == 0;
        if (!ours) continue;
        const std::string prefix = c.package == "ui" ? "Assets/Editor/Resources/TypeB/UI/" : "Assets/Editor/Resources/TypeA/SceneUI/";
        // Cuts the folder prefix and the last 7 characters, leaving the path inside the package in
        // the form LoadAssetPrefab takes. The asset must begin with the prefix chosen for its
        // package, or the cut lands in the wrong place.
        const std::string subPath = c.asset.substr(prefix.size(), c.asset.size() - prefix.size() - 7);
        auto prefab = assets->LoadAssetPrefab(c.package, subPath);
        ASSERT_TRUE(prefab.has_value()) << c.asset;
        EXPECT_EQ(Meta::CheckContract(c, prefab->prefab()->root()), std::vector<std::string>{}) << c.owner;
    }
    // A second hub without its services fails its start-up and leaves the running one alone.
    {
        // The block destroys the failed hub before the lookup below, so neither its start-up nor
        // its end may disturb the running one.
        Engine::SceneObject root("UIMainRoot");
        auto& other = root.AddComponent<UI::UIBattle>();
        EXPECT_THROW(other.Start(), ZRException);
    }
    EXPECT_EQ(UI::UIBattle::Of(*hub), hub);

    // Missing guide and content-test templates open nothing.
    hub->OpenGuidePopup("NoSuchGuide", [] {});
    EXPECT_EQ(hub->OpenContTestUI("NoSuchMenu"), nullptr);
    EXPECT_FALSE(hub->IsAnyModalUIOpen());

    // The ticket popup hides its title and icons and counts.
    Engine::SceneObject* go = hub->PushModal("Common/BuyTicketPopup");
    ASSERT_NE(go, nullptr);
    auto* ticket = go->GetComponent<UI::BuyTicketPopup>();
    EXPECT_FALSE(ticket->_titlePanel->activeSelf());
    EXPECT_FALSE(ticket->ClashTicketIcon->activeSelf());
    EXPECT_FALSE(ticket->EclipseTicketIcon->activeSelf());
    ticket->SetTicketCount(3);
    EXPECT_EQ(ticket->TicketCountText->text, "x3");
}

}  // namespace

// A screen whose template is missing or does not load opens nothing, says which template in the
// log, and shows the player the message popup instead of leaving a button that does nothing.
TEST_F(Popups, AScreenWhoseTemplateDoesNotLoadShowsTheMessagePopup) {
    texts.Add(UI::UIBattle::kTemplateLoadFailedText, "This screen cannot open");
    for (const bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "modal" : "menu");
        std::vector<std::string> warnings;
        // The callback writes to a vector local to this pass. It has to be unbound before the pass
        // ends, and no fatal assertion may stand between the two calls, since leaving early would
        // keep a callback to a dead vector.
        ZR::Log::BindWarning([&](std::string_view line) { warnings.emplace_back(line); });
        Engine::SceneObject* opened = modal ? hub->PushModal("MainLobby/NoSuchPopup") : hub->PushMenu("MainLobby/NoSuchPopup");
        ZR::Log::BindWarning(nullptr);
        EXPECT_EQ(opened, nullptr);
        // The message popup lands on the modal stack in both passes, even when the failed screen
        // was a menu. The cast gives null if some other modal is on top.
        auto* popup = dynamic_cast<MsgPopup*>(hub->TopModal());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_messageText->text()->text, "This screen cannot open");
        EXPECT_TRUE(popup->_okButtonPanel->activeSelf());
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                                [](const std::string& w) { return w.find("MainLobby/NoSuchPopup") != std::string::npos; }));
        // A popup left from the menu pass would also be found by the modal pass, which could then
        // succeed without opening its own.
        hub->ForceCloseAllModals();
        Frame();
    }
}
