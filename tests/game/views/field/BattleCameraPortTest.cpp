/*
 * Joins the battle root to two real cameras through their ports and checks that a change of battle
 * activates one camera object and deactivates the other. No other service is given to the root, so
 * it has to manage with the cameras alone.
 */
#include <gtest/gtest.h>

#include "game/views/camera/BattleFieldCameraIdle.h"
#include "game/views/camera/BattleFieldCameraZoom.h"
#include "game/views/field/BattleCameraPort.h"
#include "game/views/field/BattleRoot.h"
#include "platform/engine/Camera.h"

namespace ViewsTest::Field {
namespace {

// The root switches the real cameras through their ports: the shown battle's camera object is
// active, the other one not, and the entry camera focuses units.
TEST(BattleCameraPortTest, TheRootSwitchesTheCameraObjectsAndTheEntryFocus) {
    Engine::SceneObject idleObject("IdleCamera"), entryObject("EntryCamera");
    idleObject.AddComponent<Engine::Camera>();
    entryObject.AddComponent<Engine::Camera>();
    auto& idle = idleObject.AddComponent<Views::Camera::BattleFieldCameraIdle>();
    auto& zoom = entryObject.AddComponent<Views::Camera::BattleFieldCameraZoom>();
    // Focus is switched off first, so finding it on later proves that the root did it.
    zoom.enableFocus = false;
    // The root's Env holds plain pointers to the ports, so they are declared before it and outlive
    // it.
    Views::Field::BattleCameraPort idlePort(idle), entryPort(zoom);
    Views::Field::BattleRoot::Env env;
    env.idleCamera = &idlePort;
    env.entryCamera = &entryPort;
    Views::Field::BattleRoot root(env);

    root.SetupBattle("MainBattle");
    EXPECT_TRUE(zoom.enableFocus);
    EXPECT_TRUE(entryObject.activeSelf());
    EXPECT_FALSE(idleObject.activeSelf());
    EXPECT_FALSE(root.IsCurrentUsingIdleBattleCam());
    root.SetupBattle("IdleBattle");
    EXPECT_TRUE(idleObject.activeSelf());
    EXPECT_FALSE(entryObject.activeSelf());
    EXPECT_TRUE(root.IsCurrentUsingIdleBattleCam());
    // The port switches the camera component here, which is separate from the object being active.
    idlePort.SetCameraEnabled(false);
    EXPECT_FALSE(idleObject.GetComponent<Engine::Camera>()->enabled);
}

}  // namespace
}  // namespace ViewsTest::Field
