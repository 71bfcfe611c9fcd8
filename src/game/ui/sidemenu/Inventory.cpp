/*
 * Shows held currencies, items, relics and gear in one icon grid and opens the popup that fits a
 * clicked icon. InventoryIconInfos turns world entities and game data into sorted icon infos;
 * UIInventroy hands them to the grid and keeps the same list in shown_, so a clicked index leads
 * back to its info. World listeners rebuild that list under the current filter. OpenPopup picks a
 * template and calls the popup's Initialize, which must come first because the other popup methods
 * read the valuable stored there. Slider popups send the chosen amount through OpenResultPopup,
 * which shows the rewards after an OK reply.
 */
#include "game/ui/sidemenu/Inventory.h"

#include <algorithm>
#include <cmath>

#include "contexts/MetaContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "fmt/format.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnums.h"
#include "game/base/Log.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/meta/GameDataService.h"
#include "game/meta/MetaContextAssets.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/Requests.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/grids/InventoryGrids.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconInfos.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldHelpers.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Controls.h"
#include "platform/engine/UIControls.h"

namespace UI::SideMenu {

using GameData::JsonObject::Item;
using ZR::Types::Valu::ValuObj;

namespace {

// Takes auto so that the same call works from a scene object and, in the reply callbacks of
// OpenResultPopup, from a ServiceSet pointer.
const SideMenuEnv& InvEnv(const auto& at) { return SideMenuEnv::Of(at); }

// Gives null when there is no world or no game data, so callers test the row before they read a
// category or a count from it.
const Item* ItemRow(const auto& at, const std::string& id) {
    World::WorldFacade* f = InvEnv(at).world;
    const auto* data = f != nullptr ? f->GameData() : nullptr;
    return data != nullptr ? data->Get<Item>(id) : nullptr;
}

// A null object, or one without a Text component, is skipped. Callers can therefore pass the
// result of R or Find without a check of their own.
void InvText(Engine::SceneObject* o, const std::string& text) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

// Without a world there is nothing to look the text up in, so the id itself is shown.
std::string InvLocal(const auto& at, const std::string& id) {
    World::WorldFacade* f = InvEnv(at).world;
    return f != nullptr ? f->Text(id) : id;
}

// Adds a listener and replaces none: a second call for the same button would run its action twice
// per click. The callers guard against that with their bound_ flag.
void OnInvButton(Engine::SceneObject* o, std::function<void()> action) {
    if (o == nullptr) return;
    if (auto* b = o->GetComponent<ButtonComponents::BaseButton>()) b->onClick.AddListener(std::move(action));
}

// A comma goes before a digit when the digits left, that one included, are a multiple of three:
// 1234567 gets one at index 1 (6 left) and index 4 (3 left), giving 1,234,567. The sign is added
// last so that it does not count as a digit: -1234 becomes -1,234.
std::string Thousands(std::int64_t v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return v < 0 ? "-" + out : out;
}

}  // namespace

// ---- the stepper ----

void UIRepeatEventButton::Initialize(std::function<void()> onClick) {
    // The action is replaced on each call, while the panel listeners below are added once. They
    // reach the action through the timer, so they need no new hook when it changes.
    onClick_ = std::move(onClick);
    timer_.delay = m_fDelayDuration;
    timer_.interval = m_fPressedDuration;
    // The button's touch panel takes the presses: the stepper follows its down and up.
    Engine::SceneObject* touch = gameObject() != nullptr ? gameObject()->Find("ButtonPanel/Touch") : nullptr;
    auto* panel = touch != nullptr ? touch->GetComponent<TouchPanel>() : nullptr;
    if (panel != nullptr && !hooked_) {
        hooked_ = true;
        // The listeners hold a plain this pointer but are stored in the panel's events, so they
        // check the object's weak handle before they touch the timer.
        std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        panel->PointerDownEvent.AddListener([this, alive](Engine::PointerEventData&) {
            if (!alive.expired()) timer_.Down();
        });
        panel->PointerUpEvent.AddListener([this, alive](Engine::PointerEventData&) {
            if (!alive.expired()) timer_.Up();
        });
    }
}

// Presses that reach this component directly drive the same timer as those of the touch panel, so
// both routes repeat alike.
void UIRepeatEventButton::OnPointerDown(Engine::PointerEventData&) { timer_.Down(); }
void UIRepeatEventButton::OnPointerUp(Engine::PointerEventData&) { timer_.Up(); }

// Tick turns the elapsed time into a number of steps and the action runs once per step, so one
// frame may carry several. Unscaled time keeps the pace when game time is slowed or paused.
// Without a clock the timer advances by zero.
void UIRepeatEventButton::Update() {
    const Engine::Clock* clock = InvEnv(gameObject()).clock;
    const int steps = timer_.Tick(clock != nullptr ? clock->UnscaledDeltaTime() : 0.0f);
    for (int i = 0; i < steps; ++i)
        if (onClick_) onClick_();
}

// ---- the popup base ----

UIInventoryPopup::UIInventoryPopup(const UIInventoryPopup& o)
    : ModalUI(o),
      m_kCancelButton(o.m_kCancelButton),
      m_kConfirmButton(o.m_kConfirmButton),
      m_kCardSlot(o.m_kCardSlot),
      m_kItemNameText(o.m_kItemNameText),
      m_kSubNameBg(o.m_kSubNameBg),
      m_kSubNameText(o.m_kSubNameText),
      m_kHasCountText(o.m_kHasCountText),
      m_kInfoText(o.m_kInfoText) {}

// The icon is on loan from the pool and goes back when the popup is destroyed. It is null if
// SetMainIcon found no pool or no slot.
UIInventoryPopup::~UIInventoryPopup() {
    if (m_kIcon != nullptr) Icons::IconPool::Return(m_kIcon);
}

// Initialize calls this itself, so the buttons are bound by the time a popup has its data. bound_
// turns later calls into no-ops, since a second pair of listeners would confirm twice on one
// click.
void UIInventoryPopup::Start() {
    if (bound_) return;
    bound_ = true;
    OnInvButton(R(m_kCancelButton), [this] { OnClickCancelButton(); });
    OnInvButton(R(m_kConfirmButton), [this] { OnClickConfirmButton(); });
}

// Stores the data and shows nothing: derived popups call this first and then the Set methods,
// which read these fields. The name arrives as finished text, while the description arrives as a
// text id that is looked up later.
void UIInventoryPopup::Initialize(const ValuObj& valu, const std::string& nameText, const std::string& descTextID,
                                  const std::string& subNameTextID) {
    Start();
    m_kValuObj = valu;
    m_strName = nameText;
    m_strDescTextID = descTextID;
    m_strSubNameTextID = subNameTextID;
}

void UIInventoryPopup::SetMainIcon() {
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    Engine::SceneObject* slot = R(m_kCardSlot);
    // An icon already in place is kept. Taking another would lose track of the first, since the
    // destructor returns just the one in m_kIcon.
    if (pool == nullptr || slot == nullptr || m_kIcon != nullptr) return;
    m_kIcon = pool->Get(m_kValuObj, slot);
    if (m_kIcon != nullptr && !m_kIcon->gameObject()->activeSelf()) m_kIcon->gameObject()->SetActive(true);
}

void UIInventoryPopup::SetItemNameText() {
    // An empty name leaves the label as it is.
    if (!m_strName.empty()) InvText(R(m_kItemNameText), m_strName);
}

void UIInventoryPopup::SetSubNameText() {
    const Item* row = m_kValuObj.ITM ? ItemRow(gameObject(), m_kValuObj.ITM->itemID) : nullptr;
    // A unit piece has the grade of its unit.
    const auto grade = row != nullptr ? row->GetGradeName() : GameEnums::GradeName::NULL_VAL;
    // NULL_VAL covers a missing item row as well as a row with that grade. Plate and label are
    // hidden together, so no empty plate stays behind.
    const bool shown = grade != GameEnums::GradeName::NULL_VAL;
    if (Engine::SceneObject* bg = R(m_kSubNameBg)) bg->SetActive(shown);
    if (Engine::SceneObject* t = R(m_kSubNameText)) {
        t->SetActive(shown);
        if (shown) ShowGrade(*t, grade);
    }
}

// The grade's text id in the grade's colour from the grade colour list (the label's own colour
// where the list is not loaded).
void UIInventoryPopup::ShowGrade(Engine::SceneObject& text, GameEnums::GradeName grade) {
    InvText(&text, InvLocal(gameObject(), "GRADE_" + ZR::EnumToString(grade)));
    Contexts* contexts = InvEnv(gameObject()).contexts;
    auto* label = text.GetComponent<Engine::Text>();
    // The text is already set here, so leaving early affects the colour alone. The order of the
    // tests matters: hasMetaAssetService is asked before AssetService is read.
    if (label == nullptr || contexts == nullptr || !contexts->meta().hasMetaAssetService() ||
        contexts->meta().AssetService() == nullptr)
        return;
    if (const auto list = Meta::GetGradeColorList(contexts->meta())) {
        const auto c = list->value.GetColorForGrade(grade);
        label->color = {c.r, c.g, c.b, c.a};
    }
}

void UIInventoryPopup::SetHasCountText(std::int64_t amount) { InvText(R(m_kHasCountText), Thousands(amount)); }

void UIInventoryPopup::SetDescriptionText() {
    if (m_strDescTextID.empty()) return;
    const Item* row = m_kValuObj.ITM ? ItemRow(gameObject(), m_kValuObj.ITM->itemID) : nullptr;
    std::string text = InvLocal(gameObject(), m_strDescTextID);
    std::string value;
    // The category decides which number fills the {0} in the description. For categories not named
    // here value stays empty and the text is shown as looked up.
    if (row != nullptr && (row->category == "stagedrop" || row->category == "stagedropall")) value = row->SDClearHour();
    else if (row != nullptr && (row->category == "unitpiece" || row->category == "gearpoint" || row->category == "gachapiece" ||
                                row->category == "valubox"))
        value = std::to_string(row->GetNumberForDesc0());
    // Each search starts behind the value just inserted, so inserted text is not scanned again.
    // With the value 50, "{0} of {0}" first becomes "50 of {0}", the search goes on at index 2,
    // and the result is "50 of 50".
    if (!value.empty())
        for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) text.replace(at, 3, value);
    InvText(R(m_kInfoText), text);
}

