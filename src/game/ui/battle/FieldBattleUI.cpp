// The main field battle's screen and its results, and the entry battles' combined result.
#include <algorithm>
#include <limits>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/MetaContext.h"
#include "contexts/StartContext.h"
#include "contexts/StartEntity.h"
#include "contexts/StartEntityIndices.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/BattleStateEnums.h"
#include "game/base/BattleModes.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/text/Format.h"
#include "game/meta/MetaContextAssets.h"
#include "game/meta/TextService.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/root/Contexts.h"
#include "game/start/AccountLinks.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/ParamAnimator.h"

namespace UI {

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

using BattleScreens::ScreenEnv;
namespace GD = GameData::JsonObject;

namespace {

// Replies to other commands reach the same callback and are told apart by this string.
constexpr const char* kFinishCmd = "field/finishBattle";
// Together with an area number this selects the story list used both after a zone clear and on
// entering a new area.
constexpr const char* kMainStoryBook = "SB_MAINSTREAM";

template <class T>
void Broadcast(const std::function<void(T&)>& f) {
    if (UI::GameInst::EventManager != nullptr) UI::GameInst::EventManager->TriggerEvent<T>(f);
}

// Binds to one button component at most, BaseButton first. A missing object is ignored, so
// optional buttons need no test at the call.
void OnClick(Engine::SceneObject* o, std::function<void()> handler) {
    if (o == nullptr) return;
    if (auto* b = o->GetComponent<ButtonComponents::BaseButton>()) b->onClick.AddListener(std::move(handler));
    else if (auto* e = o->GetComponent<Engine::Button>()) e->onClick.AddListener(std::move(handler));
}

void SetActive(Engine::SceneObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}

using ScreenSteps::SetText;

// A table the loaded game data may lack is read as empty.
template <class M>
const std::vector<const M*>& Rows(const GD::IGameData& gd) {
    // Static because the function returns a reference, which has to stay valid after the call.
    // Each row type gets its own empty list.
    static const std::vector<const M*> none;
    return gd.FindTable(typeid(M)) != nullptr ? gd.GetList<M>() : none;
}

template <class M>
const M* Row(const GD::IGameData* gd, std::int32_t key) {
    // The table is tested before the lookup, so absent game data, an absent table and a missing
    // row can all be handled by the caller's one null check.
    return gd != nullptr && gd->FindTable(typeid(M)) != nullptr ? gd->Get<M>(key) : nullptr;
}

// The main-story information of an area; none without it (or without an asset service).
std::shared_ptr<const Meta::StoryInfoAsset> MainStoryInfo(const Engine::SceneObject* at, std::int32_t area) {
    const ScreenEnv& env = ScreenEnv::Of(at);
    // The asset service is tested first because the lookup below works through it.
    if (env.contexts == nullptr || !env.contexts->meta().hasMetaAssetService()) return nullptr;
    return Meta::GetStoryInfo(env.contexts->meta(), kMainStoryBook, area);
}

std::vector<std::string> MainStories(const Engine::SceneObject* at, std::int32_t area) {
    auto info = MainStoryInfo(at, area);
    // The IDs are copied out, so the caller's list doesn't depend on the asset staying alive.
    return info != nullptr ? info->value.StoryIDs : std::vector<std::string>{};
}

bool StoryInfoExists(const Engine::SceneObject* at, std::int32_t area) { return MainStoryInfo(at, area) != nullptr; }

// Plays one story and runs `then` when the story player is done (at once without a player).
void PlayStory(const Engine::SceneObject* at, const std::string& storyID, std::function<void()> then) {
    const auto& play = ScreenEnv::Of(at).playStories;
    // Without a player, then runs before this function returns. Callers must therefore have their
    // state ready, and must not touch their object afterwards if the callback closes it.
    if (play) play({storyID}, std::move(then));
    else then();
}

bool IsAccountAnyConnected(const Engine::SceneObject* at) {
    const ScreenEnv& env = ScreenEnv::Of(at);
    return env.contexts != nullptr && Start::IsAccountAnyConnected(env.contexts->start());
}

// The defeat image of the edition: the publisher's when both exist and the flag is on.
void ShowDefeatImage(const Engine::SceneObject* at, Engine::SceneObject* org, Engine::SceneObject* china) {
    // With just one of the images present nothing is switched, so the defeat screen never ends up
    // with its only image hidden.
    if (org == nullptr || china == nullptr) return;
    const bool publisher = ScreenEnv::Of(at).publisherEdition;
    org->SetActive(!publisher);
    china->SetActive(publisher);
}

}  // namespace

namespace Field {

// The result is an index into the area's story list and isn't checked against its length; the
// caller does that. With 10 zones outside area 1, n is 3: waves 3, 6 and 9 give 1, 2 and 3, while
// wave 10 gives none.
std::optional<std::int32_t> MainStoryIndexAfterClear(std::int32_t area, std::int32_t zoneCount, std::int32_t wave) {
    if (zoneCount < 3) return std::nullopt;
    if (area == 1) {
        if (wave == 1) return 2;
        if (wave == 4) return 3;
        return std::nullopt;
    }
    // The early return for fewer than 3 zones keeps n from being 0, which would make the modulo
    // below a division by zero.
    const std::int32_t n = zoneCount / 3;  // at least 1
    if (wave % n != 0) return std::nullopt;
    return wave / n;
}

// ---- the field battle screen ----

FieldBattleUI::~FieldBattleUI() {
    // Needed besides the base destructor, which can only reach the base's TearDown and would leave
    // the background listener registered. Once this has run, the base destructor finds the screen
    // already torn down and does nothing.
    if (backgroundListening_) FieldBattleUI::TearDown();
}

void FieldBattleUI::SetUp() {
    // Both values are set before the base SetUp, which finds the battle manager by this name and
    // opens the party panel with this party type.
    _battleName = "MainBattle";
    _partyType = GameEnums::PartyType::MainBattle;
    BattleUIBase::SetUp();
    const ScreenEnv& env = ScreenEnv::Of(*this);
    if (BattleManagerContext* m = env.contexts != nullptr ? env.contexts->battleManager(_battleName) : nullptr)
        if (BattleManagerEntity* l = m->btlMgrListenerUIEntity()) {
            l->AddBtlMgrAnyBackgroundIDListener(this);
            // Records that the registration took place; without a listener entity it stays false
            // and there is nothing to undo.
            backgroundListening_ = true;
        }
}

// Removes the background listener first and then lets the base remove the rest. The flag is
// cleared at once, so a second call skips straight to the base, which has its own guard.
void FieldBattleUI::TearDown() {
    if (backgroundListening_) {
        backgroundListening_ = false;
        const ScreenEnv& env = ScreenEnv::Of(*this);
        BattleManagerContext* m = env.contexts != nullptr ? env.contexts->battleManager(_battleName) : nullptr;
        BattleManagerEntity* l = m != nullptr ? m->btlMgrListenerUIEntity() : nullptr;
        if (l != nullptr && l->hasBtlMgrAnyBackgroundIDListener()) l->RemoveBtlMgrAnyBackgroundIDListener(this);
    }
    BattleUIBase::TearDown();
}

// The new background's ID doesn't matter; each change asks for the same main battle music.
void FieldBattleUI::OnBtlMgrAnyBackgroundID(BattleManagerEntity*, const std::string&) { PlayMainBattleBGM(); }

void FieldBattleUI::OnBtlMgrAnyWave(BattleManagerEntity*, std::int32_t zone, std::int32_t wave,
                                   const std::shared_ptr<ZR::Res::WaveSpawn>&) {
    // Stored ahead of the early returns, because the finish reply is later checked against it even
    // when the captions couldn't be built.
    fightZone_ = zone;
    const ScreenEnv& env = ScreenEnv::Of(*this);
    const GD::IGameData* gd = env.GameData();
    if (gd == nullptr || env.contexts == nullptr) return;
    const auto& stages = gd->GetList<GD::FieldStage>(GameData::TableKey(zone));
    // The wave total is the stage number of the zone's last row, not the number of rows, so it
    // relies on the rows being in ascending order.
    const std::int32_t waveCount = stages.empty() ? 0 : stages.back()->stage;
    WorldContext& world = env.contexts->world();
    // The caption follows the World's current main zone, not the zone argument, which serves to
    // find the wave total.
    const GD::FieldZoneV2* zoneRow = world.hasWorldMainDungeonZone() ? Row<GD::FieldZoneV2>(gd, world.worldMainDungeonZone().Zone) : nullptr;
    const GD::FieldArea* area = zoneRow != nullptr ? Row<GD::FieldArea>(gd, zoneRow->area) : nullptr;
    if (area == nullptr) {
        // No texts rather than wrong ones.
        gameObject()->SetActive(false);
        return;
    }
    // order counts from 0 and is shown from 1: area 2 with order 4 reads 2-5 after the area's
    // name.
    SetText(Resolve(ZoneText), ZR::Text::Format("<{0}> {1}-{2}", {area->NameText(), zoneRow->area, zoneRow->order + 1}));
    const std::string count = ZR::Text::Format("{0}/{1}", {wave, waveCount});
    // Without a text service the bare count, such as 3/5, is shown instead of the localized
    // sentence.
    const Meta::TextService* text = TextEnv::Of(*this).text;
    SetText(Resolve(WaveText), text != nullptr ? text->Get("BATTLE_WAVE_TEXT", {count}) : count);
}

void FieldBattleUI::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) {
    // Only the first finish reply counts. Since finish_ is never cleared here, a later one can't
    // start a second story or a second ending.
    if (apiCmd != kFinishCmd || resp == nullptr || finish_ != nullptr) return;
    // Stored before anything else because Finish takes the reply from this member, possibly long
    // after this call when a story plays in between.
    finish_ = resp;
    // The main battle hands its finish reply over under its command, as its own record type.
    const auto* finish = static_cast<const ZR::Res::FieldFinishBattle*>(resp.get());
    // A failed request or a lost battle has no story to play and goes straight to the ending.
    if (finish == nullptr || !finish->IsOK() || !finish->victory) {
        Finish();
        return;
    }
    const ScreenEnv& env = ScreenEnv::Of(*this);
    const GD::IGameData* gd = env.GameData();
    // The cleared zone is the one before the next: a next zone that does not follow the zone
    // fought (one the client refused, which keeps the account in its zone) clears none.
    const bool follows =
        !fightZone_ || (*fightZone_ < std::numeric_limits<std::int32_t>::max() && finish->nextZone == *fightZone_ + 1);
    // After fighting zone 12, a next zone of 13 gives 12 as the cleared zone, while 12 again gives
    // none. If no wave was ever shown, the reply's next zone is accepted as it is. The limit tests
    // here and above keep the +1 and -1 from overflowing.
    const GD::FieldZoneV2* cleared = follows && finish->nextZone > std::numeric_limits<std::int32_t>::min()
                                         ? Row<GD::FieldZoneV2>(gd, finish->nextZone - 1)
                                         : nullptr;
    std::string story;
    if (cleared != nullptr) {
        const GD::FieldArea* area = Row<GD::FieldArea>(gd, cleared->area);
        const std::int32_t zoneCount = area != nullptr ? area->ZoneCount : 0;
        // Fewer than 3 zones also covers an area whose row is missing, as its count was set to 0.
        if (zoneCount >= 3 && StoryInfoExists(gameObject(), cleared->area)) {
            const auto stories = MainStories(gameObject(), cleared->area);
            const auto index = MainStoryIndexAfterClear(cleared->area, zoneCount, cleared->order + 1);
            // The index comes from zone numbers and the list from an asset, so it is checked
            // against the list. In an area of 30 zones, clearing order 9 gives wave 10 and index
            // 1, the second story; a shorter list simply plays nothing.
            if (index && *index >= 0 && static_cast<std::size_t>(*index) < stories.size()) story = stories[static_cast<std::size_t>(*index)];
        }
    }
    // Sent before the story or the ending, while the screen is still in place to reach its hub.
    if (finish->clearRewMailSent)
        if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenToastMessage("TOASTMSG_GIFTMAIL");
    if (story.empty()) {
        Finish();
        return;
    }
    playedStory_ = story;
    // The story may end after this screen is gone (closed by its battle's reset).
    auto alive = gameObject()->Weak();
    PlayStory(gameObject(), story, [this, alive] {
        if (!alive.expired()) Finish();
    });
}

// Ends the screen after the finish reply, directly or when the story is over. What is needed past
// the closing is copied into locals first, as LeaveForIdleBattle destroys this object; after that
// call only locals and the hub are used.
void FieldBattleUI::Finish() {
    if (done_) return;
    done_ = true;
    // This shared pointer keeps the reply alive once the screen and its finish_ are gone; the raw
    // pointer below looks into the same record.
    const std::shared_ptr<ZR::FuncResBase> reply = finish_;
    const auto* finish = static_cast<const ZR::Res::FieldFinishBattle*>(reply.get());
    const bool victory = finish != nullptr && finish->IsOK() && finish->victory;
    const bool byGiveUp = _defeatByGiveUp;
    const std::string battleName = _battleName;
    const ScreenEnv& env = ScreenEnv::Of(*this);
    // Marked for a victory, a defeat and a failed reply alike, and before the hub is tested, so
    // the battle manager learns of it even if no popup can be shown.
    if (env.contexts != nullptr)
        if (BattleManagerContext* m = env.contexts->battleManager(battleName)) m->isBtlMgrEntryBattleCompletelyFinishedAtUI(true);
    // Leaving closes this screen: the hub is taken while the screen is still under it.
    UIBattle* hub = UIBattle::Of(*this);
    LeaveForIdleBattle(battleName);
    if (hub == nullptr) return;
    if (victory) {
        Engine::SceneObject* modal = hub->PushModal(kVictoryResult, true, "UI_STAGE_CLEAR");
        // The popup accepts its result before or after its own Start, since its buttons wait for
        // both the delay and the result.
        if (auto* result = modal != nullptr ? modal->GetComponent<FieldBattleVictoryResult>() : nullptr)
            result->SetResult(finish->nextZone, finish->addValuResults, ZR::Types::Valu::ValuObj::CreateValuHXP(finish->heroExpAdded));
        return;
    }
    // Never a popup that came over the defeat result (the server client's error, for one).
    CloseDefeatResult(byGiveUp, dynamic_cast<FieldBattleDefeatResult*>(hub->TopModal()) != nullptr, kDefeatResult);
}

// ---- the reward frame ----

void FieldBattleVictoryReward::SetRewardState(std::int32_t count, bool bForce) {
    if (count == _rewardCount && !bForce) return;
    _rewardCount = count;
    // An unset reference means the animator is on this object. A reference that is set but can't
    // be resolved does nothing, and doesn't fall back to this object.
    Engine::SceneObject* target = RewardAnimator.set ? RewardAnimator.Resolve(*gameObject()) : gameObject();
    if (target == nullptr) return;
    Engine::ParamAnimator& animator = AnimatorOn(*target);
    // A trigger stays pending until a transition consumes it, so all three are reset first.
    // Otherwise a line count set earlier could still fire along with the new one.
    for (const char* t : {"OneLine", "TwoLine", "ThreeLine"}) animator.ResetTrigger(t);
    // Tested from the largest down, so the first match decides: 12 gives three lines, 7 gives two,
    // 5 gives one. With 0 the triggers are reset and none is set.
    if (count >= 11) animator.SetTrigger("ThreeLine");
    else if (count >= 6) animator.SetTrigger("TwoLine");
    else if (count >= 1) animator.SetTrigger("OneLine");
}

void FieldBattleVictoryReward::Start() {
    // From here on OnEnable may apply the count. An enable that comes before the first Start is
    // left to Start, so the trigger isn't set twice at the beginning.
    _initialized = true;
    SetRewardState(_rewardCount, true);
}

void FieldBattleVictoryReward::OnEnable() {
    // Forced because the count hasn't changed, and an unforced call would return without setting
    // the animator again.
    if (_initialized) SetRewardState(_rewardCount, true);
}

// ---- the victory result ----

void FieldBattleVictoryResult::SetResult(std::int32_t nextZone, const std::vector<ZR::Res::AddValuResult>& addValuResults,
                                         const ZR::Types::Valu::ValuPtr& heroExpValuObj) {
    // This overload hides the base's SetResult for callers holding this type. It prepares its own
    // icon list and joins the base again at ShowValus.
    _nextZone = nextZone;
    _addValuResults = addValuResults;
    _heroExpValuObj = heroExpValuObj;
    ZR::Types::Valu::ValuList valus;
    // A result without a final valuable gets no icon here, unlike in the base, which falls back to
    // the result's own one.
    for (const auto& r : addValuResults)
        if (const auto& v = r.FinalValuObj(); v != nullptr) valus.push_back(v);
    // A gain of zero hero experience is left out, so it neither shows an icon nor counts towards
    // the reward frame's lines.
    if (heroExpValuObj != nullptr && heroExpValuObj->GetCount() != 0) valus.push_back(heroExpValuObj);
    auto key = [](const ZR::Types::Valu::ValuPtr& v) { return v->category == "CRN" ? 0 : v->category == "HXP" ? 1 : 2; };
    // The sort is stable, so rewards of equal rank keep the reply's order. A list of item A, CRN,
    // item B, HXP becomes CRN, HXP, item A, item B.
    std::stable_sort(valus.begin(), valus.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    // Counted before the list is moved away below. The count covers the icons shown, hero
    // experience included, and not the results in the reply.
    if (auto* frame = rewardImage.ResolveComponent<FieldBattleVictoryReward>(*gameObject()))
        frame->SetRewardState(static_cast<std::int32_t>(valus.size()), false);
    ShowValus(std::move(valus));
    // Depends on _nextZone, which is why that is assigned at the top.
    SetActive(NextButtonPanel.Resolve(*gameObject()), NextStageButtonShown());
}

// Every condition must hold: the button's own unlock, a linked account once that is required, and
// a next zone that isn't a stop. Without a world or contexts the button stays hidden.
bool FieldBattleVictoryResult::NextStageButtonShown() const {
    const ScreenEnv& env = ScreenEnv::Of(*this);
    if (env.world == nullptr || env.contexts == nullptr) return false;
    if (!World::IsUnlocked(*env.world, "next_stage_button_open")) return false;
    WorldContext& world = env.contexts->world();
    const GD::IGameData* gd = env.GameData();
    // The account condition looks at the World's current zone, whereas the stop check at the end
    // looks at the next zone from the reply.
    const GD::FieldZoneV2* current = world.hasWorldMainDungeonZone() ? Row<GD::FieldZoneV2>(gd, world.worldMainDungeonZone().Zone) : nullptr;
    const bool linkUnlockReached =
        current != nullptr && World::IsUnlockedAtZone(*env.world, "account_not_link", current->area, current->order);
    // Before the zone of this unlock is reached, an account without a link still gets the button.
    if (linkUnlockReached && !IsAccountAnyConnected(gameObject())) return false;
    // Without game data no zone can be recognized as a stop, so the button is allowed.
    return gd == nullptr || !IsStopZone(*gd, _nextZone);
}

// Reads three tables, each treated as empty when absent, so missing data makes a zone passable
// rather than a stop.
bool FieldBattleVictoryResult::IsStopZone(const GD::IGameData& gd, std::int32_t zone) {
    const auto& meaningful = Rows<GD::MeaningfulUnlock>(gd);
    for (const GD::StageUnlock* row : Rows<GD::StageUnlock>(gd)) {
        // Several rows may name the same zone, so the search goes on until one of them lists a
        // meaningful unlock.
        if (row->zoneV2 != zone) continue;
        for (const std::string& id : row->unlockIDs)
            if (std::any_of(meaningful.begin(), meaningful.end(), [&](const GD::MeaningfulUnlock* m) { return m->unlockID == id; }))
                return true;
    }
    const auto& exits = Rows<GD::ExitOnlyStage>(gd);
    return std::any_of(exits.begin(), exits.end(), [&](const GD::ExitOnlyStage* e) { return e->zone == zone; });
}

// Replaces the base's ending: the main battle reports through its own clear event, and the base's
// abyss and dungeon events aren't sent.
void FieldBattleVictoryResult::FinishVictoryResult(bool gotoNext) {
    // The popup stays open while a story plays, so a second press or the back key could arrive.
    // The first choice of gotoNext stands.
    if (finishing_) return;
    finishing_ = true;
    // Order 0 is the first zone of an area, so the opening story plays only when the clear leads
    // into a new area. Going from 2-4 to 2-5 continues at once; reaching 3-1 plays the first story
    // of area 3.
    const GD::FieldZoneV2* next = Row<GD::FieldZoneV2>(ScreenEnv::Of(*this).GameData(), _nextZone);
    const auto stories =
        next != nullptr && next->order == 0 ? MainStories(gameObject(), next->area) : std::vector<std::string>{};
    if (stories.empty()) {
        Continue(gotoNext);
        return;
    }
    // The story can outlast this popup. The handler checks the weak reference before it uses this,
    // and carries gotoNext by value so that the event can be sent either way.
    auto alive = gameObject()->Weak();
    PlayStory(gameObject(), stories.front(), [this, alive, gotoNext] {
        if (alive.expired()) {
            // The result went with its stack; the map still moves on.
            Broadcast<IMainFieldBattleClearEventHandler>([gotoNext](IMainFieldBattleClearEventHandler& h) { h.OnClearMainFieldBattle(gotoNext); });
            return;
        }
        Continue(gotoNext);
    });
}

void FieldBattleVictoryResult::Continue(bool gotoNext) {
    // Closed before the broadcast, so listeners that open the next view don't find this popup
    // still in front. Only the parameter is used afterwards, no member.
    CloseModal();
    Broadcast<IMainFieldBattleClearEventHandler>([gotoNext](IMainFieldBattleClearEventHandler& h) { h.OnClearMainFieldBattle(gotoNext); });
}

// ---- the defeat result ----

void FieldBattleDefeatResult::SetUp() {
    // The base then binds the buttons, picks the image and starts the delay. The animator is
    // optional.
    if (Engine::SceneObject* a = Animator.Resolve(*gameObject())) AnimatorOn(*a).SetTrigger("defeat");
    BattleDefeatResultBase::SetUp();
}

// Differs from the base in two ways: it sends no dungeon event, and it opens a loading window to
// cover the wait for the finish reply. The popup stays open until that reply closes it. The Defeat
// check makes the unchecked pointers below valid.
void FieldBattleDefeatResult::OnHomeButtonClicked() {
    if (!BattleInDefeat()) return;
    BattleManagerContext* m = ScreenEnv::Of(*this).contexts->battleManager(_battleName);
    // On the battle's state entity, where the state machine counts the delay down.
    m->btlMgrStateEntity()->ReplaceBtlMgrStateTransition(GameEnums::BattleState::Defeat, GameEnums::BattleState::Teardown, kTeardownDelay);
    // Opened under the same key that FieldBattleUI::Finish passes to CloseDefeatResult. If the two
    // keys differed, the window would stay open.
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(FieldBattleUI::kDefeatResult, false);
}

// ---- the pause popup ----

void EntryBattlePausePopup::Start() {
    // Keeps a repeated Start from binding the handlers again, which would send each command twice
    // per click.
    if (bound_) return;
    bound_ = true;
    OnClick(GiveUpButton.Resolve(*gameObject()), [this] { OnGiveUpButtonPressed(); });
    OnClick(RestartButton.Resolve(*gameObject()), [this] { OnRestartButtonPressed(); });
    OnClick(ContinueButton.Resolve(*gameObject()), [this] { OnContinueButtonPressed(); });
}

void EntryBattlePausePopup::OnGiveUpButtonPressed() {
    const ScreenEnv& env = ScreenEnv::Of(*this);
    // The give-up is left as a command on a new entity for the battle to pick up; the popup itself
    // changes no battle state.
    if (env.contexts != nullptr) env.contexts->input().CreateEntity()->AddZRInputEntryBattleGiveUp(_battleName);
    CloseModal();
}

void EntryBattlePausePopup::OnRestartButtonPressed() {
    const ScreenEnv& env = ScreenEnv::Of(*this);
    // Looked up by the name given to Init. If the battle is already gone no request is made, but
    // the popup still closes, which brings the time rate back.
    if (BattleManagerContext* m = env.contexts != nullptr ? env.contexts->battleManager(_battleName) : nullptr)
        m->CreateEntity()->ReplaceBtlMgrProxyRestart({BtlMgr::Proxy::RestartReason::ReasonT::ZoneSwitch, 0});
    CloseModal();
}

}  // namespace Field

// ---- the entry battle result ----

namespace Room {

EntryBattleResult::~EntryBattleResult() = default;

void EntryBattleResult::Start() {
    if (setUp_) return;
    setUp_ = true;
    OnClick(button.Resolve(*gameObject()), [this] { OnButtonClicked(); });
    // The button and its touch hint are held back together and released together in Update.
    SetButtonInteractable(false);
    SetActive(touchText.Resolve(*gameObject()), false);
    animation_.Start(kButtonDelay, true);
}

void EntryBattleResult::Update() {
    if (animation_.Step(gameObject())) _animationFinished = true;
    // The optional tells a missing result from an empty one: an empty reward list releases the
    // button, no list at all keeps it locked. Clearing the flag limits this to one time.
    if (_animationFinished && _addValuResults) {
        _animationFinished = false;
        SetButtonInteractable(true);
        SetActive(touchText.Resolve(*gameObject()), true);
    }
}

// Shows one of the two effects and hides the other, so an authored state with both visible is
// corrected. The image and the sound belong to the defeat branch only.
void EntryBattleResult::Init(const std::string& battleName, bool victory) {
    _battleName = battleName;
    _victory = victory;
    Engine::SceneObject* win = victoryEff.Resolve(*gameObject());
    Engine::SceneObject* lose = defeatEff.Resolve(*gameObject());
    if (victory) {
        SetActive(lose, false);
        if (win != nullptr) {
            win->SetActive(true);
            AnimatorOn(*win).SetTrigger("victory_no_return");
        }
        return;
    }
    SetActive(win, false);
    if (lose != nullptr) {
        lose->SetActive(true);
        AnimatorOn(*lose).SetTrigger("defeat");
    }
    ShowDefeatImage(gameObject(), defeatImgOrg.Resolve(*gameObject()), defeatImgChina.Resolve(*gameObject()));
    Controllers::AudioController::PlaySFX("UI_LOSE");
}

void EntryBattleResult::SetButtonInteractable(bool on) {
    // Kept apart from the canvas group, so clicks and the back key are still refused when the
    // button has no group to disable.
    interactable_ = on;
    Engine::SceneObject* o = button.Resolve(*gameObject());
    if (auto* group = o != nullptr ? o->GetComponent<Engine::CanvasGroup>() : nullptr) group->interactable = on;
}

void EntryBattleResult::OnAndroidBackButton() {
    // The back key follows the button's rule, so it can't skip the delay or the wait for rewards.
    if (ButtonInteractable()) OnButtonClicked();
}

void EntryBattleResult::OnButtonClicked() {
    if (!interactable_) return;
    // The outcome, name and rewards are copied because closing the popup may destroy it, and all
    // three are needed afterwards.
    const bool victory = _victory;
    const std::string battleName = _battleName;
    const std::vector<ZR::Res::AddValuResult> rewards = _addValuResults.value_or(std::vector<ZR::Res::AddValuResult>{});
    // Closing takes this popup out of the hub: the opener is taken first.
    const auto open = ScreenEnv::Of(*this).openCommonValuPopup;
    CloseModal();
    // After a defeat closing is all there is to do; rewards are shown for a victory only.
    if (!victory) return;
    ModalUI* popup = open ? open(rewards, "", "") : nullptr;
    // Only the main battle has a progress map waiting for the clear event, and it is told once the
    // reward popup closes. The handler captures nothing, since this popup is gone by then.
    if (popup != nullptr && IsBattleMode(battleName, BattleMode::Main))
        popup->OnClose.AddListener([] {
            Broadcast<IMainFieldBattleClearEventHandler>([](IMainFieldBattleClearEventHandler& h) { h.OnClearMainFieldBattle(false); });
        });
}

}  // namespace Room

}  // namespace UI
