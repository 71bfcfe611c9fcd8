// The body effects of a unit: ids, clear rules, placement and fit on the body, pausing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/views/components/BodyFixture.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleManagerListeners.h"
#include "game/base/ZRException.h"
#include "game/views/UnitEffectArtInfo.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/Random.h"

namespace {

using Views::UnitEffectArtInfo;
using Views::Components::BodyEffectClearType;
using ViewsTest::Components::UnitBody;

// Carries no art info, so an effect made from it has a null effArtInfo. The particles are already
// playing, which gives the pause checks a state to change.
std::unique_ptr<Engine::SceneObject> Plain(const std::string& name) {
    auto go = std::make_unique<Engine::SceneObject>(name);
    go->AddComponent<Engine::ParticleEffect>().Play();
    return go;
}

// Captures the art by value, so the template stays valid after the caller's local changes or goes
// out of scope. Each call builds a new object, with the LocalTransform that the scale and rotation
// checks read.
UnitBody::Template WithArt(UnitEffectArtInfo art) {
    return [art] {
        auto go = Plain("eff");
        go->AddComponent<UnitEffectArtInfo>() = art;
        go->AddComponent<Engine::LocalTransform>();
        return go;
    };
}

// Adding under an id in use returns the old object to the pool first and only then asks for the
// new one. That order lets the second "aura" get back the very object the first one gave up.
TEST(BodyEffectTest, TheSameIdEndsTheEarlierEffectBeforeTakingTheNextOne) {
    UnitBody u;
    u.templates["aura"] = [] { return Plain("aura"); };
    u.templates["ring"] = [] { return Plain("ring"); };
    EXPECT_EQ(u.pools.asked, std::vector<std::string>({"MainBattle 2"}));
    u.effects->AddEffect("buff", "aura", BodyEffectClearType::Manual, nullptr, 0, false);
    u.effects->AddEffect("buff", "aura", BodyEffectClearType::Manual, nullptr, 0, false);
    u.effects->AddEffect("buff", "ring", BodyEffectClearType::Manual, nullptr, 0, false);
    // The second get says "reuse" because the return came just before it. Had the new effect been
    // fetched first, the trace would show two new auras.
    EXPECT_EQ(u.pool.calls,
              std::vector<std::string>({"get aura new", "return aura", "get aura reuse", "return aura", "get ring new"}));
    ASSERT_EQ(u.effects->effects().size(), 1u);
    const auto* live = u.effects->Find("buff");
    EXPECT_EQ(live->prefabPath, "ring");
    EXPECT_EQ(live->effObj->parent()->name(), "bodyEffCont");
    EXPECT_EQ(u.pool.FreeCount("aura"), 1u);

    // An empty id and an unknown id must both pass quietly; it is the call without an id that
    // sends the ring back to the pool.
    u.effects->ClearEffect("");
    u.effects->ClearEffect("nothing");
    u.effects->ClearEffects();
    EXPECT_TRUE(u.effects->effects().empty());
    EXPECT_EQ(u.pool.FreeCount("ring"), 1u);
}

// An effect's record is kept for the next one when it ends (by id, all at once or by its time):
// the next effect carries its own values only, and the per-frame pass counts down the effects
// of this frame whatever came before.
TEST(BodyEffectTest, AnEndedEffectsRecordCarriesNothingIntoTheNext) {
    UnitBody u;
    UnitEffectArtInfo art;
    art.artType = UnitEffectArtInfo::ArtType::Anchor;
    // Long enough that the string usually needs memory of its own, as does the long id below, so
    // kept records are tried with more than short inline text.
    u.templates["Effects/Body/a_template_path_longer_than_a_short_text"] = WithArt(art);
    u.templates["ring"] = [] { return Plain("ring"); };
    BattleContext battle("MainBattle");
    BattleEntity* owner = battle.CreateEntity();
    owner->AddId(7);
    BattleManagerContext btlMgr("MainBattle");
    btlMgr.CreateEntity()->isBtlMgrListenerUI(true);
    u.services.btlMgr = &btlMgr;
    u.effects->InitializeBattleView("MainBattle");
    const std::string longPath = "Effects/Body/a_template_path_longer_than_a_short_text";
    // Fills the fields a later effect could wrongly inherit: a long path, art info, an owner id
    // and a time of 3, though this clear type does not run on time.
    u.effects->AddEffect("an_effect_id_longer_than_a_short_text", longPath, BodyEffectClearType::EntityDestroyed, owner,
                         3, false);
    u.effects->AddEffect("timed", longPath, BodyEffectClearType::AfterTime, nullptr, 1, false);
    u.effects->ClearEffect("an_effect_id_longer_than_a_short_text");
    // Both records have now ended by different routes: the first by its id, the timed one by using
    // up its 1 second in this frame.
    u.Frame(1.0f);
    EXPECT_TRUE(u.effects->effects().empty()) << "the timed one ran out";

    // Differs from both ended effects in path, art, clear type, time and owner, so a field left
    // over from either would show in the checks below. Without an owner entityID must be -1, not
    // 7.
    u.effects->AddEffect("b", "ring", BodyEffectClearType::Manual, nullptr, 0, false);
    const auto* b = u.effects->Find("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->prefabPath, "ring");
    EXPECT_EQ(b->effObj->name(), "ring");
    EXPECT_EQ(b->effArtInfo, nullptr);
    EXPECT_EQ(b->bodyEffectClearType, BodyEffectClearType::Manual);
    EXPECT_EQ(b->timeLeft, 0.0f);
    EXPECT_EQ(b->entityID, -1);
    EXPECT_EQ(u.effects->Find("an_effect_id_longer_than_a_short_text"), nullptr);

    // Three at once, more than the kept records and ids: each counts down its own time.
    u.effects->AddEffect("one", "ring", BodyEffectClearType::AfterTime, nullptr, 1, false);
    u.effects->AddEffect("two", longPath, BodyEffectClearType::AfterTime, nullptr, 2, false);
    u.effects->AddEffect("three", "ring", BodyEffectClearType::AfterTime, nullptr, 3, false);
    // After one second "one" is at 0 and ends, while "two" has 1 left and "three" has 2. Ending an
    // effect in the middle of the pass must not disturb the others.
    u.Frame(1.0f);
    EXPECT_EQ(u.effects->Find("one"), nullptr);
    EXPECT_NE(u.effects->Find("two"), nullptr);
    // "three" comes from the plain ring and has no art info, while "two" has its own.
    EXPECT_NE(u.effects->Find("three")->effArtInfo, u.effects->Find("two")->effArtInfo);
    u.effects->ClearEffects();
    // Follows a clear of all effects, the third way a record ends. Its time must be its own 0.5,
    // not the 1 or 2 seconds "two" and "three" had left.
    u.effects->AddEffect("after", longPath, BodyEffectClearType::AfterTime, nullptr, 0.5f, false);
    EXPECT_FLOAT_EQ(u.effects->Find("after")->timeLeft, 0.5f);
    EXPECT_NE(u.effects->Find("after")->effArtInfo, nullptr);
    u.Frame(0.5f);
    EXPECT_TRUE(u.effects->effects().empty());
    battle.Reset();
}

// A template the pool does not know and one that throws ZRException both leave the effect list
// empty without an error reaching the caller. Any other exception, such as the runtime_error here,
// passes through AddEffect.
TEST(BodyEffectTest, ATemplateThePoolCannotMakeAddsNothing) {
    UnitBody u;
    u.effects->AddEffect("x", "missing", BodyEffectClearType::Manual, nullptr, 0, false);
    u.templates["broken"] = []() -> std::unique_ptr<Engine::SceneObject> { throw ZRException("failed to load broken"); };
    u.effects->AddEffect("y", "broken", BodyEffectClearType::Manual, nullptr, 0, false);
    EXPECT_TRUE(u.effects->effects().empty());
    u.templates["bad"] = []() -> std::unique_ptr<Engine::SceneObject> { throw std::runtime_error("disk"); };
    EXPECT_THROW(u.effects->AddEffect("z", "bad", BodyEffectClearType::Manual, nullptr, 0, false), std::runtime_error);

    UnitBody noPools;
    noPools.effects->poolController = nullptr;
    // A second component on the same view, added after the first one's controller was set to null.
    // Preparing a pool and adding an effect must both return without throwing, and no effect may
    // appear.
    Views::Components::BattleUnitBodyEffectComp& fresh = noPools.view->AddComponent<Views::Components::BattleUnitBodyEffectComp>();
    fresh.PreparePool("MainBattle");
    fresh.AddEffect("x", "aura", BodyEffectClearType::Manual, nullptr, 0, false);
    EXPECT_TRUE(fresh.effects().empty());
}

// Only AfterTime effects with a time above zero count down. "stun" and "manual" are also given 2
// seconds, to show that the time is ignored for their clear types.
TEST(BodyEffectTest, AfterTimeCountsBattleTimeOnlyAndZeroNeverEnds) {
    UnitBody u;
    u.templates["aura"] = [] { return Plain("aura"); };
    BattleManagerContext btlMgr("MainBattle");
    // The listener entity and the services' manager are set up before InitializeBattleView,
    // because that call is where the component registers its pause listeners.
    btlMgr.CreateEntity()->isBtlMgrListenerUI(true);
    u.services.btlMgr = &btlMgr;
    u.effects->InitializeBattleView("MainBattle");
    u.effects->AddEffect("two", "aura", BodyEffectClearType::AfterTime, nullptr, 2, false);
    u.effects->AddEffect("zero", "aura", BodyEffectClearType::AfterTime, nullptr, 0, false);
    u.effects->AddEffect("stun", "aura", BodyEffectClearType::WhenStunFinished, nullptr, 2, false);
    u.effects->AddEffect("manual", "aura", BodyEffectClearType::Manual, nullptr, 2, false);
    // 3 x 0.5 = 1.5 seconds, half a second short of the end.
    for (int i = 0; i < 3; ++i) u.Frame(0.5f);
    btlMgr.isBtlMgrPaused(true);
    // If these two paused frames counted, the sum would reach 2.5 and "two" would be gone.
    u.Frame(0.5f);
    u.Frame(0.5f);
    EXPECT_NE(u.effects->Find("two"), nullptr) << "no time passes while the battle is paused";
    btlMgr.isBtlMgrPaused(false);
    // 1.5 + 0.5 = 2: reaching the time exactly is enough, it need not be passed.
    u.Frame(0.5f);
    EXPECT_EQ(u.effects->Find("two"), nullptr) << "cleared in the frame the sum reaches 2";
    for (int i = 0; i < 10; ++i) u.Frame(1.0f);
    EXPECT_NE(u.effects->Find("zero"), nullptr);
    EXPECT_NE(u.effects->Find("stun"), nullptr) << "only AfterTime effects run out";

    // Both handlers get null here, so they must not rely on the entity they are handed.
    u.effects->OnBtlMgrAnyPaused(nullptr);
    u.effects->OnBtlMgrAnyUnpaused(nullptr);
    u.effects->ClearEffect("zero");
    // Ends "stun" by its event alone; "manual" stays because nothing but an explicit clear ends
    // it.
    u.effects->OnStunFinished();
    EXPECT_EQ(u.effects->Find("stun"), nullptr);
    EXPECT_NE(u.effects->Find("manual"), nullptr);
}

// An effect ends with its owner only if its clear type is EntityDestroyed. The owner's id is
// recorded for the other types as well, as "aManual" shows, so the id alone must not decide.
TEST(BodyEffectTest, OwnerDestructionEndsTheEffectsOfThatOwnerOnly) {
    UnitBody u;
    u.templates["aura"] = [] { return Plain("aura"); };
    BattleContext battle("MainBattle");
    BattleEntity* a = battle.CreateEntity();
    BattleEntity* b = battle.CreateEntity();
    a->AddId(a->creationIndex());
    b->AddId(b->creationIndex());
    u.effects->AddEffect("a1", "aura", BodyEffectClearType::EntityDestroyed, a, 0, false);
    u.effects->AddEffect("a2", "aura", BodyEffectClearType::EntityDestroyed, a, 0, false);
    u.effects->AddEffect("aManual", "aura", BodyEffectClearType::Manual, a, 0, false);
    u.effects->AddEffect("b1", "aura", BodyEffectClearType::EntityDestroyed, b, 0, false);
    EXPECT_EQ(u.effects->Find("a1")->entityID, a->creationIndex());
    EXPECT_EQ(u.effects->Find("aManual")->entityID, a->creationIndex());
    // One destruction has to end two effects, so removing the first must not cut the search for
    // the second short.
    a->Destroy();
    EXPECT_EQ(u.effects->Find("a1"), nullptr);
    EXPECT_EQ(u.effects->Find("a2"), nullptr);
    EXPECT_NE(u.effects->Find("aManual"), nullptr);
    EXPECT_NE(u.effects->Find("b1"), nullptr);

    // After the view's reset, destructions reach it no more; a component gone before its
    // battle leaves nothing behind that could reach it.
    u.effects->Reset();
    // "b1" would end here if the component were still listening; that it stays proves that Reset
    // stopped the listening.
    b->Destroy();
    EXPECT_NE(u.effects->Find("b1"), nullptr);
    {
        UnitBody gone;
        gone.templates["aura"] = [] { return Plain("aura"); };
        BattleEntity* c = battle.CreateEntity();
        // Ties the component to c, which outlives it: the block ends and destroys the body while c
        // is still in the battle.
        gone.effects->AddEffect("c", "aura", BodyEffectClearType::EntityDestroyed, c, 0, false);
    }
    // Clears the battle with c still in it, after the component that watched c has been destroyed.
    // A handler left behind on c would now call into freed memory.
    battle.Reset();
}

// The medium human is 0.56 wide and 1.02 tall. This body gives 0.28 / 0.56 = 0.5 for the width and
// 2.04 / 1.02 = 2 for the height, so FitMin takes 0.5 and FitMax takes 2.
TEST(BodyEffectTest, TheFitFactorScalesTheTemplateScaleByTheBodyAgainstAMediumHuman) {
    struct Case {
        UnitEffectArtInfo::ScaleT type;
        float k;
    };
    for (const Case& c : {Case{UnitEffectArtInfo::ScaleT::NoScale, 1.0f}, Case{UnitEffectArtInfo::ScaleT::FitWidth, 0.5f},
                          Case{UnitEffectArtInfo::ScaleT::FitHeight, 2.0f}, Case{UnitEffectArtInfo::ScaleT::FitMin, 0.5f},
                          Case{UnitEffectArtInfo::ScaleT::FitMax, 2.0f}}) {
        UnitBody u({0.14f, 1.02f, 0});  // a body 0.28 wide and 2.04 tall
        UnitEffectArtInfo art;
        art.ScaleType = c.type;
        u.templates["fx"] = [art] {
            auto go = WithArt(art)();
            // A template scale other than 1 shows that the factor multiplies it: FitWidth must
            // give 2 x 0.5 = 1, not 0.5.
            go->GetComponent<Engine::LocalTransform>()->localScale = {2, 2, 2};
            return go;
        };
        // The second round ends the first effect and reuses its object. Without the restored scale
        // the factor would apply twice, and FitWidth would go from 2 to 1 to 0.5.
        for (int round = 0; round < 2; ++round) {  // the pool restores the template scale in between
            u.effects->AddEffect("fx", "fx", BodyEffectClearType::Manual, nullptr, 0, false);
            const Engine::Vector3 s = u.effects->Find("fx")->effObj->GetComponent<Engine::LocalTransform>()->localScale;
            EXPECT_NEAR(s.x, 2 * c.k, 1e-5f) << static_cast<int>(c.type);
            EXPECT_NEAR(s.z, 2 * c.k, 1e-5f);
        }
    }
}

// Positions count from the middle of the body across and from its feet upward, which is why x can
// be negative in the box while y starts at 0.
TEST(BodyEffectTest, PlacementByAnchorRandomBoxAndBone) {
    UnitBody u;  // 0.56 × 1.02
    UnitEffectArtInfo anchor;
    // x = 0.5 x 0.56 = 0.28, the body's right edge; y = 1 x 1.02, its top.
    anchor.Anchor = {0.5f, 1.0f};
    u.templates["anchor"] = WithArt(anchor);
    u.effects->AddEffect("a", "anchor", BodyEffectClearType::Manual, nullptr, 0, false);
    EXPECT_EQ(u.effects->Find("a")->effObj->localPosition(), (Engine::Vector3{0.28f, 1.02f, 0}));

    UnitEffectArtInfo box;
    box.artType = UnitEffectArtInfo::ArtType::RandomInBox;
    // Shares of the body's size: the full width gives x from -0.28 to 0.28, half the height gives
    // y from 0 to 0.51.
    box.RandomBoxRate = {1, 0.5f};
    u.templates["box"] = WithArt(box);
    // A fixed seed makes the 200 draws the same in each run, so the spread checks below cannot
    // fail by chance.
    Engine::Random::General().Seed(7);
    // Each starts beyond the far end of its range, so the first draw replaces it.
    float minX = 1, maxX = -1, maxY = -1;
    for (int i = 0; i < 200; ++i) {
        // Reuses one id, so each draw ends the previous effect and only one is alive at a time.
        u.effects->AddEffect("r", "box", BodyEffectClearType::Manual, nullptr, 0, false);
        const Engine::Vector3 p = u.effects->Find("r")->effObj->localPosition();
        ASSERT_GE(p.x, -0.28f);
        ASSERT_LE(p.x, 0.28f);
        ASSERT_GE(p.y, 0.0f);
        ASSERT_LE(p.y, 0.51f);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // The bounds alone would also accept a position that never changes; these checks require the
    // draws to come near the edges.
    EXPECT_LT(minX, -0.2f);
    EXPECT_GT(maxX, 0.2f);
    EXPECT_GT(maxY, 0.4f);

    // A bone effect sits at the bone in the view's space with the bone's rotation and scale,
    // and follows it every frame (here the body turns round).
    UnitEffectArtInfo bone;
    bone.artType = UnitEffectArtInfo::ArtType::BoneFollow;
    bone.SetBoneName("head");
    // Set on purpose although it has no lasting effect: on this body a fit would leave the scale
    // at 1, so the 1.5 read below can only be the bone's.
    bone.ScaleType = UnitEffectArtInfo::ScaleT::FitMax;
    u.templates["bone"] = WithArt(bone);
    u.effects->AddEffect("b", "bone", BodyEffectClearType::Manual, nullptr, 0, false);
    Engine::SceneObject* obj = u.effects->Find("b")->effObj;
    EXPECT_NEAR(obj->localPosition().x, 0.1f, 1e-6f);
    EXPECT_NEAR(obj->localPosition().y, 1.15f, 1e-6f);  // bodyCont stands 0.25 up
    EXPECT_NEAR(obj->GetComponent<Engine::LocalTransform>()->localScale.x, 1.5f, 1e-6f) << "the fit is replaced by the bone's scale";
    EXPECT_EQ(obj->GetComponent<Engine::LocalTransform>()->rotationZ, 30.0f);
    // Mirrors the skeleton. The effect moves only in the next frame's update, where both its x and
    // its rotation change sign.
    u.skeleton->scaleX = -1;
    u.Frame(0.02f);
    EXPECT_NEAR(obj->localPosition().x, -0.1f, 1e-6f);
    EXPECT_EQ(obj->GetComponent<Engine::LocalTransform>()->rotationZ, -30.0f);

    UnitEffectArtInfo odd;
    // A value outside the enum must raise an error rather than fall back to some default
    // placement.
    odd.artType = static_cast<UnitEffectArtInfo::ArtType>(7);
    u.templates["odd"] = WithArt(odd);
    EXPECT_THROW(u.effects->AddEffect("o", "odd", BodyEffectClearType::Manual, nullptr, 0, false), std::out_of_range);
}

// The last argument of AddEffect asks for a pause. With a pausable effect it stops all live
// effects, including earlier and non-pausable ones; with a non-pausable effect it does nothing.
// Resuming sets speeds to 1 and does not bring back earlier values.
TEST(BodyEffectTest, PausingStopsEveryEffectAndResumingSetsFixedSpeeds) {
    UnitBody u;
    u.templates["aura"] = [] {
        auto go = Plain("aura");
        // Neither 0 nor 1, so the check after resuming can tell a fixed speed from a restored one.
        go->AddComponent<Engine::ParamAnimator>().SetSpeed(0.5f);
        // Placed on a child, so pausing has to reach below the effect's root object.
        go->AddChild(std::make_unique<Engine::SceneObject>("sk")).AddComponent<Engine::SkeletonAnimation>();
        return go;
    };
    UnitEffectArtInfo keepRunning;
    keepRunning.nonPausable = true;
    u.templates["free"] = WithArt(keepRunning);
    BattleManagerContext btlMgr("MainBattle");
    BattleManagerEntity* listener = btlMgr.CreateEntity();
    listener->isBtlMgrListenerUI(true);
    u.services.btlMgr = &btlMgr;
    u.effects->InitializeBattleView("MainBattle");
    ASSERT_TRUE(listener->hasBtlMgrAnyPausedListener());
    ASSERT_TRUE(listener->hasBtlMgrAnyUnpausedListener());

    u.effects->AddEffect("early", "aura", BodyEffectClearType::Manual, nullptr, 0, false);
    // Asks for a pause, but its art is marked nonPausable, so neither it nor "early" stops.
    u.effects->AddEffect("free", "free", BodyEffectClearType::Manual, nullptr, 0, true);
    Engine::SceneObject* early = u.effects->Find("early")->effObj;
    Engine::SceneObject* free = u.effects->Find("free")->effObj;
    EXPECT_FALSE(early->GetComponent<Engine::ParticleEffect>()->isPaused()) << "a non-pausable effect pauses nothing";
    EXPECT_FALSE(free->GetComponent<Engine::ParticleEffect>()->isPaused());

    u.effects->AddEffect("late", "aura", BodyEffectClearType::Manual, nullptr, 0, true);
    EXPECT_TRUE(early->GetComponent<Engine::ParticleEffect>()->isPaused()) << "effects added earlier pause too";
    EXPECT_TRUE(free->GetComponent<Engine::ParticleEffect>()->isPaused()) << "pausing all effects pauses every one";
    EXPECT_EQ(early->GetComponent<Engine::ParamAnimator>()->speed(), 0.0f);
    EXPECT_EQ(early->child(0)->GetComponent<Engine::SkeletonAnimation>()->timeScale, 0.0f);

    // Calls through the registered list and not the component directly, which also proves that the
    // registration leads to the resume. The list is not copied, so a handler must not change it
    // during the loop.
    for (IBtlMgrAnyUnpausedListener* l : listener->btlMgrAnyUnpausedListener().value) l->OnBtlMgrAnyUnpaused(listener);
    EXPECT_FALSE(early->GetComponent<Engine::ParticleEffect>()->isPaused());
    EXPECT_TRUE(early->GetComponent<Engine::ParticleEffect>()->isPlaying());
    EXPECT_EQ(early->GetComponent<Engine::ParamAnimator>()->speed(), 1.0f) << "not the speed from before the pause";
    EXPECT_EQ(early->child(0)->GetComponent<Engine::SkeletonAnimation>()->timeScale, 1.0f);

    // Takes the component off both listener lists. As those were the only entries, the listener
    // entity loses the two components altogether, while "early", "free" and "late" stay alive.
    u.effects->Reset();
    EXPECT_FALSE(listener->hasBtlMgrAnyPausedListener());
    EXPECT_FALSE(listener->hasBtlMgrAnyUnpausedListener());
    EXPECT_EQ(u.effects->effects().size(), 3u) << "a reset leaves the live effects to the view";
}

}  // namespace
