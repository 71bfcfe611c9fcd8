#pragma once
// The nightmare dungeon's screens outside its battle.
//
// NightmareDungeonPopup ("Dungeon/DungeonNightmareMain", opened from the expedition map) opens
// the player's nightmare week on the server ("tdNightmare/open"), shows the next stage with its
// group's description, the weekly reward so far, the curse icons of the groups reached and the
// time left of the nightmare opening; its challenge button opens the lobby of the next stage.
// After a stage is cleared or skipped it queues the level-up step and, when a new group begins,
// the curse announcement (last pushed first, one second apart). It offers the stage skip at the
// start of a week and shows last week's reward when the server grants it.
//
// NightmareDungeonLobby ("Dungeon/NightmareDungeonLobby") prepares the next stage: waves with
// their monsters and total power, the drop rewards, the nightmare party with the group's banned
// family, and its enter button starts the stage ("tdNightmare/start"), handing the field over to
// "NightmareBattle" once the idle battle has torn down.
//
// NightmareDungeonSkip ("Dungeon/DungeonNightmareSkip") names the stage a skip lands on;
// NightmareDungeonSkipEnter ("Dungeon/DungeonNightmareSkipEnterPopup") lists the skipped stages'
// merged rewards and sends "tdNightmare/skipStages".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "contexts/WorldComponents.h"
#include "game/ui/battle/BattleStarter.h"
#include "game/protocol/DungeonReplies.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/base/GameEnums.h"
#include "game/base/types/Valu.h"
#include "game/ui/dungeon/NightmareRules.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/LifeFlag.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"

namespace Engine {
class ServiceSet;
}

namespace GameData::JsonObject {
class NightmareSet;
class NightmareGroup;
class RoomEffGroup;
class Room;
}  // namespace GameData::JsonObject
namespace ZR::Res {
struct AddValuResult;
}
namespace World {
class WorldFacade;
}

namespace UI {

// What the nightmare screens read of the account and the game data, in one place.
struct NightmareView {
    World::WorldFacade* world = nullptr;
    const ZR::Res::RoomMgr::Nightmare* state = nullptr;  // none without a nightmare record
    const GameData::JsonObject::NightmareSet* set = nullptr;
    std::int32_t roomsPerGroup = 0;  // "NIGHTMARE_ROOM_COUNT_PER_GROUP"
    std::int32_t nextStage = 0;
    std::int32_t maxPlayStage = 0;
    std::int32_t lastStage = 0;
    // The nightmare of the World of the hub `at` was made under, or of a World.
    static NightmareView Now(Engine::ServiceSet* at);
    static NightmareView OfWorld(World::WorldFacade* world);
    const GameData::JsonObject::NightmareGroup* GroupOfStage(std::int32_t stage) const;
    const GameData::JsonObject::Room* RoomOfStage(std::int32_t stage) const;
    // The nightmare opening open at the game time, none without one.
    std::optional<ZR::GameOpera::JsonObject::ContOpenInst> OpeningNow() const;
    // The state is of the opening open now (an open id, an opening, the same id).
    bool OpenIDValid() const;
    // The drop rewards of stages 1 to last (merged), for the state's selection value.
    Nightmare::MergedRewards DropRewards(std::int32_t fromStage, std::int32_t toStage) const;
    // The weekly rewards of the stage numbers from 0 to m - 1 that have a stage-clear row.
    Nightmare::MergedRewards WeeklyRewards(std::int32_t shownStage) const;
};

enum class NightmareState : std::int32_t { None = 0, Open = 1, Clear = 2 };

class NightmareDungeonPopup : public MenuUI,
                              public IWorldAnyNightmareAnyNightmareListener,
                              public INightmareBattleClearEventHandler,
                              public INightmareSkipFinishEventHandler {
public:
    static constexpr const char* kTemplate = "Dungeon/DungeonNightmareMain";
    static constexpr const char* kOpenLoading = "tdNightmare/open";
    static constexpr float kActionDelay = 1.0f;
    NightmareDungeonPopup() = default;
    NightmareDungeonPopup(const NightmareDungeonPopup& o);
    ~NightmareDungeonPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NightmareDungeonPopup>(*this); }

    // Authored.
    Engine::ObjectRef TimerText, TextLv, TextDesc, Contents, RewardIconGrid, ChallengeButton, ChallengeText, Animator,
        NightmareLvUpEffect, CloseButton;
    // The titled frames around the curse icons and the weekly reward (optional): each shows only
    // while it holds something, so a week at its first stage shows no empty frames.
    Engine::ObjectRef CursesPanel, WeeklyRewardPanel;

    void Start() override;
    // Follows the nightmare state while shown; hidden, it stops.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnAndroidBackButton() override { OnClickCloseButton(); }
    void OnShownAgain() override;

