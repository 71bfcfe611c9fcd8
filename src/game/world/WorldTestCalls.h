#pragma once
// The test calls of the debug console: each sends one sequenced call to a test endpoint and
// hands the reply to `onReply` (may be empty), whatever its code. Unless said otherwise an "OK"
// reply has its change lists applied before `onReply`, and a reply that is not "OK" changes
// nothing. Outside test builds the facade refuses the endpoints whose function names begin
// "test" or "clibot_" (WorldFacade::SendSeq).
#include <cstdint>
#include <functional>
#include <string>

#include "game/protocol/AccountReplies.h"
#include "game/protocol/FuncRes.h"

namespace World {

class WorldFacade;

template <class Reply>
using TestCallReply = std::function<void(const Reply& reply)>;

// "player/testAddValuable": `valuTxt` goes as typed (the short text of a valuable).
void CallTestAddValuable(WorldFacade& f, const std::string& valuTxt, std::int32_t repeat,
                         TestCallReply<ZR::Res::FuncResWithAddValuRes> onReply);
// "player/testSpendValuable".
void CallTestSpendValuable(WorldFacade& f, const std::string& valuTxt, TestCallReply<ZR::FuncResBase> onReply);
// "player/testAddAllUnits" with the debug console's record.
void CallTestAddAllUnits(WorldFacade& f, bool missingOnly, bool grownUp, TestCallReply<ZR::FuncResBase> onReply);
// "player/getWorldStateI": the reply is read only (nothing is applied).
void CallGetWorldStateI(WorldFacade& f, const std::string& wsKey, TestCallReply<ZR::Res::PlayerGetWorldStateI> onReply);
// "player/testSetNickname".
void CallTestSetNickname(WorldFacade& f, const std::string& nickname, TestCallReply<ZR::FuncResBase> onReply);
// "hero/clibot_forceHeroLevel": the change lists are applied whatever the reply's code.
void CallClibotForceHeroLevel(WorldFacade& f, std::int32_t heroLevel, TestCallReply<ZR::FuncResBase> onReply);
// "message/testSendRandomMails": the change lists are applied whatever the reply's code.
void CallTestSendRandomMails(WorldFacade& f, std::int32_t count, TestCallReply<ZR::FuncResBase> onReply);
// "snapshot/loadUnitSnap": an "OK" reply's change lists bring the stored unit into the account.
void CallLoadUnitSnap(WorldFacade& f, const std::string& ssname, TestCallReply<ZR::FuncResBase> onReply);
// "snapshot/deleteUnitSnap": the reply is read only.
void CallDeleteUnitSnap(WorldFacade& f, const std::string& ssname, TestCallReply<ZR::FuncResBase> onReply);

}  // namespace World
