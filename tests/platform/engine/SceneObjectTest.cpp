// Scene objects: placement under parents, deep copies, component searches and destruction;
// the behaviours' hooks as objects are shown, hidden, moved and destroyed.
#include "platform/engine/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::Vector3;

// A component that does nothing, for the searches to find.
struct Marker : Engine::ComponentOf<Marker> {};

// The object has no parent yet, so p is both its local and its world position until AddChild
// decides which of the two is kept.
std::unique_ptr<SceneObject> At(std::string name, Vector3 p) {
    auto o = std::make_unique<SceneObject>(std::move(name));
    o->SetLocalPosition(p);
    return o;
}

// Clone copies the pointer, so every copy counts into the same int as its original. The null test
// covers the Awake that AddComponent runs before the caller can set the pointer.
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
    // True keeps the world position: the copy stays at (1, 2, 0) although its new parent stands at
    // (10, 0, 0). With false, further down, the same numbers are read as local and give 10 + 1 =
    // 11.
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
    // Keeping world x = 1 under a root at x = 10 needs a local x of 1 - 10 = -9.
    EXPECT_EQ(b.localPosition(), (Vector3{-9, 2, 0}));
    EXPECT_EQ(b.position(), (Vector3{1, 2, 0}));

    SceneObject& c = a.AddChild(At("c", {0, 1, 0}));
    EXPECT_EQ(c.Path(), "root/a/c");
    // c stands at (10+1+0, 2+1, 0) = (11, 3, 0). Under b, at (1, 2, 0), that place is local (10,
    // 1, 0), and the next move carries this local value back to a: (11+10, 2+1, 0) = (21, 3, 0).
    ASSERT_TRUE(c.SetParent(b, true));
    EXPECT_EQ(c.position(), (Vector3{11, 3, 0})) << "world position kept";
    ASSERT_TRUE(c.SetParent(a, false));
    EXPECT_EQ(c.localPosition(), (Vector3{10, 1, 0})) << "local position kept";
    EXPECT_EQ(c.position(), (Vector3{21, 3, 0}));
    EXPECT_FALSE(a.SetParent(c, false)) << "an object cannot go below its own child";
    EXPECT_FALSE(root->SetParent(a, false)) << "a root object has no parent to leave";
    // The refused moves must leave the tree as it was: c is still under a, and b stayed empty
    // after c left it.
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
    // A cloned component has to be tied to the object it was copied onto; if it kept the
    // original's, a change through the copy would reach the wrong object.
    EXPECT_EQ(innerCopy.GetComponent<Engine::Renderer>()->gameObject(), &innerCopy);
    EXPECT_EQ(copy.GetComponent<Engine::Animator>()->updateMode, Engine::AnimatorUpdateMode::UnscaledTime);

    innerCopy.GetComponent<Engine::Renderer>()->sortingLayerName = "UI";
    EXPECT_EQ(inner.GetComponent<Engine::Renderer>()->sortingLayerName, "World - Stand") << "the original is untouched";

    SceneObject& kept = Engine::Instantiate(*original, parent, true);
    EXPECT_EQ(kept.position(), (Vector3{1, 0, 0}));
}

TEST(SceneObject, ComponentSearchesSkipInactiveBranchesUnlessAsked) {
    SceneObject root("root");
    root.AddComponent<Marker>();
    SceneObject& off = root.AddChild(std::make_unique<SceneObject>("off"));
    off.SetActive(false);
    off.AddComponent<Marker>();
    SceneObject& below = off.AddChild(std::make_unique<SceneObject>("below"));  // active itself, not in the hierarchy
    below.AddComponent<Marker>();
    EXPECT_FALSE(below.activeInHierarchy());
    // Only root's own marker counts. The one on "below" is left out because of its parent, even
    // though its own active flag is set.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(false).size(), 1u);
    const auto all = root.GetComponentsInChildren<Marker>(true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2]->gameObject(), &below) << "depth first, in child order";
}

