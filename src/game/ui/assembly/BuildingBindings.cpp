/*
 * Fills one BuildingEnv with callbacks over the World, the meta context, the sounds and the hub,
 * then hands it to the service set. Some sources, such as the world, the clock and the unit
 * helper, are resolved once while binding; the hub is looked up again on each call. Missing
 * sources lead to empty texts, zeros or no action, so the callbacks can run in a client that binds
 * only part of them. The reward grids' slot filler is set here too, outside the service set, so
 * unbinding has to clear it separately.
 */
#include "game/ui/assembly/BuildingBindings.h"

#include "game/ui/assembly/Provide.h"
#include <memory>
#include <utility>

#include "contexts/MetaContext.h"
#include "game/base/EnumNames.h"
#include "game/meta/GameDataService.h"
#include "game/meta/LocalConfigService.h"
#include "game/meta/ValuQueries.h"
#include "game/world/WorldFacade.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/rewards/RewardSlotGrid.h"
#include "game/ui/shop/Shop.h"
#include "game/base/text/ZRInteger.h"
#include "game/base/types/Valu.h"
#include "platform/engine/UIControls.h"
#include "game/ui/village/buildings/BuildingEnv.h"
#include "game/world/UnitHelperService.h"
#include "platform/engine/FrameLoop.h"

