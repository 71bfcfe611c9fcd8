/*
 * Declares the console windows for nightmare, assault-clash and incident periods. The nightmare
 * window handles its one period by itself, while the assault-clash and incident windows are
 * holders for row components, and each row gets its schedule entry's id through its Setup method.
 * A row then keeps its own open id, time state and battle id, so its getters answer from those
 * fields and not from a new lookup. The nightmare window and the incident rows also listen to game
 * entities and have to be off those lists before they are destroyed. Free functions and plain
 * structs turn records and counts into texts and button states without needing a window.
 */
#pragma once
// The console's timed-dungeon windows: the nightmare window ("ContTest/Battle/Nightmare": the
// account's nightmare record beside the schedule's period, with open, start, finish, skip and
// a test reset at the server), and the assault-and-clash window ("ContTest/Battle/AssaultClash",
// a row per assault-clash entry of the schedule, "ContTest/Battle/AssaultClashInst", which sets
// the period's selection value, starts and finishes its assault and its clash at the server and
// resets the period). No battle runs from either window.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/StartComponents.h"
#include "contexts/WorldComponents.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/protocol/DungeonReplies.h"
#include "game/contexts/start/StartTypes.h"
#include "game/debug/contenttest/ContTestFrame.h"
#include "game/debug/contenttest/ContTestRowKit.h"

class StartEntity;

namespace UI::Incident {
// A declaration is enough here because IncidentKindOf returns the kind by reference. A source that
// reads the kind's fields has to include its definition.
struct Kind;
}

namespace Debug::ContTest {

namespace DungeonText {
// The texts below are patterns: {0} and {1} stand for arguments by position, so a change to a text
// must keep the numbers in step with the arguments its caller passes.
inline constexpr const char* kNoPeriod = "[ContTest] 현재 진행 가능한 악몽 일정이 없습니다. (UI창 연 이후에 시간이 "
                                         "흘러서 일정이 됐다면 창 닫고 다시 열기 필요.)";
inline constexpr const char* kNewOpenID = "[ContTest] Nightmare 신규 OpenID 시작: {0}. 지난 일정 보상 여부 = {1}";
inline constexpr const char* kSameOpenID = "[ContTest] Nightmare 이미 동일 OpenID라서 딱히 업데이트할 것 없음.";
inline constexpr const char* kAlreadyStarted = "[ContTest] 전투 이미 시작된 상태 (Finish 하세요)";
inline constexpr const char* kNeedOpenID = "[ContTest] OpenID 설정 필요.";
inline constexpr const char* kNeedOpen = "[ContTest] 진행 중인 일정이 종료되었거나 Open이 안 된 상태. Open 필요.";
inline constexpr const char* kLastStage = "[ContTest] 최종 스테이지 클리어.";
inline constexpr const char* kStarted = "[ContTest] 전투 시작됨. Stage={0}";
inline constexpr const char* kNotStarted = "[ContTest] 전투 시작되지 않음 (Start 먼저 하세요)";
inline constexpr const char* kFinished = "[ContTest] 전투 종료됨 Stage={0} 클리어.";
inline constexpr const char* kNotSkippable = "[ContTest] 스킵 가능한 상태가 아님.";
inline constexpr const char* kNoSkipStage = "[ContTest] 스킵할 스테이지 없음.";
inline constexpr const char* kSkipped = "[ContTest] 악몽 스킵됨 Stage={0}에서 시작.";
inline constexpr const char* kReset = "[ContTest] Nightmare 테스트 초기화 완료 (실제 구현에서는 사용하지 않음.)";
inline constexpr const char* kPeriodChanged =
    "[ContTest] Nightmare 일정 종료 (OpenID가 일정에 의해 변경됨) - UI 리프레시 필요";
inline constexpr const char* kSelValSet = "[TEST] 레벨 스케일링 기준 값 설정 = {0}";
inline constexpr const char* kBattleStarted = "[TEST] 전투 시작 - ";
inline constexpr const char* kAssaultBattleTodo = "TODO: Implement Assault Battle.";
inline constexpr const char* kClashBattleTodo = "TODO: Implement Clash Battle.";
inline constexpr const char* kResetDone = "Reset Done";
inline constexpr const char* kNotActive = "TimeState is not Active";
inline constexpr const char* kNoOpenID = "No OpenID set.";
inline constexpr const char* kIncidentStarted = "[ContTest] Battle Started.";
}  // namespace DungeonText

// The nightmare record's texts (the window's labels).
struct NightmareTexts {
    std::string openIDServer, setID, selValue, clearStage, lastInfo;
};
// Takes the record alone, so the labels depend on nothing the window holds, such as its battle
// flag.
NightmareTexts NightmareTextsOf(const ZR::Res::RoomMgr::Nightmare& record);

class ContTestBattleNightmare final : public ContTestWindowBase, public IWorldAnyNightmareAnyNightmareListener {
public:
    static constexpr const char* kPath = "Battle/Nightmare";
    ContTestBattleNightmare() = default;
    // Clone goes through this constructor. The listening state and the life token below belong to
    // one window object, so a clone needs its own of both.
    ContTestBattleNightmare(const ContTestBattleNightmare& o);
    ~ContTestBattleNightmare() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestBattleNightmare>(*this);
    }

