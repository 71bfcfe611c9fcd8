#pragma once
// Small helpers of the console's list windows (units, gear, stacks, slot limits, timed
// dungeons): texts, toasts, loading windows, templates and the keyed row rebuild every inventory
// list of the console uses.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/base/text/Format.h"

namespace Engine {
class SceneObject;
class ServiceSet;
class Text;
}  // namespace Engine
namespace World {
class WorldFacade;
}

namespace Debug::ContTest::TeamKit {

// The World facade, the toasts and the loading windows of the hub of a service set.
World::WorldFacade* WorldOf(const Engine::ServiceSet* services);
void SetText(Engine::SceneObject* o, const std::string& text);
// The first text at or below an element (a button's caption).
Engine::Text* FirstText(Engine::SceneObject& o);
void Toast(const Engine::ServiceSet* services, const std::string& text,
           std::initializer_list<ZR::Text::FormatArg> values = {});
void OpenLoading(const Engine::ServiceSet* services, const std::string& openerID);
void CloseLoading(const Engine::ServiceSet* services, const std::string& openerID);
// A row made from a template path ("ContTest/…") as the last child of `parent` (from the assets
// of the hub `parent` is under); none without the template.
Engine::SceneObject* Instantiate(const std::string& templatePath, Engine::SceneObject& parent);

// The keyed row rebuild: the container ends with exactly one row per key, in the keys' order.
// A row whose key stays is kept with its state (moved into place); a row is made from the
// template only for a new key (and given the key by `setup`); rows of keys that left are
// destroyed. `keyOf` gives a child's key, empty for a child that is not a row.
void RebuildKeyedRows(Engine::SceneObject& container, const std::string& templatePath,
                      const std::vector<std::string>& keys,
                      const std::function<std::string(Engine::SceneObject&)>& keyOf,
                      const std::function<void(Engine::SceneObject&, const std::string&)>& setup);

}  // namespace Debug::ContTest::TeamKit
