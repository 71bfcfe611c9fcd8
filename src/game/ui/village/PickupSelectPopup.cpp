/*
 * Lets the player pick one hero from a candidate list and sends the choice to the server.
 * Initialize stores the list, the window's end time and the caller's callback, then fills the
 * icon, the count text and the grid; the grid holds the selection from then on, and a region
 * filter rebuilds it from the stored list. The select button compares the grid's selection with
 * the pickup in the world context and sends a request only when they differ. The reply first
 * matters to the world context, then to the popup, which may be gone by that time. Update closes
 * the popup once game time reaches the end time.
 */
#include "game/ui/village/PickupSelectPopup.h"

#include "contexts/WorldContext.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Valu.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/Icon.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

namespace UI::Village::TrainStation {

namespace {

// Takes a component or a services handle alike, so reply steps can find the world without the
// popup. The result can be null, and callers check it.
template <class At>
World::WorldFacade* PickupWorld(const At& at) {
    return UI::FrameEnv::Of(at).world;
}

template <class At>
void PickupToast(const At& at, const std::string& id) {
    if (UIBattle* hub = UIBattle::Of(at)) hub->OpenToastMessage(id);
}

// Empty stands both for a missing world and for no pickup set; OnClickSelectButton relies on that
// when it compares the result with the grid's selection.
template <class At>
std::string ChosenPickupUnit(const At& at) {
    World::WorldFacade* w = PickupWorld(at);
    return w != nullptr && w->Context().hasWorldGachaPickup() ? w->Context().worldGachaPickup().UnitID : std::string();
}

// Keeps the order of the units. Each pointer is dereferenced, so the list must hold no null entry.
std::vector<ZR::Types::Valu::ValuObj> UnitValus(const std::vector<const GameData::JsonObject::Unit*>& units) {
    std::vector<ZR::Types::Valu::ValuObj> out;
    out.reserve(units.size());
    for (const auto* u : units) out.push_back(*ZR::Types::Valu::ValuObj::CreateValuUNT(u->id));
    return out;
}

}  // namespace

// NULL_VAL hands back the list as it is, null entries included, while a real region drops them.
// With heroes of regions A, B, A, filtering by A gives the first and the third.
std::vector<const GameData::JsonObject::Unit*> PickupCandidatesOf(const std::vector<const GameData::JsonObject::Unit*>& units,
                                                                  GameEnums::Region region) {
    if (region == GameEnums::Region::NULL_VAL) return units;
    std::vector<const GameData::JsonObject::Unit*> out;
    for (const auto* u : units)
        if (u != nullptr && u->Region() == region) out.push_back(u);
    return out;
}

// Copies just the authored references. The candidate list, callback and flags start fresh, so a
// clone wires its own buttons, has its own alive flag and never returns an icon that the source
// popup borrowed.
TrainStationUnitSelectPopup::TrainStationUnitSelectPopup(const TrainStationUnitSelectPopup& o)
    : UI::ModalUI(o),
      m_kMainIconBase(o.m_kMainIconBase),
      m_kRemainPickupCountText(o.m_kRemainPickupCountText),
      m_kSelectButton(o.m_kSelectButton),
      m_kIconGrid(o.m_kIconGrid),
      m_kRegionFilterPanel(o.m_kRegionFilterPanel),
      m_kCloseButton(o.m_kCloseButton) {}

// The alive flag goes down first, so a callback fired during the clean-up below does nothing;
// after destruction the weak pointers to the flag no longer lock.
TrainStationUnitSelectPopup::~TrainStationUnitSelectPopup() {
    *alive_ = false;
    // Comes before the game object check because giving the icon back does not need the object.
    ReturnMainIcon();
    if (gameObject() == nullptr) return;
    if (auto* filter = m_kRegionFilterPanel.ResolveComponent<UI::RegionFilterPanel>(*gameObject())) filter->RegionChangedEvent.RemoveAllListeners();
    if (auto* grid = m_kIconGrid.ResolveComponent<IconGrids::GachaPickupUnitGrid>(*gameObject())) grid->CleanUp();
}

// Can be called repeatedly: the pointer is cleared even when the pool is already gone, so an icon
// is returned at most once.
void TrainStationUnitSelectPopup::ReturnMainIcon() {
    if (m_kMainIcon != nullptr && Icons::IconPool::IsAlive()) Icons::IconPool::Return(m_kMainIcon);
    m_kMainIcon = nullptr;
}

// Initialize calls this too, so wired_ keeps the buttons from getting a second handler. Without a
// game object the flag stays down and a later call can still wire them.
void TrainStationUnitSelectPopup::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    std::weak_ptr<bool> alive = alive_;
    ScreenSteps::OnClick(m_kSelectButton.Resolve(*gameObject()), [this, alive] {
        if (auto a = alive.lock(); a && *a) OnClickSelectButton();
    });
    ScreenSteps::OnClick(m_kCloseButton.Resolve(*gameObject()), [this, alive] {
        if (auto a = alive.lock(); a && *a) OnClickCloseButton();
    });
}

