/*
 * Declares the windows, rows and buttons of the grant console as engine components that are cloned
 * from templates and then told what to show. Data runs from a window to its rows or buttons: a
 * window names its row or button template, and a row takes its currency or record through a
 * Populate, Set or Setup call. The second window of a chain takes the choice through its own Set
 * method, such as SetCategory or SetRegion. Rows with an icon share ContTestValuIconBase, and the
 * currency and item rows also listen to the world so that the shown value follows each change.
 * Copies of rows that hold icons, listeners or records carry the authored references only, so a
 * clone has to be filled before it is used.
 */
#pragma once
// The console's grant windows: a tester puts any valuable into the account through the server's
// test grant ("player/testAddValuable"): an amount of a currency ("ContTest/Valu/Currency"), a
// count of an item by its category ("Valu/Item", "Valu/ItemPopup"), a gear of any grade by its
// specialty, part and name ("Valu/Gear", "Valu/GearGearName"), any relic by its region
// ("Valu/Relic", "Valu/RelicRegion"), any unit or every ownable unit of a family
// ("Valu/UnitFamily", "Valu/Unit"). The currency and item rows also set a balance or a count
// to an exact number through the account's own test set. Every grant applies the reply's
// change lists and shows what was received in the common valuable popup.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/debug/contenttest/ContTestAccount.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/debug/contenttest/ContTestFrame.h"

// Forward declarations are enough here because this header handles these types by pointer or
// reference only; code that looks inside them needs the full headers.
class WorldEntity;
namespace GameData::JsonObject {
class Item;
class Gear;
class Relic;
class RelicSet;
class Unit;
class UnitFamily;
}  // namespace GameData::JsonObject
namespace ZR::Types::Valu {
class ValuObj;
}
namespace UI::Icons {
class Icon;
}

namespace Debug::ContTest {

// The {0} is the slot for the one argument of the message, so a reworded text has to keep it.
inline constexpr const char* kInvalidCurrencyText = "Invalid Currency Value: {0}";
inline constexpr const char* kInvalidItemText = "Invalid Item Value: {0}";
inline constexpr const char* kValueUpdatedText = "Value Updated.";
inline constexpr const char* kUnitsAddedText = "Added {0} Unit(s).";

// The entry of a set field: a whole number of the width, blanks around it allowed, never below
// 0 (a balance or a count below nothing is no value to set); none otherwise.
std::optional<std::int64_t> ParseSetValue(std::string_view text, bool wide);
// The count of a gear grant: the entry as a 32-bit number, 1 when it is none.
std::int32_t GearCountOf(std::string_view text);
// Sends a grant of the valuable in its short text form inside the light loading window of
// `openerID` of the hub of `services`; an "OK" reply is applied and its valuables shown in the
// common valuable popup.
void GrantValuable(const Engine::ServiceSet* services, const std::string& valuTxt, const std::string& openerID);

// A row showing one valuable's icon (from the icon pool) under IconBase.
class ContTestValuIconBase : public Engine::Behaviour {
public:
    // Has to be spelled out, since declaring the copy constructor below stops the language from
    // supplying a default one.
    ContTestValuIconBase() = default;
    // Copies IconBase but leaves the icon pointer null and its watcher empty. The icon belongs to
    // the one row that took it from the pool; if a clone carried the pointer too, two rows would
    // hold one icon and both could return it.
    ContTestValuIconBase(const ContTestValuIconBase& o) : Behaviour(o), IconBase(o.IconBase) {}
    ~ContTestValuIconBase() override;

    Engine::ObjectRef IconBase;

