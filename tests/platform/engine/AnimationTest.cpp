// The animation stand-ins: tween sequences on the game clock, skeletal tracks with timeline
// events, the parameter animator's record, effect containers and the object pool.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/AnimationClock.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/CallRecording.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Effects.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/Tween.h"

namespace {

using ::testing::ElementsAre;

TEST(TweenTest, StepsRunInOrderAndReadTheirStartWhenTheyBegin) {
    Engine::TweenRunner runner;
    float v = 0;
    std::vector<std::string> log;
    auto seq = runner.Sequence();
    seq->Append(1.0f, Engine::TweenTo([&] { return v; }, [&](float x) { v = x; }, 10.0f), Engine::Ease::Linear)
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("cb"); })
        .Append(1.0f, Engine::TweenTo([&] { return v; }, [&](float x) { v = x; }, 0.0f))
        .OnComplete([&] { log.push_back("done"); });
    v = 4;  // the first tween starts from the value it finds when it begins
    // Half of a linear tween from 4 to 10: 4 + 6 * 0.5 = 7. Had the start been read when the step
    // was appended, while v was 0, this would be 5.
    runner.Step(0.5f);
    EXPECT_FLOAT_EQ(v, 7.0f);
    runner.Step(0.75f);  // end of the tween, 0.25 s into the pause
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_TRUE(log.empty());
    // Written during the pause, when no step drives v, so the value survives until the next tween
    // begins.
    v = 8;               // the second tween reads 8 as its start
    runner.Step(0.75f);  // 0.25 s pause left, then 0.5 s of ease-out quad: 0.75 progress
    EXPECT_THAT(log, ElementsAre("cb"));
    // This Append names no ease and gets ease-out quad: 1 - (1 - 0.5) * (1 - 0.5) = 0.75, which
    // leaves v at 2.
    EXPECT_FLOAT_EQ(v, 8.0f - 8.0f * 0.75f);
    // Far more time than the 0.5 s that remain: the tween stops on its end value and does not
    // overshoot.
    runner.Step(10.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_THAT(log, ElementsAre("cb", "done"));
    EXPECT_TRUE(seq->IsComplete());
    // The runner drops a finished sequence from its live ones even though seq still holds it.
    EXPECT_EQ(runner.LiveCount(), 0u);
    EXPECT_TRUE(runner.Live().empty());
}

// Two equal tweens are stopped at the same moment, so the only difference between them is the
// argument to Kill.
TEST(TweenTest, KillStopsWhereItStandsUnlessAskedToComplete) {
    Engine::TweenRunner runner;
    float a = 0, b = 0;
    int doneA = 0, doneB = 0;
    auto sa = runner.Sequence();
    sa->Append(1.0f, Engine::TweenTo([&] { return a; }, [&](float x) { a = x; }, 1.0f), Engine::Ease::Linear).OnComplete([&] { ++doneA; });
    auto sb = runner.Sequence();
    sb->Append(1.0f, Engine::TweenTo([&] { return b; }, [&](float x) { b = x; }, 1.0f), Engine::Ease::Linear).OnComplete([&] { ++doneB; });
    runner.Step(0.25f);
    sa->Kill();
    sb->Kill(true);
    // Enough time to finish both if they were still running. Checking after it shows that a stays
    // at 0.25, and that the completion of b, which jumped to its end value, is not raised a second
    // time.
    runner.Step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(doneA, 0);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(runner.LiveCount(), 0u);
}

