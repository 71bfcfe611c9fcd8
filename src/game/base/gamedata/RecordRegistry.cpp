#include "game/base/gamedata/RecordRegistry.h"

namespace GameData {

void RecordRegistry::Add(RecordType type) {
    auto [it, inserted] = types_.try_emplace(type.className, type);
    if (!inserted && *it->second.type != *type.type) {
        throw ZRException("Two record types are registered as " + type.className);
    }
}

const RecordRegistry& RecordRegistry::Default() {
    static const RecordRegistry registry = [] {
        RecordRegistry r;
        RegisterAllRecordTypes(r);
        return r;
    }();
    return registry;
}

}  // namespace GameData
