/*
 * Lets the player switch the gacha region within an open window, and pay to open a region that is
 * still closed. The change popup pairs its toggles with the region menus and gives each toggle a
 * state; the toggles only draw that state and pass clicks back. A click on an active region moves
 * the selection at once, while an inactive one goes through the confirmation popup, a cost check
 * and a server request before it is selected. The selection is kept as a region name and reaches
 * the caller when the change popup closes. Callbacks hold a weak alive flag, since they can
 * outlast the popup they point to.
 */
#include "game/ui/village/RegionChangePopups.h"

#include <algorithm>

#include "contexts/WorldContext.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/base/types/Valu.h"
#include "game/meta/AssetService.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/village/buildings/BuildingEnv.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/UIControls.h"

namespace UI::Village::TrainStation {

namespace {

namespace GD = GameData::JsonObject;

// Accepts a component or a services handle, so a reply step can look the world up again without
// the popup.
template <class At>
World::WorldFacade* RegionWorld(const At& at) {
    return UI::FrameEnv::Of(at).world;
}

// Null when the world or its game data is missing; the callers test for it before they read the
// count.
template <class At>
ZR::Types::Valu::ValuPtr RegionOpenCost(const At& at) {
    World::WorldFacade* w = RegionWorld(at);
    return w != nullptr && w->GameData() != nullptr ? GD::GetConstValu(*w->GameData(), "GACHA_REGION_OPEN_COST") : nullptr;
}

void SetRegionText(Engine::SceneObject* o, const std::string& text) {
    if (auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr) t->text = text;
}

// Without a LocalizedText component the id itself is written to the plain text. A null object ends
// up there too and is ignored.
void SetRegionLocalized(Engine::SceneObject* o, const std::string& id) {
    if (auto* t = o != nullptr ? o->GetComponent<UI::LocalizedText>() : nullptr)
        t->SetText(id);
    else
        SetRegionText(o, id);
}

// A name that does not parse becomes NULL_VAL, so sorting and toggle lookups always have a value
// to work with.
GameEnums::Region RegionOfName(const std::string& name) {
    return ZR::TryParseEnum<GameEnums::Region>(name).value_or(GameEnums::Region::NULL_VAL);
}

}  // namespace

// The order of the checks decides: selected beats scheduled, and scheduled beats opened. With A
// scheduled and B selected, A is ACTIVE_UNSELECT and B is ACTIVE_SELECT, even if B is not reported
// as opened; a third region C is ACTIVE_UNSELECT when opened in this window and INACTIVE
// otherwise.
ERegionSelectState RegionToggleState(const std::string& menuRegion, const std::string& scheduledRegion, const std::string& selectedRegion,
                                     bool openedInThisWindow) {
    if (menuRegion == scheduledRegion && menuRegion == selectedRegion) return ERegionSelectState::ACTIVE_SELECT;
    if (menuRegion == scheduledRegion) return ERegionSelectState::ACTIVE_UNSELECT;
    if (menuRegion == selectedRegion) return ERegionSelectState::ACTIVE_SELECT;
    if (openedInThisWindow) return ERegionSelectState::ACTIVE_UNSELECT;
    return ERegionSelectState::INACTIVE;
}

// ---- a region's toggle ----

RegionChangeButton::RegionChangeButton(const RegionChangeButton& o)
    : Engine::Behaviour(o),
      m_eRegion(o.m_eRegion),
      m_kButton(o.m_kButton),
      m_kInactiveIconCoverObject(o.m_kInactiveIconCoverObject),
      m_kSelectCoverObject(o.m_kSelectCoverObject),
      m_kCurrencyObject(o.m_kCurrencyObject),
      m_kTimeIconObject(o.m_kTimeIconObject),
      m_kInfoText(o.m_kInfoText) {}

// Runs from the engine and from UpdateRegionButtonInfo; wired_ keeps the click handler single,
// whichever comes first.
void RegionChangeButton::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    std::weak_ptr<bool> alive = alive_;
    ScreenSteps::OnClick(m_kButton.Resolve(*gameObject()), [this, alive] {
        if (auto a = alive.lock(); a && *a) OnClickButton();
    });
}

// Reports the region whatever the state is; the change popup decides what the click means.
void RegionChangeButton::OnClickButton() {
    if (m_funcOnClickToggle) m_funcOnClickToggle(Region());
}

