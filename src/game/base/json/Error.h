#pragma once
// The one failure of reading a JSON record: the field path below the record ("hero.growth.level",
// "units[2].meta.guid", empty at the record itself) and the reason.
#include <cstddef>
#include <string>
#include <string_view>

#include "game/base/ZRException.h"

namespace ZR::JsonLayer {

class ReadError : public ZRException {
public:
    ReadError(std::string path, std::string reason);

    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }
    // The reason alone, without the path.
    const std::string& Message() const { return reason_; }

    // The same failure one level further out ("growth.level" -> "hero.growth.level").
    ReadError Within(std::string_view key) const;
    ReadError AtIndex(std::size_t index) const;

private:
    std::string path_;
    std::string reason_;
};

}  // namespace ZR::JsonLayer
