/*
 * Carries a soul extraction from the pick in the hero grid to the popups that show what came back.
 * A grid click passes the checks in OnClickIcon and sets the target; the extract button then
 * leads, directly or through the confirmation popup, to Extract, which removes the hero locally
 * and sends the request. A successful reply waits in a shared PendingExtraction while the
 * animation board plays, and EndExtraction applies it once, whether the board's end, a board that
 * did not load or the panel's destructor gets there first. The request flag and the pending
 * extraction together make the panel busy, which blocks new picks and presses. Callbacks that can
 * outlast the panel hold a weak token or the service set instead of relying on the panel itself.
 */
#include "game/ui/hall/SoulExtractionTab.h"

#include <algorithm>
#include <tuple>

#include "game/backend/gamelog/CommonKeyDataUtil.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/Log.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/AssetService.h"
#include "game/protocol/Catalogue.h"
#include "game/ui/cards/UnitCardParts.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/hall/RemovedUnits.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/world/GameLogEntities.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGameLog.h"
#include "game/world/WorldServices.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/ParamAnimator.h"

namespace UI::HallComponent {

namespace {

namespace GD = GameData::JsonObject;
using GameEnums::GradeName;
using UI::ButtonComponents::DarkableButton;
using ButtonState = DarkableButton::ButtonState;

constexpr const char* kDefaultParty = "Default";
// Also the key of the loading window: the open and close calls must use the same string, or the
// window would stay open.
constexpr const char* kCommand = "unit/toEnchantItem";
// The triggers of the extraction's animator.
constexpr const char* kTriggers[] = {"ascension", "typeA", "typeB", "typeC"};

using Hall::Facade;

using Hall::UnitOf;
using Hall::RowOf;
using Hall::Locked;
// A unit without the level component counts as level 0, so it falls under the growth check in
// OnClickIcon (0 < 2) and is picked without a question.
std::int32_t BodyLevel(WorldEntity& unit) { return unit.hasWorldUnitBodyLevel() ? unit.worldUnitBodyLevel().Value : 0; }
// Falls back to the body level when the unit has no follow level. The grid's order and the target
// icon use this value, while the growth check and the animation's card use the body level.
std::int32_t FollowLevel(WorldEntity& unit) { return unit.hasWorldUnitFollowLevel() ? unit.worldUnitFollowLevel().Value : BodyLevel(unit); }
using Hall::Contains;

// The component must be attached to an object, since it is dereferenced here unchecked; a
// reference that does not resolve is skipped.
void SetShown(Engine::Component& self, const Engine::ObjectRef& ref, bool on) {
    if (Engine::SceneObject* o = ref.Resolve(*self.gameObject())) o->SetActive(on);
}

using Hall::Toast;

// Read afresh at each call, so a party changed while the tab is open counts at once. A missing
// world, party or component gives an empty list, and then no hero is held back as a party member.
std::vector<std::int32_t> DefaultPartyEids(Engine::ServiceSet* at) {
    World::WorldFacade* world = Facade(at);
    WorldEntity* party = world != nullptr ? world->GetUserParty(kDefaultParty) : nullptr;
    return party != nullptr && party->hasWorldPartyUnitEids() ? party->worldPartyUnitEids().Value : std::vector<std::int32_t>{};
}

const GD::Item* ItemRow(Engine::ServiceSet* at, const std::string& itemID) {
    World::WorldFacade* world = Facade(at);
    return world != nullptr && world->GameData() != nullptr ? world->GameData()->Get<GD::Item>(itemID) : nullptr;
}

// An item without a row gets NULL_VAL, which ChooseSoulItem ranks lowest and which has neither
// sound nor reveal trigger.
GradeName GradeOfItem(Engine::ServiceSet* at, const std::string& itemID) {
    const GD::Item* row = ItemRow(at, itemID);
    return row != nullptr ? row->GetGradeName() : GradeName::NULL_VAL;
}

// The enchant items of a reply (the item ids, in order; valuables that are not items skipped).
std::vector<std::string> EnchantItemIDs(const ZR::Res::UnitToEnchantItem& res) {
    std::vector<std::string> ids;
    for (const auto& valu : res.enchantItemValus)
        if (valu != nullptr && valu->ITM) ids.push_back(valu->ITM->itemID);
    return ids;
}

// The soul item of a reply; empty when it has none.
std::string SoulItemOf(Engine::ServiceSet* at, const ZR::Res::UnitToEnchantItem& res) {
    // The grades are built in the same order as the ids, so the index ChooseSoulItem returns fits
    // both lists. A negative index comes back just for an empty list.
    const std::vector<std::string> ids = EnchantItemIDs(res);
    std::vector<GradeName> grades;
    for (const std::string& id : ids) grades.push_back(GradeOfItem(at, id));
    const std::int32_t chosen = SoulExtractionTabPanel::ChooseSoulItem(grades);
    return chosen >= 0 ? ids[static_cast<std::size_t>(chosen)] : std::string();
}

}  // namespace

// ---- the animation ----

SoulExtractionAnimation::~SoulExtractionAnimation() {
    *alive_ = false;
    if (gameObject() == nullptr) return;
    if (auto* icon = ItemIcon.ResolveComponent<Icons::ItemIcon>(*gameObject())) icon->CleanUp();
}

// The last character of each name carries meaning, because TriggerOf reads it. Grades outside the
// three groups give an empty string, which Play takes as silence and TriggerOf as no reveal.
std::string SoulExtractionAnimation::SoundOf(GradeName grade) {
    switch (grade) {
        case GradeName::Legendary:
        case GradeName::LegendaryPlus: return "UI_ASCENSION_LEGEND_DISASSEMBLE_001";
        case GradeName::Mythic:
        case GradeName::MythicPlus: return "UI_ASCENSION_LEGEND_DISASSEMBLE_002";
        case GradeName::Transcend0:
        case GradeName::Transcend1:
        case GradeName::Transcend2:
        case GradeName::Transcend3:
        case GradeName::Transcend4:
        case GradeName::Transcend5: return "UI_ASCENSION_LEGEND_DISASSEMBLE_003";
        default: return {};
    }
}

std::string SoulExtractionAnimation::TriggerOf(GradeName grade) {
    const std::string sound = SoundOf(grade);
    if (sound.empty()) return {};
    // Picks the trigger by the sound's last digit: Mythic gives a name ending in 002, so '2'
    // selects typeB. Any ending other than 1 or 2 falls to typeC, so a new sound name needs a
    // matching case here. The empty test above must stay, since back() on an empty string is
    // undefined.
    return sound.back() == '1' ? "typeA" : sound.back() == '2' ? "typeB" : "typeC";
}

void SoulExtractionAnimation::Init(const GD::Unit& gdUnit, std::int32_t level, const std::string& itemID) {
    Engine::SceneObject& self = *gameObject();
    if (auto* card = UnitCard.ResolveComponent<UI::UnitCard::ValuUnitCard>(self)) {
        card->Initialize(gdUnit);
        card->UpdateLevelText(level);
    }
    // Play and OnSoulExtractedEvent read this stored grade, so Init has to run before either of
    // them.
    _resultGrade = GradeOfItem(Engine::ServicesOf(*this), itemID);
    if (auto* icon = ItemIcon.ResolveComponent<Icons::ItemIcon>(self)) {
        // A failed icon costs the picture alone: the exception stops here, and the card, the
        // animator binding and the rest of the extraction go on.
        try {
            icon->Init(itemID, 1, true, std::nullopt, true);
        } catch (const std::exception& e) {
            ZR::Log::Warning(std::string("the soul item's icon did not show: ") + e.what());
        }
        icon->SetCountTextHidden(true);
    }
    std::weak_ptr<bool> alive = alive_;
    if (Engine::SceneObject* a = Animator.Resolve(self))
        if (auto* animator = a->GetComponent<Engine::ControllerAnimator>())
            animator->onEvent = [this, alive](const std::string&, const Engine::AnimationEvent& e) {
                if (alive.expired()) return;
                if (e.function == "OnSoulExtractedEvent") OnSoulExtractedEvent();
                else if (e.function == "OnAnimationFinishedEvent") OnAnimationFinishedEvent();
            };
}

void SoulExtractionAnimation::Play() {
    const std::string sound = SoundOf(_resultGrade);
    if (const auto& play = Hall::HallEnv::Of(*this).playSound; play && !sound.empty()) play(sound);
    Engine::SceneObject* animated = Animator.Resolve(*gameObject());
    // Without a ControllerAnimator no clip event would arrive. Both steps are then called by hand
    // in the clip's order, as the end event is what releases the server's changes that are held
    // back for the animation.
    if (animated == nullptr || animated->GetComponent<Engine::ControllerAnimator>() == nullptr) {
        // No clip to play: straight to its end.
        OnSoulExtractedEvent();
        OnAnimationFinishedEvent();
        return;
    }
    SetAnimation("ascension");
}

void SoulExtractionAnimation::SetAnimation(const std::string& aniName) {
    Engine::ParamAnimator* animator = UI::AnimatorOn(Animator.Resolve(*gameObject()));
    if (animator == nullptr) return;
    // Clears the four known triggers first, so that one left set by an earlier step cannot fire
    // along with the requested one.
    for (const char* trigger : kTriggers) animator->ResetTrigger(trigger);
    animator->SetTrigger(aniName);
}

// Sets the grade's trigger on top of the running animation, without the reset that SetAnimation
// does. For a grade with no reveal it does nothing, and the end of the animation does not depend
// on it.
void SoulExtractionAnimation::OnSoulExtractedEvent() {
    const std::string trigger = TriggerOf(_resultGrade);
    if (trigger.empty()) return;
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(Animator.Resolve(*gameObject()))) animator->SetTrigger(trigger);
}

