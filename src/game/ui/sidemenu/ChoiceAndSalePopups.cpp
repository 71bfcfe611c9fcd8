/*
 * Runs two inventory popups: one picks rewards out of a selectable item, the other sells copies of
 * a relic for gold. In the first, a press on a row travels through its callback to SelectReward,
 * ChoiceState accepts or refuses it, and rows, total and confirm button are then matched to that
 * state. In the second, the slider holds the amount, and the count text and gold preview are
 * recomputed from it. A server reply can arrive after its popup is gone, so the reply callbacks
 * test a weak alive token before touching members and reach everything else through a service set
 * captured before sending.
 */
#include "game/ui/sidemenu/ChoiceAndSalePopups.h"

#include <algorithm>
#include <cmath>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "fmt/format.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/Requests.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "game/viewdata/FieldConfig.h"
#include "game/world/ChangeListGameLog.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace UI::SideMenu {

using GameData::JsonObject::Item;
using ZR::Types::Valu::ValuObj;

namespace {

// Generic because it is called with a game object while a popup exists and with a captured service
// set inside reply callbacks.
const SideMenuEnv& Env(const auto& at) { return SideMenuEnv::Of(at); }

// Gives null when the world, its game data or the value's item part is absent, so callers must
// handle a missing row.
const Item* ItemRowOf(const auto& at, const ValuObj& v) {
    World::WorldFacade* f = Env(at).world;
    const auto* data = f != nullptr ? f->GameData() : nullptr;
    return data != nullptr && v.ITM ? data->Get<Item>(v.ITM->itemID) : nullptr;
}

using ScreenSteps::SetPlainText;

// Adds a listener on each call and removes none, so callers that can run again guard it with a
// flag; otherwise one press would act twice.
void OnButton(Engine::SceneObject* o, std::function<void()> action) {
    if (o == nullptr) return;
    if (auto* b = o->GetComponent<ButtonComponents::BaseButton>()) b->onClick.AddListener(std::move(action));
}

void SetDark(Engine::SceneObject* o, bool dark) {
    if (o == nullptr) return;
    if (auto* d = o->GetComponent<ButtonComponents::DarkableButton>())
        d->SetButtonState(dark ? ButtonComponents::DarkableButton::ButtonState::Dark : ButtonComponents::DarkableButton::ButtonState::Normal, false);
}

Engine::Slider* SliderAt(Engine::SceneObject* o) { return o != nullptr ? o->GetComponent<Engine::Slider>() : nullptr; }

// Takes the pointer by reference and clears it, so a second call does nothing and no icon goes
// back to the pool twice.
void ReturnIcon(Icons::Icon*& icon) {
    if (icon != nullptr) Icons::IconPool::Return(icon);
    icon = nullptr;
}

}  // namespace

// ---- the choices' rules ----

int ChoiceState::Total() const {
    int t = 0;
    for (int c : counts) t += c;
    return t;
}

// Returns false when the press is to be ignored, and the state is then unchanged.
bool ChoiceState::Select(int i, EMultipleChoiceRewardSelectType type) {
    if (i < 0 || static_cast<std::size_t>(i) >= counts.size()) return false;
    const auto at = static_cast<std::size_t>(i);
    switch (type) {
        case EMultipleChoiceRewardSelectType::MULTIPLE_INCREASE:
            // The limit is on the sum over all choices, not on one row: with held 3 and counts 2,
            // 1, 0, a plus on any row is refused.
            if (Total() >= held) return false;
            ++counts[at];
            marked[at] = true;
            return true;
        case EMultipleChoiceRewardSelectType::MULTIPLE_DECREASE:
            if (Total() == 0) return false;
            // The total can be above zero while this row is at zero. With counts 2, 0 a minus on
            // the second row stays at 0 and still returns true.
            counts[at] = std::max(0, counts[at] - 1);
            if (marked[at] && counts[at] == 0) marked[at] = false;
            return true;
        case EMultipleChoiceRewardSelectType::SINGLE_SELECT:
            // Only the previous choice needs clearing, as no more than one is set in this mode.
            // Choosing 0 and then 2 out of three gives counts 0, 0, 1; pressing 2 again keeps it
            // selected.
            if (last >= 0 && last != i) {
                counts[static_cast<std::size_t>(last)] = 0;
                marked[static_cast<std::size_t>(last)] = false;
            }
            counts[at] = 1;
            marked[at] = true;
            last = i;
            return true;
    }
    return false;
}

