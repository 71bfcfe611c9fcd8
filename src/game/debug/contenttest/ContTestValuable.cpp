/*
 * Lets a tester grant currencies, items, gears, relics and units to the player, or set exact
 * currency and item amounts. Windows build their rows from game data, either in Start or in a
 * setter that the opening window calls right after ContTestMain::Open. Add buttons end in
 * GrantValuable, which sends a text such as "id/amount" to the server and shows the result; set
 * buttons and the add-all button use world calls of their own. Currency and item rows own a
 * listener entity that their destructor must release. Pooled icons are tracked by a weak pointer
 * to their object, so one that is already gone is not touched.
 */
#include "game/debug/contenttest/ContTestValuable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <span>
#include <tuple>
#include <utility>

#include "contexts/MetaContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/Log.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/base/text/ZRInteger.h"
#include "game/base/types/Valu.h"
#include "game/debug/TestTools.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/meta/AssetService.h"
#include "game/meta/GameDataQueries.h"
#include "game/meta/MetaContextAssets.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/Icon.h"
#include "game/world/WorldCheats.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace Debug::ContTest {

namespace {

namespace GD = GameData::JsonObject;
using ZR::Types::Valu::ValuObj;

// Falls back to the text ID when there is no world, so a label still shows something that can be
// looked up.
std::string TextOf(const Engine::ServiceSet* at, const std::string& textID) {
    World::WorldFacade* w = Kit::WorldOf(at);
    return w != nullptr ? w->Text(textID) : textID;
}

// A missing object or Text component is ignored, so callers can pass a Resolve result unchecked. A
// null color leaves the template's own colour in place.
void SetText(Engine::SceneObject* o, const std::string& text, const Engine::Color* color = nullptr) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) {
        t->text = text;
        if (color != nullptr) t->color = *color;
    }
}

// A console button under `parent` labelled `label`, its parameters filled by `fill` and its
// clicks handed to `handler` while `owner` lives.
template <class Fill, class Handler>
void AddButton(const char* templatePath, Engine::SceneObject* parent, const std::string& label, Fill&& fill,
               Engine::SceneObject& owner, Handler handler) {
    // A null parent or a template that cannot be made means no button, without an error.
    Engine::SceneObject* made = parent != nullptr ? Kit::Instantiate(templatePath, *parent) : nullptr;
    if (made == nullptr) return;
    ContTestButton& button = ContTestButton::AddTo(*made);
    // The fill callback runs here and is not stored, so callers may capture their loop variables
    // in it by reference. The handler is copied into the click listener and must not do that.
    fill(*button.Params);
    // Handlers usually capture a raw this. The weak pointer to the owner's object is tested at
    // each click, so a button that outlives its owner does nothing instead of calling into a
    // destroyed component.
    const auto alive = owner.Weak();
    button.OnClick.AddListener([alive, handler](const ContTestButtonParams& p) {
        if (!alive.expired()) handler(p);
    });
    // The label goes to the first Text found in the made button, so templates need no fixed name
    // for it here.
    if (Engine::Text* text = Kit::FirstText(*made)) text->text = label;
}

void DestroyChildren(Engine::SceneObject* o) {
    // The loop below removes the last child until none is left, which relies on DestroyChild
    // lowering childCount at once.
    if (o == nullptr) return;
    while (o->childCount() > 0) o->DestroyChild(*o->child(o->childCount() - 1));
}

// Called once after a batch of children has been added, so the layout is computed for the finished
// list and not per child.
void Relayout(Engine::SceneObject* o) {
    if (o != nullptr) Engine::RebuildLayout(*o);
}

// A missing key reads as an empty string, which the callers' enum parsing or data lookup then has
// to handle.
std::string Str(const ContTestButtonParams& p, const char* key) {
    const auto it = p.Strs.find(key);
    return it != p.Strs.end() ? it->second : std::string();
}

// A missing key reads as 0.
std::int32_t Int(const ContTestButtonParams& p, const char* key) {
    const auto it = p.Ints.find(key);
    return it != p.Ints.end() ? it->second : 0;
}

// A grade's colour in the game's grade colour list (white without one).
Engine::Color GradeColor(const Engine::ServiceSet* at, GameEnums::GradeName grade) {
    // The screen's own contexts come first and those of the test tools serve as fallback, so the
    // colour can be found where the screen environment has none.
    Contexts* contexts = UI::BattleScreens::ScreenEnv::Of(at).contexts;
    if (contexts == nullptr) contexts = Tools().contexts;
    // The asset service has to be both present and non-null before the colour list is asked for;
    // otherwise the white at the end is returned.
    if (contexts != nullptr && contexts->meta().hasMetaAssetService() && contexts->meta().AssetService() != nullptr)
        if (auto list = Meta::GetGradeColorList(contexts->meta())) {
            const auto c = list->value.GetColorForGrade(grade);
            return {c.r, c.g, c.b, c.a};
        }
    return {1, 1, 1, 1};
}