    // Returns the icon held to its pool; then, given a valuable, takes one for it.
    void SetValuIcon(const ZR::Types::Valu::ValuObj* valuObj);
    // Null until SetValuIcon has taken an icon, and again null in a fresh copy. The pointer is a
    // loan from the pool: callers must not delete it or keep it past the next SetValuIcon.
    UI::Icons::Icon* ValuIcon() const { return _valuIcon; }

private:
    UI::Icons::Icon* _valuIcon = nullptr;
    // Watches the scene object of the icon without keeping it alive, which the raw pointer beside
    // it cannot do. The two describe one icon, so set and clear them together.
    std::weak_ptr<Engine::SceneObject> iconAlive_;
};

class ContTestValuCurrency final : public ContTestWindowBase {
public:
    // Written without the "ContTest/" prefix that the template names carry.
    static constexpr const char* kPath = "Valu/Currency";
    static constexpr const char* kRowTemplate = "ContTest/Valu/CurrencyRow";
    ContTestValuCurrency() = default;
    // The default copy is enough for a window whose own state is only authored references; nothing
    // here is borrowed from a pool or registered elsewhere.
    ContTestValuCurrency(const ContTestValuCurrency& o) = default;
    // Builds the copy with the concrete type, so code that knows only Engine::Component still gets
    // a complete window. Each concrete class below needs its own Clone for this reason.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestValuCurrency>(*this); }

    Engine::ObjectRef CurrencyRows;
    void Start() override;
};

// Two roles meet here: the base holds the currency's icon, and the listener interface brings in
// balance changes.
class ContTestValuCurrencyRow final : public ContTestValuIconBase, public IWorldAnyVaultValueListener {
public:
    static constexpr const char* kButtonTemplate = "ContTest/Valu/CurrencyRowAmountBtn";
    // The opener name of this row's loading window, as GrantValuable takes it in `openerID`. Each
    // class with a kOpener uses its own text, so the openers stay distinct.
    static constexpr const char* kOpener = "ContTestValuCurrencyRow";
    ContTestValuCurrencyRow() = default;
    // Copies the authored references and leaves _crnT at none and _listenerE at null, because a
    // clone has not been registered with any entity. A new authored reference must be added to
    // this list as well, or clones come out without it.
    ContTestValuCurrencyRow(const ContTestValuCurrencyRow& o)
        : ContTestValuIconBase(o),
          RowDesc(o.RowDesc),
          ButtonGridPanel(o.ButtonGridPanel),
          ValueToSet(o.ValueToSet),
          SetButton(o.SetButton) {}
    ~ContTestValuCurrencyRow() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestValuCurrencyRow>(*this);
    }

    Engine::ObjectRef RowDesc, ButtonGridPanel, ValueToSet;
    // The set button (authored), wired to OnSetCurrencyButtonPressed.
    Engine::ObjectRef SetButton;

    // The amounts of the grant buttons, in order.
    static constexpr std::int32_t kAmounts[] = {1, 100, 10000, 100000000};

    void Start() override;
    // Gives the row its currency. Before this call a new or cloned row has crnT() equal to
    // CrnType::none, so there is no currency to grant or to set.
    void PopulateValues(CrnType crnT);
    // Takes no argument, so it works from the row's own state; it has to cope with being called at
    // any moment a listener fires.
    void UpdateValue();
    void OnAddCurrencyButtonPressed(const ContTestButtonParams& prms);
    void OnSetCurrencyButtonPressed();
    // Ignores both arguments, so a change of any currency the listener reports refreshes this row,
    // not just a change of its own.
    void OnWorldAnyVaultValue(WorldEntity*, const std::shared_ptr<ZR::Res::VaultCrn>&) override { UpdateValue(); }
    CrnType crnT() const { return _crnT; }

private:
    CrnType _crnT = CrnType::none;
    // A plain pointer that does not keep the entity alive.
    WorldEntity* _listenerE = nullptr;
};

class ContTestValuItem final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Valu/Item";
    static constexpr const char* kButtonTemplate = "ContTest/Valu/ItemCatButton";
    ContTestValuItem() = default;
    ContTestValuItem(const ContTestValuItem& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestValuItem>(*this); }

    Engine::ObjectRef ItemCatRows;
    // Hands out a reference, so the list must live beyond the call; callers may iterate over it
    // without copying.
    static const std::vector<GameEnums::ItemCategory>& ITEM_CATS();

    void Start() override;
    void OnItemCategoryButtonPressed(const ContTestButtonParams& prms);
};

