#pragma once
// The battle commands: the player's join, retreat and swap drags become request entities of
// the named battle, a give-up ends an entry battle in combat, a defeat confirmation hands the
// main battle back to its ready state, a resume switches the main battle's play systems on
// again and a preload report tells a battle manager that its unit views are ready. None of
// them calls the server; each acts in the input tree's execute step.
#include "game/input/CommandSystem.h"

namespace ZRInput {

// Every command: a join request in the battle (the battle's join system decides what it does).
class BattleJoinSystem final : public CommandSystem {
public:
    BattleJoinSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

class BattleRetreatSystem final : public CommandSystem {
public:
    BattleRetreatSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

class BattleSwapSystem final : public CommandSystem {
public:
    BattleSwapSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

// The first command only: in combat the battle goes to defeat at once with the give-up reason.
class EntryBattleGiveUpSystem final : public CommandSystem {
public:
    EntryBattleGiveUpSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

// The first command only: a main battle in defeat goes to ready 1.5 s later and fades out now.
class MainBattleDefeatConfirmSystem final : public CommandSystem {
public:
    static constexpr float ReadyDelay = 1.5f;
    MainBattleDefeatConfirmSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

// The first command only: the main battle's play systems are switched on again, whatever its state.
class MainBattleResumeSystem final : public CommandSystem {
public:
    MainBattleResumeSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

// Every command up to the first whose battle manager has no state entity; that one and the
// later ones of the frame are dropped.
class PreloadUnitFinishedSystem final : public CommandSystem {
public:
    PreloadUnitFinishedSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

}  // namespace ZRInput
