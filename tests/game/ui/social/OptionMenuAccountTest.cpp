// The options menu's account side over the hub and a scripted server: the profile lines, the user
// id copied, the push switches that change only through the server (a refusal changes nothing),
// the panels the publisher edition hides, the language, community and account windows, and the
// chat-channel choice in pages of ten.
#include "game/ui/UITestSupport.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/contexts/ContextRecords.h"
#include "contexts/StartContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldListeners.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/scene/OptionPopups.h"
#include "game/ui/social/AccountLink.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/social/OptionMenu.h"
#include "game/ui/social/OptionWindows.h"
#include "game/ui/social/ServerChoice.h"
#include "game/ui/social/SocialEnv.h"
#include "game/world/support/WorldRig.h"
#include "game/protocol/SocialReplies.h"
#include "game/world/WorldFriends.h"
#include "platform/engine/Clipboard.h"
#include "platform/engine/Controls.h"

namespace {

using WorldTest::Json;
using Dark = UI::ButtonComponents::DarkableButton;
using UI::OptionMenu;

// Each test opens the real menu over a scripted server, while the outward calls of the social
// environment are recorded in this fixture's fields. Derived fixtures extend BindPorts by calling
// this one first and then overriding more of the same environment.
class OptionMenuAccount : public UITest::HubFixture {
protected:
    WorldTest::WorldRig world;
    WorldEntity* self = nullptr;
    // Each call is appended in order and the tests compare whole vectors, so a test that checks
    // several presses in turn has to clear the vector between them.
    std::vector<std::string> toasts, opened, stored;
    // The callbacks read this when they are called, so a test may change it after BindPorts. It is
    // not updated by storeLanguage, which only records the number.
    int language = UI::OptionLanguage::kEnglish;
    int reboots = 0;
    // BindPorts hands this to the scene environment, so a derived fixture has to set it before
    // calling the base BindPorts.
    bool publisher = false;

