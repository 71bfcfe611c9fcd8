/*
 * Drives the hall steps of two tutorial chapters, one working in the ascension tab and the other
 * in the decomposition tab. A section gets its toolkit in Init and does its work in Proceed: it
 * reads the tab's unit grid, chooses a unit by kind, date, party and lock, and points at that
 * unit's icon, whose press raises the proceed event. The gift sections instead wait for a Next
 * press, request a one-time reward and move on when the reward popup closes. Where a section
 * branches through next_, that field is set before the proceed event can be raised. A tab, grid,
 * unit or icon that a pointing step can't find aborts the section.
 */
#include "game/tutorial/chapters/HallSections.h"

#include <algorithm>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/protocol/FuncRes.h"
#include "game/tutorial/EventBus.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/hall/AscensionTab.h"
#include "game/ui/hall/DecompositionTab.h"
#include "game/ui/hall/Hall.h"
#include "game/ui/icons/Icon.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"

namespace ZR::Tutorial {

namespace {

bool Contains(const std::vector<std::int32_t>& list, std::int32_t eid) {
    return std::find(list.begin(), list.end(), eid) != list.end();
}

// Without a toolkit or world the gift counts as not taken.
bool Taken(ITutorialToolkit* toolkit, const std::string& id) {
    World::WorldFacade* world = toolkit ? toolkit->GetWorldContext() : nullptr;
    return world && World::IsOneTimeRewardTaken(*world, id);
}

// The tab panel of the open hall, or none (the lookup aborts the section when the hall is missing).
template <class Panel>
Panel* HallTab(TutorialSection& section, const Engine::ObjectRef UI::Hall::Hall::*ref) {
    auto* hall = section.GetComponent<UI::Hall::Hall>(kHallPath);
    if (!hall) return nullptr;
    // The member pointer names which of the hall's panel references to follow, so one lookup
    // serves both tabs. A null result has already raised the abort, and callers just return.
    auto* panel = (hall->*ref).ResolveComponent<Panel>(*hall->gameObject());
    if (!panel) section.TriggerAbortedEvent(kMissingComponentReason + std::string(kHallPath));
    return panel;
}

}  // namespace

// ---- pointing at a unit's icon ----

void HallUnitIconSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    auto* p = gameObject() ? IconPointer.ResolveComponent<ZR::Tutorial::IconPointer>(*gameObject()) : nullptr;
    if (!p) return;
    p->Init(toolkit);
    // Clearing first keeps a repeated Init from stacking listeners, which would make one press
    // proceed twice. It also drops listeners added by anyone else.
    p->TargetClickedEvent.RemoveAllListeners();
    p->TargetClickedEvent.AddListener([this](const void*) { TriggerProceedNextTutorialSectionEvent(); });
    // The pointer stays off until PointAt has given it a target.
    p->Deactivate();
}

// Returns only entities that carry both a unit guid and a non-null unit record, so callers may
// read GDUnit->id without checking again. A negative ID, as in "none chosen", gives null.
WorldEntity* HallUnitIconSection::UnitOf(std::int32_t eid) const {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    if (!world || eid < 0) return nullptr;
    WorldEntity* e = ContextsExtensions::GetEntityWithId(world->Context(), eid);
    return e && e->hasWorldUnitGuid() && e->hasWorldGDUnit() && e->worldGDUnit().GDUnit ? e : nullptr;
}

std::string HallUnitIconSection::UnitIDOf(std::int32_t eid) const {
    WorldEntity* unit = UnitOf(eid);
    return unit ? unit->worldGDUnit().GDUnit->id : std::string();
}

std::string HallUnitIconSection::Constant(const char* key) const {
    return toolkit_ ? toolkit_->GetConstant<std::string>(key) : std::string();
}

// An absent world or party yields an empty list, and then no unit counts as a member.
std::vector<std::int32_t> HallUnitIconSection::DefaultPartyEids() const {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    WorldEntity* party = world ? world->GetUserParty(std::string("Default")) : nullptr;
    return party && party->hasWorldPartyUnitEids() ? party->worldPartyUnitEids().Value : std::vector<std::int32_t>{};
}

