// Scene objects: placement under parents, deep copies, component searches and destruction.
#include "platform/engine/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::Vector3;

std::unique_ptr<SceneObject> At(std::string name, Vector3 p) {
    auto o = std::make_unique<SceneObject>(std::move(name));
    o->SetLocalPosition(p);
    return o;
}

struct CountsAwake : Engine::Behaviour {
    int* awakened = nullptr;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CountsAwake>(*this); }
    void Awake() override {
        if (awakened != nullptr) ++*awakened;
    }
};

TEST(SceneObject, ADormantCopyRunsNothingUntilAwakenedAsAnInstance) {
    int awakened = 0;
    auto original = At("drop", {1, 2, 0});
    original->AddChild(At("body", {0, 1, 0})).AddComponent<CountsAwake>().awakened = &awakened;  // after its own Awake
    auto dormant = Engine::CloneDormant(*original);
    EXPECT_EQ(awakened, 0);
    EXPECT_EQ(dormant->name(), "drop");
    EXPECT_EQ(dormant->parent(), nullptr);

    auto parent = At("parent", {10, 0, 0});
    SceneObject& kept = Engine::Awaken(std::move(dormant), *parent, true);
    EXPECT_EQ(awakened, 1);
    SceneObject& instance = Engine::Instantiate(*original, *parent, true);
    EXPECT_EQ(awakened, 2);
    // Both halves give what Instantiate gives.
    for (SceneObject* o : {&kept, &instance}) {
        EXPECT_EQ(o->name(), "drop(Clone)");
        EXPECT_EQ(o->parent(), parent.get());
        EXPECT_EQ(o->position(), (Vector3{1, 2, 0}));
        ASSERT_EQ(o->childCount(), 1u);
        EXPECT_EQ(o->child(0)->name(), "body");
    }
    SceneObject& local = Engine::Awaken(Engine::CloneDormant(*original), *parent, false);
    EXPECT_EQ(local.position(), (Vector3{11, 2, 0}));
}

TEST(SceneObject, PlacementUnderAParentKeepsEitherTheLocalOrTheWorldPosition) {
    auto root = At("root", {10, 0, 0});
    SceneObject& a = root->AddChild(At("a", {1, 2, 0}));
    EXPECT_EQ(a.position(), (Vector3{11, 2, 0}));
    SceneObject& b = root->AddChild(At("b", {1, 2, 0}), true);
    EXPECT_EQ(b.localPosition(), (Vector3{-9, 2, 0}));
    EXPECT_EQ(b.position(), (Vector3{1, 2, 0}));

    SceneObject& c = a.AddChild(At("c", {0, 1, 0}));
    EXPECT_EQ(c.Path(), "root/a/c");
    ASSERT_TRUE(c.SetParent(b, true));
    EXPECT_EQ(c.position(), (Vector3{11, 3, 0})) << "world position kept";
    ASSERT_TRUE(c.SetParent(a, false));
    EXPECT_EQ(c.localPosition(), (Vector3{10, 1, 0})) << "local position kept";
    EXPECT_EQ(c.position(), (Vector3{21, 3, 0}));
    EXPECT_FALSE(a.SetParent(c, false)) << "an object cannot go below its own child";
    EXPECT_FALSE(root->SetParent(a, false)) << "a root object has no parent to leave";
    EXPECT_EQ(a.childCount(), 1u);
    EXPECT_EQ(b.childCount(), 0u);
}

TEST(SceneObject, InstantiateCopiesTheWholeTreeIndependently) {
    SceneObject parent("parent");
    parent.SetLocalPosition({5, 5, 0});
    auto original = At("Popup", {1, 0, 0});
    original->AddComponent<Engine::Animator>().updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    SceneObject& inner = original->AddChild(At("inner", {0, 1, 0}));
    inner.SetActive(false);
    inner.AddComponent<Engine::Renderer>().sortingLayerName = "World - Stand";

    SceneObject& copy = Engine::Instantiate(*original, parent, false);
    EXPECT_EQ(copy.name(), "Popup(Clone)");
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.position(), (Vector3{6, 5, 0}));
    ASSERT_EQ(copy.childCount(), 1u);
    SceneObject& innerCopy = *copy.child(0);
    EXPECT_EQ(innerCopy.name(), "inner") << "only the instantiated object is marked";
    EXPECT_FALSE(innerCopy.activeSelf());
    ASSERT_NE(innerCopy.GetComponent<Engine::Renderer>(), nullptr);
    EXPECT_EQ(innerCopy.GetComponent<Engine::Renderer>()->gameObject(), &innerCopy);
    EXPECT_EQ(copy.GetComponent<Engine::Animator>()->updateMode, Engine::AnimatorUpdateMode::UnscaledTime);

    innerCopy.GetComponent<Engine::Renderer>()->sortingLayerName = "UI";
    EXPECT_EQ(inner.GetComponent<Engine::Renderer>()->sortingLayerName, "World - Stand") << "the original is untouched";

    SceneObject& kept = Engine::Instantiate(*original, parent, true);
    EXPECT_EQ(kept.position(), (Vector3{1, 0, 0}));
}

