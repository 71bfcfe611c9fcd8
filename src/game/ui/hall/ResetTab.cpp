/*
 * Carries one hero's reset from the pick in the icon list to the applied server reply. Picking an
 * icon sets the target, which redraws the panels, the cost and the button; the reset button opens
 * the confirm popup, whose event sends the command. The reply is not applied on arrival: it is
 * held in a shared PendingReset while the board plays, and EndReset then applies it and shows what
 * came back. The animation's end, leaving the tab and the tab's destructor all go through that
 * record, and its done flag makes the first of them the one that counts.
 */
#include "game/ui/hall/ResetTab.h"

#include <algorithm>
#include <tuple>

#include "game/backend/gamelog/CommonKeyDataUtil.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/AssetService.h"
#include "game/protocol/Catalogue.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardParts.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/world/GameLogEntities.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldGameLog.h"
#include "game/world/WorldServices.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/ParamAnimator.h"

namespace UI::HallComponent {

namespace {

namespace GD = GameData::JsonObject;
using UI::ButtonComponents::DarkableButton;
using ButtonState = DarkableButton::ButtonState;
using ZR::Types::Valu::ValuPtr;

constexpr const char* kDefaultParty = "Default";
// Also names the loading window: the close step in ResetUnit must pass the same string that opened
// it.
constexpr const char* kCommand = "unit/resetUnit";

using Hall::Facade;

using Hall::UnitOf;
using Hall::RowOf;
using Hall::Locked;
// A hero without the level component reads as 0, which IsResetable refuses just as it refuses
// level 1.
std::int32_t BodyLevel(WorldEntity& unit) { return unit.hasWorldUnitBodyLevel() ? unit.worldUnitBodyLevel().Value : 0; }
// The level drawn on the target icon, while IsResetable looks at the body level alone. A hero with
// body level 1 and follow level 60 is drawn as 60 and still cannot be reset.
std::int32_t FollowLevel(WorldEntity& unit) { return unit.hasWorldUnitFollowLevel() ? unit.worldUnitFollowLevel().Value : BodyLevel(unit); }

// The reference is resolved from the component's own object, so self must be attached to one. A
// reference that resolves to nothing is skipped.
void SetShown(Engine::Component& self, const Engine::ObjectRef& ref, bool on) {
    if (Engine::SceneObject* o = ref.Resolve(*self.gameObject())) o->SetActive(on);
}

// A constant valuable of the game data; none when the game data lacks it.
ValuPtr ConstValu(Engine::ServiceSet* at, const char* key) {
    World::WorldFacade* world = Facade(at);
    if (world == nullptr || world->GameData() == nullptr) return nullptr;
    try {
        return GD::GetConstValu(*world->GameData(), key);
    } catch (const std::exception&) {
        // A lookup that throws counts as a missing constant, so callers have one case to test:
        // null. CanPay answers false for it, and a missing second cost therefore makes ResetUnit
        // send cost number 1.
        return nullptr;
    }
}

bool CanPay(Engine::ServiceSet* at, const ValuPtr& cost) {
    World::WorldFacade* world = Facade(at);
    return cost != nullptr && world != nullptr && World::HasConsumable(*world, *cost);
}

using Hall::Toast;

// The eids the list marks as party members. The mark does not stop a pick. A missing world, party
// or member list gives an empty vector, which marks nobody.
std::vector<std::int32_t> DefaultPartyEids(Engine::ServiceSet* at) {
    World::WorldFacade* world = Facade(at);
    WorldEntity* party = world != nullptr ? world->GetUserParty(kDefaultParty) : nullptr;
    return party != nullptr && party->hasWorldPartyUnitEids() ? party->worldPartyUnitEids().Value : std::vector<std::int32_t>{};
}

}  // namespace

// ---- the animation ----

void ResetAnimation::Init(const GD::Unit& gdUnit, std::int32_t level, std::int32_t nextLevel) {
    // Kept for the clip's level-change event: the card starts on the old level and ShowLevel swaps
    // in this one later, so Init has to run before Play.
    _nextLevel = nextLevel;
    if (auto* card = UnitCard.ResolveComponent<UI::UnitCard::UnitCard>(*gameObject())) card->SetUnitData(&gdUnit);
    ShowLevel(level);
    // The animator keeps the handler below, so the handler tests this token before it uses the
    // component. The copy constructor does not copy alive_, which gives each clone a token of its
    // own.
    std::weak_ptr<bool> alive = alive_;
    if (Engine::SceneObject* a = Animator.Resolve(*gameObject()))
        if (auto* animator = a->GetComponent<Engine::ControllerAnimator>())
            animator->onEvent = [this, alive](const std::string&, const Engine::AnimationEvent& e) {
                if (alive.expired()) return;
                // Clip events are told apart by their function name, so these two strings must
                // match the names authored in the clip. Other events are ignored.
                if (e.function == "OnLevelChangedEvent") OnLevelChangedEvent();
                else if (e.function == "OnAnimationFinishedEvent") OnAnimationFinishedEvent();
            };
}

void ResetAnimation::ShowLevel(std::int32_t level) {
    // Recorded before the card is looked up, so ShownLevel() is right even when no card resolves.
    shownLevel_ = level;
    auto* card = UnitCard.ResolveComponent<UI::UnitCard::UnitCard>(*gameObject());
    if (card == nullptr) return;
    if (auto* l = card->UnitLevelRef.ResolveComponent<UI::UnitCard::UnitLevel>(*card->gameObject())) l->SetLevelText(level);
}

// Listeners must be in place before this call: without an animator, both events are raised inside
// it, and the reset has ended by the time it returns.
void ResetAnimation::Play() {
    if (const auto& sound = Hall::HallEnv::Of(*this).playSound) sound("UI_ASCENSION_RESET_001");
    Engine::ParamAnimator* animator = UI::AnimatorOn(Animator.Resolve(*gameObject()));
    if (animator == nullptr) {
        // No clip to play: straight to its end.
        OnLevelChangedEvent();
        OnAnimationFinishedEvent();
        return;
    }
    animator->SetTrigger("reset");
}

// With Init given levels 40 and 1, the card shows 40 until this event and 1 after it.
void ResetAnimation::OnLevelChangedEvent() { ShowLevel(_nextLevel); }

void ResetAnimation::OnAnimationFinishedEvent() { AnimationFinishedEvent.Invoke(); }

HallComponent::ResetAnimation* ResetAnimationBoard::Animation() const {
    // The member ResetAnimation hides the class of the same name in this scope, so the type has to
    // be written with its namespace.
    return gameObject() != nullptr ? ResetAnimation.ResolveComponent<HallComponent::ResetAnimation>(*gameObject()) : nullptr;
}

// Calling this again does nothing, since a second set of listeners would be added otherwise.
// Without an object it returns before bound_ is set, so a later call can still bind.
void ResetAnimationBoard::Bind() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    auto alive = gameObject()->Weak();
    if (HallComponent::ResetAnimation* animation = Animation())
        animation->AnimationFinishedEvent.AddListener([this, alive] {
            if (!alive.expired()) OnAnimationFinishedEvent();
        });
    // A press takes the same path as the end of the clip, which is what lets the player cut the
    // animation short.
    ScreenSteps::OnClick(Button.Resolve(*gameObject()), [this, alive] {
        if (!alive.expired()) OnClick();
    });
}