// An icon of the valuable from the pool under `parent`, shown; none when the pool or the
// valuable's icon type is missing.
UI::Icons::Icon* TakeIcon(const Engine::ServiceSet* at, const ValuObj& valu, Engine::SceneObject* parent) {
    // Without a pool or a parent there is no icon. Callers must accept null, as the row then
    // simply stays without a picture.
    UI::Icons::IconPool* pool = UI::Icons::IconPool::Of(at);
    if (pool == nullptr || parent == nullptr) return nullptr;
    try {
        // The pool may throw for a valuable it cannot show. Catching it here costs one icon;
        // letting it escape would abort the loop that is filling the window's rows.
        UI::Icons::Icon* icon = pool->Get(valu, parent, false);
        if (icon == nullptr) return nullptr;
        // Centres the icon on its anchor whatever position it has when it comes from the pool.
        if (auto* rect = icon->gameObject()->GetComponent<Engine::RectTransform>()) rect->anchoredPosition = {0, 0};
        icon->gameObject()->SetActive(true);
        return icon;
    } catch (const std::exception& e) {
        ZR::Log::Warning(std::string("a grant row's icon did not show: ") + e.what());
        return nullptr;
    }
}

void GiveIconBack(UI::Icons::Icon* icon, const std::weak_ptr<Engine::SceneObject>& alive) {
    // The raw icon pointer may be used only while its object lives, so the weak pointer is tested
    // before anything else.
    if (icon == nullptr || alive.expired()) return;
    // When the pool itself is gone the icon is cleaned up here first; Return is called in both
    // cases.
    if (!UI::Icons::IconPool::IsAlive()) icon->CleanUp();
    UI::Icons::IconPool::Return(icon, alive);
}

}  // namespace

// Accepts a whole non-negative number with optional outer blanks and one leading plus: " +25 "
// gives 25, while "", "12a" and "-3" give nothing. With wide false the limit is 2147483647, so
// "3000000000" is refused there but accepted with wide true.
std::optional<std::int64_t> ParseSetValue(std::string_view text, bool wide) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars does not accept a plus sign, so it is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters: for "12a" the parse stops at the "a". A number
    // too large for 64 bits is reported through ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    if (!wide && value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return value;
}

// Reads the gear count and falls back to one gear where ParseSetValue would refuse: " 12 " gives
// 12, while "", "3x" and a number beyond 32 bits give 1.
std::int32_t GearCountOf(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return 1;
    return value;
}

// Sends one grant request and shows what came of it. The valuTxt is an ID, with "/amount" appended
// where an amount applies; openerID identifies the loading window, so the same value must be used
// to open and close it.
void GrantValuable(const Engine::ServiceSet* at, const std::string& valuTxt, const std::string& openerID) {
    World::WorldFacade* w = Kit::WorldOf(at);
    // Checked before the loading window opens; without a world no reply would ever come to close
    // it.
    if (w == nullptr) return;
    using E = ZR::Endpoint::PlayerTestAddValuable;
    ZR::Param::PlayerTestAddValuable prm;
    prm.valuTxt = valuTxt;
    // The amount already travels inside valuTxt, so the request itself is not multiplied.
    prm.repeat = 1;
    if (UI::UIBattle* hub = UI::UIBattle::Of(at)) hub->OpenLoadingWindow(openerID, false);
    World::ReplySteps<E> steps;
    // The hub is looked up again when the reply arrives, because it may have gone since the
    // request was sent. The openerID is captured by value, since the caller's string may no longer
    // exist by then.
    steps.onNotOK = [openerID, at](const E::Reply&) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(at)) hub->CloseLoadingWindow(openerID);
    };
    // On success the loading window is closed before the popup with the granted valuables opens.
    steps.onSuccess = [openerID, at](const E::Reply& r) {
        UI::UIBattle* hub = UI::UIBattle::Of(at);
        if (hub == nullptr) return;
        hub->CloseLoadingWindow(openerID);
        hub->OpenCommonValuPopupUI(r.addValuResults, std::string(), std::string());
    };
    w->SendSeq<E>(prm, std::move(steps));
}

// ---- the icon row base ----

ContTestValuIconBase::~ContTestValuIconBase() { SetValuIcon(nullptr); }

// Replaces the row's icon. Passing null only gives the present one back, which is how the
// destructor uses it.
void ContTestValuIconBase::SetValuIcon(const ValuObj* valuObj) {
    // Both members are emptied as the old icon is handed back, so a later call or the destructor
    // cannot return the same icon twice.
    UI::Icons::Icon* held = std::exchange(_valuIcon, nullptr);
    GiveIconBack(held, std::exchange(iconAlive_, {}));
    if (valuObj == nullptr || gameObject() == nullptr) return;
    // The icon hangs under IconBase; if that does not resolve, TakeIcon returns null and the row
    // holds none.
    _valuIcon = TakeIcon(Engine::ServicesOf(*this), *valuObj, IconBase.Resolve(*gameObject()));
    // Remembers the icon's object weakly, so that an icon destroyed elsewhere is noticed before it
    // is given back.
    if (_valuIcon != nullptr) iconAlive_ = _valuIcon->gameObject()->Weak();
}

// ---- currencies ----