TEST(TweenTest, ZeroLengthStepsAndDelayedCallsFinishOnTheNextStep) {
    Engine::TweenRunner runner;
    float v = 5;
    int called = 0;
    runner.Sequence()->Append(0.0f, Engine::TweenTo([&] { return v; }, [&](float x) { v = x; }, 1.0f));
    runner.DelayedCall(0.27f, [&] { ++called; });
    // Even a step of no time finishes a tween of no length, and it writes its end value rather
    // than being skipped.
    runner.Step(0.0f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(called, 0);
    // The delay is 0.27 s: 0.26 falls just short, and the next 0.02 brings the total to 0.28.
    runner.Step(0.26f);
    EXPECT_EQ(called, 0);
    runner.Step(0.02f);
    EXPECT_EQ(called, 1);
    // A delayed call counts as a started sequence, so this is one tween plus one call.
    EXPECT_EQ(runner.StartedCount(), 2u);
}

// Gives skeleton data with two clips: "attack" lasts 1 s with events at 0 and 0.5 s, "idle" lasts
// 0.5 s with one event at 0.25 s. Each call makes a separate object, which the tests that swap the
// data rely on.
std::shared_ptr<Engine::SkeletonData> Body() {
    auto data = std::make_shared<Engine::SkeletonData>();
    data->name = "wolf_SkeletonData";
    data->animations = {{"attack", 1.0f, {{"SE_NormalAtkMeleeHit", 0.5f}, {"SE_NormalAtkBegin", 0.0f}}},
                        {"idle", 0.5f, {{"tick", 0.25f}}}};
    // The attack events are listed with 0.5 before 0.0, so they have to be sorted before a track
    // plays them in time order.
    data->SortEvents();
    return data;
}

TEST(TweenTest, SpentSequencesAreReusedAsNewOnesAndLetGoOfTheirCallbacksAtOnce) {
    Engine::TweenRunner runner;
    // Two callbacks below capture a copy, so the use count tells whether the sequence still keeps
    // either of them.
    auto token = std::make_shared<int>(0);
    float value = 0;
    // A plain pointer, kept only to compare identity. A handle kept here would itself prevent the
    // reuse under test.
    Engine::TweenSequence* first = nullptr;
    {
        Engine::TweenHandle s = runner.Sequence("first");
        first = s.get();
        // Label, loop count, steps and callbacks are all given values that a new sequence would
        // not have, so anything left over shows up in the checks on the reused object.
        s->SetLoops(2, Engine::TweenSequence::LoopType::Yoyo)
            .Append(0.5f, Engine::TweenTo<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f), Engine::Ease::Linear)
            .InsertCallback(0.1f, [token] {})
            .OnComplete([token] { ++*token; });
        s->Pause();
        s->Play();
    }
    // Two loops of 0.5 s end after 1 s, well inside this step. OnComplete runs once for the whole
    // sequence and not once per loop, hence the token's value of 1.
    runner.Step(2.0f);
    EXPECT_EQ(*token, 1);
    EXPECT_EQ(runner.LiveCount(), 0u);
    EXPECT_EQ(token.use_count(), 1) << "a spent sequence holds no callback";
    // The next one may be the same object, and then it is as new.
    Engine::TweenHandle again = runner.Sequence("again");
    EXPECT_EQ(again.get(), first) << "reused";
    EXPECT_EQ(again->label, "again");
    EXPECT_TRUE(again->IsActive());
    EXPECT_FALSE(again->IsPaused());
    EXPECT_EQ(again->Loops(), 1);
    EXPECT_EQ(again->CompletedLoops(), 0);
    EXPECT_EQ(again->Elapsed(), 0.0f);
    EXPECT_EQ(again->Duration(), 0.0f);
    // Half way from 5 to 7 is 6; a start left over from the first use would give another value.
    value = 5;
    int done = 0;
    again->Append(1.0f, Engine::TweenTo<float>([&] { return value; }, [&](float v) { value = v; }, 7.0f), Engine::Ease::Linear)
        .OnComplete([&] { ++done; });
    runner.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 6.0f) << "its start read anew";
    runner.Step(0.5f);
    EXPECT_EQ(done, 1);
    // A sequence someone still holds is never handed out again.
    EXPECT_TRUE(again->IsComplete());
    // The sequence in again has ended but still has a holder, so the runner must provide a
    // different object.
    Engine::TweenHandle other = runner.Sequence();
    EXPECT_NE(other.get(), again.get());
    EXPECT_TRUE(again->IsComplete()) << "the holder's sequence is left as it ended";
    // Once its holder lets go it is reused like one nobody held.
    Engine::TweenSequence* held = again.get();
    again.reset();
    // A step passes between letting go and asking again; reuse is expected only after it. The
    // sequence in other is still held, so it cannot be the one handed out.
    runner.Step(0.1f);
    EXPECT_EQ(runner.Sequence("after").get(), held);
}

