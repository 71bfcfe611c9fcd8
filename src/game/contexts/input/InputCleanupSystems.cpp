/*
 * Empties the groups of command entities in the clean-up pass, using one base class for the work
 * and one subclass per command to choose the matcher. The feature's constructor builds the
 * subclasses over a single context, and the order of its Add calls is the order in which the
 * groups are emptied.
 */
#include "game/contexts/input/InputCleanupSystems.h"

namespace ZRInput {

// The group is held by reference, so the context that owns it must outlive this system.
DestroyCommandsCleanupSystem::DestroyCommandsCleanupSystem(InputContext& context, const Ecs::Matcher& matcher)
    : _group(context.GetGroup(matcher)) {}

void DestroyCommandsCleanupSystem::Cleanup() {
    // Destroy takes the whole entity, so other components on it go too. Afterwards _buffer still
    // points to destroyed entities and must not be read until GetEntities fills it again.
    for (InputEntity* e : _group.GetEntities(_buffer)) e->Destroy();
}

}  // namespace ZRInput

// A new command needs both a class from the header's macro and an Add line here; without the line
// its entities stay in the context after the pass.
InputCleanupSystems::InputCleanupSystems(InputContext& context) : Feature("InputCleanupSystems") {
    Add<DestroyZRInputTestMainResetAccInfoInputSystem>(context);
    Add<DestroyZRInputTestModeSkillTesterSwitchUnitInputSystem>(context);
    Add<DestroyZRInputUIEventCommonValuPopupInputSystem>(context);
    Add<DestroyZRInputAchieveFinishInputSystem>(context);
    Add<DestroyZRInputArenaBattleGiveUpInputSystem>(context);
    Add<DestroyZRInputArenaBattleStartInputSystem>(context);
    Add<DestroyZRInputBattleJoinInputSystem>(context);
    Add<DestroyZRInputBattleRetreatInputSystem>(context);
    Add<DestroyZRInputBattleSwapInputSystem>(context);
    Add<DestroyZRInputEntryBattleGiveUpInputSystem>(context);
    Add<DestroyZRInputGachaBoxInputSystem>(context);
    Add<DestroyZRInputLeavePartyAllInputSystem>(context);
    Add<DestroyZRInputMailboxGetMailRewardInputSystem>(context);
    Add<DestroyZRInputMailboxGetNoticeRewardInputSystem>(context);
    Add<DestroyZRInputMailboxReceiveAllMailTo1InputSystem>(context);
    Add<DestroyZRInputMainBattleDefeatConfirmInputSystem>(context);
    Add<DestroyZRInputMainBattleResumeInputSystem>(context);
    Add<DestroyZRInputOpenVillageBuildingInputSystem>(context);
    Add<DestroyZRInputPreloadUnitFinishedInputSystem>(context);
    Add<DestroyZRInputQuestFinishInputSystem>(context);
    Add<DestroyZRInputSetMemberInputSystem>(context);
    Add<DestroyZRInputShopBuyPrdCrnInputSystem>(context);
    Add<DestroyZRInputShopBuyVaryPriceInputSystem>(context);
    Add<DestroyZRInputStoryFinishedInputSystem>(context);
    Add<DestroyZRInputUnitLevelUpInputSystem>(context);
}
