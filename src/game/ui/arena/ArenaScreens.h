#pragma once
// The arena's screens.
//
// Arena ("Arena/Arena", opened from the expedition bar's arena button) shows the player's tier,
// rank points, the points to the next tier and the time left of the arena loop
// ("arena/queryArenaInfo"), announces a tier change or a new season with the tier popup, and
// leads to the opponent board, the ranking board and the defence party. While it is open, it
// routes the arena's broadcasts: the back buttons close the top arena screen, a row's challenge
// opens the lobby with that opponent, the lobby's party button the party-info popup, and the
// lobby's start creates the arena start command.
//
// ArenaLobby ("Arena/ArenaLobby") shows the player's arena party beside the opponent's defence
// party (the opponent's bench as unknown cards); ArenaBattleUI ("Arena/ArenaBattle") is the
// head-up menu of the arena battle with its give-up button, and shows the result once the
// finish reply came.
//
// ArenaOpponentBoard ("Arena/ArenaOpponentBoard") lists the matched opponents ("arena/findMatch")
// and refreshes them ("arena/refreshMatch", free after the cool time, else for diamonds);
// ArenaRankingBoard ("Arena/ArenaRankingBoard") shows the loop's ranking ("arena/queryRank"), each
// row's party button the player's defence party in "Arena/PartyInfoPopup". Both import the
// players they list into the World (a social user with the player's information and record, an
// enemy party "Arena_<sub id>" with the defence units, gears and relics).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "contexts/WorldComponents.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/LifeFlag.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/UIControls.h"

namespace Engine {
class ServiceSet;
}

namespace ZR::Res {
struct PlayerInfoWithAlr;
struct ArenaFindMatch;
struct ArenaQueryArenaInfo;
}  // namespace ZR::Res
namespace World {
class WorldFacade;
}

namespace UI::Arena {

// ---- the broadcasts of the arena screens (event bus) ----
class IEntryBattleBackButton {
public:
    virtual ~IEntryBattleBackButton() = default;
    virtual void OnPressed() = 0;
};
class IArenaOpenOpponentBoardButton {
public:
    virtual ~IArenaOpenOpponentBoardButton() = default;
    virtual void OnPressed() = 0;
};
class IArenaOpenRankingBoardButton {
public:
    virtual ~IArenaOpenRankingBoardButton() = default;
    virtual void OnPressed() = 0;
};
class IArenaOpenArenaLobbyButton {
public:
    virtual ~IArenaOpenArenaLobbyButton() = default;
    virtual void OnPressed(const std::string& plGaUID) = 0;
};
class IArenaOpenPartyInfoPopupButton {
public:
    virtual ~IArenaOpenPartyInfoPopupButton() = default;
    virtual void OnPressed(const std::string& plGaUID) = 0;
};
class IArenaLobbyButton {
public:
    virtual ~IArenaLobbyButton() = default;
    virtual void OnBattleStartPressed(const std::string& goHash, const std::string& openID, const std::string& othPlGaUID) = 0;
};

// The arena loop open now (the live-operations document's, else the game data's): none without
// one. The document hash is the one of the game time.
struct ArenaLoopNow {
    std::string goHash;
    std::optional<ZR::GameOpera::JsonObject::ContOpenInst> loop;
    double gameTime = 0;
    // The loop of the World of the hub `at` was made under.
    static ArenaLoopNow Get(Engine::ServiceSet* at);
    bool InFight() const;
};

// Imports a listed player into the World under a sub id (empty: the party "Arena" the battle
// reads): the social user with the information and record, the enemy party with the defence
// units (an invalid unit an empty place), the gears, the relics of its relic buffs (the earlier
// displayed ones flagged destroyed). Answers the enemy party's id.
std::string ImportArenaPlayer(World::WorldFacade& world, const ZR::Res::PlayerInfoWithAlr& p, const std::string& subID);
// The arena battle's seed from its battle id (the start reply carries none).
std::int32_t ArenaBattleSeed(const std::string& battleID);
// A fresh sub id (a random id in the standard text form).
std::string NewSubID();
// The enemy party of a listed player, none when it was not imported.
WorldEntity* OpponentParty(World::WorldFacade& world, const std::string& plGaUID);
// Destroys every World entity that has a user nickname but is not the player's own.
void DestroyOtherUsers(World::WorldFacade& world);

class TierIcon : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TierIcon>(*this); }
    ~TierIcon() override;
    void SetTier(const std::string& tierID);
    void OnSetTierEvent(const std::string& tierID) { SetTier(tierID); }
    const std::string& ShownTier() const { return tier_; }

