// The bench chapter: the swap lessons' choice rules and swap watch as tables, and the pauses of
// its sections over the hub's own tutorial: each gives the game the rate it kept back when it
// goes on (its Next button clicked) or the chapter ends early (an abort after the pause
// included).
#include <gtest/gtest.h>

#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/chapters/Tut013Sections.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/root/Contexts.h"

namespace {

using namespace TutorialHubTest;
using namespace ZR::Tutorial;
using namespace ZR::Tutorial::Tut013;

SlotUnit None() { return {}; }
// A unit with a deck entity: join cooldown left, skill cooldown left (none: no timer), HP.
SlotUnit U(float join, std::optional<float> skill, std::int64_t hp, std::int64_t maxHp = 100) {
    SlotUnit u;
    u.deck = true;
    u.joinLeft = join;
    u.skillLeft = skill;
    u.hp = hp;
    u.maxHp = maxHp;
    return u;
}

TEST(Tut013Rules, TheSwapLessonsChooseTheirBenchAndFieldSlots) {
    struct Case {
        const char* name;
        std::vector<SlotUnit> slots;  // positions 0 to 4 field, 5 on bench
        int charged, ready, weakest, wounded;
    };
    const SlotUnit full = U(0, 0, 100);
    const std::vector<Case> cases = {
        {"an empty panel", {}, -1, -1, -1, -1},
        {"a bench hero ready but still charging its skill", {full, None(), None(), None(), None(), U(0, 2.5f, 100)}, -1, 5, 0, -1},
        {"a bench hero without a skill timer is never the charged one", {full, None(), None(), None(), None(), U(0, std::nullopt, 100)},
         -1, 5, 0, -1},
        {"the first charged bench hero; a cooling one is skipped",
         {full, None(), None(), None(), None(), U(3, 0, 100), U(0, 0, 100), U(0, 0, 100)}, 6, 6, 0, -1},
        {"position 5 is a bench candidate, not a field one",
         {U(0, 0, 90), U(0, 0, 80), None(), None(), None(), U(0, 0, 10)}, 5, 5, 1, -1},
        {"the weakest ready field hero; a cooling one does not count, ties keep the first",
         {U(0, 0, 70), U(5, 0, 10), U(0, 0, 40), U(0, 0, 40), U(0, 0, 90), U(0, 0, 100)}, 5, 5, 2, 2},
        {"the first wounded field hero below 60 %, not the weakest",
         {U(0, 0, 90), U(0, 0, 59), U(0, 0, 20), None(), None(), U(0, 0, 100)}, 5, 5, 2, 1},
        {"exactly 60 % is not wounded; a fallen hero is not either",
         {U(0, 0, 60), U(0, 0, 0), None(), None(), None(), U(0, 0, 100)}, 5, 5, 1, -1},
        {"a hero without maximum HP counts as unhurt",
         {U(0, 0, 0, 0), U(0, 0, 95), None(), None(), None()}, -1, -1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChargedBenchSlot(c.slots), c.charged);
        EXPECT_EQ(ReadyBenchSlot(c.slots), c.ready);
        EXPECT_EQ(WeakestFieldSlot(c.slots), c.weakest);
        EXPECT_EQ(WoundedFieldSlot(c.slots), c.wounded);
    }
}

TEST(Tut013Rules, TheBurnEndsAtAFifthAndTheSwapWhenACardMovedAndNoneIsDragged) {
    struct Burn {
        float left, maximum;
        bool burnt;
    };
    for (const Burn& b : {Burn{10, 10, false}, Burn{2.1f, 10, false}, Burn{2, 10, true}, Burn{0, 10, true}, Burn{5, 0, true}})
        EXPECT_EQ(CooltimeBurnt(b.left, b.maximum), b.burnt) << b.left << "/" << b.maximum;

    const std::vector<std::int32_t> start = {1, 2, 3, -1, -1, 7};
    struct Swap {
        const char* name;
        std::vector<std::int32_t> now;
        std::size_t dragLayer;  // the drag layer held 1 object at the start
        bool done;
    };
    const std::vector<Swap> swaps = {
        {"nothing moved", start, 1, false},
        {"a card is being dragged out of its slot", {1, 2, 3, -1, -1, -1}, 2, false},
        {"the card came back to its slot", start, 1, false},
        {"swapped", {1, 7, 3, -1, -1, 2}, 1, true},
        {"any position that changed counts", {1, 2, 3, 9, -1, 7}, 1, true},
    };
    for (const Swap& s : swaps) EXPECT_EQ(SwapDone(start, 1, s.now, s.dragLayer), s.done) << s.name;
}

// A chapter on the tutorial's board of one Tut013 section S, over a main battle in combat.
class Tut013Sections : public HubTutorialRig {
protected:
    RecordingStories stories;
    void ConfigureTutorial(HubTutorial::Env& e) override {
        e.storyPlayer = [this]() -> UI::IStoryPlayer* { return &stories; };
    }
    void SetUp() override {
        HubTutorialRig::SetUp();
        if (HasFatalFailure()) return;
        state = rig.contexts.battleManager("MainBattle")->CreateEntity();
        state->isBtlMgrState(true);
        state->isBtlMgrStateCombat(true);
    }
    void TearDown() override {
        Drop();
        HubTutorialRig::TearDown();
    }
    // A second call replaces the first's chapter and closes its error popups.
    template <class S>
    S& Make() {
        Drop();
        Engine::SceneObject& root = Child(ChapterBoard(), "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        Engine::SceneObject& step = Child(root, "Step");
        S& s = step.AddComponent<S>();
        section = &s;
        chapter->TutorialSections.push_back(Ref("Step"));
        return s;
    }
    void Drop() {
        if (chapter) chapter->gameObject()->parent()->DestroyChild(*chapter->gameObject());
        chapter = nullptr;
        section = nullptr;
        finished.clear();
        for (int i = 0; i < 4 && !Popups().empty(); ++i) PressBack();
    }
    void Start() {
        chapter->Init("TUT_013", Toolkit());
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        chapter->Proceed();
    }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // The main battle won, or between two waves (neither fighting nor over).
    void Win() {
        state->isBtlMgrStateCombat(false);
        state->isBtlMgrStateVictory(true);
    }
    void BetweenWaves() { state->isBtlMgrStateCombat(false); }
    void Fight() { state->isBtlMgrStateCombat(true); }

    BattleManagerEntity* state = nullptr;
    M2TutorialChapter* chapter = nullptr;
    TutorialSection* section = nullptr;
    std::vector<bool> finished;
};

TEST_F(Tut013Sections, TheSwapExplanationPausesAndGivesBackTheChapterStartsRate) {
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "the chapter ends early" : "Next");
        auto& swap = Make<AboutSwapSection>();
        Engine::Button& next = ButtonChild(*swap.gameObject(), "Next");
        swap.NextButton = Ref("Next");
        time.SetTimeRate(2);
        Start();
        EXPECT_EQ(time.GetTimeRate(), 0);
        if (early)
            chapter->TriggerChapterFinishedEvent(true);
        else
            EXPECT_TRUE(Click(*next.gameObject()));
        EXPECT_EQ(time.GetTimeRate(), 2);
        EXPECT_EQ(finished, std::vector<bool>{early});
    }
}