void UIInventoryItemInfoPopup::Initialize(const ValuObj& valu, const std::string& nameText, const std::string& descTextID,
                                          const std::string& subNameTextID) {
    UIInventoryPopup::Initialize(valu, nameText, descTextID, subNameTextID);
    SetMainIcon();
    SetHasCountText(valu.GetCount());
    SetItemNameText();
    // The sub-name id works as a switch here and its own text is not shown. An empty id hides
    // plate and label; otherwise SetSubNameText shows the item's grade, or hides both when there
    // is none.
    if (m_strSubNameTextID.empty()) {
        if (Engine::SceneObject* bg = R(m_kSubNameBg)) bg->SetActive(false);
        if (Engine::SceneObject* t = R(m_kSubNameText)) t->SetActive(false);
    } else {
        SetSubNameText();
    }
    SetDescriptionText();
}

// ---- the enchant item's detail ----

void UInventorySoulDetailInfoPopup::Initialize(const ValuObj& valu, const std::string& nameText, const std::string& descTextID,
                                               const std::string& subNameTextID) {
    UIInventoryPopup::Initialize(valu, nameText, descTextID, subNameTextID);
    SetItemNameText();
    SetMainIcon();
    SetDescriptionText();
    SetHasCountText(valu.GetCount());
    const Item* row = valu.ITM ? ItemRow(gameObject(), valu.ITM->itemID) : nullptr;
    // Its sub-name is always the item's grade, shown in the grade's colour.
    if (Engine::SceneObject* bg = R(m_kSubNameBg)) bg->SetActive(true);
    if (Engine::SceneObject* t = R(m_kSubNameText)) {
        t->SetActive(true);
        ShowGrade(*t, row != nullptr ? row->GetGradeName() : GameEnums::GradeName::NULL_VAL);
    }
    std::string lines;
    if (row != nullptr)
        for (const auto* pe : row->ECEffects()) {
            // Null effects are skipped. The line break is added in front of an effect once there
            // is text before it, so the list does not begin with an empty line.
            if (pe == nullptr) continue;
            if (!lines.empty()) lines += '\n';
            lines += pe->GetEffectTextFull().value_or("");
        }
    InvText(R(m_kStatText), lines);
}

// ---- the slider base ----

