/*
 * Builds the list of command systems in the constructor and hands the same read-only ports to the
 * command systems through a shared pointer. The order of the Add calls is the order in which the
 * children run, so moving a line changes which command takes effect first when several arrive in
 * one frame.
 */
#include "game/input/InputSystems.h"

#include <utility>

#include "contexts/InputContext.h"
#include "game/input/BattleCommandSystems.h"
#include "game/input/ServerCommandSystems.h"
#include "game/input/StoryFinishedSystem.h"
#include "game/input/UnitLevelCommitSystem.h"
#include "game/input/testmain/ResetAccInfoSystem.h"
#include "game/root/Contexts.h"

namespace ZRInput {

// The ports move into one shared const object before the body runs, so whoever copies the pointer
// keeps them alive after this tree is gone.
InputSystems::InputSystems(Contexts& contexts, InputPorts ports)
    : Feature("InputSystems"), ports_(std::make_shared<const InputPorts>(std::move(ports))) {
    Add<UnitLevelCommitSystem>(contexts, ports_);
    Add<SetMemberSystem>(contexts, ports_);
    Add<LeavePartyAllSystem>(contexts, ports_);
    Add<ArenaBattleStartSystem>(contexts, ports_);
    Add<EntryBattleGiveUpSystem>(contexts, ports_);
    Add<ShopBuyVaryPriceSystem>(contexts, ports_);
    Add<BattleRetreatSystem>(contexts, ports_);
    Add<BattleJoinSystem>(contexts, ports_);
    Add<BattleSwapSystem>(contexts, ports_);
    Add<MailboxGetMailRewardSystem>(contexts, ports_);
    Add<MailboxGetNoticeRewardSystem>(contexts, ports_);
    Add<QuestFinishSystem>(contexts, ports_);
    Add<AchieveFinishSystem>(contexts, ports_);
    Add<OpenGachaBoxSystem>(contexts, ports_);
    Add<ShopBuyPrdCrnSystem>(contexts, ports_);
    Add<OpenVillageBuildingSystem>(contexts, ports_);
    Add<StoryFinishedSystem>(contexts, ports_);
    Add<MainBattleDefeatConfirmSystem>(contexts, ports_);
    Add<MainBattleResumeSystem>(contexts, ports_);
    Add<PreloadUnitFinishedSystem>(contexts, ports_);
    Add<UIEventHandlingSystem>(contexts, ports_);
    Add<TestMain::ResetAccInfoSystem>(contexts, ports_);
    // Has to stay last: a system added after it would find the command entities already destroyed.
    Add<InputCleanupSystems>(contexts.input());
}

}  // namespace ZRInput
