#pragma once
// The world map: the expedition tab of the main tab panel. One large picture in a scroll view
// that the player drags and zooms (a two-finger pinch or the window's mouse wheel, through the
// zoom slider, which shows only in the frames of a pinch), with one flag per field area (the
// player's progress and the friends who stand there), the dungeon landmarks (incident, abyss,
// nightmare, eclipse, and one assault and one clash gate per region, shown while an opening of
// that region runs), the finder arrows that point at the landmarks outside the view, and the
// around-area bar. A flag's click opens the zone info popup of that area's first zone (the
// player's own zone in the area the player is in).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/StartComponents.h"
#include "contexts/WorldComponents.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/ExpeditionPorts.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/worldmap/WorldMapRules.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Services.h"
#include "platform/engine/Tweener.h"

namespace Engine {
class ScrollRect;
class Slider;
struct RectTransform;
}  // namespace Engine

class StartContext;
namespace World {
class WorldFacade;
}

namespace UI::WorldMap {

using UI::EExpectaionType;
class NewWorldMap;
class DungeonGateManager;

// One friend slot of an area flag.
class FieldAreaFriend : public Engine::Behaviour {
public:
    FieldAreaFriend() = default;
    FieldAreaFriend(const FieldAreaFriend& o) : Engine::Behaviour(o), IconSlot(o.IconSlot), InfoButton(o.InfoButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FieldAreaFriend>(*this); }
    ~FieldAreaFriend() override;

    Engine::ObjectRef IconSlot, InfoButton;
    const std::string& PlGaUID() const { return _plGaUID; }

    void Awake() override;
    void Initialize(const std::string& id, bool zoom);
    // Shown exactly when it holds a player and the map is not zoomed out.
    void ShowSelf(bool zoom);
    void UpdateAccountIcon();
    void CleanUpAccountIcon();
    // Forgets the player and hides the slot.
    void Clear();
    void OnClickFreindInfoButton();
    Engine::SceneObject* AccountIcon() const;

private:
    std::string _plGaUID;
    std::weak_ptr<Engine::SceneObject> _accountIcon;
};

// One area's flag on the map.
class FieldAreaFlag : public Engine::Behaviour {
public:
    FieldAreaFlag() = default;
    FieldAreaFlag(const FieldAreaFlag& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FieldAreaFlag>(*this); }

    Engine::ObjectRef NormalText, ZoomText, ProceedingIconPanel, FieldZoneNumber, FieldZoneName, FieldZoneSubTitle,
        ZoomFieldZoneNumber, Animator, FlagSlot, Button;
    std::int32_t AreaIndex = 0;
    std::vector<Engine::ObjectRef> FriendList;

    void Start() override;
    // The state and the proceeding mark again, from the current area.
    // Enabled again after its creation: its state is read again.
    void OnEnable() override {
        if (_created) Resetting();
    }
    void Resetting();
    void UpdateState();
    void ZoomTexts(bool zoom);
    void InitializeFriend(const std::vector<std::string>& plGaUIDs, bool zoom);
    std::vector<FieldAreaFriend*> Friends() const;
    void HideFriends();
    FlagState State() const { return _state; }
    bool TextZoomed() const { return _textZoomed; }
    const std::string& RegionFlagID() const { return _flagID; }
    // The zone the flag's click shows: the player's zone in the player's area, else the area's
    // first zone (0 when the area has none).
    std::int32_t ZoneToShow() const;
    void OnClick();

private:
    void UpdateAnimator();
    void UpdateProceedingPanel(std::int32_t currentArea);
    bool _created = false;
    bool zoomApplied_ = false;
    FlagState _state = FlagState::Peaceful;
    bool stateKnown_ = false;
    bool _textZoomed = false;
    std::string _flagID;
    std::weak_ptr<Engine::SceneObject> _flag;
};

// A finder arrow at the edge of the view.
class FieldZoneFinder : public Engine::Behaviour {
public:
    FieldZoneFinder() = default;
    FieldZoneFinder(const FieldZoneFinder& o)
        : Engine::Behaviour(o), arrowTransform(o.arrowTransform), iconTransform(o.iconTransform), Badge(o.Badge),
          Button(o.Button), AreaIndex(o.AreaIndex) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FieldZoneFinder>(*this); }