void SoulExtractionAnimation::OnAnimationFinishedEvent() { AnimationFinishedEvent.Invoke(); }

HallComponent::SoulExtractionAnimation* SoulExtractionAnimationBoard::Animation() const {
    // The ObjectRef member has the same name as the animation class, so inside this class the type
    // must be written with HallComponent:: in front.
    return gameObject() != nullptr ? SoulExtractionAnimation.ResolveComponent<HallComponent::SoulExtractionAnimation>(*gameObject()) : nullptr;
}

void SoulExtractionAnimationBoard::Init(const GD::Unit& gdUnit, std::int32_t level, const std::string& itemID) {
    HallComponent::SoulExtractionAnimation* animation = Animation();
    if (animation == nullptr) return;
    // Init may be called again with another hero; the flag keeps the listener from being added
    // twice. The listener holds a weak handle to the board's object, not a share, so it does not
    // keep the board alive.
    if (!bound_) {
        bound_ = true;
        auto alive = gameObject()->Weak();
        animation->AnimationFinishedEvent.AddListener([this, alive] {
            if (!alive.expired()) OnAnimationFinishedEvent();
        });
    }
    animation->Init(gdUnit, level, itemID);
}

void SoulExtractionAnimationBoard::Play() {
    if (HallComponent::SoulExtractionAnimation* animation = Animation()) animation->Play();
}

