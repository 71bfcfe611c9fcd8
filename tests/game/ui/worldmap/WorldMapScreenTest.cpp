// The world map on the interface hub: the world tab shows it, its flags follow the player's
// area, a flag opens the zone info popup (which holds the unit view while shown), the pinch and
// the slider zoom within their ranges, the gates follow the assault-and-clash openings, and a
// locked gate refuses with the unlock toast.
#include <algorithm>
#include <array>
#include <string>

#include "game/ui/framework/MsgPopup.h"
#include "game/ui/worldmap/WorldMapRig.h"
#include "platform/engine/UIControls.h"

namespace {

using namespace WorldMapTest;

TEST_F(WorldMapScreen, TheWorldTabShowsTheMapWithTheFlagsOfThePlayersProgress) {
    ASSERT_NE(Map(), nullptr) << "the tab panel made the world map from its template";
    EXPECT_FALSE(Map()->IsShown());
    OpenWorldTab();
    ASSERT_TRUE(Map()->IsShown());
    EXPECT_EQ(NewWorldMap::Of(&ui->Services()), Map());
    // The fixture's zone 4 lies in area 1.
    EXPECT_EQ(Flag(1).State(), FlagState::Attacking);
    EXPECT_EQ(Flag(2).State(), FlagState::Peaceful);
    EXPECT_TRUE(At("Scroll View/Viewport/Content/Map/Zones/FieldArea_1/ProceedingIconPanel").activeSelf());
    EXPECT_FALSE(At("Scroll View/Viewport/Content/Map/Zones/FieldArea_2/ProceedingIconPanel").activeSelf());
    EXPECT_EQ(At("Scroll View/Viewport/Content/Map/Zones/FieldArea_2/NormalText/FieldZoneNumber").GetComponent<Engine::Text>()->text, "Area 2");
    EXPECT_EQ(Flag(1).RegionFlagID(), "PMF_ROYAL");
    EXPECT_EQ(Flag(2).RegionFlagID(), "PMF_UNDERDOG");
    // An area without a game-data record hides its flag.
    EXPECT_FALSE(At("Scroll View/Viewport/Content/Map/Zones/FieldArea_3").activeSelf());

    // The assault opening of the royal region shows its gate, and only that one.
    auto* manager = Map()->GateManager(false);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->GetActiveDungeonGate(), nullptr);
    EXPECT_EQ(manager->GetActiveDungeonGate()->Region, "ROYAL");
    EXPECT_EQ(manager->GetActiveDungeonGate()->RacID(), "RAC_ROYAL");
    EXPECT_FALSE(At("Scroll View/Viewport/Content/Map/Dungeons/AssaultDungeons/AssaultGate_UNDERDOG").activeSelf());
    EXPECT_EQ(Map()->GateManager(true)->GetActiveDungeonGate()->Region, "ROYAL");
    EXPECT_FALSE(dynamic_cast<UI::WorldMap::ClashDungeonGate*>(Map()->GateManager(true)->GetActiveDungeonGate())->IsOpen());

    // Leaving the tab drops the pinch and the map's listeners.
    ASSERT_TRUE(Click(std::string(kBar) + "/Main/Btn/TogglePanel/Toggle"));
    AdvanceUnscaled(0.8f);
    EXPECT_FALSE(Map()->IsShown());
    EXPECT_EQ(NewWorldMap::Of(&ui->Services()), nullptr);
    EXPECT_FALSE(static_cast<bool>(eventSystem.onPinch));
}

TEST_F(WorldMapScreen, AnEndedOpeningHidesItsGateWhenTheTabIsShownAgain) {
    OpenWorldTab();
    ASSERT_NE(Map()->GateManager(false)->GetActiveDungeonGate(), nullptr);
    ASSERT_TRUE(Click(std::string(kBar) + "/Main/Btn/TogglePanel/Toggle"));
    AdvanceUnscaled(0.8f);
    rows.front()->schFixEdT = rig.gameTime - 10;
    OpenWorldTab();
    EXPECT_EQ(Map()->GateManager(false)->GetActiveDungeonGate(), nullptr);
}