private:
    std::weak_ptr<Engine::SceneObject> _icon;
    std::string tier_;
};

class ArenaWeeklyEndTimeText : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArenaWeeklyEndTimeText>(*this); }
    Engine::Color TimeTextColor{1, 1, 1, 1};  // authored
    void Start() override;
    void Update() override;
    // How often the text was written (a second of the same remaining time writes nothing).
    std::int32_t Writes() const { return writes_; }
    double _endTime = 0;

private:
    float _remainTime = 0;
    std::int32_t writes_ = 0;
    bool started_ = false;
};

class ArenaTierUpdatedAlarmPopup : public ModalUI, public Engine::IPointerClickHandler {
public:
    static constexpr const char* kTemplate = "Arena/TierUpdatedAlarmPopup";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArenaTierUpdatedAlarmPopup>(*this); }
    Engine::ObjectRef TierUpTitle, TierDownTitle, RankFirstTitle, NewSeasonTitle, Body, RankPanel, RankText, PointPanel, PointText,
        TierIconRef;                                          // authored
    std::vector<Engine::ObjectRef> TierUpEffects, TierDownEffects;  // authored
    void Init(const std::string& oldTier, const std::string& newTier, std::int32_t newRank, std::int32_t lastPoint);
    void Init(const std::string& tier);
    void SetTier(const std::string& tier);
    void SetRank(std::int32_t rank);
    void SetPoint(std::int32_t point);
    void SetActiveTierUpEffects(bool on);
    void SetActiveTierDownEffects(bool on);
    void OnPointerClick(Engine::PointerEventData& e) override;
    void OnAndroidBackButton() override;

private:
    void ShowTitle(std::int32_t which);
    void SetBody(const std::string& textID, const std::string& tier);
};

class Arena : public MenuUI {
public:
    static constexpr const char* kTemplate = "Arena/Arena";
    static constexpr const char* kOpponentBoard = "Arena/ArenaOpponentBoard";
    static constexpr const char* kRankingBoard = "Arena/ArenaRankingBoard";
    static constexpr const char* kLobby = "Arena/ArenaLobby";
    static constexpr const char* kPartyInfoPopup = "Arena/PartyInfoPopup";
    Arena() = default;
    Arena(const Arena& o);
    ~Arena() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Arena>(*this); }

    Engine::ObjectRef FinalRankPointText, ArenaWeeklyEndTimeTextRef, SeasonEndBreakText, NextRankPoint, Animator;  // authored
    Engine::UIEvent<std::string> OpenArenaRewardBoardEvent;

    void OnAndroidBackButton() override { CloseMenu(); }
    // Each showing: the diamonds on the currency board and the arena query.
    void OnEnable() override { OnShown(); }
    void OnShown();
    void UpdateTierIcon();
    void SetRankPointText(std::int32_t point);
    void UpdateNextRankPointText(std::int32_t point);
    void OnClickOpenManagePartyButton();
    void OnClickOpenOpponentBoardButton();
    void HandleArenaInfo(const ZR::Res::ArenaQueryArenaInfo& reply);

    const std::string& TierID() const { return _tierId; }
    bool IsSeasonBreak() const { return _isSeasonBreak; }
    bool Answered() const { return answered_; }
    std::int32_t ShownPoint() const { return shownPoint_; }

private:
    void Bind();
    std::string _tierId;
    bool _isSeasonBreak = false;
    bool bound_ = false;
    bool answered_ = false;
    std::int32_t shownPoint_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The receivers of the arena's broadcasts: components of an object of their own under the hub
// (the screens below the top one are hidden, and a hidden object hears nothing), one per
// broadcast, each calling the router's step (on the hub the receiver was made under), which acts
// only while an arena panel is in the menu stack.
namespace ArenaRouter {
void Back(Engine::ServiceSet* at);
void OpenOpponentBoard(Engine::ServiceSet* at);
void OpenRankingBoard(Engine::ServiceSet* at);
void OpenLobby(Engine::ServiceSet* at, const std::string& plGaUID);
void OpenPartyInfo(Engine::ServiceSet* at, const std::string& plGaUID);
void StartBattle(Engine::ServiceSet* at, const std::string& goHash, const std::string& openID,
                 const std::string& othPlGaUID);
}  // namespace ArenaRouter

