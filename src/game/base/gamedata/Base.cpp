#include "game/base/gamedata/Base.h"

#include <cctype>

#include "game/base/ZRException.h"

namespace GameData::JsonObject {

TableKey Base::GetTableKey() const { throw ZRException("GetTableKey for " + GetFullName() + " not defined"); }

TestPrefix Base::ClassifyTestKey(std::string_view value) {
    auto startsNoCase = [&](std::string_view prefix) {
        if (value.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(value[i])) != prefix[i]) return false;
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