TEST_F(Tut013Sections, TheBenchLessonPausesAfterASecondAndAnAbortForAMissingPanelResumesTheBattle) {
    auto& lesson = Make<AboutOutFieldDeckSection>();
    Engine::SceneObject& a = Child(*lesson.gameObject(), "A");
    Engine::SceneObject& b = Child(*lesson.gameObject(), "B");
    lesson.SubsectionA = Ref("A");
    lesson.SubsectionB = Ref("B");
    time.SetTimeRate(3);
    Frame(0.25f);  // frames of a quarter of a second of real time
    Start();
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    Frames(3, 0.25f);
    EXPECT_EQ(time.GetTimeRate(), 3) << "the battle runs through the first panel's second";
    Frames(1, 0.25f);  // 1 s: paused, then the party panel is missing
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(Errors(), std::vector<std::string>{std::string(kMissingObjectReason) + kPartyPanelPath});
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(time.GetTimeRate(), 3) << "the abort gave the battle its rate back";
}

// A battle won under the first panel or before the swap is explained ends the chapter there: a
// pause then would hold the victory story and the result still, with no swap left to teach.
TEST_F(Tut013Sections, ABattleWonBeforeThePauseEndsTheChapterWithoutPausing) {
    time.SetTimeRate(3);
    Frame(0.5f);
    {
        Make<AboutOutFieldDeckSection>();
        Start();
        Win();
        Frames(2, 0.5f);
        EXPECT_EQ(time.GetTimeRate(), 3);
        EXPECT_EQ(finished, std::vector<bool>{false});
        EXPECT_TRUE(Popups().empty());
        state->isBtlMgrStateVictory(false);
        Fight();
    }
    {
        // A story over the battle counts as its end, as its teardown does.
        Make<AboutOutFieldDeckSection>();
        Start();
        stories.busy = true;
        Frames(2, 0.5f);
        EXPECT_EQ(time.GetTimeRate(), 3);
        EXPECT_EQ(finished, std::vector<bool>{false});
        stories.busy = false;
    }
    {
        // Between two waves the panel waits for the fight to go on, then pauses.
        BetweenWaves();
        Make<AboutOutFieldDeckSection>();
        Start();
        Frames(4, 0.5f);
        EXPECT_EQ(time.GetTimeRate(), 3);
        EXPECT_TRUE(finished.empty());
        Fight();
        Frames(1, 0.5f);
        // Paused and on to the bench slots, which the hub lacks without its field battle screen
        // (that abort resumes the battle).
        EXPECT_EQ(Errors(), std::vector<std::string>{std::string(kMissingObjectReason) + kPartyPanelPath});
    }
    {
        time.SetTimeRate(2);
        Win();
        Make<AboutSwapSection>();
        Start();
        EXPECT_EQ(time.GetTimeRate(), 2);
        EXPECT_EQ(finished, std::vector<bool>{false});
    }
}

TEST_F(Tut013Sections, TheCooldownBurnWaitsWithoutABattleAndASwapLessonAbortsWithoutThePanel) {
    Make<BurnCooltimeSection>();
    Start();
    Frames(5);
    EXPECT_TRUE(finished.empty());

    Make<M2SwapSection>();
    time.SetTimeRate(2);
    Start();
    EXPECT_EQ(Errors(), std::vector<std::string>{std::string(kMissingObjectReason) + kPartyPanelPath});
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(time.GetTimeRate(), 2);
}

}  // namespace
