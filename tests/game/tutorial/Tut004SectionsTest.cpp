// The station hire chapter's own sections over the hub, with the hub's own tutorial and the
// player's clicks through the event system: the two pages about the station and their gift
// (skipped once taken, asked again after a refusal), the hire press reporting the chapter done,
// the hired card's press button lifted under the hand only once the card shows and half a second
// later, a release hiding the hand, the section going on when the card has been turned over with
// the button back in its card, and the hire's reward popup (none for a hire of heroes only).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/tutorial/EventBus.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/tutorial/chapters/FeatureSections.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/village/TrainStation.h"
#include "game/ui/village/TrainStationGacha.h"
#include "contexts/WorldContext.h"

namespace {

using namespace ZR::Tutorial;
using namespace TutorialHubTest;
using namespace UI::Village::TrainStation;
using nlohmann::json;

// A single hire's reply: the hero, and `extra` added results (currencies, items).
std::string HireReply(const json& extra = json::array()) {
    json results = json::array({{{"valuObj", {{"category", "UNT"}, {"UNT", {{"unitID", "KNIGHT_R3"}}}}},
                                 {"addedRes", {{"unitGuid", "u-h4"}}}}});
    for (const json& e : extra) results.push_back(e);
    const json unit = {{"meta", {{"typeID", "KNIGHT_R3"}, {"guid", "u-h4"}}},
                       {"growth", {{"level", 1}, {"upperPsvLv", 0}}},
                       {"gears", {{"GA", ""}, {"GB", ""}, {"GC", ""}}},
                       {"hashtag", {{"point", 0}, {"activeIDs", json::array()}}},
                       {"conf", {{"locked", false}, {"newAdded", true}}},
                       {"createDate", 0}};
    return json{{"wiChanges", json::array({{{"keys", {"unit", "add"}}, {"valUnit", unit}}})},
                {"addValuResults", results}}
        .dump();
}

class Tut004Sections : public HubTutorialRig {
protected:
    // A chapter on the tutorial's board whose sections are the given objects' (in that order),
    // with its target board and hand.
    Engine::SceneObject& MakeChapter() {
        Engine::SceneObject& root = Child(ChapterBoard(), "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        return root;
    }
    template <class S>
    S& AddSection(const std::string& name, const std::string& next = "") {
        Engine::SceneObject& step = Child(*ChapterBoard().Find("Chapter"), name);
        step.SetActive(false);
        S& s = step.AddComponent<S>();
        if (!next.empty()) s.NextTutorialSections.push_back(Ref("../" + next));
        chapter->TutorialSections.push_back(Ref(name));
        return s;
    }
    void FinishChapter() {
        Engine::SceneObject& root = *ChapterBoard().Find("Chapter");
        Child(root, "TargetBoard");
        Child(root, "Hand").SetActive(false);
        Engine::SceneObject& end = Child(root, "End");
        end.SetActive(false);
        end.AddComponent<M4TutorialSection>();
    }
    void StartChapter() {
        chapter->Init("TUT_004", Toolkit());
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        for (TutorialSection* s : ChapterBoard().GetComponentsInChildren<TutorialSection>(true))
            s->AbortedEvent.AddListener(
                [this](const void*, const AbortedEventArgs& a) { reasons.push_back(a.Reason); });
        if (!subscribed)
            Toolkit().GetEventBus().SubscribeTutorialFinishedEvent(
                [this](const void*, const TutorialEventFinishedArgs& a) { reported.push_back(a.TutorialID); });
        subscribed = true;
        chapter->Proceed();
    }
    Engine::SceneObject& Board() { return *ChapterBoard().Find("Chapter/TargetBoard"); }
    Engine::SceneObject& Hand() { return *ChapterBoard().Find("Chapter/Hand"); }
    bool Running(const char* name) { return ChapterBoard().Find(std::string("Chapter/") + name)->activeSelf(); }
    // The calls sent so far, and whether the last one is the gift's.
    std::size_t Sent() const { return rig.server.calls.size(); }
    bool LastAsksTheGift() const {
        return !rig.server.calls.empty() && rig.server.calls.back().cmd == "oneTimeReward/takeReward" &&
               rig.server.calls.back().request.value("otrID", "") == "TUTO_ABOUT_GACHA";
    }
    // The station as its building opens it, the hub's own calls answered first.
    TrainStation* OpenStation() {
        AdvanceUnscaled(0.5f);
        while (rig.server.Open() > 0) rig.server.Reply();
        rig.Frame();
        Engine::SceneObject* root = hub->PushMenu(std::string(TrainStation::kTemplate));
        auto* station = root ? root->GetComponent<TrainStation>() : nullptr;
        if (station) station->Initialize([](bool) {});
        AdvanceUnscaled(0.8f);
        while (rig.server.Open() > 0) rig.server.Reply();
        return station;
    }
    // The hire's question answered and the reply given; frames until the chapter's card step runs
    // (at most ten seconds).
    TrainStationGachaAnimationScreen* AnswerHire(const std::string& reply) {
        auto* question = dynamic_cast<TrainStationRecruitPopup*>(hub->TopModal());
        EXPECT_NE(question, nullptr) << "the hire asks first";
        if (!question) return nullptr;
        AdvanceUnscaled(0.6f);
        EXPECT_TRUE(Click(*question->m_kStartButton.Resolve(*question->gameObject())));
        EXPECT_EQ(rig.server.calls.back().cmd, "gacha/gachaV4");
        rig.server.Reply(reply);
        for (int i = 0; i < 600 && !Running("Unveil"); ++i) Frame();
        return dynamic_cast<TrainStationGachaAnimationScreen*>(hub->TopMenu());
    }
    M2TutorialChapter* chapter = nullptr;
    bool subscribed = false;
    std::vector<bool> finished;
    std::vector<std::string> reasons, reported;
};

// A page with its own Next button.
Engine::SceneObject& Page(Engine::SceneObject& section, const std::string& name) {
    Engine::SceneObject& page = Child(section, name);
    page.SetActive(false);
    ButtonChild(page, "NextButton");
    return page;
}

// The gift of the two pages: asked on page 1's Next and shown, the chapter going on when its
// popup closes; a refusal shows page 1 again and its Next asks again; taken before, page 0's Next
// goes on at once without page 1 or a call.
TEST_F(Tut004Sections, TheStationPagesGiveTheirGiftOnceAndAskAgainAfterARefusal) {
    struct Case {
        const char* name;
        bool takenBefore, refusedFirst;
    };
    for (const Case& c :
         {Case{"taken before", true, false}, Case{"refused, then given", false, true}, Case{"given", false, false}}) {
        SCOPED_TRACE(c.name);
        AdvanceUnscaled(0.5f);
        while (rig.server.Open() > 0) rig.server.Reply();
        rig.w().ReplaceWorldHeroOTRTaken({});
        if (c.takenBefore) rig.w().ReplaceWorldHeroOTRTaken({Tut004::AboutStationSection::kOneTimeRewardID});
        Engine::SceneObject& root = MakeChapter();
        auto& about = AddSection<Tut004::AboutStationSection>("About", "End");
        Engine::SceneObject& a = Page(*about.gameObject(), "PageA");
        Engine::SceneObject& b = Page(*about.gameObject(), "PageB");
        about.Subsections = {Ref("PageA"), Ref("PageB")};
        about.NextButtons = {Ref("PageA/NextButton"), Ref("PageB/NextButton")};
        FinishChapter();
        StartChapter();
        EXPECT_TRUE(a.activeSelf());
        EXPECT_FALSE(b.activeSelf());
        const std::size_t before = Sent();
        ASSERT_TRUE(Click(*a.Find("NextButton")));
        if (c.takenBefore) {
            EXPECT_FALSE(b.activeSelf());
            EXPECT_TRUE(Running("End")) << "the page's Next goes on at once";
            EXPECT_EQ(Sent(), before);
        } else {
            ASSERT_TRUE(b.activeSelf());
            ASSERT_TRUE(Click(*b.Find("NextButton")));
            ASSERT_EQ(Sent(), before + 1);
            EXPECT_TRUE(LastAsksTheGift());
            EXPECT_FALSE(a.activeSelf() || b.activeSelf()) << "both pages hide while the gift is asked";
            if (c.refusedFirst) {
                rig.server.Reply("{}", "OTR_NOT_FOUND");
                Frame();
                ASSERT_TRUE(b.activeSelf()) << "the page comes back";
                EXPECT_TRUE(reasons.empty());
                ASSERT_TRUE(Click(*b.Find("NextButton")));
                ASSERT_EQ(Sent(), before + 2);
                EXPECT_TRUE(LastAsksTheGift());
            }
            const json diamonds = {{"valuObj", {{"category", "CRN"}, {"CRN", {{"type", "diamond"}, {"amount", 100}}}}}};
            rig.server.Reply(json{{"addValuResults", json::array({diamonds})}}.dump());
            AdvanceUnscaled(1.0f);
            auto* popup = dynamic_cast<UI::CommonValuPopup*>(hub->TopModal());
            ASSERT_NE(popup, nullptr) << "the gift shows";
            EXPECT_TRUE(Running("About")) << "the section waits for the popup";
            for (int i = 0; i < 4 && hub->TopModal(); ++i) {
                PressBack();
                AdvanceUnscaled(0.5f);
            }
            EXPECT_TRUE(Running("End")) << "the popup closed";
        }
        EXPECT_TRUE(reasons.empty());
        ChapterBoard().DestroyChild(root);
        hub->ForceCloseAllMenusAndModals();
        Frame();
    }
}

// The hire: its press reports the chapter done; on the result screen the centre card's press
// button is lifted only half a second after the card shows, the hand on it; the release hides
// the hand, the card turns over and the section goes on with the button back in its card. A hire
// of a hero alone opens no reward popup, so the result step goes on at once; one that brought an
// item shows it until the step's Next closes the popup.
TEST_F(Tut004Sections, TheHiredCardIsPointedAtUntilItIsTurnedOver) {
    const json coins = {{"valuObj", {{"category", "ITM"}, {"ITM", {{"itemID", "herocoin"}, {"count", 3}}}}}};
    struct Case {
        const char* name;
        json extra;
    };
    for (const Case& c : {Case{"a hero alone", json::array()}, Case{"a hero and coins", json::array({coins})}}) {
        SCOPED_TRACE(c.name);
        reported.clear();
        finished.clear();
        TrainStation* station = OpenStation();
        ASSERT_NE(station, nullptr);
        Engine::SceneObject& root = MakeChapter();
        auto& hire = AddSection<Tut004::HireUnitSection>("Hire", "WaitScreen");
        auto& pointer = Child(*hire.gameObject(), "ButtonPointer").AddComponent<BaseButtonPointer>();
        pointer.TargetPath = "BattleSceneUI/MenuWinBase/VillageStation/GachaButtons/GetOneButton";
        pointer.TargetBoard = Ref("../../TargetBoard");
        pointer.Pointer = Ref("../../Hand");
        hire.ClickableTargetPointer = Ref("ButtonPointer");
        auto& wait = AddSection<WaitMenuUIOpenSection>("WaitScreen", "Unveil");
        wait.UIStackPath = "BattleSceneUI/MenuWinBase";
        wait.TargetUIName = "TrainStationGacha";
        auto& unveil = AddSection<Tut004::UnveilUnitSection>("Unveil", "Result");
        unveil.TargetBoard = Ref("../TargetBoard");
        unveil.Pointer = Ref("../Hand");
        auto& result = AddSection<Tut004::AboutGachaResultSection>("Result", "End");
        ButtonChild(*result.gameObject(), "NextButton");
        result.NextButton = Ref("NextButton");
        FinishChapter();
        StartChapter();

        ASSERT_EQ(Board().children().size(), 1u);
        Engine::SceneObject* hireButton = Board().children().front().get();
        EXPECT_EQ(hireButton->name(), "GetOneButton");
        ASSERT_TRUE(Click(*hireButton));
        EXPECT_EQ(reported, std::vector<std::string>{"TUT_004"}) << "the hire's press reports the chapter done";
        TrainStationGachaAnimationScreen* screen = AnswerHire(HireReply(c.extra));
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(Running("Unveil"));
        EXPECT_FALSE(screen->IsAutoOpenGachaRewardPopup);
        TrainStationGachaSlot* card = screen->CenterCard();
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->gameObject()->activeInHierarchy());
        Engine::SceneObject* unit = card->gameObject()->Find("unit");
        ASSERT_NE(unit, nullptr);
        AdvanceUnscaled(0.4f);
        EXPECT_TRUE(Board().children().empty()) << "nothing is pointed at before half a second";
        EXPECT_FALSE(Hand().activeSelf());
        AdvanceUnscaled(0.2f);
        ASSERT_EQ(Board().children().size(), 1u);
        Engine::SceneObject* button = Board().children().front().get();
        EXPECT_EQ(button->name(), "BaseButton");
        EXPECT_TRUE(Hand().activeSelf());
        Engine::SceneObject* touch = button->Find("TouchPanel");
        ASSERT_NE(touch, nullptr);
        ASSERT_TRUE(touch->activeInHierarchy()) << "the card takes its press";
        PointerDown(CentreOf(*touch));
        Frame();
        EXPECT_TRUE(Hand().activeSelf());
        PointerUp(CentreOf(*touch));
        EXPECT_FALSE(Hand().activeSelf()) << "the release hides the hand";
        EXPECT_TRUE(Running("Unveil")) << "the section waits for the card to turn over";
        EXPECT_EQ(button->parent(), &Board());
        EXPECT_FALSE(touch->activeSelf()) << "the card hides its press area while it is lifted too";
        AdvanceUnscaled(0.7f);
        EXPECT_EQ(card->OpenAnimationState, ETrainGachaCardAnimState::FINISH);
        EXPECT_EQ(button->parent(), unit) << "the button is back in its card";
        EXPECT_FALSE(Running("Unveil"));
        auto* popup = dynamic_cast<UI::CommonValuPopup*>(hub->TopModal());
        if (c.extra.empty()) {
            EXPECT_EQ(popup, nullptr);
            EXPECT_TRUE(Running("End")) << "no reward popup: the result step goes on at once";
        } else {
            ASSERT_NE(popup, nullptr) << "the hire's coins show";
            ASSERT_TRUE(Running("Result"));
            AdvanceUnscaled(1.0f);
            ASSERT_TRUE(Click(*ChapterBoard().Find("Chapter/Result/NextButton")));
            Frame();
            EXPECT_EQ(dynamic_cast<UI::CommonValuPopup*>(hub->TopModal()), nullptr) << "Next closes the popup";
            EXPECT_TRUE(Running("End"));
        }
        EXPECT_TRUE(reasons.empty()) << reasons.front();
        EXPECT_EQ(finished, std::vector<bool>{});
        ChapterBoard().DestroyChild(root);
        hub->ForceCloseAllMenusAndModals();
        Frame();
    }
}

}  // namespace
