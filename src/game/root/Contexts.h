#pragma once
// The one root through which the client reaches game state: one Battle and one BattleManager
// context per battle name, and the Input, Meta, Start, Village and World contexts, 31 in all,
// with their entity indices; plus the static shortcuts the rest of the client uses.
//
// The contexts are only declared here: a file that uses a context includes that context's
// own header ("contexts/WorldContext.h", ...).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "contexts/BattleFwd.h"
#include "contexts/BattleManagerFwd.h"
#include "contexts/InputFwd.h"
#include "contexts/MetaFwd.h"
#include "contexts/StartFwd.h"
#include "contexts/VillageFwd.h"
#include "contexts/WorldFwd.h"
#include "platform/ecs/Context.h"

namespace ZR::Types::Valu {
class ValuObj;
using ValuPtr = std::shared_ptr<ValuObj>;
}  // namespace ZR::Types::Valu
namespace Meta {
class GameDataService;
}
namespace World {
class IRelicHelperService;
class IWorldInstService;
class UnitHelperService;
}  // namespace World

class Contexts final : public Ecs::IContexts {
public:
    // Made on first use and never replaced.
    static Contexts& sharedInstance();

    // Builds every context (the battles in battle-name order, then their battle managers, then
    // Input, Meta, Start, Village and World) and registers the entity indices.
    Contexts();
    Contexts(const Contexts&) = delete;
    Contexts& operator=(const Contexts&) = delete;
    ~Contexts() override;

    // Input, Meta, Start, Village, World, the 13 Battle contexts, then the 13 BattleManager
    // contexts, each group in battle-name order. A new list on every call.
    std::vector<Ecs::ContextBase*> allContexts() const override;
    // Resets every context of allContexts, in that order.
    void Reset();

    InputContext& input() const { return *input_; }
    MetaContext& meta() const { return *meta_; }
    StartContext& start() const { return *start_; }
    VillageContext& village() const { return *village_; }
    WorldContext& world() const { return *world_; }
    // The contexts of a battle; null for a name that is not one of the battle names. No
    // allocation: the lookup hashes the name in place.
    BattleContext* battle(std::string_view battleName) const;
    BattleManagerContext* battleManager(std::string_view battleName) const;

    // ---- static shortcuts through sharedInstance ----
    static MetaContext& Meta() { return sharedInstance().meta(); }
    static InputContext& Input() { return sharedInstance().input(); }
    static StartContext& Start() { return sharedInstance().start(); }
    static WorldContext& World() { return sharedInstance().world(); }
    static VillageContext& Village() { return sharedInstance().village(); }
    static BattleContext* Battle(std::string_view battleName) { return sharedInstance().battle(battleName); }
    static BattleManagerContext* BattleManager(std::string_view battleName) {
        return sharedInstance().battleManager(battleName);
    }

    // These read services that must already be registered; an absent one fails with the
    // framework's exception for an absent unique component.
    static float DeltaTime();
    static ::World::IWorldInstService* WorldInstService();
    static ::World::UnitHelperService* WorldUnitHelperService();
    static ::World::IRelicHelperService* WorldRelicHelperService();
    static ::Meta::GameDataService& GameData();
    // Readable at any time: a game-data service is registered and holds loaded data.
    static bool IsGameDataReady();

    // The typed value of the Constant row of this key; the type's zero value (0, 0.0, an empty
    // text) when there is no such row. T is int32_t, int64_t, float, double, bool or std::string.
    template <class T>
    static T GetConstant(std::string_view key);
    // The valuable of the ConstValu row of this key; fails with ZRException when there is none.
    static ZR::Types::Valu::ValuPtr GetConstValu(std::string_view key);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };
    template <class C>
    using ByName = std::unordered_map<std::string, C*, NameHash, std::equal_to<>>;

    void InitializeEntityIndices();

    // In battle-name order.
    std::vector<std::unique_ptr<BattleContext>> battles_;
    std::vector<std::unique_ptr<BattleManagerContext>> battleManagers_;
    ByName<BattleContext> battleByName_;
    ByName<BattleManagerContext> battleManagerByName_;
    std::unique_ptr<InputContext> input_;
    std::unique_ptr<MetaContext> meta_;
    std::unique_ptr<StartContext> start_;
    std::unique_ptr<VillageContext> village_;
    std::unique_ptr<WorldContext> world_;
};

extern template int32_t Contexts::GetConstant<int32_t>(std::string_view);
extern template int64_t Contexts::GetConstant<int64_t>(std::string_view);
extern template float Contexts::GetConstant<float>(std::string_view);
extern template double Contexts::GetConstant<double>(std::string_view);
extern template bool Contexts::GetConstant<bool>(std::string_view);
extern template std::string Contexts::GetConstant<std::string>(std::string_view);
