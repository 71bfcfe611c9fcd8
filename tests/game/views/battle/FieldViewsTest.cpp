// The views of the field's other entities: background with parallax layers, the bazaar crowds,
// portals, wards and the return-position mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleListeners.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/BoundingBoxFollowerComp.h"
#include "game/views/EntityLinkerComp.h"
#include "game/views/HealthPointEventHandler.h"
#include "game/views/ViewEventHandlers.h"
#include "game/views/battle/BattleBackgroundView.h"
#include "game/views/battle/BattlePortalView.h"
#include "game/views/UnitViewServices.h"
#include "game/views/battle/WardView.h"
#include "game/views/battle/units/ReturnPositionMarkView.h"
#include "game/views/camera/BattleFieldCameraBase.h"
#include "game/views/components/FaceDirComp.h"
#include "game/views/components/TintShader.h"
#include "game/views/components/VisibleComp.h"
#include "game/views/components/UnitViewEventHandlers.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Effects.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/Skeleton.h"

namespace ViewsTest::Field {
namespace {

using namespace Views::Battle;
using GameEnums::TeamType;

// Test double for the services the views call. It records sounds as text and effects as copied
// requests, so a test can compare what a view asked for after the call has returned.
struct FieldServices : UnitViewServices {
    BattleManagerContext* manager = nullptr;
    std::vector<std::string> log;
    std::vector<SimpleEffectRequest> effects;
    // The battle name is ignored: whichever battle a view asks for, it gets the one manager the
    // fixture has put here, or null if none was set.
    BattleManagerContext* BattleManagerFor(const std::string&) const override { return manager; }
    // Returns null after recording, so a view that asks for an effect gets no scene object back
    // and the code path under test has to go on without one.
    Engine::SceneObject* ShowSimpleEffect(const SimpleEffectRequest& request) override {
        effects.push_back(request);
        return nullptr;
    }
    // The two sound calls write different prefixes, "sfx" with the battle's name and "plain"
    // without it, so a log entry shows which of the two routes a view took as well as which sound
    // it asked for.
    void PlaySFX(const std::string& battleName, const std::string& soundID) override { log.push_back("sfx " + battleName + " " + soundID); }
    void PlayPlainSFX(const std::string& soundID, bool loop) override { log.push_back("plain " + soundID + (loop ? " loop" : "")); }
    // Nothing is shown, lent or played.
    void FinishSimpleEffect(Engine::SceneObject&) override {}
    Engine::SceneObject* WorldUICanvas() override { return nullptr; }
    IUnitHpBar* GetUnitUIFor(bool, const std::string&) override { return nullptr; }
    void ReturnUnitUI(IUnitHpBar&, const std::string&) override {}
    std::string DeadEffectPathFor(BattleEntity&, bool, bool) const override { return {}; }
};

// Shared fixture: a battle and its manager under the same name, the recording services, and a
// scene root under which the tests build their objects. Views are added by hand to objects below
// that root, and are then bound to entities of the battle.
class FieldViews : public ::testing::Test {
protected:
    FieldViews() : battle("MainBattle"), manager("MainBattle") {
        // The indices are registered while the battle is still empty, so they are in place before
        // any test creates an entity.
        RegisterBattleEntityIndices(battle);
        battle.SetBattleName("MainBattle");
        manager.SetBattleName("MainBattle");
        // Marks the manager entity that btlMgrListenerUIEntity() returns later; the return mark
        // test looks for its pause listeners there.
        manager.isBtlMgrListenerUI(true);
        services.manager = &manager;
    }
    // The camera source is static and so outlives a test, while the lambda set by the parallax
    // test refers to a camera owned by this fixture's scene. Clearing it here, before the members
    // are destroyed, keeps a later test from calling into a camera that is gone.
    ~FieldViews() override { BattleBackgroundView::SetActiveCameraSource(nullptr); }

