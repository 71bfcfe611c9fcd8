#pragma once
// Member names of the game's enumerations: game data and server records carry enumerated
// values as member-name texts. ZR_ENUM_NAMES(E, a, b, ...) lists the members of E (at global
// scope); names are matched exactly (case-sensitive).
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/base/Preprocessor.h"
#include "game/base/ZRException.h"

namespace ZR {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::entries; };

// The member name of the value; the number as text for a value no member has.
template <NamedEnum E>
std::string EnumToString(E value) {
    for (const auto& [member, name] : EnumNames<E>::entries) {
        if (member == value) return std::string(name);
    }
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
std::optional<E> TryParseEnum(std::string_view text) {
    for (const auto& [member, name] : EnumNames<E>::entries) {
        if (name == text) return member;
    }
    return std::nullopt;
}

// The member with that name; a text that names none fails with a ZRException
// ("Requested value '{0}' was not found.").
template <NamedEnum E>
E ParseEnum(std::string_view text) {
    if (auto value = TryParseEnum<E>(text)) return *value;
    throw ZRException("Requested value '" + std::string(text) + "' was not found.");
}

// The member with that name, or the fallback when the text names none.
template <NamedEnum E>
E ParseEnumOr(std::string_view text, E fallback) {
    return TryParseEnum<E>(text).value_or(fallback);
}

template <NamedEnum E>
bool IsEnumName(std::string_view text) {
    return TryParseEnum<E>(text).has_value();
}

// Every member, in declaration order.
template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& entry : EnumNames<E>::entries) values.push_back(entry.first);
    return values;
}

}  // namespace ZR

#define ZR_ENUM_NAME_ENTRY(E, member) std::pair<E, std::string_view>{E::member, #member},
#define ZR_ENUM_NAMES(E, ...)                                                                 \
    template <>                                                                                \
    struct ZR::EnumNames<E> {                                                                  \
        static constexpr std::pair<E, std::string_view> entries[] = {                          \
            ZR_PP_FOR_EACH(ZR_ENUM_NAME_ENTRY, E, __VA_ARGS__)};                               \
    };
