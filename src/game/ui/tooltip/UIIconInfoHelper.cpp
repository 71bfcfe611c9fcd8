#include "game/ui/tooltip/UIIconInfoHelper.h"

#include <memory>

#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/meta/TextService.h"
#include "game/meta/ValuQueries.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/tooltip/TooltipManager.h"

namespace UI {
namespace {

UIIconInfoHelper::Env& TheEnv() {
    static UIIconInfoHelper::Env env;
    return env;
}

}  // namespace

void UIIconInfoHelper::Bind(Env env) { TheEnv() = std::move(env); }
const UIIconInfoHelper::Env& UIIconInfoHelper::Current() { return TheEnv(); }

const char* UIIconInfoHelper::PopupPath(Popup popup) {
    switch (popup) {
        case Popup::MultipleSelectReward: return "Inven/MultipleChoiceRewardBoxSingular";
        case Popup::RandomReward: return "Dungeon/DungeonRandomRewardPopup";
        case Popup::ScoreDetail: return "Concert/ConcertScoreDetailPopup";
        case Popup::GearDetail: return "Gear/GearDetailInfoPopup";
        case Popup::MagicEnchantInfo: return "Inven/InventoryUnavailablePopup";
    }
    return "";
}

void UIIconInfoHelper::Open(Popup popup, const ZR::Types::Valu::ValuObj& valuObj, bool forceDestroyPrevModals) {
    const Env& env = TheEnv();
    Engine::SceneObject* modal = nullptr;
    if (env.pushModal)
        modal = env.pushModal(PopupPath(popup), forceDestroyPrevModals);
    else if (UIBattle* hub = UIBattle::Instance())
        modal = hub->PushModal(PopupPath(popup), forceDestroyPrevModals);
    if (modal && env.initPopup) env.initPopup(popup, *modal, valuObj);
}

void UIIconInfoHelper::OpenInfoTooltipOrPopup(Engine::PointerEventData& eventData, const ZR::Types::Valu::ValuObj& valuObj) {
    using ZR::Types::Valu::Category;
    Category category;
    try {
        category = valuObj.GetCategory();
    } catch (const std::exception&) {
        return;  // a valuable of no known category explains nothing
    }
    const Env& env = TheEnv();
    switch (category) {
        case Category::ITM: {
            const auto valu = std::make_shared<ZR::Types::Valu::ValuObj>(valuObj);
            const GameEnums::ItemCategory itemCategory =
                env.valuQueries ? env.valuQueries->GetItemCategory(valu) : GameEnums::ItemCategory::NULL_VAL;
            if (itemCategory == GameEnums::ItemCategory::selectable) {
                OpenMultipleSelectRewardPopup(valuObj, false);
            } else if (itemCategory == GameEnums::ItemCategory::rewardbundle) {
                Open(Popup::RandomReward, valuObj, false);
            } else {
                const auto* gd = Icons::IconEnv::GD();
                const auto* row = gd && valuObj.ITM ? gd->Get<GameData::JsonObject::Item>(valuObj.ITM->itemID) : nullptr;
                OpenTextTooltip(eventData, valuObj, row ? row->GetNumberForDesc0() : -1);
            }
            return;
        }
        case Category::RLC: OpenScoreDetailInfoPopup(valuObj); return;
        case Category::GER: OpenGearDetailInfoPopup(valuObj); return;
        case Category::CRN:
        case Category::UNT:
        case Category::HXP: OpenTextTooltip(eventData, valuObj, -1); return;
    }
}

void UIIconInfoHelper::OpenTextTooltip(Engine::PointerEventData& eventData, const ZR::Types::Valu::ValuObj& valuObj, std::int64_t lDesc0Amount) {
    const Env& env = TheEnv();
    Tooltip::TooltipManager* manager = Tooltip::TooltipManager::Instance();
    if (!manager || !env.valuQueries) return;
    const auto valu = std::make_shared<ZR::Types::Valu::ValuObj>(valuObj);
    const std::string name = env.valuQueries->GetValuNameText(valu);
    const std::string tooltipID = env.valuQueries->GetValuTooltipTextID(valu);
    const std::string title = env.text ? env.text->Get(name) : name;
    std::string desc = tooltipID;
    if (env.text) desc = lDesc0Amount >= 0 ? env.text->Get(tooltipID, {ZR::Text::FormatArg(lDesc0Amount)}) : env.text->Get(tooltipID);
    manager->ShowTextTooltip(eventData.position, title, desc);
}

void UIIconInfoHelper::OpenGearDetailInfoPopup(const ZR::Types::Valu::ValuObj& valuObj) { Open(Popup::GearDetail, valuObj, false); }
void UIIconInfoHelper::OpenScoreDetailInfoPopup(const ZR::Types::Valu::ValuObj& valuObj) { Open(Popup::ScoreDetail, valuObj, true); }
void UIIconInfoHelper::OpenMultipleSelectRewardPopup(const ZR::Types::Valu::ValuObj& valuObj, bool bForceDestoryPrevModal) {
    Open(Popup::MultipleSelectReward, valuObj, bForceDestoryPrevModal);
}
void UIIconInfoHelper::OpenMagicEnchantInfoPopup(const ZR::Types::Valu::ValuObj& valuObj, bool bForceDestoryPrevModal) {
    Open(Popup::MagicEnchantInfo, valuObj, bForceDestoryPrevModal);
}

}  // namespace UI