void SoulExtractionAnimationBoard::OnAnimationFinishedEvent() {
    // The flag is set before the event is raised, so an end event that arrives again, even from
    // within a listener, is dropped. The tab's Update also polls it to learn that the board can
    // go.
    if (finished_) return;
    finished_ = true;
    // The board is hidden now and goes at the next frame of its tab (the event comes from its
    // own animator's update).
    if (gameObject() != nullptr) gameObject()->SetActive(false);
    // Listeners run inside this call: the changes are applied and the result popups open while the
    // board still exists, but is already hidden.
    AnimationFinishedEvent.Invoke();
}

// ---- the tab ----

SoulExtractionTabPanel::SoulExtractionTabPanel(const SoulExtractionTabPanel& o)
    : Engine::Behaviour(o), IHallTabPanel(), UnitIconGrid(o.UnitIconGrid), RegionFilterPanel(o.RegionFilterPanel), ExtractButton(o.ExtractButton),
      TargetUnitIcon(o.TargetUnitIcon), ExtractPanel(o.ExtractPanel), SelectTargetUnitMessagePanel(o.SelectTargetUnitMessagePanel) {}

// The pending extraction ends with show false, so the server's changes are applied but no popup is
// opened for a panel that is going away. The board must be destroyed by hand because it hangs
// under the modal layer, not under the tab.
SoulExtractionTabPanel::~SoulExtractionTabPanel() {
    *alive_ = false;
    // A hall closed while the extraction plays still applies the extraction's changes.
    if (pending_ != nullptr && !pending_->done) EndExtraction(*pending_, false);
    if (auto board = board_.lock())
        if (Engine::SceneObject* parent = board->parent()) parent->DestroyChild(*board);
    if (gameObject() == nullptr) return;
    if (IconGrids::UnitIconGrid* grid = Grid()) grid->CleanUp();
    // CleanUp is called just for an icon that was given a hero; on a tab where none was picked it
    // may never have been initialized.
    if (auto* icon = TargetUnitIcon.ResolveComponent<Icons::UnitIcon>(*gameObject()); icon != nullptr && icon->IsInitialized()) icon->CleanUp();
}

IconGrids::UnitIconGrid* SoulExtractionTabPanel::Grid() const {
    return gameObject() != nullptr ? UnitIconGrid.ResolveComponent<IconGrids::UnitIconGrid>(*gameObject()) : nullptr;
}

// The grid holds the one list of what is on display, so a clicked index has to be looked up here
// and not in a list kept elsewhere.
std::vector<std::int32_t> SoulExtractionTabPanel::ListedUnitEids() const {
    IconGrids::UnitIconGrid* grid = Grid();
    return grid != nullptr ? grid->GetUnitEids() : std::vector<std::int32_t>{};
}

// The panel holds the board weakly, so this turns null by itself once the board's object is
// destroyed.
SoulExtractionAnimationBoard* SoulExtractionTabPanel::Board() const {
    auto board = board_.lock();
    return board != nullptr ? board->GetComponent<SoulExtractionAnimationBoard>() : nullptr;
}