TEST(SceneObject, FirstComponentInChildrenIsTheFirstOfTheFullWalk) {
    // root
    //   a (inactive)       Marker
    //     a1 (active)      Marker
    //   b
    //     b1               Marker, Marker
    //   c                  Marker
    SceneObject root("root");
    SceneObject& a = root.AddChild(std::make_unique<SceneObject>("a"));
    a.AddComponent<Marker>();
    a.SetActive(false);
    SceneObject& a1 = a.AddChild(std::make_unique<SceneObject>("a1"));
    a1.AddComponent<Marker>();
    SceneObject& b = root.AddChild(std::make_unique<SceneObject>("b"));
    SceneObject& b1 = b.AddChild(std::make_unique<SceneObject>("b1"));
    b1.AddComponent<Marker>();
    b1.AddComponent<Marker>();
    root.AddChild(std::make_unique<SceneObject>("c")).AddComponent<Marker>();
    // Seven entries are more than the five markers of the tree, so one left over from before the
    // call would show in the comparison.
    std::vector<Marker*> kept{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    // The starting points include the inactive a and the active a1 below it, so the rule for
    // hidden branches is tested on where a search begins as well as on what it passes.
    for (const SceneObject* from : {&root, &a, &a1, &b, &b1}) {
        for (bool inactive : {false, true}) {
            const auto all = from->GetComponentsInChildren<Marker>(inactive);
            Marker* first = from->GetComponentInChildren<Marker>(inactive);
            EXPECT_EQ(first, all.empty() ? nullptr : all.front()) << from->name() << " inactive " << inactive;
            from->GetComponentsInChildren<Marker>(inactive, kept);
            EXPECT_EQ(kept, all) << "the kept list is emptied first and filled alike";
        }
    }
    EXPECT_EQ(root.GetComponentInChildren<Marker>(false)->gameObject(), &b1) << "the inactive branch is skipped";
    EXPECT_EQ(a1.GetComponentInChildren<Marker>(false), nullptr) << "below an inactive parent";
    EXPECT_EQ(a1.GetComponentInChildren<Marker>(true)->gameObject(), &a1);
}

TEST(Scene, DestroyRemovesRootsOrBranches) {
    Engine::Scene scene;
    SceneObject& root = scene.Add(std::make_unique<SceneObject>("root"));
    SceneObject& child = root.AddChild(std::make_unique<SceneObject>("child"));
    child.AddChild(std::make_unique<SceneObject>("grandchild"));
    SceneObject& copy = scene.Instantiate(root);
    EXPECT_EQ(scene.roots().size(), 2u);
    // The original's child goes with its grandchild, while the instance, a root of its own with
    // its own tree, keeps both levels.
    EXPECT_TRUE(scene.Destroy(child));
    EXPECT_EQ(root.childCount(), 0u);
    EXPECT_EQ(copy.child(0)->childCount(), 1u);
    EXPECT_TRUE(scene.Destroy(copy));
    EXPECT_EQ(scene.roots().size(), 1u);
    SceneObject stranger("stranger");
    // An object that was not added to this scene is refused with false.
    EXPECT_FALSE(scene.Destroy(stranger));
}

// Writes "name:Hook" for each hook it hears (and "name:~" when it goes) into a shared log; a
// test may hang an act on any hook.
struct Hooks : Engine::Behaviour {
    std::string name;
    std::vector<std::string>* log = nullptr;
    // Runs for every hook, "~" included, so an act has to test the hook's name before it does
    // anything.
    std::function<void(Hooks&, const std::string& hook)> act;
    // Clone copies these counts as well, so a copy does not start from zero. HooksSayOn is
    // therefore asked only of behaviours made by AddComponent.
    int ons = 0, offs = 0;
    // The copy shares log and act with its original: an instance writes the same name into the
    // same list and repeats the same act, with itself as the argument.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Hooks>(*this); }
    ~Hooks() override { Hear("~"); }
    void Awake() override { Hear("Awake"); }
    void OnEnable() override {
        ++ons;
        Hear("OnEnable");
    }
    void Start() override { Hear("Start"); }
    void Update() override { Hear("Update"); }
    void LateUpdate() override { Hear("LateUpdate"); }
    void OnDisable() override {
        ++offs;
        Hear("OnDisable");
    }
    // The entry is written before the act runs, since name and log may be gone afterwards. The
    // hook string belongs to the caller and so outlives the behaviour.
    void Hear(const std::string& hook) {
        if (log) log->push_back(name + ":" + hook);
        if (act) act(*this, hook);  // last: the act may destroy this behaviour
    }
    // OnEnable and OnDisable alternate, starting with OnEnable.
    bool HooksSayOn() const { return ons == offs + 1; }
};

// The order of the members matters. root is made from scene, so scene comes first; and members are
// destroyed in reverse, so the OnDisable and "~" lines of a closing scene still find log alive.
struct HookScene {
    std::vector<std::string> log;  // outlives the behaviours
    Engine::Scene scene;
    SceneObject& root = scene.Add(std::make_unique<SceneObject>("root"));
    // AddComponent runs Awake before log is set here, so a behaviour added this way leaves no
    // Awake line; only its copies do.
    Hooks& Add(SceneObject& on, std::string name) {
        Hooks& h = on.AddComponent<Hooks>();
        h.name = std::move(name);
        h.log = &log;
        return h;
    }
    SceneObject& Child(SceneObject& of, std::string name) {
        return of.AddChild(std::make_unique<SceneObject>(std::move(name)));
    }
    // Hands over the lines and empties the log, so each expectation covers just what happened
    // since the last Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    void Frame() {
        scene.Update();
        scene.LateUpdate();
    }
};

TEST(BehaviourHooks, NewcomersHearOnEnableAfterAwakeAndBeforeAnyStart) {
    HookScene s;
    Hooks& a = s.Add(s.root, "a");
    s.Add(s.Child(s.root, "b"), "b");
    EXPECT_EQ(s.Take(), (std::vector<std::string>{})) << "Awake ran before the log was set";
    EXPECT_EQ(a.ons, 0) << "the first OnEnable waits for the scene";
    s.Frame();
    // Every newcomer is told OnEnable before the first Start. After that each behaviour starts and
    // updates in one turn, in tree order, and LateUpdate follows as a separate pass.
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"a:OnEnable", "b:OnEnable", "a:Start", "a:Update", "b:Start",
                                                  "b:Update", "a:LateUpdate", "b:LateUpdate"}));
    // An instance is told the same, its Awake first.
    SceneObject& copy = s.scene.Instantiate(s.root);
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"a:Awake", "b:Awake"}));
    // The original goes first so that the next pass shows the instance's lines alone; the Take
    // after it throws away the lines of the original's own end.
    s.scene.Destroy(s.root);
    s.Take();
    s.scene.Update();
    EXPECT_EQ(s.Take(),
              (std::vector<std::string>{"a:OnEnable", "b:OnEnable", "a:Start", "a:Update", "b:Start", "b:Update"}));
    EXPECT_EQ(copy.GetComponent<Hooks>()->name, "a");
}

