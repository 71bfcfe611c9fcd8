#pragma once
// Reading the untyped game-data record of a Battle entity (`Battle::GameDataComponent`) as the
// record type a caller expects.
#include <any>
#include <memory>
#include <string>
#include <typeinfo>

#include "contexts/BattleComponents.h"

namespace Battle::GameDataComponentEx {

/// The readable name of a type, for messages ("GameData::JsonObject::Unit").
std::string TypeDisplayName(const std::type_info& type);

/// Logs that the record could not be read as `typeName`.
void LogConvertFailed(const std::string& typeName);

/// The component's `Instance` as a T: the record itself when it holds a T, or the record a
/// held pointer to T points to. An empty instance or a null pointer gives null; an instance of
/// another type logs "Convert to <T> has failed." and gives null.
template <class T>
const T* GetInstance(const GameDataComponent& component) {
    const std::any& instance = component.Instance;
    if (!instance.has_value()) return nullptr;
    if (const T* value = std::any_cast<T>(&instance)) return value;
    if (const auto* pointer = std::any_cast<const T*>(&instance)) return *pointer;
    if (const auto* pointer = std::any_cast<T*>(&instance)) return *pointer;
    if (const auto* shared = std::any_cast<std::shared_ptr<const T>>(&instance)) return shared->get();
    if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&instance)) return shared->get();
    LogConvertFailed(TypeDisplayName(typeid(T)));
    return nullptr;
}

}  // namespace Battle::GameDataComponentEx
