/*
 * Follows a content from its type through its unlock id to the stage table, where the account's
 * main dungeon zone decides whether it is locked. The first test checks the mappings alone,
 * without a world. The others run on a small table and move the zone up and down to watch the
 * openable state, the toasts and a locker that swaps its panels. Reaching the zone only makes a
 * content ready to open; a separate opening step makes it opened.
 */
#include "game/ui/controls/ContentUnlock.h"

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "contexts/InputEntity.h"
#include "contexts/InputMatcher.h"
#include "game/world/WorldUnlocks.h"

namespace {

using UI::EAdventureType;
using UI::EUnlockOpenableState;
using GameEnums::VillageBuildings;

TEST(UnlockMaps, ContentsBuildingsAndAdventuresMapToTheirUnlockIds) {
    const UI::UIContentsUnlockHelper helper;
    // The last two rows cast plain numbers to the type. They have to give the empty id, as NONE
    // does, and must not index past the end of a table.
    const std::vector<std::pair<UI::UnlockContentsType, std::string>> ids = {
        {UI::UnlockContentsType::NONE, ""},
        {UI::UnlockContentsType::MAIN_BATTLE_UI_BOTTOM_TAB_VILLAGE, "bottom_village"},
        {UI::UnlockContentsType::MAIN_BATTLE_UI_BOTTOM_TAB_DUNGEON, "bottom_adventure"},
        {UI::UnlockContentsType::MAIN_BATTLE_UI_BOTTOM_TAB_LEAGUE, "bottom_arena"},
        {UI::UnlockContentsType::MAIN_BATTLE_UI_BUTTON_GAME_SPEED, "speed_up"},
        {UI::UnlockContentsType::VILLAGE_UI_TEMPLE_OPEN, "hall_open"},
        {UI::UnlockContentsType::VILLAGE_UI_GALLERY_OPEN, "concert_open"},
        {UI::UnlockContentsType::DUNGEON_UI_ADVENTURE_ADVANCED, "adventure_upper_dungeon"},
        {UI::UnlockContentsType::SIDE_MENU_QUEST_OPEN, "NBQuest_open"},
        {UI::UnlockContentsType::SHOP_NIGHTMARE_COIN_MARKET, "SM_nightmare_open"},
        {static_cast<UI::UnlockContentsType>(37), ""},
        {static_cast<UI::UnlockContentsType>(-1), ""},
    };
    for (const auto& [type, id] : ids) EXPECT_EQ(helper.GetUnlockContentID(type), id) << static_cast<int>(type);

    // The names on the two sides do not always agree: hall leads to the temple entry and concert
    // to the gallery. Together with the first table this closes the path, for example from concert
    // to the gallery entry to "concert_open".
    const std::vector<std::pair<VillageBuildings, UI::UnlockContentsType>> buildings = {
        {VillageBuildings::market, UI::UnlockContentsType::VILLAGE_UI_MARKET_OPEN},
        {VillageBuildings::village_library, UI::UnlockContentsType::VILLAGE_UI_LIBRARY_OPEN},
        {VillageBuildings::hall, UI::UnlockContentsType::VILLAGE_UI_TEMPLE_OPEN},
        {VillageBuildings::station, UI::UnlockContentsType::VILLAGE_UI_STATION_OPEN},
        {VillageBuildings::concert, UI::UnlockContentsType::VILLAGE_UI_GALLERY_OPEN},
        {VillageBuildings::embassy, UI::UnlockContentsType::VILLAGE_UI_EMBASSY_OPEN},
        {VillageBuildings::guild, UI::UnlockContentsType::VILLAGE_UI_GUILD_OPEN},
        {VillageBuildings::NULL_VAL, UI::UnlockContentsType::NONE},
        {static_cast<VillageBuildings>(-3), UI::UnlockContentsType::NONE},
    };
    for (const auto& [b, content] : buildings)
        EXPECT_EQ(UI::UIContentsUnlockHelper::GetVillageTypeUnlockContentID(b), content) << static_cast<int>(b);

    // The value 4 lies just past ABYSS and stands for an adventure the mapping does not know; it
    // has to come out as NONE.
    const std::vector<std::pair<EAdventureType, UI::UnlockContentsType>> adventures = {
        {EAdventureType::NONE, UI::UnlockContentsType::NONE},
        {EAdventureType::NORMAL, UI::UnlockContentsType::DUNGEON_UI_ADVENTURE_NORMAL},
        {EAdventureType::ADVANCED, UI::UnlockContentsType::DUNGEON_UI_ADVENTURE_ADVANCED},
        {EAdventureType::ABYSS, UI::UnlockContentsType::DUNGEON_UI_ADVENTURE_ABYSS},
        {static_cast<EAdventureType>(4), UI::UnlockContentsType::NONE},
    };
    for (const auto& [a, content] : adventures)
        EXPECT_EQ(UI::UIContentsUnlockHelper::GetAdventureTypeUnlockContentID(a), content) << static_cast<int>(a);
}

// "market_open" opens at zone 2, "adventure_dungeon" is listed at zones 8 and 3 (the row that
// is no longer locked opens it), "bottom_village" at zone 5.
class ContentUnlock : public FrameTest::FrameFixture {
protected:
    // The zone 8 row for the adventure comes before the zone 3 row on purpose: a search that
    // stopped at the first matching row would call it locked at zone 3.
    WorldAreaTest::Tables Tables() const override {
        return {{"StageUnlock", R"([
            {"area":1,"wave":2,"zoneV2":2,"unlockIDs":["market_open"]},
            {"area":1,"wave":8,"zoneV2":8,"unlockIDs":["adventure_dungeon"]},
            {"area":1,"wave":3,"zoneV2":3,"unlockIDs":["adventure_dungeon"]},
            {"area":1,"wave":5,"zoneV2":5,"unlockIDs":["bottom_village"]}])"},
};
    }
    void SetUp() override {
        FrameFixture::SetUp();
        // Zone 1 lies below every zone in the table, the lowest being 2, so each listed content
        // starts locked. The world exists only after the base SetUp, and the tests change the zone
        // with Replace because it is set here.
        World().context.SetWorldMainDungeonZone(1);
    }
};

