#pragma once
// The skin-effect asset of a unit family: for each view id (a skin) a map from action id to
// effect id, with a default view id whose entries serve when a skin lacks an entry.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/meta/AssetPackage.h"

namespace Views::ActiveSkill {

class SkinViewEffectSO {
public:
    std::string defaultViewID;
    std::map<std::string, std::map<std::string, std::string>> effects;

    // The asset of a family at "Effects/SkinEffectSOs/" + family, loaded once per path; none
    // when there is no such asset or the family is not a plain name.
    static std::shared_ptr<const SkinViewEffectSO> GetStatic(Meta::IEngineAssetService& assets, const std::string& family);

    // The effect id of the action for the view id, answered from the default view when the view
    // is unknown or lacks the action; none when the chosen map has no such action.
    std::optional<std::string> GetEffectIDForSkin(const std::string& viewID, const std::string& actionID) const;

    // Content rules of the editor: a value is not empty and holds no space; the map's view ids,
    // action ids and effect ids all pass.
    static bool NoWhiteSpace(const std::string& value);
    static bool NoWhiteSpaceDic(const std::map<std::string, std::map<std::string, std::string>>& dic);
};

using SkinViewEffectAsset = Meta::DataAsset<SkinViewEffectSO>;

}  // namespace Views::ActiveSkill