void ResetAnimationBoard::OnAnimationFinishedEvent() {
    // The press and the clip's end can both arrive for one reset. The first hides the board and
    // raises the event, and the second stops here.
    if (finished_) return;
    finished_ = true;
    // The board is hidden now and goes at the next frame of its tab (the event may come from its
    // own animator's update).
    if (gameObject() != nullptr) gameObject()->SetActive(false);
    AnimationFinishedEvent.Invoke();
}

// ---- the tab ----

ResetTabPanel::ResetTabPanel(const ResetTabPanel& o)
    : Engine::Behaviour(o), IHallTabPanel(), TargetUnitNotExistMessagePanel(o.TargetUnitNotExistMessagePanel),
      SelectTargetUnitMessagePanel(o.SelectTargetUnitMessagePanel), ResetPanel(o.ResetPanel), TargetUnitIcon(o.TargetUnitIcon),
      UnitIconGrid(o.UnitIconGrid), RegionFilterPanel(o.RegionFilterPanel), CostBoard(o.CostBoard), ResetButton(o.ResetButton) {}

// EndReset is called with show false because alive_ is still a living member here, so the weak
// tokens have not expired. The caller's step would pass its own test and then work on a tab that
// is being torn down. EndReset itself is static and uses the services stored in the record, so it
// needs nothing from the tab.
ResetTabPanel::~ResetTabPanel() {
    *alive_ = false;
    // A hall closed while a reset plays still applies the reset's changes.
    if (Busy()) EndReset(*pending_, false);
    if (gameObject() == nullptr) return;
    if (IconGrids::UnitIconGrid* grid = Grid()) grid->CleanUp();
    if (auto* icon = TargetUnitIcon.ResolveComponent<Icons::UnitIcon>(*gameObject()); icon != nullptr && icon->IsInitialized()) icon->CleanUp();
}

