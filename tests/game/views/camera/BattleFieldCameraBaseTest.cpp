#include "game/views/camera/BattleFieldCameraBase.h"

#include <gtest/gtest.h>

#include "game/views/camera/CameraRig.h"

namespace ViewsTest::Camera {
namespace {

using GameEnums::TeamType;
using FollowMode = BattleFieldCameraFollow::Mode;

class FollowCamera : public CameraRig<BattleFieldCameraFollow> {};

TEST_F(FollowCamera, SetUpAtTheFixedSizeInTheEntryScreenSpace) {
    BindCamera();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4.15f);
    EXPECT_EQ(camera->screenSpace(), &screenSpace);
    EXPECT_EQ(camera->GetCameraSizeRate(), 0.0f);
    // The viewport spans the full width and the screen space's band.
    EXPECT_EQ(cam->rect, (Engine::ViewportRect{0, 28.0f / 1080.0f, 1, 1024.0f / 1080.0f}));
    // A change of the screen space's rectangle updates it while the camera is active.
    screenSpace.SetRect(0, 100, 1920, 500);
    EXPECT_FLOAT_EQ(cam->rect.y, 100.0f / 1080.0f);
    cam->enabled = false;
    screenSpace.SetRect(0, 0, 1920, 1080);
    EXPECT_FLOAT_EQ(cam->rect.y, 100.0f / 1080.0f);
    // The idle battle's name picks the idle screen space.
    manager.ReplaceBattleName("IdleBattle");
    camera->SetupBattle("IdleBattle");
    EXPECT_EQ(camera->screenSpace(), &idleScreenSpace);
    EXPECT_EQ(screenSpace.ListenerCount(), 0u);
}

TEST_F(FollowCamera, SpearheadIsFoundByPositionAndAimedAtByCameraPosition) {
    BindCamera();
    // B stands ahead of A by position although A's camera position is further right.
    Unit(TeamType::User, 5.0f, 5.6f);
    Unit(TeamType::User, 5.5f, 5.3f);
    Unit(TeamType::User, 9.0f, 9.0f, false);  // not in combat
    EXPECT_FLOAT_EQ(camera->GetSpearheadPositionX(TeamType::User), 5.3f);
    Unit(TeamType::Enemy, 12.0f, 12.5f);
    Unit(TeamType::Enemy, 11.0f, 11.4f);
    EXPECT_FLOAT_EQ(camera->GetSpearheadPositionX(TeamType::Enemy), 11.4f);
    EXPECT_TRUE(camera->IsUnitExist(TeamType::User));
}

TEST_F(FollowCamera, FollowsTheUserFrontThenTheEnemyFrontThenTheFieldEnd) {
    // A square band: at size 4.15 the camera moves between x 4.15 and 11.85.
    cam->screenWidth = 1080;
    screenSpace.SetRect(0, 0, 1080, 1080);
    BindCamera();
    auto& user = Unit(TeamType::User, 9.0f);
    auto& enemy = Unit(TeamType::Enemy, 11.0f);
    Frame();
    EXPECT_FLOAT_EQ(camera->targetPos().x, 9.0f);
    Run(1.1f);
    EXPECT_NEAR(camera->Position().x, 9.0f, 1e-4f);
    // No user unit in combat: the enemy's front.
    user.isBattleUnitStateCombat(false);
    Frame();
    EXPECT_FLOAT_EQ(camera->targetPos().x, 11.0f);
    // Nobody in combat: x 16, revised.
    enemy.isBattleUnitStateCombat(false);
    enemy.ReplacePosition({3, 1});
    camera->SetLocalPosition({5, 0, -10});
    Frame();
    EXPECT_FLOAT_EQ(camera->targetPos().x, camera->maxX());
}

TEST_F(FollowCamera, APressStartsDragAndFollowingResumesOnlyAfterTheCountdown) {
    BindCamera();
    Unit(TeamType::User, 9.0f);
    camera->SetLocalPosition({8, 4.15f, -10});
    Press(960, 540);
    Frame();
    EXPECT_EQ(camera->mode(), FollowMode::Drag);
    EXPECT_FALSE(camera->followTweener()->IsPlaying());
    // A tap without movement leaves the camera where it is.
    Release();
    Frame();
    Run(1.3f);
    EXPECT_EQ(camera->mode(), FollowMode::Drag);
    EXPECT_EQ(camera->Position().x, 8.0f);
    Run(0.3f);
    EXPECT_EQ(camera->mode(), FollowMode::Follow);
    // Combat start puts the camera at the left bound.
    DeliverCombat();
    EXPECT_FLOAT_EQ(camera->Position().x, camera->minX());
}

TEST_F(FollowCamera, DisableDropsListenersTweenAndScreenSpace) {
    BindCamera();
    auto* ui = manager.btlMgrListenerUIEntity();
    EXPECT_TRUE(ui->hasBtlMgrAnyStateCombatListener());
    const auto tween = camera->followTweener();
    camera->SetCameraActive(false);
    EXPECT_FALSE(ui->hasBtlMgrAnyStateCombatListener());
    EXPECT_TRUE(tween->IsKilled());
    EXPECT_EQ(screenSpace.ListenerCount(), 0u);
    // Enabling again re-initialises: a fresh paused follow move, screen space back.
    camera->SetCameraActive(true);
    ASSERT_NE(camera->followTweener(), nullptr);
    EXPECT_FALSE(camera->followTweener()->IsPlaying());
    EXPECT_EQ(screenSpace.ListenerCount(), 1u);
}

class StoryCamera : public CameraRig<BattleFieldCameraStory> {};

TEST_F(StoryCamera, SizeRateIsZeroInTheMiddleAndUnclamped) {
    for (const auto& [size, rate] : {std::pair{3.45f, 0.0f}, {3.2f, -1.0f}, {3.7f, 1.0f}, {4.2f, 3.0f}, {2.7f, -3.0f}}) {
        cam->orthographicSize = size;
        EXPECT_NEAR(camera->GetCameraSizeRate(), rate, 1e-4f) << size;
    }
}

// A story's camera and its screen space go with their story in either order: a camera whose screen
// space's object went first leaves it alone when it goes (it would unsubscribe from freed memory).
TEST(StoryCameraLifetime, ACameraOutlivingItsScreenSpaceLeavesItAlone) {
    auto story = std::make_unique<Engine::SceneObject>("Story");
    auto& space = story->AddChild(std::make_unique<Engine::SceneObject>("ScreenSpace")).AddComponent<UIScreenSpace>();
    auto camera = std::make_unique<Engine::SceneObject>("FieldCamera");
    auto& storyCamera = camera->AddComponent<BattleFieldCameraStory>();
    storyCamera.SetScreenSpace(&space);
    EXPECT_EQ(space.ListenerCount(), 1u);
    story.reset();
    camera.reset();  // ASan: no read of the gone screen space
    // A screen space that lives on keeps its listeners right.
    Engine::SceneObject holder("ScreenSpace");
    auto& kept = holder.AddComponent<UIScreenSpace>();
    {
        Engine::SceneObject other("FieldCamera");
        other.AddComponent<BattleFieldCameraStory>().SetScreenSpace(&kept);
        EXPECT_EQ(kept.ListenerCount(), 1u);
    }
    EXPECT_EQ(kept.ListenerCount(), 0u);
}

}  // namespace
}  // namespace ViewsTest::Camera
