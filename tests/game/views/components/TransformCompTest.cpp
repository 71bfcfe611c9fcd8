// Facing, visibility, the body's creation, bone queries and the handlers that follow an
// entity's position, facing and visibility through the battle's event systems.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEventSystems.h"
#include "game/base/ZRException.h"
#include "game/meta/AssetService.h"
#include "game/views/BoundingBoxFollowerComp.h"
#include "game/views/ViewEventHandlers.h"
#include "game/views/components/BodyFixture.h"
#include "game/views/components/FaceDirComp.h"
#include "game/views/components/UnitAppearenceComp.h"
#include "game/views/components/VisibleComp.h"
#include "game/views/components/UnitViewEventHandlers.h"
#include "platform/engine/UIControls.h"

namespace {

using Views::Components::FaceDirComp;
using Views::Components::kDirLeft;
using Views::Components::kDirRight;

TEST(FaceDirCompTest, TransformModeMirrorsXAndFlipsZEachTimeRightIsApplied) {
    Engine::SceneObject go{"missile"};
    auto& face = go.AddComponent<FaceDirComp>();
    // Left is the default facing, which is why the opposite is right before anything has been set.
    EXPECT_TRUE(face.IsDefaultDir());
    EXPECT_EQ(face.OppFaceDir(), kDirRight);
    const auto scale = [&] { return go.GetComponent<Engine::LocalTransform>()->localScale; };
    face.SetFaceDir(kDirRight);
    EXPECT_EQ(scale(), (Engine::Vector3{-1, 1, -1}));
    EXPECT_FALSE(face.IsDefaultDir());
    EXPECT_EQ(face.OppFaceDir(), kDirLeft);
    // Applying right again is not a no-op: x stays at -1, but z changes sign once more, from -1
    // back to 1. Code that repeats the call therefore alters the depth scale.
    face.SetFaceDir(kDirRight);
    EXPECT_EQ(scale(), (Engine::Vector3{-1, 1, 1}));
    face.SetFaceDir(kDirLeft);
    EXPECT_EQ(scale(), (Engine::Vector3{1, 1, 1}));
    EXPECT_EQ(face.FaceDir(), kDirLeft);
}

TEST(FaceDirCompTest, SkeletonModeMirrorsTheSkeletonOnlyAndWithoutOneStoresTheFacing) {
    ViewsTest::Components::UnitBody u;
    auto& face = u.view->AddComponent<FaceDirComp>();
    face.Initialize(u.bodyCont, true);
    // Set after Initialize, so the size in use is the one at the time of the call. Only the sign
    // follows the facing: right twice stays at -0.8, unlike the toggling z of transform mode.
    u.skeleton->scaleX = 0.8f;
    face.SetFaceDir(kDirRight);
    EXPECT_EQ(u.skeleton->scaleX, -0.8f);
    face.SetFaceDir(kDirRight);
    EXPECT_EQ(u.skeleton->scaleX, -0.8f);
    face.SetFaceDir(kDirLeft);
    EXPECT_EQ(u.skeleton->scaleX, 0.8f);
    EXPECT_EQ(u.bodyCont->GetComponent<Engine::LocalTransform>(), nullptr) << "the transform is not touched";

    Engine::SceneObject empty{"view"};
    auto& bare = empty.AddComponent<FaceDirComp>();
    // Skeleton mode on an object with no skeleton must not fall back to the transform; the facing
    // is stored and nothing is mirrored.
    bare.Initialize(&empty, true);
    bare.SetFaceDir(kDirRight);
    EXPECT_EQ(bare.FaceDir(), kDirRight);
    EXPECT_EQ(empty.GetComponent<Engine::LocalTransform>(), nullptr);
}

TEST(VisibleCompTest, HidingReachesActiveChildrenOnlyAndShowsAgain) {
    Engine::SceneObject go{"view"};
    auto& own = go.AddComponent<Engine::Renderer>();
    auto& activeChild = go.AddChild(std::make_unique<Engine::SceneObject>("body")).AddComponent<Engine::MeshRenderer>();
    auto& canvas = go.AddChild(std::make_unique<Engine::SceneObject>("ui")).AddComponent<Engine::Canvas>();
    Engine::SceneObject& hidden = go.AddChild(std::make_unique<Engine::SceneObject>("mark"));
    auto& inactive = hidden.AddComponent<Engine::Renderer>();
    // Deactivated before the hide, because the hide passes over inactive children. Its renderer
    // keeps its enabled flag and needs no matching show.
    hidden.SetActive(false);
    auto& visible = go.AddComponent<Views::Components::VisibleComp>();
    visible.SetVisible(false);
    EXPECT_FALSE(visible.Visible());
    EXPECT_FALSE(own.enabled);
    EXPECT_FALSE(activeChild.enabled);
    EXPECT_FALSE(canvas.enabled);
    EXPECT_TRUE(inactive.enabled) << "shows when it is activated";
    // Applies the state to the renderers without recording it, so the stored value still says
    // hidden while they are on.
    visible.ChangeVisible(true);
    EXPECT_TRUE(own.enabled);
    EXPECT_FALSE(visible.Visible()) << "ChangeVisible stores nothing";
}

TEST(BoneFollowerCompTest, QueriesFindAdoptOrMakeFollowersAndFallBackWithoutTheBone) {
    ViewsTest::Components::UnitBody u;  // view at (2, 1, 3) in the field; bodyCont 0.25 up
    auto& bones = *u.bones;
    // A bone the skeleton lacks neither fails nor leaves an entry in the cache.
    EXPECT_EQ(bones.GetBonePositionInField("tail"), (Views::Vector2{0, 0})) << "the field's own local position";
    EXPECT_EQ(bones.CachedFollowerCount(), 0u);

    // The field position adds view, bodyCont and bone: 2 + 0.1 = 2.1 and 1 + 0.25 + 0.9 = 2.15. It
    // is right at once, before any late update has run.
    const Views::Vector2 head = bones.GetBonePositionInField("head");
    EXPECT_NEAR(head.x, 2.1f, 1e-6f);
    EXPECT_NEAR(head.y, 2.15f, 1e-6f);
    EXPECT_EQ(bones.CachedFollowerCount(), 1u);
    EXPECT_EQ(bones.GetBoneRotation("head"), 30.0f);
    EXPECT_EQ(bones.GetBoneScale("head"), (Engine::Vector3{1.5f, 0.5f, 1}));
    // Position, rotation and scale were all asked of "head", and the three queries share one
    // follower.
    EXPECT_EQ(u.skeleton->gameObject()->childCount(), 1u) << "the follower was made once, on the skeleton's object";
    // The interface takes the bone first and the object second, the reverse of the component's own
    // form used below. Measured from the view, y is 0.25 + 0.9 = 1.15.
    const Engine::Vector3 inView = static_cast<const Views::Battle::IBoneFollower&>(bones).GetBonePositionIn("head", *u.view);
    EXPECT_NEAR(inView.y, 1.15f, 1e-6f);

    // Two followers of the same bone on the view: neither is taken, a third is made.
    for (int i = 0; i < 2; ++i) {
        auto& f = u.view->AddChild(std::make_unique<Engine::SceneObject>("shot")).AddComponent<Engine::BoneFollower>();
        f.boneName = "shot_eff";
    }
    EXPECT_NEAR(bones.GetBonePositionIn(*u.view, "shot_eff").x, 0.4f, 1e-6f);
    // The two children are the follower for "head" and the new one for "shot_eff"; those on the
    // view were left alone.
    EXPECT_EQ(u.skeleton->gameObject()->childCount(), 2u);
    // Exactly one follower of a bone on the view is adopted as it is.
    ViewsTest::Components::UnitBody other;
    Engine::SceneObject& only = other.view->AddChild(std::make_unique<Engine::SceneObject>("shot"));
    only.AddComponent<Engine::BoneFollower>().boneName = "shot_eff";
    // Far from the bone's 0.4 on purpose: reading 5 shows that the adopted object's present place
    // is returned, without moving it to the bone first.
    only.SetLocalPosition({5, 5, 0});
    EXPECT_EQ(other.bones->GetBonePositionIn(*other.view, "shot_eff").x, 5.0f);
    EXPECT_EQ(other.skeleton->gameObject()->childCount(), 0u);
    EXPECT_EQ(other.bones->GetBoneRotation("tail"), 0.0f) << "without a follower: the own object's rotation";

    // A follower destroyed with its object counts as missing: the next query makes a new one.
    u.skeleton->gameObject()->DestroyChild(*u.skeleton->gameObject()->child(0));
    // The destroyed child 0 was the follower for "head", being the first one made. The cache must
    // notice that it is gone instead of reading through a stale pointer.
    EXPECT_NEAR(bones.GetBonePositionInField("head").x, 2.1f, 1e-6f);
}

TEST(BoundingBoxFollowerTest, TheBodyBoxAsTheBodyShowsItElseNoBoxAndTheViewsPlace) {
    ViewsTest::Components::UnitBody u;  // view at (2, 1, 3) in the field; the skeleton 0.25 up
    auto& follower = u.view->AddComponent<Views::BoundingBoxFollowerComp>();
    follower.Initialize("bodyCont");
    // The fixture's skeleton data has no boxes, so the extents are zero and the centre falls back
    // to the view. The FakeBounds on the same view is not consulted.
    EXPECT_FALSE(follower.HasBox());
    EXPECT_EQ(follower.ExtentsLocal(), (Engine::Vector3{}));
    EXPECT_EQ(follower.CenterIn(u.field), (Engine::Vector3{2, 1, 3})) << "the view's own place";

    auto data = std::make_shared<Engine::SkeletonData>(*u.skeleton->skeletonData);
    data->boxes = {{"box", 0.1f, 0.5f, 0.3f, 0.5f}};
    // Swapped in after Initialize with no second call, so the follower has to look at the
    // skeleton's current data on each query.
    u.skeleton->skeletonData = data;
    // Mirrors and doubles at once. The half width becomes 0.3 × 2 = 0.6 and stays positive, while
    // the centre offset becomes 0.1 × -2 = -0.2, which puts x at 2 - 0.2 = 1.8. Height is
    // untouched: 1 + 0.25 + 0.5 = 1.75.
    u.skeleton->scaleX = -2;
    ASSERT_TRUE(follower.HasBox());
    EXPECT_EQ(follower.ExtentsLocal(), (Engine::Vector3{0.6f, 0.5f, 0}));
    EXPECT_EQ(follower.ExtentsWorld(), (Engine::Vector3{0.6f, 0.5f, 0}));
    const Engine::Vector3 c = follower.CenterIn(u.field);
    EXPECT_NEAR(c.x, 1.8f, 1e-6f) << "mirrored with the body";
    EXPECT_NEAR(c.y, 1.75f, 1e-6f);
    EXPECT_NEAR(follower.CenterIn(*u.view).y, 0.75f, 1e-6f);
}

// An asset service that knows a single prefab path, and only once a test has set the body; the
// other loads come back empty.
struct FakePrefabs : Meta::IEngineAssetService {
    std::shared_ptr<const Meta::SceneObjectAsset> body;
    // Holds a reference to the service that contains it, so the service must not be moved.
    Meta::EngineStaticSOLoader loader{*this};
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string& path) override {
        if (!body || path != "units/wolf") return std::nullopt;
        return Meta::PrefabAsset(body, path);
    }
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<Meta::PrefabAsset> LoadAssetPrefabUI(const std::string&) override { return std::nullopt; }
    std::shared_ptr<Meta::PrefabLoadRequest> LoadAssetPrefabAsync(const std::string&, const std::string&) override { return nullptr; }
    Meta::AssetPtr LoadAssetAny(const std::string&, const std::string&) override { return nullptr; }
    Meta::AssetPtr LoadAssetSOAny(const std::string&) override { return nullptr; }
    // The start calls drop their callbacks without running them, so code that waits for one would
    // never go on.
    void StartDownloadAssetsFromServerMulti(Meta::AssetUpdateMultiDownload, Meta::AssetFinishedMultiDownloadFile,
                                            Meta::AssetFinishedMultiDownload) override {}
    void StartLoadAssetBundles(int32_t, Meta::AssetLoading, Meta::AssetLoaded, bool) override {}
    void StartLoadAssetBundle(const std::string&, Meta::AssetLoaded) override {}
    void UnloadAssetBundleSync(const std::string&, bool) override {}
    void StartLoadAllAssetsInABs(int32_t, Meta::AssetLoading, Meta::AssetLoaded) override {}

protected:
    Meta::EngineStaticSOLoader& StaticSOLoader() override { return loader; }
};