TEST(SkeletonTest, EventsFireInTimelineOrderOnTheGameClock) {
    Engine::SceneObject go("body");
    auto& skel = go.AddComponent<Engine::SkeletonAnimation>();
    skel.skeletonData = Body();
    std::vector<std::string> log;
    skel.onEvent = [&](int track, const std::string& name) { log.push_back(std::to_string(track) + ":" + name); };
    skel.onComplete = [&](int track, const std::string& name) { log.push_back(std::to_string(track) + ":end " + name); };
    // An unknown clip is refused, yet the request is still written to calls, as the last check of
    // this test shows.
    EXPECT_FALSE(skel.SetAnimation(0, "missing", false));
    EXPECT_TRUE(skel.SetAnimation(0, "attack", false));
    // The event at time 0 is raised by the first update and not by SetAnimation, so the log was
    // empty until here.
    skel.Update(0.1f);
    EXPECT_THAT(log, ElementsAre("0:SE_NormalAtkBegin"));
    skel.timeScale = 0;  // paused: nothing moves
    skel.Update(5.0f);
    EXPECT_EQ(log.size(), 1u);
    skel.timeScale = 2;
    skel.Update(0.2f);  // 0.1 + 0.4 = 0.5: the hit lands exactly on its frame
    // At double speed this adds 2 s to a track standing at 0.5 of 1 s, so it passes the end and
    // completes once.
    skel.Update(1.0f);
    skel.Update(1.0f);  // a finished track raises nothing more
    EXPECT_THAT(log, ElementsAre("0:SE_NormalAtkBegin", "0:SE_NormalAtkMeleeHit", "0:end attack"));
    EXPECT_TRUE(skel.GetCurrent(0)->complete);
    EXPECT_EQ(skel.Box("missing"), std::nullopt);
    EXPECT_THAT(skel.calls, ElementsAre("set 0 missing", "set 0 attack"));
}

TEST(SkeletonTest, BoxesAndBonesFollowTheMirroringScale) {
    auto data = Body();
    data->boxes = {{"box", 0.1f, 0.51f, 0.28f, 0.51f}};
    data->bones = {{"shot_eff", 0.2f, 0.6f}};
    Engine::SkeletonAnimation skel;
    skel.skeletonData = data;
    // A negative scale mirrors and 2 doubles. The centre keeps the sign, 0.1 * -2 = -0.2, while
    // the half width uses the magnitude, 0.28 * 2 = 0.56, since a width below zero would make no
    // sense. Heights are untouched, and the bone moves like the centre: 0.2 * -2 = -0.4.
    skel.scaleX = -2;
    const auto box = skel.Box("box");
    ASSERT_TRUE(box.has_value());
    EXPECT_FLOAT_EQ(box->centerX, -0.2f);
    EXPECT_FLOAT_EQ(box->halfWidth, 0.56f);
    EXPECT_FLOAT_EQ(box->halfHeight, 0.51f);
    EXPECT_EQ(skel.BonePosition("shot_eff"), (Engine::Vector3{-0.4f, 0.6f, 0}));
    EXPECT_EQ(skel.BonePosition("head"), std::nullopt);
}

TEST(SkeletonTest, LoopingTracksRaiseTheirEventsEveryLoopAndCallbacksMayReplaceTheTrack) {
    Engine::SkeletonAnimation skel;
    skel.skeletonData = Body();
    std::vector<std::string> log;
    skel.onEvent = [&](int, const std::string& name) { log.push_back(name); };
    skel.onComplete = [&](int track, const std::string& name) {
        log.push_back("end " + name);
        // The loop that just ended is already counted when the callback runs, so 2 means the
        // second pass is over.
        if (name == "idle" && skel.GetCurrent(track)->loops == 2) skel.SetAnimation(track, "attack", false);
    };
    skel.SetAnimation(1, "idle", true);
    // The loops end at 0.5 and 1.0 s. Had the 0.3 s left over been played as "idle", a third
    // "tick" would have come at 1.25 s; had it gone to "attack", its first event would be in the
    // log.
    skel.Update(1.3f);  // two loops, then the callback swaps in "attack"; the rest of the step is dropped
    EXPECT_THAT(log, ElementsAre("tick", "end idle", "tick", "end idle"));
    skel.Update(0.1f);
    EXPECT_THAT(log.back(), "SE_NormalAtkBegin");
    EXPECT_EQ(skel.GetCurrent(1)->animation, "attack");
}

