// The field in the client's picture: the idle battle and then the main battle fight against the
// local game server with the windowed client's presenter rendering offscreen. In every drawn
// frame the battle camera that is on draws the units of the battle the battle root shows, and
// only inside its band of the screen, between the interface's panels: a unit that stands above
// the band is cut at its edge, never drawn over the panels.
#include "ClientApp.h"
#include "ClientBattles.h"
#include "app/support/LocalServerRun.h"
#include "window/WindowPresenter.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/root/Contexts.h"
#include "game/views/battle/BattleUnitView.h"
#include "game/views/field/BattleRoot.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The presenter exists only with the window backend.
#if ZR_WINDOW
namespace {

struct FieldFraming : LocalServerRun {
    // Every frame is presented offscreen through the windowed client's presenter; each drawn
    // frame with the battles set up goes to `seen` with its screen pass.
    static void PresentFrames(App::ClientOptions& o, App::WindowPresenter& presenter,
                              std::function<void(const App::FrameView&, const Engine::DrawPass&)> seen) {
        o.onFrameEnd = [&presenter, seen = std::move(seen)](const App::FrameView& view) {
            const std::uint64_t before = presenter.DrawnFrames();
            const bool open = presenter.Present(view);
            if (presenter.DrawnFrames() == before || !view.battles || !view.battles->IsSetUp()) return open;
            if (const Engine::DrawPass* screen = presenter.LastFrame().ScreenPass()) seen(view, *screen);
            return open;
        };
    }
};

const Engine::SceneObject* RootOf(const Engine::SceneObject* o) {
    while (o != nullptr && o->parent() != nullptr) o = o->parent();
    return o;
}

// Calls `each` with every command of the screen pass and the band of the battle camera whose clip
// is on at it (null outside one).
void ForEachDrawn(const Engine::DrawPass& screen,
                  const std::function<void(const Engine::DrawCommand&, const Engine::Rect* band)>& each) {
    const Engine::Rect* band = nullptr;
    for (const Engine::DrawCommand& c : screen.list.commands) {
        const bool byCamera = c.source != nullptr && c.source->GetComponent<Engine::Camera>() != nullptr;
        if (c.kind == Engine::DrawKind::ClipPush && byCamera) band = &c.rect;
        if (c.kind == Engine::DrawKind::ClipPop && byCamera) band = nullptr;
        each(c, band);
    }
}

// Whether a battle camera that is on draws into a band short of the whole screen (a camera over
// the whole screen needs no clip).
bool ACameraOnDrawsIntoABand(const Engine::Scene& scene) {
    bool band = false;
    std::function<void(const Engine::SceneObject&)> visit = [&](const Engine::SceneObject& o) {
        if (!o.activeSelf()) return;
        if (const auto* camera = o.GetComponent<Engine::Camera>()) {
            const auto& r = camera->rect;
            if (r.x > 0 || r.y > 0 || r.x + r.width < 1 || r.y + r.height < 1) band = true;
        }
        for (const auto& child : o.children()) visit(*child);
    };
    for (const auto& root : scene.roots()) visit(*root);
    return band;
}

TEST_F(FieldFraming, TheCameraOnDrawsTheShownBattlesUnitsInsideItsBand) {
    App::ClientOptions o = RunOptions(300, ScriptedFight(4, 4, 1));
    App::WindowOptions w;
    w.offscreen = true;
    App::WindowPresenter presenter(w);
    int framed = 0, mainFrames = 0;
    std::string wrongUnits, outside;
    PresentFrames(o, presenter, [&](const App::FrameView& view, const Engine::DrawPass& screen) {
        const std::string shown = view.battles->Root().GetActiveBattleName();
        BattleContext* battle = shown.empty() ? nullptr : view.contexts.battle(shown);
        if (battle == nullptr) return;
        std::size_t units = 0;
        for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit()))
            if (e->hasPosition() && !e->isBattleDestroyed()) ++units;
        // The units' stand-ins drawn (one body each), and that the camera's clip to its band is
        // on while they are, when its band is short of the screen: a unit outside the band is cut
        // at its edge.
        const bool clipExpected = ACameraOnDrawsIntoABand(view.battles->Scene());
        std::set<const Engine::SceneObject*> bodies;
        ForEachDrawn(screen, [&](const Engine::DrawCommand& c, const Engine::Rect* band) {
            if ((c.kind != Engine::DrawKind::Image && c.kind != Engine::DrawKind::Fill) || c.source == nullptr ||
                c.source->name() != "Body")
                return;
            const Engine::SceneObject* root = RootOf(c.source);
            if (root == nullptr || root->name() != "FieldStandIns") return;
            bodies.insert(c.source);
            if (outside.empty() && clipExpected && band == nullptr)
                outside = shown + ": a unit drawn at " + std::to_string(c.rect.x) + "," + std::to_string(c.rect.y) +
                          " with no clip to the band";
        });
        ++framed;
        if (shown == "MainBattle") ++mainFrames;
        if (bodies.size() != units && wrongUnits.empty())
            wrongUnits =
                shown + " shown with " + std::to_string(units) + " units, " + std::to_string(bodies.size()) + " drawn";
    });
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    EXPECT_EQ(result.fight->failure, "");
    ASSERT_GT(mainFrames, 0) << "no drawn frame showed the main battle";
    EXPECT_GT(framed, mainFrames) << "no drawn frame showed the idle battle";
    EXPECT_EQ(wrongUnits, "");
    EXPECT_EQ(outside, "");
}

