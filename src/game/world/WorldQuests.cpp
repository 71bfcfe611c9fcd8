/*
 * Works out the state of quests, achievements, story books and event achievements, and the reward
 * bonuses that passive effects add. RefreshCOAsmtV2Insts publishes the open quest instances that
 * CalcAsmtState and the tab index read, so it has to run before them. Story books and achievements
 * depend on each other: a book's id is also the id of its achievement group, the chapter progress
 * may count from the book's start value, and the book finishes by the group's last claimed reward.
 * The entity getters create what is missing with starting values.
 */
#include "game/world/WorldQuests.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/RewardRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldConditions.h"
#include "game/world/WorldEffectSources.h"
#include "game/world/WorldProgress.h"
#include "game/world/WorldUnlocks.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace World {

using namespace GameData::JsonObject;
using GameEnums::AsmtState;
using GameEnums::AsmtType;
using ZR::GameOpera::ContOpenFeat;
using ZR::GameOpera::ContOpenInst;

namespace {

// Points into the row, so it holds no copy; null when the row has no mission.
const ZR::Types::WorldState::Cond* MissionCond(const Asmt& row) {
    return row.Mission ? &row.Mission->obj.cond : nullptr;
}

// Blank ids are passed over, so an empty list, or one with nothing but blanks, closes nothing.
bool AnyClosed(WorldFacade& f, const std::vector<std::string>& ids) {
    return std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return !id.empty() && !IsUnlocked(f, id); });
}

// An unchanged state is not written again, so repeated updates do not replace the component for
// nothing. An entity without the component gets it here, which event achievements rely on.
void ReplaceAchieveStateIfChanged(WorldEntity& e, const CurrAsmtState& next) {
    if (e.hasWorldAchieveAsmtState()) {
        const auto& now = e.worldAchieveAsmtState();
        if (now.AsmtState == next.asmtState && now.CurrCnt == next.currCnt && now.MaxCnt == next.maxCnt) return;
    }
    e.ReplaceWorldAchieveAsmtState(next.asmtState, next.currCnt, next.maxCnt);
}

}  // namespace

// Merely asking for an unknown open id leaves an entity with a play count of 0 behind;
// GetContOpenPlayCount does so too.
WorldEntity* GetCOInstEntity(WorldFacade& f, const std::string& openID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldContOpenOpenID(f.Context(), openID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldContOpenOpenID(openID);
    e->AddWorldContOpenPlayCount(0);
    return e;
}

int32_t GetContOpenPlayCount(WorldFacade& f, const std::string& openID) {
    WorldEntity* e = GetCOInstEntity(f, openID);
    return e->hasWorldContOpenPlayCount() ? e->worldContOpenPlayCount().Value : 0;
}

int64_t GetContOpenAsmtMisCnt(const WorldEntity& coInstE) {
    return coInstE.hasWorldContOpenAsmtMisCnt() ? coInstE.worldContOpenAsmtMisCnt().Value : 0;
}

AsmtState GetContOpenAsmtState(const WorldEntity& coInstE) {
    return coInstE.hasWorldContOpenAsmtState() ? coInstE.worldContOpenAsmtState().AsmtState : AsmtState::none;
}

WorldEntity* GetCOQuestPointEntity(WorldFacade& f, const std::string& tab) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldContOpenQuestTab(f.Context(), tab);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldContOpenQuestTab(tab);
    // The tab is stored twice, in the component the lookup goes by and in the record; the two must
    // agree.
    auto record = std::make_shared<ContextRecord::ContOpenQuestPoint>();
    record->tab = tab;
    e->AddWorldContOpenQuestPoint(std::move(record));
    return e;
}

// Builds the list and the map anew from the openings of now and replaces both together. They share
// the same instance objects; should an open id occur twice, the list keeps both and the map the
// later one.
void RefreshCOAsmtV2Insts(WorldFacade& f, const ZR::GameOpera::ContOpenQueries& contOpens) {
    const double t = f.GameTime();
    std::vector<std::shared_ptr<ContOpenInst>> list;
    std::unordered_map<std::string, std::shared_ptr<ContOpenInst>> byOpenID;
    for (ContOpenInst& inst : contOpens.GetOpenInstsFromData(ContOpenFeat::AsmtV2, t)) {
        // This is a prefix test: an instance id of "test_1" is left out, "latest" is kept.
        if (!inst.oContOpen || inst.oContOpen->instID.rfind("test", 0) == 0) continue;
        const auto* row = AreaData::Row<Asmt>(f, inst.oContOpen->cmTypeID);
        if (row == nullptr || !row->IsQuest()) continue;
        // The instance is moved from here, so the code below reads it through the shared pointer
        // only.
        auto shared = std::make_shared<ContOpenInst>(std::move(inst));
        byOpenID[shared->openID] = shared;
        list.push_back(shared);
        WorldEntity* e = GetCOInstEntity(f, shared->openID);
        // Writes the present count back, which gives a new entity a count of 0 and keeps that of a
        // known one. Afterwards each listed quest has the component.
        e->ReplaceWorldContOpenAsmtMisCnt(GetContOpenAsmtMisCnt(*e));
    }
    f.Context().ReplaceWorldQuestInsts(t, std::move(list), std::move(byOpenID));
}

