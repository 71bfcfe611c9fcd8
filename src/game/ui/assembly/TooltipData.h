#pragma once
// What the hub's reward tooltips read of the account, over the World: the idle reward a zone
// ahead gives per clear (buffs applied, only for a zone of the current area), the idle clear
// time, the texts of their rows, and the rewards of a quest point-reward row. The interface
// assembly hands it to the hub's tooltip manager when the hub has started.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/tooltip/TooltipManager.h"

namespace Meta {
class TextService;
}
namespace World {
class WorldFacade;
}

namespace UI::Assembly {

class WorldTooltipData final : public UI::Tooltip::ITooltipData {
public:
    // Either may be none: no World answers no zone and no rewards; no texts formats the ids.
    WorldTooltipData(World::WorldFacade* world, const Meta::TextService* texts) : world_(world), texts_(texts) {}

    std::optional<ZoneRewardRates> GetZoneRewardPerClear(std::int32_t offset) const override;
    double GetIdleRewardClearTime() const override;
    std::string FormatText(const std::string& textID, std::int64_t amount) const override;
    std::vector<ZR::Types::Valu::ValuObj> GetPointRewardValuObjs(const std::string& pointRewardID) const override;

private:
    World::WorldFacade* world_;
    const Meta::TextService* texts_;
};

}  // namespace UI::Assembly