// Whether o is `name` or lies under an object of that name.
bool Under(const Engine::SceneObject* o, const std::string& name) {
    for (; o != nullptr; o = o->parent())
        if (o->name() == name) return true;
    return false;
}

using Drawn = std::vector<std::pair<const Engine::SceneObject*, Engine::Rect>>;
using Controls = std::vector<std::pair<std::string, Engine::Rect>>;

// The first drawn part that crosses a control by more than a pixel each way, named with where it
// was drawn, or "" when none does.
std::string FirstCrossing(const Drawn& drawn, const Controls& controls, const std::string& whose,
                          const std::string& relation) {
    for (const auto& [source, d] : drawn)
        for (const auto& [name, r] : controls) {
            const Engine::Rect both = d.Intersect(r);
            if (both.width > 1 && both.height > 1)
                return whose + " " + (source != nullptr ? source->name() : std::string("?")) + " drawn at " +
                       std::to_string(d.x) + "," + std::to_string(d.y) + " " + std::to_string(d.width) + "x" +
                       std::to_string(d.height) + " " + relation + " " + name;
        }
    return "";
}

TEST_F(FieldFraming, TheLobbysIdleBattlePlaysClearOfTheLobbysControls) {
    App::ClientOptions o = RunOptions(300, ScriptedFight(6, 4, 1));
    App::WindowOptions w;
    w.offscreen = true;
    App::WindowPresenter presenter(w);
    int lobbyFrames = 0, drawnInBand = 0;
    std::string covered;
    PresentFrames(o, presenter, [&](const App::FrameView& view, const Engine::DrawPass& screen) {
        if (view.battles->Root().GetActiveBattleName() == "MainBattle") return;
        // What the idle camera draws (each cut to its band), and the lobby's controls.
        Drawn field;
        Controls controls;
        ForEachDrawn(screen, [&](const Engine::DrawCommand& c, const Engine::Rect* band) {
            if (c.kind != Engine::DrawKind::Image && c.kind != Engine::DrawKind::Fill &&
                c.kind != Engine::DrawKind::Outline)
                return;
            if (band != nullptr) {
                // The field's backdrop and its fade mask fill the whole band and the effects puff
                // out past their units; what must stay clear of the controls are the fighters
                // themselves.
                if (Under(c.source, "layers") || Under(c.source, "FadeMask") || Under(c.source, "SimpleEffect")) return;
                const Engine::Rect cut = c.rect.Intersect(*band);
                if (cut.width > 0 && cut.height > 0) field.emplace_back(c.source, cut);
                return;
            }
            for (const char* name : {"EnterButton", "EventPosters", "NoticeBoard", "SideMenu", "ProgressMap",
                                     "ChattingConsolePanel", "OpenChattingConsoleButton"})
                if (Under(c.source, name)) controls.emplace_back(name, c.rect);
        });
        if (controls.empty()) return;  // not the lobby
        ++lobbyFrames;
        drawnInBand += field.empty() ? 0 : 1;
        if (covered.empty()) covered = FirstCrossing(field, controls, "the idle battle's", "behind the lobby's");
    });
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_GT(lobbyFrames, 0) << "no drawn frame showed the lobby";
    EXPECT_GT(drawnInBand, 0) << "the idle camera drew nothing on the lobby";
    EXPECT_EQ(covered, "");
}

