/*
 * Builds the client's full set of entity contexts and gives them out by reference, by battle name
 * or through static shortcuts. The constructor creates the contexts first and registers their
 * entity indices last, because registration dereferences each of them. The vectors own the battle
 * contexts while the name maps hold plain pointers to the same objects, so the two must change
 * together. The service shortcuts go through the Meta or World context of the shared instance at
 * each call and keep nothing between calls.
 */
#include "game/root/Contexts.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/InputContext.h"
#include "contexts/MetaEntityIndices.h"
#include "contexts/StartEntityIndices.h"
#include "contexts/VillageEntityIndices.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/GameConsts.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/Records.h"
#include "game/meta/GameDataService.h"
#include "game/meta/TimeService.h"

Contexts& Contexts::sharedInstance() {
    // The first call constructs the object, and C++ makes concurrent first callers wait until that
    // is done. Code run by the constructor must not call back into this function, since
    // re-entering the initialization is undefined behaviour.
    static Contexts instance;
    return instance;
}

Contexts::Contexts() {
    const auto& names = GameConsts::BattleNameConst::BattleNames;
    battles_.reserve(names.size());
    battleManagers_.reserve(names.size());
    for (std::string_view name : names) {
        battles_.push_back(std::make_unique<BattleContext>(std::string(name)));
        // The map keeps the address of the heap object, not of the vector slot, so it would stay
        // valid even if the vector moved its elements.
        battleByName_.emplace(std::string(name), battles_.back().get());
    }
    for (std::string_view name : names) {
        battleManagers_.push_back(std::make_unique<BattleManagerContext>(std::string(name)));
        battleManagerByName_.emplace(std::string(name), battleManagers_.back().get());
    }
    input_ = std::make_unique<InputContext>("Input");
    meta_ = std::make_unique<MetaContext>("Meta");
    start_ = std::make_unique<StartContext>("Start");
    village_ = std::make_unique<VillageContext>("Village");
    world_ = std::make_unique<WorldContext>("World");
    InitializeEntityIndices();
}

Contexts::~Contexts() = default;

void Contexts::InitializeEntityIndices() {
    // Every Battle context has its own indices over its own entities.
    for (auto& battle : battles_) RegisterBattleEntityIndices(*battle);
    RegisterMetaEntityIndices(*meta_);
    RegisterStartEntityIndices(*start_);
    RegisterVillageEntityIndices(*village_);
    RegisterWorldEntityIndices(*world_);
}

std::vector<Ecs::ContextBase*> Contexts::allContexts() const {
    std::vector<Ecs::ContextBase*> all{input_.get(), meta_.get(), start_.get(), village_.get(), world_.get()};
    // Growing once here spares the pushes below further reallocations; with 13 battle names the
    // room is 5 + 13 + 13 = 31. The listed pointers stay owned by this object.
    all.reserve(5 + battles_.size() + battleManagers_.size());
    for (const auto& battle : battles_) all.push_back(battle.get());
    for (const auto& manager : battleManagers_) all.push_back(manager.get());
    return all;
}

void Contexts::Reset() {
    for (Ecs::ContextBase* context : allContexts()) context->Reset();
}

BattleContext* Contexts::battle(std::string_view battleName) const {
    auto it = battleByName_.find(battleName);
    return it == battleByName_.end() ? nullptr : it->second;
}

BattleManagerContext* Contexts::battleManager(std::string_view battleName) const {
    auto it = battleManagerByName_.find(battleName);
    return it == battleManagerByName_.end() ? nullptr : it->second;
}

float Contexts::DeltaTime() { return Meta().metaTimeService().instance->GetDeltaTime(); }

World::IWorldInstService* Contexts::WorldInstService() { return World().worldWorldInstService().instance; }
World::UnitHelperService* Contexts::WorldUnitHelperService() { return World().worldUnitHelperService().instance; }
World::IRelicHelperService* Contexts::WorldRelicHelperService() { return World().worldRelicHelperService().instance; }

Meta::GameDataService& Contexts::GameData() {
    ::Meta::GameDataService* service = Meta().metaGameDataService().instance;
    // The component can be present and still hold a null service; this check covers that case
    // before the reference is formed.
    if (!service) throw ZRException("No game-data service is registered");
    return *service;
}

bool Contexts::IsGameDataReady() {
    MetaContext& meta = Meta();
    // Asking for presence first matters, because the accessor on the next line throws when the
    // component is absent.
    if (!meta.hasMetaGameDataService()) return false;
    const ::Meta::GameDataService* service = meta.metaGameDataService().instance;
    return service != nullptr && service->IsInitialized();
}

template <class T>
T Contexts::GetConstant(std::string_view key) {
    const auto* row = GameData().Get<::GameData::JsonObject::Constant>(key);
    // A caller cannot tell a missing row from a stored zero: both give 0 or false. A missing
    // game-data service still throws, from GameData above.
    if (!row) return T{};
    return ::GameData::JsonObject::ConstantEx::GetValue<T>(*row);
}

// The template's body is visible only in this file, so other files can link just the types
// instantiated here. A new type needs a line here and its extern counterpart in the header.
template int32_t Contexts::GetConstant<int32_t>(std::string_view);
template int64_t Contexts::GetConstant<int64_t>(std::string_view);
template float Contexts::GetConstant<float>(std::string_view);
template double Contexts::GetConstant<double>(std::string_view);
template bool Contexts::GetConstant<bool>(std::string_view);
template std::string Contexts::GetConstant<std::string>(std::string_view);

ZR::Types::Valu::ValuPtr Contexts::GetConstValu(std::string_view key) {
    const auto* row = GameData().Get<::GameData::JsonObject::ConstValu>(key);
    if (!row) {
        // There is no neutral valuable to fall back on as GetConstant does, so the key goes into
        // the message: "abc" gives "ConstValu.abc not found".
        throw ZRException("ConstValu." + std::string(key) +
                          " not found. This should be validated in DataManager (ValidateConstValu)");
    }
    return row->valuObj;
}
