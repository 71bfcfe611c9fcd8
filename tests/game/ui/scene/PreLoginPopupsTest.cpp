// The pre-login popups on the system popup layer, driven through the event system: the age
// road (under 16 to the certificate and back, 16 to the done action), the certificate e-mail
// refusals, the consent roads with their toasts and push topics, the block notice's countdown,
// the download popups and the server's maintenance and update notices; and a second scene with
// a service set of its own, whose layer, toast holder and scenes' environment are its own.
#include "SceneFixture.h"

#include <nlohmann/json.hpp>

#include "game/contexts/ContextRecords.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/scene/PreLoginPopups.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Services.h"

namespace {

using namespace UI::Popup;

class PreLogin : public SceneTest::SceneFixture {
protected:
    int done = 0;
    std::function<void()> Done() {
        return [this] { ++done; };
    }
    template <class T>
    T& Open(const std::string& name, std::vector<PopupParam> params) {
        PopupBase* popup = OpenSceneUIPopup(&ui->Services(), name, params);
        EXPECT_NE(popup, nullptr) << name;
        Step();
        auto* typed = dynamic_cast<T*>(popup);
        EXPECT_NE(typed, nullptr) << name;
        return *typed;
    }
    std::string Toast() const {
        auto* global = UI::GlobalUI::Of(&ui->Services());
        return global && global->toastMessage && global->toastMessage->IsShowing() ? global->toastMessage->shownText() : std::string();
    }
    void ToggleOn(Engine::SceneObject* toggle) {
        ASSERT_NE(toggle, nullptr);
        ASSERT_TRUE(Tap(toggle));
    }
};

TEST_F(PreLogin, UnderSixteenGoesToTheCertificateAndBack) {
    auto& age = Open<AccGDPRAgePopup>("GDPR/AgePopup", {Done()});
    EXPECT_EQ(UI::ObjectText(age.textAge), "0");
    // Confirming untouched (age 0) leads to the certificate popup.
    ASSERT_TRUE(Tap(age.btnConfirm));
    Step();
    auto* certificate = Top<AccGDPRAgeCertificatePopup>();
    ASSERT_NE(certificate, nullptr);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(UI::SystemPopup::Of(&ui->Services())->PopupBase->childCount(), 1u) << "the age popup closed";

    // Its back button shows the age popup again; age 15 still goes to the certificate.
    ASSERT_TRUE(Tap(certificate->btnBack));
    Step();
    auto* again = Top<AccGDPRAgePopup>();
    ASSERT_NE(again, nullptr);
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(Tap(again->btnAdd));
    EXPECT_EQ(again->curAge(), 15);
    ASSERT_TRUE(Tap(again->btnConfirm));
    Step();
    ASSERT_NE(Top<AccGDPRAgeCertificatePopup>(), nullptr);
    ASSERT_TRUE(Tap(Top<AccGDPRAgeCertificatePopup>()->btnBack));
    Step();

    // Sixteen runs the done action and leaves no popup.
    auto* last = Top<AccGDPRAgePopup>();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->curAge(), 0) << "a reopened age popup starts again at 0";
    for (int i = 0; i < 16; ++i) Tap(last->btnAdd);
    ASSERT_TRUE(Tap(last->btnConfirm));
    Step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(TopPopup(), nullptr);
}

TEST_F(PreLogin, AgeSliderAndButtonsStayWithinTheRange) {
    auto& age = Open<AccGDPRAgePopup>("GDPR/AgePopup", {Done()});
    Tap(age.btnSub);
    EXPECT_EQ(age.curAge(), 0);
    auto* bar = age.scrollBar->GetComponent<Engine::Scrollbar>();
    EXPECT_EQ(bar->numberOfSteps, 100);
    bar->SetValue(0.16f);
    EXPECT_EQ(age.curAge(), 16);
    EXPECT_EQ(UI::ObjectText(age.textAge), "16");
    bar->SetValue(1.0f);
    Tap(age.btnAdd);
    EXPECT_EQ(age.curAge(), 100);
}