// Set m_eSelectState and m_dEndTime before calling this, as both are read here. In state NONE
// nothing is redrawn. The info text is shared: an inactive region shows its opening price there,
// an active one the time left.
void RegionChangeButton::UpdateRegionButtonInfo() {
    Awake();
    if (gameObject() == nullptr || m_eSelectState == ERegionSelectState::NONE) return;
    const bool inactive = m_eSelectState == ERegionSelectState::INACTIVE;
    ScreenSteps::SetActive(m_kInactiveIconCoverObject.Resolve(*gameObject()), inactive);
    ScreenSteps::SetActive(m_kSelectCoverObject.Resolve(*gameObject()), m_eSelectState == ERegionSelectState::ACTIVE_SELECT);
    ScreenSteps::SetActive(m_kCurrencyObject.Resolve(*gameObject()), inactive);
    ScreenSteps::SetActive(m_kTimeIconObject.Resolve(*gameObject()), !inactive);
    if (inactive) {
        const auto cost = RegionOpenCost(*this);
        SetRegionText(m_kInfoText.Resolve(*gameObject()), cost ? std::to_string(cost->GetCount()) : std::string());
        // Stops the countdown; otherwise the next Update would write the time over the price.
        m_bIsUpdateRemainTime = false;
        return;
    }
    m_bIsUpdateRemainTime = true;
    // Called directly so the time is right at once and not a frame later.
    Update();
}

// The time left never goes below zero: an end of 500 at game time 440 gives 60, and at 510 it
// gives 0 instead of -10. Without a world the clock counts as 0, so the full end time is shown.
void RegionChangeButton::Update() {
    if (!m_bIsUpdateRemainTime || gameObject() == nullptr) return;
    World::WorldFacade* w = RegionWorld(*this);
    const double left = std::max(0.0, m_dEndTime - (w != nullptr ? w->GameTime() : 0.0));
    SetRegionText(m_kInfoText.Resolve(*gameObject()), Utilities::TextFormatter::FormatTimeStringByInGame(left));
    // Checked after the text is written, so the zero is shown before the updates stop.
    if (left <= 0) m_bIsUpdateRemainTime = false;
}

// ---- the change popup ----

TrainRegionChangePopup::TrainRegionChangePopup(const TrainRegionChangePopup& o)
    : UI::ModalUI(o), m_listRegionToggles(o.m_listRegionToggles), RegionNameText(o.RegionNameText), BackButton(o.BackButton) {}

// Toggles, the confirmation popup and pending requests may still hold callbacks into this popup;
// the lowered flag turns them into no-ops.
TrainRegionChangePopup::~TrainRegionChangePopup() { *alive_ = false; }

void TrainRegionChangePopup::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    std::weak_ptr<bool> alive = alive_;
    ScreenSteps::OnClick(BackButton.Resolve(*gameObject()), [this, alive] {
        if (auto a = alive.lock(); a && *a) OnClickBackButton();
    });
}

// Null for a region that Initialize gave no toggle, so callers have to check.
RegionChangeButton* TrainRegionChangePopup::Toggle(GameEnums::Region region) const {
    const auto it = m_dicRegionToggles.find(region);
    return it != m_dicRegionToggles.end() ? it->second : nullptr;
}