// Turns an entity ID into its position in the grid, since icons are fetched by position: with IDs
// 40, 52, 61, unit 52 gives icon 1. Callers pass -1 when nothing matched, which ends here in the
// no-unit abort.
void HallUnitIconSection::PointAt(UI::IconGrids::UnitIconGrid& grid, std::int32_t unitEid) {
    auto* pointer = gameObject() ? IconPointer.ResolveComponent<ZR::Tutorial::IconPointer>(*gameObject()) : nullptr;
    if (!pointer) {
        TriggerAbortedEvent("Failed to find IconPointer component.\n");
        return;
    }
    const auto& eids = grid.GetUnitEids();
    const auto at = std::find(eids.begin(), eids.end(), unitEid);
    if (unitEid < 0 || at == eids.end()) {
        TriggerAbortedEvent(kNoUnitReason);
        return;
    }
    UI::Icons::Icon* icon = grid.GetIcon(static_cast<std::int32_t>(at - eids.begin()));
    // A unit can be listed in the grid and still have no icon to point at.
    if (!icon || !icon->gameObject()) {
        TriggerAbortedEvent(kNoIconReason);
        return;
    }
    pointer->Target = icon->gameObject();
    // A pointer that can't be activated throws; catching it here turns the failure into an abort
    // of the section instead of letting it escape from Proceed.
    try {
        pointer->Activate();
    } catch (const PointerError& e) {
        TriggerAbortedEvent(e.message);
    }
}

namespace Tut010 {

// A gift already taken leads to the second successor, otherwise the first.
TutorialSection* AboutHallSection::GetNextTutorialSection() {
    return NthSuccessor(Taken(toolkit_, kOneTimeRewardID) ? 1 : 0);
}

void GiveMaterialUnitSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    asked_ = false;
    HookButtonOnce(NextButton, hooked_, [this] { OnClickNextButton(); });
}

void GiveMaterialUnitSection::Show(std::size_t index, bool on) {
    if (index >= Subsections.size() || !gameObject()) return;
    if (Engine::SceneObject* page = Subsections[index].Resolve(*gameObject())) page->SetActive(on);
}

// Index 0 or 1 shows that page and hides the other; any other index would hide both.
void GiveMaterialUnitSection::ActivateSubsection(int index) {
    Show(0, index == 0);
    Show(1, index == 1);
}

void GiveMaterialUnitSection::Proceed() {
    asked_ = false;
    ActivateSubsection(0);
}

void GiveMaterialUnitSection::OnClickNextButton() {
    if (asked_) return;  // one request, however often Next is pressed
    // Set before the request goes out, because a refusal clears it in the reply and a later
    // assignment could undo that.
    asked_ = true;
    ActivateSubsection(1);
    // The reply can arrive after the section has stopped or gone, so the callbacks hold a weak
    // handle instead of this, and a null from Running drops the reply.
    std::weak_ptr<GiveMaterialUnitSection*> weak = self_;
    ReceiveOneTimeReward(kOneTimeRewardID, [weak](const ZR::Res::FuncResWithAddValuRes& res) {
        GiveMaterialUnitSection* self = Running(weak);
        if (!self) return;
        if (!res.IsOK()) {
            // Page 0 comes back, so that its Next can ask again.
            self->asked_ = false;
            self->ActivateSubsection(0);
            return;
        }
        // Page 1 stays up until the popup closes. The section is checked again there, since it may
        // have ended while the popup was open.
        self->toolkit_->OpenRewardPopup(res.addValuResults, [weak] {
            GiveMaterialUnitSection* s = Running(weak);
            if (!s) return;
            s->Show(0, false);
            s->Show(1, false);
            s->TriggerProceedNextTutorialSectionEvent();
        });
    });
}

// Points at the oldest unit of the wanted kind in the ascension grid. An empty kind matches
// nothing, so the section aborts.
void SelectTargetUnitSection::Proceed() {
    auto* tab = HallTab<UI::HallComponent::AscensionTabPanel>(*this, &UI::Hall::Hall::AscensionTabPanel);
    if (!tab) return;  // aborted
    UI::IconGrids::UnitIconGrid* grid = tab->Grid();
    if (!grid) {
        TriggerAbortedEvent(kNoUnitReason);
        return;
    }
    const std::string kind = Constant(kUnitConstant);
    std::int32_t chosen = -1;
    double oldest = 0;
    for (std::int32_t eid : grid->GetUnitEids()) {
        WorldEntity* unit = UnitOf(eid);
        if (!unit || kind.empty() || unit->worldGDUnit().GDUnit->id != kind) continue;
        const double date = unit->hasWorldCreateDate() ? unit->worldCreateDate().Value : 0;
        // The strict comparison keeps the earlier grid entry on a tie: dates 30, 10, 10 choose the
        // second unit. A unit without a date counts as 0.
        if (chosen < 0 || date < oldest) {
            chosen = eid;
            oldest = date;
        }
    }
    PointAt(*grid, chosen);
}