TEST_F(PreLogin, CertificateMailIsRefusedBeforeAnyCall) {
    texts.Add("PopUp_Age_Text_07", "Enter an e-mail address.");
    texts.Add("PopUp_Age_Text_09", "Send the e-mail first.");
    auto& certificate = Open<AccGDPRAgeCertificatePopup>("GDPR/AgePopup_03", {Done()});
    ASSERT_TRUE(Tap(certificate.btnCertificate));
    Step();
    auto* mail = Top<AccGDPRAgeCertificateProcPopup>();
    ASSERT_NE(mail, nullptr);
    EXPECT_FALSE(mail->loading->activeSelf());
    ASSERT_TRUE(Tap(mail->btnCertified));
    EXPECT_EQ(TopMessage(), "Send the e-mail first.");
    Tap(UI::FindDeep(*TopPopup(), "OKButtonPanel")->Find("Button"));
    Step();
    ASSERT_TRUE(Tap(mail->btnSend));
    EXPECT_EQ(TopMessage(), "Enter an e-mail address.");
    Tap(UI::FindDeep(*TopPopup(), "OKButtonPanel")->Find("Button"));
    Step();
    // Back returns to the age popup with the same done action; exit quits.
    ASSERT_TRUE(Tap(mail->btnBack));
    Step();
    ASSERT_NE(Top<AccGDPRAgePopup>(), nullptr);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(done, 0);
}

TEST_F(PreLogin, ConsentRoads) {
    texts.Add("PopUp_Agree_Text_08", "Push on ({0})");
    texts.Add("PopUp_Agree_Text_10", "Night push on ({0})");
    texts.Add("PopUp_Agree_Text_06", "Agree to the terms first.");

    // Only the necessary consents: no toast, both topics unsubscribed.
    Push().topics = {"push", "pushnight"};
    auto& agree = Open<AccServiceAgreementPopup>("GDPR/AgreePopup", {Done()});
    EXPECT_FALSE(agree.startShownNormal());
    ToggleOn(agree.toggleService);
    EXPECT_FALSE(agree.startShownNormal());
    // Starting with a necessary consent off is refused.
    ASSERT_TRUE(Tap(agree.buttonStart));
    EXPECT_EQ(TopMessage(), "Agree to the terms first.");
    Tap(UI::FindDeep(*TopPopup(), "OKButtonPanel")->Find("Button"));
    Step();
    ToggleOn(agree.togglePolicy);
    EXPECT_TRUE(agree.startShownNormal());
    ASSERT_TRUE(Tap(agree.buttonStart));
    Step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Toast(), "");
    EXPECT_TRUE(Push().topics.empty());
    ASSERT_TRUE(Start().hasStartAccPolicyInfo());
    const auto& agrees = *Start().startAccPolicyInfo().agrees;
    EXPECT_TRUE(agrees.service && agrees.policy && !agrees.push && !agrees.pushnight);

    // Agree to all: input is blocked, both toast lines, both topics, the start 0.5 s later.
    Start().ReplaceStartAccPolicyInfo("key-1", nullptr);
    auto& all = Open<AccServiceAgreementPopup>("GDPR/AgreePopup", {Done()});
    ASSERT_TRUE(Tap(all.buttonAllAgree));
    EXPECT_TRUE(all.lockedPopup->activeSelf());
    EXPECT_EQ(Toast(), "") << "the toggles' own toasts are held back";
    Advance(0.3f);
    EXPECT_EQ(done, 1);
    Advance(0.3f);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Toast(), "Push on (2026-12-28)\nNight push on (2026-12-28)");
    EXPECT_EQ(Push().topics, (std::set<std::string>{"push", "pushnight"}));
    EXPECT_EQ(Start().startAccPolicyInfo().certificateRandomKey, "key-1") << "the certificate key is kept";
    EXPECT_TRUE(Start().startAccPolicyInfo().agrees->pushnight);
    EXPECT_EQ(TopPopup(), nullptr);
}

