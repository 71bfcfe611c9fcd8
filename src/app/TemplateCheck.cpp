#include "TemplateCheck.h"

#include "game/meta/ComponentRegistry.h"
#include "game/ui/battle/BattleScreenComponents.h"
#include "game/ui/lobby/LobbyComponents.h"
#include "game/ui/boards/BoardTemplates.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/controls/FrameComponents.h"
#include "game/ui/framework/FrameworkComponents.h"
#include "game/ui/grids/GridTemplates.h"
#include "game/ui/icons/IconTemplates.h"
#include "game/ui/party/PartyTemplates.h"
#include "game/ui/rewards/RewardTemplates.h"
#include "game/ui/story/StoryViews.h"
#include "game/ui/scene/SceneTemplates.h"
#include "game/ui/tooltip/TooltipTemplates.h"
#include "game/views/UnitBodyTemplates.h"

namespace App {

void RegisterTemplateTypes() {
    static const bool registered = [] {
        // Each layer that defines template components or screens adds its registration here.
        UI::RegisterFrameworkComponents();
        UI::RegisterFrameComponents();
        UI::Tooltip::RegisterTooltipTemplateTypes();
        UI::IconGrids::RegisterGridTemplateTypes();
        UI::Rewards::RegisterRewardTemplateTypes();
        UI::RegisterCardTemplateTypes();
        UI::Icons::RegisterIconTemplateTypes();
        UI::Icons::RegisterIconContracts();
        UI::Boards::RegisterBoardTemplateTypes();
        UI::Boards::RegisterBoardContracts();
        UI::Party::RegisterPartyTemplateTypes();
        UI::RegisterBattleScreenComponents();
        UI::RegisterLobbyComponents();
        Views::RegisterStoryComponents();
        UI::RegisterSceneTemplateTypes();
        Views::RegisterUnitBodyTemplateTypes();
        return true;
    }();
    (void)registered;
}

int RunTemplateCheck(const std::string& folder, const std::function<void(const std::string&)>& print) {
    RegisterTemplateTypes();
    const auto faults = Meta::CheckTemplateFolder(folder);
    for (const std::string& f : faults) print(f);
    print(faults.empty() ? "templates: every template reads and every contract holds"
                         : "templates: " + std::to_string(faults.size()) + " fault(s)");
    return faults.empty() ? 0 : 1;
}

}  // namespace App
