/*
 * Runs the registration functions of the interface's folders, the arena, the village and the unit
 * bodies in one fixed sequence, at most once per process. Nothing is returned: the result lies in
 * what those functions record, so the call belongs before the first template that uses one of
 * their components is read.
 */
#include "TemplateTypes.h"

#include "game/ui/account/AccountPopups.h"
#include "game/ui/social/OptionMenu.h"
#include "game/ui/battle/BattleScreenComponents.h"
#include "game/ui/boards/BoardTemplates.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/controls/FrameComponents.h"
#include "game/ui/framework/FrameworkComponents.h"
#include "game/ui/gear/GearComponents.h"
#include "game/ui/grids/GridTemplates.h"
#include "game/ui/guide/GuideControls.h"
#include "game/ui/hall/HallComponents.h"
#include "game/ui/library/LibraryComponents.h"
#include "game/ui/icons/IconTemplates.h"
#include "game/ui/lobby/LobbyComponents.h"
#include "game/ui/menu/MenuComponents.h"
#include "game/ui/party/PartyBoardTemplates.h"
#include "game/ui/party/PartyTemplates.h"
#include "game/ui/rewards/RewardTemplates.h"
#include "game/ui/scene/SceneTemplates.h"
#include "game/ui/shop/ShopTemplates.h"
#include "game/ui/social/SocialComponents.h"
#include "game/ui/sidemenu/SideMenuComponents.h"
#include "game/ui/story/StoryViews.h"
#include "game/ui/tooltip/TooltipTemplates.h"
#include "game/ui/unit/UnitComponents.h"
#include "game/ui/worldmap/WorldMapComponents.h"
#include "game/ui/dungeon/DungeonComponents.h"
// The arena.
#include "game/ui/arena/ArenaComponents.h"
// The village.
#include "game/ui/village/VillageComponents.h"
#include "game/views/UnitBodyTemplates.h"
// The village's building screens.
#include "game/ui/village/buildings/BuildingTemplates.h"

namespace UI {

// The work sits in the initialiser of a local static, so the first call runs the list, a
// concurrent call waits for it to finish, and later calls return at once. If a registration
// throws, the static stays uninitialised and the next call starts again from the top. No function
// in the list may call back into this one, because re-entering a static's initialiser is undefined
// behaviour.
void RegisterTemplateTypes() {
    static const bool registered = [] {
        RegisterFrameworkTemplateTypes();
        RegisterFrameTemplateTypes();
        RegisterMenuTemplateTypes();
        Tooltip::RegisterTooltipTemplateTypes();
        IconGrids::RegisterGridTemplateTypes();
        Rewards::RegisterRewardTemplateTypes();
        RegisterCardTemplateTypes();
        Icons::RegisterIconTemplateTypes();
        // Icons and boards register their contracts through a second function, so both calls are
        // needed. The account folder, by contrast, registers its components and contracts together
        // in its single function.
        Icons::RegisterIconContracts();
        Boards::RegisterBoardTemplateTypes();
        Boards::RegisterBoardContracts();
        Party::RegisterPartyTemplateTypes();
        Party::RegisterPartyBoardTemplateTypes();
        RegisterBattleScreenTemplateTypes();
        RegisterLobbyTemplateTypes();
        Story::RegisterStoryTemplateTypes();
        RegisterSceneTemplateTypes();
        Views::RegisterUnitBodyTemplateTypes();
        Shop::RegisterShopTemplateTypes();
        Social::RegisterSocialTemplateTypes();
        SideMenu::RegisterSideMenuTemplateTypes();
        Unit::RegisterUnitTemplateTypes();
        // This one keeps a once-only guard of its own, so a direct call elsewhere does not
        // register the account popups twice.
        RegisterAccountTemplateTypes();
        Guide::RegisterGuideTemplateTypes();
        WorldMap::RegisterWorldMapTemplateTypes();
        Dungeon::RegisterDungeonTemplateTypes();
        Arena::RegisterArenaTemplateTypes();
        Hall::RegisterHallTemplateTypes();
        RegisterOptionMenuTemplateTypes();
        Gear::RegisterGearTemplateTypes();
        VillageLibrary::RegisterLibraryTemplateTypes();
        // The village.
        Village::RegisterVillageTemplateTypes();
        // The village's building screens.
        Village::RegisterBuildingTemplateTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace UI