TEST_F(PreLogin, TheConsentPopupShowsItsTitleAndLabelsBeforeTheInterfaceHasItsTexts) {
    // At launch only the scenes' texts (the built-in ones) are there: the interface's text
    // environment comes with the hub, after login.
    Meta::TextService builtIn;
    builtIn.Add("PopUp_Agree_Text_01", "Before you play");
    builtIn.Add("PopUp_Agree_Text_02", "Terms of Service (required)");
    builtIn.Add("PopUp_Agree_Text_05", "Night push messages (optional)");
    Override<UI::TextEnv>([](UI::TextEnv& env) { env.text = nullptr; });
    Override<UI::SceneEnv>([&](UI::SceneEnv& env) { env.texts = &builtIn; });
    auto& agree = Open<AccServiceAgreementPopup>("GDPR/AgreePopup", {Done()});
    const auto label = [](Engine::SceneObject* o) { return UI::ObjectText(o); };
    EXPECT_EQ(label(agree.gameObject()->Find("Title")), "Before you play");
    EXPECT_EQ(label(agree.toggleService->Find("Label")), "Terms of Service (required)");
    EXPECT_EQ(label(agree.togglePushNight->Find("Label")), "Night push messages (optional)");
    // A text the built-in set lacks shows its id, as the interface's texts do.
    EXPECT_EQ(label(agree.togglePolicy->Find("Label")), "PopUp_Agree_Text_03");
}

TEST_F(PreLogin, ConsentToggleToastsAndInfoAddresses) {
    texts.Add("PopUp_Agree_Text_08", "Push on {0}");
    texts.Add("PopUp_Agree_Text_09", "Push off {0}");
    texts.Add("URL_SERVICE", "https://terms.example/service");
    texts.Add("URL_POLICY", "javascript:alert(1)");
    auto& agree = Open<AccServiceAgreementPopup>("GDPR/AgreePopup", {Done()});
    ToggleOn(agree.togglePush);
    EXPECT_EQ(Toast(), "Push on 2026-12-28");
    Tap(agree.togglePush);
    EXPECT_EQ(Toast(), "Push off 2026-12-28");
    Tap(agree.buttonServiceInfo);
    Tap(agree.buttonPolicyInfo);
    EXPECT_EQ(opened, std::vector<std::string>{"https://terms.example/service"}) << "only web addresses open";
}

TEST_F(PreLogin, StoppedAccountCountsDownAndAsksAgain) {
    texts.Add("SYSTEM_NICKNAME_NOT_SET", "(no name)");
    Start().ReplaceStartQueryAccountStatusState(Start::QueryAccountStatusState::AccountUnavail);
    const nlohmann::json stopped = {{"accountID", "acc-7"},
                                    {"state", {{"stateCode", "USER_STOPPED"}, {"stopNickname", "NOT_SET"}, {"deleteTime", now + 3661}}}};
    auto& block = Open<AccBlockPopup>("GDPR/BlobPopup", {stopped.dump()});
    EXPECT_EQ(UI::ObjectText(block.textId), "acc-7");
    EXPECT_EQ(UI::ObjectText(block.textNickname), "(no name)");
    EXPECT_EQ(UI::ObjectText(block.textDesc), "01:01:01");
    now += 3660.5;
    Step();
    EXPECT_EQ(UI::ObjectText(block.textDesc), "00:00:00");
    EXPECT_EQ(Start().startQueryAccountStatusState().Value, Start::QueryAccountStatusState::AccountUnavail);
    now += 1;
    Step();
    EXPECT_EQ(TopPopup(), nullptr);
    EXPECT_EQ(Start().startQueryAccountStatusState().Value, Start::QueryAccountStatusState::Init);

    // A blocked account shows its reason as a built-in text, its marker line breaks broken, and
    // never closes by itself; an unreadable record opens an empty notice.
    const nlohmann::json blocked = {
        {"accountID", "acc-8"},
        {"state",
         {{"stateCode", "BLOCK_FOREVER"}, {"stopNickname", "Kim"}, {"blockReason", "cheating\\nreported twice"}}}};
    auto& forever = Open<AccBlockPopup>("GDPR/BlobPopup_02", {blocked.dump()});
    ASSERT_NE(forever.textDesc->GetComponent<UI::BuiltInText>(), nullptr);
    ASSERT_NE(forever.textId->GetComponent<UI::BuiltInText>(), nullptr);
    EXPECT_EQ(UI::ObjectText(forever.textDesc), "cheating\nreported twice");
    EXPECT_EQ(UI::ObjectText(forever.textNickname), "Kim");
    now += 1e9;
    Step();
    EXPECT_NE(Top<AccBlockPopup>(), nullptr);
    auto& broken = Open<AccBlockPopup>("GDPR/BlobPopup", {std::string("{not json")});
    EXPECT_EQ(UI::ObjectText(broken.textId), "");
}

