#include "game/views/camera/BattleFieldCameraIdle.h"

#include <gtest/gtest.h>

#include "game/views/camera/CameraRig.h"
#include "contexts/BattleManagerListeners.h"

namespace ViewsTest::Camera {
namespace {

using GameEnums::TeamType;

class IdleCamera : public CameraRig<BattleFieldCameraIdle> {
protected:
    IdleCamera() : CameraRig("IdleBattle") {}
};

TEST_F(IdleCamera, LargestSizeAndViewportFollowTheScreenSpaceShape) {
    BindCamera();
    struct Case {
        float width, height, maxSize;
    };
    // 1.875 times as wide as high gives 3.7, 0.94 times gives 5.5; no clamp outside. The
    // viewport covers the screen space's own columns (the whole width for a full-width band).
    for (const Case& c : {Case{1920, 1024, 3.7f}, Case{940, 1000, 5.49990f}, Case{1920, 800, 2.68936f}, Case{600, 1000, 6.15441f}}) {
        const float left = (1920 - c.width) / 2;
        idleScreenSpace.SetRect(left, 40, c.width, c.height);
        EXPECT_NEAR(camera->MAX_ORTHOGRAPHIC_SIZE, c.maxSize, 1e-4f) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(cam->rect.y, 40.0f / 1080.0f);
        EXPECT_FLOAT_EQ(cam->rect.height, c.height / 1080.0f);
        EXPECT_FLOAT_EQ(cam->rect.x, left / 1920.0f);
        EXPECT_FLOAT_EQ(cam->rect.width, c.width / 1920.0f);
        // The view's width follows the viewport's own shape.
        EXPECT_NEAR(camera->viewWidth(), 2 * cam->orthographicSize * c.width / c.height, 1e-3f);
    }
    // A screen space with no width yet (not laid out) keeps the whole width.
    idleScreenSpace.SetRect(0, 40, 0, 500);
    EXPECT_EQ(cam->rect.x, 0.0f);
    EXPECT_EQ(cam->rect.width, 1.0f);
    // Only the idle battle's screen space drives this camera.
    EXPECT_EQ(camera->screenSpace(), &idleScreenSpace);
    EXPECT_EQ(screenSpace.ListenerCount(), 0u);
}

TEST_F(IdleCamera, HeightBoundsAndRevisionFollowTheSize) {
    BindCamera();
    // Aspect 1.875: the bottom edge stays on y = 0 up to 3.7, above it the camera rises slower.
    for (const auto& [size, y] : {std::pair{3.0f, 3.0f}, {3.7f, 3.7f}, {5.5f, 4.35f}}) {
        camera->SetZoomSize(size);
        EXPECT_NEAR(camera->Position().y, y, 1e-5f) << size;
        EXPECT_NEAR(camera->viewWidth(), 2 * size * 1.875f, 1e-4f);
    }
    camera->SetZoomSize(3.7f);
    EXPECT_NEAR(camera->minX(), 6.9375f, 1e-4f);
    EXPECT_NEAR(camera->maxX(), 9.0625f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->minY(), 2.22f);
    EXPECT_FLOAT_EQ(camera->maxY(), 7.78f);
    const Engine::Vector3 revised = camera->GetRevisedPosition({1, 20, 5}, true);
    EXPECT_EQ(revised.x, camera->minX());
    EXPECT_EQ(revised.y, camera->maxY());
    EXPECT_EQ(revised.z, -10.0f);
    // Without reviseY the camera's own y stays, whatever was asked.
    EXPECT_EQ(camera->GetRevisedPosition({8, 20, 5}, false).y, camera->Position().y);

    // A view wider than the field: the maximum for any x above it, the minimum for every other.
    camera->SetZoomSize(5.0f);
    ASSERT_GT(camera->minX(), camera->maxX());
    EXPECT_EQ(camera->GetRevisedPosition({7, 0, 0}, false).x, camera->maxX());
    EXPECT_EQ(camera->GetRevisedPosition({5, 0, 0}, false).x, camera->minX());
}

TEST_F(IdleCamera, ZoomRefreshFitsTheSpreadOfTheLivingUnits) {
    BindCamera();
    camera->SetZoomSize(3.0f);
    struct Case {
        float left, right, size;
    };
    // M = 3.7, m = 2.22: m at spread 0, M at spread 8 and beyond.
    // The last case makes the leftmost unit the later one.
    for (const Case& c : {Case{4, 4, 2.22f}, Case{2, 6, 2.96f}, Case{1, 9, 3.7f}, Case{0, 14, 3.7f}, Case{6, 2, 2.96f}}) {
        for (auto* e : battle.GetEntities()) e->Destroy();
        Unit(TeamType::User, c.left);
        Unit(TeamType::Enemy, c.right);
        Kill(Unit(TeamType::Enemy, 15.5f), 1);  // the dead do not count
        camera->UpdateOrhtohgraphicSizeByUnits();
        Run(1.6f);
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-5f) << c.left << ".." << c.right;
        // Every step of the tween re-fits the height.
        EXPECT_NEAR(camera->Position().y, SpreadZoomCamera::HeightForSize(c.size), 1e-5f);
    }
    // One living unit: no refresh.
    for (auto* e : battle.GetEntities()) e->Destroy();
    Unit(TeamType::User, 3);
    const auto before = camera->zoomRefreshTween();
    camera->UpdateOrhtohgraphicSizeByUnits();
    EXPECT_EQ(camera->zoomRefreshTween(), before);
    // Zooming switched off: none either.
    Unit(TeamType::Enemy, 9);
    camera->TURN_ON_ZOOMING = false;
    camera->UpdateOrhtohgraphicSizeByUnits();
    EXPECT_EQ(camera->zoomRefreshTween(), before);
}

TEST_F(IdleCamera, SizeRateIsClampedBetweenTheSmallestAndLargestSize) {
    BindCamera();
    for (const auto& [size, rate] : {std::pair{2.22f, -1.0f}, {2.96f, 0.0f}, {3.7f, 1.0f}, {5.0f, 1.0f}, {1.0f, -1.0f}}) {
        cam->orthographicSize = size;
        EXPECT_NEAR(camera->GetCameraSizeRate(), rate, 1e-5f) << size;
    }
}

TEST_F(IdleCamera, FollowTargetIsBetweenTheFrontsShiftedTowardTheEnemy) {
    BindCamera();
    camera->SetZoomSize(2.0f);  // bounds 3.75 .. 12.25
    struct Case {
        float user, enemy;  // camera x of the fronts, -1 for none
        float x;
    };
    for (const Case& c : {Case{4, 10, 7.3f}, Case{10, 4, 6.7f}, Case{-1, 9, 9}, Case{6, -1, 6}, Case{-1, -1, 3.75f}, Case{15, 15.5f, 12.25f}}) {
        for (auto* e : battle.GetEntities()) e->Destroy();
        // The fronts are picked by position; the camera aims by camera position.
        if (c.user >= 0) {
            Unit(TeamType::User, 1, 0.5f);
            Unit(TeamType::User, 2, c.user);
        }
        if (c.enemy >= 0) Unit(TeamType::Enemy, 12, c.enemy);
        Unit(TeamType::Enemy, 0.5f, 0.5f, false);  // not in combat
        EXPECT_NEAR(camera->GetFollowTargetPos().x, c.x, 1e-5f) << c.user << " / " << c.enemy;
    }
}

TEST_F(IdleCamera, FollowMovesTowardTheTargetAndRetargetsWhileMoving) {
    BindCamera();
    camera->SetZoomSize(2.0f);
    Unit(TeamType::User, 4);
    auto& enemy = Unit(TeamType::Enemy, 10);
    Frame();
    EXPECT_FLOAT_EQ(camera->targetPos().x, 7.3f);
    Run(1.0f);
    EXPECT_NEAR(camera->Position().x, 7.3f, 1e-4f);
    // The enemy front moves: the move goes on toward the new target from where it stands.
    enemy.ReplacePosition({12, 1});
    enemy.ReplaceBattleUnitCameraPosition({12, 1});
    Frame();
    EXPECT_FLOAT_EQ(camera->targetPos().x, 8.3f);
    Run(1.1f);
    EXPECT_NEAR(camera->Position().x, 8.3f, 1e-4f);
}

TEST_F(IdleCamera, ReadySequenceAtCombatStart) {
    BindCamera();
    DeliverCombat();
    // Size 4.15 at the left edge, height equal to the size; the offset starts at half the view.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4.15f);
    EXPECT_FLOAT_EQ(camera->Position().x, camera->minX());
    EXPECT_FLOAT_EQ(camera->Position().y, 4.15f);
    EXPECT_FLOAT_EQ(camera->orthographicSizeControllWaitingTime(), 4.1f);
    EXPECT_NEAR(camera->initialFollowOffset(), 4.15f * 1.875f, 1e-4f);
    EXPECT_EQ(camera->mode(), BattleFieldCameraIdle::Mode::Follow);

    Run(1.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4.15f);  // the zoom-out waits 1 s
    Run(1.5f);
    EXPECT_LT(cam->orthographicSize, 4.15f);
    EXPECT_GT(cam->orthographicSize, 3.7f);
    Run(1.6f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3.7f);
    EXPECT_NEAR(camera->orthographicSizeControllWaitingTime(), 0.0f, 1e-5f);

    // The first refresh at 5.8 s, then every 3 s.
    Unit(TeamType::User, 4);
    Unit(TeamType::Enemy, 6);
    Run(1.6f);  // 5.7 s
    EXPECT_EQ(camera->zoomRefreshTween(), nullptr);
    Run(0.2f);  // 5.9 s
    ASSERT_NE(camera->zoomRefreshTween(), nullptr);
    const auto first = camera->zoomRefreshTween();
    Run(2.8f);  // 8.7 s
    EXPECT_EQ(camera->zoomRefreshTween(), first);
    Run(0.2f);  // 8.9 s
    EXPECT_NE(camera->zoomRefreshTween(), first);

    // A second combat start kills the tweens aimed at the camera; the follow move survives.
    Run(0.5f);
    ASSERT_TRUE(camera->zoomRefreshTween()->IsActive());
    const auto refresh = camera->zoomRefreshTween();
    const auto follow = camera->followTweener();
    DeliverCombat();
    EXPECT_TRUE(refresh->IsKilled());
    EXPECT_TRUE(follow->IsActive());
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4.15f);
}

