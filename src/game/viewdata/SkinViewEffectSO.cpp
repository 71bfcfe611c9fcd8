/*
 * Looks up a family's skin-effect asset through the asset service and resolves a view and action
 * to an effect id, falling back to the default view; two checks test content strings.
 */
#include "game/viewdata/SkinViewEffectSO.h"

#include "game/viewdata/AssetPaths.h"

namespace Views::ActiveSkill {

std::shared_ptr<const SkinViewEffectSO> SkinViewEffectSO::GetStatic(Meta::IEngineAssetService& assets, const std::string& family) {
    const auto path = AssetPaths::InFolder(AssetPaths::kSkinEffectFolder, family);
    if (!path) return nullptr;
    auto asset = assets.GetStaticSO<SkinViewEffectAsset>(*path);
    if (!asset) return nullptr;
    // The result points at the value inside the asset but shares the asset's ownership, so holding
    // it keeps the whole asset alive.
    return std::shared_ptr<const SkinViewEffectSO>(asset, &asset->value);
}

std::optional<std::string> SkinViewEffectSO::GetEffectIDForSkin(const std::string& viewID, const std::string& actionID) const {
    auto view = effects.find(viewID);
    if (view == effects.end()) view = effects.find(defaultViewID);
    // The fallback works per action: a known skin that lists only "a" still gets "b" from the
    // default view.
    if (view != effects.end() && view->second.count(actionID) == 0) view = effects.find(defaultViewID);
    if (view == effects.end()) return std::nullopt;
    auto action = view->second.find(actionID);
    if (action == view->second.end()) return std::nullopt;
    return action->second;
}

bool SkinViewEffectSO::NoWhiteSpace(const std::string& value) { return !value.empty() && value.find(' ') == std::string::npos; }

bool SkinViewEffectSO::NoWhiteSpaceDic(const std::map<std::string, std::map<std::string, std::string>>& dic) {
    // An empty map passes, as does a view without actions.
    for (const auto& [view, actions] : dic) {
        if (!NoWhiteSpace(view)) return false;
        for (const auto& [action, effect] : actions)
            if (!NoWhiteSpace(action) || !NoWhiteSpace(effect)) return false;
    }
    return true;
}

}  // namespace Views::ActiveSkill