template <class Endpoint, class Param>
void UIInventoryPopupWithSlider::OpenResultPopup(const Param& prm) {
    // The popup can be closed while the request is under way. The callbacks therefore read the
    // environment from services, held as a plain pointer that has to outlive the request, and
    // touch this just while alive_ still exists.
    const SideMenuEnv& env = InvEnv(gameObject());
    World::WorldFacade* f = env.world;
    // Leaves before the loading screen opens: without a world no request goes out, so no reply
    // would come to close it.
    if (f == nullptr) return;
    if (env.openLoading) env.openLoading(kLoadingID, false);
    std::weak_ptr<bool> alive = alive_;
    World::ReplySteps<Endpoint> steps;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onSuccess = [this, alive, services](const auto& reply) {
        // The loading screen closes first, whatever the reply says and whether or not the popup is
        // still there.
        if (InvEnv(services).closeLoading) InvEnv(services).closeLoading(kLoadingID);
        // A reply that is not OK leaves the popup open with its chosen amount.
        if (!reply.IsOK()) return;
        // After CloseModal the popup may be gone, so the line that opens the rewards uses the
        // captured services and the reply, not this.
        if (!alive.expired()) CloseModal();
        if (InvEnv(services).openRewards) InvEnv(services).openRewards(reply.addValuResults);
    };
    steps.onNotOK = [services](const auto&) {
        if (InvEnv(services).closeLoading) InvEnv(services).closeLoading(kLoadingID);
    };
    f->template SendSeq<Endpoint>(prm, std::move(steps));
}

// alive_ is not copied. If two popups shared one token, callbacks of the destroyed one would still
// take it for alive as long as the other lived.
UIInventoryPopupWithSlider::UIInventoryPopupWithSlider(const UIInventoryPopupWithSlider& o)
    : UIInventoryPopup(o),
      m_kSlider(o.m_kSlider),
      m_kPlusButton(o.m_kPlusButton),
      m_kMinusButton(o.m_kMinusButton),
      m_kCountText(o.m_kCountText),
      m_kSliderTouchBlocker(o.m_kSliderTouchBlocker) {}

namespace {
Engine::Slider* SliderAt(Engine::SceneObject* o) { return o != nullptr ? o->GetComponent<Engine::Slider>() : nullptr; }
}  // namespace

// Rounds to the nearest whole number, so a float such as 2.9999 reads as 3 and not 2. Without a
// slider the result is 0, which the confirm handlers treat as no amount chosen.
int UIInventoryPopupWithSlider::Value() const {
    auto* s = SliderAt(R(m_kSlider));
    return s != nullptr ? static_cast<int>(std::lround(s->value())) : 0;
}

int UIInventoryPopupWithSlider::Maximum() const {
    auto* s = SliderAt(R(m_kSlider));
    return s != nullptr ? static_cast<int>(s->maxValue) : 0;
}

// Asks the world for the count held now, not m_kValuObj, whose count dates from when the icon was
// built. A missing entity or count gives 0, and the popups then block the slider.
int UIInventoryPopupWithSlider::HeldCount() const {
    World::WorldFacade* f = InvEnv(gameObject()).world;
    WorldEntity* held = f != nullptr && m_kValuObj.ITM ? f->GetItemEntity(m_kValuObj.ITM->itemID) : nullptr;
    return held != nullptr && held->hasWorldInvenItemCount() ? held->worldInvenItemCount().Value : 0;
}

void UIInventoryPopupWithSlider::Initialize(const ValuObj& valu, const std::string& nameText, const std::string& descTextID,
                                            const std::string& subNameTextID) {
    UIInventoryPopup::Initialize(valu, nameText, descTextID, subNameTextID);
    // The plus, minus and slider callbacks hold this as a plain pointer, so each checks the weak
    // token before it calls back into the popup.
    std::weak_ptr<bool> alive = alive_;
    if (Engine::SceneObject* p = R(m_kPlusButton))
        if (auto* r = p->GetComponent<UIRepeatEventButton>()) r->Initialize([this, alive] {
                if (!alive.expired()) OnClickPlusButton();
            });
    if (Engine::SceneObject* m = R(m_kMinusButton))
        if (auto* r = m->GetComponent<UIRepeatEventButton>()) r->Initialize([this, alive] {
                if (!alive.expired()) OnClickMinusButton();
            });
    if (auto* slider = SliderAt(R(m_kSlider))) {
        // The value is a number of items or batches, so the slider may stop at whole numbers only.
        slider->wholeNumbers = true;
        slider->onValueChanged.AddListener([this, alive](float v) {
            if (!alive.expired()) UpdateSliderValueChanged(v);
        });
    }
}

// Opens with the largest amount chosen: a maximum of 7 shows 7/7. The value is set without a
// notification and the refresh is called by hand, so button and text are also updated when the
// slider already stood at that value.
void UIInventoryPopupWithSlider::SetSliderToMaximum(int maximum) {
    if (auto* slider = SliderAt(R(m_kSlider))) {
        slider->minValue = 0;
        slider->maxValue = static_cast<float>(maximum);
        slider->SetValueWithoutNotify(static_cast<float>(maximum));
    }
    UpdateItemCountText(0, maximum);
    UpdateSliderValueChanged(static_cast<float>(Value()));
}

void UIInventoryPopupWithSlider::SetBlockSlider(bool on) {
    if (Engine::SceneObject* b = R(m_kSliderTouchBlocker)) b->SetActive(on);
}

// Drags, the two step buttons and SetSliderToMaximum all end here, so button and text follow the
// amount together. At 0 the confirm button goes dark, yet the confirm handlers still check the
// amount themselves.
void UIInventoryPopupWithSlider::UpdateSliderValueChanged(float v) {
    if (Engine::SceneObject* b = R(m_kConfirmButton))
        if (auto* d = b->GetComponent<ButtonComponents::DarkableButton>())
            d->SetButtonState(v == 0 ? ButtonComponents::DarkableButton::ButtonState::Dark : ButtonComponents::DarkableButton::ButtonState::Normal,
                              false);
    UpdateItemCountText(static_cast<int>(v), Maximum());
}

// SetValueWithoutNotify does not raise onValueChanged, so the refresh is called directly and runs
// once per step. At the maximum, say 7 of 7, a press changes nothing.
void UIInventoryPopupWithSlider::OnClickPlusButton() {
    auto* s = SliderAt(R(m_kSlider));
    if (s == nullptr) return;
    const int c = Value(), m = Maximum();
    if (c < m) {
        s->SetValueWithoutNotify(static_cast<float>(std::min(c + 1, m)));
        UpdateSliderValueChanged(s->value());
    }
}

// Counterpart of the plus step, stopping at the slider's minimum: from 1 it goes to 0, which
// darkens the confirm button, and at 0 it does nothing.
void UIInventoryPopupWithSlider::OnClickMinusButton() {
    auto* s = SliderAt(R(m_kSlider));
    if (s == nullptr) return;
    const int c = Value();
    if (s->minValue < static_cast<float>(c)) {
        s->SetValueWithoutNotify(static_cast<float>(std::max(c - 1, 0)));
        UpdateSliderValueChanged(s->value());
    }
}

// ---- the accumulate-item popup ----

