// The story chain of the main battle and the story unit's default-party edits.
#include "game/input/StoryFinishedSystem.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "game/base/BattleStateEnums.h"
#include "game/input/support/InputRig.h"

namespace {

using GameEnums::BattleState;
using InputTest::InputRig;
using InputTest::Json;

// Starting point of each story test: the Default party holds the other unit in slot 0 and three
// empty slots (-1), the story unit stands outside it, and the main battle is in its story state
// with "current" as the running story. A test that still finds "current" afterwards knows that
// nothing was started in its place.
struct StoryRig : InputRig {
    StoryRig() {
        other = Unit("g-other", "UNIT_A");
        story = Unit("g-story", "YOUNG_CLASSIC");
        // Slots hold entity ids, so the units have to be created before the party that refers to
        // them.
        party = Party("Default", {other->id().Value, -1, -1, -1});
        state = MainBattleState();
        state->isBtlMgrStateStory(true);
        state->ReplaceBtlMgrStoryStarted("current", false, true);
    }
    // Puts one finished-story command in and runs a whole frame, so its effects can be checked as
    // soon as this returns. A server reply is not part of that; a test that wants one calls
    // Deliver() itself.
    void Finish(const std::string& storyID, bool skipped, bool fromMainBattle = true) {
        Command()->AddZRInputStoryFinished(storyID, fromMainBattle, skipped);
        Frame();
    }
    WorldEntity* other = nullptr;
    WorldEntity* story = nullptr;
    WorldEntity* party = nullptr;
    BattleManagerEntity* state = nullptr;
};

TEST(StoryFinished, TheOpeningChainsAndEndsInTheBattleStoryWithTheStoryUnit) {
    struct Case {
        const char* finished;
        bool skipped;
        const char* next;  // the story started next; none: the battle is handed back
        bool battleStory;
    };
    const Case cases[] = {
        {"StoryCh01_01_R", false, "StoryCh01_02_R", false},
        {"StoryCh01_02_R", false, "StoryCh01_04_R", false},
        {"StoryCh01_04_R", false, "StoryCh01_05_R", false},
        {"StoryCh01_05_R", false, "StoryCh02_04_Battle", true},
        {"StoryCh01_01_R", true, "StoryCh02_04_Battle", true},
        {"StoryCh01_04_R", true, "StoryCh02_04_Battle", true},
        {"StoryCh03_02", false, nullptr, false},
        {"StoryCh03_02", true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.finished) + (c.skipped ? " skipped" : ""));
        // A new rig per row, so no party edit, server call or transition carries over from the row
        // before.
        StoryRig rig;
        rig.Finish(c.finished, c.skipped);
        if (c.next != nullptr) {
            ASSERT_TRUE(rig.state->hasBtlMgrStoryStarted());
            EXPECT_EQ(rig.state->btlMgrStoryStarted().StoryID, c.next);
            EXPECT_TRUE(rig.state->btlMgrStoryStarted().FinishPrevious);
            // The linking stories of the opening finish by themselves, while the battle story,
            // which has the story unit in the party, does not.
            EXPECT_EQ(rig.state->btlMgrStoryStarted().AutoFinish, !c.battleStory);
            // A finished story leads either to a next story or to a pending finish event, never to
            // both in these cases.
            EXPECT_FALSE(rig.state->hasBtlMgrEventStoryFinishPending());
        } else {
            EXPECT_FALSE(rig.state->hasBtlMgrStoryStarted());
            ASSERT_TRUE(rig.state->hasBtlMgrEventStoryFinishPending());
            EXPECT_EQ(rig.state->btlMgrEventStoryFinishPending().StoryID, c.finished);
        }
        // The battle goes back from Story to Ready in two situations: no story follows, or the one
        // that follows is the battle story. StoryCh01_01_R played to its end starts StoryCh01_02_R
        // without a transition; the same story skipped jumps to StoryCh02_04_Battle with one.
        const bool handedBack = c.next == nullptr || c.battleStory;
        ASSERT_EQ(rig.state->hasBtlMgrStateTransition(), handedBack);
        if (handedBack) {
            EXPECT_EQ(rig.state->btlMgrStateTransition().TransitFrom, BattleState::Story);
            EXPECT_EQ(rig.state->btlMgrStateTransition().TransitTo, BattleState::Ready);
        }
        if (c.battleStory) {
            // The story unit goes into the third slot, not the first empty one: {other, -1, -1,
            // -1} becomes {other, -1, story, -1}.
            EXPECT_EQ(rig.party->worldPartyUnitEids().Value,
                      (std::vector<int32_t>{rig.other->id().Value, -1, rig.story->id().Value, -1}));
            ASSERT_EQ(rig.server.Commands(), std::vector<std::string>{"party/setUnits"});
            // The request names units by guid, with an empty text for each empty slot, so
            // positions are kept.
            EXPECT_EQ(rig.server.Last().request.at("unitGuids"), (Json{"g-other", "", "g-story", ""}));
            // The rig's power port answers 1234, so this 0 shows that the story edit does not send
            // that value.
            EXPECT_EQ(rig.server.Last().request.at("power"), 0);
            EXPECT_EQ(rig.events, std::vector<std::string>{"tutorial progress|tutorial0|once"});
        } else {
            EXPECT_TRUE(rig.server.calls.empty());
        }
    }
}