IconGrids::UnitIconGrid* ResetTabPanel::Grid() const {
    return gameObject() != nullptr ? UnitIconGrid.ResolveComponent<IconGrids::UnitIconGrid>(*gameObject()) : nullptr;
}

std::vector<std::int32_t> ResetTabPanel::ListedUnitEids() const {
    IconGrids::UnitIconGrid* grid = Grid();
    return grid != nullptr ? grid->GetUnitEids() : std::vector<std::int32_t>{};
}

// Null once Update has destroyed the finished board, because board_ is only a weak reference.
ResetAnimationBoard* ResetTabPanel::Board() const {
    auto board = board_.lock();
    return board != nullptr ? board->GetComponent<ResetAnimationBoard>() : nullptr;
}

std::int32_t ResetTabPanel::ChooseCostNo(bool canPaySecond) { return canPaySecond ? 2 : 1; }

// Runs once per tab, from the first OnTabShown, so later shows do not add the listeners again. It
// runs before shown_ is set, so a filter event raised during the setup builds no list; OnTabShown
// builds it afterwards.
void ResetTabPanel::FirstShown() {
    if (firstShown_) return;
    firstShown_ = true;
    Engine::SceneObject& self = *gameObject();
    std::weak_ptr<bool> alive = alive_;
    ListenRegionFilter(RegionFilterPanel, self, alive, [this] {
        if (shown_) ResetUnitIconGrid();
    });
    if (auto* icon = TargetUnitIcon.ResolveComponent<Icons::UnitIcon>(self))
        icon->PointerClickEvent.AddListener([this, alive](Engine::PointerEventData&) {
            if (!alive.expired()) OnClickTargetUnitIcon();
        });
    if (auto* b = ResetButton.ResolveComponent<DarkableButton>(self)) b->onClick.AddListener([this, alive] {
            if (!alive.expired()) OnClickResetButton();
        });
    SetTargetUnitEid(-1);
}

void ResetTabPanel::OnTabShown() {
    // OnEnable and the hall's own call both lead here, and shown_ lets only the first of them
    // through until the tab is hidden again.
    if (gameObject() == nullptr || shown_) return;
    FirstShown();
    shown_ = true;
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    if (env.showValu) env.showValu({16, 2});  // reset ticket, diamond
    // Bound on each show, because OnTabHidden cleans the grid up.
    if (IconGrids::UnitIconGrid* grid = Grid())
        BindUnitIconGrid(*grid, alive_, [this](std::int32_t index) { OnClickIcon(index); }, [this] { return ListedUnitEids(); });
    ResetUnitIconGrid();
}

void ResetTabPanel::OnTabHidden() {
    // The counterpart of the test in OnTabShown: OnDisable and the hall's call may both arrive,
    // and one of them does the work.
    if (!shown_) return;
    // A reset still playing ends now: its changes are never left unapplied.
    if (Busy()) EndReset(*pending_, true);
    // Cleared after EndReset, whose callback has just set rebuildIn_ to 1. Update then counts that
    // down but builds no list for a hidden tab; the next show builds it.
    shown_ = false;
    SetTargetUnitEid(-1);
    if (IconGrids::UnitIconGrid* grid = Grid()) grid->CleanUp();
}

