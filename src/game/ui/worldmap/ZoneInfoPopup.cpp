/*
 * Fills and runs the zone popup. Awake wires the buttons, OnEnable and OnDisable borrow and clear
 * the shared unit view, and Init loads one zone's rewards, powers and stage number. The enter
 * button then raises EnterZoneEvent with the zone Init stored. Services come from the WorldMapEnv
 * of the hub, and a missing one is skipped.
 */
#include "game/ui/worldmap/ZoneInfoPopup.h"

#include "contexts/WorldContext.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/worldmap/WorldMapEnv.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

namespace UI::WorldMap {

namespace {
void SetPopupText(Engine::SceneObject* o, const std::string& text) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}
}  // namespace

// Equal powers count as enough: 500 against 500 gives white text.
std::string ZoneInfoPopup::RecommendPowerMarkup(std::int64_t partyPower, std::int32_t recommended) {
    const char* colour = partyPower < recommended ? "D45B5BFF" : "FFFFFFFF";
    return std::string("<color=#") + colour + ">" + std::to_string(recommended) + "</color>";
}

void ZoneInfoPopup::Awake() {
    Engine::SceneObject& self = *gameObject();
    // A reference that does not resolve leaves its button without an action.
    if (auto* b = EnterButton.ResolveComponent<ButtonComponents::BaseButton>(self)) b->onClick.AddListener([this] { OnClickEnterButton(); });
    if (auto* b = CloseButton.ResolveComponent<ButtonComponents::BaseButton>(self)) b->onClick.AddListener([this] { CloseModal(); });
}

void ZoneInfoPopup::OnEnable() {
    const WorldMapEnv& env = WorldMapEnv::Of(*this);
    Engine::SceneObject* raw = LookUnitRTRawImage.Resolve(*gameObject());
    auto* image = raw != nullptr ? raw->GetComponent<Engine::RawImage>() : nullptr;
    // Fetched anew at each enabling, because OnDisable clears the view.
    if (image != nullptr && env.unitViewTexture) image->renderTexture = env.unitViewTexture();
    if (env.playSound) env.playSound("UI_POPUP");
}

void ZoneInfoPopup::OnDisable() {
    const WorldMapEnv& env = WorldMapEnv::Of(*this);
    if (env.clearUnitView) env.clearUnitView();
    if (env.playSound) env.playSound("UI_CLOSE");
}

void ZoneInfoPopup::Init(std::int32_t zoneIndex) {
    const WorldMapEnv& env = WorldMapEnv::Of(*this);
    // Stored even when no record is found for the zone, in which case the texts below show zeros.
    _zoneIndex = zoneIndex;
    Engine::SceneObject& self = *gameObject();
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    const auto* zone = gameData != nullptr ? gameData->Get<GameData::JsonObject::FieldZoneV2>(zoneIndex) : nullptr;
    if (auto* grid = ValuCardGridRef.ResolveComponent<ValuCardGrid>(self)) {
        // The grid is initialised before cards are added, and this happens even without a zone.
        grid->Init();
        if (zone != nullptr)
            for (const auto& valu : zone->ClearRewValusAll)
                if (valu != nullptr) grid->Add(*valu);
    }
    const std::int64_t power = env.defaultPartyPower ? env.defaultPartyPower() : 0;
    SetPopupText(PowerText.Resolve(self), Utilities::ZRInteger::FormattedStr(power));
    SetPopupText(RecommendPowerText.Resolve(self), RecommendPowerMarkup(power, zone != nullptr ? zone->power : 0));
    if (auto* number = ZoneNumberText.ResolveComponent<LocalizedText>(self)) {
        // The order is shown one higher than stored: area 2, order 0 gives the values 2 and 1.
        const ZR::Text::FormatArg values[] = {zone != nullptr ? zone->area : 0, zone != nullptr ? zone->order + 1 : 0};
        number->SetText("FIELD_STAGE_NO", values);
    }
    // Init drops earlier listeners, so whoever opens the popup must add its own after calling
    // Init.
    EnterZoneEvent.RemoveAllListeners();
    EnterZoneEvent.AddListener([](std::int32_t) {});
    const bool current = env.world != nullptr && env.world->Context().hasWorldMainDungeonZone() &&
                         env.world->Context().worldMainDungeonZone().Zone == zoneIndex;
    // Set both ways, so a later Init for another zone brings the button back. Without a world or a
    // current zone the button stays visible.
    if (Engine::SceneObject* panel = EnterButtonPanel.Resolve(self)) panel->SetActive(!current);
}

void ZoneInfoPopup::OnClickEnterButton() {
    // Listeners run first, so the zone switch they make precedes the request to unload unused
    // assets.
    EnterZoneEvent.Invoke(_zoneIndex);
    if (UI::EventManager* bus = WorldMapEnv::Of(*this).bus)
        bus->TriggerEvent<UI::IViewEventHandler>([](UI::IViewEventHandler& h) { h.UnloadUnusedAssets(); });
    PlayClickEnterButtonSfx();
}

void ZoneInfoPopup::PlayClickEnterButtonSfx() {
    if (WorldMapEnv::Of(*this).playSound) WorldMapEnv::Of(*this).playSound("UI_BEGIN_BATTLE");
}

}  // namespace UI::WorldMap