TEST_F(PreLogin, DownloadWarningAndRetry) {
    auto& warning = Open<ABDownloadWarningPopup>("GDPR/DataCKPopup", {1572864.0, Done()});
    EXPECT_EQ(UI::ObjectText(warning.textDesc), "[1.5 MB]");
    ASSERT_TRUE(Tap(warning.buttonOk));
    EXPECT_EQ(done, 1);
    Step();
    EXPECT_EQ(TopPopup(), nullptr);

    int restarts = 0;
    auto& retry = Open<ABDownloadRetryPopup>("GDPR/DataCKPopup_02", {Done(), std::function<void()>([&] { ++restarts; })});
    ASSERT_TRUE(Tap(retry.buttonRestart));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(done, 1);
    Step();
    auto& again = Open<ABDownloadRetryPopup>("GDPR/DataCKPopup_02", {Done(), std::function<void()>([&] { ++restarts; })});
    ASSERT_TRUE(Tap(again.buttonRetry));
    EXPECT_EQ(done, 2);
    EXPECT_EQ(restarts, 1);
}

// The game-server client's notices: maintenance counts down to its end time and stays open at
// 0 until its button closes it and answers; without an end time it shows 00:00:00 and never
// counts. The update notice's button answers and the notice stays.
TEST_F(PreLogin, MaintenanceAndUpdateNotices) {
    texts.Add("MAINTN_POPUP_TITLE", "Maintenance");
    auto& check = Open<ServerCheckPopup>("ServerCheckPopup", {std::string("MAINTN_POPUP_TITLE"), std::string("Back at noon"), Done(), now + 90});
    EXPECT_EQ(UI::ObjectText(check.textTitle), "Maintenance");
    EXPECT_EQ(UI::ObjectText(check.textDesc), "Back at noon");
    EXPECT_EQ(UI::ObjectText(check.textTimeLeft), "00:01:30");
    now += 100;
    Step();
    EXPECT_EQ(UI::ObjectText(check.textTimeLeft), "00:00:00");
    EXPECT_NE(Top<ServerCheckPopup>(), nullptr) << "the end of the countdown does not close it";
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(Tap(check.button));
    Step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(TopPopup(), nullptr);

    auto& open = Open<ServerCheckPopup>("ServerCheckPopup", {std::string("t"), std::string("m"), Done(), -1.0});
    EXPECT_EQ(UI::ObjectText(open.textTimeLeft), "00:00:00");
    UI::ScreenSteps::SetPlainText(open.textTimeLeft, "untouched");
    now += 5;
    Step();
    EXPECT_EQ(UI::ObjectText(open.textTimeLeft), "untouched");
    ASSERT_TRUE(Tap(open.button));
    Step();
    EXPECT_EQ(done, 2);

    auto& update = Open<UpdateRequirePopup>("UpdateRequirePopup", {std::string("UPREQ_POPUP_TITLE"), std::string("UPREQ_POPUP_MSG"), Done()});
    EXPECT_EQ(UI::ObjectText(update.textTitle), "UPREQ_POPUP_TITLE");
    ASSERT_TRUE(Tap(update.button));
    Step();
    EXPECT_EQ(done, 3);
    EXPECT_NE(Top<UpdateRequirePopup>(), nullptr) << "the update notice stays open";
}