void ResetTabPanel::Update() {
    // A board that has finished is recognised by being inactive. The local shared pointer keeps
    // the object alive through DestroyChild, though board_ is already empty by then.
    if (auto board = board_.lock(); board != nullptr && !board->activeSelf()) {
        board_.reset();
        if (Engine::SceneObject* parent = board->parent()) parent->DestroyChild(*board);
    }
    // The list is built again one frame after a reset has ended.
    if (rebuildIn_ < 0) return;
    // With rebuildIn_ at 1, this frame lowers it to 0 and returns. The next frame lowers it to -1
    // and goes on to the rebuild, and from then on the test above stops the countdown.
    if (rebuildIn_-- > 0) return;
    if (shown_) ResetUnitIconGrid();
}

bool ResetTabPanel::IsResetable(WorldEntity& unit) const { return BodyLevel(unit) > 1; }

std::vector<std::int32_t> ResetTabPanel::GetSelectableUnitEids() const { return SelectableUnitEids(RegionFilterPanel, gameObject(), &UnitOf); }

// Builds the list from the region filter's selection. It is called on show, on a filter change and
// after a reset, and it keeps the current target selected through all of them.
void ResetTabPanel::ResetUnitIconGrid() {
    IconGrids::UnitIconGrid* grid = Grid();
    if (grid == nullptr) return;
    struct Criterion {
        std::int32_t EntityID;
        bool IsResetable;
        std::int32_t Rarity, Region, FamilyOrderNumber, Faction;
    };
    // The sort keys are read once per hero here, so the comparison below works on plain numbers
    // without looking entities up again.
    std::vector<Criterion> rows;
    for (std::int32_t eid : GetSelectableUnitEids()) {
        WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
        const GD::Unit& row = RowOf(*unit);
        rows.push_back({eid, IsResetable(*unit), row.rarity, static_cast<std::int32_t>(row.Region()),
                        row.Family() != nullptr ? row.Family()->uiOrder : 0, static_cast<std::int32_t>(row.Faction())});
    }
    // Resetable first, rarity down, region up, family order up, faction up.
    std::stable_sort(rows.begin(), rows.end(), [](const Criterion& a, const Criterion& b) {
        // Tuples compare from left to right and the smaller one comes first, so the two descending
        // keys are turned round: a resetable hero gives false, which sorts before true, and rarity
        // 5 gives -5, which sorts before -4. Heroes equal in all five keys keep the order the
        // filter gave them.
        return std::make_tuple(!a.IsResetable, -a.Rarity, a.Region, a.FamilyOrderNumber, a.Faction) <
               std::make_tuple(!b.IsResetable, -b.Rarity, b.Region, b.FamilyOrderNumber, b.Faction);
    });
    auto eids = std::make_shared<std::vector<std::int32_t>>();
    std::vector<std::int32_t> inactive;
    for (const Criterion& c : rows) {
        eids->push_back(c.EntityID);
        // Heroes that cannot be reset stay in the list but are drawn inactive. Clicking one gets
        // the toast in OnClickIcon.
        if (!c.IsResetable) inactive.push_back(c.EntityID);
    }
    grid->SetUnitEids(eids);
    grid->SetMemberUnitEids(DefaultPartyEids(Engine::ServicesOf(*this)));
    grid->SetInactiveUnitEids(inactive);
    grid->SetSelectedUnitEids(_targetUnitEid >= 0 ? std::vector<std::int32_t>{_targetUnitEid} : std::vector<std::int32_t>{});
}

// Every change of target goes through here so that the panels, cost, button and grid selection
// follow it. Passing -1 clears the choice.
void ResetTabPanel::SetTargetUnitEid(std::int32_t eid) {
    _targetUnitEid = eid;
    OnSetTargetUnitEid();
}

