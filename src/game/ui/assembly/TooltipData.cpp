/*
 * Answers the reward tooltips' questions from the World and the text service, computing each
 * answer when asked and keeping nothing between calls. Without a World it gives no rates, a time
 * of zero and no rewards; without texts it still formats.
 */
#include "game/ui/assembly/TooltipData.h"

#include "game/base/GameEnums.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/text/Format.h"
#include "game/base/text/ZRInteger.h"
#include "game/base/types/Valu.h"
#include "game/meta/TextService.h"
#include "game/ui/lobby/ProgressMapData.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldQuests.h"

namespace UI::Assembly {

// offset counts zones ahead of the current one. If offset 2 leads from the last but one zone of an
// area into the next area, the areas differ and there is no value.
std::optional<UI::Tooltip::ITooltipData::ZoneRewardRates> WorldTooltipData::GetZoneRewardPerClear(std::int32_t offset) const {
    if (world_ == nullptr) return std::nullopt;
    UI::MainLobby::ProgressMapDataHelper zones;
    zones.Initialize(world_);
    // No reward-percentage information (no zone record at that offset): nothing to show.
    if (!zones.GetNextZoneRewardPercentageInfo(static_cast<UI::EZoneFlagOrder>(offset))) return std::nullopt;
    const auto* current = zones.GetCurrZoneInfo();
    const auto* target = zones.GetLastClearZoneAfterZoneInfo(offset);
    // A zone past the end of the table, or one of the next area, shows nothing.
    if (current == nullptr || target == nullptr || current->area != target->area) return std::nullopt;
    ZoneRewardRates rates;
    // All three rates are read for the target zone, not the current one, so they show what is to
    // be gained there.
    rates.gold = world_->GetIdleRewardDropCrnPerClearTime(CrnType::gold, target->zone, true);
    rates.crystal = world_->GetIdleRewardDropCrnPerClearTime(CrnType::crystal, target->zone, true);
    rates.essence = world_->GetIdleRewardDropCrnPerClearTime(CrnType::essence, target->zone, true);
    return rates;
}

double WorldTooltipData::GetIdleRewardClearTime() const {
    return world_ != nullptr ? world_->Constant<double>(UI::MainLobby::ProgressMapDataHelper::IDLE_BATTLE_REW_CLEAR_TIME) : 0.0;
}

// The amount becomes text first and fills the row's placeholder. With no text service the ID
// itself serves as the pattern, so an ID without a placeholder comes back unchanged.
std::string WorldTooltipData::FormatText(const std::string& textID, std::int64_t amount) const {
    const std::string shown = Utilities::ZRInteger::FormattedStr(amount);
    if (texts_ != nullptr) return texts_->Get(textID, {shown});
    return ZR::Text::Format(textID, {shown});
}

std::vector<ZR::Types::Valu::ValuObj> WorldTooltipData::GetPointRewardValuObjs(const std::string& pointRewardID) const {
    std::vector<ZR::Types::Valu::ValuObj> out;
    if (world_ == nullptr) return out;
    // Null entries are skipped and the others copied, so the list does not depend on the World's
    // pointers.
    for (const ZR::Types::Valu::ValuPtr& v : World::GetAsmtQuestPointReward(*world_, pointRewardID))
        if (v) out.push_back(*v);
    return out;
}

}  // namespace UI::Assembly