namespace UI::Assembly {

namespace {

// Valuable queries over a game-data holder of the World.
class HolderValuQueries final : public Meta::ValuQueries {
public:
    // Keeps a reference, not a copy, so the game data must outlive this object. The caches are
    // built here once and describe this holder only; another holder needs a new object.
    explicit HolderValuQueries(const GameData::JsonObject::IGameData& data) : data_(data) { BuildQueryCaches(data); }
    // Lets the grade callback compare addresses and notice that the World now holds other game
    // data.
    const GameData::JsonObject::IGameData& Data() const { return data_; }

protected:
    const GameData::JsonObject::IGameData& QueryData() const override { return data_; }

private:
    const GameData::JsonObject::IGameData& data_;
};

}  // namespace

// The text environment must already be in the service set, because its text member is read here
// and not at call time.
void BindBuildingScreens(const ScreenBindings::Parts& parts) {
    Engine::ServiceSet* services = parts.services;
    const InterfaceAssembly::Env* env = parts.env;
    UI::EventManager* bus = parts.bus;
    UI::Village::BuildingEnv b;
    b.world = env != nullptr ? env->world : nullptr;
    b.text = UI::TextEnv::Of(services).text;
    Contexts* contexts = env != nullptr ? env->contexts : nullptr;
    // Answers an empty string when there is no context, service or name; the slot filler below
    // relies on that to pick its fallback.
    b.valuName = [contexts](const ZR::Types::Valu::ValuObj& valu) -> std::string {
        if (contexts == nullptr || !contexts->meta().hasMetaGameDataService()) return {};
        const Meta::GameDataService* gd = contexts->meta().GD();
        return gd != nullptr ? gd->GetValuNameText(valu.CreateCopy()) : std::string();
    };
    // The game-data service's valuable texts; without the service (a client whose meta context
    // holds none), queries built once over the World's game data.
    World::WorldFacade* world = b.world;
    // The outer shared pointer keeps the lambda copyable, which a captured unique_ptr would not,
    // and lets its copies share one set of built queries.
    auto ownQueries = std::make_shared<std::unique_ptr<HolderValuQueries>>();
    b.valuGrade = [contexts, world, ownQueries](const ZR::Types::Valu::ValuObj& valu) {
        UI::Village::ValuGradeLine line;
        const Meta::ValuQueries* gd = contexts != nullptr && contexts->meta().hasMetaGameDataService() ? contexts->meta().GD() : nullptr;
        if (gd == nullptr && world != nullptr && world->GameData() != nullptr) {
            // Built on first use and rebuilt only when the World's holder sits at another address:
            // two calls over the same holder build the caches once.
            if (!*ownQueries || &(*ownQueries)->Data() != world->GameData()) *ownQueries = std::make_unique<HolderValuQueries>(*world->GameData());
            gd = ownQueries->get();
        }
        if (gd == nullptr) return line;
        const ZR::Types::Valu::ValuPtr copy = valu.CreateCopy();
        if (auto grade = gd->GetValuGradeTextID(copy)) {
            const ResInfo::Color c = gd->GetValuGradeColor(copy);
            // A valuable with a grade gets the grade's text and colour, with the flag set; one
            // without gets its category text alone and keeps the line's default colour and flag.
            line = {*grade, true, c.r, c.g, c.b, c.a};
        } else {
            line.textID = gd->GetValuCategoryTextID(copy);
        }
        return line;
    };
    b.playSound = [](const std::string& id) { Controllers::AudioController::PlaySFX(id); };
    b.playInsertSfx = [](const std::string& id) { Controllers::AudioController::PlayInsertSFX(id); };
    b.stopInsertSfx = [] { Controllers::AudioController::StopNowPlayingInsertSFX(); };
    b.openShop = [services = parts.services](int main, int sub) {
        // The numbers are cast as they come, so callers must pass values of the two tab
        // enumerations.
        UI::Shop::Market::Open(services, static_cast<UI::Shop::MainTabType>(main),
                               static_cast<UI::Shop::SubTabType>(sub));
    };
    // The hub is found at call time, so one opened after binding is still seen; with none open the
    // list is empty.
    b.showingValu = [services] {
        UIBattle* hub = UIBattle::Of(services);
        return hub != nullptr ? hub->GetShowingValuTypes() : std::vector<UI::EValuBoardCurrencyType>{};
    };
    b.showValu = [bus](const std::vector<UI::EValuBoardCurrencyType>& list) {
        if (bus != nullptr) bus->TriggerEvent<UI::IValuBoardEventHandler>([&list](UI::IValuBoardEventHandler& h) { h.ShowValu(list); });
    };
    const Engine::Clock* clock = env != nullptr && env->loop ? &env->loop->GetClock() : nullptr;
    b.unscaledDeltaTime = [clock] { return clock != nullptr ? clock->UnscaledDeltaTime() : 0.0f; };
    // Asked for once, here: if the helper is null at this moment, the power stays 0 until the
    // screens are bound again.
    World::UnitHelperService* unitHelper = env != nullptr && env->unitHelper ? env->unitHelper() : nullptr;
    b.unitDefaultPower = [unitHelper](std::int32_t eid) -> std::int64_t { return unitHelper != nullptr ? unitHelper->GetUnitDefaultPower(eid) : 0; };
    b.languageName = [contexts]() -> std::string {
        MetaContext* meta = contexts != nullptr ? &contexts->meta() : nullptr;
        const Meta::LocalConfigService* config = meta != nullptr && meta->hasMetaLocalConfigService() ? meta->LocalConfigService() : nullptr;
        const auto language = config != nullptr ? config->GetLanguage() : GameEnums::SystemLanguage::Unknown;
        // A missing config service and a stored Unknown both end as the default language, so
        // Unknown is not the name returned.
        return ZR::EnumToString(language == GameEnums::SystemLanguage::Unknown ? Meta::LocalConfigService::DEFAULT_LANGUAGE : language);
    };
    // The reward grids' slots name each valuable by its name text (the type only where the game
    // data names none), and show its count.
    UI::Rewards::RewardSlotGrid::SetSlotFiller([valuName = b.valuName](Engine::SceneObject& slot, const ZR::Types::Valu::ValuObj& valu) {
        if (Engine::SceneObject* count = slot.Find("Count"))
            if (auto* text = count->GetComponent<Engine::Text>())
                text->text = valu.IsIconNumberHidden() ? std::string() : Utilities::ZRInteger::FormattedStr(valu.GetCount());
        if (Engine::SceneObject* name = slot.Find("Name"))
            if (auto* text = name->GetComponent<Engine::Text>()) {
                std::string shown = valuName ? valuName(valu) : std::string();
                if (shown.empty()) {
                    const std::string type = valu.GetTypeNameInCategory();
                    // With no name text, a type of "Gold" shows "Gold"; if the type is empty too,
                    // the category is shown.
                    shown = type.empty() ? valu.category : type;
                }
                text->text = shown;
            }
    });
    // Comes last because the move empties the local environment.
    Provide(*parts.services, std::move(b));
}

void UnbindBuildingScreens(Engine::ServiceSet& services) {
    // The filler holds a pointer to the contexts through its name callback, so it must not outlive
    // the binding.
    UI::Rewards::RewardSlotGrid::SetSlotFiller(nullptr);
    Withdraw<UI::Village::BuildingEnv>(services);
}

}  // namespace UI::Assembly