struct ArenaBackReceiver : Engine::Behaviour, IEntryBattleBackButton {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArenaBackReceiver>(*this); }
    void OnPressed() override { ArenaRouter::Back(Engine::ServicesOf(*this)); }
};
struct ArenaOpponentBoardReceiver : Engine::Behaviour, IArenaOpenOpponentBoardButton {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArenaOpponentBoardReceiver>(*this); }
    void OnPressed() override { ArenaRouter::OpenOpponentBoard(Engine::ServicesOf(*this)); }
};
struct ArenaRankingBoardReceiver : Engine::Behaviour, IArenaOpenRankingBoardButton {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArenaRankingBoardReceiver>(*this); }
    void OnPressed() override { ArenaRouter::OpenRankingBoard(Engine::ServicesOf(*this)); }
};
struct ArenaLobbyReceiver : Engine::Behaviour, IArenaOpenArenaLobbyButton {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArenaLobbyReceiver>(*this); }
    void OnPressed(const std::string& plGaUID) override { ArenaRouter::OpenLobby(Engine::ServicesOf(*this), plGaUID); }
};
struct ArenaPartyInfoReceiver : Engine::Behaviour, IArenaOpenPartyInfoPopupButton {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArenaPartyInfoReceiver>(*this); }
    void OnPressed(const std::string& plGaUID) override {
        ArenaRouter::OpenPartyInfo(Engine::ServicesOf(*this), plGaUID);
    }
};
struct ArenaStartReceiver : Engine::Behaviour, IArenaLobbyButton {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArenaStartReceiver>(*this); }
    void OnBattleStartPressed(const std::string& goHash, const std::string& openID, const std::string& othPlGaUID) override {
        ArenaRouter::StartBattle(Engine::ServicesOf(*this), goHash, openID, othPlGaUID);
    }
};

class UnitCardSlot : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitCardSlot>(*this); }
    Engine::ObjectRef Slot;  // authored
    Engine::SceneObject* SlotObject() const { return gameObject() != nullptr ? Slot.Resolve(*gameObject()) : nullptr; }
};

class ArenaLobby : public MenuUI, public IWorldPartyUnitEidsListener {
public:
    ArenaLobby() = default;
    ArenaLobby(const ArenaLobby& o);
    ~ArenaLobby() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArenaLobby>(*this); }

    std::string OpponentPlGaUID;
    Engine::ObjectRef UserSeparationLine, OpponentSeparationLine, NicknameText, LevelText, UnitCardPanel, OpponentNicknameText,
        OpponentLevelText, OpponentUnitCardPanel, PowerText, OpponentPowerText, StartButton, BackButton, PartyInfoButton;  // authored

    void Start() override;
    void OnAndroidBackButton() override { OnClickBackButton(); }
    void UpdateUserBoard();
    void UpdateOpponentUserBoard();
    void OnClickBackButton();
    void OnClickOpenPartyInfoButton();
    void OnClickStart();
    void OnWorldPartyUnitEids(WorldEntity* entity, const std::vector<std::int32_t>& value) override;

    Engine::SceneObject* GetUnitCardSlot(Engine::SceneObject& panel);
    void ReturnUnitCardSlot(Engine::SceneObject* slot);
    Engine::SceneObject* GetUnknownUnitCard();
    void ReturnUnknownUnitCard(Engine::SceneObject* card);
    Engine::SceneObject* GetUnitCard(WorldEntity& unit);
    void ReturnUnitCard(Engine::SceneObject* card);

    std::size_t UserCards() const { return _unitCards.size(); }
    std::size_t OpponentCards() const { return _opponentUnitCards.size(); }
    std::size_t UnknownCards() const { return _unknownUnitCards.size(); }

private:
    void Setup();
    void StopListening();
    bool setUp_ = false;
    WorldEntity* _partyE = nullptr;
    std::vector<Engine::SceneObject*> _unitCardSlotPool, _unknownUnitCardPool;
    std::unordered_map<std::string, Engine::SceneObject*> _unitCardCache;
    std::vector<Engine::SceneObject*> _unitCardSlots, _unitCards, _opponentUnitCardSlots, _opponentUnitCards, _unknownUnitCards;
};