    void OnClickChallengeButton();
    void OnClickCloseButton();
    void OnWorldAnyNightmareAnyNightmare(WorldEntity* entity, const std::shared_ptr<ContextRecord::RoomMgrNightmare>& value) override;
    void OnClearBattleWithGotoNext(bool bGotoNext) override;
    void OnClearBattleExit() override;
    void NightmareSkipFinish() override;

    bool IsSkipable() const;
    void CheckDebuffOpenPopup();
    void NightmareLvUp();
    void UpdateEffectList();

    NightmareState State() const { return _nightmareState; }
    std::int32_t BeforeStage() const { return _beforeStage; }
    std::size_t PendingActions() const { return _actionStack.Size(); }
    const ZR::Types::Valu::ValuList& ShownRewards() const { return shownRewards_; }
    bool Opened() const { return opened_; }

private:
    void Refresh();
    void UpdateTexts(std::int32_t nextStage);
    void UpdateState(NightmareState state, bool force);
    void QueueAfterStageChange();
    void ShowFilledPanels();
    bool bound_ = false;
    bool listening_ = false;
    bool _initialized = false;
    bool opened_ = false;
    NightmareState _nightmareState = NightmareState::None;
    std::int32_t _beforeStage = 0;
    Nightmare::ActionStack _actionStack{kActionDelay};
    std::optional<ZR::GameOpera::JsonObject::ContOpenInst> _coInst;
    float textDelay_ = -1.0f;  // the level-up step's text update, in real seconds (-1: none)
    ZR::Types::Valu::ValuList shownRewards_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class NightmareDungeonWeeklyReward : public ModalUI {
public:
    static constexpr const char* kTemplate = "Dungeon/DungeonNightmareWeekReward";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NightmareDungeonWeeklyReward>(*this); }
    ~NightmareDungeonWeeklyReward() override;
    Engine::ObjectRef Step, m_kValuIconGrid, CloseButton;  // authored
    void Start() override;
    void Init(std::int32_t stage, const std::vector<ZR::Res::AddValuResult>& results);
    // Closed by its own button only.
    void OnAndroidBackButton() override {}

private:
    bool bound_ = false;
};

class DungeonNightmareDebuffOpenPopup : public ModalUI {
public:
    static constexpr const char* kTemplate = "Dungeon/DungeonNightmareDebuffOpenPopup";
    static constexpr float kCloseDelay = 1.5f;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DungeonNightmareDebuffOpenPopup>(*this); }
    ~DungeonNightmareDebuffOpenPopup() override;
    Engine::ObjectRef CurseName, IconBg;  // authored
    std::function<void()> OnClose;
    void Init(const GameData::JsonObject::RoomEffGroup& group, std::function<void()> action);
    void Update() override;
    void OnAndroidBackButton() override {}

private:
    float left_ = -1.0f;
    std::weak_ptr<Engine::SceneObject> icon_;
};

namespace NightmareDungeon {

enum class NightmareEffectIconState : std::int32_t { Normal = 0, PlayingUnlockAnimation = 1, Locked = 2 };

// A curse icon of a reached group; a tap opens the group's curses as a text tooltip.
class NightmareEffectIcon : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    static constexpr const char* kTemplate = "Dungeon/NightmareEffectIcon";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NightmareEffectIcon>(*this); }
    ~NightmareEffectIcon() override;
    Engine::ObjectRef IconImageSlot;  // authored
    void Init(std::vector<const GameData::JsonObject::RoomEffGroup*> groups, std::int32_t stage);
    void SetState(NightmareEffectIconState state);
    void OnPointerClick(Engine::PointerEventData& e) override;
    std::int32_t FirstStage() const { return _stage; }
    // The tooltip's title and description (the first group's name; every effect's full text).
    std::string TooltipTitle() const;
    std::string TooltipDesc() const;

private:
    std::vector<const GameData::JsonObject::RoomEffGroup*> _groups;
    NightmareEffectIconState _state = NightmareEffectIconState::Normal;
    std::int32_t _stage = 0;
    std::weak_ptr<Engine::SceneObject> icon_;
};

// The list of the set's curses: one curse icon per group that brings one (every group after the
// first), each with its picture and its tooltip. Nothing opens it yet.
class NightmareEffectInfoPopup : public ModalUI {
public:
    static constexpr const char* kTemplate = "Dungeon/NightmareEffectInfoPopup";
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<NightmareEffectInfoPopup>(*this);
    }
    Engine::ObjectRef Contents, CloseButton;  // authored
    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void Init();

private:
    bool bound_ = false;
};

}  // namespace NightmareDungeon

enum class NightmareDungeonState : std::int32_t { None = 0, Idle = 1, Play = 2 };

