#pragma once
// The abyss: a ladder of towers whose floors are cleared one by one, with a buff pick earned
// every few cleared floors.
//
// AbyssFloorView ("Room/AbyssFloorView") shows the next floor's enemies in the tower's backdrop
// through its own camera and render texture. Views are pooled for the run of the program
// (AbyssFloorViewPool); a view loads its figures one per frame and tears them down one slot per
// frame, a tear-down always waiting for a running load, before it goes back to the pool.
//
// AbyssMenu ("Dungeon/DungeonAbyssMain", from the expedition bar) is the abyss's home: the
// tower's name, the floor ladder, the floor view, the buff buttons and the challenge, next-abyss
// and buff-reset buttons; it rebuilds on every change of the World's abyss and offers every due
// buff pick. AbyssLobby ("Dungeon/DungeonAbyss") is one floor's entry: enemies, power, rewards,
// the abyss party, the bought buffs, and its enter button starts the floor
// ("infidgn/startBattleV2"), handing the field to "AbyssBattle" once the idle battle has torn
// down. AbyssBattleBuffSelect ("Room/AbyssBattleBuffSelect") takes one pick
// ("infidgn/selectBuff"); ResetAbyssBuffPopup ("Dungeon/ResetAbyssBuffPopup") takes the bought
// buffs back for a price ("infidgn/resetBuff").
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "contexts/WorldComponents.h"
#include "game/ui/battle/BattleStarter.h"
#include "game/ui/dungeon/AbyssRules.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/LifeFlag.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"

namespace Engine {
class ServiceSet;
}

namespace GameData::JsonObject {
class Unit;
class RoomAbyss;
class RoomLevel;
class RoomStage;
}  // namespace GameData::JsonObject
namespace Engine {
struct RenderTexture;
}

namespace UI::Abyss {

constexpr const char* kBuffKinds[] = {"TNK", "FLEX", "SPT"};

// What the abyss screens read of the World and the game data of the hub `at` was made under.
// The World's bought level of a buff kind (0 without one).
std::int32_t WorldBuffLevel(Engine::ServiceSet* at, const std::string& kind);
// The effect text of a buff level: the full texts of the effects of its buff row, one a line;
// empty without the row.
std::string BuffEffectText(Engine::ServiceSet* at, std::int32_t abyssNumber, const std::string& kind,
                           std::int32_t level);
// The title of a buff level ("DUNGEON_ABYSS_EFFECT_<kind>_NAME" with the level).
std::string BuffTitle(const std::string& kind, std::int32_t level);
// The abyss table's row of an abyss number (none without one).
const GameData::JsonObject::RoomAbyss* AbyssRow(Engine::ServiceSet* at, std::int32_t abyssNumber);
// The level row of a floor of an abyss, and the stage of its first wave (none without them).
const GameData::JsonObject::RoomLevel* FloorRow(Engine::ServiceSet* at, std::int32_t abyssNumber, std::int32_t floor);
const GameData::JsonObject::RoomStage* FloorStage(Engine::ServiceSet* at, const GameData::JsonObject::RoomLevel* level);

namespace IntroAnimationComponents {

// On the smoke intro laid over a figure as it comes in: the intro's "Loop" event leaves a looping
// smoke (a copy of AbyssSmokeLoop) beside the intro, at its place and scale, which becomes the
// figure's smoke; its "Finish" event takes the intro away. Both run on the frame after the event.
class AbyssSmokeIntroAnimationEventListener : public Engine::Behaviour {
public:
    AbyssSmokeIntroAnimationEventListener() = default;
    AbyssSmokeIntroAnimationEventListener(const AbyssSmokeIntroAnimationEventListener& o) : Engine::Behaviour(o), AbyssSmokeLoop(o.AbyssSmokeLoop) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AbyssSmokeIntroAnimationEventListener>(*this); }

    // Authored: the looping smoke's template.
    Engine::ObjectRef AbyssSmokeLoop;
    // Told of each looping smoke the intro leaves (the floor view keeps it as the slot's smoke).
    std::function<void(Engine::SceneObject& loop)> loopMade;

    void Start() override;
    void Update() override;
    void Loop();
    void Finish();

private:
    bool loopDue_ = false, finishDue_ = false;
};

}  // namespace IntroAnimationComponents

