#include "game/meta/ViewConstantService.h"

#include <algorithm>

#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"

namespace Meta {

namespace {
void Fill(std::unordered_map<std::string, float>& map, const std::vector<std::string>& keys, const std::vector<float>& values) {
    const std::size_t n = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < n; ++i) map[keys[i]] = values[i];
}

float Lookup(const std::unordered_map<std::string, float>& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? EngineViewConstantService::kDefaultMotionLength : it->second;
}
}  // namespace

EngineViewConstantService::EngineViewConstantService(const ZRGameBase::GameData::UnitMotionLengthSO& motionLengths) {
    Read(motionLengths);
}

void EngineViewConstantService::ReadFromAssetsOnce() const {
    if (!assets_) return;
    if (auto asset = assets_->LoadAssetSO<UnitMotionLengthAsset>(std::string(kUnitMotionLengthPath))) {
        Read(asset->value);
        assets_ = nullptr;
    }
}

void EngineViewConstantService::Read(const ZRGameBase::GameData::UnitMotionLengthSO& m) const {
    Fill(atkMotionLengths_, m.UnitAtkMotionLengthKeys, m.UnitAtkMotionLengthValues);
    Fill(skillMotionLengths_, m.UnitSkillMotionLengthKeys, m.UnitSkillMotionLengthValues);
}

float EngineViewConstantService::GetNormalAtkMotionLengthByPrefabPath(const std::string& prefabPath) const {
    ReadFromAssetsOnce();
    return Lookup(atkMotionLengths_, prefabPath);
}

float EngineViewConstantService::GetSkillMotionLengthByPrefabPath(const std::string& prefabPath) const {
    ReadFromAssetsOnce();
    return Lookup(skillMotionLengths_, prefabPath);
}

}  // namespace Meta
