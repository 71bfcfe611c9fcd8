/*
 * Shows one pooled row per ascension set and sends the selected rows to the ascension service as a
 * single request. Init asks the service for sets and AddRows fills the list; a toggle changes only
 * its row's selected state, and OnClickAscendButton reads that state back through Rows. Rows and
 * icons are borrowed from pools, so each raw pointer is kept beside a weak reference to its scene
 * object, and CleanUp and ReturnRows hand them back. Replies and clicks may arrive after the popup
 * has gone, so their handlers test a weak copy of alive_ before touching it.
 */
#include "game/ui/hall/QuickAscendPopup.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Valu.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "game/world/ascension/AscensionService.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/ParamAnimator.h"

namespace UI::QuickAscendPopupComponents {

namespace {

namespace GD = GameData::JsonObject;

// A negative eid means no unit. A non-null result is certain to carry a game data row, which is
// why callers dereference GDUnit without a check.
WorldEntity* UnitOf(Engine::ServiceSet* at, std::int32_t eid) {
    World::WorldFacade* world = Hall::HallEnv::Of(at).world;
    if (world == nullptr || eid < 0) return nullptr;
    WorldEntity* e = ContextsExtensions::GetEntityWithId(world->Context(), eid);
    return e != nullptr && e->hasWorldGDUnit() && e->worldGDUnit().GDUnit != nullptr ? e : nullptr;
}

std::int32_t BodyLevel(WorldEntity& unit) { return unit.hasWorldUnitBodyLevel() ? unit.worldUnitBodyLevel().Value : 0; }

// The unit type a base becomes: the first recipe of its type.
std::string ResultUnitID(Engine::ServiceSet* at, const GD::Unit& base) {
    // An empty string comes back when there is no world, no game data or no recipe for the base;
    // TakeIcon turns that into an empty result slot.
    World::WorldFacade* world = Hall::HallEnv::Of(at).world;
    const GD::IGameData* data = world != nullptr ? world->GameData() : nullptr;
    if (data == nullptr) return {};
    for (const GD::UnitAscend* recipe : data->GetList<GD::UnitAscend>())
        if (recipe != nullptr && recipe->baseUnitID == base.id) return recipe->fixUnitID;
    return {};
}

}  // namespace

// Only the authored references are copied. Icons, eids, the listening flag and alive_ start fresh,
// so a clone registers its own toggle listener and never returns icons its source holds.
QuickAscendRow::QuickAscendRow(const QuickAscendRow& o)
    : Engine::Behaviour(o), BaseUnitIconSlot(o.BaseUnitIconSlot), ResultUnitIconSlot(o.ResultUnitIconSlot), Toggle(o.Toggle),
      Animator(o.Animator), MaterialUnitIconSlots(o.MaterialUnitIconSlots) {}

QuickAscendRow::~QuickAscendRow() {
    *alive_ = false;
    CleanUp();
}

// Gives null when the pool, the slot or the unit id is missing; callers store that null as an
// empty slot.
Icons::UnitIcon* QuickAscendRow::TakeIcon(const std::string& unitID, std::int32_t level, const Engine::ObjectRef& slotRef) {
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    Engine::SceneObject* slot = gameObject() != nullptr ? slotRef.Resolve(*gameObject()) : nullptr;
    if (pool == nullptr || slot == nullptr || unitID.empty()) return nullptr;
    auto* icon = dynamic_cast<Icons::UnitIcon*>(pool->Get("UnitIcon", slot, false));
    if (icon == nullptr) return nullptr;
    icon->Init(unitID, level, false, std::nullopt);
    icon->SetTouchPanelActive(false);
    // A pooled icon can still have the position of its last use, so it is put back at the slot's
    // origin.
    if (auto* rect = icon->gameObject()->GetComponent<Engine::RectTransform>()) rect->anchoredPosition = {0, 0};
    icon->gameObject()->SetActive(true);
    icon->gameObject()->SetAsLastSibling();
    // CleanUp looks the icon up in this list, so an icon left out of it would not be returned to
    // the pool.
    iconAlive_.push_back(icon->gameObject()->Weak());
    return icon;
}

void QuickAscendRow::GiveBack(Icons::UnitIcon*& icon) {
    if (icon == nullptr) return;
    Icons::UnitIcon* held = icon;
    // The caller's pointer is cleared before the return, so a second call for the same place does
    // nothing.
    icon = nullptr;
    if (Icons::IconPool::Of(*this) == nullptr) {
        held->CleanUp();
        return;
    }
    Icons::IconPool::Return(held);
}

// Runs again each time the pooled row is reused, so it must replace everything the last use left.
// The eids are stored even if their entities can't be found: such a row lacks icons but, when
// selected, still takes part in the request.
void QuickAscendRow::Init(std::int32_t baseUnitEid, std::vector<std::int32_t> materialUnitEids, bool isSelected) {
    _isInitialized = true;
    SetIsSelected(isSelected);
    // The icons of an earlier use go back first; otherwise the new ones would pile up in the same
    // slots.
    CleanUp();
    _baseUnitEid = baseUnitEid;
    _materialUnitEids = std::move(materialUnitEids);
    if (WorldEntity* base = UnitOf(Engine::ServicesOf(*this), _baseUnitEid)) {
        const GD::Unit& row = *base->worldGDUnit().GDUnit;
        _baseUnitIcon = TakeIcon(row.id, BodyLevel(*base), BaseUnitIconSlot);
        // The result is shown at the base's body level: a base of level 30 gives a result icon of
        // level 30.
        _resultUnitIcon = TakeIcon(ResultUnitID(Engine::ServicesOf(*this), row), BodyLevel(*base), ResultUnitIconSlot);
    }
    // Materials beyond the slots get no icon; slots beyond the materials stay empty.
    for (std::size_t i = 0; i < _materialUnitEids.size() && i < MaterialUnitIconSlots.size(); ++i) {
        WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), _materialUnitEids[i]);
        // A null is stored for a unit that isn't found, so that an icon's index stays equal to its
        // slot's index.
        _materialUnitIcons.push_back(unit != nullptr ? TakeIcon(unit->worldGDUnit().GDUnit->id, BodyLevel(*unit), MaterialUnitIconSlots[i])
                                                     : nullptr);
    }
    // The toggle keeps its listener between uses of the row, so it is added once; a second one
    // would handle each change twice.
    if (!listening_ && gameObject() != nullptr)
        if (auto* toggle = Toggle.ResolveComponent<Engine::Toggle>(*gameObject())) {
            listening_ = true;
            std::weak_ptr<bool> alive = alive_;
            toggle->onValueChanged.AddListener([this, alive](bool on) {
                if (!alive.expired()) OnToggleValuChanged(on);
            });
        }
    // Comes last to bring the toggle in line with the selection set at the top of Init.
    UpdateState();
}

