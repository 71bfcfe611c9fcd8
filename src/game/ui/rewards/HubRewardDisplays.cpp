/*
 * Turns grant results into something the player sees: either one pushed reward modal or cards
 * placed in a container the caller supplies. The popup entry points all go through Open, which
 * filters its own copy of the results, may settle for a toast, and otherwise pushes the modal and
 * fills it. The container fillers clear their target first and then add cards in input order. The
 * gacha fillers let AddAddValuResultToTransform pick the card kind from the grant's category and
 * guid. World lookups happen at call time, so a granted unit or relic must already be in the World
 * to get its own card.
 */
#include "game/ui/rewards/HubRewardDisplays.h"

#include <algorithm>

#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/contexts/ContextRecords.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"

namespace UI {

namespace {

// A null or invalid valuable counts as no pass and so stays in the list. With tutorial set,
// ITEM_AREA_PASS2 does not match and is shown like any other item.
bool IsAreaPass(const ZR::Res::AddValuResult& r, bool tutorial) {
    const auto& v = r.valuObj;
    if (!v || !v->IsValid() || v->category != "ITM" || !v->ITM) return false;
    const std::string& id = v->ITM->itemID;
    return id == "ITEM_AREA_PASS" || (!tutorial && id == "ITEM_AREA_PASS2");
}

}  // namespace

// The survivors keep their order, and the size difference tells whether anything went: three
// results with one ITEM_AREA_PASS shrink to two and give true, while an empty list gives false.
bool HubRewardDisplays::RemoveAreaPasses(std::vector<ZR::Res::AddValuResult>& results, bool tutorial) {
    const auto before = results.size();
    results.erase(std::remove_if(results.begin(), results.end(), [tutorial](const auto& r) { return IsAreaPass(r, tutorial); }),
                  results.end());
    return results.size() != before;
}

CommonValuPopup* HubRewardDisplays::Open(const std::string& templatePath, const std::vector<ZR::Res::AddValuResult>& addValuResults,
                                         const std::string& desc, const std::string& openerTag, bool tutorial) {
    // The filter erases in place, so it runs on a copy and the caller's list stays whole.
    std::vector<ZR::Res::AddValuResult> copy = addValuResults;
    if (RemoveAreaPasses(copy, tutorial)) {
        // An area pass unlocks the area: the toast says so and no popup follows, whatever else
        // the reply granted.
        hub_.OpenToastMessage(AreaPassToast);
        return nullptr;
    }
    // Only an empty input gets here with nothing left, since removing a pass has already returned
    // above.
    if (copy.empty()) return nullptr;
    // Called before the push, so it runs even if the modal then fails to open.
    hub_.OpenToastForSlotFullMailSent(copy);
    Engine::SceneObject* modal = hub_.PushModal(templatePath);
    // The component is looked up on the pushed object itself; a failed push or a missing component
    // both end as null, which callers must expect.
    CommonValuPopup* popup = modal ? modal->GetComponent<CommonValuPopup>() : nullptr;
    if (!popup) return nullptr;
    popup->SetAddValuResults(copy, openerTag);
    popup->SetDesc(desc);
    return popup;
}

CommonValuPopup* HubRewardDisplays::OpenCommonValuPopupUI(const std::vector<ZR::Res::AddValuResult>& addValuResults,
                                                          const std::string& desc, const std::string& openerTag) {
    return Open(CommonPopupPath, addValuResults, desc, openerTag, false);
}

CommonValuPopup* HubRewardDisplays::OpenCommonValuPopupUI(const std::string& title, const std::vector<ZR::Res::AddValuResult>& addValuResults,
                                                          const std::string& desc, const std::string& openerTag) {
    CommonValuPopup* popup = Open(CommonPopupPath, addValuResults, desc, openerTag, false);
    // Open gives null after an area pass, an empty list or a failed push, so the title is set only
    // on a real popup.
    if (popup) popup->SetTitleText(title);
    return popup;
}

CommonValuPopup* HubRewardDisplays::OpenTutorialRewardPopupUI(const std::vector<ZR::Res::AddValuResult>& addValuResults,
                                                              const std::string& desc, const std::string& openerTag) {
    return Open(TutorialPopupPath, addValuResults, desc, openerTag, true);
}

void HubRewardDisplays::AddValuCardToTransform(Engine::SceneObject& contentTransform,
                                               const std::vector<std::shared_ptr<ZR::Types::Valu::ValuObj>>& valuObjs) {
    // Clearing comes first, so an empty list leaves an empty container; null entries are skipped.
    UI::Asset::GameObjectEx::DestroyAllChildren(contentTransform);
    for (const auto& v : valuObjs)
        if (v) cards_.CreateValuCard(*v, contentTransform, false);
}

void HubRewardDisplays::AddValuCardToTransformFromGacha(Engine::SceneObject& contentTransform,
                                                        const std::vector<ZR::Res::AddValuResult>& addValuResults) {
    UI::Asset::GameObjectEx::DestroyAllChildren(contentTransform);
    // The true flag matters only for a unit whose guid resolves: its card then also receives the
    // first-got state.
    for (const auto& r : addValuResults) AddAddValuResultToTransform(contentTransform, r, true);
}

void HubRewardDisplays::AddValuCardToTransformFromGacha(Engine::SceneObject& contentTransform,
                                                        const std::vector<ZR::Res::AddValuResultByGacha>& addValuResults) {
    UI::Asset::GameObjectEx::DestroyAllChildren(contentTransform);
    for (const auto& r : addValuResults) AddAddValuResultToTransform(contentTransform, r, true);
}

Engine::SceneObject* HubRewardDisplays::AddAddValuResultToTransform(Engine::SceneObject& contentTransform,
                                                                    const ZR::Res::AddValuBase& addValuResult, bool fromGacha) {
    const auto& valu = addValuResult.valuObj;
    if (!valu) return nullptr;
    WorldContext& context = world_.Context();
    // A missing entity, component or value all come back as null, so callers need a single check
    // for "no stats".
    auto unitValues = [&](const std::string& unitID) -> const ZR::Res::Hero::Stats::Unit::Values* {
        WorldEntity* stats = world_.GetHeroStatsUnitEntity(unitID);
        if (!stats || !stats->hasWorldHeroStatsUnitValues() || !stats->worldHeroStatsUnitValues().Value) return nullptr;
        return stats->worldHeroStatsUnitValues().Value.get();
    };
    if (valu->category == "UNT" && valu->UNT) {
        const std::string& guid = addValuResult.addedRes.unitGuid;
        if (!guid.empty()) {
            // A guid the World does not hold is a broken reply: it shows as a plain value card.
            WorldEntity* unitE = ContextsExtensions::GetEntityWithWorldUnitGuid(context, guid);
            if (unitE && unitE->hasId()) {
                // Without a helper the stat entity is null, and the unit card is still requested.
                WorldEntity* statE =
                    unitHelper_ ? unitHelper_->GetUnitStatEntity(unitE->id().Value, World::UnitHelperService::kDefaultPartyID) : nullptr;
                bool firstGot = false;
                if (fromGacha)
                    if (const auto* values = unitValues(valu->UNT->unitID)) firstGot = values->firstGot;
                // Outside a gacha the factory gets a null pointer, which differs from a pointer to
                // false. The flag is a local, so the pointer is good only during this call.
                return cards_.CreateUnitCard(*unitE, statE, contentTransform, fromGacha ? &firstGot : nullptr);
            }
        } else {
            // No guid came with the unit, so a value card is made. Its last argument is true when
            // the unit has no stats or its get count is 0; a count of 3 gives false.
            const auto* values = unitValues(valu->UNT->unitID);
            return cards_.CreateValuCard(*valu, contentTransform, values == nullptr || values->get == 0);
        }
    }
    // A unit whose guid was not resolved also falls through to here, fails the category test and
    // ends at the plain card below.
    if (valu->category == "RLC" && !addValuResult.addedRes.relicGuid.empty()) {
        WorldEntity* relicE = ContextsExtensions::GetEntityWithWorldRelicGuid(context, addValuResult.addedRes.relicGuid);
        if (relicE && relicE->hasId()) return cards_.CreateRelicCard(relicE->id().Value, contentTransform);
    }
    return cards_.CreateValuCard(*valu, contentTransform, false);
}

}  // namespace UI
