#pragma once
// The count-badge engine. Every count badge ("c#..." target id) belongs to one manager that
// knows how to count it; producers only mark a badge dirty, and the update system recounts each
// dirty badge once per frame, writing the count only when it changed. The dirty-marking systems
// share two small bases declared here.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/StartContext.h"
#include "contexts/WorldContext.h"
#include "game/base/gamedata/ContOpenRecords.h"
#include "platform/ecs/Systems.h"

class Contexts;

namespace World {
class WorldFacade;
}

namespace World::Badge {

// Id families whose members end in a variable part (an event, a building, a category, ...).
struct Const {
    static constexpr const char* VIL_OPEN_ID_PREFIX = "c#village#open#";
    static constexpr const char* DGN_OPEN_ID_PREFIX = "c#dgn#open#";
    static constexpr const char* ITEM_NEW_PREFIX = "c#inven#new#";
    static constexpr const char* DAILY_EVENT_DONE_PREFIX = "c#dailyevent#done#";
    static constexpr const char* DAILY_EVENT_REWARD_PREFIX = "c#dailyevent#reward#";
    static constexpr const char* IAR_EVENT_REWARD_PREFIX = "c#iarevent#reward#";
    static constexpr const char* OTR_EVENT_PREFIX = "c#otrevent#reward#";
    static constexpr const char* GACHA_ITEM_COST_AVAIL_PREFIX = "c#gacha#item_avail#";
};

// What the badge systems and managers reach: the World and Start contexts, the World facade and
// the frame's delta time.
struct BadgeEnv {
    WorldContext& world;
    StartContext& start;
    WorldFacade& f;
    std::function<float()> deltaTime;

    // The contexts of the root, with the delta time of its time service.
    static BadgeEnv From(Contexts& contexts, WorldFacade& f);
    // The account has a linked sign-in account of any kind.
    bool IsAccountAnyConnected() const;
};

// The base of the count-badge managers: a fixed set of owned ids and their counting rule.
class ContBadgeManager {
public:
    explicit ContBadgeManager(const BadgeEnv& env) : env_(env) {}
    virtual ~ContBadgeManager() = default;
    ContBadgeManager(const ContBadgeManager&) = delete;
    ContBadgeManager& operator=(const ContBadgeManager&) = delete;

    // In the order they were added.
    const std::vector<std::string>& TargetIDs() const { return targetIDs_; }
    // A second add of the same id changes nothing.
    void AddTargetID(const std::string& targetID);
    void SetDirtyTargetIDs();
    // Adds the count of an owned id to contNum (passed in as 0); any other id leaves it alone.
    virtual void CalcContNum(const std::string& targetID, int32_t& contNum) { (void)targetID, (void)contNum; }

    using StartFilter = std::function<bool(StartEntity&)>;
    using WorldFilter = std::function<bool(WorldEntity&)>;
    // The active content openings of the feature that the player can still play.
    int32_t GetContOpenPlayableCount(ZR::GameOpera::JsonObject::ContOpenFeat feature, int32_t playCountAdded,
                                     const StartFilter& filterContOpen, const WorldFilter& filterCOInstE);

protected:
    WorldFacade& f() const { return env_.f; }
    const BadgeEnv& env() const { return env_; }

private:
    BadgeEnv env_;
    std::vector<std::string> targetIDs_;
};

// Creates the managers and marks every owned id dirty at initialise; recounts dirty badges.
// A manager whose count fails leaves its badge dirty with its old count (one warning until it
// counts again) and is tried again next frame, while the other badges of the frame are still
// counted: one broken counter must not stop the World step.
class UpdateSystem final : public Ecs::IReactiveSystem, public Ecs::IInitializeSystem {
public:
    UpdateSystem(Contexts& contexts, WorldFacade& f);
    explicit UpdateSystem(const BadgeEnv& env);
    ~UpdateSystem() override;

    void RegisterContBadgeManager(std::unique_ptr<ContBadgeManager> cbManager);
    void Initialize() override;
    void Execute() override;
    void Activate() override { collector_->Activate(); }
    void Deactivate() override;
    void Clear() override;

    const std::vector<std::unique_ptr<ContBadgeManager>>& Managers() const { return contBadgeManagers_; }
    ContBadgeManager* ManagerOf(const std::string& targetID) const;

private:
    void Recount(WorldEntity& badgeE);
    void ReleaseFailed();

    BadgeEnv env_;
    std::unique_ptr<Ecs::Collector<WorldEntity>> collector_;
    std::vector<std::unique_ptr<ContBadgeManager>> contBadgeManagers_;
    std::map<std::string, ContBadgeManager*> targetIDsToManagers_;
    // Badges whose count failed, retained until they count again, in the order they failed.
    std::vector<WorldEntity*> failed_;
    std::vector<WorldEntity*> batch_;
    // The last run's failures and the batch being counted; swapped with the two above so that
    // all four keep their storage from run to run.
    std::vector<WorldEntity*> retried_;
    std::vector<WorldEntity*> counting_;
};

// Creates the 23 managers in their fixed order (the order changes no count: the id sets are
// disjoint).
std::vector<std::unique_ptr<ContBadgeManager>> CreateContBadgeManagers(const BadgeEnv& env);

// A collector over the groups of the watched components: an entity is collected when any of
// them is added to it or replaced on it.
std::unique_ptr<Ecs::Collector<WorldEntity>> Watch(WorldContext& world, std::initializer_list<const Ecs::Matcher*> watched);

// The base of the reactive dirty-marking systems.
class DirtySystemReactiveBase : public Ecs::ReactiveSystem<WorldEntity> {
public:
    DirtySystemReactiveBase(const BadgeEnv& env, std::unique_ptr<Ecs::Collector<WorldEntity>> collector)
        : Ecs::ReactiveSystem<WorldEntity>(std::move(collector)), env_(env) {}

protected:
    void SetDirty(const std::string& badgeID);
    const BadgeEnv& env() const { return env_; }
    WorldFacade& f() const { return env_.f; }

private:
    BadgeEnv env_;
};

// The base of the dirty-marking systems that run every frame.
class DirtySystemExecuteBase : public Ecs::IExecuteSystem {
public:
    void Execute() override = 0;
};

}  // namespace World::Badge