    Engine::ObjectRef arrowTransform, iconTransform, Badge, Button;
    std::int32_t AreaIndex = -1;
    // Raised by the finder's click (the map binds its landmark finders to it).
    Engine::UIEvent<> ClickEvent;

    void Awake() override;
    void SetAreaIndex(std::int32_t area) { AreaIndex = area; }
    // Points the arrow along `right` (a direction in canvas units); the icon stays upright.
    void SetDirection(Engine::Vector2 right);
    float ArrowAngle() const { return arrowAngle_; }
    // Plays "UI_CHARACTER_MOVE" and tells the map to centre the finder's area.
    void Touched();

private:
    float arrowAngle_ = 0;
};

class AroundAreaSlot : public Engine::Behaviour {
public:
    AroundAreaSlot() = default;
    AroundAreaSlot(const AroundAreaSlot& o)
        : Engine::Behaviour(o), areaText(o.areaText), areaIconTransform(o.areaIconTransform), unlockedPanel(o.unlockedPanel),
          unlockablePanel(o.unlockablePanel), lockedPanel(o.lockedPanel), Button(o.Button) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AroundAreaSlot>(*this); }
    Engine::ObjectRef areaText, areaIconTransform, unlockedPanel, unlockablePanel, lockedPanel, Button;
    // Shown for areas 1 to 19 only, with the area's number and its icon.
    void SetArea(std::int32_t area);
    std::int32_t Area() const { return area_; }

private:
    std::int32_t area_ = 0;
};

class AroundAreaBar : public Engine::Behaviour {
public:
    static constexpr std::int32_t CUR_MAX_AREA = 19;
    AroundAreaBar() = default;
    AroundAreaBar(const AroundAreaBar& o)
        : Engine::Behaviour(o), prevSlot(o.prevSlot), curSlot(o.curSlot), nextSlot(o.nextSlot), prevShadow(o.prevShadow),
          nextShadow(o.nextShadow) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AroundAreaBar>(*this); }
    Engine::ObjectRef prevSlot, curSlot, nextSlot, prevShadow, nextShadow;
    void SetCurArea(std::int32_t area);
    AroundAreaSlot* Slot(const Engine::ObjectRef& ref) const;
};

// The selection mark of a landmark's button.
class DungeonBtnHighlight : public Engine::Behaviour {
public:
    DungeonBtnHighlight() = default;
    DungeonBtnHighlight(const DungeonBtnHighlight& o) : Engine::Behaviour(o), DungeonSelected(o.DungeonSelected) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DungeonBtnHighlight>(*this); }
    Engine::ObjectRef DungeonSelected;
    void Awake() override { SetHighlight(false); }
    void SetHighlight(bool on);
};

// An assault or clash gate of one region.
class DungeonGate : public Engine::Behaviour {
public:
    DungeonGate() = default;
    DungeonGate(const DungeonGate& o) : Engine::Behaviour(o), Region(o.Region), Button(o.Button), Animator(o.Animator) {}

    std::string Region;
    Engine::ObjectRef Button, Animator;
    DungeonGateManager* Manager = nullptr;
    // The expectation map's manager, which moves the view to the gate before its popup opens
    // (set by that manager when it is created).
    UI::IExpectationMapManager* MapManager = nullptr;
    // Raised by a click on a gate whose opening has ended.
    Engine::UIEvent<> ExpiredGateClicked;

    void Awake() override;
    virtual void Init(const std::string& instID);
    virtual void OnClick() = 0;
    const std::string& InstID() const { return _instID; }
    const std::string& OpenID() const { return _openID; }
    // The opening's record id ("RAC_ROYAL": its content type id), empty before Init.
    const std::string& RacID() const { return racID_; }
    // Whether the gate's opening runs now.
    bool IsActiveNow() const;

protected:
    std::string _instID, _openID, racID_;
};

