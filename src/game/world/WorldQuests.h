#pragma once
// Assessments of the account: the open quests (content-open instances of the assessment
// feature) and their states, achievement groups, story books and event achievements, the
// rewards of a quest-point chest, and reward buffs summed per buff source.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/types/Valu.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldFacade.h"

namespace GameData::JsonObject {
class Asmt;
}

namespace World {

// Percentages per reward type, per buff source, each in insertion order.
using RewardBuffs = std::vector<std::pair<std::string, float>>;
using RewardBuffsBySource = std::vector<std::pair<std::string, RewardBuffs>>;

// The state of one assessment and its progress.
struct CurrAsmtState {
    GameEnums::AsmtState asmtState = GameEnums::AsmtState::none;
    int64_t currCnt = 0;
    int64_t maxCnt = 0;
    bool operator==(const CurrAsmtState&) const = default;
};

// The content-open instance entity of the open id (play count 0 when made). Used by every
// content-open feature.
WorldEntity* GetCOInstEntity(WorldFacade& f, const std::string& openID);
int32_t GetContOpenPlayCount(WorldFacade& f, const std::string& openID);
int64_t GetContOpenAsmtMisCnt(const WorldEntity& coInstE);
GameEnums::AsmtState GetContOpenAsmtState(const WorldEntity& coInstE);
// The quest-point entity of a tab (an empty record of that tab when made).
WorldEntity* GetCOQuestPointEntity(WorldFacade& f, const std::string& tab);

// Rebuilds the open-quest list at the current game time from the game-data openings (instances
// whose id begins "test" left out).
void RefreshCOAsmtV2Insts(WorldFacade& f, const ZR::GameOpera::ContOpenQueries& contOpens);
// The state of a quest instance: none (not open or unknown), finish (claimed as often as
// allowed, tested first), done for a non-quest row, else doing or done by the mission count.
CurrAsmtState CalcAsmtState(WorldFacade& f, WorldEntity& coInstE);
// The position among the open quests of that type and tab; -1 when it is not among them.
int32_t GetIndexOfCOInstQuestListForTab(WorldFacade& f, const std::string& openID, GameEnums::AsmtType type,
                                        const std::string& tab);
// The chest's rewards, the stage bonuses reached and one buff-marked copy of a bonus valuable
// per matching base valuable and buff source.
ZR::Types::Valu::ValuList GetAsmtQuestPointReward(WorldFacade& f, const std::string& aqprID);
RewardBuffsBySource CalcRewardBuffs(WorldFacade& f, GameEnums::PsvEffRewardFeature rewFeat);
// The scaled-reward buffs with the current VIP level's nightmare buffs under "VIP".
RewardBuffsBySource CalcRewardBuffsForNightmareDrop(WorldFacade& f);

WorldEntity* GetAchieveCompleteEntity(WorldFacade& f, const std::string& groupID);
// A required unlock id of the assessment or of its group is closed (empty ids are skipped).
bool IsAsmtLockedByUnlockID(WorldFacade& f, const GameData::JsonObject::Asmt& dAsmt);
void UpdateAchievementState(WorldFacade& f, WorldEntity& achiCompE);
WorldEntity* GetStoryBookEntity(WorldFacade& f, const std::string& storyBookID);
void UpdateStoryBookState(WorldFacade& f, WorldEntity& storyBookE);
void UpdateEventAchieveState(WorldFacade& f, WorldEntity& evtAchiE);

}  // namespace World
