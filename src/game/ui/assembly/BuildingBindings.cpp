#include "game/ui/assembly/BuildingBindings.h"

#include <utility>

#include "contexts/MetaContext.h"
#include "game/meta/GameDataService.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/village/buildings/BuildingEnv.h"
#include "game/world/UnitHelperService.h"
#include "platform/engine/FrameLoop.h"

namespace UI::Assembly {

void BindBuildingScreens(const ScreenBindings::Parts& parts) {
    const InterfaceAssembly::Env* env = parts.env;
    UI::EventManager* bus = parts.bus;
    UI::Village::BuildingEnv b;
    b.world = env != nullptr ? env->world : nullptr;
    b.text = UI::TextEnv::Current().text;
    Contexts* contexts = env != nullptr ? env->contexts : nullptr;
    b.valuName = [contexts](const ZR::Types::Valu::ValuObj& valu) -> std::string {
        if (contexts == nullptr || !contexts->meta().hasMetaGameDataService()) return {};
        const Meta::GameDataService* gd = contexts->meta().GD();
        return gd != nullptr ? gd->GetValuNameText(valu.CreateCopy()) : std::string();
    };
    b.valuGrade = [contexts](const ZR::Types::Valu::ValuObj& valu) {
        UI::Village::ValuGradeLine line;
        if (contexts == nullptr || !contexts->meta().hasMetaGameDataService()) return line;
        const Meta::GameDataService* gd = contexts->meta().GD();
        if (gd == nullptr) return line;
        const ZR::Types::Valu::ValuPtr copy = valu.CreateCopy();
        if (auto grade = gd->GetValuGradeTextID(copy)) {
            const ResInfo::Color c = gd->GetValuGradeColor(copy);
            line = {*grade, true, c.r, c.g, c.b, c.a};
        } else {
            line.textID = gd->GetValuCategoryTextID(copy);
        }
        return line;
    };
    b.playSound = [](const std::string& id) { Controllers::AudioController::PlaySFX(id); };
    b.playInsertSfx = [](const std::string& id) { Controllers::AudioController::PlayInsertSFX(id); };
    b.stopInsertSfx = [] { Controllers::AudioController::StopNowPlayingInsertSFX(); };
    b.openShop = [](int main, int sub) {
        UI::Shop::Market::Open(static_cast<UI::Shop::MainTabType>(main), static_cast<UI::Shop::SubTabType>(sub));
    };
    b.showingValu = [] {
        UIBattle* hub = UIBattle::Instance();
        return hub != nullptr ? hub->GetShowingValuTypes() : std::vector<UI::EValuBoardCurrencyType>{};
    };
    b.showValu = [bus](const std::vector<UI::EValuBoardCurrencyType>& list) {
        if (bus != nullptr) bus->TriggerEvent<UI::IValuBoardEventHandler>([&list](UI::IValuBoardEventHandler& h) { h.ShowValu(list); });
    };
    const Engine::Clock* clock = env != nullptr && env->loop ? &env->loop->GetClock() : nullptr;
    b.unscaledDeltaTime = [clock] { return clock != nullptr ? clock->UnscaledDeltaTime() : 0.0f; };
    World::UnitHelperService* unitHelper = env != nullptr && env->unitHelper ? env->unitHelper() : nullptr;
    b.unitDefaultPower = [unitHelper](std::int32_t eid) -> std::int64_t { return unitHelper != nullptr ? unitHelper->GetUnitDefaultPower(eid) : 0; };
    UI::Village::BuildingEnv::Bind(std::move(b));
}

void UnbindBuildingScreens() { UI::Village::BuildingEnv::Bind({}); }

}  // namespace UI::Assembly
