/*
 * Drives three debug windows that play nightmare, assault/clash and incident content by sending
 * the server requests directly, without fighting a battle. The last two build one row per
 * scheduled timed dungeon; a row takes its instance ID, finds the schedule entity for it, derives
 * the open ID of the current loop and fills its texts and buttons from that. A click checks the
 * local state, opens a loading window and sends a request whose steps close that window, store the
 * result in the world and show rewards. The open ID of a started play is kept apart from the
 * current one until the finish reply. Replies may outlive a row or window, so callbacks test a
 * weak handle before they touch it.
 */
#include "game/debug/contenttest/ContTestDungeon.h"
#include "game/ui/dungeon/IncidentRules.h"

#include <algorithm>
#include <utility>

#include "contexts/StartContext.h"
#include "contexts/StartEntity.h"
#include "contexts/StartMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/ContOpenRecords.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/base/text/TextFormatter.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/debug/contenttest/ContTestTeamKit.h"
#include "game/protocol/DungeonReplies.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldQuests.h"
#include "platform/ecs/Group.h"
#include "platform/engine/Controls.h"

namespace Debug::ContTest {

namespace {

using TeamKit::CloseLoading;
using TeamKit::OpenLoading;
using ZR::GameOpera::JsonObject::ContOpen;
using ZR::GameOpera::JsonObject::ContOpenFeat;
using ZR::Text::Format;
using TimeState = Start::ContOpen::TimeState;

// The failure code on which the handlers below tell the user that the content period named in a
// request no longer holds.
constexpr const char* kContOpenInvalid = "CONTOPEN_INVALID";

Contexts* ContextsOf(const Engine::ServiceSet* at) { return UI::BattleScreens::ScreenEnv::Of(at).contexts; }

// Returns a reference in every case: the shared empty record stands in when the component or its
// value is missing. The reference points into the context's current value, which SetNightmare
// replaces, so read it at once and do not keep it for a reply.
const ZR::Res::RoomMgr::Nightmare& NightmareOf(World::WorldFacade& w) {
    static const ZR::Res::RoomMgr::Nightmare none;
    WorldContext& c = w.Context();
    if (!c.hasWorldNightmareNightmare() || c.worldNightmareNightmare().Value == nullptr) return none;
    return *c.worldNightmareNightmare().Value;
}

void SetNightmare(World::WorldFacade& w, const ZR::Res::RoomMgr::Nightmare& record) {
    // A new object is put in place instead of changing the old one, so holders of the former
    // shared pointer keep what they had.
    w.Context().ReplaceWorldNightmareNightmare(std::make_shared<ContextRecord::RoomMgrNightmare>(record));
}

void OpenRewards(const Engine::ServiceSet* at, const std::vector<ZR::Res::AddValuResult>& results) {
    if (UI::UIBattle* hub = UI::UIBattle::Of(at)) hub->OpenCommonValuPopupUI(results, "", "");
}

void UnloadUnusedAssets(const Engine::ServiceSet* at) {
    if (UI::EventManager* bus = UI::FrameEnv::Of(at).events)
        bus->TriggerEvent<UI::IViewEventHandler>([](UI::IViewEventHandler& h) { h.UnloadUnusedAssets(); });
}

// The reply's seed goes into a named random stream. Without a random service the call does
// nothing.
void Seed(const Engine::ServiceSet* at, const char* stream, std::int32_t seed) {
    if (Meta::IRandomService* random = UI::BattleScreens::ScreenEnv::Of(at).random) random->SetSeed(stream, seed);
}

// Wires a click of the descendant of that name to a handler of the component, while it lives.
template <class C>
void WireNamed(C& self, Engine::SceneObject& root, const std::string& name, void (C::*handler)(),
               std::vector<std::pair<UI::AnimationButton*, std::uint64_t>>& wired) {
    // The search starts at the given root, not at the component, so the same button name can be
    // wired separately in two branches of a row. A missing object or button is skipped without a
    // message. The handler calls the component by reference, so the root must not outlive it.
    Engine::SceneObject* o = UI::FindDeep(root, name);
    auto* button = o != nullptr ? o->GetComponent<UI::AnimationButton>() : nullptr;
    if (button == nullptr) return;
    const auto alive = root.Weak();
    wired.emplace_back(button, button->OnClick.AddListener([&self, alive, handler] {
        if (!alive.expired()) (self.*handler)();
    }));
}

void SetTouchable(Engine::SceneObject* o, bool on) {
    // Null objects and objects without a button are accepted, so callers can pass the result of
    // Resolve or Find directly.
    if (auto* b = o != nullptr ? o->GetComponent<UI::AnimationButton>() : nullptr) b->Touchable = on;
}

// The Start entity of a timed dungeon's schedule entry, or none.
StartEntity* TimedDungeonEntity(const Engine::ServiceSet* at, const std::string& instID) {
    Contexts* contexts = ContextsOf(at);
    // An empty ID means that the row is not set up yet, so it never matches an entry.
    if (contexts == nullptr || instID.empty()) return nullptr;
    // The group is scanned on each call and the first match wins. Returned entities have a
    // non-null Obj, and RacID, RoomID and SetContOpenInfo rely on that when they dereference it.
    for (StartEntity* e : contexts->start().GetGroup(StartMatcher::StartContOpenFeatInstKey()).GetEntities())
        if (e->hasStartContOpenHashObj() && e->startContOpenHashObj().Obj != nullptr &&
            e->startContOpenHashObj().Obj->Feature() == ContOpenFeat::GDTimedDgn &&
            e->startContOpenHashObj().Obj->instID == instID)
            return e;
    return nullptr;
}

// The instance ids of the schedule's timed dungeons of a type, in ordinal order.
std::vector<std::string> TimedDungeonInstIDs(const Engine::ServiceSet* at, const char* tdType) {
    std::vector<std::string> keys;
    Contexts* contexts = ContextsOf(at);
    if (contexts == nullptr) return keys;
    for (StartEntity* e : contexts->start().GetGroup(StartMatcher::StartContOpenFeatInstKey()).GetEntities()) {
        if (!e->hasStartContOpenHashObj() || e->startContOpenHashObj().Obj == nullptr) continue;
        const ContOpen& entry = *e->startContOpenHashObj().Obj;
        if (entry.Feature() == ContOpenFeat::GDTimedDgn && entry.tdType == tdType) keys.push_back(entry.instID);
    }
    // The rows follow this order, so sorting keeps it independent of the order in which the group
    // yields its entities.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string TimeStateName(TimeState s) {
    switch (s) {
        case TimeState::Pre: return "Pre";
        case TimeState::Active: return "Active";
        case TimeState::Post: return "Post";
        // Every other value, None included, reads "None".
        default: return "None";
    }
}

}  // namespace

// ---- nightmare ----

NightmareTexts NightmareTextsOf(const ZR::Res::RoomMgr::Nightmare& r) {
    // Turns the server's record into the window's texts without touching the scene. With no open
    // ID the fields read "NONE (@Server)", "", "" and "0". A last clear of stage 12 with selection
    // 3 and an unclaimed reward gives "Clear=12, SelVal=3 (보상 수령 가능)".
    NightmareTexts t;
    const bool set = r.IsOpenIDSet();
    t.openIDServer = set ? r.openID : "NONE (@Server)";
    t.selValue = set ? std::to_string(r.selVal) : "";
    t.setID = set ? r.setID : "";
    t.clearStage = set ? std::to_string(r.clearStage) : "0";
    // The mark is added to whichever stage text was chosen above.
    if (r.IsSkippable()) t.clearStage += " (Skip 가능)";
    // Stage 0 stands for no earlier clear, so the selection value and the reward flag are not
    // looked at.
    if (r.lastClearStage == 0) t.lastInfo = "NONE";
    else
        t.lastInfo = Format("Clear={0}, SelVal={1}", {r.lastClearStage, r.lastSelVal}) +
                     (r.lastRewRcvd ? " (보상 수령 완료)" : " (보상 수령 가능)");
    return t;
}

// Only the references to the text objects are copied. The period found, the started flag and the
// listening state are left out, so a copy begins with its own and finds its period in its own
// Start.
ContTestBattleNightmare::ContTestBattleNightmare(const ContTestBattleNightmare& o)
    : ContTestWindowBase(o),
      OpenIDServerText(o.OpenIDServerText),
      SetIDText(o.SetIDText),
      SelValueText(o.SelValueText),
      ClearStageText(o.ClearStageText),
      LastInfoText(o.LastInfoText),
      OpenIDNowText(o.OpenIDNowText),
      TimeLeftText(o.TimeLeftText) {}

// The registration made in OnEnable holds this component's address, so it has to end before the
// component does.
ContTestBattleNightmare::~ContTestBattleNightmare() { listening_.Off(this); }

void ContTestBattleNightmare::Start() {
    ContTestWindowBase::Start();
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || gameObject() == nullptr) return;
    // The period is looked up once, here. Update and the button handlers below work with this kept
    // instance, and each of them has to cope with its absence.
    if (w->ContOpens() != nullptr) _coInst = World::GetNightmareInstForNow(*w, *w->ContOpens());
    _btlStarted = false;
    Engine::SceneObject& self = *gameObject();
    Kit::SetText(OpenIDNowText.Resolve(self), _coInst ? _coInst->openID : "NONE (For Now)");
    Kit::SetText(TimeLeftText.Resolve(self), "-");
    WireButton("OpenButton", [this] { OnNightmareOpenButtonPressed(); });
    WireButton("StartButton", [this] { OnNightmareStartButtonPressed(); });
    WireButton("FinishButton", [this] { OnNightmareFinishButtonPressed(); });
    WireButton("SkipButton", [this] { OnNightmareSkipButtonPressed(); });
    WireButton("TestResetButton", [this] { OnNightmareTestResetButtonPressed(); });
}

