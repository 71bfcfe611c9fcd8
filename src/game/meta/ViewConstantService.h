#pragma once
// Constants the battle takes from its views: here the lengths of the units' normal-attack and
// skill animations by unit template path, read from the unit motion-length data asset.
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/base/res/EngineResourceHelper.h"

namespace Meta {

class IEngineAssetService;

class IViewConstantService {
public:
    virtual ~IViewConstantService() = default;
    // Seconds; 10 when the path has no entry.
    virtual float GetNormalAtkMotionLengthByPrefabPath(const std::string& prefabPath) const = 0;
    virtual float GetSkillMotionLengthByPrefabPath(const std::string& prefabPath) const = 0;
};

class EngineViewConstantService final : public IViewConstantService {
public:
    static constexpr float kDefaultMotionLength = 10.0f;
    // Where the motion-length data asset lives (folder-relative).
    static constexpr std::string_view kUnitMotionLengthPath = "SOs/UnitMotionLengthSO";

    // Turns each key list and its value list into a map; a key listed twice keeps its last
    // value, and keys without a value (a shorter value list) are left out.
    explicit EngineViewConstantService(const ZRGameBase::GameData::UnitMotionLengthSO& motionLengths);
    // Reads the data asset through the asset service at the first lookup that finds it: the
    // service is made before the packages holding the asset are loaded. Until then every
    // length is the default.
    explicit EngineViewConstantService(IEngineAssetService& assets) : assets_(&assets) {}

    float GetNormalAtkMotionLengthByPrefabPath(const std::string& prefabPath) const override;
    float GetSkillMotionLengthByPrefabPath(const std::string& prefabPath) const override;

private:
    void Read(const ZRGameBase::GameData::UnitMotionLengthSO& motionLengths) const;
    void ReadFromAssetsOnce() const;

    // Cleared once the data asset has been read.
    mutable IEngineAssetService* assets_ = nullptr;
    mutable std::unordered_map<std::string, float> atkMotionLengths_;
    mutable std::unordered_map<std::string, float> skillMotionLengths_;
};

}  // namespace Meta