    // The level 7 and power 12345 set here are what the profile lines and the own server's row are
    // expected to show.
    void ConfigureHub(UI::UIBattle::Env& e) override {
        world.context.ReplaceWorldHeroShopVipLevel(0);
        world.context.ReplaceWorldHeroGrowthLevel(7);
        world.context.ReplaceWorldHeroGrowthUILevel(7);
        world.context.ReplaceWorldAccountPower(12345);
        e.world = &world.facade;
        e.loop = &loop;
    }
    // Also creates the self entity, so code that touches self, in a test or a derived BindPorts,
    // has to run after this.
    void BindPorts() override {
        Override<UI::Social::SocialEnv>([&](UI::Social::SocialEnv& env) {
            env.world = &world.facade;
            env.toast = [this](const std::string& id) { toasts.push_back(id); };
            env.openURL = [this](const std::string& url) { opened.push_back(url); };
            env.languageNumber = [this] { return language; };
            // The number is kept as decimal text, so choosing English is recorded as "10".
            env.storeLanguage = [this](int l) { stored.push_back(std::to_string(l)); };
            env.rebootGame = [this] { ++reboots; };
            // Every number other than Korean's gives "en", which matches the one language name
            // among the texts below, OPTION_LANGUAGE_en.
            env.language = [this] { return language == UI::OptionLanguage::kKorean ? std::string("ko") : std::string("en"); };
        });
        Override<UI::SceneEnv>([&](UI::SceneEnv& scene) {
            // A fixed day keeps the push toasts comparable, since their texts carry the date in
            // place of {0}.
            scene.todayLocalDate = [] { return std::string("2026-12-31"); };
            scene.publishEdition = publisher;
        });
        // The expected strings in the tests are these texts with their placeholders filled: "Lv.
        // {0}" with level 7 becomes "Lv. 7". Changing one here changes what the tests must expect.
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
                 {"LEVEL", "Lv. {0}"},
                 {"OPTION_LANGUAGE_en", "English"},
                 {"CHAT_CHANNEL_NAME_LANG", "{0} {1}"},
                 {"PopUp_Agree_Text_08", "Push messages on ({0})"},
                 {"PopUp_Agree_Text_09", "Push messages off ({0})"},
                 {"PopUp_Agree_Text_10", "Night push messages on ({0})"},
                 {"SYS_COMMUNITY_URL1", "https://community.example.org/"},
                 {"SYS_COMMUNITY_URL2", "https://cafe.example.org/"}})
            texts.Add(id, text);
        // The self flag marks this entity as the player's own; the name and account info added to
        // it are the ones the profile lines show.
        self = world.context.CreateEntity();
        self->isWorldUserSelf(true);
        self->AddWorldUserNickName("Ayla");
        self->AddWorldUserAccountInfo("ACC-77", "s1");
        // Only the two required consents are granted. Push and night push are left as the type
        // sets them, and the push test relies on both switches starting off.
        ZR::Res::AccountAccess::Account::Agrees agrees;
        agrees.service = agrees.policy = true;
        contexts->start().ReplaceStartAccountAgrees(std::make_shared<ContextRecord::AccountAccessAccountAgrees>(agrees));
    }

    // Returns null when the menu did not open, so callers assert on it before use. The half second
    // lets the window settle before anything is clicked.
    OptionMenu* Open() {
        Engine::SceneObject* menu = hub->PushModal(OptionMenu::kTemplatePath);
        AdvanceUnscaled(0.5f);
        return menu != nullptr ? menu->GetComponent<OptionMenu>() : nullptr;
    }
    static std::string TextOf(OptionMenu& m, const Engine::ObjectRef& ref) {
        auto* t = ref.ResolveComponent<Engine::Text>(*m.gameObject());
        return t != nullptr ? t->text : "<none>";
    }
    // The state is read from the "On" child's own active flag, not from the menu's consent values,
    // so the tests can check both against each other. A switch without that child reads as off.
    static bool SwitchOn(OptionMenu& m, const char* path) {
        Engine::SceneObject* knob = m.gameObject()->Find(std::string(path) + "/On");
        return knob != nullptr && knob->activeSelf();
    }
    // The path is looked up from the menu's object and must exist, because the result is
    // dereferenced. Null comes back when the click is not taken or when the top window is of
    // another type, so one assertion covers both.
    template <class T>
    T* ClickOpens(OptionMenu& m, const char* path) {
        if (!Click(*m.gameObject()->Find(path))) return nullptr;
        AdvanceUnscaled(0.5f);
        return dynamic_cast<T*>(hub->TopModal());
    }
    // The reply carries all four consents as they stand after the change, not just the one
    // pressed. Service and policy stay true to match what BindPorts set up.
    Json AgreeReply(bool push, bool night) {
        return {{"fec", "OK"},
                {"wiChanges", Json::array()},
                {"preWICs", Json::array()},
                {"newAgrees", {{"service", true}, {"policy", true}, {"push", push}, {"pushnight", night}}}};
    }
};

TEST_F(OptionMenuAccount, TheProfileLinesShowTheAccountAndTheIdIsCopied) {
    // The zone is set before the menu opens, so the stage line is filled with it from the start.
    world.context.ReplaceWorldMainDungeonZone(5);
    OptionMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(TextOf(*menu, menu->UserIDText), "ACC-77");
    EXPECT_EQ(TextOf(*menu, menu->UserServerIDText), "s1");
    EXPECT_EQ(TextOf(*menu, menu->UserStageText), "2-2") << "zone 5 is area 2, order 1 shown from 1";
    EXPECT_EQ(TextOf(*menu, menu->LevelText), "Lv. 7") << "the plain number; the level label shows two digits";
    EXPECT_EQ(TextOf(*menu, menu->AccountPowerText), "12<i>K</i>") << "the big-number format";
    EXPECT_EQ(TextOf(*menu, menu->LanguageText), "English");

    // The copy is checked twice: the clipboard has to hold the bare id as shown, and exactly one
    // toast has to report it.
    ASSERT_TRUE(Click(*menu->gameObject()->Find(OptionMenu::kCopyUserIDPath)));
    EXPECT_EQ(Engine::Clipboard::Text(), "ACC-77");
    EXPECT_EQ(toasts, std::vector<std::string>{"TOAST_MSG_ID_COPYSUCCESS"});
}