// Starts the arena battle once the start reply came: the opponent's defence becomes the enemy
// party "Arena", the idle battle tears down and hands the field to "ArenaBattle". It outlives the
// lobby, which closes at the start.
class ArenaBattleStarter final : public IWorldProxyAnyServerRespListener,
                                 public IBtlMgrEventAnyIdleBattleTeardownedListener,
                                 public std::enable_shared_from_this<ArenaBattleStarter> {
public:
    static constexpr const char* kLoading = "arena/startBattle";
    static constexpr const char* kBattleScreen = "Arena/ArenaBattle";
    // Creates the start command; none without the contexts. `services` are those of the hub the
    // start is made from: the starter outlives the lobby.
    static std::shared_ptr<ArenaBattleStarter> Start(Engine::ServiceSet* services, const std::string& goHash,
                                                     const std::string& openID, const std::string& othPlGaUID);
    static std::shared_ptr<ArenaBattleStarter> Pending();
    ~ArenaBattleStarter() override;
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) override;
    void OnBtlMgrEventAnyIdleBattleTeardowned(BattleManagerEntity* entity) override;
    void Cancel();

private:
    ArenaBattleStarter() = default;
    void StopListening();
    WorldEntity* worldListener_ = nullptr;
    BattleManagerEntity* idleListener_ = nullptr;
    Engine::ServiceSet* services_ = nullptr;
};


class ArenaBattleUI : public BattleUIBase {
public:
    static constexpr const char* kFinishCmd = "arena/finishBattle";
    static constexpr const char* kResult = "EntryBattle/EntryBattleResult";
    ArenaBattleUI() {
        _battleName = "ArenaBattle";
        _partyType = GameEnums::PartyType::Arena;
    }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArenaBattleUI>(*this); }
    void SetUp() override;
    // Shown again after its set-up: the party panel opens again and the give-up button hides.
    void OnEnable() override;
    void OnClickGiveUpButton() override;
    void OnBtlMgrAnyWave(BattleManagerEntity*, std::int32_t, std::int32_t, const std::shared_ptr<ZR::Res::WaveSpawn>&) override {}
    void OnBtlMgrAnyStateCombat(BattleManagerEntity* entity) override;
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) override;
    // The arena's end leads to Teardown by itself: no defeat result with a home button.
    void ShowDefeatResult() override {}
    void GiveUp();
    bool Finished() const { return done_; }

private:
    bool done_ = false;
};

// ---- the opponent board ----

class ArenaOpponentRow : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Arena/ArenaOpponentRow";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArenaOpponentRow>(*this); }
    Engine::ObjectRef Level, PartyPower;  // authored
    void Start() override;
    const std::string& PlGaUID() const { return _plGaUID; }
    void SetPlGaUID(const std::string& id);
    void OnChallenge();
    // The power follows the enemy party's passive effects, which the World's systems make in the
    // frames after the import that showed the row.
    void Update() override;

private:
    void Bind();
    void ShowPower();
    bool bound_ = false;
    std::string _plGaUID;
    std::int32_t passiveCount_ = -1;  // the party's passive effects its power was made with
};

class ArenaOpponentList : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArenaOpponentList>(*this); }
    ~ArenaOpponentList() override;
    Engine::UIEvent<> ArenaOpponentListRefreshEvent, ArenaOpponentListRefreshedEvent;
    // Each showing asks for the current opponents from an empty list.
    void OnEnable() override { OnShown(); }
    void OnShown();
    void Refresh();
    void UpdateOpponentRows(const ZR::Res::ArenaFindMatch& res);
    void ClearOpponentRows();
    Engine::SceneObject* GetOpponentRow();
    void ReturnOpponentRow(Engine::SceneObject* row);
    const std::vector<Engine::SceneObject*>& Rows() const { return _opponentRows; }

private:
    void Request(bool refresh);
    std::vector<Engine::SceneObject*> _arenaOpponentRowPool, _opponentRows;
    LifeFlag alive_;
};

class RefreshArenaOpponentsButton : public Engine::Behaviour, public IWorldArenaLastMatchTimeListener {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RefreshArenaOpponentsButton>(*this); }
    ~RefreshArenaOpponentsButton() override;
    Engine::ObjectRef Cost;  // authored: the price text ("Text_dia")
    void Start() override;
    void Update() override;
    bool IsFree() const;
    void UpdateButtonState();
    void OnWorldArenaLastMatchTime(WorldEntity* entity, double value) override;

