/*
 * Resolves a unit's animation events to sound ids and picks one at random. Init loads up to two
 * sound assets and copies one list per event into dicSoundIDs_, and GetSoundID then reads only
 * that array. GetUnitSoundIDs bypasses the array and searches the assets on each call.
 */
#include "game/views/UnitSoundInfo.h"

#include <array>
#include "platform/engine/Random.h"

#include "game/base/gamedata/UnitRecords.h"
#include "game/viewdata/AssetPaths.h"

namespace Views {

namespace {
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}
}  // namespace

void UnitSoundInfo::Init(const GameData::JsonObject::Unit& gdUnit) {
    // `built_` is needed because a first unit with an empty id would otherwise match the initial
    // unitID_. Set `assets` before the first Init: a repeat with the same id returns here and
    // loads nothing.
    if (built_ && unitID_ == gdUnit.id) return;
    built_ = true;
    unitID_ = gdUnit.id;
    ++rebuilds_;
    // The two sound assets GetUnitSoundIDs reads (by the prefab's last name, then by family) are
    // loaded once for every event, and the events' names are made once: a view is bound again at
    // every spawn of another unit.
    static const auto names = [] {
        std::array<std::string, GameEnums::kUnitSpineEventCount> out;
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::string(GameEnums::kUnitSpineEventNames[i]);
        return out;
    }();
    const auto slash = gdUnit.prefabPath.rfind('/');
    // Order is priority. "Units/wolf/wolf_a" looks for "wolf_a" first, then for the family.
    const std::shared_ptr<const UnitSoundSO> sources[] = {
        Load(Trim(slash == std::string::npos ? gdUnit.prefabPath : gdUnit.prefabPath.substr(slash + 1))),
        Load(gdUnit.family)};
    for (std::size_t i = 0; i < dicSoundIDs_.size(); ++i) {
        // Cleared first so that an event neither asset covers does not keep the previous unit's
        // list.
        dicSoundIDs_[i].reset();
        for (const auto& so : sources) {
            if (!so) continue;
            if (auto it = so->values.find(names[i]); it != so->values.end()) {
                dicSoundIDs_[i] = it->second;
                // A category that is present with an empty list also ends the search, so the
                // family's list is not used.
                break;
            }
        }
    }
}

std::shared_ptr<const UnitSoundSO> UnitSoundInfo::Load(const std::string& name) const {
    if (!assets) return nullptr;
    const auto path = AssetPaths::InFolder(AssetPaths::kUnitSoundFolder, name);
    if (!path) return nullptr;
    auto asset = assets->GetStaticSO<UnitSoundAsset>(*path);
    if (!asset) return nullptr;
    // Points at the inner value while sharing ownership of the whole asset, which keeps it alive
    // as long as the result is held.
    return std::shared_ptr<const UnitSoundSO>(asset, &asset->value);
}

std::optional<std::vector<std::string>> UnitSoundInfo::GetUnitSoundIDs(const GameData::JsonObject::Unit& gdUnit,
                                                                      const std::string& category) const {
    const auto slash = gdUnit.prefabPath.rfind('/');
    const std::string tail = Trim(slash == std::string::npos ? gdUnit.prefabPath : gdUnit.prefabPath.substr(slash + 1));
    for (const std::string& name : {tail, gdUnit.family}) {
        if (auto so = Load(name)) {
            if (auto it = so->values.find(category); it != so->values.end()) return it->second;
        }
    }
    return std::nullopt;
}

std::string UnitSoundInfo::GetSoundID(GameEnums::UnitSpineEvent spineEvent) const {
    return GetSoundID(spineEvent, Engine::Random::General());
}

std::string UnitSoundInfo::GetSoundID(GameEnums::UnitSpineEvent spineEvent, Engine::Random& random) const {
    const auto index = static_cast<std::size_t>(spineEvent);
    // A negative enum value turns into a huge index and is stopped by the range test. Returning
    // here also uses no random draw.
    if (index >= dicSoundIDs_.size() || !dicSoundIDs_[index] || dicSoundIDs_[index]->empty()) return {};
    const auto& list = *dicSoundIDs_[index];
    // The indexing relies on Range leaving out its upper bound: three ids give 0, 1 or 2.
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

}  // namespace Views
