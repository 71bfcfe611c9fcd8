// The drop show (one phase per frame, frozen by the battle's pause), the custom drop's silence
// and asset name, and the reward rise.
#include <gtest/gtest.h>

#include "../battle/missiles/MissileFixture.h"
#include "game/views/SceneFind.h"
#include "game/views/drops/DropViews.h"

namespace FieldViewsTest {
namespace {

using namespace Views::Drops;
using ::Battle::Vector2;

// Both lookups hand out the same movement data, so a custom drop moves on the same numbers as an
// ordinary one. The two lists record which paths were asked for and which drops were announced, in
// order.
struct RecordingDropServices final : IDropViewServices {
    std::shared_ptr<::Battle::BattleDropMovementConfig> movement = std::make_shared<::Battle::BattleDropMovementConfig>();
    std::vector<std::string> loaded;
    std::vector<GameEnums::BattleDrop> announced;
    std::shared_ptr<const ::Battle::BattleDropMovementConfig> BattleDropEffectSO(BattleContext&) override { return movement; }
    std::shared_ptr<const ::Battle::BattleDropMovementConfig> LoadCustomDropSO(const std::string& path) override {
        loaded.push_back(path);
        return movement;
    }
    void DropItemToChestBox(GameEnums::BattleDrop type) override { announced.push_back(type); }
};

class DropViewsTest : public MissileFixture {
protected:
    // Equal minimum and maximum take the chance out of each draw, leaving only the side of the hop
    // open. The times are multiples of 1/8 s, which a float holds exactly, so a countdown of 0.25
    // ends after two frames and one of 0.375 after three, without rounding.
    DropViewsTest() {
        // Frames of 1/8 s; fixed draws: stay 3 frames, hop 1 unit to the side and 0.2 up.
        services.dt = 0.125f;
        dropServices.movement->DropAppearTime = 0.25f;
        dropServices.movement->DropStayTimeMin = dropServices.movement->DropStayTimeMax = 0.375f;
        dropServices.movement->DropAppearDistXMin = dropServices.movement->DropAppearDistXMax = 1.0f;
        dropServices.movement->DropAppearDistYMin = dropServices.movement->DropAppearDistYMax = 0.2f;
    }

    // Builds the object a drop view works on and returns a reference to the view, which the object
    // owns from AdoptComponent on. The services and the runner are set before that. The warp
    // effect starts inactive, so a test can see it being switched on.
    template <class V>
    V& MakeDropView() {
        auto& root = field.AddChild(std::make_unique<Engine::SceneObject>("drop"));
        root.AddComponent<Views::EntityLinkerComp>();
        root.AddComponent<Views::Components::VisibleComp>();
        root.AddChild(std::make_unique<Engine::SceneObject>("BodyObject"));
        root.AddChild(std::make_unique<Engine::SceneObject>("IdleWarpEffect")).SetActive(false);
        root.AddChild(std::make_unique<Engine::SceneObject>("body")).AddComponent<Views::Field::CurvedProjectileComp>();
        auto made = std::make_unique<V>();
        made->SetServices(&services);
        made->SetDropServices(&dropServices);
        made->SetRunner(&runner);
        V& view = *made;
        root.AdoptComponent(std::move(made));
        return view;
    }

    // The drop lies at (3, 1), the base for the expected positions. The id is fixed at 50, so a
    // test that needs a second drop gives it another id.
    BattleEntity& MakeDrop(float showDelay, GameEnums::BattleDrop type = GameEnums::BattleDrop::DropGold, std::string soPath = {}) {
        auto* e = battle.CreateEntity();
        e->AddId(50);
        e->AddBattleDropItem(type, Vector2{3, 1}, 0.5f, showDelay, std::move(soPath));
        return *e;
    }

    // A frame: the view, then the tweens.
    void Frame(Views::Drops::DropMovementViewBase& view) {
        // In this order a tween started by the view's Update already gets its first step in the
        // same frame.
        view.Update();
        runner.Step(services.dt);
    }