// Compares the enum's numeric values, so it relies on GradeName rising with the grade. The running
// value starts at Legendary and the test is strict: {Legendary, Mythic, Mythic} gives 1, the first
// Mythic, while {NULL_VAL, Legendary} gives 0, because Legendary does not exceed the start and the
// default index stays.
std::int32_t SoulExtractionTabPanel::ChooseSoulItem(const std::vector<GradeName>& grades) {
    if (grades.empty()) return -1;
    // A grade of no item (NULL_VAL) ranks below every grade.
    auto rank = [](GradeName g) { return g == GradeName::NULL_VAL ? -1 : static_cast<std::int32_t>(g); };
    std::int32_t chosen = 0, running = static_cast<std::int32_t>(GradeName::Legendary);
    for (std::size_t i = 0; i < grades.size(); ++i)
        if (rank(grades[i]) > running) {
            chosen = static_cast<std::int32_t>(i);
            running = rank(grades[i]);
        }
    return chosen;
}

void SoulExtractionTabPanel::Update() {
    // The raw pointer is used just while the locked handle below keeps the board's object alive.
    // That local share also carries the object through DestroyChild after board_ has been reset.
    auto* ended = Board();
    if (auto board = board_.lock(); board != nullptr && ended != nullptr && ended->Finished()) {
        board_.reset();
        if (Engine::SceneObject* parent = board->parent()) parent->DestroyChild(*board);
    }
}

// Decides the order and the inactive marking in the grid. OnClickIcon tests the same three
// conditions one by one, to give each refusal its own message, so a change to the rule has to be
// made in both places.
bool SoulExtractionTabPanel::IsExtractable(WorldEntity& unit) const {
    return RowOf(unit).GradeName() == GradeName::Legendary && !Locked(unit) &&
           !Contains(DefaultPartyEids(Engine::ServicesOf(*this)), unit.id().Value);
}

// Binds the listeners that last for the panel's life, once. The grid is not among them: it is
// bound again at each showing.
void SoulExtractionTabPanel::FirstShown() {
    if (firstShown_) return;
    firstShown_ = true;
    Engine::SceneObject& self = *gameObject();
    std::weak_ptr<bool> alive = alive_;
    ListenRegionFilter(RegionFilterPanel, self, alive, [this] {
        // A filter change while the tab is hidden needs no work here, since OnTabShown rebuilds
        // the grid from the filter's current state.
        if (shown_) ResetUnitIconGrid();
    });
    if (auto* icon = TargetUnitIcon.ResolveComponent<Icons::UnitIcon>(self))
        icon->PointerClickEvent.AddListener([this, alive](Engine::PointerEventData&) {
            if (!alive.expired()) OnClickTargetUnitIcon();
        });
    if (auto* b = ExtractButton.ResolveComponent<DarkableButton>(self)) b->onClick.AddListener([this, alive] {
            if (!alive.expired()) OnClickExtractButton();
        });
    // Puts the controls into the state of no choice: dark button, extract panel hidden, message
    // panel shown.
    SetTargetUnitEid(-1);
}

void SoulExtractionTabPanel::OnTabShown() {
    // OnEnable also leads here, so the tab can be told twice that it is shown; the second call
    // does nothing.
    if (gameObject() == nullptr || shown_) return;
    FirstShown();
    shown_ = true;
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    if (env.showValu) env.showValu({1, 2});  // gold, diamond
    // OnTabHidden cleans the grid up, so the click handler and the list source are bound again at
    // each showing, before ResetUnitIconGrid fills it.
    if (IconGrids::UnitIconGrid* grid = Grid())
        BindUnitIconGrid(*grid, alive_, [this](std::int32_t index) { OnClickIcon(index); }, [this] { return ListedUnitEids(); });
    ResetUnitIconGrid();
}

void SoulExtractionTabPanel::OnTabHidden() {
    if (!shown_) return;
    shown_ = false;
    // While an extraction is out or plays, the choice is left in place, to be cleared when the
    // extraction fails or its results are shown. The reset runs before the grid's CleanUp, as it
    // also updates the grid's selection.
    if (!Busy()) SetTargetUnitEid(-1);
    if (IconGrids::UnitIconGrid* grid = Grid()) grid->CleanUp();
}

std::vector<std::int32_t> SoulExtractionTabPanel::GetSelectableUnitEids() const {
    return SelectableUnitEids(RegionFilterPanel, gameObject(), &UnitOf);
}

