#pragma once
// The dungeon side of the world map: the bar of six dungeon buttons below the map (one per
// dungeon kind, in kind order, on a focusing carousel), the lock faces of its buttons, and the
// speech bubble that points at a dungeon's entry on the map. The bar only selects and asks the
// map to move or to open; the map decides what opens.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/ExpeditionPorts.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/UIControls.h"

namespace UI::Dungeon {

using UI::EExpectaionType;

using UI::SwipeDirection;

class ExpectationMenuBar : public Engine::Behaviour, public UI::IExpectationMenuBar {
public:
    static constexpr std::int32_t CENTER_INDEX = 1;
    ExpectationMenuBar() = default;
    ExpectationMenuBar(const ExpectationMenuBar& o)
        : Engine::Behaviour(o), UI::IExpectationMenuBar(), m_kMapManager(o.m_kMapManager), ButtonListPanel(o.ButtonListPanel),
          Buttons(o.Buttons), SelectedMark(o.SelectedMark), LeftButton(o.LeftButton), RightButton(o.RightButton),
          CenterButton(o.CenterButton), NewWorldMap(o.NewWorldMap), SwipeTrigger(o.SwipeTrigger), swipeSFX_ID(o.swipeSFX_ID),
          ArenaButton(o.ArenaButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ExpectationMenuBar>(*this); }

    Engine::ObjectRef m_kMapManager, ButtonListPanel;
    std::vector<Engine::ObjectRef> Buttons;
    Engine::ObjectRef SelectedMark, LeftButton, RightButton, CenterButton;
    // The world map (its landmark moves and highlights) and the swipe layer over the buttons.
    Engine::ObjectRef NewWorldMap, SwipeTrigger;
    std::string swipeSFX_ID = "UI_SWIPE";
    // The arena's button beside the bar (the arena is no dungeon kind of the ring).
    static constexpr const char* kArenaTemplate = "Arena/Arena";
    Engine::ObjectRef ArenaButton;
    void OpenArena();

    void Awake() override;
    // The first frame the bar is shown (its tab's canvas on) lays the carousel out.
    void Update() override;

    void UpdateMenuBar(EExpectaionType eCurrentType) override;
    void ClickDungeonButton(EExpectaionType type, bool pathfinder) override;
    void OnClickLeftButton();
    void OnClickRightButton();
    void OnClickCenterButton() { UpdateLandMark(); }
    void UpdateLandMark();
    void OnSwipeEvent(SwipeDirection direction);
    void OnClickDungeonButton(std::int32_t index);

    EExpectaionType CurrentType() const { return m_listExpectationTypes[CENTER_INDEX]; }
    EExpectaionType SelectedType() const { return _dungeonType; }
    const std::vector<EExpectaionType>& Window() const { return m_listExpectationTypes; }
    // The button the selection marker stands under (-1: none).
    std::int32_t MarkedButton() const;

private:
    Engine::SceneObject* Obj(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    UI::IExpectationMapManager* Manager() const;
    UI::IExpeditionMapView* MapView() const;
    void MarkButton(std::int32_t index);
    void CentreButton(std::int32_t index, bool pathfinder);
    std::vector<EExpectaionType> m_listExpectationTypes = {EExpectaionType::DUNGEON, EExpectaionType::ABYSS, EExpectaionType::ASSAULT,
                                                           EExpectaionType::CLASH, EExpectaionType::NIGHTMARE, EExpectaionType::ECLIPSE};
    std::int32_t _centerIndex = 0;
    EExpectaionType _dungeonType = EExpectaionType::NONE;
    bool listInitialised_ = false;
    // The marker, found once: it moves under the buttons, away from its authored path.
    std::weak_ptr<Engine::SceneObject> mark_;
    Engine::SceneObject* Mark() const { return mark_.expired() ? nullptr : mark_.lock().get(); }
};

// A selection look of the bar's dungeon kinds, switched by the bar's selection.
class ExpectationMenuItem : public Engine::Behaviour {
public:
    ExpectationMenuItem() = default;
    ExpectationMenuItem(const ExpectationMenuItem& o) : Engine::Behaviour(o) {}
    virtual void SetActiveSelectedMark(bool value) = 0;
};

// One selected mark, shown or hidden.
class M1ExpectationMenuItem final : public ExpectationMenuItem {
public:
    M1ExpectationMenuItem() = default;
    M1ExpectationMenuItem(const M1ExpectationMenuItem& o) : ExpectationMenuItem(o), SelectedMark(o.SelectedMark) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1ExpectationMenuItem>(*this); }
    Engine::ObjectRef SelectedMark;
    void SetActiveSelectedMark(bool value) override;
};

// Gates on the map: each gate shown in the scene shows its "Dungeon_Normal" child while not
// selected and its "Dungeon_Normal_Selected" child while selected (a missing child is skipped).
class M2ExpectationMenuItem final : public ExpectationMenuItem {
public:
    M2ExpectationMenuItem() = default;
    M2ExpectationMenuItem(const M2ExpectationMenuItem& o) : ExpectationMenuItem(o), Gates(o.Gates) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M2ExpectationMenuItem>(*this); }
    std::vector<Engine::ObjectRef> Gates;
    void SetActiveSelectedMark(bool value) override;
};

