// Components found by kind through the per-type table: the same components, in the same order,
// as the casting walks find them, subclasses included and inactive branches left out.
#include "platform/engine/ComponentKinds.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Effects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using namespace Engine;

struct Ticker : Behaviour {
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Ticker>(*this); }
};

template <class T>
std::vector<T*> ByKind(const SceneObject& root, bool includeInactive) {
    std::vector<T*> out;
    AppendComponentsInChildren(root, includeInactive, out);
    return out;
}

TEST(ComponentKinds, FindsWhatTheCastingWalksFind) {
    SceneObject root("root");
    root.AddComponent<MeshRenderer>();
    root.AddComponent<Ticker>();
    SceneObject& a = root.AddChild(std::make_unique<SceneObject>("a"));
    a.AddComponent<Renderer>();
    a.AddComponent<Animator>();
    SceneObject& hidden = root.AddChild(std::make_unique<SceneObject>("hidden"));
    hidden.AddComponent<Ticker>();
    hidden.AddComponent<MeshRenderer>();
    hidden.AddChild(std::make_unique<SceneObject>("below")).AddComponent<Renderer>();
    hidden.SetActive(false);
    SceneObject& b = a.AddChild(std::make_unique<SceneObject>("b"));
    b.AddComponent<Ticker>();
    b.AddComponent<MeshRenderer>();

    for (bool includeInactive : {false, true}) {
        EXPECT_EQ(ByKind<Renderer>(root, includeInactive), root.GetComponentsInChildren<Renderer>(includeInactive));
        EXPECT_EQ(ByKind<MeshRenderer>(root, includeInactive), root.GetComponentsInChildren<MeshRenderer>(includeInactive));
        EXPECT_EQ(ByKind<Behaviour>(root, includeInactive), root.GetComponentsInChildren<Behaviour>(includeInactive));
        EXPECT_EQ(ByKind<Ticker>(root, includeInactive), root.GetComponentsInChildren<Ticker>(includeInactive));
    }
    EXPECT_EQ(ByKind<Renderer>(root, false).size(), 3u);  // the mesh renderers count as renderers
    EXPECT_EQ(ByKind<Renderer>(root, true).size(), 5u);
    // Below an inactive object nothing is found unless asked.
    EXPECT_TRUE(ByKind<Renderer>(*hidden.child(0), false).empty());
    EXPECT_EQ(ByKind<Renderer>(*hidden.child(0), true).size(), 1u);

    EXPECT_EQ(FindComponent<Renderer>(a), a.GetComponent<Renderer>());
    EXPECT_EQ(FindComponent<Renderer>(b), b.GetComponent<Renderer>());  // the mesh renderer
    EXPECT_EQ(FindComponent<Animator>(b), nullptr);
    EXPECT_EQ(ComponentAs<Behaviour>(nullptr), nullptr);
}

// Many types, half of them behaviours and half renderers: more than the table in front of the
// full one has slots, so types share slots and the answers must still be each type's own.
template <int N>
struct Many : std::conditional_t<N % 2 == 0, Behaviour, Renderer> {
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Many>(*this); }
};

TEST(ComponentKinds, AnswersHoldWhenTypesShareASlot) {
    SceneObject o("o");
    [&]<int... N>(std::integer_sequence<int, N...>) {
        (o.AddComponent<Many<N>>(), ...);
    }(std::make_integer_sequence<int, 150>{});
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : o.components()) {
            EXPECT_EQ(ComponentAs<Behaviour>(c.get()), dynamic_cast<Behaviour*>(c.get()));
            EXPECT_EQ(ComponentAs<Renderer>(c.get()), dynamic_cast<Renderer*>(c.get()));
        }
    EXPECT_EQ(ByKind<Behaviour>(o, false).size(), 75u);
}

// Interfaces a component implements beside Component: the part of the interface lies past the
// component's own (a second or third base), so the answer must be that part, as the cast gives.
struct IHits {
    virtual ~IHits() = default;
    virtual int Hits() const = 0;
};
struct IHeals {
    virtual ~IHeals() = default;
    virtual int Heals() const = 0;
};
struct Striker : Behaviour, IHits {
    int Hits() const override { return 3; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Striker>(*this); }
};
struct Medic : Renderer, IHeals, IHits {
    int Hits() const override { return 1; }
    int Heals() const override { return 7; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Medic>(*this); }
};

TEST(ComponentKinds, InterfacesAreTheCastsOwnParts) {
    SceneObject o("o");
    o.AddComponent<Renderer>();
    o.AddComponent<Striker>();
    o.AddComponent<Medic>();
    for (int pass = 0; pass < 2; ++pass)  // worked out, then read from the table
        for (const auto& c : o.components()) {
            EXPECT_EQ(ComponentAs<IHits>(c.get()), dynamic_cast<IHits*>(c.get()));
            EXPECT_EQ(ComponentAs<IHeals>(c.get()), dynamic_cast<IHeals*>(c.get()));
            EXPECT_EQ(ComponentAs<const IHeals>(c.get()), dynamic_cast<const IHeals*>(c.get()));
        }
    ASSERT_NE(o.GetComponent<IHeals>(), nullptr);
    EXPECT_EQ(o.GetComponent<IHeals>()->Heals(), 7);
    EXPECT_EQ(o.GetComponent<IHits>()->Hits(), 3);  // the first in component order
    EXPECT_EQ(ComponentAs<IHits>(o.components()[2].get())->Hits(), 1);
    EXPECT_EQ(ComponentAs<IHits>(o.components()[0].get()), nullptr);
}

