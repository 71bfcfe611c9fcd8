#pragma once
// Small pieces the console's shop, field and abyss windows share: the World facade and the game
// data they read, texts, toasts, rows made from a template under a container, and the buttons
// made from a template that carry a console button.
#include <functional>
#include <initializer_list>
#include <string>

#include "game/base/text/Format.h"
#include "game/debug/contenttest/ContTestFrame.h"

namespace GameData::JsonObject {
class IGameData;
}
namespace World {
class WorldFacade;
}

namespace Debug::ContTest::Kit {

World::WorldFacade* WorldOf();
const GameData::JsonObject::IGameData* DataOf();

// Sets the text of the element's own text component (nothing without one).
void SetText(Engine::SceneObject* o, const std::string& text);
// Sets the first text component at or below the element.
void SetFirstText(Engine::SceneObject& o, const std::string& text);
// A toast of a text that is shown as it is (the values are filled in here).
void Toast(const std::string& pattern, std::initializer_list<ZR::Text::FormatArg> values = {});

// An instance of the template under `parent`; none when the template does not load.
Engine::SceneObject* Instantiate(const std::string& templatePath, Engine::SceneObject& parent);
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

#include "contexts/WorldEntity.h"

namespace Debug::ContTest::Kit {

// A listener on the World's interface listener entity while a window or row is shown. The
// entity is looked up again when the listener comes off: a reset of the World (a logout) may
// have destroyed the one it went on.
template <class L, void (WorldEntity::*Add)(L*), void (WorldEntity::*Remove)(L*, bool),
          bool (WorldEntity::*Has)() const>
class UIListening {
public:
    void On(L* listener) {
        WorldEntity* ui = UIEntity();
        if (on_ || ui == nullptr) return;
        (ui->*Add)(listener);
        on_ = true;
    }
    void Off(L* listener) {
        if (!on_) return;
        on_ = false;
        WorldEntity* ui = UIEntity();
        if (ui != nullptr && (ui->*Has)()) (ui->*Remove)(listener, true);
    }

private:
    static WorldEntity* UIEntity();
    bool on_ = false;
};

WorldEntity* WorldUIEntity();

template <class L, void (WorldEntity::*Add)(L*), void (WorldEntity::*Remove)(L*, bool),
          bool (WorldEntity::*Has)() const>
WorldEntity* UIListening<L, Add, Remove, Has>::UIEntity() {
    return WorldUIEntity();
}

}  // namespace Debug::ContTest::Kit