void ResetTabPanel::OnSetTargetUnitEid() {
    if (gameObject() == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    const bool chosen = _targetUnitEid >= 0;
    // Looks through all of the helper's player units, not just those the region filter lets
    // through, so the message shown does not change with the filter.
    bool anyResetable = false;
    if (World::UnitHelperService* helper = Hall::HallEnv::Of(*this).unitHelper)
        for (WorldEntity* unit : helper->GetPlayerUnits())
            if (unit != nullptr && UnitOf(Engine::ServicesOf(*this), unit->id().Value) != nullptr && IsResetable(*unit))
                anyResetable = true;
    // Exactly one of the three panels is on: the reset panel with a target, otherwise the prompt
    // to pick or the message that no hero qualifies.
    SetShown(*this, SelectTargetUnitMessagePanel, !chosen && anyResetable);
    SetShown(*this, TargetUnitNotExistMessagePanel, !chosen && !anyResetable);
    SetShown(*this, ResetPanel, chosen);
    World::WorldFacade* world = Facade(Engine::ServicesOf(*this));
    if (WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), _targetUnitEid))
        if (auto* icon = TargetUnitIcon.ResolveComponent<Icons::UnitIcon>(self))
            icon->Init(RowOf(*unit).id, FollowLevel(*unit), world != nullptr && world->IsUnitLevelSynced(*unit), std::nullopt);
    if (auto* board = CostBoard.ResolveComponent<UI::CostBoard>(self)) {
        // The board keeps entries from the previous state, so each branch removes what the other
        // one may have set. With no target only the ticket entry remains, and with a target only
        // the second cost.
        if (ValuPtr first = ConstValu(Engine::ServicesOf(*this), kCost1)) board->UnsetCostValu(*first);
        if (!chosen) {
            if (ValuPtr second = ConstValu(Engine::ServicesOf(*this), kCost2)) board->UnsetCostValu(*second);
            board->SetCostValu(*ZR::Types::Valu::ValuObj::CreateValuITM(kTicketItemID, 1), true);
        } else {
            board->UnsetCostValu(*ZR::Types::Valu::ValuObj::CreateValuITM(kTicketItemID, 1));
            if (ValuPtr second = ConstValu(Engine::ServicesOf(*this), kCost2)) board->SetCostValu(*second, false);
        }
    }
    // The button is drawn normal only with a target and at least one ticket. OnClickResetButton
    // tests the target and the first cost for itself.
    const bool ticket = world != nullptr && world->GetInvenItemCount(kTicketItemID) >= 1;
    if (auto* b = ResetButton.ResolveComponent<DarkableButton>(self)) b->SetButtonState(chosen && ticket ? ButtonState::Normal : ButtonState::Dark, true);
    if (IconGrids::UnitIconGrid* grid = Grid())
        grid->SetSelectedUnitEids(chosen ? std::vector<std::int32_t>{_targetUnitEid} : std::vector<std::int32_t>{});
}

void ResetTabPanel::OnClickIcon(std::int32_t index) {
    // The choice stays while a reset is out or plays.
    if (sending_ || Busy()) return;
    // The index is a position in the grid as it stands now, so it is checked against the current
    // list before it is turned into an eid.
    const std::vector<std::int32_t> listed = ListedUnitEids();
    if (index < 0 || static_cast<std::size_t>(index) >= listed.size()) return;
    const std::int32_t eid = listed[static_cast<std::size_t>(index)];
    WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
    if (unit == nullptr) return;
    // Tested before the other rules, so a second click on the chosen hero just clears the choice.
    if (eid == _targetUnitEid) return SetTargetUnitEid(-1);
    if (!IsResetable(*unit)) return Toast(Engine::ServicesOf(*this), "TOASTMSG_UNIT_CAN_NOT_RESET");
    UIBattle* hub = UIBattle::Of(*this);
    if (Locked(*unit) && hub != nullptr) {
        // The popup answers later, so the handler keeps the guid and the eid by value, not the
        // entity pointer. It looks the hero up again and selects it only if it is still there.
        const std::string guid = unit->worldUnitGuid().Value;
        std::weak_ptr<bool> alive = alive_;
        hub->OpenMsgPopup("Ascension_CharacterPopup_Unlock", UI::MsgPopup::ButtonFlag::OK,
                          [this, alive, guid, eid] {
                              if (alive.expired()) return;
                              if (World::WorldFacade* world = Facade(Engine::ServicesOf(*this)))
                                  world->SetUnitLocked(guid, false);
                              if (UnitOf(Engine::ServicesOf(*this), eid) != nullptr) SetTargetUnitEid(eid);
                          },
                          "UI_MESSAGE_POPUP");
        return;
    }
    SetTargetUnitEid(eid);
}

