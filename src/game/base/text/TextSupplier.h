#pragma once
// What the text helpers read texts from: a source of texts by id, and the texts as the player
// reads them. The game data implements both over its "Text" table.
#include <string>
#include <string_view>

namespace Q407::Helper {
// A source of texts by id.
class ITextSupplier {
public:
    virtual ~ITextSupplier() = default;
    virtual bool HasText(std::string_view id) const = 0;
    virtual std::string GetText(std::string_view id) const = 0;
};
}  // namespace Q407::Helper

namespace Utilities {
// The text of an id followed through its chained entries.
class IResolvedTexts {
public:
    virtual ~IResolvedTexts() = default;
    virtual std::string GetTextResolve(std::string_view textID) const = 0;
};
}  // namespace Utilities