// Pairs each chosen index with its count and leaves out zeros: counts 0, 2, 1 give (1, 2) and (2,
// 1).
std::vector<std::pair<int, int>> ChoiceState::SelCounts() const {
    std::vector<std::pair<int, int>> out;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] > 0) out.emplace_back(static_cast<int>(i), counts[i]);
    return out;
}

// ---- a choice's row ----

MultipleChoiceRewardInfo::MultipleChoiceRewardInfo(const MultipleChoiceRewardInfo& o)
    : Engine::Behaviour(o),
      m_kIconBase(o.m_kIconBase),
      m_kCountControlObject(o.m_kCountControlObject),
      m_kCountText(o.m_kCountText),
      m_kSelectButtonObject(o.m_kSelectButtonObject) {}

// The copy constructor leaves the icon out, so a clone does not hand its source's icon back to the
// pool.
MultipleChoiceRewardInfo::~MultipleChoiceRewardInfo() { ReturnIcon(m_kRewardIcon); }

// With onlyInfo the row shows its icon and no controls. The index is the row's identity: it is
// passed back unchanged with every press.
void MultipleChoiceRewardInfo::Initialize(bool onlyInfo, int index, const ValuObj& valu, int limitSelectCount, bool multipleChoice,
                                          std::function<void(int, EMultipleChoiceRewardSelectType)> onClickReward) {
    m_nIndex = index;
    m_kValuObj = valu;
    m_nMaxPossibleSelectCount = limitSelectCount;
    m_funcOnClickReward = std::move(onClickReward);
    // Buttons are hooked on the first call only. Their handlers read the members when pressed, so
    // a later call can change the index or callback without hooking again.
    if (!bound_) {
        bound_ = true;
        OnButton(R(m_kSelectButtonObject), [this] { OnClickSelect(); });
        if (Engine::SceneObject* group = R(m_kCountControlObject)) {
            OnButton(group->Find("PlusButton"), [this] { OnClickIncrease(); });
            OnButton(group->Find("MinusButton"), [this] { OnClickDecrease(); });
        }
    }
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    Engine::SceneObject* base = R(m_kIconBase);
    // The null test also keeps a repeated call from fetching a second icon and losing track of the
    // first.
    if (pool != nullptr && base != nullptr && m_kRewardIcon == nullptr) {
        m_kRewardIcon = pool->Get(m_kValuObj, base);
        if (m_kRewardIcon != nullptr) {
            m_kRewardIcon->gameObject()->SetActive(true);
            m_kRewardIcon->SetTouchPanelActive(true);
            // A gear opens its detail above the popup, anything else its text tooltip (a choice
            // that is itself a bundle or a selectable shows its text, not another popup).
            m_kRewardIcon->PointerClickEvent.AddListener([this](Engine::PointerEventData& e) {
                const Engine::ServiceSet* services = Engine::ServicesOf(*this);
                if (m_kValuObj.category == "GER") UIIconInfoHelper::OpenGearDetailInfoPopup(services, m_kValuObj);
                else UIIconInfoHelper::OpenTextTooltip(services, e, m_kValuObj, -1);
            });
        }
    }
    // The two kinds of control exclude each other: plus and minus for a multiple choice, the
    // select button for a single one, neither for information only.
    if (Engine::SceneObject* g = R(m_kCountControlObject)) g->SetActive(!onlyInfo && multipleChoice);
    if (Engine::SceneObject* s = R(m_kSelectButtonObject)) s->SetActive(!onlyInfo && !multipleChoice);
    if (!onlyInfo) SetCountText(0);
}

void MultipleChoiceRewardInfo::OnClickSelect() {
    // The count is set before the callback runs, so SelectReward finds it already equal to the
    // state's 1 and has only the mark left to change on this row.
    SetSelectCount(1);
    if (m_funcOnClickReward) m_funcOnClickReward(m_nIndex, EMultipleChoiceRewardSelectType::SINGLE_SELECT);
}
void MultipleChoiceRewardInfo::OnClickIncrease() {
    // The row does not count up by itself, because the popup may refuse the press at the limit. An
    // accepted press comes back through UpdateIncrease.
    if (m_funcOnClickReward) m_funcOnClickReward(m_nIndex, EMultipleChoiceRewardSelectType::MULTIPLE_INCREASE);
}
void MultipleChoiceRewardInfo::OnClickDecrease() {
    if (m_funcOnClickReward) m_funcOnClickReward(m_nIndex, EMultipleChoiceRewardSelectType::MULTIPLE_DECREASE);
}
void MultipleChoiceRewardInfo::UpdateIncrease() { SetSelectCount(m_nSelectCount + 1); }
// Clamped like the rule in ChoiceState, which accepts a minus on a row at zero as long as another
// row has a count.
void MultipleChoiceRewardInfo::UpdateDecrease() { SetSelectCount(std::max(0, m_nSelectCount - 1)); }