    Engine::ObjectRef OpenIDServerText, SetIDText, SelValueText, ClearStageText, LastInfoText, OpenIDNowText,
        TimeLeftText;

    // The period, once, at its start.
    void Start() override;
    // Each time it is shown it follows the account's nightmare record and shows it; hidden, it
    // stops following.
    void OnEnable() override;
    void OnDisable() override { listening_.Off(this); }
    void Update() override;
    void UpdateOpenInfo();
    void OnWorldAnyNightmareAnyNightmare(WorldEntity*,
                                         const std::shared_ptr<ContextRecord::RoomMgrNightmare>&) override {
        // The record passed in is ignored; the same refresh runs whichever change came, so there
        // is one path that fills the labels.
        UpdateOpenInfo();
    }

    void OnNightmareOpenButtonPressed();
    void OnNightmareStartButtonPressed();
    void OnNightmareFinishButtonPressed();
    void OnNightmareSkipButtonPressed();
    void OnNightmareTestResetButtonPressed();
    // Reports this window's own flag, not anything read from the account's record.
    bool BattleStarted() const { return _btlStarted; }

private:
    // Empty while the window holds no period, so it must be tested before it is read.
    std::optional<ZR::GameOpera::JsonObject::ContOpenInst> _coInst;
    // Begins false in a newly constructed window, whatever the server knows of an earlier start.
    bool _btlStarted = false;
    // The three member functions must all belong to the interface named first. Mixing in those of
    // another listener would add this window to one list and look for it in another.
    Kit::UIListening<IWorldAnyNightmareAnyNightmareListener, &WorldEntity::AddWorldAnyNightmareAnyNightmareListener,
                     &WorldEntity::RemoveWorldAnyNightmareAnyNightmareListener,
                     &WorldEntity::hasWorldAnyNightmareAnyNightmareListener>
        listening_;
    // A weak_ptr taken from this expires with the window, which lets a late callback find out that
    // the window is gone before it touches it. That works only while nobody else keeps a strong
    // copy, so a clone must not share the token of its source.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// The texts and touchable buttons of an assault-clash row for the account's counts of its open
// id (the row's texts and its button matrix).
struct AssaultClashState {
    // The defaults describe a row with nothing to act on: no open id, not active, no battle under
    // way, nothing cleared.
    bool hasOpenID = false, active = false, idle = true;
    std::int64_t selVal = 0;
    bool assaultCleared = false, clashCleared = false;
};
// Every button flag starts false, so a button is touchable only where the function below turns it
// on. A new button added here stays off until a rule is written for it.
struct AssaultClashView {
    std::string selValue, assaultCount, clashCount;
    // SetSelValue, Reset, assault start / finish / battle, clash start / finish / battle.
    bool setSel = false, reset = false, asStart = false, asFinish = false, asBattle = false, clStart = false,
         clFinish = false, clBattle = false;
};
// Works from the snapshot alone, so equal states give equal views and the rules can be checked
// without building a row.
AssaultClashView AssaultClashViewOf(const AssaultClashState& s);

class ContTestBattleAssaultClashInst final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ContTest/Battle/AssaultClashInst";
    ContTestBattleAssaultClashInst() = default;
    ContTestBattleAssaultClashInst(const ContTestBattleAssaultClashInst& o);
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestBattleAssaultClashInst>(*this);
    }

    Engine::ObjectRef OpenIDText, TimeStateText, TimeValueText, SelValueText, AssaultState, ClashState,
        SetSelValueButton, ResetButton;

    void Start() override;
    void Update() override;
    // Gives the row its schedule entry. Until it is called the instance id is empty, and a
    // default-constructed row names no entry.
    void SetupAssaultClash(const std::string& instID);
    const std::string& InstID() const { return _instID; }
    const std::string& OpenID() const { return _openID; }
    // Answers from the stored time state, so it is only as fresh as the row's last update; before
    // the first one the state is None and this is false.
    bool IsTimeActive() const { return _timeState == Start::ContOpen::TimeState::Active; }
    // There is no separate battle flag: a non-empty battle id is the flag. Whatever ends a battle
    // must clear that id, and a battle recorded with an empty id would not count as one.
    bool IsInBattle() const { return !_btlOpenID.empty(); }
    void UpdateAllStates();

    void OnOpenAssaultButtonPressed();
    void OnTestResetButtonPressed();
    void OnAssaultStartAPIButtonPressed();
    // Assault and clash share one finish path; false picks the assault and true the clash.
    void OnAssaultFinishAPIButtonPressed() { CallFinish(false); }
    void OnAssaultStartBattleButtonPressed();
    void OnClashStartAPIButtonPressed();
    void OnClashFinishAPIButtonPressed() { CallFinish(true); }
    void OnClashStartBattleButtonPressed();

