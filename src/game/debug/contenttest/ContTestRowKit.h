#pragma once
// Small pieces the console's shop, field and abyss windows share: the World facade and the game
// data they read, texts, toasts, rows made from a template under a container, and the buttons
// made from a template that carry a console button.
#include <functional>
#include <initializer_list>
#include <string>

#include "game/base/text/Format.h"
#include "game/debug/contenttest/ContTestFrame.h"
#include "platform/engine/Services.h"

namespace Engine {
class Text;
}
namespace GameData::JsonObject {
class IGameData;
}
namespace World {
class WorldFacade;
}

namespace Debug::ContTest::Kit {

// The World facade and its game data of a hub's set or of the hub an object is under (none
// outside one).
World::WorldFacade* WorldOf(const Engine::ServiceSet* services);
inline World::WorldFacade* WorldOf(const Engine::SceneObject* at) { return WorldOf(Engine::ServicesOf(at)); }
const GameData::JsonObject::IGameData* DataOf(const Engine::ServiceSet* services);
inline const GameData::JsonObject::IGameData* DataOf(const Engine::SceneObject* at) {
    return DataOf(Engine::ServicesOf(at));
}

// Sets the text of the element's own text component (nothing without one).
void SetText(Engine::SceneObject* o, const std::string& text);
// The first text component at or below the element (a button's caption); none without one.
Engine::Text* FirstText(Engine::SceneObject& o);
// Sets the first text component at or below the element.
void SetFirstText(Engine::SceneObject& o, const std::string& text);
// A toast on the hub the object is under, of a text that is shown as it is (the values are
// filled in here).
void Toast(const Engine::ServiceSet* services, const std::string& pattern,
           std::initializer_list<ZR::Text::FormatArg> values = {});
inline void Toast(const Engine::SceneObject* at, const std::string& pattern,
                  std::initializer_list<ZR::Text::FormatArg> values = {}) {
    Toast(Engine::ServicesOf(at), pattern, values);
}

// A toast of a text or a text id whose values the toast's text fills in, as the hub's own
// toasts are.
void ToastOf(const Engine::ServiceSet* services, const std::string& textOrID,
             std::initializer_list<ZR::Text::FormatArg> values = {});
inline void ToastOf(const Engine::SceneObject* at, const std::string& textOrID,
                    std::initializer_list<ZR::Text::FormatArg> values = {}) {
    ToastOf(Engine::ServicesOf(at), textOrID, values);
}

// An instance of the template under `parent` (from the assets of the hub `parent` is under);
// none when the template does not load.
Engine::SceneObject* Instantiate(const std::string& templatePath, Engine::SceneObject& parent);
// The component T of such an instance (none without the parent, the template or the component).
template <class T>
T* InstantiateRow(const std::string& templatePath, Engine::SceneObject* parent) {
    Engine::SceneObject* made = parent != nullptr ? Instantiate(templatePath, *parent) : nullptr;
    return made != nullptr ? made->GetComponent<T>() : nullptr;
}
// Wires the authored button `ref` of a row to a handler while the row lives.
void WireRowButton(Engine::SceneObject& self, const Engine::ObjectRef& ref, std::function<void()> handler);
// Destroys every child of the element.
void ClearChildren(Engine::SceneObject& o);

// A button from the template under `parent` with a console button whose parameters are `prms`,
// the caption on its first text, and a click that calls `handler` while `owner` lives.
Engine::SceneObject* AddButton(const std::string& templatePath, Engine::SceneObject& parent, const std::string& caption,
                               const ContTestButtonParams& prms, const Engine::SceneObject& owner,
                               std::function<void(const ContTestButtonParams&)> handler);

// An integer or a text of a button's parameters (0 or "" when missing).
std::int32_t IntOf(const ContTestButtonParams& p, const std::string& key);
std::string StrOf(const ContTestButtonParams& p, const std::string& key);

}  // namespace Debug::ContTest::Kit

#include <memory>

#include "contexts/WorldEntity.h"

namespace Debug::ContTest::Kit {

// The World's interface listener entity of a hub's set (none without one).
WorldEntity* WorldUIEntity(const Engine::ServiceSet* services);

// A listener on the World's interface listener entity while a window or row is shown, the
// entity of the World of the hub `at` is under. The entity is looked up again, in the same hub,
// when the listener comes off: a reset of the World (a logout) may have destroyed the one it
// went on, and the object may be half gone by then.
template <class L, void (WorldEntity::*Add)(L*), void (WorldEntity::*Remove)(L*, bool),
          bool (WorldEntity::*Has)() const>
class UIListening {
public:
    void On(L* listener, const Engine::SceneObject* at) {
        if (on_) return;
        Engine::ServiceSet* services = Engine::ServicesOf(at);
        WorldEntity* ui = WorldUIEntity(services);
        if (ui == nullptr) return;
        (ui->*Add)(listener);
        services_ = services->Token();
        on_ = true;
    }
    void Off(L* listener) {
        if (!on_) return;
        on_ = false;
        WorldEntity* ui = WorldUIEntity(services_ ? *services_ : nullptr);
        if (ui != nullptr && (ui->*Has)()) (ui->*Remove)(listener, true);
    }

private:
    bool on_ = false;
    std::shared_ptr<Engine::ServiceSet* const> services_;
};

}  // namespace Debug::ContTest::Kit