void MultipleChoiceRewardInfo::SetSelectCount(int n) {
    m_nSelectCount = n;
    SetCountText(n);
}

void MultipleChoiceRewardInfo::SetCountText(int n) { SetPlainText(R(m_kCountText), std::to_string(n)); }

void MultipleChoiceRewardInfo::SetSelectMark(bool on) {
    // Remembered even without an icon, so that SelectReward's comparison of marks still settles.
    marked_ = on;
    if (m_kRewardIcon != nullptr) m_kRewardIcon->SetActiveSelectedMark(on);
}

// ---- the selectable box ----

UIMultipleChoiceRewardPopup::UIMultipleChoiceRewardPopup(const UIMultipleChoiceRewardPopup& o)
    : UIInventoryPopup(o),
      m_kTotalCountPanelObject(o.m_kTotalCountPanelObject),
      m_kTotalCountText(o.m_kTotalCountText),
      m_kSingleProductListObject(o.m_kSingleProductListObject),
      m_kSingleContentTransform(o.m_kSingleContentTransform),
      m_kMultipleProductListObject(o.m_kMultipleProductListObject),
      m_kMultipleContentTransform(o.m_kMultipleContentTransform),
      m_kCloseButton(o.m_kCloseButton) {}

void UIMultipleChoiceRewardPopup::Initialize(const ValuObj& valu, const std::string& nameText, const std::string& descTextID,
                                             const std::string& subNameTextID) {
    UIInventoryPopup::Initialize(valu, nameText, descTextID, subNameTextID);
    Setup(false);
}

// Shows the contents without a choice. The name comes from the item's game data and is left empty
// when there is no such row.
void UIMultipleChoiceRewardPopup::InitializeInfo(const ValuObj& valu) {
    const Item* row = ItemRowOf(gameObject(), valu);
    UIInventoryPopup::Initialize(valu, row != nullptr ? row->NameText() : std::string(), "", "");
    Setup(true);
}

// Must follow the base class's Initialize, since the item row and the held count are both read
// from m_kValuObj.
void UIMultipleChoiceRewardPopup::Setup(bool onlyInfo) {
    if (!closeBound_) {
        closeBound_ = true;
        OnButton(R(m_kCloseButton), [this] { CloseModal(); });
    }
    const Item* row = ItemRowOf(gameObject(), m_kValuObj);
    // Reset before UpdateConfirmButton below, so the popup opens with a total of 0 and a dark
    // confirm button.
    state_ = {};
    state_.held = static_cast<int>(m_kValuObj.GetCount());
    // Any other selUIType, or a missing item row, means a single choice.
    m_bIsMultipleChoice = row != nullptr && row->selUIType == "multi" && !onlyInfo;
    SetMainIcon();
    SetItemNameText();
    SetSubNameText();
    UpdateConfirmButton();
    if (Engine::SceneObject* info = R(m_kSingleProductListObject)) info->SetActive(onlyInfo);
    if (Engine::SceneObject* choose = R(m_kMultipleProductListObject)) choose->SetActive(!onlyInfo);
    if (Engine::SceneObject* c = R(m_kConfirmButton)) c->SetActive(!onlyInfo);
    if (Engine::SceneObject* panel = R(m_kTotalCountPanelObject)) panel->SetActive(m_bIsMultipleChoice);
    if (m_bIsMultipleChoice) SetTotalCountText();
    Engine::SceneObject* content = R(onlyInfo ? m_kSingleContentTransform : m_kMultipleContentTransform);
    // Leaving here keeps the counts empty, so Select refuses every index and nothing can be
    // confirmed.
    if (row == nullptr || content == nullptr || !Env(gameObject()).instantiate) return;
    std::weak_ptr<bool> alive = alive_;
    int index = 0;
    for (const auto& choice : row->selValus) {
        // The index advances over empty entries too, because it is later sent to the server as the
        // position in selValus. If the second of three entries is empty, the rows get 0 and 2.
        const int i = index++;
        if (!choice) continue;
        Engine::SceneObject* o = Env(gameObject()).instantiate(MultipleChoiceRewardInfo::kTemplate, *content);
        auto* r = o != nullptr ? o->GetComponent<MultipleChoiceRewardInfo>() : nullptr;
        if (r == nullptr) continue;
        // The token is tested before the popup is touched, as the row keeps this callback and
        // could outlast it.
        r->Initialize(onlyInfo, i, *choice, state_.held, m_bIsMultipleChoice, [this, alive](int at, EMultipleChoiceRewardSelectType t) {
            if (!alive.expired()) SelectReward(at, t);
        });
        // Growing to the index fills skipped positions with null, which is why users of rows_ test
        // each entry.
        if (rows_.size() <= static_cast<std::size_t>(i)) rows_.resize(static_cast<std::size_t>(i) + 1, nullptr);
        rows_[static_cast<std::size_t>(i)] = r;
    }
    // Sized like rows_, gaps included, so that one index fits the rows, the counts and the marks
    // alike.
    state_.counts.assign(rows_.size(), 0);
    state_.marked.assign(rows_.size(), false);
    Engine::RebuildLayout(*content);
}