void ResetTabPanel::OnClickResetButton() {
    // From sending until the reply sending_ is set, and from the reply until the end of the
    // animation Busy() is true. Together they keep a second reset from starting.
    if (sending_ || Busy()) return;
    if (_targetUnitEid < 0) return Toast(Engine::ServicesOf(*this), "Ascension_SystemPopup_NeedResetCard");
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr) return;
    // Only the first cost is tested before the popup opens. Which of the two costs is sent is
    // decided in ResetUnit, after the player has confirmed.
    ValuPtr first = ConstValu(Engine::ServicesOf(*this), kCost1);
    if (!CanPay(Engine::ServicesOf(*this), first)) {
        if (first != nullptr) hub->OpenValuNotEnoughToastMessage({*first});
        return;
    }
    Engine::SceneObject* popup = hub->PushModal(std::string(Temple::InitMaterialPopup::kHallTemplate), true, "");
    auto* confirm = popup != nullptr ? popup->GetComponent<Temple::InitMaterialPopup>() : nullptr;
    if (confirm == nullptr) {
        ZR::Log::Warning("the reset confirmation did not open");
        return;
    }
    confirm->Init(_targetUnitEid);
    std::weak_ptr<bool> alive = alive_;
    confirm->ResetEvent->AddListener([this, alive] {
        if (alive.expired()) return;
        ResetUnit([this, alive] {
            if (alive.expired()) return;
            SetTargetUnitEid(-1);
            // Makes Update rebuild the list on its second run from now, when the hero's new level
            // decides its place and whether it is inactive.
            rebuildIn_ = 1;
        });
    });
}

