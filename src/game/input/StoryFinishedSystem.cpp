/*
 * Turns story-finished commands into changes on the main battle's state entity and on the user's
 * default party. ExecuteEntities gets the world facade for the batch and hands each command to
 * Handle, which queues the finish, starts the next opening story, or jumps to the battle story.
 * Party edits go through CallPartySetUnits, which changes the local party first and registers an
 * undo for a refused reply. Without a facade the battle still moves on and just the party edit is
 * dropped. The two further systems at the end change nothing.
 */
#include "game/input/StoryFinishedSystem.h"

#include <algorithm>
#include <array>
#include <utility>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/InputMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/EnumNames.h"
#include "game/base/BattleStateEnums.h"
#include "game/base/GameEnums.h"
#include "game/base/Log.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/root/Contexts.h"
#include "game/world/WorldFacade.h"

namespace ZRInput {

using GameEnums::BattleState;

namespace {

constexpr const char* MainBattle = "MainBattle";
// The order is the playing order, because Handle starts the element after the finished one. The
// last entry has to be the story that Handle catches before it takes that next element; otherwise
// it would step past the end.
constexpr std::array<const char*, 4> OpeningStories = {"StoryCh01_01_R", "StoryCh01_02_R", "StoryCh01_04_R",
                                                       "StoryCh01_05_R"};

BattleManagerEntity* MainBattleState(Contexts& contexts) {
    return contexts.battleManager(MainBattle)->btlMgrStateEntity();
}

// The result points into the unit's game data record and is not a copy. Null means the unit has no
// record, so callers check it before comparing.
const std::string* UnitTypeOf(WorldEntity& unit) {
    if (!unit.hasWorldGDUnit() || unit.worldGDUnit().GDUnit == nullptr) return nullptr;
    return &unit.worldGDUnit().GDUnit->id;
}

// A party without a slot list counts as missing too, so callers can read the slots of a non-null
// result without a further check.
WorldEntity* DefaultParty(World::WorldFacade& f) {
    WorldEntity* party = f.WI().GetUserParty(ZR::EnumToString(GameEnums::PartyType::Default));
    if (party == nullptr || !party->hasWorldPartyUnitEids()) {
        ZR::Log::Warning("The account has no default party to edit");
        return nullptr;
    }
    return party;
}

}  // namespace

StoryFinishedSystem::StoryFinishedSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputStoryFinished(),
                    &InputEntity::hasZRInputStoryFinished) {}

void StoryFinishedSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    // The story player sends one per story end; should two arrive in one frame, each is handled
    // in turn.
    World::WorldFacade* f = _ports->world ? _ports->world() : nullptr;
    for (InputEntity* e : entities) {
        const auto command = e->zRInputStoryFinished();
        Handle(f, command.StoryID, command.FromMainBattle, command.Skipped);
    }
}

void StoryFinishedSystem::Handle(World::WorldFacade* f, const std::string& storyID, bool fromMainBattle, bool skipped) {
    if (!fromMainBattle) return;
    BattleManagerEntity* state = MainBattleState(_contexts);
    if (state == nullptr) return;
    // Cleared before the branches: a story outside the opening list leaves the marker absent,
    // while the other two paths have StartStory put a new one in place.
    if (state->hasBtlMgrStoryStarted()) state->RemoveBtlMgrStoryStarted();

    const auto opening = std::find(OpeningStories.begin(), OpeningStories.end(), storyID);
    // Stories outside the opening chain end here. Their ID is left on the state entity as pending,
    // and the battle goes from Story to Ready with no delay.
    if (opening == OpeningStories.end()) {
        if (storyID == "StoryCh01_06_R") {
            if (f != nullptr) {
                RemoveUnitFromDefaultParty(_contexts, *f, *_ports, StoryUnitTypeID);
            } else {
                ZR::Log::Warning("No World facade yet: the story unit stays in the default party");
            }
        }
        state->AddBtlMgrEventStoryFinishPending(storyID);
        state->ReplaceBtlMgrStateTransition(BattleState::Story, BattleState::Ready, 0.0f);
        return;
    }
    // Skipping any opening story skips the rest of the chain: a skipped StoryCh01_01_R lands here
    // just like a fully watched StoryCh01_05_R.
    if (skipped || storyID == "StoryCh01_05_R") {
        if (f != nullptr) {
            AddUnitToDefaultParty(_contexts, *f, *_ports, StoryUnitTypeID, StoryUnitSlot);
        } else {
            ZR::Log::Warning("No World facade yet: the story unit does not join the default party");
        }
        StartStory(_contexts, BattleStoryCh02, true, true);
        if (_ports->logEvent) _ports->logEvent("tutorial progress", "tutorial0", true);
        return;
    }
    // An unskipped StoryCh01_02_R starts StoryCh01_04_R. The last entry was handled above, so
    // there is a next element. With battle false the battle state is not changed.
    StartStory(_contexts, *std::next(opening), false, true);
}

void StoryFinishedSystem::StartStory(Contexts& contexts, const std::string& storyID, bool battle, bool finishPrev) {
    BattleManagerEntity* state = MainBattleState(contexts);
    if (state == nullptr) return;
    state->ReplaceBtlMgrStoryStarted(storyID, finishPrev, !battle);
    if (battle) state->ReplaceBtlMgrStateTransition(BattleState::Story, BattleState::Ready, 0.0f);
}