void QuickAscendRow::CleanUp() {
    // An icon whose object went with the scene is not given back.
    auto alive = [this](Icons::UnitIcon* icon) {
        for (const auto& w : iconAlive_)
            if (auto o = w.lock(); o && icon != nullptr && o.get() == icon->gameObject()) return true;
        return false;
    };
    auto back = [&](Icons::UnitIcon*& icon) {
        if (icon != nullptr && !alive(icon)) icon = nullptr;
        GiveBack(icon);
    };
    back(_baseUnitIcon);
    for (Icons::UnitIcon*& icon : _materialUnitIcons) back(icon);
    _materialUnitIcons.clear();
    back(_resultUnitIcon);
    // Cleared only after all icons are handled, since each lookup above reads this list.
    iconAlive_.clear();
}

void QuickAscendRow::SetIsSelected(bool value) {
    isSelected_ = value;
    Engine::SceneObject* a = gameObject() != nullptr ? Animator.Resolve(*gameObject()) : nullptr;
    // A row without an animator still records its selection; only the look is missing.
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(a)) animator->SetBool("IsSelected", value);
}

void QuickAscendRow::UpdateState() {
    auto* toggle = gameObject() != nullptr ? Toggle.ResolveComponent<Engine::Toggle>(*gameObject()) : nullptr;
    // Set without notifying, as a notification would lead back into OnToggleValuChanged.
    if (toggle != nullptr && toggle->isOn() != isSelected_) toggle->SetIsOnWithoutNotify(isSelected_);
}

