// The nickname window over the hub and a scripted server: typing keeps letters and numbers of any
// script and cuts at the byte limit; the input given up empty gets its text back; the price is 0
// diamonds for the first change and the priced row after it; an empty, unchanged or unaffordable
// name never reaches the server; the server's answer renames the account and closes the window
// after the success message, and each refusal code shows its own message with the window open.
#include "game/ui/UITestSupport.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/social/NicknameChange.h"
#include "game/ui/social/SocialEnv.h"
#include "game/world/support/WorldRig.h"
#include "platform/engine/Controls.h"

namespace {

using WorldTest::Json;
using Dark = UI::ButtonComponents::DarkableButton;
using UI::OptionChangeNickname;

class NicknameChange : public UITest::HubFixture {
protected:
    WorldTest::WorldRig world;
    WorldEntity* self = nullptr;
    std::vector<std::string> toasts, notEnough;
    std::string message;            // the last message popup's message id
    std::function<void()> onOK;     // what its OK button does

    void ConfigureHub(UI::UIBattle::Env& e) override {
        world.context.ReplaceWorldHeroShopVipLevel(0);
        e.world = &world.facade;
        e.loop = &loop;
    }
    void BindPorts() override {
        Override<UI::Social::SocialEnv>([&](UI::Social::SocialEnv& env) {
            env.world = &world.facade;
            env.toast = [this](const std::string& id) { toasts.push_back(id); };
            env.toastNotEnough = [this](const ZR::Types::Valu::ValuObj& v) { notEnough.push_back(std::to_string(v.GetCount())); };
            env.messagePopup = [this](const std::string&, const std::string& id, const std::string&) {
                message = id;
                onOK = nullptr;
            };
            env.messagePopupThen = [this](const std::string&, const std::string& id, const std::string&, std::function<void()> ok) {
                message = id;
                onOK = std::move(ok);
            };
        });
        self = world.context.CreateEntity();
        self->isWorldUserSelf(true);
        self->AddWorldUserNickName("Ayla");
        self->AddWorldUserNickChangeCount(0);
    }

    OptionChangeNickname* Open() {
        Engine::SceneObject* modal = hub->PushModal(OptionChangeNickname::kTemplatePath);
        EXPECT_NE(modal, nullptr);
        if (modal == nullptr) return nullptr;
        auto* w = modal->GetComponent<OptionChangeNickname>();
        w->Init("Ayla");
        AdvanceUnscaled(0.5f);
        return w;
    }
    Engine::InputField* Input(OptionChangeNickname& w) { return w.NicknameInputField.ResolveComponent<Engine::InputField>(*w.gameObject()); }
    Engine::SceneObject& Field(OptionChangeNickname& w) { return *w.NicknameInputField.Resolve(*w.gameObject()); }
    Dark::ButtonState SubmitState(OptionChangeNickname& w) { return w.SubmitButton.ResolveComponent<Dark>(*w.gameObject())->State(); }
    void Submit(OptionChangeNickname& w) { ASSERT_TRUE(Click(*w.SubmitButton.Resolve(*w.gameObject()))); }
    // Selects the field (which empties it) and types.
    void Type(OptionChangeNickname& w, const std::string& text) {
        ASSERT_TRUE(Click(Field(w)));
        input.textInput = text;
        Frame();
        Frame();
    }
    std::string ShownPrice(OptionChangeNickname& w) {
        auto* board = w.CostBoard.ResolveComponent<UI::CostBoard>(*w.gameObject());
        const auto panels = board != nullptr ? board->Panels() : std::vector<UI::CostPanel*>{};
        if (panels.size() != 1) return "<" + std::to_string(panels.size()) + " panels>";
        Engine::SceneObject* text = panels.front()->gameObject()->Find("Cost");
        auto* t = text != nullptr ? text->GetComponent<Engine::Text>() : nullptr;
        return t != nullptr ? t->text : "<no text>";
    }
    // Takes the message shown since the last call (empty when none) and presses its OK.
    std::string TakeMessage() {
        std::string shown = std::exchange(message, std::string());
        if (auto ok = std::exchange(onOK, nullptr)) ok();
        AdvanceUnscaled(0.5f);
        return shown;
    }
};

TEST_F(NicknameChange, TypingKeepsLettersAndNumbersAndCutsAtTheByteLimit) {
    OptionChangeNickname* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(SubmitState(*w), Dark::ButtonState::Dark) << "the current name";
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"a b!c\xF0\x9F\x98\x80" "d", "abcd"},                                       // space, punctuation, emoji refused
        {"\xED\x95\x9C\xEA\xB8\x80" "7\xD9\xA3", "\xED\x95\x9C\xEA\xB8\x80" "7\xD9\xA3"},  // Hangul, digits of two scripts
        {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwx"},              // 30 letters keep 24
        // 9 Hangul syllables (27 bytes) keep 8 whole ones
        {"\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80",
         "\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        Input(*w)->SetTextWithoutNotify("");
        Type(*w, c.typed);
        EXPECT_EQ(Input(*w)->text(), c.kept);
        EXPECT_EQ(w->Nickname(), c.kept);
        EXPECT_EQ(SubmitState(*w), Dark::ButtonState::Normal);
        Click(*w->gameObject()->Find("Title"));  // leaves the field
    }
}

TEST_F(NicknameChange, TheFieldGivenUpEmptyGetsItsTextBack) {
    OptionChangeNickname* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Click(Field(*w)));
    Frame();
    EXPECT_EQ(Input(*w)->text(), "") << "selecting the field empties it";
    Click(*w->gameObject()->Find("Title"));
    Frame();
    EXPECT_EQ(Input(*w)->text(), "Ayla");
    EXPECT_EQ(w->Nickname(), "Ayla");
}