    RecordingDropServices dropServices;
    Engine::TweenRunner runner;
};

// The phases in frames of 0.125 s: one for the show delay, two for the hop, three for the stay,
// three until the announcement. Each check sits on the border between two phases, so a phase that
// runs a frame short or long is noticed.
TEST_F(DropViewsTest, AnOrdinaryDropRunsOnePhasePerFrameAndAnnouncesItself) {
    auto& view = MakeDropView<DropItemView>();
    view.SetEntity(MakeDrop(0.125f));
    EXPECT_FALSE(view.IsShown());
    Frame(view);  // show delay ends: shown, nothing else this frame
    EXPECT_TRUE(view.IsShown());
    EXPECT_FLOAT_EQ(view.appearDelay(), 0.25f);
    Frame(view);
    Frame(view);  // hop over
    // The side is drawn freely, so the test asks the view which one it took: x ends at 2 or 4. The
    // height is 1 plus the hop's 0.2.
    const float side = view.moveLeft() ? -1.0f : 1.0f;
    EXPECT_FLOAT_EQ(view.gameObject()->localPosition().x, 3.0f + side);
    EXPECT_FLOAT_EQ(view.gameObject()->localPosition().y, 1.2f);
    auto* body = Views::FindChildDeep(*view.gameObject(), "BodyObject");
    auto* warp = Views::FindChildDeep(*view.gameObject(), "IdleWarpEffect");
    for (int i = 0; i < 3; ++i) Frame(view);  // the stay
    EXPECT_FALSE(body->activeSelf());
    EXPECT_TRUE(warp->activeSelf());
    EXPECT_TRUE(dropServices.announced.empty());
    Frame(view);
    Frame(view);
    EXPECT_TRUE(dropServices.announced.empty());
    // Two frames cover only 0.25 s of the 0.3 s, so the announcement falls in the third.
    Frame(view);  // the default 0.3 s to the announcement
    EXPECT_EQ(dropServices.announced, (std::vector<GameEnums::BattleDrop>{GameEnums::BattleDrop::DropGold}));
    // The reset has to bring the body back and hide the warp effect, or the next drop bound to
    // this view would start in the look of a finished one.
    view.Reset();
    EXPECT_TRUE(body->activeSelf());
    EXPECT_FALSE(warp->activeSelf());
}

TEST_F(DropViewsTest, PauseFreezesTheCountdownsAndTheGroundTween) {
    auto& view = MakeDropView<DropItemView>();
    view.SetEntity(MakeDrop(0.0f));  // shown in the frame it is bound
    EXPECT_TRUE(view.IsShown());
    Frame(view);
    const auto at = view.gameObject()->localPosition();
    manager.isBtlMgrPaused(true);
    // The manager's flag and the handler call are both given, as on a real pause. The handler gets
    // no entity here, so it must work without one.
    view.OnBtlMgrAnyPaused(nullptr);
    // Five frames are 0.625 s, far more than the 0.25 s hop needs, so a countdown or tween that
    // still ran would have finished.
    for (int i = 0; i < 5; ++i) Frame(view);
    EXPECT_EQ(view.gameObject()->localPosition(), at);
    EXPECT_FLOAT_EQ(view.appearDelay(), 0.125f);
    manager.isBtlMgrPaused(false);
    view.OnBtlMgrAnyUnpaused(nullptr);
    Frame(view);
    // One frame was spent before the pause and 0.125 s remained; one frame after it completes the
    // hop at the full height. The pause neither shortens nor restarts it.
    EXPECT_LE(view.appearDelay(), 0.0f);
    EXPECT_FLOAT_EQ(view.gameObject()->localPosition().y, 1.2f);
    view.Reset();
}

TEST_F(DropViewsTest, ACustomDropIsSilentAndLoadsOnlyAPlainAssetName) {
    auto& view = MakeDropView<DropCustomView>();
    view.SetEntity(MakeDrop(0.0f, GameEnums::BattleDrop::DropCustom, "relic_box"));
    EXPECT_EQ(dropServices.loaded, (std::vector<std::string>{"Battle/Config/DropCustom/relic_box"}));
    // Twenty frames are 2.5 s, while an undelayed ordinary drop needs about 1 s until its
    // announcement, so the silence here is not just a matter of waiting too briefly.
    for (int i = 0; i < 20; ++i) Frame(view);
    EXPECT_TRUE(dropServices.announced.empty());
    EXPECT_TRUE(Views::FindChildDeep(*view.gameObject(), "BodyObject")->activeSelf());
    view.Reset();

    auto* other = battle.CreateEntity();
    other->AddId(51);
    // A name with path parts does not reach the loader, so the count stays at the one load of the
    // first drop.
    other->AddBattleDropItem(GameEnums::BattleDrop::DropCustom, Vector2{}, 0.0f, 0.0f, "../secret");
    view.SetEntity(*other);
    EXPECT_EQ(dropServices.loaded.size(), 1u);  // refused: the default motion
    view.Reset();
}

TEST_F(DropViewsTest, TheRewardRisesSwellsAndGoesAfterItsTotalTime) {
    struct Case {
        float upTime, downTime;
        float scaleAtStart, scaleAfterHalf;
    } cases[] = {{0, 0.5f, 1.5f, 1.0f}, {0, 0, 1.0f, 1.0f}};
    // An up time of 0 skips the growth and starts at the swollen size 1.5, which shrinks to 1
    // within the 0.5 s down time. With both times 0 there is no swelling and the size is 1 from
    // the start.
    for (const Case& c : cases) {
        // The view keeps a pointer to this runner, so the object is destroyed at the end of each
        // round, before the runner goes.
        Engine::TweenRunner unscaled;
        auto& root = field.AddChild(std::make_unique<Engine::SceneObject>("reward"));
        root.AddChild(std::make_unique<Engine::SceneObject>("icon")).AddComponent<Engine::Image>();
        auto& text = root.AddChild(std::make_unique<Engine::SceneObject>("value")).AddComponent<Engine::Text>();
        auto& view = root.AddComponent<RewardEarnView>();
        view.UpScaleTime = c.upTime;
        view.DownScaleTime = c.downTime;
        view.SetRunner(&unscaled);
        // The view counts its own life from this source, 0.5 s per Update, while the tweens move
        // with the runner. The test advances both to 1.5 s: three Updates here, steps of 0.5 and
        // 1.0 there.
        view.SetUnscaledDeltaSource([] { return 0.5f; });
        view.SetText("+120");
        EXPECT_EQ(text.text, "+120");
        view.StartMoving();
        EXPECT_FLOAT_EQ(Views::TransformOf(root).localScale.x, c.scaleAtStart);
        unscaled.Step(0.5f);
        view.Update();
        EXPECT_FLOAT_EQ(Views::TransformOf(root).localScale.x, c.scaleAfterHalf);
        unscaled.Step(1.0f);
        EXPECT_FLOAT_EQ(root.localPosition().y, 1.5f);  // 1 unit/s for 1.5 s
        EXPECT_FLOAT_EQ(text.color.a, 0.0f);
        view.Update();
        view.Update();
        EXPECT_FALSE(root.activeSelf());
        field.DestroyChild(root);
    }
}

}  // namespace
}  // namespace FieldViewsTest
