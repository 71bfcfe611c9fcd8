#pragma once
// A row's enumerated value, parsed from its member-name text on first read and kept. NULL_VAL
// marks "not parsed yet", so an enumeration needs that member.
#include <string_view>

#include "game/base/EnumNames.h"

namespace GameData {

template <ZR::NamedEnum E>
class LazyEnum {
public:
    // Strict: a text that names no member fails at this first read (and at every later one).
    E Get(std::string_view text) const {
        if (value_ == E::NULL_VAL) value_ = ZR::ParseEnum<E>(text);
        return value_;
    }

    // Tolerant: a text that names no member reads as the fallback, which is kept.
    E GetOr(std::string_view text, E fallback) const {
        if (value_ == E::NULL_VAL) value_ = ZR::ParseEnumOr<E>(text, fallback);
        return value_;
    }

    void Reset() { value_ = E::NULL_VAL; }

private:
    mutable E value_ = E::NULL_VAL;
};

}  // namespace GameData
