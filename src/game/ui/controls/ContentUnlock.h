#pragma once
// Content unlocking for the interface: the contents that open by unlock ids (the bottom tabs,
// village buildings, adventure modes, buttons of the detail screens, ...), the helper every
// screen asks whether a content is open (and which shows the toast telling what opens it), and
// the content locker, which switches a normal and a locked panel by one unlock id and follows
// the account's level and main-dungeon zone while it is enabled.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "contexts/WorldComponents.h"
#include "game/world/WorldEnums.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"

namespace World {
class WorldFacade;
}

namespace UI {

// (VillageBuildings is the World's, in game/world/WorldEnums.h.)
enum class EAdventureType : std::int32_t { NONE = 0, NORMAL = 1, ADVANCED = 2, ABYSS = 3 };
enum class EUnlockOpenableState : std::int32_t { OPENED = 0, LOCKED = 1, OPEN_READY = 2 };

enum class UnlockContentsType : std::int32_t {
    NONE = 0,
    MAIN_BATTLE_UI_BOTTOM_TAB_VILLAGE = 1,
    MAIN_BATTLE_UI_BOTTOM_TAB_MARKET = 2,
    MAIN_BATTLE_UI_BOTTOM_TAB_UNITS = 3,
    MAIN_BATTLE_UI_BOTTOM_TAB_FIELD = 4,
    MAIN_BATTLE_UI_BOTTOM_TAB_DUNGEON = 5,
    MAIN_BATTLE_UI_BOTTOM_TAB_LEAGUE = 6,
    MAIN_BATTLE_UI_SLOT_PARTY = 7,
    MAIN_BATTLE_UI_SLOT_STANDBY = 8,
    MAIN_BATTLE_UI_BUTTON_GAME_SPEED = 9,
    VILLAGE_UI_MARKET_OPEN = 10,
    VILLAGE_UI_LIBRARY_OPEN = 11,
    VILLAGE_UI_TEMPLE_OPEN = 12,
    VILLAGE_UI_STATION_OPEN = 13,
    VILLAGE_UI_GALLERY_OPEN = 14,
    VILLAGE_UI_EMBASSY_OPEN = 15,
    VILLAGE_UI_GUILD_OPEN = 16,
    DUNGEON_UI_TAB_ABYSS = 17,
    WORLDMAP_UI_CRASH = 18,
    WORLDMAP_UI_ECLIPSE = 19,
    UNIT_DEATIL_INFO_UI_BUTTON_PASSIVE_SKILL = 20,
    UNIT_DEATIL_INFO_UI_BUTTON_HASHTAG = 21,
    GEAR_DETAIL_INFO_UI_BUTTON_UPGRADE = 22,
    GEAR_DETAIL_INFO_UI_BUTTON_ENCHANT = 23,
    RELIC_DETAIL_INFO_UI_BUTTON_RESTORE = 24,
    RELIC_DETAIL_INFO_UI_BUTTON_ENCHANT = 25,
    DUNGEON_UI_ADVENTURE_NORMAL = 26,
    DUNGEON_UI_ADVENTURE_ADVANCED = 27,
    DUNGEON_UI_ADVENTURE_ABYSS = 28,
    DUNGEON_UI_ADVENTURE_LEAGUE = 29,
    SIDE_MENU_UI_OPEN = 30,
    UNIT_UI_UNITS_DISASSEM = 31,
    DUNGEON_UI_UPGRADE = 32,
    SIDE_MENU_QUEST_OPEN = 33,
    SIDE_MENU_EVENT_OPEN = 34,
    SHOP_MONSTER_COIN_MARKET = 35,
    SHOP_NIGHTMARE_COIN_MARKET = 36,
};
inline constexpr std::int32_t kUnlockContentsTypeCount = 37;

class UIContentsUnlockHelper {
public:
    // A helper over the World facade, hub and input of the frame environment of a service set
    // (none: nothing is open and nothing is shown). The interface assembly keeps one in its hub's
    // set.
    explicit UIContentsUnlockHelper(const Engine::ServiceSet* services = nullptr);
    // The helper of the hub an object or component was made under (outside one: the helper of no
    // set).
    template <class Where>
    static const UIContentsUnlockHelper& Of(const Where& where) {
        return Engine::ServiceOf<UIContentsUnlockHelper>(where);
    }

    std::string GetUnlockContentID(UnlockContentsType type) const;
    // NONE stands for "no lock" and is always open; without a World nothing is open.
    bool IsUnlockedContent(UnlockContentsType type) const;
    bool IsUnlockedContent(const std::string& strUnlockID) const;
    // Whether the content is open; when it is not, the hub shows the requirement toast.
    bool TryShowToastMessageByLockContent(UnlockContentsType type) const;
    void ShowRequireUnlockToastMessage(const std::string& strID, bool bIsUnlocked) const;
    void ShowRequireUnlockToastMessageByVillageType(GameEnums::VillageBuildings type) const;
    void ShowRequireUnlockToastMessageByAdventureType(UI::EAdventureType type) const;
    // Building b maps to the content of value b + 10, adventure type t (1 to 3) to t + 25;
    // anything else to NONE.
    static UnlockContentsType GetVillageTypeUnlockContentID(GameEnums::VillageBuildings type);
    static UnlockContentsType GetAdventureTypeUnlockContentID(UI::EAdventureType type);
    // LOCKED while the content is locked; OPENED once the player opened it (the World lists its
    // unlock id among the opened village buildings), OPEN_READY before.
    UI::EUnlockOpenableState IsOpenalbeContent(UnlockContentsType type) const;
    UI::EUnlockOpenableState IsOpenalbeAdventure(UI::EAdventureType type) const;
    // A one-frame Input command that opens the adventure's content on the server.
    void AddInputOpenAdventure(UI::EAdventureType type) const;
    void Destory();

private:
    World::WorldFacade* WorldFacade() const;
    std::array<std::string, kUnlockContentsTypeCount> m_dicUnlockIDs;
    const Engine::ServiceSet* services_ = nullptr;
};

// Shows NormalPanel while the unlock id is open and LockedPanel while it is locked; a tap on
// the locked panel shows the requirement toast. It checks when it starts and whenever it is
// enabled, and follows the account level and the main-dungeon zone while enabled.
class ContentLocker : public Engine::Behaviour, public IWorldHeroGrowthAnyLevelListener, public IWorldMainDungeonAnyZoneListener {
public:
    ContentLocker() = default;
    ContentLocker(const ContentLocker& other);
    ~ContentLocker() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContentLocker>(*this); }

    Engine::ObjectRef NormalPanel, LockedPanel;
    std::string UnlockID;
    bool IsUnlock = false;

    // Binds a button on the locked panel to OnClickLockedPanel and checks.
    void Start() override;
    // Checks and follows the level and the zone; hidden or disabled, it stops following.
    void OnEnable() override;
    void OnDisable() override;
    void UpdateState();
    void OnClickLockedPanel();
    void OnWorldHeroGrowthAnyLevel(WorldEntity* entity, int32_t value) override;
    void OnWorldMainDungeonAnyZone(WorldEntity* entity, int32_t zone) override;

private:
    bool registered_ = false;
};

}  // namespace UI
