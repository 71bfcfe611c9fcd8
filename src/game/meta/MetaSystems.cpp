/*
 * Turns a set of service references into initialise systems that write the services' addresses
 * into the Meta context. One template covers all of them: its arguments pair a service type with
 * the context method that fills the slot. MetaSystems nests the registration feature, which adds
 * one system per service. Building the tree changes no slot; that happens when Initialize runs, so
 * nothing may read a service from the context before then.
 */
#include "game/meta/MetaSystems.h"

#include <utility>

namespace Meta {

namespace {

// One initialise system that puts one service into its slot.
template <class Service, void (MetaContext::*Replace)(Service*)>
class RegisterServiceSystem final : public Ecs::IInitializeSystem {
public:
    RegisterServiceSystem(MetaContext& meta, Service& service) : meta_(meta), service_(service) {}
    // The slot receives a plain address, so the service must outlive its use through the context.
    // Because the method pointer is a template argument, pairing a service with a slot of another
    // type does not compile.
    void Initialize() override { (meta_.*Replace)(&service_); }

private:
    MetaContext& meta_;
    Service& service_;
};

using RegisterViewServiceSystem = RegisterServiceSystem<IViewService, &MetaContext::ReplaceMetaViewService>;
using RegisterEntityServiceSystem = RegisterServiceSystem<IEntityService, &MetaContext::ReplaceMetaEntityService>;
using RegisterTimeServiceSystem = RegisterServiceSystem<ITimeService, &MetaContext::ReplaceMetaTimeService>;
using RegisterLocalConfigServiceSystem =
    RegisterServiceSystem<LocalConfigService, &MetaContext::ReplaceMetaLocalConfigService>;
using RegisterGameDataServiceSystem = RegisterServiceSystem<GameDataService, &MetaContext::ReplaceMetaGameDataService>;
using RegisterTextServiceSystem = RegisterServiceSystem<TextService, &MetaContext::ReplaceMetaTextService>;
using RegisterRandomServiceSystem = RegisterServiceSystem<IRandomService, &MetaContext::ReplaceMetaRandomService>;
using RegisterFontServiceSystem = RegisterServiceSystem<FontService, &MetaContext::ReplaceMetaFontService>;
using RegisterAssetServiceSystem = RegisterServiceSystem<IEngineAssetService, &MetaContext::ReplaceMetaAssetService>;
using RegisterViewConstantServiceSystem =
    RegisterServiceSystem<IViewConstantService, &MetaContext::ReplaceMetaViewConstantService>;

}  // namespace

// Each system binds to the service object itself, not to the Services struct, so the struct is
// needed only during construction. Services are picked by field name, so reordering the struct's
// fields does not affect this list.
ServiceRegistrationSystems::ServiceRegistrationSystems(MetaContext& meta, const Services& services)
    : Feature("ServiceRegistrationSystems") {
    Add<RegisterViewServiceSystem>(meta, services.View);
    Add<RegisterEntityServiceSystem>(meta, services.Entity);
    Add<RegisterTimeServiceSystem>(meta, services.Time);
    Add<RegisterLocalConfigServiceSystem>(meta, services.LocalConfig);
    Add<RegisterGameDataServiceSystem>(meta, services.GameData);
    Add<RegisterTextServiceSystem>(meta, services.Text);
    Add<RegisterRandomServiceSystem>(meta, services.Random);
    Add<RegisterFontServiceSystem>(meta, services.Font);
    Add<RegisterAssetServiceSystem>(meta, services.Asset);
    Add<RegisterViewConstantServiceSystem>(meta, services.ViewConstant);
}

MetaSystems::MetaSystems(MetaContext& meta, const Services& services) : Feature("MetaSystems") {
    Add<ServiceRegistrationSystems>(meta, services);
}

}  // namespace Meta