class NightmareDungeonLobby : public MenuUI, public IWorldPartyUnitEidsListener {
public:
    static constexpr const char* kTemplate = "Dungeon/NightmareDungeonLobby";
    static constexpr const char* kStartLoading = "tdNightmare/start";
    static constexpr const char* kBattleScreen = "Nightmare/NightmareBattle";
    NightmareDungeonLobby() = default;
    NightmareDungeonLobby(const NightmareDungeonLobby& o);
    ~NightmareDungeonLobby() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NightmareDungeonLobby>(*this); }

    // Authored.
    std::vector<Engine::ObjectRef> GroupTogglePanels, GroupToggles;
    Engine::ObjectRef PartyMemberBoard, TitleText, MonsterPowerText, MonsterIconGrid, RewardIconGrid,
        OpenNightmareBuffInfoPopupButton, EnterButton, EditPartyButton, Animator;

    void Start() override;
    void Init();
    void OnAndroidBackButton() override { CloseMenu(); }
    void OnClickEnterButton();
    void OnClickEditPartyButton();
    void OnClickOpenNightmareEffectInfoPopupButton();
    void OnGroupToggleValuChanged(std::int32_t groupIndex, std::int32_t state);
    void OnWorldPartyUnitEids(WorldEntity* entity, const std::vector<std::int32_t>& value) override;
    bool IsBannedUnitExists() const;
    WorldEntity* GetPartyE() const;
    // The menu's animator state: unchanged and unforced does nothing; otherwise the triggers are
    // reset and "Play" or "Idle" is fired. The end of the opening animation sets Idle.
    void AnimatorState(NightmareDungeonState state, bool bForce);
    void OnFinish();
    void OnShownAgain() override;
    NightmareDungeonState State() const { return _state; }

    std::int32_t WaveCount() const { return waveCount_; }
    std::int64_t MonsterPower() const { return power_; }
    std::size_t ShownMonsterCount() const { return shownMonsters_; }
    const ZR::Types::Valu::ValuList& ShownRewards() const { return shownRewards_; }
    // Why the last enter did not send the start (the toast's text id); empty when it sent.
    const std::string& EnterRefusal() const { return enterRefusal_; }

private:
    void BindControls();
    void UpdateEnterButton();
    void ShowWave(std::int32_t wave);
    void StopListeningParty();
    bool bound_ = false;
    bool initialised_ = false;
    NightmareDungeonState _state = NightmareDungeonState::None;
    WorldEntity* partyListening_ = nullptr;
    std::int32_t waveCount_ = 0;
    std::int64_t power_ = 0;
    std::size_t shownMonsters_ = 0;
    ZR::Types::Valu::ValuList shownRewards_;
    std::string enterRefusal_;
};

// Hands the field to "NightmareBattle" once the idle battle has torn down; it outlives the
// lobby, which closes before the start reply comes.
class NightmareBattleStarter final : public BattleEntry::IdleTeardownStarter<NightmareBattleStarter> {
public:
    // Sends "tdNightmare/start"; none (nothing sent) without a World or an idle battle.
    // `services` are those of the hub the start is made from: the starter outlives the lobby.
    static std::shared_ptr<NightmareBattleStarter> Start(Engine::ServiceSet* services, const std::string& openID,
                                                         std::int32_t stage);

private:
    NightmareBattleStarter() = default;
    void HandOver() override;
    Engine::ServiceSet* services_ = nullptr;
};

class NightmareDungeonSkip : public MenuUI {
public:
    static constexpr const char* kTemplate = "Dungeon/DungeonNightmareSkip";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NightmareDungeonSkip>(*this); }
    Engine::ObjectRef SubTitle, SkipButton, CancelButton;  // authored
    void Start() override;
    void Init();
    void OnClickNightmareSkipButton();
    void OnClickCancelButton();
    void OnAndroidBackButton() override { OnClickCancelButton(); }
    std::int32_t SkipStage() const { return skipStage_; }

private:
    bool bound_ = false;
    std::int32_t skipStage_ = 0;
};

class NightmareDungeonSkipEnter : public ModalUI {
public:
    static constexpr const char* kTemplate = "Dungeon/DungeonNightmareSkipEnterPopup";
    static constexpr const char* kLoading = "tdNightmare/skipStages";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NightmareDungeonSkipEnter>(*this); }
    ~NightmareDungeonSkipEnter() override;
    Engine::ObjectRef Step, m_kValuIconGrid, SkipButton, CloseButton;  // authored
    Engine::UIEvent<> CloseWithoutSkipEvent;
    void Start() override;
    void Init();
    void OnClickNightmareSkipButton();
    void OnAndroidBackButton() override { CloseModal(); }
    const ZR::Types::Valu::ValuList& ShownRewards() const { return shownRewards_; }
    bool Sent() const { return sent_; }

private:
    bool bound_ = false;
    bool sent_ = false;
    std::optional<ZR::GameOpera::JsonObject::ContOpenInst> _coInst;
    ZR::Types::Valu::ValuList shownRewards_;
    LifeFlag alive_;
};

// The skip stage k of a nightmare state (the stage-clear row of last week's cleared stage plus
// the VIP bonus); 0 without that row.
std::int32_t NightmareSkipStageOf(const NightmareView& v);

}  // namespace UI