int AccumulateMaximum(const std::string& category, int held, int perBatch) {
    // Tickets are spent one by one, so the maximum is the number held. Other categories count full
    // batches and the division drops the rest: 130 held at 50 per batch gives 2, and 30 held gives
    // 0. A batch size of 0 gives 0 rather than a division by zero.
    if (category == "gachaticket") return std::max(held, 0);
    return perBatch > 0 ? std::max(held, 0) / perBatch : 0;
}

// Clamps each channel to 0..1 and rounds it to 0..255: (1, 0.5, 0, 1) becomes 255, 128, 0, 255 and
// so <color=#FF8000FF>. The caller adds the closing tag.
std::string ColorTag(const Engine::Color& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

void UIInventoryAccumulateItemPopup::Initialize(const ValuObj& valu, const std::string& nameText, const std::string& descTextID,
                                                const std::string& subNameTextID) {
    UIInventoryPopupWithSlider::Initialize(valu, nameText, descTextID, subNameTextID);
    SetMainIcon();
    SetItemNameText();
    SetSubNameText();
    SetDescriptionText();
    SetHasCountText(valu.GetCount());
    const Item* row = valu.ITM ? ItemRow(gameObject(), valu.ITM->itemID) : nullptr;
    const std::string category = row != nullptr ? row->category : std::string();
    // The batch size is upCount for unit pieces and gpCount for other items. A missing row passes
    // 0, which makes the maximum 0.
    const int maximum = AccumulateMaximum(category, HeldCount(), row == nullptr ? 0 : category == "unitpiece" ? row->upCount : row->gpCount);
    SetSliderToMaximum(maximum);
    // With a maximum of 0 there is no amount to drag to, so the blocker is turned on; otherwise it
    // is turned off.
    SetBlockSlider(maximum == 0);
}

void UIInventoryAccumulateItemPopup::UpdateItemCountText(int current, int maximum) {
    const Item* row = m_kValuObj.ITM ? ItemRow(gameObject(), m_kValuObj.ITM->itemID) : nullptr;
    const bool ticket = row != nullptr && row->category == "gachaticket";
    std::string text = fmt::format("{}/{}", current, maximum);
    // For pieces a maximum of 0 means that not even one batch is held, and 0/0 is shown in the
    // warning colour. Tickets keep the plain text.
    if (!ticket && maximum == 0) text = ColorTag(m_kCountTextColor) + text + "</color>";
    InvText(R(m_kCountText), text);
}

void UIInventoryAccumulateItemPopup::OnClickConfirmButton() {
    const SideMenuEnv& env = InvEnv(gameObject());
    const Item* row = m_kValuObj.ITM ? ItemRow(gameObject(), m_kValuObj.ITM->itemID) : nullptr;
    if (row == nullptr) return;
    auto toast = [&env](const char* id) {
        if (env.toast) env.toast(id);
    };
    const int n = Value();
    // Tickets send a count of items, while the piece categories below send a number of batches.
    // With 130 unit pieces at 50 each and the slider at 2, times is 2, not 100.
    if (row->category == "gachaticket") {
        if (n == 0) return toast("TOASTMSG_NOT_SET_AMOUNT_USE_ITEM");
        ZR::Param::InvenUseGachaTicket prm;
        prm.itemID = row->id;
        prm.count = n;
        OpenResultPopup<ZR::Endpoint::InvenUseGachaTicket>(prm);
        return;
    }
    const bool unit = row->category == "unitpiece";
    // The code below treats whatever is not a unit piece as a gacha piece, so other categories
    // have to leave here.
    if (!unit && row->category != "gachapiece") return;
    // This test must come before the one for n. With 30 pieces held and 50 needed the maximum is 0
    // and n is 0 too, so the other order would ask for an amount that cannot be chosen.
    if (HeldCount() < (unit ? row->upCount : row->gpCount)) return toast("TOASTMSG_CAN_NOT_USE");
    if (n == 0) return toast("TOASTMSG_NOT_SET_AMOUNT_USE_ITEM");
    if (unit) {
        ZR::Param::InvenUseUnitPiece prm;
        prm.itemID = row->id;
        prm.times = n;
        OpenResultPopup<ZR::Endpoint::InvenUseUnitPiece>(prm);
    } else {
        ZR::Param::InvenUseGachaPiece prm;
        prm.itemID = row->id;
        prm.times = n;
        OpenResultPopup<ZR::Endpoint::InvenUseGachaPiece>(prm);
    }
}

// ---- the currency-item popup ----

std::int64_t StageDropExpected(std::int64_t minAmount, double perClear, std::int32_t clearCount, int n) {
    // The minimum applies to one item, before multiplying: a minimum of 100 against 2.5 per clear
    // times 30 clears (75) gives 100, so 3 items give 300. Fractions are cut after multiplying:
    // 1.5 per item times 3 is 4.5 and becomes 4.
    const double one = std::max(static_cast<double>(minAmount), perClear * static_cast<double>(clearCount));
    return static_cast<std::int64_t>(one * static_cast<double>(n));
}

void UIInventoryCurruncyItemPopup::Initialize(const ValuObj& valu, const std::string& nameText, const std::string& descTextID,
                                              const std::string& subNameTextID) {
    UIInventoryPopupWithSlider::Initialize(valu, nameText, descTextID, subNameTextID);
    SetMainIcon();
    SetItemNameText();
    SetSubNameText();
    SetHasCountText(valu.GetCount());
    SetDescriptionText();
    const Item* row = valu.ITM ? ItemRow(gameObject(), valu.ITM->itemID) : nullptr;
    // The currency entries: a stage-drop item's currency, or one per value-box valuable.
    for (std::size_t i = 0; i < StageDropList.size(); ++i) {
        Engine::SceneObject* entry = R(StageDropList[i]);
        if (entry == nullptr) continue;
        bool shown = false;
        std::string label;
        std::string image;
        if (row != nullptr && row->category == "stagedrop") {
            shown = i == 0;
            label = InvLocal(gameObject(), "CRN_NAME_" + row->sdType);
            if (shown) image = GameData::JsonObject::CurrencyUtil::GetThumbnailPath(row->SDType());
        } else if (row != nullptr && row->category == "stagedropall") {
            // The order must match the list in UpdateExpected, which writes amounts by slot index:
            // slot 0 essence, slot 1 gold, slot 2 crystal.
            static const CrnType order[] = {CrnType::essence, CrnType::gold, CrnType::crystal};
            shown = i < 3;
            if (shown) {
                label = InvLocal(gameObject(), "CRN_NAME_" + ZR::EnumToString(order[i]));
                image = GameData::JsonObject::CurrencyUtil::GetThumbnailPath(order[i]);
            }
        } else if (row != nullptr && row->category == "valubox") {
            shown = i < row->vbValus.size();
            // A valuable in the box need not be a currency. Without CRN the name stays blank,
            // while the picture is still looked up below.
            if (shown && row->vbValus[i] && row->vbValus[i]->CRN)
                label = InvLocal(gameObject(), "CRN_NAME_" + row->vbValus[i]->CRN->type);
            World::WorldFacade* world = InvEnv(gameObject()).world;
            if (shown && row->vbValus[i] && world != nullptr && world->GameData() != nullptr) {
                try {
                    image = World::GetIconImagePath(*world->GameData(), *row->vbValus[i]);
                } catch (const std::exception&) {
                    image.clear();  // a valuable without a picture shows its amount only
                }
            }
        }
        entry->SetActive(shown);
        InvText(entry->Find("CurrencyName"), label);
        if (shown && !image.empty()) SetEntryImage(*entry, image);
    }
    // One use takes one item here, so the held count is the maximum without a division into
    // batches. SetSliderToMaximum also leads to UpdateExpected, which fills in the first expected
    // amounts.
    const int maximum = HeldCount();
    SetSliderToMaximum(maximum);
    SetBlockSlider(maximum == 0);
}

UIInventoryCurruncyItemPopup::~UIInventoryCurruncyItemPopup() {
    // The images sit under the entries' objects, which can be destroyed before this runs. A plain
    // pointer cannot tell, so the weak handle taken when the image was shown is handed over with
    // it.
    for (auto& [image, alive] : images_) Icons::IconImagePool::Return(image, alive);
    images_.clear();
}

void UIInventoryCurruncyItemPopup::SetEntryImage(Engine::SceneObject& entry, const std::string& path) {
    Icons::IconImagePool* pool = Icons::IconImagePool::Of(*this);
    if (pool == nullptr) return;
    // An entry without an ImageBase child becomes the parent of the picture itself.
    Engine::SceneObject* base = entry.Find("ImageBase");
    try {
        if (Icons::IconImage* image = pool->Get(path, base != nullptr ? base : &entry, false)) {
            image->gameObject()->SetActive(true);
            images_.emplace_back(image, image->gameObject()->Weak());
        }
    } catch (const std::exception&) {
        // A currency without a picture shows its amount only.
    }
}

// Extends the shared refresh, so the expected amounts change along with the count on a drag, on a
// step and at opening.
void UIInventoryCurruncyItemPopup::UpdateSliderValueChanged(float v) {
    UIInventoryPopupWithSlider::UpdateSliderValueChanged(v);
    UpdateExpected(static_cast<int>(v));
}

void UIInventoryCurruncyItemPopup::UpdateItemCountText(int current, int maximum) {
    InvText(R(m_kCountText), fmt::format("{}/{}", current, maximum));
}

void UIInventoryCurruncyItemPopup::UpdateExpected(int n) {
    expected_.clear();
    const Item* row = m_kValuObj.ITM ? ItemRow(gameObject(), m_kValuObj.ITM->itemID) : nullptr;
    World::WorldFacade* f = InvEnv(gameObject()).world;
    if (row == nullptr || f == nullptr) return;
    // Without a main dungeon zone in the world the drop rates are asked for zone 0.
    const int zone = f->Context().hasWorldMainDungeonZone() ? f->Context().worldMainDungeonZone().Zone : 0;
    if (row->category == "stagedrop") {
        expected_.push_back(StageDropExpected(row->sdMinAmount, f->GetIdleRewardDropCrnPerClearTime(row->SDType(), zone, false), row->sdClearCount, n));
    } else if (row->category == "stagedropall") {
        // The minimum passed is 0, so these amounts come from the drop rate alone, unlike the
        // single stage drop with its sdMinAmount.
        for (CrnType c : {CrnType::essence, CrnType::gold, CrnType::crystal})
            expected_.push_back(StageDropExpected(0, f->GetIdleRewardDropCrnPerClearTime(c, zone, false), row->sdClearCount, n));
    } else if (row->category == "valubox") {
        // An empty valuable still adds a 0, which keeps expected_ aligned with vbValus and the
        // entry slots. A valuable of 200 with 3 boxes chosen gives 600.
        for (const auto& v : row->vbValus) expected_.push_back(v ? v->GetCount() * n : 0);
    }
    for (std::size_t i = 0; i < expected_.size() && i < StageDropList.size(); ++i) {
        Engine::SceneObject* entry = R(StageDropList[i]);
        // Diamonds are written out in full by to_string, the other amounts go through
        // FormattedStr. The index and null tests come before the currency type is read.
        const bool diamonds = row->category == "valubox" && i < row->vbValus.size() && row->vbValus[i] && row->vbValus[i]->CRN &&
                              row->vbValus[i]->CRN->type == "diamond";
        if (entry != nullptr)
            InvText(entry->Find("ValueText"), diamonds ? std::to_string(expected_[i]) : Utilities::ZRInteger::FormattedStr(expected_[i]));
    }
}

void UIInventoryCurruncyItemPopup::OnClickConfirmButton() {
    const SideMenuEnv& env = InvEnv(gameObject());
    const int n = Value();
    if (n <= 0) {
        if (env.toast) env.toast("TOASTMSG_NOT_SET_AMOUNT_USE_ITEM");
        return;
    }
    const Item* row = m_kValuObj.ITM ? ItemRow(gameObject(), m_kValuObj.ITM->itemID) : nullptr;
    if (row == nullptr) return;
    if (row->category == "valubox") {
        ZR::Param::InvenUseValuBox prm;
        prm.itemID = row->id;
        prm.count = n;
        OpenResultPopup<ZR::Endpoint::InvenUseValuBox>(prm);
    } else {
        // Covers both stagedrop and stagedropall: apart from valubox, these are the categories
        // that PopupPathOf sends to this template.
        ZR::Param::InvenUseStageDrop prm;
        prm.itemID = row->id;
        prm.count = n;
        OpenResultPopup<ZR::Endpoint::InvenUseStageDrop>(prm);
    }
}

// ---- the list ----

std::vector<std::shared_ptr<const IconInfos::IconInfo>> InventoryIconInfos(const Engine::SceneObject* at,
                                                                           EInventoryFilter filter) {
    std::vector<std::shared_ptr<const IconInfos::IconInfo>> out;
    World::WorldFacade* f = InvEnv(at).world;
    // Without a world the list is empty, and the menu then shows its empty text.
    if (f == nullptr) return out;
    WorldContext& w = f->Context();
    // The item block is filled in display order: currencies, the first group of items, relics,
    // then the second group of items. Gear has a block of its own that comes last. Both are built
    // whatever the filter, which picks between them at the end.
    std::vector<std::shared_ptr<const IconInfos::IconInfo>> itemBlock, gearBlock;
    for (const std::string& type : InventoryCurrencies([f](const std::string& t) { return f->GetVaultCurrency(ZR::ParseEnumOr(t, CrnType::none)); }))
        itemBlock.push_back(std::make_shared<IconInfos::CurrencyIconInfo>(
            type, f->GetVaultCurrency(ZR::ParseEnumOr(type, CrnType::none))));
    std::vector<InventoryItem> items;
    std::map<std::string, int> eids;
    for (WorldEntity* e : w.GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldInvenItemID(), &WorldMatcher::WorldInvenItemForInven()})).GetEntities()) {
        // An entity whose count is 0 or less gets no icon. The count component is tested before
        // its value is read.
        if (!e->isWorldInvenItemForInven() || !e->hasWorldInvenItemCount() || e->worldInvenItemCount().Value <= 0) continue;
        const std::string& id = e->worldInvenItemID().Value;
        const Item* row = ItemRow(at, id);
        // An item without a data row is left out, whereas relics and gear without one stay in the
        // list with default sort values.
        if (row == nullptr) continue;
        InventoryItem i;
        i.itemID = id;
        i.category = row->category;
        i.grade = static_cast<std::int32_t>(ZR::ParseEnumOr(row->gradeName, GameEnums::GradeName::NULL_VAL));
        i.sdType = static_cast<std::int32_t>(row->SDType());
        i.sdClearCount = row->sdClearCount;
        items.push_back(i);
        // Sorting returns item ids, but the icon info is set up from an entity id; this map leads
        // from one to the other. It is read with operator[], so an id that is not in it would give
        // entity 0.
        eids[id] = e->id().Value;
    }
    const InventoryBlocks blocks = InventoryItemOrder(items);
    auto itemInfo = [&](const std::string& id) {
        auto info = std::make_shared<IconInfos::InvenIconInfo>();
        info->Init(f, eids[id]);
        return info;
    };
    for (const auto& id : blocks.first) itemBlock.push_back(itemInfo(id));
    const GameData::JsonObject::IGameData* data = f->GameData();
    std::vector<StoredRelic> relics;
    for (WorldEntity* e : w.GetGroup(WorldMatcher::WorldDepotColdRelicID()).GetEntities()) {
        if (!e->hasWorldDepotColdRelicCount() || e->worldDepotColdRelicCount().Value <= 0) continue;
        StoredRelic r;
        // Set before the try block, so a relic whose id fails to parse is still listed and can be
        // opened by its entity; just its sort fields keep their defaults.
        r.eid = e->id().Value;
        try {
            const auto id = ZR::Types::ColdRelicID::ParseColdRelicID(e->worldDepotColdRelicID().Value);
            if (const auto* row = data != nullptr ? data->Get<GameData::JsonObject::Relic>(id.relicID) : nullptr) {
                r.grade = static_cast<std::int32_t>(row->GradeName());
                r.region = static_cast<std::int32_t>(row->Region());
                r.wiseman = static_cast<std::int32_t>(row->Wiseman());
                r.part = static_cast<std::int32_t>(row->Part());
            }
        } catch (const std::exception& ex) {
            ZR::Log::Warning(std::string("inventory: a stored relic sorts last: ") + ex.what());
        }
        relics.push_back(r);
    }
    for (std::int32_t eid : StoredRelicOrder(std::move(relics))) {
        auto info = std::make_shared<IconInfos::DepotIconInfo>();
        info->Init(f, eid);
        itemBlock.push_back(info);
    }
    for (const auto& id : blocks.second) itemBlock.push_back(itemInfo(id));
    std::vector<StoredGear> gears;
    for (WorldEntity* e : w.GetGroup(WorldMatcher::WorldArmoryColdGearID()).GetEntities()) {
        if (!e->hasWorldArmoryColdGearCount() || e->worldArmoryColdGearCount().Value <= 0) continue;
        StoredGear g;
        g.eid = e->id().Value;
        try {
            const auto id = ZR::Types::ColdGearID::ParseColdGearID(e->worldArmoryColdGearID().Value);
            // Upgrade and enchant state come from the stored id and not from the data row, so they
            // count in the sorting even when the row is missing.
            g.upgrade = id.upgrade;
            g.enchanted = id.IsMCItemValid();
            if (const auto* row = data != nullptr ? data->Get<GameData::JsonObject::Gear>(id.gearID) : nullptr) {
                g.grade = static_cast<std::int32_t>(row->GradeName());
                g.region = static_cast<std::int32_t>(row->Region());
                g.specialty = static_cast<std::int32_t>(row->Specialty());
                g.part = static_cast<std::int32_t>(row->Part());
            }
        } catch (const std::exception& ex) {
            ZR::Log::Warning(std::string("inventory: a stored gear sorts last: ") + ex.what());
        }
        gears.push_back(g);
    }
    for (std::int32_t eid : StoredGearOrder(std::move(gears))) {
        auto info = std::make_shared<IconInfos::ArmoryIconInfo>();
        info->Init(f, eid);
        gearBlock.push_back(info);
    }
    // ALL passes both tests, ITEM just this one and GEAR just the next.
    if (filter != EInventoryFilter::GEAR) out.insert(out.end(), itemBlock.begin(), itemBlock.end());
    if (filter != EInventoryFilter::ITEM) out.insert(out.end(), gearBlock.begin(), gearBlock.end());
    return out;
}