// Sends the command for the current target. The gears, level and log data are copied before
// sending, because the reply steps run later and the worn gears are destroyed before the success
// step reads them.
void ResetTabPanel::ResetUnit(std::function<void()> callback) {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), _targetUnitEid);
    if (unit == nullptr || env.world == nullptr || env.worldInst == nullptr) return;
    // The worn gears listed now come last in the returned resources.
    std::vector<ZR::Res::AddValuResult> gears = env.world->GetUnitEquippedGearValuObjs(*unit);
    UIBattle* hub = UIBattle::Of(*this);
    if (hub != nullptr) hub->OpenLoadingWindow(kCommand, false);
    ZR::Param::UnitResetUnit prm;
    prm.unitGuid = unit->worldUnitGuid().Value;
    // Number 2 goes out when the second cost can be paid now, otherwise 1. The log record below
    // picks its cost by the same number, so the two agree.
    prm.costNo = ChooseCostNo(CanPay(Engine::ServicesOf(*this), ConstValu(Engine::ServicesOf(*this), kCost2)));
    const std::int32_t level = BodyLevel(*unit);
    const GD::Unit* row = &RowOf(*unit);
    // The hero as the reset finds it, for the game-log record (the changes wait until the end).
    const ZR::GameLog::LogData::commonKeyData::char_data logged = World::GameLogRecord::CharDataOf(*unit);
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // Holds the services instead of the tab, so the loading window is closed even when the tab has
    // gone before the reply.
    auto close = [services] {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kCommand);
    };
    World::ReplySteps<ZR::Endpoint::UnitResetUnit> steps;
    // The changes wait for the end of the animation.
    steps.applyChanges = false;
    std::weak_ptr<bool> alive = alive_;
    // Shared by a refusal and a failed send. It clears sending_ so the tab takes input again, and
    // leaves the target as it was.
    auto failed = [this, alive, close] {
        close();
        if (!alive.expired()) sending_ = false;
    };
    steps.onNotOK = [failed](const ZR::Res::UnitResetUnit&) { failed(); };
    // The worn gears leave the local model once the reset is accepted (the held change list
    // brings them back unworn); a refused reset keeps them on the hero.
    steps.beforeApply = [services, guid = prm.unitGuid](const ZR::Res::UnitResetUnit&) {
        const Hall::HallEnv& e = Hall::HallEnv::Of(services);
        if (e.world == nullptr || e.worldInst == nullptr) return;
        if (WorldEntity* hero = ContextsExtensions::GetEntityWithWorldUnitGuid(e.world->Context(), guid))
            e.worldInst->DestroyWorldInstAllGearsInUnit(*hero);
    };
    ValuPtr cost = ConstValu(Engine::ServicesOf(*this), prm.costNo == 2 ? kCost2 : kCost1);
    steps.onSuccess = [this, alive, services, close, level, row, gears, cost, logged, guid = prm.unitGuid,
                       callback](const ZR::Res::UnitResetUnit& res) {
        close();
        // The game-log record of the reset: the hero, the cost paid and what came back.
        if (World::WorldFacade* world = Hall::HallEnv::Of(services).world; world != nullptr && cost != nullptr) {
            // Result rows without a valuable are left out of the record. The worn gears are not in
            // it either, as they are added to the returned list only in EndReset.
            std::vector<ZR::GameLog::LogData::commonKeyData::reward_data> rewards;
            for (const auto& r : res.addValuResults)
                if (r.valuObj != nullptr)
                    rewards.push_back(ZR::GameLog::LogData::Util::CommonKeyDataUtil::GetRewardData(r));
            world->WriteLog(World::GameLogRecord::FromCatalogue(
                ZR::GameLog::LogData::char_reset(
                    logged, ZR::GameLog::LogData::Util::CommonKeyDataUtil::GetItemData(*cost), std::move(rewards), ""),
                world->LogAccountValues()));
        }
        if (alive.expired()) return;
        sending_ = false;
        OnResetReply(res, level, row, gears, guid, callback);
    };
    // Set before the send, so that a step which runs during the call clears the flag and is not
    // overwritten afterwards.
    sending_ = true;
    env.world->SendSeq<ZR::Endpoint::UnitResetUnit>(prm, std::move(steps), failed);
}

void ResetTabPanel::EndReset(PendingReset& reset, bool show) {
    if (reset.done) return;
    // Set before any work, because applying the changes or running the callback could lead back
    // here, and a second pass would apply the reply twice.
    reset.done = true;
    // Lifted before the world is tested, so an early return does not leave the screen blocked.
    if (const auto& cover = Hall::HallEnv::Of(reset.services).touchBlockCover) cover(false);
    World::WorldFacade* world = Hall::HallEnv::Of(reset.services).world;
    if (world == nullptr) return;
    // The hero is looked up by guid only after the changes are applied, so no entity pointer is
    // held across them. Its body level is then written from the reply's growth record.
    world->ApplyChanges(reset.reply);
    if (WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(world->Context(), reset.guid))
        unit->ReplaceWorldUnitBodyLevel(reset.reply.unit.growth.level);
    if (!show) return;
    std::vector<ZR::Res::AddValuResult> returned = reset.reply.addValuResults;
    // The worn gears are appended to a copy, which puts them last in the popup and leaves the
    // stored reply as it came.
    returned.insert(returned.end(), reset.gears.begin(), reset.gears.end());
    if (UIBattle* hub = UIBattle::Of(reset.services))
        hub->OpenCommonValuPopupUI("POPUP_RETURN_RESOURCE_TITLE", returned, "", "");
    if (const auto& log = Hall::HallEnv::Of(reset.services).logEvent) log("temple", "temple_reset");
    if (reset.callback) reset.callback();
}