TEST(BehaviourHooks, ObjectsOutsideEveryScene) {
    // A template (or any tree of no scene) hears no hook; its copy in a scene does.
    std::vector<std::string> log;
    SceneObject original("original");
    Hooks& h = original.AddComponent<Hooks>();
    h.name = "t";
    h.log = &log;
    // In a scene these four changes would bring OnDisable and OnEnable calls. Here they must leave
    // no line, because the tree has not entered any scene.
    original.SetActive(false);
    original.SetActive(true);
    h.enabled = false;
    h.enabled = true;
    EXPECT_EQ(log, (std::vector<std::string>{}));
    Engine::Scene scene;
    SceneObject& holder = scene.Add(std::make_unique<SceneObject>("holder"));
    // With the holder hidden, the copy is awoken but not enabled. Showing the holder then brings
    // OnEnable at once, without waiting for a pass.
    holder.SetActive(false);
    SceneObject& copy = Engine::Instantiate(original, holder, false);
    holder.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"t:Awake", "t:OnEnable"}));
    // Taken out of the scene, it still follows its state.
    std::unique_ptr<SceneObject> out = copy.DetachFromParent();
    // Unlike the template above, this behaviour has been told OnEnable, so it is owed the matching
    // OnDisable even though its object now belongs to no scene.
    out->SetActive(false);
    EXPECT_EQ(log.back(), "t:OnDisable");
}

TEST(BehaviourHooks, HidingAndShowingTellsEachRunningBehaviourBelowOnce) {
    // root
    //   panel               p
    //     row               r
    //     off (inactive)    o
    //   (q is disabled)
    HookScene s;
    SceneObject& panel = s.Child(s.root, "panel");
    Hooks& p = s.Add(panel, "p");
    Hooks& r = s.Add(s.Child(panel, "row"), "r");
    SceneObject& off = s.Child(panel, "off");
    Hooks& o = s.Add(off, "o");
    // Hidden before the first pass, so o gets no OnEnable from it, just as q gets none for being
    // disabled. After the frame only p and r are running.
    off.SetActive(false);
    Hooks& q = s.Add(panel, "q");
    q.enabled = false;
    s.Frame();
    s.Take();

    panel.SetActive(false);
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"p:OnDisable", "r:OnDisable"}));
    panel.SetActive(false);
    // p and r are already stopped by the hidden panel, so hiding the root above changes nothing
    // for them. When the root comes back, the panel's own flag still holds them off.
    s.root.SetActive(false);
    EXPECT_EQ(s.Take(), (std::vector<std::string>{})) << "no change, no call";
    s.root.SetActive(true);
    EXPECT_EQ(s.Take(), (std::vector<std::string>{})) << "the panel stays hidden";
    panel.SetActive(true);
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"p:OnEnable", "r:OnEnable"}));
    s.root.SetActive(false);
    s.root.SetActive(true);
    // One change high up reaches both levels below it, each behaviour being told once and the
    // parent's before the child's.
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"p:OnDisable", "r:OnDisable", "p:OnEnable", "r:OnEnable"}));

    // Below a hidden parent an object shown itself hears nothing; the parent shown tells it.
    panel.SetActive(false);
    s.Take();
    off.SetActive(true);
    EXPECT_EQ(s.Take(), (std::vector<std::string>{}));
    panel.SetActive(true);
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"p:OnEnable", "r:OnEnable", "o:OnEnable"}))
        << "o, made earlier, at once";
    s.scene.Update();
    // p and r have started already and only update. o was enabled between passes, so its Start
    // waits for this one.
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"p:Update", "r:Update", "o:Start", "o:Update"}));

    // `enabled` through its setter.
    r.enabled = false;
    // Setting the same value again is no change, so the two lines together bring a single
    // OnDisable.
    r.enabled = false;
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"r:OnDisable"}));
    panel.SetActive(false);
    panel.SetActive(true);
    // r is missing from both halves: disabled by itself, it was told OnDisable already, and
    // showing its object does not enable it.
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"p:OnDisable", "o:OnDisable", "p:OnEnable", "o:OnEnable"}));
    r.enabled = true;
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"r:OnEnable"}));
    q.enabled = true;
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"q:OnEnable"}));
    s.scene.Update();
    // Turns follow the tree and not the order of enabling: the panel's own p and q come first,
    // then r on the row, then o. Only q is new, so only q starts.
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"p:Update", "q:Start", "q:Update", "r:Update", "o:Update"}));
    for (const Hooks* h : {&p, &r, &o, &q}) EXPECT_TRUE(h->HooksSayOn()) << h->name;
}

