#pragma once
// The relic helper service: the account's displayed relics, the level a relic reaches with
// material relics, and whether the offered relics are still on sale.
#include <cstdint>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/world/WorldServices.h"
#include "platform/ecs/Group.h"

namespace World {

class WorldFacade;

class RelicHelperService final : public IRelicHelperService {
public:
    // The facade must outlive the service.
    explicit RelicHelperService(WorldFacade& facade);

    std::vector<std::string> GetDisplayedRelicGuids() override;
    int32_t GetRelicMaxLevel(WorldEntity* relicE) override;
    int32_t GetExpectingRelicNextLevel(WorldEntity& relicE, const std::vector<WorldEntity*>& materialEs) override;
    bool IsRelicMaxLevel(WorldEntity& relicE) override;
    bool IsOfferedRelicsOnSale() override;

private:
    WorldFacade& facade_;
    // The offered relics (WorldRelicOfferIndex), taken when the service is made.
    Ecs::Group<WorldEntity>& offeredRelics_;
};

}  // namespace World
