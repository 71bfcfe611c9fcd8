// The field helpers: depth from height, the sorting orders of a row, the shadow under its box.
#include <gtest/gtest.h>

#include <functional>

#include "game/views/BoundingBoxFollowerComp.h"
#include "game/views/SceneFind.h"
#include "game/views/helpers/FieldHelpers.h"
#include "platform/engine/Renderers.h"
#include "platform/engine/Skeleton.h"

namespace FieldViewsTest {
namespace {

using namespace Views::Helpers;

// Height alone sets the depth: 1.2 * 3 = 3.6 replaces the z of 0, so a unit standing higher lies
// further back. The sorting below turns this round and divides z by 3.
TEST(FieldHelpersTest, DepthIsThreeTimesTheHeight) {
    Engine::SceneObject object("unit");
    object.SetLocalPosition({2, 1.2f, 0});
    object.AddComponent<CopyY2ZPositionComp>().Update();
    EXPECT_FLOAT_EQ(object.localPosition().z, 3.6f);
}

// An order is the kind's slot, 0 to 5, less 6 for each row back. Row 0 takes 0 to 5 and row 1
// takes -6 to -1, so no kind of one row can mix with another row.
TEST(FieldHelpersTest, EachRowOwnsSixOrdersAndRowsFurtherBackDrawBehind) {
    using T = WorldRendererComp::SortType;
    EXPECT_EQ(WorldRendererComp::SortingOrder(T::Skeleton, 0, 0), 0);
    EXPECT_EQ(WorldRendererComp::SortingOrder(T::Other, 0, 0), 5);
    EXPECT_EQ(WorldRendererComp::SortingOrder(T::Skeleton, 1, 0), -6);
    EXPECT_EQ(WorldRendererComp::SortingOrder(T::Other, 1, 0), -1);
    // Additive particles have slot 2, and an adjustment of 1 counts as one more row: 2 - 6 = -4.
    EXPECT_EQ(WorldRendererComp::SortingOrder(T::ParticleAdditive, 0, 1), -4);  // pushed one row back
    EXPECT_EQ(WorldRendererComp::ParticleSortType("ParticleMultiply"), T::ParticleMultiply);
    // A material name that is not one of the particle kinds falls back to Other instead of
    // failing.
    EXPECT_EQ(WorldRendererComp::ParticleSortType("Glow"), T::Other);

    Engine::Scene scene;
    Engine::SceneObject& field = scene.Add(std::make_unique<Engine::SceneObject>("BattleField"));
    auto& object = field.AddChild(std::make_unique<Engine::SceneObject>("fx"));
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.sortingLayerName = WorldRendererComp::kSortingLayer;
    renderer.sharedMaterial = "ParticleAlpha";
    object.SetLocalPosition({0, 1, 3});
    auto& sort = object.AddComponent<WorldRendererComp>();
    // The start value of -1 cannot come from z = 3, so the check below also proves that the row
    // callback was called.
    float askedY = -1;
    sort.SetField("BattleField", [&](float y) {
        askedY = y;
        return 2;
    });
    scene.Update();
    EXPECT_FLOAT_EQ(askedY, 1.0f);  // the row of z / 3
    // Alpha particles have slot 1 and the callback answers row 2, which gives -11.
    EXPECT_EQ(renderer.sortingOrder, 1 - 2 * 6);
    // The layer is looked at on each update, not just at the first one, so a renderer moved to
    // another layer keeps the order it is given there.
    renderer.sortingLayerName = "Default";
    renderer.sortingOrder = 99;
    sort.Update();
    EXPECT_EQ(renderer.sortingOrder, 99);  // off the layer: never re-sorted
}

// The kind a renderer sorts as is chosen once, at its first enable: a sprite renderer as a
// sprite, a particle renderer by its material (pushed a row back by a sorting fudge of 1 or more,
// never while it is off), a skeleton as a skeleton; its order follows from the kind and the row.
TEST(FieldHelpersTest, TheKindOfARendererIsChosenAtItsFirstEnable) {
    using T = WorldRendererComp::SortType;
    // `make` puts the renderers on the object before the sorting component is added, since the
    // kind is read from what is there at the first enable.
    struct Case {
        const char* name;
        std::function<void(Engine::SceneObject&)> make;
        T type;
        std::int32_t slotAdjust;
    };
    const auto particle = [](const char* material, float fudge, bool on) {
        // The inner function copies the material, fudge and flag; they are parameters of the outer
        // call and are gone by the time a case runs it.
        return [=](Engine::SceneObject& o) {
            auto& r = o.AddComponent<Engine::ParticleSystemRenderer>();
            r.sharedMaterial = material;
            r.sortingFudge = fudge;
            r.enabled = on;
        };
    };
    const Case cases[] = {
        {"sprite", [](Engine::SceneObject& o) { o.AddComponent<Engine::SpriteRenderer>(); }, T::Sprite, 0},
        {"plain renderer", [](Engine::SceneObject& o) { o.AddComponent<Engine::Renderer>(); }, T::Other, 0},
        {"additive particles", particle("ParticleAdditive", 0, true), T::ParticleAdditive, 0},
        {"fudged particles", particle("ParticleAlpha", 1, true), T::ParticleAlpha, 1},
        {"barely fudged particles", particle("ParticleAlpha", 0.5f, true), T::ParticleAlpha, 0},
        {"particles off", particle("ParticleAlpha", 2, false), T::Other, 0},
        {"skeleton",
         [](Engine::SceneObject& o) {
             // The plain renderer alone would sort as Other; the skeleton beside it takes
             // precedence.
             o.AddComponent<Engine::Renderer>();
             o.AddComponent<Engine::SkeletonAnimation>();
         },
         T::Skeleton, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject object("r");
        c.make(object);
        auto& sort = object.AddComponent<WorldRendererComp>();
        // No scene drives this object, so the first enable is called by hand.
        sort.OnEnable();
        EXPECT_EQ(sort.sortType(), c.type);
        EXPECT_EQ(sort.slotAdjust(), c.slotAdjust);
    }
}

// Stands in for the unit's box with a different constant for each world position, so a result
// tells which one the shadow read: x = 4 comes from the follower point, 9 would come from the
// centre. `has` can be switched to play a box that turns up late.
struct Box : Engine::ComponentOf<Box>, Views::Battle::IBoundingBoxFollower {
    bool has = true;
    bool HasBox() const override { return has; }
    Engine::Vector3 CenterWorld() const override { return {9, 9, 9}; }  // the shadow never sits here
    Engine::Vector3 FollowerWorld() const override { return {4, 2, 6}; }
    // Extents are half sizes, so this box is 1 wide.
    Engine::Vector3 ExtentsWorld() const override { return {0.5f, 0.3f, 0}; }
    Engine::Vector3 CenterIn(const Engine::SceneObject&) const override { return {}; }
    Engine::Vector3 ExtentsLocal() const override { return {}; }
};

TEST(FieldHelpersTest, TheShadowIsSizedOnceAndSitsAtItsAltitudeOrLowerWithANegativeYDiff) {
    Engine::SceneObject unit("unit");
    auto& cont = unit.AddChild(std::make_unique<Engine::SceneObject>(ShadowComp::kContainer));
    // The container starts with a scale of its own, which the sizing multiplies rather than
    // replaces: 2 * 1 / 0.5 = 4, from the box's width over the sprite's width.
    Views::TransformOf(cont).localScale = {2, 1, 1};
    cont.AddChild(std::make_unique<Engine::SceneObject>("sprite")).AddComponent<ShadowBox>().width = 0.5f;
    auto& box = unit.AddComponent<Box>();
    box.has = false;
    auto& shadow = unit.AddComponent<ShadowComp>();
    shadow.Initialize(&box, 0.25f);
    shadow.Update();
    EXPECT_FALSE(shadow.sizeSet());  // waits for the box
    box.has = true;
    shadow.Update();
    EXPECT_TRUE(shadow.sizeSet());
    EXPECT_FLOAT_EQ(Views::TransformOf(cont).localScale.x, 2 * 1.0f / 0.5f);
    // A value the sizing would not produce: if the second update sized again, the 7 would be gone.
    Views::TransformOf(cont).localScale = {7, 7, 7};
    shadow.Update();  // once per set-up
    EXPECT_FLOAT_EQ(Views::TransformOf(cont).localScale.x, 7.0f);

    shadow.SetYDiff(0.5f);
    shadow.LateUpdate();
    // The follower's height of 2 less the altitude of 0.25 is 1.75. A positive difference does not
    // lift the shadow, and its depth is 0.
    EXPECT_EQ(cont.position(), (Engine::Vector3{4, 1.75f, 0}));
    shadow.SetYDiff(-0.5f);
    shadow.LateUpdate();
    // A negative difference lowers it further, 1.75 - 0.5 = 1.25, and here the depth is the
    // follower's own 6.
    EXPECT_EQ(cont.position(), (Engine::Vector3{4, 1.25f, 6}));
    // Hiding acts at once on the container, with no update in between.
    shadow.SetHidden(true);
    EXPECT_FALSE(cont.activeSelf());
}

// The shadow stands under the body's ground point, not under its box's centre: the skeleton's
// bone "box" when it has one (mirrored with the body), the skeleton's own place otherwise.
TEST(FieldHelpersTest, TheShadowSitsUnderTheBoxBoneOrTheSkeletonNotTheBoxCentre) {
    struct Case {
        const char* name;
        bool bone;
        float scaleX;
        Engine::Vector3 expected;
    };
    // The body stands at (3, 1) and the altitude is 0.25. Without the bone y is 0.75; the bone at
    // (0.5, 0.2) moves the shadow to (3.5, 0.95), and mirroring turns the 0.5 to the other side,
    // giving 2.5, but leaves the height alone.
    for (const Case& c :
         {Case{"no box bone", false, 1, {3, 1 - 0.25f, 0}}, Case{"box bone", true, 1, {3.5f, 1.2f - 0.25f, 0}},
          Case{"box bone, mirrored", true, -1, {2.5f, 1.2f - 0.25f, 0}}}) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject unit("unit");
        unit.SetPosition({3, 1, 0});
        auto& cont = unit.AddChild(std::make_unique<Engine::SceneObject>(ShadowComp::kContainer));
        cont.AddChild(std::make_unique<Engine::SceneObject>("sprite")).AddComponent<ShadowBox>().width = 0.5f;
        auto& body = unit.AddChild(std::make_unique<Engine::SceneObject>("body"));
        auto& skeleton =
            body.AddChild(std::make_unique<Engine::SceneObject>("skeleton")).AddComponent<Engine::SkeletonAnimation>();
        auto data = std::make_shared<Engine::SkeletonData>();
        // The box is there in each case, so HasBox holds throughout and the bone is the one thing
        // that varies.
        data->boxes.push_back({"box", 0.1f, 0.6f, 0.3f, 0.6f});
        if (c.bone) data->bones.push_back({"box", 0.5f, 0.2f});
        skeleton.skeletonData = data;
        skeleton.scaleX = c.scaleX;
        auto& follower = unit.AddComponent<Views::BoundingBoxFollowerComp>();
        follower.Initialize("body");
        ASSERT_TRUE(follower.HasBox());
        auto& shadow = unit.AddComponent<ShadowComp>();
        shadow.Initialize(&follower, 0.25f);
        // Placing the shadow does not depend on an earlier Update.
        shadow.LateUpdate();
        // The expected places are sums of floats, so they are compared with a small tolerance.
        EXPECT_NEAR(cont.position().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(cont.position().y, c.expected.y, 1e-5f);
    }
}

}  // namespace
}  // namespace FieldViewsTest
