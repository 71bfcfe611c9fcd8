// A base unit view made of the real parts (facing, bones, body effects, shield, handlers):
// binding wires them, the battle's events move and turn the view, body effects go to the pool
// and pause with the battle, and a reset leaves no listener of a part on the battle manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/viewdata/BattleEnums.h"
#include "game/views/BoundingBoxFollowerComp.h"
#include "game/views/HealthPointEventHandler.h"
#include "game/views/SceneFind.h"
#include "game/views/UnitEffectArtInfo.h"
#include "game/views/ViewEventHandlers.h"
#include "game/views/battle/UnitViewFixture.h"
#include "game/views/components/BattleUnitBodyEffectComp.h"
#include "game/views/components/FaceDirComp.h"
#include "game/views/components/ShieldComp.h"
#include "game/views/components/UnitBodyBoneFollowerComp.h"
#include "game/views/components/VisibleComp.h"
#include "game/views/components/UnitViewEventHandlers.h"

namespace {

using namespace Views::Components;

// Only the children of the fixture's object survive: they move to a new "Unit" object, while the
// old root dies at the return with whatever components it carried. The caller owns the result
// until a parent takes it.
std::unique_ptr<Engine::SceneObject> RealPartsTemplate() {
    auto root = ViewsTest::MakeUnitTemplate();  // children and fakes of the fixture; the real parts come first below
    auto real = std::make_unique<Engine::SceneObject>("Unit");
    // Move the children over, then give the object its real parts, then the fixture's shadow.
    while (root->childCount() > 0) {
        // Taking child 0 each time works because a detach shortens the list; a rising index would
        // skip every second child.
        auto child = root->child(0)->DetachFromParent();
        real->AddChild(std::move(child));
    }
    // The body effects hang under this child; the first test checks that an added effect has it as
    // its parent.
    real->AddChild(std::make_unique<Engine::SceneObject>("bodyEffCont"));
    real->AddComponent<Views::BoundingBoxFollowerComp>();
    real->AddComponent<FaceDirComp>();
    real->AddComponent<UnitBodyBoneFollowerComp>();
    real->AddComponent<ViewsTest::FakeShadow>();
    real->AddComponent<Views::Refactor::UnitPositionEventHandler>();
    real->AddComponent<Views::FaceDirEventHandler>();
    real->AddComponent<VisibleComp>();
    real->AddComponent<Views::Refactor::VisibleEventHandler>();
    real->AddComponent<BattleUnitBodyEffectComp>();
    real->AddComponent<Views::Battle::BattleUnitCCEffectComp>();
    real->AddComponent<Views::Battle::BattleUnitBuffDebuffEffectComp>();
    real->AddComponent<ShieldComp>();
    real->AddComponent<Views::HealthPointEventHandler>();
    return real;
}

// Lends one pool, for body effects, and null for every other kind. The pool is built on root, so
// root has to stay declared before it. Its factory makes a bare object named after the id, so no
// assets are needed.
struct Pools : Views::IGameObjectPoolController {
    Engine::SceneObject root{"pools"};
    Engine::ObjectPool pool{root, [](const std::string& id) { return std::make_unique<Engine::SceneObject>(id); }};
    Engine::ObjectPool* GetPool(const std::string&, Pool kind) override { return kind == Pool::BodyEffect ? &pool : nullptr; }
};

class ViewPartsTest : public ViewsTest::UnitViewFixture {
protected:
    // Swaps the fixture's unit for the one with real parts. The start position (2, 1, 3) differs
    // from what the test later moves to, so a move that is not carried out shows up.
    ViewPartsTest() {
        Views::IGameObjectPoolController::SetCurrent(&pools);
        field.DestroyChild(*unitObject);
        unitObject = &field.AddChild(RealPartsTemplate());
        unitObject->SetLocalPosition({2, 1, 3});
        events.Initialize();
    }
    // The reset comes before the pool controller is withdrawn, because resetting hands the body
    // effects back to that pool. A view the test has already reset has no entity and is skipped.
    // The static pointer must be cleared, since pools dies with this fixture.
    ~ViewPartsTest() override {
        if (view != nullptr && view->entity() != nullptr) view->Reset();
        view = nullptr;
        Views::IGameObjectPoolController::SetCurrent(nullptr);
    }
    Pools pools;
    BattleEventSystems events{battle};
};

TEST_F(ViewPartsTest, TheRealPartsFollowTheEntityAndEndWithTheBinding) {
    auto& unit = MakeUnit();
    Bind(unit);
    auto* effects = unitObject->GetComponent<BattleUnitBodyEffectComp>();
    auto* face = unitObject->GetComponent<FaceDirComp>();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->battleName(), "TestBattle");
    EXPECT_EQ(face->skeleton(), view->skeletonAnimator()) << "facing acts on the body skeleton";
    EXPECT_EQ(unitObject->GetComponent<Views::BoundingBoxFollowerComp>()->skeleton(), view->skeletonAnimator());
    EXPECT_EQ(view->BodyWidth(), 0.0f) << "a body without its box";
    EXPECT_TRUE(unit.hasBattleCurHPListener()) << "the HP handler follows the unit";
    EXPECT_TRUE(unit.hasBattleUnitShieldEIDsListener()) << "so does the shield";

    // Changes to the entity are only data until events.Execute() passes them to the handlers on
    // the view, so the three are made together and checked after it.
    unit.AddPosition({3.0f, 0.5f});
    unit.ReplaceBattleFaceDir(GameEnums::DirX::Right);
    unit.AddVisible(false);
    events.Execute();
    // The depth follows the height at three to one: y 0.5 gives z 1.5, replacing the 3 the object
    // started with.
    EXPECT_EQ(unitObject->localPosition(), (Engine::Vector3{3.0f, 0.5f, 1.5f}));
    EXPECT_LT(view->skeletonAnimator()->scaleX, 0.0f);
    EXPECT_FALSE(unitObject->GetComponent<VisibleComp>()->Visible());