// Flags such as listening_ and bound_ are not copied. The copy has registered nothing yet, and a
// copied flag would make Listen and Initialize skip its registration.
UIInventroy::UIInventroy(const UIInventroy& o)
    : MenuUI(o),
      m_kSubTitleText(o.m_kSubTitleText),
      InvenIconGrid(o.InvenIconGrid),
      m_kEmptyTextPanel(o.m_kEmptyTextPanel),
      AllButton(o.AllButton),
      ItemButton(o.ItemButton),
      GearButton(o.GearButton),
      BackButton(o.BackButton) {}

UIInventroy::~UIInventroy() {
    // The world entity holds a pointer to this menu as listener, so it has to be taken out before
    // the menu is gone.
    Listen(false);
    // Destroyed open (the hub went away): the grid gives its icons back first.
    if (initialized_)
        if (Engine::SceneObject* g = R(InvenIconGrid))
            if (auto* grid = g->GetComponent<IconGrids::InvenIconGrid>()) grid->CleanUp();
}

void UIInventroy::Listen(bool on) {
    // Nothing happens when the state already matches, which keeps a reopened menu from registering
    // twice.
    if (on == listening_) return;
    const SideMenuEnv& env = InvEnv(gameObject());
    WorldEntity* w = env.contexts != nullptr ? env.contexts->world().worldListenerUIEntity() : nullptr;
    if (on && w != nullptr) {
        w->AddWorldInvenAnyItemCountListener(this);
        w->AddWorldInvenAnyItemForInvenListener(this);
        w->AddWorldAnyVaultValueListener(this);
        w->AddWorldDepotAnyColdRelicCountListener(this);
        // Remembers which entity received the listeners. Removal compares against it and leaves
        // alone a different entity that has taken its place since.
        worldListener_ = w;
        if (UI::GameInst::EventManager != nullptr && gameObject() != nullptr)
            UI::GameInst::EventManager->StartListening<IInventoryEventHandler>(*gameObject());
    } else if (!on && w != nullptr && w == worldListener_) {
        // Each removal first asks whether the entity still has that listener component, since it
        // may have been cleared in the meantime.
        if (w->hasWorldInvenAnyItemCountListener()) w->RemoveWorldInvenAnyItemCountListener(this);
        if (w->hasWorldInvenAnyItemForInvenListener()) w->RemoveWorldInvenAnyItemForInvenListener(this);
        if (w->hasWorldAnyVaultValueListener()) w->RemoveWorldAnyVaultValueListener(this);
        if (w->hasWorldDepotAnyColdRelicCountListener()) w->RemoveWorldDepotAnyColdRelicCountListener(this);
        worldListener_ = nullptr;
        if (UI::GameInst::EventManager != nullptr && gameObject() != nullptr)
            UI::GameInst::EventManager->StopListening<IInventoryEventHandler>(*gameObject());
    }
    listening_ = on;
}

