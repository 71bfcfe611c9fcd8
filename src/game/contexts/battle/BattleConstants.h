#pragma once
// The game-data constants that Battle entities read (Constant rows, read as float).
//
// The context root binds the lookup once the game data is loaded; until then, and for a
// key the game data lacks, every constant reads 0.
#include <functional>
#include <string_view>

namespace Battle {

using ConstantSource = std::function<float(std::string_view key)>;

/// Binds the lookup used by GetConstant; an empty function unbinds it.
void SetConstantSource(ConstantSource source);

/// The float value of the game-data constant `key`, or 0 when there is none.
float GetConstant(std::string_view key);

}  // namespace Battle