// Both edit methods end here with a complete slot list, not a difference. The facade is held by
// reference in the reply step and must still exist when the reply arrives; the ports are copied.
void StoryFinishedSystem::CallPartySetUnits(Contexts& contexts, World::WorldFacade& f, const InputPorts& ports,
                                            WorldEntity& partyE, const std::vector<int32_t>& unitEids) {
    std::vector<std::string> guids;
    guids.reserve(unitEids.size());
    for (int32_t eid : unitEids) {
        WorldEntity* unit = eid >= 0 ? ContextsExtensions::GetEntityWithId(contexts.world(), eid) : nullptr;
        // An empty slot or an unknown unit gives an empty string instead of being left out, so
        // each guid keeps its slot position: {5, -1, 9} becomes three entries with an empty one in
        // the middle.
        guids.push_back(unit != nullptr && unit->hasWorldUnitGuid() ? unit->worldUnitGuid().Value : std::string());
    }
    const std::string partyID = partyE.worldPartyID().Value;
    // Both old values are taken before the update below, since the undo needs them and the party
    // entity no longer has them afterwards.
    const std::vector<int32_t> before = partyE.worldPartyUnitEids().Value;
    const bool modifiedBefore = partyE.isWorldPartyDefaultModified();
    f.WI().UpdatePartyUnitEids(partyE, unitEids);
    partyE.isWorldPartyDefaultModified(true);

    ZR::Param::SetMember prm;
    prm.partyID = partyID;
    prm.unitGuids = std::move(guids);
    World::ReplySteps<ZR::Endpoint::PartySetUnits> steps;
    steps.onNotOK = [&f, portsCopy = ports, partyID, before, after = unitEids, modifiedBefore](const auto& reply) {
        const std::string cmd(ZR::Endpoint::PartySetUnits::Command);
        WorldEntity* party = f.WI().GetUserParty(partyID);
        // The undo runs only while the party still holds exactly the slots this call set. If a
        // later edit changed them, restoring the old list would wipe out that edit, so the refusal
        // is reported without an undo.
        if (party == nullptr || !party->hasWorldPartyUnitEids() || party->worldPartyUnitEids().Value != after) {
            ReportRefusal(portsCopy, cmd, reply.fec, "");
            return;
        }
        f.WI().UpdatePartyUnitEids(*party, before);
        party->isWorldPartyDefaultModified(modifiedBefore);
        ReportRefusal(portsCopy, cmd, reply.fec, "the story edit of party " + partyID);
    };
    f.SendSeq<ZR::Endpoint::PartySetUnits>(prm, std::move(steps));
}

// Works on a copy of the slots, so each early return leaves the party untouched. A unit already in
// the target slot is replaced: {5, 7, 8} with unit 9 at index 2 becomes {5, 7, 9}.
bool StoryFinishedSystem::AddUnitToDefaultParty(Contexts& contexts, World::WorldFacade& f, const InputPorts& ports,
                                                const std::string& unitTypeID, int32_t index) {
    WorldEntity* party = DefaultParty(f);
    if (party == nullptr) return false;
    std::vector<int32_t> slots = party->worldPartyUnitEids().Value;
    WorldEntity* found = nullptr;
    for (WorldEntity* unit : contexts.world().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities()) {
        const std::string* type = UnitTypeOf(*unit);
        if (type != nullptr && *type == unitTypeID && unit->hasId()) {
            found = unit;
            break;
        }
    }
    if (found == nullptr) return false;
    const int32_t eid = found->id().Value;
    // A unit may stand in the party only once, whichever slot it holds.
    if (std::find(slots.begin(), slots.end(), eid) != slots.end()) return false;
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) {
        ZR::Log::Warning("The default party has no slot " + std::to_string(index));
        return false;
    }
    slots[static_cast<std::size_t>(index)] = eid;
    CallPartySetUnits(contexts, f, ports, *party, slots);
    return true;
}

bool StoryFinishedSystem::RemoveUnitFromDefaultParty(Contexts& contexts, World::WorldFacade& f, const InputPorts& ports,
                                                     const std::string& unitTypeID) {
    WorldEntity* party = DefaultParty(f);
    if (party == nullptr) return false;
    std::vector<int32_t> slots = party->worldPartyUnitEids().Value;
    for (int32_t& slot : slots) {
        WorldEntity* unit = slot >= 0 ? ContextsExtensions::GetEntityWithId(contexts.world(), slot) : nullptr;
        if (unit == nullptr) continue;
        const std::string* type = UnitTypeOf(*unit);
        if (type == nullptr || *type != unitTypeID) continue;
        // -1 marks an empty slot; the list keeps its length and the other units keep their places.
        // The return after the first match leaves any further unit of this type in the party.
        slot = -1;
        CallPartySetUnits(contexts, f, ports, *party, slots);
        return true;
    }
    return false;
}

UIEventHandlingSystem::UIEventHandlingSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputUIEventCommonValuPopup(),
                    &InputEntity::hasZRInputUIEventCommonValuPopup) {}

void UIEventHandlingSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    for (InputEntity* e : entities) {
        // The read below needs the component, so an entity without it is passed over.
        if (!e->hasZRInputUIEventCommonValuPopup()) continue;
        [[maybe_unused]] const auto eventType = e->zRInputUIEventCommonValuPopup().EventType;
    }
}

OpenGachaBoxSystem::OpenGachaBoxSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputGachaBox(), &InputEntity::hasZRInputGachaBox) {}

}  // namespace ZRInput