TEST_F(NicknameChange, RefusalsOfTheClientSendNothing) {
    OptionChangeNickname* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ShownPrice(*w), "-") << "the first change is free: a diamond price of 0";
    Submit(*w);  // the current name
    EXPECT_EQ(toasts, (std::vector<std::string>{"TOASTMSG_FAIL_CHANGENAME_NOT_CHANGE"}));

    // A second change costs the second row's 300 diamonds, which the player does not hold.
    hub->ForceCloseAllModals();
    AdvanceUnscaled(0.3f);
    self->ReplaceWorldUserNickChangeCount(2);
    w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ShownPrice(*w), "300");
    Type(*w, "Bren");
    Submit(*w);
    EXPECT_EQ(notEnough, std::vector<std::string>{"300"});
    EXPECT_TRUE(world.server.calls.empty());
}

TEST_F(NicknameChange, TheServersAnswerRenamesOrShowsItsRefusal) {
    struct Case {
        const char* fec;
        const char* message;  // empty: no message
    };
    const Case refusals[] = {{"NICKNAME_TOO_SHORT", "OPTION_CHANGE_NICKNAME_NICKNAME_TOO_SHORT"},
                             {"NICKNAME_TOO_LONG", "OPTION_CHANGE_NICKNAME_NICKNAME_TOO_LONG"},
                             {"NICKNAME_INVALID", "OPTION_CHANGE_NICKNAME_NICKNAME_INVALID"},
                             {"NICKNAME_DUPL", "TOASTMSG_FAIL_CHANGENAME_DUPLICATE"},
                             {"SOMETHING_ELSE", ""}};
    OptionChangeNickname* w = Open();
    ASSERT_NE(w, nullptr);
    Type(*w, "Bren");
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.fec);
        world.server.ReplyFec("player/setNickname", c.fec);
        Submit(*w);
        ASSERT_EQ(world.server.Last().request.value("nickname", ""), "Bren");
        world.server.Deliver();
        AdvanceUnscaled(0.5f);
        EXPECT_FALSE(hub->IsAnyLoadingWindowOpened());
        EXPECT_EQ(TakeMessage(), c.message);
        EXPECT_EQ(world.facade.GetUserSelfNickname(), "Ayla");
        EXPECT_EQ(hub->TopModal(), w) << "the window stays open";
    }

    world.server.Reply("player/setNickname", {{"fec", "OK"}, {"wiChanges", Json::array()}, {"preWICs", Json::array()}, {"newNickChangeCount", 1}});
    Submit(*w);
    world.server.Deliver();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(world.facade.GetUserSelfNickname(), "Bren");
    EXPECT_EQ(World::WorldFacade::GetUserNickChangeCount(*self), 1);
    EXPECT_EQ(hub->TopModal(), w) << "open until the message is closed";
    EXPECT_EQ(TakeMessage(), "OPTION_CHANGE_NICKNAME_SUCCESS");
    EXPECT_FALSE(hub->IsAnyModalUIOpen()) << "the window closes with the success message";
}

}  // namespace