void UIMultipleChoiceRewardPopup::SelectReward(int index, EMultipleChoiceRewardSelectType type) {
    // A refused press stops here, leaving rows, total and button as they were.
    if (!state_.Select(index, type)) return;
    // A plus or minus steps the pressed row's own count; the other rows, and a single choice,
    // follow the rules' counts and marks.
    MultipleChoiceRewardInfo* pressed =
        static_cast<std::size_t>(index) < rows_.size() ? rows_[static_cast<std::size_t>(index)] : nullptr;
    if (pressed != nullptr && type == EMultipleChoiceRewardSelectType::MULTIPLE_INCREASE) pressed->UpdateIncrease();
    if (pressed != nullptr && type == EMultipleChoiceRewardSelectType::MULTIPLE_DECREASE) pressed->UpdateDecrease();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i] == nullptr) continue;
        // Corrects whatever still differs from the state. In a single choice this is where the
        // previous row falls back to 0 and loses its mark.
        if (rows_[i]->SelectCount() != state_.counts[i]) rows_[i]->SetSelectCount(state_.counts[i]);
        if (rows_[i]->Marked() != state_.marked[i]) rows_[i]->SetSelectMark(state_.marked[i]);
    }
    // The total is shown only for multiple choices, so a single selection has no text to renew.
    if (type != EMultipleChoiceRewardSelectType::SINGLE_SELECT) SetTotalCountText();
    UpdateConfirmButton();
}

void UIMultipleChoiceRewardPopup::UpdateConfirmButton() { SetDark(R(m_kConfirmButton), state_.Total() == 0); }

void UIMultipleChoiceRewardPopup::SetTotalCountText() {
    SetPlainText(R(m_kTotalCountText), fmt::format("{} / {}", state_.Total(), state_.held));
}

void UIMultipleChoiceRewardPopup::OnClickConfirmButton() {
    const SideMenuEnv& env = Env(gameObject());
    // Tested here as well, so that the refusal does not depend on the confirm button's dark look.
    if (state_.Total() == 0) {
        if (env.toast) env.toast("TOASTMSG_NOT_SELECT_REWARD");
        return;
    }
    World::WorldFacade* f = env.world;
    if (f == nullptr || !m_kValuObj.ITM) return;
    ZR::Param::InvenUseSelectable prm;
    prm.itemID = m_kValuObj.ITM->itemID;
    for (const auto& [idx, count] : state_.SelCounts()) prm.selCounts.push_back({{}, idx, count});
    // Opened before sending, and closed under the same id by both reply handlers below.
    if (env.openLoading) env.openLoading(kLoadingID, false);
    std::weak_ptr<bool> alive = alive_;
    World::ReplySteps<ZR::Endpoint::InvenUseSelectable> steps;
    // Captured now because the reply handlers may run when the popup can no longer be asked for
    // its services.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onSuccess = [this, alive, services](const ZR::Res::FuncResWithAddValuRes& reply) {
        // Comes before the IsOK test so that the loading display also goes away when the reply
        // carries a refusal.
        if (Env(services).closeLoading) Env(services).closeLoading(kLoadingID);
        if (!reply.IsOK()) return;
        // Only the closing needs the popup. The rewards are opened even if the player has closed
        // it in the meantime.
        if (!alive.expired()) CloseModal();
        if (Env(services).openRewards) Env(services).openRewards(reply.addValuResults);
    };
    steps.onNotOK = [services](const auto&) {
        if (Env(services).closeLoading) Env(services).closeLoading(kLoadingID);
    };
    f->SendSeq<ZR::Endpoint::InvenUseSelectable>(prm, std::move(steps));
}