class AssaultDungeonGate : public DungeonGate {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AssaultDungeonGate>(*this); }
    void OnClick() override;
};

class ClashDungeonGate : public DungeonGate, public IAssaultClearedEventHandler {
public:
    ClashDungeonGate() = default;
    ClashDungeonGate(const ClashDungeonGate& o) : DungeonGate(o), IAssaultClearedEventHandler() {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ClashDungeonGate>(*this); }
    void Init(const std::string& instID) override;
    ~ClashDungeonGate() override;
    void Start() override;
    // Shown again after initialisation: the trigger of the state it had.
    void OnEnable() override { Reshow(); }
    void Reshow();
    void UpdateState();
    bool IsOpen() const { return _isOpen; }
    void OnClick() override;
    void OnAssaultClearedEvent() override { UpdateState(); }

private:
    bool _isInitialized = false;
    bool _isOpen = false;
};

// The gates of one kind (assault or clash), one per region, in list order.
class DungeonGateManager : public Engine::Behaviour {
public:
    DungeonGateManager() = default;
    DungeonGateManager(const DungeonGateManager& o) : Engine::Behaviour(o), Gates(o.Gates), Clash(o.Clash) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DungeonGateManager>(*this); }
    std::vector<Engine::ObjectRef> Gates;
    bool Clash = false;
    // The map the gates move to before they open their popup (set by the map).
    NewWorldMap* Map = nullptr;

    void Awake() override;
    // Shows the gate of each region whose assault-and-clash opening runs now, hides the others.
    void UpdateGates();
    DungeonGate* GetActiveDungeonGate() const;
    std::vector<DungeonGate*> GateList() const;
};

// Brings the gates of its two managers (either may be unset) up to date each time the world
// map's tab is shown, which the map announces on the bus: the assault gates, then the clash
// gates. Listens from its start until it is destroyed.
class OnStartGateManager : public Engine::Behaviour, public IAssaultClashRefreshEventHandler {
public:
    OnStartGateManager() = default;
    OnStartGateManager(const OnStartGateManager& o)
        : Engine::Behaviour(o),
          IAssaultClashRefreshEventHandler(),
          AssaultDungeonGateManager(o.AssaultDungeonGateManager),
          ClashDungeonGateManager(o.ClashDungeonGateManager) {}
    ~OnStartGateManager() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OnStartGateManager>(*this); }

    Engine::ObjectRef AssaultDungeonGateManager, ClashDungeonGateManager;

    void Start() override;
    void AssaultClashRefresh() override { ResettingGate(); }
    void ResettingGate();

private:
    bool listening_ = false;
};