    BattleEntity& Entity() {
        auto* e = battle.CreateEntity();
        // The counter is raised before use, so the ids within one test run 1, 2, 3 and do not
        // repeat.
        e->AddId(++lastId);
        return *e;
    }
    Engine::SceneObject& Object(const std::string& name, Engine::SceneObject& parent, Engine::Vector3 at = {}) {
        auto obj = std::make_unique<Engine::SceneObject>(name);
        obj->SetLocalPosition(at);
        // Ownership moves to the parent; the returned reference is to the child and holds as long
        // as the parent keeps it.
        return parent.AddChild(std::move(obj));
    }
    // A story camera of the given size at a local position under the field.
    Views::Camera::BattleFieldCameraStory& StoryCamera(Engine::Vector3 at, float size) {
        auto& obj = Object("camera", field, at);
        // The engine camera is added before the story camera, which gives access to it through
        // camera(); the parallax test changes the zoom by that way.
        obj.AddComponent<Engine::Camera>().orthographicSize = size;
        return obj.AddComponent<Views::Camera::BattleFieldCameraStory>();
    }

    BattleContext battle;
    BattleManagerContext manager;
    FieldServices services;
    // Declared after the battle, manager and services, so it is destroyed before them: the views
    // in the scene go first, while everything they may point to still exists.
    Engine::SceneObject field{"field"};
    std::int32_t lastId = 0;
};

// ---- background ----

TEST_F(FieldViews, ParallaxLayersFollowTheCameraOffsetAndZoom) {
    auto& bgObject = Object("bg", field, {1, 0.5f, 0});
    auto& bg = bgObject.AddComponent<BattleBackgroundView>();
    // Placed at depth 7 on purpose: the updates below are expected to put the layer at z 0, while
    // x and y start from where it was placed.
    auto& far = Object("far", bgObject, {2, 3, 7});
    far.AddComponent<Engine::LocalTransform>().localScale = {1.5f, 1.5f, 1};
    auto& farLayer = far.AddComponent<BattleBGLayer>();
    farLayer.FollowRate = {0.5f, 1.0f};
    farLayer.ScaleRate = 0.2f;
    // This layer keeps its default rates and serves as the control: the camera's move by (3, 1)
    // must leave it at (-1, 0, 0).
    auto& near = Object("near", bgObject, {-1, 0, 0});
    auto& nearLayer = near.AddComponent<BattleBGLayer>();
    ASSERT_EQ(farLayer.backgroundView(), &bg);

    // Without a camera: camera (0, 0), rate 0.
    EXPECT_EQ(bg.CameraOffsetFromCenter(), (::Battle::Vector2{-9, -4}));
    EXPECT_EQ(bg.CameraSizeRate(), 0.0f);

    // The camera on the field's centre in the background's space: every layer where it was placed.
    auto& camera = StoryCamera({9, 4, -10}, 3.45f);
    BattleBackgroundView::SetActiveCameraSource([&camera] { return &camera; });
    farLayer.Update();
    nearLayer.Update();
    EXPECT_EQ(far.localPosition(), (Engine::Vector3{2, 3, 0}));
    EXPECT_EQ(near.localPosition(), (Engine::Vector3{-1, 0, 0}));
    EXPECT_NEAR(far.GetComponent<Engine::LocalTransform>()->localScale.x, 1.5f, 1e-5f);

    // Moved by (3, 1) and zoomed out to the largest size (rate 1).
    camera.gameObject()->SetLocalPosition({12, 5, -10});
    camera.camera()->orthographicSize = 3.7f;
    farLayer.Update();
    nearLayer.Update();
    // Placed position plus offset times follow rate, per axis: x = 2 + 3 × 0.5 = 3.5 and y = 3 + 1
    // × 1.0 = 4.
    EXPECT_EQ(far.localPosition(), (Engine::Vector3{3.5f, 4, 0}));
    EXPECT_EQ(near.localPosition(), (Engine::Vector3{-1, 0, 0}));
    const auto scale = far.GetComponent<Engine::LocalTransform>()->localScale;
    // The scale rate is added to the starting scale in proportion to the zoom rate: x = 1.5 + 0.2
    // × 1 = 1.7. Depth is scaled as well, z = 1 + 0.2 × 1 = 1.2.
    EXPECT_NEAR(scale.x, 1.7f, 1e-5f);
    EXPECT_NEAR(scale.z, 1.2f, 1e-5f);

    // A story's own camera takes over.
    auto& story = StoryCamera({9, 4, -10}, 3.45f);
    // The active source still returns the first camera at (12, 5), so the layer can only come back
    // to (2, 3) if the override is preferred to it. It also shows that each update starts from the
    // placed position and does not add to the previous result.
    bg.SetBattleFieldCameraOverride(&story);
    EXPECT_EQ(bg.BattleFieldCamera(), &story);
    farLayer.Update();
    EXPECT_EQ(far.localPosition(), (Engine::Vector3{2, 3, 0}));
}

TEST_F(FieldViews, BackgroundBindingLinksAndRaisesItsEndOnce) {
    auto& bgObject = Object("bg", field);
    auto& bg = bgObject.AddComponent<BattleBackgroundView>();
    // Set before binding, because the manager that the linker is expected to hold after SetEntity
    // comes from these services.
    bg.SetServices(&services);
    int ended = 0;
    Engine::SceneObject* endedObject = nullptr;
    bg.SetEntityDestroyedHandler([&](Engine::SceneObject& o) {
        ++ended;
        endedObject = &o;
    });
    auto& e = Entity();
    bg.SetEntity(e);
    ASSERT_NE(bg.entityLinkerComp(), nullptr);
    EXPECT_EQ(bg.entityLinkerComp()->entity(), &e);
    EXPECT_EQ(bg.entityLinkerComp()->battleManagerContext(), &manager);
    EXPECT_EQ(bg.battleName(), "MainBattle");
    e.Destroy();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(endedObject, &bgObject);
    // The entity has already ended here. Reset must still unlink, and must not raise the end
    // again: the count is compared with 1 once more at the bottom.
    bg.Reset();
    EXPECT_FALSE(bg.entityLinkerComp()->IsLinked());
    // Bound again and reset before its entity goes: nothing is raised.
    auto& next = Entity();
    bg.SetEntity(next);
    bg.Reset();
    next.Destroy();
    EXPECT_EQ(ended, 1);
}

TEST_F(FieldViews, BazaarCrowdsFollowTheirTeamsSpawners) {
    auto& bgObject = Object("bazaar", field, {2, 0, 0});
    bgObject.AddComponent<Engine::LocalTransform>().localScale = {2, 1, 1};
    auto& left = Object("crowdLeft", bgObject, {0, 1, 0});
    auto& right = Object("crowdRight", bgObject, {0, 1.5f, 0});
    auto& bazaar = bgObject.AddComponent<BazaarBackgroundView>();
    // The crowds are handed over directly, before binding, so they are known when the first
    // position arrives.
    bazaar.crowdLeft = &left;
    bazaar.crowdRight = &right;
    auto& userSpawner = Entity();
    userSpawner.AddBattleUnitSpawner(1.0f);
    userSpawner.AddBattleTeam(TeamType::User);
    auto& enemySpawner = Entity();
    enemySpawner.AddBattleUnitSpawner(1.0f);
    enemySpawner.AddBattleTeam(TeamType::Enemy);
    // Both spawners already have their team when the background is bound, since the listeners are
    // expected on them as soon as this call returns. The entity bound here is a third one, not a
    // spawner.
    bazaar.SetEntity(Entity());
    ASSERT_TRUE(userSpawner.hasPositionListener());
    ASSERT_EQ(userSpawner.positionListener().value, (std::vector<IPositionListener*>{&bazaar}));

    // The listeners are called directly, as no system runs in this test. The height 9 must have no
    // effect: each crowd keeps its own y.
    for (auto* l : userSpawner.positionListener().value) l->OnPosition(&userSpawner, {3, 9});
    for (auto* l : enemySpawner.positionListener().value) l->OnPosition(&enemySpawner, {12, 9});
    // The spawner's x taken through the background's scale into the world (2 + 2 x), then back
    // into its space divided by that scale; depth from height.
    EXPECT_EQ(left.localPosition(), (Engine::Vector3{3, 1, 3}));
    EXPECT_EQ(right.localPosition(), (Engine::Vector3{12, 1.5f, 4.5f}));

    bazaar.Reset();
    // With its only listener gone the component itself is removed, not left behind with an empty
    // list.
    EXPECT_FALSE(userSpawner.hasPositionListener());
    EXPECT_FALSE(enemySpawner.hasPositionListener());
}

// ---- portal ----

class PortalViews : public FieldViews {
protected:
    // Builds a portal as the view expects to find it. The handlers, the body's skeleton and both
    // animators are in place before the view is added and started; binding to the entity is left
    // to each test, so that the unbound state can be checked too.
    PortalViews() {
        portalObject = &Object("portal", field, {4, 2, 6});
        portalObject->AddComponent<Views::EntityLinkerComp>();
        portalObject->AddComponent<Views::Components::FaceDirComp>();
        portalObject->AddComponent<Views::Components::VisibleComp>();
        position = &portalObject->AddComponent<Views::PositionEventHandler>();
        faceDir = &portalObject->AddComponent<Views::FaceDirEventHandler>();
        visible = &portalObject->AddComponent<Views::Refactor::VisibleEventHandler>();
        hp = &portalObject->AddComponent<Views::HealthPointEventHandler>();
        auto& body = Object("bodyCont", *portalObject);
        skeleton = &body.AddComponent<Engine::SkeletonAnimation>();
        auto data = std::make_shared<Engine::SkeletonData>();
        // One box centred at (0, 0.5) with half width 0.4 and half height 0.6. The sizes and
        // positions expected in the portal tests derive from these numbers and the portal's place
        // (4, 2).
        data->boxes = {{"box", 0, 0.5f, 0.4f, 0.6f}};
        skeleton->skeletonData = data;
        animators = {&Object("crystalA", body).AddComponent<Engine::ParamAnimator>(), &Object("crystalB", body).AddComponent<Engine::ParamAnimator>()};
        portal = &portalObject->AddComponent<BattlePortalView>();
        portal->SetServices(&services);
        portal->Start();
        entity = &Entity();
        entity->AddBattleFinalStatHP(500);
    }

