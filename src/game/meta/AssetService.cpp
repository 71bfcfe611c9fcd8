#include "game/meta/AssetService.h"

namespace Meta {

const AssetPtr& EngineStaticSOLoader::GetOrLoad(const std::string& pathInTypes) {
    auto it = staticSOs_.find(pathInTypes);
    if (it == staticSOs_.end()) it = staticSOs_.emplace(pathInTypes, assetService_.LoadAssetSOAny(pathInTypes)).first;
    return it->second;
}

AssetPtr MemoryResources::Load(const std::string& path) const {
    ++loadCount_;
    auto it = assets_.find(path);
    return it == assets_.end() ? nullptr : it->second;
}

}  // namespace Meta
