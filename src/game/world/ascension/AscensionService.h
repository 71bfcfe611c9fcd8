#pragma once
// Ascension: a base unit becomes a stronger unit type by consuming material units. The service
// proposes candidate sets (quick sets of named copies, recommended sets of any unit of a region
// and rarity), sends the ascension and applies the reply. Each screen makes its own service; it
// keeps nothing between calls. All orderings are stable, and display names compare in the
// current culture's text order.
//
// The material units leave the account only when the server confirms the ascension: a refused
// call leaves them where they were.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"

namespace ZR::Res {
struct UnitAscendV2;
}
namespace GameData::JsonObject {
class UnitAscend;
}

namespace World {
class UnitHelperService;
class WorldFacade;
}  // namespace World

namespace World::Ascension {

struct AscendableUnitSet {
    int32_t BaseUnitEid = -1;
    // One per filter of the recipe, in filter order.
    std::vector<int32_t> MaterialUnitEids;
    bool operator==(const AscendableUnitSet&) const = default;
};

// Where the service reaches the screens and the client around it; an empty port does nothing
// (the text port gives the text id).
struct AscensionPorts {
    std::function<void(const std::string& openerID, bool fullCover)> openLoadingWindow;
    std::function<void(const std::string& openerID)> closeLoadingWindow;
    std::function<void()> restartIdleBattle;
    // An analytics event (category, item).
    std::function<void(const std::string& category, const std::string& item)> logEvent;
    std::function<std::string(const std::string& textID)> text;
    // The server refused an ascension (nothing was taken from the account).
    std::function<void()> refused;
};

class IAscensionService {
public:
    using Callback = std::function<void(const ZR::Res::UnitAscendV2&)>;
    virtual ~IAscensionService() = default;
    virtual std::vector<AscendableUnitSet> GetQuickAscendableUnitSets(const std::vector<int32_t>& unitEids) = 0;
    virtual std::vector<AscendableUnitSet> GetRecommandAscendableUnitSets(const std::vector<int32_t>& unitEids) = 0;
    // Each set's materials in front of those gathered so far: the last set's come first.
    virtual std::vector<int32_t> GetMaterialUnitEids(const std::vector<AscendableUnitSet>& sets) = 0;
    virtual bool IsGrownUnitInMaterialUnits(const std::vector<AscendableUnitSet>& sets) = 0;
    virtual void Ascend(const AscendableUnitSet& set, Callback callback) = 0;
    virtual void Ascend(const std::vector<AscendableUnitSet>& sets, Callback callback) = 0;
};

class AscensionService final : public IAscensionService {
public:
    AscensionService(WorldFacade& facade, UnitHelperService& helper, AscensionPorts ports = {});

    std::vector<AscendableUnitSet> GetQuickAscendableUnitSets(const std::vector<int32_t>& unitEids) override;
    std::vector<AscendableUnitSet> GetRecommandAscendableUnitSets(const std::vector<int32_t>& unitEids) override;
    std::vector<int32_t> GetMaterialUnitEids(const std::vector<AscendableUnitSet>& sets) override;
    bool IsGrownUnitInMaterialUnits(const std::vector<AscendableUnitSet>& sets) override;
    void Ascend(const AscendableUnitSet& set, Callback callback) override;
    void Ascend(const std::vector<AscendableUnitSet>& sets, Callback callback) override;

private:
    using Recipe = GameData::JsonObject::UnitAscend;
    using Less = std::function<bool(WorldEntity*, WorldEntity*)>;

    std::vector<const Recipe*> Recipes(bool quick) const;
    std::vector<AscendableUnitSet> Sets(const std::vector<int32_t>& unitEids, bool quick);
    std::string Name(WorldEntity* unit) const;
    void RemoveMaterial(WorldEntity& unit);

    WorldFacade& facade_;
    UnitHelperService& helper_;
    AscensionPorts ports_;
};

}  // namespace World::Ascension