// With the story unit already in slot 1, the skip still starts the battle story but leaves the
// party alone and makes no call. The list has three slots here, so its length must survive as
// well.
TEST(StoryFinished, TheSkipAddsTheStoryUnitOnce) {
    StoryRig rig;
    rig.party->ReplaceWorldPartyUnitEids({-1, rig.story->id().Value, -1});
    rig.Finish("StoryCh01_02_R", true);
    EXPECT_EQ(rig.party->worldPartyUnitEids().Value, (std::vector<int32_t>{-1, rig.story->id().Value, -1}));
    EXPECT_TRUE(rig.server.calls.empty());
    EXPECT_EQ(rig.state->btlMgrStoryStarted().StoryID, "StoryCh02_04_Battle");
}

// The unit stands in slots 1 and 3, and only slot 1 is emptied: {9999, s, -1, s} becomes {9999,
// -1, -1, s}.
TEST(StoryFinished, TheLastStoryRemovesTheStoryUnitFromItsFirstSlot) {
    StoryRig rig;
    const int32_t s = rig.story->id().Value;
    rig.party->ReplaceWorldPartyUnitEids({9999, s, -1, s});  // 9999 names no unit any more
    rig.Finish("StoryCh01_06_R", false);
    EXPECT_EQ(rig.party->worldPartyUnitEids().Value, (std::vector<int32_t>{9999, -1, -1, s}));
    EXPECT_TRUE(rig.party->isWorldPartyDefaultModified());
    // The unknown id 9999 stays in the party list but is sent as an empty text, just like a free
    // slot.
    EXPECT_EQ(rig.server.Last().request.at("unitGuids"), (Json{"", "", "", "g-story"}));
    EXPECT_EQ(rig.state->btlMgrEventStoryFinishPending().StoryID, "StoryCh01_06_R");
    EXPECT_EQ(rig.idleRestarts, 0);
}

// The edit is made on the party at once and the server asked afterwards. The refusal, which comes
// with Deliver(), must restore the old slots, clear the modified mark and be shown, with nothing
// passed to the world-instance service.
TEST(StoryFinished, ARefusedStoryEditIsTakenBackAndOnlyAnAcceptedOneApplied) {
    StoryRig rig;
    rig.server.ReplyFec("party/setUnits", "PARTY_INVALID");
    rig.Finish("StoryCh01_05_R", false);
    rig.server.Deliver();
    EXPECT_EQ(rig.party->worldPartyUnitEids().Value, (std::vector<int32_t>{rig.other->id().Value, -1, -1, -1}));
    EXPECT_FALSE(rig.party->isWorldPartyDefaultModified());
    EXPECT_TRUE(rig.worldInst.applied.empty());
    EXPECT_EQ(rig.refusals, std::vector<std::string>{"party/setUnits PARTY_INVALID"});
}

// Checks two conditions in turn: first the command says the story was not from the main battle,
// then the main battle has no state entity flag while the command says it was.
TEST(StoryFinished, StoriesOutsideTheMainBattleOrWithoutItsStateAreIgnored) {
    StoryRig rig;
    rig.Finish("StoryCh01_01_R", false, false);
    EXPECT_EQ(rig.state->btlMgrStoryStarted().StoryID, "current");
    rig.contexts.battleManager("MainBattle")->isBtlMgrState(false);
    rig.Finish("StoryCh01_01_R", false);
    EXPECT_TRUE(rig.server.calls.empty());
}

}  // namespace