TEST(SceneObject, ComponentSearchesSkipInactiveBranchesUnlessAsked) {
    SceneObject root("root");
    root.AddComponent<Engine::ParticleSystem>();
    SceneObject& off = root.AddChild(std::make_unique<SceneObject>("off"));
    off.SetActive(false);
    off.AddComponent<Engine::ParticleSystem>();
    SceneObject& below = off.AddChild(std::make_unique<SceneObject>("below"));  // active itself, not in the hierarchy
    below.AddComponent<Engine::ParticleSystem>();
    EXPECT_FALSE(below.activeInHierarchy());
    EXPECT_EQ(root.GetComponentsInChildren<Engine::ParticleSystem>(false).size(), 1u);
    const auto all = root.GetComponentsInChildren<Engine::ParticleSystem>(true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2]->gameObject(), &below) << "depth first, in child order";
}

TEST(SceneObject, FirstComponentInChildrenIsTheFirstOfTheFullWalk) {
    // root
    //   a (inactive)       ParticleSystem
    //     a1 (active)      ParticleSystem
    //   b
    //     b1               ParticleSystem, ParticleSystem
    //   c                  ParticleSystem
    SceneObject root("root");
    SceneObject& a = root.AddChild(std::make_unique<SceneObject>("a"));
    a.AddComponent<Engine::ParticleSystem>();
    a.SetActive(false);
    SceneObject& a1 = a.AddChild(std::make_unique<SceneObject>("a1"));
    a1.AddComponent<Engine::ParticleSystem>();
    SceneObject& b = root.AddChild(std::make_unique<SceneObject>("b"));
    SceneObject& b1 = b.AddChild(std::make_unique<SceneObject>("b1"));
    b1.AddComponent<Engine::ParticleSystem>();
    b1.AddComponent<Engine::ParticleSystem>();
    root.AddChild(std::make_unique<SceneObject>("c")).AddComponent<Engine::ParticleSystem>();
    std::vector<Engine::ParticleSystem*> kept{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    for (const SceneObject* from : {&root, &a, &a1, &b, &b1}) {
        for (bool inactive : {false, true}) {
            const auto all = from->GetComponentsInChildren<Engine::ParticleSystem>(inactive);
            Engine::ParticleSystem* first = from->GetComponentInChildren<Engine::ParticleSystem>(inactive);
            EXPECT_EQ(first, all.empty() ? nullptr : all.front()) << from->name() << " inactive " << inactive;
            from->GetComponentsInChildren<Engine::ParticleSystem>(inactive, kept);
            EXPECT_EQ(kept, all) << "the kept list is emptied first and filled alike";
        }
    }
    EXPECT_EQ(root.GetComponentInChildren<Engine::ParticleSystem>(false)->gameObject(), &b1) << "the inactive branch is skipped";
    EXPECT_EQ(a1.GetComponentInChildren<Engine::ParticleSystem>(false), nullptr) << "below an inactive parent";
    EXPECT_EQ(a1.GetComponentInChildren<Engine::ParticleSystem>(true)->gameObject(), &a1);
}

TEST(Scene, DestroyRemovesRootsOrBranches) {
    Engine::Scene scene;
    SceneObject& root = scene.Add(std::make_unique<SceneObject>("root"));
    SceneObject& child = root.AddChild(std::make_unique<SceneObject>("child"));
    child.AddChild(std::make_unique<SceneObject>("grandchild"));
    SceneObject& copy = scene.Instantiate(root);
    EXPECT_EQ(scene.roots().size(), 2u);
    EXPECT_TRUE(scene.Destroy(child));
    EXPECT_EQ(root.childCount(), 0u);
    EXPECT_EQ(copy.child(0)->childCount(), 1u);
    EXPECT_TRUE(scene.Destroy(copy));
    EXPECT_EQ(scene.roots().size(), 1u);
    SceneObject stranger("stranger");
    EXPECT_FALSE(scene.Destroy(stranger));
}

}  // namespace
