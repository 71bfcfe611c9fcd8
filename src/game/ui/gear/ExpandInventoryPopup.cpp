/*
 * Popup that buys the next step of one slot limit with diamonds. Init stores the limit's id and
 * redraws; every redraw asks Steps for the steps bought and the steps there are, and picks the
 * buyable or the fully expanded look from the two. A press on the expand button checks the price
 * locally, sends one request and redraws from the world's data when it succeeds. Callbacks that
 * can outlive the popup hold a weak alive flag and the service set, so they touch the popup's
 * members only while it still exists.
 */
#include "game/ui/gear/ExpandInventoryPopup.h"

#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/types/Valu.h"
#include "game/meta/TextService.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/gear/GearEnv.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/UIControls.h"

namespace UI::Gear {

using ZR::Types::Valu::ValuObj;

namespace {

// The overlay is opened by the expand button and closed by the reply or the destructor; these
// calls must share this id.
constexpr const char* kLoadingID = "HeroExpandSlotLimit";
constexpr const char* kCountFormat = "EXPAND_INVENTORY_POPUP_SLOT_COUNT_FORMAT";

// A text id kept on the object's localised text (so a language change shows it again).
void SetTextID(Engine::SceneObject* o, const std::string& textID) {
    auto* t = o != nullptr ? o->GetComponent<UI::LocalizedText>() : nullptr;
    if (t == nullptr) return;
    t->TextID = textID;
    t->SetText(textID);
}

// A slot count in its format text.
void SetCount(Engine::ServiceSet* at, Engine::SceneObject* o, std::int32_t count) {
    auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
    if (t == nullptr) return;
    Meta::TextService* texts = UI::TextEnv::Of(at).text;
    // Without the format text the bare count is shown, not the text id.
    std::string shown = texts != nullptr ? texts->Get(kCountFormat, {ZR::Text::FormatArg(count)}) : std::string();
    // An untranslated id comes back as itself, so it is compared with the key; a count of 40 then
    // shows as "40".
    t->text = shown.empty() || shown == kCountFormat ? std::to_string(count) : std::move(shown);
}

// The row for step n of a limit, or null without game data or without such a row.
const GameData::JsonObject::SlotLimitCount* CountRow(World::WorldFacade& world, const std::string& id, int n) {
    const auto* gameData = world.GameData();
    return gameData != nullptr ? gameData->Get<GameData::JsonObject::SlotLimitCount>(GameData::JsonObject::SlotLimitCount::RowID(id, n))
                               : nullptr;
}

}  // namespace

// Copies the object references alone. The clone keeps its own alive flag, unwired buttons and no
// handlers; with a shared flag, destroying one popup would silence the callbacks of the other.
ExpandInventoryPopup::ExpandInventoryPopup(const ExpandInventoryPopup& o)
    : UI::ModalUI(o),
      CurrentSlotCountText(o.CurrentSlotCountText),
      NextSlotCountText(o.NextSlotCountText),
      Amount(o.Amount),
      DescText(o.DescText),
      CostBoard(o.CostBoard),
      ExpandButtonPanel(o.ExpandButtonPanel),
      UnexpandableAlarmPanel(o.UnexpandableAlarmPanel),
      ExpandButton(o.ExpandButton),
      UnexpandableButton(o.UnexpandableButton),
      CloseButton(o.CloseButton) {}

ExpandInventoryPopup::~ExpandInventoryPopup() {
    *alive_ = false;
    // A popup destroyed during a request takes its loading overlay down with it instead of leaving
    // it up until the reply.
    if (sending_) {
        const GearEnv& env = GearEnv::Of(*this);
        if (env.closeLoading) env.closeLoading(kLoadingID);
    }
}

void ExpandInventoryPopup::Awake() {
    // Both the engine and Init call this. The flag keeps the buttons from getting a second
    // listener, which would run each press twice.
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    Engine::SceneObject& root = *gameObject();
    if (auto* b = ExpandButton.ResolveComponent<Engine::Button>(root)) b->onClick.AddListener([this] { OnClickExpandButton(); });
    if (auto* b = UnexpandableButton.ResolveComponent<Engine::Button>(root)) b->onClick.AddListener([this] { OnClickUnexpandableButton(); });
    if (auto* b = CloseButton.ResolveComponent<Engine::Button>(root)) b->onClick.AddListener([this] { OnAndroidBackButton(); });
    // One close handler however often Init runs, so the finished event is raised once.
    std::weak_ptr<bool> alive = alive_;
    OnClose.AddListener([this, alive] {
        if (auto a = alive.lock(); !a || !*a) return;
        if (_isExpanded && ExpandFinishedEvent) ExpandFinishedEvent();
    });
}

// Wires the buttons first, in case it runs before the engine's Awake. Callers must assign the two
// events after this call, and inited_ stops Start from switching the popup to the hero slots.
void ExpandInventoryPopup::Init(const std::string& slotLimitId, const std::string& /*strTitleID*/) {
    Awake();
    inited_ = true;
    _slotLimitId = slotLimitId;
    _isExpanded = false;
    ExpandedEvent = [] {};
    ExpandFinishedEvent = [] {};
    UpdateAll();
}

void ExpandInventoryPopup::UpdateAll() {
    UpdateCurrentSlotCountText();
    UpdateSlotNextCountText();
    UpdateCostBoard();
    UpdateDescText();
    UpdateExpandButtonPanel();
    UpdateUnexpandableAlarmPanel();
}

// On false, n and max are left untouched and the callers skip their update, so the old display
// stays.
bool ExpandInventoryPopup::Steps(int& n, int& max) const {
    const GearEnv& env = GearEnv::Of(*this);
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    const auto* limit = gameData != nullptr ? gameData->Get<GameData::JsonObject::SlotLimit>(_slotLimitId) : nullptr;
    if (limit == nullptr) return false;
    n = env.world->GetSlotLimitEntity(_slotLimitId)->worldHeroSlotExpandCount().Value;
    max = limit->maxExpand;
    return true;
}

void ExpandInventoryPopup::UpdateCurrentSlotCountText() {
    int n = 0, max = 0;
    if (!Steps(n, max)) return;
    SetCount(Engine::ServicesOf(*this), CurrentSlotCountText.Resolve(*gameObject()),
             GearEnv::Of(*this).world->GetHeroSlotLimitCurr(_slotLimitId));
}

void ExpandInventoryPopup::UpdateSlotNextCountText() {
    int n = 0, max = 0;
    if (!Steps(n, max)) return;
    if (n >= max) {
        if (Engine::SceneObject* amount = Amount.Resolve(*gameObject())) amount->SetActive(false);
        return;
    }
    World::WorldFacade& world = *GearEnv::Of(*this).world;
    // slotCount is the whole count at that step, not an increase. With 2 steps bought, row 3 is
    // read; 60 slots there and a VIP bonus of 5 show 65.
    const auto* row = CountRow(world, _slotLimitId, n + 1);
    std::int32_t next = row != nullptr ? row->slotCount : 0;
    if (const auto* vip = world.VipLevel()) next += vip->f_UnitSlotBonus;
    SetCount(Engine::ServicesOf(*this), NextSlotCountText.Resolve(*gameObject()), next);
}

void ExpandInventoryPopup::UpdateCostBoard() {
    int n = 0, max = 0;
    if (!Steps(n, max)) return;
    Engine::SceneObject* boardObject = CostBoard.Resolve(*gameObject());
    auto* board = boardObject != nullptr ? boardObject->GetComponent<UI::CostBoard>() : nullptr;
    if (board == nullptr) return;
    if (n < max) {
        boardObject->SetActive(true);
        World::WorldFacade& world = *GearEnv::Of(*this).world;
        board->SetCost(CrnType::diamond, world.GetNextSlotExpandCostDiamond(*world.GetSlotLimitEntity(_slotLimitId)), false);
    } else {
        board->UnsetCost(CrnType::diamond);
        boardObject->SetActive(false);
    }
}

void ExpandInventoryPopup::UpdateDescText() {
    int n = 0, max = 0;
    if (!Steps(n, max)) return;
    SetTextID(DescText.Resolve(*gameObject()), n < max ? "EXPAND_INVENTORY_WANNA_EXPAND" : "EXPAND_INVENTORY_MAX_DESC ");
}

// Uses the opposite test of UpdateUnexpandableAlarmPanel, so one panel shows at a time: 2 of 3
// steps shows the button, 3 of 3 the alarm.
void ExpandInventoryPopup::UpdateExpandButtonPanel() {
    int n = 0, max = 0;
    if (!Steps(n, max)) return;
    if (Engine::SceneObject* o = ExpandButtonPanel.Resolve(*gameObject())) o->SetActive(n < max);
}

void ExpandInventoryPopup::UpdateUnexpandableAlarmPanel() {
    int n = 0, max = 0;
    if (!Steps(n, max)) return;
    if (Engine::SceneObject* o = UnexpandableAlarmPanel.Resolve(*gameObject())) o->SetActive(n >= max);
}

void ExpandInventoryPopup::OnClickExpandButton() {
    int n = 0, max = 0;
    // sending_ drops further presses while a request is open, so a double tap can't buy two steps.
    if (!Steps(n, max) || n >= max || sending_) return;
    const GearEnv& env = GearEnv::Of(*this);
    World::WorldFacade& world = *env.world;
    const auto* row = CountRow(world, _slotLimitId, n + 1);
    const auto price = ValuObj::CreateValuCRN(CrnType::diamond, row != nullptr ? row->costDiamond : 0);
    if (!World::HasConsumable(world, *price)) {
        if (env.notEnoughToast) env.notEnoughToast(*price);
        if (World::IsUnlocked(world, "cashshop_open") && env.offerDiamondShop) {
            std::weak_ptr<bool> alive = alive_;
            // The popup may be gone when the player answers: it is closed only if alive, while the
            // shop opens through the captured services either way.
            env.offerDiamondShop([this, alive, services = Engine::ServicesOf(*this)] {
                if (auto a = alive.lock(); a && *a) CloseModal();
                const GearEnv& e = GearEnv::Of(services);
                if (e.openJewelShop) e.openJewelShop();
            });
        }
        return;
    }
    if (env.openLoading) env.openLoading(kLoadingID);
    // Set before the call, so that a reply arriving within the call can still clear it.
    sending_ = true;
    // A copy, because Init may change the popup's limit while the request is open.
    const std::string id = _slotLimitId;
    std::weak_ptr<bool> alive = alive_;
    world.CallExpandSlotLimit(id, [this, alive, id, services = Engine::ServicesOf(*this)](bool ok) {
        const GearEnv& e = GearEnv::Of(services);
        // Comes before the alive check, so the overlay also closes when the popup no longer
        // exists.
        if (e.closeLoading) e.closeLoading(kLoadingID);
        if (auto a = alive.lock(); !a || !*a) return;
        // Cleared for failures too, which lets the player press again.
        sending_ = false;
        if (!ok) return;
        UpdateAll();
        if (id == "SLOT_UNIT" && e.logEvent) e.logEvent("team", "team_inven_dia");
        // Set before the event is raised, so a handler that closes the popup still gets the
        // finished event.
        _isExpanded = true;
        if (ExpandedEvent) ExpandedEvent();
        if (e.playSound) e.playSound("UI_POSITIVE_POPUP");
    });
}

void ExpandInventoryPopup::OnClickUnexpandableButton() {
    const GearEnv& env = GearEnv::Of(*this);
    if (env.toast) env.toast("EXPAND_INVENTORY_POPUP_FULLY_EXPANDED");
}

}  // namespace UI::Gear