void ContTestBattleNightmare::OnEnable() {
    listening_.On(this, gameObject());
    // The texts are filled on every enabling, because the record may have changed while the window
    // was not listening.
    UpdateOpenInfo();
}

void ContTestBattleNightmare::Update() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    // Without a period the "-" written by Start stays in place.
    if (!_coInst || w == nullptr || gameObject() == nullptr) return;
    // The time is held at zero after the end, since the difference turns negative: an end at 500
    // and a game time of 520 give 0, not -20.
    const double left = std::max(0.0, _coInst->edT - w->GameTime());
    Kit::SetText(TimeLeftText.Resolve(*gameObject()), Utilities::TextFormatter::FormatTimeStringByInGame(left));
}

void ContTestBattleNightmare::UpdateOpenInfo() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || gameObject() == nullptr) return;
    // Texts are rebuilt as a whole from the current record, so the order of earlier updates does
    // not matter.
    const NightmareTexts t = NightmareTextsOf(NightmareOf(*w));
    Engine::SceneObject& self = *gameObject();
    Kit::SetText(OpenIDServerText.Resolve(self), t.openIDServer);
    Kit::SetText(SelValueText.Resolve(self), t.selValue);
    Kit::SetText(SetIDText.Resolve(self), t.setID);
    Kit::SetText(ClearStageText.Resolve(self), t.clearStage);
    Kit::SetText(LastInfoText.Resolve(self), t.lastInfo);
}

void ContTestBattleNightmare::OnNightmareOpenButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr) return;
    // This period supplies the ID to open, so without one there is no request to make.
    if (!_coInst) return Kit::ToastOf(gameObject(), DungeonText::kNoPeriod);
    // Compared before the request goes out, because the reply step replaces the record and the old
    // ID would then be lost.
    const bool differs = NightmareOf(*w).openID != _coInst->openID;
    constexpr const char* kID = "tdNightmare/open";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::TDNightmareOpen prm;
    prm.openID = _coInst->openID;
    World::ReplySteps<ZR::Endpoint::TdNightmareOpen> steps;
    // Two steps share the closing of the loading window: this one for a refused reply, beforeApply
    // for an accepted one. A new path has to close it as well, or the window stays open.
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const ZR::Res::TDNightmareOpen& r) {
        CloseLoading(services, kID);
        if (r.fec == kContOpenInvalid) Kit::ToastOf(services, DungeonText::kPeriodChanged);
    };
    steps.beforeApply = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    // Captures the world facade and the services but not the window, so the record is stored and
    // the messages appear even if the window was closed meanwhile.
    steps.afterApply = [w, differs, services = Engine::ServicesOf(*this)](const ZR::Res::TDNightmareOpen& r) {
        SetNightmare(*w, r.nightmare);
        if (differs) Kit::ToastOf(services, DungeonText::kNewOpenID, {r.nightmare.openID, r.hasRewardForLast});
        else Kit::ToastOf(services, DungeonText::kSameOpenID);
        // The rewards belong to the previous period, so they are shown only when the reply says
        // there were some.
        if (r.hasRewardForLast) OpenRewards(services, r.addValuResults);
    };
    w->SendSeq<ZR::Endpoint::TdNightmareOpen>(prm, std::move(steps));
}

void ContTestBattleNightmare::OnNightmareStartButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr) return;
    // The record is used only in the checks before the request, while the reference is still
    // current.
    const auto& record = NightmareOf(*w);
    if (_btlStarted) return Kit::ToastOf(gameObject(), DungeonText::kAlreadyStarted);
    if (!record.IsOpenIDSet()) return Kit::ToastOf(gameObject(), DungeonText::kNeedOpenID);
    if (!_coInst) return Kit::ToastOf(gameObject(), DungeonText::kNoPeriod);
    // The server's record has to name the same period as the window, which the open button brings
    // about. After a change of period the old ID fails here.
    if (record.openID != _coInst->openID) return Kit::ToastOf(gameObject(), DungeonText::kNeedOpen);
    const std::int32_t stage = World::GetNightmareNextStage(*w);
    // With a highest playable stage of 30, a next stage of 30 is sent and 31 is refused as past
    // the last one.
    if (stage > World::GetNightmareMaxPlayStage(*w)) return Kit::ToastOf(gameObject(), DungeonText::kLastStage);
    constexpr const char* kID = "tdNightmare/start";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::TDNightmareStart prm;
    prm.openID = _coInst->openID;
    prm.stage = stage;
    World::ReplySteps<ZR::Endpoint::TdNightmareStart> steps;
    // Later replies watch this handle before they write the flag, because the lambda holds a plain
    // pointer to the window.
    const std::weak_ptr<const bool> alive = alive_;
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const ZR::Res::TDNightmareStart& r) {
        CloseLoading(services, kID);
        if (r.fec == kContOpenInvalid) Kit::ToastOf(services, DungeonText::kPeriodChanged);
    };
    steps.beforeApply = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    steps.afterApply = [this, alive, stage, services = Engine::ServicesOf(*this)](const auto&) {
        // The message needs only the services, so it comes before the check whether the window
        // still exists.
        Kit::ToastOf(services, DungeonText::kStarted, {stage});
        if (!alive.expired()) _btlStarted = true;
    };
    w->SendSeq<ZR::Endpoint::TdNightmareStart>(prm, std::move(steps));
}

