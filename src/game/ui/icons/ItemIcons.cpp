/*
 * Fills the item, relic pot, currency and hero XP icons from plain values or from a valuable, and
 * items and currencies also from an icon info. The Init forms run Icon::Init and then the setters;
 * SetValuObj runs setters alone, to change an icon already set up. The id or type has to be set
 * before the number, because the number's display depends on it. Input of the wrong category or
 * info kind throws, whereas IsIconFor just answers false. Item looks come from the game data row.
 */
#include "game/ui/icons/ItemIcons.h"

#include "contexts/WorldEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/base/types/Valu.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/IconInfos.h"
#include "game/ui/icons/IconSupport.h"
#include "game/world/WorldFacade.h"

namespace UI::Icons {

namespace {
using GameData::JsonObject::Item;
using Utilities::ZRInteger;

// Null without game data, for an empty id or for an unknown one, so callers test the row before
// using it.
const Item* ItemRow(const Engine::Component& at, const std::string& itemID) {
    const auto* gd = IconEnv::GD(at);
    return gd && !itemID.empty() ? gd->Get<Item>(itemID) : nullptr;
}

// Whether the World's inventory entity of the item (made when missing) is marked new-added.
bool IsItemNewAdded(const Engine::Component& at, const std::string& itemID) {
    World::WorldFacade* world = IconEnv::World(at);
    if (!world || itemID.empty()) return false;
    WorldEntity* e = world->GetItemEntity(itemID);
    return e && World::WorldFacade::IsWorldConfNewAdded(*e);
}
}  // namespace

// ---------------------------------------------------------------- ItemIcon

ItemIcon::ItemIcon(const ItemIcon& o)
    : Icon(o),
      CountTextHidden(o.CountTextHidden),
      FramePanel(o.FramePanel),
      BackgroundPanel(o.BackgroundPanel),
      CountText(o.CountText),
      CatText(o.CatText),
      CatIconPanel(o.CatIconPanel),
      DecreaseButtonObject(o.DecreaseButtonObject),
      FullStackMark(o.FullStackMark),
      CashItemEffect(o.CashItemEffect),
      WisemanPanel(o.WisemanPanel) {}

ItemIcon::~ItemIcon() = default;

void ItemIcon::Init(const std::string& itemID, std::int32_t count, bool countTextHidden, const std::optional<std::string>& buffSrc,
                    bool hidestack) {
    Icon::Init();
    SetItemID(itemID);
    // Has to follow SetItemID: the full-stack test reads the stack limit of the current ItemID.
    SetCount(count, hidestack);
    SetCountTextHidden(countTextHidden);
    SetBuffSrc(buffSrc);
    SetCashItem(itemID);
}

void ItemIcon::InitWithValu(const ZR::Types::Valu::ValuObj& valu) {
    CheckValuCategory("ItemIcon", valu, "ITM");
    // A valuable of the right category but without its item part counts as a default-built one.
    const auto itm = valu.ITM.value_or(ZR::Types::Valu::ValuITM{});
    // The last argument is hidestack, so an icon set up from a valuable does not show the
    // full-stack mark, whatever its count.
    Init(itm.itemID, itm.count, valu.IsIconNumberHidden(), valu.GetPropBuffSrc(), true);
}

void ItemIcon::SetValuObj(const ZR::Types::Valu::ValuObj& valu) {
    CheckValuCategory("ItemIcon", valu, "ITM");
    const auto itm = valu.ITM.value_or(ZR::Types::Valu::ValuITM{});
    SetItemID(itm.itemID);
    // Passes false for hidestack, so here the mark can appear, unlike in InitWithValu.
    SetCount(itm.count, false);
    SetCountTextHidden(valu.IsIconNumberHidden());
    SetBuffSrc(valu.GetPropBuffSrc());
    SetCashItem(itm.itemID);
}

void ItemIcon::InitWithIconInfo(const IconInfos::IconInfo& info) {
    const auto* inven = dynamic_cast<const IconInfos::InvenIconInfo*>(&info);
    // The pointer cast gives null for another kind of info. ThrowWrongInfo does not return, so the
    // pointer is valid below.
    if (!inven) ThrowWrongInfo(info.ClassName(), "InvenIconInfo");
    Init(inven->_itemID, inven->_count, false, std::nullopt, false);
}

bool ItemIcon::IsIconFor(const IconInfos::IconInfo& info) const {
    const auto* inven = dynamic_cast<const IconInfos::InvenIconInfo*>(&info);
    // Both id and count must match, so an icon whose count has changed no longer fits its info.
    return inven && inven->_itemID == ItemID && inven->_count == Count;
}

void ItemIcon::UpdateBadgeForHaving(const IconInfos::IconInfo& info) {
    const auto* inven = dynamic_cast<const IconInfos::InvenIconInfo*>(&info);
    if (!inven) ThrowWrongInfo(info.ClassName(), "InvenIconInfo");
    const Item* row = ItemRow(*this, inven->_itemID);
    if (row && row->Category() == GameEnums::ItemCategory::gachapiece) {
        World::WorldFacade* world = IconEnv::World(*this);
        const std::int32_t held = world ? world->GetInvenItemCount(inven->_itemID) : 0;
        // The badge counts how many full sets of pieces are held: 250 held with a gpCount of 100
        // give 2, and 99 give 0. The zero test prevents a division by zero.
        SetBadge(Badge::ViewType::Alert, row->gpCount == 0 ? 0 : held / row->gpCount);
        return;
    }
    SetBadge(Badge::ViewType::New, IsItemNewAdded(*this, inven->_itemID) ? 1 : 0);
}

void ItemIcon::AddIDToBadgeList(IconInfos::BadgeIDsToTurnOff& list) {
    // Looks at the item the icon shows now, not at an info, and applies the same new-added test as
    // the New badge.
    if (IsItemNewAdded(*this, ItemID)) list.itemIDs.insert(ItemID);
}

void ItemIcon::SetItemID(const std::string& itemID) {
    ItemID = itemID;
    const Item* row = ItemRow(*this, itemID);
    if (!row) {
        // An item the game data does not know (named by a reply or a mail) is shown as an empty
        // icon: the player plays on, the log names the item.
        ZR::Log::Warning("itemID " + itemID + " for ItemIcon invalid: shown as an empty icon.");
        // The icon may have shown another item before, so its parts are taken away. ItemID keeps
        // the unknown id.
        SetThumbnail("");
        _frame.Return();
        _background.Return();
        _catIcon.Return();
        _wisemanIcon.Return();
        if (Engine::SceneObject* cat = Resolve(CatText)) cat->SetActive(false);
        return;
    }
    SetThumbnail(row->ThumbnailPath());
    const GameEnums::GradeName grade = row->GetGradeName();
    // The name becomes the last part of the frame and background paths, so each grade needs a
    // template of that name, "DEFAULT" included.
    const std::string gradeName = grade == GameEnums::GradeName::NULL_VAL ? std::string("DEFAULT") : ZR::EnumToString(grade);
    // The old part goes back before the new one is shown; the other parts below follow the same
    // order.
    _frame.Return();
    _frame.Show("IconComponent/ItemIconComponent/Frames/" + gradeName, Resolve(FramePanel));
    _background.Return();
    _background.Show("IconComponent/ItemIconComponent/Backgrounds/" + gradeName, Resolve(BackgroundPanel));
    _catIcon.Return();
    const auto& rbdPath = row->RBDCatIconPath();
    // A reward bundle's own icon wins over the region icon. A bundle without a path falls through
    // to its region, and an item with neither is left without a category icon.
    if (row->Category() == GameEnums::ItemCategory::rewardbundle && rbdPath && !rbdPath->empty()) {
        _catIcon.Show(*rbdPath, Resolve(CatIconPanel));
    } else if (row->Region() != GameEnums::Region::NULL_VAL) {
        _catIcon.Show("IconComponent/UnitIconComponent/RegionIcons/" + ZR::EnumToString(row->Region()), Resolve(CatIconPanel));
    }
    _wisemanIcon.Return();
    if (const std::string wiseman = row->WisemanIconID(); !wiseman.empty())
        _wisemanIcon.Show("IconComponent/ScoreIconComponent/WisemanIcons/" + wiseman, Resolve(WisemanPanel));
    if (Engine::SceneObject* cat = Resolve(CatText)) {
        const bool stageDrop =
            row->Category() == GameEnums::ItemCategory::stagedrop || row->Category() == GameEnums::ItemCategory::stagedropall;
        // Set both ways, because a reused icon may still show the text of an earlier stage-drop
        // item.
        cat->SetActive(stageDrop);
        if (stageDrop) {
            const std::string hours = row->SDClearHour();
            // A localized element is given the text id and the hours and does the lookup itself; a
            // plain text element gets the finished string.
            if (auto* localized = cat->GetComponent<UI::LocalizedText>()) {
                const ZR::Text::FormatArg args[] = {hours};
                localized->SetText("ITEM_TIMEREWARD_TIME_NAME", args);
            } else {
                SetTextOf(cat, FormatText(gameObject(), "ITEM_TIMEREWARD_TIME_NAME", {hours}));
            }
        }
    }
}

void ItemIcon::SetCountText(const std::string& text) { SetTextOf(Resolve(CountText), text); }

std::string ItemIcon::CountTextValue() const {
    const auto* text = TextAt(CountText);
    return text ? text->text : std::string();
}

void ItemIcon::SetCount(std::int32_t count, bool hidestack) {
    Count = count;
    // A single item shows no number, but a count of 0 is written as "0".
    SetCountText(count == 1 ? std::string() : std::to_string(count));
    const Item* row = ItemRow(*this, ItemID);
    // An item without a stack limit (maxCount 0) is never full.
    SetObjectActive(FullStackMark, !hidestack && row && row->maxCount > 0 && count >= row->maxCount);
}

// Display for material selection: 3 chosen of 10 reads "3/10", and an item held just once shows no
// text. The type of the second argument picks the overload, bool for hidestack and int for the
// held count, so an int flag would land here.
void ItemIcon::SetCount(std::int32_t nSelectedCount, std::int32_t nHasCount) {
    // Count keeps the held number, not the chosen one, so IsIconFor still compares against the
    // inventory count.
    Count = nHasCount;
    if (nSelectedCount < 1) {
        SetObjectActive(DecreaseButtonObject, false);
        // With nothing chosen the icon falls back to the plain count, and the literal false
        // selects the other overload.
        SetCount(nHasCount, false);
        return;
    }
    SetObjectActive(DecreaseButtonObject, true);
    SetCountText(nHasCount == 1 ? std::string() : std::to_string(nSelectedCount) + "/" + std::to_string(nHasCount));
}

void ItemIcon::SetCountTextHidden(bool hidden) {
    CountTextHidden = hidden;
    SetObjectActive(CountText, !hidden);
}

// Asks by id instead of by row, so it needs no game data lookup here.
void ItemIcon::SetCashItem(const std::string& itemID) { SetObjectActive(CashItemEffect, Item::GetIsCashItem(itemID)); }

void ItemIcon::Awake() {
    Engine::SceneObject* dec = Resolve(DecreaseButtonObject);
    auto* button = dec ? dec->GetComponent<Engine::Button>() : nullptr;
    if (!button) return;
    // The listener may outlive the icon, so it holds a weak reference and tests it before touching
    // the raw pointer.
    std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    ItemIcon* self = this;
    button->onClick.AddListener([alive, self] {
        if (alive.expired()) return;
        // The button's click carries no pointer data, so a default-built one is passed to the
        // handler.
        Engine::PointerEventData e;
        self->OnClickDecreaseButton(e);
    });
}

void ItemIcon::SetupButtonListener(std::function<void(std::int32_t)> funcOnClickIncrease, std::function<void(std::int32_t)> funcOnClickDecrease) {
    SetupSelectionListeners(*this, std::move(funcOnClickIncrease), std::move(funcOnClickDecrease));
}

void ItemIcon::OnClickDecreaseButton(Engine::PointerEventData& e) { ClickDecrease(*this, PointerClickDecItemCountEvent, e); }

void ItemIcon::CleanUp() {
    Icon::CleanUp();
    SetObjectActive(DecreaseButtonObject, false);
    _frame.Return();
    _background.Return();
    _wisemanIcon.Return();
    // With id and count cleared, a pooled icon no longer matches its former item in IsIconFor.
    ItemID.clear();
    Count = 0;
}

// ---------------------------------------------------------------- RelicPotIcon

RelicPotIcon::~RelicPotIcon() = default;

void RelicPotIcon::SetItemID(const std::string& itemID) {
    ItemIcon::SetItemID(itemID);
    // Returned before the row is checked, so an unknown item or one without a set does not keep
    // the previous pot's set icon.
    _relicSetIcon.Return();
    const Item* row = ItemRow(*this, itemID);
    if (row && !row->potSetID.empty())
        _relicSetIcon.Show("IconComponent/RelicIconComponent/RelicSetIcons/" + row->potSetID, Resolve(RelicSetIconPanel));
}

void RelicPotIcon::CleanUp() {
    ItemIcon::CleanUp();
    _relicSetIcon.Return();
}

// ---------------------------------------------------------------- CurrencyIcon

CurrencyIcon::~CurrencyIcon() = default;

void CurrencyIcon::Init(const std::string& type, std::int64_t amount, bool countTextHidden, const std::optional<std::string>& buffSrc) {
    Icon::Init();
    // The type comes first, because SetAmount chooses the number format from it.
    SetType(type);
    SetAmount(amount);
    SetCountTextHidden(countTextHidden);
    SetBuffSrc(buffSrc);
}

void CurrencyIcon::InitWithValu(const ZR::Types::Valu::ValuObj& valu) {
    CheckValuCategory("CurrencyIcon", valu, "CRN");
    // A missing currency part is read as a default-built one, as with items.
    const auto crn = valu.CRN.value_or(ZR::Types::Valu::ValuCRN{});
    Init(crn.type, crn.amount, valu.IsIconNumberHidden(), valu.GetPropBuffSrc());
}

void CurrencyIcon::SetValuObj(const ZR::Types::Valu::ValuObj& valu) {
    CheckValuCategory("CurrencyIcon", valu, "CRN");
    const auto crn = valu.CRN.value_or(ZR::Types::Valu::ValuCRN{});
    SetType(crn.type);
    SetAmount(crn.amount);
    SetCountTextHidden(valu.IsIconNumberHidden());
    SetBuffSrc(valu.GetPropBuffSrc());
}

void CurrencyIcon::InitWithIconInfo(const IconInfos::IconInfo& info) {
    const auto* crn = dynamic_cast<const IconInfos::CurrencyIconInfo*>(&info);
    if (!crn) ThrowWrongInfo(info.ClassName(), "CurrencyIconInfo");
    // An info carries neither a hidden flag nor a buff source here, so the amount is shown and the
    // source is empty.
    Init(crn->_type, crn->_amount, false, std::nullopt);
}

bool CurrencyIcon::IsIconFor(const IconInfos::IconInfo& info) const {
    const auto* crn = dynamic_cast<const IconInfos::CurrencyIconInfo*>(&info);
    return crn && crn->_type == Type && crn->_amount == Amount;
}

void CurrencyIcon::SetType(const std::string& type) {
    Type = type;
    // The type doubles as the image name: "diamond" gives "Currency/diamond".
    SetThumbnail("Currency/" + type);
}

void CurrencyIcon::SetAmount(std::int64_t amount) {
    Amount = amount;
    // Both diamond types share one format and other types use the default. A later SetType alone
    // does not rewrite the text, so SetAmount has to follow it.
    const auto format = Type == "diamond" || Type == "paiddia" ? ZRInteger::FormatType::Diamond : ZRInteger::FormatType::Default;
    SetTextOf(Resolve(CountText), ZRInteger::FormattedStr(amount, format));
}

void CurrencyIcon::SetCountTextHidden(bool hidden) {
    CountTextHidden = hidden;
    SetObjectActive(CountText, !hidden);
}

// ---------------------------------------------------------------- HeroXPIcon

HeroXPIcon::~HeroXPIcon() = default;

void HeroXPIcon::Init(std::int32_t xp, const std::optional<std::string>& buffSrc) {
    Icon::Init();
    SetXP(xp);
    SetBuffSrc(buffSrc);
}

void HeroXPIcon::InitWithValu(const ZR::Types::Valu::ValuObj& valu) {
    CheckValuCategory("HeroXPIcon", valu, "HXP");
    // A valuable without its XP part shows 0 XP.
    Init(valu.HXP ? valu.HXP->xp : 0, valu.GetPropBuffSrc());
}

void HeroXPIcon::SetValuObj(const ZR::Types::Valu::ValuObj& valu) {
    CheckValuCategory("HeroXPIcon", valu, "HXP");
    // Updates the number and buff source in place, without running Icon::Init again.
    SetXP(valu.HXP ? valu.HXP->xp : 0);
    SetBuffSrc(valu.GetPropBuffSrc());
}

void HeroXPIcon::SetXP(std::int32_t xp) {
    XP = xp;
    SetTextOf(Resolve(XPText), ZRInteger::FormattedStr(xp, ZRInteger::FormatType::Default));
}

}  // namespace UI::Icons