// A gate refresher updates the managers it names on the bus's refresh; a manager it does not
// name is left alone, and a destroyed refresher stops listening.
TEST_F(WorldMapScreen, AGateRefresherUpdatesTheManagersItNamesOnTheRefresh) {
    OpenWorldTab();
    Engine::SceneObject& holder = At("Scroll View/Viewport/Content/Map/Dungeons");
    Engine::SceneObject& child = holder.AddChild(std::make_unique<Engine::SceneObject>("GateRefresher"));
    auto& refresher = child.AddComponent<UI::WorldMap::OnStartGateManager>();
    refresher.AssaultDungeonGateManager = {"../AssaultDungeons", true};
    Frame();
    ASSERT_EQ(events.ListenerCount<UI::IAssaultClashRefreshEventHandler>(), 1u) << "the refresher listens once started";

    rows.front()->schFixEdT = rig.gameTime - 10;
    events.TriggerEvent<UI::IAssaultClashRefreshEventHandler>(
        [](UI::IAssaultClashRefreshEventHandler& h) { h.AssaultClashRefresh(); });
    EXPECT_EQ(Map()->GateManager(false)->GetActiveDungeonGate(), nullptr) << "the ended opening hides its assault gate";
    EXPECT_NE(Map()->GateManager(true)->GetActiveDungeonGate(), nullptr) << "the clash gates are not the refresher's";

    ASSERT_TRUE(holder.DestroyChild(child));
    Frame();
    EXPECT_EQ(events.ListenerCount<UI::IAssaultClashRefreshEventHandler>(), 0u);
}

TEST_F(WorldMapScreen, PinchAndSliderZoomWithinTheirRangesAndZoomingOutSwapsTheTexts) {
    OpenWorldTab();
    Engine::Slider* slider = Map()->ZoomSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(Map()->MapScale(), 1.0f);
    ASSERT_TRUE(static_cast<bool>(eventSystem.onPinch));
    Pinch(-40, 12);  // together: down to 0.5 and no further
    EXPECT_FLOAT_EQ(Map()->MapScale(), 0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_FLOAT_EQ(Map()->Content()->localScale.x, 0.5f);
    EXPECT_TRUE(Flag(1).TextZoomed());
    EXPECT_FALSE(At("Scroll View/Viewport/Content/Map/Zones/FieldArea_1/NormalText").activeSelf());
    EXPECT_TRUE(At("Scroll View/Viewport/Content/Map/Zones/FieldArea_1/ZoomText").activeSelf());
    Pinch(30, 5);  // apart: 0.5 + 5 * 30 * 0.002
    EXPECT_NEAR(Map()->MapScale(), 0.8f, 1e-4);
    EXPECT_FALSE(Flag(1).TextZoomed()) << "at or above the slider's middle the normal texts show";
    Pinch(40, 20);
    EXPECT_FLOAT_EQ(Map()->MapScale(), 1.0f);
    EXPECT_TRUE(Map()->Scroll()->enabled) << "the drag comes back once the pinch ends";
    // The window's mouse wheel stands for a pinch.
    eventSystem.wheelPinchPixels = 40;
    input.scrollY = -2;
    Frame();
    EXPECT_NEAR(Map()->MapScale(), 1.0f - 80 * 0.002f, 1e-4);
}

// The zoom slider shows in the frames of a pinch (two touches whose distance changed, or the
// window's wheel) and is hidden at the end of every other frame, when the drag comes back.
TEST_F(WorldMapScreen, TheZoomSliderShowsOnlyInTheFramesOfAPinch) {
    OpenWorldTab();
    Engine::SceneObject* slider = Map()->ZoomSlider()->gameObject();
    EXPECT_FALSE(slider->activeSelf()) << "the template shows it; the first frame without a pinch hides it";
    eventSystem.wheelPinchPixels = 40;
    enum class In { Nothing, Wheel, FingersDown, FingersApart, FingersStill };
    struct Case {
        In input;
        bool shown;
    };
    const Case frames[] = {{In::Wheel, true},         {In::Nothing, false},      {In::FingersDown, false},
                           {In::FingersApart, true},  {In::FingersApart, true},  {In::FingersStill, false},
                           {In::FingersApart, true},  {In::Nothing, false},      {In::Wheel, true},
                           {In::Wheel, true},         {In::Nothing, false}};
    float d = 400;
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        const In in = frames[i].input;
        input.scrollY = in == In::Wheel ? -1.0f : 0.0f;
        if (in == In::Nothing || in == In::Wheel) {
            input.touches.clear();
        } else {
            if (in == In::FingersApart) d += 20;
            const auto phase = in == In::FingersDown ? Engine::TouchPhase::Began : Engine::TouchPhase::Moved;
            input.touches = {{0, {640 - d / 2, 360, 0}, phase}, {1, {640 + d / 2, 360, 0}, phase}};
        }
        Frame();
        EXPECT_EQ(slider->activeSelf(), frames[i].shown) << "frame " << i;
        EXPECT_EQ(Map()->Scroll()->enabled, !frames[i].shown) << "frame " << i;
    }
}