// Gives a default state when the quest instances were not published yet, or when the open id or
// its row is not among the data.
CurrAsmtState CalcAsmtState(WorldFacade& f, WorldEntity& coInstE) {
    WorldContext& w = f.Context();
    if (!w.hasWorldQuestInsts()) return {};
    const auto& dic = w.worldQuestInsts().coInstsDic;
    const auto it = dic.find(coInstE.worldContOpenOpenID().Value);
    if (it == dic.end() || !it->second || !it->second->oContOpen) return {};
    const auto& record = *it->second->oContOpen;
    const auto* row = AreaData::Row<Asmt>(f, record.cmTypeID);
    if (row == nullptr) return {};
    const int32_t played = coInstE.hasWorldContOpenPlayCount() ? coInstE.worldContOpenPlayCount().Value : 0;
    // Used-up plays win over the mission count: with 1 play allowed and 1 made, the quest is
    // finished even if its count is below the target.
    if (played >= record.cmPlayCnt) return {AsmtState::finish, 0, 0};
    if (!row->IsQuest()) return {AsmtState::done, 0, 0};
    const int64_t current = GetContOpenAsmtMisCnt(coInstE);
    const auto* cond = MissionCond(*row);
    // A quest without a mission condition has a target of 0 and is therefore done from the start.
    // With a target of 5, a count of 4 is still doing and 5 is done.
    const int64_t target = cond != nullptr ? cond->rvInt : 0;
    return {current < target ? AsmtState::doing : AsmtState::done, current, target};
}

// The index counts only instances of the same type and tab. If the first and third entries share
// the tab and the second does not, the third gets index 1. An open id not found under that type
// and tab gives -1.
int32_t GetIndexOfCOInstQuestListForTab(WorldFacade& f, const std::string& openID, AsmtType type,
                                        const std::string& tab) {
    if (!f.Context().hasWorldQuestInsts()) return -1;
    int32_t index = 0;
    for (const auto& inst : f.Context().worldQuestInsts().coInstsArr) {
        if (!inst || !inst->oContOpen) continue;
        const auto* row = AreaData::Row<Asmt>(f, inst->oContOpen->cmTypeID);
        if (row == nullptr || row->Type() != type || row->tab != tab) continue;
        if (inst->openID == openID) return index;
        ++index;
    }
    return -1;
}

// Adds up values of the same reward type within one source and keeps the sources apart: effects of
// 5 and 10 from one source become 15, while the same type from another source stays its own entry.
// Types keep the order in which they first appear.
RewardBuffsBySource CalcRewardBuffs(WorldFacade& f, GameEnums::PsvEffRewardFeature rewFeat) {
    RewardBuffsBySource result;
    for (const auto& [source, effects] : GetPassiveEffectsFromSource(f, GameEnums::PassiveEffectType::REWARD, rewFeat)) {
        RewardBuffs buffs;
        for (const GDRewardEffect* effect : effects) {
            auto it = std::find_if(buffs.begin(), buffs.end(), [&](const auto& b) { return b.first == effect->rewardType; });
            if (it == buffs.end()) {
                buffs.emplace_back(effect->rewardType, effect->value);
            } else {
                it->second += effect->value;
            }
        }
        result.emplace_back(source, std::move(buffs));
    }
    return result;
}

// The VIP row's nightmare buffs replace whatever the passive effects listed under "VIP" instead of
// adding to it, so that source is not counted twice. Without a VIP level or its row the general
// buffs are returned unchanged.
RewardBuffsBySource CalcRewardBuffsForNightmareDrop(WorldFacade& f) {
    RewardBuffsBySource result = CalcRewardBuffs(f, GameEnums::PsvEffRewardFeature::SCALED_REWARD);
    if (!f.Context().hasWorldHeroShopVipLevel()) return result;
    const auto* vip = AreaData::Row<VipLevel>(f, f.Context().worldHeroShopVipLevel().Value);
    if (vip == nullptr) return result;
    RewardBuffs buffs(vip->NightmareRewardBuff.begin(), vip->NightmareRewardBuff.end());
    auto it = std::find_if(result.begin(), result.end(), [](const auto& s) { return s.first == "VIP"; });
    if (it == result.end()) {
        result.emplace_back("VIP", std::move(buffs));
    } else {
        it->second = std::move(buffs);
    }
    return result;
}