private:
    double _lastMatchTime = 0;
    std::int32_t _refreshCoolTime = 0;
    WorldEntity* _arenaEntity = nullptr;
    bool _isFree = false;
    bool started_ = false;
};

class RefreshArenaCoolTimeText : public Engine::Behaviour, public IWorldArenaLastMatchTimeListener {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RefreshArenaCoolTimeText>(*this); }
    ~RefreshArenaCoolTimeText() override;
    void Start() override;
    void Update() override;
    void OnWorldArenaLastMatchTime(WorldEntity* entity, double value) override;
    void UpdateText();

private:
    double _lastMatchTime = 0;
    std::int32_t _refreshCoolTime = 0;
    WorldEntity* _arenaEntity = nullptr;
    bool started_ = false;
};

class ArenaOpponentBoard : public MenuUI {
public:
    static constexpr const char* kTemplate = "Arena/ArenaOpponentBoard";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArenaOpponentBoard>(*this); }
    Engine::ObjectRef Animator, BackButton, RefreshButton, List;  // authored
    // Binds before the list's first showing, whose request the animator follows.
    void Awake() override;
    void OnAndroidBackButton() override;
    void OnClickRefresh();
    ArenaOpponentList* OpponentList() const;
};

// ---- the ranking board ----

class RankIcon : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RankIcon>(*this); }
    ~RankIcon() override;
    void SetRank(std::int32_t rank);
    const std::string& ShownTemplate() const { return shown_; }

private:
    std::weak_ptr<Engine::SceneObject> _icon;
    std::string shown_;
};

class RankText : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RankText>(*this); }
    std::string FormatTextID = "RANK_TEXT";  // authored
    void SetRank(std::int32_t rank);
};

class ArenaRankRow : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArenaRankRow>(*this); }
    Engine::ObjectRef NicknameText, RankPointText, RankIconRef, RankTextRef, PartyButton;  // authored
    void Start() override;
    void SetRank(std::int32_t rank);
    void SetNickname(const std::string& nickname);
    void SetPlGaUID(const std::string& id);
    void OnPartyInfoButtonPressed();
    std::int32_t Rank() const { return _rank; }
    const std::string& PlGaUID() const { return _plGaUID; }

private:
    bool bound_ = false;
    std::string _plGaUID;
    std::int32_t _rank = 0;
};

class ArenaRankingBoard : public MenuUI {
public:
    static constexpr const char* kTemplate = "Arena/ArenaRankingBoard";
    static constexpr const char* kRow = "Arena/ArenaRankRow";
    static constexpr const char* kMyRow = "Arena/ArenaRankRowB";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ArenaRankingBoard>(*this); }
    ~ArenaRankingBoard() override;
    Engine::ObjectRef Animator, Content, BackButton;  // authored
    void Awake() override;
    void OnAndroidBackButton() override;
    // Shown: the ranking is asked for; hidden: its rows go back and the players it brought
    // are dropped.
    void OnEnable() override { OnShown(); }
    void OnDisable() override { OnHidden(); }
    void OnShown();
    void OnHidden();
    Engine::SceneObject* GetArenaRankRow(bool mine);
    void ReturnArenaRankRow(Engine::SceneObject* row, bool mine);
    const std::vector<Engine::SceneObject*>& Rows() const { return _arenaRankRows; }
    const std::vector<Engine::SceneObject*>& MyRows() const { return _myArenaRankRows; }
    bool Received() const { return received_; }

private:
    bool received_ = false;
    std::vector<Engine::SceneObject*> _arenaRankRowPool, _myArenaRankRowPool, _arenaRankRows, _myArenaRankRows;
    LifeFlag alive_;
};

class PartyInfoPopup : public ModalUI {
public:
    static constexpr const char* kTemplate = "Arena/PartyInfoPopup";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PartyInfoPopup>(*this); }
    Engine::ObjectRef UnitCardPanel, NicknameText, OKButton, RankIconRef, RankTextRef, PartyPower;  // authored
    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void SetPlGaUID(const std::string& id);
    void SetRank(std::int32_t rank);
    std::size_t UnitCards() const { return unitCards_; }
    std::size_t UnknownCards() const { return unknownCards_; }
    std::size_t Slots() const { return slots_; }

private:
    bool bound_ = false;
    std::size_t unitCards_ = 0, unknownCards_ = 0, slots_ = 0;
};

}  // namespace UI::Arena