TEST_F(WorldMapScreen, AFlagOpensTheZoneInfoPopupOfItsZone) {
    OpenWorldTab();
    // Area 1 holds the player's zone: the popup shows it, without the enter button.
    Map()->FocusFieldArea(1);
    Frame();
    ASSERT_TRUE(Click(At("Scroll View/Viewport/Content/Map/Zones/FieldArea_1/Button")));
    AdvanceUnscaled(0.5f);
    auto* popup = dynamic_cast<UI::WorldMap::ZoneInfoPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ZoneIndex(), 4);
    Engine::SceneObject& root = *popup->gameObject();
    EXPECT_EQ(root.Find("Panel/ZoneNumberText")->GetComponent<Engine::Text>()->text, "Stage 1-4");
    EXPECT_FALSE(root.Find("Panel/EnterButtonPanel")->activeSelf());
    EXPECT_NE(root.Find("Panel/PowerPanel/RecommendPowerText")->GetComponent<Engine::Text>()->text.find("48000"),
              std::string::npos);
    PressBack();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), nullptr);
}

// The popup takes the shared unit view's picture with its opening sound each time it is shown and
// gives the view back empty with its closing sound each time it is hidden: under a popup of its
// own as when it closes.
TEST_F(WorldMapScreen, TheZoneInfoPopupTakesTheUnitViewWhenShownAndGivesItBackWhenHidden) {
    OpenWorldTab();
    std::vector<std::string> sounds;
    int cleared = 0;
    Override<UI::WorldMap::WorldMapEnv>([&](UI::WorldMap::WorldMapEnv& env) {
        env.playSound = [&](const std::string& id) { sounds.push_back(id); };
        env.clearUnitView = [&, clear = env.clearUnitView] {
            ++cleared;
            if (clear) clear();
        };
    });
    Engine::SceneObject* popupObject = hub->PushModal("WorldMap/ZoneInfoPopup");
    ASSERT_NE(popupObject, nullptr);
    AdvanceUnscaled(0.5f);
    auto* picture = popupObject->Find("Panel/LookUnitRT")->GetComponent<Engine::RawImage>();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->renderTexture, nullptr);
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_POPUP"}) << "the popup's own sound alone";
    picture->renderTexture = nullptr;
    ASSERT_NE(hub->OpenMsgPopup("MSG", UI::MsgPopup::ButtonFlag::OK, nullptr, ""), nullptr);
    AdvanceUnscaled(0.5f);
    EXPECT_FALSE(popupObject->activeSelf());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(sounds, (std::vector<std::string>{"UI_POPUP", "UI_CLOSE"}));
    hub->PopModal();
    AdvanceUnscaled(0.5f);
    ASSERT_TRUE(popupObject->activeSelf());
    EXPECT_NE(picture->renderTexture, nullptr) << "shown again, it takes the picture again";
    EXPECT_EQ(sounds, (std::vector<std::string>{"UI_POPUP", "UI_CLOSE", "UI_POPUP"}));
    hub->PopModal();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(cleared, 2);
    EXPECT_EQ(sounds.back(), "UI_CLOSE");
}