void SoulExtractionTabPanel::ResetUnitIconGrid() {
    IconGrids::UnitIconGrid* grid = Grid();
    if (grid == nullptr) return;
    // The fields after EntityID are the sort keys, gathered once per hero so that the comparison
    // does not look up components and party lists again and again.
    struct Criterion {
        std::int32_t EntityID;
        bool IsExtractable;
        std::int32_t Rarity, Region, Level, FamilyOrderNumber, Faction;
    };
    std::vector<Criterion> rows;
    for (std::int32_t eid : GetSelectableUnitEids()) {
        WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
        const GD::Unit& row = RowOf(*unit);
        // A hero whose row has no family takes order 0, which places it ahead of families with a
        // positive order when the earlier keys are equal.
        rows.push_back({eid, IsExtractable(*unit), row.rarity, static_cast<std::int32_t>(row.Region()),
                        FollowLevel(*unit), row.Family() != nullptr ? row.Family()->uiOrder : 0,
                        static_cast<std::int32_t>(row.Faction())});
    }
    // Extractable first, rarity down, region up, level down, family order up, faction up.
    std::stable_sort(rows.begin(), rows.end(), [](const Criterion& a, const Criterion& b) {
        // Tuples compare ascending, so keys that should fall are negated: level 30 becomes -30 and
        // comes before -10. The extractable flag is inverted because false sorts before true.
        // Heroes equal in all keys keep the order they were gathered in, thanks to the stable
        // sort.
        return std::make_tuple(!a.IsExtractable, -a.Rarity, a.Region, -a.Level, a.FamilyOrderNumber, a.Faction) <
               std::make_tuple(!b.IsExtractable, -b.Rarity, b.Region, -b.Level, b.FamilyOrderNumber, b.Faction);
    });
    auto eids = std::make_shared<std::vector<std::int32_t>>();
    std::vector<std::int32_t> inactive;
    for (const Criterion& c : rows) {
        eids->push_back(c.EntityID);
        // Heroes that cannot be extracted stay in the list, marked inactive, and OnClickIcon has
        // an answer for each reason.
        if (!c.IsExtractable) inactive.push_back(c.EntityID);
    }
    grid->SetUnitEids(eids);
    grid->SetMemberUnitEids(DefaultPartyEids(Engine::ServicesOf(*this)));
    grid->SetInactiveUnitEids(inactive);
    // The mark is set again at each rebuild. A rebuild does not touch the choice itself, so a
    // filter that leaves the chosen hero out of the list does not drop it.
    grid->SetSelectedUnitEids(_targetUnitEid > 0 ? std::vector<std::int32_t>{_targetUnitEid} : std::vector<std::int32_t>{});
}

// The one place that assigns the choice after construction, so the button, the panels and the
// grid's mark cannot fall out of step with it. Callers pass -1 for no choice, and any value below
// 1 is read that way.
void SoulExtractionTabPanel::SetTargetUnitEid(std::int32_t eid) {
    _targetUnitEid = eid;
    OnSetTargetUnitEid();
}

void SoulExtractionTabPanel::OnSetTargetUnitEid() {
    if (gameObject() == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    const bool chosen = _targetUnitEid >= 1;
    if (IconGrids::UnitIconGrid* grid = Grid())
        grid->SetSelectedUnitEids(_targetUnitEid > 0 ? std::vector<std::int32_t>{_targetUnitEid} : std::vector<std::int32_t>{});
    if (auto* b = ExtractButton.ResolveComponent<DarkableButton>(self)) b->SetButtonState(chosen ? ButtonState::Normal : ButtonState::Dark, true);
    World::WorldFacade* world = Facade(Engine::ServicesOf(*this));
    // With no choice, or a hero that no longer resolves, the icon keeps what it last showed; the
    // two panels are switched regardless, by the choice alone.
    if (WorldEntity* unit = chosen ? UnitOf(Engine::ServicesOf(*this), _targetUnitEid) : nullptr)
        if (auto* icon = TargetUnitIcon.ResolveComponent<Icons::UnitIcon>(self))
            icon->Init(RowOf(*unit).id, FollowLevel(*unit), world != nullptr && world->IsUnitLevelSynced(*unit), std::nullopt);
    SetShown(*this, ExtractPanel, chosen);
    SetShown(*this, SelectTargetUnitMessagePanel, !chosen);
}

void SoulExtractionTabPanel::OnClickTargetUnitIcon() {
    if (!Busy()) SetTargetUnitEid(-1);
}

void SoulExtractionTabPanel::OnClickIcon(std::int32_t index) {
    // The choice stays while an extraction is out or plays.
    if (Busy()) return;
    const std::vector<std::int32_t> listed = ListedUnitEids();
    // The index comes from a click and is checked against the list as it stands now, which may
    // have been rebuilt shorter in the meantime.
    if (index < 0 || static_cast<std::size_t>(index) >= listed.size()) return;
    const std::int32_t eid = listed[static_cast<std::size_t>(index)];
    WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
    if (unit == nullptr) return;
    // A second tap drops the choice. This comes before the other checks, so a chosen hero can be
    // released even if it has since been locked or put in the party.
    if (eid == _targetUnitEid) return SetTargetUnitEid(-1);
    // The order of the checks decides which message shows: a locked legendary hero in the default
    // party gets the party toast, not the offer to unlock.
    if (Contains(DefaultPartyEids(Engine::ServicesOf(*this)), eid))
        return Toast(Engine::ServicesOf(*this), "POPUP_USED_PARTY_CHARACTER");
    if (RowOf(*unit).GradeName() != GradeName::Legendary)
        return Toast(Engine::ServicesOf(*this), "TOASTMSG_UNIT_CAN_NOT_LEGEND_DISASSEMBLE");
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr) return;
    if (Locked(*unit)) {
        // The popup may be answered much later, so its handler keeps the hero's guid and the
        // service set instead of the entity or the panel, either of which may be gone by then.
        const std::string guid = unit->worldUnitGuid().Value;
        Engine::ServiceSet* services = Engine::ServicesOf(*this);
        // OK only unlocks: a second tap picks the hero.
        hub->OpenMsgPopup(
            "Ascension_CharacterPopup_Unlock", UI::MsgPopup::ButtonFlag::OK,
            [guid, services] {
                if (World::WorldFacade* world = Hall::HallEnv::Of(services).world) world->SetUnitLocked(guid, false);
            },
            "UI_MESSAGE_POPUP");
        return;
    }
    // Heroes at level 0 or 1 are picked directly; from level 2 on the player first has to accept
    // that a raised hero is given up.
    if (BodyLevel(*unit) < 2) return SetTargetUnitEid(eid);
    std::weak_ptr<bool> alive = alive_;
    hub->OpenMsgPopup(
        "POPUP_LEGEND_DISASSEMBLE_GROWTH", UI::MsgPopup::ButtonFlag::OK,
        [this, alive, eid] {
            // The state is tested again at OK, since the tab may have closed, an extraction may
            // have started or the hero may have left the account while the popup was open.
            if (!alive.expired() && !Busy() && UnitOf(Engine::ServicesOf(*this), eid) != nullptr) SetTargetUnitEid(eid);
        },
        "UI_MESSAGE_POPUP");
}

