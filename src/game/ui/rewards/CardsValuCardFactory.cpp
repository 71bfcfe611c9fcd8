/*
 * Builds reward cards inside a given container and returns the new object, or null when there is
 * none. Valuables go through the shared card grid, while unit and relic cards are made from their
 * own templates and then bound to World data.
 */
#include "game/ui/rewards/CardsValuCardFactory.h"

#include <exception>

#include "game/base/Log.h"
#include "game/base/types/Valu.h"
#include "game/meta/AssetService.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/cards/ValuCardGrid.h"

namespace UI::Rewards {

Engine::SceneObject* CardsValuCardFactory::CreateValuCard(const ZR::Types::Valu::ValuObj& valu, Engine::SceneObject& container,
                                                          bool newMark) {
    Engine::SceneObject* card = nullptr;
    try {
        card = UI::ValuCardGrid::CreateValuCard(valu, container);
    } catch (const std::exception& e) {
        // A grant the client has no card for still leaves the other cards in place.
        ZR::Log::Warning(std::string("reward cards: ") + e.what());
        return nullptr;
    }
    // Only a unit valuable carries the new mark; for other categories newMark has no effect.
    if (card && valu.category == "UNT")
        if (auto* unitCard = card->GetComponent<UI::UnitCard::UnitCard>()) unitCard->SetNewMark(newMark);
    return card;
}

// A null newMark leaves the card's mark as the template has it, while false sets it off
// explicitly. If the template lacks the UnitCard component, the card is returned unbound.
Engine::SceneObject* CardsValuCardFactory::CreateUnitCard(WorldEntity& unitE, WorldEntity* uiStatE, Engine::SceneObject& container,
                                                          const bool* newMark) {
    const auto prefab = assets_.LoadAssetPrefabUI(UnitCardPath);
    if (!prefab) return nullptr;
    Engine::SceneObject& card = prefab->CreateInst(container, false);
    if (auto* unitCard = card.GetComponent<UI::UnitCard::UnitCard>()) {
        unitCard->SetUnitEntity(&unitE);
        unitCard->SetUIStatEntity(uiStatE);
        if (newMark) unitCard->SetNewMark(*newMark);
    }
    return &card;
}

// The card is bound by the relic's entity id. Null means that the template could not be loaded.
Engine::SceneObject* CardsValuCardFactory::CreateRelicCard(int relicEid, Engine::SceneObject& container) {
    const auto prefab = assets_.LoadAssetPrefabUI(RelicCardPath);
    if (!prefab) return nullptr;
    Engine::SceneObject& card = prefab->CreateInst(container, false);
    if (auto* relic = card.GetComponent<UI::RelicCard>()) relic->Init(relicEid);
    return &card;
}

}  // namespace UI::Rewards