TEST_F(ContentUnlock, OpenableStatesGoFromLockedToOpenReadyToOpened) {
    // This helper is tied to the running services and can see the zone, unlike the bare one in the
    // mapping test.
    const auto& helper = UI::UIContentsUnlockHelper::Of(&ui->Services());
    EXPECT_EQ(helper.IsOpenalbeContent(UI::UnlockContentsType::VILLAGE_UI_MARKET_OPEN), EUnlockOpenableState::LOCKED);
    World().context.ReplaceWorldMainDungeonZone(2);
    EXPECT_EQ(helper.IsOpenalbeContent(UI::UnlockContentsType::VILLAGE_UI_MARKET_OPEN),
              EUnlockOpenableState::OPEN_READY);
    // The zone stays at 2 here, so the step from OPEN_READY to OPENED comes from the recorded
    // opening alone.
    World::OpenVillageBuilding(*World().facade, "market_open");
    EXPECT_EQ(helper.IsOpenalbeContent(UI::UnlockContentsType::VILLAGE_UI_MARKET_OPEN), EUnlockOpenableState::OPENED);

    EXPECT_EQ(helper.IsOpenalbeAdventure(EAdventureType::NORMAL), EUnlockOpenableState::LOCKED);
    // NONE has no unlock id and counts as locked here, while the toast call in the next test
    // treats the NONE content as open.
    EXPECT_EQ(helper.IsOpenalbeAdventure(EAdventureType::NONE), EUnlockOpenableState::LOCKED);
    World().context.ReplaceWorldMainDungeonZone(3);  // the zone-8 row is still locked
    EXPECT_TRUE(helper.IsUnlockedContent(UI::UnlockContentsType::DUNGEON_UI_ADVENTURE_NORMAL));
    EXPECT_EQ(helper.IsOpenalbeAdventure(EAdventureType::NORMAL), EUnlockOpenableState::OPEN_READY);

    // Opening an adventure is a one-frame Input command naming its unlock id.
    helper.AddInputOpenAdventure(EAdventureType::NORMAL);
    // This call must add no command, which is why exactly one entity is expected below.
    helper.AddInputOpenAdventure(EAdventureType::NONE);
    // The group is read before another frame runs, since the command lives for one frame only.
    const auto opened = Input().GetGroup(InputMatcher::ZRInputOpenVillageBuilding()).GetEntities();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->zRInputOpenVillageBuilding().BuildingID, "adventure_dungeon");
}