class AbyssFloorView : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Room/AbyssFloorView";
    // The render texture's side in pixels. The skeleton stand-in draws one-pixel outlines and
    // bone points, which a larger texture shrinks out of sight where the screen shows it; a
    // renderer of real figures would take 1024 here.
    static constexpr std::int32_t kTextureSize = 256;
    AbyssFloorView() = default;
    AbyssFloorView(const AbyssFloorView& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AbyssFloorView>(*this); }

    // Authored: the camera object; the figure slots and the sub-unit slots (each with a
    // "BodyPanel" and a "Shadow" child); one backdrop per abyss (each with "Top", "Bottom" and
    // "FX_AbyssFog"); the smoke template laid over each figure as it comes in.
    Engine::ObjectRef Camera, AbyssSmokeIntro, Animator;
    std::vector<Engine::ObjectRef> UnitViews, SubUnitViews, AbyssBGList;
    float particleDownScale = 1.0f;

    void Update() override;
    void Init();
    void Init(std::vector<const GameData::JsonObject::Unit*> gdUnits);
    // Starts the tear-down; `done` runs once it has finished. A second call while one runs is
    // ignored (its callback is never called).
    void CleanUp(std::function<void()> done);
    void UpdateAbyssBackgroundImage(std::int32_t abyssNumber);
    void PlayOpeningAnimation();

    bool IsInitialized() const { return _isInitialized; }
    bool IsLoading() const { return _isOnUpdate || startPending_; }
    bool IsCleaningUp() const { return _isOnCleanUp; }
    std::int32_t AbyssNumber() const { return _abyssNumber; }
    const std::shared_ptr<Engine::RenderTexture>& RenderTexture() const { return _renderTexture; }
    Engine::SceneObject* Body(std::size_t slot) const;
    Engine::SceneObject* Smoke(std::size_t slot) const;
    bool CameraOn() const;

private:
    struct Slot {
        std::weak_ptr<Engine::SceneObject> body, subBody, smoke;
    };
    Engine::SceneObject* Obj(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void SetCamera(bool on);
    void LoadStep();
    void CleanStep();
    Engine::SceneObject* LoadFigure(const Engine::ObjectRef& slotRef, const GameData::JsonObject::Unit& unit);
    float GetParticleScale(std::size_t slot) const;
    void ClearSlot(std::size_t i);

    std::shared_ptr<Engine::RenderTexture> _renderTexture;
    std::vector<const GameData::JsonObject::Unit*> _gdUnits;
    std::vector<Slot> slots_;
    bool _isOnUpdate = false;
    bool _isOnCleanUp = false;
    bool _isInitialized = false;
    bool startPending_ = false;
    std::size_t loadIndex_ = 0;
    std::size_t cleanIndex_ = 0;
    std::int32_t _abyssNumber = 0;
    std::function<void()> cleanDone_;
};

// The idle floor views, kept for the run of the program.
class AbyssFloorViewPool {
public:
    // An idle view, or a new one (placed apart from the others and from the battlefield) made by
    // the hub `at` was made under; none when the template does not load.
    static AbyssFloorView* Take(Engine::ServiceSet* at);

    // Tears the view down and puts it back once that has finished.
    static void Return(AbyssFloorView* view);
    static std::size_t IdleCount();
    static std::int32_t Created();
    // Forgets every view (the scene that held them is gone).
    static void Reset();
};

// A buff kind's button on the main screen: its bought level; a tap explains the level.
class BuffButton : public Engine::Behaviour, public IWorldInfiDgnAnyAbyssBuffListener, public Engine::IPointerClickHandler {
public:
    BuffButton() = default;
    BuffButton(const BuffButton& o) : Engine::Behaviour(o), LevelText(o.LevelText), Animator(o.Animator) {}
    ~BuffButton() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BuffButton>(*this); }
    Engine::ObjectRef LevelText, Animator;  // authored

    void Init(std::int32_t abyssNumber, const std::string& buffType);
    // Enabled again once initialised: the animator takes its level again.
    void OnEnable() override;
    void CleanUp();
    void OnWorldInfiDgnAnyAbyssBuff(WorldEntity* entity, const std::shared_ptr<std::vector<ContextRecord::RoomMgrInfiDgnBuff>>& buffs) override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    bool IsInitialized() const { return initialized_; }
    const std::string& BuffType() const { return _buffType; }
    std::int32_t Level() const;

private:
    void Refresh();
    bool initialized_ = false;
    std::int32_t _abyssNumber = 0;
    std::string _buffType;
    WorldEntity* listeningOn_ = nullptr;
};

