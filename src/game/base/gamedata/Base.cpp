#include "game/base/gamedata/Base.h"

#include "game/base/ZRException.h"

namespace GameData::JsonObject {

TableKey Base::GetTableKey() const { throw ZRException("GetTableKey for " + GetFullName() + " not defined"); }

TestPrefix Base::ClassifyTestKey(std::string_view value) {
    // Asked of every row at every load: ASCII case folding, no locale call per byte (the
    // prefixes are ASCII letters, which no other byte folds to).
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (value.empty() || (lower(value[0]) != 'c' && lower(value[0]) != 't')) return TestPrefix::None;
    auto startsNoCase = [&](std::string_view prefix) {
        if (value.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (lower(value[i]) != prefix[i]) return false;
        }
        return true;
    };
    if (startsNoCase("clibot")) return TestPrefix::Clibot;
    if (startsNoCase("test")) return TestPrefix::Test;
    return TestPrefix::None;
}

bool Base::IsTestData(bool isServerModeTest) const {
    switch (ClassifyTestKey(GetTestKey())) {
        case TestPrefix::Clibot: return true;
        case TestPrefix::Test: return !isServerModeTest;
        case TestPrefix::None: return false;
    }
    return false;
}

}  // namespace GameData::JsonObject
