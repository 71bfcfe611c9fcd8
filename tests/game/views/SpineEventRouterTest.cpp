// The animation-event router (receivers, chains, resets, rebinding) and the story animation
// control, driven by skeleton data from the fixture packages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/views/BodyAssetContract.h"
#include "game/views/UnitSpineControl.h"
#include "game/views/UnitSpineEventHandler.h"
#include "game/views/ViewDataAssets.h"
#include "game/views/FixtureAssets.h"

namespace {

using ::testing::ElementsAre;
using GameEnums::UnitSpineEvent;
using Views::UnitSpineEventHandler;

// Walks the values 0 to 257. Three of the 258 names have no receiver, which leaves 255; the two
// zoom spellings, which are not enumerator names, bring the receivers to 257.
TEST(SpineEventRouterTest, ReceiversRaiseTheirValuesWithTheTwoZoomExceptionsAndNoneFor86) {
    int receivers = 0;
    for (int v = 0; v < GameEnums::kUnitSpineEventCount; ++v) {
        const auto name = GameEnums::kUnitSpineEventNames[static_cast<std::size_t>(v)];
        const auto raised = UnitSpineEventHandler::ReceiverFor(name);
        if (raised) {
            ++receivers;
            EXPECT_EQ(static_cast<int>(*raised), v) << name;
        }
    }
    EXPECT_EQ(receivers, 255) << "the enumerator names of 8, 9 and 86 have no receiver (257 receivers with the two zoom names)";
    EXPECT_EQ(UnitSpineEventHandler::ReceiverFor("SE_ZoomIN"), UnitSpineEvent::SE_FocusOn);
    EXPECT_EQ(UnitSpineEventHandler::ReceiverFor("SE_ZoomOut"), UnitSpineEvent::SE_FocusOff);
    EXPECT_EQ(UnitSpineEventHandler::ReceiverFor("SE_FocusOn"), std::nullopt);
    // The name table still holds this entry, as the next check shows, so a name in the table does
    // not prove that a receiver exists.
    EXPECT_EQ(UnitSpineEventHandler::ReceiverFor("SE_Nkaho_SkillAtkEff1"), std::nullopt);
    EXPECT_EQ(GameEnums::kUnitSpineEventNames[86], "SE_Nkaho_SkillAtkEff1");
    EXPECT_EQ(UnitSpineEventHandler::ReceiverFor("SE_Human_M_SkillAtkEff6"), static_cast<UnitSpineEvent>(257));
}

TEST(SpineEventRouterTest, ChainsRunInOrderOfAdditionAndAResetDropsEveryHandler) {
    UnitSpineEventHandler router;
    // Raise takes the value and not a name, so this also covers the three values whose names have
    // no receiver.
    for (int v = 0; v < GameEnums::kUnitSpineEventCount; ++v) router.Raise(static_cast<UnitSpineEvent>(v));  // nothing happens
    std::vector<std::string> log;
    auto shared = [&] { log.push_back("shared"); };
    router.AddEventHandler(UnitSpineEvent::SE_FocusOn, [&] { log.push_back("camera"); });
    router.AddEventHandler(UnitSpineEvent::SE_FocusOn, shared);
    router.AddEventHandler(UnitSpineEvent::SE_FocusOn, shared);
    // A null handler is not stored, while the same handler added twice is stored twice: camera,
    // shared and shared make the 3 counted below.
    router.AddEventHandler(UnitSpineEvent::SE_FocusOn, nullptr);
    EXPECT_EQ(router.HandlerCount(UnitSpineEvent::SE_FocusOn), 3u);
    // Receive tells whether the name has a receiver. The two names refused after this one run
    // nothing, so the log holds just one pass through the chain.
    EXPECT_TRUE(router.Receive("SE_ZoomIN"));
    EXPECT_FALSE(router.Receive("SE_FocusOn"));
    EXPECT_FALSE(router.Receive("SE_Unknown"));
    EXPECT_THAT(log, ElementsAre("camera", "shared", "shared"));
    router.ResetAllEventHandlers();
    EXPECT_EQ(router.TotalHandlerCount(), 0u);
    log.clear();
    router.Receive("SE_ZoomIN");
    EXPECT_TRUE(log.empty());
}

// A binding as a view makes it: reset the router, then register its handlers.
void Bind(UnitSpineEventHandler& router, std::vector<std::string>& log, const std::string& who) {
    // Without the reset a second binding would add to the first, and each event would log both
    // names. The lambdas copy who because the callers pass a temporary string, but they refer to
    // log, which has to outlive any raise.
    router.ResetAllEventHandlers();
    router.AddEventHandler(UnitSpineEvent::SE_NormalAtkBegin, [&log, who] { log.push_back(who + " begin"); });
    router.AddEventHandler(UnitSpineEvent::SE_NormalAtkMeleeHit, [&log, who] { log.push_back(who + " hit"); });
    router.AddEventHandler(UnitSpineEvent::SE_Die, [&log, who] { log.push_back(who + " die"); });
}

TEST(SpineEventRouterTest, SkeletonEventsReachOneHandlerPerEventAfterRebinding) {
    ViewsTest::FixtureAssets assets;
    const auto data = Views::LoadSkeletonData(assets, "Units/wolf/wolf_SkeletonData");
    ASSERT_NE(data, nullptr);
    Engine::SceneObject body("body");
    auto& skeleton = body.AddComponent<Engine::SkeletonAnimation>();
    auto& router = body.AddComponent<UnitSpineEventHandler>();
    skeleton.skeletonData = data;
    // Connects the skeleton's events to the router. Handlers can be replaced after this, as the
    // two bindings below do, without listening again.
    router.Listen(skeleton);
    std::vector<std::string> log;
    Bind(router, log, "first");
    Bind(router, log, "second");
    skeleton.SetAnimation(0, "attack", false);
    // One step of a full second passes both the begin and the hit event of the attack, and each
    // must be delivered once. The death event is then raised by hand.
    skeleton.Update(1.0f);
    router.SE_Die();
    EXPECT_THAT(log, ElementsAre("second begin", "second hit", "second die"));
}

TEST(SpineEventRouterTest, TheFixtureBodyKeepsTheContract) {
    ViewsTest::FixtureAssets assets;
    const auto data = Views::LoadSkeletonData(assets, "Units/wolf/wolf_SkeletonData");
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data->FindBox(std::string(Views::BodyAssetContract::kBodyBox)), nullptr);
    EXPECT_NE(data->FindBone(std::string(Views::BodyAssetContract::kShotBone)), nullptr);
    // Event names in the data have to use the receivers' spelling. A clip with SE_FocusOn would
    // fail here although that is an enumerator name, while SE_ZoomIN passes.
    for (const auto& clip : data->animations)
        for (const auto& event : clip.events) EXPECT_TRUE(UnitSpineEventHandler::ReceiverFor(event.name)) << event.name;
    const auto* skill = data->FindAnimation("skill_3");
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->events.front().name, "SE_ZoomIN");
}