void ContTestBattleNightmare::OnNightmareFinishButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr) return;
    // The flag is set by an accepted start reply, so a finish cannot be sent while that start is
    // still waiting.
    if (!_btlStarted) return Kit::ToastOf(gameObject(), DungeonText::kNotStarted);
    // The stage is worked out again and not kept from the start. It is the same one as long as the
    // data it is computed from has not changed in between.
    const std::int32_t stage = World::GetNightmareNextStage(*w);
    constexpr const char* kID = "tdNightmare/finish";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::TDNightmareFinish prm;
    // The fallback keeps the access valid when no period is held.
    prm.openID = _coInst ? _coInst->openID : std::string();
    prm.stage = stage;
    prm.skipped = false;
    // The outcome is fixed as a victory that was not skipped, since no battle supplies one.
    prm.victory = true;
    World::ReplySteps<ZR::Endpoint::TdNightmareFinish> steps;
    const std::weak_ptr<const bool> alive = alive_;
    // Whatever the reply, the stage is no longer started.
    steps.onNotOK = [this, alive, services = Engine::ServicesOf(*this)](const ZR::Res::TDNightmareFinish& r) {
        CloseLoading(services, kID);
        if (r.fec == kContOpenInvalid) Kit::ToastOf(services, DungeonText::kPeriodChanged);
        if (!alive.expired()) _btlStarted = false;
    };
    steps.beforeApply = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    steps.afterApply = [this, alive, w, stage,
                        services = Engine::ServicesOf(*this)](const ZR::Res::TDNightmareFinish& r) {
        // The new record is stored first, so the next start works out its stage from the result of
        // this finish.
        SetNightmare(*w, r.nightmare);
        Kit::ToastOf(services, DungeonText::kFinished, {stage});
        OpenRewards(services, r.addValuResults);
        if (!alive.expired()) _btlStarted = false;
    };
    w->SendSeq<ZR::Endpoint::TdNightmareFinish>(prm, std::move(steps));
}

void ContTestBattleNightmare::OnNightmareSkipButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const auto* data = w != nullptr ? w->GameData() : nullptr;
    if (data == nullptr) return;
    const auto& record = NightmareOf(*w);
    // The record decides whether skipping is allowed; the rules below then find how far it
    // reaches.
    if (!record.IsSkippable()) return Kit::ToastOf(gameObject(), DungeonText::kNotSkippable);
    const auto* clear = data->Get<GameData::JsonObject::NightmareStageClear>(record.lastClearStage);
    // The row for the last cleared stage yields the target. A missing row gives 0, which the next
    // check treats like a target with nothing to skip.
    const std::int32_t skipStage = clear != nullptr ? World::GetNightmareSkipStage(*w, *clear) : 0;
    // Stages count from 1, so a target of 1 would skip nothing; 2 is the lowest that passes.
    if (skipStage <= 1) return Kit::ToastOf(gameObject(), DungeonText::kNoSkipStage);
    // The skip goes to the period the window found; without one there is nothing to skip in.
    if (!_coInst) return Kit::ToastOf(gameObject(), DungeonText::kNoPeriod);
    constexpr const char* kID = "tdNightmare/skipStages";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::TDNightmareSkipStages prm;
    // The request carries the period alone. The computed stage serves the check above and the
    // message after the reply.
    prm.openID = _coInst->openID;
    World::ReplySteps<ZR::Endpoint::TdNightmareSkipStages> steps;
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const ZR::Res::TDNightmareSkipStages& r) {
        CloseLoading(services, kID);
        if (r.fec == kContOpenInvalid) Kit::ToastOf(services, DungeonText::kPeriodChanged);
    };
    steps.beforeApply = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    steps.afterApply = [w, skipStage, services = Engine::ServicesOf(*this)](const ZR::Res::TDNightmareSkipStages& r) {
        SetNightmare(*w, r.nightmare);
        Kit::ToastOf(services, DungeonText::kSkipped, {skipStage});
        OpenRewards(services, r.addValuResults);
    };
    w->SendSeq<ZR::Endpoint::TdNightmareSkipStages>(prm, std::move(steps));
}

void ContTestBattleNightmare::OnNightmareTestResetButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr) return;
    constexpr const char* kID = "tdNightmare/test_resetStates";
    OpenLoading(Engine::ServicesOf(*this), kID);
    World::ReplySteps<ZR::Endpoint::TdNightmareTestResetStates> steps;
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    steps.beforeApply = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    steps.afterApply = [w, services = Engine::ServicesOf(*this)](const ZR::Res::TDNightmareTestResetStates& r) {
        // The server's reset record replaces the local one, instead of being cleared field by
        // field.
        SetNightmare(*w, r.nightmare);
        Kit::ToastOf(services, DungeonText::kReset);
    };
    w->SendSeq<ZR::Endpoint::TdNightmareTestResetStates>(ZR::Param::TDNightmareTestResetStates{}, std::move(steps));
}

// ---- assault and clash ----

AssaultClashView AssaultClashViewOf(const AssaultClashState& s) {
    // Decides texts and touchable buttons from plain values, without a scene. The order is fixed:
    // select a value, clear the assault, then clear the clash. Example: selection 3, assault open,
    // active and idle gives "OPEN" and "ASSAULT_NOT_CLEARED" with the two assault start buttons
    // on; once started, idle is false and only the assault finish button is on, besides reset.
    AssaultClashView v;
    const bool sel = s.selVal > 0;
    v.selValue = sel ? Format("{0} selected.", {s.selVal}) : "NOT_SET";
    if (!s.hasOpenID) {
        v.assaultCount = v.clashCount = "NOT_OPEN";
        return v;  // nothing touchable
    }
    // The missing selection is tested first, so it reads "NEED_SEL" even where the assault counts
    // as cleared.
    v.assaultCount = !sel ? "NEED_SEL" : s.assaultCleared ? "CLEARED" : "OPEN";
    v.clashCount = s.clashCleared ? "CLEARED" : s.assaultCleared ? "OPEN" : "ASSAULT_NOT_CLEARED";
    // Reset depends on there being something to undo and not on the active time, so it also works
    // before and after the period.
    v.reset = sel || s.assaultCleared || s.clashCleared;
    // The three branches exclude each other, so buttons of the assault and the clash are never
    // touchable together.
    if (!sel) {
        v.setSel = true;
    } else if (!s.assaultCleared) {
        v.asStart = v.asBattle = s.active && s.idle;
        v.asFinish = s.active && !s.idle;
    } else {
        v.clStart = v.clBattle = s.active && !s.clashCleared && s.idle;
        v.clFinish = s.active && !s.clashCleared && !s.idle;
    }
    return v;
}

// The list of wired buttons is left out on purpose of correctness: a copy begins with an empty
// one, so its Start wires the buttons of its own object.
ContTestBattleAssaultClashInst::ContTestBattleAssaultClashInst(const ContTestBattleAssaultClashInst& o)
    : Behaviour(o),
      OpenIDText(o.OpenIDText),
      TimeStateText(o.TimeStateText),
      TimeValueText(o.TimeValueText),
      SelValueText(o.SelValueText),
      AssaultState(o.AssaultState),
      ClashState(o.ClashState),
      SetSelValueButton(o.SetSelValueButton),
      ResetButton(o.ResetButton) {}

void ContTestBattleAssaultClashInst::Start() {
    // A filled list means the buttons are wired already. Without this test a second Start would
    // add a second listener, and one click would send two requests.
    if (gameObject() == nullptr || !wired_.empty()) return;
    Engine::SceneObject& self = *gameObject();
    using R = ContTestBattleAssaultClashInst;
    WireNamed<R>(*this, self, "SetSelValueButton", &R::OnOpenAssaultButtonPressed, wired_);
    WireNamed<R>(*this, self, "ResetButton", &R::OnTestResetButtonPressed, wired_);
    // Both rooms use the same button names, so each search starts at its own state object and not
    // at the row.
    if (Engine::SceneObject* a = AssaultState.Resolve(self)) {
        WireNamed<R>(*this, *a, "PlayAPIButton", &R::OnAssaultStartAPIButtonPressed, wired_);
        WireNamed<R>(*this, *a, "FinishAPIButton", &R::OnAssaultFinishAPIButtonPressed, wired_);
        WireNamed<R>(*this, *a, "PlayBattleButton", &R::OnAssaultStartBattleButtonPressed, wired_);
    }
    if (Engine::SceneObject* c = ClashState.Resolve(self)) {
        WireNamed<R>(*this, *c, "PlayAPIButton", &R::OnClashStartAPIButtonPressed, wired_);
        WireNamed<R>(*this, *c, "FinishAPIButton", &R::OnClashFinishAPIButtonPressed, wired_);
        WireNamed<R>(*this, *c, "PlayBattleButton", &R::OnClashStartBattleButtonPressed, wired_);
    }
}