// ---- the relic sale ----

SaleSlider SaleSliderFor(int held) {
    // A single relic leaves nothing to choose: the slider runs from 0 to 1, stands at 1 and is
    // blocked. A stack of 5 runs from 1 to 5 and starts at 1.
    if (held == 1) return {0, 1, 1, true};
    return {1, std::max(held, 0), 1, false};
}

// Copies the object references only. Icons, ids and the bound_ and selling_ flags belong to one
// popup, so a clone hooks its own buttons and returns its own icons.
InventoryItemSellPopup::InventoryItemSellPopup(const InventoryItemSellPopup& o)
    : ModalUI(o),
      m_kSourceIconBase(o.m_kSourceIconBase),
      m_kDestIconBase(o.m_kDestIconBase),
      m_kCountText(o.m_kCountText),
      m_kSlider(o.m_kSlider),
      m_kPlusButton(o.m_kPlusButton),
      m_kMinusButton(o.m_kMinusButton),
      m_kSellButton(o.m_kSellButton),
      m_kSliderTouchBlocker(o.m_kSliderTouchBlocker),
      m_kCloseButton(o.m_kCloseButton) {}

InventoryItemSellPopup::~InventoryItemSellPopup() {
    ReturnIcon(m_kSourceIcon);
    ReturnIcon(m_kDestIcon);
}

int InventoryItemSellPopup::Value() const {
    auto* s = SliderAt(R(m_kSlider));
    // Rounded rather than cut off, so a float just below a whole number, such as 2.9999, still
    // counts as 3. Without a slider the result is 0, which OnClickSellButton refuses.
    return s != nullptr ? static_cast<int>(std::lround(s->value())) : 0;
}

// Looks the stack up by id on each call instead of keeping a pointer, which could go stale while
// the popup is open.
WorldEntity* InventoryItemSellPopup::GetColdRelicEntity() const {
    World::WorldFacade* f = Env(gameObject()).world;
    return f != nullptr && !crID_.empty() ? f->GetColdRelicEntity(crID_) : nullptr;
}

// Goes from the relic to its grade and from the grade to the price. A missing step gives 0, so the
// preview shows no gold instead of failing.
std::int64_t InventoryItemSellPopup::PricePerRelic() const {
    World::WorldFacade* f = Env(gameObject()).world;
    const auto* data = f != nullptr ? f->GameData() : nullptr;
    const auto* relic = data != nullptr ? data->Get<GameData::JsonObject::Relic>(m_strRelicID) : nullptr;
    const auto* price = relic != nullptr ? data->Get<GameData::JsonObject::RelicSellPrice>(relic->grade) : nullptr;
    return price != nullptr ? price->priceAmt : 0;
}