private:
    // The row stores no entity pointer, so the entity is asked for when it is needed and cannot go
    // stale between frames.
    StartEntity* GetContOpenEntity() const;
    void SetContOpenInfo(StartEntity* entity);
    std::string RacID() const;
    AssaultClashState State() const;
    // Three bools in a row are easily swapped and the compiler will not notice: which of the two
    // fights, whether the start is forced, and whether a battle goes with it.
    void CallStart(bool clash, bool debugForce, bool battle);
    void CallFinish(bool clash);

    // The first id names the schedule entry, the second its opening, and the third is set only
    // while a battle counts as running.
    std::string _instID, _openID, _btlOpenID;
    Start::ContOpen::TimeState _timeState = Start::ContOpen::TimeState::None;
    double _timePivot = 0;
    // The button pointers are raw and own nothing, so an entry is valid only as long as its button
    // lives. They point at this row's buttons and are of no use to a clone.
    std::vector<std::pair<UI::AnimationButton*, std::uint64_t>> wired_;
};

class ContTestBattleAssaultClash final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Battle/AssaultClash";
    ContTestBattleAssaultClash() = default;
    // Names just the base and the row holder, so built_ falls back to false and a clone does not
    // take itself for built because its source was.
    ContTestBattleAssaultClash(const ContTestBattleAssaultClash& o) : ContTestWindowBase(o), InstRows(o.InstRows) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestBattleAssaultClash>(*this);
    }

    Engine::ObjectRef InstRows;
    void Start() override;
    void UpdateInstRows();

private:
    bool built_ = false;
};

// The incident kind of a schedule entry: the kind whose instance prefix begins its id (its
// battle, its battle screen); an id of no kind's prefix is taken as the gold kind's.
const UI::Incident::Kind& IncidentKindOf(const std::string& instID);

// The counters of an incident row: "UNLIMITED" or played/max; "ADD bought/most".
std::string IncidentPlayCountText(std::int32_t played, std::int32_t maxPlays);