// While a component is taken down, each destructor sees the part of the component still
// standing: the answers are the cast's for that part, and the whole component's answers before
// and after are untouched by them.
struct Healer : Behaviour, IHits {
    static inline std::vector<bool> seen;  // per destructor: the interfaces matched the casts
    int Hits() const override { return 2; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Healer>(*this); }
    ~Healer() override { Look(this); }
    static void Look(Component* self) {
        seen.push_back(ComponentAs<IHits>(self) == dynamic_cast<IHits*>(self) &&
                       ComponentAs<IHeals>(self) == dynamic_cast<IHeals*>(self));
    }
};
struct FieldHealer : Healer, IHeals {
    int Heals() const override { return 5; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<FieldHealer>(*this); }
    ~FieldHealer() override { Look(this); }
};

TEST(ComponentKinds, InterfacesAskedWhileAComponentIsTakenDownAreTheCastsOwn) {
    Healer::seen.clear();
    for (int round = 0; round < 2; ++round) {  // the second round reads what the first worked out
        auto o = std::make_unique<SceneObject>("o");
        Component& full = o->AddComponent<FieldHealer>();
        Component& plain = o->AddComponent<Healer>();
        EXPECT_EQ(ComponentAs<IHeals>(&full), dynamic_cast<IHeals*>(&full));
        EXPECT_EQ(ComponentAs<IHeals>(&plain), nullptr);
        EXPECT_EQ(ComponentAs<IHits>(&plain)->Hits(), 2);
        o.reset();
    }
    EXPECT_EQ(Healer::seen, std::vector<bool>(6, true));
}

}  // namespace

// The kinds of work a scene keeps lists of: each list holds what a walk over the scene's roots
// finds (live objects only, in scene order), through every change a frame may make.
struct Ticker2 : Behaviour {
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Ticker2>(*this); }
};

std::vector<Component*> Walked(const Scene& scene, ComponentKind kind) {
    std::vector<Component*> out;
    for (const auto& root : scene.roots())
        for (Component* c : root->GetComponentsInChildren<Component>(false))
            if (c->Is(kind)) out.push_back(c);
    return out;
}

TEST(ComponentKinds, AScenesLiveListsFollowEveryChangeInSceneOrder) {
    Scene scene;
    SceneObject& world = scene.Add(std::make_unique<SceneObject>("world"));
    SceneObject& pool = world.AddChild(std::make_unique<SceneObject>("pool"));
    std::vector<SceneObject*> items;
    for (int i = 0; i < 6; ++i) {
        SceneObject& item = pool.AddChild(std::make_unique<SceneObject>("item" + std::to_string(i)));
        item.AddComponent<Ticker>();
        item.AddComponent<ParticleEffect>();
        item.AddChild(std::make_unique<SceneObject>("part")).AddComponent<Ticker2>();
        if (i % 2 == 1) item.SetActive(false);
        items.push_back(&item);
    }
    SceneObject& shelf = world.AddChild(std::make_unique<SceneObject>("shelf"));
    shelf.SetActive(false);
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"show", [&] { items[1]->SetActive(true); }},
        {"hide", [&] { items[2]->SetActive(false); }},
        {"hide the pool", [&] { pool.SetActive(false); }},
        {"show the pool", [&] { pool.SetActive(true); }},
        {"to the front", [&] { items[4]->SetAsFirstSibling(); }},
        {"to the back", [&] { items[0]->SetAsLastSibling(); }},
        {"to the middle", [&] { items[5]->SetSiblingIndex(2); }},
        {"under a hidden shelf", [&] { items[3]->SetParent(shelf, false); }},
        {"the shelf shown", [&] { shelf.SetActive(true); }},
        {"back under the pool", [&] { items[3]->SetParent(pool, false); }},
        {"a component added", [&] { items[4]->AddComponent<Ticker2>(); }},
        {"a component added below", [&] { items[0]->child(0)->AddComponent<Camera>(); }},
        {"taken out", [&] { scene.Add(items[1]->DetachFromParent()); }},
        {"a copy", [&] { Instantiate(*items[0], pool, false).SetSiblingIndex(1); }},
        {"a root copy", [&] { scene.Instantiate(pool); }},
        {"destroyed", [&] { scene.Destroy(*items[4]); }},
        {"a root destroyed", [&] { scene.Destroy(*scene.roots().back()); }},
        {"a root hidden", [&] { scene.roots().back()->SetActive(false); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        for (std::size_t k = 0; k < kComponentKindCount; ++k) {
            const auto kind = static_cast<ComponentKind>(k);
            EXPECT_EQ(scene.Live(kind), Walked(scene, kind)) << name << ", kind " << k;
        }
    }
    EXPECT_FALSE(scene.Live(ComponentKind::Behaviour).empty());
    EXPECT_FALSE(scene.Live(ComponentKind::WorldDrawn).empty());
    EXPECT_FALSE(scene.Live(ComponentKind::Camera).empty());
}