void SoulExtractionTabPanel::OnClickExtractButton() {
    if (Busy()) return;
    // The button is dark without a choice, yet a press can still land here, so it is answered with
    // a toast.
    if (_targetUnitEid < 1) return Toast(Engine::ServicesOf(*this), "TOASTMSG_ASCENSION_LEGEND_DISASSEMBLE_NOT_SELECT");
    World::WorldFacade* world = Facade(Engine::ServicesOf(*this));
    // The flag is the one the confirmation popup writes when it closes with its toggle on; both
    // sides must use the same key.
    if (world != nullptr && world->GetUserConfigBoolValue(kStopShowingKey)) return Extract();
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal(std::string(ConfirmSoulExtractionPopup::kTemplate), true, "") : nullptr;
    auto* confirm = popup != nullptr ? popup->GetComponent<ConfirmSoulExtractionPopup>() : nullptr;
    // If the popup cannot be opened, nothing is extracted: the hero is never given up without the
    // question unless the player has switched it off.
    if (confirm == nullptr) {
        ZR::Log::Warning("the soul extraction's confirmation did not open");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    confirm->ExtractEvent->AddListener([this, alive] {
        if (!alive.expired()) Extract();
    });
}

void SoulExtractionTabPanel::Extract() {
    std::weak_ptr<bool> alive = alive_;
    Extract([this, alive](const ZR::Res::UnitToEnchantItem& res) {
        if (!alive.expired()) OnExtracted(res);
    });
}

void SoulExtractionTabPanel::Extract(std::function<void(const ZR::Res::UnitToEnchantItem&)> callback) {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), _targetUnitEid);
    // Busy is tested again because this is reached from the popup's event and by direct calls, not
    // just from the button. A choice that no longer resolves to a hero ends here without a
    // request.
    if (Busy() || unit == nullptr || env.world == nullptr || env.worldInst == nullptr) return;
    // The game-log record of the deleted hero, sent once the server has answered OK.
    auto record = std::make_shared<ZR::GameLog::LogData::char_delete>(ZR::GameLog::LogData::char_delete::Extract);
    // What is needed from the hero, namely log data, row, level, worn gears and guid, has to be
    // read before Remove takes it out of the local account.
    record->AddCharData(World::GameLogRecord::CharDataOf(*unit));
    const GD::Unit* row = &RowOf(*unit);
    const std::int32_t level = BodyLevel(*unit);
    std::vector<ZR::Res::AddValuResult> gears = env.world->GetUnitEquippedGearValuObjs(*unit);
    ZR::Param::UnitToEnchantItem prm;
    prm.unitGuids.push_back(unit->worldUnitGuid().Value);
    // The hero leaves the local account now, with its gears; the reply's change list follows.
    // Its level-sync keep time goes before the unit itself, while its entity still exists.
    // A refusal puts it back as it was.
    auto removed = std::make_shared<Hall::RemovedUnits>();
    // Held by a shared pointer so that the refusal handler still has the saved state when the
    // reply arrives.
    removed->Remove(env, *unit);
    // The grid drops the hero now: its icon would have no hero to show once the World cleans up.
    if (shown_) ResetUnitIconGrid();

    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(kCommand, false);
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // Works through the service set, so the loading window closes even when the panel is gone by
    // the time the reply comes.
    auto close = [services] {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kCommand);
    };
    std::weak_ptr<bool> alive = alive_;
    auto failed = [this, alive, close] {
        close();
        if (alive.expired()) return;
        sending_ = false;
        // The hero is gone from the local account already: the choice goes and the list follows.
        SetTargetUnitEid(-1);
        if (shown_) ResetUnitIconGrid();
    };
    World::ReplySteps<ZR::Endpoint::UnitToEnchantItem> steps;
    // The changes wait for the end of the animation.
    steps.applyChanges = false;
    steps.onNotOK = [failed, removed, services](const ZR::Res::UnitToEnchantItem&) {
        // The restore comes before failed(), so that the grid rebuilt there can list the hero
        // again. It does not depend on the panel either: a refusal that arrives after the hall has
        // closed still puts the hero back.
        removed->Restore(Hall::HallEnv::Of(services));
        failed();
    };
    steps.onSuccess = [this, alive, services, close, record, row, level, gears,
                       callback](const ZR::Res::UnitToEnchantItem& res) {
        close();
        record->SetRsn("toEnchantItem");
        // The log lists the grants of the reply itself. The worn gears are not among them, as
        // EndExtraction appends those later and to its own copy.
        for (const auto& r : res.addValuResults)
            if (r.valuObj != nullptr)
                record->AddRewardData(ZR::GameLog::LogData::Util::CommonKeyDataUtil::GetRewardData(r));
        // Logging precedes the check for a living panel, so an extraction that succeeded is
        // recorded even if the hall was closed in between.
        if (World::WorldFacade* world = Hall::HallEnv::Of(services).world)
            world->WriteLog(World::GameLogRecord::FromCatalogue(*record, world->LogAccountValues()));
        if (alive.expired()) {
            // The hall is gone: the changes are applied at once.
            PendingExtraction orphan{res, gears, nullptr, false, services};
            // There is no animation to wait for and no callback to run, so a temporary record is
            // enough to go through the same apply step.
            EndExtraction(orphan, false);
            return;
        }
        // Busy passes from the flag to the pending extraction within this one call, so no click
        // can come in between.
        sending_ = false;
        OnExtractReply(res, row, level, gears, callback);
    };
    // Set before sending: if the request failed inside the call itself, failed() would clear the
    // flag, and setting it afterwards would leave the tab busy.
    sending_ = true;
    env.world->SendSeq<ZR::Endpoint::UnitToEnchantItem>(prm, std::move(steps), failed);
}