void UIInventroy::Initialize() {
    initialized_ = true;
    Listen(true);
    // The listeners stay on the buttons after the menu closes, so they are added once, while the
    // grid setup below is repeated on each opening.
    if (!bound_) {
        bound_ = true;
        OnInvButton(R(AllButton), [this] { OnFilter(EInventoryFilter::ALL); });
        OnInvButton(R(ItemButton), [this] { OnFilter(EInventoryFilter::ITEM); });
        OnInvButton(R(GearButton), [this] { OnFilter(EInventoryFilter::GEAR); });
        OnInvButton(R(BackButton), [this] { OnClickBackButton(); });
    }
    Engine::SceneObject* g = R(InvenIconGrid);
    auto* grid = g != nullptr ? g->GetComponent<IconGrids::InvenIconGrid>() : nullptr;
    if (grid != nullptr) {
        // The grid is authored hidden, so that a template that is never opened holds no live
        // grid: it shows from here on, and gives its icons back when the menu closes.
        for (Engine::SceneObject* o = g; o != nullptr && o != gameObject(); o = o->parent()) o->SetActive(true);
        grid->Init(InventoryIconInfos(gameObject(), EInventoryFilter::ALL));
        // Assigned and not added, so a reopened menu replaces the handler and one click opens one
        // popup.
        grid->IconClickEventHandler = [this](Engine::PointerEventData&, std::int32_t index) { OnClickIcon(index); };
        // The grid gives its icons back to the pool when the menu closes, by any path.
        std::weak_ptr<Engine::SceneObject> alive = g->Weak();
        OnClose.AddListener([this, alive, grid] {
            if (alive.expired()) return;
            grid->CleanUp();
            // Tells the destructor that the icons are already back, so it does not clean up the
            // grid again.
            initialized_ = false;
        });
    }
    SetIconInfos(EInventoryFilter::ALL);
}

