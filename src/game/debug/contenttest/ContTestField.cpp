/*
 * Fills the field windows from the game data and carries a clear from a button press to the
 * server's reply. Pressing an area opens the popup, which makes one row, and the row makes a
 * button per zone. A zone button leads to a plan, the plan to a question, and a yes to the static
 * call that sends the clear. Buttons carry zone and area numbers in their parameters, so records
 * are looked up again at each press, and the key strings must match where they are written and
 * read. The current zone is read afresh each time and decides both which buttons are touchable and
 * whether the game reboots.
 */
#include "game/debug/contenttest/ContTestField.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldCheats.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/LayoutGroups.h"

namespace Debug::ContTest {

// Kept apart from the other console sources, which the unity build may join with this one.
namespace FieldKit {

using GameData::JsonObject::FieldArea;
using GameData::JsonObject::FieldZoneV2;

std::int32_t CurrentZone(const Engine::SceneObject* at) {
    World::WorldFacade* w = Kit::WorldOf(at);
    // Zero stands for no world or no zone yet. With zero no move counts as backwards, as no
    // positive zone number is below it.
    return w != nullptr && w->Context().hasWorldMainDungeonZone() ? w->Context().worldMainDungeonZone().Zone : 0;
}

// The zones of an area by their order within it.
std::vector<const FieldZoneV2*> ZonesOf(const GameData::JsonObject::IGameData& data, std::int32_t area) {
    // The pointers refer to the game data's own records, so the list must not outlive the data.
    std::vector<const FieldZoneV2*> zones;
    for (const FieldZoneV2* z : data.GetList<FieldZoneV2>())
        if (z->area == area) zones.push_back(z);
    // The sort is stable, so zones with equal order stay as the data lists them.
    std::stable_sort(zones.begin(), zones.end(), [](const auto* a, const auto* b) { return a->order < b->order; });
    return zones;
}

}  // namespace FieldKit

using namespace FieldKit;

bool FieldZoneClearable(const GameData::JsonObject::IGameData& data, std::int32_t zone, std::int32_t currentZone) {
    // The following zone is found by number, not by its order in the area, so it may lie in the
    // next area. With the account at 13, zone 12 is off because clearing it leads to 13 again;
    // zone 13 is on if 14 has a record, and so is zone 5, as a move backwards.
    return data.Get<FieldZoneV2>(zone + 1) != nullptr && currentZone != zone + 1;
}

std::optional<FieldClearPlan> PlanFieldClear(const GameData::JsonObject::IGameData& data, std::int32_t zoneToClear,
                                             std::int32_t currentZone) {
    const FieldZoneV2* cleared = data.Get<FieldZoneV2>(zoneToClear);
    const FieldZoneV2* next = data.Get<FieldZoneV2>(zoneToClear + 1);
    // The last zone has no successor to move to, so it gives no plan even though its own record
    // exists.
    if (cleared == nullptr || next == nullptr) return std::nullopt;
    FieldClearPlan plan;
    // Compares the zone moved to, not the one cleared. From zone 20, clearing 12 leads to 13,
    // which is below 20, so the game reboots; clearing 20 leads to 21 and it does not. Landing on
    // the current zone is not backwards.
    plan.reboot = next->zone < currentZone;
    const std::string pattern = plan.reboot ? std::string(kFieldBackwardsWarning) + kFieldClearAndRebootQuestion
                                            : std::string(kFieldClearQuestion);
    // Both patterns take the same four arguments in the same order, and the warning put in front
    // has no placeholders. Clearing area 2 wave 10 when area 3 wave 1 follows shows [2-10] and
    // 3-1.
    plan.question = ZR::Text::Format(pattern, {cleared->area, cleared->Wave(), next->area, next->Wave()});
    return plan;
}

// ---- the areas ----

void ContTestBattleField::Start() {
    ContTestWindowBase::Start();
    const auto* data = Kit::DataOf(gameObject());
    Engine::SceneObject* rows = gameObject() != nullptr ? AreaRows.Resolve(*gameObject()) : nullptr;
    if (data == nullptr || rows == nullptr) return;
    for (const FieldArea* area : data->GetList<FieldArea>()) {
        ContTestButtonParams prms;
        // OnAreaButtonPressed reads this same key to find the area again.
        prms.Ints["areaNo"] = area->area;
        const std::string caption = ZR::Text::Format(
            "[{0}] {1} ({2})", {area->area, area->NameText(), std::string(ZR::EnumToString(area->Region))});
        Kit::AddButton(kButtonTemplate, *rows, caption, prms, *gameObject(),
                       [this](const ContTestButtonParams& p) { OnAreaButtonPressed(p); });
    }
    // Laid out once, after all buttons are in, and not for each one.
    Engine::RebuildLayout(*rows);
}

void ContTestBattleField::OnAreaButtonPressed(const ContTestButtonParams& params) {
    const auto* data = Kit::DataOf(gameObject());
    const FieldArea* area = data != nullptr ? data->Get<FieldArea>(Kit::IntOf(params, "areaNo")) : nullptr;
    if (area == nullptr) return;
    // The popup opens empty and is filled afterwards; if it cannot be made or lacks the component,
    // the press ends here.
    Engine::SceneObject* made = ContTestMain::Open(Engine::ServicesOf(*this), ContTestBattleFieldAreaPopup::kPath);
    if (auto* popup = made != nullptr ? made->GetComponent<ContTestBattleFieldAreaPopup>() : nullptr)
        popup->InitFieldArea(*area);
}

void ContTestBattleFieldAreaPopup::InitFieldArea(const FieldArea& dFieldArea) {
    Engine::SceneObject* rows = gameObject() != nullptr ? AreaRows.Resolve(*gameObject()) : nullptr;
    if (rows == nullptr) return;
    // Old rows go first, so filling the popup again replaces the area and does not stack a second
    // row.
    Kit::ClearChildren(*rows);
    Engine::SceneObject* made = Kit::Instantiate(kRowTemplate, *rows);
    if (auto* row = made != nullptr ? made->GetComponent<ContTestBattleFieldArea>() : nullptr)
        row->InitFieldArea(dFieldArea);
    Engine::RebuildLayout(*rows);
}

// ---- an area's zones ----

void ContTestBattleFieldArea::OnEnable() {
    // Changes made while the row was hidden were not heard, so a refresh follows the registration.
    // On first showing the zone buttons may not exist yet, which is why InitFieldArea refreshes as
    // well.
    listening_.On(this, gameObject());
    UpdateAllState();
}

void ContTestBattleFieldArea::InitFieldArea(const FieldArea& dFieldArea) {
    const auto* data = Kit::DataOf(gameObject());
    if (data == nullptr || gameObject() == nullptr) return;
    Kit::SetText(RowDesc.Resolve(*gameObject()),
                 ZR::Text::Format("[Area.{0}] {1}", {dFieldArea.area, dFieldArea.NameText()}));
    Engine::SceneObject* buttons = ClearZoneBtns.Resolve(*gameObject());
    if (buttons == nullptr) return;
    Kit::ClearChildren(*buttons);
    for (const FieldZoneV2* zone : ZonesOf(*data, dFieldArea.area)) {
        ContTestButtonParams prms;
        prms.Ints["zoneToClear"] = zone->zone;
        // The caption counts from one within the area, while the parameter holds the zone number:
        // order 0 reads "Clear 1" whichever zone it is.
        Kit::AddButton(kButtonTemplate, *buttons, ZR::Text::Format("Clear {0}", {zone->order + 1}), prms, *gameObject(),
                       [this](const ContTestButtonParams& p) { OnClearZoneButtonPressed(p); });
    }
    Engine::RebuildLayout(*buttons);
    // New buttons know nothing of the current zone until this runs.
    UpdateAllState();
}

void ContTestBattleFieldArea::UpdateAllState() {
    const auto* data = Kit::DataOf(gameObject());
    Engine::SceneObject* buttons = gameObject() != nullptr ? ClearZoneBtns.Resolve(*gameObject()) : nullptr;
    if (data == nullptr || buttons == nullptr) return;
    const std::int32_t current = CurrentZone(gameObject());
    for (const auto& child : buttons->children()) {
        auto* button = child->GetComponent<ContTestButton>();
        auto* animated = child->GetComponent<UI::AnimationButton>();
        // Children that are not console buttons are passed over, so other objects may sit in the
        // same holder.
        if (button == nullptr || animated == nullptr) continue;
        animated->SetInteractable(FieldZoneClearable(*data, Kit::IntOf(*button->Params, "zoneToClear"), current));
    }
}

void ContTestBattleFieldArea::OnClearZoneButtonPressed(const ContTestButtonParams& params) {
    const auto* data = Kit::DataOf(gameObject());
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    if (data == nullptr || hub == nullptr) return;
    const std::int32_t zone = Kit::IntOf(params, "zoneToClear");
    // Planned with the zone at the moment of the press; the reboot choice shown in the question is
    // the one carried out later.
    const std::optional<FieldClearPlan> plan = PlanFieldClear(*data, zone, CurrentZone(gameObject()));
    if (!plan) return;
    // The callback captures values and the services pointer, not this row, so the row may be gone
    // by the time the question is answered. That is also why CallCheatToZone is static.
    hub->OpenMsgPopup(
        plan->question, UI::MsgPopup::ButtonFlag::Yes | UI::MsgPopup::ButtonFlag::No,
        [zone, reboot = plan->reboot, services = Engine::ServicesOf(*this)] {
            CallCheatToZone(services, zone, reboot);
        },
        "UI_MESSAGE_POPUP");
}

void ContTestBattleFieldArea::CallCheatToZone(const Engine::ServiceSet* services, std::int32_t zoneToClear,
                                              bool reboot) {
    World::WorldFacade* w = Kit::WorldOf(services);
    const auto* data = Kit::DataOf(services);
    const FieldZoneV2* cleared = data != nullptr ? data->Get<FieldZoneV2>(zoneToClear) : nullptr;
    // Checked before the loading window opens, since without a request no reply would come to
    // close it.
    if (w == nullptr || cleared == nullptr) return;
    if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->OpenLoadingWindow(kFieldClearLoading, false);
    // Copied out as plain numbers so that the reply's callback holds no pointer to a record.
    const std::int32_t area = cleared->area, wave = cleared->Wave();
    World::CallCheatForceClearZone(*w, zoneToClear, [reboot, area, wave, services](bool ok) {
        // Looked up again because the reply can come after the earlier hub is gone.
        UI::UIBattle* hub = UI::UIBattle::Of(services);
        if (hub == nullptr) return;
        // Closed before the result is tested, so a refused clear does not leave the loading window
        // up. The key must be the one it was opened with.
        hub->CloseLoadingWindow(kFieldClearLoading);
        if (!ok) return;
        // The toast is shown only when the game keeps running; a reboot takes its place.
        if (reboot) hub->RebootGame();
        else Kit::Toast(services, kFieldClearedText, {area, wave});
    });
}

}  // namespace Debug::ContTest