TEST(UnitAppearenceCompTest, BuildsTheSkinnedBodyUnderBodyContOrFailsNamingThePath) {
    FakePrefabs assets;
    ViewsTest::Components::UnitBody u;
    auto& appearance = u.view->AddComponent<Views::Components::UnitAppearenceComp>();
    appearance.assets = &assets;
    try {
        // No body is set yet, so the lookup comes back empty and the exception has to carry the
        // path. FAIL catches a return without a throw.
        appearance.Initialize("units/wolf", "A", "01", {});
        FAIL();
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "prefab for bodyPrefabPath units/wolf is not found");
    }
    // The one child is the fixture's own body: the prefab is checked before anything is added to
    // the tree.
    EXPECT_EQ(u.bodyCont->childCount(), 1u) << "nothing made";

    auto root = std::make_unique<Engine::SceneObject>("wolf");
    // Inactive, off-centre, nearly transparent and in the default skin: each of these must be put
    // right on the built body, so a step left out shows in the checks below.
    root->SetActive(false);
    root->SetLocalPosition({3, 3, 0});
    auto& skel = root->AddComponent<Engine::SkeletonAnimation>();
    auto data = std::make_shared<Engine::SkeletonData>();
    // The body skin's name is put together from the second and third arguments, "A" and "01", as
    // "body:A_01".
    data->skins = {{"default", {"slot"}}, {"body:A_01", {"fur"}}, {"hat", {"hat"}}};
    skel.skeletonData = data;
    skel.alpha = 0.2f;
    skel.skin = data->skins[0];
    assets.body = std::make_shared<Meta::SceneObjectAsset>("wolf", std::move(root));
    appearance.Initialize("units/wolf", "A", "01", {"hat"});
    // Child 0 is still the fixture's body, so the new one is child 1.
    ASSERT_EQ(u.bodyCont->childCount(), 2u);
    Engine::SceneObject* body = u.bodyCont->child(1);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_EQ(body->localPosition(), (Engine::Vector3{0, 0, 0}));
    ASSERT_EQ(appearance.bodySkeletonAnimator(), body->GetComponent<Engine::SkeletonAnimation>());
    EXPECT_EQ(appearance.bodySkeletonAnimator()->alpha, 1.0f);
    EXPECT_EQ(appearance.bodySkeletonAnimator()->skin.name, "UnitSkinGenerated");
    // The generated skin joins the body skin's entries with those of the requested "hat". The
    // default skin's "slot" is not carried over.
    EXPECT_EQ(appearance.bodySkeletonAnimator()->skin.entries, (std::vector<std::string>{"fur", "hat"}));
}