StartEntity* ContTestBattleAssaultClashInst::GetContOpenEntity() const {
    // The entity is looked up on each use instead of being kept, so a schedule entity destroyed
    // meanwhile leaves no stale pointer here.
    return TimedDungeonEntity(Engine::ServicesOf(*this), _instID);
}

std::string ContTestBattleAssaultClashInst::RacID() const {
    StartEntity* e = GetContOpenEntity();
    // An empty string stands for a missing schedule entry, and the callers test for it.
    return e != nullptr && e->hasStartContOpenHashObj() ? e->startContOpenHashObj().Obj->cmTypeID : std::string();
}

void ContTestBattleAssaultClashInst::SetupAssaultClash(const std::string& instID) {
    _instID = instID;
    // Has to precede SetContOpenInfo, which ends by refreshing the buttons from this value.
    // Otherwise a reused row would show the former dungeon's play as still running.
    _btlOpenID.clear();
    SetContOpenInfo(GetContOpenEntity());
}

void ContTestBattleAssaultClashInst::SetContOpenInfo(StartEntity* entity) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const auto* data = w != nullptr ? w->GameData() : nullptr;
    // The row keeps its present texts when something is missing here.
    if (entity == nullptr || data == nullptr || gameObject() == nullptr || !entity->hasStartContOpenHashObj()) return;
    Engine::SceneObject& self = *gameObject();
    const ContOpen& entry = *entity->startContOpenHashObj().Obj;
    // Only the room names depend on this record; without it the time, the open ID and the buttons
    // are still filled in.
    if (const auto* rac = data->Get<GameData::JsonObject::RoomAssaultClash>(entry.cmTypeID)) {
        const std::pair<const Engine::ObjectRef*, const std::string*> rooms[] = {{&AssaultState, &rac->assaultRoomID},
                                                                                 {&ClashState, &rac->clashRoomID}};
        for (const auto& [ref, roomID] : rooms)
            if (Engine::SceneObject* state = ref->Resolve(self)) {
                const auto* room = data->Get<GameData::JsonObject::Room>(*roomID);
                // A room without a data row shows its ID in place of a name.
                Kit::SetText(state->Find("Name"), room != nullptr ? room->NameText() : *roomID);
                Kit::SetText(state->Find("UILoc"), *roomID);
            }
    }
    // The second branch is a temporary, so the expression yields a copy whose life the reference
    // extends. It stays valid even if the entity's component changes below. Without the component
    // the default state is used.
    const auto& ts =
        entity->hasStartContOpenTimeState() ? entity->startContOpenTimeState() : Start::ContOpen::TimeStateComponent{};
    _timeState = ts.TimeState;
    Kit::SetText(TimeStateText.Resolve(self), "[" + TimeStateName(ts.TimeState) + "]");
    Kit::SetText(TimeValueText.Resolve(self), "");
    if (ts.TimeState != TimeState::None) {
        // The loop index goes into the ID, so it has to be derived again whenever the time state
        // is read.
        _openID = ZR::GameOpera::JsonObject::ContOpenBase::OpenIDFor(entry.Feature(), entry.instID, ts.LoopIdx);
        Kit::SetText(OpenIDText.Resolve(self), _openID);
        // The pivot is the moment Update counts down to: the start while Pre, the end while Active
        // and PostT while Post. Active with an end at 5000 and a game time of 4400 leaves 600.
        _timePivot = ts.TimeState == TimeState::Pre      ? ts.StartT
                     : ts.TimeState == TimeState::Active ? ts.EndT
                                                         : ts.PostT;
    } else {
        // Outside the schedule there is no open ID. The empty value makes State report "not open"
        // and makes the selection and reset handlers return early.
        _openID.clear();
        Kit::SetText(OpenIDText.Resolve(self), Format("{0} - {1}", {entry.feature, entry.instID}));
    }
    // Comes last, because it reads the open ID and the time state set above.
    UpdateAllStates();
}

// Gathers what AssaultClashViewOf and CallStart need into one snapshot, so that the buttons and
// the click checks follow the same facts.
AssaultClashState ContTestBattleAssaultClashInst::State() const {
    AssaultClashState s;
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    s.hasOpenID = !_openID.empty();
    s.active = IsTimeActive();
    // Idle means that no play started from this row is waiting for its finish.
    s.idle = _btlOpenID.empty();
    if (w == nullptr) return s;
    const std::string racID = RacID();
    // Without a world entity the defaults remain: nothing selected and nothing cleared.
    if (WorldEntity* racE = racID.empty() ? nullptr : World::GetRoomAssaultClashEntity(*w, racID)) {
        s.selVal = World::GetRacSelVal(*racE, _openID);
        s.assaultCleared = World::IsRacAssaultCleared(*racE, _openID);
        s.clashCleared = World::IsRacClashCleared(*racE, _openID);
    }
    return s;
}

void ContTestBattleAssaultClashInst::UpdateAllStates() {
    if (gameObject() == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    // The view is worked out once before any object is changed, so texts and buttons show the same
    // moment.
    const AssaultClashView v = AssaultClashViewOf(State());
    Kit::SetText(SelValueText.Resolve(self), v.selValue);
    Engine::SceneObject* a = AssaultState.Resolve(self);
    Engine::SceneObject* c = ClashState.Resolve(self);
    // Each state object may be missing by itself; the other one is still updated.
    if (a != nullptr) Kit::SetText(a->Find("PlayCount"), v.assaultCount);
    if (c != nullptr) Kit::SetText(c->Find("PlayCount"), v.clashCount);
    SetTouchable(SetSelValueButton.Resolve(self), v.setSel);
    SetTouchable(ResetButton.Resolve(self), v.reset);
    if (a != nullptr) {
        SetTouchable(a->Find("PlayAPIButton"), v.asStart);
        SetTouchable(a->Find("FinishAPIButton"), v.asFinish);
        SetTouchable(a->Find("PlayBattleButton"), v.asBattle);
    }
    if (c != nullptr) {
        SetTouchable(c->Find("PlayAPIButton"), v.clStart);
        SetTouchable(c->Find("FinishAPIButton"), v.clFinish);
        SetTouchable(c->Find("PlayBattleButton"), v.clBattle);
    }
}

void ContTestBattleAssaultClashInst::Update() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    // With no time state the pivot has no meaning, so nothing is counted.
    if (_timeState == TimeState::None || w == nullptr || gameObject() == nullptr) return;
    const double left = _timePivot - w->GameTime();
    // At or past the pivot the text keeps its last value and no negative time is written.
    if (left > 0)
        Kit::SetText(TimeValueText.Resolve(*gameObject()),
                     Utilities::TextFormatter::FormatTimeString(left, Utilities::TextFormatter::TimeFormat::DHMS));
}

void ContTestBattleAssaultClashInst::OnOpenAssaultButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const std::string racID = RacID();
    // Both IDs are needed: one finds the room's world entity, the other picks the loop whose
    // progress is meant.
    if (w == nullptr || racID.empty() || _openID.empty()) return;
    World::CallOpenAssaultIfNotYet(*w, racID, _openID);
    UpdateAllStates();
    // Read after the call, so that the message shows the selection as it stands now; 0 covers a
    // missing entity.
    WorldEntity* racE = World::GetRoomAssaultClashEntity(*w, racID);
    Kit::ToastOf(gameObject(), DungeonText::kSelValSet,
                 {racE != nullptr ? World::GetRacSelVal(*racE, _openID) : std::int64_t{0}});
}

