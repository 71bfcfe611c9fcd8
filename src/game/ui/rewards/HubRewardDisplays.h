#pragma once
// The interface hub's reward displays: after a reply that added valuables to the account, the
// hub shows the common reward popup (or its tutorial form) with one card per grant, or fills a
// container of a screen's own with value cards. The hub forwards its reward operations here.
//
// Area passes are not shown as rewards: a reply that grants one shows the toast
// "SHOP_AREA_PASS_UNLOCKED" instead of the popup.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"

class WorldEntity;
namespace World {
class WorldFacade;
class UnitHelperService;
}  // namespace World
namespace ZR::Types::Valu {
class ValuObj;
}
namespace ZR::Res {
struct AddValuBase;
struct AddValuResult;
struct AddValuResultByGacha;
}  // namespace ZR::Res

namespace UI {
class CommonValuPopup;
class IRewardHub;
class IValuCardFactory;
}  // namespace UI

namespace UI {

class HubRewardDisplays {
public:
    static constexpr const char* CommonPopupPath = "Common/CommonScrollPopup";
    static constexpr const char* TutorialPopupPath = "Common/TutorialRewardPopup";
    static constexpr const char* AreaPassToast = "SHOP_AREA_PASS_UNLOCKED";

    HubRewardDisplays(UI::IRewardHub& hub, UI::IValuCardFactory& cards, World::WorldFacade& world,
                      World::UnitHelperService* unitHelper = nullptr)
        : hub_(hub), cards_(cards), world_(world), unitHelper_(unitHelper) {}

    // The popup, or none when an area pass was among the results (the toast instead) or
    // nothing is left to show.
    CommonValuPopup* OpenCommonValuPopupUI(const std::vector<ZR::Res::AddValuResult>& addValuResults, const std::string& desc,
                                           const std::string& openerTag);
    CommonValuPopup* OpenCommonValuPopupUI(const std::string& title, const std::vector<ZR::Res::AddValuResult>& addValuResults,
                                           const std::string& desc, const std::string& openerTag);
    // The tutorial form removes only "ITEM_AREA_PASS" and opens "Common/TutorialRewardPopup".
    CommonValuPopup* OpenTutorialRewardPopupUI(const std::vector<ZR::Res::AddValuResult>& addValuResults, const std::string& desc,
                                               const std::string& openerTag);

    // Replaces the container's children with one value card per valuable, in order.
    void AddValuCardToTransform(Engine::SceneObject& contentTransform, const std::vector<std::shared_ptr<ZR::Types::Valu::ValuObj>>& valuObjs);
    void AddValuCardToTransformFromGacha(Engine::SceneObject& contentTransform, const std::vector<ZR::Res::AddValuResult>& addValuResults);
    void AddValuCardToTransformFromGacha(Engine::SceneObject& contentTransform,
                                         const std::vector<ZR::Res::AddValuResultByGacha>& addValuResults);
    // One card for one grant: a unit card for a new hero, a relic card for a new relic, a value
    // card otherwise. A guid that names no World entity falls back to the value card.
    Engine::SceneObject* AddAddValuResultToTransform(Engine::SceneObject& contentTransform, const ZR::Res::AddValuBase& addValuResult,
                                                     bool fromGacha);

    // The area-pass filter: true when an id of the list was removed from the copy.
    static bool RemoveAreaPasses(std::vector<ZR::Res::AddValuResult>& results, bool tutorial);

private:
    CommonValuPopup* Open(const std::string& templatePath, const std::vector<ZR::Res::AddValuResult>& addValuResults,
                          const std::string& desc, const std::string& openerTag, bool tutorial);

    UI::IRewardHub& hub_;
    UI::IValuCardFactory& cards_;
    World::WorldFacade& world_;
    World::UnitHelperService* unitHelper_;
};

}  // namespace UI
