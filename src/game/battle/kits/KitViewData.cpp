/*
 * Looks up skin effect ids in the view data assets and remembers the answers, missing ones
 * included. Present builds its list through Find, so both share the stored answers. Neither
 * removes an entry, and a map keeps its nodes in place, so the returned pointers and references
 * hold while the table lives.
 */
#include "game/battle/kits/KitViewData.h"

#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/viewdata/SkinViewEffectSO.h"

namespace Battle::Kits {

std::optional<std::string> AssetKitViewData::SkinEffectID(const std::string& family, const std::string& viewID,
                                                          const std::string& key) const {
    const auto table = Views::ActiveSkill::SkinViewEffectSO::GetStatic(*assets_, family);
    if (!table) return std::nullopt;
    return table->GetEffectIDForSkin(viewID, key);
}

const std::string* SkinEffectTable::Find(const std::string& family, const std::string& viewID, const std::string& key) {
    auto it = answers_.find(KeyView{family, viewID, key});
    if (it == answers_.end()) {
        std::optional<std::string> answer = source_ != nullptr ? source_->SkinEffectID(family, viewID, key) : std::nullopt;
        // Without a source the answer is none, and that is kept too.
        it = answers_.emplace(Key{family, viewID, key}, std::move(answer)).first;
    }
    return it->second ? &*it->second : nullptr;
}

const std::vector<std::string>& SkinEffectTable::Present(const std::string& family, const std::string& viewID,
                                                         std::span<const char* const> keys) {
    // The list is found by the address of its key array, not by the texts in it.
    const ListLess::Tied key{family, viewID, keys.data()};
    auto it = lists_.find(key);
    if (it == lists_.end()) {
        std::vector<std::string> ids;
        for (const char* k : keys) {
            if (const std::string* id = Find(family, viewID, k); id != nullptr && !id->empty()) ids.push_back(*id);
        }
        it = lists_.emplace(std::tuple<std::string, std::string, const void*>{family, viewID, keys.data()}, std::move(ids)).first;
    }
    return it->second;
}

}  // namespace Battle::Kits
