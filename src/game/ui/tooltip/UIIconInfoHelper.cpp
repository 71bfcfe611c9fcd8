/*
 * Turns a valuable into the tooltip or popup that explains it. The pointer overload finds the
 * service set of the clicked object and hands over to the main dispatch, which branches on the
 * valuable's category and, for items, on the item category too. The popup branches meet in Open,
 * which pushes the modal and then has the environment fill it; the others end in OpenTextTooltip,
 * which asks the tooltip manager. Nothing is kept between calls: environment, hub and manager are
 * looked up anew from the service set.
 */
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
// The switch has no default branch, so a compiler that checks enum switches can report a popup
// added without a path. A value outside the enum reaches the final return.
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

void UIIconInfoHelper::Open(const Engine::ServiceSet* services, Popup popup, const ZR::Types::Valu::ValuObj& valuObj,
                            bool forceDestroyPrevModals) {
    const Env& env = Of(services);
    Engine::SceneObject* modal = nullptr;
    // A set pushModal decides alone: when it returns null, the hub's stack is not tried as a
    // second choice and initPopup is skipped.
    if (env.pushModal)
        modal = env.pushModal(PopupPath(popup), forceDestroyPrevModals);
    else if (UIBattle* hub = UIBattle::Of(services)) modal = hub->PushModal(PopupPath(popup), forceDestroyPrevModals);
    if (modal && env.initPopup) env.initPopup(popup, *modal, valuObj);
}

void UIIconInfoHelper::OpenInfoTooltipOrPopup(Engine::PointerEventData& eventData, const ZR::Types::Valu::ValuObj& valuObj) {
    const Engine::SceneObject* at = eventData.pointerPress != nullptr ? eventData.pointerPress : eventData.pointerEnter;
    OpenInfoTooltipOrPopup(Engine::ServicesOf(at), eventData, valuObj);
}

void UIIconInfoHelper::OpenInfoTooltipOrPopup(const Engine::ServiceSet* services, Engine::PointerEventData& eventData,
                                              const ZR::Types::Valu::ValuObj& valuObj) {
    using ZR::Types::Valu::Category;
    Category category;
    // Only the category lookup is guarded, so an exception from the branches below still reaches
    // the caller.
    try {
        category = valuObj.GetCategory();
    } catch (const std::exception&) {
        return;  // a valuable of no known category explains nothing
    }
    const Env& env = Of(services);
    switch (category) {
        case Category::ITM: {
            const auto valu = std::make_shared<ZR::Types::Valu::ValuObj>(valuObj);
            // Without queries the category becomes NULL_VAL and the item takes the text tooltip
            // branch, where OpenTextTooltip returns at once because it needs the queries too.
            const GameEnums::ItemCategory itemCategory =
                env.valuQueries ? env.valuQueries->GetItemCategory(valu) : GameEnums::ItemCategory::NULL_VAL;
            if (itemCategory == GameEnums::ItemCategory::selectable) {
                OpenMultipleSelectRewardPopup(services, valuObj, false);
            } else if (itemCategory == GameEnums::ItemCategory::rewardbundle) {
                Open(services, Popup::RandomReward, valuObj, false);
            } else {
                // The data source, the game data, the item part and the row may each be absent,
                // and every such case ends in -1, meaning no amount. A row whose number is 50
                // passes 50.
                const auto& data = Icons::IconEnv::Of(services).gameData;
                const auto* gd = data ? data() : nullptr;
                const auto* row = gd && valuObj.ITM ? gd->Get<GameData::JsonObject::Item>(valuObj.ITM->itemID) : nullptr;
                OpenTextTooltip(services, eventData, valuObj, row ? row->GetNumberForDesc0() : -1);
            }
            return;
        }
        case Category::RLC: OpenScoreDetailInfoPopup(services, valuObj); return;
        case Category::GER: OpenGearDetailInfoPopup(services, valuObj); return;
        case Category::CRN:
        case Category::UNT:
        case Category::HXP: OpenTextTooltip(services, eventData, valuObj, -1); return;
    }
}

void UIIconInfoHelper::OpenTextTooltip(const Engine::ServiceSet* services, Engine::PointerEventData& eventData,
                                       const ZR::Types::Valu::ValuObj& valuObj, std::int64_t lDesc0Amount) {
    const Env& env = Of(services);
    Tooltip::TooltipManager* manager = Tooltip::TooltipManager::Of(services);
    // The text service is not required here: without it the tooltip still opens and shows the ids
    // themselves.
    if (!manager || !env.valuQueries) return;
    const auto valu = std::make_shared<ZR::Types::Valu::ValuObj>(valuObj);
    const std::string name = env.valuQueries->GetValuNameText(valu);
    const std::string tooltipID = env.valuQueries->GetValuTooltipTextID(valu);
    const std::string title = env.text ? env.text->Get(name) : name;
    std::string desc = tooltipID;
    // Zero counts as an amount and is formatted into the text; a negative value such as -1 picks
    // the lookup without values.
    if (env.text) desc = lDesc0Amount >= 0 ? env.text->Get(tooltipID, {ZR::Text::FormatArg(lDesc0Amount)}) : env.text->Get(tooltipID);
    manager->ShowTextTooltip(eventData.position, title, desc);
}

void UIIconInfoHelper::OpenGearDetailInfoPopup(const Engine::ServiceSet* services,
                                               const ZR::Types::Valu::ValuObj& valuObj) {
    Open(services, Popup::GearDetail, valuObj, false);
}
// The previous modals are forced away here, whereas the gear detail popup leaves that flag off.
void UIIconInfoHelper::OpenScoreDetailInfoPopup(const Engine::ServiceSet* services,
                                                const ZR::Types::Valu::ValuObj& valuObj) {
    Open(services, Popup::ScoreDetail, valuObj, true);
}
void UIIconInfoHelper::OpenMultipleSelectRewardPopup(const Engine::ServiceSet* services,
                                                     const ZR::Types::Valu::ValuObj& valuObj,
                                                     bool bForceDestoryPrevModal) {
    Open(services, Popup::MultipleSelectReward, valuObj, bForceDestoryPrevModal);
}
// No category in the dispatch leads to this popup; it opens only for a caller that asks for it
// directly.
void UIIconInfoHelper::OpenMagicEnchantInfoPopup(const Engine::ServiceSet* services,
                                                 const ZR::Types::Valu::ValuObj& valuObj, bool bForceDestoryPrevModal) {
    Open(services, Popup::MagicEnchantInfo, valuObj, bForceDestoryPrevModal);
}

}  // namespace UI
