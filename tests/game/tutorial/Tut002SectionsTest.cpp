// The mail chapter's own sections over the hub, with the hub's own tutorial and the player's
// clicks through the event system: the currency board's mail button shown and pointed at, the
// first special mail of the box pointed at once its personal-mail tab is selected, and the press
// that receives an attachment reporting the chapter done.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/tutorial/EventBus.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/tutorial/chapters/FeatureSections.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/social/MailRows.h"
#include "game/ui/social/Mailbox.h"

namespace {

using namespace ZR::Tutorial;
using namespace TutorialHubTest;
using nlohmann::json;

constexpr const char* kMailButton = "BattleSceneUI/GameObject/ValuBoard/Board/Mail/NormalPanel/Mail";

// A personal mail of a sender type with one diamond valuable; the box lists the mails that
// expire later first, the fixture account's after these.
json Mail(const std::string& guid, const std::string& fromType, double expireT) {
    return {{"guid", guid},
            {"type", "mailto1"},
            {"from", {{"icon", "ICON_GM"}, {"type", fromType}, {"id", "GM"}}},
            {"to", {{"rcvGameUserID", "GU-77"}}},
            {"cont",
             {{"valuables", json::array({{{"category", "CRN"}, {"CRN", {{"type", "diamond"}, {"amount", 10}}}}})},
              {"title", "MAIL_TITLE_WELCOME"},
              {"titleArgs", json::array()},
              {"body", "MAIL_BODY_WELCOME"},
              {"bodyArgs", json::array()}}},
            {"startT", 1766900000.0},
            {"expireT", expireT},
            {"noRcvAll", false}};
}

class Tut002Sections : public HubTutorialRig {
protected:
    // A chapter on the tutorial's board of one section of type S on its object "Step", with a
    // pointer of type P under it.
    template <class S, class P>
    S& MakeChapter(P*& pointer) {
        Engine::SceneObject& root = Child(ChapterBoard(), "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        Child(root, "TargetBoard");
        Child(root, "Hand").SetActive(false);
        Engine::SceneObject& step = Child(root, "Step");
        step.SetActive(false);
        S& s = step.AddComponent<S>();
        pointer = &Child(step, "ButtonPointer").AddComponent<P>();
        pointer->TargetBoard = Ref("../../TargetBoard");
        pointer->Pointer = Ref("../../Hand");
        s.ClickableTargetPointer = Ref("ButtonPointer");
        chapter->TutorialSections.push_back(Ref("Step"));
        return s;
    }
    void StartChapter(TutorialSection& s) {
        chapter->Init("TUT_002", Toolkit());
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        s.AbortedEvent.AddListener([this](const void*, const AbortedEventArgs& a) { reasons.push_back(a.Reason); });
        Toolkit().GetEventBus().SubscribeTutorialFinishedEvent(
            [this](const void*, const TutorialEventFinishedArgs& a) { reported.push_back(a.TutorialID); });
        chapter->Proceed();
    }
    Engine::SceneObject& Board() { return *ChapterBoard().Find("Chapter/TargetBoard"); }
    // The mail box as the currency board's button opens it, its list answered with `mails`.
    Engine::SceneObject* OpenMailbox(const std::vector<json>& mails) {
        AdvanceUnscaled(0.5f);
        while (rig.server.Open() > 0) rig.server.Reply();
        rig.Frame();
        EXPECT_TRUE(Click(std::string(kMailButton) + "/Panel/Touch"));
        if (rig.server.calls.empty() || rig.server.calls.back().cmd != "message/listDropBox") return nullptr;
        json changes = json::array();
        for (const json& m : mails) changes.push_back({{"keys", {"msg", "new"}}, {"valMsg", m}});
        rig.server.Reply(json{{"wiChanges", changes}}.dump());
        rig.Frame();
        AdvanceUnscaled(0.5f);
        return uiMainRoot->Find(Tut002::SelectFirstMailSection::kMailboxPath);
    }
    M2TutorialChapter* chapter = nullptr;
    std::vector<bool> finished;
    std::vector<std::string> reasons, reported;
};

// A new account's board hides the mail button; the section shows it and lifts it under the hand,
// and its press opens the box.
TEST_F(Tut002Sections, TheMailButtonIsShownAndItsPressGoesOn) {
    Engine::SceneObject* panel = uiMainRoot->Find(Tut002::ShowMailBoxSection::kMailPanelPath);
    ASSERT_NE(panel, nullptr);
    panel->SetActive(false);
    BaseButtonPointer* pointer = nullptr;
    auto& s = MakeChapter<Tut002::ShowMailBoxSection>(pointer);
    pointer->TargetPath = kMailButton;
    StartChapter(s);
    EXPECT_TRUE(panel->activeInHierarchy()) << "the section shows the button's panel";
    ASSERT_EQ(Board().children().size(), 1u);
    Engine::SceneObject* button = Board().children().front().get();
    EXPECT_EQ(button->name(), "Mail");
    const std::size_t before = rig.server.calls.size();
    ASSERT_TRUE(Click(*button->Find("Panel/Touch")));
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_TRUE(reasons.empty());
    EXPECT_EQ(uiMainRoot->Find(kMailButton), button) << "the button is back on the board";
    ASSERT_GT(rig.server.calls.size(), before);
    EXPECT_EQ(rig.server.calls.back().cmd, "message/listDropBox") << "the button's own press opens the box";
}

// The personal-mail tab is selected even over the notices; the hand goes to the first special
// row, not to the first row; a box without a special mail aborts with the pointer's message.
TEST_F(Tut002Sections, TheFirstSpecialMailOfTheBoxIsPointedAt) {
    struct Case {
        std::vector<json> mails;
        std::string pointed;  // the row's mail, or "" for an abort
    };
    // The account keeps the mails of a case for the next one: the box without a special mail
    // comes first.
    const std::vector<Case> cases = {
        {{Mail("t-gm", "gm", 1769990000)}, ""},
        {{Mail("t-special", "SPECIAL", 1769980000), Mail("t-special-2", "SPECIAL", 1769970000)}, "t-special"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointed.empty() ? "no special mail" : c.pointed);
        Engine::SceneObject* box = OpenMailbox(c.mails);
        ASSERT_NE(box, nullptr);
        auto* mailbox = box->GetComponent<UI::Mailbox::Mailbox>();
        ASSERT_TRUE(Click(*box->Find("TabMenu/TabBtn/NotiToggle/TogglePanel/Touch")));
        Frame();
        ManualBaseButtonTargetPointer* pointer = nullptr;
        auto& s = MakeChapter<Tut002::SelectFirstMailSection>(pointer);
        finished.clear();
        reasons.clear();
        // Each row's button, by the mail it shows (the pointer lifts the button out of its row).
        std::map<Engine::SceneObject*, std::pair<std::string, Engine::SceneObject*>> buttons;
        auto* list = mailbox->mailScrollView.ResolveComponent<UI::Mailbox::MailScrollView>(*box);
        ASSERT_NE(list, nullptr);
        for (UI::Mailbox::MailboxRow* r : list->GetRows())
            buttons[r->Button.Resolve(*r->gameObject())] = {r->MessageID(), r->gameObject()};
        StartChapter(s);
        auto* toggle = mailbox->MailToggle.ResolveComponent<UI::ButtonComponents::BaseToggle>(*box);
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->State(), UI::ButtonComponents::BaseToggle::ToggleState::Selected);
        if (c.pointed.empty()) {
            EXPECT_EQ(reasons, std::vector<std::string>{"Failed to find BaseButton component.\n"});
            EXPECT_EQ(finished, std::vector<bool>{true}) << "the abort ends the chapter";
        } else {
            ASSERT_EQ(Board().children().size(), 1u);
            Engine::SceneObject* lifted = Board().children().front().get();
            ASSERT_TRUE(buttons.contains(lifted)) << "a row's button is lifted";
            EXPECT_EQ(buttons[lifted].first, c.pointed);
            ASSERT_TRUE(Click(*lifted));
            EXPECT_EQ(finished, std::vector<bool>{false});
            EXPECT_EQ(lifted->parent(), buttons[lifted].second) << "the button is back in its row";
        }
        ChapterBoard().DestroyChild(*ChapterBoard().Find("Chapter"));
        hub->ForceCloseAllMenusAndModals();
        Frame();
    }
}

// The press on the receiving control reports the mail chapter done at once; the chapter itself
// goes on to its end.
TEST_F(Tut002Sections, TheReceivingPressReportsTheMailChapterDone) {
    BaseButtonPointer* pointer = nullptr;
    auto& s = MakeChapter<Tut002::ReceiveAttachmentSection>(pointer);
    pointer->TargetPath = kMailButton;
    StartChapter(s);
    EXPECT_TRUE(reported.empty()) << "nothing is reported before the press";
    ASSERT_EQ(Board().children().size(), 1u);
    ASSERT_TRUE(Click(*Board().children().front()->Find("Panel/Touch")));
    EXPECT_EQ(reported, std::vector<std::string>{"TUT_002"});
    EXPECT_EQ(finished, std::vector<bool>{false});
}

}  // namespace