// The Try call returns true when nothing stands in the way and false when it has shown a toast, so
// a caller can go on if it gets true.
TEST_F(ContentUnlock, TheToastNamesWhatOpensALockedContentAndAnOpenOneShowsNothing) {
    const auto& helper = UI::UIContentsUnlockHelper::Of(&ui->Services());
    EXPECT_TRUE(helper.TryShowToastMessageByLockContent(UI::UnlockContentsType::NONE));
    // The village tab opens at zone 5 and the zone is still 1, so the answer is false and the
    // first toast appears; at zone 5 the same call gives true and adds none.
    EXPECT_FALSE(helper.TryShowToastMessageByLockContent(UI::UnlockContentsType::MAIN_BATTLE_UI_BOTTOM_TAB_VILLAGE));
    World().context.ReplaceWorldMainDungeonZone(5);
    EXPECT_TRUE(helper.TryShowToastMessageByLockContent(UI::UnlockContentsType::MAIN_BATTLE_UI_BOTTOM_TAB_VILLAGE));
    helper.ShowRequireUnlockToastMessageByVillageType(VillageBuildings::station);
    helper.ShowRequireUnlockToastMessageByVillageType(VillageBuildings::NULL_VAL);
    helper.ShowRequireUnlockToastMessageByAdventureType(EAdventureType::ABYSS);
    // With true passed the call shows nothing, although it names an unlock id.
    helper.ShowRequireUnlockToastMessage("guild_open", true);
    // Seven calls leave three toasts. NONE, NULL_VAL, the content opened by zone 5 and the call
    // with true add nothing.
    EXPECT_EQ(frameHub.toasts, (std::vector<std::string>{"bottom_village/0", "station_open/0", "adventure_abyss/0"}));
}

// The locker is taken through each way it can stop and start following the zone: its object
// hidden, its component disabled, its object destroyed.
TEST_F(ContentUnlock, ALockerSwitchesItsPanelsAsTheZoneOpensTheContentAndItsLockedPanelToasts) {
    Engine::SceneObject& holder = Rect(*canvas, "Market", {}, {200, 100}, false);
    Engine::SceneObject& normal = Rect(holder, "Normal", {}, {200, 100});
    Engine::SceneObject& locked = Rect(holder, "Locked", {}, {200, 100});
    locked.AddComponent<Engine::Button>();
    auto& locker = holder.AddComponent<UI::ContentLocker>();
    locker.NormalPanel = {"Normal", true};
    locker.LockedPanel = {"Locked", true};
    // The id and both panel paths are set before the first frame, in which the locker makes its
    // first check.
    locker.UnlockID = "market_open";
    Frame();
    EXPECT_FALSE(locker.IsUnlock);
    EXPECT_FALSE(normal.activeSelf());
    EXPECT_TRUE(locked.activeSelf());

    // The click lands on the button of the locked panel, so that panel has to be the active one at
    // this point.
    Click(locked);
    EXPECT_EQ(frameHub.toasts, (std::vector<std::string>{"market_open/0"}));

    World().context.ReplaceWorldMainDungeonZone(2);
    Frame();  // the World's event systems tell the locker; it is not enabled again
    EXPECT_TRUE(locker.IsUnlock);
    EXPECT_TRUE(normal.activeSelf());
    EXPECT_FALSE(locked.activeSelf());

    // Hidden, it no longer follows the account; shown again, it checks; destroyed, it leaves no
    // listener behind.
    holder.SetActive(false);
    // No other listener is registered in this test, so the whole component is gone once the locker
    // has left.
    EXPECT_FALSE(World().context.worldListenerUIEntity()->hasWorldMainDungeonAnyZoneListener());
    World().context.ReplaceWorldMainDungeonZone(1);
    Frame();
    // The zone has dropped to 1, but a hidden locker hears nothing and its normal panel stays as
    // it was; this old state is what the check when shown again has to put right.
    EXPECT_TRUE(normal.activeSelf());
    holder.SetActive(true);
    // No frame runs between showing the object and this check, so the locker has to look at the
    // zone as it is enabled and not wait for the next change.
    EXPECT_FALSE(normal.activeSelf());
    // Only the component is switched off this time, with its object still active; it has to stop
    // listening just the same, so reaching zone 2 changes nothing yet.
    locker.enabled = false;
    World().context.ReplaceWorldMainDungeonZone(2);
    Frame();
    EXPECT_FALSE(normal.activeSelf());
    locker.enabled = true;
    EXPECT_TRUE(normal.activeSelf()) << "opened while disabled, it shows open";
    // The locker is enabled and listening when its object goes, so destruction has to remove the
    // listener; one left behind would be called on an object that no longer exists.
    canvas->DestroyChild(holder);
    EXPECT_FALSE(World().context.worldListenerUIEntity()->hasWorldMainDungeonAnyZoneListener());
}

}  // namespace
