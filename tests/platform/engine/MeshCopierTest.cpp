// Behaviours in a scene's frame, and the mesh copier built on them.
#include "platform/engine/MeshCopier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Scene;
using Engine::SceneObject;

// Awake alone tests log, because AddComponent runs it before AddRecorder has set the pointer. The
// other hooks write through log unchecked, so it must be set before the scene's first pass. Clone
// copies log, name and onUpdate, so an instance reports into the same list under the same name.
struct Recorder : Engine::Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onUpdate;
    void Awake() override { if (log) log->push_back(name + " awake"); }
    void Start() override { log->push_back(name + " start"); }
    void Update() override {
        log->push_back(name + " update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { log->push_back(name + " late"); }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Recorder>(*this); }
};

Recorder& AddRecorder(SceneObject& o, std::vector<std::string>& log, std::string name) {
    auto& r = o.AddComponent<Recorder>();
    r.log = &log;
    r.name = std::move(name);
    return r;
}

TEST(SceneBehaviours, StartOnceThenUpdateAndLateUpdateOnActiveEnabledObjects) {
    std::vector<std::string> log;
    Scene scene;
    SceneObject& a = scene.Add(std::make_unique<SceneObject>("a"));
    AddRecorder(a, log, "a");
    SceneObject& off = a.AddChild(std::make_unique<SceneObject>("off"));
    off.SetActive(false);
    AddRecorder(off, log, "off");
    Recorder& disabled = AddRecorder(a, log, "disabled");
    disabled.enabled = false;

    scene.Update();
    scene.LateUpdate();
    scene.Update();
    // The second Update adds "a update" alone: Start has had its one call, and LateUpdate was not
    // run again. Neither "off" nor "disabled" has started by then.
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a update", "a late", "a update"}));

    log.clear();
    SceneObject& copy = scene.Instantiate(a);
    // An instance's Awake reaches the disabled behaviour and the one on the inactive child too, an
    // object's own components before those of its children.
    EXPECT_EQ(log, (std::vector<std::string>{"a awake", "disabled awake", "off awake"})) << "an instance is awoken once complete";
    log.clear();
    copy.child(0)->SetActive(true);
    scene.Update();
    // The original a only updates, since it started earlier; the copy, though cloned from a
    // started behaviour, starts afresh. The single "off start" is the copy's, as the original's
    // child is still inactive.
    EXPECT_EQ(log, (std::vector<std::string>{"a update", "a start", "a update", "off start", "off update"}))
        << "the instance starts on its own";
}

TEST(SceneBehaviours, AnObjectDestroyedDuringAPassRunsNothingMoreAndGoesAtItsEnd) {
    std::vector<std::string> log;
    Scene scene;
    SceneObject& first = scene.Add(std::make_unique<SceneObject>("first"));
    SceneObject& second = scene.Add(std::make_unique<SceneObject>("second"));
    SceneObject& inner = second.AddChild(std::make_unique<SceneObject>("inner"));
    AddRecorder(second, log, "second");
    AddRecorder(inner, log, "inner");
    // Taken before the pass because the reference second dangles once the object is gone; the weak
    // handle can still be asked.
    const auto secondAlive = second.Weak();
    AddRecorder(first, log, "first").onUpdate = [&] {
        scene.Destroy(inner);
        scene.Destroy(second);  // the ancestor after the child: each goes once
    };
    scene.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"first start", "first update"}));
    EXPECT_TRUE(secondAlive.expired());
    EXPECT_EQ(scene.roots().size(), 1u);
}

// A source and a follower as two roots of one scene, so either can be destroyed without the other.
// The raw pointers are owned by the scene; after unit is destroyed, unit and Skeleton() must not
// be used.
struct Bodies {
    Scene scene;
    SceneObject* unit;
    SceneObject* halo;
    Engine::MeshCopier* copier;
    Bodies() {
        unit = &scene.Add(std::make_unique<SceneObject>("unit"));
        SceneObject& skeleton = unit->AddChild(std::make_unique<SceneObject>("skeleton"));
        // The mesh sits on a child, while the tests hand the copier the unit itself, so the copier
        // has to search below the object it is given.
        skeleton.AddComponent<Engine::MeshFilter>().sharedMesh = std::make_shared<Engine::Mesh>(Engine::Mesh{"frame1"});
        auto& r = skeleton.AddComponent<Engine::MeshRenderer>();
        r.sharedMaterial = "skin";
        r.sortingLayerName = "World - Stand";
        r.sortingOrder = 4;
        halo = &scene.Add(std::make_unique<SceneObject>("halo"));
        halo->AddComponent<Engine::MeshFilter>();
        halo->AddComponent<Engine::MeshRenderer>();
        copier = &halo->AddComponent<Engine::MeshCopier>();
    }
    Engine::MeshFilter& Skeleton() { return *unit->child(0)->GetComponent<Engine::MeshFilter>(); }
    const Engine::MeshFilter& Mine() { return *halo->GetComponent<Engine::MeshFilter>(); }
    void Frame() {
        scene.Update();
        scene.LateUpdate();
    }
};

TEST(MeshCopier, FollowsTheOtherMeshEveryFrameWhileCopyOn) {
    Bodies b;
    b.copier->OtherMeshObject = b.unit->Weak();
    b.copier->CopyOn = true;
    b.Frame();
    ASSERT_NE(b.Mine().sharedMesh, nullptr);
    EXPECT_EQ(b.Mine().sharedMesh->name, "frame1");
    EXPECT_TRUE(b.copier->MeshCreated());
    const auto& mine = *b.halo->GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(mine.sharedMaterial, "skin");
    EXPECT_EQ(mine.sortingLayerName, "World - Stand");
    EXPECT_EQ(mine.sortingOrder, 4);

    // The pointer is replaced rather than the mesh edited, so a copier that kept the first mesh it
    // found would still show "frame1" here.
    b.Skeleton().sharedMesh = std::make_shared<Engine::Mesh>(Engine::Mesh{"frame2"});
    b.Frame();
    EXPECT_EQ(b.Mine().sharedMesh->name, "frame2") << "the rebuilt mesh is followed";

    // Outside a pass the unit goes before the next frame's copy. The follower keeps the last mesh
    // it took.
    b.scene.Destroy(*b.unit);
    b.Frame();  // the other object is gone: nothing to copy, no stale pointer used
    EXPECT_EQ(b.Mine().sharedMesh->name, "frame2");
}

TEST(MeshCopier, StopCopyClearsAndANewObjectDoesNotResumeUntilCopyOn) {
    Bodies b;
    b.copier->SetOtherMeshObject(*b.unit);
    b.copier->CopyOn = true;
    b.Frame();
    b.copier->StopCopy();
    EXPECT_FALSE(b.copier->CopyOn);
    EXPECT_EQ(b.Mine().sharedMesh, nullptr);
    // Naming an object leaves CopyOn as StopCopy left it, false, so the next frame copies nothing.
    b.copier->SetOtherMeshObject(*b.unit);
    b.Frame();
    EXPECT_EQ(b.Mine().sharedMesh, nullptr);
    b.copier->CopyOn = true;
    b.Frame();
    ASSERT_NE(b.Mine().sharedMesh, nullptr);
}

}  // namespace