class NewWorldMap : public UI::MainTab,
                    public UI::IWorldMapTab,
                    public UI::IWorldMapEventHandler,
                    public UI::IDungeonFinishedEventHandler,
                    public IAssaultClearedEventHandler,
                    public IAssaultUpdatedEventHandler,
                    public IClashUpdatedEventHandler,
                    public IWorldMapPopupEventHandler,
                    public IExpeditionMapView,
                    public IWorldMainDungeonAnyZoneListener,
                    public IStartContOpenAnyHashObjListener,
                    public IStartContOpenAnyTimeStateListener,
                    public IWorldContOpenAnyPlayCountListener,
                    public IWorldSocialAnyPlayerInfoListener {
public:
    NewWorldMap() = default;
    NewWorldMap(const NewWorldMap& o);
    ~NewWorldMap() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NewWorldMap>(*this); }

    // Authored.
    Engine::ObjectRef PathFinderCanvas, IncedentDungeonPathFinder, IncedentDungeon, AssaultDungeonPathFinder, AssaultDungeons,
        ClashDungeonPathFinder, ClashDungeons, NightmareDungeonPathFinder, NightmareDungeon, EclipseDungeonPathFinder, EclipseDungeon,
        AbyssDungeonPathFinder, AbyssDungeon, scrollRect, contentTransform, PointingPanel, fieldZoneFinder, unlockableZoneFinder, Slider,
        Title, Top, MenuBar, DungeonTooltip, AroundAreaBarRef, PrevAreaButton, CurAreaButton, NextAreaButton, CloseButton,
        AssaultGateManager, ClashGateManager;
    // A row of shortcut buttons that steps through a list of areas.
    struct ShortcutRow {
        Engine::ObjectRef Row, Button;
        std::vector<std::int32_t> AreaIndexes;
        std::int32_t LastFocusedIndex = 0;
    };
    ShortcutRow ClashShortcutRow, EclipseShortcutRow;
    // The current assault and clash gates (refreshed when their finders are clicked).
    Engine::SceneObject* AssaultDungeon = nullptr;
    Engine::SceneObject* ClashDungeon = nullptr;
    // The landmarks in kind order (kind k at k - 1).
    std::vector<Engine::ObjectRef> LandsMarks;
    float pinchZoomRate = 0.002f;

    // The map shown now on the hub an object, component or service set belongs to (none while
    // that hub's world tab is not selected).
    template <class Where>
    static NewWorldMap* Of(const Where& where) {
        return Engine::NamedOf<NewWorldMap>(where);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void EnableTab(bool enabled) override;
    bool IsShown() const { return shown_; }

    // IWorldMapTab (the tab panel, when the world tab is selected).
    void ZoneResetting() override;
    void HideDungeonTooltip() override;
    void ResettingLandMark() override;
    void ResettingFieldAreaFriend() override;

    void OnEnableCanvasEvent();
    void ShowTitle(bool show) override;
    void OnDungeonFinishedEvent(const std::string& battleName) override;
    void OnAssaultClearedEvent() override;
    void OnAssaultUpdatedEvent() override;
    void OnClashUpdatedEvent() override;
    void FinderTouched(std::int32_t areaIndex) override;
    void OnWorldMainDungeonAnyZone(WorldEntity* entity, std::int32_t zone) override;
    // A timed dungeon's opening changed (its record or its time state), or a play count: the
    // shortcut rows are refreshed.
    void OnStartContOpenAnyHashObj(StartEntity* entity, const std::string& hash,
                                   const std::shared_ptr<ZR::GameOpera::JsonObject::ContOpen>& obj) override;
    void OnStartContOpenAnyTimeState(StartEntity* entity, const Start::ContOpen::TimeState& timeState, std::int32_t loopIdx, double preT,
                                     double startT, double endT, double postT) override;
    void OnWorldContOpenAnyPlayCount(WorldEntity* entity, std::int32_t value) override;
    // A player's social information changed: the friends on the map again (once a frame at most,
    // and only while the map is shown; selecting the world tab asks for them anyway).
    void OnWorldSocialAnyPlayerInfo(WorldEntity* entity, const std::shared_ptr<ZR::Res::PlayerInfo>& value) override;
    // How often the shortcut rows were refreshed (each refresh hides them).
    std::int32_t ShortcutRefreshes() const { return shortcutRefreshes_; }

    // Zoom.
    void OnSliderValueChanged();
    void UpdateRect();
    bool SettingZoom();
    // A pinch: the touches' distance changed by `delta` pixels (apart is positive). It shows
    // the zoom slider for its frame: the end of a frame without one hides it again.
    void OnPinch(float delta);
    float MapScale() const { return _mapScale; }
    // Half the zoomed content's excess over the view, horizontally and vertically.
    Engine::Vector2 ScrollMax() const { return {_scrollMaxH, _scrollMaxV}; }

    // Moving the view.
    void PlayMoveToAreaAnimation(Engine::Vector2 pos, EExpectaionType dungeon);
    bool IsPlayingMoveToAreaAnimation() const { return _isPlayingMoveToAreaAnimation; }
    void ExecuteMoveToLandMark(EExpectaionType type);
    void GetMoveToLandMarkObject(EExpectaionType type) override;
    void SetHighlight(EExpectaionType type) override;
    void SetHighlight(Engine::SceneObject* object);
    void FocusFieldArea(std::int32_t areaIndex);
    void OnClickPathFinder(EExpectaionType type);
    void OnPrevAreaSlotClicked();
    void OnCurrentAreaSlotClicked();
    void OnNextAreaSlotClicked();
    // The shortcut buttons: the next area of the row (after the last the first), moved to.
    void OnClickClashShortcutButton() { StepShortcutRow(ClashShortcutRow); }
    void OnClickEclipseShortcutButton() { StepShortcutRow(EclipseShortcutRow); }
    std::int32_t SelectedArea() const { return selectedArea_; }

    // The zone switch of the main battle.
    void EnterZone(std::int32_t zoneIndex);

    // Parts.
    Engine::ScrollRect* Scroll() const;
    Engine::RectTransform* Content() const;
    Engine::Slider* ZoomSlider() const;
    DungeonGateManager* GateManager(bool clash) const;
    const std::vector<FieldAreaFlag*>& FieldAreaFlags() const { return fieldAreaFlags_; }
    FieldZoneFinder* FinderOf(EExpectaionType type) const;
    // The landmark table's object of a kind (the active gate for assault and clash once reset).
    Engine::SceneObject* LandMark(EExpectaionType type) const;
    // A scene object's centre in content space.
    Engine::Vector2 ContentPositionOf(const Engine::SceneObject& object) const;
    Engine::Vector2 ViewSize() const;
    Engine::Vector2 ViewCentreNow() const;
    // The tooltip's kind and whether it shows (set when a move ends).
    EExpectaionType TooltipType() const { return tooltipType_; }

private:
    Engine::SceneObject* Obj(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void Create();
    void CollectFlags();
    void UpdateFinders();
    void UpdateFinder(Engine::SceneObject* landmark, const char* unlockID, const Engine::ObjectRef& finderRef);
    void MoveToFlag(std::int32_t area);
    void RefreshShortcutRows();
    void StepShortcutRow(ShortcutRow& row);
    void ListenToOpenings(bool on);
    void ShowTooltip(bool on, EExpectaionType type, Engine::SceneObject* anchor);
    void BindClicks();
    Engine::SceneObject* FirstActiveChild(const Engine::ObjectRef& container) const;

    bool _created = false;
    bool _started = false;
    bool shown_ = false;
    bool pinching_ = false;
    std::vector<FieldAreaFlag*> fieldAreaFlags_;
    std::map<std::int32_t, Engine::Vector2> _flagPositions;
    float _contentWidth = 0, _contentHeight = 0, _scrollMaxH = 0, _scrollMaxV = 0, _mapScale = 1;
    // The view size the scroll travel was measured with: the map starts before its rects are
    // laid out, so the travel is measured again once the view has its laid-out size.
    Engine::Vector2 _measuredView{};
    std::int32_t _unlockableAreaIndex = -1;
    std::int32_t selectedArea_ = 1;
    std::map<EExpectaionType, Engine::SceneObject*> m_dicLandsMarks;
    std::map<EExpectaionType, Engine::SceneObject*> moveTargets_;
    std::vector<DungeonBtnHighlight*> HighlightObjs;
    std::shared_ptr<Engine::ValueTweener<Engine::Vector3>> moveTween_;
    EExpectaionType moveKind_ = EExpectaionType::NONE;
    bool _isPlayingMoveToAreaAnimation = false;
    EExpectaionType tooltipType_ = EExpectaionType::NONE;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Named in the hub's set while shown.
    Engine::ServiceName<NewWorldMap> shownName_;
    // The map's own listener entities (retained by the map): the openings' and the play counts'
    // and social information's any-listeners.
    StartEntity* _instListenerS = nullptr;
    WorldEntity* _instListenerE = nullptr;
    StartContext* listenStart_ = nullptr;
    World::WorldFacade* listenWorld_ = nullptr;
    std::int32_t shortcutRefreshes_ = 0;
    bool friendsDue_ = false;
};

}  // namespace UI::WorldMap