std::string TrainStationUnitSelectPopup::SelectedUnitID() const {
    auto* grid = gameObject() != nullptr ? m_kIconGrid.ResolveComponent<IconGrids::GachaPickupUnitGrid>(*gameObject()) : nullptr;
    return grid != nullptr ? grid->SelectedUnitID() : std::string();
}

// Call it once per popup, since it adds listeners without removing earlier ones. The values are
// stored before the game object check; only the visible parts depend on the object.
void TrainStationUnitSelectPopup::Initialize(std::vector<const GameData::JsonObject::Unit*> listUnitDatas, double dExpireTime,
                                             std::int32_t nCurPickupCount, std::int32_t nMaxPickupCount,
                                             std::function<void(const std::string&)> funcOnClickUnitSelect) {
    Awake();
    m_listUnitDatas = std::move(listUnitDatas);
    m_dExpireTime = dExpireTime;
    m_nCurPickupCount = nCurPickupCount;
    m_nMaxPickupCount = nMaxPickupCount;
    m_funcOnClickSelect = std::move(funcOnClickUnitSelect);
    // Arms the expiry check in Update, which compares against the end time stored above.
    m_bIsUpdateRemainTime = true;
    if (gameObject() == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    if (auto* filter = m_kRegionFilterPanel.ResolveComponent<UI::RegionFilterPanel>(*gameObject()))
        filter->RegionChangedEvent.AddListener([this, alive](GameEnums::Region region) {
            if (auto a = alive.lock(); a && *a) OnClickRegionFilter(region);
        });

    // The hero chosen now, its icon without a touch panel.
    ReturnMainIcon();
    // Serves as the icon and as the grid's starting selection, so pressing select without touching
    // the grid finds both equal and sends nothing.
    const std::string chosen = ChosenPickupUnit(*this);
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (Engine::SceneObject* base = m_kMainIconBase.Resolve(*gameObject()); base != nullptr && pool != nullptr && !chosen.empty()) {
        m_kMainIcon = pool->Get(*ZR::Types::Valu::ValuObj::CreateValuUNT(chosen), base);
        if (m_kMainIcon != nullptr) {
            m_kMainIcon->gameObject()->SetActive(true);
            m_kMainIcon->SetTouchPanelActive(false);
        }
    }
    // The order is current count, then maximum: 3 and 10 are passed to the text as its first and
    // second argument.
    const ZR::Text::FormatArg counts[] = {ZR::Text::FormatArg(m_nCurPickupCount), ZR::Text::FormatArg(m_nMaxPickupCount)};
    if (auto* t = m_kRemainPickupCountText.ResolveComponent<UI::LocalizedText>(*gameObject()))
        t->SetText("GACHA_PICK_UP_COUNT", counts);
    if (auto* grid = m_kIconGrid.ResolveComponent<IconGrids::GachaPickupUnitGrid>(*gameObject())) {
        grid->Init(UnitValus(m_listUnitDatas), chosen);
        grid->IconClickEvent.AddListener([this, alive](std::int32_t i) {
            if (auto a = alive.lock(); a && *a) OnClickUnitIcon(i);
        });
    }
}

void TrainStationUnitSelectPopup::OnClickRegionFilter(GameEnums::Region region) {
    auto* grid = gameObject() != nullptr ? m_kIconGrid.ResolveComponent<IconGrids::GachaPickupUnitGrid>(*gameObject()) : nullptr;
    if (grid == nullptr) return;
    // The choice outlives the filter: a hero filtered out stays chosen.
    const std::string selected = grid->SelectedUnitID();
    // The selection was read before this call, so the rebuild does not depend on what the grid
    // keeps after a clean-up.
    grid->CleanUp();
    // Filters the full stored list, not the icons shown now; otherwise going from region A to
    // region B would leave an empty grid.
    grid->Init(UnitValus(PickupCandidatesOf(m_listUnitDatas, region)), selected);
    std::weak_ptr<bool> alive = alive_;
    grid->IconClickEvent.AddListener([this, alive](std::int32_t i) {
        if (auto a = alive.lock(); a && *a) OnClickUnitIcon(i);
    });
}

// Ends in one of three ways: no selection shows a toast and closes, an unchanged selection closes
// silently, and a new one is sent. The empty check comes first, so the toast also appears when
// neither a selection nor a pickup exists.
void TrainStationUnitSelectPopup::OnClickSelectButton() {
    if (sending_) return;
    const std::string selected = SelectedUnitID();
    const std::string chosen = ChosenPickupUnit(*this);
    if (selected.empty()) {
        PickupToast(*this, "TOASTMSG_GACHA_PICK_UP_NO_CHANGE");
        CloseModal();
        return;
    }
    if (selected == chosen) {
        CloseModal();
        return;
    }
    World::WorldFacade* w = PickupWorld(*this);
    if (w == nullptr) return;
    // Raised only after the world was found, because just the reply handlers lower it; raised
    // earlier, the return above would leave the button blocked.
    sending_ = true;
    std::weak_ptr<bool> alive = alive_;
    ZR::Param::GachaSetPickupUnitID prm;
    prm.unitID = selected;
    World::ReplySteps<ZR::Endpoint::GachaSetPickupUnitID> steps;
    // Captures the services and not the popup: the accepted choice has to reach the world context
    // even if the popup was closed while the request was under way.
    steps.afterApply = [services = Engine::ServicesOf(*this), selected](const ZR::Res::GachaSetPickupUnitID&) {
        if (World::WorldFacade* world = PickupWorld(services)) world->Context().ReplaceWorldGachaPickup(selected);
    };
    // Touches the popup, so it checks the alive flag first. The caller's callback runs before the
    // close, while the popup's members can still be read.
    steps.onSuccess = [this, alive, selected](const ZR::Res::GachaSetPickupUnitID&) {
        if (auto a = alive.lock(); !a || !*a) return;
        sending_ = false;
        if (m_funcOnClickSelect) m_funcOnClickSelect(selected);
        CloseModal();
    };
    // A refusal changes nothing and leaves the popup open.
    steps.onNotOK = [this, alive](const ZR::Res::GachaSetPickupUnitID&) {
        if (auto a = alive.lock(); a && *a) sending_ = false;
    };
    w->SendSeq<ZR::Endpoint::GachaSetPickupUnitID>(prm, std::move(steps));
}

// With an end time of 1000, a game time of 999.5 leaves 0.5 and nothing happens; at 1000 the
// difference is 0 and the popup closes. Without a world there is no clock to compare, so it waits.
void TrainStationUnitSelectPopup::Update() {
    if (!m_bIsUpdateRemainTime) return;
    World::WorldFacade* w = PickupWorld(*this);
    if (w == nullptr || m_dExpireTime - w->GameTime() > 0) return;
    // Lowered before the toast and the close, so further frames do not repeat them.
    m_bIsUpdateRemainTime = false;
    PickupToast(*this, "TOASTMSG_INFO_UPDATE_TIME");
    CloseModal();
}

}  // namespace UI::Village::TrainStation