// Listens on two different entities: the schedule's StartEntity for the period and its time state,
// and the WorldEntity for play and add counts. Each side has its own pointer below, since leaving
// one list does nothing for the other.
class ContTestBattleIncidentInst final : public Engine::Behaviour,
                                         public IStartContOpenHashObjListener,
                                         public IStartContOpenTimeStateListener,
                                         public IWorldContOpenAnyPlayCountListener,
                                         public IWorldIncidentAnyAddListener {
public:
    static constexpr const char* kTemplate = "ContTest/Battle/IncidentInst";
    ContTestBattleIncidentInst() = default;
    ContTestBattleIncidentInst(const ContTestBattleIncidentInst& o);
    ~ContTestBattleIncidentInst() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestBattleIncidentInst>(*this);
    }

    Engine::ObjectRef OpenIDText, UILoc, IncidentName, TimeStateText, TimeValueText, PlayCount, AddCount, PlayButton,
        FinishButton, AddButton;

    void Start() override;
    void Update() override;
    void SetupIncident(const std::string& instID);
    const std::string& InstID() const { return _instID; }
    const std::string& OpenID() const { return _openID; }
    // Empty when no battle of this row is recorded.
    const std::string& BattleOpenID() const { return _btlOpenID; }

    void OnStartContOpenHashObj(StartEntity*, const std::string&,
                                const std::shared_ptr<ZR::GameOpera::JsonObject::ContOpen>&) override;
    void OnStartContOpenTimeState(StartEntity*, const Start::ContOpen::TimeState&, std::int32_t, double, double, double,
                                  double) override;
    void OnWorldContOpenAnyPlayCount(WorldEntity* entity, std::int32_t) override;
    void OnWorldIncidentAnyAdd(WorldEntity*, const std::string&, std::int32_t) override;

    // The plain and the forced button differ only in the flag they pass, so a change to the play
    // request belongs in the shared method.
    void OnPlayButtonPressed() { ProcPlayAPIButtonPressed(false); }
    void OnForcePlayButtonPressed() { ProcPlayAPIButtonPressed(true); }
    void ProcPlayAPIButtonPressed(bool force);
    // Starts a play and launches its battle (ContTestIncidentBattle.cpp).
    void ProcPlayBattleButtonPressed(bool debugForce);
    void OnPlayBattleButtonPressed() { ProcPlayBattleButtonPressed(false); }
    void OnFinishButtonPressed();
    void OnAutoButtonPressed();
    void OnAddButtonPressed();
    void TestStartBattle(const std::string& openID);
    // Takes no id, so the battle to finish has to come from what the row itself remembers.
    void TestFinishBattle();

private:
    StartEntity* GetContOpenEntity() const;
    void ClearContOpenEntity();
    void SetContOpenInfo(StartEntity* entity);
    void UpdatePlayCount();
    void UpdateAddState();
    void UpdateFinishButton();
    std::string RoomID() const;
    std::int32_t Played() const;
    std::int32_t MaxPlays() const;

    std::string _instID, _openID, _btlOpenID;
    Start::ContOpen::TimeState _timeState = Start::ContOpen::TimeState::None;
    double _timePivot = 0;
    // This pointer and the next start null and keep nothing alive. They must be dropped when the
    // entity goes away, or a later removal would reach into a destroyed object.
    WorldEntity* _instListenerE = nullptr;
    StartEntity* _listeningOn = nullptr;
    // Raw pointers to this row's buttons, each with the number kept for its wiring; the same
    // lifetime rule holds as in the assault-clash row.
    std::vector<std::pair<UI::AnimationButton*, std::uint64_t>> wired_;
};

class ContTestBattleIncident final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Battle/Incident";
    ContTestBattleIncident() = default;
    // As in the assault-clash window, built_ is left out on purpose of the copy's list and starts
    // false.
    ContTestBattleIncident(const ContTestBattleIncident& o) : ContTestWindowBase(o), InstRows(o.InstRows) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestBattleIncident>(*this);
    }

    Engine::ObjectRef InstRows;
    void Start() override;
    void UpdateInstRows();

private:
    bool built_ = false;
};

}  // namespace Debug::ContTest
