// Account linking and loading over the hub with recording sign-in and server stand-ins: the
// Google sign-in's failures, the link reply's result table, the sign-out buttons of a linked
// provider, and the load that stores the account only once the check popup is confirmed.
#include "game/ui/UITestSupport.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/protocol/FuncRes.h"
#include "game/ui/social/AccountLink.h"
#include "game/ui/social/OptionWindows.h"
#include "game/ui/social/SocialEnv.h"
#include "platform/engine/UIControls.h"

namespace {

// Nothing answers on its own here: a sign-in or server call only parks its callbacks, and the test
// plays the answer by calling onToken, onFailed or reply. That lets a test check the state between
// request and answer, such as the loading window being open.
class AccountLink : public UITest::HubFixture {
protected:
    // Each list keeps call order: popup ids, provider codes, one "verb provider token" line per
    // server request, and the account ids whose store callback was run.
    std::vector<std::string> messages, signIns, sent, stored;
    // One entry per rewards popup, holding the number of results it was given.
    std::vector<std::size_t> rewardPopups;
    std::set<std::string> linked;
    int reboots = 0;
    // The pending sign-in's callbacks and the pending server reply.
    std::function<void(const std::string&)> onToken, onFailed;
    // Shared by connect and load, so it belongs to whichever request was sent last; it is empty
    // until the first one.
    std::function<void(const std::string& fec)> reply;

    void BindPorts() override {
        Override<UI::Social::SocialEnv>([&](UI::Social::SocialEnv& env) {
            env.messagePopup = [this](const std::string&, const std::string& id, const std::string&) { messages.push_back(id); };
            // Confirms at once, so whatever is chained behind the popup has already run when the
            // call returns.
            env.messagePopupThen = [this](const std::string&, const std::string& id, const std::string&, std::function<void()> ok) {
                messages.push_back(id);
                if (ok) ok();
            };
            env.openRewards = [this](const std::vector<ZR::Res::AddValuResult>& r) { rewardPopups.push_back(r.size()); };
            env.rebootGame = [this] { ++reboots; };
            env.signIn = [this](const std::string& type, std::function<void(const std::string&)> ok, std::function<void(const std::string&)> fail) {
                signIns.push_back(type);
                onToken = std::move(ok);
                onFailed = std::move(fail);
            };
            // Looks the provider up on each call, so a test has to fill the set before the window
            // asks.
            env.isLinked = [this](const std::string& type) { return linked.contains(type); };
            env.connectAccount = [this](const std::string& type, const std::string& token, auto done) {
                sent.push_back("connect " + type + " " + token);
                // "OK+reward" exists only in this fixture: it becomes "OK" with the id
                // "OTR_ACCOUNT_LINK" and one default-built result. Any other code passes through
                // unchanged with an empty id and no results, so plain "OK" is a link without a
                // reward.
                reply = [done](const std::string& fec) {
                    std::vector<ZR::Res::AddValuResult> rewards(fec == "OK+reward" ? 1 : 0);
                    done(fec == "OK+reward" ? "OK" : fec, fec == "OK+reward" ? "OTR_ACCOUNT_LINK" : "", rewards);
                };
            };
            env.loadAccount = [this](const std::string& type, const std::string& token, auto done) {
                sent.push_back("load " + type + " " + token);
                reply = [this, done](const std::string& fec) {
                    // The third argument is the store step, handed over but not run here, so an
                    // entry in stored proves that the window's code called it. The explicit
                    // std::function type gives both branches of the conditional a common type,
                    // nullptr becoming an empty function.
                    done(fec, fec == "OK" ? "ACC-9" : "", fec == "OK" ? std::function<void()>([this] { stored.push_back("ACC-9"); }) : nullptr);
                };
            };
        });
    }

