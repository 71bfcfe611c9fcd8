/*
 * Builds a skin by appending the entries of named skins in order, body first; FindSkin results
 * that are null add nothing.
 */
#include "game/views/UnitSkin.h"

namespace Views::UnitSkin {

Engine::SkeletonSkin CreateSkin(const Engine::SkeletonData& data, const std::string& bodySkinID, const std::string& bodySuffix,
                                const std::vector<std::string>& cosSkins) {
    Engine::SkeletonSkin skin{"UnitSkinGenerated", {}};
    AddSkinEntries(data.FindSkin("body:" + bodySkinID + "_" + bodySuffix), &skin);
    // Entries are appended without removing duplicates, so a costume's entries follow the body's
    // and replace none.
    for (const std::string& name : cosSkins) AddSkinEntries(data.FindSkin(name), &skin);
    return skin;
}

void AddSkinEntries(const Engine::SkeletonSkin* source, Engine::SkeletonSkin* destination) {
    if (!source || !destination) return;
    destination->entries.insert(destination->entries.end(), source->entries.begin(), source->entries.end());
}

}  // namespace Views::UnitSkin
