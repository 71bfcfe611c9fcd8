/*
 * Supplies the non-template half of GetInstance: readable type names and the warning for a failed
 * conversion.
 */
#include "game/contexts/battle/GameDataComponentEx.h"

#include <cxxabi.h>

#include <cstdlib>

#include "game/base/Log.h"

namespace Battle::GameDataComponentEx {

std::string TypeDisplayName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is freed here, after name has copied
    // it; free accepts null.
    std::free(demangled);
    return name;
}

void LogConvertFailed(const std::string& typeName) { ZR::Log::Warning("Convert to " + typeName + " has failed."); }

}  // namespace Battle::GameDataComponentEx