// The scheduled region comes from the menu that the open instance names, not from the unnamed
// second parameter. The toggles and the close listener are set up here, so call it once per popup.
void TrainRegionChangePopup::Initialize(const ZR::GameOpera::JsonObject::ContOpenInst& kNowOpenInst, const GD::GachaMenu*,
                                        std::vector<const GD::GachaMenu*> listRegionGachaMenu, const std::string& strSelectedRegion,
                                        std::function<void(const std::string&)> funcOnFinishSelectRegion) {
    Awake();
    m_strCurrentSelectRegion = strSelectedRegion;
    m_kNowOpenInst = kNowOpenInst;
    m_funcOnFinishSelectRegion = std::move(funcOnFinishSelectRegion);
    // Emptied first because the loop below treats a region already in the map as a duplicate and
    // stops.
    m_dicRegionToggles.clear();
    World::WorldFacade* w = RegionWorld(*this);
    const GD::IGameData* data = w != nullptr ? w->GameData() : nullptr;
    const GD::GachaMenu* scheduled =
        data != nullptr && kNowOpenInst.oContOpen != nullptr ? data->Get<GD::GachaMenu>(kNowOpenInst.oContOpen->cmTypeID) : nullptr;
    // Without a scheduled menu the name is empty, and the toggle states then rest on the selection
    // and the opened regions.
    const std::string scheduledRegion = scheduled != nullptr ? scheduled->region : std::string();
    m_listRegionGachaMenu = std::move(listRegionGachaMenu);
    // Sorts by the enum's value, so menus with values 3, 1, 2 end up as 1, 2, 3. Toggle i is then
    // paired with menu i, so the authored toggles have to stand in that same order. Menus of one
    // region keep their incoming order, and the pointers must not be null.
    std::stable_sort(m_listRegionGachaMenu.begin(), m_listRegionGachaMenu.end(), [](const GD::GachaMenu* a, const GD::GachaMenu* b) {
        return static_cast<std::int32_t>(RegionOfName(a->region)) < static_cast<std::int32_t>(RegionOfName(b->region));
    });
    if (gameObject() == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    // Stops at the shorter list: with five toggles and four menus, the fifth toggle is left as
    // authored.
    for (std::size_t i = 0; i < m_listRegionToggles.size() && i < m_listRegionGachaMenu.size(); ++i) {
        auto* toggle = m_listRegionToggles[i].ResolveComponent<RegionChangeButton>(*gameObject());
        // Skips the menu of the same index as well, so the later pairs do not shift.
        if (toggle == nullptr) continue;
        // A second toggle of one region ends the set-up there.
        if (m_dicRegionToggles.count(toggle->Region()) != 0) return;
        const GD::GachaMenu* menu = m_listRegionGachaMenu[i];
        // Asks about this window's openID and this menu, so an opening paid for under another
        // openID does not count here.
        const bool opened = w != nullptr && World::IsGachaRegionMenuIDOpen(*w, kNowOpenInst.openID, menu->id);
        toggle->m_eSelectState = RegionToggleState(menu->region, scheduledRegion, m_strCurrentSelectRegion, opened);
        toggle->m_funcOnClickToggle = [this, alive](GameEnums::Region region) {
            if (auto a = alive.lock(); a && *a) OnClickRegionButton(region);
        };
        toggle->m_dEndTime = kNowOpenInst.edT;
        // Comes after the state and the end time are set, because it draws from both.
        toggle->UpdateRegionButtonInfo();
        m_dicRegionToggles[toggle->Region()] = toggle;
    }
    UpdateRegionNameText();
    // Reads the selection at closing time, so the caller gets the last region picked, or the one
    // passed in if nothing changed.
    OnClose.AddListener([this, alive] {
        if (auto a = alive.lock(); a && *a && m_funcOnFinishSelectRegion) m_funcOnFinishSelectRegion(m_strCurrentSelectRegion);
    });
}

// With no selection the id is left empty, so the bare prefix is never looked up. A region named X
// gives "UNIT_REGION_X".
void TrainRegionChangePopup::UpdateRegionNameText() {
    if (gameObject() != nullptr)
        SetRegionLocalized(RegionNameText.Resolve(*gameObject()), m_strCurrentSelectRegion.empty() ? std::string() : "UNIT_REGION_" + m_strCurrentSelectRegion);
}

// For an inactive region the selection stays as it is until the server has accepted the opening. A
// region without a toggle is ignored.
void TrainRegionChangePopup::OnClickRegionButton(GameEnums::Region region) {
    RegionChangeButton* toggle = Toggle(region);
    if (toggle == nullptr) return;
    switch (toggle->m_eSelectState) {
        case ERegionSelectState::INACTIVE: OpenConfirmPopup(region); break;
        case ERegionSelectState::ACTIVE_UNSELECT:
        case ERegionSelectState::ACTIVE_SELECT: UpdateSelectRegionChangeButton(region); break;
        default: break;
    }
    UpdateRegionNameText();
}

// The old toggle is cleared before the new one is marked. When both are the same, the second step
// restores ACTIVE_SELECT; the other way round, the region would end up unselected.
void TrainRegionChangePopup::UpdateSelectRegionChangeButton(GameEnums::Region region) {
    if (RegionChangeButton* old = Toggle(RegionOfName(m_strCurrentSelectRegion))) {
        old->m_eSelectState = ERegionSelectState::ACTIVE_UNSELECT;
        old->UpdateRegionButtonInfo();
    }
    if (RegionChangeButton* now = Toggle(region)) {
        now->m_eSelectState = ERegionSelectState::ACTIVE_SELECT;
        now->UpdateRegionButtonInfo();
    }
    // Changed last because the lookup of the old toggle above still needs the previous name. It is
    // stored as a name since the menus and the closing callback use names.
    m_strCurrentSelectRegion = std::string(ZR::EnumToString(region));
}

// Both callbacks check the alive flag, as this popup can be gone before the player answers. If the
// confirmation cannot be created, nothing changes.
void TrainRegionChangePopup::OpenConfirmPopup(GameEnums::Region region) {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* o = hub != nullptr ? hub->PushModal(TrainRegionChangeConfirmPopup::kTemplate) : nullptr;
    auto* confirm = o != nullptr ? o->GetComponent<TrainRegionChangeConfirmPopup>() : nullptr;
    if (confirm == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    confirm->Initialize(
        region,
        [this, alive](GameEnums::Region r) {
            if (auto a = alive.lock(); a && *a) ExecuteOpenRegion(r);
        },
        [this, alive](GameEnums::Region r) {
            if (auto a = alive.lock(); a && *a) CancelOpenRegion(r);
        });
}

// The state is still INACTIVE, so this simply draws the cover and the price again.
void TrainRegionChangePopup::CancelOpenRegion(GameEnums::Region region) {
    if (RegionChangeButton* toggle = Toggle(region)) toggle->UpdateRegionButtonInfo();
}

// Runs once the player has confirmed. It finds the region's menu, checks the cost and sends the
// request; the toggle and the selection do not change until the reply arrives.
void TrainRegionChangePopup::ExecuteOpenRegion(GameEnums::Region region) {
    World::WorldFacade* w = RegionWorld(*this);
    UIBattle* hub = UIBattle::Of(*this);
    // The open instance supplies the openID for the request, and sending_ holds back a second paid
    // request while one is pending.
    if (w == nullptr || !m_kNowOpenInst || sending_) return;
    const std::string name(ZR::EnumToString(region));
    const GD::GachaMenu* menu = nullptr;
    // Takes the first menu with this region name; with several, the sorted order decides.
    for (const GD::GachaMenu* m : m_listRegionGachaMenu)
        if (m->region == name) {
            menu = m;
            break;
        }
    if (menu == nullptr) return;
    const auto cost = RegionOpenCost(*this);
    // An unknown cost counts as not payable, so no request goes out without a price, and in that
    // case no toast is shown.
    if (!cost || !World::HasConsumable(*w, *cost)) {
        if (hub == nullptr) return;
        if (cost) hub->OpenValuNotEnoughToastMessage({*cost});
        // Offers the way to the shop only if the missing currency is diamond and the cash shop is
        // unlocked; in other cases the toast is all the player sees.
        if (cost && cost->CRN && cost->CRN->type == "diamond" && World::IsUnlocked(*w, "cashshop_open")) {
            std::weak_ptr<bool> alive = alive_;
            // The OK handler carries its own services handle, so it can still open the shop after
            // this popup has closed. Only CloseModal depends on the alive flag.
            Engine::SceneObject* o = hub->OpenMsgPopup(
                "POPUP_LACK_DIA_TITLE", "POPUP_LACK_DIA_DESC", UI::MsgPopup::ButtonFlag::OK,
                [this, alive, services = Engine::ServicesOf(*this)] {
                    if (auto a = alive.lock(); a && *a) CloseModal();
                    const auto& shop = BuildingEnv::Of(services).openShop;
                    if (shop) shop(BuildingEnv::kShopOrdinary, BuildingEnv::kShopJewel);
                },
                "UI_MESSAGE_POPUP");
            if (auto* popup = o != nullptr ? o->GetComponent<UI::MsgPopup>() : nullptr)
                popup->SetButtonText(UI::MsgPopup::ButtonFlag::OK, "INAPPSHOP_BTN_HOTLINK");
        }
        return;
    }
    // Raised after the last early return, because only the reply handlers lower it again.
    sending_ = true;
    std::weak_ptr<bool> alive = alive_;
    ZR::Param::ShopGachaOpenRegionMenu prm;
    prm.regionOpenID = m_kNowOpenInst->openID;
    prm.menuID = menu->id;
    World::ReplySteps<ZR::Endpoint::GachaGachaOpenRegionMenu> steps;
    // Runs without the popup, so the opened regions reach the world context even if the player has
    // left. The values come from the reply, not from the request.
    steps.afterApply = [services = Engine::ServicesOf(*this)](const ZR::Res::ShopGachaOpenRegionMenu& reply) {
        if (World::WorldFacade* world = RegionWorld(services))
            world->Context().ReplaceWorldGachaRegionOpen(reply.regionOpenID, reply.menuIDs, reply.lastSelMenuID);
    };
    // Moves the toggle from INACTIVE straight to ACTIVE_SELECT, which also replaces its price with
    // the countdown.
    steps.onSuccess = [this, alive, region](const ZR::Res::ShopGachaOpenRegionMenu&) {
        if (auto a = alive.lock(); !a || !*a) return;
        sending_ = false;
        UpdateSelectRegionChangeButton(region);
        UpdateRegionNameText();
    };
    // The region stays inactive and the selection unchanged; lowering the flag lets the player try
    // again.
    steps.onNotOK = [this, alive](const ZR::Res::ShopGachaOpenRegionMenu&) {
        if (auto a = alive.lock(); a && *a) sending_ = false;
    };
    w->SendSeq<ZR::Endpoint::GachaGachaOpenRegionMenu>(prm, std::move(steps));
}

// ---- the confirmation ----

TrainRegionChangeConfirmPopup::TrainRegionChangeConfirmPopup(const TrainRegionChangeConfirmPopup& o)
    : UI::ModalUI(o),
      m_kRegionIconBase(o.m_kRegionIconBase),
      m_kRegionText(o.m_kRegionText),
      m_kCostBoard(o.m_kCostBoard),
      ConfirmButton(o.ConfirmButton),
      CloseButton(o.CloseButton) {}

TrainRegionChangeConfirmPopup::~TrainRegionChangeConfirmPopup() { *alive_ = false; }

// Wires each button once, although both the engine and Initialize call it.
void TrainRegionChangeConfirmPopup::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    std::weak_ptr<bool> alive = alive_;
    ScreenSteps::OnClick(ConfirmButton.Resolve(*gameObject()), [this, alive] {
        if (auto a = alive.lock(); a && *a) OnClickConfirmButton();
    });
    ScreenSteps::OnClick(CloseButton.Resolve(*gameObject()), [this, alive] {
        if (auto a = alive.lock(); a && *a) OnClickCloseButton();
    });
}

// Stores the region and callbacks before any drawing, so the buttons work even when the icon, text
// or cost board is missing.
void TrainRegionChangeConfirmPopup::Initialize(GameEnums::Region eRegion, std::function<void(GameEnums::Region)> funcOnClickConfirmButton,
                                               std::function<void(GameEnums::Region)> funcOnClickCloseButton) {
    Awake();
    m_eRegion = eRegion;
    m_funcOnClickConfirm = std::move(funcOnClickConfirmButton);
    m_funcOnClickClose = std::move(funcOnClickCloseButton);
    if (gameObject() == nullptr) return;
    const std::string name(ZR::EnumToString(eRegion));
    if (Engine::SceneObject* base = m_kRegionIconBase.Resolve(*gameObject())) {
        UIBattle* hub = UIBattle::Of(*this);
        // The enum's name is the last part of the asset path, so an icon asset has to carry
        // exactly that name. Without a hub or asset service there is simply no icon.
        auto prefab = hub != nullptr && hub->env().assets != nullptr ? hub->env().assets->LoadAssetPrefabUI("Common/RegionIcon/" + name)
                                                                      : std::nullopt;
        if (prefab && prefab->prefab()) {
            m_kIconObject = &prefab->CreateInst(*base, false);
            m_kIconObject->SetActive(true);
        }
    }
    SetRegionLocalized(m_kRegionText.Resolve(*gameObject()), "UNIT_REGION_" + name);
    // With no cost known, the board keeps what it was authored with.
    const auto cost = RegionOpenCost(*this);
    if (auto* board = m_kCostBoard.ResolveComponent<UI::CostBoard>(*gameObject()); board != nullptr && cost)
        board->SetCost(CrnType::diamond, cost->GetCount(), false);
}

// The callback and region are copied to locals so that no member is read after CloseModal. Closing
// comes first because the callback may open a message popup of its own.
void TrainRegionChangeConfirmPopup::OnClickConfirmButton() {
    const auto confirm = m_funcOnClickConfirm;
    const GameEnums::Region region = m_eRegion;
    CloseModal();
    if (confirm) confirm(region);
}

// Here the callback runs before the close: cancelling only redraws a toggle and opens nothing on
// top.
void TrainRegionChangeConfirmPopup::OnClickCloseButton() {
    const auto close = m_funcOnClickClose;
    const GameEnums::Region region = m_eRegion;
    if (close) close(region);
    CloseModal();
}

}  // namespace UI::Village::TrainStation