class ContTestValuItemPopup final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Valu/ItemPopup";
    static constexpr const char* kRowTemplate = "ContTest/Valu/ItemPopupItem";
    ContTestValuItemPopup() = default;
    ContTestValuItemPopup(const ContTestValuItemPopup& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestValuItemPopup>(*this); }

    Engine::ObjectRef CategoryName, ItemRows;
    // The window has no Start of its own, since its content depends on the category that arrives
    // here.
    void SetCategory(GameEnums::ItemCategory itemCat);

private:
    // NULL_VAL stands until SetCategory is called. The default copy constructor does carry this
    // field over, unlike the hand-written copies of the rows.
    GameEnums::ItemCategory _itemCat = GameEnums::ItemCategory::NULL_VAL;
};

class ContTestValuItemPopupItem final : public ContTestValuIconBase, public IWorldInvenAnyItemCountListener {
public:
    static constexpr const char* kButtonTemplate = "ContTest/Valu/ItemPopupItemAddBtn";
    static constexpr const char* kOpener = "ContTestValuItemPopupItem";
    // The counts offered by the add buttons. The two sets differ in the last step alone: pressing
    // each button once adds 1 + 10 + 1000 = 1011 with this set and 1 + 10 + 100 = 111 with the
    // small one.
    static constexpr std::int32_t COUNTS[] = {1, 10, 1000};
    static constexpr std::int32_t COUNTS_SMALL[] = {1, 10, 100};
    ContTestValuItemPopupItem() = default;
    // Leaves _dItem and _listenerE null, so a clone shows no item and is not registered until it
    // is set up. As above, every further authored reference has to be listed here.
    ContTestValuItemPopupItem(const ContTestValuItemPopupItem& o)
        : ContTestValuIconBase(o),
          ItemID(o.ItemID),
          ItemName(o.ItemName),
          AddButtons(o.AddButtons),
          ValueToSet(o.ValueToSet),
          SetButton(o.SetButton) {}
    ~ContTestValuItemPopupItem() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestValuItemPopupItem>(*this);
    }

    Engine::ObjectRef ItemID, ItemName, AddButtons, ValueToSet;
    Engine::ObjectRef SetButton;

    void Start() override;
    // The row keeps a pointer to the record and no copy of it, so the record must outlive the row;
    // never pass a temporary.
    void SetItem(const GameData::JsonObject::Item& dItem);
    void UpdateValue();
    void OnItemAddButtonPressed(const ContTestButtonParams& prms);
    void OnSetItemButtonPressed();
    // Neither argument is looked at, so every reported count change leads to a refresh, also one
    // of another item.
    void OnWorldInvenAnyItemCount(WorldEntity*, std::int32_t) override { UpdateValue(); }
    // Null before SetItem, so check it before use.
    const GameData::JsonObject::Item* item() const { return _dItem; }

private:
    const GameData::JsonObject::Item* _dItem = nullptr;
    WorldEntity* _listenerE = nullptr;
};

class ContTestValuGear final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Valu/Gear";
    static constexpr const char* kRowTemplate = "ContTest/Valu/GearSpePartRow";
    ContTestValuGear() = default;
    ContTestValuGear(const ContTestValuGear& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestValuGear>(*this); }

    Engine::ObjectRef GearSpePartRows;
    void Start() override;
};

// Holds only references, no specialty or part, so whatever a name button needs for its press has
// to travel in its ContTestButtonParams.
class ContTestValuGearSpePartRow final : public Engine::Behaviour {
public:
    static constexpr const char* kButtonTemplate = "ContTest/Valu/GearNameButton";
    ContTestValuGearSpePartRow() = default;
    ContTestValuGearSpePartRow(const ContTestValuGearSpePartRow& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestValuGearSpePartRow>(*this);
    }

    Engine::ObjectRef Specialty, Part, NameButtons;
    void PopulateGearNames(GameEnums::Specialty specialty, GameEnums::GearPart part);
    void OnGearNameButtonPressed(const ContTestButtonParams& prms);
};

class ContTestValuGearGearName final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Valu/GearGearName";
    static constexpr const char* kRowTemplate = "ContTest/Valu/GearGearGrade";
    ContTestValuGearGearName() = default;
    ContTestValuGearGearName(const ContTestValuGearGearName& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestValuGearGearName>(*this);
    }

    Engine::ObjectRef TitleText, GradeRows, InputValueText;
    void Start() override;
    // Specialty and part come in as text while the fields below are enums, so the texts must name
    // values of those enums. All three arguments together select the gears to list, one grade per
    // row.
    void SetGearName(const std::string& specialty, const std::string& part, const std::string& nameID);