// A bar button's lock face: read once, when it first becomes active.
class UIExpectationMenuBarButton : public Engine::Behaviour {
public:
    UIExpectationMenuBarButton() = default;
    UIExpectationMenuBarButton(const UIExpectationMenuBarButton& o)
        : Engine::Behaviour(o), NormalPanel(o.NormalPanel), LockedPanel(o.LockedPanel), ExpectationType(o.ExpectationType) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIExpectationMenuBarButton>(*this); }
    Engine::ObjectRef NormalPanel, LockedPanel;
    EExpectaionType ExpectationType = EExpectaionType::NONE;
    void Start() override;
    // The unlock id of a kind's lock face (empty for kinds whose faces stay as laid out).
    static const char* UnlockIDOf(EExpectaionType type);
};

// A dungeon's entry button on the map: its click opens the kind through the map's manager.
class UIExpectaionEntryButton : public Engine::Behaviour {
public:
    UIExpectaionEntryButton() = default;
    UIExpectaionEntryButton(const UIExpectaionEntryButton& o)
        : Engine::Behaviour(o), m_kMapManager(o.m_kMapManager), m_kButton(o.m_kButton), m_eExpectationType(o.m_eExpectationType) {}
    ~UIExpectaionEntryButton() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIExpectaionEntryButton>(*this); }
    Engine::ObjectRef m_kMapManager, m_kButton;
    EExpectaionType m_eExpectationType = EExpectaionType::NONE;
    void Awake() override;
    void OnClick();

private:
    bool bound_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class DungeonEnterTooltip : public Engine::Behaviour, public UI::IDungeonEnterTooltip {
public:
    DungeonEnterTooltip() = default;
    DungeonEnterTooltip(const DungeonEnterTooltip& o)
        : Engine::Behaviour(o), UI::IDungeonEnterTooltip(), Animator(o.Animator), Text(o.Text), Content(o.Content) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DungeonEnterTooltip>(*this); }
    Engine::ObjectRef Animator, Text, Content;
    Engine::Vector2 OpenPosition;

    void SettungDungeonTooltip(bool on, EExpectaionType dungeon, Engine::SceneObject* anchor) override;
    void SettungDungeonTooltip(bool on, const std::string& battleName, Engine::SceneObject* anchor) {
        SettungDungeonTooltip(on, UI::ExpectationTypeOfBattle(battleName), anchor);
    }
    // "EXPEDITION_BUBBLE_TIP_EVENT" for the incident dungeons, "EXPEDITION_BUBBLE_TIP_<KIND>"
    // for the others, empty for none.
    static std::string GetDungeonEnterTooltip(EExpectaionType dungeon);
    void RunAnimation();
    void OnFinish();
    // Each time the bubble becomes active it enters again; inactive, its trigger is reset.
    void OnEnable() override { RunAnimation(); }
    void OnDisable() override { OnFinish(); }
    // Closes itself once the map has been scrolled since it opened.
    void Update() override;

private:
    Engine::RectTransform* ContentRect() const;
};

}  // namespace UI::Dungeon