// A callback may give the skeleton other data (the update's clip and event names stay readable
// until it ends) and start another track, which first moves in the next update.
TEST(SkeletonTest, CallbacksThatSwapTheDataOrAddATrackTakeEffectFromTheNextUpdate) {
    Engine::SkeletonAnimation skel;
    skel.skeletonData = Body();
    std::vector<std::string> log;
    // Lets only the first event make the swap; otherwise each later event would replace the data
    // and restart track 2.
    bool swapped = false;
    skel.onEvent = [&](int track, const std::string& name) {
        log.push_back(std::to_string(track) + ":" + name);
        if (swapped) return;
        swapped = true;
        skel.skeletonData = Body();  // the data being read has no other owner: it goes
        skel.SetAnimation(2, "idle", true);
    };
    skel.onComplete = [&](int track, const std::string& name) {
        log.push_back(std::to_string(track) + ":end " + name);
    };
    skel.SetAnimation(0, "attack", false);
    // Reaches both attack events, at 0 and 0.5 s. The second is raised after the swap, so it has
    // to come from the timeline that was being read when the update began.
    skel.Update(0.6f);
    EXPECT_THAT(log, ElementsAre("0:SE_NormalAtkBegin", "0:SE_NormalAtkMeleeHit"));
    ASSERT_NE(skel.GetCurrent(2), nullptr);
    // Still at 0 because the update that was running when the track was added gave it no time.
    EXPECT_EQ(skel.GetCurrent(2)->time, 0.0f);
    // Track 0 goes from 0.6 to 1.1 s and ends; track 2 goes from 0 to 0.5 s, which passes its
    // event at 0.25 and lands exactly on its end.
    skel.Update(0.5f);
    EXPECT_THAT(log,
                ElementsAre("0:SE_NormalAtkBegin", "0:SE_NormalAtkMeleeHit", "0:end attack", "2:tick", "2:end idle"));
}

// More tracks than a body usually plays, and a callback that gives the component other data
// (the last holder of the old data): the names handed out stay valid, the tracks run in index
// order, and a track added from a callback first runs in the next update.
TEST(SkeletonTest, ManyTracksRunInIndexOrderWhileACallbackSwapsTheData) {
    Engine::SkeletonAnimation skel;
    skel.skeletonData = Body();
    // Started from 9 down to 0, so index order in the log cannot come from the order in which the
    // tracks were set.
    for (int track = 9; track >= 0; --track) skel.SetAnimation(track, "attack", false);
    std::vector<std::string> log;
    skel.onEvent = [&](int track, const std::string& name) {
        // The entry is pushed after this test, so a size of 3 means tracks 0, 1 and 2 have
        // reported and the swap happens in the middle of the update, with six tracks still to run.
        if (track == 3 && log.size() == 3) {
            skel.skeletonData = Body();
            skel.SetAnimation(12, "attack", false);
        }
        log.push_back(std::to_string(track) + ":" + name);
    };
    skel.Update(0.1f);
    // Ten entries and not eleven: track 12 exists by now but has not run.
    ASSERT_EQ(log.size(), 10u);
    for (int track = 0; track < 10; ++track)
        EXPECT_EQ(log[static_cast<std::size_t>(track)], std::to_string(track) + ":SE_NormalAtkBegin");
    // Tracks 0 to 9 move from 0.1 to 0.2 s, where no event lies, so the one new entry belongs to
    // track 12.
    skel.Update(0.1f);
    EXPECT_THAT(log.back(), "12:SE_NormalAtkBegin");
    EXPECT_EQ(log.size(), 11u);
}

TEST(ParamAnimatorTest, RecordsEveryCallAndKeepsTriggersUntilConsumedOrReset) {
    Engine::ParamAnimator animator;
    animator.SetBool("moving", true);
    animator.SetInteger("attack_type", 2);
    animator.SetTrigger("attack");
    animator.SetTrigger("stun");
    animator.ResetTrigger("stun");
    animator.SetSpeed(1.5f);
    // The log is a history, not a state: a trigger that was reset keeps both its entries, and a
    // bool is written as 0 or 1.
    EXPECT_THAT(animator.CallLog(), ElementsAre("bool moving 1", "int attack_type 2", "trigger attack", "trigger stun",
                                                "reset stun", "speed 1.5"));
    EXPECT_TRUE(animator.GetBool("moving"));
    EXPECT_EQ(animator.GetInteger("attack_type"), 2);
    EXPECT_FALSE(animator.IsTriggerSet("stun"));
    // Consuming reports whether the trigger was set and clears it, so the second call returns
    // false.
    EXPECT_TRUE(animator.ConsumeTrigger("attack"));
    EXPECT_FALSE(animator.ConsumeTrigger("attack"));
    EXPECT_FALSE(animator.HasController());
}