    Engine::SceneObject* portalObject = nullptr;
    Views::PositionEventHandler* position = nullptr;
    Views::FaceDirEventHandler* faceDir = nullptr;
    Views::Refactor::VisibleEventHandler* visible = nullptr;
    Views::HealthPointEventHandler* hp = nullptr;
    Engine::SkeletonAnimation* skeleton = nullptr;
    std::vector<Engine::ParamAnimator*> animators;
    BattlePortalView* portal = nullptr;
    BattleEntity* entity = nullptr;
};

TEST_F(PortalViews, BindingWiresTheHandlersAndListenersAndFollowsTheBodyBox) {
    // Each animator's object has a tint shader to glow.
    for (auto* a : animators) EXPECT_NE(a->gameObject()->GetComponent<Views::Components::TintShader>(), nullptr);
    // Before binding there is no box: it aims at its own place.
    EXPECT_EQ(portal->GetTargetLoc({0.5f, 0.5f}), (::Battle::Vector2{4, 2}));

    portal->SetEntity(*entity);
    EXPECT_EQ(position->entity(), entity);
    EXPECT_EQ(faceDir->entity(), entity);
    EXPECT_EQ(visible->entity(), entity);
    EXPECT_EQ(hp->entity(), entity);
    EXPECT_EQ(entity->battlePortalStateTransitionListener().value.size(), 1u);
    EXPECT_EQ(entity->battleEventGlowListener().value.size(), 1u);
    EXPECT_EQ(entity->battleEventUnitHitEffectListener().value.size(), 1u);
    EXPECT_EQ(entity->battleEventUnitSoundEffectListener().value.size(), 1u);

    // Twice the half sizes: 2 × 0.6 = 1.2 high and 2 × 0.4 = 0.8 wide.
    EXPECT_FLOAT_EQ(portal->GetTargetHeight(), 1.2f);
    EXPECT_FLOAT_EQ(portal->GetTargetWidth(), 0.8f);
    // The argument is a fraction of the box's full size measured from its centre, so 0.5 reaches
    // the edge: x = 4 + 0.5 × 0.8 = 4.4 and y = 2.5 + 0.5 × 1.2 = 3.1.
    const auto loc = portal->GetTargetLoc({0.5f, 0.5f});
    EXPECT_FLOAT_EQ(loc.x, 4.4f);
    EXPECT_FLOAT_EQ(loc.y, 3.1f);
    EXPECT_EQ(portal->GetTargetCenter(), (::Battle::Vector2{4, 2.5f}));
    // The foot position is the box centre, whereas the ground position below is the portal's own
    // place, without the box's 0.5 of height.
    EXPECT_EQ(portal->GetTargetFootPos(), portal->GetTargetCenter());
    EXPECT_EQ(portal->GetTargetGroundPos(), (::Battle::Vector2{4, 2}));
    EXPECT_TRUE(portal->IsTargetActive());
    // The size follows the box as it is at each call.
    auto data = std::make_shared<Engine::SkeletonData>(*skeleton->skeletonData);
    data->boxes[0].halfHeight = 1.0f;
    skeleton->skeletonData = data;
    EXPECT_FLOAT_EQ(portal->GetTargetHeight(), 2.0f);

    // Bound again: still one box follower.
    portal->Reset();
    portal->SetEntity(Entity());
    EXPECT_EQ(portalObject->GetComponentsInChildren<Views::BoundingBoxFollowerComp>(true).size(), 1u);
}

TEST_F(PortalViews, BreaksOnlyWhenItDies) {
    const auto kCombat = static_cast<GameEnums::PortalState>(BattlePortalView::kPortalStateCombat);
    const auto kDead = static_cast<GameEnums::PortalState>(BattlePortalView::kPortalStateDead);
    portal->SetEntity(*entity);
    // The last argument is the state being entered. Leaving the dead state for combat must neither
    // trigger the animators nor play a sound.
    portal->OnBattlePortalStateTransition(entity, kDead, kCombat);
    for (auto* a : animators) EXPECT_FALSE(a->IsTriggerSet("break"));
    EXPECT_TRUE(services.log.empty());
    portal->OnBattlePortalStateTransition(entity, kCombat, kDead);
    for (auto* a : animators) EXPECT_TRUE(a->IsTriggerSet("break"));
    // One entry although there are two animators: the sound is played once per break, not per
    // crystal, and it is not looped.
    EXPECT_EQ(services.log, (std::vector<std::string>{"plain CMN_CRYSTAL_DESTORY"}));
}

TEST_F(PortalViews, HitEffectsAroundTheBoxAndSoundsOfItsBattle) {
    portal->SetEntity(*entity);
    portal->OnBattleEventUnitHitEffect(entity, false, false, ::Battle::UnitHitEffectType::Front, "hit_a");
    EXPECT_TRUE(services.effects.empty());
    portal->OnBattleEventUnitHitEffect(entity, true, true, ::Battle::UnitHitEffectType::Front, "hit_a");
    ASSERT_EQ(services.effects.size(), 1u);
    const SimpleEffectRequest& r = services.effects[0];
    EXPECT_EQ(r.effectID, "hit_a");
    EXPECT_EQ(r.parent, portalObject);
    EXPECT_EQ(r.faceDir, GameEnums::DirX::Left);
    EXPECT_EQ(r.lifeTime, 5.0f);
    EXPECT_FALSE(r.layerByY);
    // Facing left: x = -0.4 × [0.9, 1.1] from the box centre (0, 0.5) in the portal's space,
    // y = 0.6 × [-0.2, 0.2] around it.
    EXPECT_GE(r.localPosition.x, -0.44f - 1e-6f);
    EXPECT_LE(r.localPosition.x, -0.36f + 1e-6f);
    EXPECT_GE(r.localPosition.y, 0.5f - 0.12f - 1e-6f);
    EXPECT_LE(r.localPosition.y, 0.5f + 0.12f + 1e-6f);

    // Unlike the break sound, this one goes out with the battle's name.
    portal->OnBattleEventUnitSoundEffect(entity, "SFX_HIT");
    EXPECT_EQ(services.log, (std::vector<std::string>{"sfx MainBattle SFX_HIT"}));
}

TEST_F(PortalViews, TheEntitysEndGoesToThePool) {
    int ended = 0;
    // Adds 1 for the portal's own object and 100 for any other, so the single comparison with 1
    // checks both the number of calls and the object passed.
    portal->SetEntityDestroyedHandler([&](Engine::SceneObject& o) { ended += &o == portalObject ? 1 : 100; });
    portal->SetEntity(*entity);
    entity->Destroy();
    EXPECT_EQ(ended, 1);
    portal->Reset();
    EXPECT_EQ(portal->entity(), nullptr);
}

// ---- wards and the return mark ----

TEST_F(FieldViews, VuzuvozWardPlaysItsPlacementOverTheWardsDuration) {
    auto& wardObject = Object("ward", field);
    wardObject.AddComponent<Views::EntityLinkerComp>();
    auto& position = wardObject.AddComponent<Views::PositionEventHandler>();
    auto& faceDir = wardObject.AddComponent<Views::FaceDirEventHandler>();
    auto& skeleton = Object("body", wardObject).AddComponent<Engine::SkeletonAnimation>();
    auto& ward = wardObject.AddComponent<VuzuvozWardView>();
    ward.SetServices(&services);
    ward.Start();
    auto& e = Entity();
    ward.SetEntity(e);
    EXPECT_EQ(position.entity(), &e);
    EXPECT_EQ(faceDir.entity(), &e);
    ASSERT_TRUE(e.hasBattleUnitVUZUVOZEventWardPlacedListener());
    // The playback speed is 3.3333333 divided by the duration: twice the time gives half the
    // speed, half the time gives double. The cases run on the same ward, so each placement must
    // replace the previous speed instead of multiplying it.
    for (const auto& [duration, scale] : {std::pair{3.3333333f, 1.0f}, {6.6666666f, 0.5f}, {1.6666666f, 2.0f}}) {
        for (auto* l : e.battleUnitVUZUVOZEventWardPlacedListener().value) l->OnBattleUnitVUZUVOZEventWardPlaced(&e, duration);
        EXPECT_NEAR(skeleton.timeScale, scale, 1e-6f) << duration;
    }
    ward.Reset();
    // The last case left the speed at 2, so 1 here can only come from Reset. Without that, the
    // ward's next use would start at the old speed.
    EXPECT_EQ(skeleton.timeScale, 1.0f);
    EXPECT_EQ(position.entity(), nullptr);
    EXPECT_EQ(faceDir.entity(), nullptr);
    EXPECT_EQ(ward.entity(), nullptr);
}

TEST_F(FieldViews, ReturnMarkFollowsItsEntityAndPausesWithItsBattle) {
    auto& markObject = Object("mark", field);
    markObject.AddComponent<Views::EntityLinkerComp>();
    auto& position = markObject.AddComponent<Views::PositionEventHandler>();
    auto& mark = markObject.AddComponent<Units::ReturnPositionMarkView>();
    mark.SetServices(&services);
    int ended = 0;
    mark.SetEntityDestroyedHandler([&](Engine::SceneObject&) { ++ended; });
    auto& e = Entity();
    mark.SetEntity(e);
    EXPECT_EQ(mark.entity(), &e);
    EXPECT_EQ(position.entity(), &e);
    // Pausing concerns the whole battle, so these listeners sit on the manager's entity and not on
    // the one the mark is bound to. That is why Reset has to take them off separately.
    auto* ui = manager.btlMgrListenerUIEntity();
    ASSERT_TRUE(ui->hasBtlMgrAnyPausedListener());
    ASSERT_TRUE(ui->hasBtlMgrAnyUnpausedListener());
    mark.Reset();
    EXPECT_FALSE(ui->hasBtlMgrAnyPausedListener());
    EXPECT_FALSE(ui->hasBtlMgrAnyUnpausedListener());
    EXPECT_EQ(position.entity(), nullptr);
    // The same mark is bound again without setting the handler anew, so the handler must survive
    // Reset. The final count of 1 also shows that the earlier Reset did not raise the end.
    mark.SetEntity(e);
    e.Destroy();
    EXPECT_EQ(ended, 1);
    mark.Reset();
}

}  // namespace
}  // namespace ViewsTest::Field