void ContTestValuCurrency::Start() {
    // The base window's Start runs first, ahead of the early return, so the window gets its common
    // setup even when there is no data for rows.
    ContTestWindowBase::Start();
    const GD::IGameData* data = Kit::DataOf(gameObject());
    Engine::SceneObject* rows = gameObject() != nullptr ? CurrencyRows.Resolve(*gameObject()) : nullptr;
    if (data == nullptr || rows == nullptr) return;
    for (const GD::Currency* c : data->GetList<GD::Currency>()) {
        // The data stores the currency type as text. A name the enum does not know, or the value
        // none, gets no row.
        const auto crnT = ZR::TryParseEnum<CrnType>(c->type);
        if (!crnT || *crnT == CrnType::none) continue;
        // The row is filled as soon as it is made. Its own Start may come before or after that,
        // which is why both end in UpdateValue.
        if (auto* row = Kit::InstantiateRow<ContTestValuCurrencyRow>(kRowTemplate, rows)) row->PopulateValues(*crnT);
    }
    Relayout(rows);
}

ContTestValuCurrencyRow::~ContTestValuCurrencyRow() {
    // No entity exists if the row was destroyed before Start ran or if Start found no world.
    if (_listenerE == nullptr) return;
    // The context holds a raw pointer to this row as listener, so it must be removed before the
    // row's memory goes; the entity made for it is then destroyed too.
    if (_listenerE->hasWorldAnyVaultValueListener()) _listenerE->RemoveWorldAnyVaultValueListener(this, true);
    _listenerE->Destroy();
}

void ContTestValuCurrencyRow::Start() {
    // The null test on _listenerE keeps a repeated Start from creating a second entity, which
    // would leave the first without an owner.
    if (World::WorldFacade* w = Kit::WorldOf(gameObject()); w != nullptr && _listenerE == nullptr) {
        _listenerE = w->Context().CreateEntity();
        _listenerE->AddWorldAnyVaultValueListener(this);
    }
    if (gameObject() != nullptr) Kit::WireRowButton(*gameObject(), SetButton, [this] { OnSetCurrencyButtonPressed(); });
    UpdateValue();
}

// Binds the row to a currency and builds its texts, icon and amount buttons. It can be called
// again for another currency, as the old icon and buttons are replaced.
void ContTestValuCurrencyRow::PopulateValues(CrnType crnT) {
    _crnT = crnT;
    if (gameObject() == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    // The valuable is a temporary that lives until the end of this statement, long enough for the
    // icon to be taken from it.
    SetValuIcon(ValuObj::CreateValuCRN(crnT, 0, false).get());
    const std::string name = ZR::EnumToString(crnT);
    SetText(RowDesc.Resolve(self),
            name + " (" + TextOf(Engine::ServicesOf(*this), GD::Currency::GetNameTextID(crnT)) + ")");
    Engine::SceneObject* grid = ButtonGridPanel.Resolve(self);
    // Without this, a second call would add another set of buttons beside the old ones.
    DestroyChildren(grid);
    for (std::int32_t amount : kAmounts)
        AddButton(
            kButtonTemplate, grid, Utilities::ZRInteger::FormattedStr(amount),
            [&](ContTestButtonParams& p) {
                // The click handler joins these two parameters: the button for an amount of 500
                // sends the currency's name followed by "/500".
                p.Strs["crnT"] = name;
                p.Ints["amount"] = amount;
            },
            self, [this](const ContTestButtonParams& p) { OnAddCurrencyButtonPressed(p); });
    Relayout(grid);
    UpdateValue();
}

// Copies the vault's amount into the input field. Does nothing while the row has no currency,
// which is the case if Start runs before PopulateValues.
void ContTestValuCurrencyRow::UpdateValue() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (_crnT == CrnType::none || w == nullptr || gameObject() == nullptr) return;
    // Writing without notification keeps this refresh from looking like an edit by the user.
    if (auto* field = ValueToSet.ResolveComponent<Engine::InputField>(*gameObject()))
        field->SetTextWithoutNotify(std::to_string(w->GetVaultCurrency(_crnT)));
}

void ContTestValuCurrencyRow::OnAddCurrencyButtonPressed(const ContTestButtonParams& prms) {
    GrantValuable(Engine::ServicesOf(*this), Str(prms, "crnT") + "/" + std::to_string(Int(prms, "amount")), kOpener);
}

// Sets the currency to the exact typed amount, in contrast to the add buttons, which grant on top
// of what is there.
void ContTestValuCurrencyRow::OnSetCurrencyButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    auto* field = gameObject() != nullptr ? ValueToSet.ResolveComponent<Engine::InputField>(*gameObject()) : nullptr;
    if (w == nullptr || field == nullptr || _crnT == CrnType::none) return;
    // Currency amounts are 64-bit, so the wide range is allowed.
    const std::optional<std::int64_t> value = ParseSetValue(field->text(), true);
    // The toast quotes the typed text, and the field keeps it so that it can be corrected.
    if (!value) return Kit::ToastOf(gameObject(), kInvalidCurrencyText, {field->text()});
    bool changed = false;
    try {
        // An exception is logged and ends the handler, so neither the toast nor the refresh
        // follows and the field keeps what was typed.
        changed = w->CallTestSetCurrencyPre(_crnT, *value);
    } catch (const std::exception& e) {
        ZR::Log::Warning(e.what());
        return;
    }
    if (changed) Kit::ToastOf(gameObject(), kValueUpdatedText);
    // Reads the amount back from the vault, which also tidies the input: a typed "+007" shows as
    // "7" once it has been set.
    UpdateValue();
}

// ---- items ----