// Static and fed by the record alone, because it may run after the panel is gone. The done flag is
// raised before any work, so a call made from within ApplyChanges or the callback returns at once.
void SoulExtractionTabPanel::EndExtraction(PendingExtraction& extraction, bool show) {
    if (extraction.done) return;
    extraction.done = true;
    World::WorldFacade* world = Hall::HallEnv::Of(extraction.services).world;
    if (world == nullptr) return;
    // The changes are applied before the gears are appended, so ApplyChanges sees just what the
    // server sent. With 2 grants and 3 worn gears the callback then receives 5 entries, the gears
    // as the last three.
    world->ApplyChanges(extraction.reply);
    extraction.reply.addValuResults.insert(extraction.reply.addValuResults.end(), extraction.gears.begin(), extraction.gears.end());
    if (show && extraction.callback) extraction.callback(extraction.reply);
}

void SoulExtractionTabPanel::OnExtractReply(const ZR::Res::UnitToEnchantItem& res, const GD::Unit* row, std::int32_t level,
                                            std::vector<ZR::Res::AddValuResult> gears,
                                            std::function<void(const ZR::Res::UnitToEnchantItem&)> callback) {
    auto pending = std::make_shared<PendingExtraction>(
        PendingExtraction{res, std::move(gears), std::move(callback), false, Engine::ServicesOf(*this)});

    pending_ = pending;
    // The listener shares ownership of the record, so the extraction's data lives as long as the
    // board can still raise its end, even past the panel.
    auto finish = [pending] { EndExtraction(*pending, true); };
    UIBattle* hub = UIBattle::Of(*this);
    // Each step yields null or nothing when the one before it is missing, so the single test below
    // covers a missing hub, layer, asset service, template or component.
    Engine::SceneObject* layer = hub != nullptr ? hub->GetModalWinBase() : nullptr;
    Meta::IEngineAssetService* assets = hub != nullptr ? hub->env().assets : nullptr;
    auto prefab = assets != nullptr && layer != nullptr ? assets->LoadAssetPrefabUI(SoulExtractionAnimationBoard::kTemplate) : std::nullopt;
    Engine::SceneObject* made = prefab ? &prefab->CreateInst(*layer, false) : nullptr;
    auto* board = made != nullptr ? made->GetComponent<SoulExtractionAnimationBoard>() : nullptr;
    if (board == nullptr || board->Animation() == nullptr || row == nullptr) {
        ZR::Log::Warning("the soul extraction's animation did not load; the extraction ends without it");
        // An instance that was created but lacks the needed parts is removed from the modal layer
        // here, because board_ is not set yet and nothing else would clear it away.
        if (made != nullptr) layer->DestroyChild(*made);
        finish();
        return;
    }
    board_ = made->Weak();
    board->Init(*row, level, SoulItemOf(Engine::ServicesOf(*this), pending->reply));
    // Must be added before Play: with no animator to run, Play reaches its end inside the call,
    // and a listener added later would miss it.
    board->AnimationFinishedEvent.AddListener(finish);
    board->Play();
}