void ContTestBattleAssaultClashInst::OnTestResetButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const std::string racID = RacID();
    if (w == nullptr || racID.empty() || _openID.empty()) return;
    const auto alive = gameObject()->Weak();
    // The message goes out through the kept services in any case, while the refresh needs the row
    // itself.
    World::CallTestResetAssaultClash(*w, racID, _openID, [this, alive, services = Engine::ServicesOf(*this)] {
        Kit::ToastOf(services, DungeonText::kResetDone);
        if (!alive.expired()) UpdateAllStates();
    });
}

// The arguments are, in order, clash, debugForce and battle. These four handlers pass false for
// debugForce, so each of them needs the active time.
void ContTestBattleAssaultClashInst::OnAssaultStartAPIButtonPressed() { CallStart(false, false, false); }
void ContTestBattleAssaultClashInst::OnAssaultStartBattleButtonPressed() { CallStart(false, false, true); }
void ContTestBattleAssaultClashInst::OnClashStartAPIButtonPressed() { CallStart(true, false, false); }
void ContTestBattleAssaultClashInst::OnClashStartBattleButtonPressed() { CallStart(true, false, true); }

// Shared by both rooms and both kinds of start button. The battle flag does not alter the request;
// it selects the message shown after the reply.
void ContTestBattleAssaultClashInst::CallStart(bool clash, bool debugForce, bool battle) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    StartEntity* entity = GetContOpenEntity();
    if (w == nullptr || entity == nullptr) return;
    // Read from the schedule entity at this moment, because the row's own time state is as old as
    // its last SetContOpenInfo.
    const bool active =
        entity->hasStartContOpenTimeState() && entity->startContOpenTimeState().TimeState == TimeState::Active;
    if (!debugForce && !active) return;
    const AssaultClashState s = State();
    // These checks repeat the rule of the view: an assault can be started until it is cleared, and
    // a clash needs a cleared assault and must not be cleared itself.
    if (!clash && s.assaultCleared)
        return Kit::ToastOf(gameObject(), "[TEST] Assault for " + _openID + " already cleared.");
    if (clash && !s.assaultCleared)
        return Kit::ToastOf(gameObject(), "[TEST] Assault for " + _openID + " NOT cleared.");
    if (clash && s.clashCleared) return Kit::ToastOf(gameObject(), "[TEST] Clash for " + _openID + " already cleared.");
    const char* id = clash ? "tdAssaultClash/startClash" : "tdAssaultClash/startAssault";
    OpenLoading(Engine::ServicesOf(*this), id);
    UnloadUnusedAssets(Engine::ServicesOf(*this));
    // A copy for the reply, because the row may have been given another dungeon or loop by the
    // time it arrives.
    const std::string openID = _openID;
    const auto alive = gameObject()->Weak();
    // The reply may come after the row is gone: only the kept services are used then (the row
    // was read after its window closed).
    auto done = [this, alive, w, clash, battle, openID, services = Engine::ServicesOf(*this)](const std::string& racID,
                                                                                              std::int32_t seed) {
        // The seed belongs to the random service and not to the row, so it is set before the check
        // for the row.
        Seed(services, clash ? "ClashBattle" : "AssaultBattle", seed);
        if (!alive.expired()) {
            // Marks the play as running. State then reports not idle, and the refresh turns the
            // start buttons off and the finish button on.
            _btlOpenID = openID;
            UpdateAllStates();
        }
        if (battle)
            return Kit::ToastOf(services, clash ? DungeonText::kClashBattleTodo : DungeonText::kAssaultBattleTodo);
        // The data serves the message alone; if a lookup fails, the room's name is left empty.
        const auto* data = w->GameData();
        const auto* rac = data != nullptr ? data->Get<GameData::JsonObject::RoomAssaultClash>(racID) : nullptr;
        const auto* room = rac != nullptr
                               ? data->Get<GameData::JsonObject::Room>(clash ? rac->clashRoomID : rac->assaultRoomID)
                               : nullptr;
        Kit::ToastOf(services, DungeonText::kBattleStarted + racID + " - " +
                                   (room != nullptr ? room->NameText() : std::string()));
    };
    auto notOK = [id, services = Engine::ServicesOf(*this)](const ZR::FuncResBase& r) {
        CloseLoading(services, id);
        // Other failures just close the loading window, which has happened by now.
        if (r.fec != kContOpenInvalid) return;
        if (UI::UIBattle* hub = UI::UIBattle::Of(services))
            hub->OpenMsgPopup(
                "CLASH_CO_INVALID", UI::MsgPopup::ButtonFlag::OK, [] {}, "UI_MESSAGE_POPUP");
    };
    // The two branches differ in endpoint, parameter and reply types, while the done and notOK
    // steps are shared. Changes to the flow belong in those shared steps.
    if (clash) {
        ZR::Param::TDACStartClash prm;
        prm.openID = openID;
        World::ReplySteps<ZR::Endpoint::TdAssaultClashStartClash> steps;
        steps.onNotOK = notOK;
        steps.beforeApply = [id, services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, id); };
        steps.afterApply = [done](const ZR::Res::TDACStartClash& r) { done(r.racID, r.seed); };
        w->SendSeq<ZR::Endpoint::TdAssaultClashStartClash>(prm, std::move(steps));
    } else {
        ZR::Param::TDACStartAssault prm;
        prm.openID = openID;
        World::ReplySteps<ZR::Endpoint::TdAssaultClashStartAssault> steps;
        steps.onNotOK = notOK;
        steps.beforeApply = [id, services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, id); };
        steps.afterApply = [done](const ZR::Res::TDACStartAssault& r) { done(r.racID, r.seed); };
        w->SendSeq<ZR::Endpoint::TdAssaultClashStartAssault>(prm, std::move(steps));
    }
}

// Ends the play for either room with a fixed victory. There is no check for a running play; the
// finish button is touchable only while one is running.
void ContTestBattleAssaultClashInst::CallFinish(bool clash) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr) return;
    const char* id = clash ? "tdAssaultClash/finishClash" : "tdAssaultClash/finishAssault";
    OpenLoading(Engine::ServicesOf(*this), id);
    const auto alive = gameObject()->Weak();
    // Whatever the reply, the room is no longer being played.
    auto after = [this, alive] {
        if (alive.expired()) return;
        // Cleared before the refresh, since State takes its idle flag from this value.
        _btlOpenID.clear();
        UpdateAllStates();
    };
    auto notOK = [id, after, services = Engine::ServicesOf(*this)](const ZR::FuncResBase& r) {
        CloseLoading(services, id);
        if (r.fec == kContOpenInvalid)
            if (UI::UIBattle* hub = UI::UIBattle::Of(services))
                hub->OpenMsgPopup(
                    "CLASH_CO_INVALID", UI::MsgPopup::ButtonFlag::OK, [] {}, "UI_MESSAGE_POPUP");
        after();
    };
    if (clash) {
        ZR::Param::TDACFinishClash prm;
        // The ID kept at the start of the play is sent, not the row's current one, which may have
        // moved on to another loop.
        prm.openID = _btlOpenID;
        prm.skipped = false;
        prm.victory = true;
        World::ReplySteps<ZR::Endpoint::TdAssaultClashFinishClash> steps;
        steps.onNotOK = notOK;
        steps.beforeApply = [id, services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, id); };
        steps.afterApply = [w, after, services = Engine::ServicesOf(*this)](const ZR::Res::TDACFinishClash& r) {
            // The IDs come from the reply, so the progress is stored even when the row is gone. It
            // has to happen before after(), whose refresh reads the cleared flag to open the
            // clash.
            World::SetRacClashCleared(*w, r.racID, r.openID);
            OpenRewards(services, r.addValuResults);
            after();
        };
        w->SendSeq<ZR::Endpoint::TdAssaultClashFinishClash>(prm, std::move(steps));
    } else {
        ZR::Param::TDACFinishAssault prm;
        // As with the clash, this is the ID under which the play was started.
        prm.openID = _btlOpenID;
        prm.skipped = false;
        prm.victory = true;
        World::ReplySteps<ZR::Endpoint::TdAssaultClashFinishAssault> steps;
        steps.onNotOK = notOK;
        steps.beforeApply = [id, services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, id); };
        steps.afterApply = [w, after, services = Engine::ServicesOf(*this)](const ZR::Res::TDACFinishAssault& r) {
            // Stored before after(), so that the refreshed row already offers the clash buttons.
            World::SetRacAssaultCleared(*w, r.racID, r.openID);
            OpenRewards(services, r.addValuResults);
            after();
        };
        w->SendSeq<ZR::Endpoint::TdAssaultClashFinishAssault>(prm, std::move(steps));
    }
}

