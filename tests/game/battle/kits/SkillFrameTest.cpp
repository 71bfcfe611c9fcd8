// The one skill frame that hero kits, monster skills and cast patterns share: which consumed
// triggers reach the skill under each guard, what a missing row or a missing random stream does,
// and a skill that stops its batch.
#include <memory>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/kits/HeroKit.h"
#include "game/battle/monsters/CastFrame.h"
#include "game/battle/monsters/MonsterSkill.h"

namespace BattleTest {
namespace {

using Battle::Kits::SkillGuard;

/// What a probe saw: one "owner>target" per cast (target "-" when none).
struct Probe {
    // Entries are in firing order, with entity ids in decimal: owner 7 casting at target 5 gives
    // "7>5".
    std::vector<std::string> casts;
    bool stop = false;  // the skill answers false
    // Null until Build points it at the fixture's step. Record dereferences it for the battle
    // name, so a skill must come from Build before it may fire.
    Battle::Systems::StepContext* step = nullptr;

    // The skills pass Random() as an argument, so it is evaluated before this body starts. If
    // fetching the stream throws, no cast is noted, which is what lets the Fault cases expect an
    // empty list.
    bool Record(Meta::IRandomService& random, const BattleEntity& owner, const BattleEntity* target) {
        random.Float(step->battleName, 0.0f, 1.0f);  // every skill of the probe rolls once
        casts.push_back(std::to_string(owner.id().Value) + ">" + (target != nullptr ? std::to_string(target->id().Value) : "-"));
        return !stop;
    }
};

// Takes no guard argument, because the HeroKit constructor used here has only a step and a
// category. The guard named in a hero case therefore has no influence on the skill.
class HeroProbe final : public Battle::Kits::HeroKit {
public:
    HeroProbe(Battle::Systems::StepContext& step, Probe& probe) : HeroKit(step, "KATE_SKILL"), probe_(probe) {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const Battle::Kits::UnitActiveSkill&) override {
        // The hero hook is handed the trigger instead of a target, so the target is looked up by
        // the id stored on the trigger. Record prints "-" if the lookup gives null.
        return probe_.Record(Random(), owner, step_.Entity(trigger.battleTargetInfo().Eid));
    }

private:
    Probe& probe_;
};

// The monster hook receives its target ready-made as a pointer, so unlike the hero probe it does
// no lookup of its own. The guard goes straight to the base class, and the same class serves all
// three guard values.
class MonsterProbe final : public Battle::Monsters::MonsterSkill {
public:
    MonsterProbe(Battle::Systems::StepContext& step, Probe& probe, SkillGuard guard)
        : MonsterSkill(step, "KATE_SKILL", guard), probe_(probe) {}

protected:
    bool Fire(BattleEntity&, BattleEntity& owner, BattleEntity* target, const Battle::Monsters::UnitActiveSkill&) override {
        return probe_.Record(Random(), owner, target);
    }

private:
    Probe& probe_;
};

// A cast pattern gets owner and target bundled in one Cast and overrides Make instead of Fire.
// What it records has the same form as the other two probes, so one expected string fits every
// family.
class CastProbe final : public Battle::Monsters::CastFrame {
public:
    CastProbe(Battle::Systems::StepContext& step, Probe& probe, SkillGuard guard)
        : CastFrame(step, "KATE_SKILL", guard), probe_(probe) {}

protected:
    bool Make(const Battle::Monsters::Cast& cast) override { return probe_.Record(Random(), cast.owner, cast.target); }

private:
    Probe& probe_;
};

enum class Family { Hero, Monster, Cast };
// The trace message of a failing case prints the scene as a number counted from zero: 0 is Ready,
// 2 is TargetOut, 5 is NoStream. Inserting a value shifts those numbers but no expectation.
enum class Scene {
    Ready,         // owner and target in combat
    OwnerStunned,  // the owner is disabled
    TargetOut,     // the target left combat
    OwnerGone,     // the owner's entity no longer exists
    RowMissing,    // the owner's current skill is no row of the category
    NoStream,      // the battle has no random stream
};
// Acts means exactly one cast. Spent means the trigger is used up without a cast. Fault means
// Execute throws a ZRException, again without a cast. In all three the trigger ends up marked
// destroyed.
enum class Outcome { Acts, Spent, Fault };

// The table fills this by position, so the order of the fields is part of the table's format.
struct FrameCase {
    Family family;
    SkillGuard guard;
    Scene scene;
    Outcome outcome;
};

class SkillFrameTest : public KitFixture {
protected:
    // Sets the probe's step first, then builds the skill of the family and activates it, so the
    // skill is already listening when the test makes its trigger. The skill keeps a reference to
    // the fixture's probe and must not outlive the fixture.
    std::unique_ptr<Battle::Systems::ActiveSkillSystemBase> Build(Family family, SkillGuard guard) {
        probe.step = &Step();
        std::unique_ptr<Battle::Systems::ActiveSkillSystemBase> skill;
        switch (family) {
            // The guard parameter is dropped for heroes.
            case Family::Hero: skill = std::make_unique<HeroProbe>(Step(), probe); break;
            case Family::Monster: skill = std::make_unique<MonsterProbe>(Step(), probe, guard); break;
            case Family::Cast: skill = std::make_unique<CastProbe>(Step(), probe, guard); break;
        }
        skill->Activate();
        return skill;
    }
    // Shared by each skill a test builds, so a loop has to clear the casts before its next round.
    Probe probe;
};

const char* Name(Family f) { return f == Family::Hero ? "hero" : f == Family::Monster ? "monster" : "cast"; }

// Runs each row of the table as a small battle of its own: two fighters, one skill and one trigger
// are made, the scene is spoiled, then the skill executes and the leftovers are destroyed.
TEST_F(SkillFrameTest, EveryFamilyGuardsReadsItsRowAndRollsAlike) {
    const FrameCase cases[] = {
        // A hero kit guards its owner: a target that left combat does not stop it.
        {Family::Hero, SkillGuard::Owner, Scene::Ready, Outcome::Acts},
        {Family::Hero, SkillGuard::Owner, Scene::TargetOut, Outcome::Acts},
        {Family::Hero, SkillGuard::Owner, Scene::OwnerStunned, Outcome::Spent},
        {Family::Hero, SkillGuard::Owner, Scene::OwnerGone, Outcome::Spent},
        {Family::Hero, SkillGuard::Owner, Scene::RowMissing, Outcome::Fault},
        {Family::Hero, SkillGuard::Owner, Scene::NoStream, Outcome::Fault},
        // A monster skill under the target guard casts while its owner is stunned.
        {Family::Monster, SkillGuard::Target, Scene::Ready, Outcome::Acts},
        {Family::Monster, SkillGuard::Target, Scene::OwnerStunned, Outcome::Acts},
        {Family::Monster, SkillGuard::Target, Scene::TargetOut, Outcome::Spent},
        {Family::Monster, SkillGuard::Target, Scene::OwnerGone, Outcome::Spent},
        {Family::Monster, SkillGuard::Target, Scene::RowMissing, Outcome::Fault},
        {Family::Monster, SkillGuard::Target, Scene::NoStream, Outcome::Fault},
        {Family::Monster, SkillGuard::Both, Scene::Ready, Outcome::Acts},
        {Family::Monster, SkillGuard::Both, Scene::OwnerStunned, Outcome::Spent},
        {Family::Monster, SkillGuard::Both, Scene::TargetOut, Outcome::Spent},
        {Family::Monster, SkillGuard::Owner, Scene::TargetOut, Outcome::Acts},
        // A cast pattern follows the same rules.
        {Family::Cast, SkillGuard::Owner, Scene::TargetOut, Outcome::Acts},
        {Family::Cast, SkillGuard::Owner, Scene::OwnerStunned, Outcome::Spent},
        {Family::Cast, SkillGuard::Target, Scene::OwnerStunned, Outcome::Acts},
        {Family::Cast, SkillGuard::Target, Scene::TargetOut, Outcome::Spent},
        {Family::Cast, SkillGuard::Both, Scene::OwnerGone, Outcome::Spent},
        {Family::Cast, SkillGuard::Target, Scene::RowMissing, Outcome::Fault},
        {Family::Cast, SkillGuard::Target, Scene::NoStream, Outcome::Fault},
    };
    // Kept aside because the NoStream scene nulls the step's pointer. Without the saved copy the
    // following cases could not get their stream back.
    Meta::IRandomService* stream = Step().random;
    ASSERT_NE(stream, nullptr);
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(std::string(Name(c.family)) + " guard " + std::to_string(static_cast<int>(c.guard)) + " scene " +
                     std::to_string(static_cast<int>(c.scene)));
        probe.casts.clear();
        // Undoes a NoStream scene of the round before, ahead of making the new fighters and skill.
        Step().random = stream;
        BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
        BattleEntity* kate = MakeFighter({.gdUnit = "KATE", .x = 2, .target = foe});
        auto skill = Build(c.family, c.guard);
        // The trigger is made while owner and target are still in order, and the scene changes
        // them afterwards. The guards must therefore judge the state at the time of firing, not at
        // the time of triggering.
        BattleEntity* trigger = Trigger(*kate, *foe);
        // Built before the scene is applied, since OwnerGone destroys kate and her id could not be
        // read after that.
        const std::string expected = std::to_string(kate->id().Value) + ">" + std::to_string(foe->id().Value);
        switch (c.scene) {
            case Scene::Ready: break;
            case Scene::OwnerStunned: kate->AddBattleUnitStatusStun(1.0f); break;
            case Scene::TargetOut: foe->isBattleUnitStateCombat(false); break;
            case Scene::OwnerGone: kate->Destroy(); break;
            // The trigger already exists and still reaches the KATE_SKILL frame. The frame then
            // looks for the new id among its own rows, finds none and throws.
            case Scene::RowMissing: kate->ReplaceBattleActiveSkillCurrentID("CLING_1"); break;
            case Scene::NoStream: Step().random = nullptr; break;
        }
        switch (c.outcome) {
            case Outcome::Acts:
                skill->Execute();
                EXPECT_EQ(probe.casts, std::vector<std::string>{expected});
                break;
            case Outcome::Spent:
                skill->Execute();
                EXPECT_TRUE(probe.casts.empty());
                break;
            case Outcome::Fault:
                // The trigger is expected to be marked even when this throws, so the frame has to
                // consume it before it reads the row or asks for the stream.
                EXPECT_THROW(skill->Execute(), ZR::ZRException);
                EXPECT_TRUE(probe.casts.empty());
                break;
        }
        // The shared part consumed the trigger whatever the skill made of it.
        EXPECT_TRUE(trigger->isBattleDestroyed());
        // Being marked destroyed is just a flag. The entity itself has to be removed here, or it
        // would stay in the context for the next case.
        trigger->Destroy();
        // In the OwnerGone scene kate was already destroyed, and destroying her twice must be
        // avoided.
        if (c.scene != Scene::OwnerGone) kate->Destroy();
        foe->Destroy();
    }
    // The last case is a NoStream one, so the loop ends with a null stream that has to be put
    // back.
    Step().random = stream;
}

// Two owners trigger the same skill in one step. The first cast answers false, and the second
// trigger must then be consumed without firing.
TEST_F(SkillFrameTest, ASkillAnsweringFalseSpendsTheRestOfItsBatch) {
    for (Family family : {Family::Hero, Family::Monster, Family::Cast}) {
        SCOPED_TRACE(Name(family));
        probe.casts.clear();
        probe.stop = true;
        BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
        BattleEntity* first = MakeFighter({.gdUnit = "KATE", .x = 2, .target = foe});
        BattleEntity* second = MakeFighter({.gdUnit = "KATE", .x = 1, .target = foe});
        // The guard matters to the monster and cast probes, and both pass it because the shared
        // foe stays in combat. What stops the second cast is thus the false answer and not a
        // guard.
        auto skill = Build(family, SkillGuard::Target);
        BattleEntity* a = Trigger(*first, *foe);
        BattleEntity* b = Trigger(*second, *foe);
        skill->Execute();
        // An assertion that ends the test, because the next line reads element 0.
        ASSERT_EQ(probe.casts.size(), 1u);
        // Cuts the entry at ">" to get the owner, so "7>5" gives "7". It must be the first owner:
        // triggers fire in the order they were made.
        EXPECT_EQ(probe.casts[0].substr(0, probe.casts[0].find('>')), std::to_string(first->id().Value));
        EXPECT_TRUE(a->isBattleDestroyed());
        // The second trigger has no cast to its name, yet it is gone as well and cannot fire in a
        // later step.
        EXPECT_TRUE(b->isBattleDestroyed());
        for (BattleEntity* e : {a, b, first, second, foe}) e->Destroy();
    }
}

}  // namespace
}  // namespace BattleTest