// A unit entity whose view handlers hear it through the battle's event systems.
struct Followed {
    BattleContext battle{"MainBattle"};
    BattleEventSystems events{battle};
    BattleEntity* unit;
    Followed() {
        events.Initialize();
        unit = battle.CreateEntity();
    }
    // Changes to the unit stay unseen by the handlers until this runs.
    void Step() { events.Execute(); }
};

TEST(ViewHandlerTest, PositionsMoveTheViewWithDepthButADeadUnitsViewStays) {
    Followed f;
    Engine::SceneObject plain{"effect"}, unitView{"unit"};
    auto& any = plain.AddComponent<Views::PositionEventHandler>();
    auto& unitOnly = unitView.AddComponent<Views::Refactor::UnitPositionEventHandler>();
    any.SetEntity(*f.unit);
    static_cast<Views::Battle::IUnitPositionEventHandler&>(unitOnly).SetEntity(*f.unit);
    f.unit->AddPosition({1.5f, 2.0f});
    f.Step();
    // Depth follows height as z = 3 × y: 2.0 gives 6.0, and further down 0.5 gives 1.5 and 1.0
    // gives 3.0.
    EXPECT_EQ(plain.localPosition(), (Engine::Vector3{1.5f, 2.0f, 6.0f}));
    EXPECT_EQ(unitView.localPosition(), (Engine::Vector3{1.5f, 2.0f, 6.0f}));
    // Marked dead before the move, so the flag already holds when the position event is delivered.
    // Only the unit's own handler heeds it; the plain one moves on.
    f.unit->isBattleUnitStateDead(true);
    f.unit->ReplacePosition({4.0f, 0.5f});
    f.Step();
    EXPECT_EQ(plain.localPosition(), (Engine::Vector3{4.0f, 0.5f, 1.5f}));
    EXPECT_EQ(unitView.localPosition(), (Engine::Vector3{1.5f, 2.0f, 6.0f}));

    // Unbinding forgets the entity only: its events still arrive until it is gone.
    any.UnsetEntity();
    EXPECT_EQ(any.entity(), nullptr);
    // The handler has no entity by now and the view still moves, so handling the event must not
    // depend on entity().
    f.unit->ReplacePosition({0.0f, 1.0f});
    f.Step();
    EXPECT_EQ(plain.localPosition(), (Engine::Vector3{0.0f, 1.0f, 3.0f}));
}