const std::vector<GameEnums::ItemCategory>& ContTestValuItem::ITEM_CATS() {
    using C = GameEnums::ItemCategory;
    // The list's order is the order of the buttons in the window. A category missing here cannot
    // be reached from it, even if items of that category exist.
    static const std::vector<C> cats = {C::hidden,       C::material,   C::enchant,     C::gearpoint,
                                        C::unitpiece,    C::gachapiece, C::gachaticket, C::stagedrop,
                                        C::stagedropall, C::valubox,    C::selectable,  C::rewardbundle};
    return cats;
}

void ContTestValuItem::Start() {
    ContTestWindowBase::Start();
    Engine::SceneObject* rows = gameObject() != nullptr ? ItemCatRows.Resolve(*gameObject()) : nullptr;
    if (rows == nullptr) return;
    for (GameEnums::ItemCategory cat : ITEM_CATS()) {
        const std::string name = ZR::EnumToString(cat);
        // The category travels in the button as its enum name, and OnItemCategoryButtonPressed
        // parses it back.
        AddButton(
            kButtonTemplate, rows, name, [&](ContTestButtonParams& p) { p.Strs["itemCat"] = name; }, *gameObject(),
            [this](const ContTestButtonParams& p) { OnItemCategoryButtonPressed(p); });
    }
    Relayout(rows);
}

void ContTestValuItem::OnItemCategoryButtonPressed(const ContTestButtonParams& prms) {
    // Parses the name stored by Start; an empty or unknown name opens no window.
    const auto cat = ZR::TryParseEnum<GameEnums::ItemCategory>(Str(prms, "itemCat"));
    if (!cat) return;
    // Open may yield no window, and the window may lack the expected component; in both cases no
    // category is set.
    Engine::SceneObject* window = ContTestMain::Open(Engine::ServicesOf(*this), ContTestValuItemPopup::kPath);
    if (auto* popup = window != nullptr ? window->GetComponent<ContTestValuItemPopup>() : nullptr)
        popup->SetCategory(*cat);
}

// Fills the popup with the items of one category. Rows are added to those already there, so it is
// meant to be called once per opened popup.
void ContTestValuItemPopup::SetCategory(GameEnums::ItemCategory itemCat) {
    _itemCat = itemCat;
    const GD::IGameData* data = Kit::DataOf(gameObject());
    if (gameObject() == nullptr || data == nullptr) return;
    SetText(CategoryName.Resolve(*gameObject()), ZR::EnumToString(itemCat));
    Engine::SceneObject* rows = ItemRows.Resolve(*gameObject());
    for (const GD::Item* item : data->GetList<GD::Item>()) {
        if (item->Category() != itemCat) continue;
        if (auto* row = Kit::InstantiateRow<ContTestValuItemPopupItem>(kRowTemplate, rows)) row->SetItem(*item);
    }
    Relayout(rows);
}

ContTestValuItemPopupItem::~ContTestValuItemPopupItem() {
    // As in the currency row, the entity exists only if Start found a world, and the listener has
    // to go before the row does.
    if (_listenerE == nullptr) return;
    if (_listenerE->hasWorldInvenAnyItemCountListener()) _listenerE->RemoveWorldInvenAnyItemCountListener(this, true);
    _listenerE->Destroy();
}

void ContTestValuItemPopupItem::Start() {
    // One listener entity per row, created at most once even if Start runs again.
    if (World::WorldFacade* w = Kit::WorldOf(gameObject()); w != nullptr && _listenerE == nullptr) {
        _listenerE = w->Context().CreateEntity();
        _listenerE->AddWorldInvenAnyItemCountListener(this);
    }
    if (gameObject() != nullptr) Kit::WireRowButton(*gameObject(), SetButton, [this] { OnSetItemButtonPressed(); });
    UpdateValue();
}

// Binds the row to an item and creates its count buttons; called once per row, right after the row
// is made.
void ContTestValuItemPopupItem::SetItem(const GD::Item& dItem) {
    // Keeps a pointer into the game data, not a copy, so the data must outlive the row. The click
    // handlers read the item's ID through it.
    _dItem = &dItem;
    if (gameObject() == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    SetText(ItemID.Resolve(self), dItem.id);
    SetText(ItemName.Resolve(self), dItem.NameText());
    SetValuIcon(ValuObj::CreateValuITM(dItem.id, 0, false).get());
    // Reward bundles get the COUNTS_SMALL choices, the other categories COUNTS. The span lets one
    // loop serve both arrays without copying them.
    const bool small = dItem.Category() == GameEnums::ItemCategory::rewardbundle;
    const std::span<const std::int32_t> counts =
        small ? std::span<const std::int32_t>(COUNTS_SMALL) : std::span<const std::int32_t>(COUNTS);
    Engine::SceneObject* buttons = AddButtons.Resolve(self);
    // Each button is labelled with its count, so 10 shows as "+10", and carries that number as a
    // parameter for the handler.
    for (std::int32_t count : counts)
        AddButton(
            kButtonTemplate, buttons, ZR::Text::Format("+{0}", {count}),
            [&](ContTestButtonParams& p) { p.Ints["count"] = count; }, self,
            [this](const ContTestButtonParams& p) { OnItemAddButtonPressed(p); });
    Relayout(buttons);
    UpdateValue();
}

void ContTestValuItemPopupItem::UpdateValue() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    // Without an item there is nothing to count, as when Start runs before SetItem.
    if (_dItem == nullptr || w == nullptr || gameObject() == nullptr) return;
    if (auto* field = ValueToSet.ResolveComponent<Engine::InputField>(*gameObject()))
        field->SetTextWithoutNotify(std::to_string(w->GetInvenItemCount(_dItem->id)));
}

