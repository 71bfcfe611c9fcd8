/*
 * Keeps one process-wide lookup that SetConstantSource replaces and GetConstant calls.
 */
#include "game/contexts/battle/BattleConstants.h"

#include <utility>

namespace Battle {
namespace {
ConstantSource& Source() {
    static ConstantSource source;
    return source;
}
}  // namespace

void SetConstantSource(ConstantSource source) { Source() = std::move(source); }

float GetConstant(std::string_view key) {
    const ConstantSource& source = Source();
    // Calling an empty std::function would throw, so it is tested first.
    return source ? source(key) : 0.0f;
}

}  // namespace Battle