TEST(BehaviourHooks, MovingUnderAnInactiveParentAndDestroyingTellOnDisable) {
    HookScene s;
    SceneObject& shelf = s.Child(s.root, "shelf");
    shelf.SetActive(false);
    SceneObject& item = s.Child(s.root, "item");
    Hooks& i = s.Add(item, "i");
    s.Add(s.Child(item, "part"), "j");
    s.Frame();
    s.Take();
    // The move changes no flag of item's own. It is the inactive parent that stops i, and j on the
    // child along with it.
    ASSERT_TRUE(item.SetParent(shelf, false));
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"i:OnDisable", "j:OnDisable"}));
    ASSERT_TRUE(item.SetParent(s.root, false));
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"i:OnEnable", "j:OnEnable"}));
    // Taken out and put back under an active parent: it runs all along.
    std::unique_ptr<SceneObject> held = item.DetachFromParent();
    // No line may appear, neither on leaving nor on joining, since both ends are active. The
    // object itself is kept in held and not rebuilt, so item and i stay valid references.
    s.root.AddChild(std::move(held));
    EXPECT_EQ(s.Take(), (std::vector<std::string>{}));

    // i hears its OnDisable here, and Take drops that line. The destruction below must not tell it
    // a second time, so only j is told before both go.
    i.enabled = false;
    s.Take();
    EXPECT_TRUE(s.scene.Destroy(item));
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"j:OnDisable", "i:~", "j:~"})) << "OnDisable first, once";

    // The scene going tells what still runs.
    {
        // Held by a pointer so that the test can end the scene at a chosen moment. The log is
        // still that of s, which outlives it.
        auto scene = std::make_unique<Engine::Scene>();
        // While reset deletes the scene, the unique_ptr no longer points to it, so the act needs
        // this reference to reach the scene that is ending.
        Engine::Scene& going = *scene;
        SceneObject& other = scene->Add(std::make_unique<SceneObject>("other"));
        Hooks& m = s.Add(other, "m");
        m.act = [&](Hooks&, const std::string& hook) {
            if (hook == "OnDisable") {
                EXPECT_FALSE(going.Destroy(other)) << "a scene in its end is empty";
            }
        };
        // Without this pass m would not have been told OnEnable, and the end of the scene would
        // owe it no OnDisable.
        scene->Update();
        s.Take();
        scene.reset();
        EXPECT_EQ(s.Take(), (std::vector<std::string>{"m:OnDisable", "m:~"}));
    }
}

TEST(BehaviourHooks, HooksThatHideOrShowOthersLeaveEveryoneToldTheirState) {
    // a's OnEnable hides b's object and shows c's; b's OnDisable hides a's object again.
    HookScene s;
    SceneObject& oa = s.Child(s.root, "oa");
    SceneObject& ob = s.Child(s.root, "ob");
    SceneObject& oc = s.Child(s.root, "oc");
    oc.SetActive(false);
    Hooks& a = s.Add(oa, "a");
    Hooks& b = s.Add(ob, "b");
    Hooks& c = s.Add(oc, "c");
    // Counts b's OnDisable calls so that only the first of them hides oa.
    int round = 0;
    a.act = [&](Hooks&, const std::string& hook) {
        if (hook != "OnEnable") return;
        ob.SetActive(false);
        oc.SetActive(true);
    };
    s.scene.Update();
    // b has no line at all: a hides its object before b's own first OnEnable is due. c is enabled
    // at once from inside a's hook, but its Start and Update wait for the next pass.
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"a:OnEnable", "c:OnEnable", "a:Start", "a:Update"}));
    s.scene.Update();
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"a:Update", "c:Start", "c:Update"}))
        << "c was not in the pass before";
    ob.SetActive(true);
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"b:OnEnable"}));
    s.scene.Update();
    s.Take();
    b.act = [&](Hooks&, const std::string& hook) {
        if (hook == "OnDisable" && round++ == 0) oa.SetActive(false);
    };
    oa.SetActive(false);
    // Showing oa runs a's OnEnable, which hides ob; b's OnDisable then hides oa again, and a is
    // told OnDisable before this call returns. So the object ends up inactive although the last
    // call here asked for the opposite.
    oa.SetActive(true);  // a hides b again
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "b:OnDisable", "a:OnDisable"}));
    EXPECT_FALSE(oa.activeSelf());
    for (const Hooks* h : {&a, &b, &c}) {
        const bool runs = h->enabled && h->gameObject()->activeInHierarchy();
        EXPECT_EQ(h->HooksSayOn(), runs) << h->name;
        // The difference may be 0 or 1. A 2 would mean a behaviour was told OnEnable twice without
        // an OnDisable between.
        EXPECT_LE(h->ons - h->offs, 1) << h->name;
    }
}