    // The effect has 5 s and each Update takes 2 s of battle time. One Update leaves 3 s, two
    // paused ones take nothing, and two more bring the total to 6 s, past the end. Had the pause
    // been counted, the effect would already be gone at the check before unpausing.
    view->AddBodyEffect("skill_charge_eff", "skill_charge_eff", ZR::EntityView::BattleView::BodyEffectClearType::AfterTime, nullptr, 5);
    ASSERT_NE(effects->Find("skill_charge_eff"), nullptr);
    EXPECT_EQ(effects->Find("skill_charge_eff")->effObj->parent()->name(), "bodyEffCont");
    services.dt = 2.0f;
    effects->Update();
    EXPECT_NE(effects->Find("skill_charge_eff"), nullptr);
    manager.isBtlMgrPaused(true);
    effects->Update();
    effects->Update();
    EXPECT_NE(effects->Find("skill_charge_eff"), nullptr) << "no battle time passes while paused";
    manager.isBtlMgrPaused(false);
    effects->Update();
    effects->Update();
    EXPECT_EQ(effects->Find("skill_charge_eff"), nullptr);

    // No Update runs between adding the aura and the reset, so its leaving the list and its one
    // free object in the pool are the work of the reset alone.
    view->AddBodyEffect("aura", "aura", ZR::EntityView::BattleView::BodyEffectClearType::Manual, nullptr, 0);
    view->Reset();
    EXPECT_TRUE(effects->effects().empty()) << "the view's reset clears its body effects";
    EXPECT_EQ(pools.pool.FreeCount("aura"), 1u);
    BattleManagerEntity* listener = manager.btlMgrListenerUIEntity();
    // The listener component itself has to be gone, not merely lack one part: a single part that
    // forgot to unregister would keep it on the entity.
    EXPECT_FALSE(listener->hasBtlMgrAnyPausedListener()) << "no part stays on the battle manager";
    EXPECT_EQ(effects->battleName(), "");
}

// The marks stand on the body's box by their anchors, in the view's own (unmirrored) space; a body
// without its box puts them at the view's own place, not where the template left them.
TEST_F(ViewPartsTest, TheMarksStandOnTheBoxByTheirAnchorsOrAtTheViewWithoutABox) {
    struct Case {
        const char* name;
        bool box;
        float scaleX;
        Engine::Vector3 stun, buff;
    };
    // With the box, a mark lands at 1.2 times its anchor across and 2.4 times up: stun (0.5, 1)
    // gives (0.6, 2.4), buff (-0.25, 0.5) gives (-0.3, 1.2). The mirrored case expects the same
    // numbers, so the skeleton's negative scaleX must not flip them.
    for (const Case& c : {Case{"box", true, 1, {0.6f, 2.4f, 0}, {-0.3f, 1.2f, 0}},
                          Case{"box, mirrored", true, -1, {0.6f, 2.4f, 0}, {-0.3f, 1.2f, 0}},
                          Case{"no box", false, 1, {0, 0, 0}, {0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new unit, so the anchors and skeleton data of the case before
        // cannot reach it.
        field.DestroyChild(*unitObject);
        unitObject = &field.AddChild(RealPartsTemplate());
        auto* skeleton = unitObject->GetComponentInChildren<Engine::SkeletonAnimation>(true);
        ASSERT_NE(skeleton, nullptr);
        // The data is copied before the box is added, because the skeleton holds it by shared
        // pointer and other holders must not gain the box.
        auto data = std::make_shared<Engine::SkeletonData>(*skeleton->skeletonData);
        if (c.box) data->boxes.push_back({"box", 0.2f, 1.0f, 0.6f, 1.2f});
        skeleton->skeletonData = data;
        skeleton->scaleX = c.scaleX;
        auto* cc = Views::FindChildDeep(*unitObject, "ccEffCont");
        ASSERT_NE(cc, nullptr);
        Engine::SceneObject* stun = Views::FindChildDeep(*cc, "stun");
        Engine::SceneObject* buff = Views::FindChildDeep(*cc, "buff");
        stun->AddComponent<Views::UnitEffectArtInfo>().Anchor = {0.5f, 1.0f};
        buff->AddComponent<Views::UnitEffectArtInfo>().Anchor = {-0.25f, 0.5f};
        // (7, 7) is no expected place in any case, so a mark that is left where it stood fails the
        // check, also without a box.
        stun->SetLocalPosition({7, 7, 0});
        buff->SetLocalPosition({7, 7, 0});
        auto made =
            Views::Battle::Units::UnitViewRegistry::Create(Views::Battle::Units::UnitViewRegistry::kBaseClassName);
        made->SetServices(&services);
        // The plain pointer is taken before the move below empties made; from then on the scene
        // object owns the view.
        auto* bodyView = made.get();
        unitObject->AdoptComponent(std::move(made));
        bodyView->Initialize("Units/wolf", "", "", {});
        EXPECT_NEAR(stun->localPosition().x, c.stun.x, 1e-5f);
        EXPECT_NEAR(stun->localPosition().y, c.stun.y, 1e-5f);
        EXPECT_NEAR(buff->localPosition().x, c.buff.x, 1e-5f);
        EXPECT_NEAR(buff->localPosition().y, c.buff.y, 1e-5f);
    }
}

}  // namespace