void QuickAscendRow::OnToggleValuChanged(bool value) {
    SetIsSelected(value);
    UpdateState();
}

void QuickAscendRow::OnEnable() {
    // AddRows activates a row before its Init, so a new row can be enabled with no selection to
    // show yet.
    if (_isInitialized) SetIsSelected(isSelected_);
}

}  // namespace UI::QuickAscendPopupComponents

namespace UI {

using QuickAscendPopupComponents::QuickAscendRow;
using World::Ascension::AscendableUnitSet;

// The service, the rows, the bound flag and the finished event are not copied, so a clone has an
// event of its own and binds its own buttons.
QuickAscendPopup::QuickAscendPopup(const QuickAscendPopup& o)
    : ModalUI(o), AscendableUnitListPanel(o.AscendableUnitListPanel), AscendButton(o.AscendButton), CloseButton(o.CloseButton) {}

QuickAscendPopup::~QuickAscendPopup() {
    *alive_ = false;
    ReturnRows();
}

std::vector<QuickAscendRow*> QuickAscendPopup::Rows() const {
    std::vector<QuickAscendRow*> out;
    // The stored pointer is followed only while the weak reference holds, so rows destroyed with
    // the scene drop out of the result.
    for (const auto& [spa, alive] : _rows)
        if (!alive.expired())
            if (auto* row = spa->gameObject()->GetComponent<QuickAscendRow>()) out.push_back(row);
    return out;
}

void QuickAscendPopup::Init(std::unique_ptr<World::Ascension::IAscensionService> service) {
    ReturnRows();
    _ascensionService = std::move(service);
    std::weak_ptr<bool> alive = alive_;
    // Init may run again on the same popup; the flag keeps one press from calling the handlers
    // twice.
    if (!bound_ && gameObject() != nullptr) {
        bound_ = true;
        ScreenSteps::OnClick(AscendButton.Resolve(*gameObject()), [this, alive] {
            if (!alive.expired()) OnClickAscendButton();
        });
        ScreenSteps::OnClick(CloseButton.Resolve(*gameObject()), [this, alive] {
            if (!alive.expired()) CloseModal();
        });
        // Closing and destruction both call ReturnRows; whichever comes second finds an empty
        // list.
        OnClose.AddListener([this, alive] {
            if (!alive.expired()) ReturnRows();
        });
    }
    World::UnitHelperService* helper = Hall::HallEnv::Of(*this).unitHelper;
    if (_ascensionService == nullptr || helper == nullptr) return;
    std::vector<std::int32_t> eids;
    for (WorldEntity* unit : helper->GetPlayerUnits())
        if (unit != nullptr) eids.push_back(unit->id().Value);
    const std::vector<AscendableUnitSet> quick = _ascensionService->GetQuickAscendableUnitSets(eids);
    // The two lists are never mixed: a single quick set is enough to leave out all recommended
    // ones.
    if (!quick.empty()) {
        AddRows(quick);
        return;
    }
    AddRows(_ascensionService->GetRecommandAscendableUnitSets(eids));
}

void QuickAscendPopup::AddRows(const std::vector<AscendableUnitSet>& sets) {
    Engine::SceneObject* list = gameObject() != nullptr ? AscendableUnitListPanel.Resolve(*gameObject()) : nullptr;
    if (list == nullptr) return;
    for (const AscendableUnitSet& set : sets) {
        Asset::ObjectFromSPA* spa = Asset::SPAPool::GetUI(QuickAscendRow::kTemplate, list);
        auto* row = spa != nullptr ? spa->gameObject()->GetComponent<QuickAscendRow>() : nullptr;
        if (row == nullptr) {
            // An object without the row component goes straight back and is not tracked in _rows.
            if (spa != nullptr) Asset::SPAPool::Return(spa);
            continue;
        }
        spa->gameObject()->SetActive(true);
        row->Init(set.BaseUnitEid, set.MaterialUnitEids, true);
        _rows.emplace_back(spa, spa->gameObject()->Weak());
    }
    // Done once after the loop, so the layout is computed with all rows in place.
    Engine::RebuildLayout(*list);
}

void QuickAscendPopup::ReturnRows() {
    std::vector<std::pair<Asset::ObjectFromSPA*, std::weak_ptr<Engine::SceneObject>>> rows;
    // The list is emptied before any row is returned, so a nested call can't return the same row
    // twice.
    rows.swap(_rows);
    for (auto& [spa, alive] : rows) {
        if (alive.expired()) continue;
        // The row's icons go back to their own pool before the row itself does, so that it isn't
        // stored with borrowed icons.
        if (auto* row = spa->gameObject()->GetComponent<QuickAscendRow>()) row->CleanUp();
        Asset::SPAPool::Return(spa);
    }
}

void QuickAscendPopup::OnClickAscendButton() {
    std::vector<AscendableUnitSet> sets;
    for (QuickAscendRow* row : Rows())
        if (row->IsSelected()) sets.push_back({row->BaseUnitEid(), row->MaterialUnitEids()});
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    // With no row selected, or before Init has supplied a service, the press only shows a toast,
    // if the environment has one.
    if (sets.empty() || _ascensionService == nullptr) {
        if (env.toast) env.toast("Ascension_SystemPopup_NeedBasecard");
        return;
    }
    UIBattle* hub = UIBattle::Of(*this);
    // Grown heroes among the materials need a confirmation first. Without a hub there is nowhere
    // to ask, and the request goes out directly.
    if (!_ascensionService->IsGrownUnitInMaterialUnits(sets) || hub == nullptr) {
        Ascend(sets);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // The sets are captured by value, so the confirmation sends the selection as it was at the
    // press, whatever happens to the rows meanwhile.
    hub->OpenMsgPopup("Ascension_CharacterPopup_ growth", UI::MsgPopup::ButtonFlag::OK,
                      [this, alive, sets] {
                          if (!alive.expired()) Ascend(sets);
                      },
                      "UI_MESSAGE_POPUP");
}

void QuickAscendPopup::Ascend(const std::vector<AscendableUnitSet>& sets) {
    std::weak_ptr<bool> alive = alive_;
    // The service lives as long as its call: a reply after the popup has gone still applies.
    std::shared_ptr<World::Ascension::IAscensionService> service = _ascensionService;
    std::shared_ptr<Engine::UIEvent<>> finished = AscensionFinishedEvent;
    // Taken now because the reply may come when this popup no longer exists to look its services
    // up from.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    service->Ascend(sets, [this, alive, services, service, finished](const ZR::Res::UnitAscendV2& res) {
        // The popup closes before the event and the rewards, so the reward popup opens after it
        // has gone. Only the closing depends on the popup being alive; the rest uses captured
        // copies.
        if (!alive.expired()) CloseModal();
        finished->Invoke();
        std::vector<ZR::Res::AddValuResult> rewards;
        for (const auto& result : res.results) {
            ZR::Res::AddValuResult r;
            r.valuObj = ZR::Types::Valu::ValuObj::CreateValuUNT(result.newTypeID);
            rewards.push_back(std::move(r));
        }
        // New heroes come first, then the gear entries: two results and three gears make a list of
        // five.
        rewards.insert(rewards.end(), res.matUnitEquipGears.begin(), res.matUnitEquipGears.end());
        if (UIBattle* hub = UIBattle::Of(services)) hub->OpenCommonValuPopupUI(rewards, std::string(), std::string());
    });
}

}  // namespace UI
