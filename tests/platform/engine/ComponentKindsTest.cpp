// Components found by kind through the per-type table: the same components, in the same order,
// as the casting walks find them, subclasses included and inactive branches left out.
#include "platform/engine/ComponentKinds.h"

#include <gtest/gtest.h>

#include <memory>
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

}  // namespace