TEST_F(OptionMenuAccount, PushSwitchesChangeOnlyThroughTheServer) {
    OptionMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(SwitchOn(*menu, OptionMenu::kPushTogglePath));
    EXPECT_FALSE(SwitchOn(*menu, OptionMenu::kNightPushTogglePath));

    // A refusal: the consents, the switch and the topics stay; the loading window goes.
    world.server.ReplyFec("account/setAgree", "INVALID_PARAM");
    // The scripted reply waits until Deliver, and this gap is where the loading window can be seen
    // open.
    ASSERT_TRUE(Click(*menu->gameObject()->Find(OptionMenu::kPushTogglePath)));
    EXPECT_TRUE(hub->IsLoadingWindowOpened(OptionMenu::kAgreeLoadingID));
    world.server.Deliver();
    AdvanceUnscaled(0.3f);
    EXPECT_FALSE(hub->IsAnyLoadingWindowOpened());
    EXPECT_FALSE(menu->PushOn());
    EXPECT_FALSE(SwitchOn(*menu, OptionMenu::kPushTogglePath));
    // A refusal is silent here: the loading window closes and no toast is shown.
    EXPECT_TRUE(toasts.empty());

    // One press and the full state expected after it. The name is the consent the request must
    // carry, which differs from the switch's path.
    struct Case {
        const char* path;
        const char* name;
        bool push, night;  // the consents after the press
        const char* toast;
    };
    // The rows share one menu and build on each other, so their order matters: from both off to
    // push on, then both on, then push off with night still on. The last row shows that turning
    // push off leaves the night consent alone.
    const Case cases[] = {{OptionMenu::kPushTogglePath, "push", true, false, "Push messages on (2026-12-31)"},
                          {OptionMenu::kNightPushTogglePath, "pushnight", true, true, "Night push messages on (2026-12-31)"},
                          {OptionMenu::kPushTogglePath, "push", false, true, "Push messages off (2026-12-31)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.push ? " push" : "") + (c.night ? " night" : ""));
        // Without this the second pass would compare two toasts with the one expected.
        toasts.clear();
        // The reply has to be scripted before the click that sends the request.
        world.server.Reply("account/setAgree", AgreeReply(c.push, c.night));
        ASSERT_TRUE(Click(*menu->gameObject()->Find(c.path)));
        ASSERT_EQ(world.server.Last().cmd, "account/setAgree");
        EXPECT_EQ(world.server.Last().request.value("name", ""), c.name);
        world.server.Deliver();
        AdvanceUnscaled(0.3f);
        // The same two consents are then checked in three places: the menu's values, the drawn
        // switches and the subscribed push topics. All of them have to follow the server's reply.
        EXPECT_EQ(menu->PushOn(), c.push);
        EXPECT_EQ(menu->NightPushOn(), c.night);
        EXPECT_EQ(SwitchOn(*menu, OptionMenu::kPushTogglePath), c.push);
        EXPECT_EQ(SwitchOn(*menu, OptionMenu::kNightPushTogglePath), c.night);
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
        EXPECT_EQ(Push().topics.contains("push"), c.push);
        EXPECT_EQ(Push().topics.contains("pushnight"), c.night);
        EXPECT_FALSE(hub->IsAnyLoadingWindowOpened());
    }
}

TEST_F(OptionMenuAccount, TheLanguageWindowOffersFourLanguagesAndRestartsOnChange) {
    OptionMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    auto* window = ClickOpens<UI::OptionLanguage>(*menu, OptionMenu::kLanguagePath);
    ASSERT_NE(window, nullptr);
    // Toggles for languages that are not offered are still in the window's list but inactive, so
    // only the active ones are collected, in list order.
    std::vector<std::string> shown;
    for (const auto& t : window->LanguageToggles)
        if (t.Toggle.Resolve(*window->gameObject())->activeSelf()) shown.push_back(t.Toggle.Resolve(*window->gameObject())->name());
    EXPECT_EQ(shown, (std::vector<std::string>{"Korean", "English", "ChineseSimplified", "Thai"}));
    // They close up into two full rows: no hole where a language is not offered.
    auto at = [window](const char* name) {
        return window->gameObject()
            ->Find(std::string("Languages/") + name)
            ->GetComponent<Engine::RectTransform>()
            ->anchoredPosition;
    };
    // Equal y means the same row and a smaller y a lower one, so these checks give Korean and
    // English above ChineseSimplified and Thai. Equal x then puts each pair in one column.
    EXPECT_EQ(at("Korean").y, at("English").y);
    EXPECT_EQ(at("ChineseSimplified").y, at("Thai").y);
    EXPECT_LT(at("ChineseSimplified").y, at("Korean").y);
    EXPECT_EQ(at("Korean").x, at("ChineseSimplified").x);
    EXPECT_EQ(at("English").x, at("Thai").x);
    auto* change = window->ChangeButton.ResolveComponent<Dark>(*window->gameObject());
    EXPECT_EQ(change->State(), Dark::ButtonState::Dark) << "the current language";

    // Selecting only moves the choice: the button turns Normal because Korean differs from the
    // current English, and Dark again once English is reselected. Nothing is stored before the
    // button is pressed.
    ASSERT_TRUE(Click(*window->gameObject()->Find("Languages/Korean")));
    EXPECT_EQ(window->Selection(), UI::OptionLanguage::kKorean);
    EXPECT_EQ(change->State(), Dark::ButtonState::Normal);
    ASSERT_TRUE(Click(*window->gameObject()->Find("Languages/English")));
    EXPECT_EQ(change->State(), Dark::ButtonState::Dark);
    // Dark only shows that nothing changes: the press stores and restarts all the same.
    ASSERT_TRUE(Click(*window->ChangeButton.Resolve(*window->gameObject())));
    // The one entry is English's number, so the earlier Korean selection was never stored.
    EXPECT_EQ(stored, std::vector<std::string>{"10"});
    EXPECT_EQ(reboots, 1);
}

TEST_F(OptionMenuAccount, TheCommunityWindowShowsTheCafeInKoreanOnly) {
    // Korean comes last on purpose of the checks after the loop, which use the window this pass
    // leaves open with its cafe button showing.
    for (const int lang : {UI::OptionLanguage::kEnglish, UI::OptionLanguage::kKorean}) {
        SCOPED_TRACE(lang);
        language = lang;
        // Closes the menu and window of the previous pass, so that both are opened anew under the
        // other language. On the first pass there is nothing to close.
        hub->ForceCloseAllModals();
        AdvanceUnscaled(0.3f);
        OptionMenu* menu = Open();
        ASSERT_NE(menu, nullptr);
        auto* window = ClickOpens<UI::OptionCommunity>(*menu, OptionMenu::kCommunityPath);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->btnCafe.Resolve(*window->gameObject())->activeSelf(), lang == UI::OptionLanguage::kKorean);
    }
    // The window is fetched again because the pointer inside the loop is out of scope. The two
    // buttons open SYS_COMMUNITY_URL1 and SYS_COMMUNITY_URL2, in the order they are clicked.
    opened.clear();
    auto* window = dynamic_cast<UI::OptionCommunity*>(hub->TopModal());
    ASSERT_TRUE(Click(*window->btnFacebook.Resolve(*window->gameObject())));
    ASSERT_TRUE(Click(*window->btnCafe.Resolve(*window->gameObject())));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://community.example.org/", "https://cafe.example.org/"}));
}

