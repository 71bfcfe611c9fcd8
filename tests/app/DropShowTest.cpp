// Loot drops in the running client: against the local game server the idle battle's kills drop
// loot, a drop view of the "battle" package is bound to each drop entity, it shows, hops aside
// in an arc, turns into its warp effect, and the lobby's chest box starts the drop's flight into
// the box; the views go back to their pool when their entities end. The client's drop services
// over the fixture packages: the battle's drop configuration, custom drops only inside their
// folder, the drop-to-box timing, and the announcement on the interface event bus.
#include "ClientApp.h"
#include "ClientBattles.h"
#include "ClientDrops.h"
#include "ClientInterface.h"
#include "app/support/LocalServerRun.h"
#include "game/views/FixtureAssets.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/lobby/MainLobby.h"
#include "game/views/SceneFind.h"
#include "game/views/drops/DropViews.h"
#include "platform/engine/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

namespace {

struct DropShow : LocalServerRun {};

// What one drop's view was seen to do, frame by frame.
struct SeenDrop {
    float startX = 0, startY = 0;
    bool shown = false, hopped = false, rose = false, warped = false;
};

// The chest boxes of the interface's scene.
std::vector<const UI::MainLobby::UIDropItemToChestBox*> ChestBoxes(const App::ClientInterface& ui) {
    std::vector<const UI::MainLobby::UIDropItemToChestBox*> out;
    for (const auto& root : ui.Scene().roots())
        for (auto* box : root->GetComponentsInChildren<UI::MainLobby::UIDropItemToChestBox>(true)) out.push_back(box);
    return out;
}

TEST_F(DropShow, AnIdleKillsDropsHopAsideTurnIntoTheirWarpAndFlyIntoTheLobbysChestBox) {
    App::FightOptions fight = ScriptedFight(30, 5, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(240, fight);
    std::map<std::int32_t, SeenDrop> seen;
    std::size_t unbound = 0, flights = 0;
    std::set<const Views::Drops::DropItemView*> views;
    o.onFrameEnd = [&](const App::FrameView& view) {
        BattleContext* battle = view.contexts.battle("IdleBattle");
        if (battle == nullptr || !battle->hasBattleObjectLookupService()) return true;
        for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleDropItem()).GetEntities()) {
            if (!e->hasId() || e->battleDropItem().Type == GameEnums::BattleDrop::DropCustom) continue;
            Engine::SceneObject* object = battle->ObjLookup()->GetGameObject(e->id().Value);
            auto* drop = object != nullptr ? object->GetComponent<Views::Drops::DropItemView>() : nullptr;
            if (drop == nullptr) {
                ++unbound;
                continue;
            }
            views.insert(drop);
            SeenDrop& s = seen[e->id().Value];
            const Engine::SceneObject* body = Views::FindChildDeep(*object, "BodyObject");
            const Engine::SceneObject* warp = Views::FindChildDeep(*object, "IdleWarpEffect");
            if (!s.shown && drop->IsShown()) {
                s.shown = true;
                s.startX = e->battleDropItem().Position.x;
                s.startY = e->battleDropItem().Position.y;
            }
            if (!s.shown) continue;
            // The ground point slides aside (0.5 to 2.4 units by the fixture's configuration) and a
            // little up; the body rises above it on its arc.
            const Engine::Vector3 at = object->localPosition();
            if (std::fabs(at.x - s.startX) >= 0.45f && at.y > s.startY) s.hopped = true;
            if (body != nullptr && body->localPosition().y > e->battleDropItem().StartHeight + 0.1f) s.rose = true;
            if (warp != nullptr && warp->activeSelf() && body != nullptr && !body->activeSelf()) s.warped = true;
        }
        if (view.ui != nullptr)
            for (auto* box : ChestBoxes(*view.ui)) flights = std::max(flights, box->_listEffectSPAs.size());
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    EXPECT_EQ(result.fight->failure, "") << All();
    EXPECT_TRUE(result.fight->errors.empty()) << All();
    ASSERT_GT(result.fight->kills, 0) << All();
    ASSERT_GT(result.fight->drops, 0) << All();

    EXPECT_EQ(unbound, 0u) << "a drop entity without its drop view";
    ASSERT_FALSE(seen.empty()) << "no drop view was seen";
    const auto count = [&](bool SeenDrop::*flag) {
        return std::count_if(seen.begin(), seen.end(), [&](const auto& s) { return s.second.*flag; });
    };
    EXPECT_GT(count(&SeenDrop::shown), 0);
    EXPECT_GT(count(&SeenDrop::hopped), 0) << "no drop hopped aside";
    EXPECT_GT(count(&SeenDrop::rose), 0) << "no drop's body rose on its arc";
    EXPECT_GT(count(&SeenDrop::warped), 0) << "no drop turned into its warp effect";
    EXPECT_GT(flights, 0u) << "the chest box started no drop's flight";
    // The pool hands its views out again: fewer views than drops.
    EXPECT_LT(views.size(), seen.size());
}

// A listener of the chest-box event, as the lobby's chest box is one.
struct RecordingChestBox final : Engine::ComponentOf<RecordingChestBox>, UI::IDropItemToChestBoxEventHandler {
    std::vector<GameEnums::BattleDrop> heard;
    void DropItemToChestBox(GameEnums::BattleDrop dropType) override { heard.push_back(dropType); }
};

TEST(ClientDropViewServices, ReadTheDropConfigurationOfTheBattleAndAnnounceOnTheInterfacesBus) {
    ViewsTest::FixtureAssets assets;
    UI::EventManager* current = nullptr;
    App::ClientDropViewServices services(&assets, [&] { return current; });

    // The battle's own configuration, none for a battle without one (drop effects off there).
    BattleContext idle, other;
    idle.SetBattleName("IdleBattle");
    other.SetBattleName("TestBattle");
    const auto idleSO = services.BattleDropEffectSO(idle);
    ASSERT_NE(idleSO, nullptr);
    EXPECT_FLOAT_EQ(idleSO->DropAppearTime, 0.6f);
    EXPECT_EQ(services.BattleDropEffectSO(other), nullptr);

    // Custom drops by their path inside the custom-drop folder only.
    const auto custom = services.LoadCustomDropSO("Battle/Config/DropCustom/DropCustom_IncidentGold");
    ASSERT_NE(custom, nullptr);
    EXPECT_FLOAT_EQ(custom->DropStayTimeMax, 0.75f);
    for (const char* outside : {"Battle/Config/BattleDropEffect_IdleBattle", "Battle/Config/DropCustom/", "DropCustom_IncidentGold"})
        EXPECT_EQ(services.LoadCustomDropSO(outside), nullptr) << outside;

    const auto box = services.DropToBoxEffectSO();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->DropBoxEffectDelay, 0.4f);

    // Without an interface the announcement goes nowhere; with one, its chest boxes hear it.
    services.DropItemToChestBox(GameEnums::BattleDrop::DropGold);
    UI::EventManager bus;
    Engine::SceneObject chest("ChestBox");
    auto& recorder = chest.AddComponent<RecordingChestBox>();
    bus.StartListening<UI::IDropItemToChestBoxEventHandler>(chest);
    current = &bus;
    services.DropItemToChestBox(GameEnums::BattleDrop::DropCrystal);
    EXPECT_EQ(recorder.heard, (std::vector<GameEnums::BattleDrop>{GameEnums::BattleDrop::DropCrystal}));
}

}  // namespace