// A behaviour that destroys its own object or another's in any of its calls: nothing of the
// destroyed behaviours runs after that (the sanitizer sees any use of their memory).
TEST(BehaviourHooks, BehavioursDestroyedByACallOfThePassRunNothingMore) {
    struct Case {
        const char* hook;
        bool other;  // destroys the later sibling rather than its own object
        // A destroyed behaviour is told OnDisable before "~" if it had been told OnEnable. When a
        // destroys its own object in Start, its Update is missing; when it destroys b's instead, a
        // goes on to its own Update.
        std::vector<std::string> log;
    };
    const std::vector<Case> cases{
        {"OnEnable", false, {"a:OnEnable", "a:OnDisable", "a:~", "b:OnEnable", "b:Start", "b:Update"}},
        {"Start", false, {"a:OnEnable", "b:OnEnable", "a:Start", "a:OnDisable", "a:~", "b:Start", "b:Update"}},
        {"Update",
         false,
         {"a:OnEnable", "b:OnEnable", "a:Start", "a:Update", "a:OnDisable", "a:~", "b:Start", "b:Update"}},
        {"Start", true, {"a:OnEnable", "b:OnEnable", "a:Start", "b:OnDisable", "b:~", "a:Update"}},
        {"LateUpdate", true, {"a:LateUpdate", "b:OnDisable", "b:~"}},
    };
    for (const Case& c : cases) {
        HookScene s;
        SceneObject& oa = s.Child(s.root, "oa");
        SceneObject& ob = s.Child(s.root, "ob");
        Hooks& a = s.Add(oa, "a");
        s.Add(ob, "b");
        // The LateUpdate case needs both behaviours started beforehand. The act is hung on
        // afterwards and Take clears these lines, so the case's log holds the late pass alone.
        if (std::string(c.hook) == "LateUpdate") s.scene.Update();
        s.Take();
        a.act = [&, c](Hooks&, const std::string& hook) {
            // DestroyChild takes the object away at once, in the middle of the running pass,
            // whereas Scene::Destroy called during a pass waits until its end.
            if (hook == c.hook) s.root.DestroyChild(c.other ? ob : oa);
        };
        if (std::string(c.hook) == "LateUpdate") s.scene.LateUpdate();
        else s.scene.Update();
        EXPECT_EQ(s.Take(), c.log) << c.hook << (c.other ? " (the other)" : "");
    }
    // In Awake, while a copy awakes: the later behaviour's object is gone before its turn.
    std::vector<std::string> log;
    auto original = std::make_unique<SceneObject>("original");
    SceneObject& first = original->AddChild(std::make_unique<SceneObject>("first"));
    original->AddChild(std::make_unique<SceneObject>("second")).AddComponent<Hooks>().name = "second";
    Hooks& killer = first.AddComponent<Hooks>();
    killer.name = "first";
    // The act works from self and captures nothing, so in the copy it finds the copy's own parent
    // and removes the copy's second child. It is set after AddComponent has run the original's
    // Awake, so the original keeps both children.
    killer.act = [](Hooks& self, const std::string& hook) {
        if (hook == "Awake") {
            SceneObject* top = self.gameObject()->parent();
            top->DestroyChild(*top->child(1));
        }
    };
    // Set only once the original is complete, so the log starts with the copy's Awake calls. Both
    // clones inherit the pointer.
    for (const auto& child : original->children()) child->GetComponent<Hooks>()->log = &log;
    SceneObject holder("holder");
    Engine::Instantiate(*original, holder, false);
    // "second" goes without an Awake, as its turn had not come, and without an OnDisable, as it
    // was never told OnEnable.
    EXPECT_EQ(log, (std::vector<std::string>{"first:Awake", "second:~"}));
}

