/*
 * Builds a complete unit view in one constructor and lets a test advance it frame by frame. The
 * effect component asks the pool controller for its pool, and the pool calls back into the
 * template map by id, so a test can add templates after construction. A frame runs the bone
 * followers, then stores the delta, then updates the effects that ask the services for it. The raw
 * pointers refer to objects owned by the tree under the field, so they last only as long as those
 * objects do.
 */
#pragma once
// A unit view object for the component tests: "bodyEffCont", "uiCont" and "bodyBase/bodyCont"
// with a skeleton body below it, a body box of given half extents, the bone follower, and a
// body-effect pool whose templates the test describes.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/viewdata/BattleEnums.h"
#include "game/views/GameObjectPools.h"
#include "game/views/components/BattleUnitBodyEffectComp.h"
#include "game/views/UnitViewParts.h"
#include "game/views/SilentServices.h"
#include "game/views/components/UnitBodyBoneFollowerComp.h"
#include "platform/engine/BoneFollower.h"
#include "platform/engine/Effects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Skeleton.h"

namespace ViewsTest::Components {

// The body box "box" centred half a height above the view's ground point.
struct FakeBounds : Engine::ComponentOf<FakeBounds>, Views::Battle::IBoundingBoxFollower {
    Engine::Vector3 half{0.28f, 0.51f, 0};
    bool hasBox = true;
    bool HasBox() const override { return hasBox; }
    Engine::Vector3 CenterWorld() const override { return gameObject()->position() + Engine::Vector3{0, half.y, 0}; }
    Engine::Vector3 ExtentsWorld() const override { return half; }
    // Subtracts positions only, so rotation and scale of the space play no part. With the default
    // half height and the view itself as space, the result is (0, 0.51, 0).
    Engine::Vector3 CenterIn(const Engine::SceneObject& space) const override { return CenterWorld() - space.position(); }
    Engine::Vector3 ExtentsLocal() const override { return half; }
    Engine::Vector3 FollowerWorld() const override { return gameObject()->position(); }
};

// The frame delta and the battle managers a view reaches.
struct FakeServices : Views::Battle::SilentServices {
    float frameDelta = 0;
    BattleManagerContext* btlMgr = nullptr;
    float FrameDeltaTime() const override { return frameDelta; }
    // Hands out the same context whatever name is asked for, and null until a test sets one.
    BattleManagerContext* BattleManagerFor(const std::string& battleName) const override { return btlMgr; }
};

struct FakePools : Views::IGameObjectPoolController {
    Engine::ObjectPool* pool = nullptr;
    std::vector<std::string> asked;
    Engine::ObjectPool* GetPool(const std::string& battleName, Pool kind) override {
        asked.push_back(battleName + " " + std::to_string(static_cast<int>(kind)));
        return pool;
    }
};

struct UnitBody {
    using Template = std::function<std::unique_ptr<Engine::SceneObject>()>;
    std::map<std::string, Template> templates;
    Engine::SceneObject poolRoot{"BodyEffectPool"};
    // The lookup captures this, so the fixture must stay at the address where it was built. An id
    // without a template yields null.
    Engine::ObjectPool pool{poolRoot, [this](const std::string& id) -> std::unique_ptr<Engine::SceneObject> {
                                auto it = templates.find(id);
                                return it == templates.end() ? nullptr : it->second();
                            }};
    FakePools pools;
    FakeServices services;
    // Declared after the pools and services, so the view and its components are destroyed before
    // the objects they point to.
    Engine::SceneObject field{"field"};
    Engine::SceneObject* view;
    Engine::SceneObject* bodyCont;
    Engine::SkeletonAnimation* skeleton;
    FakeBounds* bounds;
    Views::Components::UnitBodyBoneFollowerComp* bones;
    Views::Components::BattleUnitBodyEffectComp* effects;

    explicit UnitBody(Engine::Vector3 halfExtents = {0.28f, 0.51f, 0}) {
        pools.pool = &pool;
        pool.logCalls = true;
        view = &field.AddChild(std::make_unique<Engine::SceneObject>("UnitInBattle"));
        // Offsets add up down the tree: the "head" bone at (0.1, 0.9) below bodyCont ends at x = 2
        // + 0.1 and y = 1 + 0.25 + 0.9 = 2.15 in the field.
        view->SetLocalPosition({2, 1, 3});
        view->AddChild(std::make_unique<Engine::SceneObject>("bodyEffCont"));
        view->AddChild(std::make_unique<Engine::SceneObject>("uiCont")).SetLocalPosition({0, 1.2f, 0});
        Engine::SceneObject& bodyBase = view->AddChild(std::make_unique<Engine::SceneObject>("bodyBase"));
        bodyCont = &bodyBase.AddChild(std::make_unique<Engine::SceneObject>("bodyCont"));
        bodyCont->SetLocalPosition({0, 0.25f, 0});
        Engine::SceneObject& body = bodyCont->AddChild(std::make_unique<Engine::SceneObject>("body"));
        skeleton = &body.AddComponent<Engine::SkeletonAnimation>();
        auto data = std::make_shared<Engine::SkeletonData>();
        data->name = "wolf_SkeletonData";
        // "head" carries its own rotation of 30 and scale of (1.5, 0.5); "shot_eff" gives a
        // position only and keeps the defaults for the rest.
        data->bones = {{"head", 0.1f, 0.9f, 30.0f, 1.5f, 0.5f}, {"shot_eff", 0.4f, 0.5f}};
        skeleton->skeletonData = data;
        bounds = &view->AddComponent<FakeBounds>();
        bounds->half = halfExtents;
        bones = &view->AddComponent<Views::Components::UnitBodyBoneFollowerComp>();
        bones->Initialize();
        effects = &view->AddComponent<Views::Components::BattleUnitBodyEffectComp>();
        // Controller and services are set before Initialize and PreparePool, so both are there if
        // those calls reach for them.
        effects->poolController = &pools;
        effects->SetServices(&services);
        effects->Initialize();
        effects->PreparePool("MainBattle");
    }

    // Advances the frame clock by dt and runs the body effects' frame step, after the bone
    // followers' late update of the frame before.
    void Frame(float dt) {
        for (Engine::BoneFollower* f : field.GetComponentsInChildren<Engine::BoneFollower>(false)) f->LateUpdate();
        services.frameDelta = dt;
        effects->Update();
    }
};

}  // namespace ViewsTest::Components