void UIInventroy::SetIconInfos(EInventoryFilter filter) {
    auto infos = InventoryIconInfos(gameObject(), filter);
    // Copied before infos is moved into the grid. Both lists must keep the same order, because
    // OnClickIcon uses the grid's index to look up an entry here.
    shown_ = infos;
    m_nTotalIconCount = static_cast<std::int32_t>(infos.size());
    m_eCurrentFocusFilter = filter;
    Engine::SceneObject* g = R(InvenIconGrid);
    if (auto* grid = g != nullptr ? g->GetComponent<IconGrids::InvenIconGrid>() : nullptr) {
        grid->SetIconInfos(std::move(infos));
        grid->UpdateIconAll();
    }
    // The empty text follows the filtered list: with GEAR chosen and no stored gear it shows, even
    // if the player holds items.
    if (Engine::SceneObject* e = R(m_kEmptyTextPanel)) e->SetActive(m_nTotalIconCount < 1);
    // Titles, and the buttons below, are indexed by the filter's numeric value, so ALL, ITEM and
    // GEAR must be 0, 1 and 2. A new filter needs an entry in both arrays.
    static const char* titles[] = {"INVENTORY_MENU_ALL_TITLE", "INVENTORY_MENU_ITEM_TITLE", "INVENTORY_MENU_GEAR_TITLE"};
    InvText(R(m_kSubTitleText), InvLocal(gameObject(), titles[static_cast<int>(filter)]));
    // The filter shown wears its button's selected look.
    const Engine::ObjectRef* buttons[] = {&AllButton, &ItemButton, &GearButton};
    for (int i = 0; i < 3; ++i)
        if (Engine::SceneObject* b = R(*buttons[i]))
            if (Engine::SceneObject* mark = b->Find("ButtonPanel/Highlight"))
                mark->SetActive(i == static_cast<int>(filter));
}

// Badges are removed from the icons now on show before the new filter's list replaces them.
void UIInventroy::OnFilter(EInventoryFilter filter) {
    Engine::SceneObject* g = R(InvenIconGrid);
    if (auto* grid = g != nullptr ? g->GetComponent<IconGrids::InvenIconGrid>() : nullptr) grid->RemoveBadge();
    SetIconInfos(filter);
}

// The badges go while the grid still has its icons, since the OnClose listener cleans the grid up.
void UIInventroy::OnClickBackButton() {
    Engine::SceneObject* g = R(InvenIconGrid);
    if (auto* grid = g != nullptr ? g->GetComponent<IconGrids::InvenIconGrid>() : nullptr) grid->RemoveBadge();
    PlayClickCloseButtonSfx();
    CloseMenu();
}