TEST(TimeLeftText, WholeHoursMinutesAndSeconds) {
    EXPECT_EQ(TimeLeftText(0), "00:00:00");
    EXPECT_EQ(TimeLeftText(-5), "00:00:00");
    EXPECT_EQ(TimeLeftText(59.9), "00:00:59");
    EXPECT_EQ(TimeLeftText(3 * 86400 + 7384), "74:03:04");
    EXPECT_EQ(TimeLeftText(std::nan("")), "00:00:00");
}

// A second scene over a set of its own (another client in the process): its layer and its
// toast holder are named in its set, a popup opened through it (and the popup that one opens
// as it closes) lands on its layer, and its browser is its own; the fixture's stay untouched.
// Its layer and holder outlive the set, as a scene root left after the set's owner went does.
TEST_F(PreLogin, ASceneSetOfItsOwnHasItsOwnLayerToastAndEnvironment) {
    Engine::Scene otherScene;
    auto otherServices = std::make_unique<Engine::ServiceSet>();
    otherScene.SetServices(otherServices.get());
    std::vector<std::string> otherOpened;
    UI::SceneEnv otherEnv;
    otherEnv.openURL = [&otherOpened](const std::string& url) { otherOpened.push_back(url); };
    otherServices->Set(std::move(otherEnv));
    Engine::SceneObject& holder = otherScene.Add(std::make_unique<Engine::SceneObject>("GlobalUI"));
    auto& otherGlobal = holder.AddComponent<UI::GlobalUI>();
    otherGlobal.Initialize(*assets, &Start());
    // A second holder in the same set takes no name from the first.
    Engine::SceneObject& second = otherScene.Add(std::make_unique<Engine::SceneObject>("GlobalUI2"));
    second.AddComponent<UI::GlobalUI>().Initialize(*assets, &Start());

    UI::SystemPopup* otherLayer = UI::SystemPopup::Of(holder);
    ASSERT_NE(otherLayer, nullptr);
    EXPECT_EQ(otherLayer, otherGlobal.systemPopup);
    EXPECT_EQ(UI::GlobalUI::Of(second), &otherGlobal);
    EXPECT_NE(UI::SystemPopup::Of(*globalUI), otherLayer);
    EXPECT_EQ(UI::GlobalUI::Of(*globalUI), globalUI->GetComponent<UI::GlobalUI>());

    PopupBase* age = OpenSceneUIPopup(otherServices.get(), "GDPR/AgePopup", {Done()});
    ASSERT_NE(age, nullptr);
    EXPECT_EQ(TopPopup(), nullptr) << "nothing on the fixture's layer";
    age->OnClose();  // age 0: the certificate popup follows on the same layer
    ASSERT_EQ(otherLayer->PopupBase->childCount(), 1u);
    EXPECT_NE(otherLayer->PopupBase->child(0)->GetComponent<AccGDPRAgeCertificatePopup>(), nullptr);
    EXPECT_EQ(TopPopup(), nullptr);

    EXPECT_TRUE(UI::OpenURLChecked(holder, "https://other.example.org/"));
    EXPECT_TRUE(UI::OpenURLChecked(*globalUI, "https://mine.example.org/"));
    EXPECT_EQ(otherOpened, std::vector<std::string>{"https://other.example.org/"});
    EXPECT_EQ(opened, std::vector<std::string>{"https://mine.example.org/"});

    otherServices.reset();
}

}  // namespace