    template <class T>
    T* Open(const char* path) {
        Engine::SceneObject* manage = hub->PushModal(UI::OptionAccountManage::kTemplatePath);
        AdvanceUnscaled(0.4f);
        if (manage == nullptr || !Click(*manage->Find(path))) return nullptr;
        AdvanceUnscaled(0.4f);
        return dynamic_cast<T*>(hub->TopModal());
    }
    template <class T>
    static Engine::SceneObject* At(T& w, const Engine::ObjectRef& ref) { return ref.Resolve(*w.gameObject()); }
};

TEST_F(AccountLink, AFailedGoogleSignInClosesTheLoadingAndSaysWhy) {
    const std::pair<const char*, const char*> cases[] = {{"Canceled", "AM_MSG_CONNECT_FAILED_2"},
                                                         {"Got Error: NETWORK timeout", "AM_MSG_CONNECT_FAILED"}};
    // Opened once for both cases, so the second click also shows that a failed sign-in leaves the
    // window usable.
    auto* w = Open<UI::OptionAMConnect>(UI::OptionAccountManage::kConnectPath);
    ASSERT_NE(w, nullptr);
    for (const auto& [error, message] : cases) {
        SCOPED_TRACE(error);
        messages.clear();
        ASSERT_TRUE(Click(*At(*w, w->buttonGoogle)));
        EXPECT_TRUE(hub->IsLoadingWindowOpened(UI::OptionAMConnect::kLoadingID));
        onFailed(error);
        EXPECT_TRUE(messages.empty()) << "the callback only sets the flag";
        Frame();
        EXPECT_FALSE(hub->IsLoadingWindowOpened(UI::OptionAMConnect::kLoadingID));
        EXPECT_EQ(messages, std::vector<std::string>{message});
        EXPECT_TRUE(sent.empty());
    }
}

TEST_F(AccountLink, TheLinkReplyDecidesTheMessageAndWhetherTheWindowStays) {
    struct Case {
        const char* fec;
        std::vector<std::string> messages;
        std::size_t rewardPopups;
        bool windowStays;
    };
    const Case cases[] = {{"OK+reward", {}, 1, false},
                          {"OK", {"PopUp_Account_Text_02"}, 0, false},
                          {"SERVICE_LOGIN_FAILED", {"AM_SERVICE_LOGIN_FAILED"}, 0, false},
                          {"ALREADY_CONN", {"AM_ALREADY_CONN"}, 0, false},
                          {"TAKEN_BY_OTHER", {"AM_TAKEN_BY_OTHER"}, 0, false},
                          {"SOMETHING_ELSE", {}, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fec);
        // Drops whatever the previous case left open, so that TopModal at the end of this case
        // can't find an older window.
        hub->ForceCloseAllModals();
        AdvanceUnscaled(0.3f);
        messages.clear();
        rewardPopups.clear();
        sent.clear();
        auto* w = Open<UI::OptionAMConnect>(UI::OptionAccountManage::kConnectPath);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(Click(*At(*w, w->buttonGoogle)));
        onToken("tok-1");
        Frame();
        ASSERT_EQ(sent, std::vector<std::string>{"connect GG tok-1"});
        // Most replies close the window, after which w may dangle. The weak pointer lets the last
        // check ask whether the object still exists without touching w.
        const std::weak_ptr<Engine::SceneObject> alive = w->gameObject()->Weak();
        reply(c.fec);
        AdvanceUnscaled(0.4f);
        EXPECT_FALSE(hub->IsLoadingWindowOpened(UI::OptionAMConnect::kLoadingID)) << "closed whatever the reply";
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(rewardPopups.size(), c.rewardPopups);
        // The window counts as staying only if its object is alive and a connect window is on top:
        // true for "SOMETHING_ELSE", false for the five other codes.
        EXPECT_EQ(!alive.expired() && dynamic_cast<UI::OptionAMConnect*>(hub->TopModal()) != nullptr, c.windowStays);
    }
}

TEST_F(AccountLink, ALinkedProviderShowsItsSignOutButtonWhichDoesNothing) {
    // Set before opening, so the window already finds Google linked when it chooses its buttons.
    linked = {"GG"};
    auto* w = Open<UI::OptionAMConnect>(UI::OptionAccountManage::kConnectPath);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(At(*w, w->buttonGoogle)->activeSelf());
    EXPECT_TRUE(At(*w, w->buttonGoogleLogout)->activeSelf());
    EXPECT_TRUE(At(*w, w->buttonFacebook)->activeSelf());
    EXPECT_FALSE(At(*w, w->buttonFacebookLogout)->activeSelf());
    // Apple shows neither button, although it is not linked either.
    EXPECT_FALSE(At(*w, w->buttonApple)->activeSelf());
    EXPECT_FALSE(At(*w, w->buttonAppleLogout)->activeSelf());
    // The click itself must land; the checks after it then show that no sign-in starts, no message
    // appears and the same window stays on top.
    ASSERT_TRUE(Click(*At(*w, w->buttonGoogleLogout)));
    Frame();
    EXPECT_TRUE(signIns.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(hub->TopModal(), static_cast<UI::ModalUI*>(w));
}

TEST_F(AccountLink, ALoadedAccountIsStoredOnlyOnceConfirmedAndTheGameRestarts) {
    auto* w = Open<UI::OptionAMLoad>(UI::OptionAccountManage::kLoadPath);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(At(*w, w->buttonApple)->activeSelf());

    // No account linked to the sign-in: the message, the window stays.
    ASSERT_TRUE(Click(*At(*w, w->buttonFacebook)));
    EXPECT_TRUE(hub->IsLoadingWindowOpened(UI::OptionAMLoad::kLoadingID));
    onToken("fb-1");
    // No frame runs after the token here, so the load request has to go out inside the token
    // callback. Otherwise reply would still be empty, and calling an empty std::function throws.
    reply("ACCOUNT_NOT_FOUND");
    AdvanceUnscaled(0.3f);
    EXPECT_FALSE(hub->IsLoadingWindowOpened(UI::OptionAMLoad::kLoadingID));
    EXPECT_EQ(messages, std::vector<std::string>{"AM_ACCOUNT_NOT_FOUND"});
    EXPECT_EQ(hub->TopModal(), static_cast<UI::ModalUI*>(w));

    // Found: the check popup names the account; backing out stores nothing.
    for (const bool confirm : {false, true}) {
        // Backing out comes first because stored and reboots are never reset: they must still be
        // untouched there, and the confirming pass then accounts for the single entry and single
        // restart.
        SCOPED_TRACE(confirm);
        ASSERT_TRUE(Click(*At(*w, w->buttonGoogle)));
        onToken("gg-1");
        Frame();
        reply("OK");
        AdvanceUnscaled(0.4f);
        auto* check = dynamic_cast<UI::OptionAMLoadCheckPopup*>(hub->TopModal());
        ASSERT_NE(check, nullptr);
        const std::string desc = check->textDesc.ResolveComponent<Engine::Text>(*check->gameObject())->text;
        // Searches for the id on a line of its own and leaves the rest of the text unchecked.
        EXPECT_NE(desc.find("\n ID : ACC-9\n"), std::string::npos) << desc;
        if (!confirm) {
            PressBack();
            AdvanceUnscaled(0.3f);
            EXPECT_TRUE(stored.empty());
            EXPECT_EQ(reboots, 0);
            continue;
        }
        ASSERT_TRUE(Click(*At(*check, check->OkButton)));
        EXPECT_EQ(stored, std::vector<std::string>{"ACC-9"});
        // Looks at the last message only, since "AM_ACCOUNT_NOT_FOUND" from the first part is
        // still in the list.
        EXPECT_EQ(messages.back(), "PopUp_Account_Text_06");
        EXPECT_EQ(reboots, 1);
    }
    // Never cleared in this test, so it shows that the abandoned pass sent its load request too,
    // and that confirming sent no further one.
    EXPECT_EQ(sent, (std::vector<std::string>{"load FB fb-1", "load GG gg-1", "load GG gg-1"}));
}

}  // namespace