// A settled pass (both behaviours started) in which the first hides, disables or destroys what
// the second runs on, by whichever road (a hook it sets off, a pass within the pass): the
// second's turn must see it, whatever the pass knew when it began.
TEST(BehaviourHooks, ALaterBehaviourStoppedByAnEarlierCallOfThePassDoesNotRun) {
    // What a case keeps beside the scene: a hook of a's.
    struct Aside {
        // Called when a hears OnDisable, which lets a case act one hook deeper than the Update it
        // starts from.
        std::function<void()> onDisable;
    };
    struct Case {
        const char* what;
        std::function<void(HookScene&, SceneObject& oa, SceneObject& ob, Hooks& b, Aside&)> stop;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases{
        {"hidden",
         [](HookScene&, SceneObject&, SceneObject& ob, Hooks&, Aside&) { ob.SetActive(false); },
         {"a:Update", "b:OnDisable"}},
        {"its parent hidden",
         [](HookScene&, SceneObject&, SceneObject& ob, Hooks&, Aside&) { ob.parent()->SetActive(false); },
         {"a:Update", "b:OnDisable"}},
        {"disabled",
         [](HookScene&, SceneObject&, SceneObject&, Hooks& b, Aside&) { b.enabled = false; },
         {"a:Update", "b:OnDisable"}},
        {"destroyed through the scene",
         [](HookScene& s, SceneObject&, SceneObject& ob, Hooks&, Aside&) { s.scene.Destroy(ob); },
         {"a:Update", "b:OnDisable", "b:~"}},
        {"destroyed through its parent",
         [](HookScene&, SceneObject&, SceneObject& ob, Hooks&, Aside&) { ob.parent()->DestroyChild(ob); },
         {"a:Update", "b:OnDisable", "b:~"}},
        {"destroyed by a hook the call set off",
         [](HookScene&, SceneObject& oa, SceneObject& ob, Hooks&, Aside& aside) {
             // Hiding oa on the next line makes a hear OnDisable, and that hook destroys ob. The
             // pass thus loses b through a call nested inside a's Update rather than through that
             // Update itself.
             aside.onDisable = [&ob] { ob.parent()->DestroyChild(ob); };
             oa.SetActive(false);
         },
         {"a:Update", "a:OnDisable", "b:OnDisable", "b:~"}},
        {"doomed and then destroyed by a pass within the pass",
         [](HookScene& s, SceneObject&, SceneObject& ob, Hooks&, Aside&) {
             s.scene.Destroy(ob);
             // The inner pass gives a a second Update, hence the two "a:Update" lines, and passes
             // over b, which is already doomed. Back in the outer pass, b's turn must not touch
             // the object either.
             s.scene.Update();
         },
         {"a:Update", "a:Update", "b:OnDisable", "b:~"}},
    };
    for (const Case& c : cases) {
        HookScene s;
        Aside aside;
        SceneObject& oa = s.Child(s.root, "oa");
        // ob gets a parent of its own so that a case can hide that parent without hiding oa or the
        // root.
        SceneObject& ob = s.Child(s.Child(s.root, "holder"), "ob");
        Hooks& a = s.Add(oa, "a");
        Hooks& b = s.Add(ob, "b");
        // A full frame first, so that both have been enabled and started and the pass under test
        // has no newcomers to deal with.
        s.Frame();
        s.Take();
        bool once = true;
        a.act = [&](Hooks&, const std::string& hook) {
            // once is turned off before stop is called. A case that runs a pass inside the pass
            // brings a's Update again, and without this it would call stop again from there.
            if (hook == "Update" && std::exchange(once, false)) c.stop(s, oa, ob, b, aside);
            else if (hook == "OnDisable" && aside.onDisable) aside.onDisable();
        };
        s.scene.Update();
        EXPECT_EQ(s.Take(), c.log) << c.what;
    }
}

// During a pass a's Update takes b's object out of the scene, by whichever road: b runs nothing
// more in that pass (neither its Update nor its LateUpdate), while its hooks stay as they were, as
// for any object taken out of a scene (it keeps its state); live in another scene, it runs in that
// scene's next pass.
TEST(BehaviourHooks, ABehaviourTakenOutOfItsSceneDuringAPassLeavesThePass) {
    struct Where {
        HookScene& s;
        SceneObject& otherRoot;
        SceneObject& limbo;  // of no scene
        // Owns the object while it has no parent; a detached object dropped here would be
        // destroyed instead of merely leaving the scene.
        std::unique_ptr<SceneObject> held;
    };
    struct Case {
        const char* what;
        std::function<void(SceneObject& ob, Where&)> out;
        std::vector<std::string> log;
        // Makes it live in the other scene (or leaves it where it is), before the next frame.
        std::function<void(SceneObject& ob, Where&)> back;
        std::vector<std::string> next;  // of the next frame: this scene's pass, then the other's
    };
    const std::vector<Case> cases{
        {"taken out of its parent",
         [](SceneObject& ob, Where& w) { w.held = ob.DetachFromParent(); },
         {"a:Update"},
         [](SceneObject&, Where& w) { w.otherRoot.AddChild(std::move(w.held)); },
         {"a:Update", "b:Update"}},
        {"moved into another scene",
         [](SceneObject& ob, Where& w) { ASSERT_TRUE(ob.SetParent(w.otherRoot, false)); },
         {"a:Update"},
         [](SceneObject&, Where&) {},
         {"a:Update", "b:Update"}},
        {"moved under an object of no scene",
         [](SceneObject& ob, Where& w) { ASSERT_TRUE(ob.SetParent(w.limbo, false)); },
         {"a:Update"},
         [](SceneObject& ob, Where& w) { ASSERT_TRUE(ob.SetParent(w.otherRoot, false)); },
         {"a:Update", "b:Update"}},
        {"taken out and put back before its turn",
         [](SceneObject& ob, Where& w) { w.s.root.AddChild(ob.DetachFromParent()); },
         {"a:Update", "b:Update"},
         [](SceneObject&, Where&) {},
         {"a:Update", "b:Update"}},
        {"moved within its scene",
         [](SceneObject& ob, Where& w) { ASSERT_TRUE(ob.SetParent(w.s.root, false)); },
         {"a:Update", "b:Update"},
         [](SceneObject&, Where&) {},
         {"a:Update", "b:Update"}},
    };
    for (const Case& c : cases) {
        HookScene s;
        // Declared after s on purpose of lifetime: other, limbo and w are destroyed before s, and
        // a b that ends up in one of them still writes its last lines into the log of s.
        Engine::Scene other;
        SceneObject limbo("limbo");
        Where w{s, other.Add(std::make_unique<SceneObject>("other")), limbo, nullptr};
        SceneObject& oa = s.Child(s.root, "oa");
        // The holder gives ob a parent other than the root, so that "moved within its scene" is a
        // real move.
        SceneObject& ob = s.Child(s.Child(s.root, "holder"), "ob");
        Hooks& a = s.Add(oa, "a");
        Hooks& b = s.Add(ob, "b");
        s.Frame();
        s.Take();
        bool once = true;
        a.act = [&](Hooks&, const std::string& hook) {
            // Only the first Update moves ob. a updates again in the frame after, when the case
            // has already put the object where it should stay.
            if (hook == "Update" && std::exchange(once, false)) c.out(ob, w);
        };
        s.scene.Update();
        EXPECT_EQ(s.Take(), c.log) << c.what;
        s.scene.LateUpdate();
        std::vector<std::string> late{"a:LateUpdate"};
        // If b still had its Update in this pass, it is still in the scene and owed a LateUpdate;
        // the expected list is derived from the case's own log.
        if (c.log.back() == "b:Update") late.push_back("b:LateUpdate");
        EXPECT_EQ(s.Take(), late) << c.what << ": LateUpdate only where it is still in the scene";
        c.back(ob, w);
        EXPECT_EQ(s.Take(), (std::vector<std::string>{})) << c.what << ": joining a scene hears no hook";
        // The two passes run in this order, so b's line comes second in every case: from the other
        // scene in the first three, from this scene in the last two.
        s.scene.Update();
        other.Update();
        EXPECT_EQ(s.Take(), c.next) << c.what;
        // Leaving and joining between active places brought no hook, so b's one OnEnable from the
        // first frame still stands.
        EXPECT_TRUE(b.HooksSayOn()) << c.what;
    }
}

// The refusals the hierarchy error sink heard since the last Take.
struct Refusals {
    // Static because the sink is a lambda without captures and cannot reach a particular object.
    // Two Refusals alive together would therefore share one list.
    static inline std::vector<std::string> heard;
    // Installing the new sink returns the earlier one, which the destructor puts back so that
    // later tests report where they did before.
    Engine::HierarchyErrorSink before =
        Engine::SetHierarchyErrorSink([](std::string_view m) { heard.emplace_back(m); });
    // The list outlives each Refusals, so messages left by the case before have to be dropped
    // here.
    Refusals() { heard.clear(); }
    ~Refusals() { Engine::SetHierarchyErrorSink(before); }
    std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

TEST(BehaviourHooks, ANewcomersFirstOnEnableMayDestroyTheObjectOfAnotherNewcomer) {
    // a and the later b both enter in this pass; a's OnEnable destroys b's object (or the
    // parent of b's object) at once, before b's turn.
    for (const bool parent : {false, true}) {
        HookScene s;
        SceneObject& oa = s.Child(s.root, "oa");
        SceneObject& holder = s.Child(s.root, "holder");
        SceneObject& ob = s.Child(holder, "ob");
        Hooks& a = s.Add(oa, "a");
        s.Add(ob, "b");
        s.Add(s.Child(s.root, "oc"), "c");
        a.act = [&](Hooks&, const std::string& hook) {
            if (hook != "OnEnable") return;
            if (parent) s.root.DestroyChild(holder);
            else holder.DestroyChild(ob);
        };
        s.Frame();
        // b has a "~" and nothing else: never told OnEnable, it is owed no OnDisable. c, the
        // newcomer after it, still gets its OnEnable, so losing an entry must not cut the round of
        // newcomers short.
        EXPECT_EQ(s.Take(), (std::vector<std::string>{"a:OnEnable", "b:~", "c:OnEnable", "a:Start", "a:Update",
                                                      "c:Start", "c:Update", "a:LateUpdate", "c:LateUpdate"}))
            << (parent ? "its parent" : "its object");
    }
}

TEST(BehaviourHooks, WhileAnObjectIsDestroyedItsOnDisableCannotMoveItOrFreeItUnderTheEngine) {
    // item (i) holds part (j); each case hangs an act on i's OnDisable while item is destroyed,
    // by its parent or by the scene. The object stays in place till it is gone; destroying its
    // parent takes it along. A part may leave it (as a pool takes its objects back from a closing
    // screen) and lives on where it went.
    struct Case {
        const char* name;
        std::function<void(SceneObject& item, SceneObject& holder, SceneObject& shelf, HookScene& s)> act;
        // Whether the act is turned down with a message: exactly one is then expected at the error
        // sink, and none otherwise.
        bool refused;
        // Whether the act takes the holder along, which decides if the holder may still be read
        // after the call.
        bool holderGoes;
    };
    const std::vector<Case> cases{
        {"moves itself",
         [](SceneObject& item, SceneObject&, SceneObject& shelf, HookScene&) {
             EXPECT_FALSE(item.SetParent(shelf, false));
         },
         true, false},
        {"moves its part out",
         [](SceneObject& item, SceneObject&, SceneObject& shelf, HookScene&) {
             // The shelf is active, so the part changes place without j hearing a hook, and it is
             // no longer below item when item is freed.
             EXPECT_TRUE(item.child(0)->SetParent(shelf, false));
         },
         false, false},
        {"moves another in",
         [](SceneObject& item, SceneObject&, SceneObject& shelf, HookScene&) {
             EXPECT_FALSE(shelf.SetParent(item, false));
         },
         true, false},
        {"takes itself out",
         [](SceneObject& item, SceneObject&, SceneObject&, HookScene&) { EXPECT_EQ(item.DetachFromParent(), nullptr); },
         true, false},
        {"destroys itself again",
         [](SceneObject& item, SceneObject& holder, SceneObject&, HookScene&) {
             // The request is granted although the destruction is already under way; what must not
             // follow is a second "i:~", which the count further down checks.
             EXPECT_TRUE(holder.DestroyChild(item));
         },
         false, false},
        {"destroys its part",
         [](SceneObject& item, SceneObject&, SceneObject&, HookScene&) {
             // The part may go before the object it hangs on, so "j:~" can precede "i:~".
             EXPECT_TRUE(item.DestroyChild(*item.child(0)));
         },
         false, false},
        {"destroys its parent",
         [](SceneObject&, SceneObject& holder, SceneObject&, HookScene& s) {
             EXPECT_TRUE(s.root.DestroyChild(holder));
         },
         false, true},
        {"destroys its parent by the scene",
         [](SceneObject&, SceneObject& holder, SceneObject&, HookScene& s) { EXPECT_TRUE(s.scene.Destroy(holder)); },
         false, true},
    };
    for (const bool byScene : {false, true}) {
        for (const Case& c : cases) {
            HookScene s;
            Refusals refusals;
            SceneObject& holder = s.Child(s.root, "holder");
            SceneObject& shelf = s.Child(s.root, "shelf");
            SceneObject& item = s.Child(holder, "item");
            Hooks& i = s.Add(item, "i");
            s.Add(s.Child(item, "part"), "j");
            s.Frame();
            s.Take();
            // The holder may be gone when the call returns, so its fate is read from this handle
            // and not from the reference.
            const std::weak_ptr<SceneObject> holderAlive = holder.Weak();
            i.act = [&](Hooks&, const std::string& hook) {
                if (hook == "OnDisable") c.act(item, holder, shelf, s);
            };
            if (byScene) {
                EXPECT_TRUE(s.scene.Destroy(item));
            } else {
                EXPECT_TRUE(holder.DestroyChild(item));
            }
            const std::vector<std::string> log = s.Take();
            const std::string what = std::string(c.name) + (byScene ? " (by the scene)" : "");
            // This case has its own expectations because j lives on: it has neither an OnDisable
            // nor a "~" line, and the shelf now has one child.
            if (std::string(c.name) == "moves its part out") {
                EXPECT_EQ(log, (std::vector<std::string>{"i:OnDisable", "i:~"})) << what;
                EXPECT_EQ(shelf.childCount(), 1u) << what;
                EXPECT_EQ(holder.childCount(), 0u) << what;
                EXPECT_TRUE(refusals.Take().empty()) << what;
                continue;
            }
            ASSERT_GE(log.size(), 2u) << what;
            // Both behaviours are told before either is freed. The order in which they are freed
            // depends on the act, so the loop below only counts one "~" for each.
            EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 2),
                      (std::vector<std::string>{"i:OnDisable", "j:OnDisable"}))
                << what;
            for (const char* gone : {"i:~", "j:~"})
                EXPECT_EQ(std::count(log.begin(), log.end(), gone), 1) << what << " " << gone;
            EXPECT_EQ(holderAlive.expired(), c.holderGoes) << what;
            if (!c.holderGoes) {
                EXPECT_EQ(holder.childCount(), 0u) << what;
            }
            EXPECT_EQ(shelf.childCount(), 0u) << what;
            // The root began with two children, holder and shelf; only the cases that destroy the
            // holder leave one.
            EXPECT_EQ(s.root.childCount(), c.holderGoes ? 1u : 2u) << what;
            EXPECT_EQ(refusals.Take().size(), c.refused ? 1u : 0u) << what;
        }
    }
}

