#pragma once
// What the reward screens and the party boards reach outside their own folders: the interface
// hub's stacks and toasts, the value cards, the grids that lay reward icons out in slots, and the pooled icons and
// pictures the fly-in ships carry. Each is a small interface so the screens run (and are
// tested) over stand-ins; the client binds the real hub, card factory and icon pools.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

class WorldEntity;

namespace ZR::Types::Valu {
class ValuObj;
}
namespace ZR::Res {
struct AddValuResult;
struct AddValuResultByGacha;
}  // namespace ZR::Res

namespace UI {

// The interface hub's operations the reward screens use.
class IRewardHub {
public:
    virtual ~IRewardHub() = default;
    // Pushes a template of the "ui" package as the new top modal (earlier modals kept, the
    // default opening sound); none when the template cannot be loaded.
    virtual Engine::SceneObject* PushModal(const std::string& subPath) = 0;
    // Pushes a template of the "ui" package as the new top menu; none when it cannot be loaded.
    virtual Engine::SceneObject* PushMenu(const std::string& subPath) = 0;
    // Closes the modal (close sound, the modal-closed broadcast, the opener's close listeners).
    virtual void CloseModal(Engine::SceneObject& modal) = 0;
    // Calls the listener once when the modal closes (not when the hub is torn down).
    virtual void AddModalCloseListener(Engine::SceneObject& modal, std::function<void()> listener) = 0;
    // A short message of a text id (shown without values).
    virtual void OpenToastMessage(const std::string& textID) = 0;
    // The toast that tells the player some grants went to the mail box (slots were full).
    virtual void OpenToastForSlotFullMailSent(const std::vector<ZR::Res::AddValuResult>& results) = 0;
    // A message popup with only the OK button, no listener and the open sound
    // "UI_MESSAGE_POPUP"; title and message are shown as given.
    virtual void OpenMessagePopupOK(const std::string& titleTextID, const std::string& message) = 0;
    // The unit's text tooltip at a screen position (pixels, bottom-left origin).
    virtual void OpenTextTooltipByUnit(const std::string& unitID, Engine::Vector2 screenPosition) = 0;
};

// Builds the cards that show one valuable each.
class IValuCardFactory {
public:
    virtual ~IValuCardFactory() = default;
    // The card of a valuable under the container (a unit's is a unit card); none when no card
    // template fits. `newMark` sets the card's new mark where it has one.
    virtual Engine::SceneObject* CreateValuCard(const ZR::Types::Valu::ValuObj& valu, Engine::SceneObject& container,
                                                bool newMark) = 0;
    // A unit card bound to a World unit and its interface stats; without `newMark` the mark is
    // left as the template has it.
    virtual Engine::SceneObject* CreateUnitCard(WorldEntity& unitE, WorldEntity* uiStatE, Engine::SceneObject& container,
                                                const bool* newMark) = 0;
    // A relic card of a World relic entity id.
    virtual Engine::SceneObject* CreateRelicCard(int relicEid, Engine::SceneObject& container) = 0;
};

// A grid that shows one icon slot per valuable (slots carry an animator with a "Play" trigger).
class IValuSlotGrid {
public:
    virtual ~IValuSlotGrid() = default;
    virtual void Init(const std::vector<std::shared_ptr<ZR::Types::Valu::ValuObj>>& valus) = 0;
    // The slots built, in slot order.
    virtual std::vector<Engine::SceneObject*> Slots() const = 0;
    // Gives every pooled icon back.
    virtual void CleanUp() = 0;
};

// The pooled pieces a fly-in ship carries.
class IFlyInContent {
public:
    virtual ~IFlyInContent() = default;
    // The icon of a valuable under the parent, hidden; none when it has no icon.
    virtual Engine::SceneObject* GetValuIcon(const ZR::Types::Valu::ValuObj& valu, Engine::SceneObject& parent) = 0;
    virtual void ReturnValuIcon(Engine::SceneObject& icon) = 0;
    // The picture of an icon image path under the parent, hidden; none when it has none.
    virtual Engine::SceneObject* GetIconImage(const std::string& path, Engine::SceneObject& parent) = 0;
    virtual void ReturnIconImage(Engine::SceneObject& picture) = 0;
};

}  // namespace UI
