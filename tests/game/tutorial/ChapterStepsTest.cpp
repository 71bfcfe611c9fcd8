// The generic steps the chapters' packed templates place, over the hub's own tutorial with the
// player's clicks through the event system: the embassy chapter, once the village tab shows,
// scrolls the village to its lower end and builds or enters the embassy as it is closed or
// open; the member chapters end with their advice about the main party (its panel over the party
// screen while the advice applies, else the chapter over at once), each reached from the step
// before it in the template; and the standby deck's chapter holds the party screen's Enter while
// the edited party has free slots and lets it through once they are filled. (The pickup train's
// chapter and its advice at the zone popup play through in GachaChaptersTest.)
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/tutorial/ProposeSections.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/support/ChapterPlayRig.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/village/VillageUI.h"
#include "game/world/WorldFacade.h"

namespace {

using namespace ZR::Tutorial;
using namespace TutorialHubTest;

class ChapterSteps : public ChapterPlayRig {
protected:
    void SetUp() override {
        ChapterPlayRig::SetUp();
        if (HasFatalFailure()) return;
        Settle();
    }
    void TearDown() override {
        Drop();
        ChapterPlayRig::TearDown();
    }

    // The chapter's instance made from the package as its player makes it, and initialised with
    // the tutorial's toolkit; no section runs yet.
    void Instance(const std::string& id) {
        Drop();
        bool loaded = false;
        Toolkit().LoadTutorialPackage([&](bool ok) { loaded = ok; });
        for (int i = 0; i < 20 && !loaded; ++i) Frame();
        ASSERT_TRUE(loaded);
        instanced = Toolkit().CreateChapterInstance(ChapterTemplatePath(id), ChapterBoard());
        ASSERT_NE(instanced, nullptr) << id;
        auto* chapter = instanced->GetComponent<M2TutorialChapter>();
        ASSERT_NE(chapter, nullptr);
        chapter->Init(id, Toolkit());
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool a) {
            ended = true;
            aborted = a;
        });
        chapterRoot = instanced;
        ended = aborted = false;
    }
    // The step before the one under test says it is done: the template's own hand-over starts
    // its successor.
    void HandOverFrom(const std::string& section) {
        auto* s = Section(section) ? Section(section)->GetComponent<TutorialSection>() : nullptr;
        ASSERT_NE(s, nullptr) << section;
        Section(section)->SetActive(true);
        s->TriggerProceedNextTutorialSectionEvent();
    }
    void Drop() {
        if (instanced) {
            ChapterBoard().DestroyChild(*instanced);
            Toolkit().UnloadTutorialPackage();
        }
        instanced = nullptr;
        chapterRoot = nullptr;
        if (hub) hub->ForceCloseAllMenusAndModals();
        Frame();
    }
    bool PanelShown() {
        Engine::SceneObject* p = Section("ProposeParty/Panel");
        return p && p->activeInHierarchy();
    }
    bool Next() { return Click(*Section("ProposeParty/Panel/NextButton")); }

    // The account's heroes by grade, one of each family: `weak` at grade Uncommon or lower.
    std::vector<std::int32_t> Heroes(bool weak, std::size_t count) {
        std::vector<std::int32_t> out;
        std::set<std::string> families;
        for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldUnitGuid()})).GetEntities()) {
            const auto* gd = e->hasWorldGDUnit() ? e->worldGDUnit().GDUnit : nullptr;
            if (!gd || families.contains(gd->family) || out.size() == count) continue;
            const bool isWeak = static_cast<int>(gd->GradeName()) <= static_cast<int>(GameEnums::GradeName::Uncommon);
            if (isWeak != weak) continue;
            families.insert(gd->family);
            out.push_back(e->id().Value);
        }
        return out;
    }
    void Party(const std::string& partyID, std::vector<std::int32_t> slots) {
        while (slots.size() < 5) slots.push_back(-1);
        WorldEntity* p = rig.f().GetUserParty(partyID);
        ASSERT_NE(p, nullptr) << partyID;
        p->ReplaceWorldPartyUnitEids(slots);
    }
    UI::Party::ManageParty* OpenPartyScreen() {
        Engine::SceneObject* o = hub->PushMenu("Party/ManageParty");
        auto* menu = o ? o->GetComponent<UI::Party::ManageParty>() : nullptr;
        if (menu) menu->Open("Default");
        Settle();
        Settle();
        return menu;
    }

    Engine::SceneObject* instanced = nullptr;
};

// The embassy chapter's village focus: the village tab pressed under the hand, the village
// scrolled so that its content ends at the viewport's lower edge, and the embassy built when it
// is closed or entered when it is open.
class EmbassyChapterFocus : public ChapterSteps, public ::testing::WithParamInterface<bool> {};