void InventoryItemSellPopup::Initialize(const std::string& relicID) {
    m_strRelicID = relicID;
    // An empty relic id stays empty instead of becoming a bare prefix, and GetColdRelicEntity then
    // returns null without a search. An id of R7 would become CR#R7.
    crID_ = relicID.empty() ? std::string() : "CR#" + relicID;
    std::weak_ptr<bool> alive = alive_;
    if (!bound_) {
        bound_ = true;
        OnButton(R(m_kSellButton), [this] { OnClickSellButton(); });
        OnButton(R(m_kCloseButton), [this] { OnClickCloseButton(); });
        if (auto* slider = SliderAt(R(m_kSlider))) slider->onValueChanged.AddListener([this, alive](float v) {
                if (!alive.expired()) UpdateSliderValueChanged(v);
            });
    }
    if (Engine::SceneObject* p = R(m_kPlusButton))
        if (auto* r = p->GetComponent<UIRepeatEventButton>()) r->Initialize([this, alive] {
                if (!alive.expired()) OnClickPlusButton();
            });
    if (Engine::SceneObject* m = R(m_kMinusButton))
        if (auto* r = m->GetComponent<UIRepeatEventButton>()) r->Initialize([this, alive] {
                if (!alive.expired()) OnClickMinusButton();
            });
    WorldEntity* stack = GetColdRelicEntity();
    const int held = stack != nullptr && stack->hasWorldDepotColdRelicCount() ? stack->worldDepotColdRelicCount().Value : 0;
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    // The old icon goes back before a new one is fetched, so the popup can be initialised again
    // for another relic without losing icons.
    ReturnIcon(m_kSourceIcon);
    if (Engine::SceneObject* base = R(m_kSourceIconBase); pool != nullptr && base != nullptr)
        if ((m_kSourceIcon = pool->Get(*ValuObj::CreateValuRLC(relicID), base)) != nullptr) {
            m_kSourceIcon->gameObject()->SetActive(true);
            m_kSourceIcon->SetTouchPanelActive(false);
        }
    ReturnIcon(m_kDestIcon);
    // A first value for the whole stack, used to fetch the icon. The last line of this method
    // replaces it: at a price of 50 with 4 held, this gives 200, and the slider at 1 then makes it
    // 50.
    gold_ = PricePerRelic() * held;
    if (Engine::SceneObject* base = R(m_kDestIconBase); pool != nullptr && base != nullptr)
        if ((m_kDestIcon = pool->Get(*ValuObj::CreateValuCRN(CrnType::gold, gold_), base)) != nullptr) {
            m_kDestIcon->gameObject()->SetActive(true);
            m_kDestIcon->SetTouchPanelActive(false);
            if (auto* c = dynamic_cast<Icons::CurrencyIcon*>(m_kDestIcon)) c->Init("gold", gold_, false, std::nullopt);
        }
    const SaleSlider bounds = SaleSliderFor(held);
    if (auto* slider = SliderAt(R(m_kSlider))) {
        slider->wholeNumbers = true;
        slider->minValue = static_cast<float>(bounds.minimum);
        slider->maxValue = static_cast<float>(bounds.maximum);
        // Set silently, so the change handler does not run from here; the explicit update at the
        // end does its work once everything is in place.
        slider->SetValueWithoutNotify(static_cast<float>(bounds.value));
    }
    if (Engine::SceneObject* b = R(m_kSliderTouchBlocker)) b->SetActive(bounds.blocked);
    SetPlainText(R(m_kCountText), fmt::format("{}/{}", bounds.minimum, bounds.maximum));
    // Draws text and gold from the slider's final position. For a single relic the text goes from
    // 0/1 to 1/1.
    UpdateSliderValueChanged(static_cast<float>(Value()));
}

void InventoryItemSellPopup::UpdateSliderValueChanged(float v) {
    auto* s = SliderAt(R(m_kSlider));
    const int maximum = s != nullptr ? static_cast<int>(s->maxValue) : 0;
    SetPlainText(R(m_kCountText), fmt::format("{}/{}", v > 0 ? static_cast<int>(v) : 1, maximum));
    UpdateDestItemAmount();
}

// Reads the slider, not the value given to the change handler, so the slider must be moved before
// this runs. At a price of 50 and a position of 3 the preview becomes 150.
void InventoryItemSellPopup::UpdateDestItemAmount() {
    gold_ = PricePerRelic() * static_cast<std::int64_t>(Value());
    if (auto* c = dynamic_cast<Icons::CurrencyIcon*>(m_kDestIcon)) c->SetAmount(gold_);
}

void InventoryItemSellPopup::OnClickPlusButton() {
    auto* s = SliderAt(R(m_kSlider));
    if (s == nullptr) return;
    // Stops at the slider's maximum: at 5 of 5 a plus stays at 5. The silent set followed by a
    // direct update makes the handler run once per step.
    s->SetValueWithoutNotify(static_cast<float>(std::min(static_cast<int>(s->maxValue), Value() + 1)));
    UpdateSliderValueChanged(s->value());
}

void InventoryItemSellPopup::OnClickMinusButton() {
    auto* s = SliderAt(R(m_kSlider));
    if (s == nullptr) return;
    // The floor is 1 and not the slider's minimum, which is 0 for a single relic, so minus cannot
    // bring the amount down to nothing.
    s->SetValueWithoutNotify(static_cast<float>(std::max(1, Value() - 1)));
    UpdateSliderValueChanged(s->value());
}