TEST(AnimationCallRecordingTest, OffKeepsValuesAndTriggersButNoLogs) {
    // This switch acts on the whole program. Until it is turned back on, results go into locals
    // and nothing may leave the test early, or later tests would find empty logs.
    Engine::RecordAnimationCalls(false);
    Engine::ParamAnimator animator;
    Engine::SkeletonAnimation skeleton;
    animator.SetBool("moving", true);
    animator.SetTrigger("attack");
    animator.SetTrigger("stun");
    animator.SetLayerWeight(1, 0.5f);
    animator.SetSpeed(2.0f);
    skeleton.SetAnimation(0, "attack", true);
    skeleton.Restart();
    // A pooled effect's particles are restarted, and a controller animator enters its states,
    // each time as with the logs on.
    Engine::ParticleEffect particles;
    particles.Play();
    particles.Update(0.4f);
    particles.Pause();
    // Called on paused particles at 0.4 s, so a restart has to clear the pause as well as the time
    // to pass.
    particles.Restart();
    const bool particlesRestarted = particles.isPlaying() && !particles.isPaused() && particles.time() == 0.0f;
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->states = {{"Open", 0.5f, false, 1.0f, {}, {}}, {"Idle", 1.0f, true, 1.0f, {}, {}}};
    controller->transitions = {{"Open", "Idle", {}, true}};
    // Finish reports a fault as text; the empty string expected below means it found none.
    const std::string fault = controller->Finish();
    Engine::ControllerAnimator states;
    states.SetController(controller);
    states.Update(0.6f);
    const std::string entered = states.CurrentState();
    const bool logged =
        !animator.calls().empty() || !skeleton.calls.empty() || !particles.calls.empty() || !states.History().empty();
    const bool attackSet = animator.IsTriggerSet("attack");
    // Both triggers are still set at this point, as neither was consumed, so this shows that one
    // call clears more than one.
    animator.ResetTriggers();
    const bool anySetAfterReset = animator.IsTriggerSet("attack") || animator.IsTriggerSet("stun");
    Engine::RecordAnimationCalls(true);  // the rest of this program reads the logs
    EXPECT_FALSE(logged);
    EXPECT_TRUE(particlesRestarted);
    EXPECT_EQ(fault, "");
    EXPECT_EQ(entered, "Idle");
    EXPECT_TRUE(animator.GetBool("moving"));
    EXPECT_TRUE(attackSet);
    EXPECT_FALSE(anySetAfterReset);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.5f);
    EXPECT_FLOAT_EQ(animator.speed(), 2.0f);
    // Recording is on again here, and the calls made while it was off do not appear afterwards.
    EXPECT_TRUE(animator.calls().empty());
}

TEST(EffectContainerTest, PausesAndResumesWhatAnimatesBelowIt) {
    Engine::SceneObject root("eff");
    auto& container = root.AddComponent<Engine::EffectContainer>();
    auto& particles = root.AddComponent<Engine::ParticleEffect>();
    auto& child = root.AddChild(std::make_unique<Engine::SceneObject>("child"));
    auto& animator = child.AddComponent<Engine::ParamAnimator>();
    auto& skel = child.AddComponent<Engine::SkeletonAnimation>();
    auto& hidden = root.AddChild(std::make_unique<Engine::SceneObject>("hidden"));
    auto& hiddenParticles = hidden.AddComponent<Engine::ParticleEffect>();
    // Must come before PauseAll, which passes over objects that are inactive at the time of the
    // call.
    hidden.SetActive(false);
    particles.Play();
    hiddenParticles.Play();
    container.PauseAll();
    // Goes to a paused effect, so the time stays at 0, and after the resume only the second half
    // second counts.
    particles.Update(0.5f);
    EXPECT_TRUE(particles.isPaused());
    EXPECT_FLOAT_EQ(particles.time(), 0.0f);
    EXPECT_FALSE(hiddenParticles.isPaused()) << "inactive children are left alone";
    // Animators and skeletons are paused through their speed, which is set to 0 and is back at 1
    // after ResumeAll.
    EXPECT_FLOAT_EQ(animator.speed(), 0.0f);
    EXPECT_FLOAT_EQ(skel.timeScale, 0.0f);
    container.ResumeAll();
    particles.Update(0.5f);
    EXPECT_FALSE(particles.isPaused());
    EXPECT_FLOAT_EQ(particles.time(), 0.5f);
    EXPECT_FLOAT_EQ(animator.speed(), 1.0f);
    EXPECT_FLOAT_EQ(skel.timeScale, 1.0f);
}

