#pragma once
// Sound ids per animation event of a unit body. The lists come from two editor-made sound
// assets: the one named after the body's object template, then the one of the unit's family;
// the first that holds an event's category gives its list. The map is rebuilt only when the
// body is bound to a unit with another id.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/UnitSpineEvent.h"
#include "game/meta/AssetPackage.h"
#include "platform/engine/SceneObject.h"

namespace GameData::JsonObject {
class Unit;
}

namespace Engine {
class Random;
}

namespace Views {

// A sound asset: category (the name of an animation event) -> sound ids.
struct UnitSoundSO {
    std::map<std::string, std::vector<std::string>> values;
};
using UnitSoundAsset = Meta::DataAsset<UnitSoundSO>;

class IUnitSoundInfo {
public:
    virtual ~IUnitSoundInfo() = default;
    virtual std::string GetSoundID(GameEnums::UnitSpineEvent spineEvent) const = 0;
};

class UnitSoundInfo : public Engine::ComponentOf<UnitSoundInfo>, public IUnitSoundInfo {
public:
    // The assets come from this service; a component without one finds no sounds.
    Meta::IEngineAssetService* assets = nullptr;

    // Rebuilds the map for the unit unless it was built for the same unit id.
    void Init(const GameData::JsonObject::Unit& gdUnit);
    // The sound ids of one category: the template's asset ("Sound/UnitSoundSOs/" + the part of
    // prefabPath after its last "/", trimmed), else the family's; none when neither holds it.
    std::optional<std::vector<std::string>> GetUnitSoundIDs(const GameData::JsonObject::Unit& gdUnit, const std::string& category) const;
    // One id of the event's list, picked with the engine's general random source; empty when
    // the list is missing or empty.
    std::string GetSoundID(GameEnums::UnitSpineEvent spineEvent) const override;
    std::string GetSoundID(GameEnums::UnitSpineEvent spineEvent, Engine::Random& random) const;

    const std::string& unitID() const { return unitID_; }
    // How many times the map was rebuilt.
    int rebuilds() const { return rebuilds_; }

private:
    std::shared_ptr<const UnitSoundSO> Load(const std::string& name) const;

    std::array<std::optional<std::vector<std::string>>, GameEnums::kUnitSpineEventCount> dicSoundIDs_;
    std::string unitID_;
    bool built_ = false;
    int rebuilds_ = 0;
};

}  // namespace Views