TEST(BehaviourHooks, HooksThatUndoTheirOwnChangeAreRefusedRatherThanRecursing) {
    // a's OnEnable undoes what started it and its OnDisable undoes that again: showing, enabling
    // or moving under a shown parent. The undo of the undo is refused, once, and a ends told
    // the state it is left in. (The depth guard only stops a recursing engine.)
    struct Case {
        const char* name;
        // start makes a run, onEnable takes that back and onDisable tries to bring it about again.
        // Each case does this by one road: the object's flag, the behaviour's flag or the parent.
        std::function<void(Hooks&a, SceneObject&shelf, SceneObject&root)> start, onEnable, onDisable;
    };
    const std::vector<Case> cases{
        {"shown", [](Hooks& a, SceneObject&, SceneObject&) { a.gameObject()->SetActive(true); },
         [](Hooks& a, SceneObject&, SceneObject&) { a.gameObject()->SetActive(false); },
         [](Hooks& a, SceneObject&, SceneObject&) { a.gameObject()->SetActive(true); }},
        {"enabled", [](Hooks& a, SceneObject&, SceneObject&) { a.enabled = true; },
         [](Hooks& a, SceneObject&, SceneObject&) { a.enabled = false; },
         [](Hooks& a, SceneObject&, SceneObject&) { a.enabled = true; }},
        {"moved", [](Hooks& a, SceneObject&, SceneObject& root) { a.gameObject()->SetParent(root, false); },
         [](Hooks& a, SceneObject& shelf, SceneObject&) { a.gameObject()->SetParent(shelf, false); },
         [](Hooks& a, SceneObject&, SceneObject& root) { a.gameObject()->SetParent(root, false); }},
    };
    for (const Case& c : cases) {
        HookScene s;
        Refusals refusals;
        const std::string name = c.name;
        SceneObject& shelf = s.Child(s.root, "shelf");
        shelf.SetActive(false);
        // The "moved" case begins under the hidden shelf, so that start can bring the item out to
        // the shown root. The other two begin under the root and are stopped by a flag instead.
        SceneObject& item = s.Child(name == "moved" ? shelf : s.root, "item");
        Hooks& a = s.Add(item, "a");
        if (name == "shown") item.SetActive(false);
        if (name == "enabled") a.enabled = false;
        // The frame lets the scene take a in while it is stopped. That leaves no line, and start
        // then brings OnEnable directly, without a further pass.
        s.Frame();
        ASSERT_EQ(s.Take(), (std::vector<std::string>{})) << c.name << ": a does not run yet";
        int depth = 0;
        a.act = [&](Hooks& self, const std::string& hook) {
            if (++depth > 50) return;
            if (hook == "OnEnable") c.onEnable(self, shelf, s.root);
            if (hook == "OnDisable") c.onDisable(self, shelf, s.root);
        };
        c.start(a, shelf, s.root);
        // Two calls are expected: start leads to OnEnable, whose undo leads to OnDisable, and the
        // third change is refused before it can set off another hook.
        EXPECT_LE(depth, 3) << c.name;
        EXPECT_EQ(s.Take(), (std::vector<std::string>{"a:OnEnable", "a:OnDisable"})) << c.name;
        // The undo made in OnEnable is what stands, and the hooks must agree with it: one on, one
        // off.
        EXPECT_FALSE(a.enabled && item.activeInHierarchy()) << c.name;
        EXPECT_FALSE(a.HooksSayOn()) << c.name;
        const std::vector<std::string> heard = refusals.Take();
        ASSERT_EQ(heard.size(), 1u) << c.name;
        // The message has to name the object whose change was refused.
        EXPECT_NE(heard[0].find("item"), std::string::npos) << heard[0];
    }
}

}  // namespace