// Takes the first unit of the wanted kind, in grid order, that is free to be used up.
void SelectMaterialUnitSection::Proceed() {
    auto* tab = HallTab<UI::HallComponent::AscensionTabPanel>(*this, &UI::Hall::Hall::AscensionTabPanel);
    if (!tab) return;  // aborted
    UI::IconGrids::UnitIconGrid* grid = tab->Grid();
    if (!grid) {
        TriggerAbortedEvent(kNoUnitReason);
        return;
    }
    const std::string kind = Constant(kUnitConstant);
    const std::vector<std::int32_t> party = DefaultPartyEids();
    std::int32_t chosen = -1;
    for (std::int32_t eid : grid->GetUnitEids()) {
        WorldEntity* unit = UnitOf(eid);
        if (!unit || kind.empty() || unit->worldGDUnit().GDUnit->id != kind) continue;
        // Skips the unit being ascended, materials already picked and members of the default
        // party. The next check skips locked units; one without a lock component counts as
        // unlocked.
        if (eid == tab->GetBaseUnitEid() || Contains(tab->GetMaterialUnitEids(), eid) || Contains(party, eid)) continue;
        if (unit->hasWorldConfLocked() && unit->worldConfLocked().Value) continue;
        chosen = eid;
        break;
    }
    PointAt(*grid, chosen);
}

void AscensionSection::Init(ITutorialToolkit& toolkit) {
    M3TutorialSection::Init(toolkit);
    // The chapter is reported as finished from the proceed event, so an abort reports nothing
    // here.
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) {
        if (toolkit_)
            toolkit_->GetEventBus().TriggerTutorialFinishedEvent(this, TutorialEventFinishedArgs{kTutorialID});
    });
}

}  // namespace Tut010

namespace Tut011 {

// With the hall already open the chapter takes the second successor, otherwise the first.
void StartSection::Proceed() {
    UI::UIBattle* hub = toolkit_ ? toolkit_->GetBattleSceneUI() : nullptr;
    const bool open = hub && hub->IsWindowOfTypeVisible<UI::Hall::Hall>();
    next_ = NthSuccessor(open ? 1 : 0);
    TriggerProceedNextTutorialSectionEvent();
}

void GiveScapegoatSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    // Proceed and the Next handler both read the reward ID from this field, so Init has to come
    // before them.
    otrID_ = kOneTimeRewardID;
    asked_ = false;
    HookButtonOnce(NextButton, hooked_, [this] { OnClickNextButton(); });
}

void GiveScapegoatSection::ShowPage(bool on) {
    if (!gameObject()) return;
    if (Engine::SceneObject* page = Subsection.Resolve(*gameObject())) page->SetActive(on);
}

void GiveScapegoatSection::Proceed() {
    asked_ = false;
    ShowPage(false);
    // The page was hidden just above, so a player who already has the gift passes through without
    // seeing it.
    if (Taken(toolkit_, otrID_)) {
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    ShowPage(true);
}

void GiveScapegoatSection::OnClickNextButton() {
    if (asked_) return;
    asked_ = true;
    ShowPage(false);
    std::weak_ptr<GiveScapegoatSection*> weak = self_;
    ReceiveOneTimeReward(otrID_, [weak](const ZR::Res::FuncResWithAddValuRes& res) {
        GiveScapegoatSection* self = Running(weak);
        if (!self) return;
        if (!res.IsOK()) {
            // The page comes back, so that its Next can ask again.
            self->asked_ = false;
            self->ShowPage(true);
            return;
        }
        self->toolkit_->OpenRewardPopup(res.addValuResults, [weak] {
            if (GiveScapegoatSection* s = Running(weak)) s->TriggerProceedNextTutorialSectionEvent();
        });
    });
}

TutorialSection* GiveScapegoatSection::GetNextTutorialSection() {
    // The empty check matters because size() is unsigned and subtracting 1 from 0 would wrap
    // around. Three successors give index 2.
    return NextTutorialSections.empty() ? nullptr : NthSuccessor(NextTutorialSections.size() - 1);
}

void SelectTargetUnitSection::Proceed() {
    // Cleared so that an abort leaves no successor from an earlier run.
    next_ = nullptr;
    auto* tab = HallTab<UI::HallComponent::DecompositionTabPanel>(*this, &UI::Hall::Hall::DecompositionTabPanel);
    if (!tab) return;  // aborted
    UI::IconGrids::UnitIconGrid* grid = tab->Grid();
    if (!grid) {
        TriggerAbortedEvent(kNoUnitReason);
        return;
    }
    const std::string kind = Constant(kUnitConstant);
    const std::vector<std::int32_t> party = DefaultPartyEids();
    // Newest first; among equal dates the grid's order.
    std::vector<std::int32_t> candidates;
    // UnitIDOf returns an empty string for anything that isn't a unit, so an empty kind has to be
    // refused or such entries would match.
    for (std::int32_t eid : grid->GetUnitEids())
        if (!kind.empty() && UnitIDOf(eid) == kind && !Contains(candidates, eid)) candidates.push_back(eid);
    auto dateOf = [this](std::int32_t eid) {
        WorldEntity* u = UnitOf(eid);
        return u && u->hasWorldCreateDate() ? u->worldCreateDate().Value : 0.0;
    };
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](std::int32_t a, std::int32_t b) { return dateOf(a) > dateOf(b); });
    std::int32_t chosen = candidates.empty() ? -1 : candidates.front();
    // Prefers the newest unit outside the party and falls back to the newest of all. With A dated
    // 5, B dated 9 in the party and C dated 9, the order is B, C, A and C is chosen.
    for (std::int32_t eid : candidates)
        if (!Contains(party, eid)) {
            chosen = eid;
            break;
        }
    if (WorldEntity* unit = UnitOf(chosen)) {
        const bool member = Contains(party, chosen);
        const bool locked = unit->hasWorldConfLocked() && unit->worldConfLocked().Value;
        // Party membership outranks the lock, so a locked member takes successor 1. A lock alone
        // doesn't pass a unit over; it leads to successor 2.
        next_ = NthSuccessor(member ? 1 : locked ? 2 : 0);
    }
    PointAt(*grid, chosen);
}