void ContTestBattleAssaultClash::Start() {
    ContTestWindowBase::Start();
    // Start may run more than once for a window, but the rows are built the first time only.
    if (built_) return;
    built_ = true;
    UpdateInstRows();
}

void ContTestBattleAssaultClash::UpdateInstRows() {
    Engine::SceneObject* rows = gameObject() != nullptr ? InstRows.Resolve(*gameObject()) : nullptr;
    if (rows == nullptr) return;
    // Rows are matched by instance ID: the first function reads the ID a row holds, the second
    // gives a row its ID and fills it. An object without the row component reads as an empty ID.
    TeamKit::RebuildKeyedRows(
        *rows, ContTestBattleAssaultClashInst::kTemplate,
        TimedDungeonInstIDs(Engine::ServicesOf(*this), "ASSAULTCLASH"),
        [](Engine::SceneObject& o) {
            auto* r = o.GetComponent<ContTestBattleAssaultClashInst>();
            return r != nullptr ? r->InstID() : std::string();
        },
        [](Engine::SceneObject& o, const std::string& instID) {
            if (auto* r = o.GetComponent<ContTestBattleAssaultClashInst>()) r->SetupAssaultClash(instID);
        });
}

// ---- incidents ----

std::string IncidentPlayCountText(std::int32_t played, std::int32_t maxPlays) {
    // A maximum of 0 is shown as no limit: 2 plays of 5 read "2/5", while 2 plays with a maximum
    // of 0 read "UNLIMITED".
    return maxPlays == 0 ? "UNLIMITED" : Format("{0}/{1}", {played, maxPlays});
}

// The listener entity and the schedule entity listened to are not copied. A copy that shared them
// would remove and destroy in its destructor what the first row still uses.
ContTestBattleIncidentInst::ContTestBattleIncidentInst(const ContTestBattleIncidentInst& o)
    : Behaviour(o),
      OpenIDText(o.OpenIDText),
      UILoc(o.UILoc),
      IncidentName(o.IncidentName),
      TimeStateText(o.TimeStateText),
      TimeValueText(o.TimeValueText),
      PlayCount(o.PlayCount),
      AddCount(o.AddCount),
      PlayButton(o.PlayButton),
      FinishButton(o.FinishButton),
      AddButton(o.AddButton) {}

ContTestBattleIncidentInst::~ContTestBattleIncidentInst() {
    // The world entity was created by this row for its listeners, so the row also destroys it. The
    // listeners, which hold the row's address, are taken off first.
    if (_instListenerE != nullptr) {
        if (_instListenerE->hasWorldContOpenAnyPlayCountListener())
            _instListenerE->RemoveWorldContOpenAnyPlayCountListener(this, true);
        if (_instListenerE->hasWorldIncidentAnyAddListener())
            _instListenerE->RemoveWorldIncidentAnyAddListener(this, true);
        _instListenerE->Destroy();
        _instListenerE = nullptr;
    }
    // The schedule entity is not the row's own, so here only the listeners are removed.
    ClearContOpenEntity();
}

void ContTestBattleIncidentInst::Start() {
    // As in the other row type, a filled list means that the clicks are already wired.
    if (gameObject() == nullptr || !wired_.empty()) return;
    Engine::SceneObject& self = *gameObject();
    using R = ContTestBattleIncidentInst;
    WireNamed<R>(*this, self, "PlayButton", &R::OnPlayButtonPressed, wired_);
    WireNamed<R>(*this, self, "ForcePlayButton", &R::OnForcePlayButtonPressed, wired_);
    WireNamed<R>(*this, self, "PlayBattleButton", &R::OnPlayBattleButtonPressed, wired_);
    WireNamed<R>(*this, self, "FinishButton", &R::OnFinishButtonPressed, wired_);
    WireNamed<R>(*this, self, "AutoButton", &R::OnAutoButtonPressed, wired_);
    WireNamed<R>(*this, self, "AddButton", &R::OnAddButtonPressed, wired_);
}

StartEntity* ContTestBattleIncidentInst::GetContOpenEntity() const {
    return TimedDungeonEntity(Engine::ServicesOf(*this), _instID);
}

void ContTestBattleIncidentInst::ClearContOpenEntity() {
    // This pointer is kept to be compared, not followed: the entity found anew is the one that is
    // used.
    if (_listeningOn == nullptr) return;
    // The entity is looked up again: a reset of the Start context may have destroyed it.
    if (StartEntity* e = GetContOpenEntity(); e == _listeningOn) {
        if (e->hasStartContOpenHashObjListener()) e->RemoveStartContOpenHashObjListener(this, true);
        if (e->hasStartContOpenTimeStateListener()) e->RemoveStartContOpenTimeStateListener(this, true);
    }
    // Forgotten even when the entity was not found again, so no later call compares with an old
    // address.
    _listeningOn = nullptr;
}

void ContTestBattleIncidentInst::SetupIncident(const std::string& instID) {
    // Must run before the new ID is stored, because the old entity is found through the old ID.
    // Otherwise its listeners would stay behind.
    if (!_instID.empty()) ClearContOpenEntity();
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    // One listener entity serves the row for its whole life. Setting the row up again reuses it
    // and does not register twice.
    if (w != nullptr && _instListenerE == nullptr) {
        _instListenerE = w->Context().CreateEntity();
        _instListenerE->AddWorldContOpenAnyPlayCountListener(this);
        _instListenerE->AddWorldIncidentAnyAddListener(this);
    }
    _instID = instID;
    StartEntity* e = GetContOpenEntity();
    if (e != nullptr) {
        e->AddStartContOpenHashObjListener(this);
        e->AddStartContOpenTimeStateListener(this);
        // Remembered so that the next set-up or the destructor knows where the two listeners sit.
        _listeningOn = e;
    }
    SetContOpenInfo(e);
    // Follows SetContOpenInfo because the number of purchases is counted per open ID, which is set
    // there.
    UpdateAddState();
    _btlOpenID.clear();
    UpdateFinishButton();
}

std::string ContTestBattleIncidentInst::RoomID() const {
    StartEntity* e = GetContOpenEntity();
    return e != nullptr && e->hasStartContOpenHashObj() ? e->startContOpenHashObj().Obj->cmTypeID : std::string();
}

// Counts for the current open ID, so a new loop starts from its own count. A missing entity or
// component means 0 plays.
std::int32_t ContTestBattleIncidentInst::Played() const {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || _openID.empty()) return 0;
    WorldEntity* e = World::GetCOInstEntity(*w, _openID);
    return e != nullptr && e->hasWorldContOpenPlayCount() ? e->worldContOpenPlayCount().Value : 0;
}