private:
    GameEnums::Specialty _specialty = GameEnums::Specialty::NONE;
    GameEnums::GearPart _part = GameEnums::GearPart::GA;
    std::string _nameID;
};

// Holds several pooled icons at once, one row's worth of gears, and so keeps its own lists instead
// of deriving from ContTestValuIconBase.
class ContTestValuGearGearGrade final : public Engine::Behaviour {
public:
    static constexpr const char* kOpener = "ContTestValuGearGearGrade";
    ContTestValuGearGearGrade() = default;
    // Leaves out the icon lists and the count text: the icons are on loan to the original row, and
    // the text belongs to the window that passed it in. A clone has neither until PopulateGears
    // runs.
    ContTestValuGearGearGrade(const ContTestValuGearGearGrade& o)
        : Behaviour(o), RowDesc(o.RowDesc), IconGridPanel(o.IconGridPanel) {}
    ~ContTestValuGearGearGrade() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestValuGearGearGrade>(*this);
    }

    Engine::ObjectRef RowDesc, IconGridPanel;
    // `setCountText` is the count entry's text, read at each press.
    void PopulateGears(std::int32_t grade, const std::vector<const GameData::JsonObject::Gear*>& gears,
                       Engine::Text* setCountText);
    // Only the gear comes in as an argument; the count is read from the entry at this moment. By
    // the rule of GearCountOf an entry of "12" grants 12, while "abc" or an empty entry grants 1.
    void OnGearAddButtonPressed(const std::string& gearID);
    // A reference to the live list, so its content changes when the row is populated again and it
    // must not outlast the row.
    const std::vector<UI::Icons::Icon*>& icons() const { return _valuIcons; }

private:
    void ReturnIcons();
    // Tells whether the window's count entry still exists before _setCountText is followed, since
    // this row does not own that text.
    std::weak_ptr<Engine::SceneObject> countTextAlive_;
    Engine::Text* _setCountText = nullptr;
    std::vector<UI::Icons::Icon*> _valuIcons;
    // Does for _valuIcons what iconAlive_ does for the single icon of the base. Change the two
    // lists together, so that no icon is left without its watcher.
    std::vector<std::weak_ptr<Engine::SceneObject>> iconsAlive_;
};

class ContTestValuRelic final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Valu/Relic";
    static constexpr const char* kButtonTemplate = "ContTest/Valu/RelicRegionButton";
    ContTestValuRelic() = default;
    ContTestValuRelic(const ContTestValuRelic& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestValuRelic>(*this); }

    Engine::ObjectRef RegionRows;
    void Start() override;
    void OnRelicRegionButtonPressed(const ContTestButtonParams& prms);
};

class ContTestValuRelicRegion final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Valu/RelicRegion";
    static constexpr const char* kRowTemplate = "ContTest/Valu/RelicSetRow";
    ContTestValuRelicRegion() = default;
    ContTestValuRelicRegion(const ContTestValuRelicRegion& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestValuRelicRegion>(*this);
    }

    Engine::ObjectRef TitleText, RelicSetRows;
    // Fills the window for one region; like the item popup it declares no Start, because without a
    // region there is nothing to list.
    void SetRegion(GameEnums::Region region);

private:
    GameEnums::Region _region = GameEnums::Region::NULL_VAL;
};

class ContTestValuRelicSetRow final : public Engine::Behaviour {
public:
    static constexpr const char* kButtonTemplate = "ContTest/Valu/RelicButton";
    ContTestValuRelicSetRow() = default;
    ContTestValuRelicSetRow(const ContTestValuRelicSetRow& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestValuRelicSetRow>(*this);
    }

    Engine::ObjectRef RelicSetName, RelicButtons;
    void SetupRelicSet(const GameData::JsonObject::RelicSet& dRelicSet);
};

