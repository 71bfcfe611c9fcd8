// The option popups on the hub: the account-link prompt ignores the back key and leads to the
// account-connect popup; the service page opens only web addresses and closes on the back key.
#include "SceneFixture.h"

#include "game/ui/scene/OptionPopups.h"
#include "game/ui/social/AccountLink.h"

namespace {

class OptionPopups : public SceneTest::SceneFixture {};

TEST_F(OptionPopups, AccountLinkPromptLeadsToTheConnectPopup) {
    Engine::SceneObject* prompt = hub->PushModal("OptionMenu/OptionAccountLinkPopup");
    ASSERT_NE(prompt, nullptr);
    AdvanceUnscaled(0.5f);
    PressBack();
    EXPECT_TRUE(hub->IsAnyModalUIOpen()) << "the back key leaves the prompt open";
    auto* link = prompt->GetComponent<UI::OptionAccountLink>();
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(Click(*link->AccountLinkButton));
    AdvanceUnscaled(0.5f);
    UI::ModalUI* top = hub->TopModal();
    ASSERT_NE(top, nullptr);
    EXPECT_NE(dynamic_cast<UI::OptionAMConnect*>(top), nullptr);
    EXPECT_EQ(hub->ModalStack().size(), 1u) << "the prompt closed before the connect popup opened";
    PressBack();
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
}

TEST_F(OptionPopups, ServicePageOpensOnlyWebAddresses) {
    texts.Add("URL_POLICY", "https://zr.example/privacy");
    texts.Add("URL_SERVICE", "file:///etc/passwd");
    Engine::SceneObject* page = hub->PushModal("OptionMenu/OptionServiceAgree");
    ASSERT_NE(page, nullptr);
    AdvanceUnscaled(0.5f);
    auto* agree = page->GetComponent<UI::OptionServiceAgree>();
    ASSERT_TRUE(Click(*agree->PersonalInfoButton));
    ASSERT_TRUE(Click(*agree->TosButton));
    EXPECT_EQ(opened, std::vector<std::string>{"https://zr.example/privacy"});
    PressBack();
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
}

TEST(OpenableURL, OnlyHttpAndHttpsWithAHost) {
    struct Case {
        const char* url;
        bool openable;
    } cases[] = {{"https://zr.example/terms", true}, {"HTTP://zr.example", true},  {"https://", false},
                 {"javascript:alert(1)", false},     {"file:///etc/passwd", false}, {"intent://x#Intent;end", false},
                 {"https://zr.example/a b", false},  {"", false},                   {"https://zr.example/\n", false}};
    for (const Case& c : cases) EXPECT_EQ(UI::IsOpenableURL(c.url), c.openable) << c.url;
}

// The authority is read as this client reads it, not as a browser might: anything a browser
// could read as another host is refused.
TEST(OpenableURL, TheAuthorityIsAHostAndAPortOnly) {
    const std::string longPath = "https://good.example/" + std::string(2048, 'a');
    const struct {
        std::string url;
        bool openable;
    } cases[] = {
        {"https://good.example:443/terms?x=1#top", true},
        {"https://sub-1.good.example/", true},
        {"https://evil.example\\@good.example", false},
        {"https://good.example\\evil", false},
        {"https://good.example@evil.example/", false},
        {"https://user:pass@good.example/", false},
        {"https://:443/", false},
        {"https://%00/", false},
        {"https://good%2eexample/", false},
        {"https://good.example:/", false},
        {"https://good.example:65536/", false},
        {"https://good.example:0/", false},
        {"https://good..example/", false},
        {"https://.good.example/", false},
        {longPath, false},
        {"https://good.example/\xc3\xa9", false},
        {"https://good.example/\xe2\x80\xa8", false},
        {"https://gööd.example/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UI::IsOpenableURL(c.url), c.openable) << c.url;
}

}  // namespace