TEST_F(WorldMapScreen, ThePopupsEnterButtonSwitchesTheMainBattleToItsZone) {
    OpenWorldTab();
    Engine::SceneObject* popupObject = hub->PushModal("WorldMap/ZoneInfoPopup");
    ASSERT_NE(popupObject, nullptr);
    auto* popup = popupObject->GetComponent<UI::WorldMap::ZoneInfoPopup>();
    popup->Init(2);
    popup->EnterZoneEvent.AddListener([this](std::int32_t zone) { Map()->EnterZone(zone); });
    AdvanceUnscaled(0.5f);
    ASSERT_TRUE(popupObject->Find("Panel/EnterButtonPanel")->activeSelf());
    ASSERT_TRUE(Click(*popupObject->Find("Panel/EnterButtonPanel/EnterButton")));
    BattleManagerContext* main = rig.contexts.battleManager("MainBattle");
    ASSERT_NE(main, nullptr);
    bool switched = false;
    for (auto* e : main->GetEntities())
        if (e->hasBtlMgrProxyRestart() && e->btlMgrProxyRestart().Reason.Reason == BtlMgr::Proxy::RestartReason::ReasonT::ZoneSwitch &&
            e->btlMgrProxyRestart().Reason.Zone == 2)
            switched = true;
    EXPECT_TRUE(switched);
}

TEST_F(WorldMapScreen, RecommendedPowerIsRedOnlyBelowIt) {
    EXPECT_EQ(UI::WorldMap::ZoneInfoPopup::RecommendPowerMarkup(299, 300), "<color=#D45B5BFF>300</color>");
    EXPECT_EQ(UI::WorldMap::ZoneInfoPopup::RecommendPowerMarkup(300, 300), "<color=#FFFFFFFF>300</color>");
}

TEST_F(WorldMapScreen, ALockedGateShowsTheUnlockToastAndOpensNothing) {
    OpenWorldTab();
    auto* gate = Map()->GateManager(false)->GetActiveDungeonGate();
    ASSERT_NE(gate, nullptr);
    Map()->ExecuteMoveToLandMark(UI::EExpectaionType::ASSAULT);  // the view moves to the active gate
    AdvanceUnscaled(1.2f);
    EXPECT_FALSE(Map()->IsPlayingMoveToAreaAnimation());
    ASSERT_TRUE(Click(*gate->gameObject()->Find("Button")));
    EXPECT_EQ(unlockToasts, (std::vector<std::string>{"dungeon_assault"}));
    EXPECT_FALSE(hub->IsAnyMenuUIOpen());
}

TEST_F(WorldMapScreen, FriendsOnAFlagFillItsSlotsInOrderAndHideWhenZoomedOut) {
    OpenWorldTab();
    FieldAreaFlag& flag = Flag(1);
    flag.InitializeFriend({"friend-a", "friend-b", "friend-c"}, false);
    const auto slots = flag.Friends();
    ASSERT_EQ(slots.size(), 2u);
    int shown = 0;
    for (auto* s : slots) shown += s->gameObject()->activeSelf() && !s->PlGaUID().empty() ? 1 : 0;
    EXPECT_EQ(shown, 2) << "three friends for two slots: the first two of the order";
    EXPECT_EQ(slots[0]->PlGaUID(), "friend-a") << "unknown friends keep their order";
    flag.ZoomTexts(true);
    EXPECT_FALSE(slots[0]->gameObject()->activeSelf());
    flag.ZoomTexts(false);
    EXPECT_TRUE(slots[0]->gameObject()->activeSelf());
    EXPECT_TRUE(slots[1]->gameObject()->activeSelf());
}

}  // namespace