// Builds the reward in three layers: the row's own valuables, the bonuses that apply at the
// current zone, then the extras from passive effects. The last layer is matched against the first
// two together. An unknown id gives an empty list.
ZR::Types::Valu::ValuList GetAsmtQuestPointReward(WorldFacade& f, const std::string& aqprID) {
    ZR::Types::Valu::ValuList result;
    const auto* row = AreaData::Row<AsmtQuestPointReward>(f, aqprID);
    if (row == nullptr) return result;
    result = row->rewValus;
    const int32_t zone = GetCurrZone(f);
    for (const RewardBonusByStageEnter* bonus : row->RewardBonuses) {
        // The bonus's zone row is checked before the test for the current zone, so a bonus without
        // one is skipped.
        if (bonus == nullptr || bonus->Zone() == nullptr || !bonus->IsBonusApplicable(zone)) continue;
        result.insert(result.end(), bonus->rewValus.begin(), bonus->rewValus.end());
    }
    // Collected apart from the result, because appending to the list being walked would invalidate
    // the loop and let extras match other extras.
    ZR::Types::Valu::ValuList extra;
    for (const auto& [source, buffs] : CalcRewardBuffs(f, GameEnums::PsvEffRewardFeature::ASMT_QUEST_BONUS)) {
        for (const auto& [rewardType, value] : buffs) {
            // The buff's reward type serves as the id of a bonus row here; types without such a
            // row, or meant for another tab, add nothing.
            const auto* bonusRow = AreaData::Row<AsmtQuestRewardBonusByPE>(f, rewardType);
            if (bonusRow == nullptr || bonusRow->tab != row->tab || !bonusRow->rewValu) continue;
            for (const auto& valu : result) {
                if (!valu || !valu->IsSameTypeWith(*bonusRow->rewValu)) continue;
                // The source is written on a copy, as the valuable in the row is shared game data.
                // One copy is added for each matching valuable, so two matches give two extras.
                auto copy = bonusRow->rewValu->CreateCopy();
                copy->SetValuProp("buffSrc", source);
                extra.push_back(std::move(copy));
            }
        }
    }
    result.insert(result.end(), extra.begin(), extra.end());
    return result;
}