TEST_F(OptionMenuAccount, TheAccountWindowLeadsToLinkingAndTheTermsOpen) {
    OptionMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    auto* manage = ClickOpens<UI::OptionAccountManage>(*menu, OptionMenu::kAccountManagePath);
    ASSERT_NE(manage, nullptr);
    ASSERT_TRUE(Click(*manage->gameObject()->Find(UI::OptionAccountManage::kConnectPath)));
    AdvanceUnscaled(0.5f);
    EXPECT_NE(dynamic_cast<UI::OptionAMConnect*>(hub->TopModal()), nullptr);
    // The three are the options menu, the account window and the linking window.
    EXPECT_EQ(hub->ModalStack().size(), 3u) << "each window over the ones below";
    // Two presses take off the two upper windows and leave the menu on top, so the menu pointer
    // from the start can still be clicked.
    PressBack();
    PressBack();
    AdvanceUnscaled(0.5f);
    EXPECT_NE(ClickOpens<UI::OptionServiceAgree>(*menu, OptionMenu::kServiceAgreePath), nullptr);
}

class OptionMenuPublisher : public OptionMenuAccount {
protected:
    void BindPorts() override {
        // Set before the base call, which passes the flag on to the scene environment; set
        // afterwards, the menu would open as the ordinary edition.
        publisher = true;
        OptionMenuAccount::BindPorts();
    }
};