class ContTestValuRelicButton final : public ContTestValuIconBase {
public:
    static constexpr const char* kOpener = "ContTestValuRelicButton";
    ContTestValuRelicButton() = default;
    // Leaves _dRelic null, so a cloned button has no relic until SetRelic. No destructor is needed
    // here: the only thing borrowed is the icon, and that is the base's concern.
    ContTestValuRelicButton(const ContTestValuRelicButton& o)
        : ContTestValuIconBase(o), RelicID(o.RelicID), RelicName(o.RelicName), AddButton(o.AddButton) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestValuRelicButton>(*this);
    }

    Engine::ObjectRef RelicID, RelicName, AddButton;
    void Start() override;
    // Keeps the address of the record, which therefore has to stay valid as long as the button can
    // be pressed.
    void SetRelic(const GameData::JsonObject::Relic& dRelic);
    // Takes no parameters, because the button stands for the one relic in _dRelic; SetRelic has to
    // come first.
    void OnRelicAddButtonPressed();

private:
    const GameData::JsonObject::Relic* _dRelic = nullptr;
};

class ContTestValuUnitFamily final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Valu/UnitFamily";
    static constexpr const char* kButtonTemplate = "ContTest/Valu/UnitFamilyButton";
    ContTestValuUnitFamily() = default;
    ContTestValuUnitFamily(const ContTestValuUnitFamily& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestValuUnitFamily>(*this);
    }

    Engine::ObjectRef UnitFamilyRows;
    void Start() override;
    void OnFamilyButtonPressed(const ContTestButtonParams& prms);
};

class ContTestValuUnit final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Valu/Unit";
    static constexpr const char* kRowTemplate = "ContTest/Valu/UnitFamRow";
    ContTestValuUnit() = default;
    ContTestValuUnit(const ContTestValuUnit& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestValuUnit>(*this); }

    Engine::ObjectRef FamilyRows;
    // Takes the family by its ID and passes the record on to rows, whose SetupFamily wants the
    // UnitFamily itself.
    void SetFamily(const std::string& familyID);
};

class ContTestValuUnitFamRow final : public Engine::Behaviour {
public:
    // The same template as ContTestValuUnitFamily::kButtonTemplate, so a change to it affects both
    // the family list and the add-all button here.
    static constexpr const char* kAddAllTemplate = "ContTest/Valu/UnitFamilyButton";
    static constexpr const char* kUnitTemplate = "ContTest/Valu/UnitAddButton";
    ContTestValuUnitFamRow() = default;
    ContTestValuUnitFamRow(const ContTestValuUnitFamRow& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestValuUnitFamRow>(*this);
    }

    Engine::ObjectRef FamilyID, FamilyName, UnitAddButtons;
    void SetupFamily(const GameData::JsonObject::UnitFamily& dFamily);
    // The row stores no family record, so the family to grant has to arrive in `prms`.
    void OnFamilyAddAllButtonPressed(const ContTestButtonParams& prms);
};

class ContTestValuUnitAddButton final : public ContTestValuIconBase {
public:
    static constexpr const char* kOpener = "ContTestValuUnitAddButton";
    ContTestValuUnitAddButton() = default;
    // Copies the authored references and leaves _dUnit null; the base copy likewise starts without
    // an icon.
    ContTestValuUnitAddButton(const ContTestValuUnitAddButton& o)
        : ContTestValuIconBase(o),
          UnitID(o.UnitID),
          UnitName(o.UnitName),
          UnitRarity(o.UnitRarity),
          UnitFaction(o.UnitFaction),
          AddButton(o.AddButton) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestValuUnitAddButton>(*this);
    }

    Engine::ObjectRef UnitID, UnitName, UnitRarity, UnitFaction, AddButton;
    void Start() override;
    // Stores a pointer to the record, with the same demand on its lifetime as SetItem.
    void SetUnit(const GameData::JsonObject::Unit& dUnit);
    void OnUnitAddButtonPressed();
    // Null on a fresh clone, until SetUnit has run.
    const GameData::JsonObject::Unit* unit() const { return _dUnit; }

private:
    const GameData::JsonObject::Unit* _dUnit = nullptr;
};

// Registers the grant windows' component types and template contracts.
void RegisterContTestValuTemplateTypes();

}  // namespace Debug::ContTest
