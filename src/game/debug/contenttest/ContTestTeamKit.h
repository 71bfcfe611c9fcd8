#pragma once
// Small helpers of the console's list windows (units, gear, stacks, slot limits, timed
// dungeons): loading windows and the keyed row rebuild every inventory list of the console uses
// (their texts, toasts and templates are the row kit's, ContTestRowKit.h).
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class ServiceSet;
}  // namespace Engine

namespace Debug::ContTest::TeamKit {

// The loading windows of the hub of a service set.
void OpenLoading(const Engine::ServiceSet* services, const std::string& openerID);
void CloseLoading(const Engine::ServiceSet* services, const std::string& openerID);

// The keyed row rebuild: the container ends with exactly one row per key, in the keys' order.
// A row whose key stays is kept with its state (moved into place); a row is made from the
// template only for a new key (and given the key by `setup`); rows of keys that left are
// destroyed. `keyOf` gives a child's key, empty for a child that is not a row.
void RebuildKeyedRows(Engine::SceneObject& container, const std::string& templatePath,
                      const std::vector<std::string>& keys,
                      const std::function<std::string(Engine::SceneObject&)>& keyOf,
                      const std::function<void(Engine::SceneObject&, const std::string&)>& setup);

}  // namespace Debug::ContTest::TeamKit