TEST_F(IdleCamera, ATapDuringTheReadySequenceLetsTheZoomOutAndOffsetGoOn) {
    BindCamera();
    DeliverCombat();
    Run(0.5f);
    Press(960, 540);
    Frame();
    Release();
    Frame();
    EXPECT_EQ(camera->mode(), BattleFieldCameraIdle::Mode::Drag);
    Run(1.0f);  // 1.7 s
    EXPECT_EQ(camera->mode(), BattleFieldCameraIdle::Mode::Drag);
    EXPECT_LT(cam->orthographicSize, 4.15f);
    EXPECT_GT(camera->orthographicSizeControllWaitingTime(), 0.0f);
    Run(0.6f);  // 1.5 s after the release
    EXPECT_EQ(camera->mode(), BattleFieldCameraIdle::Mode::Follow);
    Run(2.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3.7f);
}

TEST_F(IdleCamera, ReadyZoomOutOnATallBandReachesTheTallestSizeAndHeight) {
    // A band 0.94 times as wide as high: the largest size is 5.5, where the camera stands at 4.35.
    cam->screenWidth = 940;
    cam->screenHeight = 1000;
    idleScreenSpace.SetRect(0, 0, 940, 1000);
    BindCamera();
    EXPECT_NEAR(camera->MAX_ORTHOGRAPHIC_SIZE, 5.5f, 1e-3f);
    DeliverCombat();
    EXPECT_NEAR(camera->initialFollowOffset(), 4.15f * 0.94f, 1e-4f);
    Run(4.2f);
    EXPECT_NEAR(cam->orthographicSize, 5.5f, 1e-3f);
    EXPECT_NEAR(camera->Position().y, 4.35f, 1e-3f);
    EXPECT_NEAR(camera->viewWidth(), 2 * 5.5f * 0.94f, 1e-2f);
    EXPECT_NEAR(camera->GetCameraSizeRate(), 1.0f, 1e-5f);
    // Spread 4 of two living units: m + 4 × (M - m) / 8 = 0.8 M.
    Unit(TeamType::User, 6);
    Unit(TeamType::Enemy, 10);
    camera->UpdateOrhtohgraphicSizeByUnits();
    Run(1.6f);
    EXPECT_NEAR(cam->orthographicSize, 0.8f * camera->MAX_ORTHOGRAPHIC_SIZE, 1e-4f);
    EXPECT_NEAR(camera->GetCameraSizeRate(), 0.0f, 1e-4f);
}

