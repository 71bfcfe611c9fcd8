#pragma once
// The game-log records of rewards and friends that the World facade writes: "event_reward"
// (event and one-time rewards), "point_reward" (a quest point chest), "friend_send", "friend_accept", "friend_delete"
// and "friend_gift". Each block starts with the player values like the facade's other records.
#include <cstdint>
#include <string>
#include <vector>

#include "game/protocol/FuncRes.h"
#include "game/world/WorldGameLog.h"

namespace World::GameLogRecord {

// eventType: 1 attendance, 2 in-app and one-time rewards; one reward entry per result.
Record event_reward(const AccountValues& account, int32_t eventType, const std::string& eventCategory,
                    int32_t eventIdx, int32_t attendanceCnt, const std::vector<ZR::Res::AddValuResult>& results,
                    const std::string& rsn);
// The chest of quest tab `tab` opened; one reward entry per result.
Record point_reward(const AccountValues& account, const std::string& tab,
                    const std::vector<ZR::Res::AddValuResult>& results);
Record friend_send(int32_t type, const std::string& fNid, const std::string& fGnid, const std::string& rsn);
Record friend_accept(int32_t type, const std::string& fNid, const std::string& fGnid, const std::string& rsn);
Record friend_delete(const std::string& fNid, const std::string& fGnid, const std::string& rsn);
// A gift of amt points with an empty friend list.
Record friend_gift(int32_t amt, const std::string& rsn);
void AddFriendData(Record& gift, const std::string& nid, const std::string& gnid);
bool IsEmptyFriend(const Record& gift);

}  // namespace World::GameLogRecord
