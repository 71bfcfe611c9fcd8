// The embassy chapter's own sections over the hub, with the player's clicks through the event
// system: the page about the embassy waits for the embassy and takes its first continuation when
// heroes wait to become region points (its Next then opens their popup), else its second; the
// page about the development level selects on the region row the first region that can rise
// (the embassy follows it) and takes its first continuation, or its second with the row left
// as it was when none can.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/tutorial/GenericSections.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/tutorial/chapters/EmbassySections.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/village/buildings/Embassy.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"

namespace {

using namespace ZR::Tutorial;
using namespace TutorialHubTest;
using EmbassyMenu = UI::Village::Embassy::Embassy;

// Builds a five-step chapter on the hub's tutorial board and drives two of its steps, one per
// test, against an embassy menu that the test opens itself. Steps are tied together by relative
// paths: Start puts the one under test at the head of the chapter, and that step picks its
// follower by position in NextTutorialSections. Running then reads the outcome from which step is
// switched on, while listeners gather abort reasons in one list. The order is world state first,
// then Start, frames and a click, and both tests switch the steps off again between cases.
class Tut015Sections : public HubTutorialRig {
protected:
    void SetUp() override {
        HubTutorialRig::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before the hub is used.
        if (HasFatalFailure()) return;
        AdvanceUnscaled(0.5f);
        while (rig.server.Open() > 0) rig.server.Reply();
        rig.Frame();
        Engine::SceneObject& root = Child(ChapterBoard(), "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        // The followers are given as paths, so they can be named before Points and Development
        // exist. Position matters: index 0 is taken when heroes wait, index 1 when none does.
        about = &Add<Tut015::AboutEmbassySection>("About", {"Points", "Development"});
        Engine::SceneObject& page = Child(*about->gameObject(), "Page");
        page.SetActive(false);
        ButtonChild(page, "NextButton");
        about->Subsection = Ref("Page");
        about->NextButton = Ref("Page/NextButton");
        Add<M4TutorialSection>("Points");
        development = &Add<Tut015::AboutEmbassyDevelopmentLevelSection>("Development", {"LevelUp", "Close"});
        ButtonChild(*development->gameObject(), "NextButton");
        development->NextButton = Ref("NextButton");
        Add<M4TutorialSection>("LevelUp");
        Add<M4TutorialSection>("Close");
    }
    template <class S>
    S& Add(const std::string& name, const std::vector<std::string>& next = {}) {
        Engine::SceneObject& step = Child(*ChapterBoard().Find("Chapter"), name);
        step.SetActive(false);
        S& s = step.AddComponent<S>();
        // This path starts at the step, so a follower is a sibling: from About, "../Points" is
        // Chapter/Points. The chapter's own list below is resolved from the chapter and takes the
        // bare name.
        for (const std::string& n : next) s.NextTutorialSections.push_back(Ref("../" + n));
        chapter->TutorialSections.push_back(Ref(name));
        return s;
    }
    void Start(const std::vector<std::string>& sections) {
        // SetUp left all five steps in the list. It is cut down to the ones under test, and the
        // rest can still be reached as followers.
        chapter->TutorialSections.clear();
        for (const std::string& s : sections) chapter->TutorialSections.push_back(Ref(s));
        chapter->Init("TUT_015", Toolkit());
        // Listeners go on before Proceed, because a step may abort inside it. The steps are still
        // inactive here, hence the argument true.
        for (TutorialSection* s : ChapterBoard().GetComponentsInChildren<TutorialSection>(true))
            s->AbortedEvent.AddListener(
                [this](const void*, const AbortedEventArgs& a) { reasons.push_back(a.Reason); });
        chapter->Proceed();
    }
    EmbassyMenu* OpenEmbassy() {
        Engine::SceneObject* root = hub->PushMenu(std::string(EmbassyMenu::kTemplate));
        AdvanceUnscaled(0.8f);
        while (rig.server.Open() > 0) rig.server.Reply();
        return root ? root->GetComponent<EmbassyMenu>() : nullptr;
    }
    bool Running(const std::string& name) {
        Engine::SceneObject* s = ChapterBoard().Find("Chapter/" + name);
        return s && s->activeSelf();
    }
    World::WorldFacade& W() { return *rig.facade; }
    M2TutorialChapter* chapter = nullptr;
    Tut015::AboutEmbassySection* about = nullptr;
    Tut015::AboutEmbassyDevelopmentLevelSection* development = nullptr;
    std::vector<std::string> reasons;
};

TEST_F(Tut015Sections, ThePageAboutTheEmbassyWaitsForItAndOpensTheWaitingPointsFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> waiting;
        const char* next;
    };
    for (const Case& c : {Case{"heroes wait", {"ARCHER_R1"}, "Points"}, Case{"none waits", {}, "Development"}}) {
        SCOPED_TRACE(c.name);
        W().Context().ReplaceWorldVaultUnitForERPs(c.waiting);
        Start({"About"});
        Frame();
        EXPECT_FALSE(ChapterBoard().Find("Chapter/About/Page")->activeSelf()) << "no page before the embassy";
        // Called directly, since the button sits under the hidden page and a click through the
        // event system would have nothing to hit.
        about->OnClickNextButton();
        EXPECT_TRUE(Running("About")) << "a Next before the embassy does nothing";
        EmbassyMenu* embassy = OpenEmbassy();
        ASSERT_NE(embassy, nullptr);
        Frame();
        ASSERT_TRUE(ChapterBoard().Find("Chapter/About/Page")->activeSelf());
        ASSERT_TRUE(Click(*ChapterBoard().Find("Chapter/About/Page/NextButton")));
        Frame();
        EXPECT_TRUE(Running(c.next));
        const bool popup = hub->TopModal() && hub->TopModal()->gameObject()->name() == "EmbassyEnterPopup";
        EXPECT_EQ(popup, !c.waiting.empty()) << "the waiting heroes' popup opens with the Next";
        EXPECT_TRUE(reasons.empty()) << ::testing::PrintToString(reasons);
        hub->ForceCloseAllModals();
        embassy->CloseMenu();
        AdvanceUnscaled(0.5f);
        while (rig.server.Open() > 0) rig.server.Reply();
        // Running reads activeSelf, so a step left on would count for the next case. Page is not
        // reset here: the second case's first check holds only if the section hid it itself.
        for (const char* s : {"About", "Points", "Development"})
            ChapterBoard().Find(std::string("Chapter/") + s)->SetActive(false);
    }
}

TEST_F(Tut015Sections, ThePageAboutTheDevelopmentLevelSelectsTheFirstRegionThatCanRise) {
    EmbassyMenu* embassy = OpenEmbassy();
    ASSERT_NE(embassy, nullptr);
    struct Case {
        const char* name;
        bool rises;  // the underdogs have points enough for their next level
        GameEnums::Region shown;
        const char* next;
    };
    for (const Case& c : {Case{"none can rise", false, GameEnums::Region::ROYAL, "Close"},
                          Case{"the underdogs can", true, GameEnums::Region::UNDERDOG, "LevelUp"}}) {
        SCOPED_TRACE(c.name);
        // Growth is cleared for each listed region that has an entity, so that in the first case
        // none can rise and in the second the underdogs alone can.
        for (GameEnums::Region r : Tut015::kLevelUpRegions)
            if (WorldEntity* e = World::GetEmbassyRegionEntity(W(), r)) e->ReplaceWorldEmbassyRegionGrowth(0, 0);
        if (c.rises)
            World::GetEmbassyRegionEntity(W(), GameEnums::Region::UNDERDOG)
                ->ReplaceWorldEmbassyRegionGrowth(1000000, 0);
        // Both cases start from ROYAL. With no region able to rise, the embassy must still be
        // there and ChosenRegion is NONE; in the other case a move to UNDERDOG can only come from
        // the section.
        embassy->SetRegion(GameEnums::Region::ROYAL);
        Start({"Development"});
        Frame();
        Frame();
        EXPECT_EQ(development->ChosenRegion(), c.rises ? GameEnums::Region::UNDERDOG : GameEnums::Region::NONE);
        EXPECT_EQ(embassy->_region, c.shown) << "the embassy follows the region row";
        ASSERT_TRUE(Click(*development->gameObject()->Find("NextButton")));
        EXPECT_TRUE(Running(c.next));
        EXPECT_TRUE(reasons.empty()) << ::testing::PrintToString(reasons);
        for (const char* s : {"Development", "LevelUp", "Close"})
            ChapterBoard().Find(std::string("Chapter/") + s)->SetActive(false);
    }
}

}  // namespace