// One buff kind of the buff information popup: its level, and its effects' tooltip on a tap.
class BuffIcon : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    BuffIcon() = default;
    BuffIcon(const BuffIcon& o) : Engine::Behaviour(o), LevelText(o.LevelText) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BuffIcon>(*this); }
    Engine::ObjectRef LevelText;  // authored

    void Init(std::int32_t abyssNumber, const std::string& buffType, std::int32_t level);
    // Nothing at level 0; else the tooltip of the kind's level.
    void OnPointerClick(Engine::PointerEventData& e) override;

private:
    std::int32_t _abyssNumber = 0;
    std::string _buffType;
    std::int32_t level_ = 0;
};

// The bought buff levels of the current abyss, one icon per kind (a kind at level 0 hidden).
class AbyssBuffInfoPopup : public ModalUI {
public:
    static constexpr const char* kTemplate = "Dungeon/AbyssBuffInfoPopup";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AbyssBuffInfoPopup>(*this); }
    std::vector<std::string> BuffTypes;
    std::vector<Engine::ObjectRef> BuffIcons;
    Engine::ObjectRef CloseButton;  // authored

    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }

private:
    bool bound_ = false;
};

class AbyssBattleBuffSelect : public ModalUI {
public:
    static constexpr const char* kTemplate = "Room/AbyssBattleBuffSelect";
    static constexpr const char* kCmd = "infidgn/selectBuff";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AbyssBattleBuffSelect>(*this); }
    ~AbyssBattleBuffSelect() override;

    // Authored; the toggles are in the order of BuffTypes.
    Engine::ObjectRef SelectAlarmTextPanel, EffectDescTextPanel, EffectDescText, SelectButton;
    std::vector<std::string> BuffTypes;
    std::vector<Engine::ObjectRef> BuffLevelTexts, BuffToggles;
    Engine::UIEvent<> BuffSelectedEvent;

    void Start() override;
    void Init(std::int32_t abyssNumber);
    // The pick cannot be dismissed: whoever opened it closes it.
    void OnAndroidBackButton() override {}
    void OnBuffToggleStateChanged(const std::string& kind, bool on);
    void OnClickSelectButton();
    const std::string& SelectedBuffType() const { return _selectedBuffType; }
    bool Sent() const { return sent_; }

private:
    void Bind();
    void SetSelectedBuffType(const std::string& kind);
    void UpdateBuffLevelTexts();
    bool bound_ = false;
    bool sent_ = false;
    std::int32_t _abyssNumber = 0;
    std::string _selectedBuffType;
    LifeFlag alive_;
};

class ResetAbyssBuffPopup : public ModalUI {
public:
    static constexpr const char* kTemplate = "Dungeon/ResetAbyssBuffPopup";
    static constexpr const char* kCmd = "infidgn/resetBuff";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ResetAbyssBuffPopup>(*this); }
    ~ResetAbyssBuffPopup() override;
    Engine::ObjectRef CostBoard, ResetButton, CloseButton;  // authored
    Engine::UIEvent<> AbyssBuffResetedEvent;

    void Start() override;
    void Init(std::int32_t abyssNumber);
    void OnClickResetButton();
    void OnAndroidBackButton() override { CloseModal(); }
    bool Sent() const { return sent_; }

private:
    bool bound_ = false;
    bool sent_ = false;
    std::int32_t _abyssNumber = 0;
    LifeFlag alive_;
};

