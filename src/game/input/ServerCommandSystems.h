#pragma once
// The server commands: claims, purchases, building openings and party changes that become one
// sequenced game-server call each. A system checks its command against the account, makes the
// local change the screens show at once, sends the call and, when the reply comes, applies its
// change lists and tells the screens through a server-response entity. The reply handlers keep
// copies of what they need: the command entity is gone at the end of its frame.
//
// When the server refuses a command (a function result code other than the ones the system
// accepts), the local change made before the call is taken back if nothing else replaced it
// meanwhile, the refusal is logged as a warning and handed to the refusal port (the client
// prints it as a line of its run; no screen shows it). A call that fails at
// call level is handled by the game-server client, whose error popup restarts the session and
// so reloads the account.
#include "game/input/CommandSystem.h"

namespace ZRInput {

// "asmt/finishAchieve": every command up to the first whose next step is missing or whose
// group is not done. The step claimed is "<group>_<last reward number + 1>".
class AchieveFinishSystem final : public CommandSystem {
public:
    AchieveFinishSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

// "asmt/finishQuestV2": every command up to the first whose quest is unknown or not done.
class QuestFinishSystem final : public CommandSystem {
public:
    QuestFinishSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

// "message/rcvMsg" for a personal mail.
class MailboxGetMailRewardSystem final : public CommandSystem {
public:
    MailboxGetMailRewardSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

// "message/rcvMsg" for a notice mail.
class MailboxGetNoticeRewardSystem final : public CommandSystem {
public:
    MailboxGetNoticeRewardSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

// "shop/buyPrdV2".
class ShopBuyPrdCrnSystem final : public CommandSystem {
public:
    ShopBuyPrdCrnSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

// "shop/buyPrdVaryPrice".
class ShopBuyVaryPriceSystem final : public CommandSystem {
public:
    static constexpr const char* ContOpenInvalid = "SHOPVP_CONTOPEN_INVALID";
    ShopBuyVaryPriceSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

// "hero/openVillageBuilding".
class OpenVillageBuildingSystem final : public CommandSystem {
public:
    OpenVillageBuildingSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

// "party/setUnits", then "arena/updateDefenseParty" once the server accepted. A command that
// names a unit twice, or a unit the account does not hold, is skipped; the next one is handled.
class SetMemberSystem final : public CommandSystem {
public:
    SetMemberSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

// "party/leaveAll": the unit leaves every party but the main battle's at once.
class LeavePartyAllSystem final : public CommandSystem {
public:
    LeavePartyAllSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

// "arena/startBattle".
class ArenaBattleStartSystem final : public CommandSystem {
public:
    static constexpr const char* ContOpenInvalid = "CONTOPEN_INVALID";
    ArenaBattleStartSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

}  // namespace ZRInput