TEST_F(OptionMenuPublisher, ThePublisherEditionHidesTheAccountPanels) {
    OptionMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    // Each panel is checked by its own active flag, so hiding a common parent instead would not
    // satisfy this.
    for (const Engine::ObjectRef* panel :
         {&menu->AccountButtonPanel, &menu->LanguageButtonPanel, &menu->CommunityButtonPanel, &menu->CustomerButtonPanel})
        EXPECT_FALSE(panel->Resolve(*menu->gameObject())->activeSelf());
    EXPECT_TRUE(menu->gameObject()->Find(OptionMenu::kServiceAgreePath)->activeSelf());
}

TEST(ServerPages, TenEntriesAPageLabelledByTheirNumbers) {
    // Numbers and pages both count from 1, which fits (k - 1) / 10 + 1: 10 gives 1, 11 gives 2.
    // The pairs sit on either side of each page border.
    const std::pair<int, int> pages[] = {{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {25, 3}};
    for (const auto& [k, page] : pages) EXPECT_EQ(UI::ServerPages::PageOf(k), page) << k;
    EXPECT_EQ(UI::ServerPages::PageLabel(1), "1 ~ 10");
    // The label names the full range of the page, 21 to 30, even when the list ends at 25 as it
    // does in the fixtures below.
    EXPECT_EQ(UI::ServerPages::PageLabel(3), "21 ~ 30");
}

// Adds a channel list and a switch callback that behaves like a working connection: a successful
// switch becomes the current channel, which the window then reads back.
class ChatChannelChoice : public OptionMenuAccount {
protected:
    // Empty means that the player is in no language channel, and the window then lists neither
    // pages nor channels.
    std::optional<UI::Social::ChatChannelEntry> current;
    std::vector<int> switched;
    // When false, the switch callback returns false before it records or changes anything.
    bool ownServerListed = true;

    void BindPorts() override {
        OptionMenuAccount::BindPorts();
        Override<UI::Social::SocialEnv>([&](UI::Social::SocialEnv& env) {
            env.langChatServers = [] {
                std::vector<UI::Social::ChatChannelEntry> out;
                // The last value is true for odd numbers only, so every page mixes channels that
                // are switched on and off.
                for (int k = 25; k >= 1; --k) out.push_back({"en", k, k % 2 == 1});  // document order: highest first
                out.push_back({"ko", 3, true});                                        // another language
                return out;
            };
            env.currentLangChannel = [this] { return current; };
            env.switchLangChannel = [this](int channelNo) {
                if (!ownServerListed) return false;
                switched.push_back(channelNo);
                // The mark and the header can only move to the new channel because the current one
                // is updated here before success is returned.
                current = UI::Social::ChatChannelEntry{"en", channelNo, true};
                return true;
            };
        });
        // The base BindPorts has to come first because it creates self. The number 11 is the value
        // a refused switch must leave in place.
        self->AddWorldUserChatChannerNo(11);
    }
    UI::OptionChattingServerChange* OpenChoice() {
        OptionMenu* menu = Open();
        return menu != nullptr ? ClickOpens<UI::OptionChattingServerChange>(*menu, OptionMenu::kChatServerPath) : nullptr;
    }
    static std::string RowText(Engine::Component& row) {
        auto* t = row.gameObject()->Find("Text")->GetComponent<Engine::Text>();
        return t != nullptr ? t->text : "<none>";
    }
    // Numbers are returned in the order of the rows, so comparing them checks the sorting as well
    // as the content.
    static std::vector<int> Channels(UI::OptionChattingServerChange& w) {
        std::vector<int> out;
        for (auto* row : w.ChannelRows()) out.push_back(row->ChatServer().channelNo);
        return out;
    }
    // Returns every marked row instead of the first, so a mark left behind on an old row would
    // show up as a second number.
    static std::vector<int> Marked(UI::OptionChattingServerChange& w) {
        std::vector<int> out;
        for (auto* row : w.ChannelRows())
            if (row->gameObject()->Find("Selected")->activeSelf()) out.push_back(row->ChatServer().channelNo);
        return out;
    }
};

TEST_F(ChatChannelChoice, PagesRunHighestFirstAndAChoiceReconnects) {
    // Set before the window opens, since the page it starts on comes from this channel: 11 lies on
    // page 2.
    current = UI::Social::ChatChannelEntry{"en", 11, true};
    auto* w = OpenChoice();
    ASSERT_NE(w, nullptr);
    std::vector<std::string> pages;
    for (auto* row : w->PageRows()) pages.push_back(RowText(*row));
    EXPECT_EQ(pages, (std::vector<std::string>{"21 ~ 30", "11 ~ 20", "1 ~ 10"}));
    EXPECT_EQ(w->CurrentPage(), 2) << "the page of the current channel";
    EXPECT_EQ(Channels(*w), (std::vector<int>{20, 19, 18, 17, 16, 15, 14, 13, 12, 11})) << "document order, switched-off ones too";
    EXPECT_EQ(Marked(*w), std::vector<int>{11});
    auto* header = w->UserServerIDText.ResolveComponent<Engine::Text>(*w->gameObject());
    EXPECT_EQ(header->text, "English 11");

    // Another page, then a channel of it.
    ASSERT_TRUE(Click(*w->PageRows().back()->gameObject()));
    Frame();
    EXPECT_EQ(w->CurrentPage(), 1);
    EXPECT_EQ(Channels(*w), (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // Channel 11 is still the current one but lies on another page, so nothing is marked here.
    EXPECT_TRUE(Marked(*w).empty());
    // The rows start 10, 9, 8, so index 2 is channel 8. It is one of the channels flagged false,
    // which shows that such a channel can still be chosen.
    ASSERT_TRUE(Click(*w->ChannelRows()[2]->gameObject()));
    EXPECT_EQ(switched, std::vector<int>{8});
    EXPECT_EQ(self->worldUserChatChannerNo().value, 8) << "the chat window follows the World's channel";
    EXPECT_EQ(Marked(*w), std::vector<int>{8});
    EXPECT_EQ(header->text, "English 8");
}

TEST_F(ChatChannelChoice, NothingIsListedWithoutALanguageChannelAndAnUnlistedServerChangesNothing) {
    auto* w = OpenChoice();
    ASSERT_NE(w, nullptr);
    // The channel list itself is full here; it is the missing current channel that leaves the
    // window empty.
    EXPECT_TRUE(w->PageRows().empty());
    EXPECT_TRUE(w->ChannelRows().empty());
    EXPECT_EQ(w->UserServerIDText.ResolveComponent<Engine::Text>(*w->gameObject())->text, "");

    // Back returns to the menu, which is then found as the top window. The choice has to be opened
    // again to see the channel set below.
    PressBack();
    AdvanceUnscaled(0.5f);
    current = UI::Social::ChatChannelEntry{"en", 11, true};
    ownServerListed = false;
    w = ClickOpens<UI::OptionChattingServerChange>(*dynamic_cast<OptionMenu*>(hub->TopModal()), OptionMenu::kChatServerPath);
    ASSERT_NE(w, nullptr);
    // Page 2 starts 20, 19, so this presses channel 19. The callback refuses it, and the World's
    // channel has to stay at 11.
    ASSERT_TRUE(Click(*w->ChannelRows()[1]->gameObject()));
    EXPECT_TRUE(switched.empty());
    EXPECT_EQ(self->worldUserChatChannerNo().value, 11);
}

}  // namespace

namespace {

// The own server is s12 of 25. The account's characters are chosen so that each case of a row's
// information appears on page 2.
class GameServerChoice : public OptionMenuAccount {
protected:
    std::vector<std::string> moves;
    // When false, number 12 is left out of the list while the account still belongs to s12.
    bool ownListed = true;

    void BindPorts() override {
        OptionMenuAccount::BindPorts();
        texts.Add("NICKNAME_NOT_SET", "No name");
        Override<UI::Social::SocialEnv>([&](UI::Social::SocialEnv& env) {
            env.playServers = [this] {
                std::vector<UI::Social::PlayServerEntry> out;
                for (int k = 1; k <= 25; ++k)
                    if (ownListed || k != 12) out.push_back({k, "s" + std::to_string(k)});
                return out;
            };
            // Pairs of server id and character id. s15 appears twice to show that its later
            // character counts, and s16 has an empty id, for which its row shows no information.
            env.accountCharacters = [] {
                return std::vector<std::pair<std::string, std::string>>{{"s12", "GU-OWN"}, {"s14", "GU-A"}, {"s15", "GU-B"}, {"s15", "GU-C"}, {"s16", ""}};
            };
            env.gotoServer = [this](const std::string& id) { moves.push_back(id); };
        });
        // Replaces the "s1" that the base BindPorts added, so this has to come after it.
        self->ReplaceWorldUserAccountInfo("ACC-77", "s12");
    }
    // A "NOT_SET" nickname is shown as the NICKNAME_NOT_SET text, so the name passed here is not
    // always the one drawn.
    static std::shared_ptr<ZR::Res::PlayerInfo> Info(const char* server, const char* nickname, int level) {
        auto info = std::make_shared<ZR::Res::PlayerInfo>();
        info->serverID = server;
        info->nickname = nickname;
        info->heroLevel = level;
        return info;
    }
    UI::OptionServerChange* OpenChoice() {
        OptionMenu* menu = Open();
        return menu != nullptr ? ClickOpens<UI::OptionServerChange>(*menu, OptionMenu::kServerPath) : nullptr;
    }
    // Only the rows of the page now shown are searched. Callers dereference the result, so the
    // server they ask for has to be on that page.
    static UI::ServerRow* RowOf(UI::OptionServerChange& w, const std::string& id) {
        for (auto* row : w.ServerRows())
            if (row->PlayServer().serverID == id) return row;
        return nullptr;
    }
    static std::string At(UI::ServerRow& row, const char* path) {
        auto* t = row.gameObject()->Find(path)->GetComponent<Engine::Text>();
        return t != nullptr ? t->text : "<none>";
    }
};

TEST_F(GameServerChoice, PagesRunHighestFirstAndEachRowShowsTheCharacterThere) {
    // Put in place before the window opens, so the row of s14 has its information at once. GU-C
    // gets none here, and the row of s15 starts without.
    World::GetSocialUserEntity(world.facade, "GU-A")->ReplaceWorldSocialPlayerInfo(Info("s14", "NOT_SET", 9));
    auto* w = OpenChoice();
    ASSERT_NE(w, nullptr);
    std::vector<std::string> pages;
    for (auto* row : w->PageRows()) pages.push_back(row->gameObject()->Find("Text")->GetComponent<Engine::Text>()->text);
    EXPECT_EQ(pages, (std::vector<std::string>{"21 ~ 30", "11 ~ 20", "1 ~ 10"}));
    // Number 12 lies on page 2, by the same rule of ten a page as the chat channels.
    EXPECT_EQ(w->CurrentPage(), 2) << "the page of the own server";
    std::vector<std::string> ids, marked, withInfo;
    for (auto* row : w->ServerRows()) {
        ids.push_back(row->PlayServer().serverID);
        if (row->gameObject()->Find("Selected")->activeSelf()) marked.push_back(row->PlayServer().serverID);
        if (row->UserInfoShown()) withInfo.push_back(row->PlayServer().serverID);
        EXPECT_FALSE(row->gameObject()->Find("HereTag")->activeSelf());
        EXPECT_FALSE(row->gameObject()->Find("RecommendTag")->activeSelf());
    }
    // The rows run upwards within a page although the pages themselves run from the highest down.
    EXPECT_EQ(ids, (std::vector<std::string>{"s11", "s12", "s13", "s14", "s15", "s16", "s17", "s18", "s19", "s20"}));
    EXPECT_EQ(marked, std::vector<std::string>{"s12"});
    EXPECT_EQ(withInfo, (std::vector<std::string>{"s12", "s14"})) << "the own row, and a character whose information is there";
    // The own row is filled from the player's own name and level, since no information was set for
    // GU-OWN.
    EXPECT_EQ(At(*RowOf(*w, "s12"), "UserInfo/NickNameText"), "Ayla");
    EXPECT_EQ(At(*RowOf(*w, "s12"), "UserInfo/LevelText"), "Lv. 7");
    EXPECT_EQ(At(*RowOf(*w, "s14"), "UserInfo/NickNameText"), "No name");
    EXPECT_EQ(At(*RowOf(*w, "s14"), "UserInfo/LevelText"), "Lv. 9");
    EXPECT_EQ(w->UserServerIDText.ResolveComponent<Engine::Text>(*w->gameObject())->text, "s12");

    // Information that arrives later (the World's event to the row's listener) fills the row of
    // its own server only; the later character of a server is the one listened to.
    WorldEntity* later = World::GetSocialUserEntity(world.facade, "GU-C");
    ASSERT_TRUE(later->hasWorldSocialPlayerInfoListener());
    // This refers to the list held by the entity and is used only while the page stays open; after
    // the page change below the entity is asked again.
    const auto& listeners = later->worldSocialPlayerInfoListener().value;
    ASSERT_EQ(listeners.size(), 1u);
    EXPECT_FALSE(World::GetSocialUserEntity(world.facade, "GU-B")->hasWorldSocialPlayerInfoListener());
    // The listener is called directly, as the World's event would do. Information for s99 must not
    // fill the row of s15, even though it arrives through that row's own listener.
    listeners.front()->OnWorldSocialPlayerInfo(later, Info("s99", "Elsewhere", 3));
    EXPECT_FALSE(RowOf(*w, "s15")->UserInfoShown());
    listeners.front()->OnWorldSocialPlayerInfo(later, Info("s15", "Cato", 4));
    EXPECT_TRUE(RowOf(*w, "s15")->UserInfoShown());
    EXPECT_EQ(At(*RowOf(*w, "s15"), "UserInfo/NickNameText"), "Cato");

    // A server chosen, the own one too, moves there without a question.
    ASSERT_TRUE(Click(*RowOf(*w, "s13")->gameObject()));
    // The own server is pressed as well, and has to move like any other one.
    ASSERT_TRUE(Click(*RowOf(*w, "s12")->gameObject()));
    EXPECT_EQ(moves, (std::vector<std::string>{"s13", "s12"}));
    ASSERT_TRUE(Click(*w->PageRows().front()->gameObject()));
    Frame();
    EXPECT_EQ(w->CurrentPage(), 3);
    // The last page holds only 21 to 25.
    EXPECT_EQ(w->ServerRows().size(), 5u);
    // Either outcome is accepted: the listener component gone from the entity, or still there with
    // an empty list.
    EXPECT_FALSE(later->hasWorldSocialPlayerInfoListener() && !later->worldSocialPlayerInfoListener().value.empty())
        << "a row given back stops listening";
}

TEST_F(GameServerChoice, AnUnlistedOwnServerSelectsNoPage) {
    ownListed = false;
    auto* w = OpenChoice();
    ASSERT_NE(w, nullptr);
    // Leaving out number 12 keeps 24 servers, with the highest still 25, so the pages stay at
    // three.
    EXPECT_EQ(w->PageRows().size(), 3u);
    // With no page selected there is no server row either, until the player picks a page.
    EXPECT_EQ(w->CurrentPage(), -1);
    EXPECT_TRUE(w->ServerRows().empty());
    PressBack();
    AdvanceUnscaled(0.5f);
    EXPECT_NE(dynamic_cast<OptionMenu*>(hub->TopModal()), nullptr) << "back closes the window alone";
}

}  // namespace