void ContTestValuItemPopupItem::OnItemAddButtonPressed(const ContTestButtonParams& prms) {
    if (_dItem == nullptr) return;
    // Builds the grant text from the item's ID and the button's count: a count of 10 gives the ID
    // followed by "/10".
    GrantValuable(Engine::ServicesOf(*this), _dItem->id + "/" + std::to_string(Int(prms, "count")), kOpener);
}

void ContTestValuItemPopupItem::OnSetItemButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    auto* field = gameObject() != nullptr ? ValueToSet.ResolveComponent<Engine::InputField>(*gameObject()) : nullptr;
    if (w == nullptr || field == nullptr || _dItem == nullptr) return;
    // Item counts are 32-bit, so the narrow range is asked for. That keeps the result within 0 to
    // 2147483647, and the cast below cannot lose digits.
    const std::optional<std::int64_t> value = ParseSetValue(field->text(), false);
    if (!value) return Kit::ToastOf(gameObject(), kInvalidItemText, {field->text()});
    bool changed = false;
    try {
        // As with currencies, an exception is logged and the typed value stays in the field.
        changed = w->CallTestSetItemPre(_dItem->id, static_cast<std::int32_t>(*value));
    } catch (const std::exception& e) {
        ZR::Log::Warning(e.what());
        return;
    }
    if (changed) Kit::ToastOf(gameObject(), kValueUpdatedText);
    UpdateValue();
}

// ---- gears ----

void ContTestValuGear::Start() {
    ContTestWindowBase::Start();
    Engine::SceneObject* rows = gameObject() != nullptr ? GearSpePartRows.Resolve(*gameObject()) : nullptr;
    // Without the parent object there is nowhere to put rows, so the window stays empty.
    if (rows == nullptr) return;
    using S = GameEnums::Specialty;
    using P = GameEnums::GearPart;
    // Three specialties times three parts give nine rows, grouped by specialty: TNK with GA, GB
    // and GC comes first.
    for (S specialty : {S::TNK, S::FLEX, S::SPT})
        for (P part : {P::GA, P::GB, P::GC})
            if (auto* row = Kit::InstantiateRow<ContTestValuGearSpePartRow>(kRowTemplate, rows))
                row->PopulateGearNames(specialty, part);
    Relayout(rows);
}