TEST(ViewHandlerTest, FacingAndVisibilityFollowTheEntityAndABindingTwiceDeliversTwice) {
    Followed f;
    Engine::SceneObject view{"missile"};
    auto& face = view.AddComponent<FaceDirComp>();
    auto& faceHandler = view.AddComponent<Views::FaceDirEventHandler>();
    faceHandler.SetFaceDirComp(&face);
    auto& visible = view.AddComponent<Views::Components::VisibleComp>();
    auto& visibleHandler = view.AddComponent<Views::Refactor::VisibleEventHandler>();
    auto& renderer = view.AddComponent<Engine::Renderer>();
    // The handler finds its component by itself, so VisibleComp has to be on the object before the
    // handler is added. The facing handler is given its component by hand.
    EXPECT_EQ(visibleHandler.visibleComp, &visible) << "found on its object";
    faceHandler.SetEntity(*f.unit);
    // Bound a second time on purpose. One change then calls SetFaceDir twice, and z goes from 1 to
    // -1 and back to 1; a single delivery would leave it at -1.
    faceHandler.SetEntity(*f.unit);
    visibleHandler.SetEntity(*f.unit);
    f.unit->AddBattleFaceDir(kDirRight);
    f.unit->AddVisible(false);
    f.Step();
    EXPECT_EQ(face.FaceDir(), kDirRight);
    EXPECT_EQ(view.GetComponent<Engine::LocalTransform>()->localScale, (Engine::Vector3{-1, 1, 1})) << "z flipped twice";
    EXPECT_FALSE(visible.Visible());
    EXPECT_FALSE(renderer.enabled);
    f.unit->ReplaceVisible(true);
    f.Step();
    EXPECT_TRUE(visible.Visible());
    EXPECT_TRUE(renderer.enabled);
}

}  // namespace
