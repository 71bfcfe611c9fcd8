#pragma once
// The event interfaces the interface hub, the battle screens and the field views publish and
// listen to on the event bus (EventManager). Each method is one event; a listener component
// derives from the interface. Interfaces whose events carry types of one screen family are
// declared with that family.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/views/field/ViewEvents.h"
#include "platform/engine/SceneObject.h"

namespace GameEnums {
enum class BattleDrop : std::int32_t;
}
namespace ZR::Types::Valu {
class ValuObj;
}

namespace UI {

class IUIEventHandler {
public:
    virtual ~IUIEventHandler() = default;
    virtual void ModalUIClosed() = 0;
    virtual void MenuUIClosed(bool dontDestroyGameObject) = 0;
    virtual void ModalBGClicked() = 0;
    virtual void MenuBGClicked() = 0;
    virtual void CloseAllMenuUI() = 0;
    virtual void CloseAllModalUI() = 0;
};

// The field views' own event interface: the views listen to it on the same bus.
using IViewEventHandler = Views::Field::IViewEventHandler;

class IWorldMapEventHandler {
public:
    virtual ~IWorldMapEventHandler() = default;
    virtual void ShowTitle(bool show) = 0;
};

class ICommonValuePopupEventHandler {
public:
    virtual ~ICommonValuePopupEventHandler() = default;
    virtual void ProcessFinishAfterTutorial() = 0;
};

class ITestBattleUIEventHandler {
public:
    virtual ~ITestBattleUIEventHandler() = default;
    virtual void OnToggleTestBattleButton(bool toggleOn) = 0;
};

class IActivateTouchBlockCoverEventHandler {
public:
    virtual ~IActivateTouchBlockCoverEventHandler() = default;
    virtual void OnActivateTouchBlockCoverEvent(bool value) = 0;
};

class IAccountLevelUpEventHandler {
public:
    virtual ~IAccountLevelUpEventHandler() = default;
    virtual void OnAccountLevelUpEvent(std::int32_t newLv, std::int32_t newXp) = 0;
};

class IHoldEffectAnimationEventHandler {
public:
    virtual ~IHoldEffectAnimationEventHandler() = default;
    virtual void Play(Engine::Vector3 worldPosition, std::function<void()> callback) = 0;
    virtual void Stop() = 0;
};

class ILevelUpButtonEvent {
public:
    virtual ~ILevelUpButtonEvent() = default;
    virtual void OnUnitFirstLevelUp() = 0;
};

class INightmareSkipFinishEventHandler {
public:
    virtual ~INightmareSkipFinishEventHandler() = default;
    virtual void NightmareSkipFinish() = 0;
};

class IDungeonFinishedEventHandler {
public:
    virtual ~IDungeonFinishedEventHandler() = default;
    virtual void OnDungeonFinishedEvent(const std::string& battleName) = 0;
};

class IAbyssBattleClearEventHandler {
public:
    virtual ~IAbyssBattleClearEventHandler() = default;
    virtual void OnClearBattleWithGotoNext(bool bGotoNext) = 0;
};

class INightmareBattleClearEventHandler {
public:
    virtual ~INightmareBattleClearEventHandler() = default;
    virtual void OnClearBattleWithGotoNext(bool bGotoNext) = 0;
    virtual void OnClearBattleExit() = 0;
};

class ITakeIdleRewardEventHandler {
public:
    virtual ~ITakeIdleRewardEventHandler() = default;
    virtual void EnqueueIconImageDrops(const std::vector<ZR::Types::Valu::ValuObj>& valuObjs, Engine::Vector3 startPos) = 0;
    virtual void EnqueueValuIconDrops(const std::vector<ZR::Types::Valu::ValuObj>& valuObjs) = 0;
};

// A main field battle's victory result was left, with the player's wish to go on to the next
// zone or not (raised by the field battle results, handled by the lobby's progress map).
class IMainFieldBattleClearEventHandler {
public:
    virtual ~IMainFieldBattleClearEventHandler() = default;
    virtual void OnClearMainFieldBattle(bool bGotoNext) = 0;
};

// A battle drop view's drop has finished moving; the lobby's chest box shows it arriving.
class IDropItemToChestBoxEventHandler {
public:
    virtual ~IDropItemToChestBoxEventHandler() = default;
    virtual void DropItemToChestBox(GameEnums::BattleDrop dropType) = 0;
};

// What the account level-up popup waits for before it shows.
class IAccountLevelUpCheckable {
public:
    virtual ~IAccountLevelUpCheckable() = default;
    virtual bool IsPossibleAccountLevelUp() = 0;
};

}  // namespace UI