TEST_F(IdleCamera, DragMovesSidewaysOnlyAndFollowingResumesAfterTheCountdown) {
    BindCamera();
    camera->SetZoomSize(3.0f);  // view 11.25 x 6, x bounds 5.625 .. 10.375
    camera->SetLocalPosition({8, 3, -10});
    Unit(TeamType::User, 4);
    Unit(TeamType::Enemy, 6);
    // A press over the interface or outside the band starts nothing.
    input.pointerOverUI = [](int) { return true; };
    Press(960, 540);
    Frame();
    EXPECT_EQ(camera->mode(), BattleFieldCameraIdle::Mode::Follow);
    input.pointerOverUI = nullptr;
    Press(960, 10);
    Frame();
    EXPECT_EQ(camera->mode(), BattleFieldCameraIdle::Mode::Follow);

    camera->SetLocalPosition({8, 3, -10});
    Press(960, 540);
    Frame();
    EXPECT_EQ(camera->mode(), BattleFieldCameraIdle::Mode::Drag);
    // 1920 pixels span 11.25 units: 192 pixels left move the camera 1.125 right; never up.
    MoveTo(768, 700);
    Frame();
    EXPECT_NEAR(camera->Position().x, 9.125f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->Position().y, 3.0f);
    // Held: the countdown does not end.
    Run(3.0f);
    EXPECT_EQ(camera->mode(), BattleFieldCameraIdle::Mode::Drag);
    Release();
    Frame();
    Run(1.3f);
    EXPECT_EQ(camera->mode(), BattleFieldCameraIdle::Mode::Drag);
    Run(0.3f);
    EXPECT_EQ(camera->mode(), BattleFieldCameraIdle::Mode::Follow);
    // A drag never passes the bounds.
    Press(960, 540);
    Frame();
    MoveTo(0, 540);
    Frame();
    EXPECT_FLOAT_EQ(camera->Position().x, camera->maxX());
}

