#pragma once
// Where the main battle learns that a story shown inside it has ended. A finished in-battle
// story hands the battle back to its ready state; the opening stories of the first chapter
// chain into the next one, and skipping one of them (or reaching the last) brings the story
// unit into the default party and starts the battle story of the second chapter. The default-
// party edits are made at once and saved with the server; a refused save takes the edit back.
//
// Also the consumer of the common reward popup's open and close events, which only reads them.
#include <string>
#include <vector>

#include "game/input/CommandSystem.h"

namespace ZRInput {

class StoryFinishedSystem final : public CommandSystem {
public:
    static constexpr const char* StoryUnitTypeID = "YOUNG_CLASSIC";
    static constexpr int32_t StoryUnitSlot = 2;
    static constexpr const char* BattleStoryCh02 = "StoryCh02_04_Battle";

    StoryFinishedSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

    // On the main battle's state entity: the story to show next; a battle story also moves the
    // battle from its story state to ready.
    static void StartStory(Contexts& contexts, const std::string& storyID, bool battle, bool finishPrev);
    // Saves the party with these slots ("party/setUnits"): the slots and the default-modified
    // flag change at once; only an accepted reply's change lists are applied.
    static void CallPartySetUnits(Contexts& contexts, World::WorldFacade& f, const InputPorts& ports, WorldEntity& partyE,
                                  const std::vector<int32_t>& unitEids);
    // The first unit of that type joins the default party in that slot unless it is in the
    // party already. False when nothing changed.
    static bool AddUnitToDefaultParty(Contexts& contexts, World::WorldFacade& f, const InputPorts& ports,
                                      const std::string& unitTypeID, int32_t index);
    // The first slot holding a unit of that type is emptied. False when no slot matched.
    static bool RemoveUnitFromDefaultParty(Contexts& contexts, World::WorldFacade& f, const InputPorts& ports,
                                           const std::string& unitTypeID);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;

private:
    void Handle(World::WorldFacade* f, const std::string& storyID, bool fromMainBattle, bool skipped);
};

// Reads each open or close event of the common reward popup; nothing follows from it yet.
class UIEventHandlingSystem final : public CommandSystem {
public:
    UIEventHandlingSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

// Gacha-box commands are collected and left for the gacha screens, which handle none yet.
class OpenGachaBoxSystem final : public CommandSystem {
public:
    OpenGachaBoxSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>&) override {}
};

}  // namespace ZRInput