TEST_P(EmbassyChapterFocus, TheVillageEndsAtItsLowerEdgeAndTheEmbassyIsBuiltOrEntered) {
    const bool open = GetParam();
    std::vector<std::string> opens;
    if (rig.w().hasWorldHeroVillageOpens())
        for (const std::string& b : rig.w().worldHeroVillageOpens().Value)
            if (b != "embassy") opens.push_back(b);
    if (open) opens.push_back("embassy");
    rig.w().ReplaceWorldHeroVillageOpens(opens);
    auto* tab = uiMainRoot->Find("BattleSceneUI/MainBase/SafeAreaPanel1/Contents/Tabs/VillageTab");
    ASSERT_NE(tab, nullptr);
    auto* village = tab->GetComponent<UI::Village::VillageUI>();
    ASSERT_NE(village, nullptr);
    Engine::SceneObject* content = village->Content.Resolve(*tab);
    Engine::SceneObject* viewport = village->Viewport.Resolve(*tab);
    ASSERT_TRUE(content && viewport);

    Play("TUT_015");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Running("EnterVillage"));
    ASSERT_EQ(Lifted(), "Btn");
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(Running("FocusVillage")) << "the focus waits for the village";
    ASSERT_TRUE(Click(TouchOf(*LiftedObject())));
    AdvanceUnscaled(0.8f);
    EXPECT_FALSE(Running("FocusVillage"));
    Engine::Vector2 c[4], v[4];
    content->GetComponent<Engine::RectTransform>()->GetWorldCorners(c, screenSize);
    viewport->GetComponent<Engine::RectTransform>()->GetWorldCorners(v, screenSize);
    EXPECT_NEAR(c[0].y, v[0].y, 1.0f) << "the village's content ends at the viewport's lower edge";
    EXPECT_TRUE(Running(open ? "Enter" : "Build"));
    EXPECT_NE(Board().Find("Building"), nullptr) << "the embassy's building under the hand";
    EXPECT_FALSE(ended);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

INSTANTIATE_TEST_SUITE_P(Embassy, EmbassyChapterFocus, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "open" : "closed"; });

// The member chapters' advice, reached from the steps before it: a panel over the party screen
// while the advice applies (free slots after the suggested hero of 051, a weak member after the
// Epic hero of 052), whose Next ends the chapter; the chapter over at once when it does not.
TEST_F(ChapterSteps, TheMemberChaptersEndWithTheirPartyAdviceOnThePartyScreen) {
    const auto strong = Heroes(false, 5);
    const auto weak = Heroes(true, 1);
    ASSERT_EQ(strong.size(), 5u) << "the fixture account holds five strong heroes of five families";
    ASSERT_EQ(weak.size(), 1u);
    ASSERT_EQ(ProposeRules::DeckSize(rig.f()), 5);
    struct Case {
        const char* what;
        const char* id;
        const char* from;
        std::vector<std::int32_t> party;
        bool advice;
    };
    const std::vector<Case> cases = {
        {"051, a new family, free slots", "TUT_051", "NewFamily", {strong[0], strong[1]}, true},
        {"051, its family plays, every slot filled", "TUT_051", "FamilyInParty", strong, false},
        {"052, a weak member", "TUT_052", "FamilyInParty", {weak[0], strong[0]}, true},
        {"052, strong members only", "TUT_052", "NewFamily", {strong[0], strong[1]}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Party("Default", c.party);
        Instance(c.id);
        if (HasFatalFailure()) return;
        ASSERT_NE(OpenPartyScreen(), nullptr);
        HandOverFrom(c.from);
        if (HasFatalFailure()) return;
        AdvanceUnscaled(0.6f);  // the step's short wait, then the advice
        Frame();
        Frame();
        EXPECT_EQ(PanelShown(), c.advice);
        EXPECT_EQ(ended, !c.advice);
        if (c.advice) {
            ASSERT_TRUE(Next());
            EXPECT_TRUE(ended);
        }
        EXPECT_FALSE(aborted);
        EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
    }
}

// The standby deck's chapter ends on the party screen: while the edited party has free slots
// the Enter is swallowed and answered with the advice; once they are filled the Enter goes
// through and the chapter ends in that press.
TEST_F(ChapterSteps, TheStandbyDeckChapterLetsTheEnterThroughOnceTheSlotsAreFilled) {
    const auto strong = Heroes(false, 5);
    ASSERT_EQ(strong.size(), 5u);
    struct Case {
        const char* what;
        std::vector<std::int32_t> edited;
        bool swallowed;
    };
    for (const Case& c :
         {Case{"two slots filled", {strong[0], strong[1]}, true}, Case{"every slot filled", strong, false}}) {
        SCOPED_TRACE(c.what);
        Party("Default", {strong[0], strong[1]});
        Instance("TUT_012");
        if (HasFatalFailure()) return;
        UI::Party::ManageParty* menu = OpenPartyScreen();
        ASSERT_NE(menu, nullptr);
        HandOverFrom("SelectNewMember");
        if (HasFatalFailure()) return;
        for (int i = 0; i < 4; ++i) Frame();
        ASSERT_TRUE(Running("ProposeParty"));
        Party("Default_M", c.edited);
        Engine::SceneObject* enter = menu->EnterButton.Resolve(*menu->gameObject());
        ASSERT_NE(enter, nullptr);
        ASSERT_TRUE(Click(*enter));
        Frame();
        EXPECT_EQ(PanelShown(), c.swallowed);
        EXPECT_EQ(ended, !c.swallowed);
        if (c.swallowed) {
            ASSERT_TRUE(Next());
            EXPECT_TRUE(ended);
        }
        EXPECT_FALSE(aborted);
    }
}

}  // namespace