class AbyssMenu : public MenuUI, public IWorldInfiDgnAnyAbyssListener, public IAbyssBattleClearEventHandler {
public:
    static constexpr const char* kTemplate = "Dungeon/DungeonAbyssMain";
    static constexpr const char* kGotoNextCmd = "infidgn/gotoNext";
    AbyssMenu() = default;
    AbyssMenu(const AbyssMenu& o);
    ~AbyssMenu() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AbyssMenu>(*this); }

    // Authored.
    Engine::ObjectRef RawImage, AbyssNameText, FloorNumberText, ChallengeButton, GoToNextAbyssButton, GoToNextAbyssButtonText,
        ResetButton, BackButton, Animator;
    // Relays the end of the move-to-next-floor animation (the animator's "OnFinish" event).
    Engine::ObjectRef AnimationFinishedEventListener;
    std::vector<std::string> buffTypes;
    std::vector<Engine::ObjectRef> BuffButtons, FloorPanels;

    void Start() override;
    void OnAndroidBackButton() override { OnClickBack(); }
    void Init(std::int32_t clearedAbyssNumber, std::int32_t clearedAbyssFloorNumber);
    void OnWorldInfiDgnAnyAbyss(WorldEntity* entity, std::int32_t number, std::int32_t level) override;
    void OnClearBattleWithGotoNext(bool bGotoNext) override;
    void OnClickChallengeButton();
    void OnClickGoToNextAbyssButton();
    void OnClickResetButton();
    void OnClickBack();
    void ShowDungeonAbyssMenuAfterVictory();
    void OpenAbyssBattleBuffSelect();
    void UpdateFloorPanels(std::int32_t floorNumber);

    const MenuPlan& Plan() const { return plan_; }
    AbyssFloorView* FloorView() const { return _abyssFloorView; }
    // The floors the ladder's panels show, in panel order.
    const std::vector<LadderPanel>& LadderShown() const { return ladder_; }
    bool GotoNextSent() const { return gotoNextSent_; }

private:
    void Bind();
    void PlayGoToNextFloorAnimation();
    void ReturnFloorView();
    void FitRawImage();
    bool bound_ = false;
    bool listening_ = false;
    bool gotoNextSent_ = false;
    std::int32_t _clearedAbyssNumber = 0, _clearedAbyssFloorNumber = 0;
    MenuPlan plan_;
    std::vector<LadderPanel> ladder_;
    AbyssFloorView* _abyssFloorView = nullptr;
    std::weak_ptr<Engine::SceneObject> floorViewAlive_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AbyssLobby : public MenuUI {
public:
    static constexpr const char* kTemplate = "Dungeon/DungeonAbyss";
    static constexpr const char* kStartLoading = "infidgn/startBattle";
    static constexpr const char* kBattleScreen = "Room/AbyssBattle";
    AbyssLobby() = default;
    AbyssLobby(const AbyssLobby& o);
    ~AbyssLobby() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AbyssLobby>(*this); }

    // Authored.
    Engine::ObjectRef PartyMemberBoard, TitleText, OpponentPowerText, OpponentUnitIconList, RewardIconGrid, OpenAbyssBuffInfoPopupButton,
        EnterButton, EditPartyButton;

    void Start() override;
    void Init(std::int32_t abyssNumber, std::int32_t abyssFloorNumber);
    void OnAndroidBackButton() override { CloseMenu(); }
    // The start road; false when nothing was sent.
    bool OnClickEnterButton();
    void OnClickEditPartyButton();
    void OnClickOpenAbyssBuffInfoPopupButton();
    WorldEntity* GetPartyE() const;

    std::int64_t OpponentPower() const { return power_; }
    std::int64_t PowerLimitShown() const { return _stageEnemyPowerLimit; }
    std::size_t ShownOpponentCount() const { return shownOpponents_; }
    // Why the last enter did not send the start (the toast's text id); empty when it sent.
    const std::string& EnterRefusal() const { return enterRefusal_; }

private:
    void Bind();
    bool bound_ = false;
    std::int32_t _abyssNumber = 0, _abyssFloorNumber = 0;
    const GameData::JsonObject::RoomLevel* _gdRoomLevel = nullptr;
    const GameData::JsonObject::RoomStage* _gdRoomStage = nullptr;
    std::int64_t power_ = 0;
    std::int64_t _stageEnemyPowerLimit = 0;
    std::size_t shownOpponents_ = 0;
    std::string enterRefusal_;
};

// Hands the field to "AbyssBattle" once the idle battle has torn down; it outlives the lobby,
// which closes when the start reply comes.
class AbyssBattleStarter final : public BattleEntry::IdleTeardownStarter<AbyssBattleStarter> {
public:
    // Sends "infidgn/startBattleV2"; none (nothing sent) without a World or an idle battle.
    // `onStarted` runs when the start reply was taken (the lobby closes then).
    // `services` are those of the hub the start is made from: the starter outlives the lobby.
    static std::shared_ptr<AbyssBattleStarter> Start(Engine::ServiceSet* services, std::int32_t abyssNumber,
                                                     std::int32_t floor, std::function<void()> onStarted);

private:
    AbyssBattleStarter() = default;
    void HandOver() override;
    Engine::ServiceSet* services_ = nullptr;
};

}  // namespace UI::Abyss
