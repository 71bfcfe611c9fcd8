/*
 * Turns an authored template field into a currency type through one table of names, which also
 * bounds the numbers it accepts. An absent field yields the caller's fallback, while a present one
 * that matches no row fails the template.
 */
#include "game/ui/framework/TemplateReaders.h"

#include <array>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"

namespace UI {

CrnType ReadCrnType(const Meta::ComponentFields& f, const char* key, CrnType fallback) {
    static constexpr std::array<std::pair<const char*, CrnType>, 6> kNames{{{"gold", CrnType::gold},
                                                                           {"diamond", CrnType::diamond},
                                                                           {"crystal", CrnType::crystal},
                                                                           {"essence", CrnType::essence},
                                                                           {"paiddia", CrnType::paiddia},
                                                                           {"none", CrnType::none}}};
    if (!f.Has(key)) return fallback;
    const nlohmann::json& v = f.json().at(key);
    if (v.is_number_integer()) {
        const auto number = v.get<std::int64_t>();
        // Numbers are looked up in the same table instead of being cast straight, so a value
        // outside the listed types reaches Fail.
        for (const auto& [name, type] : kNames)
            if (static_cast<std::int64_t>(type) == number) return type;
        f.Fail("unknown currency type " + std::to_string(number));
    }
    const std::string name = f.String(key);
    for (const auto& [known, type] : kNames)
        if (name == known) return type;
    // No return follows, so this relies on Fail not coming back.
    f.Fail("unknown currency type " + name);
}

}  // namespace UI