TEST(ObjectPoolTest, ReusesReturnedObjectsResetAndSkipsDestroyedOnes) {
    Engine::SceneObject root("pool");
    int made = 0;
    Engine::ObjectPool pool(root, [&](const std::string& id) -> std::unique_ptr<Engine::SceneObject> {
        // Stands for an id that cannot be made. Get then returns null and, as the final log shows,
        // writes no entry.
        if (id == "missing") return nullptr;
        ++made;
        auto go = std::make_unique<Engine::SceneObject>(id);
        // The position and scale are unlike a new object's zeros and ones, so the checks after
        // Return can tell a reset to the values as made from a reset to defaults.
        go->SetLocalPosition({-100, -100, 0});
        go->AddComponent<Engine::SkeletonAnimation>().alpha = 1;
        go->AddComponent<Engine::LocalTransform>().localScale = {0.5f, 0.5f, 1};
        return go;
    });
    {
        // Unlogged (the client's pools): a get and a return leave no trace.
        Engine::SceneObject* first = pool.Get("death");
        ASSERT_NE(first, nullptr);
        pool.Return("death", *first);
        // Destroyed while it lies in the pool. The later Get for the same id must pass over it and
        // is logged as "new".
        root.DestroyChild(*first);
        EXPECT_TRUE(pool.calls.empty());
        made = 0;
    }
    pool.logCalls = true;
    EXPECT_EQ(pool.Get("missing"), nullptr);
    Engine::SceneObject* a = pool.Get("death");
    ASSERT_NE(a, nullptr);
    Engine::SceneObject holder("holder");
    // A user may move an object to another parent; Return has to bring it back under the pool's
    // root.
    a->SetParent(holder, false);
    a->SetLocalPosition({3, 4, 0});
    a->GetComponent<Engine::SkeletonAnimation>()->alpha = 0.2f;
    a->GetComponent<Engine::LocalTransform>()->localScale = {2, 2, 1};
    a->GetComponent<Engine::LocalTransform>()->rotationZ = 90;
    EXPECT_TRUE(pool.Return("death", *a));
    // The log still gets a line for each of the two returns, although only one free entry is kept.
    // Two entries would hand the same object to two users.
    EXPECT_TRUE(pool.Return("death", *a)) << "a second return keeps one entry";
    EXPECT_EQ(pool.FreeCount("death"), 1u);
    EXPECT_EQ(a->parent(), &root);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->localPosition(), (Engine::Vector3{-100, -100, 0}));
    EXPECT_FLOAT_EQ(a->GetComponent<Engine::SkeletonAnimation>()->alpha, 1.0f);
    EXPECT_EQ(a->GetComponent<Engine::LocalTransform>()->localScale, (Engine::Vector3{0.5f, 0.5f, 1}));
    EXPECT_EQ(a->GetComponent<Engine::LocalTransform>()->rotationZ, 0.0f);
    EXPECT_EQ(pool.Get("death"), a);
    EXPECT_TRUE(a->activeSelf());
    pool.Return("death", *a);
    root.DestroyChild(*a);
    Engine::SceneObject* b = pool.Get("death");
    ASSERT_NE(b, nullptr);
    // Counted since the reset above: a, and then b because a was destroyed while free.
    EXPECT_EQ(made, 2);
    // An object the pool did not make is refused, and the refusal is not logged.
    Engine::SceneObject stranger("x");
    EXPECT_FALSE(pool.Return("death", stranger));
    EXPECT_THAT(pool.calls, ElementsAre("get death new", "return death", "return death", "get death reuse", "return death",
                                        "get death new"));
}