WorldEntity* GetAchieveCompleteEntity(WorldFacade& f, const std::string& groupID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldAchieveGroupID(f.Context(), groupID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldAchieveGroupID(groupID);
    e->AddWorldAchieveLastRewardNo(0);
    e->AddWorldAchieveAsmtState(AsmtState::doing, 0, 0);
    return e;
}

// Either the row's own unlock ids or those of its achievement group can lock it. Without a group
// row the row's ids decide alone.
bool IsAsmtLockedByUnlockID(WorldFacade& f, const Asmt& dAsmt) {
    if (AnyClosed(f, dAsmt.reqUnlockIDs)) return true;
    const auto* group = AreaData::Row<AsmtAchieveGroup>(f, dAsmt.achiGroup);
    return group != nullptr && AnyClosed(f, group->reqUnlockIDs);
}

// Judges the row that follows the last claimed reward: after reward 2 that is the group's row 3,
// and when no such row exists the group is finished. Finish is final, because later calls return
// at once. The lock is tested before any progress is counted.
void UpdateAchievementState(WorldFacade& f, WorldEntity& achiCompE) {
    if (achiCompE.hasWorldAchieveAsmtState() && achiCompE.worldAchieveAsmtState().AsmtState == AsmtState::finish) return;
    const int32_t n = (achiCompE.hasWorldAchieveLastRewardNo() ? achiCompE.worldAchieveLastRewardNo().Value : 0) + 1;
    // The row's id, "<group>_<n>", written into a buffer kept from call to call.
    thread_local std::string rowID;
    rowID.assign(achiCompE.worldAchieveGroupID().Value).append("_").append(std::to_string(n));
    const auto* row = AreaData::Row<Asmt>(f, std::as_const(rowID));
    CurrAsmtState next;
    if (row == nullptr) {
        next = {AsmtState::finish, 0, 0};
    } else if (IsAsmtLockedByUnlockID(f, *row)) {
        next = {AsmtState::locked, 0, 0};
    } else {
        int64_t offset = 0;
        bool pending = false;
        if (row->Type() == AsmtType::storybook) {
            const auto* chapter = AreaData::Row<StoryChapter>(f, row->id);
            if (chapter == nullptr) return;  // a chapter without its row keeps its state
            // A chapter that does not accumulate counts from the moment its book began: with a
            // start value of 100 and a current value of 130, the progress is 30.
            if (!chapter->missionAccum) {
                WorldEntity* book = GetStoryBookEntity(f, row->achiGroup);
                if (book->hasWorldStoryBookStartVal()) {
                    offset = -static_cast<int64_t>(book->worldStoryBookStartVal().Value);
                } else {
                    // The book has no start value yet, so there is nothing to count from. The
                    // chapter is held at doing, even if the raw value already reaches the target.
                    pending = true;
                }
            }
        }
        int64_t value = 0;
        int64_t max = 0;
        // With several missions the progress is the number fulfilled, so 2 of 3 met shows as 2 of
        // 3. A single mission takes the other branch and shows its own count instead.
        if (row->Type() == AsmtType::featachi && row->missions.size() > 1) {
            for (const auto& mission : row->missions) {
                if (CheckWSCond(f, mission.cond, 0)) ++value;
            }
            max = static_cast<int64_t>(row->missions.size());
        } else {
            const ZR::Types::WorldState::Cond* cond = nullptr;
            if (row->Type() == AsmtType::featachi) {
                if (!row->missions.empty()) cond = &row->missions.front().cond;
            } else {
                cond = MissionCond(*row);
            }
            // Without a condition both numbers stay 0, which makes the row done unless the
            // story-book part above holds it back.
            if (cond != nullptr) {
                value = GetWSInt(f, cond->lv);
                max = cond->rvInt;
            }
        }
        if (pending || value + offset < max) {
            next = {AsmtState::doing, value + offset, max};
        } else {
            // A surplus is cut off: a value of 12 against a target of 10 is stored as 10 of 10, so
            // further growth causes no new write.
            next = {AsmtState::done, max, max};
        }
    }
    ReplaceAchieveStateIfChanged(achiCompE, next);
}

// A new book starts locked and has no start value, which is what UpdateAchievementState takes as
// not yet begun.
WorldEntity* GetStoryBookEntity(WorldFacade& f, const std::string& storyBookID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldStoryBookID(f.Context(), storyBookID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldStoryBookID(storyBookID);
    e->AddWorldStoryBookState(GameEnums::StoryBookState::LOCKED);
    return e;
}

// Handles two transitions only, playing to finished and locked to unlockable; a book in another
// state is left alone.
void UpdateStoryBookState(WorldFacade& f, WorldEntity& storyBookE) {
    const std::string& id = storyBookE.worldStoryBookID().Value;
    const auto* book = AreaData::Row<GameData::JsonObject::StoryBook>(f, id);
    if (book == nullptr || !storyBookE.hasWorldStoryBookState()) return;
    const auto state = storyBookE.worldStoryBookState().Value;
    if (state == GameEnums::StoryBookState::PLAYING) {
        WorldEntity* group = GetAchieveCompleteEntity(f, id);
        const int32_t claimed = group->hasWorldAchieveLastRewardNo() ? group->worldAchieveLastRewardNo().Value : 0;
        // Claimed rewards are numbered from 1, so a book of 5 chapters finishes once the last
        // claimed number reaches 5.
        if (claimed >= static_cast<int32_t>(book->Chapters.size())) {
            storyBookE.ReplaceWorldStoryBookState(GameEnums::StoryBookState::FINISHED);
        }
    } else if (state == GameEnums::StoryBookState::LOCKED) {
        // A book without unlock conditions passes at once, since the test holds for an empty list.
        const bool all = std::all_of(book->unlockCondWSs.begin(), book->unlockCondWSs.end(),
                                     [&](const auto& cond) { return CheckWSCond(f, cond, 0); });
        if (all) storyBookE.ReplaceWorldStoryBookState(GameEnums::StoryBookState::UNLOCKABLE);
    }
}

// The finished flag ends the work early and keeps the stored state. The entity must carry its
// assignment id; when the row or its mission is missing, the state also stays as it was.
void UpdateEventAchieveState(WorldFacade& f, WorldEntity& evtAchiE) {
    if (evtAchiE.hasWorldEventMgrEventAchieveAsmtFinished() && evtAchiE.worldEventMgrEventAchieveAsmtFinished().Value) {
        return;
    }
    const auto* row = AreaData::Row<Asmt>(f, evtAchiE.worldEventMgrEventAchieveAsmtID().Value);
    if (row == nullptr) return;
    const auto* cond = MissionCond(*row);
    if (cond == nullptr) return;
    // Whether it is done is left to the condition check, not to comparing the numbers. A done
    // state shows the target as its count, a pending one the value measured now.
    const CurrAsmtState next = CheckWSCond(f, *cond, 0) ? CurrAsmtState{AsmtState::done, cond->rvInt, cond->rvInt}
                                                         : CurrAsmtState{AsmtState::doing, GetWSInt(f, cond->lv), cond->rvInt};
    ReplaceAchieveStateIfChanged(evtAchiE, next);
}

}  // namespace World