TEST(SpineEventRouterTest, AHandlerThatResetsTheRouterFinishesTheChainItWasCalledFrom) {
    UnitSpineEventHandler router;
    std::vector<std::string> log;
    router.AddEventHandler(UnitSpineEvent::SE_Die, [&] {
        log.push_back("a");
        router.ResetAllEventHandlers();
    });
    router.AddEventHandler(UnitSpineEvent::SE_Die, [&] { log.push_back("b"); });
    // The first raise runs both handlers although the first of them empties the router: the
    // running chain is not cut short. The second raise finds no handlers, so the log stays at a,
    // b.
    router.SE_Die();
    router.SE_Die();
    EXPECT_THAT(log, ElementsAre("a", "b"));
}

TEST(SpineEventRouterTest, AHandlerAddedWhileItsChainRunsWaitsForTheNextRaise) {
    UnitSpineEventHandler router;
    std::vector<std::string> log;
    router.AddEventHandler(UnitSpineEvent::SE_Die, [&] {
        log.push_back("a");
        router.AddEventHandler(UnitSpineEvent::SE_Die, [&] { log.push_back("added"); });
    });
    router.AddEventHandler(UnitSpineEvent::SE_Die, [&] { log.push_back("b"); });
    // The chain that runs is the one that stood when the raise began. This raise logs a and b and
    // leaves 3 handlers; the next logs a, b and added, while a registers another, which makes 4.
    router.SE_Die();
    EXPECT_THAT(log, ElementsAre("a", "b"));
    log.clear();
    router.SE_Die();
    EXPECT_THAT(log, ElementsAre("a", "b", "added"));  // the one added now waits again
    EXPECT_EQ(router.HandlerCount(UnitSpineEvent::SE_Die), 4u);
}

TEST(UnitSpineControlTest, MotionsSetTheirParametersInOrder) {
    Engine::SceneObject go("story_body");
    auto& animator = go.AddComponent<Engine::ParamAnimator>();
    Views::UnitSpineControl proto;
    proto.Animator = &animator;
    // The component is built from proto, so the animator pointer must be set on proto before this
    // line.
    auto& control = go.AddComponent<Views::UnitSpineControl>(proto);
    EXPECT_FALSE(animator.logWarnings);
    control.Attack();
    control.StopAttack();
    // The attack first ends the tired and stunned states and the movement. It resets stop_attack
    // before it triggers attack, so that a stop still set from earlier does not end the new
    // attack.
    EXPECT_THAT(animator.CallLog(), ElementsAre("trigger stop_tired", "trigger stop_stun", "bool moving 0", "reset stop_attack",
                                                "int attack_type 0", "trigger attack", "trigger stop_attack"));
    // Empties the log so that the next check sees just the calls made from here on.
    animator.ClearCalls();
    control.StartMoving(2);
    control.StartMoving(1);
    control.StartStun();
    control.Skill1();
    // The argument of StartMoving picks the gait in a way that is easy to misread: 2 writes
    // running 0 and 1 writes running 1, and both then write moving 1. Skill1 opens with the same
    // three calls as Attack, so it also ends the stun started just before it.
    EXPECT_THAT(animator.CallLog(), ElementsAre("bool running 0", "bool moving 1", "bool running 1", "bool moving 1", "reset stop_stun",
                                                "trigger stun", "trigger stop_tired", "trigger stop_stun", "bool moving 0",
                                                "trigger SKILL_skill_1"));
    Views::UnitSpineControl none;
    none.StartMoving(1);  // no animator: nothing to drive
}

}  // namespace