// Adds one button per gear name for this specialty and part; the grades of that name are shown
// later by the window the button opens.
void ContTestValuGearSpePartRow::PopulateGearNames(GameEnums::Specialty specialty, GameEnums::GearPart part) {
    const GD::IGameData* data = Kit::DataOf(gameObject());
    // The world is needed only for the readable gear names, so unlike the data it may be missing.
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (gameObject() == nullptr || data == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    const std::string spe = ZR::EnumToString(specialty);
    const std::string partName = ZR::EnumToString(part);
    SetText(Specialty.Resolve(self), spe);
    SetText(Part.Resolve(self), partName);
    Engine::SceneObject* buttons = NameButtons.Resolve(self);
    // The data can hold several gears that share a name, for example in different grades. The set
    // lets the first of them make the button and skips the rest.
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    for (const GD::Gear* gear : data->GetList<GD::Gear>()) {
        if (gear->specialty != spe || gear->part != partName) continue;
        if (!seen.emplace(gear->specialty, gear->part, gear->nameID).second) continue;
        const Meta::GameDataQueries* queries = w != nullptr ? w->Queries() : nullptr;
        // Without the queries the name ID stands in for the name, so the button would show it on
        // both sides of the dash.
        const std::string name = queries != nullptr ? queries->GetGearName(*gear) : gear->nameID;
        const std::string nameID = gear->nameID;
        AddButton(
            kButtonTemplate, buttons, nameID + " - " + name,
            [&](ContTestButtonParams& p) {
                // These three strings are what SetGearName needs to find the same gears again.
                p.Strs["spe"] = spe;
                p.Strs["part"] = partName;
                p.Strs["nameID"] = nameID;
            },
            self, [this](const ContTestButtonParams& p) { OnGearNameButtonPressed(p); });
    }
    Relayout(buttons);
}

void ContTestValuGearSpePartRow::OnGearNameButtonPressed(const ContTestButtonParams& prms) {
    Engine::SceneObject* window = ContTestMain::Open(Engine::ServicesOf(*this), ContTestValuGearGearName::kPath);
    if (auto* named = window != nullptr ? window->GetComponent<ContTestValuGearGearName>() : nullptr)
        named->SetGearName(Str(prms, "spe"), Str(prms, "part"), Str(prms, "nameID"));
}

// Stores the choice that Start uses to select gears, so it has to run before Start; the row that
// opens the window calls it immediately after Open.
void ContTestValuGearGearName::SetGearName(const std::string& specialty, const std::string& part,
                                           const std::string& nameID) {
    // Text that names no specialty becomes NONE, and text that names no part becomes GA.
    _specialty = ZR::ParseEnumOr(specialty, GameEnums::Specialty::NONE);
    _part = ZR::ParseEnumOr(part, GameEnums::GearPart::GA);
    _nameID = nameID;
    if (gameObject() != nullptr) SetText(TitleText.Resolve(*gameObject()), specialty + "_" + part + "_" + nameID);
}

void ContTestValuGearGearName::Start() {
    ContTestWindowBase::Start();
    const GD::IGameData* data = Kit::DataOf(gameObject());
    Engine::SceneObject* rows = gameObject() != nullptr ? GradeRows.Resolve(*gameObject()) : nullptr;
    if (data == nullptr || rows == nullptr) return;
    // The grade rows share this one count text, so a single input serves the whole window. It may
    // be null, in which case the rows grant one gear.
    Engine::Text* countText = InputValueText.ResolveComponent<Engine::Text>(*gameObject());
    const std::string spe = ZR::EnumToString(_specialty);
    const std::string part = ZR::EnumToString(_part);
    // The map's key order puts the rows in ascending grade, whatever order the data has. Gears
    // with a grade outside 0 to 98 are left out, and a grade without gears gets no row.
    std::map<std::int32_t, std::vector<const GD::Gear*>> byGrade;
    for (const GD::Gear* gear : data->GetList<GD::Gear>())
        if (gear->specialty == spe && gear->part == part && gear->nameID == _nameID && gear->grade >= 0 &&
            gear->grade <= 98)
            byGrade[gear->grade].push_back(gear);
    for (const auto& [grade, gears] : byGrade)
        if (auto* row = Kit::InstantiateRow<ContTestValuGearGearGrade>(kRowTemplate, rows))
            row->PopulateGears(grade, gears, countText);
    Relayout(rows);
}

ContTestValuGearGearGrade::~ContTestValuGearGearGrade() { ReturnIcons(); }

// Hands the row's icons back to the pool. The vectors _valuIcons and iconsAlive_ run in step:
// index i in one belongs to index i in the other, so they are filled and cleared together.
void ContTestValuGearGearGrade::ReturnIcons() {
    for (std::size_t i = 0; i < _valuIcons.size(); ++i) {
        // The icon's object is already destroyed, so its raw pointer must not be followed.
        if (iconsAlive_[i].expired()) continue;
        // A pooled icon will be reused elsewhere; a listener left on it would still grant this
        // row's gear when clicked there.
        _valuIcons[i]->PointerClickEvent.RemoveAllListeners();
        GiveIconBack(_valuIcons[i], iconsAlive_[i]);
    }
    _valuIcons.clear();
    iconsAlive_.clear();
}

void ContTestValuGearGearGrade::PopulateGears(std::int32_t grade, const std::vector<const GD::Gear*>& gears,
                                              Engine::Text* setCountText) {
    _setCountText = setCountText;
    // The count text belongs to the window, not to this row, so its object is watched weakly and
    // tested before the text is read.
    countTextAlive_ = setCountText != nullptr && setCountText->gameObject() != nullptr
                          ? setCountText->gameObject()->Weak()
                          : std::weak_ptr<Engine::SceneObject>();
    if (gameObject() == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    const GameEnums::GradeName gradeName = GameEnums::GradeConvert::GearGradeToName(grade);
    const Engine::Color color = GradeColor(Engine::ServicesOf(*this), gradeName);
    SetText(RowDesc.Resolve(self), TextOf(Engine::ServicesOf(*this), GameEnums::GradeConvert::ToTextID(gradeName)),
            &color);
    Engine::SceneObject* grid = IconGridPanel.Resolve(self);
    // The order matters: the icons are children of the grid, so destroying the children first
    // would destroy icons that belong to the pool.
    ReturnIcons();
    DestroyChildren(grid);
    const auto alive = self.Weak();
    for (const GD::Gear* gear : gears) {
        UI::Icons::Icon* icon = TakeIcon(Engine::ServicesOf(*this), *ValuObj::CreateValuGER(gear->id, 1), grid);
        // The icon is the button here, so a gear whose icon cannot be shown cannot be granted from
        // this row.
        if (icon == nullptr) continue;
        // The listener gets its own copy of the ID and so does not depend on the gear record.
        const std::string gearID = gear->id;
        icon->PointerClickEvent.AddListener([this, alive, gearID](Engine::PointerEventData&) {
            if (!alive.expired()) OnGearAddButtonPressed(gearID);
        });
        // Both vectors grow by one entry together, which keeps the indexes that ReturnIcons uses
        // in step.
        _valuIcons.push_back(icon);
        iconsAlive_.push_back(icon->gameObject()->Weak());
    }
    Relayout(grid);
}

void ContTestValuGearGearGrade::OnGearAddButtonPressed(const std::string& gearID) {
    // The count is read at the click, not when the row is built, so the latest input applies: with
    // "3" typed, the request is the gear's ID followed by "/3". A missing text reads as empty, and
    // GearCountOf turns that into 1.
    const std::string text = _setCountText != nullptr && !countTextAlive_.expired() ? _setCountText->text : "";
    GrantValuable(Engine::ServicesOf(*this), gearID + "/" + std::to_string(GearCountOf(text)), kOpener);
}

// ---- relics ----

void ContTestValuRelic::Start() {
    ContTestWindowBase::Start();
    Engine::SceneObject* rows = gameObject() != nullptr ? RegionRows.Resolve(*gameObject()) : nullptr;
    if (rows == nullptr) return;
    // Goes through the enum itself, so a new region gets its button without a change here.
    for (GameEnums::Region region : ZR::EnumValues<GameEnums::Region>()) {
        const std::string name = ZR::EnumToString(region);
        AddButton(
            kButtonTemplate, rows, name, [&](ContTestButtonParams& p) { p.Strs["region"] = name; }, *gameObject(),
            [this](const ContTestButtonParams& p) { OnRelicRegionButtonPressed(p); });
    }
    Relayout(rows);
}

void ContTestValuRelic::OnRelicRegionButtonPressed(const ContTestButtonParams& prms) {
    // Turns the button's text back into the enum; a name that does not parse opens nothing.
    const auto region = ZR::TryParseEnum<GameEnums::Region>(Str(prms, "region"));
    if (!region) return;
    Engine::SceneObject* window = ContTestMain::Open(Engine::ServicesOf(*this), ContTestValuRelicRegion::kPath);
    if (auto* regionWindow = window != nullptr ? window->GetComponent<ContTestValuRelicRegion>() : nullptr)
        regionWindow->SetRegion(*region);
}

// Fills the window with the relic sets of one region. Like SetCategory it adds rows without
// clearing, so it is called once, right after the window opens.
void ContTestValuRelicRegion::SetRegion(GameEnums::Region region) {
    _region = region;
    const GD::IGameData* data = Kit::DataOf(gameObject());
    if (gameObject() == nullptr || data == nullptr) return;
    const std::string name = ZR::EnumToString(region);
    SetText(TitleText.Resolve(*gameObject()), ZR::Text::Format("Relics in {0}", {name}));
    Engine::SceneObject* rows = RelicSetRows.Resolve(*gameObject());
    for (const GD::RelicSet* set : data->GetList<GD::RelicSet>()) {
        // The data stores the region as text, so it is compared with the enum's name.
        if (set->region != name) continue;
        if (auto* row = Kit::InstantiateRow<ContTestValuRelicSetRow>(kRowTemplate, rows)) row->SetupRelicSet(*set);
    }
    Relayout(rows);
}

void ContTestValuRelicSetRow::SetupRelicSet(const GD::RelicSet& dRelicSet) {
    if (gameObject() == nullptr) return;
    SetText(RelicSetName.Resolve(*gameObject()), TextOf(Engine::ServicesOf(*this), dRelicSet.NameTextID()));
    Engine::SceneObject* buttons = RelicButtons.Resolve(*gameObject());
    // The set already lists its relics, so no search through the game data is needed.
    for (const GD::Relic* relic : dRelicSet.RelicsInSet)
        if (auto* row = Kit::InstantiateRow<ContTestValuRelicButton>(kButtonTemplate, buttons)) row->SetRelic(*relic);
    Relayout(buttons);
}

void ContTestValuRelicButton::Start() {
    // AddButton here is the class's own reference member, which hides the free function of that
    // name used elsewhere in the file.
    if (gameObject() != nullptr) Kit::WireRowButton(*gameObject(), AddButton, [this] { OnRelicAddButtonPressed(); });
}

void ContTestValuRelicButton::SetRelic(const GD::Relic& dRelic) {
    // Points into the game data, which must outlive the button. Until it is set, a press does
    // nothing.
    _dRelic = &dRelic;
    if (gameObject() == nullptr) return;
    SetText(RelicID.Resolve(*gameObject()), dRelic.id);
    SetText(RelicName.Resolve(*gameObject()), TextOf(Engine::ServicesOf(*this), dRelic.NameTextID()));
    SetValuIcon(ValuObj::CreateValuRLC(dRelic.id).get());
}

void ContTestValuRelicButton::OnRelicAddButtonPressed() {
    // A relic is sent by its bare ID, without an amount.
    if (_dRelic != nullptr) GrantValuable(Engine::ServicesOf(*this), _dRelic->id, kOpener);
}

// ---- units ----

void ContTestValuUnitFamily::Start() {
    ContTestWindowBase::Start();
    const GD::IGameData* data = Kit::DataOf(gameObject());
    Engine::SceneObject* rows = gameObject() != nullptr ? UnitFamilyRows.Resolve(*gameObject()) : nullptr;
    if (data == nullptr || rows == nullptr) return;
    // Families not flagged as userUnit are left out of the list.
    std::vector<const GD::UnitFamily*> families =
        data->GetList<GD::UnitFamily>([](const GD::UnitFamily& f) { return f.userUnit; });
    // Orders the buttons by uiOrder. std::sort is not stable, so families with equal values may
    // appear in either order.
    std::sort(families.begin(), families.end(),
              [](const GD::UnitFamily* a, const GD::UnitFamily* b) { return a->uiOrder < b->uiOrder; });
    for (const GD::UnitFamily* family : families) {
        const std::string id = family->id;
        // The label shows the ID in brackets before the translated name, and the ID alone goes
        // into the parameters for the next window.
        AddButton(
            kButtonTemplate, rows, "[" + id + "] " + TextOf(Engine::ServicesOf(*this), id),
            [&](ContTestButtonParams& p) { p.Strs["familyID"] = id; }, *gameObject(),
            [this](const ContTestButtonParams& p) { OnFamilyButtonPressed(p); });
    }
    Relayout(rows);
}

void ContTestValuUnitFamily::OnFamilyButtonPressed(const ContTestButtonParams& prms) {
    Engine::SceneObject* window = ContTestMain::Open(Engine::ServicesOf(*this), ContTestValuUnit::kPath);
    if (auto* unitWindow = window != nullptr ? window->GetComponent<ContTestValuUnit>() : nullptr)
        unitWindow->SetFamily(Str(prms, "familyID"));
}

void ContTestValuUnit::SetFamily(const std::string& familyID) {
    const GD::IGameData* data = Kit::DataOf(gameObject());
    // An unknown or empty family ID finds no record, and the window stays without rows.
    const GD::UnitFamily* family = data != nullptr ? data->Get<GD::UnitFamily>(familyID) : nullptr;
    if (family == nullptr || gameObject() == nullptr) return;
    Engine::SceneObject* rows = FamilyRows.Resolve(*gameObject());
    // One window shows one family, so a single row is made.
    if (auto* row = Kit::InstantiateRow<ContTestValuUnitFamRow>(kRowTemplate, rows)) row->SetupFamily(*family);
    Relayout(rows);
}

void ContTestValuUnitFamRow::SetupFamily(const GD::UnitFamily& dFamily) {
    const GD::IGameData* data = Kit::DataOf(gameObject());
    if (gameObject() == nullptr || data == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    const std::string id = dFamily.id;
    SetText(FamilyID.Resolve(self), id);
    SetText(FamilyName.Resolve(self), TextOf(Engine::ServicesOf(*this), id));
    Engine::SceneObject* buttons = UnitAddButtons.Resolve(self);
    // Created before the units, so it takes the first place in the grid.
    AddButton(
        kAddAllTemplate, buttons, "Add All " + id, [&](ContTestButtonParams& p) { p.Strs["familyID"] = id; }, self,
        [this](const ContTestButtonParams& p) { OnFamilyAddAllButtonPressed(p); });
    // Takes the family's units that a player can own.
    std::vector<const GD::Unit*> units =
        data->GetList<GD::Unit>([&id](const GD::Unit& u) { return u.ownable && u.family == id; });
    // Sorts by rarity first and by the faction's enum value within a rarity: rarity 2 with faction
    // value 5 comes before rarity 3 with faction value 0.
    std::sort(units.begin(), units.end(), [](const GD::Unit* a, const GD::Unit* b) {
        if (a->rarity != b->rarity) return a->rarity < b->rarity;
        return static_cast<int>(a->Faction()) < static_cast<int>(b->Faction());
    });
    for (const GD::Unit* unit : units)
        if (auto* row = Kit::InstantiateRow<ContTestValuUnitAddButton>(kUnitTemplate, buttons)) row->SetUnit(*unit);
    Relayout(buttons);
}

void ContTestValuUnitFamRow::OnFamilyAddAllButtonPressed(const ContTestButtonParams& prms) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    // Leaves before the loading window opens, as no reply would come to close it.
    if (w == nullptr) return;
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->OpenLoadingWindow(kAddAllUnitsLoading, false);
    World::CallCheatAddAllUnits(*w, false, false, Str(prms, "familyID"),
                                [services = Engine::ServicesOf(*this)](std::int32_t granted) {
                                    UI::UIBattle* hub = UI::UIBattle::Of(services);
                                    if (hub == nullptr) return;
                                    hub->CloseLoadingWindow(kAddAllUnitsLoading);
                                    // A negative number brings no toast; zero or more is reported
                                    // as the count of units added.
                                    if (granted >= 0)
                                        hub->OpenToastMessage(ZR::Text::Format(kUnitsAddedText, {granted}));
                                });
}

void ContTestValuUnitAddButton::Start() {
    if (gameObject() != nullptr) Kit::WireRowButton(*gameObject(), AddButton, [this] { OnUnitAddButtonPressed(); });
}

void ContTestValuUnitAddButton::SetUnit(const GD::Unit& dUnit) {
    // Taken before the object check below, which is fine because SetValuIcon makes that check
    // itself.
    SetValuIcon(ValuObj::CreateValuUNT(dUnit.id).get());
    _dUnit = &dUnit;
    if (gameObject() == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    SetText(UnitID.Resolve(self), dUnit.id);
    // The rarity text is tinted with the grade's colour, or white when no colour list is
    // available.
    const Engine::Color color = GradeColor(Engine::ServicesOf(*this), dUnit.GradeName());
    SetText(UnitRarity.Resolve(self),
            TextOf(Engine::ServicesOf(*this), GameEnums::GradeConvert::ToTextID(dUnit.GradeName())), &color);
    SetText(UnitFaction.Resolve(self), ZR::EnumToString(dUnit.Faction()));
    SetText(UnitName.Resolve(self), TextOf(Engine::ServicesOf(*this), dUnit.SkinNameTextID));
}

void ContTestValuUnitAddButton::OnUnitAddButtonPressed() {
    // Like a relic, a unit is sent by its bare ID; a press before SetUnit does nothing.
    if (_dUnit != nullptr) GrantValuable(Engine::ServicesOf(*this), _dUnit->id, kOpener);
}

}  // namespace Debug::ContTest
