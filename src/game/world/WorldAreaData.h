#pragma once
// Game-data reads of the World facade's areas: a missing holder, table or row reads as none, an
// empty list or the type's zero value, so that queries over missing data give 0, false or none
// instead of failing.
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/Records.h"
#include "game/world/WorldFacade.h"

namespace World::AreaData {

template <class M>
bool HasTable(const WorldFacade& f) {
    const auto* gd = f.GameData();
    return gd != nullptr && gd->FindTable(typeid(M)) != nullptr;
}

template <class M, class K>
const M* Row(const WorldFacade& f, K&& key) {
    if (!HasTable<M>(f)) return nullptr;
    return f.GameData()->template Get<M>(std::forward<K>(key));
}

template <class M>
const std::vector<const M*>& Rows(const WorldFacade& f) {
    static const std::vector<const M*> none;
    if (!HasTable<M>(f)) return none;
    return f.GameData()->template GetList<M>();
}

template <class T>
T Constant(const WorldFacade& f, std::string_view key) {
    if (!HasTable<GameData::JsonObject::Constant>(f)) return T{};
    return GameData::JsonObject::GetConstant<T>(*f.GameData(), key);
}

}  // namespace World::AreaData
