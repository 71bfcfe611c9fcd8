// The library's calls: starting a story book, claiming a chapter's mission and taking a unit's
// collection reward. Nothing changes ahead of the reply; the screens write what the reply's own
// fields say (a book's start value, a group's next chapter) once it is OK.
#include <memory>
#include <unordered_set>

#include "game/world/LibraryCalls.h"

#include "contexts/WorldContext.h"
#include "game/world/WorldFacade.h"

namespace World {

void CallBeginStoryBook(WorldFacade& f, const std::string& storyBookID, StoryBookBeginDone onDone) {
    ZR::Param::StoryBookBegin prm;
    prm.storyBookID = storyBookID;
    ReplySteps<ZR::Endpoint::StorybookBeginStoryBook> steps;
    steps.onNotOK = [onDone](const ZR::Res::StoryBookBegin&) {
        if (onDone) onDone(false, 0);
    };
    steps.onSuccess = [onDone](const ZR::Res::StoryBookBegin& r) {
        if (onDone) onDone(true, r.startVal);
    };
    f.SendSeq<ZR::Endpoint::StorybookBeginStoryBook>(prm, std::move(steps));
}

void CallFinishStoryAsmt(WorldFacade& f, const std::string& asmtID, StoryAsmtDone onDone) {
    ZR::Param::StoryFinishAsmt prm;
    prm.asmtID = asmtID;
    ReplySteps<ZR::Endpoint::StorybookFinishStoryAsmt> steps;
    steps.onNotOK = [onDone](const ZR::Res::StoryFinishAsmt& r) {
        if (onDone) onDone(false, r);
    };
    steps.onSuccess = [onDone](const ZR::Res::StoryFinishAsmt& r) {
        if (onDone) onDone(true, r);
    };
    f.SendSeq<ZR::Endpoint::StorybookFinishStoryAsmt>(prm, std::move(steps));
}

void CallTakeUnitOpenReward(WorldFacade& f, const std::string& unitID, UnitOpenRewardDone onDone) {
    ZR::Param::ColBookTakeUnitOpenReward prm;
    prm.unitID = unitID;
    ReplySteps<ZR::Endpoint::ColbookTakeUnitOpenReward> steps;
    // The set as it is once the reply's changes are in, never a copy taken before the call: a
    // change that arrived meanwhile is kept.
    steps.afterApply = [&f, unitID](const ZR::Res::ColBookTakeUnitOpenReward&) {
        WorldContext& context_ = f.Context();
        auto taken = std::make_shared<std::unordered_set<std::string>>();
        if (context_.hasWorldColBookUnitOpenReward() && context_.worldColBookUnitOpenReward().UnitIDs)
            *taken = *context_.worldColBookUnitOpenReward().UnitIDs;
        taken->insert(unitID);
        context_.ReplaceWorldColBookUnitOpenReward(std::move(taken));
    };
    steps.onNotOK = [onDone](const ZR::Res::ColBookTakeUnitOpenReward& r) {
        if (onDone) onDone(false, r.addValuResults);
    };
    steps.onSuccess = [onDone](const ZR::Res::ColBookTakeUnitOpenReward& r) {
        if (onDone) onDone(true, r.addValuResults);
    };
    f.SendSeq<ZR::Endpoint::ColbookTakeUnitOpenReward>(prm, std::move(steps));
}

bool IsColBookUnitObtained(WorldFacade& f, const std::string& unitID) { return f.GetHeroStatUnitGet(unitID) >= 1; }

bool IsColBookUnitRewardTaken(WorldFacade& f, const std::string& unitID) {
    WorldContext& context_ = f.Context();
    if (!context_.hasWorldColBookUnitOpenReward()) return false;
    const auto& ids = context_.worldColBookUnitOpenReward().UnitIDs;
    return ids != nullptr && ids->contains(unitID);
}

}  // namespace World
