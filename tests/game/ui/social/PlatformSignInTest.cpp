// The platform's sign-in stand-ins beside the hub, bound as the client binds them: the account
// link window's sign-in buttons reach the loopback providers through the SDK glue; a cancelled
// Facebook sign-in closes the window's loading and says why on the hub, a signed-in one hands
// the provider's token to the link call. Without the platform the assembly's walk names the
// glue's parts unbound.
#include "game/ui/UITestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/protocol/FuncRes.h"
#include "game/ui/assembly/BindingWalk.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/social/AccountLink.h"
#include "game/ui/social/OptionWindows.h"
#include "game/ui/social/SocialEnv.h"

namespace {

class PlatformSignIn : public UITest::HubFixture {
protected:
    std::vector<std::string> links;  // "<type> <token>" of each link call

    // The link call is recorded and refused quietly: the window stays open for the next press.
    void BindPorts() override {
        Override<UI::Social::SocialEnv>([this](UI::Social::SocialEnv& env) {
            env.connectAccount = [this](const std::string& type, const std::string& token, auto done) {
                links.push_back(type + " " + token);
                done("SOMETHING_ELSE", "", {});
            };
        });
    }
    UI::OptionAMConnect* OpenConnect() {
        Engine::SceneObject* manage = hub->PushModal(UI::OptionAccountManage::kTemplatePath);
        AdvanceUnscaled(0.4f);
        if (manage == nullptr || !Click(*manage->Find(UI::OptionAccountManage::kConnectPath))) return nullptr;
        AdvanceUnscaled(0.4f);
        return dynamic_cast<UI::OptionAMConnect*>(hub->TopModal());
    }
    bool Press(UI::OptionAMConnect& w, const Engine::ObjectRef& button) {
        Engine::SceneObject* o = button.Resolve(*w.gameObject());
        return o != nullptr && Click(*o);
    }
    std::string TopMessage() const {
        auto* popup = hub->TopModal() ? hub->ModalStack().back()->GetComponent<UI::MsgPopup>() : nullptr;
        return popup ? popup->_messageText->text()->text : std::string("<no message popup>");
    }
    std::vector<std::string> UnboundSdkParts() const {
        std::vector<std::string> out = UI::Assembly::UnboundScreenPorts(ui->Services());
        std::erase_if(out, [](const std::string& name) { return name.rfind("SDKHelper.", 0) != 0; });
        return out;
    }
};

TEST_F(PlatformSignIn, ACancelledSignInSaysWhyOnTheHubAndASignedInOneLinksTheProvidersToken) {
    auto* w = OpenConnect();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* type;
        bool cancelled;
        const char* message;  // on the hub; none: the token goes to the link call
    };
    const Case cases[] = {{"FB", true, "AM_MSG_CONNECT_FAILED_2"}, {"FB", false, nullptr}, {"GG", false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.cancelled ? " cancelled" : ""));
        links.clear();
        if (c.cancelled) {
            Controllers::SignInResult cancelled;
            cancelled.status = Controllers::SignInResult::Status::Canceled;
            platform->SignIn(c.type).script.push_back(cancelled);
        }
        const int before = platform->SignIn(c.type).signIns;
        ASSERT_TRUE(Press(*w, std::string(c.type) == "FB" ? w->buttonFacebook : w->buttonGoogle));
        AdvanceUnscaled(0.4f);
        EXPECT_EQ(platform->SignIn(c.type).signIns, before + 1) << "the press reached the platform's provider";
        EXPECT_FALSE(hub->IsLoadingWindowOpened(UI::OptionAMConnect::kLoadingID));
        if (c.message != nullptr) {
            EXPECT_EQ(TopMessage(), c.message);
            EXPECT_TRUE(links.empty());
            auto* popup = hub->ModalStack().back()->GetComponent<UI::MsgPopup>();
            ASSERT_NE(popup, nullptr);
            ASSERT_TRUE(Click(*popup->_okButton->gameObject()));
            AdvanceUnscaled(0.4f);
        } else {
            ASSERT_EQ(links.size(), 1u);
            EXPECT_EQ(links[0].rfind(std::string(c.type) + " loopback-" + c.type + "-screen-test.", 0), 0u) << links[0];
        }
        ASSERT_EQ(hub->TopModal(), static_cast<UI::ModalUI*>(w)) << "the link window is on top again";
    }
}

TEST_F(PlatformSignIn, TheWalkNamesTheSignInAndPushGlueOnlyWhileNoPlatformIsBound) {
    EXPECT_EQ(UnboundSdkParts(), std::vector<std::string>{});
    platform.reset();
    EXPECT_EQ(UnboundSdkParts(), (std::vector<std::string>{"SDKHelper.google", "SDKHelper.apple", "SDKHelper.facebook", "SDKHelper.ui",
                                                           "SDKHelper.push"}));
}

}  // namespace