TEST_F(IdleCamera, SkillTesterGoesBackToDragAndSkipsTheReadySequence) {
    services.skillTester = true;
    BindCamera();
    camera->SetZoomSize(3.0f);
    Press(960, 540);
    Frame();
    Release();
    Run(2.0f);
    EXPECT_EQ(camera->mode(), BattleFieldCameraIdle::Mode::Drag);
    cam->orthographicSize = 3.3f;
    DeliverCombat();
    EXPECT_EQ(cam->orthographicSize, 3.3f);
}

TEST_F(IdleCamera, ListenersComeAndGoWithTheBattleAndTheEnableState) {
    BindCamera();
    EXPECT_EQ(services.focusListening, 1);
    auto* ui = manager.btlMgrListenerUIEntity();
    ASSERT_TRUE(ui->hasBtlMgrAnyStateCombatListener());
    EXPECT_EQ(ui->btlMgrAnyStateCombatListener().value.size(), 1u);
    // Setting up again first unbinds: still one listener.
    camera->SetupBattle("IdleBattle");
    EXPECT_EQ(ui->btlMgrAnyStateCombatListener().value.size(), 1u);
    // Focus events change nothing here.
    const auto pos = camera->Position();
    camera->OnFocusOnEvent("IdleBattle", 1);
    camera->OnFocusOffEvent("IdleBattle", 1);
    EXPECT_EQ(camera->Position(), pos);

    camera->SetCameraActive(false);
    EXPECT_FALSE(ui->hasBtlMgrAnyStateCombatListener());
    EXPECT_EQ(services.focusListening, 0);
    EXPECT_EQ(idleScreenSpace.ListenerCount(), 0u);
    EXPECT_TRUE(camera->followTweener()->IsKilled());
    // Without a battle the frame does nothing.
    camera->ResetBattle();
    EXPECT_FALSE(camera->battleSetupFinished());
    camera->SetLocalPosition({8, 3, -10});
    Frame();
    EXPECT_EQ(camera->Position(), (Engine::Vector3{8, 3, -10}));
}

}  // namespace
}  // namespace ViewsTest::Camera