// Records each Awake and Start in a log the test keeps.
struct WakeLog : Engine::Behaviour {
    // May be null only during Awake, which AddComponent runs before the caller can set it. Start
    // reads it unchecked, so it must be set before the scene first updates the object.
    std::vector<std::string>* log = nullptr;
    // Copies the pointer along with the rest, so clones write to the same log, and theirs is
    // already set when they wake. Awake then reads the parent's name, so a clone must be woken
    // under a parent.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<WakeLog>(*this); }
    void Awake() override {
        if (log != nullptr) log->push_back("awake " + gameObject()->name() + " under " + gameObject()->parent()->name());
    }
    void Start() override { log->push_back("start " + gameObject()->name()); }
};

TEST(ObjectPoolTest, SparesAreMadeAheadDormantAndWokenWhenFirstHandedOut) {
    std::vector<std::string> log;
    Engine::SceneObject origin("drop");
    origin.AddComponent<WakeLog>().log = &log;  // set after its own Awake
    Engine::Scene scene;
    Engine::SceneObject& root = scene.Add(std::make_unique<Engine::SceneObject>("pool"));
    Engine::SceneObject holder("holder");
    int made = 0;
    Engine::ObjectPool pool(root, [&](const std::string& id) -> std::unique_ptr<Engine::SceneObject> {
        if (id == "missing") return nullptr;
        ++made;
        // Copies the origin without waking the copy, so making spares writes nothing to the log.
        return Engine::CloneDormant(origin);
    });
    int woken = 0;
    pool.KeepSpares([&](const std::string&, std::unique_ptr<Engine::SceneObject> dormant) {
        ++woken;
        // Wakes the object under holder, then detaches it so the pool can place it under its own
        // root. This is why the log names "holder" while parent() gives the root.
        return Engine::Awaken(std::move(dormant), holder, false).DetachFromParent();
    });
    EXPECT_EQ(pool.Get("missing"), nullptr);

    // Objects out at once: 1 made, then 1 + 2 spares, the spares, then 1 + 8 spares.
    std::vector<Engine::SceneObject*> out;
    // Each pair holds the running total made and the spares left after one Get. The second Get
    // makes 3, so 1 + 3 = 4 with 2 left; the next two use those up; the fifth makes 9, so 4 + 9 =
    // 13 with 8 left.
    const std::vector<std::pair<int, std::size_t>> madeAndSpares{{1, 0}, {4, 2}, {4, 1}, {4, 0}, {13, 8}};
    for (const auto& [wantMade, wantSpares] : madeAndSpares) {
        out.push_back(pool.Get("drop"));
        ASSERT_NE(out.back(), nullptr);
        EXPECT_EQ(made, wantMade);
        EXPECT_EQ(pool.SpareCount("drop"), wantSpares);
        EXPECT_EQ(woken, static_cast<int>(out.size())) << "only objects handed out are woken";
        EXPECT_EQ(out.back()->parent(), &root);
        EXPECT_TRUE(out.back()->activeSelf());
    }
    EXPECT_EQ(root.childCount(), out.size()) << "spares wait outside the scene";
    // Counts the objects handed out, 5, and not the 13 made.
    EXPECT_EQ(pool.CreatedCount(), out.size());
    // Each woke as an instance made under the holder, when it was handed out.
    EXPECT_EQ(log, std::vector<std::string>(out.size(), "awake drop(Clone) under holder"));
    log.clear();
    scene.Update();
    EXPECT_EQ(log, std::vector<std::string>(out.size(), "start drop(Clone)")) << "no spare starts";

    // A returned object is reused before a spare is woken.
    ASSERT_TRUE(pool.Return("drop", *out[1]));
    EXPECT_EQ(pool.Get("drop"), out[1]);
    // Still 5 although eight spares are waiting: the returned object was preferred.
    EXPECT_EQ(woken, 5);
    // Removes the spares and also the objects that are out, so the pointers in out must not be
    // used after this.
    pool.ClearAll();
    EXPECT_EQ(pool.SpareCount("drop"), 0u);
    EXPECT_EQ(root.childCount(), 0u);
    made = 0;
    ASSERT_NE(pool.Get("drop"), nullptr);
    EXPECT_EQ(made, 1) << "a cleared pool starts its spares afresh";
}

