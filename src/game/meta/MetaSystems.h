#pragma once
// The ten meta services the launcher builds, and the meta tree whose initialise step puts
// each of them into its slot of the Meta context.
#include "contexts/MetaContext.h"
#include "game/contexts/Feature.h"

namespace Meta {

class IEngineAssetService;
class IEntityService;
class FontService;
class GameDataService;
class LocalConfigService;
class IRandomService;
class TextService;
class ITimeService;
class IViewConstantService;
class IViewService;

// References to the services; owns nothing and never changes.
struct Services {
    // The constructor takes local configuration before game data, unlike the field order.
    Services(IViewService& view, IEntityService& entity, ITimeService& time, LocalConfigService& localConfig,
             GameDataService& gameData, TextService& text, FontService& font, IRandomService& random,
             IEngineAssetService& asset, IViewConstantService& viewConstant)
        : View(view), Entity(entity), Time(time), GameData(gameData), LocalConfig(localConfig), Text(text), Font(font),
          Random(random), Asset(asset), ViewConstant(viewConstant) {}

    IViewService& View;
    IEntityService& Entity;
    ITimeService& Time;
    GameDataService& GameData;
    LocalConfigService& LocalConfig;
    TextService& Text;
    FontService& Font;
    IRandomService& Random;
    IEngineAssetService& Asset;
    IViewConstantService& ViewConstant;
};

// Ten initialise-only systems, one per service: view, entity, time, local configuration, game
// data, text, random, font, asset, view constant. Each replaces its Meta-context slot (creating
// it when absent), so running the tree again rebinds the same services.
class ServiceRegistrationSystems final : public Feature {
public:
    ServiceRegistrationSystems(MetaContext& meta, const Services& services);
};

class MetaSystems final : public Feature {
public:
    MetaSystems(MetaContext& meta, const Services& services);
};

}  // namespace Meta