void ClickDecomposeButtonSection::Proceed() {
    M3TutorialSection::Proceed();
    // The default when the hall, tab, grid or world can't be reached. The lookup below avoids
    // HallTab because that would abort the section.
    next_ = NthSuccessor(0);
    auto* hall = toolkit_ ? FindByPath(toolkit_->GetUIRoot(), kHallPath) : nullptr;
    auto* component = hall ? hall->GetComponent<UI::Hall::Hall>() : nullptr;
    auto* tab = component
                    ? component->DecompositionTabPanel.ResolveComponent<UI::HallComponent::DecompositionTabPanel>(*hall)
                    : nullptr;
    UI::IconGrids::UnitIconGrid* grid = tab ? tab->Grid() : nullptr;
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    if (!grid || !world) return;
    const std::string kind = toolkit_->GetConstant<std::string>(kUnitConstant);
    WorldEntity* party = world->GetUserParty(std::string("Default"));
    const std::vector<std::int32_t> members =
        party && party->hasWorldPartyUnitEids() ? party->worldPartyUnitEids().Value : std::vector<std::int32_t>{};
    // Highest body level first; among equals the grid's order.
    std::vector<WorldEntity*> units;
    for (std::int32_t eid : grid->GetUnitEids()) {
        WorldEntity* e = ContextsExtensions::GetEntityWithId(world->Context(), eid);
        if (e && e->hasWorldGDUnit() && e->worldGDUnit().GDUnit && e->worldGDUnit().GDUnit->id == kind &&
            std::find(units.begin(), units.end(), e) == units.end())
            units.push_back(e);
    }
    // A unit without a body level ranks as 0, below the threshold of 2.
    auto levelOf = [](WorldEntity* e) { return e->hasWorldUnitBodyLevel() ? e->worldUnitBodyLevel().Value : 0; };
    std::stable_sort(units.begin(), units.end(),
                     [&](WorldEntity* a, WorldEntity* b) { return levelOf(a) > levelOf(b); });
    WorldEntity* chosen = units.empty() ? nullptr : units.front();
    for (WorldEntity* e : units)
        if (!Contains(members, e->id().Value)) {
            chosen = e;
            break;
        }
    // Levels 3 (in the party), 2 and 1 choose the level 2 unit and take the second successor; if
    // the best unit outside the party were level 1, the first would stay.
    if (chosen && levelOf(chosen) >= 2) next_ = NthSuccessor(1);
}

void DecomposeSection::Init(ITutorialToolkit& toolkit) {
    M3TutorialSection::Init(toolkit);
    // As in the ascension chapter, only proceeding reports the finish.
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) {
        if (toolkit_)
            toolkit_->GetEventBus().TriggerTutorialFinishedEvent(this, TutorialEventFinishedArgs{kTutorialID});
    });
}

}  // namespace Tut011

}  // namespace ZR::Tutorial