// Uses no member of the popup, because the sale's reply may arrive after the popup is gone.
void InventoryItemSellPopup::FlyGold(const Engine::ServiceSet* services) {
    // The flight shows the first step's gold image, whatever the sale brought.
    const auto config = Battle::TakeIdleRewardEffectConfig::Get(Env(services).assets);
    // The flight is only decoration: without its configuration or an event manager it is left out
    // and the rest of the reply is still handled.
    if (config == nullptr || UI::GameInst::EventManager == nullptr) return;
    const std::vector<ValuObj> gold{*ValuObj::CreateValuCRN(CrnType::gold, config->GetImageAmountStep(1).gold)};
    UI::GameInst::EventManager->TriggerEvent<ITakeIdleRewardEventHandler>(
        [&](ITakeIdleRewardEventHandler& h) { h.EnqueueIconImageDrops(gold, Engine::Vector3{}); });
}

void InventoryItemSellPopup::OnClickSellButton() {
    WorldEntity* stack = GetColdRelicEntity();
    World::WorldFacade* f = Env(gameObject()).world;
    // One sale at a time: the stack already shows the one that is out.
    if (stack == nullptr || f == nullptr || selling_ || !stack->hasWorldDepotColdRelicCount()) return;
    const int n = Value();
    // Compared with the stack's present count and not the slider's maximum, since the count may
    // have changed since Initialize.
    if (n <= 0 || n > stack->worldDepotColdRelicCount().Value) return;
    // The stack shows the sale at once, before the server answers.
    stack->ReplaceWorldDepotColdRelicCount(stack->worldDepotColdRelicCount().Value - n);
    // Set before sending, so that a callback which clears it cannot come first and leave the popup
    // locked.
    selling_ = true;
    std::weak_ptr<bool> alive = alive_;
    // The callbacks get their own copies of the ids and the amount, as the members may be gone
    // when they run.
    const std::string crID = crID_;
    World::ReplySteps<ZR::Endpoint::GallerySellRelicV2> steps;
    const std::string relicID = m_strRelicID;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onSuccess = [this, alive, relicID, services](const ZR::Res::GallerySellRelicV2& reply) {
        if (!reply.IsOK()) return;
        // The only member touched in this callback; everything after it works from the captured
        // services, the relic id and the reply.
        if (!alive.expired()) selling_ = false;
        if (World::WorldFacade* world = Env(services).world) {
            const auto* data = world->GameData();
            const auto* relic = data != nullptr ? data->Get<GameData::JsonObject::Relic>(relicID) : nullptr;
            world->WriteLog(World::GameLogRecord::relic_delete(world->LogAccountValues(), relic, relicID, reply.addValuResults));
        }
        FlyGold(services);
        if (UI::GameInst::EventManager != nullptr)
            UI::GameInst::EventManager->TriggerEvent<IInventoryEventHandler>(
                [](IInventoryEventHandler& h) { h.UpdateInventory(); });
        // All modals close before the rewards open, otherwise the rewards would be closed with
        // them. This popup may be among those closed, so nothing after this line may use its
        // members.
        if (Env(services).closeAllModals) Env(services).closeAllModals();
        if (Env(services).openRewards) Env(services).openRewards(reply.addValuResults);
    };
    // A refused sale, and one that got no answer, sold nothing: the stack gets its relics back
    // and the next sale may go.
    auto unsold = [this, alive, crID, n, services] {
        // The stack is found again by id, since the entity seen when the sale was sent may no
        // longer exist.
        World::WorldFacade* world = Env(services).world;
        // Adds the amount to the present count instead of restoring the old one, so changes made
        // meanwhile are kept. With 5 held and 2 sold the stack shows 3; if one more arrives it
        // shows 4, and a refusal makes it 6.
        if (WorldEntity* e = world != nullptr ? world->GetColdRelicEntity(crID) : nullptr; e != nullptr && e->hasWorldDepotColdRelicCount())
            e->ReplaceWorldDepotColdRelicCount(e->worldDepotColdRelicCount().Value + n);
        if (!alive.expired()) selling_ = false;
    };
    steps.onNotOK = [unsold](const ZR::Res::GallerySellRelicV2&) { unsold(); };
    // Sends the same amount that was taken off the stack, and passes unsold again for the case
    // where no answer comes.
    f->SendSeq<ZR::Endpoint::GallerySellRelicV2>(ZR::Param::GallerySellRelicV2(crID_, n), std::move(steps), unsold);
}

}  // namespace UI::SideMenu