std::int32_t ContTestBattleIncidentInst::MaxPlays() const {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    StartEntity* e = GetContOpenEntity();
    // Gives 0 as well when the schedule entry cannot be found.
    if (w == nullptr || e == nullptr || !e->hasStartContOpenHashObj()) return 0;
    return World::GetRoomIncidentMaxPlayCount(*w, *e->startContOpenHashObj().Obj, _openID);
}

// Both the set-up and the schedule listeners end here, so it must be able to run repeatedly and
// overwrite what it wrote before.
void ContTestBattleIncidentInst::SetContOpenInfo(StartEntity* entity) {
    if (entity == nullptr || gameObject() == nullptr || !entity->hasStartContOpenHashObj()) return;
    Engine::SceneObject& self = *gameObject();
    const ContOpen& entry = *entity->startContOpenHashObj().Obj;
    Kit::SetText(UILoc.Resolve(self), entry.tdUILoc);
    Kit::SetText(IncidentName.Resolve(self), entry.cmTypeID);
    const auto& ts =
        entity->hasStartContOpenTimeState() ? entity->startContOpenTimeState() : Start::ContOpen::TimeStateComponent{};
    _timeState = ts.TimeState;
    Kit::SetText(TimeStateText.Resolve(self), "[" + TimeStateName(ts.TimeState) + "]");
    Kit::SetText(TimeValueText.Resolve(self), "");
    // Only the play button follows the time state. The finish button depends on a running play and
    // is handled by UpdateFinishButton.
    SetTouchable(PlayButton.Resolve(self), ts.TimeState == TimeState::Active);
    if (ts.TimeState != TimeState::None) {
        _openID = ZR::GameOpera::JsonObject::ContOpenBase::OpenIDFor(entry.Feature(), entry.instID, ts.LoopIdx);
        Kit::SetText(OpenIDText.Resolve(self), _openID);
        // The countdown goes to the end of the present phase; while Pre, with a start at 900 and a
        // game time of 840, it shows 60.
        _timePivot = ts.TimeState == TimeState::Pre      ? ts.StartT
                     : ts.TimeState == TimeState::Active ? ts.EndT
                                                         : ts.PostT;
        // Needs the open ID assigned above, as both the count and the maximum are looked up with
        // it.
        UpdatePlayCount();
    } else {
        _openID.clear();
        Kit::SetText(OpenIDText.Resolve(self), Format("{0} - {1}", {entry.feature, entry.instID}));
        // Replaces the count, since without an open ID there is nothing to count.
        Kit::SetText(PlayCount.Resolve(self), "NOT_ACTIVE");
    }
}

void ContTestBattleIncidentInst::UpdatePlayCount() {
    if (gameObject() == nullptr) return;
    Kit::SetText(PlayCount.Resolve(*gameObject()), IncidentPlayCountText(Played(), MaxPlays()));
}

void ContTestBattleIncidentInst::UpdateAddState() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const std::string room = RoomID();
    if (w == nullptr || gameObject() == nullptr || room.empty()) return;
    // Purchases are counted per room and open ID, while their maximum depends on the room alone.
    const std::int32_t bought = World::GetRoomIncidentAddCount(*w, room, _openID);
    const std::int32_t most = World::GetRoomIncidentAddCountMax(*w, room);
    Kit::SetText(AddCount.Resolve(*gameObject()), Format("ADD {0}/{1}", {bought, most}));
    // With 2 of 3 bought the button stays on; at 3 of 3 it goes off.
    SetTouchable(AddButton.Resolve(*gameObject()), bought < most);
}

void ContTestBattleIncidentInst::UpdateFinishButton() {
    // A held open ID means a play is running, so this is the single condition for finishing.
    if (gameObject() != nullptr) SetTouchable(FinishButton.Resolve(*gameObject()), !_btlOpenID.empty());
}

void ContTestBattleIncidentInst::OnStartContOpenHashObj(StartEntity* entity, const std::string&,
                                                        const std::shared_ptr<ContOpen>&) {
    SetContOpenInfo(entity);
    // A changed schedule entry can name another room, so the purchase texts are renewed together
    // with the rest.
    UpdateAddState();
}

void ContTestBattleIncidentInst::OnStartContOpenTimeState(StartEntity* entity, const Start::ContOpen::TimeState&,
                                                          std::int32_t, double, double, double, double) {
    // The values passed in are not used; the entity is read again so that one method does the
    // filling.
    SetContOpenInfo(entity);
    UpdateAddState();
}

// This listener hears of the count of any open ID, so the row compares the ID before it redraws.
void ContTestBattleIncidentInst::OnWorldContOpenAnyPlayCount(WorldEntity* entity, std::int32_t) {
    if (entity != nullptr && !_openID.empty() && entity->hasWorldContOpenOpenID() &&
        entity->worldContOpenOpenID().Value == _openID)
        UpdatePlayCount();
}

void ContTestBattleIncidentInst::OnWorldIncidentAnyAdd(WorldEntity*, const std::string&, std::int32_t) {
    // A row without an open id keeps "NOT_ACTIVE".
    if (!_openID.empty()) UpdatePlayCount();
    // There is no filter by room: a purchase elsewhere just redraws the same text.
    UpdateAddState();
}

void ContTestBattleIncidentInst::Update() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    // The row has no countdown until a set-up has found a time state.
    if (_timeState == TimeState::None || w == nullptr || gameObject() == nullptr) return;
    const double left = _timePivot - w->GameTime();
    if (left > 0)
        Kit::SetText(TimeValueText.Resolve(*gameObject()),
                     Utilities::TextFormatter::FormatTimeString(left, Utilities::TextFormatter::TimeFormat::DHMS));
}

void ContTestBattleIncidentInst::TestStartBattle(const std::string& openID) {
    // From here until TestFinishBattle the ID marks the play as running and is the one sent on
    // finish.
    _btlOpenID = openID;
    UpdateFinishButton();
}

void ContTestBattleIncidentInst::TestFinishBattle() {
    _btlOpenID.clear();
    UpdateFinishButton();
}

// Force leaves out the checks for the active time and the play count, but not the one for the open
// ID. In the Pre state a forced play is therefore sent, while in the None state it stops for lack
// of an ID.
void ContTestBattleIncidentInst::ProcPlayAPIButtonPressed(bool force) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    StartEntity* e = GetContOpenEntity();
    if (w == nullptr || e == nullptr) return;
    const bool active = e->hasStartContOpenTimeState() && e->startContOpenTimeState().TimeState == TimeState::Active;
    if (!force && !active) return Kit::ToastOf(gameObject(), DungeonText::kNotActive);
    if (_openID.empty()) return Kit::ToastOf(gameObject(), DungeonText::kNoOpenID);
    // With 3 of 3 plays used the request is refused here; with 2 of 3 it goes on.
    if (!force && Played() >= MaxPlays())
        return Kit::ToastOf(gameObject(), "[TEST] " + _openID + "의 플레이 횟수 소진됨.");
    UnloadUnusedAssets(Engine::ServicesOf(*this));
    constexpr const char* kID = "tdIncident/startBattle";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::TDIncidentStartBattle prm;
    prm.openID = _openID;
    World::ReplySteps<ZR::Endpoint::TdIncidentStartBattleV2> steps;
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const ZR::Res::TDIncidentStartBattle& r) {
        CloseLoading(services, kID);
        if (r.fec == kContOpenInvalid)
            if (UI::UIBattle* hub = UI::UIBattle::Of(services))
                hub->OpenMsgPopup(
                    "CLASH_CO_INVALID", UI::MsgPopup::ButtonFlag::OK, [] {}, "UI_MESSAGE_POPUP");
    };
    steps.beforeApply = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    const auto alive = gameObject()->Weak();
    // Copied so that the finish later names the play that was started, even if the row has moved
    // on to the next loop.
    const std::string openID = _openID;
    // The reply may come after the row is gone: only the kept services and names are used
    // then (the row was read after its window closed).
    steps.afterApply = [this, alive, openID, services = Engine::ServicesOf(*this),
                        battleName =
                            std::string(IncidentKindOf(_instID).battleName)](const ZR::Res::TDIncidentStartBattle& r) {
        // Runs whether or not the row still exists. The name of the stream was copied when the
        // request was sent, since the row can no longer be asked for it.
        Seed(services, battleName.c_str(), r.seed);
        Kit::ToastOf(services, DungeonText::kIncidentStarted);
        if (!alive.expired()) TestStartBattle(openID);
    };
    w->SendSeq<ZR::Endpoint::TdIncidentStartBattleV2>(prm, std::move(steps));
}

