/*
 * Puts four environments in the service set: icon info, icon grids, unit detail boxes and the
 * background that closes tooltips. A touch on a grid icon goes through a grid callback, which
 * updates the tooltip manager's screen size and then has the hub or the icon helper open the box.
 * Several callbacks keep the env pointer itself, so the Env must live until UnbindTooltips has
 * run.
 */
#include "game/ui/assembly/TooltipBindings.h"
#include "game/ui/assembly/Provide.h"
#include "game/ui/assembly/DungeonBindings.h"

#include "contexts/MetaContext.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/Log.h"
#include "game/meta/GameDataService.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/sidemenu/ChoiceAndSalePopups.h"
#include "game/ui/tooltip/TooltipManager.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"

namespace UI::Assembly {

namespace {

// Null when the contexts or the service are not there yet; the has-test comes first because the
// service may be fetched only once it exists.
const Meta::GameDataService* GameDataServiceOf(const InterfaceAssembly::Env& env) {
    if (!env.contexts) return nullptr;
    MetaContext& meta = env.contexts->meta();
    return meta.hasMetaGameDataService() ? meta.GD() : nullptr;
}

// Boxes opened at a touch are placed on the screen of the last input.
void FollowScreen(const Engine::ServiceSet* services, const Engine::EventSystem* events) {
    // Without a manager or an event system the last known size simply stays.
    if (auto* manager = UI::Tooltip::TooltipManager::Of(services); manager && events)
        manager->screenSize = events->screenSize;
}

// The game-data unit of an id; none (with a log line) for an unknown one.
const GameData::JsonObject::Unit* UnitRow(const InterfaceAssembly::Env& env, const std::string& unitID) {
    // The game data is fetched at each lookup, so tables that load after binding are found.
    const auto* gd = env.gameData ? env.gameData() : nullptr;
    const auto* unit = gd ? gd->Get<GameData::JsonObject::Unit>(std::string_view(unitID)) : nullptr;
    if (!unit) ZR::Log::Warning("No unit record " + unitID + " for its tooltip");
    return unit;
}

}  // namespace

void BindTooltips(const TooltipParts& parts) {
    Engine::ServiceSet* services = parts.services;
    const InterfaceAssembly::Env* env = parts.env;
    Engine::EventSystem* events = parts.events;

    UI::UIIconInfoHelper::Env info;
    // Read once, here, whereas the detail boxes below ask for the service at each use.
    info.valuQueries = GameDataServiceOf(*env);
    info.text = env->texts;
    info.initPopup = [](UI::UIIconInfoHelper::Popup popup, Engine::SceneObject& modal,
                        const ZR::Types::Valu::ValuObj& valu) {
        // The multiple choice popup is filled here and ends the call; the other kinds are passed
        // on by number to the shared InitIconInfoPopup.
        if (popup == UI::UIIconInfoHelper::Popup::MultipleSelectReward) {
            if (auto* box = modal.GetComponent<UI::SideMenu::UIMultipleChoiceRewardPopup>()) box->InitializeInfo(valu);
            return;
        }
        InitIconInfoPopup(static_cast<int>(popup), modal, valu);
    };
    // Stored with Set and not Provide, which is why UnbindTooltips removes it with Clear.
    parts.services->Set(std::move(info));

    UI::IconGrids::IconGridHub grids;
    grids.openTextTooltipByUnit = [env, events, services](Engine::Vector2 position, const std::string& unitID) {
        UIBattle* hub = UIBattle::Of(services);
        // The record is looked up only if a hub is there to show it, so a missing hub causes no
        // log line about the unit.
        const auto* unit = hub ? UnitRow(*env, unitID) : nullptr;
        if (!unit) return;
        // Must come before the box opens, since its place is worked out from this size.
        FollowScreen(services, events);
        hub->OpenTextTooltipByUnit(position, *unit);
    };
    grids.openTextTooltipByMonster = [env, events, services](Engine::Vector2 position, const std::string& unitID) {
        UIBattle* hub = UIBattle::Of(services);
        const auto* unit = hub ? UnitRow(*env, unitID) : nullptr;
        if (!unit) return;
        FollowScreen(services, events);
        hub->OpenTextTooltipByMonster(position, *unit);
    };
    grids.openInfoTooltipOrPopup = [events, services = parts.services](Engine::PointerEventData& e,
                                                                       const ZR::Types::Valu::ValuObj& valu) {
        FollowScreen(services, events);
        UI::UIIconInfoHelper::OpenInfoTooltipOrPopup(services, e, valu);
    };
    grids.openToastMessage = [services](const std::string& textID) {
        if (UIBattle* hub = UIBattle::Of(services)) hub->OpenToastMessage(textID);
    };
    Provide(*parts.services, std::move(grids));

    UI::Tooltip::UnitTooltipEnv boxes;
    boxes.world = env->world;
    boxes.queries = [env]() -> const Meta::GameDataQueries* { return GameDataServiceOf(*env); };
    boxes.assets = env->assets;
    Provide(*parts.services, std::move(boxes));

    // The getter does two things at each call: it refreshes the screen size and returns the
    // frame's input, so a touch is judged against the screen it was made on.
    Provide(*parts.services, UI::Tooltip::TooltipBackgroundEnv{
                                 [input = parts.frameInput, events, services]() -> const Engine::InputState* {
                                     FollowScreen(services, events);
                                     return input;
                                 }});
}

// Takes the four out in the reverse order of binding.
void UnbindTooltips(Engine::ServiceSet& services) {
    Withdraw<UI::Tooltip::TooltipBackgroundEnv>(services);
    Withdraw<UI::Tooltip::UnitTooltipEnv>(services);
    Withdraw<UI::IconGrids::IconGridHub>(services);
    services.Clear<UI::UIIconInfoHelper::Env>();
}

}  // namespace UI::Assembly