void ResetTabPanel::OnResetReply(const ZR::Res::UnitResetUnit& res, std::int32_t level, const GD::Unit* row,
                                 std::vector<ZR::Res::AddValuResult> gears, std::string guid, std::function<void()> callback) {
    auto pending = std::make_shared<PendingReset>(
        PendingReset{res, std::move(gears), std::move(guid), std::move(callback), false, Engine::ServicesOf(*this)});

    // From here Busy() is true, so leaving the tab or destroying it during the animation ends this
    // reset.
    pending_ = pending;
    // Ends the reset: the changes applied once, the hero's new level, the returned resources
    // (the worn gears last), the analytics event, then the caller's step.
    auto finish = [pending] { EndReset(*pending, true); };
    // No touch reaches the screen while the reset plays (a press on the board still ends it).
    if (const auto& cover = Hall::HallEnv::Of(*this).touchBlockCover) cover(true);
    // Each step of loading the board may come up empty, and the nulls are carried down to the
    // single test on the board. One fallback then covers a missing hub, panel, prefab or
    // component.
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* panel = gameObject() != nullptr ? ResetPanel.Resolve(*gameObject()) : nullptr;
    Meta::IEngineAssetService* assets = hub != nullptr ? hub->env().assets : nullptr;
    auto prefab = assets != nullptr && panel != nullptr ? assets->LoadAssetPrefabUI(ResetAnimationBoard::kTemplate) : std::nullopt;
    Engine::SceneObject* made = prefab ? &prefab->CreateInst(*panel, false) : nullptr;
    auto* board = made != nullptr ? made->GetComponent<ResetAnimationBoard>() : nullptr;
    if (board == nullptr || board->Animation() == nullptr || row == nullptr) {
        ZR::Log::Warning("the reset animation did not load; the reset ends without it");
        if (made != nullptr) panel->DestroyChild(*made);
        // Applies the changes, lifts the touch cover and opens the returned resources at once, so
        // a missing animation costs the player only the animation.
        finish();
        return;
    }
    board_ = made->Weak();
    board->Bind();
    // The listener holds the shared record and not the tab, so it stays valid however long the
    // board lives. If leaving the tab has already ended the reset, it finds done set and does
    // nothing.
    board->AnimationFinishedEvent.AddListener(finish);
    board->Animation()->Init(*row, level, pending->reply.unit.growth.level);
    // Last on purpose: Play can finish inside the call, and by then the board must be bound, the
    // finish listener added and the new level stored.
    board->Animation()->Play();
}

}  // namespace UI::HallComponent

namespace UI::Temple {

InitMaterialPopup::~InitMaterialPopup() {
    if (gameObject() == nullptr) return;
    if (auto* grid = m_kValuIconGrid.ResolveComponent<IconGrids::ValuIconGrid>(*gameObject())) grid->CleanUp();
}

void InitMaterialPopup::Init(std::int32_t unitEid) {
    _unitEid = unitEid;
    if (gameObject() == nullptr) return;
    // Init may be called again for another hero. The buttons are bound the first time only, so one
    // press raises ResetEvent once, while the grid below is filled on each call.
    if (!bound_) {
        bound_ = true;
        auto alive = gameObject()->Weak();
        ScreenSteps::OnClick(ResetButton.Resolve(*gameObject()), [this, alive] {
            if (!alive.expired()) OnClickResetButton();
        });
        ScreenSteps::OnClick(CloseButton.Resolve(*gameObject()), [this, alive] {
            if (!alive.expired()) CloseModal();
        });
    }
    World::WorldFacade* world = Hall::HallEnv::Of(*this).world;
    if (auto* grid = m_kValuIconGrid.ResolveComponent<IconGrids::ValuIconGrid>(*gameObject()); grid != nullptr && world != nullptr)
        grid->Init(world->GetUnitsResetRes({unitEid}));
}

void InitMaterialPopup::OnClickResetButton() {
    // The event's listeners outlive the popup's close: they are taken first.
    std::shared_ptr<Engine::UIEvent<>> event = ResetEvent;
    // Nothing of the popup is used after this line, since closing may destroy it. The local
    // pointer keeps the event alive for the call that follows.
    CloseModal();
    event->Invoke();
}

}  // namespace UI::Temple