// Whether o draws a unit: its body (in its unit view's body container, not the effects around
// it) or its HP bar.
bool OfAUnit(const Engine::SceneObject* o) {
    bool inBody = false;
    for (; o != nullptr; o = o->parent()) {
        if (o->name().rfind("UnitUI", 0) == 0) return true;
        if (o->name() == "bodyCont") inBody = true;
        if (o->GetComponent<Views::Battle::BattleUnitView>() != nullptr) return inBody;
    }
    return false;
}

TEST_F(FieldFraming, TheMainBattlesUnitsStandClearOfTheBattleScreensTitleCountersAndHeroCards) {
    App::ClientOptions o = RunOptions(300, ScriptedFight(2, 4, 1));
    App::WindowOptions w;
    w.offscreen = true;
    App::WindowPresenter presenter(w);
    int battleFrames = 0, unitsDrawn = 0;
    std::string covered;
    PresentFrames(o, presenter, [&](const App::FrameView& view, const Engine::DrawPass& screen) {
        if (view.battles->Root().GetActiveBattleName() != "MainBattle" || !view.battles->EntryCameraFramesTheFight())
            return;
        // Frames of the fight: the main battle has its units on the field (as the screen comes up,
        // the idle battle's last views go with the frame that hands over).
        BattleContext* battle = view.contexts.battle("MainBattle");
        if (battle == nullptr) return;
        std::size_t fighting = 0;
        for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit()))
            if (e->hasPosition() && !e->isBattleDestroyed()) ++fighting;
        if (fighting == 0) return;
        // What the battle scene draws of its units, their bodies and HP bars, on the screen and
        // in the camera's band (not the backdrop that fills the band, nor the effects and numbers
        // that puff out past their units), and the battle screen's controls.
        std::set<const Engine::SceneObject*> fieldRoots;
        for (const auto& r : view.battles->Scene().roots()) fieldRoots.insert(r.get());
        const Engine::Rect screenRect{0, 0, static_cast<float>(w.width), static_cast<float>(w.height)};
        Drawn units;
        Controls controls;
        ForEachDrawn(screen, [&](const Engine::DrawCommand& c, const Engine::Rect* band) {
            if (c.kind != Engine::DrawKind::Image && c.kind != Engine::DrawKind::Fill) return;
            if (fieldRoots.count(RootOf(c.source)) != 0) {
                if (!OfAUnit(c.source)) return;
                const Engine::Rect cut = c.rect.Intersect(band != nullptr ? band->Intersect(screenRect) : screenRect);
                if (cut.width > 0 && cut.height > 0 && cut.height < screenRect.height / 2)
                    units.emplace_back(c.source, cut);
                return;
            }
            for (const char* name : {"UpperPanel", "MonsterCounter", "TimeLeft", "Field0", "Field1", "Field2", "Field3",
                                     "Field4", "Field5"})
                if (Under(c.source, name) && c.color.a > 0) controls.emplace_back(name, c.rect);
        });
        if (controls.empty()) return;  // not the field battle screen
        ++battleFrames;
        unitsDrawn += units.empty() ? 0 : 1;
        if (covered.empty()) covered = FirstCrossing(units, controls, "the main battle's", "under the battle screen's");
    });
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_GT(battleFrames, 0) << "no drawn frame showed the field battle screen";
    EXPECT_GT(unitsDrawn, 0) << "the entry camera drew no unit on the field battle screen";
    EXPECT_EQ(covered, "");
}

}  // namespace
#endif