TEST(ObjectPoolTest, AnIdsFirstObjectComesWithTheSparesAskedFor) {
    std::vector<std::string> log;
    Engine::SceneObject origin("drop");
    origin.AddComponent<WakeLog>().log = &log;
    Engine::SceneObject root("pool");
    Engine::SceneObject holder("holder");
    // Counted per id, because each id builds up its spares on its own.
    std::map<std::string, int> made;
    Engine::ObjectPool pool(root, [&](const std::string& id) {
        ++made[id];
        return Engine::CloneDormant(origin);
    });
    std::vector<std::string> asked;
    pool.KeepSpares([&](const std::string&, std::unique_ptr<Engine::SceneObject> dormant) {
            return Engine::Awaken(std::move(dormant), holder, false).DetachFromParent();
        },
        [&](const std::string& id, const Engine::SceneObject& first) -> std::size_t {
            // Objects woken so far: the first is not among them.
            asked.push_back(id + " " + std::to_string(log.size()) + (first.parent() == nullptr ? " detached" : ""));
            // The answer is the number of spares to make along with the first object; 0 leaves the
            // usual growth, as "plain" shows with 1 made and then 4.
            return id == "burst" ? 3 : 0;
        });

    // "burst": 1 + 3 spares, the spares, then 1 + 8 (twice the 4 made); "plain" as without.
    const std::vector<std::tuple<std::string, int, std::size_t>> steps{
        {"burst", 4, 3}, {"burst", 4, 2}, {"burst", 4, 1}, {"burst", 4, 0}, {"burst", 13, 8}, {"plain", 1, 0}, {"plain", 4, 2}};
    for (const auto& [id, wantMade, wantSpares] : steps) {
        ASSERT_NE(pool.Get(id), nullptr);
        EXPECT_EQ(made[id], wantMade) << id;
        EXPECT_EQ(pool.SpareCount(id), wantSpares) << id;
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"burst 0 detached", "plain 5 detached"})) << "asked once per id, before it wakes";
}

TEST(AnimationClockTest, SkeletonsRunOnTheFixedStepAndTweensOnTheFrameDelta) {
    Engine::Clock clock;
    Engine::FrameLoop loop(clock, 0.02f);
    Engine::Scene scene;
    Engine::TweenRunner tweens;
    Engine::AnimationClock animations(loop, scene, tweens);
    auto& body = scene.Add(std::make_unique<Engine::SceneObject>("body"));
    auto& skel = body.AddComponent<Engine::SkeletonAnimation>();
    skel.skeletonData = Body();
    std::vector<std::string> log;
    skel.onEvent = [&](int, const std::string& name) {
        log.push_back(name);
        // Destroys the body while its own skeleton is raising the event, so the update must cope
        // with that, and the test must not touch body or skel afterwards.
        if (name == "SE_NormalAtkMeleeHit") scene.Destroy(body);  // a handler may end its own body
    };
    skel.SetAnimation(0, "attack", false);
    float v = 0;
    tweens.Sequence()->Append(1.0f, Engine::TweenTo([&] { return v; }, [&](float x) { v = x; }, 1.0f), Engine::Ease::Linear);
    clock.SetTimeScale(0.5f);
    // The frame delta is 0.2 * 0.5 = 0.1 s. The tween takes it in one piece, while the skeleton
    // gets it in steps of 0.02 s.
    loop.Step(0.2f);  // 0.1 s of game time: five fixed steps
    EXPECT_FLOAT_EQ(v, 0.1f);
    EXPECT_THAT(log, ElementsAre("SE_NormalAtkBegin"));
    // Adds 1 s of game time, enough to reach the hit at 0.5 s. The handler removes the body there,
    // which leaves the scene empty.
    for (int i = 0; i < 10; ++i) loop.Step(0.2f);
    EXPECT_THAT(log, ElementsAre("SE_NormalAtkBegin", "SE_NormalAtkMeleeHit"));
    EXPECT_TRUE(scene.roots().empty());
}

}  // namespace
