#include "game/protocol/EventReplies.h"

#include "game/base/json/RecordFields.h"

// The JSON readers and writers of the records of EventReplies.h.
ZR_JSON_DEFINE(ZR::Res::EventMgr::DailyEvent)
ZR_JSON_DEFINE(ZR::Res::EventMgr::LoginEvent)
ZR_JSON_DEFINE(ZR::Res::EventMgr::IAREvent)
ZR_JSON_DEFINE(ZR::Res::EventMgr::ConnTimeEvent)
ZR_JSON_DEFINE(ZR::Res::EventMgr)
ZR_JSON_DEFINE(ZR::Res::EventTakeLoginEventReward)
ZR_JSON_DEFINE(ZR::Res::EventTakeIAREventReward)
ZR_JSON_DEFINE(ZR::Res::EventFinishDailyEvent)
ZR_JSON_DEFINE(ZR::Res::EventTakeDailyEventReward)
ZR_JSON_DEFINE(ZR::Res::EventTakeConnTimeEventReward)
ZR_JSON_DEFINE(ZR::Res::AsmtFinishAchieve)
ZR_JSON_DEFINE(ZR::Res::AsmtFinishAchieves)
ZR_JSON_DEFINE(ZR::Res::AsmtFinishQuestV2)
ZR_JSON_DEFINE(ZR::Res::AsmtFinishQuestsInTabV2)
ZR_JSON_DEFINE(ZR::Res::AsmtRefreshQuestV2)
ZR_JSON_DEFINE(ZR::Res::AsmtTakeQuestRewardV2)
ZR_JSON_DEFINE(ZR::Res::StoryBookBegin)
ZR_JSON_DEFINE(ZR::Res::StoryFinishAsmt)
ZR_JSON_DEFINE(ZR::Res::ColBook::Unit)
ZR_JSON_DEFINE(ZR::Res::ColBook)
ZR_JSON_DEFINE(ZR::Res::ColBookTakeUnitOpenReward)
