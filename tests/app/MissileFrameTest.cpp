// Missiles in flight in the client's picture: the main battle fights against the local game
// server with the windowed client's presenter rendering offscreen; in the frames where an
// archer's arrow flies, the arrow's view is drawn as an effect marker where the camera shows its
// art, and the art keeps up with the missile the battle moves, however many fixed steps a frame
// holds (the views move by the frame's game time).
#include "ClientApp.h"
#include "ClientBattles.h"
#include "ClientInterface.h"
#include "app/support/LocalServerRun.h"
#include "window/WindowPresenter.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/root/Contexts.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <string>

// The presenter exists only with the window backend.
#if ZR_WINDOW
namespace {

struct MissileFrame : LocalServerRun {};

// The enabled camera of the battle scene that draws on the screen.
const Engine::Camera* ScreenCamera(const App::ClientBattles& battles) {
    for (const auto& root : battles.Scene().roots())
        for (const Engine::Camera* cam : root->GetComponentsInChildren<Engine::Camera>(false))
            if (cam->enabled && !cam->targetTexture) return cam;
    return nullptr;
}

bool Contains(const Engine::Rect& r, Engine::Vector2 p) {
    return p.x >= r.x - 1 && p.x <= r.xMax() + 1 && p.y >= r.y - 1 && p.y <= r.yMax() + 1;
}

TEST_F(MissileFrame, AnArrowInFlightIsDrawnWhereItsArtFliesAndKeepsUpWithTheBattle) {
    // Game speed 2: a frame holds several fixed steps of the battle, and its step is still short
    // of an arrow's flight (an art within one frame's step of its target stops there).
    App::ClientOptions o = RunOptions(300, ScriptedFight(2, 2, 1));
    App::WindowOptions w;
    w.offscreen = true;
    App::WindowPresenter presenter(w);
    const Engine::DrawSettings defaults;
    int framesWithArrow = 0, drawnAtArt = 0;
    int lagging = 0;
    std::map<std::int32_t, std::pair<float, float>> last;  // per missile: its art's x, its own x
    std::string missing;
    bool shot = false;
    o.onFrameEnd = [&](const App::FrameView& view) {
        const std::uint64_t before = presenter.DrawnFrames();
        const bool open = presenter.Present(view);
        BattleContext* battle = view.contexts.battle("MainBattle");
        // Only frames the presenter drew (at most 60 a second) are looked at.
        if (presenter.DrawnFrames() == before || !view.battles || !battle || !battle->hasBattleObjectLookupService()) return open;
        const Engine::Camera* camera = ScreenCamera(*view.battles);
        for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleFiredMissile())) {
            Engine::SceneObject* object = e->hasPosition() ? battle->ObjLookup()->GetGameObject(e->id().Value) : nullptr;
            Engine::SceneObject* art = object ? object->Find("MissileArtPrefab") : nullptr;
            if (!art || !art->activeInHierarchy() || !camera) continue;
            ++framesWithArrow;
            // Between two frames the art moves on as far as the missile did, unless it is within
            // that frame's step of its target (where it stops).
            const float viewX = object->localPosition().x, missileX = e->position().Value.x;
            if (auto seen = last.find(e->id().Value); seen != last.end()) {
                const float missileMoved = std::fabs(missileX - seen->second.second);
                const float artMoved = std::fabs(viewX - seen->second.first);
                const bool nearTarget = std::fabs(viewX - e->battleFollowFireAttack().TargetPos.x) <= 1.5f * missileMoved + 0.05f;
                if (artMoved < 0.5f * missileMoved && !nearTarget) ++lagging;
            }
            last[e->id().Value] = {viewX, missileX};
            const Engine::Vector3 s = camera->WorldToScreenPoint(art->position());
            const Engine::Vector2 at{s.x * w.width / camera->screenWidth, w.height - s.y * w.height / camera->screenHeight};
            bool found = false;
            for (const Engine::DrawPass& pass : presenter.LastFrame().passes)
                for (const Engine::DrawCommand& c : pass.list.commands)
                    if (c.source == art && c.kind == Engine::DrawKind::Fill && c.color.r == defaults.effectMarkerColor.r &&
                        c.color.g == defaults.effectMarkerColor.g && Contains(c.rect, at))
                        found = true;
            if (found) {
                ++drawnAtArt;
                if (const char* out = std::getenv("ZR_MISSILE_FRAME_OUT"); out && !shot) shot = presenter.WriteShown(out);
            } else if (missing.empty()) {
                missing = "missile " + std::to_string(e->id().Value) + " at pixel " + std::to_string(at.x) + "," + std::to_string(at.y);
            }
        }
        return open;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    EXPECT_EQ(result.fight->failure, "");
    ASSERT_GT(framesWithArrow, 0) << "no arrow flew in a shown frame of the main battle";
    EXPECT_EQ(drawnAtArt, framesWithArrow) << "not drawn: " << missing;
    EXPECT_EQ(lagging, 0) << "an arrow's art fell behind the missile it shows";
}

}  // namespace
#endif
