/*
 * Defines how the field, idle stack and arena records are read from and written to JSON. A macro
 * line does this for each record except FieldFinishBattle, whose reader and writer are spelled out
 * because its lists are measured first. Both paths of that record end in its FieldMap, which does
 * the field-by-field work.
 */
#include "game/protocol/FieldArenaReplies.h"

#include "game/base/json/RecordFields.h"

// The JSON readers and writers of the records of FieldArenaReplies.h.
ZR_JSON_DEFINE(ZR::Res::FieldStartBattle)
ZR_JSON_DEFINE(ZR::Res::FieldUpdateIdleStack::IdleStackUpdate)
ZR_JSON_DEFINE(ZR::Res::FieldUpdateIdleStack)

// The finish reply's lists are counted in the document before any record of them is made.
void ZR::Res::FieldFinishBattle::ZrReadJson(FieldFinishBattle& self, const ::ZR::JsonLayer::Value& in,
                                            const ::ZR::JsonLayer::Policy& policy) {
    // Throws only when the key is present, is an array and is longer than max; a list of exactly
    // max entries passes. A missing key or a value of another kind is left for the field map to
    // deal with.
    const auto atMost = [&in](const char* key, std::size_t max) {
        const auto list = in.Find(key);
        if (list && list->GetKind() == ::ZR::JsonLayer::Kind::Array && list->Size() > max)
            throw ::ZR::JsonLayer::ReadError(key, "holds " + std::to_string(list->Size()) + " entries, more than the " +
                                                      std::to_string(max) + " a finish reply may hold");
    };
    // Keys are looked up only in an object; other kinds go straight to the field map. The check
    // must stay ahead of that read, or an oversized list would be built before it is refused.
    if (in.GetKind() == ::ZR::JsonLayer::Kind::Object) {
        atMost("addValuResults", kMaxRewards);
        atMost("wiChanges", kMaxChangeLists);
        atMost("preWICs", kMaxChangeLists);
    }
    ::ZR::JsonLayer::FieldMap<FieldFinishBattle>::Of().Read(self, in, policy);
}
// Starts from a fresh object, so whatever out held before is dropped. The list limits are not
// applied when writing.
void ZR::Res::FieldFinishBattle::ZrWriteJson(::ZR::JsonLayer::OJson& out, const FieldFinishBattle& self) {
    out = ::ZR::JsonLayer::OJson::object();
    ::ZR::JsonLayer::FieldMap<FieldFinishBattle>::Of().Write(out, self);
}
// Nested records are listed ahead of the records that hold them; keep that order when adding one.
ZR_JSON_DEFINE(ZR::Res::FieldTakeIdleStack)
ZR_JSON_DEFINE(ZR::Res::FieldLevelUpHero::HeroGrowth)
ZR_JSON_DEFINE(ZR::Res::FieldLevelUpHero)
ZR_JSON_DEFINE(ZR::Res::RewardBuffsBySource::RewardBuff)
ZR_JSON_DEFINE(ZR::Res::RewardBuffsBySource)
ZR_JSON_DEFINE(ZR::Res::FieldTestGetRewardBuffsActive)
ZR_JSON_DEFINE(ZR::Res::FieldCheatForceClearZone)
ZR_JSON_DEFINE(ZR::Res::DropChest::IdleStack)
ZR_JSON_DEFINE(ZR::Res::DropChest)
ZR_JSON_DEFINE(ZR::Res::Dungeon)
ZR_JSON_DEFINE(ZR::Res::ClearedBattle)
ZR_JSON_DEFINE(ZR::Res::EBSArena)
ZR_JSON_DEFINE(ZR::Res::EntryBattleState)
ZR_JSON_DEFINE(ZR::Res::ArenaState::MatchState)
ZR_JSON_DEFINE(ZR::Res::ArenaState)
ZR_JSON_DEFINE(ZR::Res::DFPartyInfo)
ZR_JSON_DEFINE(ZR::Res::ArenaLoopRecord::States)
ZR_JSON_DEFINE(ZR::Res::ArenaLoopRecord)
ZR_JSON_DEFINE(ZR::Res::PlayerInfoWithAlr)
ZR_JSON_DEFINE(ZR::Res::ArenaQueryArenaInfo::TierUpdateInfo)
ZR_JSON_DEFINE(ZR::Res::ArenaQueryArenaInfo)
ZR_JSON_DEFINE(ZR::Res::ArenaQueryRank)
ZR_JSON_DEFINE(ZR::Res::ArenaBattleStart)
ZR_JSON_DEFINE(ZR::Res::ArenaBattleFinish)
ZR_JSON_DEFINE(ZR::Res::ArenaFindMatch)