void SoulExtractionTabPanel::OnExtracted(const ZR::Res::UnitToEnchantItem& res) {
    const std::string soul = SoulItemOf(Engine::ServicesOf(*this), res);
    // Everything else the extraction returned: the grants but the soul item's, the worn gears last.
    std::vector<ZR::Res::AddValuResult> others;
    // Drops every grant with the soul's item id, not just one of them. Entries without a value
    // object or without an item part, such as other resources, are kept.
    for (const auto& r : res.addValuResults)
        if (r.valuObj == nullptr || !r.valuObj->ITM || r.valuObj->ITM->itemID != soul) others.push_back(r);
    // Runs when the detail popup closes, possibly after the tab is gone, so it carries its own
    // copy of the grants and the service set.
    auto showOthers = [others, services = Engine::ServicesOf(*this)] {
        if (others.empty()) return;
        if (UIBattle* hub = UIBattle::Of(services))
            hub->OpenCommonValuPopupUI("POPUP_RETURN_RESOURCE_TITLE", others, "", "");
    };
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    // The detail is opened for a count of 1, whatever amount was granted. When there is no soul
    // item or the detail does not open, the other resources are shown straight away.
    UI::ModalUI* popup = !soul.empty() && env.openItemDetail ? env.openItemDetail(*ZR::Types::Valu::ValuObj::CreateValuITM(soul, 1)) : nullptr;
    if (popup != nullptr) popup->OnClose.AddListener(showOthers);
    else showOthers();
    SetTargetUnitEid(-1);
    // The changes have been applied by now, so the rebuilt grid reflects the account after the
    // extraction.
    if (shown_) ResetUnitIconGrid();
}

}  // namespace UI::HallComponent

namespace UI {

void ConfirmSoulExtractionPopup::Start() {
    // A second Start would add each listener again, and one press would then raise the extract
    // event twice.
    if (started_ || gameObject() == nullptr) return;
    started_ = true;
    Engine::SceneObject& self = *gameObject();
    auto alive = self.Weak();
    using ButtonComponents::BaseToggle;
    if (auto* toggle = StopShowingToggle.ResolveComponent<BaseToggle>(self)) {
        // The toggle starts off at each opening. The state is set without a notification, so the
        // check mark is brought in line by hand just below.
        toggle->SetToggleStateWithoutNotify(BaseToggle::ToggleState::Deselected, true);
        // The toggle's check mark follows its state.
        auto mark = [toggle](BaseToggle::ToggleState state) {
            if (Engine::SceneObject* check = toggle->gameObject()->Find("Check")) check->SetActive(state == BaseToggle::ToggleState::Selected);
        };
        mark(BaseToggle::ToggleState::Deselected);
        toggle->ToggleStateChangedEvent.AddListener([mark, alive](BaseToggle::ToggleState state) {
            if (!alive.expired()) mark(state);
        });
    }
    ScreenSteps::OnClick(ExtractButton.Resolve(self), [this, alive] {
        if (!alive.expired()) OnClickExtractButton();
    });
    ScreenSteps::OnClick(CloseButton.Resolve(self), [this, alive] {
        if (!alive.expired()) CloseModal();
    });
    // Closing by any way records the toggle. The state is read now: the popup is gone when its
    // close handlers run.
    OnClose.AddListener([this, alive] {
        if (!alive.expired()) OnClosed();
    });
}

void ConfirmSoulExtractionPopup::OnClosed() {
    using ButtonComponents::BaseToggle;
    auto* toggle = gameObject() != nullptr ? StopShowingToggle.ResolveComponent<BaseToggle>(*gameObject()) : nullptr;
    // Closing with the toggle off writes nothing: it does not clear a setting made earlier.
    if (toggle == nullptr || toggle->State() != BaseToggle::ToggleState::Selected) return;
    if (World::WorldFacade* world = Hall::HallEnv::Of(*this).world)
        world->SetUserConfigBoolForToday(HallComponent::SoulExtractionTabPanel::kStopShowingKey, true);
}

void ConfirmSoulExtractionPopup::OnClickExtractButton() {
    // The event's listeners outlive the popup's close: they are taken first.
    std::shared_ptr<Engine::UIEvent<>> event = ExtractEvent;
    // The close comes before the event, so the toggle's setting is dealt with and the popup is on
    // its way out before Extract opens the loading window.
    CloseModal();
    event->Invoke();
}

}  // namespace UI
