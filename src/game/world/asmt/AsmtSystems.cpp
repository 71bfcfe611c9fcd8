/*
 * Keeps assessment progress current on World entities in two ways. A reactive system takes content
 * openings whose play or mission data changed, narrows them to single assessments through their
 * quest instance and data row, and writes back what CalcAsmtState returns. An execute system works
 * without change events: on the steps its counter lets through, it refreshes the achievements and
 * then the event achievements.
 */
#include "game/world/asmt/AsmtSystems.h"

#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldQuests.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace World::Asmt {

namespace {

const Ecs::Matcher& SingleQuestMatcher() {
    static const Ecs::Matcher matcher = WorldMatcher::AllOf(
        {&WorldMatcher::WorldContOpenOpenID(), &WorldMatcher::WorldContOpenPlayCount(), &WorldMatcher::WorldContOpenAsmtMisCnt()});
    return matcher;
}

}  // namespace

SingleUpdateSelfSystem::SingleUpdateSelfSystem(WorldFacade& f)
    : ReactiveSystem<WorldEntity>(f.Context().CreateCollector(SingleQuestMatcher())), f_(f) {}

bool SingleUpdateSelfSystem::Filter(WorldEntity* e) {
    // An entity can lose a component between being collected and this call, so the three are
    // tested again before the open id is read.
    if (!e->hasWorldContOpenOpenID() || !e->hasWorldContOpenPlayCount() || !e->hasWorldContOpenAsmtMisCnt()) return false;
    WorldContext& w = f_.Context();
    if (!w.hasWorldQuestInsts()) return false;
    const auto& dic = w.worldQuestInsts().coInstsDic;
    const auto it = dic.find(e->worldContOpenOpenID().Value);
    // Each link from the open id to the data row can be absent; a broken link drops the entity.
    if (it == dic.end() || !it->second || !it->second->oContOpen) return false;
    const auto* row = AreaData::Row<GameData::JsonObject::Asmt>(f_, it->second->oContOpen->cmTypeID);
    return row != nullptr && row->Type() == GameEnums::AsmtType::single;
}

void SingleUpdateSelfSystem::ExecuteEntities(std::vector<WorldEntity*>& entities) {
    for (WorldEntity* e : entities) {
        // A missing state reads as none, so a computed none adds no state component to an entity
        // without one.
        const GameEnums::AsmtState old =
            e->hasWorldContOpenAsmtState() ? e->worldContOpenAsmtState().AsmtState : GameEnums::AsmtState::none;
        const CurrAsmtState now = CalcAsmtState(f_, *e);
        if (now.asmtState != old) e->ReplaceWorldContOpenAsmtState(now.asmtState);
        e->ReplaceWorldContOpenAsmtCount(now.currCnt, now.maxCnt);
    }
}

AchieveUpdateSystem::AchieveUpdateSystem(WorldFacade& f)
    : f_(f),
      _achieveGroup(f.Context().GetGroup(WorldMatcher::WorldAchieveGroupID())),
      _evtAchiGroup(f.Context().GetGroup(WorldMatcher::WorldEventMgrEventAchieveAsmtID())) {}

void AchieveUpdateSystem::Execute() {
    if (!counter_.Tick()) return;
    // Both walks share members_, so the first must finish before the second refills it.
    for (WorldEntity* e : _achieveGroup.GetEntities(members_)) UpdateAchievementState(f_, *e);
    for (WorldEntity* e : _evtAchiGroup.GetEntities(members_)) UpdateEventAchieveState(f_, *e);
}

}  // namespace World::Asmt
