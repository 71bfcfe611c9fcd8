#pragma once
// The library's server calls and the collection book's account facts, over the World facade:
// starting a story book, claiming a chapter's mission, taking a unit's collection reward. Each
// call reaches `onDone` once with whether the reply was OK; an OK reply's change lists are
// applied first, and a refusal changes nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/protocol/EventReplies.h"

namespace World {

class WorldFacade;

// "storybook/beginStoryBook"; the reply's start value comes with it.
using StoryBookBeginDone = std::function<void(bool ok, std::int32_t startVal)>;
void CallBeginStoryBook(WorldFacade& f, const std::string& storyBookID, StoryBookBeginDone onDone);
// "storybook/finishStoryAsmt" of a chapter's mission ("<book>_<chapter>").
using StoryAsmtDone = std::function<void(bool ok, const ZR::Res::StoryFinishAsmt& reply)>;
void CallFinishStoryAsmt(WorldFacade& f, const std::string& asmtID, StoryAsmtDone onDone);
// "colbook/takeUnitOpenReward"; the OK reply adds the unit to the taken set as it stands after
// the reply's changes.
using UnitOpenRewardDone = std::function<void(bool ok, const std::vector<ZR::Res::AddValuResult>& added)>;
void CallTakeUnitOpenReward(WorldFacade& f, const std::string& unitID, UnitOpenRewardDone onDone);

// Whether the unit was ever obtained (its hero-statistics "get" count is 1 or more) and whether
// its collection reward was taken.
bool IsColBookUnitObtained(WorldFacade& f, const std::string& unitID);
bool IsColBookUnitRewardTaken(WorldFacade& f, const std::string& unitID);

}  // namespace World
