#pragma once
// The clean-up of the Input context: every command entity is destroyed at the end of the
// frame, consumed or not. The market-box command has no destroy system, so an entity that
// holds only it outlives the clean-up.
#include <vector>

#include "contexts/InputContext.h"
#include "contexts/InputMatcher.h"
#include "game/contexts/Feature.h"
#include "platform/ecs/Matcher.h"
#include "platform/ecs/Systems.h"

namespace ZRInput {

// Destroys, in its clean-up step, every entity of the group of one command component (a
// copy of the group in a reused buffer is walked, so destruction may leave the group).
class DestroyCommandsCleanupSystem : public Ecs::ICleanupSystem {
public:
    DestroyCommandsCleanupSystem(InputContext& context, const Ecs::Matcher& matcher);
    void Cleanup() override;

private:
    Ecs::Group<InputEntity>& _group;
    std::vector<InputEntity*> _buffer;
};

}  // namespace ZRInput

#define ZR_INPUT_DESTROY_SYSTEM(Stem)                                                         \
    class Destroy##Stem##InputSystem final : public ZRInput::DestroyCommandsCleanupSystem {   \
    public:                                                                                   \
        explicit Destroy##Stem##InputSystem(InputContext& context)                            \
            : DestroyCommandsCleanupSystem(context, InputMatcher::Stem()) {}                  \
    };

ZR_INPUT_DESTROY_SYSTEM(ZRInputTestMainResetAccInfo)
ZR_INPUT_DESTROY_SYSTEM(ZRInputTestModeSkillTesterSwitchUnit)
ZR_INPUT_DESTROY_SYSTEM(ZRInputUIEventCommonValuPopup)
ZR_INPUT_DESTROY_SYSTEM(ZRInputAchieveFinish)
ZR_INPUT_DESTROY_SYSTEM(ZRInputArenaBattleGiveUp)
ZR_INPUT_DESTROY_SYSTEM(ZRInputArenaBattleStart)
ZR_INPUT_DESTROY_SYSTEM(ZRInputBattleJoin)
ZR_INPUT_DESTROY_SYSTEM(ZRInputBattleRetreat)
ZR_INPUT_DESTROY_SYSTEM(ZRInputBattleSwap)
ZR_INPUT_DESTROY_SYSTEM(ZRInputEntryBattleGiveUp)
ZR_INPUT_DESTROY_SYSTEM(ZRInputGachaBox)
ZR_INPUT_DESTROY_SYSTEM(ZRInputLeavePartyAll)
ZR_INPUT_DESTROY_SYSTEM(ZRInputMailboxGetMailReward)
ZR_INPUT_DESTROY_SYSTEM(ZRInputMailboxGetNoticeReward)
ZR_INPUT_DESTROY_SYSTEM(ZRInputMailboxReceiveAllMailTo1)
ZR_INPUT_DESTROY_SYSTEM(ZRInputMainBattleDefeatConfirm)
ZR_INPUT_DESTROY_SYSTEM(ZRInputMainBattleResume)
ZR_INPUT_DESTROY_SYSTEM(ZRInputOpenVillageBuilding)
ZR_INPUT_DESTROY_SYSTEM(ZRInputPreloadUnitFinished)
ZR_INPUT_DESTROY_SYSTEM(ZRInputQuestFinish)
ZR_INPUT_DESTROY_SYSTEM(ZRInputSetMember)
ZR_INPUT_DESTROY_SYSTEM(ZRInputShopBuyPrdCrn)
ZR_INPUT_DESTROY_SYSTEM(ZRInputShopBuyVaryPrice)
ZR_INPUT_DESTROY_SYSTEM(ZRInputStoryFinished)
ZR_INPUT_DESTROY_SYSTEM(ZRInputUnitLevelUp)

#undef ZR_INPUT_DESTROY_SYSTEM

// The 25 command destroy systems, in the order they run; the input tree adds this feature
// as its last child.
class InputCleanupSystems final : public Feature {
public:
    explicit InputCleanupSystems(InputContext& context);
};