void ContTestBattleIncidentInst::OnFinishButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr) return;
    constexpr const char* kID = "tdIncident/finishBattleV2";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::TDIncidentFinishBattle prm;
    // Empty when no play is running; the button is not touchable in that state.
    prm.openID = _btlOpenID;
    prm.skipped = false;
    prm.victory = true;
    // The result is fixed as a win with record 1, as no battle is fought that could give another.
    prm.record = 1;
    World::ReplySteps<ZR::Endpoint::TdIncidentFinishBattleV2> steps;
    const auto alive = gameObject()->Weak();
    // Whatever the reply, the play is over.
    steps.onNotOK = [this, alive, services = Engine::ServicesOf(*this)](const ZR::Res::TDIncidentFinishBattle& r) {
        CloseLoading(services, kID);
        if (r.fec == kContOpenInvalid)
            if (UI::UIBattle* hub = UI::UIBattle::Of(services))
                hub->OpenMsgPopup(
                    "CLASH_CO_INVALID", UI::MsgPopup::ButtonFlag::OK, [] {}, "UI_MESSAGE_POPUP");
        if (!alive.expired()) TestFinishBattle();
    };
    steps.beforeApply = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    steps.afterApply = [this, alive, services = Engine::ServicesOf(*this)](const ZR::Res::TDIncidentFinishBattle& r) {
        OpenRewards(services, r.addValuResults);
        // Ending the play turns the finish button off again.
        if (!alive.expired()) TestFinishBattle();
    };
    w->SendSeq<ZR::Endpoint::TdIncidentFinishBattleV2>(prm, std::move(steps));
}

// Finishes a play in one request, with no start before it. The running-play ID is neither needed
// nor changed.
void ContTestBattleIncidentInst::OnAutoButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    StartEntity* e = GetContOpenEntity();
    if (w == nullptr || e == nullptr) return;
    const std::string room = RoomID();
    const bool active = e->hasStartContOpenTimeState() && e->startContOpenTimeState().TimeState == TimeState::Active;
    if (!active) return Kit::ToastOf(gameObject(), "[TEST] " + room + "의 " + _openID + " 일정 종료");
    if (_openID.empty()) return;
    // The count is checked here before the request, with no forced variant as there is for
    // playing.
    if (Played() >= MaxPlays()) return Kit::ToastOf(gameObject(), "[TEST] " + _openID + "의 플레이 횟수 소진됨.");
    // A best record of 0 means that the room was never played through, and an automatic finish
    // requires an earlier record.
    if (World::GetRoomIncidentRecord(*w, room) == 0)
        return Kit::ToastOf(gameObject(), "[TEST] " + room + "의 플레이 최고 기록 존재하지 않음.");
    constexpr const char* kID = "tdIncident/autoFinish";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::TDIncidentAutoFinish prm;
    prm.openID = _openID;
    World::ReplySteps<ZR::Endpoint::TdIncidentAutoFinish> steps;
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    steps.beforeApply = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    // Only rewards are shown here. The play count text follows by the row's world listener when
    // the count changes.
    steps.afterApply = [services = Engine::ServicesOf(*this)](const ZR::Res::TDIncidentAutoFinish& r) {
        OpenRewards(services, r.addValuResults);
    };
    w->SendSeq<ZR::Endpoint::TdIncidentAutoFinish>(prm, std::move(steps));
}

// Buys extra plays. The checks go from the schedule over the purchase limit and the unused plays
// to the price, and each failed one that has a message ends with it.
void ContTestBattleIncidentInst::OnAddButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    StartEntity* e = GetContOpenEntity();
    if (w == nullptr || e == nullptr) return;
    const std::string room = RoomID();
    const bool active = e->hasStartContOpenTimeState() && e->startContOpenTimeState().TimeState == TimeState::Active;
    if (!active) return Kit::ToastOf(gameObject(), "[TEST] " + room + "의 " + _openID + " 일정 종료");
    const std::int32_t bought = World::GetRoomIncidentAddCount(*w, room, _openID);
    if (bought >= World::GetRoomIncidentAddCountMax(*w, room))
        return Kit::ToastOf(gameObject(), "[TEST] " + room + "의 " + _openID + " 일정 동안 구매 횟수 모두 소진");
    // A purchase is possible only after the present plays are used up: at 2 of 3 it is refused, at
    // 3 of 3 it goes on.
    if (Played() < MaxPlays())
        return Kit::ToastOf(gameObject(), "[TEST] " + room + "의 아직 구매 전 추가 플레이 가능 (모두 소진 후 구)");
    const GameData::JsonObject::ValuPerNumber* price = nullptr;
    try {
        // Prices are numbered by purchase, starting at 1, so with 1 bought already the price of
        // number 2 is asked for.
        price = World::GetRoomIncidentAddCost(*w, room, bought + 1);
    } catch (const ZRException&) {
        price = nullptr;  // no price for that purchase: nothing can be bought
    }
    // Covers both a missing price and a price row without a value; the click then ends without a
    // message.
    if (price == nullptr || !price->valu) return;
    // Checked locally so that a purchase the account cannot pay for is not sent.
    if (!World::HasConsumable(*w, *price->valu))
        return Kit::ToastOf(gameObject(), "[TEST] {0}의 {1}번 리셋 비용 {2} 부족.",
                            {room, bought + 1, price->valu->ToString()});
    UnloadUnusedAssets(Engine::ServicesOf(*this));
    constexpr const char* kID = "tdIncident/addCountV2";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::TDIncidentAddCount prm;
    prm.openID = _openID;
    World::ReplySteps<ZR::Endpoint::TdIncidentAddCountV2> steps;
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    steps.beforeApply = [services = Engine::ServicesOf(*this)](const auto&) { CloseLoading(services, kID); };
    steps.afterApply = [w](const ZR::Res::TDIncidentAddCount& r) {
        // Stores the count under the IDs of the reply and needs no row. The row's texts follow
        // through OnWorldIncidentAnyAdd.
        World::SetRoomIncidentAddCount(*w, r.roomID, r.openID, r.addCount);
    };
    w->SendSeq<ZR::Endpoint::TdIncidentAddCountV2>(prm, std::move(steps));
}

void ContTestBattleIncident::Start() {
    ContTestWindowBase::Start();
    if (built_) return;
    // Set before the rows are made, so a further Start leaves them as they are.
    built_ = true;
    UpdateInstRows();
}

void ContTestBattleIncident::UpdateInstRows() {
    Engine::SceneObject* rows = gameObject() != nullptr ? InstRows.Resolve(*gameObject()) : nullptr;
    // Without the container object no rows are made, and the window stays empty.
    if (rows == nullptr) return;
    TeamKit::RebuildKeyedRows(
        *rows, ContTestBattleIncidentInst::kTemplate, TimedDungeonInstIDs(Engine::ServicesOf(*this), "INCIDENT"),
        [](Engine::SceneObject& o) {
            auto* r = o.GetComponent<ContTestBattleIncidentInst>();
            return r != nullptr ? r->InstID() : std::string();
        },
        [](Engine::SceneObject& o, const std::string& instID) {
            if (auto* r = o.GetComponent<ContTestBattleIncidentInst>()) r->SetupIncident(instID);
        });
}

}  // namespace Debug::ContTest