void UIInventroy::OnClickIcon(std::int32_t index) {
    Engine::SceneObject* g = R(InvenIconGrid);
    auto* grid = g != nullptr ? g->GetComponent<IconGrids::InvenIconGrid>() : nullptr;
    if (grid == nullptr || index < 0 || static_cast<std::size_t>(index) >= shown_.size() || !shown_[static_cast<std::size_t>(index)]) return;
    // Keeps the info alive through the rest of the method. The calls below change world state, and
    // a listener that fires meanwhile runs SetIconInfos, which replaces shown_ and could free the
    // entry.
    const std::shared_ptr<const IconInfos::IconInfo> held = shown_[static_cast<std::size_t>(index)];
    const IconInfos::IconInfo& info = *held;
    World::WorldFacade* f = InvEnv(gameObject()).world;
    EInventoryPopupType type = EInventoryPopupType::NONE;
    // The concrete class of the info tells what was clicked. Items, gear and relics also have
    // their newly added mark cleared in the world; for a currency nothing is cleared.
    if (const auto* item = dynamic_cast<const IconInfos::InvenIconInfo*>(&info)) {
        if (f != nullptr) f->UnsetNewAddedForInvenItem(item->_itemID);
        type = EInventoryPopupType::INVEITEM_POPUP;
    } else if (dynamic_cast<const IconInfos::CurrencyIconInfo*>(&info) != nullptr) {
        type = EInventoryPopupType::CURRENCY_POPUP;
    } else if (const auto* gear = dynamic_cast<const IconInfos::ArmoryIconInfo*>(&info)) {
        if (f != nullptr) f->UnsetNewAddedForColdGear(gear->_coldGearID);
        type = EInventoryPopupType::GEAR_POPUP;
    } else if (const auto* relic = dynamic_cast<const IconInfos::DepotIconInfo*>(&info)) {
        if (f != nullptr) f->UnsetNewAddedForColdRelic(relic->_coldRelicID);
        type = EInventoryPopupType::RELIC_POPUP;
    }
    // Redraws the clicked icon after its mark was cleared and before a popup opens over the grid.
    grid->UpdateIconOne(index);
    OpenPopup(gameObject(), type, info);
}

// Sends each category to a popup whose confirm handler knows it, so a category added here needs a
// branch there too. Categories not listed get the plain information popup.
const char* PopupPathOf(const std::string& category) {
    if (category == "gachaticket" || category == "gachapiece" || category == "unitpiece") return UIInventoryAccumulateItemPopup::kTemplate;
    if (category == "stagedrop" || category == "stagedropall" || category == "valubox") return UIInventoryCurruncyItemPopup::kTemplate;
    if (category == "selectable") return "Inven/MultipleChoiceRewardBoxSingular";
    if (category == "enchant") return UInventorySoulDetailInfoPopup::kTemplate;
    return UIInventoryItemInfoPopup::kTemplate;
}

UIInventoryPopup* UIInventroy::OpenPopup(const Engine::SceneObject* at, EInventoryPopupType type,
                                         const IconInfos::IconInfo& info) {
    const SideMenuEnv& env = InvEnv(at);
    auto open = [&env](const std::string& path, const ValuObj& valu, const std::string& name, const std::string& desc,
                       const std::string& sub) -> UIInventoryPopup* {
        // Looks for the base class, so one call to Initialize serves whichever popup the template
        // carries. Without a pushModal callback or such a component the result is null.
        Engine::SceneObject* o = env.pushModal ? env.pushModal(path) : nullptr;
        auto* popup = o != nullptr ? o->GetComponent<UIInventoryPopup>() : nullptr;
        if (popup != nullptr) popup->Initialize(valu, name, desc, sub);
        return popup;
    };
    // The type must match the class of info, because the static_casts below do not check it.
    // OnClickIcon sets both from the same dynamic_cast.
    if (type == EInventoryPopupType::CURRENCY_POPUP) {
        const auto& c = static_cast<const IconInfos::CurrencyIconInfo&>(info);
        const auto valu = ValuObj::CreateValuCRN(ZR::ParseEnumOr(c._type, CrnType::none), c._amount);
        // The game-data service's texts of the valuable; a client without the service (a
        // screen rig) shows the currency type's own text ids and no category.
        const Meta::GameDataService* gd = env.contexts != nullptr && env.contexts->meta().hasMetaGameDataService()
                                              ? env.contexts->meta().GD()
                                              : nullptr;
        if (gd != nullptr)
            return open(UIInventoryItemInfoPopup::kTemplate, *valu, gd->GetValuNameText(valu),
                        gd->GetValuDescTextID(valu), gd->GetValuCategoryTextID(valu));
        return open(UIInventoryItemInfoPopup::kTemplate, *valu,
                    InvLocal(at, GameData::JsonObject::Currency::GetNameTextID(c._type)),
                    GameData::JsonObject::Currency::GetDescTextID(c._type), "");
    }
    if (type == EInventoryPopupType::INVEITEM_POPUP) {
        const auto& i = static_cast<const IconInfos::InvenIconInfo&>(info);
        const Item* row = ItemRow(at, i._itemID);
        if (row == nullptr) return nullptr;
        World::WorldFacade* f = env.world;
        WorldEntity* held = f != nullptr ? f->GetItemEntity(i._itemID) : nullptr;
        // The icon may be older than the world state: an item that has since gone, or is no longer
        // marked for the inventory, opens nothing.
        if (held == nullptr || !held->isWorldInvenItemForInven()) return nullptr;
        const auto valu = ValuObj::CreateValuITM(i._itemID, i._count);
        return open(PopupPathOf(row->category), *valu, row->NameText(), row->DescTextID(), row->SubCatTextID());
    }
    // Gear and relics open their own detail views through the environment, and null is returned
    // for them as well. A null result therefore does not mean that nothing opened.
    if (type == EInventoryPopupType::GEAR_POPUP) {
        const auto& g = static_cast<const IconInfos::ArmoryIconInfo&>(info);
        if (env.openStoredGearDetail) env.openStoredGearDetail(g._entityID);
    } else if (type == EInventoryPopupType::RELIC_POPUP) {
        const auto& r = static_cast<const IconInfos::DepotIconInfo&>(info);
        if (env.openStoredRelicDetail) env.openStoredRelicDetail(r._coldRelicID.relicID);
    }
    return nullptr;
}

// The four listeners ignore their arguments and rebuild the list under the filter on show, so the
// player's chosen tab stays as it is.
void UIInventroy::OnWorldInvenAnyItemCount(WorldEntity*, int32_t) { SetIconInfos(m_eCurrentFocusFilter); }
void UIInventroy::OnWorldInvenAnyItemForInven(WorldEntity*) { SetIconInfos(m_eCurrentFocusFilter); }
void UIInventroy::OnWorldAnyVaultValue(WorldEntity*, const std::shared_ptr<ZR::Res::VaultCrn>&) { SetIconInfos(m_eCurrentFocusFilter); }
void UIInventroy::OnWorldDepotAnyColdRelicCount(WorldEntity*, int32_t) { SetIconInfos(m_eCurrentFocusFilter); }

}  // namespace UI::SideMenu