namespace {

using namespace WorldMapTest;

std::array<Engine::Vector2, 4> CornersOf(Engine::SceneObject& o) {
    std::array<Engine::Vector2, 4> c{};
    o.GetComponent<Engine::RectTransform>()->GetCanvasCorners(c.data());
    return c;
}

// The map starts before its rects are laid out: its scroll travel is measured again on the
// laid-out view, and a finder of a landmark out of view sits wholly inside the map's band,
// below the top bar and above the dungeon menu bar, wherever the view has been scrolled.
TEST_F(WorldMapScreen, TheScrollTravelFollowsTheLaidOutViewAndFindersStayInsideTheMapsBand) {
    OpenWorldTab();
    Frame();
    const Engine::Vector2 view = Map()->ViewSize();
    ASSERT_GT(view.x, 0.0f);
    ASSERT_GT(view.y, 0.0f);
    const float scale = Map()->MapScale();
    EXPECT_NEAR(Map()->ScrollMax().x, (Map()->Content()->width() * scale - view.x) * 0.5f, 0.01f);
    EXPECT_NEAR(Map()->ScrollMax().y, (Map()->Content()->height() * scale - view.y) * 0.5f, 0.01f);

    const auto band = CornersOf(At("PathFinderCanvas"));
    const float topEdge = CornersOf(At("Top"))[0].y, barEdge = CornersOf(At("ExpectationMenuBar"))[1].y;
    int shown = 0;
    for (Engine::Vector2 corner : {Engine::Vector2{0, 0}, {1, 1}, {0, 1}, {1, 0}}) {
        Map()->Scroll()->SetNormalizedPosition(corner);
        Frame();
        for (int k = 1; k <= 6; ++k) {
            UI::WorldMap::FieldZoneFinder* finder = Map()->FinderOf(static_cast<UI::WorldMap::EExpectaionType>(k));
            if (finder == nullptr || !finder->gameObject()->activeInHierarchy()) continue;
            ++shown;
            const auto c = CornersOf(*finder->gameObject());
            SCOPED_TRACE("finder " + std::to_string(k) + " at corner " + std::to_string(corner.x) + "," +
                         std::to_string(corner.y));
            EXPECT_GE(c[0].x, band[0].x - 0.5f);
            EXPECT_LE(c[2].x, band[2].x + 0.5f);
            EXPECT_GE(c[0].y, std::max(band[0].y, barEdge) - 0.5f);
            EXPECT_LE(c[2].y, std::min(band[1].y, topEdge) + 0.5f);
        }
    }
    EXPECT_GT(shown, 0) << "no landmark was ever out of view";
}

// A map whose template lost its content reference moves to no landmark and places no finder,
// rather than reading through the missing content.
TEST_F(WorldMapScreen, WithoutItsContentTheMapNeitherMovesNorPlacesFinders) {
    OpenWorldTab();
    Map()->Scroll()->SetNormalizedPosition({0, 0});
    Frame();
    Map()->contentTransform = {};
    ASSERT_EQ(Map()->Content(), nullptr);
    const Engine::Vector2 before = Map()->Scroll()->normalizedPosition();
    for (int k = 1; k <= 6; ++k) Map()->ExecuteMoveToLandMark(static_cast<UI::WorldMap::EExpectaionType>(k));
    Frame();
    AdvanceUnscaled(1.2f);
    EXPECT_EQ(Map()->Scroll()->normalizedPosition().x, before.x);
    EXPECT_EQ(Map()->Scroll()->normalizedPosition().y, before.y);
}

}  // namespace
